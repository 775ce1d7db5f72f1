// The list notifications a tree sends about its rows (cell texts and states
// asked of the owner, edits of further columns) carry the item's own value,
// as the tree-view notifications about the item do.
#include "tree_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using treetest::TreeFixture;

namespace {

// A value that is no address of anything, as a program's data often is.
const LPARAM kValueOfB = 0x5A17;

// The item value of every list-view display-information record the owner
// received, by code.
struct ListRecords {
    std::vector<LPARAM> asked;
    std::vector<LPARAM> begun;
    std::vector<LPARAM> ended;
};

class TreeListNotifyTest : public testing::Test {
protected:
    // a;  b (value kValueOfB): b1;  c. Columns "Name" and "Note"; the owner
    // supplies the cells of "Note".
    TreeListNotifyTest()
    {
        fx.tree->SetColumnWidth(0, 120);
        fx.tree->InsertColumn(1, "Note", LVCFMT_LEFT, 120);
        a = fx.tree->InsertItem(TVIF_TEXT | TVIF_PARAM, "a", 0, 0, 0, 0, 1, TVI_ROOT, TVI_LAST);
        b = fx.tree->InsertItem(TVIF_TEXT | TVIF_PARAM, "b", 0, 0, 0, 0, kValueOfB, TVI_ROOT, TVI_LAST);
        fx.tree->InsertItem("b1", b);
        fx.tree->InsertItem(TVIF_TEXT | TVIF_PARAM, "c", 0, 0, 0, 0, 3, TVI_ROOT, TVI_LAST);
        fx.parent.onNotify = [this](NMHDR* pHeader) { Record(pHeader); };
    }

    void Record(NMHDR* pHeader)
    {
        NMLVDISPINFOA* pRecord = reinterpret_cast<NMLVDISPINFOA*>(pHeader);
        if (pHeader->code == (UINT)LVN_GETDISPINFOA) {
            records.asked.push_back(pRecord->item.lParam);
            if ((pRecord->item.mask & LVIF_TEXT) != 0)
                pRecord->item.pszText = const_cast<char*>("supplied");
        } else if (pHeader->code == (UINT)LVN_BEGINLABELEDITA) {
            records.begun.push_back(pRecord->item.lParam);
        } else if (pHeader->code == (UINT)LVN_ENDLABELEDITA) {
            records.ended.push_back(pRecord->item.lParam);
        }
    }

    int Row(HTREEITEM h) { return fx.tree->RowOfItem(fx.tree->NodeOf(h)); }

    TreeFixture fx{TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS, KTX_HEADER};
    HTREEITEM a = nullptr, b = nullptr;
    ListRecords records;
};

// One way a caller makes the tree ask its owner about b's row.
struct RowQuestion {
    const char* name;
    std::function<void(KRXTreeView&, HTREEITEM hB, int nRowOfB)> ask;
};

const RowQuestion kQuestions[] = {
    {"the text of a further column", [](KRXTreeView& t, HTREEITEM hB, int) { t.GetItemText(hB, 1); }},
    {"a cell's text through the row",
     [](KRXTreeView& t, HTREEITEM, int nRow) {
         char buffer[64] = "";
         t.GetItemText(nRow, 1, buffer, sizeof buffer);
     }},
    {"a list state the owner keeps",
     [](KRXTreeView& t, HTREEITEM, int nRow) {
         t.SetCallbackMask(LVIS_FOCUSED);
         t.GetItemState(nRow, LVIS_FOCUSED);
     }},
    {"a cell's text and the value",
     [](KRXTreeView& t, HTREEITEM, int nRow) {
         char buffer[64] = "";
         LVITEMA item = {};
         item.mask = LVIF_TEXT | LVIF_PARAM;
         item.iItem = nRow;
         item.iSubItem = 1;
         item.pszText = buffer;
         item.cchTextMax = sizeof buffer;
         t.GetItem(&item, TRUE, TRUE);
     }},
};

void PrintTo(const RowQuestion& question, std::ostream* pStream)
{
    *pStream << question.name;
}

class TreeListAskTest : public TreeListNotifyTest, public testing::WithParamInterface<RowQuestion> {};

TEST_P(TreeListAskTest, TheOwnerIsAskedWithTheItemsValue)
{
    GetParam().ask(*fx.tree, b, Row(b));
    ASSERT_FALSE(records.asked.empty());
    for (LPARAM value : records.asked)
        EXPECT_EQ(kValueOfB, value);
}

INSTANTIATE_TEST_SUITE_P(Questions, TreeListAskTest, testing::ValuesIn(kQuestions),
                         [](const testing::TestParamInfo<RowQuestion>& info) {
                             return treetest::TestNameOf(info.param.name);
                         });

// Painting asks the owner for every row's cell, each with its own item's
// value.
TEST_F(TreeListNotifyTest, PaintingAsksForEachCellWithItsItemsValue)
{
    fx.tree->Expand(b, TVE_EXPAND);
    fx.tree->SetItemData(fx.tree->GetChildItem(b), 21);
    records.asked.clear();
    fx.tree->Invalidate();
    fx.tree->UpdateWindow();
    const std::set<LPARAM> asked(records.asked.begin(), records.asked.end());
    EXPECT_EQ((std::set<LPARAM>{1, kValueOfB, 21, 3}), asked);
}

// A user edits b's "Note" cell: clicks it on the selected row, presses F2,
// types and presses Return.
TEST_F(TreeListNotifyTest, EditingACellTellsTheItemsValue)
{
    fx.tree->SelectItem(b);
    CRect cell;
    ASSERT_TRUE(fx.tree->GetSubItemRect(Row(b), 1, &cell, LVIR_LABEL));
    const LPARAM point = MAKELPARAM(cell.left + 4, cell.CenterPoint().y);
    fx.tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    fx.tree->SendMessage(WM_LBUTTONUP, 0, point);
    fx.tree->SendMessage(WM_KEYDOWN, VK_F2, 1);
    CWnd* pEdit = fx.tree->GetEditControl();
    ASSERT_NE(nullptr, pEdit->GetSafeHwnd()) << "F2 opens the editor on the cell";
    ASSERT_EQ(std::vector<LPARAM>{kValueOfB}, records.begun);

    fx.parent.answers[LVN_ENDLABELEDITA] = 1;
    pEdit->SendMessage(EM_SETSEL, 0, -1);
    for (char ch : std::string("typed"))
        pEdit->SendMessage(WM_CHAR, (WPARAM)ch, 1);
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(nullptr, fx.tree->GetEditControl()->GetSafeHwnd());
    EXPECT_EQ(std::vector<LPARAM>{kValueOfB}, records.ended);
    EXPECT_EQ(kValueOfB, (LPARAM)fx.tree->GetItemData(b));
    EXPECT_EQ(b, fx.tree->GetSelectedItem());
}

} // namespace
