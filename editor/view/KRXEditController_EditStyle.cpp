// The operations of the system's edit control, answered from the text
// model and the selection, for code written against that control.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditFontInfo.h"
#include "KRXEditViewport.h"

#include <ScopedValue.h>

#include <algorithm>
#include <cstring>

using skarven::foundation::CScopedValue_T;

// Answers edit-control calls by converting between single character offsets and the line and
// column pairs that the text model, the caret and the selection use. LineFromChar goes from offset
// to position and LineIndex back, and calls that take or give an offset go through them or the
// model's own conversions. Calls that change the text end in ReplaceSelection or in the editing
// commands, so they act on whatever is selected at that moment. An argument of -1 stands for the
// selection or the caret, not for an error.
int KRXEditController::LineFromChar(int nOffset, int* pColumn)
{
    int line = -1;
    int column = 0;
    if (nOffset == -1) {
        int line2, column2;
        // For -1 a selection wins over the caret. Without one the column is 0, not the caret's
        // own.
        if (CanReplaceInSelection() && GetSelection(&line, &column, &line2, &column2, FALSE)) {
            *pColumn = column;
            return line;
        }
        *pColumn = 0;
        return m_caret.line;
    }
    // On failure *pColumn is not written, so callers set theirs to 0 beforehand.
    if (!GetEdit()->OffsetToPosition(nOffset, &line, &column))
        return -1;
    *pColumn = column;
    return line;
}

int KRXEditController::LineIndex(int nLine, int nColumn)
{
    if (nLine == -1)
        nLine = m_caret.line;
    return GetEdit()->PositionToOffset(nLine, nColumn);
}

int KRXEditController::LineLength(int nOffset)
{
    int column = 0;
    // Takes the offset of any character in the line, not a line number. Here -1 means the caret's
    // line even when there is a selection.
    const int line = nOffset == -1 ? m_caret.line : LineFromChar(nOffset, &column);
    return GetEdit()->GetLineLength(line);
}

int KRXEditController::GetLine(int nLine, char* pBuffer, int nSize)
{
    CString copy;
    const char* text = NULL;
    int length = 0;
    if (nSize <= 0 || !GetLineTextOf(nLine, &copy, &text, &length))
        return 0;
    const int count = std::min(nSize, length);
    // No terminating null is written, so the caller must go by the returned count.
    std::memcpy(pBuffer, text, count);
    return count;
}

int KRXEditController::GetWindowText(char* pBuffer, int nSize)
{
    if (nSize < 1)
        return 0;
    KRXEdit* edit = GetEdit();
    CString text;
    const int last = edit->GetLastLine();
    if (last >= 0)
        edit->GetText(&text, 0, 0, last, edit->GetRawLineLength(last));
    // One byte is kept for the null: with nSize 5, a text of 10 bytes gives 4 and the terminator.
    const int count = std::min(nSize - 1, text.GetLength());
    std::memcpy(pBuffer, static_cast<const char*>(text), count);
    pBuffer[count] = '\0';
    return count;
}

void KRXEditController::SetWindowText(const char* pszText)
{
    SelectAll();
    ReplaceSelection(pszText, FALSE);
}

void KRXEditController::ReplaceSel(const char* pszText, BOOL bCanUndo)
{
    ReplaceSelection(pszText, FALSE);
    // Runs after the replacement, so that this change leaves the history as well.
    if (!bCanUndo)
        GetEdit()->ClearHistoryKeepModified();
}

void KRXEditController::Clear()
{
    if (CanReplaceInSelection())
        ReplaceSelection(NULL, FALSE);
}

void KRXEditController::Copy()
{
    OnEditCopy();
}

void KRXEditController::Cut()
{
    OnEditCut();
}

void KRXEditController::Paste()
{
    OnEditPaste();
}

void KRXEditController::GetSel(int* pStart, int* pEnd)
{
    *pStart = 0;
    *pEnd = 0;
    if (!m_selection.HasSelection())
        return;
    // The ends are given as anchor and active end, not in text order: a selection made backwards
    // from offset 9 to 4 gives 9 and 4.
    KRXEdit* edit = GetEdit();
    *pStart = edit->PositionToOffset(m_selection.GetAnchor().line, m_selection.GetAnchor().column);
    *pEnd = edit->PositionToOffset(m_selection.GetActiveEnd().line, m_selection.GetActiveEnd().column);
}

DWORD KRXEditController::GetSel()
{
    int start, end;
    GetSel(&start, &end);
    // Each half keeps 16 bits, so offsets up to 65535 come through whole.
    return MAKELONG(start, end);
}

void KRXEditController::SetSel(int nStart, int nEnd, BOOL bNoScroll)
{
    if (nStart == -1) {
        ClearSelection(TRUE);
        return;
    }
    if (nStart == 0 && nEnd == -1) {
        // With bNoScroll the caret updates are off just while SelectAll runs.
        const CScopedValue_T<BOOL> updates(m_bCaretUpdatesEnabled, bNoScroll ? FALSE : m_bCaretUpdatesEnabled);
        SelectAll();
        return;
    }
    int column1 = 0, column2 = 0;
    const int line1 = LineFromChar(nStart, &column1);
    const int line2 = LineFromChar(nEnd, &column2);
    // Both ends are converted before the selection is touched, so an offset that has no position
    // leaves the old selection standing.
    if (line1 == -1 || line2 == -1)
        return;
    m_selection.Set(KRXEditLineCol(line1, column1), KRXEditLineCol(line2, column2), KRXEditSelection::Stream);
    if (!bNoScroll)
        UpdateCaret();
    InvalidateSelection();
}

void KRXEditController::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // The signed casts turn a half of 0xFFFF back into -1, which the other overload tests for.
    SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}

int KRXEditController::CharFromPos(CPoint point)
{
    POINT p = point;
    GetViewport()->DPtoLPPoints(&p, 1);
    KRXEditLineCol position;
    // The point must be in logical units by now, hence the conversion of a copy first.
    PointToPosition(&position, &p, TRUE);
    return LineIndex(position.line, position.column);
}

void KRXEditController::PosFromChar(POINT* pOut, int nOffset)
{
    int column = 0;
    const int line = LineFromChar(nOffset, &column);
    if (line == -1) {
        *pOut = POINT{0, 0};
        return;
    }
    const KRXEditLineCol position(line, column);
    PositionToPoint(pOut, &position);
    GetViewport()->LPtoDPPoints(pOut, 1);
}

int KRXEditController::GetFirstVisibleLine()
{
    KRXEditFontInfo* info = GetFontInfo();
    const int h = info ? info->GetLineHeight() : 0;
    return h > 0 ? GetViewport()->GetLogOrigin().y / h : 0;
}

int KRXEditController::GetLastVisibleLine()
{
    KRXEditFontInfo* info = GetFontInfo();
    const int h = info ? info->GetLineHeight() : 0;
    const RECT visible = GetViewport()->GetLogRect();
    // Not limited to the lines of the text, so in a short text the result can lie past the last
    // one.
    return GetFirstVisibleLine() + (h > 0 ? (visible.bottom - visible.top) / h : 0);
}

BOOL KRXEditController::IsLineVisible(int nLine)
{
    return GetFirstVisibleLine() <= nLine && nLine <= GetLastVisibleLine();
}

BOOL KRXEditController::CanUndo()
{
    return GetEdit()->CanUndo();
}

void KRXEditController::EmptyUndoBuffer()
{
    GetEdit()->ClearHistoryKeepModified();
}

int KRXEditController::GetLineCount()
{
    return GetEdit()->GetLineCount();
}

BOOL KRXEditController::GetModify()
{
    return GetEdit()->IsModified();
}

void KRXEditController::SetModify(BOOL bModified)
{
    GetEdit()->SetModified(bModified);
}

BOOL KRXEditController::SetReadOnly(BOOL bReadOnly)
{
    GetEdit()->SetReadOnly(bReadOnly);
    return TRUE;
}
