#include "MainFrm.h"

#include "CodeView.h"
#include "ExhibraSettings.h"
#include "ExhibraShell.h"
#include "JTabWnd.h"
#include "MainView.h"
#include "RTFView.h"
#include "exhibra_resource.h"

namespace {

const UINT kIndicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

} // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_TIMER()
    ON_COMMAND(ID_HELP_WEBSITE, &CMainFrame::OnProductPage)
    ON_COMMAND(ID_ORDER_CENTER, &CMainFrame::OnSupportPage)
    ON_MESSAGE(WM_SHOWDEMOPAGE, &CMainFrame::OnShowDemoPage)
    ON_MESSAGE(TABN_ACTIVATE, &CMainFrame::OnTabActivated)
    ON_MESSAGE(WM_NEXTDEMONODE, &CMainFrame::OnNextDemoNode)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : m_bAnimating(FALSE), m_pTabWnd(nullptr) {}

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The title is the template's window title alone.
    cs.style &= ~FWS_ADDTOTITLE;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, sizeof kIndicators / sizeof kIndicators[0]))
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    return 0;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_wndSplitter.CreateStatic(this, 2, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CMainView), CSize(0, 0), pContext))
        return FALSE;
    if (!m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(JTabWnd), CSize(0, 0), pContext))
        return FALSE;
    m_pTabWnd = static_cast<JTabWnd*>(m_wndSplitter.GetPane(0, 1));
    return m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CRTFView), CSize(0, 0), pContext) &&
           m_wndSplitter.CreateView(1, 1, RUNTIME_CLASS(CCodeView), CSize(0, 0), pContext);
}

void CMainFrame::ActivateFrame(int)
{
    CFrameWnd::ActivateFrame(SW_SHOWMAXIMIZED);
    // The start page took the focus while the frame was still hidden, which
    // made the frame active without drawing it so; shown in front, it is
    // drawn as the active window.
    if (::GetForegroundWindow() == m_hWnd)
        SendMessage(WM_NCACTIVATE, TRUE);
    CRect client;
    GetClientRect(&client);
    m_wndSplitter.SetRowInfo(0, (int)(client.Height() * 0.5), 0);
    m_wndSplitter.SetColumnInfo(0, (int)(client.Width() * 0.3), 0);
    m_wndSplitter.RecalcLayout();
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The Move menu and its buttons walk the tree whichever pane the user
    // clicked last.
    if (nID != ID_MOVE_NEXTNODE && nID != ID_MOVE_PREVNODE)
        return FALSE;
    CWnd* pTree = m_wndSplitter.GetSafeHwnd() != nullptr ? m_wndSplitter.GetPane(0, 0) : nullptr;
    return pTree != nullptr && pTree != GetActiveView() && pTree->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainFrame::OnClose()
{
    SetActiveView(nullptr);
    CFrameWnd::OnClose();
}

void CMainFrame::OnDestroy()
{
    CFrameWnd::OnDestroy();
    if (m_pTabWnd != nullptr) {
        m_pTabWnd->DestroyWindow();
        delete m_pTabWnd;
        m_pTabWnd = nullptr;
    }
}

BOOL CMainFrame::OnQueryNewPalette()
{
    CFrameWnd::OnQueryNewPalette();
    return FALSE;
}

void CMainFrame::OnProductPage()
{
    ExhibraOpenAddress("open", EXHIBRA_PRODUCT_PAGE, SW_SHOWNORMAL);
}

void CMainFrame::OnSupportPage()
{
    ExhibraOpenAddress("open", EXHIBRA_SUPPORT_REQUEST_PAGE, SW_SHOWNORMAL);
}

LRESULT CMainFrame::OnShowDemoPage(WPARAM wParam, LPARAM lParam)
{
    if ((LPARAM)wParam != (LPARAM)TVN_SELCHANGED || m_pTabWnd == nullptr)
        return 0;
    // The item is only a key: it is looked up among the document's own
    // records and never read as an address.
    CDemoDoc* pDoc = dynamic_cast<CDemoDoc*>(GetActiveDocument());
    DemoData* pDemo = pDoc != nullptr ? pDoc->LookupDemo(reinterpret_cast<HTREEITEM>(lParam)) : nullptr;
    if (pDemo == nullptr)
        return 0;
    // The tab window gives the page it shows the focus. A demo chosen in
    // the tree leaves the focus there, so that the tree's keys go on
    // walking it.
    CWnd* pTree = m_wndSplitter.GetPane(0, 0);
    const BOOL bTreeHadFocus = pTree != nullptr && ::GetFocus() == pTree->m_hWnd;
    ShowDemoPage(pDemo);
    if (bTreeHadFocus && ::GetFocus() != pTree->m_hWnd)
        pTree->SetFocus();
    return 0;
}

void CMainFrame::ShowDemoPage(DemoData* pDemo)
{
    if (pDemo->m_bPageCreated) {
        m_pTabWnd->ScrollToTab(pDemo->m_nTabIndex);
        m_pTabWnd->ActivateTab(pDemo->m_nTabIndex);
        return;
    }
    if (pDemo->m_strLabel == "Lumivex Toolkit PRO")
        return;
    m_pTabWnd->AddTab(pDemo->m_pPageClass, pDemo->m_strLabel, nullptr, (UINT)-1);
    pDemo->m_bPageCreated = TRUE;
    pDemo->m_nTabIndex = m_pTabWnd->GetTabCount() - 1;
    m_pTabWnd->ActivateTab(pDemo->m_nTabIndex);
}

LRESULT CMainFrame::OnTabActivated(WPARAM wParam, LPARAM)
{
    CDemoDoc* pDoc = dynamic_cast<CDemoDoc*>(GetActiveDocument());
    HTREEITEM hItem = pDoc != nullptr ? pDoc->FindItemByTab((int)wParam) : nullptr;
    if (hItem != nullptr)
        m_wndSplitter.GetPane(0, 0)->SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)hItem);
    return 0;
}

LRESULT CMainFrame::OnNextDemoNode(WPARAM, LPARAM)
{
    // Only the tree walks; another active pane has no nodes.
    if (CMainView* pTree = dynamic_cast<CMainView*>(GetActiveView()))
        pTree->NextNode();
    return 0;
}
