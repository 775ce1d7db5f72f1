// The tree body: expanding and collapsing items, making them visible, and
// selection.
#include "KRXTreeBaseV.h"

#include <algorithm>

// ---- Expansion ----------------------------------------------------------------------------

BOOL KRXTreeBaseV::HasOrClaimsChildren(_Node* pNode)
{
    // Real children settle the question; otherwise the item's claim counts. I_CHILDRENCALLBACK is
    // negative and must be resolved by asking. The count is preset to 0, so a request left
    // unanswered means no children.
    if (pNode->GetFirstChild() != nullptr)
        return TRUE;
    int nChildren = pNode->m_item.cChildren;
    if (nChildren == I_CHILDRENCALLBACK) {
        TVITEMA item = {};
        item.mask = TVIF_CHILDREN;
        item.hItem = pNode->GetHandle();
        item.lParam = pNode->m_item.lParam;
        item.cChildren = 0;
        NotifyGetDispInfo(&item);
        nChildren = item.cChildren;
    }
    return nChildren > 0;
}

BOOL KRXTreeBaseV::HasShownChild(_Node* pNode)
{
    for (KRXTreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if ((AsNode(p)->m_dwFlags & KRX_TREE_FLAG_HIDDEN) == 0)
            return TRUE;
    }
    return FALSE;
}

// Walks the open part of the subtree depth first and inserts the rows that are missing. For an
// item in row 4 with an open child A, its child A1 and a second child B, the rows become A 5, A1 6
// and B 7. The root counts as row -1, so its children start at row 0.
void KRXTreeBaseV::InsertDescendantRows(_Node* pNode)
{
    int nRow = pNode == m_pRoot ? -1 : RowOfItem(pNode);
    if (nRow < 0 && pNode != m_pRoot)
        return;
    struct Walker {
        KRXTreeBaseV* pTree;
        int nNext;
        void Walk(_Node* pParent)
        {
            for (KRXTreeNode* p = pParent->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
                _Node* pChild = AsNode(p);
                // A hidden child is skipped with its whole subtree, even when it is expanded.
                if ((pChild->m_dwFlags & KRX_TREE_FLAG_HIDDEN) != 0)
                    continue;
                // A row that already shows the child stays, so the walk can run over a partly
                // filled range.
                if (pTree->ItemOfRow(nNext) != pChild) {
                    pTree->InsertRowAt(pChild, nNext);
                    // With animation, just the first m_nAnimationSteps inserted rows are drawn at
                    // once; Expand resets the counter.
                    if ((pTree->m_dwTreeExStyle & KTX_ANIMATE) != 0 &&
                        ++pTree->m_nAnimationCount <= pTree->m_nAnimationSteps && pTree->m_hWnd != nullptr)
                        pTree->KRXListView::RedrawItem(nNext, FALSE, TRUE, FALSE, TRUE);
                }
                ++nNext;
                if (pChild->IsExpanded())
                    Walk(pChild);
            }
        }
    };
    Walker walker{this, nRow + 1};
    walker.Walk(pNode);
}

// Descendants occupy one unbroken run of rows below their item, so the count stops at the first
// row that belongs elsewhere.
int KRXTreeBaseV::CountDescendantRows(_Node* pNode, int nRow)
{
    int nCount = 0;
    while (pNode->IsAncestorOf(ItemOfRow(nRow + 1 + nCount)))
        ++nCount;
    return nCount;
}

// Must be asked while the rows still exist. For an item in row 4 with three descendant rows, a
// selection of 5 and 7 qualifies, while 4 and 6, or 6 and 9, do not.
BOOL KRXTreeBaseV::SelectionOnlyBelow(_Node* pNode)
{
    const int nRow = RowOfItem(pNode);
    const INT_PTR nSelected = m_selection.GetSize();
    if (nRow < 0 || nSelected == 0)
        return FALSE;
    // The selection array is sorted and the descendants' rows follow the
    // item's row.
    return m_selection[0] > nRow && m_selection[nSelected - 1] <= nRow + CountDescendantRows(pNode, nRow);
}

void KRXTreeBaseV::RemoveDescendantRows(_Node* pNode)
{
    const int nRow = pNode == m_pRoot ? -1 : RowOfItem(pNode);
    if (nRow < 0 && pNode != m_pRoot)
        return;
    const int nCount = CountDescendantRows(pNode, nRow);
    if (nCount == 0)
        return;
    if ((m_dwTreeExStyle & KTX_ANIMATE) == 0 || m_hWnd == nullptr) {
        DeleteRows(nRow + 1, nCount);
        return;
    }
    // The window is repainted about five times or a little more: 12 rows give a step of 2 and six
    // repaints. Below five rows the step is held at 1, which also keeps the remainder below from
    // dividing by zero.
    const int nStep = std::max(nCount / 5, 1);
    for (int i = 1; i <= nCount; ++i) {
        // The same index is deleted each time because the rows below move up.
        DeleteRows(nRow + 1, 1);
        if (i % nStep == 0)
            UpdateWindow();
    }
    UpdateWindow();
}

// Resolves the action, asks the owner, changes the flag and the rows, reports the result and then
// redraws. FALSE means that the owner refused or that there was no child to show.
BOOL KRXTreeBaseV::Expand(HTREEITEM hItem, UINT nCode, BOOL bRedraw, BOOL bForce)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return FALSE;
    // An item without children counts as done, and the owner is not asked; bForce skips this test.
    if (!bForce && !HasOrClaimsChildren(pNode))
        return TRUE;
    // The invisible root stays open.
    if (pNode == m_pRoot)
        return TRUE;
    CRect before;
    GetViewRect(&before);
    // The caret is noted before MoveFocus, because the selection notifications below report it as
    // the old item.
    _Node* pCaret = ItemOfRow(m_nFocusItem);
    int nRow = RowOfItem(pNode);
    if (nRow >= 0)
        MoveFocus(nRow);
    // TVE_TOGGLE is the collapse and expand bits together, so it would match neither branch below.
    // Resolving it here also tells the owner the real direction.
    if (nCode == TVE_TOGGLE)
        nCode = pNode->IsExpanded() ? TVE_COLLAPSE : TVE_EXPAND;
    if (NotifyItemExpanding(pNode->GetHandle(), nCode) == 1)
        return FALSE;
    if ((nCode & (TVE_COLLAPSE | TVE_COLLAPSERESET)) != 0 && (nCode & TVE_EXPAND) == 0) {
        if (pNode->IsExpanded()) {
            // Rows that go take their selection with them; when nothing
            // selected is left, the selection moves to the item, and the
            // owner hears of it as of any other selection change.
            const BOOL bSelectionMoves = !m_bSelectionDeferred && SelectionOnlyBelow(pNode);
            // The owner is asked before the flag and the rows change, so a refusal leaves the item
            // expanded.
            if (bSelectionMoves && SendTreeNotify(TVN_SELCHANGINGA, TVC_UNKNOWN, pCaret, pNode) == 1)
                return FALSE;
            pNode->SetExpanded(false);
            RemoveDescendantRows(pNode);
            if (bSelectionMoves) {
                SetFocusItem(RowOfItem(pNode), TRUE);
                SendTreeNotify(TVN_SELCHANGEDA, TVC_UNKNOWN, pCaret, pNode);
            }
        }
        // The children are deleted even when the item was already collapsed. The loop takes the
        // first child each time and must stop when a deletion fails, or it would never end.
        if ((nCode & TVE_COLLAPSERESET) != 0) {
            while (KRXTreeNode* pChild = pNode->GetFirstChild()) {
                if (!DeleteItem(HandleOf(pChild)))
                    break;
            }
        }
    } else if (nCode == TVE_EXPAND) {
        if (pNode->IsExpanded())
            return TRUE;
        // The test comes after the expanding notification, so an owner can add the children while
        // handling it.
        if (pNode->GetFirstChild() == nullptr)
            return FALSE;
        pNode->SetExpanded(true);
        if ((m_dwTreeExStyle & KTX_ANIMATE) != 0)
            m_nAnimationCount = 0;
        InsertDescendantRows(pNode);
    }
    NotifyItemExpanded(pNode->GetHandle(), nCode);
    if (!bRedraw)
        return TRUE;
    // The last child is brought into view first. If that pushed the item itself above the top row,
    // the item becomes the top row again and takes the focus.
    if (nCode == TVE_EXPAND && m_bScrollOnExpand && pNode->IsExpanded()) {
        if (KRXTreeNode* pLast = pNode->GetLastChild())
            EnsureVisible(HandleOf(pLast), TRUE);
        nRow = RowOfItem(pNode);
        if (nRow >= 0 && nRow < m_nTopIndex) {
            SetTopIndex(nRow);
            SetFocusItem(nRow, TRUE);
        }
    }
    if (m_hWnd == nullptr)
        return TRUE;
    RecalcLayout();
    CRect after;
    GetViewRect(&after);
    nRow = RowOfItem(pNode);
    // An unchanged view rectangle needs just the item's own row redrawn here; otherwise the whole
    // window is repainted.
    if (before == after && nRow >= 0)
        KRXListView::RedrawItem(nRow, FALSE, TRUE, TRUE, FALSE);
    else
        Invalidate();
    return TRUE;
}

BOOL KRXTreeBaseV::ExpandAll(HTREEITEM hItem, BOOL bRedraw)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return FALSE;
    // An item that refuses to open is passed over with its subtree, and the call still returns
    // TRUE. The inner calls do not redraw, so the layout is updated once, at the end.
    if (Expand(pNode->GetHandle(), TVE_EXPAND, FALSE)) {
        for (KRXTreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextSibling())
            ExpandAll(HandleOf(p), FALSE);
    }
    if (bRedraw)
        UpdateLayout(TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::CollapseAll(HTREEITEM hItem, BOOL bRedraw)
{
    _Node* pNode = NodeOf(hItem);
    // An item that is already collapsed ends the descent, so open items beneath it keep their
    // state.
    if (pNode == nullptr || pNode->GetFirstChild() == nullptr || !pNode->IsExpanded())
        return FALSE;
    CRect before;
    GetViewRect(&before);
    // The children close before their parent, so opening the parent later shows them collapsed.
    for (KRXTreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextSibling())
        CollapseAll(HandleOf(p), FALSE);
    Expand(pNode->GetHandle(), TVE_COLLAPSE, FALSE);
    if (bRedraw && m_hWnd != nullptr) {
        RecalcLayout();
        CRect after;
        GetViewRect(&after);
        const int nRow = RowOfItem(pNode);
        if (before == after && nRow >= 0)
            KRXListView::RedrawItem(nRow, FALSE, TRUE, TRUE, FALSE);
        else
            Invalidate();
    }
    return TRUE;
}

// Returns the focused item even when the expansion was refused.
HTREEITEM KRXTreeBaseV::ExpandCaret(UINT nCode)
{
    _Node* pNode = ItemOfRow(m_nFocusItem);
    if (pNode == nullptr)
        return nullptr;
    Expand(pNode->GetHandle(), nCode, TRUE);
    return pNode->GetHandle();
}

BOOL KRXTreeBaseV::EnsureVisible(HTREEITEM hItem, BOOL bWithParent)
{
    if (hItem == nullptr)
        return FALSE;
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pNode == m_pRoot)
        return FALSE;
    if (RowOfItem(pNode) < 0) {
        // Ancestors open from the nearest upwards. An inner one has no row yet and just gets its
        // flag; opening the outermost closed one then inserts the rows of the whole open path. A
        // refusal on the way ends the call, with the ancestors opened so far left open.
        for (KRXTreeNode* p = pNode->GetParent(); p != nullptr && p != m_pRoot; p = p->GetParent()) {
            if (!p->IsExpanded() && !Expand(HandleOf(p), TVE_EXPAND, FALSE))
                return FALSE;
        }
        SyncRows();
        UpdateLayout(TRUE);
    }
    const int nRow = RowOfItem(pNode);
    if (nRow < 0)
        return FALSE;
    if (bWithParent) {
        // A top-level item has no parent row, so the range is the item alone.
        const int nParentRow = RowOfItem(AsNode(pNode->GetParent()));
        return KRXListView::EnsureRangeVisible(nParentRow >= 0 ? nParentRow : nRow, nRow);
    }
    return KRXListView::EnsureVisible(nRow);
}

// ---- Selection ----------------------------------------------------------------------------

BOOL KRXTreeBaseV::Select(HTREEITEM hItem, UINT nCode)
{
    // Null clears the drop highlight and must be handled first, because EnsureVisible rejects a
    // null item.
    if (nCode == TVGN_DROPHILITE && hItem == nullptr)
        return SelectDropTarget(nullptr, FALSE);
    // This may open ancestors, and they stay open even when the owner refuses the selection below.
    if (!EnsureVisible(hItem, FALSE))
        return FALSE;
    _Node* pNode = NodeOf(hItem);
    const int nRow = RowOfItem(pNode);
    switch (nCode) {
    case TVGN_CARET: {
        _Node* pOld = ItemOfRow(m_nFocusItem);
        if (SendTreeNotify(TVN_SELCHANGINGA, TVC_UNKNOWN, pOld, pNode) == 1)
            return FALSE;
        if (!SetFocusItem(nRow, TRUE))
            return FALSE;
        SendTreeNotify(TVN_SELCHANGEDA, TVC_UNKNOWN, pOld, pNode);
        return TRUE;
    }
    case TVGN_DROPHILITE:
        return SelectDropTarget(hItem, TRUE);
    case TVGN_FIRSTVISIBLE:
        return SetTopIndex(nRow);
    default:
        return FALSE;
    }
}

BOOL KRXTreeBaseV::SelectItem(HTREEITEM hItem)
{
    return Select(hItem, TVGN_CARET);
}

BOOL KRXTreeBaseV::SelectDropTarget(HTREEITEM hItem)
{
    return Select(hItem, TVGN_DROPHILITE);
}

BOOL KRXTreeBaseV::SelectSetFirstVisible(HTREEITEM hItem)
{
    return Select(hItem, TVGN_FIRSTVISIBLE);
}

BOOL KRXTreeBaseV::SelectDropTarget(HTREEITEM hItem, BOOL bEnsureVisible)
{
    if (hItem == nullptr) {
        SetDropHighlightItem(-1);
        if (m_nAutoExpandTimer != 0 && m_hWnd != nullptr)
            KillTimer(KRX_TREE_TIMER_AUTOEXPAND);
        m_nAutoExpandTimer = 0;
        return TRUE;
    }
    if (bEnsureVisible)
        EnsureVisible(hItem, FALSE);
    // The row is looked up after EnsureVisible, which may have inserted rows.
    const int nRow = RowOfItem(NodeOf(hItem));
    if (nRow < 0)
        return FALSE;
    // Staying over the same row does not restart the timer, so the delay before the automatic
    // expansion counts from the moment the target changed.
    const BOOL bChanged = nRow != m_nDropHighlightItem;
    if (bChanged && HasLabelTips())
        m_pTip->Hide();
    SetDropHighlightItem(nRow);
    if ((m_dwTreeExStyle & KTX_AUTOEXPAND) != 0 && bChanged && m_hWnd != nullptr) {
        if (m_nAutoExpandTimer != 0)
            KillTimer(KRX_TREE_TIMER_AUTOEXPAND);
        m_nAutoExpandTimer = SetTimer(KRX_TREE_TIMER_AUTOEXPAND, m_nAutoExpandDelay, nullptr);
    }
    return TRUE;
}

BOOL KRXTreeBaseV::AddToSelection(HTREEITEM hItem)
{
    if (!EnsureVisible(hItem, FALSE))
        return FALSE;
    _Node* pNode = NodeOf(hItem);
    _Node* pOld = ItemOfRow(m_nFocusItem);
    if (SendTreeNotify(TVN_SELCHANGINGA, TVC_UNKNOWN, pOld, pNode) == 1)
        return FALSE;
    const BOOL bResult = KRXListView::SelectItem(RowOfItem(pNode), TRUE);
    if (bResult)
        SendTreeNotify(TVN_SELCHANGEDA, TVC_UNKNOWN, pOld, pNode);
    // Without multiple selection the call ends as an ordinary caret selection.
    if ((m_dwTreeExStyle & KTX_MULTISELECT) != 0)
        return bResult;
    return Select(hItem, TVGN_CARET);
}

BOOL KRXTreeBaseV::SelectRange(HTREEITEM hFirst, HTREEITEM hLast, BOOL bSelect)
{
    const int nFirst = RowOfItem(NodeOf(hFirst));
    const int nLast = RowOfItem(NodeOf(hLast));
    // Both ends need a row; collapsed parents are not opened for them.
    if (nFirst < 0 || nLast < 0)
        return FALSE;
    KRXListView::SelectRange(nFirst, nLast, bSelect);
    return TRUE;
}

BOOL KRXTreeBaseV::SelectSubtree(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pNode->GetFirstChild() == nullptr)
        return FALSE;
    const int nRow = RowOfItem(pNode);
    if (nRow < 0)
        return FALSE;
    // Covers the item and its descendants that have rows: an item in row 2 with three such rows
    // selects 2 to 5. Children under a collapsed item are left out.
    int nLast = nRow;
    while (pNode->IsAncestorOf(ItemOfRow(nLast + 1)))
        ++nLast;
    KRXListView::SelectRange(nRow, nLast, TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::SelectAndScrollTop(HTREEITEM hItem)
{
    if (!Select(hItem, TVGN_CARET))
        return FALSE;
    // Select may have opened ancestors and so moved rows, which is why the row is looked up
    // afterwards.
    return SetTopIndex(RowOfItem(NodeOf(hItem)));
}
