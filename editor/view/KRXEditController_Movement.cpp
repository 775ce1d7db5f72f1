// Movement: the caret bodies that move the caret by a character, a line, a
// page, to a line's ends and the text's ends, the neighbour positions, and
// the keyboard commands built on them. Every command has a plain form that
// collapses the selection and a Shift form that extends it from its anchor.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditFontInfo.h"
#include "KRXEditViewport.h"

#include <algorithm>

// Moves the caret, and for the Shift commands the selection with it. A command passes a caret body
// to MovePlain, which clears the selection first, or to MoveExtending, which fixes the anchor,
// runs the body and then extends the selection to wherever m_caret ended up. Horizontal bodies
// work out a text position and remember its x; vertical bodies shift m_caretPoint by whole line
// heights, restore the remembered x and convert the point back to a position. The word commands
// look up their target directly instead of going through a body.
KRXEditLineCol KRXEditController::PrevPosition(const KRXEditLineCol& position)
{
    KRXEdit* edit = GetEdit();
    if (position.column == 0) {
        if (position.line == 0)
            return position;
        return KRXEditLineCol(position.line - 1, std::max(0, edit->GetLineLength(position.line - 1)));
    }
    const int length = edit->GetLineLength(position.line);
    if (position.column > length) {
        // Beyond the line end: one column of virtual space back, or the end.
        if (IsVirtualSpaceActive())
            return KRXEditLineCol(position.line, position.column - 1);
        return KRXEditLineCol(position.line, std::max(0, length));
    }
    // One column back may be the second byte of a double-byte character, so the column is adjusted
    // rather than used as it is.
    return KRXEditLineCol(position.line, edit->AdjustColumn(position.line, position.column - 1, FALSE));
}

KRXEditLineCol KRXEditController::NextPosition(const KRXEditLineCol& position)
{
    KRXEdit* edit = GetEdit();
    const BOOL virtualSpace = IsVirtualSpaceActive();
    // Without virtual space the text end is a hard stop, and returning the same position is how
    // CaretRight learns that nothing moved. With virtual space this check is skipped: past a
    // line's end the column just keeps growing and the position stays on its line.
    if (!virtualSpace && position >= edit->GetEndPosition())
        return position;
    const int length = edit->GetLineLength(position.line);
    if (position.column >= length) {
        if (virtualSpace)
            return KRXEditLineCol(position.line, position.column + 1);
        if (position.line >= edit->GetLastLine())
            return position;
        return KRXEditLineCol(position.line + 1, 0);
    }
    // Over a double-byte character in one step.
    int next = position.column + 1;
    // With a double-byte character at columns 4 and 5, a step from 4 gives 5, which AdjustColumn
    // changes, so the step ends at 6. At the line's length there is no character to land inside,
    // hence the bound.
    if (next < length && edit->AdjustColumn(position.line, next, FALSE) != next)
        ++next;
    return KRXEditLineCol(position.line, next);
}

KRXEditLineCol KRXEditController::PositionBelow(const KRXEditLineCol& position)
{
    if (position.line >= GetEdit()->GetLastLine())
        return position;
    return PositionAtSameX(position, 1);
}

KRXEditLineCol KRXEditController::PositionAbove(const KRXEditLineCol& position)
{
    if (position.line <= 0)
        return position;
    return PositionAtSameX(position, -1);
}

// Goes through pixels because equal columns in two lines can lie at different x, for instance
// after a tab. The line bounds are checked by PositionAbove and PositionBelow, not here. Without
// font info the shift is 0 and the position is converted on its own line.
KRXEditLineCol KRXEditController::PositionAtSameX(const KRXEditLineCol& position, int nLines)
{
    KRXEditFontInfo* info = GetFontInfo();
    POINT point;
    PositionToPoint(&point, &position);
    point.y += nLines * (info ? info->GetLineHeight() : 0);
    KRXEditLineCol result;
    PointToPosition(&result, &point, TRUE);
    return result;
}

// Finishes a horizontal move. The x is remembered last, after the caret point has been updated for
// the new position, so that later vertical moves aim at the right place.
void KRXEditController::PlaceMovedCaret(const KRXEditLineCol& position)
{
    m_caret = position;
    UpdateCaretPoint();
    RepositionCaret();
    UpdateCaret();
    RememberCaretX();
}

void KRXEditController::CaretLeft()
{
    if (m_caret.line == 0 && m_caret.column == 0)
        return;
    PlaceMovedCaret(PrevPosition(m_caret));
}

void KRXEditController::CaretRight()
{
    // At the end of the text next equals m_caret; skipping the call then leaves the remembered x
    // alone.
    const KRXEditLineCol next = NextPosition(m_caret);
    if (next != m_caret)
        PlaceMovedCaret(next);
}

// Callers check that the target line exists; nothing is clamped here. RememberCaretX is
// deliberately absent: a run of Up and Down has to keep aiming at the x of the last horizontal
// move.
void KRXEditController::MoveCaretLines(int nLines)
{
    KRXEditFontInfo* info = GetFontInfo();
    if (!info)
        return;
    // Vertical moves go back to the x where the last horizontal move left
    // the caret, so short lines on the way do not pull it left.
    m_caretPoint.y += nLines * info->GetLineHeight();
    RestoreCaretX();
    CaretFromPoint();
    UpdateCaret();
    GetEdit()->UpdateAllObservers(NULL, NULL);
}

void KRXEditController::LineUp()
{
    if (m_caret.line > 0)
        MoveCaretLines(-1);
}

void KRXEditController::LineDown()
{
    if (m_caret.line < GetEdit()->GetLastLine())
        MoveCaretLines(1);
}

void KRXEditController::MoveCaretPage(int nDirection)
{
    KRXEditFontInfo* info = GetFontInfo();
    KRXEditViewport* viewport = GetViewport();
    if (!info || !viewport || info->GetLineHeight() <= 0)
        return;
    const int h = info->GetLineHeight();
    const RECT visible = viewport->GetLogRect();
    const int page = (visible.bottom - visible.top) / h;
    // A view lower than one line gives page 0, and the formula below would then move PageDown one
    // line up.
    if (page == 0)
        return;
    const int last = GetEdit()->GetLastLine();
    const int target = nDirection > 0 ? std::min(m_caret.line + page - 1, last) : std::max(m_caret.line - page + 1, 0);
    const int lines = target - m_caret.line;
    POINT origin;
    // The origin is asked to move by the same distance as the caret, so that the caret keeps its
    // height within the window.
    viewport->MoveLogOrigin(&origin, 0, lines * h);
    const SIZE size = viewport->GetVirtualSize();
    viewport->UpdateVirtualSize(size.cx, size.cy);
    m_caretPoint.y += lines * h;
    RestoreCaretX();
    CaretFromPoint();
    UpdateCaret();
    GetEdit()->UpdateAllObservers(NULL, NULL);
}

void KRXEditController::PageDown()
{
    if (m_caret.line < GetEdit()->GetLastLine())
        MoveCaretPage(1);
}

void KRXEditController::PageUp()
{
    if (m_caret.line > 0)
        MoveCaretPage(-1);
}

void KRXEditController::PlaceCaretAt(int nLine, int nColumn)
{
    SetCaretPosition(nLine, nColumn, FALSE);
    UpdateCaret();
    RememberCaretX();
}

void KRXEditController::GoToLineEnd()
{
    PlaceCaretAt(m_caret.line, std::max(0, GetEdit()->GetLineLength(m_caret.line)));
}

// With an indent of 4, Home goes from column 10 to 4, from 4 to 0, and from 0 back to 4.
void KRXEditController::SmartHome()
{
    KRXEdit* edit = GetEdit();
    const int indent = edit->GetIndent(m_caret.line);
    // First to the first non-blank column, then to column 0; a blank line
    // has only column 0.
    const BOOL toLineStart = m_caret.column == indent || indent == edit->GetLineLength(m_caret.line);
    PlaceCaretAt(m_caret.line, toLineStart ? 0 : indent);
}

void KRXEditController::GoToDocumentStart()
{
    PlaceCaretAt(0, 0);
}

void KRXEditController::GoToDocumentEnd()
{
    KRXEdit* edit = GetEdit();
    const int last = edit->GetLastLine();
    PlaceCaretAt(last, std::max(0, edit->GetLineLength(last)));
}

// A non-empty selection keeps its anchor, so repeated Shift moves grow or shrink the same
// selection. This has to run before the caret moves, because a new anchor is taken from m_caret.
void KRXEditController::StartSelectionAtCaret()
{
    if (!HasNonEmptySelection())
        m_selection.Set(m_caret, KRXEditSelection::Stream);
}

// Windows counts HideCaret calls, so each needs its ShowCaret: an early return between the two
// would leave the caret hidden. With bRepaint FALSE, repainting the lines and updating the caret
// are left to the caller.
void KRXEditController::ExtendSelectionTo(int nLine, int nColumn, BOOL bRepaint)
{
    StartSelectionAtCaret();
    ::HideCaret(m_hWnd);
    SetCaretPosition(nLine, nColumn, FALSE);
    int first = 0, last = 0;
    m_selection.ExtendTo(m_caret, &first, &last);
    if (bRepaint) {
        InvalidateLines(first, last);
        UpdateCaret();
    }
    ::ShowCaret(m_hWnd);
    RememberCaretX();
}

void KRXEditController::ExtendSelectionTo(const KRXEditLineCol& position, BOOL bRepaint)
{
    ExtendSelectionTo(position.line, position.column, bRepaint);
}

// The body starts from m_caret, not from an edge of the cleared selection: Left with text selected
// goes one character back from the caret.
void KRXEditController::MovePlain(void (KRXEditController::*pBody)())
{
    ClearSelection(TRUE);
    (this->*pBody)();
    UpdateCaret();
}

void KRXEditController::MoveExtending(void (KRXEditController::*pBody)(), BOOL bRepaint)
{
    StartSelectionAtCaret();
    ::HideCaret(m_hWnd);
    (this->*pBody)();
    int first = 0, last = 0;
    // ExtendTo reports the lines whose look changed and whether there was a change at all; a body
    // that could not move causes no line repaint.
    const BOOL moved = m_selection.ExtendTo(m_caret, &first, &last);
    if (bRepaint && moved)
        InvalidateLines(first, last);
    ::ShowCaret(m_hWnd);
    UpdateCaret();
}

void KRXEditController::OnLeft() { MovePlain(&KRXEditController::CaretLeft); }
void KRXEditController::OnRight() { MovePlain(&KRXEditController::CaretRight); }
void KRXEditController::OnUp() { MovePlain(&KRXEditController::LineUp); }
void KRXEditController::OnDown() { MovePlain(&KRXEditController::LineDown); }
void KRXEditController::OnPageUp() { MovePlain(&KRXEditController::PageUp); }
void KRXEditController::OnPageDown() { MovePlain(&KRXEditController::PageDown); }
void KRXEditController::OnHome() { MovePlain(&KRXEditController::SmartHome); }
void KRXEditController::OnLineEnd() { MovePlain(&KRXEditController::GoToLineEnd); }
void KRXEditController::OnTextStart() { MovePlain(&KRXEditController::GoToDocumentStart); }
void KRXEditController::OnTextEnd() { MovePlain(&KRXEditController::GoToDocumentEnd); }

void KRXEditController::OnExtendLeft() { MoveExtending(&KRXEditController::CaretLeft, TRUE); }
void KRXEditController::OnExtendRight() { MoveExtending(&KRXEditController::CaretRight, TRUE); }
void KRXEditController::OnExtendDown() { MoveExtending(&KRXEditController::LineDown, TRUE); }
// The page bodies repaint every view themselves.
void KRXEditController::OnExtendPageUp() { MoveExtending(&KRXEditController::PageUp, FALSE); }
void KRXEditController::OnExtendPageDown() { MoveExtending(&KRXEditController::PageDown, FALSE); }
void KRXEditController::OnExtendHome() { MoveExtending(&KRXEditController::SmartHome, TRUE); }
void KRXEditController::OnExtendLineEnd() { MoveExtending(&KRXEditController::GoToLineEnd, TRUE); }
void KRXEditController::OnExtendTextStart() { MoveExtending(&KRXEditController::GoToDocumentStart, TRUE); }
void KRXEditController::OnExtendTextEnd() { MoveExtending(&KRXEditController::GoToDocumentEnd, TRUE); }

// On a line with indent 4 and length 10, landing at column 20 ends at column 4. The flag is raised
// just for the SmartHome call and is FALSE afterwards, whatever it was before.
void KRXEditController::LineUpExtending()
{
    LineUp();
    // Landing beyond the end of a shorter line above (only while virtual
    // space is active) goes to the line's first non-blank column instead.
    m_bAllowBeyondEnd = m_bCaretBeyondEnd;
    if (m_bAllowBeyondEnd)
        SmartHome();
    m_bAllowBeyondEnd = FALSE;
}

void KRXEditController::OnExtendUp() { MoveExtending(&KRXEditController::LineUpExtending, TRUE); }

void KRXEditController::OnWordLeft()
{
    ClearSelection(TRUE);
    const KRXEditLineCol target = PrevWordStart(m_caret, TRUE);
    if (target != m_caret) {
        SetCaretPosition(target.line, target.column, FALSE);
        RememberCaretX();
        UpdateCaret();
    }
}

void KRXEditController::OnWordRight()
{
    ClearSelection(TRUE);
    const KRXEditLineCol target = NextWordStart(m_caret, TRUE);
    if (target != m_caret) {
        SetCaretPosition(target.line, target.column, FALSE);
        RememberCaretX();
        UpdateCaret();
    }
}

void KRXEditController::OnExtendWordLeft()
{
    // The target is found from the caret before ExtendSelectionTo moves it; that call also sets
    // the anchor when no selection exists yet.
    const KRXEditLineCol target = PrevWordStart(m_caret, TRUE);
    if (target != m_caret)
        ExtendSelectionTo(target, TRUE);
}

void KRXEditController::OnExtendWordRight()
{
    const KRXEditLineCol target = NextWordStart(m_caret, TRUE);
    if (target != m_caret)
        ExtendSelectionTo(target, TRUE);
}
