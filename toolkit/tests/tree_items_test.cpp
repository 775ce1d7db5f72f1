// The tree body's items: inserting, reading and writing, deleting, moving,
// navigation, styles, and the rows that show exactly the displayed items.
#include "tree_test_support.h"

#include <gtest/gtest.h>

using treetest::Note;
using treetest::TreeFixture;

namespace {

// Each test gets a fresh, empty tree and calls Build if it wants the common shape. Structure is
// checked through Children, display through the fixture's Rows, because the two can differ: a
// collapsed item has children but no rows for them.
class TreeItemsTest : public testing::Test {
protected:
    // a: a1 (a1x), a2;  b;  c: c1
    void Build()
    {
        // Items are appended in this order and start collapsed, so after Build the rows are "a b
        // c" while the tree counts 7 items.
        a = fx.tree->InsertItem("a");
        a1 = fx.tree->InsertItem("a1", a);
        a1x = fx.tree->InsertItem("a1x", a1);
        a2 = fx.tree->InsertItem("a2", a);
        b = fx.tree->InsertItem("b");
        c = fx.tree->InsertItem("c");
        c1 = fx.tree->InsertItem("c1", c);
    }
    // Lists the direct children by walking the sibling links, so it sees collapsed and
    // hidden-from-view items as well. TVI_ROOT lists the top level.
    std::string Children(HTREEITEM hParent)
    {
        std::string s;
        for (HTREEITEM h = fx.tree->GetChildItem(hParent); h != nullptr; h = fx.tree->GetNextSiblingItem(h))
            s += (s.empty() ? "" : " ") + fx.Label(h);
        return s;
    }

    TreeFixture fx;
    // Handles into fx.tree. They are not reset when a test deletes an item, and after that they
    // may only be compared or passed to calls that check them.
    HTREEITEM a = nullptr, a1 = nullptr, a1x = nullptr, a2 = nullptr, b = nullptr, c = nullptr, c1 = nullptr;
};

TEST_F(TreeItemsTest, RowsShowTheDisplayedItemsInPreOrder)
{
    Build();
    EXPECT_EQ("a b c", fx.Rows());
    // a1 appears but a1x does not, since a1 itself is still collapsed.
    EXPECT_TRUE(fx.tree->Expand(a, TVE_EXPAND));
    EXPECT_EQ("a a1 a2 b c", fx.Rows());
    EXPECT_TRUE(fx.tree->Expand(a1, TVE_EXPAND));
    EXPECT_EQ("a a1 a1x a2 b c", fx.Rows());
    // Inserting under a collapsed parent makes no row; expanding shows it.
    HTREEITEM c2 = fx.tree->InsertItem("c2", c);
    // -1 stands for an item without a row.
    EXPECT_EQ(-1, fx.tree->RowOfItem(fx.tree->NodeOf(c2)));
    EXPECT_EQ("a a1 a1x a2 b c", fx.Rows());
    fx.tree->Expand(c, TVE_EXPAND);
    EXPECT_EQ("a a1 a1x a2 b c c1 c2", fx.Rows());
    // A new item under an expanded parent takes its place among the rows.
    fx.tree->InsertItem("a1y", a1, TVI_FIRST);
    EXPECT_EQ("a a1 a1y a1x a2 b c c1 c2", fx.Rows());
    fx.tree->Expand(a, TVE_COLLAPSE);
    // Collapsing a takes the rows of a1, a1y, a1x and a2 in one step.
    EXPECT_EQ("a b c c1 c2", fx.Rows());
    // The collapsed item keeps its subtree's expansion.
    fx.tree->Expand(a, TVE_EXPAND);
    EXPECT_EQ("a a1 a1y a1x a2 b c c1 c2", fx.Rows());
    // The 7 items of Build plus c2 and a1y. The count does not depend on what is displayed.
    EXPECT_EQ(9u, fx.tree->GetCount());
}

TEST_F(TreeItemsTest, InsertPositions)
{
    // The children b, B, c include two labels that differ only in case, to show how a sorted
    // insertion treats a tie.
    HTREEITEM p = fx.tree->InsertItem("p");
    fx.tree->InsertItem("b", p);
    fx.tree->InsertItem("B", p);
    fx.tree->InsertItem("c", p);
    struct Case {
        HTREEITEM position;
        const char* children;
    };
    HTREEITEM hB = fx.tree->GetNextSiblingItem(fx.tree->GetChildItem(p));
    // n is larger than the others, so ascending order puts it last, while descending order puts it
    // ahead of the first smaller label, b, at the front. TVI_ROOT and null as a position mean the
    // end, like TVI_LAST. A sibling's handle means right behind that sibling.
    const Case cases[] = {
        {TVI_SORT, "b B c n"},
        {KRX_TVI_SORTDESCENDING, "n b B c"},
        {TVI_FIRST, "n b B c"},
        {TVI_LAST, "b B c n"},
        {TVI_ROOT, "b B c n"},
        {nullptr, "b B c n"},
        {hB, "b B n c"},
    };
    // The loop's c hides the fixture's item c.
    for (const Case& c : cases) {
        HTREEITEM hNew = fx.tree->InsertItem("n", p, c.position);
        ASSERT_NE(nullptr, hNew);
        EXPECT_EQ(c.children, Children(p));
        // Takes the item out again so that the next case starts from "b B c".
        fx.tree->DeleteItem(hNew);
    }
    // A sorted insertion of "b" goes after both b and B.
    HTREEITEM hSorted = fx.tree->InsertItem("b", p, TVI_SORT);
    // The comparison ignores case, so b, B and the new b are equal and the newcomer goes behind
    // its equals: b B b c.
    EXPECT_EQ(hSorted, fx.tree->GetNextSiblingItem(hB));
}

TEST_F(TreeItemsTest, APositionThatIsNotAChildInsertsNothing)
{
    Build();
    const UINT nCount = fx.tree->GetCount();
    // c1 exists but is a child of c, not of a. The call fails as a whole and does not fall back to
    // another position.
    EXPECT_EQ(nullptr, fx.tree->InsertItem("x", a, c1));
    EXPECT_EQ(nCount, fx.tree->GetCount());
    EXPECT_EQ("a1 a2", Children(a));
}

TEST_F(TreeItemsTest, ExpandedStateNeedsTheStateMask)
{
    // The two zeros are the images, followed by the state and its mask. Here both name
    // TVIS_EXPANDED, so the bit is taken.
    HTREEITEM hOpen = fx.tree->InsertItem(TVIF_TEXT | TVIF_STATE, "open", 0, 0, TVIS_EXPANDED, TVIS_EXPANDED, 0,
                                          TVI_ROOT, TVI_LAST);
    // The state has the expanded bit but the mask names bold alone, so the expanded bit is
    // dropped.
    HTREEITEM hShut = fx.tree->InsertItem(TVIF_TEXT | TVIF_STATE, "shut", 0, 0, TVIS_EXPANDED, TVIS_BOLD, 0,
                                          TVI_ROOT, TVI_LAST);
    // The parents get their children after their state was set, so x has a row at once because
    // open was already expanded while it had none.
    fx.tree->InsertItem("x", hOpen);
    fx.tree->InsertItem("y", hShut);
    EXPECT_EQ(UINT(TVIS_EXPANDED), fx.tree->GetItemState(hOpen, TVIS_EXPANDED));
    EXPECT_EQ(0u, fx.tree->GetItemState(hShut, TVIS_EXPANDED));
    EXPECT_EQ("open x shut", fx.Rows());
}

TEST_F(TreeItemsTest, NewItemsHaveNoImageAndCopyTheirLabel)
{
    // A writable array, changed after the insertion: a tree that kept the pointer would show
    // "Xabel".
    char label[] = "label";
    HTREEITEM h = fx.tree->InsertItem(label);
    label[0] = 'X';
    int nImage = 0;
    int nSelected = 0;
    ASSERT_TRUE(fx.tree->GetItemImage(h, nImage, nSelected));
    EXPECT_EQ(KRX_TREE_NO_IMAGE, nImage);
    EXPECT_EQ(KRX_TREE_NO_IMAGE, nSelected);
    EXPECT_EQ("label", fx.Label(h));
    // The node stores the handle by which its item is known, so node and handle lead to each
    // other.
    EXPECT_EQ(h, fx.tree->NodeOf(h)->m_item.hItem);
}

TEST_F(TreeItemsTest, CallbackLabelIsAskedForAndNeverOverwritten)
{
    // LPSTR_TEXTCALLBACK makes the parent window supply the label whenever it is needed. The 42 is
    // there to be recognized in the request.
    HTREEITEM h = fx.tree->InsertItem(TVIF_TEXT | TVIF_PARAM, LPSTR_TEXTCALLBACK, 0, 0, 0, 0, 42, TVI_ROOT,
                                      TVI_LAST);
    // Drops whatever was noted up to here, so the counts below cover just the one read.
    fx.parent.Clear();
    // Answers only when the text is asked for, and writes into the buffer that came with the
    // request. lstrcpynA cuts the text to cchTextMax characters, the terminating null included.
    fx.parent.onNotify = [](NMHDR* pHeader) {
        if (pHeader->code == (UINT)TVN_GETDISPINFOA) {
            NMTVDISPINFOA* pInfo = reinterpret_cast<NMTVDISPINFOA*>(pHeader);
            if ((pInfo->item.mask & TVIF_TEXT) != 0)
                lstrcpynA(pInfo->item.pszText, "from owner", pInfo->item.cchTextMax);
        }
    };
    EXPECT_EQ("from owner", fx.Label(h));
    std::vector<Note> asked = fx.parent.Of(TVN_GETDISPINFOA);
    ASSERT_EQ(1u, asked.size());
    // The request asks for nothing but the text and carries the item's handle and lParam, by which
    // the owner can tell which label is meant.
    EXPECT_EQ(UINT(TVIF_TEXT), asked[0].mask);
    EXPECT_EQ(42, asked[0].lParam);
    EXPECT_EQ(h, asked[0].hNew);

    fx.parent.Clear();
    // Writing the label of such an item sends the new text to the owner in TVN_SETDISPINFO; the
    // item itself keeps its callback label.
    EXPECT_TRUE(fx.tree->SetItemText(h, 0, "new"));
    std::vector<Note> told = fx.parent.Of(TVN_SETDISPINFOA);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(UINT(TVIF_TEXT), told[0].mask);
    EXPECT_EQ("new", told[0].text);
    // No buffer is given, and with both flags FALSE the call returns the stored pointer without
    // asking the owner.
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = h;
    ASSERT_TRUE(fx.tree->GetItem(&item, FALSE, FALSE));
    // EXPECT_EQ compares the pointer values here. The callback marker is not the address of a
    // text, so it must not be read as one.
    EXPECT_EQ(LPSTR_TEXTCALLBACK, item.pszText);
}

TEST_F(TreeItemsTest, SetItemStateChangesOnlyTheNamedBits)
{
    Build();
    fx.tree->Expand(a, TVE_EXPAND);
    // Value and mask name bold alone, so the expanded bit set before has to survive, and with it
    // the rows of a1 and a2.
    EXPECT_TRUE(fx.tree->SetItemState(a, TVIS_BOLD, TVIS_BOLD));
    EXPECT_EQ(UINT(TVIS_BOLD | TVIS_EXPANDED), fx.tree->GetItemState(a, TVIS_BOLD | TVIS_EXPANDED));
    EXPECT_EQ("a a1 a2 b c", fx.Rows());
}

TEST_F(TreeItemsTest, ExpandedBitWrittenDirectlyKeepsTheRowsInStep)
{
    Build();
    // Goes around Expand, yet the row of c1 must appear, and the cleared bit below must take it
    // away again.
    fx.tree->SetItemState(c, TVIS_EXPANDED, TVIS_EXPANDED);
    EXPECT_EQ("a b c c1", fx.Rows());
    fx.tree->SetItemState(c, 0, TVIS_EXPANDED);
    EXPECT_EQ("a b c", fx.Rows());
}

TEST_F(TreeItemsTest, SelectionStateOfARowIsTheItemsState)
{
    Build();
    // The calls are overloaded: an HTREEITEM with TVIS_ bits addresses an item, an int with LVIS_
    // bits a row. The selection is set through one and read through the other, then cleared the
    // opposite way.
    fx.tree->SetItemState(b, TVIS_SELECTED, TVIS_SELECTED);
    const int nRow = fx.tree->RowOfItem(fx.tree->NodeOf(b));
    EXPECT_EQ(UINT(LVIS_SELECTED), fx.tree->GetItemState(nRow, LVIS_SELECTED));
    EXPECT_EQ(1, fx.tree->GetSelectedCount());
    fx.tree->SetItemState(nRow, 0, LVIS_SELECTED);
    EXPECT_EQ(0u, fx.tree->GetItemState(b, TVIS_SELECTED));
    EXPECT_EQ(0, fx.tree->GetSelectedCount());
}

TEST_F(TreeItemsTest, GetNextItemCodes)
{
    Build();
    fx.tree->Expand(a, TVE_EXPAND);
    // The rows are now a, a1, a2, b, c with a2 as caret and sole selected item; a1x and c1 have no
    // row.
    fx.tree->Select(a2, TVGN_CARET);
    struct Case {
        HTREEITEM item;
        UINT code;
        HTREEITEM expected;
    };
    // An item without a row is placed by where it would stand: a1x lies between a1 and a2, so the
    // next visible item is a2, and before c1 comes c. The selected codes search in the same order,
    // so from a1x backwards nothing is found, as a2 comes later. A code the tree does not know
    // gives null.
    const Case cases[] = {
        {a1x, TVGN_ROOT, a},
        {nullptr, TVGN_ROOT, a},
        {a1, TVGN_NEXT, a2},
        {a2, TVGN_PREVIOUS, a1},
        {a1, TVGN_PARENT, a},
        {a, TVGN_PARENT, nullptr},
        {nullptr, TVGN_CHILD, a},
        {a1, TVGN_CHILD, a1x},
        {nullptr, TVGN_FIRSTVISIBLE, a},
        {a2, TVGN_NEXTVISIBLE, b},
        {a1x, TVGN_NEXTVISIBLE, a2}, // no row: the next displayed item
        {c1, TVGN_NEXTVISIBLE, nullptr},
        {b, TVGN_PREVIOUSVISIBLE, a2},
        {a, TVGN_PREVIOUSVISIBLE, nullptr},
        {TVI_ROOT, TVGN_PREVIOUSVISIBLE, nullptr},
        {c1, TVGN_PREVIOUSVISIBLE, c},
        {nullptr, TVGN_CARET, a2},
        {nullptr, KRX_TVGN_FIRSTSELECTED, a2},
        {a, KRX_TVGN_NEXTSELECTED, a2},
        {a2, KRX_TVGN_NEXTSELECTED, nullptr},
        {c, KRX_TVGN_PREVSELECTED, a2},
        {a1x, KRX_TVGN_PREVSELECTED, nullptr},
        {nullptr, TVGN_DROPHILITE, nullptr},
        {a, 0x30, nullptr},
    };
    // Compares labels so that a failure is readable; this is as strict as comparing handles
    // because the labels of Build are all different.
    for (const Case& c : cases)
        EXPECT_EQ(fx.Label(c.expected), fx.Label(fx.tree->GetNextItem(c.item, c.code)))
            << fx.Label(c.item) << " code " << c.code;
}

TEST_F(TreeItemsTest, DeletingAParentTellsOfEveryDescendantDeepestFirst)
{
    Build();
    // Gives a1x a value that its notification has to carry, since the owner may need it to free
    // its own data.
    fx.tree->SetItemData(a1x, 11);
    fx.tree->Expand(a, TVE_EXPAND);
    EXPECT_TRUE(fx.tree->DeleteItem(a));
    std::vector<Note> deleted = fx.parent.Of(TVN_DELETEITEMA);
    // Children come before their parent and siblings in order: a1x, a1, a2, a. a1x is told of
    // although a1 was collapsed and it had no row.
    ASSERT_EQ(4u, deleted.size());
    // The items are gone by now; the noted handles are compared and not used.
    EXPECT_EQ(a1x, deleted[0].hOld);
    EXPECT_EQ(11, deleted[0].lParam);
    EXPECT_EQ(UINT(TVIF_HANDLE | TVIF_PARAM), deleted[0].mask);
    EXPECT_EQ(a1, deleted[1].hOld);
    EXPECT_EQ(a2, deleted[2].hOld);
    EXPECT_EQ(a, deleted[3].hOld);
    EXPECT_EQ("b c", fx.Rows());
    EXPECT_EQ(3u, fx.tree->GetCount());
}

TEST_F(TreeItemsTest, DeleteAllItemsLeavesAnEmptyTreeReadyForMore)
{
    Build();
    fx.tree->Expand(a, TVE_EXPAND);
    EXPECT_TRUE(fx.tree->DeleteAllItems());
    // One note for each of the 7 items; the root is not an item and gets none.
    EXPECT_EQ(7u, fx.parent.Of(TVN_DELETEITEMA).size());
    EXPECT_EQ(0u, fx.tree->GetCount());
    // GetCount counts items and GetItemCount rows; both have to reach zero.
    EXPECT_EQ(0, fx.tree->GetItemCount());
    HTREEITEM h = fx.tree->InsertItem("again");
    EXPECT_EQ("again", fx.Rows());
    EXPECT_TRUE(fx.tree->IsValidItem(h));
}

TEST_F(TreeItemsTest, MoveItem)
{
    Build();
    fx.tree->Expand(a, TVE_EXPAND);
    // Into its own subtree: refused, nothing changes.
    EXPECT_FALSE(fx.tree->MoveItem(a, a1x));
    // An item cannot be its own parent either.
    EXPECT_FALSE(fx.tree->MoveItem(a, a));
    EXPECT_EQ("a a1 a2 b c", fx.Rows());
    EXPECT_EQ("a1 a2", Children(a));
    // A subtree moves with its item; rows follow.
    EXPECT_TRUE(fx.tree->MoveItem(a1, c, TRUE, TVI_FIRST));
    EXPECT_EQ("a2", Children(a));
    EXPECT_EQ("a1 c1", Children(c));
    EXPECT_EQ("a1x", Children(a1));
    // c is still collapsed, so a1 loses its row by the move until c is expanded.
    EXPECT_EQ("a a2 b c", fx.Rows());
    fx.tree->Expand(c, TVE_EXPAND);
    EXPECT_EQ("a a2 b c a1 c1", fx.Rows());
    // Without a position the item goes to the end of the new parent's children, here behind c on
    // the top level.
    EXPECT_TRUE(fx.tree->MoveItem(c1, TVI_ROOT));
    // The rows read the same before and after: c1 was the last child of c and is now the item
    // after c's subtree. Only the lists of children tell the two apart.
    EXPECT_EQ("a a2 b c a1 c1", fx.Rows());
    EXPECT_EQ("a b c c1", Children(TVI_ROOT));
}

TEST_F(TreeItemsTest, AMoveThatCannotBeMadeLeavesTheItemWhereItWas)
{
    Build();
    fx.tree->Expand(a, TVE_EXPAND);
    fx.tree->Expand(a1, TVE_EXPAND);
    fx.tree->SelectItem(a2);
    // Cleared after the setup so that the last check can demand that a refused move sends no
    // notification at all.
    fx.parent.Clear();
    EXPECT_FALSE(fx.tree->MoveItem(a1, c, TRUE, b)); // b is not a child of c
    EXPECT_FALSE(fx.tree->MoveItem(a1, a, TRUE, a1)); // nor can it follow itself
    EXPECT_EQ("a1 a2", Children(a));
    EXPECT_EQ("a a1 a1x a2 b c", fx.Rows());
    // Expansion, caret and selection would be lost if the item were taken out first and the new
    // place checked afterwards.
    EXPECT_EQ(UINT(TVIS_EXPANDED), fx.tree->GetItemState(a1, TVIS_EXPANDED));
    EXPECT_EQ(a2, fx.tree->GetSelectedItem());
    EXPECT_EQ(UINT(TVIS_SELECTED), fx.tree->GetItemState(a2, TVIS_SELECTED));
    EXPECT_TRUE(fx.parent.notes.empty());
}

TEST_F(TreeItemsTest, AMovedSelectedItemIsSelectedExactlyWhenItsRowIs)
{
    Build();
    fx.tree->Expand(a, TVE_EXPAND);
    // Sets up an item that is selected without being the caret, which the next step and the ASSERT
    // make sure of.
    fx.tree->SelectItem(a);
    fx.tree->Expand(c, TVE_EXPAND); // the caret moves to c; a stays selected
    ASSERT_EQ(UINT(TVIS_SELECTED), fx.tree->GetItemState(a, TVIS_SELECTED));
    EXPECT_TRUE(fx.tree->MoveItem(a, TVI_ROOT));
    // a goes to the end of the top level with its children still showing, so every row number
    // changes: c moves from 4 to 1.
    EXPECT_EQ("b c c1 a a1 a2", fx.Rows());
    EXPECT_EQ(c, fx.tree->GetSelectedItem());
    for (int row = 0; row < fx.tree->GetItemCount(); ++row) {
        HTREEITEM h = fx.tree->ItemOfRow(row)->GetHandle();
        bool inSelection = false;
        // Looks the row up in the list body's own selection, to be held against the state bit of
        // the item.
        for (INT_PTR i = 0; i < fx.tree->GetSelectedRows().GetSize(); ++i)
            inSelection = inSelection || fx.tree->GetSelectedRows()[i] == row;
        EXPECT_EQ(inSelection, fx.tree->GetItemState(h, TVIS_SELECTED) != 0) << fx.Label(h);
        // Only c may be selected after the move; a loses its bit together with its row's
        // selection.
        EXPECT_EQ(h == c, inSelection) << fx.Label(h);
    }
}

TEST_F(TreeItemsTest, HidingThroughTheFlagSettersTakesTheRows)
{
    Build();
    fx.tree->Expand(a, TVE_EXPAND);
    KRXListExState request = {};
    request.mask = KRXLV_EXSTATE_APPLY;
    request.stateMask = KRX_TREE_FLAG_HIDDEN;
    request.state = KRX_TREE_FLAG_HIDDEN;
    // The item is named by the handle, so iItem can stay 0. Hiding a takes the rows of its
    // children too.
    EXPECT_TRUE(fx.tree->SetItemFlags(a, &request));
    EXPECT_EQ("b c", fx.Rows());
    // With the mask unchanged, a state of 0 clears the hidden flag.
    request.state = 0;
    EXPECT_TRUE(fx.tree->SetItemFlags(a, &request));
    EXPECT_EQ("a a1 a2 b c", fx.Rows());
    // The list body's record interface writes the same flag through a row.
    request.iItem = fx.tree->RowOfItem(fx.tree->NodeOf(b));
    request.state = KRX_TREE_FLAG_HIDDEN;
    EXPECT_TRUE(fx.tree->SetItemExtendedState(&request));
    EXPECT_TRUE(fx.tree->IsItemHidden(b));
    EXPECT_EQ("a a1 a2 c", fx.Rows());
    // iItem is a row number and counts the rows as they are now, so it is looked up afresh after
    // b's row has gone.
    request.iItem = fx.tree->RowOfItem(fx.tree->NodeOf(a1));
    EXPECT_TRUE(fx.tree->SetItemExtendedState(&request));
    EXPECT_EQ("a a2 c", fx.Rows());
    request.state = 0;
    // b has no row and can be reached only by its handle. iItem still holds the former row of a1,
    // which the call must not use: a1 stays hidden.
    EXPECT_TRUE(fx.tree->SetItemFlags(b, &request));
    EXPECT_EQ("a a2 b c", fx.Rows());
}

TEST_F(TreeItemsTest, ValidItemsBelongToThisTree)
{
    Build();
    TreeFixture other;
    HTREEITEM hOther = other.tree->InsertItem("other");
    EXPECT_TRUE(fx.tree->IsValidItem(a1x));
    EXPECT_FALSE(fx.tree->IsValidItem(hOther));
    EXPECT_FALSE(fx.tree->IsValidItem(nullptr));
    // A deleted item's handle is refused without being read.
    fx.tree->DeleteItem(a1);
    // a1x went with its parent, so its handle is refused although it was never deleted by name.
    EXPECT_FALSE(fx.tree->IsValidItem(a1x));
    EXPECT_FALSE(fx.tree->IsValidItem(a1));
    // An item of a transparent depth is still an item.
    fx.tree->SetFlattenedLevel(1);
    // At this level a, b and c have no rows, which must not be taken for not being items.
    EXPECT_TRUE(fx.tree->IsValidItem(c));
}

TEST_F(TreeItemsTest, IndentRoundsUpToEvenAndGrowsForWideImages)
{
    EXPECT_EQ(20, fx.tree->GetIndent());
    // 15 is odd and becomes 16. The indent goes back to 20 next, so that the growth checked below
    // comes from the images alone.
    EXPECT_EQ(16, fx.tree->SetIndent(15));
    fx.tree->SetIndent(20);
    CImageList images;
    // 23 pixels do not fit into an indent of 20; rounded up to an even number they make 24.
    ASSERT_TRUE(images.Create(23, 16, ILC_COLOR32, 1, 1));
    CBitmap bitmap;
    CClientDC dc(fx.tree);
    bitmap.CreateCompatibleBitmap(&dc, 23, 16);
    // The cast picks the overload that takes a mask bitmap; a bare null could also mean a color.
    images.Add(&bitmap, (CBitmap*)nullptr);
    fx.tree->SetImageList(&images, LVSIL_NORMAL);
    EXPECT_EQ(24, fx.tree->GetIndent());
    // The image list is a local and is destroyed before the fixture's tree, so it is detached
    // first.
    fx.tree->SetImageList(nullptr, LVSIL_NORMAL);
}

TEST_F(TreeItemsTest, TreeStylesLiveInTheListStyles)
{
    // Bits that must be set and bits that must be clear, for the list style and for the extended
    // list style. Bits in neither field are not checked.
    struct Case {
        DWORD style;
        DWORD exStyle;
        DWORD listSet;
        DWORD listClear;
        DWORD exSet;
        DWORD exClear;
    };
    // Several list styles say the opposite of the tree's: KTX_MULTISELECT, KTX_WRAPLABELS and
    // KTX_HEADER remove a bit that is there by default. Header buttons and dragging take effect
    // only together with KTX_HEADER, so KTX_HEADERBUTTONS alone leaves LVS_NOSORTHEADER set.
    const Case cases[] = {
        {TVS_EDITLABELS | TVS_SHOWSELALWAYS, 0, LVS_EDITLABELS | LVS_SHOWSELALWAYS, 0, 0, 0},
        {0, 0, LVS_SINGLESEL | LVS_NOLABELWRAP | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER,
         LVS_EDITLABELS | LVS_SHOWSELALWAYS, 0, KRXLV_EX_LABELTIPS | KRXLV_EX_HEADERDRAG},
        {0, KTX_MULTISELECT | KTX_WRAPLABELS, 0, LVS_SINGLESEL | LVS_NOLABELWRAP, 0, 0},
        {0, KTX_HEADER | KTX_LABELTIPS, LVS_NOSORTHEADER, LVS_NOCOLUMNHEADER, KRXLV_EX_LABELTIPS, 0},
        {0, KTX_HEADERBUTTONS, LVS_NOSORTHEADER | LVS_NOCOLUMNHEADER, 0, 0, KRXLV_EX_HEADERDRAG},
        {0, KTX_HEADER | KTX_HEADERBUTTONS | KTX_HEADERDRAG, 0, LVS_NOSORTHEADER, KRXLV_EX_HEADERDRAG, 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(fx.tree->SetStyles(c.style | TVS_HASLINES, c.exStyle, FALSE));
        const DWORD list = fx.tree->GetListStyle();
        const DWORD ex = fx.tree->GetExtendedStyle();
        // Masking with the expected bits and comparing with them demands all of them, while the
        // clear fields are compared with 0.
        EXPECT_EQ(c.listSet, list & c.listSet) << std::hex << c.style << " " << c.exStyle;
        EXPECT_EQ(0u, list & c.listClear) << std::hex << c.style << " " << c.exStyle;
        EXPECT_EQ(c.exSet, ex & c.exSet) << std::hex << c.style << " " << c.exStyle;
        EXPECT_EQ(0u, ex & c.exClear) << std::hex << c.style << " " << c.exStyle;
        EXPECT_EQ(c.style | TVS_HASLINES, fx.tree->GetTreeStyle());
        EXPECT_EQ(c.exStyle, fx.tree->GetTreeExStyle());
    }
    // The first argument is removed and the second added, so the lines go and the two other styles
    // come.
    EXPECT_TRUE(fx.tree->ModifyTreeStyle(TVS_HASLINES, TVS_HASBUTTONS | TVS_LINESATROOT));
    EXPECT_EQ(DWORD(TVS_HASBUTTONS | TVS_LINESATROOT), fx.tree->GetTreeStyle() & KRX_TREE_STYLEMASK);
}

TEST(TreeCreation, CreationStylesBecomeTreeStyles)
{
    TreeFixture fx(TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS, KTX_MULTISELECT | KTX_HEADER);
    EXPECT_EQ(DWORD(TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS), fx.tree->GetTreeStyle());
    EXPECT_EQ(DWORD(KTX_MULTISELECT | KTX_HEADER), fx.tree->GetTreeExStyle());
    // Multiple selection and the header are wanted, so the list styles that would forbid them have
    // to be absent.
    EXPECT_EQ(0u, fx.tree->GetListStyle() & (LVS_SINGLESEL | LVS_NOCOLUMNHEADER));
    EXPECT_EQ(DWORD(LVS_REPORT | LVS_SHAREIMAGELISTS | LVS_EDITLABELS),
              fx.tree->GetListStyle() & (LVS_TYPEMASK | LVS_SHAREIMAGELISTS | LVS_EDITLABELS));
    // The label column.
    EXPECT_EQ(1, fx.tree->GetColumnCount());
    EXPECT_EQ(0, fx.tree->GetColumnSubItem(0));
}

TEST(TreeCreation, TakesThePlaceOfADialogControl)
{
    treetest::TreeParent dialog;
    // Created first, so it comes before the placeholder in the window order, which is also the
    // order of the Tab key in a dialog.
    HWND hBefore = ::CreateWindowExA(0, "STATIC", "before", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, dialog.m_hWnd,
                                     (HMENU)4, nullptr, nullptr);
    ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, 10, 20, 150, 100,
                      dialog.m_hWnd, (HMENU)5, nullptr, nullptr);
    KRXTreeView* pTree = new KRXTreeView;
    // No control has the number 6. The failed call leaves the object usable for the next one.
    EXPECT_FALSE(pTree->CreateFromControl(6, &dialog));
    ASSERT_TRUE(pTree->CreateFromControl(5, &dialog));
    // The tree answers to the replaced control's number, so code that looks it up by number finds
    // the tree.
    EXPECT_EQ(pTree->m_hWnd, ::GetDlgItem(dialog.m_hWnd, 5));
    CRect rect;
    pTree->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    // The placeholder's place in client coordinates: 10 + 150 = 160 and 20 + 100 = 120.
    EXPECT_EQ(CRect(10, 20, 160, 120), rect);
    EXPECT_EQ(DWORD(TVS_HASBUTTONS | TVS_HASLINES), pTree->GetTreeStyle());
    EXPECT_EQ(DWORD(KTX_LABELTIPS), pTree->GetTreeExStyle());
    // The tree stands in the window order where the placeholder stood, right behind the control
    // before it.
    EXPECT_EQ(hBefore, ::GetWindow(pTree->m_hWnd, GW_HWNDPREV));
    pTree->DestroyWindow();
}

TEST_F(TreeItemsTest, HiddenMarkedItemsLeaveTheRows)
{
    Build();
    fx.tree->Expand(a, TVE_EXPAND);
    fx.tree->Expand(c, TVE_EXPAND);
    // A mark covers the subtree: a1x counts as marked through a1, but the parent a does not.
    EXPECT_TRUE(fx.tree->SetItemMark(a1, TRUE));
    EXPECT_TRUE(fx.tree->IsItemMarked(a1x));
    EXPECT_FALSE(fx.tree->IsItemMarked(a));
    EXPECT_EQ(a1, fx.tree->GetFirstMarkedItem());
    // Marking by itself hides nothing; that starts with SetHideMarked.
    EXPECT_EQ("a a1 a2 b c c1", fx.Rows());
    fx.tree->SetHideMarked(TRUE);
    EXPECT_EQ("a a2 b c c1", fx.Rows());
    EXPECT_TRUE(fx.tree->IsItemHidden(a1x));
    EXPECT_EQ(a1, fx.tree->GetFirstHiddenItem());
    fx.tree->SetItemMark(b, TRUE);
    EXPECT_EQ("a a2 c c1", fx.Rows());
    // Unmarking in hide-marked mode shows the item again.
    fx.tree->SetItemMark(b, FALSE);
    EXPECT_EQ("a a2 b c c1", fx.Rows());
    // Shows a1 again as well, although its mark was not taken away.
    fx.tree->ShowAllItems();
    EXPECT_EQ("a a1 a2 b c c1", fx.Rows());
    EXPECT_EQ(nullptr, fx.tree->GetFirstHiddenItem());
}

TEST_F(TreeItemsTest, HidingTheFirstItemKeepsTheOthersShown)
{
    Build();
    // The mode is on before anything is marked, so marking a hides it at once.
    fx.tree->SetHideMarked(TRUE);
    fx.tree->SetItemMark(a, TRUE);
    EXPECT_EQ("b c", fx.Rows());
    // The new item goes ahead of the hidden a, which is still the first child of the root.
    HTREEITEM d = fx.tree->InsertItem("d", TVI_ROOT, TVI_FIRST);
    EXPECT_EQ("d b c", fx.Rows());
    fx.tree->DeleteItem(d);
    fx.tree->SetItemMark(a, FALSE);
    fx.tree->InsertItem("e");
    // a comes back in its old place in front, and neither the insertion before it nor the deletion
    // has disturbed the order.
    EXPECT_EQ("a b c e", fx.Rows());
}

TEST_F(TreeItemsTest, PagesFollowEachOtherRowByRow)
{
    for (int i = 0; i < 40; ++i)
        fx.tree->InsertItem(("row" + std::to_string(i)).c_str());
    CClientDC dc(fx.tree);
    const int nLast = fx.tree->GetLastVisibleIndex(TRUE);
    // The page must end after row 0 and before row 39, or there would be no next page to test.
    ASSERT_GT(nLast, 0);
    ASSERT_LT(nLast, 39);
    EXPECT_TRUE(fx.tree->LayoutNextPage(&dc));
    // The next page begins with the row after the last one shown, so no row is skipped or
    // repeated.
    EXPECT_EQ(nLast + 1, fx.tree->GetTopIndex());
    // Pages are numbered from 1.
    EXPECT_TRUE(fx.tree->GotoPage(1, &dc));
    EXPECT_EQ(0, fx.tree->GetTopIndex());
    // The page that holds the last row ends the layout.
    BOOL bMore = TRUE;
    // Counts page 1 and each further page after which the layout goes on. The limit of 40 ends the
    // loop if the layout never does, as 40 rows cannot fill more pages than that.
    int nPages = 1;
    while (bMore && nPages < 40) {
        bMore = fx.tree->LayoutNextPage(&dc);
        nPages += bMore ? 1 : 0;
    }
    EXPECT_FALSE(bMore);
    EXPECT_EQ(39, fx.tree->GetLastVisibleIndex(TRUE));
    EXPECT_GE(nPages, 2);
}

TEST_F(TreeItemsTest, FlattenedLevelShowsGrandchildrenAsChildren)
{
    Build();
    // The top level becomes transparent: a, b and c lose their rows and their children show
    // although a and c are collapsed. a1x stays out because a1 is collapsed.
    fx.tree->SetFlattenedLevel(1);
    EXPECT_EQ("a1 a2 c1", fx.Rows());
    // Navigation follows the same view: c1 now counts as top-level and has no parent.
    EXPECT_EQ(nullptr, fx.tree->GetParentItem(c1));
    fx.tree->SetFlattenedLevel(0);
    // The level changes the view and not the items, so a and c are as collapsed as before.
    EXPECT_EQ("a b c", fx.Rows());
}

} // namespace
