// Frame windows.
#include "afxwin.h"

#include <commctrl.h>

// Runs a frame window from creation to closing. LoadFrame collects title, menu, icon and
// accelerators under one resource identifier, Create makes the window, and OnCreate builds the
// view that the create context asks for. m_pViewActive ties the rest together: focus, commands,
// the document and the title are all reached through it. Title and layout changes can be put off
// in m_nIdleFlags until the idle message arrives. The frame deletes itself in PostNcDestroy, so it
// must come from new, and a caller must not touch it after a failed creation.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_KANA, &CFrameWnd::OnUpdateKeyIndicator)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

bool ResourceExists(UINT nID, LPCTSTR lpszType)
{
    LPCTSTR lpszName = MAKEINTRESOURCEA(nID);
    HINSTANCE hInst = AfxFindResourceHandle(lpszName, lpszType);
    return ::FindResourceA(hInst, lpszName, lpszType) != nullptr;
}

// The frame's window class: the standard one with the program's icon when
// the resources have one for the frame.
LPCTSTR IconWindowClass(UINT nIDResource)
{
    // A null class name makes PreCreateWindow fall back on the standard frame class.
    if (!ResourceExists(nIDResource, RT_GROUP_ICON))
        return nullptr;
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), RT_GROUP_ICON);
    HICON hIcon = ::LoadIconA(hInst, MAKEINTRESOURCEA(nIDResource));
    return AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                               (HBRUSH)(COLOR_WINDOW + 1), hIcon);
}

} // namespace

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr) {
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        hMenu = ::LoadMenuA(hInst, lpszMenuName);
        if (hMenu == nullptr) {
            // No window exists yet, so no destroy message will come to delete the frame; calling
            // this by hand makes the failure end like one in CreateEx.
            PostNcDestroy();
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName;
    // CW_USEDEFAULT in the rectangle asks for the default position and size.
    int cx = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    // rectDefault carries CW_USEDEFAULT in left and zeros in right and bottom, so a subtraction
    // would overflow instead of giving a size. The left edge decides for the height too.
    int cy = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, cx, cy,
                  AfxGetHwnd(pParentWnd), hMenu, (LPVOID)pContext)) {
        // The frame has deleted itself.
        if (hMenu != nullptr && ::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strings;
    if (strings.LoadString(nIDResource)) {
        // Only the first part of the string is the title: "Editor\nText" gives "Editor", and a
        // string without a newline is taken whole.
        int end = strings.Find('\n');
        m_strTitle = end < 0 ? strings : strings.Left(end);
    }
    LPCTSTR lpszMenu = ResourceExists(nIDResource, RT_MENU) ? MAKEINTRESOURCEA(nIDResource) : nullptr;
    // Create assigns its window name to m_strTitle, so it gets a pointer to a separate copy.
    CString title = m_strTitle;
    // After a failure the frame no longer exists, so nothing below may run.
    if (!Create(IconWindowClass(nIDResource), title, dwDefaultStyle, rectDefault, pParentWnd, lpszMenu, 0,
                pContext))
        return FALSE;
    LoadAccelTable(MAKEINTRESOURCEA(nIDResource));
    // With a context the views are not initialised here; InitialUpdateFrame does it once the frame
    // is to be shown.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    // A table already loaded is kept, and a second load reports FALSE.
    if (m_hAccelTable != nullptr)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR);
    m_hAccelTable = ::LoadAcceleratorsA(hInst, lpszResourceName);
    return m_hAccelTable != nullptr;
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    return m_hAccelTable;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        if (!AfxEndDeferRegisterClass(AFX_WNDFRAMEORVIEW))
            return FALSE;
        cs.lpszClass = AFX_WNDFRAMEORVIEW;
    }
    // Frames that show the document in their title put its name first, as
    // UpdateFrameTitleForDocument reads this bit.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // This is the pointer that Create passed as the last argument of CreateEx.
    CCreateContext* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (!OnCreateClient(lpCreateStruct, pContext))
        return -1;
    // Posting delays the idle text until creation is over, when a status bar made by a derived
    // OnCreate exists to show it.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Having no view class is not an error: the frame is then created without a view.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    // The class comes from run-time data, so its type must be proved before the cast below.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return nullptr;
    }
    CWnd* pView = static_cast<CWnd*>(pObject);
    // A view that fails to be created deletes itself.
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    // The view draws the sunken edge; the frame need not.
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // The pointer is cleared before the old view is told, so that a nested call made by that view
    // can be recognised below by a pointer that is no longer null.
    m_pViewActive = nullptr;
    if (pViewOld != nullptr)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    // The old view may have made another view active meanwhile.
    if (m_pViewActive != nullptr)
        return;
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means to keep the present state, unless the frame is hidden or minimised. For a visible,
    // normal frame it stays -1 and ShowWindow is skipped.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    // With a dialog open over the frame, the last active popup is that dialog, which must stay on
    // top; without one it is the frame itself. The excluded commands are those that should not
    // bring the window forward.
    if (GetParent() == nullptr && nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE &&
        nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE)
        ::BringWindowToTop(::GetLastActivePopup(m_hWnd));
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    // If a view is already active, pView stays null and the activation calls below are left out.
    if (GetActiveView() == nullptr) {
        CWnd* pPane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pPane != nullptr && pPane->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pPane);
            // The view is set silently because its activation is sent further down, after it has
            // been initialised and shown.
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        // The views get their initial update before the frame appears, so the first painting
        // already has their data.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView != nullptr)
            pView->OnActivateFrame(WA_INACTIVE, this);
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;  // only the first time
        }
        ActivateFrame(nCmdShow);
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the bars and the pane sends messages that can lead back here, and the flag ends such
    // a nested call at once.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    // Requests only add bits, so several of them before the next idle message cost one layout in
    // OnIdleUpdateCmdUI.
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

void CFrameWnd::DelayUpdateFrameTitle()
{
    m_nIdleFlags |= idleTitle;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString title;
    // For document "Doc" and frame "App" the title is "Doc - App" with the prefix style and "App -
    // Doc" without it. If either name is empty the separator is left out.
    if (lpszDocName == nullptr || *lpszDocName == '\0') {
        title = m_strTitle;
    } else if (GetStyle() & FWS_PREFIXTITLE) {
        title = lpszDocName;
        if (!m_strTitle.IsEmpty()) {
            title += " - ";
            title += m_strTitle;
        }
    } else {
        title = m_strTitle;
        if (!title.IsEmpty())
            title += " - ";
        title += lpszDocName;
    }
    // Comparing first avoids redrawing the caption when nothing has changed.
    CString current;
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // SendMessage returns only after the text has been handled, so the caller's pointer need not
    // outlive the call.
    SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID);
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString full;
    if (full.LoadString(nID)) {
        // A command string has the form "prompt\ntip". The status bar shows the part before the
        // newline, and OnToolTipText takes the part after it.
        int end = full.Find('\n');
        rMessage = end < 0 ? full : full.Left(end);
    } else {
        rMessage.Empty();
    }
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != nullptr) {
        // A text in lParam wins over an identifier in wParam. With both zero the message stays
        // empty and clears the bar.
        CString message;
        if (lParam != 0)
            message = (LPCTSTR)lParam;
        else if (wParam != 0)
            GetMessageString((UINT)wParam, message);
        pMessageBar->SetWindowText(message);
    }
    return 0;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout)
        RecalcLayout(m_nIdleFlags & idleNotify);
    m_nIdleFlags = 0;
    return 0;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Accelerators come only from keyboard messages, so others skip the table lookup.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    HACCEL hAccel = GetDefaultAccelerator();
    return hAccel != nullptr && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A command goes to the active view first, then to the frame and last to the application; the
    // first to handle it ends the search.
    CView* pView = GetActiveView();
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose()
{
    // OnSetPreviewMode sets this procedure, so closing the frame during a preview ends the preview
    // and leaves the frame open.
    if (m_lpfnCloseProc != nullptr) {
        (*m_lpfnCloseProc)(this);
        return;
    }
    CDocument* pDocument = GetActiveDocument();
    // The document can refuse, and this must be asked before anything is closed.
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // With no active document, nobody has been asked about unsaved changes yet.
        if (pDocument == nullptr && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        // Closing the documents may have destroyed this frame.
        if (pApp->m_pMainWnd != this)
            return;
    }
    if (pDocument != nullptr && pDocument->m_bAutoDelete) {
        // The document's last frame closes by closing the document.
        bool bOtherFrame = false;
        // GetNextView moves pos forward. One view in another frame is enough to keep the document
        // open, and then only this frame is destroyed.
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos != nullptr) {
            if (pDocument->GetNextView(pos)->GetParentFrame() != this) {
                bOtherFrame = true;
                break;
            }
        }
        if (!bOtherFrame) {
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimised window has no client area to share out, so the layout is left as it was.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame passes the focus on, so that keystrokes reach the active view.
    if (m_pViewActive != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu)
{
    if (bSysMenu) {
        CWnd::OnInitMenuPopup(pMenu, nIndex, bSysMenu);
        return;
    }
    // Each item is updated through the command routing; the recent-file
    // list adds and removes items as it goes.
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        // GetMenuItemID returns 0 for a separator and -1 for an item that opens a popup.
        state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0)
            continue;  // separator
        if (state.m_nID == (UINT)-1) {
            // A popup item follows its first item.
            state.m_pSubMenu = pMenu->GetSubMenu((int)state.m_nIndex);
            if (state.m_pSubMenu == nullptr)
                continue;
            // The popup borrows the identifier of its first item to find a handler, while
            // m_pSubMenu tells that handler that the whole popup is meant.
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == (UINT)-1)
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            // Windows keeps identifiers from 0xF000 up for system commands, so those are not
            // greyed for want of a handler.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // An update that removed items leaves the index on the next one.
        UINT nCount = pMenu->GetMenuItemCount();
        // If the update of item 4 in a menu of 8 deletes that item, the count is 7 and the index
        // drops to 3. The loop's own step then brings it to 4, where the following item now
        // stands. The inner loop passes over items that still carry the identifier just updated.
        if (nCount < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // Separators and popups leave the last message standing.
    if (nFlags == 0xFFFF && hSysMenu == nullptr)
        SetMessageText(AFX_IDS_IDLEMESSAGE);  // the menu closed
    else if (nItemID != 0 && !(nFlags & (MF_SEPARATOR | MF_POPUP)))
        SetMessageText(nItemID);
    CWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
}
