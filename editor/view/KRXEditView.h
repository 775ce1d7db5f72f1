// The editor as a document view: the view wrapper over CView with the
// window messages of a view, the panes of one dynamic splitter window kept
// aligned, and printing of the model's text with a header (the document's
// title) and a footer (the page number). The view owns no model: concrete
// views return theirs from GetEdit.
#pragma once

#include <afxwin.h>

#include "KRXEditCtrlWrapper.h"
#include "KRXEditFontInfo.h"
#include "KRXEditLineCol.h"
#include "KRXEditViewport.h"

class KRXEdit;

class KRXEditView : public KRXEditViewWrapper_T<CView, KRXEditViewport>
{
    DECLARE_DYNCREATE(KRXEditView)

public:
    KRXEditView();
    ~KRXEditView() override;

    // Added operations, in this order.
    // Splits the model's lines into printed lines of the printable width.
    virtual void Paginate(CDC* pDC);
    // Half an inch of the printer off every side.
    virtual void GetPrintMargins(CDC* pDC, RECT* pRect);
    virtual int GetHeaderHeight(CDC* pDC);
    virtual int GetFooterHeight(CDC* pDC);
    // The title and a rule below it.
    virtual void PrintHeader(CDC* pDC, CPrintInfo* pInfo, RECT* pRect);
    // The printed lines of the current page.
    virtual void PrintBody(CDC* pDC, CPrintInfo* pInfo, RECT* pRect);
    // A rule and "Page: n" below it.
    virtual void PrintFooter(CDC* pDC, CPrintInfo* pInfo, RECT* pRect);
    // The model the view shows; none here.
    KRXEdit* GetEdit() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Snapped as the viewport does; the active pane of a splitter then
    // tells the other panes.
    POINT SetLogOrigin(int x, int y) override;
    // The model's notifications: the splitter message aligns this pane with
    // the active one, every other goes to the viewport.
    void OnUpdate(ISubject* pSubject, IMessage* pMessage) override;
    void OnModelUpdate(ISubject* pSubject, IMessage* pMessage);

    // What a print job knows between OnBeginPrinting and OnEndPrinting.
    struct PrintState
    {
        CArray<KRXEditLineCol, KRXEditLineCol&> pageLines;  // model line and start column of each printed line
        KRXEditFontInfo fontInfo;                           // font 0: the printer font
        CRect printable;                                    // the body
        CRect header;
        CRect footer;
        int linesPerPage = 0;
    };
    // Null except while printing.
    PrintState* GetPrintState() { return m_pPrintState; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();

    PrintState* m_pPrintState;
    CSplitterWnd* m_pSplitter;
    int m_nRow;
    int m_nCol;

    DECLARE_MESSAGE_MAP()
};
