// The demo browser's main frame: a static 2x2 splitter (the demo tree, the
// tab window of demo pages, the description and the code), the bars, the
// web-page commands, and the messages through which tree, document and tab
// window meet here.
#pragma once
#include "afxext.h"

#include "DemoDoc.h"

class JTabWnd;

// Nothing in the system sends it; the frame answers it with a Next Node step.
#define WM_NEXTDEMONODE (WM_APP + 1)

// Animation timers: shrinking and growing the top row.
#define ID_TIMER_SHRINK 1
#define ID_TIMER_EXPAND 2

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // Shows the tab strip, then grows (TRUE) or shrinks (FALSE) the top row.
    void ShowTabWindow(BOOL bExpand);
    void StartShrink();
    void StartExpand();
    void ShowTabStrip(int nCmdShow);

    CSplitterWnd& GetSplitter() { return m_wndSplitter; }
    JTabWnd* GetTabWnd() const { return m_pTabWnd; }
    BOOL IsAnimating() const { return m_bAnimating; }

    afx_msg void OnProductPage();
    afx_msg void OnSupportPage();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void ActivateFrame(int nCmdShow = -1) override;
    // The usual route, then the tree's Next Node and Prev Node also while
    // another pane is the active view.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Row 0's ideal height becomes nHeight and the splitter lays out again.
    void SetTopRowHeight(int nHeight);
    // Re-activates the demo's page, or adds it the first time.
    void ShowDemoPage(DemoData* pDemo);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnShowDemoPage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabActivated(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNextDemoNode(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    CSplitterWnd m_wndSplitter;
    BOOL m_bAnimating;
    // A plain window pane, which the class library does not delete.
    JTabWnd* m_pTabWnd;
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
};
