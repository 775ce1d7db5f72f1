/*
 * Manages a tabbed window whose bottom row holds the strip, a movable divider and a horizontal
 * scroll bar, with a vertical bar at the right. All pages share the two bars, so three lists
 * parallel to the tabs keep each tab's scroll style and the saved state of both bars. A click in
 * the strip arrives as TABN_ACTIVATE at OnTabActivated, which calls ActivateTab to swap the scroll
 * states and the page, then passes the message on. RecalcLayout places the children, and
 * GetScrollBar decides for it, and for painting and the mouse, whether the active page has a bar.
 */
#include "KRXTabWnd.h"

#include <algorithm>

namespace {

// Child identifiers by which GetScrollBar and ActivateTab look the two bars up, so no other child
// may use them.
constexpr UINT kHScrollID = 0xEC00;
constexpr UINT kVScrollID = 0xECFF;
// Room the horizontal bar keeps right of the divider.
constexpr int kMinBarSpace = 60;

// The caller puts the record into one of the state lists, which own it; RemoveTab and
// DeleteScrollStates free it.
SCROLLINFO* NewScrollState(UINT cbSize, UINT fMask)
{
    SCROLLINFO* pState = new SCROLLINFO{};
    pState->cbSize = cbSize;
    pState->fMask = fMask;
    return pState;
}

} // namespace

IMPLEMENT_DYNCREATE(KRXTabWnd, KRXTabWndBase)
IMPLEMENT_DYNCREATE(KRX2DTabWnd, KRXTabWnd)

BEGIN_MESSAGE_MAP(KRXTabWnd, KRXTabWndBase)
    ON_WM_NCCREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_HSCROLL, &KRXTabWnd::OnHScrollMessage)
    ON_MESSAGE(WM_VSCROLL, &KRXTabWnd::OnVScrollMessage)
    ON_MESSAGE(TABN_ACTIVATE, &KRXTabWnd::OnTabActivated)
END_MESSAGE_MAP()

KRXTabWnd::KRXTabWnd()
    : m_nDividerPos(0), m_nStripHeight(0), m_nVScrollWidth(0), m_nHScrollHeight(0), m_nDividerWidth(5),
      m_nDragOffset(0), m_bDragging(FALSE), m_bOverDivider(FALSE), m_bFirstSize(TRUE), m_hDividerCursor(nullptr),
      m_nTabStyle(0)
{
}

KRXTabWnd::~KRXTabWnd()
{
    DeleteScrollStates();
}

// Empties all three lists together, because one index must mean the same tab in each of them.
void KRXTabWnd::DeleteScrollStates()
{
    for (INT_PTR i = 0; i < m_hScrollStates.GetSize(); ++i)
        delete m_hScrollStates[i];
    for (INT_PTR i = 0; i < m_vScrollStates.GetSize(); ++i)
        delete m_vScrollStates[i];
    m_hScrollStates.RemoveAll();
    m_vScrollStates.RemoveAll();
    m_scrollStyles.RemoveAll();
}

BOOL KRXTabWnd::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // CreateTabCtrl reads m_nTabStyle, so it is set before the base class creates anything. If
    // both flags are given, TABWND_FOURBUTTONS wins.
    m_nTabStyle = (dwStyle & TABWND_FOURBUTTONS) ? 2 : (dwStyle & TABWND_TWOBUTTONS) ? 1 : 0;
    if (!KRXTabWndBase::Create(pParentWnd, dwStyle & ~(TABWND_TWOBUTTONS | TABWND_FOURBUTTONS), nID))
        return FALSE;
    // AfxFindResourceHandle finds the module that holds the splitter cursor, which need not be the
    // program itself.
    const LPCSTR lpszCursor = MAKEINTRESOURCEA(AFX_IDC_HSPLITBAR);
    m_hDividerCursor = ::LoadCursorA(AfxFindResourceHandle(lpszCursor, RT_GROUP_CURSOR), lpszCursor);
    // A missing bar throws, whereas a failed base Create returns FALSE; a caller has to be ready
    // for both.
    if (!CreateScrollBar(SBS_HORZ, kHScrollID) || !CreateScrollBar(SBS_VERT, kVScrollID))
        AfxThrowResourceException();
    m_nVScrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    m_nHScrollHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    // The strip and the horizontal bar share one row, so the strip takes the bar's height.
    m_nStripHeight = m_nHScrollHeight;
    return TRUE;
}

// The style passed in is ignored in favour of m_nTabStyle. The strip starts out empty and gets its
// size from RecalcLayout; m_pTabCtrl is set only after success, so it never points to the deleted
// strip.
BOOL KRXTabWnd::CreateTabCtrl(DWORD, UINT nID)
{
    KRXTabControl* pStrip = new KRXTabControl;
    if (!pStrip->Create((DWORD)m_nTabStyle | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID)) {
        delete pStrip;
        return FALSE;
    }
    m_pTabCtrl = pStrip;
    return TRUE;
}

KRXTab* KRXTabWnd::InsertTab(CWnd* pPage, int nIndex, LPCTSTR lpszLabel)
{
    // The index is checked against the style list too: inserting beyond a list's end would fill
    // the gap with null state pointers, which ActivateTab would then use.
    if (m_pTabCtrl == nullptr || nIndex < 0 || nIndex > GetTabCount() || nIndex > m_scrollStyles.GetSize())
        return nullptr;
    // Style 0 means no bars until SetScrollStyle is called. The entries go in before the base
    // call, so whatever that call sets off finds them at nIndex.
    m_scrollStyles.InsertAt(nIndex, (DWORD)0);
    // All zero: restoring it leaves the bar as it is.
    m_hScrollStates.InsertAt(nIndex, NewScrollState(0, 0));
    m_vScrollStates.InsertAt(nIndex, NewScrollState(0, 0));
    return KRXTabWndBase::InsertTab(pPage, nIndex, lpszLabel);
}

void KRXTabWnd::SetScrollStyle(int nIndex, DWORD dwStyle)
{
    // A known index gets a new style and keeps its saved states. With two entries, index 2 goes
    // past this block and appends the third. Nothing is shown or hidden here; ActivateTab does
    // that when the page changes.
    if (nIndex >= 0 && nIndex < m_scrollStyles.GetSize()) {
        m_scrollStyles[nIndex] = dwStyle;
        return;
    }
    // Restoring these empties the bar.
    m_scrollStyles.Add(dwStyle);
    m_hScrollStates.Add(NewScrollState(sizeof(SCROLLINFO), SIF_ALL));
    m_vScrollStates.Add(NewScrollState(sizeof(SCROLLINFO), SIF_ALL));
}

BOOL KRXTabWnd::RemoveTab(int nIndex)
{
    if (!TabExists(nIndex))
        return FALSE;
    // The lists can be shorter than the row of tabs, hence the test. The states are freed before
    // their pointers leave the lists, and later entries move down as the tabs behind do.
    if (nIndex < m_scrollStyles.GetSize()) {
        delete m_hScrollStates[nIndex];
        delete m_vScrollStates[nIndex];
        m_hScrollStates.RemoveAt(nIndex);
        m_vScrollStates.RemoveAt(nIndex);
        m_scrollStyles.RemoveAt(nIndex);
    }
    return KRXTabWndBase::RemoveTab(nIndex);
}

// Answers whether a page has the bar as well as where it is: null means that its style lacks the
// bar, that the page has no tab or that the tab has no entry. A null pPage stands for the active
// page.
CWnd* KRXTabWnd::GetScrollBar(int nBar, CWnd* pPage)
{
    if (pPage == nullptr)
        pPage = m_pActivePage;
    int nIndex = 0;
    if (pPage == nullptr || !FindTab(pPage, nIndex) || nIndex >= m_scrollStyles.GetSize())
        return nullptr;
    const DWORD dwStyle = m_scrollStyles[nIndex];
    if (nBar == SB_HORZ && (dwStyle & WS_HSCROLL))
        return GetDlgItem(kHScrollID);
    if (nBar == SB_VERT && (dwStyle & WS_VSCROLL))
        return GetDlgItem(kVScrollID);
    return nullptr;
}

BOOL KRXTabWnd::ActivateTab(CWnd* pPage, int nIndex)
{
    if (!TabExists(pPage))
        return FALSE;
    if (pPage != m_pActivePage) {
        int nOld = 0;
        // The outgoing page's scroll state is saved while m_pActivePage still names it, since
        // GetScrollBar with a null page goes by that member. This has to come before the base
        // call.
        if (m_pActivePage != nullptr && FindTab(m_pActivePage, nOld) && nOld < m_scrollStyles.GetSize()) {
            if (CWnd* pBar = GetScrollBar(SB_HORZ, nullptr)) {
                // GetScrollInfo needs the size and mask filled in, and an entry made by InsertTab
                // has zero in both.
                m_hScrollStates[nOld]->cbSize = sizeof(SCROLLINFO);
                m_hScrollStates[nOld]->fMask = SIF_ALL;
                ::GetScrollInfo(pBar->m_hWnd, SB_CTL, m_hScrollStates[nOld]);
            }
            if (CWnd* pBar = GetScrollBar(SB_VERT, nullptr)) {
                m_vScrollStates[nOld]->cbSize = sizeof(SCROLLINFO);
                m_vScrollStates[nOld]->fMask = SIF_ALL;
                ::GetScrollInfo(pBar->m_hWnd, SB_CTL, m_vScrollStates[nOld]);
            }
        }
        if (pPage != nullptr && nIndex >= 0 && nIndex < m_scrollStyles.GetSize()) {
            // The shared bar takes over the incoming page's range and position before it is shown.
            // If that page has no such bar, the window is hidden, as the previous page may have
            // left it visible.
            if (CWnd* pBar = GetScrollBar(SB_HORZ, pPage)) {
                ::SetScrollInfo(pBar->m_hWnd, SB_CTL, m_hScrollStates[nIndex], TRUE);
                pBar->ShowWindow(SW_SHOW);
            } else if (CWnd* pChild = GetDlgItem(kHScrollID)) {
                pChild->ShowWindow(SW_HIDE);
            }
            if (CWnd* pBar = GetScrollBar(SB_VERT, pPage)) {
                ::SetScrollInfo(pBar->m_hWnd, SB_CTL, m_vScrollStates[nIndex], TRUE);
                pBar->ShowWindow(SW_SHOW);
            } else if (CWnd* pChild = GetDlgItem(kVScrollID)) {
                pChild->ShowWindow(SW_HIDE);
            }
        }
    }
    // Called also when the page is active already; only the scroll states are skipped in that
    // case.
    return KRXTabWndBase::ActivateTab(pPage, nIndex);
}

// The area left for the page. In a client area of 400 by 300 with a 17-pixel strip and a 17-pixel
// vertical bar it is 383 by 283.
void KRXTabWnd::GetInsideRect(RECT* pRect)
{
    GetClientRect(pRect);
    pRect->bottom -= m_nStripHeight;
    if (GetScrollBar(SB_VERT, nullptr) != nullptr)
        pRect->right -= m_nVScrollWidth;
}

// The divider lies in the row below the inside rectangle. With position 200, width 5 and an inside
// bottom of 283 it covers 200 to 205 across and starts at 283.
CRect KRXTabWnd::GetDividerRect(const CRect& inside) const
{
    return CRect(inside.left + m_nDividerPos, inside.bottom, inside.left + m_nDividerPos + m_nDividerWidth,
                 inside.bottom + m_nStripHeight);
}

// hdwp is passed by reference because DeferWindowPos may return a different handle, which the next
// call must use. A null handle makes the child move at once through SetWindowPos.
void KRXTabWnd::PlaceChild(HDWP& hdwp, HWND hChild, const CRect& target, UINT nExtraFlags, BOOL bScrollBar)
{
    if (hChild == nullptr)
        return;
    // The border is set or removed at every layout, so a bar that had shrunk below two pixels
    // loses it when it grows again.
    if (bScrollBar) {
        LONG_PTR style = ::GetWindowLongPtrA(hChild, GWL_STYLE);
        if (target.Width() < 2 || target.Height() < 2)
            style |= WS_BORDER;
        else
            style &= ~(LONG_PTR)WS_BORDER;
        ::SetWindowLongPtrA(hChild, GWL_STYLE, style);
    }
    CRect current;
    ::GetWindowRect(hChild, &current);
    ScreenToClient(&current);
    // A child already in place is left alone, which spares it a repaint.
    if (current.EqualRect(&target))
        return;
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | nExtraFlags;
    if (hdwp != nullptr)
        hdwp = ::DeferWindowPos(hdwp, hChild, nullptr, target.left, target.top, target.Width(), target.Height(),
                                nFlags);
    else
        ::SetWindowPos(hChild, nullptr, target.left, target.top, target.Width(), target.Height(), nFlags);
}

void KRXTabWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || m_pTabCtrl == nullptr)
        return;
    CRect inside;
    GetInsideRect(&inside);
    // While the divider is dragged only the strip and the horizontal bar can move; otherwise the
    // vertical bar and the page are placed as well.
    HDWP hdwp = ::BeginDeferWindowPos(m_bDragging ? 2 : 4);
    int nStripWidth = inside.Width();
    if (CWnd* pBar = GetScrollBar(SB_HORZ, nullptr)) {
        // Never left of the strip's start, even when the window is narrow.
        m_nDividerPos = std::max(std::min(m_nDividerPos, (int)inside.right - kMinBarSpace), 0);
        // The strip ends where the divider begins and the bar starts where it ends: with inside
        // 383 wide and the divider at 200, the strip covers 0 to 200 and the bar 205 to 384.
        const CRect divider = GetDividerRect(inside);
        PlaceChild(hdwp, pBar->m_hWnd,
                   CRect(divider.right, inside.bottom, inside.right + 1, inside.bottom + m_nHScrollHeight), 0, TRUE);
        nStripWidth = m_nDividerPos;
    }
    // SWP_NOREDRAW keeps the strip from repainting by itself, so OnSize and OnMouseMove invalidate
    // it after the layout.
    PlaceChild(hdwp, m_pTabCtrl->m_hWnd,
               CRect(inside.left, inside.bottom, inside.left + nStripWidth, inside.bottom + m_nStripHeight),
               SWP_NOREDRAW, FALSE);
    if (!m_bDragging) {
        if (CWnd* pBar = GetScrollBar(SB_VERT, nullptr))
            PlaceChild(hdwp, pBar->m_hWnd,
                       CRect(inside.right, inside.top, inside.right + m_nVScrollWidth, inside.bottom), 0, TRUE);
        if (m_pActivePage != nullptr)
            PlaceChild(hdwp, m_pActivePage->m_hWnd, inside, 0, FALSE);
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
}

// The class is checked before the cast, since m_pTabCtrl may hold another kind of strip. The font
// methods below then return null or FALSE.
KRXTabControl* KRXTabWnd::GetStrip() const
{
    return m_pTabCtrl != nullptr && m_pTabCtrl->IsKindOf(RUNTIME_CLASS(KRXTabControl))
               ? static_cast<KRXTabControl*>(m_pTabCtrl)
               : nullptr;
}

CFont* KRXTabWnd::GetNormalFont()
{
    KRXTabControl* pStrip = GetStrip();
    return pStrip != nullptr ? pStrip->GetNormalFont() : nullptr;
}

CFont* KRXTabWnd::GetSelectedFont()
{
    KRXTabControl* pStrip = GetStrip();
    return pStrip != nullptr ? pStrip->GetSelectedFont() : nullptr;
}

CFont* KRXTabWnd::GetActiveFont()
{
    KRXTabControl* pStrip = GetStrip();
    return pStrip != nullptr ? pStrip->GetActiveFont() : nullptr;
}

BOOL KRXTabWnd::SetNormalFont(CFont* pFont, BOOL bRedraw)
{
    KRXTabControl* pStrip = GetStrip();
    return pStrip != nullptr && pStrip->SetFontIndirect(pFont, KRXTabControl::stateNormal, bRedraw);
}

BOOL KRXTabWnd::SetSelectedFont(CFont* pFont, BOOL bRedraw)
{
    KRXTabControl* pStrip = GetStrip();
    return pStrip != nullptr && pStrip->SetFontIndirect(pFont, KRXTabControl::stateSelected, bRedraw);
}

BOOL KRXTabWnd::SetActiveFont(CFont* pFont, BOOL bRedraw)
{
    KRXTabControl* pStrip = GetStrip();
    return pStrip != nullptr && pStrip->SetFontIndirect(pFont, KRXTabControl::stateActive, bRedraw);
}

// ---- Messages -------------------------------------------------------------------

BOOL KRXTabWnd::OnNcCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (!KRXTabWndBase::OnNcCreate(lpCreateStruct))
        return FALSE;
    // The sunken edge moves from the parent to this window.
    if (const HWND hParent = ::GetParent(m_hWnd))
        CWnd::ModifyStyleEx(hParent, WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    // SWP_FRAMECHANGED makes the system work out the frame again; without it the new edge would
    // not take effect at once.
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    return TRUE;
}

void KRXTabWnd::OnSize(UINT nType, int cx, int cy)
{
    // Minimizing must not reach the code below, which would pull the divider to 0 and lose its
    // place.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) {
        Default();
        return;
    }
    if (GetScrollBar(SB_HORZ, nullptr) != nullptr) {
        const int nWidth = std::max(cx - kMinBarSpace, 0);
        // The first size puts the divider as far right as it may go; later it only yields to a
        // narrower window. Without a vertical bar, a width of 400 gives 340, shrinking to 300
        // gives 240, and widening again leaves it at 240.
        if (m_bFirstSize || m_nDividerPos > cx - kMinBarSpace)
            m_nDividerPos = nWidth;
    } else if (m_bFirstSize) {
        CRect inside;
        GetInsideRect(&inside);
        m_nDividerPos = inside.Width();
    }
    m_bFirstSize = FALSE;
    RecalcLayout();
    if (m_pTabCtrl != nullptr)
        m_pTabCtrl->Invalidate(TRUE);
    if (GetScrollBar(SB_HORZ, nullptr) != nullptr) {
        CRect inside;
        GetInsideRect(&inside);
        // The divider is painted by this window and not by a child, so it has to be invalidated
        // separately.
        InvalidateRect(GetDividerRect(inside), TRUE);
    }
    Default();
}

void KRXTabWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect clip;
    dc.GetClipBox(&clip);
    if (m_pTabCtrl != nullptr) {
        // The clip rectangle is converted to the strip's coordinates, so the strip repaints just
        // the part that this window repaints.
        MapWindowPoints(m_pTabCtrl, &clip);
        m_pTabCtrl->RedrawWindow(&clip, nullptr, RDW_INVALIDATE);
    }
    if (GetScrollBar(SB_HORZ, nullptr) == nullptr)
        return;
    CRect inside;
    GetInsideRect(&inside);
    const CRect divider = GetDividerRect(inside);
    // One colour for each pixel column. The array, the loop and m_nDividerWidth all rely on five
    // and must change together.
    const COLORREF columns[] = {RGB(0, 0, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNFACE),
                                ::GetSysColor(COLOR_BTNSHADOW), RGB(0, 0, 0)};
    const COLORREF oldColour = dc.GetBkColor();
    for (int i = 0; i < 5; ++i) {
        dc.SetBkColor(columns[i]);
        const CRect column(divider.left + i, divider.top, divider.left + i + 1, divider.bottom);
        dc.ExtTextOut(0, 0, ETO_OPAQUE, &column, nullptr, 0, nullptr);
    }
    dc.SetBkColor(oldColour);
}

BOOL KRXTabWnd::OnEraseBkgnd(CDC* pDC)
{
    int nIndex = 0;
    if (!GetActiveTab(nIndex))
        return FALSE;
    // With a tab active and no bars, TRUE reports the background as done without drawing, which
    // avoids flicker.
    if (GetScrollBar(SB_HORZ, nullptr) == nullptr && GetScrollBar(SB_VERT, nullptr) == nullptr)
        return TRUE;
    CRect client;
    GetClientRect(&client);
    // The column at the right is filled over its full height, including the corner below the
    // vertical bar.
    const CRect column(client.right - m_nVScrollWidth, client.top, client.right, client.bottom);
    CBrush brush(::GetSysColor(COLOR_BTNFACE));
    pDC->FillRect(&column, &brush);
    return TRUE;
}

BOOL KRXTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // WM_SETCURSOR carries no position, so m_bOverDivider comes from the last mouse message
    // handled here. The window test leaves children their own cursors.
    if (nHitTest == HTCLIENT && pWnd != nullptr && pWnd->m_hWnd == m_hWnd && m_bOverDivider)
        ::SetCursor(m_hDividerCursor);
    return KRXTabWndBase::OnSetCursor(pWnd, nHitTest, message);
}

void KRXTabWnd::UpdateOverDivider(CPoint point)
{
    // Without a horizontal bar there is no divider; the flag stays FALSE and no drag can start.
    m_bOverDivider = FALSE;
    if (GetScrollBar(SB_HORZ, nullptr) != nullptr) {
        CRect inside;
        GetInsideRect(&inside);
        m_bOverDivider = GetDividerRect(inside).PtInRect(point);
    }
}

void KRXTabWnd::OnLButtonDown(UINT, CPoint point)
{
    UpdateOverDivider(point);
    if (m_bOverDivider) {
        CRect inside;
        GetInsideRect(&inside);
        // Capture keeps the moves and the button release coming here when the mouse leaves the
        // window.
        SetCapture();
        m_bDragging = TRUE;
        // The distance from the divider's left edge to the mouse: a press at 203 on a divider at
        // 200 stores 3.
        m_nDragOffset = point.x - GetDividerRect(inside).left;
        return;
    }
    Default();
}

void KRXTabWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_bDragging || point.x == m_nDividerPos) {
        UpdateOverDivider(point);
        Default();
        return;
    }
    const int nOldPos = m_nDividerPos;
    m_nDividerPos = point.x - m_nDragOffset - 1;
    // RecalcLayout may clamp m_nDividerPos, so the areas to repaint are computed after it.
    RecalcLayout();
    if (m_pTabCtrl != nullptr)
        m_pTabCtrl->InvalidateRect(CRect(nOldPos, 0, m_nDividerPos + m_nDividerWidth, m_nStripHeight), TRUE);
    CRect inside;
    GetInsideRect(&inside);
    InvalidateRect(GetDividerRect(inside), TRUE);
    // Paints at once, so the divider keeps up with the mouse.
    UpdateWindow();
}

void KRXTabWnd::OnLButtonUp(UINT, CPoint)
{
    if (m_bDragging) {
        ::ReleaseCapture();
        // No new layout is needed: the page and the vertical bar, left out during the drag, do not
        // depend on the divider's position.
        m_bDragging = FALSE;
    }
    Default();
}

// The bars are children of this window and report here; the active page gets the message unchanged
// and does the scrolling.
LRESULT KRXTabWnd::OnHScrollMessage(WPARAM wParam, LPARAM lParam)
{
    if (m_pActivePage != nullptr)
        m_pActivePage->SendMessage(WM_HSCROLL, wParam, lParam);
    return 0;
}

LRESULT KRXTabWnd::OnVScrollMessage(WPARAM wParam, LPARAM lParam)
{
    if (m_pActivePage != nullptr)
        m_pActivePage->SendMessage(WM_VSCROLL, wParam, lParam);
    return 0;
}

LRESULT KRXTabWnd::OnTabActivated(WPARAM wParam, LPARAM lParam)
{
    // The record belongs to the strip, and the new identifier is written into it directly, so
    // m_pNotifyWnd sees this window as the sender.
    if (TabActivateInfo* pInfo = reinterpret_cast<TabActivateInfo*>(lParam))
        pInfo->nCtrlID = GetDlgCtrlID();
    CWnd* pPage = nullptr;
    // The page is switched before m_pNotifyWnd hears of it. When a tab merely joined the
    // selection, wParam names the page already active and no scroll state is swapped.
    if (GetTabPage((int)wParam, pPage))
        ActivateTab(pPage, (int)wParam);
    if (m_pNotifyWnd != nullptr)
        m_pNotifyWnd->SendMessage(TABN_ACTIVATE, wParam, lParam);
    return 0;
}
