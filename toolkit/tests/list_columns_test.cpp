// Columns of the list body: insertion, deletion, moving and the sub-items
// that follow them.
#include "list_test_support.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace {

// Gives each test a fresh report list without columns. The helpers read headings, sub-item numbers
// and cell texts in column order, so one comparison shows whether headings and data still belong
// together after a change.
class ListColumns : public ::testing::Test {
protected:
    void SetUp() override { CreateReport(list, parent, 300, 200); }

    // The heading of every column, in order.
    std::vector<std::string> Headings()
    {
        std::vector<std::string> result;
        for (int i = 0; i < list.GetColumnCount(); ++i)
            result.emplace_back(list.GetColumnHeading(i));
        return result;
    }
    // The sub-item behind each column. Cells are addressed by sub-item and not by column position,
    // so these numbers must agree with where the cell texts lie.
    std::vector<int> SubItems()
    {
        std::vector<int> result;
        for (int i = 0; i < list.GetColumnCount(); ++i)
            result.push_back(list.GetColumnSubItem(i));
        return result;
    }
    // The text each column shows for the row.
    std::vector<std::string> RowTexts(int nItem)
    {
        std::vector<std::string> result;
        for (int i = 0; i < list.GetColumnCount(); ++i) {
            // Starts empty, so a cell for which nothing is written compares as an empty string.
            // Texts of up to 63 characters fit.
            char buffer[64] = "";
            list.GetItemText(nItem, list.GetColumnSubItem(i), buffer, sizeof buffer);
            result.emplace_back(buffer);
        }
        return result;
    }
    // Columns A, B, C (sub-items 0, 1, 2) and two rows whose cells name
    // their column.
    void ThreeColumnsTwoRows()
    {
        // The columns come first so that sub-items 1 and 2 exist when the cells are set. The
        // widths 50, 60 and 70 differ so that a test can tell which column's width went where.
        list.AddColumn("A", LVCFMT_LEFT, 50);
        list.AddColumn("B", LVCFMT_LEFT, 60);
        list.AddColumn("C", LVCFMT_LEFT, 70);
        for (int row = 0; row < 2; ++row) {
            CString text;
            text.Format("a%d", row);
            list.InsertItem(row, text);
            text.Format("b%d", row);
            SetCellText(list, row, 1, text);
            text.Format("c%d", row);
            SetCellText(list, row, 2, text);
        }
    }

    // Declared before the list because members are destroyed in reverse order: the list's window
    // goes while its parent still exists.
    ListParent parent;
    TestList list;
};

// With no columns, column 0 still answers a width, that of the view, while its heading is empty
// and its record null. Code that needs a real column has to look at the count or the record, not
// at the width.
TEST_F(ListColumns, NewListIsEmptyAndItsOnlyWidthIsTheView)
{
    CRect view;
    list.GetViewRect(&view);
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_EQ(0, list.GetColumnCount());
    EXPECT_EQ(-1, list.GetFocusItem());
    EXPECT_EQ(view.Width(), list.GetColumnWidth(0));
    EXPECT_EQ(-1, list.GetNextItem(-1, 0));
    EXPECT_EQ("", std::string(list.GetColumnHeading(0)));
    EXPECT_EQ(nullptr, list.GetColumnRecord(0));
}

// The first column ignores the alignment and the sub-item 5 asked for and becomes left-aligned
// sub-item 0. The second asks for nothing: it takes the next number, 1, and the width -1 becomes
// 10. The row is inserted between the two, which shows that existing rows are extended when a
// column is added.
TEST_F(ListColumns, FirstColumnIsTheLeftAlignedItemColumnAndLaterOnesGetSubItemsOfTheirOwn)
{
    list.AddColumn("Name", LVCFMT_RIGHT, 80, 5);
    list.InsertItem(0, "row");
    list.AddColumn("Size");  // sub-item -1 and width -1 asked

    EXPECT_EQ(LVCFMT_LEFT, list.GetColumnFormat(0));
    EXPECT_EQ(0, list.GetColumnSubItem(0));
    EXPECT_EQ(1, list.GetColumnSubItem(1));
    EXPECT_EQ(10, list.GetColumnWidth(1));
    EXPECT_EQ(1, list.GetSubItemColumnCount());

    // The row gained a sub-item whose text the parent supplies.
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = 0;
    item.iSubItem = 1;
    ASSERT_TRUE(list.GetItem(&item, FALSE, FALSE));
    // The callback value is a marker and not a string, so it is compared as a pointer and must not
    // be read as text.
    EXPECT_EQ(LPSTR_TEXTCALLBACK, item.pszText);
}

// X takes sub-item 1, and B and C move from 1 and 2 to 2 and 3 with their cells. Were the cells
// left in place, X would show "b1" and C would show nothing of its own. The sub-item column count
// leaves out the item column, so four columns give 3.
TEST_F(ListColumns, ColumnInsertedInTheMiddleLeavesTheLaterColumnsDataUnderTheirHeaders)
{
    ThreeColumnsTwoRows();
    ASSERT_TRUE(list.InsertColumn(1, "X", LVCFMT_LEFT, 40));
    EXPECT_EQ((std::vector<std::string>{"A", "X", "B", "C"}), Headings());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), SubItems());
    SetCellText(list, 1, 1, "x1");
    EXPECT_EQ((std::vector<std::string>{"a1", "x1", "b1", "c1"}), RowTexts(1));
    EXPECT_EQ(3, list.GetSubItemColumnCount());
}

// The width and the image are filled in but left out of the mask, so the values 99 and 3 must not
// reach the column. The image falls back to -1, meaning none.
TEST_F(ListColumns, ColumnFromAnLvcolumnTakesOnlyTheMaskedFields)
{
    list.AddColumn("A", LVCFMT_LEFT, 50);
    char heading[] = "Right";
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = heading;
    column.fmt = LVCFMT_RIGHT;
    column.cx = 99;  // not in the mask: -1, which becomes 10
    column.iImage = 3;
    ASSERT_TRUE(list.InsertColumn(1, &column));
    EXPECT_EQ("Right", std::string(list.GetColumnHeading(1)));
    EXPECT_EQ(LVCFMT_RIGHT, list.GetColumnFormat(1));
    EXPECT_EQ(10, list.GetColumnWidth(1));
    EXPECT_EQ(-1, list.GetColumnImage(1));
}

TEST_F(ListColumns, GetAndSetColumnFollowTheMask)
{
    list.AddColumn("A", LVCFMT_LEFT, 50);
    list.AddColumn("B", LVCFMT_CENTER, 60, -1, 2);

    // Filled to the end so that the comparison with "B" also proves that a terminator was written
    // after the copied text.
    char buffer[8] = "zzzzzzz";
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_IMAGE;
    column.pszText = buffer;
    column.cchTextMax = sizeof buffer;
    column.fmt = 77;
    ASSERT_TRUE(list.GetColumn(1, &column));
    EXPECT_STREQ("B", buffer);
    EXPECT_EQ(60, column.cx);
    EXPECT_EQ(2, column.iImage);
    EXPECT_EQ(77, column.fmt);  // not asked for

    char heading[] = "Bee";
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_IMAGE;
    column.pszText = heading;
    column.cx = 33;
    column.iImage = 9;
    // The same structure serves for writing: text and width are taken over, but the image bit has
    // no effect, so the 2 given at insertion outlives the 9.
    ASSERT_TRUE(list.SetColumn(1, &column, FALSE));
    EXPECT_EQ("Bee", std::string(list.GetColumnHeading(1)));
    EXPECT_EQ(33, list.GetColumnWidth(1));
    EXPECT_EQ(2, list.GetColumnImage(1));  // the image is not set this way

    // Two columns make 0 and 1 the valid indexes. Both 2 and -1 are refused, and the image calls
    // answer null and -1 for a column that does not exist.
    EXPECT_FALSE(list.GetColumn(2, &column));
    EXPECT_FALSE(list.SetColumn(-1, &column, FALSE));
    EXPECT_EQ(nullptr, list.SetColumnImage(5, 1));
    EXPECT_EQ(-1, list.GetColumnImage(5));
}

// In an unscrolled list a left edge is the sum of the widths before it: 50 + 60 = 110 for C, whose
// right edge is 110 + 70 = 180. Once the list has columns, an index past the last one has width 0,
// unlike column 0 of an empty list.
TEST_F(ListColumns, ColumnEdgesFollowTheWidthsAndTheHorizontalScroll)
{
    list.AddColumn("A", LVCFMT_LEFT, 50);
    list.AddColumn("B", LVCFMT_LEFT, 60);
    list.AddColumn("C", LVCFMT_LEFT, 70);
    EXPECT_EQ(0, list.GetColumnLeft(0));
    EXPECT_EQ(110, list.GetColumnLeft(2));
    EXPECT_EQ(180, list.GetColumnRight(2));
    EXPECT_EQ(0, list.GetColumnWidth(3));
}

// One deletion from the three columns A, B and C, with the whole state expected afterwards. A
// refused deletion lists the unchanged state, so a failure that alters something halfway is caught
// too.
struct DeleteCase {
    const char* name;
    DWORD exStyle;
    int column;
    BOOL result;
    std::vector<std::string> headings;
    std::vector<int> subItems;
    std::vector<std::string> row1;
    // The item column absorbs the width of a deleted column: 50 + 60 = 110 when B goes, 50 + 70 =
    // 120 when C goes. With the keep-width style it stays at 50.
    int itemColumnWidth;
};

// Found by googletest through the argument's namespace, so that a failing case is shown by name
// and not as raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the parameter to the existing fixture, whose set-up and helpers stay usable.
class ListColumnDelete : public ListColumns, public ::testing::WithParamInterface<DeleteCase> {
};

TEST_P(ListColumnDelete, KeepsTheOtherColumnsData)
{
    const DeleteCase& c = GetParam();
    ThreeColumnsTwoRows();
    // Set before the deletion, because the style decides during it whether the item column takes
    // over the freed width.
    list.SetExtendedStyle(c.exStyle, FALSE);
    EXPECT_EQ(c.result, list.DeleteColumn(c.column));
    EXPECT_EQ(c.headings, Headings());
    EXPECT_EQ(c.subItems, SubItems());
    EXPECT_EQ(c.row1, RowTexts(1));
    EXPECT_EQ(c.itemColumnWidth, list.GetColumnWidth(0));
    // One heading belongs to the item column. After a successful deletion this is 2 - 1 = 1, after
    // a refused one 3 - 1 = 2.
    EXPECT_EQ((int)c.headings.size() - 1, list.GetSubItemColumnCount());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListColumnDelete,
    ::testing::Values(
        DeleteCase{"Middle", 0, 1, TRUE, {"A", "C"}, {0, 1}, {"a1", "c1"}, 110},
        DeleteCase{"Last", 0, 2, TRUE, {"A", "B"}, {0, 1}, {"a1", "b1"}, 120},
        DeleteCase{"KeepWidth", KRXLV_EX_KEEPWIDTH, 1, TRUE, {"A", "C"}, {0, 1}, {"a1", "c1"}, 50},
        DeleteCase{"ItemColumnWhileOthersExist", 0, 0, FALSE, {"A", "B", "C"}, {0, 1, 2}, {"a1", "b1", "c1"}, 50},
        DeleteCase{"Missing", 0, 3, FALSE, {"A", "B", "C"}, {0, 1, 2}, {"a1", "b1", "c1"}, 50}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// Rows outlive the columns after the first, but not the item column itself. Column 0 can be
// deleted here only because it is the last one left; the refusal while others exist is among the
// cases above. The second request for "B" fails because no heading matches any more.
TEST_F(ListColumns, DeletingTheLastColumnDeletesTheRows)
{
    ThreeColumnsTwoRows();
    EXPECT_TRUE(list.DeleteColumn("C"));
    EXPECT_TRUE(list.DeleteColumn("B"));
    EXPECT_FALSE(list.DeleteColumn("B"));
    EXPECT_EQ(2, list.GetItemCount());
    EXPECT_TRUE(list.DeleteColumn(0));
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_EQ(0, list.GetColumnCount());
}

TEST_F(ListColumns, DeleteAllColumnsDeletesEveryRowAndColumn)
{
    ThreeColumnsTwoRows();
    EXPECT_TRUE(list.DeleteAllColumns());
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_EQ(0, list.GetColumnCount());
    EXPECT_EQ(0, list.GetSubItemColumnCount());
    // A new column starts the numbering afresh.
    list.AddColumn("A");
    list.AddColumn("B");
    EXPECT_EQ((std::vector<int>{0, 1}), SubItems());
}

// Two columns share the heading "Size", and the search answers the first of them, column 1. Case
// and length both count, so neither "size" nor the prefix "Nam" matches. A null heading is an
// error raised as an exception, not a failed search.
TEST_F(ListColumns, FindColumnComparesHeadingsExactly)
{
    list.AddColumn("Name");
    list.AddColumn("Size");
    list.AddColumn("Size");
    int nColumn = -1;
    int nSubItem = -1;
    EXPECT_TRUE(list.FindColumn("Size", &nColumn, &nSubItem));
    EXPECT_EQ(1, nColumn);
    EXPECT_EQ(1, nSubItem);
    EXPECT_FALSE(list.FindColumn("size", &nColumn, &nSubItem));
    EXPECT_TRUE(list.HasColumn("Name"));
    EXPECT_FALSE(list.HasColumn("Nam"));
    bool thrown = false;
    try {
        list.FindColumn(nullptr, &nColumn, &nSubItem);
    } catch (CException* e) {
        thrown = true;
        // MFC exceptions are caught by pointer and must be released through Delete, which is why
        // the test catches by hand; EXPECT_THROW would leave the object behind.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

// A move given as the column's position and the position to insert before, both counted before the
// column is taken out.
struct MoveCase {
    int from;
    int to;
    BOOL result;
    std::vector<std::string> headings;
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.from << " to " << c.to;
}

class ListColumnMove : public ListColumns, public ::testing::WithParamInterface<MoveCase> {
};

// After a move the sub-items are again 0, 1, 2, 3 from left to right, so the cells have to be
// reordered in the rows as well. A sub-item number remembered from before the move may therefore
// name another column's cell.
TEST_P(ListColumnMove, NumbersTheSubItemsByPositionAndTakesTheCellsAlong)
{
    const MoveCase& c = GetParam();
    for (const char* heading : {"A", "B", "C", "D"})
        list.AddColumn(heading);
    // Each cell names its column and row: "a0", "b0", ... "d1".
    for (int row = 0; row < 2; ++row) {
        list.InsertItem(row, ("a" + std::to_string(row)).c_str());
        for (int column = 1; column < 4; ++column)
            list.SetItemText(row, column, (std::string(1, (char)('a' + column)) + std::to_string(row)).c_str());
    }
    EXPECT_EQ(c.result, list.MoveColumn(c.from, c.to, TRUE));
    EXPECT_EQ(c.headings, Headings());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), SubItems());
    for (int row = 0; row < 2; ++row) {
        std::vector<std::string> expected;
        // Derives the cell from its heading: for the order A, C, B, D row 0 must read "a0", "c0",
        // "b0", "d0". A refused move goes through the same check with the old order.
        for (const std::string& heading : c.headings)
            expected.push_back(std::string(1, (char)(heading[0] - 'A' + 'a')) + std::to_string(row));
        EXPECT_EQ(expected, RowTexts(row)) << "row " << row;
    }
}

// Moving 1 to 3 inserts B before D, so B ends at position 2, not 3. A target past the end, such as
// 9, appends. Moving a column to its own place succeeds without change. The item column cannot
// move, nothing can be put before it, and column 4 does not exist.
INSTANTIATE_TEST_SUITE_P(Cases, ListColumnMove,
                         ::testing::Values(MoveCase{1, 3, TRUE, {"A", "C", "B", "D"}},
                                           MoveCase{3, 1, TRUE, {"A", "D", "B", "C"}},
                                           MoveCase{1, 9, TRUE, {"A", "C", "D", "B"}},
                                           MoveCase{2, 2, TRUE, {"A", "B", "C", "D"}},
                                           MoveCase{0, 2, FALSE, {"A", "B", "C", "D"}},
                                           MoveCase{2, 0, FALSE, {"A", "B", "C", "D"}},
                                           MoveCase{4, 1, FALSE, {"A", "B", "C", "D"}}));

TEST_F(ListColumns, FittedColumnsShareTheViewInProportion)
{
    // A 200-pixel view (no bars): the item column gets 20 and the others
    // share 180 as their widths 150 : 100 do.
    ListParent smallParent;
    TestList fitted;
    CreateReport(fitted, smallParent, 200, 100);
    fitted.AddColumn("Item", LVCFMT_LEFT, 100);
    fitted.AddColumn("One", LVCFMT_LEFT, 150);
    fitted.AddColumn("Two", LVCFMT_LEFT, 100);
    fitted.ModifyExtendedStyle(0, KRXLV_EX_FITCOLUMNS, TRUE);
    CRect view;
    fitted.GetViewRect(&view);
    // The exact widths below hold for 200 pixels only, so another view width ends the test here.
    ASSERT_EQ(200, view.Width());
    EXPECT_EQ(20, fitted.GetColumnWidth(0));
    // The two columns ask for 250 together and get 180: 180 * 150 / 250 = 108 and 180 * 100 / 250
    // = 72. With the 20 of the item column that makes exactly 200.
    EXPECT_EQ(108, fitted.GetColumnWidth(1));
    EXPECT_EQ(72, fitted.GetColumnWidth(2));
}

// The other column fits beside the item column here, so it keeps its 100 pixels and the item
// column gets what remains, however little it asked for. The proportional sharing above starts
// only when the others leave too little room.
TEST_F(ListColumns, FittedItemColumnTakesTheRestWhenItIsWideEnough)
{
    list.AddColumn("Item", LVCFMT_LEFT, 10);
    list.AddColumn("One", LVCFMT_LEFT, 100);
    list.ModifyExtendedStyle(0, KRXLV_EX_FITCOLUMNS, TRUE);
    CRect view;
    list.GetViewRect(&view);
    EXPECT_EQ(view.Width() - 100, list.GetColumnWidth(0));
    EXPECT_EQ(100, list.GetColumnWidth(1));
}

TEST_F(ListColumns, SingleColumnFillsTheViewAfterResizing)
{
    list.AddColumn("Only", LVCFMT_LEFT, 40);
    // Resizing delivers the size message before the call returns, so the width can be read at
    // once. The 40 asked for at insertion gives way to the full 250.
    list.SetWindowPos(nullptr, 0, 0, 250, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect view;
    list.GetViewRect(&view);
    EXPECT_EQ(view.Width(), list.GetColumnWidth(0));
    EXPECT_EQ(250, view.Width());
}

} // namespace
