// The code pane: the selected demo's source file in the editor, in a text
// model of the pane's own (the document holds none).
#pragma once
#include "KRXEdit.h"
#include "KRXEditView.h"

class CCodeView : public KRXEditView {
    DECLARE_DYNCREATE(CCodeView)
public:
    CCodeView();
    // Leaves the model's observers before the model goes.
    ~CCodeView() override;

    KRXEdit* GetEdit() override;

    // Replaces the text with the file's; an unreadable file is reported by
    // the model and leaves the pane empty. Nothing saves what the user edits.
    void LoadCode(LPCTSTR lpszPath);

protected:
    using KRXEditView::OnUpdate;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;

    KRXEdit m_edit;
};
