// The caret: where it is in the text, where that is in the window, the
// system caret that shows it, and scrolling so that it stays in view.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditCommand.h"
#include "KRXEditFontInfo.h"
#include "KRXEditItemData.h"
#include "KRXEditSpliceMap.h"
#include "KRXEditViewport.h"
#include "editor_resource.h"

#include <ScopedValue.h>

#include <algorithm>

using skarven::foundation::CScopedValue_T;

namespace {

// Scrolling sideways always goes this many characters further than needed,
// so that typing at the edge does not scroll on every character.
constexpr int kExtraScrollColumns = 8;

} // namespace

// Takes the caret height from the font, so without font info it is 0, for which Windows uses the
// window border height. The bitmap handle 1 is the Win32 value for a gray caret.
BOOL KRXEditController::CreateCaret(BOOL bSolid)
{
    KRXEditFontInfo* info = GetFontInfo();
    const int width = std::max(2, ::GetSystemMetrics(SM_CXBORDER));
    const int height = info ? info->GetLineHeight() : 0;
    const BOOL created = ::CreateCaret(m_hWnd, bSolid ? NULL : reinterpret_cast<HBITMAP>(1), width, height);
    // A new system caret is hidden until RepositionCaret shows it.
    m_bCaretExists = TRUE;
    // This flag doubles as "the system caret is hidden". It must start TRUE, because
    // RepositionCaret calls ShowCaret only when it turns from TRUE to FALSE.
    m_bCaretOverGutter = TRUE;
    return created;
}

BOOL KRXEditController::DestroyCaret()
{
    m_bCaretExists = FALSE;
    // Windows counts HideCaret calls, so a caret that is already hidden must not be hidden a
    // second time.
    if (!m_bCaretOverGutter) {
        ::HideCaret(m_hWnd);
        m_bCaretOverGutter = TRUE;
    }
    return ::DestroyCaret();
}

// m_bAllowBeyondEnd is also switched for a moment by SetCaretPosition, so the answer can differ
// within one call. Without a language configuration there is no virtual space.
BOOL KRXEditController::IsVirtualSpaceActive()
{
    if (IsBlockSelection() || m_bAllowBeyondEnd)
        return TRUE;
    IKRXEditLangConfig* config = GetLangConfig();
    return config && config->GetVirtualWhitespace();
}

// Forces the line into the text and, outside virtual space, the column back to the line's end:
// column 12 on a line of 5 bytes becomes 5. The outer max keeps the line at 0 even if the last
// line were negative.
void KRXEditController::SetCaretPosition(int nLine, int nColumn, BOOL bAllowBeyondEnd)
{
    KRXEdit* edit = GetEdit();
    nLine = std::max(0, std::min(nLine, edit->GetLastLine()));
    if (!IsVirtualSpaceActive() && !bAllowBeyondEnd)
        nColumn = std::min(nColumn, std::max(0, edit->GetLineLength(nLine)));
    m_caret = KRXEditLineCol(nLine, nColumn);
    {
        // The caller's permission replaces the flag only while the point is computed. The scoped
        // value then puts the old setting back, so one placement does not change the mode for
        // later ones.
        const CScopedValue_T<BOOL> beyond(m_bAllowBeyondEnd, bAllowBeyondEnd);
        UpdateCaretPoint();
    }
    RepositionCaret();
}

// Places the system caret from m_caretPoint, not from m_caret, so the point must be up to date
// before the call. Does nothing in a view that has no system caret.
void KRXEditController::RepositionCaret()
{
    if (!m_bCaretExists)
        return;
    m_bCaretBeyondEnd = GetEdit()->GetLineLength(m_caret.line) < m_caret.column;
    if (m_nSuspendCount > 0) {
        // An operation of many edits places the system caret once, when it
        // resumes caret updates.
        m_bCaretPlacementPending = TRUE;
        return;
    }
    m_bCaretPlacementPending = FALSE;
    // Works on a copy, since m_caretPoint has to stay in logical units.
    POINT device = m_caretPoint;
    GetViewport()->LPtoDPPoints(&device, 1);
    const int gutter = GetGutterWidth();
    // The caret stands one pixel into the previous cell, except right at the
    // gutter's edge, where that pixel would be the gutter's.
    if (device.x != gutter)
        --device.x;
    // With a gutter of 40 pixels, a caret at 40 stays there and one at 41 moves to 40, both shown;
    // one at 39 moves to 38 and is hidden. Hide and show run only on a change of side, which keeps
    // the hide count of Windows balanced.
    if (device.x < gutter) {
        if (!m_bCaretOverGutter) {
            ::HideCaret(m_hWnd);
            m_bCaretOverGutter = TRUE;
        }
    } else if (m_bCaretOverGutter) {
        ::ShowCaret(m_hWnd);
        m_bCaretOverGutter = FALSE;
    }
    ::SetCaretPos(device.x, device.y);
    // Posted, not sent, so the work for the line change runs after the current operation.
    // m_nLastCaretLine moves on only in OnLineChanged, and the busy flag stops a placement made
    // from there from posting again.
    if (m_caret.line != m_nLastCaretLine && !m_bLineChangeBusy)
        ::PostMessageA(m_hWnd, WM_COMMAND, ID_KRXEDIT_LINE_CHANGED, 0);
}

void KRXEditController::OnLineChanged()
{
    const CScopedValue_T<BOOL> busy(m_bLineChangeBusy, TRUE);
    // With a selection the change of line stays unhandled: m_nLastCaretLine keeps its value, so a
    // later RepositionCaret posts the command again.
    if (!HasNonEmptySelection()) {
        KRXEdit* edit = GetEdit();
        const BOOL changed = edit->TestLineBit(m_nLastCaretLine, KRXEDIT_BIT_CHANGED);
        RefreshViews();
        if (changed)
            edit->SetLineBit(m_nLastCaretLine, KRXEDIT_BIT_CHANGED, FALSE);
        // Comes last, because the test and the clearing of the changed bit above both need the
        // line the caret has left.
        m_nLastCaretLine = m_caret.line;
    }
}

// Suspensions nest: after two of them the first resume brings the count to 1 and answers FALSE,
// and the second reaches 0, does the held-back work and answers TRUE. A resume too many leaves the
// count at 0 but still updates the caret.
BOOL KRXEditController::SuspendCaretUpdates(BOOL bResume)
{
    if (!bResume)
        ++m_nSuspendCount;
    else if (m_nSuspendCount > 0)
        --m_nSuspendCount;
    m_bCaretUpdatesEnabled = m_nSuspendCount == 0;
    if (!m_bCaretUpdatesEnabled)
        return FALSE;
    FlushDeferredViewWork();
    UpdateCaret();
    // UpdateCaret ends by placing an existing caret, which clears this flag. It is still set here
    // when UpdateCaret returned early, for example without font info.
    if (m_bCaretPlacementPending)
        RepositionCaret();
    return TRUE;
}

void KRXEditController::FlushDeferredViewWork()
{
    // The requests are copied and reset before any call out of this method, so the calls below
    // start from an empty record.
    const int first = m_nPendingFirstLine;
    const int last = m_nPendingLastLine;
    const BOOL gutter = m_bGutterPending;
    m_nPendingFirstLine = m_nPendingLastLine = -1;
    m_bGutterPending = FALSE;
    // A refresh of every view covers the lines, the gutter and the scroll range, so the smaller
    // requests are dropped.
    if (m_bViewRefreshPending) {
        m_bViewRefreshPending = FALSE;
        m_bVirtualSizePending = FALSE;
        // Every view repaints and updates its scroll range.
        GetEdit()->UpdateAllObservers(NULL, NULL);
    } else if (KRXEditViewport* viewport = GetViewport()) {
        if (first >= 0)
            viewport->InvalidateLines(first, last);
        if (gutter)
            viewport->InvalidateGutterStrip();
    }
    if (m_bVirtualSizePending) {
        m_bVirtualSizePending = FALSE;
        if (KRXEditViewport* viewport = GetViewport())
            viewport->UpdateVirtualSize(0, 0);
    }
}

// FALSE tells the caller to repaint at once itself. While suspended, requests merge: 5 to 9, then
// 12 to -1, gives 5 to -1, and a further 2 to 3 gives 2 to -1.
BOOL KRXEditController::DeferLineInvalidation(int nFirst, int nLast)
{
    if (m_nSuspendCount == 0)
        return FALSE;
    // A negative first line must not be stored, since -1 there means that nothing is pending.
    nFirst = std::max(0, nFirst);
    if (nLast != -1 && nLast < nFirst)
        std::swap(nFirst, nLast);
    // One range holds them all: an edit that moves lines up or down asks
    // for every line from its start to the bottom, so lines asked for
    // earlier below it stay inside the range wherever they moved to.
    if (m_nPendingFirstLine < 0) {
        m_nPendingFirstLine = nFirst;
        m_nPendingLastLine = nLast;
    } else {
        m_nPendingFirstLine = std::min(m_nPendingFirstLine, nFirst);
        // Once the range reaches the bottom it stays so; a plain max would let a real line number
        // replace the -1.
        if (m_nPendingLastLine != -1)
            m_nPendingLastLine = nLast == -1 ? -1 : std::max(m_nPendingLastLine, nLast);
    }
    return TRUE;
}

BOOL KRXEditController::DeferGutterInvalidation()
{
    if (m_nSuspendCount == 0)
        return FALSE;
    m_bGutterPending = TRUE;
    return TRUE;
}

BOOL KRXEditController::DeferVirtualSizeUpdate()
{
    if (m_nSuspendCount == 0)
        return FALSE;
    m_bVirtualSizePending = TRUE;
    return TRUE;
}

// Scrolls just far enough to bring the caret into view, then places it. Does nothing while caret
// updates are suspended; SuspendCaretUpdates calls it on resuming.
void KRXEditController::UpdateCaret()
{
    if (!m_bCaretUpdatesEnabled)
        return;
    KRXEditViewport* viewport = GetViewport();
    KRXEditFontInfo* info = GetFontInfo();
    if (!viewport || !info)
        return;
    const int h = info->GetLineHeight();
    const int w = info->GetCharWidth();
    RECT r = viewport->GetLogRect();
    const int gutter = GetGutterWidth();
    r.left += gutter;
    // Taking one line height off the bottom makes the test demand room for the caret's whole row,
    // not just its top edge.
    r.bottom -= h;
    POINT p;
    PositionToPoint(&p, &m_caret);
    if (!::PtInRect(&r, p) && h > 0 && w > 0) {
        // Downwards a partial row counts as a full one: a caret at 410 with the bottom at 400 and
        // h 16 gives 10 / 16 + 1 = 1 row. Sideways, a caret 24 units left of the edge with w 8
        // gives -3 - 8 = -11 columns.
        int rows = 0;
        if (p.y < r.top)
            rows = -((r.top - p.y) / h);
        else if (p.y > r.bottom)
            rows = (p.y - r.bottom) / h + 1;
        int columns = 0;
        if (p.x < r.left)
            columns = -((r.left - p.x) / w) - kExtraScrollColumns;
        else if (p.x > r.right)
            columns = (p.x - r.right) / w + kExtraScrollColumns;
        if (rows != 0 || columns != 0) {
            // The window contents shift by the distance between the old and the new origin, not by
            // the distance asked for. The clip keeps the gutter from moving along.
            const POINT before = viewport->GetLogOrigin();
            POINT after;
            viewport->MoveLogOrigin(&after, columns * w, rows * h);
            const SIZE size = viewport->GetVirtualSize();
            viewport->UpdateVirtualSize(size.cx, size.cy);
            RECT clip;
            ::GetClientRect(m_hWnd, &clip);
            clip.left += gutter;
            ::ScrollWindow(m_hWnd, before.x - after.x, before.y - after.y, NULL, &clip);
            RepositionCaret();
            ::UpdateWindow(m_hWnd);
        }
    }
    // Runs also when nothing scrolled: it cuts a column beyond the line's end back unless virtual
    // space is active, and recomputes the caret's point.
    SetCaretPosition(m_caret.line, m_caret.column, FALSE);
}

// Takes client pixels and goes through logical units to a text position. SetCaretPosition may
// still cut the column back to the line's end.
void KRXEditController::MoveCaretToPoint(int x, int y, BOOL bAllowBeyondEnd)
{
    POINT p = {x, y};
    GetViewport()->DPtoLPPoints(&p, 1);
    KRXEditLineCol position;
    PointToPosition(&position, &p, TRUE);
    SetCaretPosition(position.line, position.column, bAllowBeyondEnd);
}

// Has to follow a direct change of m_caret, because RepositionCaret and RememberCaretX read only
// the point.
void KRXEditController::UpdateCaretPoint()
{
    PositionToPoint(&m_caretPoint, &m_caret);
}

// The reverse of UpdateCaretPoint. It neither limits the column nor moves the system caret.
void KRXEditController::CaretFromPoint()
{
    PointToPosition(&m_caret, &m_caretPoint, TRUE);
}

// Stores the x of m_caretPoint, so UpdateCaretPoint must have run first. It also makes the views
// repaint.
void KRXEditController::RememberCaretX()
{
    m_nRememberedX = m_caretPoint.x;
    // Each edit of an undo or a Replace All moves the caret: the views
    // repaint once, when caret updates resume.
    if (m_nSuspendCount > 0)
        m_bViewRefreshPending = TRUE;
    else
        GetEdit()->UpdateAllObservers(NULL, NULL);
}

// Changes the point alone; m_caret keeps its column until CaretFromPoint derives it anew.
void KRXEditController::RestoreCaretX()
{
    if (m_bRestoreX)
        m_caretPoint.x = m_nRememberedX;
}

// With a system caret, the caret goes to the edit: inserting from column 4 to 9 puts it at 9,
// deleting that range puts it at 4. Answers whether it moved.
BOOL KRXEditController::OnCommandExecuted(KRXEditCommand* pCommand)
{
    const KRXEditLineColPair range = pCommand->Normalize();
    BOOL moved;
    if (m_bCaretExists) {
        const KRXEditLineCol before = m_caret;
        m_caret = pCommand->m_bLastWasInsert ? range.end : range.start;
        moved = before != m_caret;
    } else {
        // A view without the focus keeps its caret on the same text.
        moved = m_caret.AdjustForEdit(range, pCommand->m_bLastWasInsert);
    }
    if (moved) {
        UpdateCaretPoint();
        RememberCaretX();
    }
    return moved;
}

void KRXEditController::OnSplicesApplied(const KRXEditSpliceMap& map)
{
    BOOL moved;
    if (m_bCaretExists) {
        const KRXEditLineCol before = m_caret;
        m_caret = map.GetLastEditEnd();
        moved = before != m_caret;
    } else {
        moved = map.MapPosition(&m_caret);
    }
    if (moved) {
        UpdateCaretPoint();
        RememberCaretX();
    }
    // The ends are mapped to the new text first. The view with the system caret then drops its
    // selection, while other views keep theirs on the mapped positions.
    if (CanReplaceInSelection()) {
        map.MapPosition(&m_selection.start);
        map.MapPosition(&m_selection.end);
    }
    if (m_bCaretExists) {
        ClearSelection(TRUE);
        UpdateCaret();
    }
}

void KRXEditController::ResetState()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        SetCaretPosition(0, 0, FALSE);
    else
        m_caret = KRXEditLineCol(0, 0);
    m_selection.Clear();
    // Text replaced while the button is held: the timer must not go on
    // after the release, which finds nothing to stop, nor keep the capture.
    if (m_bMouseSelecting)
        EndMouseSelecting();
    // Open suspensions are abandoned. The count must be 0 before the calls below, or
    // RepositionCaret would only defer the placement again.
    m_bCaretUpdatesEnabled = TRUE;
    m_nSuspendCount = 0;
    FlushDeferredViewWork();
    if (m_bCaretPlacementPending)
        RepositionCaret();
    m_nRememberedX = 0;
    m_bCaretBeyondEnd = FALSE;
    m_pLastTypingCommand = NULL;
    m_nPendingLeadByte = 0;
    m_nLastCaretLine = 0;
    m_bLineChangeBusy = FALSE;
}

// Negative counts scroll up or left. In message mode each line or column is one scroll message,
// handled before the next is sent; otherwise the origin moves in one step.
void KRXEditController::LineScroll(int nLines, int nColumns)
{
    if (nLines == 0 && nColumns == 0)
        return;
    if (m_bScrollByMessages) {
        for (int i = 0; i < std::abs(nLines); ++i)
            ::SendMessageA(m_hWnd, WM_VSCROLL, nLines < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        for (int i = 0; i < std::abs(nColumns); ++i)
            ::SendMessageA(m_hWnd, WM_HSCROLL, nColumns < 0 ? SB_LINELEFT : SB_LINERIGHT, 0);
        return;
    }
    KRXEditViewport* viewport = GetViewport();
    KRXEditFontInfo* info = GetFontInfo();
    if (!info)
        return;
    POINT origin;
    viewport->MoveLogOrigin(&origin, nColumns * info->GetCharWidth(), nLines * info->GetLineHeight());
    ShowMovedOrigin();
}

void KRXEditController::CenterLine(int nLine)
{
    KRXEditFontInfo* info = GetFontInfo();
    if (!info || info->GetLineHeight() <= 0)
        return;
    if (nLine < 0)
        nLine = m_caret.line;
    const int h = info->GetLineHeight();
    const RECT r = GetViewport()->GetLogRect();
    LineScroll(nLine - (r.bottom / h - r.top / h) / 2 - r.top / h, 0);
}

void KRXEditController::ScrollToLine(int nLine)
{
    KRXEditFontInfo* info = GetFontInfo();
    if (!info)
        return;
    // Puts the line at the top and also returns the view to the left edge.
    GetViewport()->SetLogOrigin(0, nLine * info->GetLineHeight());
    ShowMovedOrigin();
}

void KRXEditController::ShowMovedOrigin()
{
    KRXEditViewport* viewport = GetViewport();
    viewport->Invalidate(FALSE, FALSE);
    // The scroll bars follow the view.
    const SIZE size = viewport->GetVirtualSize();
    viewport->UpdateVirtualSize(size.cx, size.cy);
    // The caret's logical point has not changed, but it now falls on another pixel, so the system
    // caret must be placed again.
    RepositionCaret();
}
