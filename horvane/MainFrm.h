// Horvane's main window: the view, a toolbar and a status bar whose second
// pane shows the caret's line and column.
#pragma once

#include <afxext.h>

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()

private:
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
};
