// Horvane's view: the editor over the document's text model.
#pragma once

#include <KRXEditCtrlWrapper.h>
#include <KRXEditViewport.h>
#include <afxwin.h>

class CSdiDoc;

class CSdiView : public KRXEditViewWrapper_T<CView, KRXEditViewport>
{
    DECLARE_DYNCREATE(CSdiView)
public:
    CSdiDoc* GetDocument() const;
    // The document's model.
    KRXEdit* GetEdit() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()
};
