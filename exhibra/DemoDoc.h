// The demo browser's one document: the demo records by tree item. A
// selection is fanned out from here to the other views and to the main
// window; a tab is traced back to its tree item.
#pragma once
#include "afxrich.h"
#include "afxtempl.h"

#include "DemoData.h"

// The main window's message that shows a demo's page: wParam the update
// hint, lParam the demo's tree item, the key of its record in the document.
// The message carries a key, never an address: any process can send it, and
// a key that names no record of the document is ignored without being read.
#define WM_SHOWDEMOPAGE 0xC8

// The document's container item; the pages hold no embedded objects.
class CRichDocCntrItem : public CRichEditCntrItem {
    DECLARE_SERIAL(CRichDocCntrItem)
public:
    explicit CRichDocCntrItem(REOBJECT* preo = nullptr, CRichEditDoc* pContainer = nullptr);
};

class CDemoDoc : public CRichEditDoc {
    DECLARE_DYNCREATE(CDemoDoc)
public:
    CDemoDoc();
    ~CDemoDoc() override;

    // Updates the other views with hint and demo, then, for a non-zero
    // hint, sends WM_SHOWDEMOPAGE with the demo's tree item to the main
    // window.
    virtual void ShowDemo(CView* pSender, LPARAM lHint, DemoData* pDemo);

    // The document takes over the record.
    void AddDemo(HTREEITEM hItem, DemoData* pDemo);
    // Null for an item without a record (a folder).
    DemoData* LookupDemo(HTREEITEM hItem) const;
    // The item of the first record, in the map's order, that holds the tab
    // index; null when none does.
    HTREEITEM FindItemByTab(int nTabIndex) const;
    int GetDemoCount() const { return (int)m_demos.GetCount(); }

    CRichEditCntrItem* CreateClientItem(REOBJECT* preo = nullptr) const override;
    void DeleteContents() override;
    // The document is never saved, so it never asks.
    BOOL SaveModified() override;
    void Serialize(CArchive& ar) override;

protected:
    void DeleteDemos();

    CTypedPtrMap<CMapPtrToPtr, HTREEITEM, DemoData*> m_demos;
};
