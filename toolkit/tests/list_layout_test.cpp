// Layout, scrolling and painting of the list body: rows of known heights,
// pages, the list's own scroll bars, and the pixels it paints into a memory
// DC.
#include "list_test_support.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace {

// Rows of 16 pixels (the row font) in a view 100 pixels high: no header,
// and the view reaches one pixel below the client area.
class ListRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateReport(list, parent, 200, 99, LVS_NOCOLUMNHEADER);
        list.AddColumn("Name", LVCFMT_LEFT, 150);
    }

    // A scroll-bar action, then the repainting that follows it.
    void Scroll(UINT code, UINT bar = WM_VSCROLL)
    {
        // The repaint matters to the tests that use this helper: each action starts from a list
        // that has caught up. ScrollInputBeforeARepaintStartsFromTheRowsShown sends its messages
        // directly to leave that step out.
        list.SendMessage(bar, MAKEWPARAM(code, 0), 0);
        Pump();
    }

    ListParent parent;
    TestList list;
};

TEST_F(ListRows, PagesCountWholeRows)
{
    AddRows(list, 20);
    CRect view;
    list.GetViewRect(&view);
    ASSERT_EQ(100, view.Height());
    ASSERT_EQ(16, list.ItemRowHeight(0));
    // 100 pixels hold six whole rows of 16, which take 96, so a page is 6 and the last page starts
    // at 20 - 6 = 14.
    EXPECT_EQ(6, list.GetCountPerPage());
    EXPECT_EQ(5, list.GetLastVisibleIndex(TRUE));
    EXPECT_EQ(14, list.GetLastTopIndex());
    // FALSE leaves the end row out, so 2 to 5 is three rows. TRUE counts it in, and walking
    // upwards makes the height negative: 5 to 2 is four rows, or -64.
    EXPECT_EQ(16 * 3, list.GetRowsHeight(2, 5, FALSE));
    EXPECT_EQ(-16 * 4, list.GetRowsHeight(5, 2, TRUE));
    // 40 pixels are two and a half rows. TRUE counts the cut row too, which gives 3, while the
    // pixel at offset 40 lies in row 2, which covers 32 to 47.
    EXPECT_EQ(3, list.CountRowsInHeight(40, 0, TRUE));
    EXPECT_EQ(2, list.GetIndexAtOffset(CPoint(0, 40)));
    EXPECT_TRUE(list.HasBar(SB_VERT));
}

TEST_F(ListRows, ScrollBarCodesMoveTheTopRow)
{
    AddRows(list, 20);
    // A page is six rows and a line is one: 0, 6, 7, then back to 1. The second of the two line
    // steps up has nowhere to go and must stop at 0.
    Scroll(SB_PAGEDOWN);
    EXPECT_EQ(6, list.GetTopIndex());
    Scroll(SB_LINEDOWN);
    EXPECT_EQ(7, list.GetTopIndex());
    Scroll(SB_PAGEUP);
    EXPECT_EQ(1, list.GetTopIndex());
    Scroll(SB_LINEUP);
    Scroll(SB_LINEUP);
    EXPECT_EQ(0, list.GetTopIndex());
    Scroll(SB_BOTTOM);
    EXPECT_EQ(14, list.GetTopIndex());
    Scroll(SB_PAGEDOWN);
    EXPECT_EQ(14, list.GetTopIndex()) << "never beyond the last page";
    Scroll(SB_TOP);
    EXPECT_EQ(0, list.GetTopIndex());
}

TEST_F(ListRows, ScrollInputBeforeARepaintStartsFromTheRowsShown)
{
    AddRows(list, 20);
    // Quick wheel notches, each handled before the list repaints.
    list.SetTopIndex(10);
    // Even at one row a notch, five notches from row 10 would reach 15, so the limit of 14 must be
    // applied to the current top row and not to the one last painted.
    for (int i = 0; i < 5; ++i)
        list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    EXPECT_EQ(14, list.GetTopIndex()) << "never past the last page";
    list.SetTopIndex(12);
    // Three notches arrive in one message, and the sum is limited in the same way.
    list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-360), 0);
    EXPECT_EQ(14, list.GetTopIndex());

    // The bar's codes after a scroll that no paint has followed yet.
    list.SetTopIndex(0);
    list.EnsureVisible(18);
    ASSERT_EQ(14, list.GetTopIndex());
    // The top row is already 14 here. Starting from a bar position still at 0 would jump back to
    // row 1.
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(14, list.GetTopIndex());
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(0, list.GetTopIndex());
}

TEST_F(ListRows, HomeAndEndWorkInAListThatNeverPainted)
{
    // As on a tab page that is not shown.
    list.ShowWindow(SW_HIDE);
    AddRows(list, 20);
    // The page must be worked out without help from a paint. The second End finds the focus
    // already on the last row and must not move the top any further.
    Key(&list, VK_END);
    Key(&list, VK_END);
    EXPECT_EQ(14, list.GetTopIndex());
    EXPECT_EQ((std::vector<int>{19}), Selected(list));
    Key(&list, VK_HOME);
    EXPECT_EQ(0, list.GetTopIndex());
    EXPECT_EQ((std::vector<int>{0}), Selected(list));
}

TEST_F(ListRows, SingleLineLabelsScrollToTheLastPageByTheBar)
{
    list.ModifyListStyle(0, LVS_NOLABELWRAP, TRUE);
    AddRows(list, 20);
    Pump();  // painting sets the bar's page: the whole rows only
    // Counting the cut seventh row into the page would end the scrolling at 20 - 7 = 13 and leave
    // the last row partly hidden.
    Scroll(SB_BOTTOM);
    EXPECT_EQ(14, list.GetTopIndex());
}

// The vertical bar shows the rows: range 0 to count - 1, a page of the rows
// that fit, the top row as position; hidden while all rows fit.
void ExpectBarShowsRows(TestList& list)
{
    const int nCount = list.GetItemCount();
    const int nPage = list.GetCountPerPage();
    // The helper is called in loops, so the row count is added to each failure message to tell the
    // rounds apart.
    SCOPED_TRACE(nCount);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(nCount > nPage, list.HasBar(SB_VERT) != FALSE);
    if (nCount <= nPage)
        return;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(list.GetScrollBarCtrl(SB_VERT)->GetScrollInfo(&info, SIF_ALL));
    EXPECT_EQ(0, info.nMin);
    // The maximum is inclusive. Windows lets the position reach nMax - nPage + 1, and for 20 rows
    // with a page of 6 that is 19 - 6 + 1 = 14, the last top row.
    EXPECT_EQ(nCount - 1, info.nMax);
    EXPECT_EQ((UINT)nPage, info.nPage);
    EXPECT_EQ(list.GetTopIndex(), info.nPos);
}

TEST_F(ListRows, InsertingBelowTheViewSetsTheRangeAndRepaintsNoRow)
{
    AddRows(list, 20);
    list.UpdateWindow();
    // Empties the update region, so that whatever is found in it later comes from the insertions
    // alone.
    list.ValidateRect(nullptr);
    list.InsertItem(20, "below");
    // Row 8 would start at pixel 128, well below the 100 pixels of the view, so no visible row
    // changes and just the bar has to follow.
    list.InsertItem(8, "also below");
    CRect update;
    EXPECT_FALSE(list.GetUpdateRect(&update, FALSE));
    ExpectBarShowsRows(list);
    EXPECT_EQ(16, list.ItemRowHeight(0));
}

TEST_F(ListRows, InsertingInTheViewRepaintsFromTheNewRowDown)
{
    AddRows(list, 20);
    list.UpdateWindow();
    list.ValidateRect(nullptr);
    list.InsertItem(2, "inserted");
    CRect update;
    ASSERT_TRUE(list.GetUpdateRect(&update, FALSE));
    // Row 2 starts at pixel 32. The rows above it keep their place, and everything from there down
    // shifts by one row.
    EXPECT_EQ(16 * 2, update.top);
    CRect view;
    list.GetViewRect(&view);
    // The view reaches one pixel below the client area, but an update region ends at the client
    // edge, hence the - 1.
    EXPECT_GE(update.bottom, view.bottom - 1);
    Pump();
    char text[32] = {};
    list.GetItemText(2, 0, text, sizeof text);
    EXPECT_STREQ("inserted", text);
    ExpectBarShowsRows(list);

    // Above the top row every row shown moves down by one.
    list.SetTopIndex(5);
    Pump();
    list.ValidateRect(nullptr);
    list.InsertItem(1, "above");
    ASSERT_TRUE(list.GetUpdateRect(&update, FALSE));
    EXPECT_EQ(view.top, update.top);
    ExpectBarShowsRows(list);
}

TEST_F(ListRows, BarFollowsBulkInsertionsAndDeletions)
{
    for (int i = 0; i < 40; ++i) {
        // Every third row goes in at the front and the others at the end, so the bar is checked
        // for both kinds of insertion, from the first row on, when it is still hidden.
        list.InsertItem(i % 3 == 0 ? 0 : list.GetItemCount(), "row");
        if (i % 7 == 0)
            ExpectBarShowsRows(list);
    }
    ExpectBarShowsRows(list);
    list.SetTopIndex(30);
    ExpectBarShowsRows(list);
    for (int i = 0; list.GetItemCount() > 3; ++i) {
        // Deletes the last row and row 1 in turn, below and above the top row. On the way down to
        // three rows the list passes the point where all of them fit, so the bar must disappear
        // and the top return to 0.
        list.DeleteItem(i % 2 == 0 ? list.GetItemCount() - 1 : 1);
        ExpectBarShowsRows(list);
    }
    EXPECT_EQ(0, list.GetTopIndex());
}

TEST_F(ListRows, InsertingAfterAFontChangeMeasuresTheRowsAgain)
{
    AddRows(list, 20);
    // Makes sure the height was measured with the old font first; the insertion must not go on
    // using that 16.
    ASSERT_EQ(16, list.ItemRowHeight(0));
    list.SetItemFont(RowFont(30));
    list.InsertItem(20, "more");
    EXPECT_GT(list.ItemRowHeight(0), 16);
    ExpectBarShowsRows(list);
}

TEST_F(ListRows, EnsureVisibleScrollsOneRowBeyond)
{
    AddRows(list, 20);
    list.SetTopIndex(5);
    ASSERT_EQ(5, list.GetTopIndex());
    // Row 5 is already in view as the top row, but the call also shows the neighbour beyond it, so
    // the top becomes 4.
    list.EnsureVisible(5);
    EXPECT_EQ(4, list.GetTopIndex());
    const int nLast = list.GetLastVisibleIndex(TRUE);
    // With the top at 4 the last whole row is 9. Showing row 10 as well moves the top back to 5.
    list.EnsureVisible(nLast);
    EXPECT_EQ(5, list.GetTopIndex());
    list.EnsureVisible(0);
    EXPECT_EQ(0, list.GetTopIndex());
    // At both ends of the list there is no neighbour to show, so the scrolling stops at the first
    // or the last row.
    list.EnsureVisible(19);
    EXPECT_EQ(19, list.GetLastVisibleIndex(TRUE));
    EXPECT_FALSE(list.EnsureVisible(20));
}

TEST_F(ListRows, EnsureRangeVisibleShowsTheWholeRange)
{
    AddRows(list, 20);
    EXPECT_TRUE(list.EnsureRangeVisible(10, 13));
    EXPECT_LE(list.GetTopIndex(), 10);
    EXPECT_GE(list.GetLastVisibleIndex(TRUE), 13);
    EXPECT_TRUE(list.EnsureRangeVisible(11, 12));
    // The range starts on an existing row but ends past row 19, and that alone makes the call
    // fail.
    EXPECT_FALSE(list.EnsureRangeVisible(18, 25));
}

TEST_F(ListRows, GrowingSoThatAllRowsFitScrollsBackAndRefitsTheColumn)
{
    AddRows(list, 10);
    // Row 4 is the furthest top row for ten rows with a page of six.
    list.SetTopIndex(4);
    ASSERT_TRUE(list.HasBar(SB_VERT));
    CRect view;
    list.GetViewRect(&view);
    // The column was added with a width of 150, yet it fills the view that the vertical bar leaves
    // free.
    EXPECT_EQ(view.Width(), list.GetColumnWidth(0));
    list.SetWindowPos(nullptr, 0, 0, 200, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    // Ten rows need 160 of the 200 pixels, so the scroll position has to fall back to 0. The bar
    // goes with it, and the column takes over its space and grows to the full 200.
    EXPECT_EQ(0, list.GetTopIndex());
    EXPECT_FALSE(list.HasBar(SB_VERT));
    EXPECT_EQ(200, list.GetColumnWidth(0));
}

TEST_F(ListRows, LabelsWrapIntoTallerRowsUnlessSingleLine)
{
    list.InsertItem(0, "first line\nsecond line");
    list.InsertItem(1, "plain");
    list.UpdateScrollBars();
    // Two lines of 16 pixels each; row 1 stays at 16, so heights differ from row to row while
    // labels wrap.
    EXPECT_EQ(32, list.ItemRowHeight(0));
    EXPECT_EQ(16, list.ItemRowHeight(1));
    list.SetWrapLabels(FALSE);
    list.UpdateScrollBars();
    EXPECT_EQ(16, list.ItemRowHeight(0));
    EXPECT_FALSE(list.LabelsWrap());
}

TEST_F(ListRows, ItemRectanglesFollowTheRows)
{
    AddRows(list, 5);
    list.SetTopIndex(0);
    CRect bounds;
    ASSERT_TRUE(list.GetItemRect(2, &bounds, LVIR_BOUNDS));
    CRect view;
    list.GetViewRect(&view);
    // Row 2 runs from 2 * 16 = 32 to 48, with the bottom exclusive, and the bounds reach across
    // the view.
    EXPECT_EQ(CRect(0, 32, view.right, 48), bounds);
    CRect label;
    ASSERT_TRUE(list.GetItemRect(2, &label, LVIR_LABEL));
    EXPECT_EQ(6, label.left);
    EXPECT_EQ(32, label.top);
    EXPECT_GT(label.Width(), 10);
}

// The columns are 200 + 300 = 500 pixels wide in a view of 300, so the origin can move between 0
// and 200.
class ListColumnsScroll : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateReport(list, parent, 300, 150, LVS_NOCOLUMNHEADER);
        list.AddColumn("A", LVCFMT_LEFT, 200);
        list.AddColumn("B", LVCFMT_LEFT, 300);
        AddRows(list, 3);
    }

    void Scroll(UINT code) { list.SendMessage(WM_HSCROLL, MAKEWPARAM(code, 0), 0); }

    ListParent parent;
    TestList list;
};

TEST_F(ListColumnsScroll, HorizontalCodesMoveTheOriginWithinTheWidth)
{
    ASSERT_TRUE(list.HasBar(SB_HORZ));
    CRect view;
    list.GetViewRect(&view);
    ASSERT_EQ(300, view.Width());
    Scroll(SB_RIGHT);
    EXPECT_EQ(200, list.ScrollX());
    // A line step is 15 pixels: 200 becomes 185, and two steps to the right would make 215 but
    // stop at 200. A page to the right from 0 is held at the same limit.
    Scroll(SB_LINELEFT);
    EXPECT_EQ(185, list.ScrollX());
    Scroll(SB_LINERIGHT);
    Scroll(SB_LINERIGHT);
    EXPECT_EQ(200, list.ScrollX());
    Scroll(SB_LEFT);
    EXPECT_EQ(0, list.ScrollX());
    Scroll(SB_PAGERIGHT);
    EXPECT_EQ(200, list.ScrollX());
    // Column positions are relative to the view: column 1 begins at 200, less the origin of 200.
    EXPECT_EQ(0, list.GetColumnLeft(1));
    // A view as wide as the columns needs no bar and no origin.
    list.SetColumnWidth(1, 50);
    list.UpdateScrollBars();
    EXPECT_EQ(0, list.ScrollX());
    EXPECT_FALSE(list.HasBar(SB_HORZ));
}

// ---- Pixels ------------------------------------------------------------------------

const COLORREF kBk = RGB(250, 250, 240);
// Differs from the list's background, so a single pixel tells whether a label or the bare list was
// painted there.
const COLORREF kTextBk = RGB(200, 255, 200);

class ListPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateReport(list, parent, 200, 120);
        list.SetBkColor(kBk);
        list.SetTextBkColor(kTextBk);
        list.AddColumn("Name", LVCFMT_LEFT, 200);
    }

    // The top of a row on the screen (below the header).
    int RowTop(int nItem) { return list.HeaderHeight() + 16 * nItem; }

    ListParent parent;
    TestList list;
};

TEST_F(ListPaint, EmptyListPaintsTheHeaderAndTheBackground)
{
    auto canvas = Paint(list);
    EXPECT_FALSE(list.HasBar(SB_VERT));
    EXPECT_EQ(kBk, canvas->Pixel(100, 60));
    EXPECT_EQ(kBk, canvas->Pixel(5, 119));
    EXPECT_NE(kBk, canvas->Pixel(100, list.HeaderHeight() / 2));
    EXPECT_NE(RGB(1, 2, 3), canvas->Pixel(199, 5)) << "the header strip reaches the right edge";
}

TEST_F(ListPaint, LabelBackgroundSpansTheLabelOnly)
{
    AddRows(list, 3);
    auto canvas = Paint(list);
    // One pixel below the top edge of the row, away from the middle of the text, so that the pixel
    // shows the background.
    const int y = RowTop(1) + 1;
    CRect label;
    ASSERT_TRUE(list.GetItemRect(1, &label, LVIR_LABEL));
    EXPECT_EQ(kTextBk, canvas->Pixel(1, y));
    // The label's background goes a little past its rectangle on the right, but has ended four
    // pixels on.
    EXPECT_EQ(kTextBk, canvas->Pixel(label.right + 1, y));
    EXPECT_EQ(kBk, canvas->Pixel(label.right + 4, y));
    EXPECT_EQ(kBk, canvas->Pixel(190, y));
}

TEST_F(ListPaint, SelectionOfAnUnfocusedListShowsOnlyWhenAskedFor)
{
    AddRows(list, 3);
    list.SelectItem(1, TRUE);
    // The colours below hold for a list without the focus, so the test stops if the window has it.
    ASSERT_FALSE(Focused(list));
    const int y = RowTop(1) + 1;
    EXPECT_EQ(kTextBk, Paint(list)->Pixel(1, y));
    list.ModifyListStyle(0, LVS_SHOWSELALWAYS, FALSE);
    EXPECT_EQ(::GetSysColor(COLOR_3DLIGHT), Paint(list)->Pixel(1, y));
    // The drop highlight wins over both.
    list.SetSelBkColor(RGB(9, 9, 200));
    list.SetDropHighlightItem(1);
    // The drop-highlight uses the selection colour set above even though the list has no focus.
    EXPECT_EQ(RGB(9, 9, 200), Paint(list)->Pixel(1, y));
}

TEST_F(ListPaint, FullRowSelectionHighlightsTheWholeRow)
{
    // Narrows the first column to make room for a second: x = 95 lies in the first one behind the
    // text and x = 150 in the second, which runs from 100 to 160.
    list.SetColumnWidth(0, 100);
    list.AddColumn("Size", LVCFMT_LEFT, 60);
    AddRows(list, 3);
    list.ModifyStyles(0, LVS_SHOWSELALWAYS, 0, KRXLV_EX_FULLROW, FALSE);
    list.SelectItem(2, TRUE);
    auto canvas = Paint(list);
    const int y = RowTop(2) + 1;
    EXPECT_EQ(::GetSysColor(COLOR_3DLIGHT), canvas->Pixel(95, y));
    EXPECT_EQ(::GetSysColor(COLOR_3DLIGHT), canvas->Pixel(150, y));
    EXPECT_EQ(kTextBk, canvas->Pixel(5, RowTop(1) + 1));
}

TEST_F(ListPaint, DisabledListIsGray)
{
    AddRows(list, 2);
    list.EnableWindow(FALSE);
    auto canvas = Paint(list);
    const COLORREF light = ::GetSysColor(COLOR_3DLIGHT);
    // The three pixels stand for a label, the part of a row behind its text, and the empty area
    // under the rows; the gray must replace both custom colours.
    EXPECT_EQ(light, canvas->Pixel(1, RowTop(0) + 1));
    EXPECT_EQ(light, canvas->Pixel(190, RowTop(1) + 1));
    EXPECT_EQ(light, canvas->Pixel(100, 100));
}

TEST_F(ListPaint, GridLinesUnderRowsAndBetweenColumns)
{
    list.SetColumnWidth(0, 80);
    list.AddColumn("Size", LVCFMT_LEFT, 60);
    AddRows(list, 3);
    list.ModifyExtendedStyle(0, KRXLV_EX_HGRID | KRXLV_EX_VGRID, FALSE);
    auto canvas = Paint(list);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // The line is the last pixel row of the row above, so it takes no extra height. In the same
    // way a column's line is its last pixel: 80 - 1 = 79 and 80 + 60 - 1 = 139.
    EXPECT_EQ(shadow, canvas->Pixel(100, RowTop(1) - 1));
    EXPECT_EQ(shadow, canvas->Pixel(79, RowTop(1) + 8));
    EXPECT_EQ(shadow, canvas->Pixel(139, RowTop(1) + 8));
    // x = 150 lies to the right of the last column, where no vertical line belongs, and 8 pixels
    // down keeps clear of the horizontal ones.
    EXPECT_NE(shadow, canvas->Pixel(150, RowTop(1) + 8));
}

TEST_F(ListPaint, ChangingATextRepaintsNothingUntilTheRowIsRedrawn)
{
    AddRows(list, 3);
    list.UpdateWindow();
    list.ValidateRect(nullptr);
    // A new text is stored without any repainting, so a caller who wants it on the screen has to
    // call UpdateItem. A changed state, as tested further down, invalidates its row by itself.
    list.SetItemText(1, 0, "changed");
    CRect update;
    EXPECT_FALSE(list.GetUpdateRect(&update, FALSE));
    list.UpdateItem(1);
    ASSERT_TRUE(list.GetUpdateRect(&update, FALSE));
    EXPECT_EQ(RowTop(1), update.top);
    EXPECT_EQ(RowTop(2), update.bottom);
    list.ValidateRect(nullptr);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(list.GetUpdateRect(&update, FALSE));
    EXPECT_EQ(RowTop(2), update.top);
}

TEST_F(ListPaint, ScrolledRowsPaintFromTheTopRow)
{
    AddRows(list, 20);
    // Row 5 becomes the top row and its text is the short one, so x = 30 is bare background there
    // but still label in row 6. Painting from row 0 would swap the result.
    list.SetItemText(5, 0, "x");
    list.SetTopIndex(5);
    auto canvas = Paint(list);
    // Row 5 has a short text: its label background is narrow.
    EXPECT_EQ(kBk, canvas->Pixel(30, RowTop(0) + 1));
    EXPECT_EQ(kTextBk, canvas->Pixel(30, RowTop(1) + 1));
}

} // namespace
