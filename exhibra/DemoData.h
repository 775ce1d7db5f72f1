// One demo of the tree: where its source file and Rich Text page lie, which
// page class shows it in the tab window, its tree item and, once the page
// exists, its tab.
#pragma once
#include "afxwin.h"
#include <commctrl.h>

class DemoData : public CObject {
public:
    // A null label takes the name of the page class.
    DemoData(LPCTSTR lpszCodePath, LPCTSTR lpszPagePath, CRuntimeClass* pPageClass, HTREEITEM hItem,
             LPCTSTR lpszLabel, int nTabIndex = -1, BOOL bPageCreated = FALSE);
    ~DemoData() override = default;

    CString m_strCodePath;
    CString m_strPagePath;
    CString m_strLabel;
    BOOL m_bPageCreated;
    CRuntimeClass* m_pPageClass;
    HTREEITEM m_hItem;
    int m_nTabIndex;
};
