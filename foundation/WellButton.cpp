/*
 * Stores a colour as the single entry of a palette, paints it as a swatch beside a down arrow, and
 * opens a popup well on a click. WM_KRX_COLORSELECTED stores the new colour and passes it on to
 * the parent; WM_KRX_COLOROTHER runs the colour dialog and, on OK, takes the same path. With
 * palette use on, drawing must happen between PrepareDC and RestoreDC.
 */
#include "WellButton.h"

namespace skarven::foundation {

IMPLEMENT_DYNAMIC(KRXWellButton, KRXOwnerDrawButton)

BEGIN_MESSAGE_MAP(KRXWellButton, KRXOwnerDrawButton)
    ON_MESSAGE(WM_KRX_COLORSELECTED, &KRXWellButton::OnColorSelected)
    ON_MESSAGE(WM_KRX_COLOROTHER, &KRXWellButton::OnColorOther)
END_MESSAGE_MAP()

void KRXDrawDownArrow(CDC* pDC, CPen* pPen, CBrush* pBrush, int x, int y, int cx, int cy)
{
    // The pen, brush and fill mode stay changed on return, so the caller has to save and restore
    // them.
    pDC->SelectObject(pPen);
    pDC->SelectObject(pBrush);
    pDC->SetPolyFillMode(WINDING);
    // With x 10, y 5, cx 5 and cy 3 the corners are (10,5), (14,5) and (12,7).
    const POINT corners[3] = {{x, y}, {x + cx - 1, y}, {x + (cx - 1) / 2, y + cy - 1}};
    pDC->Polygon(corners, 3);
}

void KRXDDXWellButton(CDataExchange* pDX, KRXWellButton& button, COLORREF& colour)
{
    if (pDX->m_bSaveAndValidate)
        colour = button.GetColor();
    else
        button.SetColor(colour);
}

KRXWellButton::KRXWellButton() : m_pPopup(new KRXPopupColorWell)
{
    KRXWellButton::CreatePalette();
}

KRXWellButton::~KRXWellButton()
{
    delete m_pPopup;
}

void KRXWellButton::CreatePalette()
{
    struct {
        WORD palVersion;
        WORD palNumEntries;
        PALETTEENTRY entry;
    } onlyBlack = {0x300, 1, {0, 0, 0, 0}};
    // Releases the old palette first, because a CPalette can hold only one handle; the colour goes
    // back to black.
    m_palette.DeleteObject();
    m_palette.CreatePalette(reinterpret_cast<LOGPALETTE*>(&onlyBlack));
}

void KRXWellButton::SetColorDialogFlags(DWORD dwFlags)
{
    m_dwColorDialogFlags = dwFlags;
}

DWORD KRXWellButton::GetColorDialogFlags() const
{
    return m_dwColorDialogFlags;
}

void KRXWellButton::SetCustomColors(COLORREF* pColors)
{
    // Only the pointer is kept, so the array of 16 colours must outlive its use by the dialog.
    m_pCustomColors = pColors;
}

void KRXWellButton::SetPopupWell(KRXPopupColorWell* pPopup)
{
    // The button owns its popup: the new one must come from new and differ from the current one.
    // Null is accepted and makes clicks do nothing.
    delete m_pPopup;
    m_pPopup = pPopup;
}

void KRXWellButton::SetColor(COLORREF colour)
{
    PALETTEENTRY entry = {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    m_palette.SetPaletteEntries(0, 1, &entry);
    // Before the window exists the colour is just stored, as there is nothing to repaint.
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

COLORREF KRXWellButton::GetColor() const
{
    PALETTEENTRY entry = {};
    m_palette.GetPaletteEntries(0, 1, &entry);
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

void KRXWellButton::OnClicked()
{
    if (m_pPopup == nullptr || m_pPopup->IsActive())
        return;
    m_bHot = FALSE;
    DropDown();
}

void KRXWellButton::DropDown()
{
    m_pPopup->Reset();
    CRect window;
    GetWindowRect(&window);
    if (!m_pPopup->CreatePopup(WS_VISIBLE, window, GetParent(), m_bOtherButton, nullptr))
        return;
    m_pPopup->SetColor(GetColor());
    m_pPopup->SetUsePalette(m_bUsePalette);
    m_pPopup->SetOwnerButton(this);
}

LRESULT KRXWellButton::OnColorSelected(WPARAM, LPARAM lParam)
{
    // Stored before the parent is told, so a parent that calls GetColor while handling the message
    // gets the new colour.
    SetColor((COLORREF)lParam);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_KRX_COLORSELECTED, (WPARAM)GetDlgCtrlID(), lParam);
    return 0;
}

LRESULT KRXWellButton::OnColorOther(WPARAM, LPARAM)
{
    CColorDialog dialog(GetColor(), GetColorDialogFlags(), this);
    if (m_pCustomColors != nullptr)
        dialog.m_cc.lpCustColors = m_pCustomColors;
    // The direct call also notifies the parent; on Cancel the colour stays and no message is sent.
    if (dialog.DoModal() == IDOK)
        OnColorSelected(0, (LPARAM)dialog.GetColor());
    return 0;
}

void KRXWellButton::PrepareDC(CDC* pScreenDC, CDC* pMemoryDC)
{
    if (!m_bUsePalette)
        return;
    HPALETTE hPalette = (HPALETTE)m_palette.m_hObject;
    // Selecting the palette is what lets PALETTEINDEX(0) in DrawContents mean the stored colour.
    // The previous handles are kept for RestoreDC.
    m_hOldScreenPalette = ::SelectPalette(pScreenDC->m_hDC, hPalette, TRUE);
    ::RealizePalette(pScreenDC->m_hDC);
    m_hOldMemoryPalette = ::SelectPalette(pMemoryDC->m_hDC, hPalette, FALSE);
}

void KRXWellButton::RestoreDC(CDC* pScreenDC, CDC* pMemoryDC)
{
    if (!m_bUsePalette)
        return;
    // The memory context first: without an off-screen bitmap both are the same.
    if (m_hOldMemoryPalette != nullptr)
        ::SelectPalette(pMemoryDC->m_hDC, m_hOldMemoryPalette, FALSE);
    if (m_hOldScreenPalette != nullptr)
        ::SelectPalette(pScreenDC->m_hDC, m_hOldScreenPalette, TRUE);
    // Cleared so that a repeated call cannot select an outdated handle.
    m_hOldMemoryPalette = nullptr;
    m_hOldScreenPalette = nullptr;
}

void KRXWellButton::DrawFocusRect(CDC* pDC, RECT* pRect)
{
    CRect rect(pRect);
    rect.DeflateRect(1, 1);
    pDC->DrawFocusRect(&rect);
}

void KRXWellButton::DrawContents(CDC* pDC, DRAWITEMSTRUCT* pItem, RECT* pContent)
{
    CRect content(pContent);
    if (!((pItem->itemState & ODS_FOCUS) && !m_bFlat))
        content.DeflateRect(1, 1);

    // For a content rectangle from (0,0) to (60,20), x is 53 and y is 8, so the arrow covers
    // columns 53 to 57, the separator lines fall on 50 and 51, and the swatch ends at 47.
    const int x = content.right - 7;
    const int y = content.top + (content.Height() - 3) / 2;
    CPen blackPen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush blackBrush(RGB(0, 0, 0));
    CPen* pOldPen = pDC->GetCurrentPen();
    CBrush* pOldBrush = pDC->GetCurrentBrush();
    const int nOldFill = pDC->GetPolyFillMode();
    KRXDrawDownArrow(pDC, &blackPen, &blackBrush, x, y, 5, 3);
    // The local pen and brush must be out of the context before their destructors delete them.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
    pDC->SetPolyFillMode(nOldFill);

    pDC->FillSolidRect(x - 3, content.top + 2, 1, content.Height() - 4, s_clrShadow);
    pDC->FillSolidRect(x - 2, content.top + 2, 1, content.Height() - 4, s_clrHighlight);

    // A disabled button shows the arrow and separator but no swatch.
    if (pItem->itemState & ODS_DISABLED)
        return;
    CRect swatch(content.left + 3, content.top + 2, x - 6, content.bottom - 2);
    pDC->Draw3dRect(&swatch, RGB(0, 0, 0), RGB(0, 0, 0));
    swatch.DeflateRect(1, 1);
    const COLORREF colour = m_bUsePalette ? PALETTEINDEX(0) : GetColor();
    HBRUSH hBrush = ::CreateSolidBrush(colour);
    if (hBrush != nullptr) {
        ::FillRect(pDC->m_hDC, &swatch, hBrush);
        ::DeleteObject(hBrush);
    }
}

} // namespace skarven::foundation
