/*
 * Keeps a map from tree item to a heap array of strings, made on the first SetSubItemText for that
 * item. The map owns the arrays: RemoveItem and the destructor delete them. An array may be
 * shorter than the number of columns, so lookups test its length first, and column changes walk
 * the whole map to shift the texts of the items.
 */
#include "KRXSubItemTextStorage.h"

#include <algorithm>
#include <cstring>
#include <new>

// Ten is the block size in which the map allocates its associations, not a limit on the items.
KRXSubItemTextStorage::KRXSubItemTextStorage() : m_map(10) {}

KRXSubItemTextStorage::~KRXSubItemTextStorage()
{
    POSITION pos = m_map.GetStartPosition();
    while (pos != nullptr) {
        HTREEITEM hItem;
        CStringArray* pTexts;
        m_map.GetNextAssoc(pos, hItem, pTexts);
        delete pTexts;
    }
    m_map.RemoveAll();
}

BOOL KRXSubItemTextStorage::SetSubItemText(HTREEITEM hItem, int nColumn, LPCSTR pszText)
{
    if (nColumn < 1)
        return FALSE;
    try {
        CStringArray* pTexts = nullptr;
        if (!m_map.Lookup(hItem, pTexts) || pTexts == nullptr) {
            pTexts = new (std::nothrow) CStringArray;
            if (pTexts == nullptr)
                AfxThrowMemoryException();
            m_map.SetAt(hItem, pTexts);
        }
        // SetAtGrow pads with empty strings: column 3 on a new item makes three elements, and
        // columns 1 and 2 then count as present but empty.
        pTexts->SetAtGrow(nColumn - 1, CString(pszText != nullptr ? pszText : ""));
    } catch (CMemoryException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL KRXSubItemTextStorage::GetSubItemText(HTREEITEM hItem, int nColumn, LPSTR pszBuffer, int nSize) const
{
    LPCSTR pszFound = LookupSubItemText(hItem, nColumn);
    LPCSTR pszText = pszFound != nullptr ? pszFound : "";
    if (pszBuffer != nullptr && nSize > 0) {
        // With nSize 4, "Total" gives min(5, 3) = 3, so "Tot" and the zero fill the buffer.
        size_t nCopy = std::min(std::strlen(pszText), static_cast<size_t>(nSize - 1));
        std::memcpy(pszBuffer, pszText, nCopy);
        pszBuffer[nCopy] = '\0';
    }
    return pszFound != nullptr;
}

LPCSTR KRXSubItemTextStorage::LookupSubItemText(HTREEITEM hItem, int nColumn) const
{
    CStringArray* pTexts = nullptr;
    if (nColumn < 1 || !m_map.Lookup(hItem, pTexts) || pTexts == nullptr || pTexts->GetSize() <= nColumn - 1)
        return nullptr;
    return pTexts->GetAt(nColumn - 1);
}

BOOL KRXSubItemTextStorage::RemoveItem(HTREEITEM hItem)
{
    CStringArray* pTexts = nullptr;
    if (!m_map.Lookup(hItem, pTexts))
        return FALSE;
    // The map holds a bare pointer, so removing the key alone would leak the array.
    delete pTexts;
    return m_map.RemoveKey(hItem);
}

BOOL KRXSubItemTextStorage::InsertColumn(int nColumn)
{
    if (nColumn < 1)
        return TRUE;
    POSITION pos = m_map.GetStartPosition();
    while (pos != nullptr) {
        HTREEITEM hItem;
        CStringArray* pTexts;
        m_map.GetNextAssoc(pos, hItem, pTexts);
        if (pTexts != nullptr)
            pTexts->InsertAt(nColumn - 1, CString());
    }
    return TRUE;
}

// nTo is the place after the removal: A, B, C moved from 1 to 3 becomes B, C, A. An array too
// short to have nFrom gets a blank at nTo if it reaches that far, so its later texts still shift
// right.
void KRXSubItemTextStorage::MoveElement(CStringArray& texts, int nFrom, int nTo)
{
    if (texts.GetSize() > nFrom - 1) {
        CString strText = texts.GetAt(nFrom - 1);
        texts.RemoveAt(nFrom - 1);
        texts.InsertAt(nTo - 1, strText);
    } else if (texts.GetSize() > nTo - 1) {
        texts.InsertAt(nTo - 1, CString());
    }
}

BOOL KRXSubItemTextStorage::MoveColumn(int nFrom, int nTo)
{
    if (nFrom < 1 || nTo < 1)
        return FALSE;
    POSITION pos = m_map.GetStartPosition();
    while (pos != nullptr) {
        HTREEITEM hItem;
        CStringArray* pTexts;
        m_map.GetNextAssoc(pos, hItem, pTexts);
        if (pTexts == nullptr)
            return FALSE;
        MoveElement(*pTexts, nFrom, nTo);
    }
    return TRUE;
}

BOOL KRXSubItemTextStorage::MoveColumn(HTREEITEM hItem, int nFrom, int nTo)
{
    CStringArray* pTexts = nullptr;
    if (nFrom < 1 || nTo < 1 || !m_map.Lookup(hItem, pTexts) || pTexts == nullptr)
        return FALSE;
    MoveElement(*pTexts, nFrom, nTo);
    return TRUE;
}
