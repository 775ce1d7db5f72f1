// Clyster's main frame: the editor view in a dynamic splitter of up to two
// rows and two columns, whose panes show the one text and stay aligned as
// the active pane scrolls, and a status bar whose second pane shows the
// caret's line and column. The document and the view are Horvane's (see
// the Single Document Interface demo); the document template names the
// view class, and the splitter makes every pane of it.
#include <afxext.h>
#include <afxwin.h>
#include <editor_resource.h>

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()

private:
    CSplitterWnd m_wndSplitter;
    CStatusBar m_wndStatusBar;
};

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

static const UINT indicators[] = {
    ID_SEPARATOR,
    ID_KRXEDIT_INDICATOR_POSITION,  // "Ln 1, Col 1", filled by the active editor view
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_OVR,
};

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, sizeof indicators / sizeof indicators[0]))
        return -1;
    return 0;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Panes less than 20 pixels wide or high are not shown.
    return m_wndSplitter.Create(this, 2, 2, CSize(20, 20), pContext);
}
