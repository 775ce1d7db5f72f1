// The tree body: the rows that show the displayed items, in pre-order, and
// the marked and hidden properties that rows read and write.
#include "KRXTreeBaseV.h"

#include <algorithm>

// ---- Rows ---------------------------------------------------------------------------------

_Node* KRXTreeBaseV::ItemOfRow(int nRow)
{
    if (nRow < 0 || nRow >= m_items.GetSize())
        return nullptr;
    return reinterpret_cast<_Node*>(m_items[nRow]->m_lParam);
}

void KRXTreeBaseV::SetNodeOfRow(int nRow, _Node* pNode)
{
    m_items[nRow]->m_lParam = reinterpret_cast<LPARAM>(pNode);
    m_rowIndex.Replace(nRow, pNode);
}

int KRXTreeBaseV::RowOfItem(_Node* pNode, int nStart)
{
    // Only displayed items have rows: the others need no search.
    if (pNode == nullptr || !IsItemDisplayed(pNode->GetHandle()))
        return -1;
    const int nRow = IndexedRow(pNode);
    // As a search would answer that looks at the cached row and the one
    // after it, then at the rows from nStart on.
    if (nRow < 0 || (nRow != m_nRowCache && nRow != m_nRowCache + 1 && nRow < nStart))
        return -1;
    m_nRowCache = nRow;
    return nRow;
}

int KRXTreeBaseV::IndexedRow(_Node* pNode)
{
    CatchUpRowIndex();
    if (m_bRowIndexStale)
        RebuildRowIndex();
    int nRow = m_rowIndex.RowOf(pNode);
    if (nRow >= 0 && ItemOfRow(nRow) != pNode) {
        // Rows were changed past the tree (a row re-pointed through the
        // list body): the rows themselves are the truth.
        RebuildRowIndex();
        nRow = m_rowIndex.RowOf(pNode);
    }
    return nRow;
}

void KRXTreeBaseV::CatchUpRowIndex()
{
    const int nExtra = m_rowIndex.GetCount() - GetItemCount();
    if (m_bRowIndexStale || nExtra == 0)
        return;
    if (nExtra > 0 && m_nDeletingFrom >= 0 && m_nDeletingChanges == m_nRowChanges)
        m_rowIndex.Erase(m_nDeletingFrom, nExtra);
    else
        m_bRowIndexStale = TRUE;
}

void KRXTreeBaseV::RebuildRowIndex()
{
    ++m_nRowChanges;
    m_rowIndex.Clear();
    for (int nRow = 0; nRow < GetItemCount(); ++nRow)
        m_rowIndex.Insert(nRow, ItemOfRow(nRow));
    m_bRowIndexStale = FALSE;
}

int KRXTreeBaseV::InsertItemRecord(int, KRXListItem*)
{
    // A row is made only for a displayed item, in its place: a row from
    // outside would show no item and move the others off theirs.
    return -1;
}

BOOL KRXTreeBaseV::DeleteItem(int, int)
{
    // Rows go only with their items or with their parents' expansion.
    return FALSE;
}

int KRXTreeBaseV::InsertRowRecord(int nItem, KRXListItem* pItem)
{
    if (pItem == nullptr || nItem < 0)
        return KRXListView::InsertItemRecord(nItem, pItem);
    // The index takes the row first: the list body may call out once its
    // array has it, and a lookup then finds it.
    CatchUpRowIndex();
    const int nRow = std::min(nItem, GetItemCount());
    ++m_nRowChanges;
    if (!m_bRowIndexStale)
        m_rowIndex.Insert(nRow, reinterpret_cast<const void*>(pItem->m_lParam));
    const int nInserted = KRXListView::InsertItemRecord(nItem, pItem);
    if (nInserted != nRow)
        m_bRowIndexStale = TRUE;
    return nInserted;
}

BOOL KRXTreeBaseV::DeleteRowRecords(int nFirst, int nCount)
{
    // The list body tells its owner before it takes the rows out and may
    // call out after: the index drops them once they are gone, and a
    // change made meanwhile makes it stale.
    CatchUpRowIndex();
    const int nOuterFrom = m_nDeletingFrom;
    const unsigned nOuterChanges = m_nDeletingChanges;
    m_nDeletingFrom = nFirst;
    m_nDeletingChanges = ++m_nRowChanges;
    const BOOL bDeleted = KRXListView::DeleteItem(nFirst, nCount);
    CatchUpRowIndex();
    m_nDeletingFrom = nOuterFrom;
    m_nDeletingChanges = nOuterChanges;
    ++m_nRowChanges;
    return bDeleted;
}

BOOL KRXTreeBaseV::DeleteAllRows()
{
    const BOOL bDeleted = KRXListView::DeleteAllItems();
    ++m_nRowChanges;
    m_rowIndex.Clear();
    m_bRowIndexStale = GetItemCount() != 0;
    m_nRowCache = 0;
    return bDeleted;
}

BOOL KRXTreeBaseV::IsItemDisplayed(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pNode == m_pRoot)
        return FALSE;
    if (IsItemHidden(hItem))
        return FALSE;
    for (KRXTreeNode* pUp = pNode->GetParent(); pUp != nullptr && pUp != m_pRoot; pUp = pUp->GetParent()) {
        if (!pUp->IsExpanded())
            return FALSE;
    }
    return TRUE;
}

BOOL KRXTreeBaseV::IsItemMarked(HTREEITEM hItem)
{
    if (hItem == nullptr || hItem == TVI_ROOT)
        return FALSE;
    for (KRXTreeNode* p = NodeOf(hItem); p != nullptr; p = p->GetParent()) {
        if ((AsNode(p)->m_dwFlags & KRX_TREE_FLAG_MARKED) != 0)
            return TRUE;
    }
    return FALSE;
}

BOOL KRXTreeBaseV::IsItemHidden(HTREEITEM hItem)
{
    if (hItem == nullptr || hItem == TVI_ROOT)
        return FALSE;
    for (KRXTreeNode* p = NodeOf(hItem); p != nullptr; p = p->GetParent()) {
        if ((AsNode(p)->m_dwFlags & KRX_TREE_FLAG_HIDDEN) != 0)
            return TRUE;
    }
    return FALSE;
}

_Node* KRXTreeBaseV::PrevDisplayed(_Node* pNode)
{
    for (KRXTreeNode* p = pNode->GetPrevInTree(); p != nullptr && p != m_pRoot; p = p->GetPrevInTree()) {
        if (IsItemDisplayed(HandleOf(p)))
            return AsNode(p);
    }
    return nullptr;
}

_Node* KRXTreeBaseV::NextDisplayed(_Node* pNode)
{
    for (KRXTreeNode* p = pNode->GetNextInTree(); p != nullptr; p = p->GetNextInTree()) {
        if (IsItemDisplayed(HandleOf(p)))
            return AsNode(p);
    }
    return nullptr;
}

BOOL KRXTreeBaseV::InsertRow(_Node* pNode)
{
    if (pNode->GetParent() == m_pRoot && pNode->GetPrevSibling() == nullptr)
        return InsertRowAt(pNode, 0);
    // Without a displayed node before it (those before it are hidden) the
    // node is the first row.
    _Node* pPrev = PrevDisplayed(pNode);
    if (pPrev == nullptr)
        return InsertRowAt(pNode, 0);
    const int nPrevRow = RowOfItem(pPrev);
    if (nPrevRow < 0)
        return FALSE;
    return InsertRowAt(pNode, nPrevRow + 1);
}

BOOL KRXTreeBaseV::InsertRowAt(_Node* pNode, int nRow)
{
    KRXListItem* pRecord = NewItem();
    if (pRecord == nullptr)
        return FALSE;
    pRecord->m_lParam = reinterpret_cast<LPARAM>(pNode);
    pRecord->m_nRowHeight = pNode->m_nRowHeight > 0 ? pNode->m_nRowHeight : -1;
    _Node* pEdited = EditedNode();
    nRow = InsertRowRecord(nRow, pRecord);
    if (nRow < 0) {
        delete pRecord;
        return FALSE;
    }
    FollowEditedNode(pEdited);
    // An item selected while it had no row is drawn selected: its row joins
    // the selection.
    if ((pNode->m_item.state & TVIS_SELECTED) != 0)
        KRXListView::SelectItem(nRow, TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::DeleteRows(int nFirst, int nCount)
{
    // A node keeps no selection without a row: it would be drawn selected
    // when it has a row again, outside the selection.
    for (int nRow = nFirst; nRow < nFirst + nCount; ++nRow) {
        if (_Node* pNode = ItemOfRow(nRow))
            pNode->m_item.state &= ~(UINT)TVIS_SELECTED;
    }
    return DeleteRowRecords(nFirst, nCount);
}

_Node* KRXTreeBaseV::EditedNode()
{
    return m_pEdit->m_hWnd != nullptr ? ItemOfRow(m_nEditItem) : nullptr;
}

void KRXTreeBaseV::FollowEditedNode(_Node* pEdited)
{
    if (pEdited == nullptr || m_pEdit->m_hWnd == nullptr)
        return;
    const int nRow = RowOfItem(pEdited);
    if (nRow < 0 || nRow == m_nEditItem)
        return;
    m_nEditItem = nRow;
    CRect label;
    if (GetSubItemRect(nRow, m_nCurColumn, &label, LVIR_LABEL))
        m_pEdit->SetWindowPos(nullptr, std::max<int>(label.left - 4, 0), label.top - 1, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL KRXTreeBaseV::SyncRows()
{
    int nRow = 0;
    int nGone = 0;
    return SyncRowsBelow(m_pRoot, (m_pRoot->m_dwFlags & KRX_TREE_FLAG_HIDDEN) == 0, nRow, nGone) &&
           DeleteGoneRows(nRow, nGone);
}

BOOL KRXTreeBaseV::SyncRowsBelow(_Node* pParent, BOOL bShown, int& nRow, int& nGone)
{
    // The rows are the displayed nodes in pre-order: the nodes and the rows
    // are walked side by side. nRow is the next row to match; the nGone rows
    // from it on belong to nodes no longer displayed and go in one deletion.
    for (KRXTreeNode* p = pParent->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        _Node* pNode = AsNode(p);
        const BOOL bDisplayed = bShown && (pNode->m_dwFlags & KRX_TREE_FLAG_HIDDEN) == 0;
        const BOOL bHasRow = ItemOfRow(nRow + nGone) == pNode;
        if (bDisplayed) {
            if (!DeleteGoneRows(nRow, nGone) || (!bHasRow && !InsertRowAt(pNode, nRow)))
                return FALSE;
            ++nRow;
        } else if (bHasRow) {
            ++nGone;
        }
        // Below a node that is not displayed only rows left from before are
        // looked for, and they would come next.
        if ((bDisplayed || pNode->IsAncestorOf(ItemOfRow(nRow + nGone))) &&
            !SyncRowsBelow(pNode, bDisplayed && pNode->IsExpanded(), nRow, nGone))
            return FALSE;
    }
    return TRUE;
}

BOOL KRXTreeBaseV::DeleteGoneRows(int nRow, int& nGone)
{
    const BOOL bDeleted = nGone == 0 || DeleteRows(nRow, nGone);
    nGone = 0;
    return bDeleted;
}

void KRXTreeBaseV::UpdateLayout(BOOL bRepaint)
{
    if (m_hWnd == nullptr)
        return;
    RecalcLayout();
    if (bRepaint)
        Invalidate();
}

// ---- Marked and hidden properties of rows ---------------------------------------------

DWORD KRXTreeBaseV::GetItemFlags(HTREEITEM hItem, KRXListExState* pRequest, BOOL bNotify)
{
    if (m_dwExCallbackMask != 0 && bNotify && pRequest != nullptr) {
        NotifyGetItemFlags(pRequest);
        return pRequest->state & pRequest->stateMask;
    }
    DWORD dwFlags = 0;
    if (IsItemMarked(hItem))
        dwFlags |= KRX_TREE_FLAG_MARKED;
    if (IsItemHidden(hItem))
        dwFlags |= KRX_TREE_FLAG_HIDDEN;
    return dwFlags;
}

BOOL KRXTreeBaseV::SetItemFlags(HTREEITEM hItem, KRXListExState* pRequest)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pRequest == nullptr || (pRequest->mask & KRXLV_EXSTATE_APPLY) == 0)
        return FALSE;
    const DWORD dwOldFlags = pNode->m_dwFlags;
    pNode->m_dwFlags = (pNode->m_dwFlags & ~pRequest->stateMask) | (pRequest->state & pRequest->stateMask);
    const int nRow = RowOfItem(pNode);
    if (nRow >= 0) {
        KRXListExState row = *pRequest;
        row.iItem = nRow;
        row.stateMask &= KRX_TREE_FLAG_MARKED | KRX_TREE_FLAG_HIDDEN;
        KRXListView::SetItemExtendedState(&row, TRUE);
    }
    FollowHiddenFlag(dwOldFlags, pNode);
    NotifySetItemFlags(pRequest);
    return TRUE;
}

void KRXTreeBaseV::FollowHiddenFlag(DWORD dwOldFlags, _Node* pNode)
{
    // A hidden item is not displayed: its rows go, and come back when it
    // shows again.
    if (((dwOldFlags ^ pNode->m_dwFlags) & KRX_TREE_FLAG_HIDDEN) != 0 && SyncRows())
        UpdateLayout(TRUE);
}

void KRXTreeBaseV::NotifyGetItemFlags(KRXListExState*) {}

void KRXTreeBaseV::NotifySetItemFlags(KRXListExState*) {}

BOOL KRXTreeBaseV::GetItemExtendedState(KRXListExState* pRequest, DWORD* pState, BOOL bAsk)
{
    _Node* pNode = pRequest != nullptr ? ItemOfRow(pRequest->iItem) : nullptr;
    if (pNode == nullptr || (pRequest->stateMask & (KRX_TREE_FLAG_MARKED | KRX_TREE_FLAG_HIDDEN)) == 0)
        return KRXListView::GetItemExtendedState(pRequest, pState, bAsk);
    DWORD dwState = 0;
    if (!KRXListView::GetItemExtendedState(pRequest, &dwState, bAsk))
        return FALSE;
    const DWORD dwTree = KRX_TREE_FLAG_MARKED | KRX_TREE_FLAG_HIDDEN;
    dwState = (dwState & ~dwTree) | (GetItemFlags(pNode->GetHandle(), pRequest, bAsk) & pRequest->stateMask & dwTree);
    if (pState != nullptr)
        *pState = dwState;
    return TRUE;
}

BOOL KRXTreeBaseV::SetItemExtendedState(KRXListExState* pRequest, BOOL bRedraw)
{
    _Node* pNode = pRequest != nullptr ? ItemOfRow(pRequest->iItem) : nullptr;
    if (pNode == nullptr || (pRequest->mask & KRXLV_EXSTATE_APPLY) == 0)
        return KRXListView::SetItemExtendedState(pRequest, bRedraw);
    const DWORD dwOldFlags = pNode->m_dwFlags;
    const DWORD dwTree = pRequest->stateMask & (KRX_TREE_FLAG_MARKED | KRX_TREE_FLAG_HIDDEN);
    pNode->m_dwFlags = (pNode->m_dwFlags & ~dwTree) | (pRequest->state & dwTree);
    const BOOL bResult = KRXListView::SetItemExtendedState(pRequest, bRedraw);
    FollowHiddenFlag(dwOldFlags, pNode);
    return bResult;
}

BOOL KRXTreeBaseV::SetFlattenedLevel(WORD nLevel)
{
    m_pRoot->SetFlattenedLevel(nLevel);
    NoteOrderChange();
    DeleteAllRows();
    SyncRows();
    UpdateLayout(TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::RedrawItem(HTREEITEM hItem, BOOL bLabelOnly, BOOL bErase, BOOL bThroughBottom, BOOL bNow)
{
    const int nRow = RowOfItem(NodeOf(hItem));
    if (nRow < 0)
        return FALSE;
    return KRXListView::RedrawItem(nRow, bLabelOnly, bErase, bThroughBottom, bNow);
}
