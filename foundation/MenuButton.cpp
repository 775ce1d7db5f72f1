#include "MenuButton.h"

#include "FoundationResource.h"

namespace skarven::foundation {

IMPLEMENT_DYNAMIC(KRXMenuButton, KRXBitmapButton)

BEGIN_MESSAGE_MAP(KRXMenuButton, KRXBitmapButton)
    ON_WM_LBUTTONUP()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

KRXMenuButton::KRXMenuButton() = default;

KRXMenuButton::~KRXMenuButton()
{
    m_menu.Detach();
}

UINT KRXMenuButton::ArrowBitmap(BOOL bRight)
{
    return bRight ? IDB_KRX_RIGHT_ARROW : IDB_KRX_DOWN_ARROW;
}

int KRXMenuButton::AttachMenu(LPCTSTR lpszCaption, HMENU hMenu, BOOL bRight, UINT* pBitmapID)
{
    SetMenu(hMenu);
    m_bRightSide = bRight;
    *pBitmapID = ArrowBitmap(bRight);
    return lpszCaption != nullptr && *lpszCaption != '\0' ? BitmapRight : BitmapOnly;
}

BOOL KRXMenuButton::SubclassWithMenu(UINT nID, CWnd* pParent, HMENU hMenu, BOOL bRight, DWORD dwExtra)
{
    char caption[100] = "";
    ::GetDlgItemTextA(pParent->GetSafeHwnd(), (int)nID, caption, (int)sizeof caption);
    UINT nBitmapID = 0;
    const int nPlacement = AttachMenu(caption, hMenu, bRight, &nBitmapID);
    return SubclassWithBitmapID(nID, nPlacement, nBitmapID, pParent, dwExtra);
}

BOOL KRXMenuButton::CreateWithMenu(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                   HMENU hMenu, BOOL bRight, DWORD dwExtra)
{
    UINT nBitmapID = 0;
    const int nPlacement = AttachMenu(lpszCaption, hMenu, bRight, &nBitmapID);
    return CreateWithBitmapID(lpszCaption, dwStyle | BS_OWNERDRAW, nPlacement, nBitmapID, rect, pParentWnd, nID,
                              dwExtra);
}

void KRXMenuButton::SetRightSide(BOOL bRight)
{
    m_bRightSide = bRight;
    SetBitmap(ArrowBitmap(bRight));
    CalcLayout();
    if (m_hWnd != nullptr)
        Invalidate();
}

BOOL KRXMenuButton::IsRightSide() const
{
    return m_bRightSide;
}

void KRXMenuButton::SetMenu(HMENU hMenu)
{
    // Borrowed, not attached: the caller owns the menu and may keep its own
    // object on the handle.
    m_menu.Detach();
    m_menu.m_hMenu = hMenu;
}

void KRXMenuButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // While the menu is up the button keeps its pressed image.
    if (m_bDrawingEnabled)
        KRXBitmapButton::DrawItem(lpDrawItemStruct);
}

void KRXMenuButton::OnClicked()
{
    CRect window;
    GetWindowRect(&window);
    const CPoint position = m_bRightSide ? CPoint(window.right, window.top) : CPoint(window.left, window.bottom);

    m_bDrawingEnabled = FALSE;
    m_bMenuShowing = TRUE;
    m_bAcceptKeyRelease = FALSE;

    CWnd* pOwner = GetParent();
    if (pOwner != nullptr && pOwner->IsKindOf(RUNTIME_CLASS(CView)))
        pOwner = GetParentFrame();

    if (m_menu.TrackPopupMenu(TPM_LEFTBUTTON, position.x, position.y, pOwner)) {
        // The click that closed the menu over the button must not press it again.
        MSG msg;
        ::PeekMessageA(&msg, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
    }
    // Also when the menu could not be shown, so that later key releases
    // are accepted again.
    m_bMenuShowing = FALSE;

    m_bDrawingEnabled = TRUE;
    m_bHot = FALSE;
    Invalidate(FALSE);
    UpdateWindow();
}

BOOL KRXMenuButton::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN)
        m_bAcceptKeyRelease = !m_bMenuShowing;
    return KRXBitmapButton::PreTranslateMessage(pMsg);
}

void KRXMenuButton::OnKeyUp(UINT nChar, UINT, UINT)
{
    // The release of the key that chose a menu item does not drop the menu again.
    if (!m_bAcceptKeyRelease)
        return;
    Default();
    if (nChar == VK_SPACE || nChar == VK_RETURN)
        OnClicked();
}

void KRXMenuButton::OnLButtonUp(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point) && (GetState() & BST_PUSHED) && ::GetCapture() == m_hWnd) {
        Default();
        OnClicked();
    } else {
        Default();
    }
}

void KRXMenuButton::PostNcDestroy()
{
    m_menu.Detach();
    KRXBitmapButton::PostNcDestroy();
}

} // namespace skarven::foundation
