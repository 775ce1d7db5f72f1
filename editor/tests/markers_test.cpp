// Per-line marker bits and item data, and how they follow edits.
#include "textmodel_fixture.h"

#include <KRXEditItemData.h>
#include <editor_resource.h>

using namespace textmodel_test;

namespace {

class MarkersTest : public ModelTest
{
protected:
    // Marks and notes left by setting the text are cleared, the notes last, so that a test sees
    // just what its own edits cause.
    void SetUp() override
    {
        ModelTest::SetUp();
        SetText("line0\nline1\nline2\nline3\nline4\nline5\nline6");
        model.ClearBitAllLines(KRXEDIT_BIT_CHANGED);
        observer.notes.clear();
    }
    // Asks line by line, giving ascending line numbers without relying on the model's own count or
    // search.
    std::vector<int> Marked(UINT bit)
    {
        std::vector<int> lines;
        for (int line = 0; line < model.GetLineCount(); ++line)
            if (model.TestLineBit(line, bit))
                lines.push_back(line);
        return lines;
    }
};

// Remembers the items the model gives up with their lines.
class HookedModel : public KRXEdit
{
public:
    // Copies the value instead of keeping the pointer, so the record does not depend on the item
    // after the call.
    void OnDeleteItemData(KRXEditItemData* pItem, int nLine) override
    {
        deleted.emplace_back(nLine, pItem->m_dwValue);
    }
    std::vector<std::pair<int, DWORD>> deleted;
};

} // namespace

TEST_F(MarkersTest, TogglingTwiceLeavesNoItemAndTellsTheGutterEachTime)
{
    model.ToggleLineBit(4, KRXEDIT_BIT_BOOKMARK);
    EXPECT_TRUE(model.TestLineBit(4, KRXEDIT_BIT_BOOKMARK));
    model.ToggleLineBit(4, KRXEDIT_BIT_BOOKMARK);
    EXPECT_FALSE(model.TestLineBit(4, KRXEDIT_BIT_BOOKMARK));
    EXPECT_EQ(2, observer.Count(EDITMSG_INVALIDATE_GUTTER));
    EXPECT_EQ(0, model.CountLinesWithBit(KRXEDIT_BIT_BOOKMARK));
}

TEST_F(MarkersTest, LineDataComesAndGoes)
{
    // The return value is the data the line had before, with 0 standing for none.
    EXPECT_EQ(0u, model.SetLineData(3, 7));
    EXPECT_EQ(7u, model.GetLineData(3));
    EXPECT_EQ(7u, model.SetLineData(3, 0));
    EXPECT_EQ(0u, model.GetLineData(3));
    EXPECT_EQ(0u, model.SetLineData(99, 7)) << "no such line";
    EXPECT_EQ(nullptr, model.GetItemData(99));
}

// The search starts next to the given line, forwards for TRUE and backwards for FALSE, goes round
// the ends of the text and tries the given line last.
TEST_F(MarkersTest, FindLineWithBitWraps)
{
    EXPECT_EQ(-1, model.FindLineWithBit(5, KRXEDIT_BIT_BREAKPOINT, TRUE));
    model.SetLineBit(2, KRXEDIT_BIT_BREAKPOINT, TRUE);
    EXPECT_EQ(2, model.FindLineWithBit(5, KRXEDIT_BIT_BREAKPOINT, TRUE));
    EXPECT_EQ(2, model.FindLineWithBit(5, KRXEDIT_BIT_BREAKPOINT, FALSE));
    EXPECT_EQ(2, model.FindLineWithBit(2, KRXEDIT_BIT_BREAKPOINT, TRUE)) << "itself, last";
    model.SetLineBit(2, KRXEDIT_BIT_BREAKPOINT, FALSE);
    model.SetLineBit(5, KRXEDIT_BIT_BREAKPOINT, TRUE);
    EXPECT_EQ(5, model.FindLineWithBit(5, KRXEDIT_BIT_BREAKPOINT, TRUE));
    model.SetLineBit(1, KRXEDIT_BIT_BREAKPOINT, TRUE);
    model.SetLineBit(6, KRXEDIT_BIT_BOOKMARK, TRUE);
    EXPECT_EQ(1, model.FindLineWithBit(5, KRXEDIT_BIT_BREAKPOINT, TRUE));
    EXPECT_EQ(1, model.FindLineWithBit(5, KRXEDIT_BIT_BREAKPOINT, FALSE));
    EXPECT_EQ(5, model.FindLineWithBit(1, KRXEDIT_BIT_BREAKPOINT, FALSE));
    // The seven lines are 0 to 6; a start outside them gives -1 even though breakpoints exist.
    EXPECT_EQ(-1, model.FindLineWithBit(7, KRXEDIT_BIT_BREAKPOINT, TRUE)) << "no such line";
}

TEST_F(MarkersTest, FindLineWithBitStepsThroughAStretchOfChangedLines)
{
    // Lines 3 to 5 changed in one edit: they carry the changed mark alone.
    ASSERT_TRUE(model.InsertTextAt(3, 0, "x\ny\n"));
    ASSERT_EQ(std::vector<int>({3, 4, 5}), Marked(KRXEDIT_BIT_CHANGED));
    EXPECT_EQ(3, model.FindLineWithBit(4, KRXEDIT_BIT_CHANGED, FALSE));
    EXPECT_EQ(4, model.FindLineWithBit(5, KRXEDIT_BIT_CHANGED, FALSE));
    EXPECT_EQ(5, model.FindLineWithBit(4, KRXEDIT_BIT_CHANGED, TRUE));
    EXPECT_EQ(5, model.FindLineWithBit(1, KRXEDIT_BIT_CHANGED, FALSE)) << "round the start";
    EXPECT_EQ(3, model.FindLineWithBit(5, KRXEDIT_BIT_CHANGED, TRUE)) << "round the end";
}

TEST_F(MarkersTest, CountAndClearAllLines)
{
    for (int line : {0, 3, 6})
        model.SetLineBit(line, KRXEDIT_BIT_BOOKMARK, TRUE);
    model.SetLineBit(3, KRXEDIT_BIT_BREAKPOINT, TRUE);
    EXPECT_EQ(3, model.CountLinesWithBit(KRXEDIT_BIT_BOOKMARK));
    EXPECT_EQ(-1, model.ClearBitAllLines(KRXEDIT_BIT_BOOKMARK));
    EXPECT_EQ(0, model.CountLinesWithBit(KRXEDIT_BIT_BOOKMARK));
    EXPECT_EQ(std::vector<int>{3}, Marked(KRXEDIT_BIT_BREAKPOINT));
}

TEST_F(MarkersTest, BitsBeyond31DoNothing)
{
    // Bit 32 is the first past a 32-bit mask. Shifting a 32-bit value by 32 is undefined in C++,
    // so the index has to be turned down before any such shift.
    model.SetLineBit(2, 32, TRUE);
    EXPECT_FALSE(model.TestLineBit(2, 32));
    EXPECT_EQ(0, model.CountLinesWithBit(32));
}

TEST_F(MarkersTest, EnterAtTheLineStartMovesTheMarkerWithTheText)
{
    model.SetLineBit(3, KRXEDIT_BIT_BOOKMARK, TRUE);
    ASSERT_TRUE(model.InsertTextAt(3, 0, "\n"));
    EXPECT_EQ(std::vector<int>{4}, Marked(KRXEDIT_BIT_BOOKMARK));
    ASSERT_TRUE(model.InsertTextAt(4, 2, "\n"));
    EXPECT_EQ(std::vector<int>{4}, Marked(KRXEDIT_BIT_BOOKMARK)) << "the first part keeps it";
}

TEST_F(MarkersTest, IndentCountsAsTheLineStart)
{
    ASSERT_TRUE(model.InsertTextAt(2, 0, "  "));
    model.SetLineBit(2, KRXEDIT_BIT_BOOKMARK, TRUE);
    ASSERT_TRUE(model.InsertTextAt(2, 1, "\n"));
    EXPECT_EQ(std::vector<int>{3}, Marked(KRXEDIT_BIT_BOOKMARK));
}

TEST_F(MarkersTest, DeletionKeepsTheMarkersOfTheLineWhoseTextRemains)
{
    // A different value on each line shows whose data survives the deletion.
    for (int line : {2, 3, 4})
        model.SetLineData(line, (DWORD)(100 + line));
    ASSERT_TRUE(model.DeleteText(2, 0, 4, 3));
    EXPECT_EQ(104u, model.GetLineData(2));
    EXPECT_EQ(0u, model.GetLineData(3));
    EXPECT_EQ("line0\nline1\ne4\nline5\nline6", TextOf(model));

    ASSERT_TRUE(model.InsertTextAt(0, 0, "x"));
    model.SetLineData(0, 50);
    model.SetLineData(1, 51);
    // Joins "xli" and "ne1". Text of the first line remains before the cut, so its 50 stays and 51
    // goes.
    ASSERT_TRUE(model.DeleteText(0, 3, 1, 2));
    EXPECT_EQ(50u, model.GetLineData(0)) << "deleting from inside a line keeps the first line's";
}

TEST_F(MarkersTest, ChangedLinesAreMarked)
{
    ASSERT_TRUE(model.InsertTextAt(1, 2, "a\nb\nc"));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Marked(KRXEDIT_BIT_CHANGED));
    // Each marked line tells the gutter, before the edit itself is told.
    EXPECT_EQ((std::vector<UINT>{EDITMSG_INVALIDATE_GUTTER, EDITMSG_INVALIDATE_GUTTER, EDITMSG_INVALIDATE_GUTTER,
                                 EDITMSG_COMMAND}),
              observer.Types());
    model.ClearBitAllLines(KRXEDIT_BIT_CHANGED);
    ASSERT_TRUE(model.DeleteText(4, 1, 5, 2));
    EXPECT_EQ(std::vector<int>{4}, Marked(KRXEDIT_BIT_CHANGED));
    model.ClearBitAllLines(KRXEDIT_BIT_CHANGED);
    model.SetMarkChangedLines(FALSE);
    ASSERT_TRUE(model.InsertTextAt(0, 0, "q"));
    EXPECT_TRUE(Marked(KRXEDIT_BIT_CHANGED).empty());
}

TEST(TextModelMarkers, DeletedItemsPassTheHookWithTheirLines)
{
    TestLanguage();
    HookedModel model;
    ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
    ASSERT_TRUE(model.InsertTextAt(0, 0, "a\nb\nc\nd"));
    model.SetMarkChangedLines(FALSE);
    model.ClearBitAllLines(KRXEDIT_BIT_CHANGED);
    model.SetLineData(1, 11);
    model.SetLineData(2, 22);
    model.SetLineData(3, 33);
    ASSERT_TRUE(model.DeleteText(0, 1, 2, 1));
    // The hook gets the line numbers from before the deletion, in ascending order.
    EXPECT_EQ((std::vector<std::pair<int, DWORD>>{{1, 11}, {2, 22}}), model.deleted);
    EXPECT_EQ(33u, model.GetLineData(1));
    model.deleted.clear();
    ASSERT_TRUE(model.InitNew());
    // The deletion marked its line as changed, which made an item of line 0.
    EXPECT_EQ((std::vector<std::pair<int, DWORD>>{{0, 0}, {1, 33}}), model.deleted);
}
