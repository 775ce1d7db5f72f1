// Items of the list body: inserting and deleting rows with their focus,
// drop-highlight and selection, texts and states the parent supplies, the
// selection rules and the walk through the rows.
#include "list_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace listtest;

namespace {

// Google Test builds a new fixture object for each test, so rows, selection and recorded notes do
// not carry over from one test to the next.
class ListItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateReport(list, parent, 300, 200);
        list.AddColumn("Name", LVCFMT_LEFT, 120);
    }

    // Selects exactly the given rows and focuses one.
    void Arrange(int nFocus, const std::vector<int>& selected)
    {
        // No row has the index -1, so nothing is spared and the selection starts empty. MoveFocus
        // shifts the focus without selecting, which leaves the given rows as the whole selection.
        list.DeselectAllExcept(-1);
        list.MoveFocus(nFocus);
        for (int i : selected)
            list.SelectItem(i, TRUE);
    }

    std::string Text(int nItem, int nSubItem = 0)
    {
        // The buffer starts empty, so a read that writes nothing comes back as "" and not as stray
        // bytes.
        char buffer[64] = "";
        list.GetItemText(nItem, nSubItem, buffer, sizeof buffer);
        return buffer;
    }

    // Declared before the list on purpose: members are destroyed in reverse order, so the parent
    // outlives the list that sends notes to it.
    ListParent parent;
    TestList list;
};

TEST_F(ListItems, FirstRowGetsTheFocusWithoutTheSelection)
{
    EXPECT_EQ(0, list.InsertItem(0, "first"));
    EXPECT_EQ(0, list.GetFocusItem());
    EXPECT_EQ(LVIS_FOCUSED, list.GetItemState(0, LVIS_FOCUSED | LVIS_SELECTED));
    EXPECT_EQ(0, list.GetSelectedCount());
}

TEST_F(ListItems, RowInsertedAboveMovesFocusSelectionAndDropHighlightDown)
{
    // Rows 0 and 2 are selected, 0 has the focus and 1 the drop-highlight. Inserting at 0 must
    // raise each of these indexes by one, to {1, 3}, 1 and 2, and leave the new row without any of
    // the states.
    AddRows(list, 3);
    list.SetFocusItem(0, TRUE);
    list.SelectItem(2, TRUE);
    list.SetDropHighlightItem(1);
    EXPECT_EQ(0, list.InsertItem(0, "new"));
    EXPECT_EQ(1, list.GetFocusItem());
    EXPECT_EQ((std::vector<int>{1, 3}), Selected(list));
    EXPECT_EQ(2, list.GetDropHighlightItem());
    EXPECT_EQ(0u, list.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED));
    EXPECT_EQ("new", Text(0));
    EXPECT_EQ("Item 0", Text(1));
}

TEST_F(ListItems, RowInsertedPastTheEndIsAppended)
{
    AddRows(list, 2);
    // An index past the end is cut to the row count, here from 40 to 2, and the return value is
    // the index really used. A negative index is refused with -1 instead of being moved to 0.
    EXPECT_EQ(2, list.InsertItem(40, "tail"));
    EXPECT_EQ(3, list.GetItemCount());
    EXPECT_EQ("tail", Text(2));
    EXPECT_EQ(-1, list.InsertItem(-3, "nowhere"));
    EXPECT_EQ(3, list.GetItemCount());
}

TEST_F(ListItems, InsertAfterAndBeforeARecord)
{
    AddRows(list, 2);
    KRXListItem* pMiddle = new KRXListItem;
    EXPECT_EQ(1, list.InsertItemRecord(1, pMiddle));
    char text[] = "new";
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.pszText = text;
    // An index far off the end shows that the request's own index is ignored while the position
    // comes from a record, or from nullptr, which means the front.
    item.iItem = 99;
    // The list now holds Item 0, the middle record and Item 1. "After" lands on 2; "before" lands
    // on 1 and pushes the record to 2; nullptr lands on 0. The fallback at 3 makes seven rows,
    // with Item 1 last at index 6.
    EXPECT_EQ(2, list.InsertItemAfter(pMiddle, &item));
    EXPECT_EQ(1, list.InsertItemBefore(pMiddle, &item));
    EXPECT_EQ(0, list.InsertItemBefore(nullptr, &item));
    // A record that is not in the list leaves the request's index as given.
    KRXListItem stranger;
    item.iItem = 3;
    EXPECT_EQ(3, list.InsertItemAfter(&stranger, &item));
    EXPECT_EQ(7, list.GetItemCount());
    EXPECT_EQ("Item 1", Text(6));
}

// The fields ending in Before use the row numbers before the deletion, those ending in After the
// numbers once the rows have moved up. The selections must be written in ascending order, since
// they are compared directly with Selected().
struct DeleteCase {
    const char* name;
    int first;
    int count;
    int focusBefore;
    std::vector<int> selectedBefore;
    int focusAfter;
    std::vector<int> selectedAfter;
};

// Google Test finds this overload by the argument's type and prints the name in failure messages,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListDelete : public ListItems, public ::testing::WithParamInterface<DeleteCase> {
};

TEST_P(ListDelete, AdjustsFocusAndSelection)
{
    const DeleteCase& c = GetParam();
    AddRows(list, 10);
    Arrange(c.focusBefore, c.selectedBefore);
    // Stops the case if the setup did not produce the wanted selection, because the results after
    // the deletion would then say nothing.
    ASSERT_EQ(c.selectedBefore, Selected(list));
    EXPECT_TRUE(list.DeleteItem(c.first, c.count));
    EXPECT_EQ(c.focusAfter, list.GetFocusItem());
    EXPECT_EQ(c.selectedAfter, Selected(list));
    // Holds because no case asks for more rows than there are: the tail case ends exactly at 8 + 2
    // = 10.
    EXPECT_EQ(10 - c.count, list.GetItemCount());
}

// Rows behind the range move up by its length: with 2 to 4 deleted, focus 6 becomes 3 and
// selection {1, 3, 8} becomes {1, 5}. A focus deeper in the range goes to the row above it (3 to
// 1, 9 to 7), but on the first deleted row it keeps its index and so meets the row that moved up.
// If no selected row survives, the focused one is selected. The names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListDelete,
    ::testing::Values(DeleteCase{"FocusAfterTheRange", 2, 3, 6, {6}, 3, {3}},
                      DeleteCase{"FocusInsideTheRange", 2, 3, 3, {0}, 1, {0}},
                      DeleteCase{"SelectionAcrossTheRange", 2, 3, 0, {1, 3, 8}, 0, {1, 5}},
                      DeleteCase{"OnlySelectedRowGoesTheFocusedIsSelected", 2, 3, 6, {4}, 3, {3}},
                      DeleteCase{"TailWithTheFocus", 8, 2, 9, {9}, 7, {7}},
                      DeleteCase{"FocusAboveStays", 5, 2, 1, {1}, 1, {1}},
                      DeleteCase{"FocusOnTheFirstDeleted", 4, 1, 4, {4}, 4, {4}}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

TEST_F(ListItems, DeleteRefusesAMissingRowAndClampsTheCount)
{
    AddRows(list, 4);
    // Index 4 equals the row count and is therefore already one past the last row.
    EXPECT_FALSE(list.DeleteItem(4, 1));
    EXPECT_FALSE(list.DeleteItem(-1, 1));
    // Only rows 2 and 3 exist from here on, so the count of 50 shrinks to 2 and the call still
    // succeeds.
    EXPECT_TRUE(list.DeleteItem(2, 50));
    EXPECT_EQ(2, list.GetItemCount());
}

TEST_F(ListItems, DeletingTheOnlyRowsLeavesNoFocus)
{
    AddRows(list, 3);
    list.SetFocusItem(0, TRUE);
    // With no row left to fall back on, the focus has to become -1 and the usual selecting of the
    // focused row must not happen.
    EXPECT_TRUE(list.DeleteItem(0, 3));
    EXPECT_EQ(-1, list.GetFocusItem());
    EXPECT_EQ(0, list.GetSelectedCount());
    // A new row takes the focus again.
    list.InsertItem(0, "again");
    EXPECT_EQ(0, list.GetFocusItem());
}

TEST_F(ListItems, DeleteAllItemsEmptiesEverything)
{
    AddRows(list, 5);
    list.SetFocusItem(3, TRUE);
    list.SetDropHighlightItem(2);
    // Focus, drop-highlight and top row are all kept as row indexes, so each must be reset or it
    // would point at a row that is gone.
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_EQ(-1, list.GetFocusItem());
    EXPECT_EQ(-1, list.GetDropHighlightItem());
    EXPECT_EQ(0, list.GetSelectedCount());
    EXPECT_EQ(0, list.GetTopIndex());
}

TEST_F(ListItems, OnlyDeletingRowsNotifiesTheParentOncePerCall)
{
    AddRows(list, 8);
    EXPECT_TRUE(parent.notes.empty()) << "inserting sends nothing";
    // Three rows go in one call, yet one note is sent, and it carries the first row of the range.
    list.DeleteItem(2, 3);
    const std::vector<Note> deleted = parent.Of(LVN_DELETEITEM);
    ASSERT_EQ(1u, deleted.size());
    EXPECT_EQ(2, deleted[0].item);
    EXPECT_EQ(1u, deleted[0].idFrom);
    EXPECT_EQ(list.m_hWnd, deleted[0].hwndFrom);
    // Clearing the whole list adds no LVN_DELETEITEM, so the count stays at the one from the call
    // above.
    list.DeleteAllItems();
    EXPECT_EQ(1u, parent.Of(LVN_DELETEITEM).size());
}

TEST_F(ListItems, ParentThatDeletesRowsWhileToldLeavesTheListSound)
{
    AddRows(list, 6);
    // The answer runs while DeleteItem is still at work and empties the list under it. It does not
    // call itself again, because DeleteAllItems sends no LVN_DELETEITEM.
    parent.answer = [this](NMHDR* pHeader) -> LRESULT {
        if (pHeader->code == (UINT)LVN_DELETEITEM)
            list.DeleteAllItems();
        return 0;
    };
    // Rows 2 to 4 no longer exist when the parent returns, so the call must notice this and report
    // FALSE. Going on with the indexes it had before the note would reach into an empty list.
    EXPECT_FALSE(list.DeleteItem(2, 3));
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_EQ(-1, list.GetFocusItem());
}

TEST_F(ListItems, TextThatTheParentSuppliesIsAskedFor)
{
    AddRows(list, 2);
    // LPSTR_TEXTCALLBACK is a marker value in the place of a pointer, not a string, and must never
    // be read as text.
    list.SetItemText(1, 0, LPSTR_TEXTCALLBACK);
    parent.answer = [](NMHDR* pHeader) -> LRESULT {
        if (pHeader->code == (UINT)LVN_GETDISPINFOA) {
            NMLVDISPINFOA* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pHeader);
            // The text goes into the buffer that came with the request, and cchTextMax bounds the
            // copy.
            if ((pInfo->item.mask & LVIF_TEXT) != 0)
                lstrcpynA(pInfo->item.pszText, "from parent", pInfo->item.cchTextMax);
        }
        return 0;
    };
    char buffer[32] = "";
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = 1;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    // The last argument decides whether the parent is asked. With TRUE the marker is replaced by
    // the parent's text, at the cost of one request that names the row and wants the text alone.
    ASSERT_TRUE(list.GetItem(&item, TRUE, TRUE));
    EXPECT_STREQ("from parent", buffer);
    const std::vector<Note> asked = parent.Of(LVN_GETDISPINFOA);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ((UINT)LVIF_TEXT, asked[0].mask);
    EXPECT_EQ(1, asked[0].item);

    item.pszText = buffer;
    // With FALSE the marker itself comes back in pszText and no request is sent, so the count
    // stays at one. The caller has to look at pszText here and not at its buffer.
    ASSERT_TRUE(list.GetItem(&item, TRUE, FALSE));
    EXPECT_EQ(LPSTR_TEXTCALLBACK, item.pszText);
    EXPECT_EQ(1u, parent.Of(LVN_GETDISPINFOA).size());
}

TEST_F(ListItems, ParentSuppliedTextIsStoredOnlyWhenTheRequestSaysSo)
{
    AddRows(list, 1);
    list.SetItemText(0, 0, LPSTR_TEXTCALLBACK);
    char plain[] = "plain";
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = 0;
    item.pszText = plain;
    // Without LVIF_DI_SETITEM the row keeps its marker, so the parent goes on being asked for the
    // text.
    list.SetItem(&item, TRUE);
    LVITEMA probe = {};
    probe.mask = LVIF_TEXT;
    probe.iItem = 0;
    list.GetItem(&probe, FALSE, FALSE);
    EXPECT_EQ(LPSTR_TEXTCALLBACK, probe.pszText);

    item.mask = LVIF_TEXT | LVIF_DI_SETITEM;
    list.SetItem(&item, TRUE);
    list.GetItem(&probe, FALSE, FALSE);
    // This has to be an ASSERT: the marker is not a readable address, and the string comparison
    // below would crash on it.
    ASSERT_NE(LPSTR_TEXTCALLBACK, probe.pszText);
    EXPECT_STREQ("plain", probe.pszText);
    EXPECT_NE(plain, probe.pszText) << "the list keeps a copy";
}

TEST_F(ListItems, CellsOfFurtherColumnsAskTheParentUntilATextIsSet)
{
    list.AddColumn("Size", LVCFMT_LEFT, 60);
    AddRows(list, 2);
    // Drops whatever the setup recorded, so that the counts below start from zero.
    parent.notes.clear();
    // A new cell's text is the parent's.
    EXPECT_EQ("", Text(1, 1));
    // No answer is set on this parent, so the text stays empty, but the request was made and names
    // both the row and the sub-item.
    ASSERT_EQ(1u, parent.Of(LVN_GETDISPINFOA).size());
    EXPECT_EQ(1, parent.Of(LVN_GETDISPINFOA)[0].item);
    EXPECT_EQ(1, parent.Of(LVN_GETDISPINFOA)[0].subItem);

    // A text set plainly, or through SetItem, is the cell's own from then on.
    EXPECT_TRUE(list.SetItemText(1, 1, "42"));
    EXPECT_TRUE(list.SetItem(0, 1, LVIF_TEXT, "7", 0, 0, 0, 0));
    parent.notes.clear();
    EXPECT_EQ("42", Text(1, 1));
    EXPECT_EQ("7", Text(0, 1));
    EXPECT_EQ("Item 1", Text(1, 0));
    EXPECT_TRUE(parent.notes.empty());
    EXPECT_TRUE(list.dispInfoSet.empty()) << "no text stayed the parent's";
    EXPECT_TRUE(list.SetItemText(1, 1, "43"));
    EXPECT_EQ("43", Text(1, 1));

    // Only the callback marker gives the cell back to the parent.
    EXPECT_TRUE(list.SetItemText(1, 1, LPSTR_TEXTCALLBACK));
    // Giving the cell back adds the one entry in dispInfoSet; the real texts set above added none.
    EXPECT_EQ((std::vector<std::vector<int>>{{1, 1, LVIF_TEXT}}), list.dispInfoSet);
    EXPECT_EQ("", Text(1, 1));
    // The notes were last cleared before the stored texts were read, and those reads sent nothing,
    // so this one request belongs to the read just above.
    EXPECT_EQ(1u, parent.Of(LVN_GETDISPINFOA).size());

    EXPECT_FALSE(list.SetItemText(5, 1, "x"));
    // A sub-item that does not exist is refused and changes nothing.
    EXPECT_FALSE(list.SetItemText(1, 7, "lost"));
    EXPECT_EQ("", Text(1, 7));
}

TEST_F(ListItems, WithACallbackMaskEveryStateComesFromTheParent)
{
    AddRows(list, 3);
    list.SetFocusItem(1, TRUE);
    list.SetCallbackMask(LVIS_CUT);
    parent.answer = [](NMHDR* pHeader) -> LRESULT {
        if (pHeader->code == (UINT)LVN_GETDISPINFOA) {
            NMLVDISPINFOA* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pHeader);
            pInfo->item.state = LVIS_CUT;
        }
        return 0;
    };
    // Row 1 has the focus and the selection, and the mask names just LVIS_CUT, yet the parent's
    // answer replaces the whole state. It reports LVIS_CUT alone, so both other bits read as zero.
    EXPECT_EQ(0u, list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED));
    const std::vector<Note> asked = parent.Of(LVN_GETDISPINFOA);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ((UINT)LVIF_STATE, asked[0].mask);
    EXPECT_EQ((UINT)LVIS_CUT, list.GetItemState(1, LVIS_CUT));
}

TEST_F(ListItems, StateParamAndImageRoundTrip)
{
    AddRows(list, 2);
    EXPECT_TRUE(list.SetItemData(1, 0x1234));
    EXPECT_EQ(0x1234, list.GetItemData(1));
    EXPECT_TRUE(list.SetItemState(1, LVIS_CUT | LVIS_SELECTED, LVIS_CUT | LVIS_SELECTED));
    // The wide query mask may return further bits, so the result is cut down to the two that were
    // set.
    EXPECT_EQ((UINT)(LVIS_CUT | LVIS_SELECTED), list.GetItemState(1, 0xFFFF) & (LVIS_CUT | LVIS_SELECTED));
    EXPECT_TRUE(list.SetItem(1, 0, LVIF_IMAGE, nullptr, 4, 0, 0, 0));
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = 1;
    list.GetItem(&item, FALSE, FALSE);
    EXPECT_EQ(4, item.iImage);
    // Rows 0 and 1 exist, so 2 is refused. Reading a missing row gives 0, which cannot be told
    // apart from a row whose data is 0.
    EXPECT_FALSE(list.SetItemData(2, 1));
    EXPECT_EQ(0, list.GetItemData(7));
}

TEST_F(ListItems, ExtendedStateKeepsTheMaskedBits)
{
    AddRows(list, 1);
    KRXListExState request = {KRXLV_EXSTATE_APPLY, 0, 0xF0, 0x30};
    EXPECT_TRUE(list.SetItemExtendedState(&request));
    // The first pair, 0xF0 and 0x30, leaves 0x30. This one adds 0x0C in the low four bits and must
    // not disturb the high ones: 0x30 | 0x0C = 0x3C.
    request = {KRXLV_EXSTATE_APPLY, 0, 0x0F, 0x0C};
    EXPECT_TRUE(list.SetItemExtendedState(&request));
    DWORD state = 0;
    request = {KRXLV_EXSTATE_APPLY, 0, 0, 0xFF};
    EXPECT_TRUE(list.GetItemExtendedState(&request, &state, FALSE));
    EXPECT_EQ(0x3Cu, state);
    // A request without KRXLV_EXSTATE_APPLY is refused even though its row exists.
    request = {0, 0, 0, 0xFF};
    EXPECT_FALSE(list.GetItemExtendedState(&request, &state, FALSE));
    request = {KRXLV_EXSTATE_APPLY, 3, 0, 0xFF};
    EXPECT_FALSE(list.GetItemExtendedState(&request, &state, FALSE));
}

// A start of -1 stands before the first row, and an expected -1 means that no row matched.
struct NextCase {
    int start;
    UINT flags;
    int expected;
};

void PrintTo(const NextCase& c, std::ostream* os)
{
    *os << c.start << " flags " << c.flags;
}

class ListNext : public ListItems, public ::testing::WithParamInterface<NextCase> {
};

TEST_P(ListNext, WalksInTheAskedDirection)
{
    const NextCase& c = GetParam();
    AddRows(list, 8);
    // Moving the focus selects nothing, so rows 1 and 5 are the whole selection and row 6 has only
    // the focus.
    list.MoveFocus(6);
    list.SelectItem(1, TRUE);
    list.SelectItem(5, TRUE);
    EXPECT_EQ(c.expected, list.GetNextItem(c.start, c.flags));
}

// The start row itself is never a match: from 5 the selected search fails although row 5 is
// selected. LVNI_ABOVE searches towards row 0, so 3 finds 1, and LVNI_TORIGHT from 2 gives the
// next row, 3.
INSTANTIATE_TEST_SUITE_P(Cases, ListNext,
                         ::testing::Values(NextCase{3, LVNI_SELECTED, 5}, NextCase{3, LVNI_ABOVE | LVNI_SELECTED, 1},
                                           NextCase{5, LVNI_SELECTED, -1}, NextCase{-1, LVNI_SELECTED, 1},
                                           NextCase{1, LVNI_TOLEFT | LVNI_SELECTED, -1},
                                           NextCase{0, LVNI_FOCUSED, 6}, NextCase{7, LVNI_BELOW, -1},
                                           NextCase{3, LVNI_BELOW, 4}, NextCase{3, LVNI_ABOVE, 2},
                                           NextCase{0, LVNI_ABOVE, -1}, NextCase{-1, 0, 0},
                                           NextCase{2, LVNI_TORIGHT, 3}));

TEST_F(ListItems, SelectionStaysSortedWhateverTheOrder)
{
    AddRows(list, 60);
    // The fixed seed repeats the same order on each run of a build, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    std::vector<int> order(60);
    for (int i = 0; i < 60; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    std::set<int> expected;
    for (int i = 0; i < 45; ++i) {
        list.SelectItem(order[i], TRUE);
        expected.insert(order[i]);
    }
    // The steps 49 and 56 reach rows beyond the first 45 that were never selected, so deselecting
    // an unselected row is covered as well.
    for (int i = 0; i < 60; i += 7) {
        list.SelectItem(order[i], FALSE);
        expected.erase(order[i]);
    }
    list.SelectItem(order[1], TRUE);  // selected twice
    EXPECT_EQ(std::vector<int>(expected.begin(), expected.end()), Selected(list));
    // Selecting order[1] again must not enter it a second time; a duplicate would show up in this
    // count.
    EXPECT_EQ((int)expected.size(), list.GetSelectedCount());
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(expected.count(i) != 0, list.IsItemSelected(i) != FALSE) << i;
}

TEST_F(ListItems, FocusingWithoutSelectingDeselectsTheRow)
{
    AddRows(list, 3);
    list.SelectItem(2, TRUE);
    // FALSE does not mean "leave the selection alone": the row loses its selection while it
    // becomes both focus and anchor. MoveFocus is the call that keeps the selection.
    list.SetFocusItem(2, FALSE);
    EXPECT_EQ(2, list.GetFocusItem());
    EXPECT_EQ(0, list.GetSelectedCount());
    EXPECT_EQ(2, list.AnchorItem());
}

TEST_F(ListItems, SingleSelectionKeepsOneRow)
{
    AddRows(list, 4);
    list.ModifyListStyle(0, LVS_SINGLESEL, FALSE);
    list.SelectItem(1, TRUE);
    list.SelectItem(3, TRUE);
    EXPECT_EQ((std::vector<int>{3}), Selected(list));
    // Each row of the range replaces the one before it, so the last row, 2, remains.
    list.SelectRange(0, 2, TRUE);
    EXPECT_EQ((std::vector<int>{2}), Selected(list));
    list.SetFocusItem(0, TRUE);
    EXPECT_EQ((std::vector<int>{0}), Selected(list));
}

TEST_F(ListItems, RangesAndMoveFocus)
{
    AddRows(list, 6);
    // The ends may come in either order, and both belong to the range.
    list.SelectRange(4, 1, TRUE);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Selected(list));
    list.DeselectAllExcept(3);
    EXPECT_EQ((std::vector<int>{3}), Selected(list));
    list.MoveFocus(5);
    EXPECT_EQ(5, list.GetFocusItem());
    EXPECT_EQ((std::vector<int>{3}), Selected(list));
    EXPECT_EQ(0u, list.GetItemState(0, LVIS_FOCUSED));
}

TEST_F(ListItems, SwitchingToSingleSelectionDropsAMultipleSelection)
{
    AddRows(list, 4);
    list.SelectItem(0, TRUE);
    list.SelectItem(2, TRUE);
    // The whole selection goes; neither of the two rows is kept as the single one.
    list.SetMultipleSelection(FALSE);
    EXPECT_EQ(0, list.GetSelectedCount());
    EXPECT_FALSE(list.IsMultipleSelection());
    list.SetMultipleSelection(TRUE);
    EXPECT_TRUE(list.IsMultipleSelection());
}

TEST_F(ListItems, DropHighlightMovesBetweenRows)
{
    AddRows(list, 3);
    list.SetDropHighlightItem(1);
    // One row at most carries the highlight, so setting it on row 2 has to clear the state of row
    // 1.
    list.SetDropHighlightItem(2);
    EXPECT_EQ(2, list.GetDropHighlightItem());
    EXPECT_EQ(0u, list.GetItemState(1, LVIS_DROPHILITED));
    EXPECT_EQ((UINT)LVIS_DROPHILITED, list.GetItemState(2, LVIS_DROPHILITED));
    list.SetDropHighlightItem(-1);
    EXPECT_EQ(-1, list.GetDropHighlightItem());
}

TEST_F(ListItems, ImageListsAreCopiedUnlessShared)
{
    CImageList images;
    images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1);
    CBitmap bitmap;
    // The pixels are left undefined, since the test looks at the number of images and not at their
    // content.
    bitmap.CreateBitmap(16, 16, 1, 32, nullptr);
    images.Add(&bitmap, RGB(0, 0, 0));
    images.Add(&bitmap, RGB(0, 0, 0));

    EXPECT_EQ(nullptr, list.SetImageList(&images, LVSIL_SMALL));
    CImageList* pCopy = list.GetImageList(LVSIL_SMALL);
    ASSERT_NE(nullptr, pCopy);
    EXPECT_NE(&images, pCopy);
    EXPECT_EQ(2, pCopy->GetImageCount());
    // Neither 4 nor -1 is an accepted kind of image list; both calls give nullptr.
    EXPECT_EQ(nullptr, list.SetImageList(&images, 4));
    EXPECT_EQ(nullptr, list.GetImageList(-1));

    // The previous copy is handed back to the caller, who owns it now.
    CImageList* pPrevious = list.SetImageList(nullptr, LVSIL_SMALL);
    EXPECT_EQ(pCopy, pPrevious);
    delete pPrevious;

    // With this style the list holds the caller's own pointer, so nothing it hands back may be
    // deleted as a copy.
    list.ModifyListStyle(0, LVS_SHAREIMAGELISTS, FALSE);
    list.SetImageList(&images, LVSIL_NORMAL);
    EXPECT_EQ(&images, list.GetImageList(LVSIL_NORMAL));
    // The image list is a local that dies at the end of this test, while the list lives on in the
    // fixture, so the shared pointer must be taken out first.
    list.SetImageList(nullptr, LVSIL_NORMAL);
}

} // namespace
