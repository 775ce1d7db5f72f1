// The editor view of one print job of an edit control: it shows the model
// that its hidden frame holds and prints it through the editor view's
// printing, with or without the print dialog.
#pragma once

#include <afxwin.h>

#include <KRXEditView.h>

// A document with no title that never lists the view that points to it:
// printed pages are headed "Untitled".
class CDummyDoc : public CDocument
{
};

class KRXHiddenPrintView : public KRXEditView
{
    DECLARE_DYNCREATE(KRXHiddenPrintView)

public:
    KRXHiddenPrintView();
    ~KRXHiddenPrintView() override;

    // The model of the parent frame (a KRXHiddenFrameWnd).
    KRXEdit* GetEdit() override;
    // Direct printing uses the default printer without the dialog (the
    // dialog only when there is no default printer).
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnDraw(CDC* pDC) override;

    // The class library's print command: prepares, paginates and prints.
    void RunPrintCommand();
    // Forgets the dummy document, so that the view's destruction does not
    // ask it to remove a view it never listed.
    void ReleaseDocument();

    BOOL m_bDirect;
    CDummyDoc m_dummyDoc;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()
};
