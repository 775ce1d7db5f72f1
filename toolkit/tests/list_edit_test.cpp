// Label editing of the list body with the notifications its parent gets,
// and the tip over clipped labels.
#include "list_test_support.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace {

// A report list with editable, unwrapped labels and five rows, "Item 0" to "Item 4". Its parent
// records the notifications, and each test sets the parent's answer, which decides whether an edit
// may begin and whether its text is kept.
class ListEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without wrapping the editor has a single line, so Enter ends the edit. With wrapping it
        // would break the line.
        CreateReport(list, parent, 300, 200, LVS_EDITLABELS | LVS_NOLABELWRAP);
        list.AddColumn("Name", LVCFMT_LEFT, 120);
        AddRows(list, 5);
        // A value no other row has, so that a notification can be shown to carry the data of the
        // edited row.
        list.SetItemData(2, 0x77);
    }

    CEdit* Editor() { return list.GetEditControl(); }
    bool EditorOpen() { return list.GetEditControl()->m_hWnd != nullptr; }
    std::string EditorText()
    {
        CString text;
        Editor()->GetWindowText(text);
        return std::string(text);
    }
    // Types into the editor as a user does: the editor tells the list.
    void Type(const char* text)
    {
        Editor()->SetWindowText(text);
        // The list copies the editor's text into the row on this notice, so it is sent explicitly
        // and the row is up to date when Type returns.
        list.SendMessage(WM_COMMAND, MAKEWPARAM(KRXLIST_ID_EDIT, EN_UPDATE), (LPARAM)Editor()->m_hWnd);
    }
    void EditorKey(UINT vk)
    {
        Editor()->SendMessage(WM_KEYDOWN, vk, 1);
        // Lets whatever the key has posted take effect before the caller looks at the result.
        Pump();
    }
    std::string Text(int nItem, int nSubItem = 0)
    {
        char buffer[64] = "";
        list.GetItemText(nItem, nSubItem, buffer, sizeof buffer);
        return buffer;
    }
    // Holds while the list is unscrolled and rows are one line high: row 2 starts 32 pixels below
    // the header.
    int RowTop(int nItem) { return list.HeaderHeight() + 16 * nItem; }

    ListParent parent;
    TestList list;
};

// Follows one opening from selection to notification. "Item 2" has six characters, so a selection
// from 0 to 6 is the whole text, and typing replaces it. A second request while the editor is open
// answers null and leaves the first edit in place.
TEST_F(ListEdit, EditorOpensOnTheLabelWithItsTextSelected)
{
    ASSERT_NE(nullptr, list.EditLabel(2, 0));
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ("Item 2", EditorText());
    int nStart = -1;
    int nEnd = -1;
    Editor()->GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    EXPECT_EQ(6, nEnd);
    EXPECT_TRUE(Editor()->IsWindowVisible());
    EXPECT_EQ(2, list.EditedItem());

    const std::vector<Note> begun = parent.Of(LVN_BEGINLABELEDITA);
    ASSERT_EQ(1u, begun.size());
    EXPECT_EQ((UINT)LVIF_TEXT, begun[0].mask);
    EXPECT_EQ(2, begun[0].item);
    EXPECT_EQ(0, begun[0].subItem);
    EXPECT_EQ(0x77, begun[0].param);

    CRect editor;
    Editor()->GetWindowRect(&editor);
    list.ScreenToClient(&editor);
    CRect label;
    list.GetItemRect(2, &label, LVIR_LABEL);
    EXPECT_EQ(label.top - 1, editor.top);
    EXPECT_EQ(label.bottom + 1, editor.bottom);
    // The editor starts 4 pixels left of the label to make room for its frame, but stops at the
    // edge of the list when the label is closer than that.
    EXPECT_EQ(std::max<int>(label.left - 4, 0), editor.left);

    EXPECT_EQ(nullptr, list.EditLabel(3, 0)) << "one edit at a time";
}

// Only the answer 1 stops an edit; the second half answers 2 and the editor opens. After a veto no
// row may be left marked as edited or waiting, or a later click could take up the refused edit.
TEST_F(ListEdit, ParentAnsweringOneVetoesTheEdit)
{
    parent.answer = [](NMHDR* pHeader) -> LRESULT { return pHeader->code == (UINT)LVN_BEGINLABELEDITA ? 1 : 0; };
    list.EditLabel(1, 0);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(-1, list.EditedItem());
    EXPECT_EQ(-1, list.PendingEditItem());
    parent.answer = [](NMHDR* pHeader) -> LRESULT { return pHeader->code == (UINT)LVN_BEGINLABELEDITA ? 2 : 0; };
    list.EditLabel(1, 0);
    EXPECT_TRUE(EditorOpen());
}

// The row follows the editor while the user types, so the old text has to be kept aside for Esc.
// The parent is still told that the edit ended, but without a text, and the hook for finished
// edits is not called.
TEST_F(ListEdit, TypingChangesTheRowAndEscRestoresIt)
{
    list.EditLabel(1, 0);
    Type("Renamed");
    EXPECT_EQ("Renamed", Text(1));
    EditorKey(VK_ESCAPE);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ("Item 1", Text(1));
    const std::vector<Note> ended = parent.Of(LVN_ENDLABELEDITA);
    ASSERT_EQ(1u, ended.size());
    EXPECT_FALSE(ended[0].hasText) << "a cancelled edit sends no text";
    EXPECT_TRUE(list.labelsEdited.empty());
}

// An unset answer counts as 0, which refuses the text: the row goes back to "Item 1" although the
// parent received "Refused". Only a nonzero answer keeps the typed text and calls the hook, with
// row and sub-item.
TEST_F(ListEdit, EnterCommitsOnlyWhatTheParentAccepts)
{
    list.EditLabel(1, 0);
    Type("Refused");
    EditorKey(VK_RETURN);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ("Item 1", Text(1));
    ASSERT_EQ(1u, parent.Of(LVN_ENDLABELEDITA).size());
    EXPECT_EQ("Refused", parent.Of(LVN_ENDLABELEDITA)[0].text);

    parent.answer = [](NMHDR* pHeader) -> LRESULT { return pHeader->code == (UINT)LVN_ENDLABELEDITA ? 1 : 0; };
    list.EditLabel(1, 0);
    Type("Accepted");
    EditorKey(VK_RETURN);
    EXPECT_EQ("Accepted", Text(1));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 0}}), list.labelsEdited);
}

TEST_F(ListEdit, ParentMayRewriteTheAcceptedText)
{
    parent.answer = [](NMHDR* pHeader) -> LRESULT {
        if (pHeader->code != (UINT)LVN_ENDLABELEDITA)
            return 0;
        NMLVDISPINFOA* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pHeader);
        // The parent is given the room in the buffer, not the length of the text, so it may write
        // a longer text than the one typed.
        EXPECT_EQ(2048, pInfo->item.cchTextMax);
        lstrcpyA(pInfo->item.pszText, "Rewritten");
        return TRUE;
    };
    list.EditLabel(3, 0);
    Type("typed");
    EXPECT_TRUE(list.EndLabelEdit(TRUE));
    // The row takes what the buffer holds after the parent has answered, so "typed" never stays.
    EXPECT_EQ("Rewritten", Text(3));
    // With no edit open the call reports failure and sends nothing, which lets several paths end
    // an edit without telling the parent twice.
    EXPECT_FALSE(list.EndLabelEdit(TRUE)) << "an edit ends once";
    EXPECT_EQ(1u, parent.Of(LVN_ENDLABELEDITA).size());
}

// A cell of a later column starts out supplied by the parent on request. Accepting an edit turns
// it into a cell with text of its own, so reading it afterwards sends no request.
TEST_F(ListEdit, EditedCellOfAFurtherColumnKeepsTheAcceptedText)
{
    list.AddColumn("Size", LVCFMT_LEFT, 80);
    parent.answer = [](NMHDR* pHeader) -> LRESULT { return pHeader->code == (UINT)LVN_ENDLABELEDITA ? 1 : 0; };
    ASSERT_NE(nullptr, list.EditLabel(1, 1));
    Type("12 KB");
    EditorKey(VK_RETURN);
    EXPECT_FALSE(EditorOpen());
    // Cleared so that only requests caused by the next read are counted.
    parent.notes.clear();
    EXPECT_EQ("12 KB", Text(1, 1));
    EXPECT_TRUE(parent.Of(LVN_GETDISPINFOA).empty()) << "the text is the cell's own";
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}}), list.labelsEdited);
}

// The edit must end before the columns are renumbered. It is reported for sub-item 1, where it
// began, and the cell then travels with "Size" to sub-item 2. Ended after the move, the text would
// land under "Date", which has taken over number 1.
TEST_F(ListEdit, MovingAColumnCommitsTheEditUnderItsHeading)
{
    list.AddColumn("Size", LVCFMT_LEFT, 60);
    list.AddColumn("Date", LVCFMT_LEFT, 60);
    parent.answer = [](NMHDR* pHeader) -> LRESULT { return pHeader->code == (UINT)LVN_ENDLABELEDITA ? 1 : 0; };
    list.EditLabel(1, 1);
    Type("12 KB");
    EXPECT_TRUE(list.MoveColumn(1, 3, TRUE));
    EXPECT_FALSE(EditorOpen());
    ASSERT_EQ("Size", std::string(list.GetColumnHeading(2)));
    EXPECT_EQ("12 KB", Text(1, list.GetColumnSubItem(2)));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}}), list.labelsEdited) << "ended before the move";
}

// Typing puts a text into the cell, so undoing the edit has to restore the marker for a
// parent-supplied cell, not the text it last showed. Otherwise the cell would keep an old copy and
// miss later changes at the parent.
TEST_F(ListEdit, RefusedEditOfAParentsCellGivesItBackToTheParent)
{
    list.AddColumn("Size", LVCFMT_LEFT, 80);
    parent.answer = [](NMHDR* pHeader) -> LRESULT {
        if (pHeader->code == (UINT)LVN_GETDISPINFOA) {
            NMLVDISPINFOA* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pHeader);
            lstrcpynA(pInfo->item.pszText, "from parent", pInfo->item.cchTextMax);
        }
        return 0;
    };
    // Both ways out are tried: Esc drops the text without offering it, and Enter offers it and
    // gets the answer 0.
    for (UINT key : {VK_ESCAPE, VK_RETURN}) {
        list.EditLabel(2, 1);
        Type("typed");
        EXPECT_EQ("typed", Text(2, 1));
        EditorKey(key);
        EXPECT_FALSE(EditorOpen());
        parent.notes.clear();
        EXPECT_EQ("from parent", Text(2, 1));
        EXPECT_EQ(1u, parent.Of(LVN_GETDISPINFOA).size()) << "asked again, key " << key;
    }
}

TEST_F(ListEdit, EditorLosingTheFocusCommits)
{
    parent.answer = [](NMHDR* pHeader) -> LRESULT { return pHeader->code == (UINT)LVN_ENDLABELEDITA ? 1 : 0; };
    list.EditLabel(0, 0);
    Type("Left behind");
    // Clicking elsewhere counts as accepting: the notice of the lost focus ends the edit as Enter
    // does, and the parent still decides about the text.
    list.SendMessage(WM_COMMAND, MAKEWPARAM(KRXLIST_ID_EDIT, EN_KILLFOCUS), (LPARAM)Editor()->m_hWnd);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ("Left behind", Text(0));
}

// The editor is a window placed over one label and would stay behind when the rows move or are
// redrawn differently, so both events end the edit first. Five rows fit in the view, so the scroll
// message alone is enough, even with nothing to scroll.
TEST_F(ListEdit, ScrollingAndStyleChangesCommit)
{
    parent.answer = [](NMHDR* pHeader) -> LRESULT { return pHeader->code == (UINT)LVN_ENDLABELEDITA ? 1 : 0; };
    list.EditLabel(0, 0);
    Type("Scrolled");
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ("Scrolled", Text(0));
    list.EditLabel(1, 0);
    list.ModifyExtendedStyle(0, KRXLV_EX_HGRID, FALSE);
    EXPECT_FALSE(EditorOpen());
}

// Deleting row 2 moves "Item 3" into its place. An edit remembered by row number alone would then
// write "Doomed" there, the more so as this parent accepts everything. The edit is therefore
// dropped with its row, and the later attempt to end it finds nothing to do.
TEST_F(ListEdit, DeletingTheEditedRowEndsTheEditWithoutTouchingAnotherRow)
{
    parent.answer = [](NMHDR* pHeader) -> LRESULT { return pHeader->code == (UINT)LVN_ENDLABELEDITA ? 1 : 0; };
    list.EditLabel(2, 0);
    Type("Doomed");
    list.DeleteItem(2, 1);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(-1, list.EditedItem());
    EXPECT_EQ("Item 3", Text(2));
    list.EndLabelEdit(TRUE);
    EXPECT_EQ("Item 3", Text(2));

    list.EditLabel(0, 0);
    Type("Doomed too");
    list.DeleteAllItems();
    EXPECT_FALSE(EditorOpen());
    AddRows(list, 1);
    // The new row 0 has the number of the edit dropped before it and must still show its own text.
    EXPECT_EQ("Item 0", Text(0));
}

TEST_F(ListEdit, EditedLabelIsNotPainted)
{
    list.SetColumnWidth(0, 200);
    // Counts the pixels in the row's band that differ from the window colour, painting the list
    // into a canvas of its own each time.
    const auto Inked = [this](int nItem) {
        auto canvas = Paint(list);
        int count = 0;
        for (int x = 6; x < 60; ++x) {
            for (int y = RowTop(nItem); y < RowTop(nItem) + 16; ++y)
                count += canvas->Pixel(x, y) != ::GetSysColor(COLOR_WINDOW) ? 1 : 0;
        }
        return count;
    };
    // Proves that the label leaves marks when it is drawn, so that the 0 during the edit means
    // something. Row 2 is measured afterwards to show that only the edited label is left out.
    ASSERT_GT(Inked(1), 20);
    list.EditLabel(1, 0);
    EXPECT_EQ(0, Inked(1));
    EXPECT_GT(Inked(2), 20);
}

// The first click selects the row and remembers it. Only a click on the remembered row starts the
// timer, and the editor opens when that runs out, which leaves time for a double click to be told
// apart.
TEST_F(ListEdit, SecondClickOnTheSelectedLabelEditsAfterThePause)
{
    const CPoint label(12, RowTop(2) + 8);
    Click(&list, label);
    EXPECT_EQ(2, list.PendingEditItem()) << "the first click selects and marks the row";
    EXPECT_EQ(0u, list.EditTimer());
    Click(&list, label);
    EXPECT_EQ(2, list.PendingEditItem());
    EXPECT_NE(0u, list.EditTimer());
    EXPECT_FALSE(EditorOpen());
    // Runs the timer's handler directly, so the test does not have to wait.
    list.Tick(KRXLIST_TIMER_EDITLABEL);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(2, list.EditedItem());
}

TEST_F(ListEdit, F2EditsTheFocusedRowOnlyWhenLabelsAreEditable)
{
    list.SetFocusItem(3, TRUE);
    Key(&list, VK_F2);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(3, list.EditedItem());
    // Closes the first editor, so that the last check can only see one opened by the second F2.
    list.EndLabelEdit(FALSE);
    list.ModifyListStyle(LVS_EDITLABELS, 0, FALSE);
    Key(&list, VK_F2);
    EXPECT_FALSE(EditorOpen());
}

// Without this answer a surrounding dialog would take Enter, Esc and Tab for itself, and the first
// two could not end an edit.
TEST_F(ListEdit, EditorWantsEveryKey)
{
    list.EditLabel(0, 0);
    EXPECT_EQ((LRESULT)DLGC_WANTALLKEYS, Editor()->SendMessage(WM_GETDLGCODE));
}

// Leaves creating the list to each test, because the wrapping style is given at creation.
class ListEditWrapping : public ::testing::Test {
protected:
    ListParent parent;
    TestList list;
};

// With wrapping, Enter belongs to the text and does not end the edit. Three lines of 16 pixels
// make 48, which both the row and the editor must reach while the text is still being edited. The
// editor may grow downwards but not past the right edge of the view.
TEST_F(ListEditWrapping, EnterBreaksTheLineAndALongLabelGrowsTheRow)
{
    CreateReport(list, parent, 300, 200, LVS_EDITLABELS);
    list.AddColumn("Name", LVCFMT_LEFT, 80);
    AddRows(list, 3);
    ASSERT_EQ(16, list.ItemRowHeight(0));
    list.EditLabel(0, 0);
    list.GetEditControl()->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(list.GetEditControl()->m_hWnd != nullptr) << "Enter stays in the editor";
    list.GetEditControl()->SetWindowText("a label long enough to need three lines here");
    list.SendMessage(WM_COMMAND, MAKEWPARAM(KRXLIST_ID_EDIT, EN_UPDATE), (LPARAM)list.GetEditControl()->m_hWnd);
    EXPECT_GE(list.ItemRowHeight(0), 48);
    CRect editor;
    list.GetEditControl()->GetWindowRect(&editor);
    list.ScreenToClient(&editor);
    EXPECT_GE(editor.Height(), 48);
    CRect view;
    list.GetViewRect(&view);
    EXPECT_LE(editor.right, view.right);
}

TEST_F(ListEditWrapping, EditorStaysWithinItsColumn)
{
    CreateReport(list, parent, 300, 200, LVS_EDITLABELS | LVS_NOLABELWRAP);
    list.AddColumn("Name", LVCFMT_LEFT, 80);
    list.AddColumn("Size", LVCFMT_LEFT, 80);
    AddRows(list, 3);
    list.EditLabel(0, 0);
    list.GetEditControl()->SetWindowText("a label far wider than its column is");
    list.SendMessage(WM_COMMAND, MAKEWPARAM(KRXLIST_ID_EDIT, EN_UPDATE), (LPARAM)list.GetEditControl()->m_hWnd);
    CRect editor;
    list.GetEditControl()->GetWindowRect(&editor);
    list.ScreenToClient(&editor);
    // The first column ends at 80, so the editor stops there and scrolls its text instead of
    // covering the "Size" cell beside it.
    EXPECT_EQ(80, editor.right);
}

// ---- Tips ------------------------------------------------------------------------------

class ListTip : public ::testing::Test {
protected:
    // The first column is 60 pixels wide, too narrow for row 0 but wide enough for "Fits", and the
    // second has room to spare, so both outcomes can be reached by moving the mouse.
    void SetUp() override
    {
        CreateReport(list, parent, 300, 200, LVS_NOLABELWRAP, KRXLV_EX_LABELTIPS);
        list.AddColumn("Name", LVCFMT_LEFT, 60);
        list.AddColumn("Size", LVCFMT_LEFT, 200);
        list.InsertItem(0, "A label much wider than the column");
        list.InsertItem(1, "Fits");
        SetCellText(list, 0, 1, "short");
        // A tip appears only while a window of this program is active, so the parent is activated
        // before the mouse moves.
        parent.SetActiveWindow();
    }
    // A visible tip holds the mouse capture, which must not last into the next test.
    void TearDown() override { list.GetTip()->Hide(); }

    CPoint OnLabel(int nItem) { return CPoint(20, list.HeaderHeight() + 16 * nItem + 8); }
    bool TipShown() { return list.GetTip()->m_hWnd != nullptr && list.GetTip()->IsWindowVisible(); }

    ListParent parent;
    TestList list;
};

// The tip covers the label with a margin: 3 pixels on the left and, being 7 wider, 4 on the right,
// so that its text lies over the label's. While it shows, the list holds the mouse capture and so
// notices when the pointer leaves for another window.
TEST_F(ListTip, ClippedLabelShowsTheWholeTextOverIt)
{
    if (::GetActiveWindow() != parent.m_hWnd)
        GTEST_SKIP() << "the test program is not the active one";
    MoveTo(&list, OnLabel(0));
    ASSERT_TRUE(TipShown());
    EXPECT_EQ("A label much wider than the column", std::string(list.GetTip()->GetText()));
    CRect label;
    list.GetItemRect(0, &label, LVIR_LABEL);
    list.ClientToScreen(&label);
    CRect tip;
    list.GetTip()->GetWindowRect(&tip);
    EXPECT_EQ(label.left - 3, tip.left);
    EXPECT_EQ(label.Width() + 7, tip.Width());
    EXPECT_EQ(16, tip.Height());
    EXPECT_EQ(list.m_hWnd, ::GetCapture());

    // Over the label that fits the tip goes.
    MoveTo(&list, OnLabel(1));
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(nullptr, ::GetCapture());
    // At x = 100 the pointer is past the first column and over the "short" cell, which has 200
    // pixels.
    MoveTo(&list, CPoint(100, OnLabel(0).y));
    EXPECT_FALSE(TipShown()) << "a cell that fits shows none";
}

TEST_F(ListTip, ClickOnTheTipReachesTheListUnderIt)
{
    if (::GetActiveWindow() != parent.m_hWnd)
        GTEST_SKIP() << "the test program is not the active one";
    MoveTo(&list, OnLabel(0));
    ASSERT_TRUE(TipShown());
    CWnd* pTip = list.GetTip();
    // The point is relative to the tip, not to the list, so the tip has to convert it before
    // passing the click on. Row 0 being selected shows that the converted point hits the label
    // underneath.
    MSG msg = {pTip->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {0, 0}};
    EXPECT_TRUE(pTip->PreTranslateMessage(&msg));
    EXPECT_EQ((std::vector<int>{0}), Selected(list));
}

TEST_F(ListTip, NoTipWhileAnotherProgramIsActive)
{
    // A window the class library does not know stands for another program's.
    HWND hForeign = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                      AfxGetInstanceHandle(), nullptr);
    ::SetActiveWindow(hForeign);
    // Windows may refuse the activation, so the outcome is noted here and used again after the
    // window is gone.
    const bool bActive = ::GetActiveWindow() == hForeign;
    if (bActive) {
        MoveTo(&list, OnLabel(0));
        EXPECT_FALSE(TipShown());
    }
    ::DestroyWindow(hForeign);
    // The skip leaves the test at once, so it comes only after the window has been destroyed.
    if (!bActive)
        GTEST_SKIP() << "the stand-in window could not be activated";
}

TEST_F(ListTip, BoldItemsShowTheirTipInBold)
{
    if (::GetActiveWindow() != parent.m_hWnd)
        GTEST_SKIP() << "the test program is not the active one";
    // Shows the tip for row 0, counts the pixels that differ from its background and hides it
    // again, so the next call builds it anew with the current item state.
    const auto Ink = [this]() {
        MoveTo(&list, OnLabel(0));
        CWnd* pTip = list.GetTip();
        // Painting is normally put off until the queue is empty; this forces it, so the pixels
        // read below are the finished ones.
        pTip->UpdateWindow();
        CRect client;
        pTip->GetClientRect(&client);
        HDC hdc = ::GetDC(pTip->m_hWnd);
        int count = 0;
        for (int x = 0; x < client.Width(); ++x) {
            for (int y = 0; y < client.Height(); ++y)
                count += ::GetPixel(hdc, x, y) != list.GetTipBkColor() ? 1 : 0;
        }
        ::ReleaseDC(pTip->m_hWnd, hdc);
        list.GetTip()->Hide();
        return count;
    };
    const int nRegular = Ink();
    list.itemState = TVIS_BOLD;
    const int nBold = Ink();
    EXPECT_GT(nRegular, 20);
    // Bold strokes cover more pixels. The margin of 20 keeps a stray pixel from passing for a bold
    // font.
    EXPECT_GT(nBold, nRegular + 20);
}

TEST_F(ListTip, NoTipWhileLabelsWrapOrTipsAreOff)
{
    list.SetLabelTips(FALSE);
    MoveTo(&list, OnLabel(0));
    EXPECT_FALSE(TipShown());
    // Tips are switched on again so that in the second half wrapping alone has to hold them back:
    // a wrapped label shows its text in the row itself.
    list.SetLabelTips(TRUE);
    list.SetWrapLabels(TRUE);
    MoveTo(&list, OnLabel(0));
    EXPECT_FALSE(TipShown());
}

} // namespace
