// CTreeView: a view that is a tree control.
#pragma once
#include "afx_ctrlview.h"
#include "afx_cmnctrls.h"

class CTreeView : public CCtrlView {
    DECLARE_DYNCREATE(CTreeView)
public:
    CTreeView();
    // The view's window is the control; the view is its control object.
    CTreeCtrl& GetTreeCtrl() const { return *reinterpret_cast<CTreeCtrl*>(const_cast<CTreeView*>(this)); }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
