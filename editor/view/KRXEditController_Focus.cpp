// Focus: the caret exists only while the window has the focus, and the
// selection is drawn as active only then.
#include "KRXEditController.h"

#include <afxext.h>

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
    // A selection the mouse was making ends with the focus.
    if (::GetCapture() == m_hWnd || IsMouseSelecting())
        OnLButtonUp(0, CPoint(0, 0));
    DestroyCaret();
    // Alt comes up elsewhere now.
    m_bAltServedMouse = FALSE;
    // The focus went to the splitter of which this window is a pane: the
    // selection stays drawn as if the window had the focus.
    if (pNewWnd && pNewWnd->IsKindOf(RUNTIME_CLASS(CSplitterWnd))
        && static_cast<CSplitterWnd*>(pNewWnd)->IsChildPane(this, NULL, NULL))
        m_bFocusInSplitter = TRUE;
    if (!ShowsSelectionWithoutFocus())
        InvalidateSelection();
    SetResult(0);
}
