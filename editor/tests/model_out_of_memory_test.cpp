// The text model running out of memory in the middle of Replace All, of a
// large insertion and of their undo and redo: at every allocation they
// make, the text, its lines, its colours, its marks and marker data and the
// history are all as before or all as after, with the step logged; and
// undoing a new text gives the old one back (redoing an undone one).
#include "line_index_check.h"
#include "textmodel_fixture.h"

#include <KRXEditItemData.h>
#include <allocation_failure.h>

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

// A model in the test language with the text, unmodified and without
// history, bookmarks and marker data on some lines and every line coloured.
std::unique_ptr<KRXEdit> Prepared(bool bSmallParts, const std::string& text)
{
    std::unique_ptr<KRXEdit> model(bSmallParts ? new SmallPartsModel : new KRXEdit);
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
        {"a 600 KB insertion", false, CodeText(), nothing,
         [pasted](KRXEdit& m) { ASSERT_TRUE(m.InsertTextAt(10, 3, pasted->data(), (int)pasted->size())); }, true},
    };
}

} // namespace

TEST(ModelOutOfMemory, AChangeIsAllMadeAndLoggedOrNotMadeWhereverMemoryRunsOut)
{
    TestLanguage();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // What the operation leaves, and what undoing it leaves.
        std::unique_ptr<KRXEdit> reference = Prepared(c.smallParts, c.text);
        c.before(*reference);
        const Snapshot before = Take(*reference);
        c.operation(*reference);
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
        EXPECT_GT(runs, 10) << "the change allocates";
        EXPECT_GE(made, 1);
    }
}
