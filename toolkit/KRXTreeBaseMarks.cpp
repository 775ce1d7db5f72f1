// The tree body: marked and hidden items.
#include "KRXTreeBaseV.h"

// ---- Marked and hidden items ----------------------------------------------------------------

void KRXTreeBaseV::SetHiddenSubtree(_Node* pNode, BOOL bHidden)
{
    const auto apply = [bHidden](_Node* p) {
        p->m_dwFlags = bHidden ? (p->m_dwFlags | KRX_TREE_FLAG_HIDDEN) : (p->m_dwFlags & ~KRX_TREE_FLAG_HIDDEN);
    };
    apply(pNode);
    // GetNextInTree runs on past the subtree into the items after it, so the last descendant is
    // fetched first and the walk stops there. A node that is its own last descendant has no
    // children and is finished.
    KRXTreeNode* pEnd = pNode->GetLastDescendant();
    if (pEnd == pNode)
        return;
    for (KRXTreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextInTree()) {
        apply(AsNode(p));
        if (p == pEnd)
            break;
    }
}

// Sets or clears the mark on the node and its whole subtree. The rows are left alone: callers run
// SyncRows once after their last change, so marking many items rebuilds the rows one time.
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

// Refuses an unknown handle and the internal root with FALSE; use MarkAllItems to reach
// everything.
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

// Steps over the top-level items alone, because ApplyMark already covers the subtree under each of
// them.
BOOL KRXTreeBaseV::MarkAllItems(BOOL bMark)
{
    for (KRXTreeNode* p = m_pRoot->GetFirstChild(); p != nullptr; p = p->GetNextSibling())
        ApplyMark(AsNode(p), bMark);
    if (m_bHideMarked)
        SyncRows();
    UpdateLayout(TRUE);
    return TRUE;
}

// A marked item takes its whole subtree with it, including unmarked children. Switching the mode
// off clears the hidden flag in those same subtrees; an item hidden outside them stays hidden.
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

// Clears the hidden flags but neither the marks nor m_bHideMarked, so marked items are shown until
// a later mark or mode change hides them again.
BOOL KRXTreeBaseV::ShowAllItems()
{
    for (KRXTreeNode* p = m_pRoot->GetFirstChild(); p != nullptr; p = p->GetNextInTree())
        AsNode(p)->m_dwFlags &= ~KRX_TREE_FLAG_HIDDEN;
    SyncRows();
    UpdateLayout(TRUE);
    return TRUE;
}

// Searches in tree order and starts behind hAfter, so hAfter itself is not tested. Passing the
// last result back in walks through all matches until nullptr.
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
