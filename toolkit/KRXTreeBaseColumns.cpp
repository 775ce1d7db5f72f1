// The tree body: the texts of the columns after the label column, and how
// inserting, deleting and moving columns keep them in place.
#include "KRXTreeBaseV.h"

#include <algorithm>

// ---- Column texts ---------------------------------------------------------------------------

KRXSubItemTextStorage* KRXTreeBaseV::EnableColumnTexts(BOOL bEnable)
{
    // Enabling twice keeps the texts already stored; disabling discards them all. The tree owns
    // the storage returned.
    if (bEnable && m_pColumnTexts == nullptr)
        m_pColumnTexts = new KRXSubItemTextStorage;
    if (!bEnable) {
        delete m_pColumnTexts;
        m_pColumnTexts = nullptr;
    }
    return m_pColumnTexts;
}

BOOL KRXTreeBaseV::UsesColumnTexts()
{
    return m_pColumnTexts != nullptr;
}

BOOL KRXTreeBaseV::SetItemLabel(HTREEITEM hItem, LPCSTR pszText)
{
    return SetItem(hItem, TVIF_TEXT, pszText, 0, 0, 0, 0, 0);
}

// Column 0 is the label and belongs to the item itself. Other columns go to the storage when it is
// enabled, and otherwise to the list's cell, which needs a row.
BOOL KRXTreeBaseV::SetItemText(HTREEITEM hItem, int nColumn, LPCSTR pszText)
{
    if (nColumn == 0)
        return SetItemLabel(hItem, pszText);
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pNode == m_pRoot || nColumn < 0)
        return FALSE;
    const int nRow = RowOfItem(pNode);
    if (m_pColumnTexts == nullptr)
        return nRow >= 0 && KRXListView::SetItemText(nRow, nColumn, pszText);
    if (nColumn >= GetColumnCount() || !m_pColumnTexts->SetSubItemText(hItem, nColumn, pszText))
        return FALSE;
    // With the storage, an item without a row, such as one under a collapsed parent, still keeps
    // its new text; there is just nothing to redraw.
    if (nRow >= 0) {
        MarkUnmeasured(m_items[nRow]);
        if (m_hWnd != nullptr)
            KRXListView::RedrawItem(nRow, FALSE, TRUE, TRUE, FALSE);
    }
    return TRUE;
}

// Answers the text of columns 1 and up from the storage and leaves all else to the list.
BOOL KRXTreeBaseV::NotifyGetDispInfo(LVITEMA* pItem)
{
    if (pItem == nullptr || pItem->iSubItem < 1 || (pItem->mask & LVIF_TEXT) == 0 || m_pColumnTexts == nullptr)
        return KRXListView::NotifyGetDispInfo(pItem);
    _Node* pNode = ItemOfRow(pItem->iItem);
    if (pNode == nullptr)
        return KRXListView::NotifyGetDispInfo(pItem);
    // A text that does not fit the request's buffer is answered with the
    // stored text itself, as an owner may answer with a text of its own.
    LPCSTR pszStored = m_pColumnTexts->LookupSubItemText(pNode->GetHandle(), pItem->iSubItem);
    // The comparison leaves room for the final null: with a buffer of 10, a text of 9 characters
    // fits and one of 10 does not.
    const BOOL bFits = pszStored == nullptr || lstrlenA(pszStored) < pItem->cchTextMax;
    if (bFits && pItem->pszText != nullptr && pItem->pszText != LPSTR_TEXTCALLBACK)
        m_pColumnTexts->GetSubItemText(pNode->GetHandle(), pItem->iSubItem, pItem->pszText, pItem->cchTextMax);
    else if (!bFits)
        pItem->pszText = const_cast<LPSTR>(pszStored);
    const UINT nRest = pItem->mask & ~(UINT)LVIF_TEXT;
    if (nRest == 0)
        return TRUE;
    // The list is asked for the remaining fields through a copy without the text bit, so it does
    // not answer the text again. For text plus image it sees just the image request; the original
    // mask and the text answer are then put back.
    LVITEMA rest = *pItem;
    rest.mask = nRest;
    const BOOL bResult = KRXListView::NotifyGetDispInfo(&rest);
    rest.mask = pItem->mask;
    rest.pszText = pItem->pszText;
    rest.cchTextMax = pItem->cchTextMax;
    *pItem = rest;
    return bResult;
}

void KRXTreeBaseV::OnSetDispInfo(LVITEMA* pItem)
{
    // The callback marker is no pointer to a text and must not reach the storage. The list gets
    // the request in either case.
    if (pItem != nullptr && pItem->iSubItem >= 1 && (pItem->mask & LVIF_TEXT) != 0 && m_pColumnTexts != nullptr &&
        pItem->pszText != LPSTR_TEXTCALLBACK) {
        if (_Node* pNode = ItemOfRow(pItem->iItem))
            m_pColumnTexts->SetSubItemText(pNode->GetHandle(), pItem->iSubItem, pItem->pszText);
    }
    KRXListView::OnSetDispInfo(pItem);
}

BOOL KRXTreeBaseV::InsertColumn(int nColumn, LPCTSTR lpszHeading, int nFormat, int nWidth, int nSubItem,
                                int nImage, BOOL bRedraw)
{
    // The position is forced into range, and the label column stays first: with three columns, -2
    // becomes 0 and then 1, and 9 becomes 3.
    nColumn = std::min(std::max(nColumn, 0), GetColumnCount());
    if (nColumn == 0 && GetColumnCount() > 0)
        nColumn = 1;
    // The focus is remembered as a node, and its row is looked up again after the list has
    // changed.
    _Node* pFocus = ItemOfRow(m_nFocusItem);
    if (!KRXListView::InsertColumn(nColumn, lpszHeading, nFormat, nWidth, nSubItem, nImage, FALSE))
        return FALSE;
    // The list keeps its own cells under their headers; the storage moves
    // every text after the new column once.
    if (m_pColumnTexts != nullptr && nColumn >= 1)
        m_pColumnTexts->InsertColumn(nColumn);
    const int nFocusRow = RowOfItem(pFocus);
    if (nFocusRow >= 0)
        SetFocusItem(nFocusRow, (pFocus->m_item.state & TVIS_SELECTED) != 0);
    if (bRedraw)
        UpdateLayout(TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::DeleteColumn(int nColumn)
{
    const int nCount = GetColumnCount();
    // The label column can go only when it is the last one left.
    if (nColumn < 0 || nColumn >= nCount || (nColumn == 0 && nCount > 1))
        return FALSE;
    _Node* pFocus = ItemOfRow(m_nFocusItem);
    if (!KRXListView::DeleteColumn(nColumn))
        return FALSE;
    if (m_pColumnTexts != nullptr && nColumn >= 1 && m_pRoot != nullptr) {
        // The text of the deleted column moves to the old last position and is blanked there, so
        // the texts to its right close up. With four columns and column 1 deleted, the text goes
        // to position 3. The walk covers the whole tree, as items without rows have texts too.
        const int nLast = nCount - 1;
        for (KRXTreeNode* p = m_pRoot->GetFirstChild(); p != nullptr; p = p->GetNextInTree()) {
            if (m_pColumnTexts->MoveColumn(HandleOf(p), nColumn, nLast))
                m_pColumnTexts->SetSubItemText(HandleOf(p), nLast, "");
        }
    }
    // With no column left there is no focus or layout to restore, just the window to repaint.
    if (GetColumnCount() > 0) {
        const int nFocusRow = RowOfItem(pFocus);
        if (nFocusRow >= 0)
            SetFocusItem(nFocusRow, (pFocus->m_item.state & TVIS_SELECTED) != 0);
        UpdateLayout(FALSE);
    }
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

// A null or unknown heading gives FALSE, and the rule for the label column still applies.
BOOL KRXTreeBaseV::DeleteColumn(LPCTSTR lpszHeading)
{
    int nColumn = -1;
    int nSubItem = -1;
    if (lpszHeading == nullptr || !FindColumn(lpszHeading, &nColumn, &nSubItem))
        return FALSE;
    return DeleteColumn(nColumn);
}

void KRXTreeBaseV::OnColumnMoved(int nFrom, int nTo)
{
    // The stored texts go by column position, so they must follow the move for all items, shown or
    // not.
    if (m_pColumnTexts != nullptr && m_pRoot != nullptr) {
        for (KRXTreeNode* p = m_pRoot->GetFirstChild(); p != nullptr; p = p->GetNextInTree())
            m_pColumnTexts->MoveColumn(HandleOf(p), nFrom, nTo);
    }
    KRXListView::OnColumnMoved(nFrom, nTo);
}
