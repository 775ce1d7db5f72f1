// A group's Undo or Redo with memory running out twice, at every pair of its
// allocations: once while it runs and once more after that (while it takes
// back what it ran). Whatever it leaves, the histories hold whole steps that
// describe the text, and the saved mark names the text of the file: the
// next Undo or Redo ends at the text before or after the group, an edit made
// then is undone and redone as it was made, and the text reads modified
// whenever it differs from the file last saved or loaded.
#include "line_index_check.h"
#include "textmodel_fixture.h"

#include <KRXEditGroupScope.h>
#include <allocation_failure.h>

#include <functional>
#include <iterator>
#include <string>
#include <tuple>

using namespace textmodel_test;
using krx::test::FullPath;

namespace {

std::string SixtyLines()
{
    std::string text;
    for (int line = 0; line < 60; ++line)
        text += "line " + std::to_string(line) + " of the text\r\n";
    return text + "the last line";
}

struct GroupCase
{
    // For the name of the test.
    const char* id;
    const char* name;
    // Logs the group, which leaves the last line alone.
    std::function<void(KRXEdit&)> makeGroup;
};

// Each member but the first puts in or takes out a line break: undone or
// redone over small blocks, each allocates.
void ThreeEdits(KRXEdit& m)
{
    KRXEditGroupScope group(&m);
    m.DeleteText(0, 2, 0, 4);
    m.InsertTextAt(0, 2, "PH\r\n");
    m.InsertTextAt(2, 0, "\t\r\n");
}

const GroupCase kGroups[] = {
    {"ThreeEdits", "a group of three edits", ThreeEdits},
    {"FiveEdits", "a group of five edits",
     [](KRXEdit& m) {
         KRXEditGroupScope group(&m);
         m.DeleteText(0, 2, 0, 4);
         m.InsertTextAt(0, 2, "PH\r\n");
         m.InsertTextAt(2, 0, "\t\r\n");
         m.InsertTextAt(4, 0, "Z\r\n");
         m.DeleteText(6, 0, 7, 0);
     }},
    // A Replace All, whole or not at all, among members that are each made
    // or not.
    {"EditsAroundReplaceAll", "a group of edits around a Replace All",
     [](KRXEdit& m) {
         KRXEditGroupScope group(&m);
         m.DeleteText(0, 2, 0, 4);
         ReplaceAll(m, "ne 2 ", "NE\r\n2 ");
         m.InsertTextAt(2, 0, "\t\r\n");
     }},
    // Split inside the group it holds, the rest of that group and the edit
    // after it are one step.
    {"GroupAndEdit", "a group holding a group of three edits and an edit",
     [](KRXEdit& m) {
         ThreeEdits(m);
         m.InsertTextAt(4, 5, "\r\n");
         m.LogCommandJoined(m.PopLastCommand(), FALSE);
     }},
};

// Small blocks; the fonts, which play no part here, are made once, so that
// each run's new text costs little.
class SmallPartsFontsOnce : public SmallPartsModel
{
public:
    void CreateFonts() override
    {
        if (!GetFontInfo())
            SmallPartsModel::CreateFonts();
    }
};

// What the user does after the step that ran out of memory.
enum class Next
{
    Undo,
    Redo,
    EditUndoTwiceRedoTwice,
};

// Each group, undone (false) or redone: a test of its own, and a file of
// its own, so that tests can run side by side.
class GroupOutOfMemory : public ::testing::TestWithParam<std::tuple<int, bool>>
{
protected:
    void SetUp() override
    {
        TestLanguage();
        ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
        path = FullPath(std::string("group_out_of_memory_") + Group().id + (Redone() ? "_redone" : "_undone") +
                        ".txt");
    }
    const GroupCase& Group() const { return kGroups[std::get<0>(GetParam())]; }
    bool Redone() const { return std::get<1>(GetParam()); }

    // The first text as a file is loaded, then the group, undone or not.
    void Load(const GroupCase& c, bool bUndone)
    {
        model.InitNew();
        model.InsertTextAt(0, 0, kFirst.c_str());
        model.ClearHistoryKeepModified();
        model.SetModified(FALSE);
        file = kFirst;
        c.makeGroup(model);
        if (bUndone)
            model.Undo();
    }
    void Save()
    {
        ASSERT_TRUE(model.Save(path.c_str()));
        file = ReadFile(path);
    }
    // A text other than the file's is never shown as saved.
    void ExpectModifiedUnlessSaved(const char* step)
    {
        if (TextOf(model) != file) {
            ASSERT_TRUE(model.IsModified()) << "after " << step << ", the text differs from the file";
        }
    }
    void UndoAll()
    {
        for (int i = 0; i < 10 && model.CanUndo(); ++i) {
            model.Undo();
            ExpectModifiedUnlessSaved("undoing everything");
        }
        ASSERT_FALSE(model.CanUndo());
        ASSERT_EQ(kFirst, TextOf(model)) << "undoing everything gives the first text";
    }
    void RedoAll(const std::string& expected)
    {
        for (int i = 0; i < 10 && model.CanRedo(); ++i) {
            model.Redo();
            ExpectModifiedUnlessSaved("redoing everything");
        }
        ASSERT_FALSE(model.CanRedo());
        ASSERT_EQ(expected, TextOf(model)) << "redoing everything";
    }
    // The user goes on from the text the failed step left.
    void GoOn(Next next, const std::string& grouped)
    {
        const std::string now = TextOf(model);
        switch (next) {
        case Next::Undo:
        case Next::Redo: {
            const bool undo = next == Next::Undo;
            if (undo)
                model.Undo();
            else
                model.Redo();
            ASSERT_EQ(undo ? kFirst : grouped, TextOf(model))
                << (undo ? "Undo ends before the group" : "Redo ends after the group");
            ExpectModifiedUnlessSaved(undo ? "Undo" : "Redo");
            UndoAll();
            RedoAll(grouped);
            break;
        }
        case Next::EditUndoTwiceRedoTwice: {
            const int last = model.GetLastLine();
            ASSERT_TRUE(model.DeleteText(last, 0, last, 3));
            const size_t lastStart = now.rfind('\n') + 1;
            const std::string edited = now.substr(0, lastStart) + now.substr(lastStart + 3);
            ASSERT_EQ(edited, TextOf(model));
            ExpectModifiedUnlessSaved("an edit");
            for (int i = 0; i < 2; ++i) {
                model.Undo();
                ExpectModifiedUnlessSaved("Undo");
            }
            ASSERT_EQ(kFirst, TextOf(model)) << "two Undos end before the group";
            for (int i = 0; i < 2; ++i) {
                model.Redo();
                ExpectModifiedUnlessSaved("Redo");
            }
            ASSERT_EQ(edited, TextOf(model)) << "two Redos give the text the edit was made on, with the edit";
            RedoAll(edited);
            break;
        }
        }
        ExpectLinesAgreeWithBytes(model, TextOf(model));
    }

    const std::string kFirst = SixtyLines();
    std::string path;
    SmallPartsFontsOnce model;
    // The text of the file last saved or loaded.
    std::string file;
};

TEST_P(GroupOutOfMemory, EveryPairOfFailuresLeavesWholeStepsAndAnExactSavedMark)
{
    const GroupCase& c = Group();
    const bool bRedo = Redone();
    Load(c, false);
    const std::string grouped = TextOf(model);
    ASSERT_NE(kFirst, grouped);
    int partWay = 0;
    int k = 1;
    for (bool bReached = true; bReached; ++k) {
        ASSERT_LT(k, 500) << "still failing";
        for (int again = 0;; ++again) {
            bool bReachedAgain = false;
            for (const Next next : {Next::Undo, Next::Redo, Next::EditUndoTwiceRedoTwice}) {
                for (const bool bSave : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "allocation " << k << ", then " << again << ", "
                                                    << (bSave ? "saved, " : "") << "then "
                                                    << (next == Next::Undo   ? "Undo"
                                                        : next == Next::Redo ? "Redo"
                                                                             : "an edit, two Undos and two Redos"));
                    Load(c, bRedo);
                    const alloc_test::Outcome outcome =
                        alloc_test::RunFailingAt(k, [&] { bRedo ? model.Redo() : model.Undo(); }, again);
                    bReached = outcome.reached;
                    bReachedAgain = outcome.reachedAgain;
                    if (again > 0 && !bReachedAgain)
                        break;
                    const std::string now = TextOf(model);
                    if (now != kFirst && now != grouped)
                        ++partWay;
                    ExpectModifiedUnlessSaved(bRedo ? "the failed Redo" : "the failed Undo");
                    if (bSave) {
                        Save();
                        ExpectModifiedUnlessSaved("Save");
                    }
                    GoOn(next, grouped);
                    if (HasFatalFailure())
                        return;
                }
                if (again > 0 && !bReachedAgain)
                    break;
            }
            if (!bReached || (again > 0 && !bReachedAgain))
                break;
        }
    }
    EXPECT_GT(k, 10) << "the step allocates";
    EXPECT_GT(partWay, 0) << "memory ran out again before what ran was taken back";
}

// A group at the end of a full history: the newest of 256 steps, undone,
// or the next of 256 to redo, redone. Memory runs out twice and the group
// splits, so that the histories hold 257 steps; the next step (Redo, or
// Undo) pushes the oldest step off a full history, and undoing and redoing
// everything go as far as the histories reach. After each step the text
// reads modified exactly when it is not the file's, with and without a
// Save after the split.
class GroupAtTheLimit : public ::testing::TestWithParam<bool>
{
protected:
    enum
    {
        kHistorySize = 256
    };

    void SetUp() override
    {
        TestLanguage();
        ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
        path = FullPath(std::string("group_at_the_limit_") + (Redone() ? "redone" : "undone") + ".txt");
    }
    bool Redone() const { return GetParam(); }

    // The first text, saved; then the group and 255 edits, each a letter
    // put at the end of the text: the group newest, or, undone with the
    // rest, the next to redo.
    void MakeHistory()
    {
        model.InitNew();
        model.InsertTextAt(0, 0, kFirst.c_str());
        model.ClearHistoryKeepModified();
        Save();
        if (!Redone())
            AddLetters();
        ThreeEdits(model);
        if (Redone()) {
            AddLetters();
            while (model.CanUndo())
                model.Undo();
        }
    }
    void AddLetters()
    {
        for (int i = 0; i < kHistorySize - 1; ++i) {
            const int last = model.GetLastLine();
            ASSERT_TRUE(model.InsertTextAt(last, model.GetLineLength(last), "x"));
        }
    }
    void Save()
    {
        ASSERT_TRUE(model.Save(path.c_str()));
        file = ReadFile(path);
    }
    void ExpectModifiedExactly(const char* step)
    {
        ASSERT_EQ(TextOf(model) != file, (bool)model.IsModified())
            << "after " << step << ", the flag does not tell whether the text is the file's";
    }
    // Undoes (bUndo) or redoes everything: as many steps as a history
    // holds.
    void StepAll(bool bUndo)
    {
        for (int step = 0; step < kHistorySize; ++step) {
            ASSERT_TRUE(bUndo ? model.CanUndo() : model.CanRedo()) << "only " << step << " steps";
            if (bUndo)
                model.Undo();
            else
                model.Redo();
            ASSERT_NO_FATAL_FAILURE(ExpectModifiedExactly(bUndo ? "undoing everything" : "redoing everything"));
        }
        ASSERT_FALSE(bUndo ? model.CanUndo() : model.CanRedo()) << "more steps than a history holds";
    }

    const std::string kFirst = SixtyLines();
    std::string path;
    SmallPartsFontsOnce model;
    // The text of the file last saved.
    std::string file;
};

TEST_P(GroupAtTheLimit, AStepPushedOffAFullHistoryTakesTheSavedTextOutOfReach)
{
    // The text the group makes of the first, and the letters at its end.
    model.InsertTextAt(0, 0, kFirst.c_str());
    ThreeEdits(model);
    const std::string grouped = TextOf(model);
    const std::string letters(kHistorySize - 1, 'x');
    int splits = 0;
    int k = 1;
    for (bool bReached = true; bReached; ++k) {
        ASSERT_LT(k, 500) << "still failing";
        for (int again = 1;; ++again) {
            bool bReachedAgain = false;
            for (const bool bSave : {false, true}) {
                SCOPED_TRACE(testing::Message() << "allocation " << k << ", then " << again
                                                << (bSave ? ", saved" : ""));
                ASSERT_NO_FATAL_FAILURE(MakeHistory());
                const alloc_test::Outcome outcome =
                    alloc_test::RunFailingAt(k, [&] { Redone() ? model.Redo() : model.Undo(); }, again);
                bReached = outcome.reached;
                bReachedAgain = outcome.reachedAgain;
                const std::string between = TextOf(model);
                if (!bReachedAgain || between == grouped + (Redone() ? "" : letters) ||
                    between == kFirst + (Redone() ? "" : letters))
                    break;
                ++splits;
                ASSERT_NO_FATAL_FAILURE(
                    ExpectModifiedExactly(Redone() ? "the Redo that split" : "the Undo that split"));
                if (bSave) {
                    Save();
                    ASSERT_NO_FATAL_FAILURE(ExpectModifiedExactly("Save"));
                }
                // The other half of the group, onto the full history.
                if (Redone())
                    model.Undo();
                else
                    model.Redo();
                ASSERT_EQ(Redone() ? kFirst : grouped + letters, TextOf(model));
                ASSERT_NO_FATAL_FAILURE(ExpectModifiedExactly(Redone() ? "Undo" : "Redo"));
                // The first letter fell off the undo history, or the last
                // off the redo history.
                if (Redone()) {
                    ASSERT_NO_FATAL_FAILURE(StepAll(false));
                    ASSERT_EQ(grouped + letters.substr(1), TextOf(model));
                    ASSERT_NO_FATAL_FAILURE(StepAll(true));
                    ASSERT_EQ(kFirst, TextOf(model));
                } else {
                    ASSERT_NO_FATAL_FAILURE(StepAll(true));
                    ASSERT_EQ(kFirst + "x", TextOf(model));
                    ASSERT_NO_FATAL_FAILURE(StepAll(false));
                    ASSERT_EQ(grouped + letters, TextOf(model));
                }
            }
            if (!bReachedAgain)
                break;
        }
    }
    EXPECT_GT(splits, 0) << "memory ran out again before what ran was taken back";
}

INSTANTIATE_TEST_SUITE_P(FullHistories, GroupAtTheLimit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "RedoneOffAFullRedoHistory"
                                                           : "UndoneAtopAFullUndoHistory");
                         });

INSTANTIATE_TEST_SUITE_P(Groups, GroupOutOfMemory,
                         ::testing::Combine(::testing::Range(0, (int)std::size(kGroups)), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return std::string(kGroups[std::get<0>(info.param)].id) +
                                    (std::get<1>(info.param) ? "Redone" : "Undone");
                         });

} // namespace
