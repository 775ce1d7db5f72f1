// The gutter's settings (layout, widths, line-number digits, font and
// colour) and the commands that set, visit and clear line markers.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditFontInfo.h"
#include "KRXEditItemData.h"
#include "KRXEditPaintMsg.h"
#include "editor_resource.h"

namespace {

// The bit a marker command names: its offset in its range of 33 numbers.
UINT MarkerBit(UINT nID, UINT nFirst)
{
    // The subtraction is unsigned: a number below nFirst would wrap to a huge value and fail the
    // callers' test against kMarkerBits, just as an offset of 32 does.
    return nID - nFirst;
}

// The per-line marker set has 32 bits; the last number of each range names
// a bit beyond it, which no line carries.
constexpr UINT kMarkerBits = 32;

// Counts how often the number can be divided by ten: 120 goes to 12, then to 1, which gives 3.
// Zero and negative numbers never enter the loop and count as one digit.
int DecimalDigits(int nNumber)
{
    int digits = 1;
    while (nNumber >= 10) {
        nNumber /= 10;
        ++digits;
    }
    return digits;
}

} // namespace

int KRXEditController::GetGutterLayout()
{
    return m_nGutterLayout;
}

void KRXEditController::SetGutterLayout(int nLayout)
{
    m_nGutterLayout = nLayout;
}

int KRXEditController::GetMarkerMarginWidth()
{
    // The stored width survives a layout without markers and applies again once the layout shows
    // them.
    if (m_nGutterLayout == KRXEDIT_GUTTER_NONE || m_nGutterLayout == KRXEDIT_GUTTER_NUMBERS)
        return 0;
    return m_nMarkerMarginWidth;
}

void KRXEditController::SetMarkerMarginWidth(int nPixels)
{
    m_nMarkerMarginWidth = nPixels;
}

int KRXEditController::GetLineNumberWidth()
{
    if (m_nGutterLayout == KRXEDIT_GUTTER_NONE || m_nGutterLayout == KRXEDIT_GUTTER_MARKERS)
        return 0;
    // A negative width means automatic, while zero is a real width and hides the numbers.
    // Automatic is digits times character width: 120 lines at 8 pixels a character give 3 * 8 =
    // 24.
    if (m_nLineNumberWidth >= 0)
        return m_nLineNumberWidth;
    return GetLineNumberDigits() * m_pLineNumberFontInfo->GetCharWidth();
}

void KRXEditController::SetLineNumberWidth(int nPixels)
{
    m_nLineNumberWidth = nPixels;
}

int KRXEditController::GetLineNumberDigits()
{
    // Negative again means automatic: the digits follow the line count, so an automatic width
    // grows when the text goes from 99 lines to 100.
    if (m_nLineNumberDigits >= 0)
        return m_nLineNumberDigits;
    KRXEdit* edit = GetEdit();
    // With no document or no lines the result is still one digit, so the automatic width does not
    // collapse to nothing.
    const int lines = edit ? edit->GetLineCount() : 0;
    return lines > 0 ? DecimalDigits(lines) : 1;
}

void KRXEditController::SetLineNumberDigits(int nDigits)
{
    m_nLineNumberDigits = nDigits;
}

COLORREF KRXEditController::GetLineNumberColor()
{
    return m_lineNumberColor;
}

void KRXEditController::SetLineNumberColor(COLORREF color)
{
    m_lineNumberColor = color;
}

KRXEditFontInfo* KRXEditController::GetLineNumberFontInfo()
{
    return m_pLineNumberFontInfo;
}

void KRXEditController::CreateLineNumberFont()
{
    KRXEditFontInfo* info = m_pLineNumberFontInfo;
    // The array holds plain pointers, so the fonts must be deleted before RemoveAll drops the only
    // record of them here. A CFont pointer taken from this list earlier is dead after this call.
    for (INT_PTR i = 0; i < info->m_fonts.GetSize(); ++i)
        delete info->m_fonts[i];
    info->m_fonts.RemoveAll();
    CFont* font = new CFont;
    // A positive height asks for a cell of that height, and a nonzero width fixes the average
    // character width. Both come from the font info, the same source GetLineNumberWidth measures
    // with.
    font->CreateFont(info->GetLineHeight(), info->GetCharWidth(), 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE,
                     ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, info->m_strFaceName);
    info->m_fonts.Add(font);
}

// Pads with zeros on the left up to GetLineNumberDigits: with three digits, 7 becomes 007. The
// result goes into the caller's string, and the same pointer is returned.
CString* KRXEditController::FormatLineNumber(CString* pOut, int nNumber)
{
    pOut->Format("%d", nNumber);
    const int digits = nNumber > 0 ? DecimalDigits(nNumber) : 1;
    const int zeros = GetLineNumberDigits() - digits;
    // A number longer than a fixed digit count makes zeros negative; it is then left whole,
    // neither padded nor cut.
    if (zeros > 0)
        *pOut = CString('0', zeros) + *pOut;
    return pOut;
}

int KRXEditController::GetGutterWidth()
{
    // The mouse code takes an x below this sum as a press in the gutter. A part that the layout
    // hides adds 0.
    return GetMarkerMarginWidth() + GetLineNumberWidth();
}

BOOL KRXEditController::IsLineHighlighted(int nLine)
{
    return GetEdit()->TestLineBit(nLine, KRXEDIT_BIT_HIGHLIGHT);
}

void KRXEditController::ToggleHighlight(int nLine)
{
    // Any negative line stands for the caret's line; OnToggleHighlight passes -1 for this.
    if (nLine < 0)
        nLine = m_caret.line;
    KRXEdit* edit = GetEdit();
    edit->ToggleLineBit(nLine, KRXEDIT_BIT_HIGHLIGHT);
    // The bit is tested after the toggle, so the line's colours are computed anew only when the
    // highlight has just been taken off.
    if (!edit->TestLineBit(nLine, KRXEDIT_BIT_HIGHLIGHT))
        edit->ComputeLineColors(nLine, 0);
    // The message names the same line as first and last, since no other line changed.
    KRXEditPaintMsg message(nLine, nLine);
    edit->UpdateAllObservers(NULL, &message);
}

void KRXEditController::OnToggleHighlight()
{
    ToggleHighlight(-1);
}

void KRXEditController::OnToggleMarker(UINT nID)
{
    const UINT bit = MarkerBit(nID, ID_KRXEDIT_TOGGLE_MARKER);
    if (bit < kMarkerBits)
        GetEdit()->ToggleLineBit(m_caret.line, bit);
}

void KRXEditController::OnNextMarker(UINT nID)
{
    const UINT bit = MarkerBit(nID, ID_KRXEDIT_NEXT_MARKER);
    // A bit out of range gives -1, the same as finding no line, so one test below covers both
    // cases.
    const int line = bit < kMarkerBits ? GetEdit()->FindLineWithBit(m_caret.line, bit, TRUE) : -1;
    if (line < 0)
        return;
    // The selection is cleared only once a target line is known: a search that finds nothing
    // leaves both selection and caret as they were.
    ClearSelection(TRUE);
    m_caret = KRXEditLineCol(line, 0);
    UpdateCaret();
}

void KRXEditController::OnPrevMarker(UINT nID)
{
    const UINT bit = MarkerBit(nID, ID_KRXEDIT_PREV_MARKER);
    const int line = bit < kMarkerBits ? GetEdit()->FindLineWithBit(m_caret.line, bit, FALSE) : -1;
    if (line < 0)
        return;
    ClearSelection(TRUE);
    // The caret goes to the start of the line found. It is assigned directly here, so UpdateCaret
    // has to follow.
    m_caret = KRXEditLineCol(line, 0);
    UpdateCaret();
}

void KRXEditController::OnClearMarker(UINT nID)
{
    const UINT bit = MarkerBit(nID, ID_KRXEDIT_CLEAR_MARKER);
    // This works on the whole text, unlike the toggle, which changes only the caret's line.
    if (bit < kMarkerBits)
        GetEdit()->ClearBitAllLines(bit);
}

void KRXEditController::OnUpdateToggleMarker(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void KRXEditController::OnUpdateMarkerInUse(CCmdUI* pCmdUI)
{
    // One handler serves three ranges, told apart by their upper ends alone. This holds only while
    // the numbers ascend in the order next, previous, clear. The sixth previous-marker number lies
    // above the next range and within the previous one, so first becomes ID_KRXEDIT_PREV_MARKER
    // and the bit is 5.
    UINT first = ID_KRXEDIT_CLEAR_MARKER;
    if (pCmdUI->m_nID <= ID_KRXEDIT_NEXT_MARKER_LAST)
        first = ID_KRXEDIT_NEXT_MARKER;
    else if (pCmdUI->m_nID <= ID_KRXEDIT_PREV_MARKER_LAST)
        first = ID_KRXEDIT_PREV_MARKER;
    const UINT bit = MarkerBit(pCmdUI->m_nID, first);
    // The command is greyed while no line carries the marker. The range test comes first, so the
    // document is never asked about bit 32.
    pCmdUI->Enable(bit < kMarkerBits && GetEdit()->CountLinesWithBit(bit) != 0);
}
