// Focus: the caret exists only while the window has the focus, and the
// selection is drawn as active only then.
#include "KRXEditController.h"

void KRXEditController::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    CreateCaret(TRUE);
    SetCaretPosition(m_caret.line, m_caret.column, FALSE);
    m_bFocusInSplitter = FALSE;
    if (!ShowsSelectionWithoutFocus())
        InvalidateSelection();
    SetResult(0);
}

void KRXEditController::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    DestroyCaret();
    if (!ShowsSelectionWithoutFocus())
        InvalidateSelection();
    SetResult(0);
}
