// Frame windows: the window around a document's views, with its menu,
// accelerators, title, message text and the layout of bars and panes.
#pragma once
#include "afx_wnd.h"

class CView;
class CControlBar;
struct CPrintPreviewState;
class CDocument;
class CDocTemplate;

// Frame styles in the low word of the window style.
#define FWS_ADDTOTITLE  0x00008000L // the title shows the active document's name
#define FWS_PREFIXTITLE 0x00004000L // ... before the application's title
#define FWS_SNAPTOBARS  0x00002000L

// Style of the views a frame creates.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

// What a frame creates its panes from: passed through window creation to
// OnCreate of the frame and of each view.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;

    CFrameWnd() = default;

    BOOL m_bAutoMenuEnable = TRUE;  // menu items without a handler are disabled
    CString m_strTitle;             // the title the document's name is added to

    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Creates the frame from the resources of nIDResource: the title (first
    // field of the string), the menu, the accelerators and the icon.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // A view of the context's view class as child nID; null when it cannot be made.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    virtual CDocument* GetActiveDocument();
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // Shows the frame (nCmdShow -1: as it should be) and brings it to the top.
    virtual void ActivateFrame(int nCmdShow = -1);
    // Makes the pane view active, sends every view its initial update and shows the frame.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    // Lays out the bars and the pane in the client area.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void DelayUpdateFrameTitle();
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }

    // The status text: a text, or the prompt of a command id.
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The window that shows the status text (the status bar), or null.
    virtual CWnd* GetMessageBar();
    // The prompt of a command: its string resource up to the first newline.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    // Control bars: docked along the sides, shown and hidden. Docking keeps
    // a bar on the side chosen; it is not dragged off or floated.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);

    // Print preview takes the frame over (bPreview) and gives it back: the
    // bars but the status bar, the menu, the accelerators and the pane.
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    // While print preview runs, closing the frame closes the preview.
    BOOL (*m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;

    virtual HACCEL GetDefaultAccelerator();
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Commands go to the active view (and its document and template), then
    // to the frame, then to the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

protected:
    // Creates the panes; the default makes one view of the context's class.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);

    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    UINT m_nIdleFlags = 0;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;
    CView* m_pViewActive = nullptr;
    BOOL m_bInRecalcLayout = FALSE;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // ID_VIEW_TOOLBAR and ID_VIEW_STATUS_BAR show and hide the bar of that identifier.
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    // Caps, num and scroll lock panes show while their key is toggled on.
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    // A tool's tip: the part of its command's string after the newline.
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    DWORD m_dwDockStyle = 0;

    DECLARE_MESSAGE_MAP()
};
