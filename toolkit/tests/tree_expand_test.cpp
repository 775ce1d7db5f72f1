// The tree body's expansion, selection, label editing and input, as its
// parent hears of them through the tree-view notifications.
#include "tree_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

using treetest::Note;
using treetest::TreeFixture;

namespace {

// Gives each test the same tree: a holding a1 and a2, and b holding b1, both closed, so the shown
// rows read "a b". Tests act on the tree through fx.tree and read what its parent recorded through
// fx.parent.
class TreeExpandTest : public testing::Test {
protected:
    explicit TreeExpandTest(DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS)
        : fx(style)
    {
        a = fx.tree->InsertItem("a");
        a1 = fx.tree->InsertItem("a1", a);
        a2 = fx.tree->InsertItem("a2", a);
        b = fx.tree->InsertItem("b");
        b1 = fx.tree->InsertItem("b1", b);
        // Clearing after the inserts lets a test count and index notes from 0, with nothing left
        // over from building the tree.
        fx.parent.Clear();
    }
    // The row is looked up on each call because expanding, sorting or moving shifts rows: b is row
    // 1 at the start and row 3 once a is open.
    int Row(HTREEITEM h) { return fx.tree->RowOfItem(fx.tree->NodeOf(h)); }
    void Key(UINT vk)
    {
        fx.tree->SendMessage(WM_KEYDOWN, vk, 1);
        fx.tree->SendMessage(WM_KEYUP, vk, 0xC0000001);
    }
    // The middle of the row's label, in client coordinates.
    CPoint LabelPoint(HTREEITEM h)
    {
        CRect rect;
        fx.tree->GetSubItemRect(Row(h), 0, &rect, LVIR_LABEL);
        return rect.CenterPoint();
    }
    // Opens the editor on the item, which the owner lets end accepted, and
    // types over its label: the label reads "z" at once.
    CEdit* EditTypingZ(HTREEITEM h)
    {
        // The answer stays set after the helper returns, because the end notification comes later,
        // when the test finishes the edit. Without it the typed text would be refused.
        fx.parent.answers[TVN_ENDLABELEDITA] = 1;
        CEdit* pEdit = fx.tree->EditLabel(h);
        if (pEdit != nullptr)
            pEdit->SendMessage(WM_CHAR, 'z', 1);
        return pEdit;
    }
    CPoint ButtonPoint(HTREEITEM h)
    {
        // The button is placed relative to its row's bounds, so those are fetched first, and the
        // item must have a row at that moment.
        CRect row;
        fx.tree->GetSubItemRect(Row(h), 0, &row, LVIR_BOUNDS);
        CRect button;
        fx.tree->GetButtonRect(&button, Row(h), row);
        return button.CenterPoint();
    }

    TreeFixture fx;
    // Handles belong to the tree. Once a collapse with reset has deleted a1 and a2, a test may
    // compare these values but must not hand them to the tree again.
    HTREEITEM a, a1, a2, b, b1;
};

TEST_F(TreeExpandTest, ExpandingTellsTheParentBeforeAndAfter)
{
    EXPECT_TRUE(fx.tree->Expand(a, TVE_TOGGLE));
    ASSERT_EQ((std::vector<UINT>{TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA}), fx.parent.Codes());
    // A toggle is reported as the direction it resolves to: TVE_EXPAND here, as a is closed, and
    // TVE_COLLAPSE on the second call.
    EXPECT_EQ(UINT(TVE_EXPAND), fx.parent.notes[0].action);
    EXPECT_EQ(a, fx.parent.notes[0].hNew);
    EXPECT_EQ(UINT(TVIS_EXPANDED), fx.parent.notes[1].newState & TVIS_EXPANDED);
    fx.parent.Clear();
    EXPECT_TRUE(fx.tree->Expand(a, TVE_TOGGLE));
    EXPECT_EQ(UINT(TVE_COLLAPSE), fx.parent.notes[0].action);
    EXPECT_EQ(0u, fx.parent.notes[1].newState & TVIS_EXPANDED);
}

TEST_F(TreeExpandTest, AVetoLeavesTheItemAsItWas)
{
    // A non-zero answer to the first notification stops the expansion: Expand returns FALSE, the
    // state bit stays clear and no TVN_ITEMEXPANDED follows.
    fx.parent.answers[TVN_ITEMEXPANDINGA] = 1;
    EXPECT_FALSE(fx.tree->Expand(a, TVE_TOGGLE));
    EXPECT_EQ(0u, fx.tree->GetItemState(a, TVIS_EXPANDED));
    EXPECT_EQ("a b", fx.Rows());
    EXPECT_TRUE(fx.parent.Of(TVN_ITEMEXPANDEDA).empty());
}

TEST_F(TreeExpandTest, ChildrenInsertedWhileExpandingAreShown)
{
    HTREEITEM lazy = fx.tree->InsertItem(TVIF_TEXT | TVIF_CHILDREN, "lazy", 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    TVITEMA item = {};
    item.mask = TVIF_CHILDREN;
    item.hItem = lazy;
    // The item has no child yet, only the claim of one. The claim makes Expand ask the parent,
    // which can then supply the children.
    item.cChildren = 1;
    fx.tree->SetItem(&item);
    KRXTreeView* pTree = fx.tree;
    bool bInsert = true;
    // The handler runs while Expand is still under way, so "late" is in the tree before lazy's
    // rows are opened. The flag lets the next part repeat the expansion without an insert.
    fx.parent.onNotify = [&](NMHDR* pHeader) {
        if (pHeader->code == (UINT)TVN_ITEMEXPANDINGA && bInsert)
            pTree->InsertItem("late", lazy);
    };
    EXPECT_TRUE(fx.tree->Expand(lazy, TVE_EXPAND));
    EXPECT_EQ("a b lazy late", fx.Rows());

    HTREEITEM empty = fx.tree->InsertItem("empty");
    item.hItem = empty;
    fx.tree->SetItem(&item);
    bInsert = false;
    fx.parent.Clear();
    // The claim alone gets the parent asked once, but as no child arrived there is nothing to open
    // and Expand returns FALSE.
    EXPECT_FALSE(fx.tree->Expand(empty, TVE_EXPAND));
    EXPECT_EQ(1u, fx.parent.Of(TVN_ITEMEXPANDINGA).size());
    // Without children or a claim nothing is sent at all.
    fx.parent.Clear();
    EXPECT_TRUE(fx.tree->Expand(a1, TVE_EXPAND));
    EXPECT_TRUE(fx.parent.notes.empty());
}

TEST_F(TreeExpandTest, ExpandingMakesTheItemTheCaretWithoutSelectingIt)
{
    fx.tree->Expand(a, TVE_EXPAND);
    fx.tree->SelectItem(a2);
    fx.parent.Clear();
    fx.tree->Expand(b, TVE_EXPAND);
    // GetSelectedItem returns the caret, which need not be selected: here it names b although b
    // lacks TVIS_SELECTED. Tests that care about the selection itself therefore check the state
    // bit as well.
    EXPECT_EQ(b, fx.tree->GetSelectedItem());
    EXPECT_EQ(0u, fx.tree->GetItemState(b, TVIS_SELECTED));
    EXPECT_TRUE(fx.parent.Of(TVN_SELCHANGINGA).empty());
    EXPECT_TRUE(fx.parent.Of(TVN_SELCHANGEDA).empty());
    // Collapsing takes the selection from rows of the subtree.
    fx.tree->Expand(a, TVE_COLLAPSE);
    EXPECT_EQ(0u, fx.tree->GetItemState(a2, TVIS_SELECTED));
    // The caret was on b, outside the closing subtree, and still moves to a, the item that was
    // collapsed.
    EXPECT_EQ(a, fx.tree->GetSelectedItem());
    EXPECT_EQ("a b b1", fx.Rows());
}

// Here a2 is both caret and selected, unlike in the test before, where the caret had gone to b.
// Collapsing a then hands the selection to a, with the full pair of selection notifications nested
// inside the expansion pair.
TEST_F(TreeExpandTest, CollapsingTheParentOfTheSelectionSelectsItAsAnySelectionChange)
{
    fx.tree->Expand(a, TVE_EXPAND);
    fx.tree->SelectItem(a2);
    fx.parent.Clear();
    EXPECT_TRUE(fx.tree->Expand(a, TVE_COLLAPSE));
    // The order is part of the contract. TVN_SELCHANGING comes before LVN_DELETEITEM, so the owner
    // can still refuse while the rows stand, and TVN_ITEMEXPANDED closes the sequence.
    ASSERT_EQ((std::vector<UINT>{TVN_ITEMEXPANDINGA, TVN_SELCHANGINGA, LVN_DELETEITEM, TVN_SELCHANGEDA,
                                 TVN_ITEMEXPANDEDA}),
              fx.parent.Codes());
    // Positions 1 and 3 are the two selection notifications in the sequence asserted above; both
    // must tell of the same move from a2 to a.
    for (const Note& note : {fx.parent.notes[1], fx.parent.notes[3]}) {
        EXPECT_EQ(UINT(TVC_UNKNOWN), note.action);
        EXPECT_EQ(a2, note.hOld);
        EXPECT_EQ(a, note.hNew);
    }
    EXPECT_EQ(a, fx.tree->GetSelectedItem());
    EXPECT_EQ(UINT(TVIS_SELECTED), fx.tree->GetItemState(a, TVIS_SELECTED));
    EXPECT_EQ(0u, fx.tree->GetItemState(a2, TVIS_SELECTED));
    // The list's own selection must agree with the tree's: a single selected row, row 0, which is
    // a.
    ASSERT_EQ(1, fx.tree->GetSelectedRows().GetSize());
    EXPECT_EQ(0, fx.tree->GetSelectedRows()[0]);

    // The owner may keep the selection where it is: the item stays open.
    fx.tree->Expand(a, TVE_EXPAND);
    fx.tree->SelectItem(a1);
    // The veto is set only after a1 has been selected, since it would refuse that selection too.
    fx.parent.answers[TVN_SELCHANGINGA] = 1;
    fx.parent.Clear();
    EXPECT_FALSE(fx.tree->Expand(a, TVE_COLLAPSE));
    EXPECT_EQ("a a1 a2 b", fx.Rows());
    EXPECT_EQ(UINT(TVIS_SELECTED), fx.tree->GetItemState(a1, TVIS_SELECTED));
    EXPECT_TRUE(fx.parent.Of(TVN_SELCHANGEDA).empty());
    EXPECT_TRUE(fx.parent.Of(TVN_ITEMEXPANDEDA).empty());
}

TEST_F(TreeExpandTest, ClickOnTheButtonOfTheSelectionsParentTellsOfTheSelection)
{
    fx.tree->Expand(a, TVE_EXPAND);
    fx.tree->SelectItem(a1);
    fx.parent.Clear();
    // The point is taken with a already open. As a is row 0, opening or closing it does not move
    // its button.
    CPoint button = ButtonPoint(a);
    fx.tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
    fx.tree->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
    EXPECT_EQ("a b", fx.Rows());
    EXPECT_EQ(a, fx.tree->GetSelectedItem());
    std::vector<Note> changed = fx.parent.Of(TVN_SELCHANGEDA);
    ASSERT_EQ(1u, changed.size());
    EXPECT_EQ(a, changed[0].hNew);
    // Without a selection below it, a collapse selects nothing and says so.
    fx.tree->Expand(b, TVE_EXPAND);
    // Expanding b moved the caret to b, so a is selected again to put the selection outside the
    // subtree about to close.
    fx.tree->SelectItem(a);
    fx.parent.Clear();
    fx.tree->Expand(b, TVE_COLLAPSE);
    EXPECT_TRUE(fx.parent.Of(TVN_SELCHANGINGA).empty());
    EXPECT_EQ(UINT(TVIS_SELECTED), fx.tree->GetItemState(a, TVIS_SELECTED));
    EXPECT_EQ(0u, fx.tree->GetItemState(b, TVIS_SELECTED));
}

TEST_F(TreeExpandTest, CollapseResetDeletesTheChildren)
{
    fx.tree->Expand(a, TVE_EXPAND);
    fx.parent.Clear();
    // The reset flag is combined with TVE_COLLAPSE. The children are deleted as well as hidden,
    // each reported by its own TVN_DELETEITEM with the handle in hOld, in sibling order.
    EXPECT_TRUE(fx.tree->Expand(a, TVE_COLLAPSE | TVE_COLLAPSERESET));
    std::vector<Note> deleted = fx.parent.Of(TVN_DELETEITEMA);
    ASSERT_EQ(2u, deleted.size());
    EXPECT_EQ(a1, deleted[0].hOld);
    EXPECT_EQ(a2, deleted[1].hOld);
    EXPECT_FALSE(fx.tree->ItemHasChildren(a));
    EXPECT_EQ("a b", fx.Rows());
}

TEST_F(TreeExpandTest, ExpandAllAndCollapseAll)
{
    HTREEITEM a1x = fx.tree->InsertItem("a1x", a1);
    EXPECT_TRUE(fx.tree->ExpandAll(TVI_ROOT));
    EXPECT_EQ("a a1 a1x a2 b b1", fx.Rows());
    EXPECT_TRUE(fx.tree->CollapseAll(a));
    EXPECT_EQ("a b b1", fx.Rows());
    // With a closed, the rows cannot show whether a1 is still open below it. The state bit proves
    // that the collapse went down the subtree, while b, outside it, kept its row b1.
    EXPECT_EQ(0u, fx.tree->GetItemState(a1, TVIS_EXPANDED));
    (void)a1x;
}

TEST_F(TreeExpandTest, AnimatedExpansionGivesTheSameRows)
{
    fx.tree->ModifyTreeExStyle(0, KTX_ANIMATE);
    for (int i = 0; i < 12; ++i)
        fx.tree->InsertItem(("x" + std::to_string(i)).c_str(), b);
    fx.tree->SelectItem(b);
    EXPECT_TRUE(fx.tree->Expand(b, TVE_EXPAND));
    // The count is of shown rows, not of tree items: a, b, b1 and x0 to x11 make 15, while a1 and
    // a2 stay hidden under the closed a and are not counted.
    EXPECT_EQ(15, fx.tree->GetItemCount());
    // b1 was inserted before the x items, so it remains the first child.
    EXPECT_EQ(b1, fx.tree->GetNextVisibleItem(b));
    EXPECT_TRUE(fx.tree->Expand(b, TVE_COLLAPSE));
    EXPECT_EQ("a b", fx.Rows());
}

TEST_F(TreeExpandTest, InsertItemsAppendsConsecutiveRows)
{
    fx.tree->Expand(a, TVE_EXPAND);
    TVITEMA first = {};
    first.mask = TVIF_TEXT;
    first.pszText = const_cast<LPSTR>("n1");
    TVITEMA second = first;
    second.pszText = const_cast<LPSTR>("n2");
    TVITEMA* items[] = {&first, &second};
    EXPECT_TRUE(fx.tree->InsertItems(items, a, 2, TRUE));
    EXPECT_EQ("a a1 a2 n1 n2 b", fx.Rows());
    EXPECT_EQ("n2", fx.Label(second.hItem));
    // InsertItems writes back to the caller's structures: the new handle goes into hItem and
    // TVIF_HANDLE is added to mask, which held only TVIF_TEXT before the call.
    EXPECT_NE(0u, second.mask & TVIF_HANDLE);
    // A count of 0 or a null array is refused with FALSE.
    EXPECT_FALSE(fx.tree->InsertItems(items, a, 0, TRUE));
    EXPECT_FALSE(fx.tree->InsertItems(nullptr, a, 2, TRUE));
}

TEST_F(TreeExpandTest, SelectTellsTheParentAndMayBeVetoed)
{
    fx.tree->Expand(a, TVE_EXPAND);
    fx.tree->SelectItem(a1);
    fx.parent.Clear();
    EXPECT_TRUE(fx.tree->SelectItem(b));
    ASSERT_EQ((std::vector<UINT>{TVN_SELCHANGINGA, TVN_SELCHANGEDA}), fx.parent.Codes());
    // A selection made by a call is reported as TVC_UNKNOWN; keys and clicks report TVC_BYKEYBOARD
    // and TVC_BYMOUSE, as later tests check.
    EXPECT_EQ(UINT(TVC_UNKNOWN), fx.parent.notes[0].action);
    EXPECT_EQ(a1, fx.parent.notes[0].hOld);
    EXPECT_EQ(b, fx.parent.notes[0].hNew);
    EXPECT_EQ(b, fx.tree->GetSelectedItem());
    EXPECT_EQ(0u, fx.tree->GetItemState(a1, TVIS_SELECTED));
    fx.parent.answers[TVN_SELCHANGINGA] = 1;
    EXPECT_FALSE(fx.tree->SelectItem(a2));
    EXPECT_EQ(b, fx.tree->GetSelectedItem());
    // Selecting an item under a collapsed parent opens the way to it.
    fx.parent.answers.clear();
    // The earlier veto has to be cleared first, or this selection would be refused like that of
    // a2. b was closed until now and is opened as part of selecting b1.
    EXPECT_TRUE(fx.tree->SelectItem(b1));
    EXPECT_EQ("a a1 a2 b b1", fx.Rows());
}

TEST_F(TreeExpandTest, KeysLeftAndRightWalkTheTree)
{
    fx.tree->SelectItem(a);
    fx.parent.Clear();
    Key(VK_LEFT); // collapsed top-level item: nothing but the key notification
    ASSERT_EQ((std::vector<UINT>{TVN_KEYDOWN}), fx.parent.Codes());
    EXPECT_EQ(VK_LEFT, fx.parent.notes[0].key);
    // Right works in two stages: on a closed item it opens the item and leaves the selection
    // alone, and on an open one it moves to the first child.
    Key(VK_RIGHT);
    EXPECT_EQ("a a1 a2 b", fx.Rows());
    EXPECT_EQ(a, fx.tree->GetSelectedItem());
    Key(VK_RIGHT);
    EXPECT_EQ(a1, fx.tree->GetSelectedItem());
    EXPECT_EQ(UINT(TVIS_SELECTED), fx.tree->GetItemState(a1, TVIS_SELECTED));
    // Left mirrors this: from a closed child it goes to the parent, and on the open parent the
    // next press closes it.
    Key(VK_LEFT);
    EXPECT_EQ(a, fx.tree->GetSelectedItem());
    EXPECT_EQ(0u, fx.tree->GetItemState(a1, TVIS_SELECTED));
    Key(VK_LEFT);
    EXPECT_EQ("a b", fx.Rows());
    Key(VK_MULTIPLY);
    EXPECT_EQ("a a1 a2 b", fx.Rows());
    fx.parent.Clear();
    Key(VK_RETURN);
    EXPECT_EQ((std::vector<UINT>{TVN_KEYDOWN, NM_RETURN}), fx.parent.Codes());
}

TEST_F(TreeExpandTest, ArrowKeysSelectByKeyboardAndAnyAnswerVetoes)
{
    fx.tree->SelectItem(a);
    fx.parent.Clear();
    // a is closed, so the row below it is b and one press skips the hidden children.
    Key(VK_DOWN);
    EXPECT_EQ(b, fx.tree->GetSelectedItem());
    std::vector<Note> changing = fx.parent.Of(TVN_SELCHANGINGA);
    ASSERT_EQ(1u, changing.size());
    EXPECT_EQ(UINT(TVC_BYKEYBOARD), changing[0].action);
    EXPECT_EQ(a, changing[0].hOld);
    EXPECT_EQ(b, changing[0].hNew);
    // For input any non-zero answer keeps the selection where it is.
    fx.parent.answers[TVN_SELCHANGINGA] = 2;
    Key(VK_UP);
    EXPECT_EQ(b, fx.tree->GetSelectedItem());
    // The one change is that of the Down key. The notes were not cleared in between, so a second
    // entry would mean that the vetoed Up key had changed the selection.
    EXPECT_TRUE(fx.parent.Of(TVN_SELCHANGEDA).size() == 1);
}

TEST_F(TreeExpandTest, ExpandingCharactersDoNotSearch)
{
    fx.tree->SelectItem(a);
    // If '+' joined the search text, the following 'b' would make it "+b", which no label begins
    // with, and the selection would not reach b.
    fx.tree->SendMessage(WM_CHAR, '+', 1);
    fx.tree->SendMessage(WM_CHAR, 'b', 1);
    EXPECT_EQ(b, fx.tree->GetSelectedItem());
    fx.tree->SelectItem(a);
    fx.tree->SendMessage(WM_CHAR, '-', 1);
    EXPECT_EQ(a, fx.tree->GetSelectedItem());
}

TEST_F(TreeExpandTest, AcceptedLabelEditStoresTheTextAndSendsTheRegisteredMessage)
{
    // Accepting needs this non-zero answer; with the default 0 the text is dropped, as
    // OwnerMayVetoOrRejectAnEdit shows.
    fx.parent.answers[TVN_ENDLABELEDITA] = 1;
    CEdit* pEdit = fx.tree->EditLabel(a);
    ASSERT_NE(nullptr, pEdit);
    std::vector<Note> begun = fx.parent.Of(TVN_BEGINLABELEDITA);
    ASSERT_EQ(1u, begun.size());
    EXPECT_EQ(a, begun[0].hNew);
    EXPECT_NE(0u, begun[0].mask & TVIF_TEXT);
    pEdit->SetWindowText("renamed");
    fx.tree->EndLabelEdit(TRUE);
    std::vector<Note> ended = fx.parent.Of(TVN_ENDLABELEDITA);
    ASSERT_EQ(1u, ended.size());
    EXPECT_EQ("renamed", ended[0].text);
    EXPECT_EQ("renamed", fx.Label(a));
    // The parent records the registered message under code 0, which sets it apart from
    // notifications. It carries the control's ID in wParam and the item's handle in lParam.
    std::vector<Note> told = fx.parent.Of(0);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(WPARAM(treetest::kTreeID), told[0].wParam);
    EXPECT_EQ((LPARAM)a, told[0].lParam);
    // The message follows the end notification.
    const std::vector<UINT> codes = fx.parent.Codes();
    // Comparing the two iterators compares positions in the sequence. A missing end notification
    // would give end() and fail the check.
    EXPECT_LT(std::find(codes.begin(), codes.end(), (UINT)TVN_ENDLABELEDITA), std::find(codes.begin(), codes.end(), 0u));
}

TEST_F(TreeExpandTest, CancelledLabelEditKeepsTheLabel)
{
    // The owner would accept, so it is the FALSE passed to EndLabelEdit that keeps the label. The
    // end notification is still sent, without text, and the registered message is not.
    fx.parent.answers[TVN_ENDLABELEDITA] = 1;
    CEdit* pEdit = fx.tree->EditLabel(b);
    ASSERT_NE(nullptr, pEdit);
    pEdit->SetWindowText("other");
    fx.tree->EndLabelEdit(FALSE);
    std::vector<Note> ended = fx.parent.Of(TVN_ENDLABELEDITA);
    ASSERT_EQ(1u, ended.size());
    EXPECT_FALSE(ended[0].hasText);
    EXPECT_EQ("b", fx.Label(b));
    EXPECT_TRUE(fx.parent.Of(0).empty());
}

TEST_F(TreeExpandTest, OwnerMayVetoOrRejectAnEdit)
{
    fx.parent.answers[TVN_BEGINLABELEDITA] = 1;
    fx.tree->EditLabel(a);
    // A vetoed edit shows in the edit control having no window. GetSafeHwnd may be called on a
    // null pointer too.
    EXPECT_EQ(nullptr, fx.tree->GetEditControl()->GetSafeHwnd());
    fx.parent.answers.clear();
    CEdit* pEdit = fx.tree->EditLabel(a);
    ASSERT_NE(nullptr, pEdit);
    pEdit->SetWindowText("rejected");
    fx.tree->EndLabelEdit(TRUE); // the owner answers 0
    EXPECT_EQ("a", fx.Label(a));
}

// Rows that move while a label is edited: the edit stays with its item.
struct RowChange {
    // Becomes part of the test's name, so it may hold only letters and digits and must differ
    // between entries.
    const char* name;
    // The handles are arguments because the parameters are built before any fixture exists; the
    // test passes those of its own tree.
    std::function<void(KRXTreeView& tree, HTREEITEM a, HTREEITEM a2)> change;
    const char* rows; // rows afterwards, the edited item b already renamed
};

// Adds parameters to the fixture: the row change to make during the edit, and whether the edit
// then ends with Enter (true) or Esc (false).
class TreeEditFollowsItsItem : public TreeExpandTest, public testing::WithParamInterface<std::tuple<RowChange, bool>> {
};

TEST_P(TreeEditFollowsItsItem, EnterOrEscWritesOnlyTheEditedItem)
{
    const RowChange& change = std::get<0>(GetParam());
    const bool bCommit = std::get<1>(GetParam());
    // b starts in row 1 and every change moves it: to row 2, 3, 0 and 2 in the order listed below.
    // An edit tied to the row number would thus end on the wrong item.
    CEdit* pEdit = EditTypingZ(b);
    ASSERT_NE(nullptr, pEdit);
    change.change(*fx.tree, a, a2);
    EXPECT_EQ(change.rows, fx.Rows());
    // The editor sits over its item's label.
    CRect label;
    fx.tree->GetSubItemRect(Row(b), 0, &label, LVIR_LABEL);
    CRect editor;
    pEdit->GetWindowRect(&editor);
    fx.tree->ScreenToClient(&editor);
    // Both rectangles are in client coordinates by now. The editor is placed one pixel above the
    // label's top.
    EXPECT_EQ(label.top - 1, editor.top);
    fx.parent.Clear();
    // The key goes to the editor, as typed input would. It ends the edit and destroys the window,
    // so pEdit must not be used after this.
    pEdit->SendMessage(WM_KEYDOWN, bCommit ? VK_RETURN : VK_ESCAPE, 1);
    EXPECT_EQ(nullptr, fx.tree->GetEditControl()->GetSafeHwnd());
    EXPECT_EQ(bCommit ? "z" : "b", fx.Label(b));
    // The other labels must be untouched. After InsertAbove, for instance, row 1 holds a, and a
    // write to b's old row would rename that.
    for (HTREEITEM h : {a, a1, a2, b1})
        EXPECT_EQ(h == a ? "a" : h == a1 ? "a1" : h == a2 ? "a2" : "b1", fx.Label(h));
    std::vector<Note> ended = fx.parent.Of(TVN_ENDLABELEDITA);
    ASSERT_EQ(1u, ended.size());
    EXPECT_EQ(b, ended[0].hNew);
    std::vector<Note> told = fx.parent.Of(0);
    ASSERT_EQ(bCommit ? 1u : 0u, told.size());
    if (bCommit) {
        EXPECT_EQ((LPARAM)b, told[0].lParam);
    }
}

// Four changes with two ways of ending give eight tests.
INSTANTIATE_TEST_SUITE_P(
    RowsMoveWhileEditing, TreeEditFollowsItsItem,
    testing::Combine(
        testing::Values(
            RowChange{"InsertAbove",
                      [](KRXTreeView& tree, HTREEITEM, HTREEITEM) { tree.InsertItem("0", TVI_ROOT, TVI_FIRST); },
                      "0 a z"},
            RowChange{"ExpandAbove", [](KRXTreeView& tree, HTREEITEM a, HTREEITEM) { tree.Expand(a, TVE_EXPAND); },
                      "a a1 a2 z"},
            RowChange{"SortPuttingItFirst",
                      [](KRXTreeView& tree, HTREEITEM, HTREEITEM) { tree.SortChildren(TVI_ROOT, FALSE, FALSE); },
                      "z a"},
            RowChange{"MoveAbove",
                      [](KRXTreeView& tree, HTREEITEM, HTREEITEM a2) { tree.MoveItem(a2, TVI_ROOT, TRUE, TVI_FIRST); },
                      "a2 a z"}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<RowChange, bool>>& info) {
        // Joins the change and the key, as in "InsertAboveEnter", so that a failing combination
        // can be told from its name.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Enter" : "Esc");
    });

TEST_F(TreeExpandTest, AnEditGoesOnWhileItsParentsRowsAreRebuiltByAMove)
{
    fx.tree->Expand(a, TVE_EXPAND);
    CEdit* pEdit = EditTypingZ(a2);
    ASSERT_NE(nullptr, pEdit);
    // Taking a1 out rebuilds a's rows, so the edited a2 loses its row for a moment. The edit must
    // survive that and not end on the first removal.
    EXPECT_TRUE(fx.tree->MoveItem(a1, TVI_ROOT)); // a closes and opens again
    EXPECT_EQ("a z b a1", fx.Rows());
    // Checked before the key is sent, because pEdit would have no window if the edit had ended.
    ASSERT_NE(nullptr, fx.tree->GetEditControl()->GetSafeHwnd());
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ("z", fx.Label(a2));
    EXPECT_EQ("a1", fx.Label(a1));
}

TEST_F(TreeExpandTest, AnEditWhoseRowDoesNotComeBackEndsUnaccepted)
{
    fx.tree->Expand(a, TVE_EXPAND);
    CEdit* pEdit = EditTypingZ(a2);
    ASSERT_NE(nullptr, pEdit);
    // The owner lets a close but not open again.
    fx.parent.onNotify = [this](NMHDR* pHeader) {
        if (pHeader->code == TVN_ITEMEXPANDINGA)
            fx.parent.answers[TVN_ITEMEXPANDINGA] =
                reinterpret_cast<NMTREEVIEWA*>(pHeader)->action == TVE_EXPAND ? 1 : 0;
    };
    fx.parent.Clear();
    EXPECT_TRUE(fx.tree->MoveItem(a1, TVI_ROOT));
    EXPECT_EQ("a b a1", fx.Rows());
    EXPECT_EQ(nullptr, fx.tree->GetEditControl()->GetSafeHwnd());
    // The typed "z" is given up and the old label returns, although the owner's answer would have
    // accepted it. The parent still hears of the end once, without text.
    EXPECT_EQ("a2", fx.Label(a2));
    std::vector<Note> ended = fx.parent.Of(TVN_ENDLABELEDITA);
    ASSERT_EQ(1u, ended.size());
    EXPECT_EQ(a2, ended[0].hNew);
    EXPECT_FALSE(ended[0].hasText);
}

TEST(TreeLabelEdit, NeedsEditableLabels)
{
    // The style lacks TVS_EDITLABELS, so EditLabel returns null before the owner's answer could
    // matter.
    TreeFixture fx(TVS_HASBUTTONS);
    HTREEITEM h = fx.tree->InsertItem("a");
    EXPECT_EQ(nullptr, fx.tree->EditLabel(h));
}

TEST_F(TreeExpandTest, HitTestNamesThePartsOfARow)
{
    fx.tree->Expand(a, TVE_EXPAND);
    UINT nFlags = 0;
    EXPECT_EQ(a1, fx.tree->HitTest(LabelPoint(a1).x, LabelPoint(a1).y, &nFlags));
    EXPECT_EQ(UINT(0x4000 | TVHT_ONITEMLABEL), nFlags);
    CPoint button = ButtonPoint(a);
    EXPECT_EQ(a, fx.tree->HitTest(button.x, button.y, &nFlags));
    EXPECT_EQ(UINT(0x4000 | TVHT_ONITEMBUTTON), nFlags);
    // One pixel from the left edge is in front of the child's button and label, so the indent is
    // reported together with the item.
    EXPECT_EQ(a1, fx.tree->HitTest(1, LabelPoint(a1).y, &nFlags));
    EXPECT_EQ(UINT(0x4000 | TVHT_ONITEMINDENT), nFlags);
    // Both points miss the rows, so the item is null and the 0x4000 bit is absent. At 500 the
    // point is below the client area; at 180 it is inside, under the last row.
    EXPECT_EQ(nullptr, fx.tree->HitTest(10, 500, &nFlags));
    EXPECT_EQ(UINT(TVHT_BELOW), nFlags);
    EXPECT_EQ(nullptr, fx.tree->HitTest(10, 180, &nFlags));
    EXPECT_EQ(UINT(LVHT_NOWHERE), nFlags);
}

TEST_F(TreeExpandTest, ClickOnTheButtonToggles)
{
    // One point serves both clicks, since a stays in row 0 whether open or closed.
    CPoint button = ButtonPoint(a);
    fx.tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
    fx.tree->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
    EXPECT_EQ("a a1 a2 b", fx.Rows());
    fx.tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
    fx.tree->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
    EXPECT_EQ("a b", fx.Rows());
}

TEST_F(TreeExpandTest, ClickOnALabelSelectsByMouse)
{
    CPoint label = LabelPoint(b);
    fx.tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(label.x, label.y));
    fx.tree->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(label.x, label.y));
    EXPECT_EQ(b, fx.tree->GetSelectedItem());
    std::vector<Note> changed = fx.parent.Of(TVN_SELCHANGEDA);
    ASSERT_EQ(1u, changed.size());
    // Input from the mouse is reported with its own action, unlike the TVC_UNKNOWN of a SelectItem
    // call.
    EXPECT_EQ(UINT(TVC_BYMOUSE), changed[0].action);
    EXPECT_EQ(b, changed[0].hNew);
}

TEST_F(TreeExpandTest, DoubleClickTogglesUnlessTheOwnerHandledIt)
{
    CPoint label = LabelPoint(a);
    const LPARAM lParam = MAKELPARAM(label.x, label.y);
    // Sent in the order Windows uses for a double click: down, up, double click, up. The rows open
    // only once, so the first click on the label must not toggle.
    fx.tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    fx.tree->SendMessage(WM_LBUTTONUP, 0, lParam);
    fx.tree->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, lParam);
    fx.tree->SendMessage(WM_LBUTTONUP, 0, lParam);
    EXPECT_EQ("a a1 a2 b", fx.Rows());
    // A non-zero answer marks the double click as handled. Without it this second one would close
    // a again.
    fx.parent.answers[NM_DBLCLK] = 1;
    fx.tree->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, lParam);
    fx.tree->SendMessage(WM_LBUTTONUP, 0, lParam);
    EXPECT_EQ("a a1 a2 b", fx.Rows());
}

// Runs the same tree with TVS_SINGLEEXPAND. The styles go through the base constructor because the
// tree is created there, before the items are inserted.
class SingleExpandTest : public TreeExpandTest {
protected:
    SingleExpandTest() : TreeExpandTest(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SINGLEEXPAND) {}
    void ClickLabel(HTREEITEM h)
    {
        CPoint label = LabelPoint(h);
        fx.tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(label.x, label.y));
        fx.tree->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(label.x, label.y));
    }
};

TEST_F(SingleExpandTest, ClickingAnotherItemClosesThePreviousOne)
{
    fx.tree->SelectItem(a);
    ClickLabel(a); // the caret did not move: toggles
    EXPECT_EQ("a a1 a2 b", fx.Rows());
    ClickLabel(a1); // a is a1's ancestor: stays open
    EXPECT_EQ("a a1 a2 b", fx.Rows());
    // Puts the caret back on a, so that the click on b leaves an open item that is not an ancestor
    // of b: a closes and b opens.
    fx.tree->SelectItem(a);
    ClickLabel(b);
    EXPECT_EQ("a b b1", fx.Rows());
}

TEST_F(TreeExpandTest, DragNotificationsRespectDisabledDragDrop)
{
    // The drag handler is called directly, without mouse messages.
    fx.tree->OnBeginDrag(Row(b), 5, 6);
    std::vector<Note> dragged = fx.parent.Of(TVN_BEGINDRAGA);
    ASSERT_EQ(1u, dragged.size());
    EXPECT_EQ(b, dragged[0].hNew);
    fx.tree->ModifyTreeStyle(0, TVS_DISABLEDRAGDROP);
    fx.parent.Clear();
    // With TVS_DISABLEDRAGDROP added, neither the left nor the right drag may notify the parent.
    fx.tree->OnBeginDrag(Row(b), 5, 6);
    fx.tree->OnBeginRightDrag(Row(b), 5, 6);
    EXPECT_TRUE(fx.parent.notes.empty());
}

TEST_F(TreeExpandTest, DropTargetIsTheDropHighlightRow)
{
    EXPECT_TRUE(fx.tree->SelectDropTarget(b));
    EXPECT_EQ(b, fx.tree->GetDropHilightItem());
    EXPECT_EQ(UINT(TVIS_DROPHILITED), fx.tree->GetItemState(b, TVIS_DROPHILITED));
    // Null is a valid target: it removes the highlight and also returns TRUE.
    EXPECT_TRUE(fx.tree->SelectDropTarget(nullptr));
    EXPECT_EQ(nullptr, fx.tree->GetDropHilightItem());
    EXPECT_EQ(0u, fx.tree->GetItemState(b, TVIS_DROPHILITED));
}

TEST_F(TreeExpandTest, AutoExpandTimerOpensTheDropTarget)
{
    // The extended style and a drop target are both set up before the tick. The timer message is
    // then sent directly, so the test need not wait for a real timer.
    fx.tree->ModifyTreeExStyle(0, KTX_AUTOEXPAND);
    fx.tree->SelectDropTarget(b);
    // The timer's tick, as the window would receive it.
    fx.tree->SendMessage(WM_TIMER, KRX_TREE_TIMER_AUTOEXPAND, 0);
    EXPECT_EQ("a b b1", fx.Rows());
}

} // namespace
