/*
 * Runs the colour grid as a short-lived window dropped from its owner button. CreatePopup measures
 * and places the window, then takes the focus and the mouse capture, so that key and mouse input
 * arrives here. A final choice by click, Enter or the space bar goes through SelectCell, which
 * tells the owner the colour and then closes; Escape and a lost focus go straight to Close. Close
 * and PostNcDestroy share the closing flag, which keeps destruction from running twice and is
 * cleared again for the next opening.
 */
#include "PopupColorWell.h"

#include "WellButton.h"

namespace skarven::foundation {

IMPLEMENT_DYNAMIC(KRXPopupColorWell, KRXColorWell)

BEGIN_MESSAGE_MAP(KRXPopupColorWell, KRXColorWell)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

KRXPopupColorWell::KRXPopupColorWell() = default;

void KRXPopupColorWell::Reset()
{
    KRXColorWell::Reset();
    m_pOwnerButton = nullptr;
}

UINT KRXPopupColorWell::GetClassStyle()
{
    return CS_SAVEBITS;
}

BOOL KRXPopupColorWell::HasBorder()
{
    return FALSE;
}

void KRXPopupColorWell::PostNcDestroy()
{
    // The flags go back to their starting values with the window; a closing flag left set would
    // make the next popup of this object refuse to close.
    m_bActive = FALSE;
    m_bClosing = FALSE;
}

BOOL KRXPopupColorWell::CreatePopup(DWORD dwStyle, const RECT& button, CWnd* pParentWnd, BOOL bOtherButton,
                                     LPVOID lpParam)
{
    const DWORD dwPopupStyle = dwStyle | WS_POPUP | kSunkenStyle;
    m_bOtherButton = bOtherButton;
    SetDefaultGrid();
    // Measured with the margins the window will have, so that it lines up
    // with the button when it opens above it or right-aligned.
    int margin = (dwPopupStyle & kSunkenStyle) ? 4 : 2;
    if (HasBorder())
        ++margin;
    m_cxMargin = margin;
    m_cyMargin = margin;
    CRect size;
    CalcWindowRect(&size, pParentWnd, 0, 0, FALSE);

    // The popup hangs below the button unless it would reach the screen's end. On a screen 1080
    // high, a button from 1040 to 1060 and a popup 150 high give 1060 + 150 = 1210, so the top
    // moves to 1040 - 150 = 890.
    int x = button.left;
    int y = button.bottom;
    if (y + size.Height() >= ::GetSystemMetrics(SM_CYSCREEN))
        y = button.top - size.Height();
    if (x + size.Width() >= ::GetSystemMetrics(SM_CXSCREEN))
        x = button.right - size.Width();

    if (!Create(dwPopupStyle, x, y, pParentWnd, 0, FALSE, bOtherButton, lpParam))
        return FALSE;
    SetFocus();
    m_bTrackSelection = TRUE;
    SetCapture();
    m_bActive = TRUE;
    return TRUE;
}

void KRXPopupColorWell::Close()
{
    if (m_hWnd == nullptr || m_bClosing)
        return;
    // Set before DestroyWindow, because destroying the focused window sends it a kill-focus
    // message, and OnKillFocus calls Close again.
    m_bClosing = TRUE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    DestroyWindow();
}

BOOL KRXPopupColorWell::FocusLeaves(const CWnd* pWnd) const
{
    if (pWnd == nullptr)
        return TRUE;
    return m_pOtherButton == nullptr || pWnd->m_hWnd != m_pOtherButton->m_hWnd;
}

void KRXPopupColorWell::NotifyColorChanged()
{
    if (m_pOwnerButton != nullptr && m_pOwnerButton->m_hWnd != nullptr)
        m_pOwnerButton->SendMessage(WM_KRX_COLORSELECTED, 0, (LPARAM)GetColor());
}

void KRXPopupColorWell::SelectCell(int nColumn, int nRow, int nHow)
{
    SetSelection(nColumn, nRow);
    if (nHow != ByFinalChoice)
        return;
    NotifyColorChanged();
    Close();
}

void KRXPopupColorWell::OnOtherButton()
{
    if (m_pOwnerButton == nullptr)
        return;
    // Posted rather than sent, so Close has destroyed the popup before the owner handles the
    // message.
    m_pOwnerButton->PostMessage(WM_KRX_COLOROTHER);
    Close();
}

void KRXPopupColorWell::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_TAB:
        if (m_pOtherButton != nullptr)
            m_pOtherButton->SetFocus();
        break;
    case VK_RETURN:
        SelectCell(m_nSelColumn, m_nSelRow, ByFinalChoice);
        break;
    case VK_ESCAPE:
        Close();
        break;
    default:
        KRXColorWell::OnKeyDown(nChar, nRepCnt, nFlags);
        break;
    }
}

void KRXPopupColorWell::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SPACE)
        SelectCell(m_nSelColumn, m_nSelRow, ByFinalChoice);
    else
        Default();
}

void KRXPopupColorWell::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // Converted while the window still exists: after Close the point is needed to find the window
    // underneath.
    CPoint screen = point;
    ClientToScreen(&screen);

    if (client.PtInRect(point)) {
        CRect otherRect;
        // With the capture held, a click over the Other button arrives here instead of at the
        // button, so its rectangle is tested by hand.
        if (m_pOtherButton != nullptr) {
            m_pOtherButton->GetWindowRect(&otherRect);
            if (otherRect.PtInRect(screen)) {
                OnOtherButton();
                return;
            }
        }
        SetFocus();
        int nColumn = 0;
        int nRow = 0;
        if (HitTest(point.x, point.y, &nColumn, &nRow))
            SelectCell(nColumn, nRow, ByFinalChoice);
        else
            Default();
        return;
    }

    if (m_pOwnerButton != nullptr && m_pOwnerButton->m_hWnd != nullptr) {
        CRect ownerRect;
        m_pOwnerButton->GetWindowRect(&ownerRect);
        if (ownerRect.PtInRect(screen))
            return;
    }
    Close();
    // The click that closed the popup still reaches the window under it.
    if (HWND hUnder = ::WindowFromPoint(screen)) {
        CPoint target = screen;
        ::ScreenToClient(hUnder, &target);
        ::SendMessageA(hUnder, WM_LBUTTONDOWN, nFlags, MAKELPARAM(target.x, target.y));
    }
}

void KRXPopupColorWell::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    if (FocusLeaves(pNewWnd))
        Close();
}

} // namespace skarven::foundation
