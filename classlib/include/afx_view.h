// Views: child windows that show a document and take the commands first.
#pragma once
#include "afx_frame.h"

struct CPrintInfo;
struct CPrintPreviewState;
class CPreviewView;
class COleDataObject;
class CDialog;
class CSplitterWnd;

// What a drop does with the data (DROPEFFECT_COPY, _MOVE, _LINK, _SCROLL).
typedef DWORD DROPEFFECT;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    // Leaves the document's view list.
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Called once the frame and document are ready (WM_INITIALUPDATE); the
    // default updates the view.
    virtual void OnInitialUpdate();
    // The document changed; the default repaints the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // Before each page is printed; the default prints only the first page
    // of a document whose page count is not known.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnDraw(CDC* pDC) = 0;
    // The view became or stopped being its frame's active view; an active
    // view of an active frame takes the focus.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    // Printing: OnPreparePrinting gets the printer (call DoPreparePrinting;
    // the default does not), OnBeginPrinting and OnEndPrinting frame the
    // job, OnPrint draws one page (the default calls OnDraw).
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Ends print preview: OnEndPrinting, then the frame as it was.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // The print dialog, or for direct printing and preview the default
    // printer (the dialog only when there is none). FALSE: nothing to print.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // The frame shows pages of pPrintView in a view of pPreviewViewClass
    // under the dialog bar nIDResource; FALSE when the preview could not start.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);

    // ID_FILE_PRINT, ID_FILE_PRINT_DIRECT (no dialog) and ID_FILE_PRINT_PREVIEW,
    // for views to bind in their message maps.
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

    // Drops on the view, through a COleDropTarget registered for it. The
    // defaults refuse every drop; OnDropEx answers (DROPEFFECT)-1 so that
    // OnDrop decides; OnDragScroll answers DROPEFFECT_SCROLL to have the
    // drop target scroll the view while the mouse rests near its edges.
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDropEx(COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point);
    // One step of scrolling: nScrollCode is MAKEWORD(horizontal, vertical)
    // of SB_ codes, 0xFF for no movement that way. Without bDoScroll only
    // whether the view can move so. The default view cannot scroll.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    // The splitter window whose pane pWnd is, or null; unless bAnyState,
    // also null while a window above it is minimised.
    static CSplitterWnd* GetParentSplitter(const CWnd* pWnd, BOOL bAnyState);
    // In a splitter the scroll bars of the pane's row and column, unless
    // the view has scroll bars of its own.
    CScrollBar* GetScrollBarCtrl(int nBar) const override;

    // The view's own map first, then its document's routing.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

protected:
    CView() = default;

    CDocument* m_pDocument = nullptr;

    // Joins the document named by the creation context.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    // A click makes the view its frame's active view.
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT HandleInitialUpdate(WPARAM wParam, LPARAM lParam);
    // ID_NEXT_PANE and ID_PREV_PANE move through the panes of a splitter.
    afx_msg BOOL OnNextPaneCmd(UINT nID);
    // The print loop over the pages chosen; ends or aborts the document.
    void PrintPages(CDC* pDC, CPrintInfo* pInfo, CDialog* pPrintingDialog);
    afx_msg void OnUpdateNextPaneMenu(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

    friend class CDocument;
    friend class CPreviewView;
};
