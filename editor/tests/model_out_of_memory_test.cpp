// The text model running out of memory in the middle of Replace All (one
// that moves the comment spans with the text among them), of a large
// insertion and of their undo and redo: at every allocation they make, the
// text, its lines, its colours, its marks and marker data and the history
// are all as before or all as after, with the step logged; and
// undoing a new text gives the old one back (redoing an undone one).
#include "line_index_check.h"
#include "textmodel_fixture.h"

#include <KRXEditGroupScope.h>
#include <KRXEditItemData.h>
#include <KRXEditItemDataLines.h>
#include <allocation_failure.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace textmodel_test;

namespace {

// What a test can see of the model: the text, each line's marks, marker
// data and colours.
struct Snapshot
{
    std::string text;
    std::vector<std::vector<int>> lines;

    bool operator==(const Snapshot& other) const { return text == other.text && lines == other.lines; }
};

Snapshot Take(KRXEdit& model)
{
    Snapshot snapshot{TextOf(model), {}};
    for (int line = 0; line < model.GetLineCount(); ++line) {
        std::vector<int> seen;
        for (UINT bit = KRXEDIT_BIT_BREAKPOINT; bit <= KRXEDIT_BIT_HIGHLIGHT; ++bit)
            seen.push_back(model.TestLineBit(line, bit));
        seen.push_back((int)model.GetLineData(line));
        for (const auto& run : RunsOf(model.GetLineColors(line))) {
            seen.push_back(run.first);
            seen.push_back(run.second);
        }
        snapshot.lines.push_back(seen);
    }
    return snapshot;
}

// A model with blocks of a few bytes that tells how far down its comment
// spans are known.
class SpanKnowingModel : public SmallPartsModel
{
public:
    int FirstUnsearchedLine() const { return m_nFirstStaleCommentLine; }
};

// A model in the test language with the text, unmodified and without
// history, bookmarks and marker data on some lines and every line coloured.
std::unique_ptr<KRXEdit> Prepared(bool bSmallParts, const std::string& text)
{
    std::unique_ptr<KRXEdit> model(bSmallParts ? new SpanKnowingModel : new KRXEdit);
    EXPECT_TRUE(model->InitNewWithLanguage(kLanguage));
    EXPECT_TRUE(model->InsertTextAt(0, 0, text.data(), (int)text.size()));
    model->ClearHistoryKeepModified();
    model->SetModified(FALSE);
    model->ClearBitAllLines(KRXEDIT_BIT_CHANGED);
    for (int line = 0; line < model->GetLineCount(); ++line) {
        if (line % 3 == 0)
            model->SetLineBit(line, KRXEDIT_BIT_BOOKMARK, TRUE);
        if (line % 5 == 1)
            model->SetLineData(line, 100 + (DWORD)line);
        model->GetLineColors(line);
    }
    return model;
}

std::string CodeText()
{
    std::string text;
    for (int i = 0; i < 14; ++i) {
        text += i % 4 == 0 ? "\tint ab = 1; /* ab\r\n" : i % 4 == 1 ? "  ab; */ return ab;\r\n" : "x ab; ab\n";
        text += std::string((size_t)(i % 7), ' ') + "while (ab) ab;\n";
    }
    return text + "ab";
}

struct Case
{
    const char* name;
    bool smallParts;
    std::string text;
    // Brings the model to where the operation starts.
    std::function<void(KRXEdit&)> before;
    std::function<void(KRXEdit&)> operation;
    // The operation logs a step (not an undo or a redo), which Undo takes
    // back; Redo takes back an undo.
    bool logs;
    void Reverse(KRXEdit& model) const
    {
        if (logs || redoes)
            model.Undo();
        else
            model.Redo();
    }
    bool redoes = false;
    // Runs before one no longer reaches the failing allocation.
    int leastRuns = 11;
    // The operation moves the comment spans known with the text instead of
    // finding them again (a model with small parts).
    bool movesSpans = false;
};

std::vector<Case> Cases()
{
    auto nothing = [](KRXEdit&) {};
    auto pasted = std::make_shared<std::string>();
    for (int i = 0; pasted->size() < 600 * 1024; ++i)
        *pasted += "\tint x" + std::to_string(i) + " = " + std::string((size_t)(i % 40), '7') + "; // ab\r\n";
    return {
        {"Replace All, longer", true, CodeText(), nothing, [](KRXEdit& m) { ReplaceAll(m, "ab", "abcd"); }, true},
        {"Replace All, with a line break", true, CodeText(), nothing,
         [](KRXEdit& m) { ReplaceAll(m, "ab", "a\r\nb"); }, true},
        {"Replace All, deleting", true, CodeText(), nothing, [](KRXEdit& m) { ReplaceAll(m, "ab;", ""); }, true},
        {"undoing Replace All", true, CodeText(), [](KRXEdit& m) { ReplaceAll(m, "ab", "a\r\nb"); },
         [](KRXEdit& m) { m.Undo(); }, false},
        {"redoing Replace All", true, CodeText(),
         [](KRXEdit& m) {
             ReplaceAll(m, "ab", "a\r\nb");
             m.Undo();
         },
         [](KRXEdit& m) { m.Redo(); }, false, true},
        {"Replace All moving the comments after it", true, CodeText(), nothing,
         [](KRXEdit& m) { ReplaceAll(m, "while", "do\r\n  until"); }, true, false, 11, true},
        {"undoing Replace All that moved the comments", true, CodeText(),
         [](KRXEdit& m) { ReplaceAll(m, "while", "do\r\n  until"); }, [](KRXEdit& m) { m.Undo(); }, false, false, 11,
         true},
        {"redoing Replace All that moved the comments", true, CodeText(),
         [](KRXEdit& m) {
             ReplaceAll(m, "while", "do\r\n  until");
             m.Undo();
         },
         [](KRXEdit& m) { m.Redo(); }, false, true, 11, true},
        {"a 600 KB insertion", false, CodeText(), nothing,
         [pasted](KRXEdit& m) { ASSERT_TRUE(m.InsertTextAt(10, 3, pasted->data(), (int)pasted->size())); }, true},
    };
}

// Many lines pasted, their undo and redo, their deletion and its undo: the
// blocks that hold them move between the text and the command whole. In
// blocks of the usual size and of a few bytes.
std::vector<Case> ManyLinesCases()
{
    std::vector<Case> cases;
    for (bool small : {false, true}) {
        auto pasted = std::make_shared<std::string>();
        for (int i = 0; pasted->size() < (small ? 3 : 600) * 1024; ++i)
            *pasted += "\tint x" + std::to_string(i) + " = " + std::string((size_t)(i % 40), '7') + "; // ab\r\n";
        const int lines = (int)std::count(pasted->begin(), pasted->end(), '\n');
        auto paste = [pasted](KRXEdit& m) { ASSERT_TRUE(m.InsertTextAt(10, 3, pasted->data(), (int)pasted->size())); };
        auto erase = [lines](KRXEdit& m) { ASSERT_TRUE(m.DeleteText(10, 3, 10 + lines, 0)); };
        auto undo = [](KRXEdit& m) { m.Undo(); };
        auto redo = [](KRXEdit& m) { m.Redo(); };
        cases.push_back({"undoing many lines pasted", small, CodeText(), paste, undo, false});
        cases.push_back({"redoing many lines pasted", small, CodeText(),
                         [=](KRXEdit& m) {
                             paste(m);
                             m.Undo();
                         },
                         redo, false, true});
        cases.push_back({"deleting many lines", small, CodeText(), paste, erase, true});
        cases.push_back({"undoing the deletion of many lines", small, CodeText(),
                         [=](KRXEdit& m) {
                             paste(m);
                             erase(m);
                         },
                         undo, false});
    }
    for (Case& c : cases)
        c.leastRuns = 2;
    return cases;
}

// Keystrokes, their undo and redo: an edit within a line makes room for its
// line's changed mark before the text changes; one that puts in or takes
// out a line break moves the marks of the lines after it.
std::vector<Case> KeystrokeCases()
{
    auto nothing = [](KRXEdit&) {};
    auto typed = [](int line, int column, const char* text) {
        return [=](KRXEdit& m) { ASSERT_TRUE(m.InsertTextAt(line, column, text)); };
    };
    auto deleted = [](int line1, int column1, int line2, int column2) {
        return [=](KRXEdit& m) { ASSERT_TRUE(m.DeleteText(line1, column1, line2, column2)); };
    };
    auto noMarks = [](KRXEdit& m) {
        m.ClearBitAllLines(KRXEDIT_BIT_BOOKMARK);
        for (int line = 0; line < m.GetLineCount(); ++line)
            m.SetLineData(line, 0);
    };
    std::vector<Case> cases;
    for (bool small : {true, false}) {
        cases.push_back({"a character typed on a line with a bookmark", small, CodeText(), nothing, typed(3, 2, "q"), true});
        cases.push_back({"a character typed on a line without marks", small, CodeText(), nothing, typed(4, 2, "q"), true});
        cases.push_back({"a character typed on a line marked changed", small, CodeText(), typed(4, 2, "q"),
                         typed(4, 3, "r"), true});
        cases.push_back({"a character typed with no marks at all", small, CodeText(), noMarks, typed(5, 0, "q"), true});
        cases.push_back({"a character deleted", small, CodeText(), nothing, deleted(7, 1, 7, 2), true});
        cases.push_back({"a line break typed", small, CodeText(), nothing, typed(6, 3, "\r\n"), true});
        cases.push_back({"a line break deleted", small, CodeText(), nothing, deleted(8, 14, 9, 0), true});
        cases.push_back({"undoing a typed character", small, CodeText(), typed(4, 2, "q"),
                         [](KRXEdit& m) { m.Undo(); }, false});
        cases.push_back({"redoing a deleted character", small, CodeText(),
                         [](KRXEdit& m) {
                             ASSERT_TRUE(m.DeleteText(7, 1, 7, 2));
                             m.Undo();
                         },
                         [](KRXEdit& m) { m.Redo(); }, false, true});
    }
    return cases;
}

} // namespace

TEST(ModelOutOfMemory, AChangeIsAllMadeAndLoggedOrNotMadeWhereverMemoryRunsOut)
{
    TestLanguage();
    std::vector<Case> cases = Cases();
    for (const Case& c : ManyLinesCases())
        cases.push_back(c);
    for (Case c : KeystrokeCases()) {
        // A logged keystroke allocates its command; an undone or redone
        // one within a marked line may need nothing.
        c.leastRuns = c.logs ? 2 : 1;
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What the operation leaves, and what undoing it leaves.
        std::unique_ptr<KRXEdit> reference = Prepared(c.smallParts, c.text);
        c.before(*reference);
        const Snapshot before = Take(*reference);
        c.operation(*reference);
        if (c.movesSpans) {
            EXPECT_GE(static_cast<SpanKnowingModel&>(*reference).FirstUnsearchedLine(), reference->GetLineCount())
                << "the spans were found again";
        }
        const Snapshot after = Take(*reference);
        ASSERT_NE(before.text, after.text);
        c.Reverse(*reference);
        const Snapshot reversed = Take(*reference);
        ASSERT_EQ(before.text, reversed.text);

        std::unique_ptr<KRXEdit> model;
        skarven::foundation::CMvcCommand* newest = nullptr;
        BOOL canRedo = FALSE;
        int made = 0;
        const int runs = alloc_test::ForEachFailingAllocation(
            3000,
            [&] {
                model = Prepared(c.smallParts, c.text);
                c.before(*model);
                newest = model->GetLastCommand();
                canRedo = model->CanRedo();
            },
            [&] { c.operation(*model); },
            [&](int n, const alloc_test::Outcome& outcome) {
                SCOPED_TRACE(testing::Message() << "allocation " << n);
                if (outcome.threw) {
                    ASSERT_TRUE(Take(*model) == before);
                    ExpectLinesAgreeWithBytes(*model, before.text);
                    EXPECT_EQ(newest, model->GetLastCommand()) << "the history is as it was";
                    EXPECT_EQ(canRedo, model->CanRedo());
                    return;
                }
                ++made;
                ASSERT_TRUE(Take(*model) == after);
                ExpectLinesAgreeWithBytes(*model, after.text);
                if (c.logs) {
                    EXPECT_NE(newest, model->GetLastCommand()) << "the step is logged";
                }
                c.Reverse(*model);
                ASSERT_TRUE(Take(*model) == reversed);
            });
        EXPECT_GE(runs, c.leastRuns) << "the change allocates";
        EXPECT_GE(made, 1);
    }
}

namespace {

const char kGroupText[] = "alpha one\r\nbeta two\r\ngamma three";

// What the user does after an undo or redo that ran out of memory.
enum class Next
{
    Undo,
    Redo,
    EditAndUndoEverything,
};

struct GroupCase
{
    const char* name;
    // Logs the group as the newest step.
    std::function<void(KRXEdit&)> makeGroup;
};

std::vector<GroupCase> GroupCases()
{
    // The last two put in a line break: undone or redone, each needs
    // memory to move the lines after it (an edit within a line of marked
    // lines needs none), so that memory runs out after another has run.
    auto threeEdits = [](KRXEdit& m) {
        KRXEditGroupScope group(&m);
        m.DeleteText(0, 2, 0, 4);
        m.InsertTextAt(0, 2, "PH\r\n");
        m.InsertTextAt(2, 0, "\t\r\n");
    };
    return {
        {"a group of three edits", threeEdits},
        {"a group holding a group and an edit",
         [threeEdits](KRXEdit& m) {
             threeEdits(m);
             m.InsertTextAt(4, 5, "\r\n");
             m.LogCommandJoined(m.PopLastCommand(), FALSE);
         }},
    };
}

// The model shows the text with the group as its newest step, undone or
// not. A new text is cheaper than a new model, its fonts made again.
void WithGroup(KRXEdit& model, const GroupCase& c, bool bUndone)
{
    model.InitNew();
    model.InsertTextAt(0, 0, kGroupText);
    model.SetModified(FALSE);
    model.ClearHistoryKeepModified();
    c.makeGroup(model);
    if (bUndone)
        model.Undo();
}

} // namespace

// A group undone or redone with memory running out at each allocation, and
// at each allocation after that one too (while what it ran is taken back);
// then the user undoes, redoes, or edits and undoes everything. One failure
// leaves the text whole, before or after the group; after two, the group is
// split where it stopped, and the next step goes on from there. Each ends
// at exactly the text before or after the group: no member runs twice.
TEST(ModelOutOfMemory, AGroupUndoneOrRedoneAsMemoryRunsOutEndsWholeAtTheNextStep)
{
    TestLanguage();
    KRXEdit model;
    ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
    for (const GroupCase& c : GroupCases()) {
        WithGroup(model, c, false);
        const std::string after = TextOf(model);
        ASSERT_NE(kGroupText, after);
        for (const bool bRedo : {false, true}) {
            for (const Next next : {Next::Undo, Next::Redo, Next::EditAndUndoEverything}) {
                SCOPED_TRACE(testing::Message() << c.name << (bRedo ? ", redone" : ", undone") << ", then "
                                                << (next == Next::Undo ? "Undo" : next == Next::Redo ? "Redo" : "an edit"));
                int interrupted = 0;
                int k = 1;
                for (;; ++k) {
                    ASSERT_LT(k, 500) << "still failing";
                    bool bReached = false;
                    for (int again = 0;; ++again) {
                        SCOPED_TRACE(testing::Message() << "allocation " << k << ", then " << again);
                        WithGroup(model, c, bRedo);
                        const alloc_test::Outcome outcome = alloc_test::RunFailingAt(
                            k, [&] { bRedo ? model.Redo() : model.Undo(); }, again);
                        bReached = outcome.reached;
                        if (again > 0 && !outcome.reachedAgain)
                            break;
                        const std::string now = TextOf(model);
                        if (again == 0) {
                            ASSERT_TRUE(now == kGroupText || now == after) << now;
                        } else if (now != kGroupText && now != after) {
                            ++interrupted;
                            ASSERT_TRUE(model.IsModified()) << "a text between two steps is no saved text";
                        }
                        switch (next) {
                        case Next::Undo:
                            model.Undo();
                            ASSERT_EQ(kGroupText, TextOf(model));
                            break;
                        case Next::Redo:
                            model.Redo();
                            ASSERT_EQ(after, TextOf(model));
                            break;
                        case Next::EditAndUndoEverything:
                            ASSERT_TRUE(model.InsertTextAt(0, 0, "!"));
                            ASSERT_EQ("!" + now, TextOf(model));
                            for (int i = 0; i < 10 && model.CanUndo(); ++i)
                                model.Undo();
                            ASSERT_FALSE(model.CanUndo());
                            ASSERT_EQ(kGroupText, TextOf(model));
                            break;
                        }
                        ExpectLinesAgreeWithBytes(model, TextOf(model));
                        if (!bReached)
                            break;
                    }
                    if (!bReached)
                        break;
                }
                EXPECT_GT(k, 10) << "the step allocates";
                EXPECT_GT(interrupted, 0) << "memory ran out again while the group was taken back";
            }
        }
    }
}

// Many lines pasted, undone, redone, deleted or their deletion undone in
// blocks of a few bytes, with memory running out at each allocation and at
// each allocation after that one too: taking back what was moved needs no
// memory, so the text is whole either way, the history says which, and
// the next step (the same again, or its reverse) goes on from there.
TEST(ModelOutOfMemory, ManyLinesMovedAsMemoryRunsOutTwiceAreWholeAndTheNextStepGoesOn)
{
    TestLanguage();
    for (const Case& c : ManyLinesCases()) {
        if (!c.smallParts)
            continue;
        SCOPED_TRACE(c.name);
        std::unique_ptr<KRXEdit> model = Prepared(true, c.text);
        c.before(*model);
        const std::string before = TextOf(*model);
        c.operation(*model);
        const std::string after = TextOf(*model);
        ASSERT_NE(before, after);
        int k = 1;
        for (bool bReached = true; bReached; ++k) {
            ASSERT_LT(k, 300) << "still failing";
            for (int again = 0;; ++again) {
                SCOPED_TRACE(testing::Message() << "allocation " << k << ", then " << again);
                model = Prepared(true, c.text);
                c.before(*model);
                skarven::foundation::CMvcCommand* newest = model->GetLastCommand();
                const BOOL canRedo = model->CanRedo();
                const alloc_test::Outcome outcome = alloc_test::RunFailingAt(k, [&] { c.operation(*model); }, again);
                bReached = outcome.reached;
                if (again > 0 && !outcome.reachedAgain)
                    break;
                ASSERT_EQ(outcome.threw ? before : after, TextOf(*model));
                ExpectLinesAgreeWithBytes(*model, TextOf(*model));
                if (outcome.threw) {
                    EXPECT_EQ(newest, model->GetLastCommand()) << "the history is as it was";
                    EXPECT_EQ(canRedo, model->CanRedo());
                    c.operation(*model);
                    ASSERT_EQ(after, TextOf(*model));
                } else {
                    c.Reverse(*model);
                    ASSERT_EQ(before, TextOf(*model));
                }
                if (!bReached)
                    break;
            }
        }
        EXPECT_GT(k, 10) << "the step allocates";
    }
}

// Breaking the long lines of a text runs out of memory at each allocation in
// turn: the breaks made stay, as every break does, without an undo step, and
// the next insertion wider than the longest line is broken as ever.
TEST(ModelOutOfMemory, BreakingLongLinesGoesOnAfterRunningOutOfMemory)
{
    KRXEditLangConfig* config = TestLanguage();
    struct TabSizeKept
    {
        KRXEditLangConfig* config;
        const int size = config->GetTabSize();
        ~TabSizeKept() { config->SetTabSize(size); }
    } kept{config};
    const std::string tabs(500, '\t');
    const std::string wide(3000, 'x');
    KRXEdit model;
    ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
    int interrupted = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(testing::Message() << "allocation " << k);
        ASSERT_LT(k, 1000) << "still failing";
        // Two lines of tabs that fit until the tabs grow wider.
        config->SetTabSize(4);
        model.SetText((tabs + "\r\n" + tabs + "\r\nend").c_str());
        model.SetModified(FALSE);
        model.ClearHistoryKeepModified();
        config->SetTabSize(8);
        const alloc_test::Outcome outcome = alloc_test::RunFailingAt(k, [&] { model.WrapLongLines(TRUE, 0); });
        const int breaks = model.GetLineCount() - 3;
        if (outcome.threw && breaks > 0 && breaks < 4)
            ++interrupted;
        if (breaks > 0) {
            EXPECT_FALSE(model.CanUndo());
            EXPECT_TRUE(model.IsModified());
        }
        const int last = model.GetLastLine();
        ASSERT_TRUE(model.InsertTextAt(last, model.GetLineLength(last), wide.data(), (int)wide.size()));
        ASSERT_EQ(last + 2, model.GetLineCount()) << "the wide insertion is broken";
        EXPECT_EQ(model.GetMaxLineLength(), model.GetLineLength(last));
        ExpectLinesAgreeWithBytes(model, TextOf(model));
        if (!outcome.reached)
            break;
    }
    EXPECT_GT(interrupted, 0) << "memory ran out between two breaks";
}

TEST(ModelOutOfMemory, AChangedMarkWhoseRoomIsMadeAllocatesNothing)
{
    // Lines 0 to 19 with items on every third line from 2, a stretch of
    // changed lines from 7 to 9, and (with the first layout) nothing at all.
    KRXEditItemData item;
    for (int layout = 0; layout < 2; ++layout)
        for (int entries : {2, 3, 512})
            for (int line = 0; line < 20; ++line) {
                SCOPED_TRACE(testing::Message() << "layout " << layout << ", chunks of " << entries << ", line " << line);
                KRXEditItemDataLines items;
                items.SetMaxChunkEntries(entries);
                if (layout == 1) {
                    for (int l = 2; l < 20; l += 3)
                        items.Add(l, &item);
                    items.MarkChanged(7, 9);
                }
                const KRXEditItemDataLines::MarkRoom room = items.ReserveMarkChanged(line);
                if (room == KRXEditItemDataLines::NoRoom)
                    continue;
                const alloc_test::Outcome outcome = alloc_test::RunFailingAt(1, [&] { items.MarkChanged(line, line); });
                EXPECT_FALSE(outcome.reached);
                EXPECT_TRUE(items.IsChangedOnly(line) || items.Get(line) == &item);
            }
}

TEST(ModelOutOfMemory, EmptyingTheModelKeepsATextToEditWhereverMemoryRunsOut)
{
    TestLanguage();
    const std::string text = CodeText();
    std::unique_ptr<KRXEdit> model;
    int emptied = 0;
    const int runs = alloc_test::ForEachFailingAllocation(
        300, [&] { model = Prepared(false, text); }, [&] { model->InitNew(); },
        [&](int n, const alloc_test::Outcome& outcome) {
            SCOPED_TRACE(testing::Message() << "allocation " << n);
            const std::string now = TextOf(*model);
            if (!outcome.threw) {
                ASSERT_EQ("", now);
            }
            emptied += now.empty() ? 1 : 0;
            // Whatever it has, the model edits it.
            ASSERT_TRUE(model->InsertTextAt(0, 0, "x"));
            ASSERT_EQ("x" + now, TextOf(*model));
            ExpectLinesAgreeWithBytes(*model, "x" + now);
        });
    EXPECT_GT(runs, 2) << "emptying allocates";
    EXPECT_GE(emptied, 1);
}
