// The tree body: navigation between items (the TVGN_* walks), the count of
// items and the check of a handle.
#include "KRXTreeBaseV.h"

// ---- Navigation ---------------------------------------------------------------------------

HTREEITEM KRXTreeBaseV::GetRootItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return nullptr;
    // The internal root is not an item, so asking from it yields the first top-level item.
    if (pNode == m_pRoot)
        return HandleOf(m_pRoot->GetFirstChild());
    // Climbs until the parent is the internal root, which leaves pNode on the top-level ancestor.
    // A top-level item returns itself.
    while (pNode->GetParent() != nullptr && pNode->GetParent() != m_pRoot)
        pNode = AsNode(pNode->GetParent());
    return pNode->GetHandle();
}

HTREEITEM KRXTreeBaseV::GetChildItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    return pNode != nullptr ? HandleOf(pNode->GetFirstChild()) : nullptr;
}

HTREEITEM KRXTreeBaseV::GetNextSiblingItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    return pNode != nullptr ? HandleOf(pNode->GetNextSibling()) : nullptr;
}

HTREEITEM KRXTreeBaseV::GetPrevSiblingItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    return pNode != nullptr ? HandleOf(pNode->GetPrevSibling()) : nullptr;
}

HTREEITEM KRXTreeBaseV::GetParentItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return nullptr;
    // The internal root must not leak out as an item, so a top-level item reports no parent.
    KRXTreeNode* pParent = pNode->GetParent();
    return pParent == m_pRoot ? nullptr : HandleOf(pParent);
}

HTREEITEM KRXTreeBaseV::GetFirstVisibleItem()
{
    return HandleOf(ItemOfRow(m_nTopIndex));
}

// Visible here means having a row, not being scrolled into view. An item at row 4 gives the item
// of row 5; one without a row falls back to NextDisplayed.
HTREEITEM KRXTreeBaseV::GetNextVisibleItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return nullptr;
    const int nRow = RowOfItem(pNode);
    if (nRow >= 0)
        return HandleOf(ItemOfRow(nRow + 1));
    return HandleOf(NextDisplayed(pNode));
}

// The null handle, TVI_ROOT and the internal root have nothing before them and are refused before
// any row is looked up.
HTREEITEM KRXTreeBaseV::GetPrevVisibleItem(HTREEITEM hItem)
{
    if (hItem == nullptr || hItem == TVI_ROOT)
        return nullptr;
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pNode == m_pRoot)
        return nullptr;
    const int nRow = RowOfItem(pNode);
    if (nRow >= 0)
        return HandleOf(ItemOfRow(nRow - 1));
    return HandleOf(PrevDisplayed(pNode));
}

// The selected item is the one on the focus row. With several rows selected it need not be the
// first entry of m_selection.
HTREEITEM KRXTreeBaseV::GetSelectedItem()
{
    return HandleOf(ItemOfRow(m_nFocusItem));
}

HTREEITEM KRXTreeBaseV::GetDropHilightItem()
{
    return HandleOf(ItemOfRow(m_nDropHighlightItem));
}

HTREEITEM KRXTreeBaseV::GetFirstSelectedItem()
{
    return m_selection.GetSize() > 0 ? HandleOf(ItemOfRow(m_selection[0])) : nullptr;
}

// The item itself need not be selected. With rows 2, 5 and 9 selected, an item on row 3 gives row
// 5 and one on row 5 gives row 9. The first greater entry is the nearest one because m_selection
// is taken to be in ascending order.
HTREEITEM KRXTreeBaseV::GetNextSelectedItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return nullptr;
    int nRow = RowOfItem(pNode);
    // An item without a row counts as standing at the displayed item before it. With none before
    // it, -1 lets even row 0 qualify as the next one.
    if (nRow < 0) {
        _Node* pBefore = PrevDisplayed(pNode);
        nRow = pBefore != nullptr ? RowOfItem(pBefore) : -1;
    }
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        if (m_selection[i] > nRow)
            return HandleOf(ItemOfRow(m_selection[i]));
    }
    return nullptr;
}

// Mirror of GetNextSelectedItem, scanning from the end: with rows 2, 5 and 9 selected, an item on
// row 5 gives row 2.
HTREEITEM KRXTreeBaseV::GetPrevSelectedItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return nullptr;
    int nRow = RowOfItem(pNode);
    // Without a row, the search starts from the displayed item after this one. If there is none,
    // the row count is used, one above the last row, so that the last row can still match.
    if (nRow < 0) {
        _Node* pAfter = NextDisplayed(pNode);
        nRow = pAfter != nullptr ? RowOfItem(pAfter) : GetItemCount();
    }
    for (INT_PTR i = m_selection.GetSize() - 1; i >= 0; --i) {
        if (m_selection[i] < nRow)
            return HandleOf(ItemOfRow(m_selection[i]));
    }
    return nullptr;
}

// The codes for the first visible, drop highlight, caret and first selected item ignore hItem. An
// unknown code returns nullptr.
HTREEITEM KRXTreeBaseV::GetNextItem(HTREEITEM hItem, UINT nCode)
{
    switch (nCode) {
    case TVGN_ROOT:
        return GetRootItem(hItem);
    case TVGN_NEXT:
        return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS:
        return GetPrevSiblingItem(hItem);
    case TVGN_PARENT:
        return GetParentItem(hItem);
    case TVGN_CHILD:
        return GetChildItem(hItem);
    case TVGN_FIRSTVISIBLE:
        return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE:
        return GetNextVisibleItem(hItem);
    case TVGN_PREVIOUSVISIBLE:
        return GetPrevVisibleItem(hItem);
    case TVGN_DROPHILITE:
        return GetDropHilightItem();
    case TVGN_CARET:
        return GetSelectedItem();
    case KRX_TVGN_FIRSTSELECTED:
        return GetFirstSelectedItem();
    case KRX_TVGN_NEXTSELECTED:
        return GetNextSelectedItem(hItem);
    case KRX_TVGN_PREVSELECTED:
        return GetPrevSelectedItem(hItem);
    default:
        return nullptr;
    }
}

// A tree without its internal root counts as empty.
UINT KRXTreeBaseV::GetCount()
{
    return m_pRoot != nullptr ? (UINT)m_pRoot->CountFollowing() : 0;
}

BOOL KRXTreeBaseV::ItemHasChildren(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    return pNode != nullptr && pNode->GetFirstChild() != nullptr;
}

// TVI_ROOT is a marker value and not an item, so it is refused before the lookup, and the internal
// root is refused after it.
BOOL KRXTreeBaseV::IsValidItem(HTREEITEM hItem)
{
    if (hItem == nullptr || hItem == TVI_ROOT)
        return FALSE;
    _Node* pNode = NodeOf(hItem);
    return pNode != nullptr && pNode != m_pRoot;
}
