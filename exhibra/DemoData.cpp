/*
 * Copies the paths into the record; with a null label the page class is read for its name, so it
 * may then not be null.
 */
#include "DemoData.h"

DemoData::DemoData(LPCTSTR lpszCodePath, LPCTSTR lpszPagePath, CRuntimeClass* pPageClass, HTREEITEM hItem,
                   LPCTSTR lpszLabel, int nTabIndex, BOOL bPageCreated)
    : m_strCodePath(lpszCodePath),
      m_strPagePath(lpszPagePath),
      m_strLabel(lpszLabel != nullptr ? lpszLabel : pPageClass->m_lpszClassName),
      m_bPageCreated(bPageCreated),
      m_pPageClass(pPageClass),
      m_hItem(hItem),
      m_nTabIndex(nTabIndex)
{
}
