// Horvane's view: the editor's document view over the document's text
// model, with the editor view's printing and print preview.
#pragma once

#include <KRXEditView.h>
#include <afxwin.h>

class CSdiDoc;

class CSdiView : public KRXEditView
{
    DECLARE_DYNCREATE(CSdiView)
public:
    CSdiDoc* GetDocument() const;
    // The document's model.
    KRXEdit* GetEdit() override;
};
