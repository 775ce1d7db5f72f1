// Texts of any length through the list body's text reads and label edits,
// and texts for cells an item does not have.
#include "list_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace listtest;

namespace {

// A text of the given length whose every position differs from its
// neighbours, so that a cut or a shift shows.
std::string LongText(int nLength)
{
    std::string text;
    // The letters run from a to z and start again, so position 25 is 'z' and position 26 is 'a'.
    // Length 0 gives an empty string.
    for (int i = 0; i < nLength; ++i)
        text += (char)('a' + i % 26);
    return text;
}

std::string ReadBack(KRXListClient& client, int nItem, int nSubItem)
{
    CString text;
    client.GetItemText(text, nItem, nSubItem);
    return std::string(text);
}

// The parameter is the text length. googletest builds a new fixture for each test and length, so
// an edit in one run does not reach the next.
class ListLongText : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        CreateReport(list, parent, 300, 200, LVS_EDITLABELS | LVS_NOLABELWRAP);
        list.AddColumn("Name", LVCFMT_LEFT, 120);
        list.AddColumn("Note", LVCFMT_LEFT, 120);
        AddRows(list, 3);
        SetCellText(list, 1, 1, "note");
    }

    // Edits the cell as a user does and presses Enter.
    void EditAndCommit(int nItem, int nColumn, const std::string& text)
    {
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(nullptr, list.EditLabel(nItem, nColumn));
        CEdit* pEditor = list.GetEditControl();
        // Zero asks the edit control for its largest limit rather than a fixed number of
        // characters.
        pEditor->SetLimitText(0);
        pEditor->SetWindowText(text.c_str());
        // Hands the list the message an edit control sends its parent about changed text: the id
        // and EN_UPDATE packed in wParam, the editor's handle in lParam.
        list.SendMessage(WM_COMMAND, MAKEWPARAM(KRXLIST_ID_EDIT, EN_UPDATE), (LPARAM)pEditor->m_hWnd);
        pEditor->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
        Pump();
        // The editor object outlives its window, so the end of the edit shows as a null handle.
        ASSERT_EQ(nullptr, list.GetEditControl()->m_hWnd);
    }

    // Members are destroyed in reverse order, so the list goes while its parent window still
    // exists.
    ListParent parent;
    TestList list;
};

TEST_P(ListLongText, StoredTextsAreReadWhole)
{
    const std::string text = LongText(GetParam());
    ASSERT_TRUE(list.SetItemText(0, 0, text.c_str()));
    ASSERT_TRUE(list.SetItemText(1, 1, text.c_str()));
    EXPECT_EQ(text, ReadBack(list, 0, 0));
    EXPECT_EQ(text, ReadBack(list, 1, 1));
}

TEST_P(ListLongText, ParentsOwnTextIsReadWhole)
{
    const std::string text = LongText(GetParam());
    list.SetItemText(2, 0, LPSTR_TEXTCALLBACK);
    // The answer points pszText at the parent's own string instead of filling the buffer it was
    // offered, so cchTextMax does not bound the length.
    parent.answer = [&text](NMHDR* pHeader) -> LRESULT {
        if (pHeader->code == (UINT)LVN_GETDISPINFOA)
            reinterpret_cast<NMLVDISPINFOA*>(pHeader)->item.pszText = const_cast<char*>(text.c_str());
        return 0;
    };
    EXPECT_EQ(text, ReadBack(list, 2, 0));
}

TEST_P(ListLongText, CommittedLabelEditKeepsTheWholeText)
{
    const std::string text = LongText(GetParam());
    parent.answer = [](NMHDR* pHeader) -> LRESULT { return pHeader->code == (UINT)LVN_ENDLABELEDITA ? 1 : 0; };
    EditAndCommit(1, 0, text);
    EditAndCommit(1, 1, text);
    // The parent copied the text into its note during the notification, so it can be compared
    // after the editor has closed.
    const std::vector<Note> ended = parent.Of(LVN_ENDLABELEDITA);
    ASSERT_EQ(2u, ended.size());
    EXPECT_EQ(text, ended[0].text) << "the parent is told the whole text";
    EXPECT_EQ(text, ReadBack(list, 1, 0));
    EXPECT_EQ(text, ReadBack(list, 1, 1));
}

TEST_P(ListLongText, EditorOpensWithTheWholeText)
{
    const std::string text = LongText(GetParam());
    list.SetItemText(0, 0, text.c_str());
    ASSERT_NE(nullptr, list.EditLabel(0, 0));
    CString shown;
    list.GetEditControl()->GetWindowText(shown);
    EXPECT_EQ(text, std::string(shown));
    list.EndLabelEdit(FALSE);
    EXPECT_EQ(text, ReadBack(list, 0, 0)) << "a cancelled edit restores the whole text";
}

// 0 covers the empty text. 2047, 2048 and 2049 letters take 2048, 2049 and 2050 bytes with the
// terminating null, so both sides of 2048 are tried either way it is counted.
INSTANTIATE_TEST_SUITE_P(Lengths, ListLongText, ::testing::Values(0, 2047, 2048, 2049, 5000, 20000));

// A parent that rewrites a long committed text gets what it wrote.
TEST(ListLongTextRewrite, ParentRewritesIntoTheCopyOfALongText)
{
    ListParent parent;
    TestList list;
    CreateReport(list, parent, 300, 200, LVS_EDITLABELS | LVS_NOLABELWRAP);
    list.AddColumn("Name", LVCFMT_LEFT, 120);
    AddRows(list, 1);
    const std::string text = LongText(3000);
    int nSize = 0;
    parent.answer = [&nSize](NMHDR* pHeader) -> LRESULT {
        if (pHeader->code != (UINT)LVN_ENDLABELEDITA)
            return 0;
        NMLVDISPINFOA* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pHeader);
        nSize = pInfo->item.cchTextMax;
        // Index 2999 holds the last of the 3000 letters, a 'j' because 2999 % 26 is 9. The null
        // after it stays in place.
        pInfo->item.pszText[2999] = '!';
        return TRUE;
    };
    ASSERT_NE(nullptr, list.EditLabel(0, 0));
    list.GetEditControl()->SetWindowText(text.c_str());
    EXPECT_TRUE(list.EndLabelEdit(TRUE));
    // 3000 letters and the null need 3001 bytes, so the parent must be told of at least that much
    // room.
    EXPECT_LE(3001, nSize);
    EXPECT_EQ(text.substr(0, 2999) + "!", ReadBack(list, 0, 0));
}

// Texts for cells the item does not have: refused, nothing changed.
struct MissingCell {
    int item;
    int subItem;
};

class ListMissingCell : public ::testing::TestWithParam<MissingCell> {};

TEST_P(ListMissingCell, TextIsRefusedAndNothingChanges)
{
    ListParent parent;
    TestList list;
    CreateReport(list, parent, 300, 200);
    list.AddColumn("Name", LVCFMT_LEFT, 120);
    list.AddColumn("Note", LVCFMT_LEFT, 120);
    AddRows(list, 2);
    SetCellText(list, 0, 1, "note 0");
    SetCellText(list, 1, 1, "note 1");

    const MissingCell cell = GetParam();
    EXPECT_FALSE(list.SetItemText(cell.item, cell.subItem, "lost"));
    EXPECT_FALSE(list.SetItem(cell.item, cell.subItem, LVIF_TEXT, "lost", 0, 0, 0, 0));
    for (int nItem = 0; nItem < 2; ++nItem) {
        EXPECT_EQ("Item " + std::to_string(nItem), ReadBack(list, nItem, 0));
        EXPECT_EQ("note " + std::to_string(nItem), ReadBack(list, nItem, 1));
    }
    EXPECT_EQ("", ReadBack(list, cell.item, cell.subItem));
}

// The list has rows 0 and 1 and columns 0 and 1. Three cases lie past the last column, one before
// the first, one past the last row and one before the first.
INSTANTIATE_TEST_SUITE_P(Cells, ListMissingCell,
                         ::testing::Values(MissingCell{0, 2}, MissingCell{1, 2}, MissingCell{1, 7},
                                           MissingCell{0, -1}, MissingCell{2, 0}, MissingCell{-1, 1}));

} // namespace
