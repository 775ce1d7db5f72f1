#include "SdiView.h"

#include "SdiDoc.h"

IMPLEMENT_DYNCREATE(CSdiView, CView)

BEGIN_MESSAGE_MAP(CSdiView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CSdiDoc* CSdiView::GetDocument() const
{
    return static_cast<CSdiDoc*>(m_pDocument);
}

KRXEdit* CSdiView::GetEdit()
{
    return GetDocument()->GetEdit();
}

int CSdiView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetModel(GetEdit());
    RegisterDropTarget();
    DWORD dwBars = 0;
    if (GetScrollBarCtrl(SB_HORZ) == nullptr)
        dwBars |= WS_HSCROLL;
    if (GetScrollBarCtrl(SB_VERT) == nullptr)
        dwBars |= WS_VSCROLL;
    ModifyStyle(0, dwBars);
    return 0;
}
