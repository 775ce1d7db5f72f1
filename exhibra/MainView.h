// The tree pane: the fixed tree of demos. Every demo node has a record in
// the document, and every selection becomes one call on the document, which
// fans it out to the other panes and the main frame.
#pragma once
#include "afxcview.h"

class CDemoDoc;

class CMainView : public CTreeView {
    DECLARE_DYNCREATE(CMainView)
public:
    CMainView();

    CDemoDoc* GetDocument() const;

    // Inserts a demo last under hParent and enters its record ("Code\" plus
    // the code file, "rtf\" plus the page name and ".rtf") in the document.
    HTREEITEM AddDemoItem(HTREEITEM hParent, LPCTSTR lpszLabel, CRuntimeClass* pPageClass, LPCTSTR lpszCodeFile,
                          LPCTSTR lpszPageName, int nImage, int nSelectedImage);
    // Inserts a folder last under hParent; folders have no record.
    HTREEITEM AddFolderItem(HTREEITEM hParent, LPCTSTR lpszLabel);

    // Walk the tree one node forwards or backwards, opening and closing
    // folders on the way.
    afx_msg void NextNode();
    afx_msg void PrevNode();

    HTREEITEM GetCurrentNode() const { return m_hCurrent; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

protected:
    // Selects the item and gives the tree the focus.
    void MoveTo(HTREEITEM hItem);

    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateNextNode(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevNode(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

    CImageList m_imageList;
    HTREEITEM m_hCurrent;
    HTREEITEM m_hLast;
    HTREEITEM m_hFirst;
    BOOL m_bFirstLeaf;
};
