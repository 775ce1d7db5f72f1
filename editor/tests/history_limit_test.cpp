// The saved mark at the limit of the histories (256 steps each): the oldest
// step falls off the undo history, and with it the text it led from. After
// a load from an archive or an Open, with and without a Save among the
// edits, undoing and then redoing everything reads the text modified
// exactly when it differs from the file.
#include "textmodel_fixture.h"

#include <algorithm>
#include <string>

using namespace textmodel_test;

namespace {

const int kHistorySize = 256;
const int kLines = 40;
const char kPath[] = "history_limit.txt";

std::string FortyLines()
{
    std::string text;
    for (int line = 0; line < kLines; ++line)
        text += "line " + std::to_string(line) + " of the file\r\n";
    return text + "the end";
}

enum class Loaded
{
    FromArchive,
    ByOpen,
};

struct LimitCase
{
    Loaded loaded;
    int steps;
    // The Save comes before this edit (steps: after the last); -1 for none.
    int savedBefore;
};

class HistoryLimitTest : public ModelTest
{
protected:
    void Load(Loaded loaded)
    {
        const std::string text = FortyLines();
        if (loaded == Loaded::ByOpen) {
            WriteFile(kPath, text);
            ASSERT_TRUE(model.Open(kPath));
            file = ReadFile(kPath);
        } else {
            CMemFile archive;
            {
                CArchive store(&archive, CArchive::store);
                store << CString(text.c_str());
            }
            archive.SeekToBegin();
            CArchive load(&archive, CArchive::load);
            model.SerializeText(load);
            file = text;
        }
        ASSERT_EQ(file, TextOf(model));
        ASSERT_FALSE(model.IsModified());
    }
    void Save()
    {
        ASSERT_TRUE(model.Save(kPath));
        file = ReadFile(kPath);
    }
    // The user types a letter at the start of a line, a line further down
    // each time: every edit leads to a text no other step leads to.
    void Type(int edit)
    {
        ASSERT_TRUE(model.InsertTyped(&typing, KRXEditLineCol(edit % kLines, 0), "x"));
    }
    void ExpectModifiedExactly(const char* step, int count)
    {
        ASSERT_EQ(TextOf(model) != file, (bool)model.IsModified())
            << "after " << step << " " << count << ", the flag does not tell whether the text is the file's";
    }

    KRXEditCommand* typing = nullptr;
    // The text of the file last loaded or saved.
    std::string file;
};

} // namespace

TEST_F(HistoryLimitTest, TheModifiedFlagTellsTheFilesTextAtEveryStepPastTheHistorysLimit)
{
    std::vector<LimitCase> cases;
    for (const Loaded loaded : {Loaded::FromArchive, Loaded::ByOpen})
        for (const int steps : {kHistorySize, kHistorySize + 1})
            for (const int savedBefore : {-1, 0, 1, 2, 128, steps})
                cases.push_back({loaded, steps, savedBefore});
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.loaded == Loaded::ByOpen ? "opened, " : "loaded, ") << c.steps
                                        << " edits, saved before edit " << c.savedBefore);
        ASSERT_NO_FATAL_FAILURE(Load(c.loaded));
        for (int edit = 0; edit < c.steps; ++edit) {
            if (edit == c.savedBefore)
                ASSERT_NO_FATAL_FAILURE(Save());
            ASSERT_NO_FATAL_FAILURE(Type(edit));
            ASSERT_NO_FATAL_FAILURE(ExpectModifiedExactly("edit", edit));
        }
        if (c.savedBefore == c.steps)
            ASSERT_NO_FATAL_FAILURE(Save());
        const std::string edited = TextOf(model);
        int undone = 0;
        while (model.CanUndo()) {
            ASSERT_TRUE(model.Undo());
            ++undone;
            ASSERT_NO_FATAL_FAILURE(ExpectModifiedExactly("undo", undone));
        }
        ASSERT_EQ(std::min(c.steps, kHistorySize), undone);
        if (c.steps > kHistorySize) {
            ASSERT_NE(FortyLines(), TextOf(model)) << "the first edit fell off the history";
        } else {
            ASSERT_EQ(FortyLines(), TextOf(model));
        }
        int redone = 0;
        while (model.CanRedo()) {
            ASSERT_TRUE(model.Redo());
            ++redone;
            ASSERT_NO_FATAL_FAILURE(ExpectModifiedExactly("redo", redone));
        }
        ASSERT_EQ(undone, redone);
        ASSERT_EQ(edited, TextOf(model));
    }
}
