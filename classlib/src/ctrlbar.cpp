// Control bars: layout in the frame, borders and gripper, idle updates.
#include "afxwin.h"
#include "afxext.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

namespace {
// This must cover what DrawGripper draws: a gap of 2 and two lines of 3 pixels, 8 in all.
const int kGripperWidth = 8;    // across a horizontal bar's left end
const int kEdge = 2;            // an etched border line
} // namespace

CControlBar::~CControlBar() = default;

void CControlBar::PostNcDestroy()
{
    // An auto-deleting bar must come from new, and nothing may touch the object after this call.
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle == dwStyle)
        return;
    m_dwStyle = dwStyle;
    // Size and position stay as they are, but SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE,
    // so that OnNcCalcSize applies the new borders.
    if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    // The values are only stored here; they take effect at the next frame calculation.
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return m_pDockSite != nullptr ? m_pDockSite : GetParentFrame();
}

BOOL CControlBar::IsVisible() const
{
    // This tests the bar's own style bit, so a bar in a hidden frame still counts as visible.
    return (GetStyle() & WS_VISIBLE) != 0;
}

int CControlBar::GetCount() const
{
    return 0;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // 32767 asks for as much length as there is; OnSizeParent cuts it to the space left. A
    // stretched horizontal bar thus yields 32767 by 0 here, and derived bars supply the thickness.
    return CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
}

// Either dock flag settles the direction; LM_HORZ counts only when both are absent.
CSize CControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    // Docked bars are as long as the frame's side.
    BOOL bHorz = (nMode & (LM_HORZDOCK | LM_VERTDOCK)) ? (nMode & LM_HORZDOCK) != 0 : (nMode & LM_HORZ) != 0;
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, bHorz);
}

// Works from the outside in: etched edges, then the border widths, then the gripper. With
// CBRS_BORDER_LEFT, a left border of 6 and a horizontal gripper, the left side moves in by 2 + 6 +
// 8 = 16.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += kEdge;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += kEdge;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= kEdge;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= kEdge;
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
    if (m_dwStyle & CBRS_GRIPPER) {
        if (bHorz)
            rect.left += kGripperWidth;
        else
            rect.top += kGripperWidth;
    }
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        // A control may handle its own notification (reflection); the rest
        // is the owner's business.
        LRESULT lResult = 0;
        // A nonzero lParam is the window of the control that sent the command; menus and
        // accelerators send zero.
        if (message == WM_COMMAND && lParam != 0 && ReflectLastMsg((HWND)lParam, &lResult))
            return lResult;
        if (message == WM_NOTIFY) {
            NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
            if (pNMHDR != nullptr && ReflectLastMsg(pNMHDR->hwndFrom, &lResult))
                return lResult;
        }
        CWnd* pOwner = GetOwner();
        // An owner without a window cannot receive the message, so it falls through to the default
        // processing.
        if (pOwner != nullptr && pOwner->m_hWnd != nullptr)
            return pOwner->SendMessage(message, wParam, lParam);
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden or unaligned bar takes no room and leaves the layout as it was.
    if (!(GetStyle() & WS_VISIBLE) || (m_dwStyle & CBRS_ALIGN_ANY) == 0)
        return 0;
    CRect rect(lpLayout->rect);
    CSize sizeAvail = rect.Size();
    DWORD dwMode = (lpLayout->bStretch ? LM_STRETCH : 0) |
                   ((m_dwStyle & CBRS_ORIENT_HORZ) ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK);
    CSize size = CalcDynamicLayout(-1, dwMode);
    // With 400 by 300 left, a top bar asking for 32767 by 28 becomes 400 by 28, and the next bar
    // finds 400 by 272.
    size.cx = std::min(size.cx, sizeAvail.cx);
    size.cy = std::min(size.cy, sizeAvail.cy);
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
        // Thicknesses of bars on the same axis add up, while the length needed is that of the
        // longest.
        lpLayout->sizeTotal.cy += size.cy;
        lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, size.cx);
        if (m_dwStyle & CBRS_ALIGN_TOP) {
            lpLayout->rect.top += size.cy;
        } else {
            // A bottom bar is placed from the far edge of the space as it was before this bar took
            // its share.
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    } else {
        lpLayout->sizeTotal.cx += size.cx;
        lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, size.cy);
        if (m_dwStyle & CBRS_ALIGN_LEFT) {
            lpLayout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // Without a deferred-position handle the call only measures: the space shrinks, but no window
    // moves.
    if (lpLayout->hDWP != nullptr)
        AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    // The frame that owns the bar is preferred as target; with another kind of owner, or none, the
    // parent frame serves.
    CWnd* pOwner = GetOwner();
    CFrameWnd* pTarget = pOwner != nullptr && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd))
                             ? static_cast<CFrameWnd*>(pOwner)
                             : GetParentFrame();
    if (pTarget != nullptr)
        OnUpdateCmdUI(pTarget, (BOOL)wParam);
    return 0;
}

// The borders and gripper lie outside the control's client area, so the
// control draws its items inside them.
void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    CRect rect(lpncsp->rgrc[0]);
    // Unaligned bars are laid out as horizontal. OnNcPaint uses the same test, and the two must
    // agree or the painted border would not match the client area.
    CalcInsideRect(rect, (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ALIGN_ANY) == 0);
    // In a very small window the borders could cross; the client area then becomes empty rather
    // than inverted.
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    lpncsp->rgrc[0] = rect;
}

void CControlBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    // A window DC has its origin at the window's corner, so the screen rectangle is moved to 0, 0.
    window.OffsetRect(-window.left, -window.top);
    CRect client = window;
    CalcInsideRect(client, (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ALIGN_ANY) == 0);
    // Leaving the client area out of the clip region keeps the fill below from painting over the
    // control's items.
    dc.ExcludeClipRect(&client);
    dc.FillSolidRect(&window, ::GetSysColor(COLOR_BTNFACE));
    DrawBorders(&dc, window);
    if (m_dwStyle & CBRS_GRIPPER)
        DrawGripper(&dc, window);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    UINT nSides = ((m_dwStyle & CBRS_BORDER_LEFT) ? BF_LEFT : 0) | ((m_dwStyle & CBRS_BORDER_TOP) ? BF_TOP : 0) |
                  ((m_dwStyle & CBRS_BORDER_RIGHT) ? BF_RIGHT : 0) |
                  ((m_dwStyle & CBRS_BORDER_BOTTOM) ? BF_BOTTOM : 0);
    // BF_ADJUST shrinks rect past the drawn edges. OnNcPaint relies on this, handing the same
    // rectangle to DrawGripper afterwards.
    if (nSides != 0)
        pDC->DrawEdge(&rect, EDGE_ETCHED, nSides | BF_ADJUST);
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    // Two raised lines along the bar's start.
    CRect grip = rect;
    if (m_dwStyle & CBRS_ORIENT_HORZ || (m_dwStyle & CBRS_ALIGN_ANY) == 0) {
        grip.DeflateRect(m_cxLeftBorder + 2, m_cyTopBorder + 2, 0, m_cyBottomBorder + 2);
        // The first line covers pixels 2 to 4 past the border and the second, moved by 3, pixels 5
        // to 7.
        grip.right = grip.left + 3;
        pDC->Draw3dRect(&grip, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        grip.OffsetRect(3, 0);
    } else {
        grip.DeflateRect(m_cxLeftBorder + 2, m_cyTopBorder + 2, m_cxRightBorder + 2, 0);
        grip.bottom = grip.top + 3;
        pDC->Draw3dRect(&grip, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        grip.OffsetRect(0, 3);
    }
    pDC->Draw3dRect(&grip, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}
