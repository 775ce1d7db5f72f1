// A frame taken over by print preview: its menu, accelerators, bars (but
// the status bar) and pane are put aside while the preview shows, and
// closing the frame closes the preview instead.
#include "afxwin.h"
#include "afxext.h"

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (bPreview) {
        pState->hMenu = ::GetMenu(m_hWnd);
        ::SetMenu(m_hWnd, nullptr);
        pState->hAccelTable = m_hAccelTable;
        m_hAccelTable = nullptr;
        pState->hiddenBars.clear();
        for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            CWnd* pChild = CWnd::FromHandlePermanent(hChild);
            if (pChild == nullptr || !pChild->IsKindOf(RUNTIME_CLASS(CControlBar)))
                continue;
            if (::GetDlgCtrlID(hChild) != AFX_IDW_STATUS_BAR && ::IsWindowVisible(hChild)) {
                ::ShowWindow(hChild, SW_HIDE);
                pState->hiddenBars.push_back(hChild);
            }
        }
        if (HWND hPane = ::GetDlgItem(m_hWnd, (int)pState->nIDMainPane)) {
            ::ShowWindow(hPane, SW_HIDE);
            ::SetWindowLongPtrA(hPane, GWLP_ID, AFX_IDW_PANE_SAVE);
        }
        m_lpfnCloseProc = pState->lpfnCloseProc;
    } else {
        m_lpfnCloseProc = nullptr;
        // The preview's own pane steps aside for the saved one.
        if (HWND hPreview = ::GetDlgItem(m_hWnd, (int)pState->nIDMainPane)) {
            ::ShowWindow(hPreview, SW_HIDE);
            ::SetWindowLongPtrA(hPreview, GWLP_ID, 0);
        }
        if (HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_SAVE)) {
            ::SetWindowLongPtrA(hPane, GWLP_ID, (LONG_PTR)pState->nIDMainPane);
            ::ShowWindow(hPane, SW_SHOW);
        }
        for (HWND hBar : pState->hiddenBars) {
            if (::IsWindow(hBar))
                ::ShowWindow(hBar, SW_SHOWNOACTIVATE);
        }
        pState->hiddenBars.clear();
        if (pState->hMenu != nullptr)
            ::SetMenu(m_hWnd, pState->hMenu);
        m_hAccelTable = pState->hAccelTable;
    }
    RecalcLayout();
}
