#pragma once
// The list body over a document view, made into a class-library view that
// paints on the screen and lays its rows out page by page on a printer's
// device context, in which one logical unit is one screen pixel.

#include "KRXListBase.h"

class KRXListView : public KRXListBaseV {
    DECLARE_DYNCREATE(KRXListView)

public:
    KRXListView();
    ~KRXListView() override;

    // The next row after the last one that fits into the page becomes the
    // top row; FALSE when the page holds the last row.
    virtual BOOL LayoutNextPage(CDC* pDC);
    // Screen resolution mapped onto the printer's; the page rectangle in
    // logical units.
    virtual void PreparePrinterDC(CDC* pDC);
    virtual BOOL GotoPage(int nPage, CDC* pDC);
    // Copies of the item and header fonts, else 11-point "Times New Roman".
    virtual BOOL CreatePrintFonts(CDC* pDC);
    virtual BOOL DeletePrintFonts();

    // Paints a printing device context; the screen is painted in WM_PAINT.
    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // The print dialog offers neither a page range nor the selection.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // The print fonts and the printer's mapping take the screen's place;
    // a preview counts its pages first.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // One page from the top row; printing goes on while rows are left.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // Everything as before the job.
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void GetBodyClientRect(RECT* pRect) override;
    CDC* CreateItemDC(BOOL* pDelete) override;

    afx_msg void OnPaint();

protected:
    CFont* m_pSavedItemFont;
    CFont* m_pSavedHeaderFont;
    CFont m_printItemFont;
    CFont m_printHeaderFont;
    CRect m_rcPage;
    BOOL m_bPrinting;
    int m_nSavedTopIndex;
    int m_nPageCounter;
    CDC* m_pPrinterDC;

    DECLARE_MESSAGE_MAP()
};
