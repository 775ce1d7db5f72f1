// Painting the gutter: its background, the line numbers and the line
// markers, composed off screen and copied to the window in one step.
#include "KRXEditViewport.h"

#include <MemDC.h>

#include "KRXEdit.h"
#include "KRXEditFontInfo.h"
#include "KRXEditItemData.h"
#include "editor_resource.h"

#include <algorithm>

namespace {

// Paints the strip left of the text on its own window DC, apart from the one Draw uses for the
// lines. DrawGutter works out the visible lines, fills the background in a memory DC, and gives
// each line a number cell and a marker cell whose order depends on the controller's layout. The
// markers of a line are painted one over another, so their order decides which stays visible.
const COLORREF kBreakpointColor = RGB(128, 0, 0);
const COLORREF kBookmarkColor = RGB(0, 255, 255);

} // namespace

void KRXEditViewport::DrawGutterBackground(CDC* pDC, RECT* pRect)
{
    const COLORREF scrollBar = ::GetSysColor(COLOR_SCROLLBAR);
    // A monochrome pattern brush takes its two colours from the DC's background and text colours,
    // so both are set before the fill.
    pDC->SetBkColor(RGB(255, 255, 255));
    pDC->SetTextColor(scrollBar);
    if (m_pGutterBrush) {
        // The checkerboard in the two colours: a halftone of the scroll-bar
        // colour and white.
        pDC->FillRect(pRect, m_pGutterBrush);
        return;
    }
    pDC->FillSolidRect(pRect, scrollBar);
    pDC->SetTextColor(RGB(0, 0, 0));
    // Without the pattern a line marks the edge. The right side of a rectangle is exclusive, so
    // the last column inside is right - 1.
    pDC->MoveTo(pRect->right - 1, pRect->top);
    pDC->LineTo(pRect->right - 1, pRect->bottom);
}

void KRXEditViewport::DrawGutter(int, int, int, int)
{
    KRXEdit* edit = GetEdit();
    KRXEditFontInfo* info = GetFontInfo();
    KRXEditController* controller = GetController();
    if (!HasLiveWindow() || !edit || !info || !controller || info->GetLineHeight() <= 0)
        return;
    const int h = info->GetLineHeight();
    const RECT v = GetLogRect();
    const int first = v.top / h;
    // The bottom of the view may lie below the last line of the text, so the range is cut off at
    // the line count.
    const int last = std::min(static_cast<int>(v.bottom / h), edit->GetLineCount() - 1);
    const int layout = controller->GetGutterLayout();
    const int markerWidth = controller->GetMarkerMarginWidth();
    const int numberWidth = controller->GetLineNumberWidth();

    HWND hWnd = m_pWnd->m_hWnd;
    CDC window;
    // Draw has clipped the gutter out of its own DC, so this one comes from the window. It is
    // detached again before ReleaseDC, because the CDC destructor would otherwise delete a DC that
    // was only borrowed.
    window.Attach(::GetDC(hWnd));
    RECT rect;
    ::GetClientRect(hWnd, &rect);
    rect.right = rect.left + controller->GetGutterWidth();
    {
        // The inner block ends the memory DC's life while the window DC it was built on is still
        // valid.
        skarven::foundation::KRXMemDC memory(&window, rect.left, rect.top, rect.right, rect.bottom, TRUE, TRUE);
        DrawGutterBackground(&memory, &rect);
        // The first row starts at the very top of the window, which holds because SetLogOrigin
        // scrolls by whole lines only.
        RECT row = {rect.left, rect.top, rect.right, rect.top + h};
        for (int line = std::max(first, 0); line <= last; ++line) {
            RECT numberCell = row;
            RECT markerCell = row;
            if (layout == KRXEDIT_GUTTER_MARKERS_NUMBERS) {
                // With a marker margin of 16 and a gutter of 56, markers get 0 to 16 and numbers
                // 16 to 56.
                numberCell.left = markerWidth;
                markerCell.right = markerWidth;
            } else {
                numberCell.right = numberWidth;
                markerCell.left = numberWidth;
            }
            DrawLineNumber(line, &memory, &numberCell);
            DrawLineMarkers(line, &memory, &markerCell);
            ::OffsetRect(&row, 0, h);
        }
    }
    ::ReleaseDC(hWnd, window.Detach());
}

void KRXEditViewport::DrawLineNumber(int nLine, CDC* pDC, RECT* pCell)
{
    KRXEditController* controller = GetController();
    const int layout = controller->GetGutterLayout();
    if (layout == KRXEDIT_GUTTER_NONE || layout == KRXEDIT_GUTTER_MARKERS)
        return;
    KRXEditFontInfo* numbers = controller->GetLineNumberFontInfo();
    if (numbers->m_fonts.GetSize() == 0)
        return;
    CFont* oldFont = pDC->SelectObject(numbers->m_fonts[0]);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(controller->GetLineNumberColor());
    CString text;
    controller->FormatLineNumber(&text, nLine);
    // Centres the number font in the row: a height of 14 in a row of 20 starts 3 pixels down.
    const int top = pCell->top + (pCell->bottom - pCell->top - numbers->GetLineHeight()) / 2;
    pDC->TextOut(pCell->left, top, text);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
}

// Later markers cover earlier ones, so a breakpoint's circle shows on top of a bookmark's plate.
void KRXEditViewport::DrawLineMarkers(int nLine, CDC* pDC, RECT* pCell)
{
    DrawUserMarker(nLine, pDC, *pCell);
    DrawBookmarkMarker(nLine, pDC, *pCell);
    DrawBreakpointMarker(nLine, pDC, *pCell);
    DrawExtraMarker(nLine, pDC, *pCell);
}

void KRXEditViewport::DrawBreakpointMarker(int nLine, CDC* pDC, RECT cell)
{
    if (!GetEdit()->TestLineBit(nLine, KRXEDIT_BIT_BREAKPOINT))
        return;
    const int width = cell.right - cell.left;
    const int height = cell.bottom - cell.top;
    // An odd diameter keeps the circle centred on a pixel.
    int d = std::min(width, height);
    // Odd sizes lose 2 and even ones 3, so the result is odd either way: 15 and 16 both give 13.
    d -= d % 2 ? 2 : 3;
    if (d < 4)
        return;
    RECT square = {cell.left, cell.top, cell.left + d, cell.top + d};
    ::OffsetRect(&square, 2, 1);
    // In a cell taller than wide the circle moves towards the middle: 13 in a height of 20 shifts
    // by a further 2, leaving 3 pixels above and 4 below.
    if (width < height)
        ::OffsetRect(&square, 0, (height - d) / 2 - 1);
    CBrush brush(kBreakpointColor);
    CPen pen(PS_SOLID, 1, kBreakpointColor);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->Ellipse(&square);
    // The old objects go back before the local pen and brush are destroyed, since GDI objects must
    // not be deleted while selected.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

void KRXEditViewport::DrawBookmarkMarker(int nLine, CDC* pDC, RECT cell)
{
    if (!GetEdit()->TestLineBit(nLine, KRXEDIT_BIT_BOOKMARK))
        return;
    CBrush brush(kBookmarkColor);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CGdiObject* oldPen = pDC->SelectStockObject(BLACK_PEN);
    pDC->RoundRect(cell.left, cell.top, cell.right - 1, cell.bottom, 6, 6);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

void KRXEditViewport::DrawUserMarker(int, CDC*, RECT) {}

void KRXEditViewport::DrawExtraMarker(int, CDC*, RECT) {}
