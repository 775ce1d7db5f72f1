// A row's value written through the list interface of a tree: it is the
// item's own value, read back as such through either interface, and the
// row keeps showing its item while it is painted, clicked, expanded and
// sorted.
#include "tree_test_support.h"

#include "dib_canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using treetest::TreeFixture;

namespace {

// One way a caller writes a row's value through the list interface.
struct RowValueWrite {
    const char* name;
    std::function<BOOL(KRXTreeView&, int nRow, LPARAM value)> write;
};

// A list record that writes the row's value.
LVITEMA ValueRecord(int nRow, LPARAM value)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nRow;
    item.lParam = value;
    return item;
}

const RowValueWrite kWrites[] = {
    {"SetItemData", [](KRXTreeView& t, int nRow, LPARAM value) { return t.SetItemData(nRow, value); }},
    {"SetItem LVIF_PARAM",
     [](KRXTreeView& t, int nRow, LPARAM value) {
         LVITEMA item = ValueRecord(nRow, value);
         return t.SetItem(&item, TRUE);
     }},
    {"SetItem with the label and a list state",
     [](KRXTreeView& t, int nRow, LPARAM value) {
         char label[64] = "";
         t.GetItemText(nRow, 0, label, sizeof label);
         LVITEMA item = ValueRecord(nRow, value);
         item.mask |= LVIF_TEXT | LVIF_STATE;
         item.pszText = label;
         item.state = LVIS_FOCUSED;
         item.stateMask = LVIS_FOCUSED;
         return t.SetItem(&item, TRUE);
     }},
    {"SetItem of a cell",
     [](KRXTreeView& t, int nRow, LPARAM value) {
         char text[] = "cell";
         LVITEMA item = ValueRecord(nRow, value);
         item.mask |= LVIF_TEXT;
         item.iSubItem = 1;
         item.pszText = text;
         return t.SetItem(&item, TRUE);
     }},
    {"SetItem by its fields",
     [](KRXTreeView& t, int nRow, LPARAM value) { return t.SetItem(nRow, 0, LVIF_PARAM, nullptr, 0, 0, 0, value); }},
};

void PrintTo(const RowValueWrite& write, std::ostream* pStream)
{
    *pStream << write.name;
}

class TreeRowValueTest : public testing::TestWithParam<RowValueWrite> {
protected:
    // p (open): c, b, a, each with one child;  q
    TreeRowValueTest()
    {
        fx.tree->InsertColumn(1, "info", LVCFMT_LEFT, 60);
        p = fx.tree->InsertItem("p");
        c = Child("c", 3);
        b = Child("b", 2);
        a = Child("a", 1);
        q = fx.tree->InsertItem("q");
        fx.tree->Expand(p, TVE_EXPAND);
    }
    HTREEITEM Child(const char* label, LPARAM value)
    {
        HTREEITEM h = fx.tree->InsertItem(TVIF_TEXT | TVIF_PARAM, label, 0, 0, 0, 0, value, p, TVI_LAST);
        fx.tree->InsertItem((std::string(label) + "1").c_str(), h);
        return h;
    }
    int Row(HTREEITEM h) { return fx.tree->RowOfItem(fx.tree->NodeOf(h)); }
    void Paint()
    {
        CRect client;
        fx.tree->GetClientRect(&client);
        DibCanvas canvas(client.Width(), client.Height(), RGB(1, 2, 3));
        fx.tree->Paint(CDC::FromHandle(canvas.dc()));
    }
    // The item's value, through the tree and through its row and cell.
    void ExpectValue(HTREEITEM h, LPARAM value)
    {
        EXPECT_EQ((DWORD_PTR)value, fx.tree->GetItemData(h));
        const int nRow = Row(h);
        ASSERT_GE(nRow, 0);
        EXPECT_EQ(value, fx.tree->GetItemData(nRow));
        for (int nSubItem : {0, 1}) {
            LVITEMA item = ValueRecord(nRow, 0);
            item.iSubItem = nSubItem;
            ASSERT_TRUE(fx.tree->GetItem(&item, TRUE, TRUE));
            EXPECT_EQ(value, item.lParam) << "sub-item " << nSubItem;
        }
    }

    TreeFixture fx{TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, KTX_HEADER};
    HTREEITEM p = nullptr, a = nullptr, b = nullptr, c = nullptr, q = nullptr;
};

TEST_P(TreeRowValueTest, TheValueIsTheItemsAndTheRowKeepsShowingIt)
{
    // A value that is no address of anything, as a program's data often is.
    const LPARAM value = 0x5A17;
    ASSERT_EQ("p c b a q", fx.Rows());
    EXPECT_TRUE(GetParam().write(*fx.tree, Row(b), value));
    ExpectValue(b, value);
    EXPECT_EQ("p c b a q", fx.Rows());

    Paint();
    CRect label;
    ASSERT_TRUE(fx.tree->GetSubItemRect(Row(b), 0, &label, LVIR_LABEL));
    UINT flags = 0;
    EXPECT_EQ(b, fx.tree->HitTest(label.left + 2, label.CenterPoint().y, &flags));
    fx.tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(label.left + 2, label.CenterPoint().y));
    fx.tree->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(label.left + 2, label.CenterPoint().y));
    EXPECT_EQ(b, fx.tree->GetSelectedItem());

    EXPECT_TRUE(fx.tree->Expand(b, TVE_EXPAND));
    EXPECT_EQ("p c b b1 a q", fx.Rows());
    Paint();

    // Sorting points the rows at other items: the values stay with theirs.
    EXPECT_TRUE(fx.tree->SortChildren(p));
    EXPECT_EQ("p a b b1 c q", fx.Rows());
    Paint();
    ExpectValue(b, value);
    ExpectValue(a, 1);
    ExpectValue(c, 3);
    EXPECT_EQ(b, fx.tree->GetSelectedItem());
    EXPECT_EQ("b", fx.Label(b));
}

// The caller's comparison is handed the values written through the rows.
TEST_P(TreeRowValueTest, CallbackSortComparesTheValuesWrittenThroughTheRows)
{
    EXPECT_TRUE(GetParam().write(*fx.tree, Row(a), 30));
    EXPECT_TRUE(GetParam().write(*fx.tree, Row(b), 10));
    EXPECT_TRUE(GetParam().write(*fx.tree, Row(c), 20));
    TVSORTCB sort = {};
    sort.hParent = p;
    sort.lpfnCompare = [](LPARAM first, LPARAM second, LPARAM) { return (int)(first - second); };
    EXPECT_TRUE(fx.tree->SortChildrenCB(&sort));
    EXPECT_EQ("p b c a q", fx.Rows());
    Paint();
    ExpectValue(a, 30);
    ExpectValue(b, 10);
    ExpectValue(c, 20);
}

// A write through a row that does not exist changes nothing.
TEST_P(TreeRowValueTest, ARowThatDoesNotExistTakesNoValue)
{
    EXPECT_FALSE(GetParam().write(*fx.tree, fx.tree->GetItemCount(), 99));
    EXPECT_FALSE(GetParam().write(*fx.tree, -1, 99));
    EXPECT_EQ("p c b a q", fx.Rows());
    ExpectValue(a, 1);
    ExpectValue(b, 2);
    ExpectValue(c, 3);
}

INSTANTIATE_TEST_SUITE_P(ListWrites, TreeRowValueTest, testing::ValuesIn(kWrites),
                         [](const testing::TestParamInfo<RowValueWrite>& info) {
                             return treetest::TestNameOf(info.param.name);
                         });

} // namespace
