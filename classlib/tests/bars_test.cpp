// Control bars in a frame: the layout of tool bar, status bar and view,
// the tool bar from its resource, idle updates of buttons and status
// panes (key indicators among them), tips and prompts, a dialog bar.
#include "afxwin.h"
#include "afxext.h"
#include "classlib_testkit.h"
#include "window_test_rc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names of the handlers that ran, in order. It tells whether the view or the frame received a
// command; SetUp empties it for each test.
std::vector<std::string> g_commands;

// The document template creates document, frame and view from their runtime classes, so all three
// need dynamic creation.
class CBarDoc : public CDocument {
    DECLARE_DYNCREATE(CBarDoc)
};

IMPLEMENT_DYNCREATE(CBarDoc, CDocument)

class CBarView : public CView {
    DECLARE_DYNCREATE(CBarView)
public:
    // CView declares OnDraw pure virtual; without an override the view could not be created.
    void OnDraw(CDC*) override {}

protected:
    // Supplies the text that the status pane test expects after an idle update.
    afx_msg void OnUpdatePane(CCmdUI* pCmdUI) { pCmdUI->SetText("Ln 3, Col 7"); }
    afx_msg void OnViewCommand() { g_commands.push_back("view"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CBarView, CView)
BEGIN_MESSAGE_MAP(CBarView, CView)
    ON_UPDATE_COMMAND_UI(ID_TEST_PANE, &CBarView::OnUpdatePane)
    ON_COMMAND(ID_TEST_VIEW, &CBarView::OnViewCommand)
END_MESSAGE_MAP()

const UINT kIndicators[] = {ID_SEPARATOR, ID_TEST_PANE, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_OVR};

// Main frame under test. Its bars are members, so the C++ objects live as long as the frame
// object, while their windows are created in OnCreate.
class CBarFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CBarFrame)
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        // Returning -1 from the WM_CREATE handler makes window creation fail, so a bar that can't
        // be built shows up as a missing main frame in SetUp.
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        // The tips and prompts test depends on CBRS_TOOLTIPS and CBRS_FLYBY being set here.
        if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
            !m_wndToolBar.LoadToolBar(IDR_TESTBAR))
            return -1;
        // The count must match kIndicators. Its first entry, ID_SEPARATOR, makes pane 0 the one
        // for messages.
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 5))
            return -1;
        // Docking has to be enabled on both the bar and the frame before DockControlBar is called.
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndToolBar);
        return 0;
    }
    afx_msg void OnFrameCommand() { g_commands.push_back("frame"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CBarFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TEST_FRAME, &CBarFrame::OnFrameCommand)
END_MESSAGE_MAP()

class CBarApp : public CWinApp {
public:
    CBarApp() : CWinApp("Bar Tests") {}
};

// The low bit of a key's state byte is its toggle state. Writing the whole byte also marks the key
// as not pressed. The change applies to the calling thread's keyboard table, which is what the
// indicator updates are tested against.
void SetToggled(int nVirtKey, bool bOn)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[nVirtKey] = bOn ? 1 : 0;
    SetKeyboardState(keys);
}

// Asks the status control itself, so the result is what the pane displays, which can differ from
// the text the bar stores for it. SB_GETTEXTA takes no buffer size, so pane texts used here must
// fit in 255 characters plus the terminator.
std::string ShownPaneText(CStatusBar& bar, int nIndex)
{
    char text[256] = {};
    bar.SendMessage(SB_GETTEXTA, (WPARAM)nIndex, (LPARAM)text);
    return text;
}

// Window rectangles come in screen coordinates; converting them to the parent's client area lets
// siblings be compared with each other and with the client rectangle.
CRect ChildRect(CWnd* pParent, CWnd* pChild)
{
    CRect rect;
    pChild->GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    return rect;
}

// Starts an application with one document, frame and view for each test and takes it down again.
// Since app is a member, a new application object is built for every test.
class BarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_commands.clear();
        // Gives the framework its module handle before the template and the bars load their
        // resources.
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNOACTIVATE);
        // The application takes ownership of the template, so it is not deleted here.
        app.AddDocTemplate(new CSingleDocTemplate(IDR_DOCFRAME, RUNTIME_CLASS(CBarDoc), RUNTIME_CLASS(CBarFrame),
                                                  RUNTIME_CLASS(CBarView)));
        app.OnFileNew();
        pFrame = static_cast<CBarFrame*>(app.m_pMainWnd);
        // A fatal failure here skips the test body, so the tests can use pFrame without checking
        // it.
        ASSERT_NE(pFrame, nullptr);
        // Fixes the outer size so that the layout does not depend on the system's default
        // placement.
        pFrame->SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        krx::test::PumpPending();
    }
    void TearDown() override
    {
        app.CloseAllDocuments(FALSE);
        krx::test::PumpPending();
        MSG msg;
        // Closing the main window can leave WM_QUIT in the queue, where it would end the message
        // loop of a later test.
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        // The key table belongs to the thread and outlives the test, so the toggles are switched
        // off again.
        SetToggled(VK_CAPITAL, false);
        SetToggled(VK_NUMLOCK, false);
    }
    // A count of 0 is the first idle pass, the one in which the framework updates bars and their
    // command states.
    void IdleUpdate() { app.OnIdle(0); }

    CBarApp app;
    CBarFrame* pFrame = nullptr;
};

TEST_F(BarsTest, TheToolBarTakesTheTopTheStatusBarTheBottomAndTheViewTheRest)
{
    CRect client;
    pFrame->GetClientRect(&client);
    CRect toolbar = ChildRect(pFrame, &pFrame->m_wndToolBar);
    CRect status = ChildRect(pFrame, &pFrame->m_wndStatusBar);
    CRect view = ChildRect(pFrame, pFrame->GetActiveView());
    EXPECT_EQ(toolbar.top, 0);
    EXPECT_EQ(toolbar.Width(), client.Width());
    // Buttons of 23 x 22 inside a border of 1 and the etched line below.
    EXPECT_EQ(toolbar.Height(), 22 + 1 + 1 + 2);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_GT(status.Height(), 10);
    EXPECT_EQ(view.top, toolbar.bottom);
    EXPECT_EQ(view.bottom, status.top);

    // Hiding the tool bar gives its room to the view.
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(pFrame->m_wndToolBar.IsVisible());
    EXPECT_EQ(ChildRect(pFrame, pFrame->GetActiveView()).top, 0);
    class CCheckUI : public CCmdUI {
    public:
        // Starts at -1 so that an update that never called SetCheck can be told from unchecked (0)
        // and checked (1).
        int check = -1;
        void SetCheck(int nCheck) override { check = nCheck; }
    } ui;
    ui.m_nID = ID_VIEW_TOOLBAR;
    // Sends the update request along the command route, as an idle pass or an opening menu would,
    // and lets the handler report through ui.
    pFrame->OnCmdMsg(ID_VIEW_TOOLBAR, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.check, 0);
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    pFrame->OnCmdMsg(ID_VIEW_TOOLBAR, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.check, 1);
    EXPECT_EQ(ChildRect(pFrame, pFrame->GetActiveView()).top, toolbar.bottom);
}

TEST_F(BarsTest, TheToolBarComesFromItsResourceAndDrawsItsImages)
{
    CToolBar& bar = pFrame->m_wndToolBar;
    ASSERT_EQ(bar.GetCount(), 5);
    EXPECT_EQ(bar.GetItemID(0), (UINT)ID_TEST_VIEW);
    EXPECT_EQ(bar.GetItemID(2), 0u) << "a separator";
    EXPECT_EQ(bar.CommandToIndex(ID_TEST_FRAME), 3);
    UINT nID = 0;
    UINT nStyle = 0;
    int iImage = -1;
    // Images are numbered across buttons alone: items 0 and 1 take images 0 and 1, the separator
    // at 2 takes none, so item 3 takes image 2.
    bar.GetButtonInfo(3, nID, nStyle, iImage);
    EXPECT_EQ(iImage, 2) << "separators take no image";
    CRect item;
    bar.GetItemRect(0, &item);
    EXPECT_EQ(item.Size(), CSize(23, 22));

    // Button 0 shows the red image, button 3 the blue one, on the face colour.
    CRect client;
    bar.GetClientRect(&client);
    // A null window gives the device context of the whole screen, used here just as the model for
    // a memory bitmap with the same colour format.
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // A colour none of the checked images use, so pixels the control leaves unpainted can be
    // recognised.
    const COLORREF magenta = RGB(255, 0, 255);
    dc.FillSolidRect(&client, magenta);
    // Has the control paint into the memory context, so the result does not depend on what is
    // visible on the screen.
    bar.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.m_hDC, PRF_CLIENT);
    CRect third;
    bar.GetItemRect(3, &third);
    EXPECT_EQ(dc.GetPixel(item.left + 11, item.top + 11), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(third.left + 11, third.top + 11), RGB(0, 0, 255));
    // The images' grey became the face colour, which the control leaves transparent.
    COLORREF around = dc.GetPixel(item.left + 4, item.top + 4);
    EXPECT_TRUE(around == GetSysColor(COLOR_BTNFACE) || around == magenta) << std::hex << around;
    // The bitmap is destroyed before dc, being declared later, and a bitmap can't be deleted while
    // it is selected.
    dc.SelectObject(pOld);
}

TEST_F(BarsTest, AMalformedOrMissingToolBarResourceIsRefused)
{
    CToolBar other;
    ASSERT_TRUE(other.Create(pFrame, WS_CHILD | CBRS_TOP, 0xE8F0));
    EXPECT_FALSE(other.LoadToolBar(IDR_BADBAR)) << "version 2";
    EXPECT_FALSE(other.LoadToolBar(IDR_SHORTBAR)) << "9 items announced, 1 present";
    EXPECT_FALSE(other.LoadToolBar(IDR_DOCFRAME)) << "no such resource";
    other.DestroyWindow();
}

TEST_F(BarsTest, IdleTimeEnablesButtonsByTheirHandlersAndClicksRunCommands)
{
    // Button states are computed in the idle pass; the checks below read its outcome.
    IdleUpdate();
    CToolBar& bar = pFrame->m_wndToolBar;
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED) << "the view handles it";
    EXPECT_FALSE(bar.GetButtonStyle(3) & TBBS_DISABLED) << "the frame handles it";
    EXPECT_TRUE(bar.GetButtonStyle(4) & TBBS_DISABLED) << "nobody handles it";
    EXPECT_TRUE(bar.GetButtonStyle(1) & TBBS_DISABLED);

    CRect item;
    bar.GetItemRect(3, &item);
    // Item rectangles and mouse messages both use the bar's client coordinates. The press and the
    // release must fall on the same button to count as a click.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y));
    krx::test::PumpPending();
    EXPECT_EQ(g_commands, std::vector<std::string>{"frame"});
}

TEST_F(BarsTest, TipsAndPromptsComeFromTheCommandStrings)
{
    HWND hTips = (HWND)pFrame->m_wndToolBar.SendMessage(TB_GETTOOLTIPS);
    ASSERT_NE(hTips, nullptr) << "CBRS_TOOLTIPS asks for tips";
    // Built by hand in the form a tool tip control sends, with the command ID in idFrom; the frame
    // must fill in the text.
    TOOLTIPTEXTA tip = {};
    tip.hdr.hwndFrom = hTips;
    tip.hdr.idFrom = ID_TEST_VIEW;
    tip.hdr.code = TTN_NEEDTEXTA;
    pFrame->SendMessage(WM_NOTIFY, 0, (LPARAM)&tip);
    EXPECT_STREQ(tip.szText, "View command");

    // With CBRS_FLYBY the button under the mouse shows its prompt.
    NMTBHOTITEM hot = {};
    hot.hdr.hwndFrom = pFrame->m_wndToolBar.m_hWnd;
    hot.hdr.idFrom = AFX_IDW_TOOLBAR;
    hot.hdr.code = TBN_HOTITEMCHANGE;
    hot.idNew = ID_TEST_VIEW;
    hot.dwFlags = HICF_MOUSE | HICF_ENTERING;
    pFrame->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, (LPARAM)&hot);
    EXPECT_EQ(ShownPaneText(pFrame->m_wndStatusBar, 0), "Run the view's command");
    // idNew still names the button, so it is the leaving flag that must bring the idle message
    // back.
    hot.dwFlags = HICF_MOUSE | HICF_LEAVING;
    pFrame->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, (LPARAM)&hot);
    EXPECT_EQ(ShownPaneText(pFrame->m_wndStatusBar, 0), "Ready");
}

TEST_F(BarsTest, StatusPanesShowTheirIndicatorsAsTheirHandlersSay)
{
    CStatusBar& bar = pFrame->m_wndStatusBar;
    ASSERT_EQ(bar.GetCount(), 5);
    EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_NUM), 3);
    EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_SCRL), -1);
    EXPECT_EQ(bar.GetItemID(1), (UINT)ID_TEST_PANE);

    // Caps lock and num lock start in opposite states and are swapped later, so both panes are
    // seen on and off.
    SetToggled(VK_CAPITAL, true);
    SetToggled(VK_NUMLOCK, false);
    IdleUpdate();
    EXPECT_EQ(ShownPaneText(bar, 1), "Ln 3, Col 7") << "the view's handler fills it";
    EXPECT_EQ(ShownPaneText(bar, 2), "CAP");
    EXPECT_EQ(ShownPaneText(bar, 3), "") << "num lock is off";
    EXPECT_TRUE(bar.GetPaneStyle(3) & SBPS_DISABLED);
    EXPECT_EQ(bar.GetPaneText(3), "NUM") << "the text is kept";
    EXPECT_EQ(ShownPaneText(bar, 4), "OVR") << "no handler: the pane keeps its state";

    SetToggled(VK_CAPITAL, false);
    SetToggled(VK_NUMLOCK, true);
    IdleUpdate();
    EXPECT_EQ(ShownPaneText(bar, 2), "");
    EXPECT_EQ(ShownPaneText(bar, 3), "NUM");

    // The message pane takes what the fixed panes leave; they fit their texts.
    CRect message;
    CRect pane;
    bar.GetItemRect(0, &message);
    bar.GetItemRect(1, &pane);
    // Text extents depend on the selected font, so the bar's own font is used for measuring.
    CClientDC dc(&bar);
    CFont* pOld = dc.SelectObject(bar.GetFont());
    EXPECT_GE(pane.Width(), dc.GetTextExtent("Ln 9999, Col 9999").cx);
    dc.SelectObject(pOld);
    EXPECT_GT(message.Width(), pane.Width());

    // The message must reach both pane 0 and the bar's window text.
    pFrame->SetMessageText("Saving");
    EXPECT_EQ(ShownPaneText(bar, 0), "Saving");
    CString text;
    bar.GetWindowText(text);
    EXPECT_STREQ(text, "Saving");
}

TEST_F(BarsTest, ADialogBarRoutesItsButtonsAndUpdatesThem)
{
    auto* pBar = new CDialogBar;
    // With this set the framework deletes the object once its window is destroyed. That is why it
    // comes from new without a delete, and why pBar must not be used after DestroyWindow.
    pBar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pBar->Create(pFrame, IDD_TESTDIALOGBAR, WS_VISIBLE | CBRS_TOP, AFX_IDW_DIALOGBAR));
    // The frame was laid out before this bar existed, so the layout has to be computed again.
    pFrame->RecalcLayout();
    EXPECT_EQ(ChildRect(pFrame, pBar).top, ChildRect(pFrame, &pFrame->m_wndToolBar).bottom)
        << "below the tool bar that came first";
    IdleUpdate();
    EXPECT_TRUE(pBar->GetDlgItem(ID_TEST_FRAME)->IsWindowEnabled());
    EXPECT_FALSE(pBar->GetDlgItem(ID_TEST_NOBODY)->IsWindowEnabled());
    // The button notifies its parent, the dialog bar, yet the handler sits in the frame; the log
    // entry proves the command was passed on.
    pBar->GetDlgItem(ID_TEST_FRAME)->SendMessage(BM_CLICK);
    EXPECT_EQ(g_commands, std::vector<std::string>{"frame"});
    pBar->DestroyWindow();
}

} // namespace
