/*
 * Creates the view class named in the creation context as the frame's first pane and makes it the
 * active view, which is where the print job looks for it.
 */
#include "KRXHiddenFrameWnd.h"

IMPLEMENT_DYNCREATE(KRXHiddenFrameWnd, CFrameWnd)

KRXHiddenFrameWnd::KRXHiddenFrameWnd() : m_pEdit(nullptr) {}

BOOL KRXHiddenFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    CView* pView = nullptr;
    if (pContext && pContext->m_pNewViewClass) {
        CWnd* pPane = CreateView(pContext, AFX_IDW_PANE_FIRST);
        if (!pPane)
            return FALSE;
        if (pPane->IsKindOf(RUNTIME_CLASS(CView)))
            pView = static_cast<CView*>(pPane);
    }
    SetActiveView(pView, FALSE);
    return TRUE;
}
