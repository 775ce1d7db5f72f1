// The tree body: inserting, deleting and moving items.
#include "KRXTreeBaseV.h"

// ---- Inserting --------------------------------------------------------------------------

_Node* KRXTreeBaseV::LinkPosition(_Node* pParent, _Node* pNode, HTREEITEM hInsertAfter, BOOL* pFailed)
{
    *pFailed = FALSE;
    // The results for "last" and "first" are marker values cast to a node pointer, not real nodes;
    // a caller must compare against them before following the pointer.
    if (hInsertAfter == nullptr || hInsertAfter == TVI_ROOT || hInsertAfter == TVI_LAST)
        return reinterpret_cast<_Node*>(KRX_NODE_LAST);
    if (hInsertAfter == TVI_FIRST)
        return reinterpret_cast<_Node*>(KRX_NODE_FIRST);
    // The node itself is not one of the children to place it among: a node
    // being moved is found while it is still linked.
    const auto nextChild = [pNode](KRXTreeNode* p) { return p != nullptr && p == pNode ? p->GetNextSibling() : p; };
    // The walk stops at the first sibling that belongs after the node and returns the one before
    // it. Among A, C and D, a node B stops at C and is placed after A. Equal items do not stop the
    // walk, so a new one lands behind its equals in both directions.
    if (hInsertAfter == TVI_SORT || hInsertAfter == KRX_TVI_SORTDESCENDING) {
        const BOOL bDescending = hInsertAfter == KRX_TVI_SORTDESCENDING;
        KRXTreeNode* pAfter = nullptr;
        for (KRXTreeNode* p = nextChild(pParent->GetFirstChild()); p != nullptr; p = nextChild(p->GetNextSibling())) {
            const int nOrder = CompareItems(HandleOf(p), pNode->GetHandle());
            if (bDescending ? nOrder < 0 : nOrder > 0)
                break;
            pAfter = p;
        }
        // No sibling passed means the node comes first, which also covers a parent without other
        // children.
        return pAfter != nullptr ? AsNode(pAfter) : reinterpret_cast<_Node*>(KRX_NODE_FIRST);
    }
    // With no other child to compare, whatever handle was given is accepted and the node is
    // appended.
    if (nextChild(pParent->GetFirstChild()) == nullptr)
        return reinterpret_cast<_Node*>(KRX_NODE_LAST);
    // The position is compared as a handle only: one that is not a child of
    // the parent fails without being looked up.
    for (KRXTreeNode* p = nextChild(pParent->GetFirstChild()); p != nullptr; p = nextChild(p->GetNextSibling())) {
        if (HandleOf(p) == hInsertAfter)
            return AsNode(p);
    }
    *pFailed = TRUE;
    // Null comes with *pFailed set; callers test the flag, not the pointer.
    return nullptr;
}

HTREEITEM KRXTreeBaseV::InsertItem(LPTVINSERTSTRUCTA pInsert)
{
    if (pInsert == nullptr)
        return nullptr;
    // The root must exist before the parent handle is resolved, as the tree may have been emptied
    // or not yet filled.
    if (m_pRoot == nullptr)
        CreateRoot();
    _Node* pParent = NodeOf(pInsert->hParent);
    if (pParent == nullptr)
        return nullptr;
    _Node* pNode = NewNode();
    // The record is copied so that adding the handle leaves the caller's own structure unchanged.
    TVITEMA item = pInsert->item;
    item.mask |= TVIF_HANDLE;
    item.hItem = pNode->GetHandle();
    // Values are stored before linking: the sorted placement below compares the node with its
    // siblings and needs its label. While the node has no parent, storing a label also reports no
    // order change.
    StoreItem(pNode, &item, FALSE);
    // The item starts expanded only if the mask asks for state and both stateMask and state carry
    // the bit; with the bit in state alone it starts collapsed.
    const BOOL bExpanded = (item.mask & TVIF_STATE) != 0 && (item.stateMask & TVIS_EXPANDED) != 0 &&
                           (item.state & TVIS_EXPANDED) != 0;
    pNode->SetExpanded(bExpanded);
    const HTREEITEM hAfter = pInsert->hInsertAfter;
    // PrepareSortedChildren is asked only for the two sorting positions. If it declines, the same
    // position goes to LinkPosition, which finds the place by walking the siblings.
    if ((hAfter == TVI_SORT || hAfter == KRX_TVI_SORTDESCENDING) &&
        PrepareSortedChildren(pParent, pNode, hAfter == KRX_TVI_SORTDESCENDING)) {
        LinkSorted(pParent, pNode, SortedPlace(pNode));
    } else {
        BOOL bFailed = FALSE;
        _Node* pPosition = LinkPosition(pParent, pNode, hAfter, &bFailed);
        if (bFailed || !pParent->AddChild(pNode, pPosition)) {
            // The node is not linked here and its handle has not been returned, so it can be
            // destroyed without further steps.
            DestroyNode(pNode);
            return nullptr;
        }
        NoteOrderChange();
    }
    // Whether an item is displayed depends on its ancestors, so the test has to follow the
    // linking.
    if (IsItemDisplayed(pNode->GetHandle()))
        InsertRow(pNode);
    if (m_bAutoRedraw)
        UpdateLayout(TRUE);
    return pNode->GetHandle();
}

HTREEITEM KRXTreeBaseV::InsertItem(UINT nMask, LPCSTR pszText, int nImage, int nSelectedImage, UINT nState,
                                   UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = nMask;
    insert.item.pszText = const_cast<LPSTR>(pszText);
    // The length counts the terminator, so "abc" gives 4. The callback marker is not a string and
    // must not be measured.
    if (pszText != nullptr && pszText != LPSTR_TEXTCALLBACK)
        insert.item.cchTextMax = lstrlenA(pszText) + 1;
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    insert.item.state = nState;
    insert.item.stateMask = nStateMask;
    insert.item.lParam = lParam;
    return InsertItem(&insert);
}

HTREEITEM KRXTreeBaseV::InsertItem(LPCSTR pszText, int nImage, int nSelectedImage, HTREEITEM hParent,
                                   HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, pszText, nImage, nSelectedImage, 0, 0, 0,
                      hParent, hInsertAfter);
}

HTREEITEM KRXTreeBaseV::InsertItem(LPCSTR pszText, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // Only the text bit is set, so the zeros passed for images, state and value are ignored.
    return InsertItem(TVIF_TEXT, pszText, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

// Appends a batch under one parent in array order, skipping null entries. The new handles are
// written back into the caller's records, and the layout is updated once at the end.
BOOL KRXTreeBaseV::InsertItems(TVITEMA** ppItems, HTREEITEM hParent, int nCount, BOOL bRedraw)
{
    if (ppItems == nullptr || nCount < 1)
        return FALSE;
    _Node* pParent = NodeOf(hParent);
    if (pParent == nullptr)
        return FALSE;
    // -1 means no item has been placed yet, -2 that the items have no rows, and 0 or more is the
    // row of the last item inserted.
    int nRow = -1;
    for (int i = 0; i < nCount; ++i) {
        TVITEMA* pItem = ppItems[i];
        if (pItem == nullptr)
            continue;
        _Node* pNode = NewNode();
        pItem->mask |= TVIF_HANDLE;
        pItem->hItem = pNode->GetHandle();
        StoreItem(pNode, pItem, FALSE);
        // Starting collapsed, whatever state the record held, keeps an item to one row; the row
        // counting below relies on that.
        pNode->SetExpanded(false);
        pParent->AddChild(pNode, KRX_NODE_LAST);
        NoteOrderChange();
        if (nRow == -1) {
            // The display test made for the first item is reused for the rest, which share its
            // parent.
            if (!IsItemDisplayed(pNode->GetHandle())) {
                nRow = -2;
            } else {
                InsertRow(pNode);
                nRow = RowOfItem(pNode);
            }
        } else if (nRow >= 0) {
            // Siblings follow directly: if the first item took row 5, the next two take 6 and 7
            // without a search.
            ++nRow;
            InsertRowAt(pNode, nRow);
        }
    }
    if (bRedraw)
        UpdateLayout(TRUE);
    return TRUE;
}

// ---- Deleting ---------------------------------------------------------------------------

BOOL KRXTreeBaseV::RemoveNode(_Node* pNode, BOOL bAll)
{
    // Only a leaf may be removed. Both the node's own GetFirstChild and that of KRXTreeNode are
    // asked, and a child reported by either one refuses the removal.
    if (pNode->GetFirstChild() != nullptr || pNode->KRXTreeNode::GetFirstChild() != nullptr)
        return FALSE;
    // Rows are the displayed nodes; whether it is one is known only while it
    // is linked.
    const BOOL bHasRow = !bAll && IsItemDisplayed(pNode->GetHandle());
    pNode->Unlink();
    if (bHasRow) {
        const int nRow = RowOfItem(pNode);
        if (nRow >= 0)
            DeleteRows(nRow, 1);
    }
    // The handle is passed on before the node is destroyed, while it still refers to something.
    // Without a window only the stored column texts are dropped.
    if (m_hWnd != nullptr)
        OnDeleteItem(pNode->GetHandle());
    else if (m_pColumnTexts != nullptr)
        m_pColumnTexts->RemoveItem(pNode->GetHandle());
    DestroyNode(pNode);
    return TRUE;
}

// Removes the descendants of pNode but not pNode itself, going down to a leaf each time instead of
// recursing. For a node with children B and D, where B holds C, the order is C, B, D.
BOOL KRXTreeBaseV::DeleteTree(_Node* pNode, BOOL bAll)
{
    KRXTreeNode* pDeepest;
    while ((pDeepest = pNode->KRXTreeNode::GetFirstChild()) != nullptr) {
        while (pDeepest->KRXTreeNode::GetFirstChild() != nullptr)
            pDeepest = pDeepest->KRXTreeNode::GetFirstChild();
        // A refusal ends the loop; items removed before it stay removed.
        if (!RemoveNode(AsNode(pDeepest), bAll))
            return FALSE;
    }
    return TRUE;
}

BOOL KRXTreeBaseV::DeleteItem(HTREEITEM hItem)
{
    // A tree without a root is already empty, so deleting from it counts as done.
    if (m_pRoot == nullptr)
        return TRUE;
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return FALSE;
    if (pNode == m_pRoot) {
        // The rows go first, so that nothing painted while the owner hears
        // of the deletions can reach a removed node.
        const BOOL bResult = DeleteAllRows();
        // TRUE tells RemoveNode that the rows are already gone, so it looks for none.
        const BOOL bDeleted = DeleteTree(m_pRoot, TRUE);
        DestroyNode(m_pRoot);
        m_pRoot = nullptr;
        // If the rows could not be deleted, no new root is made here and m_pRoot stays null;
        // InsertItem creates one when it is next called.
        if (bResult)
            CreateRoot();
        return bResult && bDeleted;
    }
    // The descendants go first because RemoveNode refuses a node that still has children.
    if (!DeleteTree(pNode, FALSE))
        return FALSE;
    return RemoveNode(pNode, FALSE);
}

BOOL KRXTreeBaseV::DeleteAllItems()
{
    const BOOL bResult = DeleteItem(TVI_ROOT);
    // Layout and painting need a window; the items themselves can be deleted without one.
    if (m_hWnd != nullptr) {
        RecalcLayout();
        Invalidate();
    }
    return bResult;
}

BOOL KRXTreeBaseV::DeleteAllItemsOfTree()
{
    return DeleteAllItems();
}

// ---- Moving -------------------------------------------------------------------------------

BOOL KRXTreeBaseV::MoveItem(HTREEITEM hItem, HTREEITEM hNewParent, BOOL bRedraw, HTREEITEM hInsertAfter)
{
    _Node* pNode = NodeOf(hItem);
    _Node* pNewParent = NodeOf(hNewParent);
    // The root cannot move, and an item cannot go under itself or its own descendant, which would
    // close the parent links into a ring.
    if (pNode == nullptr || pNewParent == nullptr || pNode == m_pRoot || pNode == pNewParent ||
        pNode->IsAncestorOf(pNewParent))
        return FALSE;
    // The place is found before anything changes, among the links the item
    // will be linked by: a move that cannot be made leaves the item where
    // it was, expanded or not.
    BOOL bFailed = FALSE;
    _Node* pPosition = LinkPosition(pNewParent, pNode, hInsertAfter, &bFailed);
    const BOOL bAfterChild = pPosition != reinterpret_cast<_Node*>(KRX_NODE_FIRST) &&
                             pPosition != reinterpret_cast<_Node*>(KRX_NODE_LAST);
    // bFailed is tested first: a failed search returns null, which bAfterChild counts as a real
    // child, and following it would crash.
    if (bFailed || (bAfterChild && pPosition->KRXTreeNode::GetParent() != pNewParent))
        return FALSE;
    // The focus is remembered as a node because row numbers shift while rows are removed and
    // inserted.
    _Node* pFocus = ItemOfRow(m_nFocusItem);
    // The rows under the old and the new parent are taken down and put up
    // again: an edit of a label among them is held apart from the rows
    // meanwhile. An edit in the moved subtree ends with its row.
    _Node* pEdited = EditedNode();
    if (pEdited == pNode || pNode->IsAncestorOf(pEdited))
        pEdited = nullptr;
    if (pEdited != nullptr)
        m_nEditItem = -1;
    // The selection is made afresh at the end: the collapses on the way do
    // not move it.
    m_bSelectionDeferred = TRUE;
    NoteOrderChange();
    pNode->m_item.state &= ~(UINT)TVIS_SELECTED;
    DeselectAllExcept(-1);
    const BOOL bWasExpanded = pNode->IsExpanded();
    _Node* pOldParent = AsNode(pNode->GetParent());
    // Collapsing first reduces the subtree to a single row, so deleting that one row is enough.
    // The row number is read again after the collapse.
    if (RowOfItem(pNode) >= 0) {
        if (bWasExpanded)
            Expand(pNode->GetHandle(), TVE_COLLAPSE, FALSE, TRUE);
        const int nRow = RowOfItem(pNode);
        pNode->Unlink();
        if (nRow >= 0)
            DeleteRows(nRow, 1);
    } else {
        pNode->Unlink();
    }
    if (pOldParent != nullptr && pOldParent != m_pRoot && RowOfItem(pOldParent) >= 0 && pOldParent->IsExpanded()) {
        // Closing and reopening the old parent rebuilds the rows beneath it from its current
        // children.
        Expand(pOldParent->GetHandle(), TVE_COLLAPSE, FALSE, TRUE);
        Expand(pOldParent->GetHandle(), TVE_EXPAND, FALSE, TRUE);
    }
    pNewParent->AddChild(pNode, pPosition);
    // The item is linked as collapsed so that InsertRow adds just its own row; its expanded state
    // is restored below.
    if (bWasExpanded)
        pNode->SetExpanded(false);
    if (IsItemDisplayed(pNode->GetHandle()))
        InsertRow(pNode);
    // The new parent's rows are rebuilt the same way, now with the moved item among them.
    if (pNewParent != m_pRoot && RowOfItem(pNewParent) >= 0 && pNewParent->IsExpanded()) {
        Expand(pNewParent->GetHandle(), TVE_COLLAPSE, FALSE, TRUE);
        Expand(pNewParent->GetHandle(), TVE_EXPAND, FALSE, TRUE);
    }
    // With a row, the item is expanded properly so that its children get rows. Without one, only
    // the flag is set, and the children show once the ancestors are opened.
    if (bWasExpanded && RowOfItem(pNode) >= 0)
        Expand(pNode->GetHandle(), TVE_EXPAND, FALSE, TRUE);
    else if (bWasExpanded)
        pNode->SetExpanded(true);
    m_bSelectionDeferred = FALSE;
    // The edit resumes after the rows are rebuilt, when the edited item has its final row number.
    if (pEdited != nullptr)
        ResumeEdit(pEdited);
    if (bRedraw)
        UpdateLayout(TRUE);
    DeselectAllExcept(-1);
    // If the focused item lost its row, the focus goes to the new parent, or to the moved item
    // when it now sits at top level.
    if (pFocus != nullptr && RowOfItem(pFocus) < 0)
        pFocus = pNewParent != m_pRoot ? pNewParent : pNode;
    if (pFocus != nullptr) {
        const int nRow = RowOfItem(pFocus);
        if (nRow >= 0) {
            KRXListView::EnsureVisible(nRow);
            SetFocusItem(nRow, TRUE);
        }
    }
    return TRUE;
}
