// Mouse and keyboard of the list body: hit testing, the selection rules,
// the header, the keys, type-ahead and the wheel, driven by the messages a
// user's input produces.
#include "list_test_support.h"

#include <ToolkitResource.h>
#include <classlib_testkit.h>
#include <gtest/gtest.h>

using namespace listtest;

namespace {

// Twenty rows of 16 pixels do not fit into the 200 pixel window, so the tests can scroll. Column 0
// covers x 0 to 100 and column 1 covers 100 to 180.
class ListInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateReport(list, parent, 300, 200);
        list.AddColumn("Name", LVCFMT_LEFT, 100);
        list.AddColumn("Size", LVCFMT_LEFT, 80);
        AddRows(list, 20);
    }

    // Follows the scroll position: with row 9 on top, row 10 starts 16 pixels below the header.
    // The result is only useful for a row in view, since a row above the top one gives a point in
    // the header or higher.
    int RowTop(int nItem) { return list.HeaderHeight() + 16 * (nItem - list.GetTopIndex()); }
    // A point on the row's label.
    CPoint OnLabel(int nItem) { return CPoint(12, RowTop(nItem) + 8); }
    // A point on the row right of its label.
    CPoint RightOfLabel(int nItem) { return CPoint(90, RowTop(nItem) + 8); }
    // Thirty pixels into the column keeps clear of the dividers, which also answer a little to the
    // side of the column edge.
    CPoint OnHeader(int nColumn) { return CPoint(list.GetColumnLeft(nColumn) + 30, 10); }

    ListParent parent;
    TestList list;
};

// A point and the three answers expected for it. For a point on the header, index holds the column
// and not a row.
struct HitCase {
    const char* name;
    int x;
    int y;  // -1000 + n: n pixels below the client area
    int index;
    UINT flags;
    int column;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of HitCase.
// Without it a failure would print the raw bytes of the case.
void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListHit : public ListInput, public ::testing::WithParamInterface<HitCase> {
};

TEST_P(ListHit, AnswersRowColumnAndPart)
{
    const HitCase& c = GetParam();
    UINT flags = 0;
    // HitTest answers -1 where there is no column, so the start value is -2 to show that it wrote
    // an answer at all.
    int column = -2;
    EXPECT_EQ(c.index, list.HitTest(c.x, c.y, &flags, &column));
    EXPECT_EQ(c.flags, flags);
    EXPECT_EQ(c.column, column);
}

// The first column ends at x 100, and the divider hit at 102 still belongs to it although the
// point lies in column 1. A sub-item cell reports the row flag alone, with no label part. Outside
// the client area both index and column are -1 and the flag tells the side.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListHit,
    ::testing::Values(HitCase{"Label", 12, 20 + 16 * 2 + 8, 2, KRXLVHT_ONROW | LVHT_ONITEMLABEL, 0},
                      HitCase{"RightOfLabel", 90, 20 + 8, 0, KRXLVHT_ONROW | KRXLVHT_RIGHTOFLABEL, 0},
                      HitCase{"LeftOfLabel", 2, 20 + 8, 0, KRXLVHT_ONROW | KRXLVHT_LEFTOFLABEL, 0},
                      HitCase{"SubItemCell", 150, 20 + 16 + 3, 1, KRXLVHT_ONROW, 1},
                      HitCase{"HeaderButton", 130, 10, 1, KRXLVHT_ONHEADERITEM, 1},
                      HitCase{"HeaderDivider", 102, 10, 0, KRXLVHT_ONDIVIDER, 0},
                      HitCase{"Above", 10, -5, -1, LVHT_ABOVE, -1},
                      HitCase{"Below", 10, 205, -1, LVHT_BELOW, -1},
                      HitCase{"ToTheRight", 400, 50, -1, LVHT_TORIGHT, -1},
                      HitCase{"ToTheLeft", -3, 50, -1, LVHT_TOLEFT, -1}));

TEST_F(ListInput, HitBelowTheLastRowIsNowhere)
{
    // Removes rows 3 to 19, which leaves three. The point tested is in the sixth row's place,
    // inside the client area but below the last row.
    list.DeleteItem(3, 17);
    UINT flags = 0;
    int column = -2;
    EXPECT_EQ(-1, list.HitTest(20, 20 + 16 * 5, &flags, &column));
    EXPECT_EQ((UINT)LVHT_NOWHERE, flags);
}

TEST_F(ListInput, ClickSelectsOneRowAndNotifies)
{
    Click(&list, OnLabel(3));
    EXPECT_EQ((std::vector<int>{3}), Selected(list));
    EXPECT_EQ(3, list.GetFocusItem());
    Click(&list, RightOfLabel(5));
    EXPECT_EQ((std::vector<int>{3}), Selected(list)) << "right of the label selects nothing";
    // Only the click on row 3 changed the selection, so there is one change, while the parent
    // hears NM_CLICK for both clicks.
    ASSERT_EQ(1u, list.changed.size());
    EXPECT_TRUE(list.changed[0].byMouse);
    EXPECT_EQ(2u, parent.Of(NM_CLICK).size());
}

TEST_F(ListInput, PressOnOneOfSeveralSelectedRowsNarrowsOnRelease)
{
    for (int i : {2, 3, 4})
        list.SelectItem(i, TRUE);
    // The press alone must leave all three rows selected, or they could never be dragged together.
    // Narrowing to the pressed row waits for a release without a drag.
    Press(&list, OnLabel(3));
    EXPECT_EQ((std::vector<int>{2, 3, 4}), Selected(list));
    Release(&list, OnLabel(3));
    EXPECT_EQ((std::vector<int>{3}), Selected(list));
    EXPECT_EQ(3, list.GetFocusItem());

    for (int i : {2, 3, 4})
        list.SelectItem(i, TRUE);
    // Row 7 is not part of the selection, so nothing has to be kept for a drag and the click
    // replaces the selection.
    Click(&list, OnLabel(7));
    EXPECT_EQ((std::vector<int>{7}), Selected(list));
}

TEST_F(ListInput, ShiftClickSelectsFromTheAnchor)
{
    Click(&list, OnLabel(2));
    Click(&list, OnLabel(5), MK_SHIFT);
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5}), Selected(list));
    EXPECT_EQ(5, list.GetFocusItem());
    // The range is built anew from the anchor at 2 and not added to the old one: rows 3 to 5 drop
    // out and 1 to 2 remain. Shift+click moves the focus but never the anchor here.
    Click(&list, OnLabel(1), MK_SHIFT);
    EXPECT_EQ((std::vector<int>{1, 2}), Selected(list));
    EXPECT_EQ(2, list.AnchorItem());
}

TEST_F(ListInput, CtrlClickTogglesOneRow)
{
    Click(&list, OnLabel(2));
    Click(&list, OnLabel(6), MK_CONTROL);
    EXPECT_EQ((std::vector<int>{2, 6}), Selected(list));
    Click(&list, OnLabel(2), MK_CONTROL);
    EXPECT_EQ((std::vector<int>{6}), Selected(list));
    // The toggled row takes the focus even when the click has just deselected it, so the focus may
    // rest on an unselected row.
    EXPECT_EQ(2, list.GetFocusItem());
}

TEST_F(ListInput, SingleSelectionIgnoresShiftAndCtrl)
{
    list.SetMultipleSelection(FALSE);
    Click(&list, OnLabel(2));
    Click(&list, OnLabel(5), MK_SHIFT);
    Click(&list, OnLabel(7), MK_CONTROL);
    // With multiple selection, Shift would have given rows 2 to 5 and Ctrl would have added row 7.
    // Here each click replaces the one before.
    EXPECT_EQ((std::vector<int>{7}), Selected(list));
}

TEST_F(ListInput, VetoedSelectionChangesNothing)
{
    Click(&list, OnLabel(2));
    list.veto = TRUE;
    Click(&list, OnLabel(4));
    EXPECT_EQ((std::vector<int>{2}), Selected(list));
    EXPECT_EQ(2, list.GetFocusItem());
    // A refused request is recorded as well: entry 0 is the accepted click on row 2, entry 1 the
    // refused one on row 4, which names the row that still has the focus.
    ASSERT_EQ(2u, list.changing.size());
    EXPECT_EQ(4, list.changing[1].item);
    EXPECT_EQ(2, list.changing[1].prevFocus);
    // The veto is remembered: Shift and Ctrl input is ignored until a plain
    // selection asks again.
    list.veto = FALSE;
    // The handler would agree by now, yet the click has no effect, because it is the earlier
    // refusal that counts. The plain click below asks again and ends that state.
    Click(&list, OnLabel(6), MK_CONTROL);
    EXPECT_EQ((std::vector<int>{2}), Selected(list));
    Click(&list, OnLabel(6));
    EXPECT_EQ((std::vector<int>{6}), Selected(list));
}

TEST_F(ListInput, RightClickOnASelectedRowKeepsTheSelection)
{
    Click(&list, OnLabel(2));
    Click(&list, OnLabel(4), MK_SHIFT);
    RightClick(&list, OnLabel(3));
    EXPECT_EQ((std::vector<int>{2, 3, 4}), Selected(list));
    // The focus stays where Shift+click left it, on row 4, although the right click was on row 3.
    EXPECT_EQ(4, list.GetFocusItem());
    EXPECT_EQ(1u, parent.Of(NM_RCLICK).size());
    // On the one selected row that is not the focus, only the focus moves.
    Click(&list, OnLabel(6));
    // Parts the focus from the selection: row 6 stays selected and row 8 has the focus.
    list.MoveFocus(8);
    RightClick(&list, OnLabel(6));
    EXPECT_EQ((std::vector<int>{6}), Selected(list));
    EXPECT_EQ(6, list.GetFocusItem());
    // A row outside the selection is selected by the right click, just as by a left one.
    RightClick(&list, OnLabel(9));
    EXPECT_EQ((std::vector<int>{9}), Selected(list));
}

TEST_F(ListInput, DragStartsOnceTheMouseMovesFourPixels)
{
    Press(&list, OnLabel(3));
    // Three pixels are still a click. The next move is four pixels from the press, along the other
    // axis, and starts the drag.
    MoveTo(&list, OnLabel(3) + CSize(3, 0), MK_LBUTTON);
    EXPECT_TRUE(list.dragStarts.empty());
    MoveTo(&list, OnLabel(3) + CSize(0, 4), MK_LBUTTON);
    ASSERT_EQ(1u, list.dragStarts.size());
    // The drag reports the point of the press, not the point where the distance was reached.
    // Further moves in the same gesture must not report a second start.
    EXPECT_EQ(OnLabel(3), list.dragStarts[0]);
    MoveTo(&list, OnLabel(3) + CSize(0, 9), MK_LBUTTON);
    EXPECT_EQ(1u, list.dragStarts.size());
    Release(&list, OnLabel(5));
    EXPECT_FALSE(list.ItemDrag());
    EXPECT_TRUE(list.rightDragStarts.empty());
}

TEST_F(ListInput, HeaderClickNotifiesTheColumn)
{
    Click(&list, OnHeader(1));
    const std::vector<Note> clicks = parent.Of(LVN_COLUMNCLICK);
    ASSERT_EQ(1u, clicks.size());
    // A column click has no row, so the item is -1 and the column travels in subItem.
    EXPECT_EQ(-1, clicks[0].item);
    EXPECT_EQ(1, clicks[0].subItem);
    EXPECT_EQ(nullptr, ::GetCapture());

    list.SetHeaderStyle(TRUE, FALSE);
    // The count stays at the one click from above: with this header style a click on the header
    // notifies nobody.
    Click(&list, OnHeader(0));
    EXPECT_EQ(1u, parent.Of(LVN_COLUMNCLICK).size());
}

TEST_F(ListInput, PressedHeaderLeftBehindIsNoClick)
{
    Press(&list, OnHeader(1));
    // The click is decided on release, and by then the mouse is over row 4 and no longer over the
    // pressed header.
    MoveTo(&list, OnLabel(4), MK_LBUTTON);
    Release(&list, OnLabel(4));
    EXPECT_TRUE(parent.Of(LVN_COLUMNCLICK).empty());
}

TEST_F(ListInput, HeaderDraggedOntoAnotherMovesTheColumn)
{
    list.AddColumn("Date", LVCFMT_LEFT, 80);
    list.SetItemText(0, 1, "12 KB");
    list.SetItemText(0, 2, "2024-05-01");
    list.ModifyExtendedStyle(0, KRXLV_EX_HEADERDRAG, FALSE);
    Press(&list, OnHeader(1));
    // Near the right edge of the last column, x 250 with columns at 100 to 180 and 180 to 260.
    // Both columns are 80 wide, so the point stays in the last one after they swap and can be used
    // again below.
    const CPoint target(list.GetColumnRight(2) - 10, 10);
    MoveTo(&list, OnHeader(1) + CSize(5, 0), MK_LBUTTON);
    MoveTo(&list, target, MK_LBUTTON);
    Release(&list, target);
    EXPECT_EQ("Date", std::string(list.GetColumnHeading(1)));
    EXPECT_EQ("Size", std::string(list.GetColumnHeading(2)));
    EXPECT_TRUE(parent.Of(LVN_COLUMNCLICK).empty());
    // Takes a position on screen and asks for its sub-item number before reading, since the two
    // need not agree once a column has moved.
    const auto Cell = [this](int nColumn) {
        char buffer[32] = "";
        list.GetItemText(0, list.GetColumnSubItem(nColumn), buffer, sizeof buffer);
        return std::string(buffer);
    };
    EXPECT_EQ("2024-05-01", Cell(1)) << "the dates go with their heading";
    EXPECT_EQ("12 KB", Cell(2));

    // Onto itself nothing moves; the item column never drags.
    Press(&list, OnHeader(1));
    MoveTo(&list, OnHeader(1) + CSize(5, 0), MK_LBUTTON);
    Release(&list, OnHeader(1) + CSize(5, 0));
    Press(&list, OnHeader(0));
    MoveTo(&list, target, MK_LBUTTON);
    Release(&list, target);
    EXPECT_EQ("Name", std::string(list.GetColumnHeading(0)));
    EXPECT_EQ("Date", std::string(list.GetColumnHeading(1)));
}

TEST_F(ListInput, DividerDragResizesTheColumnAndEscLeavesIt)
{
    const CPoint divider(list.GetColumnRight(0), 10);
    // The drag runs a loop of its own: the rest of the gesture is queued.
    list.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 10));
    list.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    // The press is sent and does not return until the loop has seen the end of the gesture. The
    // messages must therefore be in the queue beforehand; posted after this line they would come
    // too late and the test would hang.
    Press(&list, divider);
    EXPECT_EQ(100, list.GetColumnWidth(0));
    EXPECT_EQ(nullptr, ::GetCapture());

    list.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 10));
    // Column 0 starts at x 0, so its width is the x of the mouse. Releasing at -30 gives the
    // smallest width, 10, and not the 40 of the move before it: the release position has the last
    // word.
    list.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(-30, 10));
    Press(&list, divider);
    EXPECT_EQ(10, list.GetColumnWidth(0));

    // The column is 10 wide by now, so the release is at 35. No move is queued, which shows that
    // the release alone is enough to set the width.
    list.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(list.GetColumnRight(0) + 25, 10));
    Press(&list, CPoint(list.GetColumnRight(0), 10));
    EXPECT_EQ(35, list.GetColumnWidth(0));
}

TEST_F(ListInput, OverADividerTheCursorIsTheProgramsDividerCursorResource)
{
    // An ordinary cursor resource: a host program loads it by number too.
    EXPECT_TRUE(krx::test::HoldsCursors({{IDC_KRXLIST_DIVIDER, {10, 8}}}));
    // WM_SETCURSOR carries no coordinates, so this move is what puts the mouse over the divider.
    // Clearing the cursor afterwards makes sure that the one found at the end was set by the list.
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(list.GetColumnRight(0), 10));
    ::SetCursor(nullptr);
    list.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(list.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // LoadCursor returns the same shared handle for a resource that is already loaded, so the
    // handles can be compared directly.
    EXPECT_EQ(::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_KRXLIST_DIVIDER)), ::GetCursor());
}

TEST_F(ListInput, ArrowKeysMoveTheSelection)
{
    Click(&list, OnLabel(3));
    Key(&list, VK_DOWN);
    EXPECT_EQ((std::vector<int>{4}), Selected(list));
    Key(&list, VK_UP);
    Key(&list, VK_UP);
    EXPECT_EQ((std::vector<int>{2}), Selected(list));
    // Shift extends from the row the plain keys left selected: anchor 2, then focus 3 and 4.
    Key(&list, VK_DOWN, true);
    Key(&list, VK_DOWN, true);
    EXPECT_EQ((std::vector<int>{2, 3, 4}), Selected(list));
    EXPECT_EQ(4, list.GetFocusItem());
}

TEST_F(ListInput, CtrlArrowMovesOnlyTheFocusAndCtrlSpaceToggles)
{
    Click(&list, OnLabel(3));
    Key(&list, VK_DOWN, false, true);
    Key(&list, VK_DOWN, false, true);
    EXPECT_EQ(5, list.GetFocusItem());
    EXPECT_EQ((std::vector<int>{3}), Selected(list));
    // Toggles the focused row 5 and leaves row 3 alone, so Ctrl with the arrows and Space can
    // build a selection with gaps.
    Key(&list, VK_SPACE, false, true);
    EXPECT_EQ((std::vector<int>{3, 5}), Selected(list));
    Key(&list, VK_SPACE, false, true);
    EXPECT_EQ((std::vector<int>{3}), Selected(list));
}

TEST_F(ListInput, HomeEndAndPagesWalkTheRows)
{
    // Eleven rows fit in the view (181 pixels).
    Click(&list, OnLabel(2));
    ASSERT_EQ(11, list.GetCountPerPage());
    Key(&list, VK_END);
    EXPECT_EQ((std::vector<int>{19}), Selected(list));
    // Twenty rows less the eleven of a page make 9 the last top row.
    EXPECT_EQ(9, list.GetTopIndex());
    Key(&list, VK_HOME);
    EXPECT_EQ((std::vector<int>{0}), Selected(list));
    EXPECT_EQ(0, list.GetTopIndex());
    Key(&list, VK_NEXT);
    EXPECT_EQ(10, list.GetFocusItem()) << "first the last row of the page";
    EXPECT_EQ(0, list.GetTopIndex());
    // A page moves the focus by ten rows, so one row of the old page stays in view. From 10 that
    // would be row 20, which is cut to the last row, 19.
    Key(&list, VK_NEXT);
    EXPECT_EQ(9, list.GetTopIndex()) << "then a page on, but never past the last page";
    EXPECT_EQ(19, list.GetFocusItem());
    // The focus goes first to the top row of the page in view, 9, and only the second press
    // scrolls. Ten rows up from 9 would be -1, so it stops at 0.
    Key(&list, VK_PRIOR);
    EXPECT_EQ(9, list.GetFocusItem());
    Key(&list, VK_PRIOR);
    EXPECT_EQ(0, list.GetFocusItem());
    EXPECT_EQ(0, list.GetTopIndex());
    EXPECT_EQ((std::vector<int>{0}), Selected(list));
}

// A navigation key pressed inside a multiple selection: every row selected
// with Home and Shift+End (focus on the last row, anchor on the first), or
// rows 3 to 8 selected by Shift+click (focus 8, anchor 3).
struct SelectionKeyCase {
    const char* name;
    bool wholeList;
    UINT key;
    bool shift;
    bool ctrl;
    // No row has the number -1, so it can mark the short form: {-1, 18} stands for rows 0 to 18.
    std::vector<int> selected;  // {-1, n}: rows 0 to n
    int focus;
};

void PrintTo(const SelectionKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListKeysInSelection : public ListInput, public ::testing::WithParamInterface<SelectionKeyCase> {
};

TEST_P(ListKeysInSelection, PlainKeysNarrowShiftExtendsCtrlMovesTheFocus)
{
    const SelectionKeyCase& c = GetParam();
    // The whole-list setup also scrolls: rows 9 to 19 are in view when the tested key arrives,
    // which is why PageUp expects row 9.
    if (c.wholeList) {
        Key(&list, VK_HOME);
        Key(&list, VK_END, true);
        ASSERT_EQ(20u, Selected(list).size());
    } else {
        Click(&list, OnLabel(3));
        Click(&list, OnLabel(8), MK_SHIFT);
        ASSERT_EQ((std::vector<int>{3, 4, 5, 6, 7, 8}), Selected(list));
    }
    Key(&list, c.key, c.shift, c.ctrl);
    std::vector<int> expected = c.selected;
    // Only a pair that starts with -1 is expanded. Other lists are compared as they stand.
    if (expected.size() == 2 && expected[0] == -1) {
        expected.clear();
        for (int i = 0; i <= c.selected[1]; ++i)
            expected.push_back(i);
    }
    EXPECT_EQ(expected, Selected(list));
    EXPECT_EQ(c.focus, list.GetFocusItem());
}

// The plain keys differ at the end of the list: Down has no row to go to and leaves all rows
// selected, while End, PageDown and Space narrow to row 19 although the focus does not move. Shift
// rebuilds the range from the anchor, so Shift+Home from anchor 0 leaves row 0 alone. With Ctrl
// only the focus changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListKeysInSelection,
    ::testing::Values(SelectionKeyCase{"Up", true, VK_UP, false, false, {18}, 18},
                      SelectionKeyCase{"DownAtTheEnd", true, VK_DOWN, false, false, {-1, 19}, 19},
                      SelectionKeyCase{"Home", true, VK_HOME, false, false, {0}, 0},
                      SelectionKeyCase{"EndOnTheFocus", true, VK_END, false, false, {19}, 19},
                      SelectionKeyCase{"PageUp", true, VK_PRIOR, false, false, {9}, 9},
                      SelectionKeyCase{"PageDown", true, VK_NEXT, false, false, {19}, 19},
                      SelectionKeyCase{"Space", true, VK_SPACE, false, false, {19}, 19},
                      SelectionKeyCase{"ShiftUp", true, VK_UP, true, false, {-1, 18}, 18},
                      SelectionKeyCase{"ShiftHome", true, VK_HOME, true, false, {0}, 0},
                      SelectionKeyCase{"CtrlUp", true, VK_UP, false, true, {-1, 19}, 18},
                      SelectionKeyCase{"CtrlHome", true, VK_HOME, false, true, {-1, 19}, 0},
                      SelectionKeyCase{"MiddleUp", false, VK_UP, false, false, {7}, 7},
                      SelectionKeyCase{"MiddleDown", false, VK_DOWN, false, false, {9}, 9},
                      SelectionKeyCase{"MiddleShiftUp", false, VK_UP, true, false, {3, 4, 5, 6, 7}, 7},
                      SelectionKeyCase{"MiddleCtrlUp", false, VK_UP, false, true, {3, 4, 5, 6, 7, 8}, 7},
                      SelectionKeyCase{"MiddleHome", false, VK_HOME, false, false, {0}, 0},
                      SelectionKeyCase{"MiddleEnd", false, VK_END, false, false, {19}, 19}));

TEST_F(ListInput, KeysKeepWorkingAfterSelectingEveryRow)
{
    Key(&list, VK_HOME);
    Key(&list, VK_END, true);
    for (int i = 0; i < 3; ++i)
        Key(&list, VK_UP);
    EXPECT_EQ((std::vector<int>{16}), Selected(list));
    EXPECT_EQ(16, list.GetFocusItem());
    // Three steps up from 19 reach 16, which is still within rows 9 to 19, so nothing scrolls.
    EXPECT_EQ(9, list.GetTopIndex()) << "the last page stays in view";
}

TEST_F(ListInput, KeysAreToldToTheParentFirst)
{
    Click(&list, OnLabel(3));
    // Drops the notes of the click, so that only those of the keys are left to examine.
    parent.notes.clear();
    std::vector<int> focusWhenTold;
    // Reads the focus while the list is still sending the notification. Reading it after Key
    // returns would show only the result of the key.
    parent.answer = [this, &focusWhenTold](NMHDR* pHeader) -> LRESULT {
        if (pHeader->code == (UINT)LVN_KEYDOWN)
            focusWhenTold.push_back(list.GetFocusItem());
        return 0;
    };
    Key(&list, VK_DOWN);
    // F10 arrives as a system key message and has to be reported as LVN_KEYDOWN like the others.
    list.SendMessage(WM_SYSKEYDOWN, VK_F10, 1);
    Key(&list, VK_RETURN);
    std::vector<UINT> codes;
    std::vector<WORD> keys;
    for (const Note& note : parent.notes) {
        if (note.code == (UINT)LVN_KEYDOWN || note.code == (UINT)NM_RETURN) {
            codes.push_back(note.code);
            keys.push_back(note.key);
        }
    }
    // Down and F10 give one note each and Return gives two, first LVN_KEYDOWN and then NM_RETURN.
    ASSERT_EQ(4u, codes.size());
    EXPECT_EQ((UINT)LVN_KEYDOWN, codes[0]);
    EXPECT_EQ(VK_DOWN, keys[0]);
    EXPECT_EQ(VK_F10, keys[1]);
    EXPECT_EQ((UINT)LVN_KEYDOWN, codes[2]);
    EXPECT_EQ((UINT)NM_RETURN, codes[3]);
    EXPECT_EQ((std::vector<int>{3, 4, 4}), focusWhenTold) << "told before the key's action";
}

TEST_F(ListInput, TabAndEscAreHandedToTheDialog)
{
    Key(&list, VK_TAB);
    Key(&list, VK_TAB, true);
    Key(&list, VK_ESCAPE);
    // The list posts these messages instead of sending them, so the parent sees them only once the
    // queue is emptied.
    Pump();
    ASSERT_EQ(3u, parent.posted.size());
    EXPECT_EQ((UINT)WM_NEXTDLGCTL, parent.posted[0].message);
    // For WM_NEXTDLGCTL a wParam of 0 means the next control and 1 the previous one, which is what
    // Shift+Tab asks for.
    EXPECT_EQ(0u, parent.posted[0].wParam);
    EXPECT_EQ(1u, parent.posted[1].wParam);
    EXPECT_EQ((UINT)WM_COMMAND, parent.posted[2].message);
    EXPECT_EQ((WPARAM)IDCANCEL, parent.posted[2].wParam);
    EXPECT_EQ(0x87u, (UINT)list.SendMessage(WM_GETDLGCODE));
}

class ListTypeAhead : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateReport(list, parent, 300, 200);
        list.AddColumn("Name", LVCFMT_LEFT, 100);
        // Each text is appended, so its place here is its row number. Words with b are spread out,
        // unsorted and in mixed case, to give the search several candidates.
        for (const char* text : {"apple", "Banana", "berry", "Beta", "cherry", "bean"})
            list.InsertItem(list.GetItemCount(), text);
        // With the window's own timer stopped, only the Tick calls let the period pass, and the
        // result does not depend on how fast the test runs.
        list.KillTimer(KRXLIST_TIMER_TYPEAHEAD);
    }
    // The period passes twice without a character: the search run ends.
    void Silence()
    {
        list.Tick(KRXLIST_TIMER_TYPEAHEAD);
        list.Tick(KRXLIST_TIMER_TYPEAHEAD);
    }

    ListParent parent;
    TestList list;
};

TEST_F(ListTypeAhead, TypedPrefixSelectsTheNextMatchIgnoringCase)
{
    Char(&list, 'b');
    EXPECT_EQ((std::vector<int>{1}), Selected(list));
    // The two letters form the prefix "be", which Banana in row 1 does not match, so the selection
    // moves on to berry.
    Char(&list, 'e');
    EXPECT_EQ((std::vector<int>{2}), Selected(list));
    Silence();
    Char(&list, 'b');
    EXPECT_EQ((std::vector<int>{3}), Selected(list)) << "one letter starts after the focus";
    Silence();
    // The single letter moves from Beta in row 3 to bean in row 5, and "bea" matches that row
    // alone.
    Char(&list, 'B');
    Char(&list, 'e');
    Char(&list, 'a');
    EXPECT_EQ((std::vector<int>{5}), Selected(list));
    Silence();
    Char(&list, 'a');
    EXPECT_EQ((std::vector<int>{0}), Selected(list)) << "the search wraps";
}

TEST_F(ListTypeAhead, FailedSearchSwallowsCharactersUntilSilence)
{
    Char(&list, 'c');
    EXPECT_EQ((std::vector<int>{4}), Selected(list));
    // No text starts with "cx", so the selection stays and the run counts as failed.
    Char(&list, 'x');
    EXPECT_EQ((std::vector<int>{4}), Selected(list));
    Char(&list, 'h');
    list.Tick(KRXLIST_TIMER_TYPEAHEAD);
    // One tick does not end the run. If this letter were searched for, row 0 would be selected, as
    // it is after the full silence below.
    Char(&list, 'a');  // still within the run: swallowed
    EXPECT_EQ((std::vector<int>{4}), Selected(list));
    Silence();
    Char(&list, 'a');
    EXPECT_EQ((std::vector<int>{0}), Selected(list));
}

TEST_F(ListInput, WheelScrollsWholeNotches)
{
    list.SetTopIndex(5);
    // A notch is 120 units. Half a notch scrolls nothing but is kept, and the second half
    // completes it and moves one row up.
    list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
    EXPECT_EQ(5, list.GetTopIndex());
    list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
    EXPECT_EQ(4, list.GetTopIndex());
    // Two notches down, 4 + 2 = 6. The delta is signed and travels in the high word, hence the
    // casts.
    list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-240), 0);
    EXPECT_EQ(6, list.GetTopIndex());
    list.SetTopIndex(list.GetLastTopIndex());
    const int nTop = list.GetTopIndex();
    list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-240), 0);
    EXPECT_EQ(nTop, list.GetTopIndex()) << "the last page is shown";
}

TEST_F(ListInput, DoubleClickNotifiesAndCancelsAPendingEdit)
{
    list.ModifyListStyle(0, LVS_EDITLABELS, FALSE);
    // The first click selects the row. The second one, on the row that is already selected, leaves
    // an edit waiting to start, and the double click has to call it off.
    Click(&list, OnLabel(3));
    Click(&list, OnLabel(3));
    EXPECT_EQ(3, list.PendingEditItem());
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(12, RowTop(3) + 8));
    EXPECT_EQ(-1, list.PendingEditItem());
    EXPECT_EQ(1u, parent.Of(NM_DBLCLK).size());
}

} // namespace
