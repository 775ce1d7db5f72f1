// Drag and drop of text out of, into and within editor windows. The text
// model remembers which controller started the drag under way, so that a
// drop into another view of the same text can move the text there and the
// source knows afterwards what became of its selection.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditCaretGuards.h"
#include "KRXEditGroupScope.h"

#include <ScopedValue.h>

#include <afxole.h>

using skarven::foundation::CScopedValue_T;

DROPEFFECT KRXEditController::StartDrag()
{
    KRXEdit* edit = GetEdit();
    COleDataSource* source = CopyToDataSource(0);
    const KRXEditLineCol saved = m_caret;
    DestroyCaret();
    // However the drag ends, the window that has the focus gets a solid
    // caret at the caret's position.
    const KRXEditCaretGivenBack caret([this] {
        if (::GetFocus() == m_hWnd) {
            CreateCaret(TRUE);
            SetCaretPosition(m_caret.line, m_caret.column, FALSE);
        }
    });
    // The model names the controller whose drag is under way, until it ends.
    const CScopedValue_T<KRXEditController*> dragging(edit->m_pDragSource, this);
    DROPEFFECT effect = DROPEFFECT_NONE;
    if (source) {
        effect = source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL, NULL, NULL);
        // A target may still hold the data object: the last reference
        // deletes the source.
        source->InternalRelease();
        if (effect == DROPEFFECT_COPY) {
            if (edit->m_pDragSource)
                m_caret = m_selection.GetActiveEnd();
        } else if (effect == DROPEFFECT_MOVE) {
            // Dropped into another program, which took the text: it goes
            // from here. Dropped into another view of this text, that view
            // moved it and the caret followed the deletion; dropped here,
            // the drop did everything.
            if (edit->m_pDragSource == this)
                ReplaceSelection(NULL, FALSE);
        } else {
            effect = DROPEFFECT_NONE;
        }
    }
    if (effect == DROPEFFECT_NONE) {
        ClearSelection(FALSE);
        m_caret = saved;
    }
    return effect;
}

DROPEFFECT KRXEditController::OnDragEnter(COleDataObject* pData, DWORD dwKeyState, int x, int y)
{
    m_bDropAccepted = pData->IsDataAvailable(CF_TEXT) && !IsReadOnly();
    if (m_bDropAccepted) {
        // A grey caret shows where the text would go.
        CreateCaret(FALSE);
        MoveCaretToPoint(x, y, FALSE);
    }
    m_bDragCaretVisible = TRUE;
    return OnDragOver(pData, dwKeyState, x, y);
}

void KRXEditController::OnDragLeave()
{
    if (!m_bDropAccepted)
        return;
    DestroyCaret();
    m_bDropAccepted = FALSE;
}

BOOL KRXEditController::IsStrictlyInsideDragSource(const KRXEditLineCol& position)
{
    KRXEditController* source = GetEdit()->m_pDragSource;
    KRXEditLineColPair range;
    if (!source || !source->IsPositionInSelection(position) || !source->GetSelectionRange(&range, TRUE))
        return FALSE;
    return position != range.start && position != range.end;
}

DROPEFFECT KRXEditController::OnDragOver(COleDataObject*, DWORD dwKeyState, int x, int y)
{
    if (!m_bDropAccepted)
        return DROPEFFECT_NONE;
    MoveCaretToPoint(x, y, FALSE);
    if (IsStrictlyInsideDragSource(m_caret)) {
        // Dropping text inside itself changes nothing.
        if (m_bDragCaretVisible) {
            ::HideCaret(m_hWnd);
            m_bDragCaretVisible = FALSE;
        }
        if (GetEdit()->m_pDragSource != this)
            return DROPEFFECT_NONE;
    } else if (!m_bDragCaretVisible) {
        ::ShowCaret(m_hWnd);
        m_bDragCaretVisible = TRUE;
    }
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

BOOL KRXEditController::OnDrop(COleDataObject* pData, DROPEFFECT dropEffect, int x, int y)
{
    if (dropEffect == DROPEFFECT_NONE)
        return FALSE;
    KRXEdit* edit = GetEdit();
    MoveCaretToPoint(x, y, FALSE);
    // Without the grey caret the drop position follows the edits below
    // like any position.
    OnDragLeave();
    if (IsStrictlyInsideDragSource(m_caret)) {
        ClearSelection(TRUE);
        edit->m_pDragSource = NULL;
        return TRUE;
    }
    KRXEditController* const source = edit->m_pDragSource;
    // Text from another program gets a solid caret, whatever became of the
    // drop.
    const KRXEditCaretGivenBack caret([this, source] {
        if (!source) {
            CreateCaret(TRUE);
            RepositionCaret();
        }
    });
    BOOL received = FALSE;
    {
        KRXEditGroupScope group(edit);
        FillVirtualSpace();
        CString text;
        BOOL column = FALSE;
        received = GetDataObjectText(pData, &text, &column);
        if (received) {
            if (source && dropEffect == DROPEFFECT_MOVE && source->CanReplaceInSelection())
                source->ReplaceSelection(NULL, FALSE);
            ClearSelection(FALSE);
            if (column) {
                InsertColumnBlock(m_caret, text);
            } else {
                // The dropped text ends selected.
                m_selection.Set(m_caret, KRXEditSelection::Stream);
                edit->InsertTextAt(m_caret.line, m_caret.column, text, -1);
                m_selection.ExtendTo(m_caret);
            }
            if (source)
                edit->m_pDragSource = source == this ? NULL : this;
        }
    }
    return received;
}

BOOL KRXEditController::CanStartDrag()
{
    return TRUE;
}
