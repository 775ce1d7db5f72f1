// Rows of a tree through the list interface: the rows are the tree's, one
// per displayed item, so inserting or deleting a row there is refused, and
// the tree keeps working as before.
#include "tree_test_support.h"

#include "dib_canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using treetest::TreeFixture;

namespace {

// One way a caller inserts or deletes rows through the list interface;
// answers whether the call reported success.
struct RowChange {
    const char* name;
    // Answers true when the call reports success: an insertion when it returns something other
    // than -1, a deletion when it returns something other than FALSE. The test below expects false
    // from each entry.
    std::function<bool(KRXTreeView&)> change;
};

LVITEMA NewRowRecord(int nRow)
{
    // Static because the record is returned by value and keeps just a pointer to the text; a local
    // array would be gone before the caller inserts the record.
    static char text[] = "new";
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = nRow;
    item.pszText = text;
    item.lParam = 0x5A17;
    return item;
}

const RowChange kChanges[] = {
    {"InsertItem with a text", [](KRXTreeView& t) { return t.InsertItem(1, "new") != -1; }},
    {"InsertItem with an image", [](KRXTreeView& t) { return t.InsertItem(1, "new", 0) != -1; }},
    {"InsertItem by its fields",
     [](KRXTreeView& t) { return t.InsertItem(LVIF_TEXT | LVIF_PARAM, 1, "new", 0, 0, 0, 0x5A17) != -1; }},
    {"InsertItem of a record",
     [](KRXTreeView& t) {
         LVITEMA item = NewRowRecord(1);
         return t.InsertItem(&item) != -1;
     }},
    {"InsertItem past the last row",
     [](KRXTreeView& t) {
         // With the fixture's five rows this asks for index 8, while the last row is 4.
         LVITEMA item = NewRowRecord(t.GetItemCount() + 3);
         return t.InsertItem(&item) != -1;
     }},
    {"InsertItemAfter",
     [](KRXTreeView& t) {
         LVITEMA item = NewRowRecord(2);
         return t.InsertItemAfter(nullptr, &item) != -1;
     }},
    {"InsertItemBefore",
     [](KRXTreeView& t) {
         LVITEMA item = NewRowRecord(2);
         return t.InsertItemBefore(nullptr, &item) != -1;
     }},
    {"InsertItemRecord",
     [](KRXTreeView& t) {
         // A refused record stays with the caller, so it is deleted here. After a success it is
         // left to the tree, and deleting it as well would release it twice.
         KRXListItem* pRecord = new KRXListItem;
         if (t.InsertItemRecord(1, pRecord) != -1)
             return true;
         delete pRecord;
         return false;
     }},
    {"DeleteItem of a row", [](KRXTreeView& t) { return t.DeleteItem(1) != FALSE; }},
    {"DeleteItem of rows", [](KRXTreeView& t) { return t.DeleteItem(1, 3) != FALSE; }},
    {"DeleteItem of the last row", [](KRXTreeView& t) { return t.DeleteItem(t.GetItemCount() - 1) != FALSE; }},
};

// Googletest finds this function by argument lookup and prints the entry's name when a case fails,
// instead of the bytes of the struct.
void PrintTo(const RowChange& change, std::ostream* pStream)
{
    *pStream << change.name;
}

class TreeListRowsTest : public testing::TestWithParam<RowChange> {
protected:
    // p (open): c, b, a, each with one child;  q
    TreeListRowsTest()
    {
        p = fx.tree->InsertItem("p");
        c = Child("c");
        b = Child("b");
        a = Child("a");
        q = fx.tree->InsertItem("q");
        // Only p is opened, so c1, b1 and a1 exist without rows: five rows (p, c, b, a, q) for
        // eight items.
        fx.tree->Expand(p, TVE_EXPAND);
        fx.tree->SelectItem(b);
    }
    HTREEITEM Child(const char* label)
    {
        HTREEITEM h = fx.tree->InsertItem(label, p);
        fx.tree->InsertItem((std::string(label) + "1").c_str(), h);
        return h;
    }
    // Draws the whole client area straight into a bitmap, so the drawing code runs without waiting
    // for a paint message.
    void Paint()
    {
        CRect client;
        fx.tree->GetClientRect(&client);
        DibCanvas canvas(client.Width(), client.Height(), RGB(1, 2, 3));
        fx.tree->Paint(CDC::FromHandle(canvas.dc()));
    }
    size_t CountOf(UINT code) { return fx.parent.Of(code).size(); }

    TreeFixture fx{TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT};
    HTREEITEM p = nullptr, a = nullptr, b = nullptr, c = nullptr, q = nullptr;
};

TEST_P(TreeListRowsTest, IsRefusedAndTheTreeKeepsItsRows)
{
    ASSERT_EQ("p c b a q", fx.Rows());
    // Building the tree and selecting b may have left notes; dropping them makes the counts below
    // concern the attempted change alone.
    fx.parent.Clear();
    EXPECT_FALSE(GetParam().change(*fx.tree));
    EXPECT_EQ("p c b a q", fx.Rows());
    EXPECT_EQ(5, fx.tree->GetItemCount());
    // GetCount counts items, shown or not, where GetItemCount counts rows, so the two figures
    // together show that no hidden child was lost either.
    EXPECT_EQ(8u, fx.tree->GetCount());
    EXPECT_EQ(b, fx.tree->GetSelectedItem());
    EXPECT_EQ(0u, CountOf((UINT)LVN_DELETEITEM));
    EXPECT_EQ(0u, CountOf((UINT)LVN_INSERTITEM));
    EXPECT_EQ(0u, CountOf((UINT)TVN_DELETEITEMA));

    // Rows still follow the items: expanding, deleting, reading and
    // clicking reach the items they show.
    Paint();
    EXPECT_TRUE(fx.tree->Expand(b, TVE_EXPAND));
    EXPECT_EQ("p c b b1 a q", fx.Rows());
    // Passing an HTREEITEM picks the tree's own deletion, which must still work after the
    // deletions by row number were refused. It takes c1 along with c.
    EXPECT_TRUE(fx.tree->DeleteItem(c));
    EXPECT_EQ("p b b1 a q", fx.Rows());
    EXPECT_EQ(a, fx.tree->GetNextVisibleItem(fx.tree->GetNextVisibleItem(b)));
    Paint();
    CRect label;
    // The row is looked up afresh because both steps above moved it: a was row 3, went to 4 when
    // b1 appeared, and came back to 3 when c went.
    ASSERT_TRUE(fx.tree->GetSubItemRect(fx.tree->RowOfItem(fx.tree->NodeOf(a)), 0, &label, LVIR_LABEL));
    const LPARAM point = MAKELPARAM(label.left + 2, label.CenterPoint().y);
    fx.tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    fx.tree->SendMessage(WM_LBUTTONUP, 0, point);
    EXPECT_EQ(a, fx.tree->GetSelectedItem());
    // a is closed, so a1 has no row and the next row down is q.
    fx.tree->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(q, fx.tree->GetSelectedItem());
}

INSTANTIATE_TEST_SUITE_P(ListRowChanges, TreeListRowsTest, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<RowChange>& info) {
                             return treetest::TestNameOf(info.param.name);
                         });

} // namespace
