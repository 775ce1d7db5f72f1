// The tree body: sorting children, the texts of the columns after the label
// column, and marked and hidden items.
#include "KRXTreeBaseV.h"

#include <cstdlib>
#include <mbstring.h>
#include <vector>

namespace {

// The body and the sort record of the sort that runs; a comparison must
// not start another sort.
KRXTreeBaseV* s_pSortTree = nullptr;
LPTVSORTCB s_pSortRecord = nullptr;

HTREEITEM HandleAt(const void* p)
{
    return (*static_cast<_Node* const*>(p))->GetHandle();
}

} // namespace

int KRXTreeBaseV::CompareAscending(const void* p1, const void* p2)
{
    return s_pSortTree->CompareItems(HandleAt(p1), HandleAt(p2));
}

int KRXTreeBaseV::CompareDescending(const void* p1, const void* p2)
{
    return s_pSortTree->CompareItems(HandleAt(p2), HandleAt(p1));
}

int KRXTreeBaseV::CompareCallback(const void* p1, const void* p2)
{
    const _Node* pFirst = *static_cast<_Node* const*>(p1);
    const _Node* pSecond = *static_cast<_Node* const*>(p2);
    return s_pSortRecord->lpfnCompare(pFirst->m_item.lParam, pSecond->m_item.lParam, s_pSortRecord->lParam);
}

int KRXTreeBaseV::CompareItems(HTREEITEM hItem1, HTREEITEM hItem2)
{
    const CString strFirst = GetItemText(hItem1, 0);
    const CString strSecond = GetItemText(hItem2, 0);
    return _mbsicmp(reinterpret_cast<const unsigned char*>((LPCSTR)strFirst),
                    reinterpret_cast<const unsigned char*>((LPCSTR)strSecond));
}

void KRXTreeBaseV::SortNodes(_Node* pParent, BOOL bRecurse, int (*pfnCompare)(const void*, const void*),
                             LPTVSORTCB pSort)
{
    std::vector<_Node*> children;
    for (KRXTreeNode* p = pParent->KRXTreeNode::GetFirstChild(); p != nullptr; p = p->KRXTreeNode::GetNextSibling())
        children.push_back(AsNode(p));
    if (children.size() > 1) {
        std::qsort(children.data(), children.size(), sizeof(_Node*), pfnCompare);
        pParent->SetFirstChild(children.front());
        for (size_t i = 0; i < children.size(); ++i) {
            children[i]->SetPrevSibling(i > 0 ? children[i - 1] : nullptr);
            children[i]->SetNextSibling(i + 1 < children.size() ? children[i + 1] : nullptr);
        }
        pParent->SetLastChild(children.back());
    }
    if (!bRecurse)
        return;
    for (_Node* pChild : children) {
        if (pChild->KRXTreeNode::GetFirstChild() == nullptr)
            continue;
        if (pSort == nullptr) {
            SortNodes(pChild, TRUE, pfnCompare, nullptr);
            continue;
        }
        TVSORTCB copy = *pSort;
        copy.hParent = pChild->GetHandle();
        LPTVSORTCB pSaved = s_pSortRecord;
        s_pSortRecord = &copy;
        SortNodes(pChild, TRUE, pfnCompare, &copy);
        s_pSortRecord = pSaved;
    }
}

void KRXTreeBaseV::RepointRows(_Node* pParent)
{
    const int nStart = pParent == m_pRoot ? 0 : RowOfItem(pParent) + 1;
    if (nStart <= 0 && pParent != m_pRoot)
        return;
    struct Walker {
        KRXTreeBaseV* pTree;
        int nNext;
        void Walk(_Node* pNode)
        {
            for (KRXTreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
                _Node* pChild = AsNode(p);
                if ((pChild->m_dwFlags & KRX_TREE_FLAG_HIDDEN) != 0)
                    continue;
                pTree->KRXListView::SetItemData(nNext++, reinterpret_cast<LPARAM>(pChild));
                if (pChild->IsExpanded())
                    Walk(pChild);
            }
        }
    };
    _Node* pEdited = EditedNode();
    Walker walker{this, nStart};
    walker.Walk(pParent);
    m_nRowCache = 0;
    FollowEditedNode(pEdited);
    if (m_hWnd != nullptr) {
        RecalcLayout();
        KRXListView::RedrawItem(nStart, FALSE, TRUE, TRUE, FALSE);
    }
}

KRXTreeBaseV::SelectionMemo KRXTreeBaseV::RememberSelection()
{
    SelectionMemo memo;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        memo.selected.push_back(HandleOf(ItemOfRow(m_selection[i])));
    memo.hCaret = HandleOf(ItemOfRow(m_nFocusItem));
    // Deselected while the rows still show their own nodes, so that no node
    // keeps a selection its new row does not have.
    DeselectAllExcept(-1);
    return memo;
}

void KRXTreeBaseV::RestoreSelection(const SelectionMemo& memo)
{
    for (HTREEITEM hSelected : memo.selected) {
        if (hSelected != nullptr)
            AddToSelection(hSelected);
    }
    if (memo.hCaret != nullptr)
        Select(memo.hCaret, TVGN_CARET);
}

BOOL KRXTreeBaseV::SortChildren(HTREEITEM hItem, BOOL bRecurse, BOOL bAscending)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return FALSE;
    CWaitCursor wait;
    SelectionMemo memo = RememberSelection();

    KRXTreeBaseV* pSaved = s_pSortTree;
    s_pSortTree = this;
    SortNodes(pNode, bRecurse, bAscending ? CompareAscending : CompareDescending, nullptr);
    s_pSortTree = pSaved;
    if (pNode->IsExpanded())
        RepointRows(pNode);

    RestoreSelection(memo);
    return TRUE;
}

BOOL KRXTreeBaseV::SortChildrenCB(LPTVSORTCB pSort, BOOL bRecurse, int)
{
    if (pSort == nullptr || pSort->lpfnCompare == nullptr)
        return FALSE;
    _Node* pNode = NodeOf(pSort->hParent);
    if (pNode == nullptr)
        return FALSE;
    CWaitCursor wait;
    SelectionMemo memo = RememberSelection();

    LPTVSORTCB pSaved = s_pSortRecord;
    s_pSortRecord = pSort;
    SortNodes(pNode, bRecurse, CompareCallback, pSort);
    s_pSortRecord = pSaved;
    if (pNode->IsExpanded())
        RepointRows(pNode);

    RestoreSelection(memo);
    return TRUE;
}

// ---- Column texts ---------------------------------------------------------------------------

KRXSubItemTextStorage* KRXTreeBaseV::EnableColumnTexts(BOOL bEnable)
{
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
    if (nRow >= 0) {
        MarkUnmeasured(m_items[nRow]);
        if (m_hWnd != nullptr)
            KRXListView::RedrawItem(nRow, FALSE, TRUE, TRUE, FALSE);
    }
    return TRUE;
}

BOOL KRXTreeBaseV::NotifyGetDispInfo(LVITEMA* pItem)
{
    if (pItem == nullptr || pItem->iSubItem < 1 || (pItem->mask & LVIF_TEXT) == 0 || m_pColumnTexts == nullptr)
        return KRXListView::NotifyGetDispInfo(pItem);
    _Node* pNode = ItemOfRow(pItem->iItem);
    if (pNode == nullptr)
        return KRXListView::NotifyGetDispInfo(pItem);
    if (pItem->pszText != nullptr && pItem->pszText != LPSTR_TEXTCALLBACK)
        m_pColumnTexts->GetSubItemText(pNode->GetHandle(), pItem->iSubItem, pItem->pszText, pItem->cchTextMax);
    const UINT nRest = pItem->mask & ~(UINT)LVIF_TEXT;
    if (nRest == 0)
        return TRUE;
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
    nColumn = std::min(std::max(nColumn, 0), GetColumnCount());
    if (nColumn == 0 && GetColumnCount() > 0)
        nColumn = 1;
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
    if (nColumn < 0 || nColumn >= nCount || (nColumn == 0 && nCount > 1))
        return FALSE;
    _Node* pFocus = ItemOfRow(m_nFocusItem);
    if (!KRXListView::DeleteColumn(nColumn))
        return FALSE;
    if (m_pColumnTexts != nullptr && nColumn >= 1 && m_pRoot != nullptr) {
        const int nLast = nCount - 1;
        for (KRXTreeNode* p = m_pRoot->GetFirstChild(); p != nullptr; p = p->GetNextInTree()) {
            if (m_pColumnTexts->MoveColumn(HandleOf(p), nColumn, nLast))
                m_pColumnTexts->SetSubItemText(HandleOf(p), nLast, "");
        }
    }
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
    if (m_pColumnTexts != nullptr && m_pRoot != nullptr) {
        for (KRXTreeNode* p = m_pRoot->GetFirstChild(); p != nullptr; p = p->GetNextInTree())
            m_pColumnTexts->MoveColumn(HandleOf(p), nFrom, nTo);
    }
    KRXListView::OnColumnMoved(nFrom, nTo);
}

// ---- Marked and hidden items ----------------------------------------------------------------

void KRXTreeBaseV::SetHiddenSubtree(_Node* pNode, BOOL bHidden)
{
    const auto apply = [bHidden](_Node* p) {
        p->m_dwFlags = bHidden ? (p->m_dwFlags | KRX_TREE_FLAG_HIDDEN) : (p->m_dwFlags & ~KRX_TREE_FLAG_HIDDEN);
    };
    apply(pNode);
    KRXTreeNode* pEnd = pNode->GetLastDescendant();
    if (pEnd == pNode)
        return;
    for (KRXTreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextInTree()) {
        apply(AsNode(p));
        if (p == pEnd)
            break;
    }
}

void KRXTreeBaseV::ApplyMark(_Node* pNode, BOOL bMark)
{
    const auto apply = [bMark](_Node* p) {
        p->m_dwFlags = bMark ? (p->m_dwFlags | KRX_TREE_FLAG_MARKED) : (p->m_dwFlags & ~KRX_TREE_FLAG_MARKED);
    };
    apply(pNode);
    KRXTreeNode* pEnd = pNode->GetLastDescendant();
    if (pEnd != pNode) {
        for (KRXTreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextInTree()) {
            apply(AsNode(p));
            if (p == pEnd)
                break;
        }
    }
    // In hide-marked mode an item is hidden exactly while it is marked, so
    // that unmarking shows it again and rows follow.
    if (m_bHideMarked)
        SetHiddenSubtree(pNode, bMark || IsItemMarked(pNode->GetHandle()));
}

BOOL KRXTreeBaseV::SetItemMark(HTREEITEM hItem, BOOL bMark)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pNode == m_pRoot)
        return FALSE;
    ApplyMark(pNode, bMark);
    if (m_bHideMarked)
        SyncRows();
    UpdateLayout(TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::MarkAllItems(BOOL bMark)
{
    for (KRXTreeNode* p = m_pRoot->GetFirstChild(); p != nullptr; p = p->GetNextSibling())
        ApplyMark(AsNode(p), bMark);
    if (m_bHideMarked)
        SyncRows();
    UpdateLayout(TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::SetHideMarked(BOOL bHide)
{
    m_bHideMarked = bHide;
    for (KRXTreeNode* p = m_pRoot->GetFirstChild(); p != nullptr; p = p->GetNextInTree()) {
        if ((AsNode(p)->m_dwFlags & KRX_TREE_FLAG_MARKED) != 0)
            SetHiddenSubtree(AsNode(p), bHide);
    }
    SyncRows();
    UpdateLayout(TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::ShowAllItems()
{
    for (KRXTreeNode* p = m_pRoot->GetFirstChild(); p != nullptr; p = p->GetNextInTree())
        AsNode(p)->m_dwFlags &= ~KRX_TREE_FLAG_HIDDEN;
    SyncRows();
    UpdateLayout(TRUE);
    return TRUE;
}

HTREEITEM KRXTreeBaseV::FindItemAfter(HTREEITEM hAfter, BOOL (KRXTreeBaseV::*pfnTest)(HTREEITEM))
{
    _Node* pAfter = NodeOf(hAfter);
    if (pAfter == nullptr)
        return nullptr;
    for (KRXTreeNode* p = pAfter->GetNextInTree(); p != nullptr; p = p->GetNextInTree()) {
        if ((this->*pfnTest)(HandleOf(p)))
            return HandleOf(p);
    }
    return nullptr;
}

HTREEITEM KRXTreeBaseV::GetFirstMarkedItem(HTREEITEM hAfter)
{
    return FindItemAfter(hAfter, &KRXTreeBaseV::IsItemMarked);
}

HTREEITEM KRXTreeBaseV::GetFirstHiddenItem(HTREEITEM hAfter)
{
    return FindItemAfter(hAfter, &KRXTreeBaseV::IsItemHidden);
}
