// Conversions between text positions and logical points. Line l covers the
// rows l x line height to (l + 1) x line height; a line's text starts at
// x = gutter width. Columns beyond a line's end count one space each.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditDoubleByte.h"
#include "KRXEditFontInfo.h"
#include "KRXEditViewport.h"

#include <algorithm>

namespace {

// Measures the first nLength bytes. The text must begin at the line's start, because a tab's width
// depends on what stands before it; the extent of a middle piece would come out wrong.
int TabbedExtent(CDC* pDC, const char* pText, int nLength, int nTabPixelWidth)
{
    if (nLength <= 0)
        return 0;
    int tabStop = nTabPixelWidth;
    // A single tab stop makes Windows repeat it at even distances. With a tab width of zero or
    // less no stop is passed, and the system's default spacing applies.
    const DWORD extent = ::GetTabbedTextExtentA(pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC, pText,
                                                nLength, tabStop > 0 ? 1 : 0, tabStop > 0 ? &tabStop : NULL);
    return LOWORD(extent);
}

// The first byte of the character that contains byte nOffset.
int CharStart(const char* pText, int nOffset)
{
    if (!KRXEditIsDoubleByte())
        return nOffset;
    // The walk must begin at the line's start: a trail byte may have the value of a lead byte, so
    // looking at one byte alone can't tell. With a two-byte character at 1 and 2, offset 2 gives
    // 1.
    int i = 0;
    while (i < nOffset) {
        const int size = ::IsDBCSLeadByte(static_cast<BYTE>(pText[i])) ? 2 : 1;
        if (i + size > nOffset)
            break;
        i += size;
    }
    return i;
}

int CharSize(const char* pText, int nOffset, int nLength)
{
    // A lead byte that ends the line has no partner and counts as one byte, which keeps the next
    // offset within nLength.
    if (KRXEditIsDoubleByte() && nOffset + 1 < nLength && ::IsDBCSLeadByte(static_cast<BYTE>(pText[nOffset])))
        return 2;
    return 1;
}

} // namespace

void KRXEditController::PositionToPoint(POINT* pOut, const KRXEditLineCol* pPosition)
{
    KRXEditFontInfo* info = GetFontInfo();
    if (!info) {
        *pOut = POINT{0, 0};
        return;
    }
    PositionToPointDC(pOut, pPosition, &info->m_infoDC);
}

void KRXEditController::PositionToPointDC(POINT* pOut, const KRXEditLineCol* pPosition, CDC* pDC)
{
    CString copy;
    const char* text = NULL;
    int length = 0;
    KRXEditFontInfo* info = GetFontInfo();
    if (!info || !GetLineTextOf(pPosition->line, &copy, &text, &length)) {
        *pOut = POINT{0, 0};
        return;
    }
    const int shown = std::min(pPosition->column, length);
    // With length 10, column 13 and a space width of 8, the text is measured to its end and 24 is
    // added.
    const int extra = pPosition->column > length ? (pPosition->column - length) * info->m_nSpaceWidth : 0;
    const int tabWidth = GetEdit()->GetTabPixelWidth(info);
    pOut->x = GetGutterWidth() + TabbedExtent(pDC, text, shown, tabWidth) + extra;
    pOut->y = info->GetLineHeight() * pPosition->line;
}

void KRXEditController::PointToPosition(KRXEditLineCol* pOut, POINT* pPoint, BOOL bTabRounding)
{
    KRXEditFontInfo* info = GetFontInfo();
    if (!info) {
        *pOut = KRXEditLineCol(0, 0);
        return;
    }
    PointToPositionDC(pOut, pPoint, &info->m_infoDC, bTabRounding);
}

void KRXEditController::PointToPositionDC(KRXEditLineCol* pOut, POINT* pPoint, CDC* pDC, BOOL bTabRounding)
{
    KRXEdit* edit = GetEdit();
    KRXEditFontInfo* info = GetFontInfo();
    const int h = info ? info->GetLineHeight() : 0;
    int line = h > 0 ? pPoint->y / h : 0;
    line = std::max(0, std::min(line, edit->GetLastLine()));
    pPoint->y = line * h;
    const int gutter = GetGutterWidth();
    if (!pDC->IsPrinting() && !m_bPointBeyondEnd) {
        // Tested in device coordinates, since in a view scrolled sideways a point with a large
        // logical x can still lie over the gutter's width at the window's left edge.
        POINT device = *pPoint;
        GetViewport()->LPtoDPPoints(&device, 1);
        if (device.x < gutter) {
            *pOut = KRXEditLineCol(line, 0);
            pPoint->x = 0;
            return;
        }
    }
    // Past this return the font info is known to be there, and the code below uses it unchecked.
    if (pPoint->x == gutter || !info) {
        *pOut = KRXEditLineCol(line, 0);
        return;
    }
    CString copy;
    const char* text = NULL;
    int length = 0;
    if (!GetLineTextOf(line, &copy, &text, &length)) {
        *pOut = KRXEditLineCol(line, 0);
        return;
    }
    const int tabWidth = edit->GetTabPixelWidth(info);
    const int whole = TabbedExtent(pDC, text, length, tabWidth);
    if (whole < pPoint->x - gutter) {
        int column = length;
        const int beyond = pPoint->x - gutter - whole;
        pPoint->x = gutter + whole;
        if ((IsVirtualSpaceActive() || m_bPointBeyondEnd) && info->m_nSpaceWidth > 0) {
            // Whole spaces only, rounded down: 20 beyond the text with a space width of 8 adds two
            // columns and moves x by 16. Without virtual space the position stays at the line's
            // end.
            const int k = beyond / info->m_nSpaceWidth;
            column += k;
            pPoint->x += k * info->m_nSpaceWidth;
        }
        *pOut = KRXEditLineCol(line, column);
        return;
    }
    int x = pPoint->x - gutter;
    const int column = ColumnFromX(text, length, &x, pDC, info, bTabRounding, whole);
    pPoint->x = gutter + x;
    *pOut = KRXEditLineCol(line, column);
}

// Finds the column for *pX, counted from the text's start without the gutter, and sets *pX to that
// column's edge. A caller that has measured the whole line passes its width; -1 has it measured
// here.
int KRXEditController::ColumnFromX(const char* pText, int nLength, int* pX, CDC* pDC, KRXEditFontInfo* pFontInfo,
                                   BOOL bTabRounding, int nKnownWidth)
{
    if (*pX < 1 || nLength <= 0) {
        *pX = 0;
        return 0;
    }
    const int tabWidth = GetEdit()->GetTabPixelWidth(pFontInfo);
    if (nKnownWidth == -1)
        nKnownWidth = TabbedExtent(pDC, pText, nLength, tabWidth);
    if (nKnownWidth < *pX) {
        *pX = nKnownWidth;
        return nLength;
    }
    const int x = *pX;
    const int charWidth = pFontInfo->GetCharWidth();
    // The average width gives a first guess that often hits at once. For x = 50 and width 8 it is
    // 6; if that character spans 48 to 56, the nearer left edge wins and the result is column 6, x
    // = 48.
    int guess = std::min(charWidth > 0 ? x / charWidth : 0, nLength - 1);
    int lo = 0;
    int hi = nLength;
    // Bisection between the known bounds: each step measures two extents.
    for (;;) {
        guess = std::max(0, std::min(guess, nLength - 1));
        // Moving the guess back to a character's start keeps lo and hi on character borders, so no
        // result splits a double-byte character.
        const int pos = CharStart(pText, guess);
        const int next = pos + CharSize(pText, pos, nLength);
        const int left = TabbedExtent(pDC, pText, pos, tabWidth);
        const int right = TabbedExtent(pDC, pText, next, tabWidth);
        // Closed bounds end the search even if the measured extents never enclose x.
        const bool found = (left <= x && x <= right) || lo >= hi;
        if (found) {
            bool after;
            // With rounding, a tab is passed only when x is less than 4 from its right edge;
            // without it, as soon as x leaves the left edge. Other characters go by the nearer
            // edge, and a tie stays before.
            if (pText[pos] == '\t' && right > 0)
                after = bTabRounding ? right - x < 4 : x != left;
            else
                after = right - x < x - left;
            *pX = after ? right : left;
            return after ? next : pos;
        }
        if (x > right)
            lo = next;
        else
            hi = pos;
        guess = (lo + hi) / 2;
    }
}
