// Frames and their control bars: docking, showing and hiding, the key
// indicators of the status bar, tool tips.
#include "afxwin.h"
#include "afxext.h"

namespace {

// The side a dock-bar identifier names, or the first side the bar allows.
DWORD DockSide(UINT nDockBarID, DWORD dwAllowed)
{
    // A known dock bar decides the side by itself; dwAllowed is consulted only for other
    // identifiers.
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT:
        return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT:
        return CBRS_ALIGN_RIGHT;
    default:
        break;
    }
    // The order sets the preference: a bar allowed left and right goes left. With no side allowed
    // the result is top.
    for (DWORD dwSide : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
        if (dwAllowed & dwSide)
            return dwSide;
    }
    return CBRS_ALIGN_TOP;
}

// The border a bar on that side draws towards the frame's middle.
DWORD InnerBorder(DWORD dwSide)
{
    switch (dwSide) {
    case CBRS_ALIGN_TOP:
        return CBRS_BORDER_BOTTOM;
    case CBRS_ALIGN_BOTTOM:
        return CBRS_BORDER_TOP;
    case CBRS_ALIGN_LEFT:
        return CBRS_BORDER_RIGHT;
    default:
        return CBRS_BORDER_LEFT;
    }
}

} // namespace

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    if (pBar == nullptr)
        return;
    // A frame style of 0 puts no limit on the bar. Otherwise only shared sides count: top and left
    // for the bar with left and right for the frame leave left.
    DWORD dwAllowed = pBar->m_dwDockStyle & (m_dwDockStyle != 0 ? m_dwDockStyle : CBRS_ALIGN_ANY);
    DWORD dwSide = DockSide(nDockBarID, dwAllowed != 0 ? dwAllowed : pBar->GetBarStyle() & CBRS_ALIGN_ANY);
    // The old side and borders must go first, or the bar would be aligned to two sides at once.
    DWORD dwStyle = pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY);
    pBar->SetBarStyle(dwStyle | dwSide | InnerBorder(dwSide));
    pBar->m_pDockSite = this;
    // The style alone moves nothing; the layout pass puts the bar in its new place.
    RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // Only windows with a lasting C++ object qualify, and both the identifier and the class
        // must match before the cast.
        CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        if (pChild != nullptr && (UINT)::GetDlgCtrlID(hChild) == nID && pChild->IsKindOf(RUNTIME_CLASS(CControlBar)))
            return static_cast<CControlBar*>(pChild);
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == nullptr)
        return;
    // Showing without activation leaves the focus where the user is working.
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    // The menu command and the bar's child window share one identifier, so nID finds the bar
    // directly. FALSE lets the command travel on to other handlers.
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsVisible() ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVirtKey;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS:
        nVirtKey = VK_CAPITAL;
        break;
    case ID_INDICATOR_NUM:
        nVirtKey = VK_NUMLOCK;
        break;
    case ID_INDICATOR_SCRL:
        nVirtKey = VK_SCROLL;
        break;
    case ID_INDICATOR_KANA:
        nVirtKey = VK_KANA;
        break;
    default:
        pCmdUI->ContinueRouting();
        return;
    }
    // The indicator shows while the key is toggled on.
    pCmdUI->Enable((::GetKeyState(nVirtKey) & 1) != 0);
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    UINT_PTR nID = pNMHDR->idFrom;
    auto* pTipA = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
    auto* pTipW = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
    // The structures share only their header. The text buffer before uFlags differs in size, so
    // the flags must be read through the type that the notification code names.
    UINT uFlags = pNMHDR->code == TTN_NEEDTEXTA ? pTipA->uFlags : pTipW->uFlags;
    // A tool given as a window stands for its control identifier.
    if (uFlags & TTF_IDISHWND)
        nID = (UINT_PTR)::GetDlgCtrlID((HWND)nID);
    // The tip is the second part of the command's string ("prompt\ntip").
    CString tip;
    CString full;
    // "Open a file\nOpen" gives the tip "Open"; a string without a newline leaves the tip empty.
    if (nID != 0 && full.LoadString((UINT)nID)) {
        int nNewline = full.Find('\n');
        if (nNewline >= 0)
            tip = full.Mid(nNewline + 1);
    }
    if (pNMHDR->code == TTN_NEEDTEXTA) {
        // A longer tip is cut to the buffer, with its ending zero kept.
        lstrcpynA(pTipA->szText, tip, sizeof pTipA->szText);
    } else {
        ::MultiByteToWideChar(CP_ACP, 0, tip, -1, pTipW->szText, sizeof pTipW->szText / sizeof(WCHAR));
        // MultiByteToWideChar adds no ending zero when the text does not fit, so the last place is
        // always set to zero.
        pTipW->szText[sizeof pTipW->szText / sizeof(WCHAR) - 1] = 0;
    }
    *pResult = 0;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
    return TRUE;
}
