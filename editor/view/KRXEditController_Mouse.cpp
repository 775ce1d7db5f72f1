// The mouse: a press in the text starts a stream selection (a column block
// with Alt), a press in the gutter selects whole lines, a press inside the
// selection starts a drag. While the button is held a timer keeps a
// selection dragged outside the window growing. Also the wheel, the cursor
// shape, and the release of an Alt that went with the mouse.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditCaretGuards.h"
#include "KRXEditFontInfo.h"
#include "KRXEditViewport.h"

#include <algorithm>

namespace {

// A rectangle of logical pixels made a device region.
HRGN BlockRegion(KRXEditViewport* pViewport, POINT a, POINT b, int nLineHeight)
{
    RECT r = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) + nLineHeight};
    pViewport->LPtoDPRect(&r);
    return ::CreateRectRgnIndirect(&r);
}

} // namespace

BOOL KRXEditController::IsInGutter(int x)
{
    return x < GetGutterWidth();
}

KRXEditLineCol KRXEditController::PositionAtClientPoint(CPoint point)
{
    POINT logical = point;
    GetViewport()->DPtoLPPoints(&logical, 1);
    KRXEditLineCol position;
    PointToPosition(&position, &logical, TRUE);
    return position;
}

void KRXEditController::BeginMouseSelecting()
{
    m_bMouseSelecting = TRUE;
    m_nSelectionTimer = ::SetTimer(m_hWnd, SelectionTimerId, 100, NULL);
    ::SetCapture(m_hWnd);
}

void KRXEditController::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (::GetKeyState(VK_MENU) < 0)
        m_bAltServedMouse = TRUE;
    if (IsInGutter(point.x)) {
        PressInGutter(nFlags, point);
        return;
    }
    if (CanReplaceInSelection()) {
        const KRXEditLineCol position = PositionAtClientPoint(point);
        if (IsPositionInSelection(position)) {
            m_caret = position;
            StartDrag();
            ::InvalidateRect(m_hWnd, NULL, TRUE);
            return;
        }
        if (!(nFlags & MK_SHIFT))
            ClearSelection(TRUE);
    }
    const KRXEditLineCol before = m_caret;
    MoveCaretToPoint(point.x, point.y, FALSE);
    UpdateCaret();
    RememberCaretX();
    if (nFlags & MK_SHIFT) {
        if (!HasNonEmptySelection())
            m_selection.Set(before, KRXEditSelection::Stream);
        int first = 0, last = 0;
        m_selection.ExtendTo(m_caret, &first, &last);
        InvalidateLines(first, last);
    } else if (nFlags & MK_CONTROL) {
        SelectWordAtCaret();
    } else {
        const BOOL block = ::GetKeyState(VK_MENU) < 0;
        m_selection.Set(m_caret, block ? KRXEditSelection::BlockDragging : KRXEditSelection::Stream);
        m_blockAnchorPoint = m_caretPoint;
        m_blockDragPoint = m_caretPoint;
        // The move that the press itself may produce is not a drag.
        m_bDropAccepted = TRUE;
        BeginMouseSelecting();
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void KRXEditController::PressInGutter(UINT nFlags, CPoint point)
{
    ClearSelection(TRUE);
    if (nFlags & MK_CONTROL) {
        SelectAll();
        KRXEditCaretUpdatesSuspended suspended(this);
        GoToDocumentEnd();
        return;
    }
    const int line = PositionAtClientPoint(point).line;
    SetCaretPosition(line, 0, FALSE);
    UpdateCaret();
    m_selection.Set(KRXEditLineCol(line, 0), KRXEditSelection::Lines);
    InvalidateSelection();
    BeginMouseSelecting();
}

void KRXEditController::OnMouseMove(UINT, CPoint point)
{
    if (!m_bMouseSelecting)
        return;
    if (m_bDropAccepted) {
        m_bDropAccepted = FALSE;
        return;
    }
    const KRXEditLineCol before = m_caret;
    MoveCaretToPoint(point.x, point.y, FALSE);
    UpdateCaret();
    if (m_caret != before)
        GetEdit()->UpdateAllObservers(NULL, NULL);
    if (m_selection.GetMode() == KRXEditSelection::Lines && !IsInGutter(point.x)) {
        // A drag from the gutter into the text selects a stream.
        m_selection.SetMode(KRXEditSelection::Stream);
        ::SetCursor(::LoadCursor(NULL, IDC_IBEAM));
    }
    int first = 0, last = 0;
    const BOOL moved = m_selection.ExtendTo(m_caret, &first, &last);
    if (m_selection.GetMode() == KRXEditSelection::BlockDragging)
        DragBlockOutline(point);
    else if (moved)
        InvalidateLines(first, last);
}

void KRXEditController::DragBlockOutline(CPoint point)
{
    KRXEditViewport* viewport = GetViewport();
    KRXEditFontInfo* info = GetFontInfo();
    const int h = info ? info->GetLineHeight() : 0;
    POINT drag = {std::max<LONG>(point.x, GetGutterWidth()), point.y};
    viewport->DPtoLPPoints(&drag, 1);
    drag.y = m_caretPoint.y;
    // Only the difference between the old and the new outline is inverted:
    // the text is not repainted while the block is dragged.
    HRGN before = BlockRegion(viewport, m_blockAnchorPoint, m_blockDragPoint, h);
    HRGN after = BlockRegion(viewport, m_blockAnchorPoint, drag, h);
    m_blockDragPoint = drag;
    HRGN change = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(change, before, after, RGN_XOR);
    if (HDC dc = ::GetDC(m_hWnd)) {
        ::InvertRgn(dc, change);
        ::ReleaseDC(m_hWnd, dc);
    }
    ::DeleteObject(change);
    ::DeleteObject(after);
    ::DeleteObject(before);
}

void KRXEditController::EndMouseSelecting()
{
    m_bMouseSelecting = FALSE;
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_nSelectionTimer && m_hWnd)
        ::KillTimer(m_hWnd, m_nSelectionTimer);
    m_nSelectionTimer = 0;
}

void KRXEditController::OnLButtonUp(UINT, CPoint)
{
    EndMouseSelecting();
    KRXEdit* edit = GetEdit();
    if (m_selection.GetMode() == KRXEditSelection::Lines) {
        if (m_selection.GetAnchor() <= m_selection.GetActiveEnd()) {
            // The caret goes below the selected lines.
            if (m_caret.line < edit->GetLastLine()) {
                m_nRememberedX = 0;
                LineDown();
            } else {
                OnExtendLineEnd();
            }
        }
    } else if (m_selection.GetMode() == KRXEditSelection::BlockDragging) {
        m_selection.SetMode(KRXEditSelection::Block);
        m_selection.ExtendTo(m_caret);
        const KRXEditLineCol& anchor = m_selection.GetAnchor();
        const KRXEditLineCol& active = m_selection.GetActiveEnd();
        if (edit->ConvertColumn(anchor.column, 0, anchor.line) == edit->ConvertColumn(active.column, 0, active.line))
            ClearSelection(TRUE);
        InvalidateSelection();
    }
}

void KRXEditController::OnSysKeyUp(UINT nChar, UINT, UINT)
{
    // The default handling opens the menu bar when Alt comes up alone: it
    // is told first that a key went with Alt, as the mouse button did.
    if (nChar == VK_MENU && m_bAltServedMouse) {
        m_bDefaultProcessing = TRUE;
        DefWindowProc(WM_SYSKEYDOWN, VK_LBUTTON, MAKELPARAM(1, KF_ALTDOWN));
    }
    if (nChar == VK_MENU)
        m_bAltServedMouse = FALSE;
    SetResult(0);
}

void KRXEditController::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!IsInGutter(point.x))
        SelectWordAtCaret();
    else if (!(nFlags & MK_CONTROL))
        ClearSelection(TRUE);
}

BOOL KRXEditController::OnMouseWheel(UINT nFlags, short zDelta, CPoint point)
{
    // Three lines a notch. A precision touchpad sends fractions of a notch:
    // they add up until they make a line, and what is left waits for the
    // next turn, so that turning back takes it away again.
    const int deltaPerLine = WHEEL_DELTA / WheelLinesPerNotch;
    m_nWheelRemainder += zDelta;
    int lines = -(m_nWheelRemainder / deltaPerLine);
    m_nWheelRemainder %= deltaPerLine;
    if (lines > 0) {
        // Not past the point where the last line is at the bottom.
        const int count = GetEdit()->GetLineCount();
        const int lastVisible = GetLastVisibleLine();
        lines = lastVisible >= count ? 0 : std::min(lines, count - lastVisible);
    }
    if (lines != 0)
        LineScroll(lines, 0);
    return CWnd::OnMouseWheel(nFlags, zDelta, point);
}

void KRXEditController::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != m_nSelectionTimer || m_nSelectionTimer == 0) {
        SetResult(0);
        return;
    }
    // The mouse may rest outside the window: a move from where it is keeps
    // the selection growing and the view scrolling.
    POINT cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    ::PostMessageA(m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
}

BOOL KRXEditController::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    m_bDefaultProcessing = TRUE;
    if (nHitTest == HTCLIENT) {
        POINT cursor;
        ::GetCursorPos(&cursor);
        ::ScreenToClient(m_hWnd, &cursor);
        if (IsInGutter(cursor.x)) {
            ::SetCursor(m_hGutterCursor);
            return TRUE;
        }
        if (CanReplaceInSelection() && IsPositionInSelection(PositionAtClientPoint(cursor))) {
            ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
