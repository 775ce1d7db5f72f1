// The tree body: sorting children, by label or by the caller's comparison.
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
    // Swapping the operands reverses the order: for a and b it asks about b and a, gets a positive
    // result and so puts b first.
    return s_pSortTree->CompareItems(HandleAt(p2), HandleAt(p1));
}

int KRXTreeBaseV::CompareCallback(const void* p1, const void* p2)
{
    const _Node* pFirst = *static_cast<_Node* const*>(p1);
    const _Node* pSecond = *static_cast<_Node* const*>(p2);
    // The callback sees the items' lParam values, not their handles, and gets the sort record's
    // lParam as its third argument.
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
        // The new stamp makes PrepareSortedChildren rebuild its places, which would otherwise
        // describe the old order. Fewer than two children change nothing and leave the stamp
        // alone.
        NoteOrderChange();
        // qsort is not stable: children that compare equal may end up in any order.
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
        // Each level gets a record naming its own parent, and the caller's record stays unchanged.
        // The copy lives only for this loop pass, so the saved pointer must be back before the
        // pass ends.
        TVSORTCB copy = *pSort;
        copy.hParent = pChild->GetHandle();
        LPTVSORTCB pSaved = s_pSortRecord;
        s_pSortRecord = &copy;
        SortNodes(pChild, TRUE, pfnCompare, &copy);
        s_pSortRecord = pSaved;
    }
}

// Sorting moves the same displayed nodes about, so the number of rows below the parent stays the
// same; each row from nStart on is given the next node in pre-order.
void KRXTreeBaseV::RepointRows(_Node* pParent)
{
    // A parent at row 4 has its first child at row 5. For a parent without a row RowOfItem gives
    // -1, nStart becomes 0 and there are no rows to re-point.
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
                // A hidden child takes no row, and its whole subtree is passed over with it.
                if ((pChild->m_dwFlags & KRX_TREE_FLAG_HIDDEN) != 0)
                    continue;
                pTree->SetNodeOfRow(nNext++, pChild);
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
        // A row without a node left a null handle in the memo, and NodeOf would take null for the
        // root.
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
    // Children of a collapsed item have no rows. One walk also covers the deeper levels of a
    // recursive sort.
    if (pNode->IsExpanded())
        RepointRows(pNode);

    RestoreSelection(memo);
    return TRUE;
}

BOOL KRXTreeBaseV::SortChildrenCB(LPTVSORTCB pSort, BOOL bRecurse, int)
{
    if (pSort == nullptr || pSort->lpfnCompare == nullptr)
        return FALSE;
    // A null hParent or TVI_ROOT sorts the top level; a handle that is not live in this tree gives
    // FALSE before the selection is touched.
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

    // Comes after RepointRows, so that the handles are looked up in the rows' new order.
    RestoreSelection(memo);
    return TRUE;
}
