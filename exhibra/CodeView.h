// The code pane. The editor's document view is not part of the build yet,
// so the pane stays empty.
#pragma once
#include "afxwin.h"

class CCodeView : public CView {
    DECLARE_DYNCREATE(CCodeView)
public:
    void OnDraw(CDC* pDC) override;
};
