// Sorting children, and the texts of the columns after the label column.
#include "tree_test_support.h"

#include <gtest/gtest.h>

using treetest::Note;
using treetest::TreeFixture;

namespace {

class TreeSortTest : public testing::Test {
protected:
    // Follows the forward sibling links rather than the rows, so it gives the children's order for
    // a collapsed parent too.
    std::string Children(HTREEITEM hParent)
    {
        std::string s;
        for (HTREEITEM h = fx.tree->GetChildItem(hParent); h != nullptr; h = fx.tree->GetNextSiblingItem(h))
            s += (s.empty() ? "" : " ") + fx.Label(h);
        return s;
    }
    TreeFixture fx{TVS_HASBUTTONS, KTX_MULTISELECT};
};

TEST_F(TreeSortTest, SortsChildrenByLabelIgnoringCase)
{
    HTREEITEM p = fx.tree->InsertItem("p");
    for (const char* label : {"delta", "Alpha", "charlie", "Bravo"})
        fx.tree->InsertItem(label, p);
    HTREEITEM q = fx.tree->InsertItem("q", p);
    fx.tree->InsertItem("z", q);
    fx.tree->InsertItem("y", q);
    // Without further arguments the sort is ascending and stays on p's own children, so q keeps z
    // y as inserted.
    EXPECT_TRUE(fx.tree->SortChildren(p));
    EXPECT_EQ("Alpha Bravo charlie delta q", Children(p));
    EXPECT_EQ("z y", Children(q));
    // The second argument takes the sort down to q's children and the third picks ascending or
    // descending. So z y is now the result of a descending sort, and the ascending call after it
    // gives y z.
    EXPECT_TRUE(fx.tree->SortChildren(p, TRUE, FALSE));
    EXPECT_EQ("q delta charlie Bravo Alpha", Children(p));
    EXPECT_EQ("z y", Children(q));
    EXPECT_TRUE(fx.tree->SortChildren(p, TRUE, TRUE));
    EXPECT_EQ("y z", Children(q));
    // The backward links agree.
    HTREEITEM hLast = fx.tree->GetChildItem(p);
    while (fx.tree->GetNextSiblingItem(hLast) != nullptr)
        hLast = fx.tree->GetNextSiblingItem(hLast);
    EXPECT_EQ("q", fx.Label(hLast));
    // In the descending order before the last sort q came first and had no previous sibling, so a
    // stale backward link would show here.
    EXPECT_EQ("delta", fx.Label(fx.tree->GetPrevSiblingItem(hLast)));
}

TEST_F(TreeSortTest, SortingAnExpandedItemMovesItsRowsAndKeepsTheSelection)
{
    HTREEITEM p = fx.tree->InsertItem("p");
    HTREEITEM c = fx.tree->InsertItem("c", p);
    HTREEITEM b = fx.tree->InsertItem("b", p);
    HTREEITEM a = fx.tree->InsertItem("a", p);
    fx.tree->InsertItem("b1", b);
    fx.tree->Expand(p, TVE_EXPAND);
    fx.tree->Expand(b, TVE_EXPAND);
    EXPECT_EQ("p c b b1 a", fx.Rows());
    // Items c and a sit in rows 1 and 4 and change places in the sort. The same two rows are
    // selected afterwards, so the checks ask the items, and GetSelectedItem must follow c from row
    // 1 to row 4.
    fx.tree->SelectItem(c);
    fx.tree->AddToSelection(a);
    EXPECT_TRUE(fx.tree->SortChildren(p));
    EXPECT_EQ("p a b b1 c", fx.Rows());
    EXPECT_EQ(UINT(TVIS_SELECTED), fx.tree->GetItemState(a, TVIS_SELECTED));
    EXPECT_EQ(UINT(TVIS_SELECTED), fx.tree->GetItemState(c, TVIS_SELECTED));
    EXPECT_EQ(0u, fx.tree->GetItemState(b, TVIS_SELECTED));
    EXPECT_EQ(2, fx.tree->GetSelectedCount());
    EXPECT_EQ(c, fx.tree->GetSelectedItem());
}

// Since p is never expanded, only the child links can change; z stands after p to show that no
// child's row slipped in.
TEST_F(TreeSortTest, SortingACollapsedItemTouchesNoRow)
{
    HTREEITEM p = fx.tree->InsertItem("p");
    fx.tree->InsertItem("b", p);
    fx.tree->InsertItem("a", p);
    HTREEITEM z = fx.tree->InsertItem("z");
    EXPECT_TRUE(fx.tree->SortChildren(p));
    EXPECT_EQ("a b", Children(p));
    EXPECT_EQ("p z", fx.Rows());
    (void)z;
}

// Gets its record of calls through lSort, the address the test puts in TVSORTCB::lParam. The sign
// of the difference gives the order: 3 against 1 returns 2, which puts 3 after 1.
int CALLBACK ByParam(LPARAM lParam1, LPARAM lParam2, LPARAM lSort)
{
    auto* pCalls = reinterpret_cast<std::vector<std::pair<LPARAM, LPARAM>>*>(lSort);
    pCalls->push_back({lParam1, lParam2});
    return (int)(lParam1 - lParam2);
}

TEST_F(TreeSortTest, CallbackSortComparesTheItemsParameters)
{
    HTREEITEM p = fx.tree->InsertItem("p");
    fx.tree->InsertItem(TVIF_TEXT | TVIF_PARAM, "three", 0, 0, 0, 0, 3, p, TVI_LAST);
    fx.tree->InsertItem(TVIF_TEXT | TVIF_PARAM, "one", 0, 0, 0, 0, 1, p, TVI_LAST);
    fx.tree->InsertItem(TVIF_TEXT | TVIF_PARAM, "two", 0, 0, 0, 0, 2, p, TVI_LAST);
    std::vector<std::pair<LPARAM, LPARAM>> calls;
    TVSORTCB sort = {};
    sort.hParent = p;
    sort.lpfnCompare = ByParam;
    sort.lParam = reinterpret_cast<LPARAM>(&calls);
    EXPECT_TRUE(fx.tree->SortChildrenCB(&sort));
    EXPECT_EQ("one two three", Children(p));
    // An empty record would let the loop below pass without checking anything. The range 1 to 3
    // shows that the callback gets the items' lParam values and not their handles.
    ASSERT_FALSE(calls.empty());
    for (const auto& call : calls) {
        EXPECT_GE(call.first, 1);
        EXPECT_LE(call.first, 3);
        EXPECT_GE(call.second, 1);
        EXPECT_LE(call.second, 3);
    }
}

class TreeColumnsTest : public TreeSortTest {
protected:
    // Column 0 is already there for the labels, so the new ones begin at 1. Storage is turned on
    // before any text is set, and q gets its texts while p is collapsed and q has no row.
    void SetUp() override
    {
        fx.tree->InsertColumn(1, "one", LVCFMT_LEFT, 60);
        fx.tree->InsertColumn(2, "two", LVCFMT_LEFT, 60);
        fx.tree->InsertColumn(3, "three", LVCFMT_LEFT, 60);
        ASSERT_NE(nullptr, fx.tree->EnableColumnTexts(TRUE));
        p = fx.tree->InsertItem("p");
        q = fx.tree->InsertItem("q", p);
        for (HTREEITEM h : {p, q}) {
            const std::string name = fx.Label(h);
            for (int c = 1; c <= 3; ++c)
                fx.tree->SetItemText(h, c, (name + std::to_string(c)).c_str());
        }
    }
    // Starts at column 1 and puts a bar between cells, so empty cells still count: q1||q2|q3 is
    // four cells with the second empty.
    std::string Texts(HTREEITEM h)
    {
        std::string s;
        for (int c = 1; c < fx.tree->GetColumnCount(); ++c)
            s += (c > 1 ? "|" : "") + std::string((LPCSTR)fx.tree->GetItemText(h, c));
        return s;
    }
    HTREEITEM p = nullptr;
    HTREEITEM q = nullptr;
};

TEST(TreeOwnerColumns, WithoutStorageTheOwnerSuppliesCellTexts)
{
    TreeFixture fx;
    fx.tree->InsertColumn(1, "one", LVCFMT_LEFT, 60);
    HTREEITEM h = fx.tree->InsertItem(TVIF_TEXT | TVIF_PARAM, "item", 0, 0, 0, 0, 7, TVI_ROOT, TVI_LAST);
    // Column texts are not enabled here, so the tree asks with the list view's LVN_GETDISPINFOA,
    // and the handler writes into the buffer the record supplies, within cchTextMax.
    fx.parent.onNotify = [](NMHDR* pHeader) {
        if (pHeader->code == (UINT)LVN_GETDISPINFOA) {
            NMLVDISPINFOA* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pHeader);
            if ((pInfo->item.mask & LVIF_TEXT) != 0 && pInfo->item.iSubItem == 1)
                lstrcpynA(pInfo->item.pszText, "owner's", pInfo->item.cchTextMax);
        }
    };
    EXPECT_EQ("owner's", std::string((LPCSTR)fx.tree->GetItemText(h, 1)));
    EXPECT_FALSE(fx.tree->UsesColumnTexts());
    std::vector<Note> asked = fx.parent.Of(LVN_GETDISPINFOA);
    ASSERT_FALSE(asked.empty());
}

TEST_F(TreeColumnsTest, TextsAreStoredPerItemAndColumn)
{
    EXPECT_EQ("p1|p2|p3", Texts(p));
    EXPECT_EQ("q1|q2|q3", Texts(q));
    // The columns run from 0 to 3, so 4 is refused, while 0 is accepted and changes the label.
    EXPECT_FALSE(fx.tree->SetItemText(q, 4, "beyond"));
    EXPECT_TRUE(fx.tree->SetItemText(q, 0, "label"));
    EXPECT_EQ("label", fx.Label(q));
}

TEST_F(TreeColumnsTest, RowsShowTheStoredTextsOnceTheParentOpens)
{
    fx.tree->SetItemText(q, 2, "shown");
    fx.tree->Expand(p, TVE_EXPAND);
    const int nRow = fx.tree->RowOfItem(fx.tree->NodeOf(q));
    ASSERT_GE(nRow, 0);
    char buffer[64] = "";
    // The qualified call goes to the base class, which addresses cells by row; the tree's own
    // overload takes an item handle.
    fx.tree->KRXListView::GetItemText(nRow, 2, buffer, sizeof buffer);
    EXPECT_STREQ("shown", buffer);
    // The owner is not asked for texts the storage holds.
    EXPECT_TRUE(fx.parent.Of(LVN_GETDISPINFOA).empty());
}

TEST_F(TreeColumnsTest, CellSetThroughItsRowGoesToTheStorage)
{
    // The label editor sets a cell through the row, as here.
    fx.tree->Expand(p, TVE_EXPAND);
    const int nRow = fx.tree->RowOfItem(fx.tree->NodeOf(q));
    ASSERT_GE(nRow, 0);
    EXPECT_TRUE(fx.tree->KRXListView::SetItemText(nRow, 2, "typed"));
    EXPECT_EQ("q1|typed|q3", Texts(q));
    fx.tree->Expand(p, TVE_COLLAPSE);
    fx.tree->Expand(p, TVE_EXPAND);
    char buffer[64] = "";
    fx.tree->KRXListView::GetItemText(fx.tree->RowOfItem(fx.tree->NodeOf(q)), 2, buffer, sizeof buffer);
    EXPECT_STREQ("typed", buffer) << "rows made again show it";
}

TEST_F(TreeColumnsTest, DeletingAColumnMovesTheLaterTextsLeftForEveryItem)
{
    EXPECT_FALSE(fx.tree->DeleteColumn(0));
    EXPECT_TRUE(fx.tree->DeleteColumn(1));
    EXPECT_EQ(3, fx.tree->GetColumnCount());
    EXPECT_EQ("p2|p3", Texts(p));
    EXPECT_EQ("q2|q3", Texts(q)); // q is collapsed away
    // By now this heading stands at column 2, since the first deletion moved it left.
    EXPECT_TRUE(fx.tree->DeleteColumn("three"));
    EXPECT_EQ("p2", Texts(p));
    EXPECT_FALSE(fx.tree->DeleteColumn(5));
}

TEST_F(TreeColumnsTest, InsertingAColumnMovesEachTextOneColumnRight)
{
    EXPECT_TRUE(fx.tree->InsertColumn(2, "new", LVCFMT_LEFT, 40));
    EXPECT_EQ("p1||p2|p3", Texts(p));
    EXPECT_EQ("q1||q2|q3", Texts(q));
    // Column 0 stays the label column.
    EXPECT_TRUE(fx.tree->InsertColumn(0, "front", LVCFMT_LEFT, 40));
    EXPECT_EQ("", std::string((LPCSTR)fx.tree->GetColumnHeading(0)));
    // The column asked for at 0 went in at 1: the first cell is the new one and p1 moved on to
    // column 2.
    EXPECT_EQ("|p1||p2|p3", Texts(p));
}

TEST_F(TreeColumnsTest, MovingAColumnMovesItsTexts)
{
    // With FALSE the column goes in front of column 3 and so ends at 2: p1|p2|p3 becomes p2|p1|p3.
    EXPECT_TRUE(fx.tree->MoveColumn(1, 3, FALSE));
    EXPECT_EQ("two", std::string((LPCSTR)fx.tree->GetColumnHeading(1)));
    EXPECT_EQ("p2|p1|p3", Texts(p));
    EXPECT_EQ("q2|q1|q3", Texts(q));
}

TEST_F(TreeColumnsTest, DeletedItemsLoseTheirTexts)
{
    fx.tree->DeleteItem(q);
    // Put under the same parent after q is gone, r would show any text that the storage kept for q
    // and handed on.
    HTREEITEM r = fx.tree->InsertItem("r", p);
    EXPECT_EQ("||", Texts(r));
}

} // namespace
