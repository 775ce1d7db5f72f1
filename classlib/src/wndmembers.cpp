// CWnd operations beyond thin wrappers: relatives, styles, geometry,
// device contexts, scroll bars, text and layout of bars.
#include "afxwin.h"

// ---- Relatives --------------------------------------------------------------

CWnd* CWnd::GetOwner() const
{
    // An owner set with SetOwner wins over the parent.
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    // Just the handle is kept, so the owner's object need not outlive this one. A null handle
    // makes GetOwner fall back to the parent.
    m_hWndOwner = AfxGetHwnd(pOwnerWnd);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Starts at the parent, so a frame does not find itself, and stops at the nearest frame
    // outward.
    for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        if (pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pParent);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    CFrameWnd* pFrame = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? (CFrameWnd*)this : GetParentFrame();
    if (pFrame != nullptr) {
        // Climbs from frame to enclosing frame: a view in a child frame inside a main frame yields
        // the main frame. A frame with no outer frame yields itself.
        while (CFrameWnd* pOuter = pFrame->GetParentFrame())
            pFrame = pOuter;
    }
    return pFrame;
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    // GetParent gives the owner for a popup window, so from a dialog this climbs on to the window
    // that owns it.
    while (HWND hParent = ::GetParent(hWnd))
        hWnd = hParent;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    // Follows owners only. A child window has no owner, so for one the result is the window
    // itself.
    while (HWND hOwner = ::GetWindow(hWnd, GW_OWNER))
        hWnd = hOwner;
    return FromHandle(hWnd);
}

// Finds a window fit to own a dialog: the given parent, or the main window when there is none,
// raised to its top-level window.
CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND hWnd = pParent != nullptr ? pParent->m_hWnd : nullptr;
    if (hWnd == nullptr) {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain != nullptr ? pMain->m_hWnd : nullptr;
    }
    // Only a top-level window can own a dialog or message box.
    while (hWnd != nullptr && (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    // Stored before the popup step below, so the caller gets the top-level window itself, for
    // example to disable it.
    if (pWndTop != nullptr)
        *pWndTop = hWnd;
    // With no parent named, the new box belongs over the popup last used, such as a dialog that is
    // already open. A named parent is respected as it is.
    if (pParent == nullptr && hWnd != nullptr)
        hWnd = ::GetLastActivePopup(hWnd);
    return FromHandle(hWnd);
}

namespace {
HWND FindDescendant(HWND hWnd, int nID)
{
    // Direct children first, then their children. A child that has the
    // same identifier as its parent wins over the parent: the first pane
    // of a splitter that is itself a frame's first pane.
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(hChild) == nID) {
            HWND hInner = FindDescendant(hChild, nID);
            return hInner != nullptr ? hInner : hChild;
        }
    }
    // Reached when no direct child matched. For children 1 and 2, where 1 contains a 5 and 2
    // contains a 7, a search for 7 looks through child 1 in vain and then finds it under child 2.
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (HWND hFound = FindDescendant(hChild, nID))
            return hFound;
    }
    return nullptr;
}
} // namespace

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    HWND hFound = FindDescendant(m_hWnd, nID);
    if (hFound == nullptr)
        return nullptr;
    // With bOnlyPerm a window without a permanent object gives null, although it was found.
    return bOnlyPerm ? FromHandlePermanent(hFound) : FromHandle(hFound);
}

// ---- Styles -------------------------------------------------------------------

namespace {
// Removes bits first and adds after, so a bit named in both ends up set: 5 with 4 removed and 2
// added gives 3. FALSE means that the style was already as wanted.
BOOL ModifyWindowLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwOld = (DWORD)::GetWindowLongPtrA(hWnd, nIndex);
    DWORD dwNew = (dwOld & ~dwRemove) | dwAdd;
    if (dwOld == dwNew)
        return FALSE;
    ::SetWindowLongPtrA(hWnd, nIndex, (LONG_PTR)dwNew);
    // A style that affects the frame shows after SWP_FRAMECHANGED, which the caller passes in
    // nFlags. The zero position and size are ignored because of the other flags.
    if (nFlags != 0) {
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    }
    return TRUE;
}
} // namespace

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyWindowLong(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyWindowLong(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

// ---- Geometry ---------------------------------------------------------------------

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

// A RECT is laid out like two points, left-top and right-bottom, so the second call converts the
// point after the first.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT rcArea;
    RECT rcCenter;
    HWND hWndParent = ::GetParent(m_hWnd);
    if (GetStyle() & WS_CHILD) {
        ::GetClientRect(hWndParent, &rcArea);
        rcCenter = rcArea;
    } else {
        // The window to centre on is the given one, else the owner, else the main window, unless
        // that is this very window.
        HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
        if (hWndCenter == nullptr) {
            CWnd* pMain = AfxGetMainWnd();
            if (pMain != nullptr && pMain->m_hWnd != m_hWnd)
                hWndCenter = pMain->m_hWnd;
        }
        MONITORINFO info = {};
        // GetMonitorInfo fails unless the size is set beforehand.
        info.cbSize = sizeof info;
        ::GetMonitorInfoA(::MonitorFromWindow(hWndCenter != nullptr ? hWndCenter : m_hWnd, MONITOR_DEFAULTTOPRIMARY),
                          &info);
        // The work area leaves out the taskbar.
        rcArea = info.rcWork;
        // A hidden or minimized window has no useful place on the screen, so the work area is used
        // instead.
        if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    RECT rcWindow;
    GetWindowRect(&rcWindow);
    if (GetStyle() & WS_CHILD)
        ::ScreenToClient(hWndParent, reinterpret_cast<LPPOINT>(&rcWindow));
    int width = rcWindow.right - rcWindow.left;
    int height = rcWindow.bottom - rcWindow.top;
    int x = (rcCenter.left + rcCenter.right) / 2 - width / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - height / 2;
    // Keep the window inside the area.
    x = std::max<int>(rcArea.left, std::min<int>(x, rcArea.right - width));
    // The outer max wins when the window is larger than the area. In an area from 0 to 1040, a
    // window 1100 high gives min(-30, -60) = -60, and max makes that 0, which keeps the title bar
    // in reach.
    y = std::max<int>(rcArea.top, std::min<int>(y, rcArea.bottom - height));
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Painting and device contexts --------------------------------------------------

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, pRgn != nullptr ? (HRGN)pRgn->GetSafeHandle() : nullptr, bErase);
}

// A null region means the whole client area.
void CWnd::ValidateRgn(CRgn* pRgn)
{
    ::ValidateRgn(m_hWnd, pRgn != nullptr ? (HRGN)pRgn->GetSafeHandle() : nullptr);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate != nullptr ? (HRGN)prgnUpdate->GetSafeHandle() : nullptr,
                          flags);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags)
{
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip,
                            prgnUpdate != nullptr ? (HRGN)prgnUpdate->GetSafeHandle() : nullptr, lpRectUpdate,
                            flags);
}

// The caller has to hand the result to ReleaseDC; no destructor does it, unlike with CClientDC.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

// Releases the system's DC and leaves the CDC object itself untouched.
int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

// Needs a matching EndPaint with the same structure. Until then the caret stays hidden.
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

// The zero size is ignored, since a bitmap caret takes its size from the bitmap. pBitmap must not
// be null.
void CWnd::CreateCaret(CBitmap* pBitmap)
{
    ::CreateCaret(m_hWnd, (HBITMAP)pBitmap->GetSafeHandle(), 0, 0);
}

CPoint CWnd::GetCaretPos()
{
    POINT point = {0, 0};
    ::GetCaretPos(&point);
    return CPoint(point.x, point.y);
}

// ---- Scroll bars: a shared scroll-bar control stands in for the window's own ----

CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    // By default there is no such control. A class that overrides this redirects the scroll
    // methods below to its control.
    return nullptr;
}

int CWnd::GetScrollPos(int nBar) const
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->GetScrollPos();
    return ::GetScrollPos(m_hWnd, nBar);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->SetScrollPos(nPos, bRedraw);
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        pBar->GetScrollRange(lpMinPos, lpMaxPos);
    else
        ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        pBar->SetScrollRange(nMinPos, nMaxPos, bRedraw);
    else
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

// Fills in the size and mask itself, so the caller need not prepare the structure. A control is
// addressed with SB_CTL, not with nBar.
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return ::GetScrollInfo(pBar->m_hWnd, SB_CTL, lpScrollInfo);
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

// Here the caller must have set fMask, as it decides which fields count. The position returned by
// the system is dropped.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        ::SetScrollInfo(pBar->m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
    else
        ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO info = {};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The last position that can be scrolled to leaves a full page in view: nMax 99 with a page of
    // 10 gives 99 - 9 = 90. A page of 0 gives 99, since max keeps the deduction from going below
    // 0.
    return info.nMax - std::max<int>((int)info.nPage - 1, 0);
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    if (nBar == SB_BOTH) {
        // Each bar is handled by itself, because one may have a control and the other not.
        EnableScrollBarCtrl(SB_HORZ, bEnable);
        EnableScrollBarCtrl(SB_VERT, bEnable);
    } else if (CScrollBar* pBar = GetScrollBarCtrl(nBar)) {
        pBar->EnableWindow(bEnable);
    } else {
        // The window's own bar is shown or hidden here, whereas a control stays visible and is
        // merely greyed.
        ShowScrollBar((UINT)nBar, bEnable);
    }
}

// ---- Text, fonts, menus ---------------------------------------------------------------

void CWnd::GetWindowText(CString& rString) const
{
    int nLength = ::GetWindowTextLengthA(m_hWnd);
    // The system's length can exceed the real one, so the string is cut afterwards to what was
    // copied. The extra 1 is room for the terminating null.
    int nCopied = ::GetWindowTextA(m_hWnd, rString.GetBufferSetLength(nLength), nLength + 1);
    rString.ReleaseBuffer(nCopied);
}

// A missing item gives an empty string and length 0, the same as an item without text.
int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (hItem != nullptr) {
        CWnd wndItem;
        // The handle is borrowed without attaching, so an object that already belongs to the item
        // is not disturbed. It is cleared again before wndItem goes.
        wndItem.m_hWnd = hItem;
        wndItem.GetWindowText(rString);
        wndItem.m_hWnd = nullptr;
    }
    return rString.GetLength();
}

// A null font puts the control back to the system font.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)(pFont != nullptr ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    HFONT hFont = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    // A control that uses the system font answers null.
    return hFont != nullptr ? CFont::FromHandle(hFont) : nullptr;
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

// Null takes the menu off the window. The old menu is not destroyed by this.
BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr);
}

// With bRevert set, the system throws away the window's changed copy of the menu.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    if (lpszCaption == nullptr)
        lpszCaption = AfxGetAppName();
    return AfxShowMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

// ---- Layout of bars and the pane that takes the rest --------------------------------

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    // lpRect is in the parent's client coordinates, so the present place is converted from the
    // screen before the two are compared.
    HWND hWndParent = ::GetParent(hWnd);
    RECT rcOld;
    ::GetWindowRect(hWnd, &rcOld);
    ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rcOld), 2);
    // An unchanged window is left out, which saves moving and repainting it.
    if (::EqualRect(&rcOld, lpRect))
        return;
    if (lpLayout->hDWP != nullptr) {
        // The system may return a different handle, so it must be stored each time. Null means
        // failure, and the test above then makes later calls skip their move.
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top,
                                          lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                          SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

// Lets the bars cut their strips off the client rectangle one after another, then either reports
// the outcome or gives the remainder to the left-over pane. lpRectParam must point to a rectangle
// for a query and for reposExtra.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // The left-over flag is masked out, so a query stays one with or without it.
    bool bQuery = (nFlags & ~reposNoPosLeftOver) == reposQuery;
    // A null handle makes AfxRepositionWindow move nothing, so the bars can measure during a query
    // without changing the screen. The 8 is just a starting size; the list grows as needed.
    layout.hDWP = bQuery ? nullptr : ::BeginDeferWindowPos(8);

    // Each bar takes its part of the rectangle; the left-over pane gets the rest.
    HWND hWndLeftOver = nullptr;
    // The order of the children decides who cuts first, so a bar earlier in it gets the longer
    // strip. The pane's identifier is tested before the range, so the pane is not treated as a bar
    // even if it lies within it.
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        UINT nIDC = (UINT)::GetDlgCtrlID(hChild);
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && FromHandlePermanent(hChild) != nullptr)
            ::SendMessageA(hChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }

    if (bQuery) {
        // When stretching, the answer is the space left over. Otherwise it is the size the bars
        // need, given as a rectangle starting at 0, 0.
        if (bStretch) {
            *lpRectParam = layout.rect;
        } else {
            lpRectParam->left = lpRectParam->top = 0;
            lpRectParam->right = layout.sizeTotal.cx;
            lpRectParam->bottom = layout.sizeTotal.cy;
        }
        return;
    }
    // Here lpRectParam holds margins, not a rectangle: 0, 0, 400, 300 with margins of 2 becomes 2,
    // 2, 398, 298.
    if (nFlags & reposExtra) {
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    if (hWndLeftOver != nullptr && !(nFlags & reposNoPosLeftOver)) {
        CWnd* pLeftOver = FromHandle(hWndLeftOver);
        // Lets the pane turn the free space into its window rectangle. CWnd's version adds the
        // borders outside, so that the client area fills the space.
        pLeftOver->CalcWindowRect(&layout.rect);
        AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
    }
    // Moves the collected windows together, which avoids a repaint for each step.
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}
