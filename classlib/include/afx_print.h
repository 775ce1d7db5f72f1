// Printing and print preview of views. A print job runs OnPreparePrinting
// (which gets the printer, usually through DoPreparePrinting and the print
// dialog), OnBeginPrinting, then OnPrepareDC and OnPrint for each page and
// last OnEndPrinting. Print preview runs the same steps into a CPreviewDC
// and shows the pages in a CPreviewView that takes the frame's place.
#pragma once
#include "afx_view.h"
#include "afx_commondlg.h"
#include "afx_dc.h"

#include <map>
#include <vector>

class CDialogBar;

// What the view's printing steps know of the job.
struct CPrintInfo {
    // Pages 1 to 0xFFFF (not known); the print dialog without print to file
    // and without a selection choice.
    CPrintInfo();
    // Deletes the print dialog and the printer device context it holds.
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = (WORD)nMinPage; }
    // 0xFFFF: the number of pages is not known; printing goes on while
    // m_bContinuePrinting stays set.
    void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = (WORD)nMaxPage; }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetOffsetPage() const { return m_nOffsetPage; }
    UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
    UINT GetToPage() const { return m_pPD->m_pd.nToPage; }

    CPrintDialog* m_pPD;        // the printer, the page range, the device context
    BOOL m_bDocObject = FALSE;
    DWORD m_dwFlags = 0;
    UINT m_nOffsetPage = 0;
    BOOL m_bDirect = FALSE;     // print on the default printer without the dialog
    BOOL m_bPreview = FALSE;    // the job is a print preview
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 0; // pages shown side by side in preview (0: the application's choice)
    CString m_strPageDesc;      // "Page %u\nPages %u-%u\n"
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;           // the page's printable area, in logical units
    int m_nJobNumber = -1;
};

// The device context of print preview: its attribute context is the
// printer's (metrics, fonts, page size and logical units are the printer's)
// and each page is recorded into an enhanced metafile, which the preview
// plays back scaled onto the screen.
class CPreviewDC : public CDC {
    DECLARE_DYNAMIC(CPreviewDC)
public:
    // Drawing goes to the printer itself until a page is recorded.
    explicit CPreviewDC(HDC hPrinterDC);
};

// What the frame was before print preview took it over.
struct CPrintPreviewState {
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;
    HMENU hMenu = nullptr;
    HACCEL hAccelTable = nullptr;
    CView* pViewActiveOld = nullptr;
    std::vector<HWND> hiddenBars;   // bars preview hid, shown again afterwards
    // Called instead of closing the frame while it shows the preview.
    BOOL (*lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
};

class CPreviewView : public CView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    // Prepares pPrintView's printing for preview; FALSE when there is no
    // printer or the view declines.
    BOOL SetPrintView(CView* pPrintView);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // Pages shown side by side (1 or 2).
    UINT GetPageCount() const { return m_nPages; }
    int GetZoomState() const { return m_nZoomState; }
    // The page as recorded, null when the document has no such page.
    HENHMETAFILE PageMetafile(UINT nPage);

    CPrintPreviewState* m_pPreviewState = nullptr;
    CDialogBar* m_pToolBar = nullptr;

    // The pages side by side on grey, each scaled into its frame.
    void OnDraw(CDC* pDC) override;

    // Gives the frame back to the print view (AFX_ID_PREVIEW_CLOSE, Esc,
    // closing the frame); destroys this view.
    afx_msg void OnPreviewClose();
    // The status bar names the page or pages shown.
    void ShowPageDescription();

protected:
    // Whether the document has the page (recording it when the page count is not known).
    BOOL PageExists(UINT nPage);
    // Where a page lies in the view: fitted, or larger when zoomed.
    CRect PageRect(int nIndex, const CRect& client) const;
    CSize PageSizeOnScreen(const CRect& client) const;
    void SetCurrentPage(UINT nPage);
    void UpdateScrollBars();

    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPageChange();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnPreviewPrint();
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    CView* m_pPrintView = nullptr;
    CPrintInfo* m_pPreviewInfo = nullptr;
    CPreviewDC* m_pPreviewDC = nullptr;
    std::map<UINT, HENHMETAFILE> m_pages;
    UINT m_nCurrentPage = 1;
    UINT m_nPages = 1;          // shown side by side: 1 or 2
    int m_nZoomState = 0;       // 0 the whole page, 1 between, 2 the printed size
    CPoint m_ptScroll;
    UINT m_nLastPage = 0xFFFF;  // the last page found so far when the count is not known

    DECLARE_MESSAGE_MAP()
};
