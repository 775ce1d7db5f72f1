// Rich-edit documents and views: a document whose view is a Rich Edit 2.0
// control. The documents here hold no embedded objects; their container
// items exist so that programs can name them.
#pragma once
#include "afx_ctrlview.h"
#include "afx_cmnctrls.h"
#include "afx_doc.h"

#include <richole.h>

class CRichEditDoc;

class CRichEditCntrItem : public CCmdTarget {
    DECLARE_SERIAL(CRichEditCntrItem)
public:
    explicit CRichEditCntrItem(REOBJECT* preo = nullptr, CRichEditDoc* pContainer = nullptr);

    CRichEditDoc* GetDocument() const { return m_pDocument; }

protected:
    CRichEditDoc* m_pDocument = nullptr;
};

class CRichEditView : public CCtrlView {
    DECLARE_DYNCREATE(CRichEditView)
public:
    enum WordWrapType { WrapNone = 0, WrapToWindow = 1 };

    CRichEditView();

    // How lines wrap; set it, then call WrapChanged on a created view.
    int m_nWordWrap = WrapToWindow;
    // Applies m_nWordWrap to the control.
    virtual void WrapChanged();

    CRichEditCtrl& GetRichEditCtrl() const
    {
        return *reinterpret_cast<CRichEditCtrl*>(const_cast<CRichEditView*>(this));
    }
    CRichEditDoc* GetDocument() const;
    // Empties the control.
    void DeleteContents();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    // The standard edit commands, on the control's text. Cut, Copy and
    // Clear need a selection; Cut, Paste and Clear a text that is not read
    // only; Select All a text.
    afx_msg void OnEditCut();
    afx_msg void OnEditCopy();
    afx_msg void OnEditPaste();
    afx_msg void OnEditClear();
    afx_msg void OnEditUndo();
    afx_msg void OnEditSelectAll();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedWritableSel(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditSelectAll(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    BOOL HasSelection() const;
    BOOL IsReadOnly() const;
};

class CRichEditDoc : public CDocument {
    DECLARE_DYNAMIC(CRichEditDoc)
public:
    CRichEditDoc() = default;

    // The container item for an object of the document's text.
    virtual CRichEditCntrItem* CreateClientItem(REOBJECT* preo = nullptr) const = 0;
    // The document's rich-edit view, or null.
    CRichEditView* GetView() const;
    // Empties the view's text.
    void DeleteContents() override;

    BOOL m_bRTF = TRUE;     // the document's files are Rich Text
};
