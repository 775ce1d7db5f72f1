// The demo browser's tab pane: a tab window whose strip always has four
// scroll buttons, that stops laying out while the splitter animates, and
// that tells the main window of every tab activation.
#pragma once
#include "KRXTabWnd.h"

// Constructing one paints a window's client area in one colour; 0 stands
// for the button-face colour.
class Eraser {
public:
    Eraser(CWnd* pWnd, CDC* pDC, COLORREF crColor);
    virtual ~Eraser() = default;
};

class JTabWnd : public KRXTabWnd {
    DECLARE_DYNCREATE(JTabWnd)
public:
    JTabWnd();

    // The class library's creation form, as a splitter pane is made.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    using KRXTabWnd::Create;

    void EnableLayout(BOOL bEnable) { m_bLayout = bEnable; }
    BOOL IsLayoutEnabled() const { return m_bLayout; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnTabActivated(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    BOOL m_bLayout;
};
