#include "CodeView.h"

IMPLEMENT_DYNCREATE(CCodeView, CView)

void CCodeView::OnDraw(CDC*) {}
