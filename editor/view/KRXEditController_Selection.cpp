// The selection: its queries for the painting code, the geometry of column
// blocks, and the operations that set, clear and adjust it.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditCaretGuards.h"
#include "KRXEditCommand.h"
#include "KRXEditFontInfo.h"
#include "KRXEditViewport.h"

#include <ScopedValue.h>

#include <algorithm>

using skarven::foundation::CScopedValue_T;

// Answers what is selected and changes it, with m_selection holding the two ends and a mode that
// decides how they are read. GetSelection turns them into a text range, widening Lines to whole
// lines; a finished Block is read line by line in GetLineSelection, through pixel columns; a block
// still being dragged is a rectangle between two stored points. The setters start with
// ClearSelection(TRUE), so the lines of the old selection are repainted before its range is lost.
BOOL KRXEditController::HasNonEmptySelection()
{
    KRXEdit* edit = GetEdit();
    if (m_selection.GetMode() == KRXEditSelection::Lines && m_selection.GetAnchor() == m_selection.GetActiveEnd()
        && edit && m_selection.GetAnchor().line == edit->GetLastLine())
        // The last line has no line break: selecting it whole selects
        // nothing when it is empty.
        return edit->GetRawLineLength(m_selection.GetAnchor().line) > 0;
    return m_selection.HasSelection();
}

// Counts a block still being dragged as well, unlike GetLineSelection, which answers for a
// finished one.
BOOL KRXEditController::IsBlockSelection()
{
    const int mode = m_selection.GetMode();
    return HasNonEmptySelection() && (mode == KRXEditSelection::Block || mode == KRXEditSelection::BlockDragging);
}

int KRXEditController::GetSelectionMode()
{
    return m_selection.GetMode();
}

// On FALSE the four outputs are left untouched, so callers must test the result before reading
// them.
BOOL KRXEditController::GetSelection(int* pLine1, int* pCol1, int* pLine2, int* pCol2, BOOL bKeepVirtual)
{
    if (!m_selection.HasSelection())
        return FALSE;
    KRXEditLineCol first = m_selection.GetStart();
    KRXEditLineCol last = m_selection.GetEnd();
    const int mode = m_selection.GetMode();
    KRXEdit* edit = GetEdit();
    // The corners of a Block are returned as stored, since a corner may rightly lie beyond the end
    // of a short line.
    if (mode != KRXEditSelection::Block) {
        if (mode == KRXEditSelection::Lines) {
            first.column = 0;
            if (last.line < edit->GetLineCount() - 1) {
                last = KRXEditLineCol(last.line + 1, 0);
            } else {
                last.line = edit->GetLastLine();
                last.column = edit->GetLineLength(last.line);
            }
        }
        // Cuts ends in virtual space back to real text: column 30 on a line of 12 columns becomes
        // 12, unless the caller asked to keep it.
        if (IsVirtualSpaceActive() && mode != KRXEditSelection::BlockDragging && !bKeepVirtual) {
            first.column = std::min(first.column, std::max(0, edit->GetLineLength(first.line)));
            last.column = std::min(last.column, std::max(0, edit->GetLineLength(last.line)));
        }
    }
    *pLine1 = first.line;
    *pCol1 = first.column;
    *pLine2 = last.line;
    *pCol2 = last.column;
    return TRUE;
}

BOOL KRXEditController::GetSelectionRange(KRXEditLineColPair* pRange, BOOL bKeepVirtual)
{
    return GetSelection(&pRange->start.line, &pRange->start.column, &pRange->end.line, &pRange->end.column,
                        bKeepVirtual);
}

// The columns returned may lie beyond the end of nLine, so code that touches the text must limit
// them to the line's length, as DeleteSelection does.
BOOL KRXEditController::GetLineSelection(int nLine, int* pStartCol, int* pEndCol)
{
    if (m_selection.GetMode() != KRXEditSelection::Block)
        return FALSE;
    if (nLine < m_selection.GetStart().line || nLine > m_selection.GetEnd().line)
        return FALSE;
    KRXEditLineColPair range;
    if (!GetSelectionRange(&range, TRUE))
        return FALSE;
    POINT a, b;
    PositionToPoint(&a, &range.start);
    PositionToPoint(&b, &range.end);
    KRXEditFontInfo* info = GetFontInfo();
    // Puts both corners on the row of nLine, so that only their x counts from here on. A block
    // dragged from x 200 down to x 80 has its corners crossed, and the swap below makes 80 the
    // left edge.
    a.y = b.y = nLine * (info ? info->GetLineHeight() : 0);
    if (b.x < a.x)
        std::swap(a, b);
    // The block's edges are pixel columns: converting them back keeps the
    // columns that lie beyond a short line's end.
    KRXEditLineCol left, right;
    {
        // Applies to these two conversions only; the earlier value returns when the scope closes.
        const CScopedValue_T<BOOL> beyond(m_bPointBeyondEnd, TRUE);
        PointToPosition(&left, &a, TRUE);
        PointToPosition(&right, &b, FALSE);
    }
    *pStartCol = left.column;
    *pEndCol = right.column;
    return TRUE;
}

BOOL KRXEditController::GetBlockSelectionRect(RECT* pRect)
{
    if (m_selection.GetMode() != KRXEditSelection::BlockDragging)
        return FALSE;
    KRXEditFontInfo* info = GetFontInfo();
    pRect->left = std::min(m_blockAnchorPoint.x, m_blockDragPoint.x);
    pRect->right = std::max(m_blockAnchorPoint.x, m_blockDragPoint.x);
    pRect->top = std::min(m_blockAnchorPoint.y, m_blockDragPoint.y);
    // One line height is added so that the row of the lower point is covered: points at y 32 and
    // 64 with a line height of 16 give top 32 and bottom 80.
    pRect->bottom = std::max(m_blockAnchorPoint.y, m_blockDragPoint.y) + (info ? info->GetLineHeight() : 0);
    return TRUE;
}

BOOL KRXEditController::IsPositionInSelection(const KRXEditLineCol& position)
{
    if (!m_selection.HasSelection() || m_selection.GetMode() == KRXEditSelection::BlockDragging)
        return FALSE;
    KRXEditLineColPair range;
    if (!GetSelectionRange(&range, TRUE) || !range.Contains(position))
        return FALSE;
    if (m_selection.GetMode() != KRXEditSelection::Block)
        return TRUE;
    // Contains compares in text order, which is too wide for a block: with corners (2, 10) and (5,
    // 20), position (3, 50) lies between them but outside the columns. Both edge columns count as
    // inside.
    int startCol = 0, endCol = 0;
    return GetLineSelection(position.line, &startCol, &endCol) && startCol <= position.column
           && position.column <= endCol;
}

BOOL KRXEditController::ClearSelection(BOOL bRepaint)
{
    // The range must be read before Clear, as it tells which lines to repaint.
    KRXEditLineColPair range;
    if (!GetSelectionRange(&range, FALSE))
        return FALSE;
    m_selection.Clear();
    if (bRepaint)
        InvalidateLines(range.start.line, range.end.line);
    return TRUE;
}

void KRXEditController::InvalidateSelection()
{
    KRXEditLineColPair range;
    if (GetSelectionRange(&range, FALSE))
        InvalidateLines(range.start.line, range.end.line);
}

void KRXEditController::InvalidateLines(int nFirst, int nLast)
{
    if (KRXEditViewport* viewport = GetViewport())
        viewport->InvalidateLines(nFirst, nLast);
}

// The qualified name calls the line and column pair's own AdjustForEdit on the two ends. The flag
// tells it whether the command last inserted or deleted.
void KRXEditController::AdjustSelectionForCommand(KRXEditCommand* pCommand)
{
    if (CanReplaceInSelection())
        m_selection.KRXEditLineColPair::AdjustForEdit(pCommand->Normalize(), pCommand->m_bLastWasInsert);
}

void KRXEditController::SelectRange(int nLine1, int nCol1, int nLine2, int nCol2, int nType)
{
    SelectRange(KRXEditLineColPair(nLine1, nCol1, nLine2, nCol2), nType);
}

void KRXEditController::SelectRange(const KRXEditLineColPair& range, int nType)
{
    ClearSelection(TRUE);
    KRXEditLineColPair r = range.Normalize();
    const KRXEditLineCol textEnd = GetEdit()->GetEndPosition();
    // A range starting at or after the text end selects nothing, yet the old selection is already
    // gone by then. An end beyond the text is cut back below.
    if (r.start >= textEnd)
        return;
    if (r.end > textEnd)
        r.end = textEnd;
    // Lines mode takes the one line where the range starts; the end of the range is not used.
    if (nType == KRXEditSelection::Lines) {
        m_caret = KRXEditLineCol(r.start.line + 1, 0);
        UpdateCaret();
        m_selection.Set(KRXEditLineCol(r.start.line, 0), KRXEditSelection::Lines);
    } else {
        m_caret = r.start;
        m_selection.Set(m_caret, KRXEditSelection::Stream);
        m_caret = r.end;
        UpdateCaret();
        m_selection.ExtendTo(m_caret);
        // BlockDragging would be read from the mouse drag points, which are not set here, so the
        // range is stored as a finished Block.
        m_selection.SetMode(nType == KRXEditSelection::BlockDragging ? KRXEditSelection::Block : nType);
    }
    InvalidateSelection();
}

void KRXEditController::SelectLine(int nLine)
{
    ClearSelection(TRUE);
    if (nLine > GetEdit()->GetLastLine())
        return;
    m_caret = KRXEditLineCol(nLine + 1, 0);
    UpdateCaret();
    m_selection.Set(KRXEditLineCol(nLine, 0), KRXEditSelection::Lines);
    InvalidateSelection();
}

// Changes the selection but not m_caret. An nLast of -1 means nFirst alone, and nLast may lie
// above nFirst: SelectCaretLines passes the anchor's line first, which keeps the direction of the
// selection.
void KRXEditController::SelectLines(int nFirst, int nLast)
{
    ClearSelection(TRUE);
    m_selection.Set(KRXEditLineCol(nFirst, 0), KRXEditSelection::Lines);
    m_selection.ExtendTo(KRXEditLineCol(nLast == -1 ? nFirst : nLast, 0));
}

void KRXEditController::SelectCaretLines()
{
    if (CanReplaceInSelection())
        SelectLines(m_selection.GetAnchor().line, m_selection.GetActiveEnd().line);
    else
        SelectLines(m_caret.line, -1);
}

void KRXEditController::SelectAll()
{
    ClearSelection(TRUE);
    KRXEdit* edit = GetEdit();
    // A text without lines has no position for the caret; the old selection has been cleared all
    // the same.
    if (edit->GetLineCount() == 0)
        return;
    // The caret goes to the end of the text, scrolled into view once.
    {
        KRXEditCaretUpdatesSuspended suspended(this);
        const int last = edit->GetLastLine();
        m_caret = KRXEditLineCol(last, edit->GetLineLength(last));
        UpdateCaret();
        RememberCaretX();
    }
    // Then a selection from there back to the start, as Ctrl+Shift+Home
    // makes it: the anchor at the end, the caret at the start.
    if (!HasNonEmptySelection())
        m_selection.Set(m_caret, KRXEditSelection::Stream);
    ::HideCaret(m_hWnd);
    m_caret = KRXEditLineCol(0, 0);
    UpdateCaret();
    RememberCaretX();
    int first = 0, lastLine = 0;
    // Extending after the caret has moved makes the start of the text the active end, so a
    // following Shift move shrinks or grows the selection from there.
    m_selection.ExtendTo(m_caret, &first, &lastLine);
    InvalidateLines(first, lastLine);
    ::ShowCaret(m_hWnd);
    UpdateCaret();
}
