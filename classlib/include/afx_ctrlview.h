// CCtrlView: a view that is one of the system's controls (tree, rich edit),
// which paints itself.
#pragma once
#include "afx_view.h"

class CCtrlView : public CView {
    DECLARE_DYNAMIC(CCtrlView)
public:
    // The control's window class and its style where a view would have the default one.
    CCtrlView(LPCTSTR lpszClass, DWORD dwStyle);

    CString m_strClass;
    DWORD m_dwDefaultStyle;

    void OnDraw(CDC* pDC) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};
