/*
 * Paints an owner-drawn push button, themed or with classic 3D edges, and turns mouse and key
 * releases into OnClicked calls. DrawItem builds frame, contents and disabled look in a memory
 * bitmap, copies it to the target and adds the focus rectangle. The mouse handlers keep m_bHot and
 * the capture in step, and the focus handlers borrow the dialog's default button ID and give it
 * back. The colours are shared by all buttons, while each button opens its own theme handle when
 * it first paints with visual styles on.
 */
#include "OwnerDrawButton.h"

#include "ThemeApi.h"
#include "ThemeApiSeam.h"

namespace skarven::foundation {

namespace {

constexpr int kPushButtonPart = 1;   // BP_PUSHBUTTON
constexpr int kStateNormal = 1;      // PBS_NORMAL
constexpr int kStateHot = 2;         // PBS_HOT
constexpr int kStatePressed = 3;     // PBS_PRESSED
constexpr int kStateDisabled = 4;    // PBS_DISABLED
constexpr int kStateDefaulted = 5;   // PBS_DEFAULTED

// Paints the brush where the mask is black and keeps the destination where
// it is white.
constexpr DWORD kRopBrushThroughMask = 0xB8074A;

// Takes a DM_GETDEFID result, whose low word is the control ID and whose high word is only a flag.
CWnd* DialogItem(CWnd* pParent, DWORD dwDefId)
{
    return pParent != nullptr ? pParent->GetDlgItem(LOWORD(dwDefId)) : nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(KRXOwnerDrawButton, CButton)

COLORREF KRXOwnerDrawButton::s_clrShadow = 0;
COLORREF KRXOwnerDrawButton::s_clrFace = 0;
COLORREF KRXOwnerDrawButton::s_clrHighlight = 0;
COLORREF KRXOwnerDrawButton::s_clrDarkShadow = 0;
COLORREF KRXOwnerDrawButton::s_clrFrame = 0;

BEGIN_MESSAGE_MAP(KRXOwnerDrawButton, CButton)
    ON_WM_GETDLGCODE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_KEYUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_WM_THEMECHANGED()
    ON_MESSAGE(BM_SETSTYLE, &KRXOwnerDrawButton::OnSetStyle)
END_MESSAGE_MAP()

KRXOwnerDrawButton::KRXOwnerDrawButton() : m_bNewLook(KRXThemeApiSeam::WindowsMajorVersion() > 3)
{
    UpdateColors();
}

KRXOwnerDrawButton::~KRXOwnerDrawButton()
{
    if (m_hTheme != nullptr)
        KRXThemeApi::CloseThemeData(m_hTheme);
}

// The colours are static, so a refresh by one button changes them for every other.
void KRXOwnerDrawButton::UpdateColors()
{
    s_clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    s_clrFace = ::GetSysColor(COLOR_BTNFACE);
    s_clrHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    s_clrDarkShadow = ::GetSysColor(COLOR_BTNSHADOW);
    s_clrFrame = ::GetSysColor(COLOR_WINDOWFRAME);
}

BOOL KRXOwnerDrawButton::VisualStylesActive()
{
    return KRXThemeApi::IsAppThemed() && KRXThemeApi::IsThemeActive();
}

BOOL KRXOwnerDrawButton::SubclassDlgItem(UINT nID, CWnd* pParent, DWORD dwExtra)
{
    m_dwExtra = dwExtra;
    if (!CWnd::SubclassDlgItem(nID, pParent))
        return FALSE;
    // The face is drawn whole: the system must not erase it first.
    ::SetClassLongPtrA(m_hWnd, GCLP_HBRBACKGROUND, 0);
    return TRUE;
}

BOOL KRXOwnerDrawButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                DWORD dwExtra)
{
    // Stored before the window exists because messages that arrive during creation may already
    // read it.
    m_dwExtra = dwExtra;
    return CButton::Create(lpszCaption, dwStyle | BS_OWNERDRAW, rect, pParentWnd, nID);
}

void KRXOwnerDrawButton::OnClicked()
{
}

void KRXOwnerDrawButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    const DWORD dwOld = GetStyle();
    // Styles are only added, never removed. BS_OWNERDRAW (0xB) already contains the bit of
    // BS_DEFPUSHBUTTON (0x1), so setting or clearing the default style leaves this button
    // unchanged and returns below.
    const DWORD dwNew = dwOld | nStyle | BS_OWNERDRAW;
    if (dwNew == dwOld)
        return;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, (LONG_PTR)dwNew);
    // The redraw flag of BM_SETSTYLE is the low word of lParam.
    if (LOWORD(bRedraw) != 0)
        Invalidate(TRUE);
}

// Default is not called: the system's handling would replace the button type and with it
// BS_OWNERDRAW.
LRESULT KRXOwnerDrawButton::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    SetButtonStyle((UINT)wParam, (BOOL)lParam);
    return 0;
}

// Only stores the flag; the new look appears at the next paint.
void KRXOwnerDrawButton::SetFlat(BOOL bFlat)
{
    m_bFlat = bFlat;
}

BOOL KRXOwnerDrawButton::IsFlat() const
{
    return m_bFlat;
}

// Hook for a derived button, given the target and the context drawn on, which are the same one
// when no bitmap could be made. RestoreDC is its counterpart after drawing.
void KRXOwnerDrawButton::PrepareDC(CDC*, CDC*)
{
}

void KRXOwnerDrawButton::RestoreDC(CDC*, CDC*)
{
}

void KRXOwnerDrawButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const RECT& item = lpDrawItemStruct->rcItem;
    const int cx = item.right - item.left;
    const int cy = item.bottom - item.top;

    CDC memoryDC;
    CBitmap bitmap;
    // When either object cannot be created, the button is drawn straight onto the target instead.
    if (memoryDC.CreateCompatibleDC(pDC) && bitmap.CreateCompatibleBitmap(pDC, cx, cy)) {
        CBitmap* pOldBitmap = memoryDC.SelectObject(&bitmap);
        PrepareDC(pDC, &memoryDC);
        // DrawFrame narrows this to the area inside the frame, which DrawContents then fills.
        RECT content = item;
        DrawFrame(&content, &memoryDC, lpDrawItemStruct);
        DrawContents(&memoryDC, lpDrawItemStruct, &content);
        // Comes after the contents because the disabled look is worked out from the finished
        // pixels.
        if (lpDrawItemStruct->itemState & ODS_DISABLED)
            DrawDisabled(&memoryDC, cx, cy);
        // A button's item rectangle starts at (0, 0), so bitmap and target coordinates agree.
        pDC->BitBlt(0, 0, cx, cy, &memoryDC, 0, 0, SRCCOPY);
        RestoreDC(pDC, &memoryDC);
        // The bitmap is destroyed before memoryDC, and GDI does not delete a bitmap that is still
        // selected.
        memoryDC.SelectObject(pOldBitmap);
    } else {
        PrepareDC(pDC, pDC);
        RECT content = item;
        DrawFrame(&content, pDC, lpDrawItemStruct);
        DrawContents(pDC, lpDrawItemStruct, &content);
        RestoreDC(pDC, pDC);
    }
    DrawFocus(pDC, lpDrawItemStruct);
}

void KRXOwnerDrawButton::DrawRoundedFrame(CDC* pDC, const RECT& r) const
{
    const int cx = r.right - r.left;
    const int cy = r.bottom - r.top;
    // Each line stops one pixel short of both ends, which leaves the four corners unpainted: in a
    // frame 75 wide the top line covers x 1 to 73.
    pDC->FillSolidRect(r.left + 1, r.top, cx - 2, 1, s_clrFrame);
    pDC->FillSolidRect(r.left + 1, r.bottom - 1, cx - 2, 1, s_clrFrame);
    pDC->FillSolidRect(r.left, r.top + 1, 1, cy - 2, s_clrFrame);
    pDC->FillSolidRect(r.right - 1, r.top + 1, 1, cy - 2, s_clrFrame);
}

void KRXOwnerDrawButton::DrawThemedFace(CDC* pDC, const RECT& rect, int state) const
{
    KRXThemeApi::DrawThemeBackground(m_hTheme, pDC->m_hDC, kPushButtonPart, state, &rect, nullptr);
}

RECT* KRXOwnerDrawButton::DrawFrame(RECT* pContent, CDC* pDC, DRAWITEMSTRUCT* pItem)
{
    CRect rect(pItem->rcItem);
    // Filled first so that whatever the frame leaves unpainted shows the face colour.
    pDC->FillSolidRect(&rect, s_clrFace);

    // Opened at the first paint with styles active. If that fails the handle stays null, the
    // classic look is drawn, and the next paint tries again.
    if (m_hTheme == nullptr && VisualStylesActive())
        m_hTheme = KRXThemeApi::OpenThemeData(::GetDesktopWindow(), L"Button");
    const BOOL bThemed = m_hTheme != nullptr;
    const UINT state = pItem->itemState;

    // The classic look marks focus with an extra outer frame, and everything else is drawn one
    // pixel further in.
    if ((state & ODS_FOCUS) && !m_bFlat && !bThemed) {
        CPen pen(PS_SOLID, 0, s_clrFrame);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(&rect);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
        rect.DeflateRect(1, 1);
    }

    if (state & ODS_SELECTED) {
        if (bThemed) {
            DrawThemedFace(pDC, rect, kStatePressed);
            rect.DeflateRect(2, 2);
        } else if (m_bNewLook) {
            pDC->Draw3dRect(&rect, s_clrFrame, s_clrHighlight);
            rect.DeflateRect(1, 1);
            pDC->Draw3dRect(&rect, s_clrDarkShadow, s_clrFace);
            // Shifts the contents with the press. For an unfocused 75 x 23 button the content is
            // (2, 2, 74, 22) here and (1, 1, 73, 21) when released: the same size, one pixel down
            // and right.
            rect.left += 1;
            rect.top += 1;
        } else {
            DrawRoundedFrame(pDC, rect);
            rect.DeflateRect(1, 1);
            pDC->Draw3dRect(&rect, s_clrDarkShadow, s_clrHighlight);
            rect.DeflateRect(1, 1);
            pDC->Draw3dRect(&rect, s_clrDarkShadow, s_clrHighlight);
            rect.left += 1;
            rect.top += 1;
        }
    } else if (!m_bNewLook) {
        DrawRoundedFrame(pDC, rect);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, s_clrHighlight, s_clrDarkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, s_clrHighlight, s_clrDarkShadow);
        rect.right -= 1;
        rect.bottom -= 1;
    } else if (m_bFlat && !bThemed) {
        // A flat button shows no frame until the mouse is over it.
    } else if (m_bFlat) {
        if (m_bHot)
            DrawThemedFace(pDC, rect, kStateHot);
        // Deflated whether or not the face was drawn, so the contents do not jump when the mouse
        // enters.
        rect.DeflateRect(2, 2);
    } else if (!bThemed) {
        pDC->Draw3dRect(&rect, s_clrHighlight, s_clrFrame);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, s_clrFace, s_clrDarkShadow);
        rect.right -= 1;
        rect.bottom -= 1;
    } else {
        // The first match wins: hot goes before focus, and focus before disabled.
        int themeState = kStateNormal;
        if (m_bHot)
            themeState = kStateHot;
        else if (state & ODS_FOCUS)
            themeState = kStateDefaulted;
        else if (state & ODS_DISABLED)
            themeState = kStateDisabled;
        DrawThemedFace(pDC, rect, themeState);
        rect.DeflateRect(2, 2);
    }

    *pContent = rect;
    return pContent;
}

// Gives the classic embossed look: each pixel that is neither face nor highlight colour is
// repainted in dark shadow, with a highlight copy one pixel down and right. Themed buttons return
// at once.
void KRXOwnerDrawButton::DrawDisabled(CDC* pDC, int cx, int cy)
{
    if (VisualStylesActive())
        return;

    CDC maskDC;
    CBitmap mask;
    if (!maskDC.CreateCompatibleDC(pDC) || !mask.CreateBitmap(cx, cy, 1, 1, nullptr))
        return;
    CBitmap* pOldMask = maskDC.SelectObject(&mask);
    // The copies below do not reach the last columns and rows, and white there means the
    // destination is kept.
    maskDC.PatBlt(0, 0, cx, cy, WHITENESS);

    // White where the image shows the face or the highlight, black elsewhere.
    const COLORREF clrOldBk = pDC->SetBkColor(s_clrFace);
    // Copying colour to monochrome turns pixels of the background colour white and the others
    // black. Reading starts at (1, 1) and stops short of the frame: for a width of 75, columns 1
    // to 72 are read.
    maskDC.BitBlt(0, 0, cx - 3, cy - 3, pDC, 1, 1, SRCCOPY);
    pDC->SetBkColor(s_clrHighlight);
    // SRCPAINT combines with OR, so a pixel that was white in either pass stays white.
    maskDC.BitBlt(0, 0, cx - 3, cy - 3, pDC, 1, 1, SRCPAINT);

    // Copying monochrome to colour maps black to the text colour and white to the background
    // colour. Pure black and white give the raster operation a clean mask.
    const COLORREF clrOldText = pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    CBrush highlight(s_clrHighlight);
    CBrush* pOldBrush = pDC->SelectObject(&highlight);
    // Image pixel (10, 10) lies at (9, 9) in the mask, so the highlight lands on (11, 11) and the
    // shadow below on (10, 10). The shadow goes second to cover the highlight where they overlap.
    pDC->BitBlt(2, 2, cx - 4, cy - 4, &maskDC, 0, 0, kRopBrushThroughMask);
    CBrush darkShadow(s_clrDarkShadow);
    pDC->SelectObject(&darkShadow);
    pDC->BitBlt(1, 1, cx - 3, cy - 3, &maskDC, 0, 0, kRopBrushThroughMask);

    // Both brushes must be out of the context before their destructors delete them.
    pDC->SelectObject(pOldBrush);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
    maskDC.SelectObject(pOldMask);
}

void KRXOwnerDrawButton::DrawFocus(CDC* pDC, DRAWITEMSTRUCT* pItem)
{
    if (!(pItem->itemState & ODS_FOCUS))
        return;
    CRect rect(pItem->rcItem);
    // For a 75 x 23 button with the new look this gives (1, 1, 73, 21), or (2, 2, 74, 22) while
    // pressed, so the rectangle moves with the contents.
    const int inset = m_bNewLook ? 1 : 2;
    rect.DeflateRect(inset, inset);
    if (pItem->itemState & ODS_SELECTED) {
        rect.left += 1;
        rect.top += 1;
    } else {
        rect.right -= 1;
        rect.bottom -= 1;
    }
    pDC->SetBkColor(s_clrFace);
    DrawFocusRect(pDC, &rect);
}

BOOL KRXOwnerDrawButton::HasCapture() const
{
    return ::GetCapture() == m_hWnd;
}

UINT KRXOwnerDrawButton::OnGetDlgCode()
{
    // Bit 0 of m_dwExtra makes the button report itself as the default push button, but only while
    // it has the focus.
    if (::GetFocus() == m_hWnd && (m_dwExtra & 1) != 0)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    return DLGC_BUTTON;
}

void KRXOwnerDrawButton::OnSysColorChange()
{
    Default();
    UpdateColors();
    Invalidate(TRUE);
}

void KRXOwnerDrawButton::OnKeyUp(UINT nChar, UINT, UINT)
{
    Default();
    if (nChar != VK_SPACE && nChar != VK_RETURN)
        return;
    // A key already down when the focus arrived was pressed in another control, so its release
    // must not click here. The flag is used up by that one release, and the next one clicks.
    BOOL& bHeldAtFocus = nChar == VK_SPACE ? m_bSpaceHeldAtFocus : m_bEnterHeldAtFocus;
    if (bHeldAtFocus) {
        bHeldAtFocus = FALSE;
        return;
    }
    OnClicked();
}

void KRXOwnerDrawButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click counts as a second press.
    SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void KRXOwnerDrawButton::OnLButtonUp(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // Tested before Default, because the system's handling of the release ends the pushed state
    // and the capture.
    if (client.PtInRect(point) && (GetState() & BST_PUSHED) && HasCapture()) {
        // Cleared first so that a repaint during OnClicked does not show the hot face.
        m_bHot = FALSE;
        OnClicked();
    }
    Default();
}

// Detects entering and leaving by holding the mouse capture, which keeps moves coming once the
// pointer is outside. While the button is pushed, leaving does not clear m_bHot.
void KRXOwnerDrawButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const BOOL bInside = client.PtInRect(point);
    const BOOL bPushed = (GetState() & BST_PUSHED) != 0;
    const BOOL bThemed = VisualStylesActive();

    if (bInside && !m_bHot) {
        m_bHot = TRUE;
        // Only a theme has a hot face; the classic flat edge is drawn directly below.
        if (bThemed)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    } else if (!bInside && m_bHot && !bPushed) {
        m_bHot = FALSE;
        if (bThemed)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }

    if (m_bFlat) {
        if (!bPushed) {
            if (bInside) {
                // Repeated on every move inside, so the capture returns after a button release has
                // ended it.
                SetCapture();
                if (!bThemed) {
                    CDC* pDC = GetDC();
                    pDC->Draw3dRect(&client, s_clrHighlight, s_clrDarkShadow);
                    ReleaseDC(pDC);
                }
            } else {
                if (!bThemed) {
                    CDC* pDC = GetDC();
                    // Paints over the raised edge in the face colour, which makes the button flat
                    // again.
                    pDC->Draw3dRect(&client, s_clrFace, s_clrFace);
                    ReleaseDC(pDC);
                }
                if (HasCapture())
                    ::ReleaseCapture();
            }
        }
    } else if (!(nFlags & MK_LBUTTON)) {
        // Reached only with the left button up, so the capture the system button holds during a
        // press is left alone.
        if (bInside)
            SetCapture();
        else if (HasCapture())
            ::ReleaseCapture();
    }
    Default();
}

void KRXOwnerDrawButton::OnSetFocus(CWnd*)
{
    // A negative key state means the key is down; OnKeyUp uses these flags to ignore its release.
    m_bSpaceHeldAtFocus = ::GetKeyState(VK_SPACE) < 0;
    m_bEnterHeldAtFocus = ::GetKeyState(VK_RETURN) < 0;
    CWnd* pParent = GetParent();
    m_dwSavedDefId = pParent != nullptr ? (DWORD)pParent->SendMessage(DM_GETDEFID) : 0;
    // Without a parent the saved value is 0 and fails this test, so pParent is not null inside.
    if (HIWORD(m_dwSavedDefId) == DC_HASDEFID) {
        pParent->SendMessage(DM_SETDEFID, (WPARAM)GetDlgCtrlID());
        if (CWnd* pPrevious = DialogItem(pParent, m_dwSavedDefId)) {
            // The full style is kept for OnKillFocus; the old default button then loses its
            // default look while this one has the focus.
            m_dwPrevDefStyle = pPrevious->GetStyle();
            pPrevious->SendMessage(BM_SETSTYLE, (WPARAM)(m_dwPrevDefStyle & ~(DWORD)BS_DEFPUSHBUTTON), TRUE);
            pPrevious->Invalidate();
            pPrevious->UpdateWindow();
        }
    }
    Default();
}

// Undoes OnSetFocus from the saved values: the dialog gets its default ID back and the earlier
// default button its style.
void KRXOwnerDrawButton::OnKillFocus(CWnd*)
{
    if (HIWORD(m_dwSavedDefId) == DC_HASDEFID) {
        CWnd* pParent = GetParent();
        if (pParent != nullptr)
            pParent->SendMessage(DM_SETDEFID, LOWORD(m_dwSavedDefId));
        if (CWnd* pPrevious = DialogItem(pParent, m_dwSavedDefId)) {
            pPrevious->SendMessage(BM_SETSTYLE, (WPARAM)m_dwPrevDefStyle, TRUE);
            pPrevious->Invalidate();
            pPrevious->UpdateWindow();
        }
    }
    // Cleared so that the default is not handed back twice for one gain of focus.
    m_dwSavedDefId = 0;
    Default();
}

LRESULT KRXOwnerDrawButton::OnThemeChanged()
{
    // An open handle belongs to the old theme and must be replaced. A button without one needs
    // nothing here, since DrawFrame opens it at the next paint.
    if (m_hTheme != nullptr) {
        KRXThemeApi::CloseThemeData(m_hTheme);
        m_hTheme = nullptr;
        // With the styles switched off the classic look is drawn again.
        if (VisualStylesActive())
            m_hTheme = KRXThemeApi::OpenThemeData(::GetDesktopWindow(), L"Button");
    }
    return 1;
}

} // namespace skarven::foundation
