// Dialogs from resource templates: data exchange both ways, the modal loop
// with PreTranslateMessage, and the ways a dialog ends.
#include "afxwin.h"
#include "classlib_testkit.h"
#include "window_test_rc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// WM_APP starts the range for private messages, which system messages and standard controls do not
// use.
const UINT WM_TEST_STEP = WM_APP + 50;

// Shared by the edit control and the dialog, so the order of entries shows who was offered a key
// first. The modal fixture clears it.
std::vector<std::string> g_log;

// An edit control that logs the keys it is offered before translation.
class CWatchingEdit : public CEdit {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            g_log.push_back("edit");
        return CEdit::PreTranslateMessage(pMsg);
    }
};

// Dialog with one exchange call for each kind of control. It is used modeless through Create, or
// modally with a step that acts on it once the loop is running. The members start with
// recognisable values, so the first transfer can be checked in the controls.
class CExchangeDlg : public CDialog {
public:
    explicit CExchangeDlg(CWnd* pParent = nullptr) : CDialog(IDD_EXCHANGE, pParent) {}

    CString m_name = "initial name";
    int m_flag = 1;
    // Zero-based position in the radio group: 2 is the third button, -1 means none.
    int m_radio = 2;
    // Deliberately a prefix of both "alpha" and "alphabet", to show how an incomplete text is
    // matched.
    CString m_dropdown = "alph";
    CString m_droplist = "bet";
    CString m_list = "two";
    int m_count = 42;
    CWatchingEdit m_nameEdit;

    // What the modal tests do once the loop runs.
    std::function<void(CExchangeDlg&)> step;
    // Starts as TRUE, so reading FALSE afterwards proves that the step ran and found the owner
    // disabled.
    BOOL ownerEnabledDuringStep = TRUE;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // The dialog sees messages for all its children; the window test limits the log to keys
        // aimed at the name field.
        if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_nameEdit.m_hWnd)
            g_log.push_back("dialog");
        return CDialog::PreTranslateMessage(pMsg);
    }

protected:
    BOOL OnInitDialog() override
    {
        // The lists are filled before the base class runs, because its OnInitDialog transfers the
        // members to the controls and can select only items that already exist.
        for (const char* item : {"alpha", "alphabet", "beta"}) {
            SendDlgItemMessage(IDC_DROPDOWN, CB_ADDSTRING, 0, (LPARAM)item);
            SendDlgItemMessage(IDC_DROPLIST, CB_ADDSTRING, 0, (LPARAM)item);
        }
        for (const char* item : {"one", "two", "three"})
            SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, (LPARAM)item);
        BOOL bResult = CDialog::OnInitDialog();
        // Posted, so the step runs from the message loop after initialisation is complete. Nothing
        // is posted without a step, since calling an empty std::function throws.
        if (step)
            PostMessage(WM_TEST_STEP);
        return bResult;
    }

    // Serves both directions: pDX tells each call whether to fill the control or the member.
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Attaches m_nameEdit to the control on the first exchange, after which its keys pass
        // through CWatchingEdit.
        DDX_Control(pDX, IDC_NAME, m_nameEdit);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDX_Check(pDX, IDC_FLAG, m_flag);
        DDX_Radio(pDX, IDC_FIRST_RADIO, m_radio);
        DDX_CBString(pDX, IDC_DROPDOWN, m_dropdown);
        DDX_CBString(pDX, IDC_DROPLIST, m_droplist);
        DDX_LBString(pDX, IDC_LIST, m_list);
        DDX_Text(pDX, IDC_COUNT, m_count);
    }

    afx_msg LRESULT OnStep(WPARAM, LPARAM)
    {
        // Modeless tests may create the dialog without a parent, so there may be no owner to ask.
        if (m_pParentWnd != nullptr)
            ownerEnabledDuringStep = m_pParentWnd->IsWindowEnabled();
        // The step may destroy the window, so nothing after it uses the dialog.
        step(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CExchangeDlg, CDialog)
    ON_MESSAGE(WM_TEST_STEP, &CExchangeDlg::OnStep)
END_MESSAGE_MAP()

CString ItemText(CWnd& dlg, int nID)
{
    CString text;
    dlg.GetDlgItemText(nID, text);
    return text;
}

TEST(DialogTest, DataGoesFromMembersToControlsAndBack)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE));

    EXPECT_EQ(ItemText(dlg, IDC_NAME), "initial name");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FLAG), (UINT)BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FIRST_RADIO), (UINT)BST_UNCHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_THIRD_RADIO), (UINT)BST_CHECKED);
    // A combo box with an edit field keeps the text exactly; the selection is
    // the first item that starts with it.
    EXPECT_EQ(ItemText(dlg, IDC_DROPDOWN), "alph");
    // "alpha" and "alphabet" both start with "alph"; the first one wins. In the drop list "bet"
    // finds "beta" at index 2.
    EXPECT_EQ(dlg.SendDlgItemMessage(IDC_DROPDOWN, CB_GETCURSEL), 0);
    EXPECT_EQ(dlg.SendDlgItemMessage(IDC_DROPLIST, CB_GETCURSEL), 2);
    EXPECT_EQ(dlg.SendDlgItemMessage(IDC_LIST, LB_GETCURSEL), 1);
    EXPECT_EQ(ItemText(dlg, IDC_COUNT), "42");
    // The permanent map holds only windows attached to a C++ object, so this shows that the edit
    // control was really taken over.
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, IDC_NAME)), &dlg.m_nameEdit);

    dlg.SetDlgItemText(IDC_NAME, "changed");
    dlg.CheckDlgButton(IDC_FLAG, BST_UNCHECKED);
    dlg.CheckRadioButton(IDC_FIRST_RADIO, IDC_THIRD_RADIO, IDC_FIRST_RADIO);
    dlg.SetDlgItemText(IDC_DROPDOWN, "typed");
    dlg.SendDlgItemMessage(IDC_DROPLIST, CB_SETCURSEL, 1);
    dlg.SendDlgItemMessage(IDC_LIST, LB_SETCURSEL, 2);
    // The blanks around the number must be accepted when it is read back.
    dlg.SetDlgItemText(IDC_COUNT, " -17 ");
    ASSERT_TRUE(dlg.UpdateData(TRUE));

    EXPECT_EQ(dlg.m_name, "changed");
    EXPECT_EQ(dlg.m_flag, 0);
    EXPECT_EQ(dlg.m_radio, 0);
    EXPECT_EQ(dlg.m_dropdown, "typed");
    EXPECT_EQ(dlg.m_droplist, "alphabet");
    EXPECT_EQ(dlg.m_list, "three");
    EXPECT_EQ(dlg.m_count, -17);
    dlg.DestroyWindow();
}

TEST(DialogTest, NoCheckedRadioReadsAsMinusOneAndNoSelectionAsEmpty)
{
    CExchangeDlg dlg;
    // Set before Create, because the transfer to the controls happens while the dialog is
    // initialised.
    dlg.m_radio = -1;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE));
    for (int nID : {IDC_FIRST_RADIO, IDC_SECOND_RADIO, IDC_THIRD_RADIO})
        EXPECT_EQ(dlg.IsDlgButtonChecked(nID), (UINT)BST_UNCHECKED);
    // An index of -1 clears the selection, which must read back as an empty string and not as the
    // previous item.
    dlg.SendDlgItemMessage(IDC_LIST, LB_SETCURSEL, (WPARAM)-1);
    dlg.SendDlgItemMessage(IDC_DROPLIST, CB_SETCURSEL, (WPARAM)-1);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_radio, -1);
    EXPECT_EQ(dlg.m_list, "");
    EXPECT_EQ(dlg.m_droplist, "");
    dlg.DestroyWindow();
}

TEST(DialogTest, ARefusedNumberIsReportedAndKeepsTheMembers)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE));
    dlg.SetDlgItemText(IDC_NAME, "not stored");
    dlg.SetDlgItemText(IDC_COUNT, "12x");
    {
        // Answers the message box that reports the refused number; without it the test would wait
        // for a user.
        krx::test::MessageBoxScript boxes({IDOK});
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        CString prompt;
        // The expected text is loaded from the same string resource, so rewording the prompt does
        // not break the test.
        prompt.LoadString(AFX_IDP_PARSE_INT);
        EXPECT_EQ(boxes.Shown()[0].text, (LPCTSTR)prompt);
    }
    EXPECT_EQ(dlg.m_count, 42);
    // The focus moves to the refused field, ready for correction.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, IDC_COUNT));
    dlg.DestroyWindow();
}

TEST(DialogTest, ControlsSitWhereTheirTemplateRectanglesMapTo)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE));
    // The name field's rectangle in dialog units, which must agree with the resource template.
    // MapDialogRect converts it to pixels using the dialog's font.
    CRect expected(7, 7, 7 + 100, 7 + 14);
    dlg.MapDialogRect(&expected);
    CRect actual;
    dlg.m_nameEdit.GetWindowRect(&actual);
    dlg.ScreenToClient(&actual);
    EXPECT_EQ(actual, expected);
    dlg.DestroyWindow();
}

// Provides a visible, enabled owner window, so the tests can see it disabled during the modal loop
// and enabled afterwards.
class ModalDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                   300, 200, nullptr, nullptr));
    }
    void TearDown() override { owner.DestroyWindow(); }
    CWnd owner;
};

TEST_F(ModalDialogTest, OkReadsTheControlsEndsTheLoopAndReenablesTheOwner)
{
    CExchangeDlg dlg(&owner);
    // Called from within DoModal. The posted IDOK is handled by the loop after the step has
    // returned.
    dlg.step = [](CExchangeDlg& d) {
        d.SetDlgItemText(IDC_NAME, "entered");
        d.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.ownerEnabledDuringStep);
    EXPECT_TRUE(owner.IsWindowEnabled());
    // The window is already gone here, so the text must have been read into the member before the
    // dialog closed.
    EXPECT_EQ(dlg.m_name, "entered");
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(ModalDialogTest, OkWithARefusedValueKeepsTheDialogOpen)
{
    krx::test::MessageBoxScript boxes({IDOK});
    CExchangeDlg dlg(&owner);
    int steps = 0;
    dlg.step = [&steps](CExchangeDlg& d) {
        d.SetDlgItemText(IDC_COUNT, "many");
        // Sent rather than posted, so the effect of the refused OK can be examined on the next
        // line.
        d.SendMessage(WM_COMMAND, IDOK);
        // Adds 1 only if the window still exists and the modal loop is meant to go on.
        steps += ::IsWindow(d.m_hWnd) && d.ContinueModal();
        // The dialog is still open at this point, and without this DoModal would not return.
        d.PostMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(dlg.m_count, 42);
}

TEST_F(ModalDialogTest, KeysOfAChildReachTheChildThenTheDialogBeforeTranslation)
{
    CExchangeDlg dlg(&owner);
    dlg.step = [](CExchangeDlg& d) {
        // Queued ahead of the cancel command, so the key passes through the loop before the dialog
        // closes.
        d.m_nameEdit.PostMessage(WM_KEYDOWN, 'A', 1);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(g_log, (std::vector<std::string>{"edit", "dialog"}));
}

TEST_F(ModalDialogTest, EscapeInAControlCancelsTheDialog)
{
    CExchangeDlg dlg(&owner);
    dlg.step = [](CExchangeDlg& d) {
        // Escape goes to a child control and not to the dialog; the dialog's keyboard handling has
        // to turn it into IDCANCEL.
        d.m_nameEdit.SetFocus();
        d.m_nameEdit.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ModalDialogTest, ADialogDestroyedWhileModalEndsItsLoop)
{
    CExchangeDlg dlg(&owner);
    // Ends the window without EndDialog. The loop must notice this, return IDABORT and still
    // enable the owner.
    dlg.step = [](CExchangeDlg& d) { d.DestroyWindow(); };
    EXPECT_EQ(dlg.DoModal(), IDABORT);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ModalDialogTest, AModalDialogIsCentredOnItsOwnerAndAModelessOneKeepsItsPlace)
{
    // Moves the owner's centre to 290, 230, so a centred dialog can be told from one left at the
    // template's position.
    ASSERT_TRUE(owner.SetWindowPos(nullptr, 40, 30, 500, 400, SWP_NOZORDER));
    CRect ownerRect;
    owner.GetWindowRect(&ownerRect);
    CExchangeDlg dlg(&owner);
    CRect modalRect;
    dlg.step = [&modalRect](CExchangeDlg& d) {
        d.GetWindowRect(&modalRect);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // One pixel of tolerance covers the rounding when an odd size is halved.
    EXPECT_NEAR(modalRect.CenterPoint().x, ownerRect.CenterPoint().x, 1);
    EXPECT_NEAR(modalRect.CenterPoint().y, ownerRect.CenterPoint().y, 1);

    // Modeless beside its enabled owner: where the template's 0, 0 puts
    // it, by the owner's top-left corner.
    CExchangeDlg modeless(&owner);
    ASSERT_TRUE(modeless.Create(IDD_EXCHANGE, &owner));
    CRect modelessRect;
    modeless.GetWindowRect(&modelessRect);
    // The margin leaves room for the owner's border and caption.
    EXPECT_LE(std::abs(modelessRect.left - ownerRect.left), 50) << modelessRect.left;
    EXPECT_LE(std::abs(modelessRect.top - ownerRect.top), 50) << modelessRect.top;
    modeless.DestroyWindow();
}

TEST_F(ModalDialogTest, QuitEndsTheLoopAndStaysQueuedForTheOuterLoop)
{
    CExchangeDlg dlg(&owner);
    dlg.step = [](CExchangeDlg&) { ::PostQuitMessage(5); };
    EXPECT_EQ(dlg.DoModal(), -1);
    MSG msg;
    // The loop must put WM_QUIT back with its exit code for the loop outside. Removing it here
    // also keeps it from ending the loop of a later test.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

} // namespace
