// What views do as drop targets and as panes of splitter windows.
#include "afxwin.h"
#include "afxext.h"
#include "afx_ole.h"

// By default a view accepts no drops; a derived view overrides these methods to become a target.
DROPEFFECT CView::OnDragEnter(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT CView::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void CView::OnDragLeave()
{
}

BOOL CView::OnDrop(COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT CView::OnDropEx(COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    // The value -1 says that the extended drop was not handled, so that OnDrop is tried instead.
    return (DROPEFFECT)-1;
}

DROPEFFECT CView::OnDragScroll(DWORD, CPoint)
{
    return DROPEFFECT_SCROLL;
}

BOOL CView::OnScroll(UINT, UINT, BOOL)
{
    return FALSE;
}

BOOL CView::OnScrollBy(CSize, BOOL)
{
    return FALSE;
}

CSplitterWnd* CView::GetParentSplitter(const CWnd* pWnd, BOOL bAnyState)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return nullptr;
    // Finds only windows that already have a lasting C++ object; without one the parent cannot be
    // a CSplitterWnd of this program.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pWnd->m_hWnd));
    if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        return nullptr;
    if (!bAnyState) {
        // Unless bAnyState is set, a splitter inside a minimized window counts as none, however
        // far up that window is.
        for (HWND hWnd = ::GetParent(pWnd->m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
            if (::IsIconic(hWnd))
                return nullptr;
        }
    }
    return static_cast<CSplitterWnd*>(pParent);
}

CScrollBar* CView::GetScrollBarCtrl(int nBar) const
{
    DWORD dwStyle = GetStyle();
    // A bar that belongs to the view's own window is not a control, so there is none to return.
    if ((nBar == SB_HORZ && (dwStyle & WS_HSCROLL)) || (nBar == SB_VERT && (dwStyle & WS_VSCROLL)))
        return nullptr;
    CSplitterWnd* pSplitter = GetParentSplitter(this, TRUE);
    int row = 0;
    int col = 0;
    if (pSplitter == nullptr || !pSplitter->IsChildPane(this, &row, &col))
        return nullptr;
    // Panes of a column share a horizontal bar and panes of a row a vertical one: the pane at row
    // 1, column 0 uses horizontal bar 0 and vertical bar 1.
    return pSplitter->GetScrollBar(nBar == SB_HORZ ? SB_HORZ : SB_VERT, nBar == SB_HORZ ? col : row);
}

BOOL CView::OnNextPaneCmd(UINT nID)
{
    CSplitterWnd* pSplitter = GetParentSplitter(this, FALSE);
    // FALSE lets the command go on to other handlers.
    if (pSplitter == nullptr)
        return FALSE;
    pSplitter->ActivateNext(nID == ID_PREV_PANE);
    return TRUE;
}

void CView::OnUpdateNextPaneMenu(CCmdUI* pCmdUI)
{
    CSplitterWnd* pSplitter = GetParentSplitter(this, FALSE);
    pCmdUI->Enable(pSplitter != nullptr && pSplitter->CanActivateNext(pCmdUI->m_nID == ID_PREV_PANE));
}
