/*
 * Paints the tab pane and lets its sizing through only while m_bLayout is set; the main frame
 * clears that flag for an animation and sets it again at the end. A tab activation goes to the
 * base class first and then on to the main window.
 */
#include "JTabWnd.h"

Eraser::Eraser(CWnd* pWnd, CDC* pDC, COLORREF crColor)
{
    CRect client;
    pWnd->GetClientRect(&client);
    CBrush brush(crColor == 0 ? ::GetSysColor(COLOR_BTNFACE) : crColor);
    pDC->FillRect(&client, &brush);
}

IMPLEMENT_DYNCREATE(JTabWnd, KRXTabWnd)

BEGIN_MESSAGE_MAP(JTabWnd, KRXTabWnd)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(TABN_ACTIVATE, &JTabWnd::OnTabActivated)
END_MESSAGE_MAP()

JTabWnd::JTabWnd() : m_bLayout(TRUE) {}

BOOL JTabWnd::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT&, CWnd* pParentWnd, UINT nID, CCreateContext*)
{
    return KRXTabWnd::Create(pParentWnd, dwStyle | TABWND_FOURBUTTONS, nID);
}

BOOL JTabWnd::OnEraseBkgnd(CDC* pDC)
{
    // White while the splitter animates, so the growing or shrinking pane
    // does not flash grey.
    Eraser erase(this, pDC, m_bLayout ? 0 : RGB(255, 255, 255));
    return TRUE;
}

void JTabWnd::OnSize(UINT nType, int cx, int cy)
{
    // A size that arrives with the layout off is dropped, not kept, so the layout must be on again
    // before an animation's last resize.
    if (m_bLayout)
        KRXTabWnd::OnSize(nType, cx, cy);
}

void JTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    KRXTabWnd::OnLButtonDown(nFlags, point);
}

LRESULT JTabWnd::OnTabActivated(WPARAM wParam, LPARAM lParam)
{
    KRXTabWnd::OnTabActivated(wParam, lParam);
    return AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->SendMessage(TABN_ACTIVATE, wParam, lParam) : 0;
}
