// Labels and column texts of any length in a tree: read, supplied by the
// owner, and edited in place (committed and cancelled), each kept whole.
#include "tree_test_support.h"

#include <gtest/gtest.h>

#include <string>

using treetest::Note;
using treetest::TreeFixture;

namespace {

// A text of the given length whose every position differs from its
// neighbours, so that a cut or a shift shows; the first letter tells texts
// of the same length apart.
std::string LongText(int nLength, char first = 'a')
{
    std::string text;
    for (int i = 0; i < nLength; ++i)
        text += (char)('a' + (first - 'a' + i) % 26);
    return text;
}

class TreeLongText : public testing::TestWithParam<int> {
protected:
    // a (open): a1;  b;  c, whose label the owner supplies. Columns "Name"
    // and "Note".
    TreeLongText()
    {
        fx.tree->SetColumnWidth(0, 120);
        fx.tree->InsertColumn(1, "Note", LVCFMT_LEFT, 120);
        a = fx.tree->InsertItem("a");
        a1 = fx.tree->InsertItem("a1", a);
        b = fx.tree->InsertItem("b");
        c = fx.tree->InsertItem(LPSTR_TEXTCALLBACK);
        fx.tree->Expand(a, TVE_EXPAND);
    }

    // Opens the editor on the item's cell, replaces its text as typing
    // does, and presses the key.
    void EditAndPress(HTREEITEM h, int nColumn, const std::string& text, UINT vk)
    {
        CEdit* pEdit = fx.tree->EditLabel(h, nColumn);
        ASSERT_NE(nullptr, pEdit);
        ASSERT_NE(nullptr, pEdit->GetSafeHwnd());
        pEdit->SetLimitText(0);
        pEdit->SetWindowText(text.c_str());
        fx.tree->SendMessage(WM_COMMAND, MAKEWPARAM(KRXLIST_ID_EDIT, EN_UPDATE), (LPARAM)pEdit->m_hWnd);
        pEdit->SendMessage(WM_KEYDOWN, vk, 1);
        ASSERT_EQ(nullptr, fx.tree->GetEditControl()->GetSafeHwnd());
    }

    // The text the editor shows when it opens on the cell; the edit is then
    // cancelled.
    std::string Shown(HTREEITEM h, int nColumn)
    {
        CEdit* pEdit = fx.tree->EditLabel(h, nColumn);
        if (pEdit == nullptr)
            return "(no editor)";
        CString shown;
        pEdit->GetWindowText(shown);
        pEdit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
        return std::string(shown);
    }

    std::string Text(HTREEITEM h, int nColumn) { return std::string(fx.tree->GetItemText(h, nColumn)); }

    // The owner supplies c's label, and the further cells when the tree
    // keeps no column texts.
    void SupplyTexts(const std::string& label, const std::string& cell)
    {
        fx.parent.onNotify = [this, label, cell](NMHDR* pHeader) {
            if (pHeader->code == (UINT)TVN_GETDISPINFOA) {
                TVITEMA& item = reinterpret_cast<NMTVDISPINFOA*>(pHeader)->item;
                if (item.hItem == c && (item.mask & TVIF_TEXT) != 0)
                    item.pszText = const_cast<char*>(label.c_str());
            }
            if (pHeader->code == (UINT)LVN_GETDISPINFOA) {
                LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(pHeader)->item;
                if (item.iSubItem == 1 && (item.mask & LVIF_TEXT) != 0)
                    item.pszText = const_cast<char*>(cell.c_str());
            }
        };
    }

    TreeFixture fx{TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS, KTX_HEADER};
    HTREEITEM a = nullptr, a1 = nullptr, b = nullptr, c = nullptr;
};

TEST_P(TreeLongText, LabelsAreReadWhole)
{
    const std::string text = LongText(GetParam());
    ASSERT_TRUE(fx.tree->SetItemText(a, 0, text.c_str()));
    ASSERT_TRUE(fx.tree->SetItemText(a1, 0, text.c_str()));
    HTREEITEM d = fx.tree->InsertItem(text.c_str(), b);
    EXPECT_EQ(text, Text(a, 0));
    EXPECT_EQ(text, Text(a1, 0));
    EXPECT_EQ(text, Text(d, 0)) << "an item without a row";
    EXPECT_EQ(text, Shown(a, 0));
}

TEST_P(TreeLongText, OwnersLabelIsReadAndCommittedWhole)
{
    const std::string label = LongText(GetParam());
    SupplyTexts(label, "");
    EXPECT_EQ(label, Text(c, 0));
    EXPECT_EQ(label, Shown(c, 0));

    const std::string typed = LongText(GetParam(), 'q');
    fx.parent.answers[TVN_ENDLABELEDITA] = 1;
    fx.parent.Clear();
    EditAndPress(c, 0, typed, VK_RETURN);
    const std::vector<Note> ended = fx.parent.Of(TVN_ENDLABELEDITA);
    ASSERT_EQ(1u, ended.size());
    EXPECT_EQ(typed, ended[0].text);
    const std::vector<Note> told = fx.parent.Of(TVN_SETDISPINFOA);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(typed, told.back().text) << "the owner is given the whole label to keep";
}

TEST_P(TreeLongText, CommittedEditKeepsTheWholeText)
{
    const std::string typed = LongText(GetParam(), 'k');
    fx.tree->EnableColumnTexts(TRUE);
    fx.parent.answers[TVN_ENDLABELEDITA] = 1;
    fx.parent.answers[LVN_ENDLABELEDITA] = 1;
    EditAndPress(b, 0, typed, VK_RETURN);
    const std::vector<Note> ended = fx.parent.Of(TVN_ENDLABELEDITA);
    ASSERT_EQ(1u, ended.size());
    EXPECT_EQ(typed, ended[0].text) << "the owner is told the whole text";
    EXPECT_EQ(typed, Text(b, 0));
    EXPECT_EQ(1u, fx.parent.Of(0).size()) << "the registered message follows";

    EditAndPress(b, 1, typed, VK_RETURN);
    EXPECT_EQ(typed, Text(b, 1));
    EXPECT_EQ(typed, Shown(b, 1));
}

TEST_P(TreeLongText, CancelledEditKeepsTheWholeText)
{
    const std::string text = LongText(GetParam());
    fx.tree->EnableColumnTexts(TRUE);
    ASSERT_TRUE(fx.tree->SetItemText(b, 0, text.c_str()));
    ASSERT_TRUE(fx.tree->SetItemText(b, 1, text.c_str()));
    fx.parent.answers[TVN_ENDLABELEDITA] = 1;
    fx.parent.answers[LVN_ENDLABELEDITA] = 1;
    for (int nColumn : {0, 1}) {
        EditAndPress(b, nColumn, "typed", VK_ESCAPE);
        EXPECT_EQ(text, Text(b, nColumn)) << "column " << nColumn;
    }
    EXPECT_TRUE(fx.parent.Of(0).empty());
}

TEST_P(TreeLongText, ColumnTextsAreReadWhole)
{
    const std::string text = LongText(GetParam());
    // Kept by the tree, also for an item without a row.
    fx.tree->EnableColumnTexts(TRUE);
    ASSERT_TRUE(fx.tree->SetItemText(b, 1, text.c_str()));
    ASSERT_TRUE(fx.tree->SetItemText(a1, 1, text.c_str()));
    fx.tree->Expand(a, TVE_COLLAPSE);
    EXPECT_EQ(text, Text(b, 1));
    EXPECT_EQ(text, Text(a1, 1));
    CString cell;
    fx.tree->KRXListView::GetItemText(cell, fx.tree->RowOfItem(fx.tree->NodeOf(b)), 1);
    EXPECT_EQ(text, std::string(cell)) << "through the row";

    // Supplied by the owner.
    fx.tree->EnableColumnTexts(FALSE);
    const std::string supplied = LongText(GetParam(), 'm');
    SupplyTexts("", supplied);
    EXPECT_EQ(supplied, Text(b, 1));
}

INSTANTIATE_TEST_SUITE_P(Lengths, TreeLongText, testing::Values(0, 2047, 2048, 2049, 5000, 20000));

// An owner that rewrites a long committed label gets what it wrote.
TEST(TreeLongTextRewrite, OwnerRewritesIntoTheCopyOfALongLabel)
{
    TreeFixture fx(TVS_EDITLABELS);
    HTREEITEM a = fx.tree->InsertItem("a");
    const std::string text = LongText(3000);
    int nSize = 0;
    fx.parent.answers[TVN_ENDLABELEDITA] = 1;
    fx.parent.onNotify = [&nSize](NMHDR* pHeader) {
        if (pHeader->code != (UINT)TVN_ENDLABELEDITA)
            return;
        TVITEMA& item = reinterpret_cast<NMTVDISPINFOA*>(pHeader)->item;
        nSize = item.cchTextMax;
        item.pszText[2999] = '!';
    };
    CEdit* pEdit = fx.tree->EditLabel(a);
    ASSERT_NE(nullptr, pEdit);
    pEdit->SetLimitText(0);
    pEdit->SetWindowText(text.c_str());
    EXPECT_TRUE(fx.tree->EndLabelEdit(TRUE));
    EXPECT_LE(3001, nSize);
    EXPECT_EQ(text.substr(0, 2999) + "!", std::string(fx.tree->GetItemText(a)));
}

} // namespace
