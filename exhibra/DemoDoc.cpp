/*
 * Keeps the demo records in a map keyed by tree item and owns them. A selection passes through
 * ShowDemo, first to the views as a pointer, then to the main window as a key. The records go when
 * the contents are deleted, or at the latest with the document.
 */
#include "DemoDoc.h"

IMPLEMENT_SERIAL(CRichDocCntrItem, CRichEditCntrItem, 0)

CRichDocCntrItem::CRichDocCntrItem(REOBJECT* preo, CRichEditDoc* pContainer) : CRichEditCntrItem(preo, pContainer) {}

IMPLEMENT_DYNCREATE(CDemoDoc, CRichEditDoc)

CDemoDoc::CDemoDoc() : m_demos(10) {}

CDemoDoc::~CDemoDoc()
{
    // Records of a document whose contents were never deleted.
    DeleteDemos();
}

void CDemoDoc::ShowDemo(CView* pSender, LPARAM lHint, DemoData* pDemo)
{
    UpdateAllViews(pSender, lHint, pDemo);
    if (lHint != 0 && pDemo != nullptr && AfxGetMainWnd() != nullptr)
        AfxGetMainWnd()->SendMessage(WM_SHOWDEMOPAGE, (WPARAM)lHint, (LPARAM)pDemo->m_hItem);
}

void CDemoDoc::AddDemo(HTREEITEM hItem, DemoData* pDemo)
{
    DemoData* pOld = nullptr;
    // The old record is deleted before the new one is stored, so a record must not be added again
    // under its own item.
    if (m_demos.Lookup(hItem, pOld))
        delete pOld;
    m_demos.SetAt(hItem, pDemo);
}

DemoData* CDemoDoc::LookupDemo(HTREEITEM hItem) const
{
    DemoData* pDemo = nullptr;
    return m_demos.Lookup(hItem, pDemo) ? pDemo : nullptr;
}

HTREEITEM CDemoDoc::FindItemByTab(int nTabIndex) const
{
    POSITION pos = m_demos.GetStartPosition();
    while (pos != nullptr) {
        HTREEITEM hItem = nullptr;
        DemoData* pDemo = nullptr;
        m_demos.GetNextAssoc(pos, hItem, pDemo);
        // A linear search; -1 matches a record that has no tab yet.
        if (pDemo->m_nTabIndex == nTabIndex)
            return hItem;
    }
    return nullptr;
}

CRichEditCntrItem* CDemoDoc::CreateClientItem(REOBJECT* preo) const
{
    return new CRichDocCntrItem(preo, const_cast<CDemoDoc*>(this));
}

void CDemoDoc::DeleteContents()
{
    CRichEditDoc::DeleteContents();
    DeleteDemos();
}

void CDemoDoc::DeleteDemos()
{
    POSITION pos = m_demos.GetStartPosition();
    while (pos != nullptr) {
        HTREEITEM hItem = nullptr;
        DemoData* pDemo = nullptr;
        // The position has moved on before the record is deleted, and the map keeps stale pointers
        // until RemoveAll.
        m_demos.GetNextAssoc(pos, hItem, pDemo);
        delete pDemo;
    }
    m_demos.RemoveAll();
}

BOOL CDemoDoc::SaveModified()
{
    return TRUE;
}

void CDemoDoc::Serialize(CArchive&) {}
