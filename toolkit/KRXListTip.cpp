/*
 * Shows the full text of a clipped list cell in a popup laid over that cell. ShowForItem decides
 * from the hit flags and the cell's geometry whether a tip is due, then records the cell, shows
 * the window, starts a timer and has the list capture the mouse; Hide undoes all of this. While
 * the popup is up, PreTranslateMessage passes mouse messages on to the list and OnTimer checks
 * whether the cursor has left it. The owner pointer is used on nearly every path, so the list must
 * exist while the tip is in use.
 */
#include "KRXListTip.h"

#include "KRXListTypes.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(KRXListTip, CWnd)

BEGIN_MESSAGE_MAP(KRXListTip, CWnd)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

const UINT kTipPeriod = 500;
// The longest part of a label the tip draws.
const int kTipTextMax = 259;

} // namespace

KRXListTip::KRXListTip(KRXListClient* pOwner)
    : m_nItem(-1), m_nColumn(-1), m_pOwner(pOwner)
{
}

KRXListTip::~KRXListTip()
{
    // Destroying the window here, while the object is still a KRXListTip, lets its own OnDestroy
    // handler run.
    DestroyWindow();
}

BOOL KRXListTip::CreateTipWindow()
{
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS | CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                            ::LoadCursorA(nullptr, IDC_ARROW));
    return CreateEx(0, lpszClass, nullptr, WS_POPUP | WS_BORDER, 0, 0, 0, 0, m_pOwner->GetOwnerHwnd(), nullptr);
}

void KRXListTip::Hide()
{
    // Visibility and the held item are both read before they are reset, because the capture test
    // at the end needs the earlier state.
    const BOOL bShown = m_hWnd != nullptr && IsWindowVisible();
    if (bShown) {
        // The popup goes first, so that the owner's immediate repaint can fill the area it
        // covered.
        ShowWindow(SW_HIDE);
        ::RedrawWindow(m_pOwner->GetOwnerHwnd(), &m_rcItem, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        KillTimer(KRX_TIP_TIMER);
    }
    const BOOL bHadItem = m_nItem != -1;
    m_nItem = -1;
    m_nColumn = -1;
    m_rcItem.SetRectEmpty();
    // Only the capture the tip took for the list: the list also captures
    // the mouse for header presses and divider drags.
    if ((bShown || bHadItem) && ::GetCapture() != nullptr && ::GetCapture() == m_pOwner->GetOwnerHwnd())
        ::ReleaseCapture();
}

BOOL KRXListTip::ShowForItem(UINT nHitFlags, int nItem, int nColumn, int /*x*/, int /*y*/)
{
    // The window is made on the first request and then kept; Hide merely makes it invisible.
    if (m_hWnd == nullptr && !CreateTipWindow())
        return FALSE;
    const int nSubItem = nColumn == -1 ? -1 : m_pOwner->GetColumnSubItem(nColumn);
    CRect view;
    m_pOwner->GetViewRect(&view);

    // The item column needs a hit on the label itself, while a sub-item cell qualifies with a hit
    // anywhere on the row.
    const BOOL bOnText =
        (nHitFlags & LVHT_ONITEMLABEL) != 0 || ((nHitFlags & KRXLVHT_ONROW) != 0 && nSubItem > 0);
    // GetActiveWindow gives null while another thread's window is active, and the permanent map
    // knows just the windows this thread has wrapped in MFC objects; in both cases no tip appears.
    const HWND hActive = ::GetActiveWindow();
    if (!bOnText || nItem == -1 || nColumn == -1 || hActive == nullptr ||
        CWnd::FromHandlePermanent(hActive) == nullptr) {
        Hide();
        return FALSE;
    }

    CRect cell;
    CRect text;
    if (!m_pOwner->GetSubItemRect(nItem, nColumn, &cell, LVIR_BOUNDS) ||
        !m_pOwner->GetSubItemRect(nItem, nColumn, &text, LVIR_LABEL))
        return FALSE;
    cell.right -= 5;

    // Clipped means cut off on the right by the cell or the view, or on the left by the view. With
    // a cell ending at 105, the inset makes it 100, so a text ending at 103 already counts as
    // clipped.
    const BOOL bClipped = std::min<int>(cell.right, view.Width()) < text.right ||
                          (text.left < view.left && text.right > view.left);
    if (!bClipped) {
        Hide();
        return FALSE;
    }
    // Repeated mouse moves over the same cell end here, which avoids hiding and showing the popup
    // again.
    if (nItem == m_nItem && nSubItem == m_nColumn)
        return TRUE;

    // Hide resets the item, the column and the rectangle, so it has to run before the new cell is
    // stored.
    Hide();
    text.left -= 2;
    text.right += 2;
    text.bottom += 2;
    m_nItem = nItem;
    m_nColumn = nSubItem;
    m_rcItem = cell;
    CString strText;
    m_pOwner->GetItemText(strText, nItem, nSubItem);
    if (strText.IsEmpty())
        return FALSE;
    m_strText = strText;
    m_pOwner->ClientToScreen(&text);
    SetWindowPos(nullptr, text.left - 1, text.top, text.Width() + 3, cell.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    ShowWindow(SW_SHOWNOACTIVATE);
    SetTimer(KRX_TIP_TIMER, kTipPeriod);
    m_pOwner->CaptureMouse(TRUE);
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

void KRXListTip::Refresh()
{
    if (m_hWnd != nullptr && IsWindowVisible()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void KRXListTip::SetText(LPCTSTR lpszText)
{
    m_strText = lpszText;
}

void KRXListTip::OnPaint()
{
    // The paint context is made before the early return, since it is what validates the window;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_nItem == -1)
        return;
    COLORREF crText;
    COLORREF crBk;
    if (m_pOwner->IsItemSelected(m_nItem)) {
        crText = m_pOwner->GetSelTextColor();
        crBk = m_pOwner->GetSelBkColor();
    } else {
        crText = m_pOwner->GetTipTextColor();
        crBk = m_pOwner->GetTipBkColor();
    }
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, crBk);

    CFont* pFont = m_pOwner->GetItemFont();
    // It lives to the end of the function because pFont may point to it while the text is drawn.
    CFont bold;
    if ((m_pOwner->QueryItemState(m_nItem, 0x18) & 0x10) != 0 && pFont != nullptr) {
        LOGFONTA lf;
        if (pFont->GetLogFont(&lf) != 0) {
            lf.lfWeight = FW_BOLD;
            if (bold.CreateFontIndirect(&lf))
                pFont = &bold;
        }
    }
    CFont* pOldFont = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
    dc.SetTextColor(crText);
    dc.SetBkMode(TRANSPARENT);

    // Just the first line is drawn: for "ab" followed by a line break and "cd" the length is 2.
    int nLength = m_strText.Find('\n');
    if (nLength < 0)
        nLength = m_strText.GetLength();
    nLength = std::min(nLength, kTipTextMax);
    CRect text = client;
    text.left += 2;
    dc.DrawText(m_strText, nLength, &text, DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER);
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
}

void KRXListTip::OnDestroy()
{
    CWnd::OnDestroy();
    m_nItem = -1;
}

void KRXListTip::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != KRX_TIP_TIMER) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    const HWND hOwner = m_pOwner->GetOwnerHwnd();
    POINT cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(hOwner, &cursor);
    RECT client;
    ::GetClientRect(hOwner, &client);
    if (!::PtInRect(&client, cursor))
        Hide();
}

BOOL KRXListTip::PreTranslateMessage(MSG* pMsg)
{
    // Client-area messages carry client coordinates and are converted to the screen first, while
    // non-client ones carry screen coordinates already. Both then end up in the owner's client
    // coordinates.
    const UINT message = pMsg->message;
    // The casts through short keep the sign, as coordinates left of or above the origin are
    // negative.
    POINT point = {(int)(short)LOWORD(pMsg->lParam), (int)(short)HIWORD(pMsg->lParam)};
    MSG relayed = *pMsg;
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) {
        ::ClientToScreen(pMsg->hwnd, &point);
    } else if (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK) {
        relayed.wParam = message == WM_NCLBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON;
        // The two message ranges run in the same order, so one offset maps them: WM_NCRBUTTONDOWN
        // 0xA4 plus 0x160 gives WM_RBUTTONDOWN 0x204.
        relayed.message = message + (WM_LBUTTONDOWN - WM_NCLBUTTONDOWN);
    } else {
        return CWnd::PreTranslateMessage(pMsg);
    }
    const HWND hOwner = m_pOwner->GetOwnerHwnd();
    ::ScreenToClient(hOwner, &point);
    relayed.hwnd = hOwner;
    relayed.lParam = MAKELPARAM(point.x, point.y);
    ::DispatchMessageA(&relayed);
    return TRUE;
}
