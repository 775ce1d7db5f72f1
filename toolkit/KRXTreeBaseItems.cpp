// The tree body: storing and reading item values, through the tree-view
// record and through the list record of a row.
#include "KRXTreeBaseV.h"

namespace {

// The list state bits a tree item shares with its row.
const UINT kRowStateBits = LVIS_CUT | LVIS_DROPHILITED | LVIS_SELECTED | LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK;

// An overlay index of a row or an item stands for all four overlay bits.
UINT WidenOverlay(UINT nBits)
{
    // If one overlay bit is present, the whole field is taken: 0x0102 becomes 0x0F02, while 0x0002
    // stays as it is.
    return (nBits & LVIS_OVERLAYMASK) != 0 ? (nBits | LVIS_OVERLAYMASK) : nBits;
}

} // namespace

// ---- Storing and reading items --------------------------------------------------------

UINT KRXTreeBaseV::StoreItem(_Node* pNode, TVITEMA* pItem, BOOL bNotify)
{
    // The mask picks the fields to write. A field the owner supplies by callback keeps its marker;
    // its bit is collected in nReported instead, so the owner can be told of the new value.
    TVITEMA& node = pNode->m_item;
    const UINT mask = pItem->mask;
    UINT nReported = 0;
    if ((mask & TVIF_CHILDREN) != 0) {
        if (node.cChildren == I_CHILDRENCALLBACK)
            nReported |= TVIF_CHILDREN;
        else
            node.cChildren = pItem->cChildren;
    }
    if ((mask & TVIF_IMAGE) != 0) {
        if (node.iImage == I_IMAGECALLBACK)
            nReported |= TVIF_IMAGE;
        else
            node.iImage = pItem->iImage;
    }
    if ((mask & TVIF_PARAM) != 0)
        node.lParam = pItem->lParam;
    if ((mask & TVIF_SELECTEDIMAGE) != 0) {
        if (node.iSelectedImage == I_IMAGECALLBACK)
            nReported |= TVIF_SELECTEDIMAGE;
        else
            node.iSelectedImage = pItem->iSelectedImage;
    }
    // Bits outside stateMask survive: a stored 0x42 with stateMask 0x22 and state 0x20 becomes
    // 0x60.
    if ((mask & TVIF_STATE) != 0)
        node.state = (node.state & ~pItem->stateMask) | (pItem->state & pItem->stateMask);
    if ((mask & TVIF_TEXT) != 0) {
        // A linked item's label may change its place among its siblings.
        if (pNode->KRXTreeNode::GetParent() != nullptr)
            NoteOrderChange();
        // Unlike the image and child count, a label can be switched to callback here even if it
        // held text; once it is a callback, new text goes to the owner and is not stored.
        if (pItem->pszText == LPSTR_TEXTCALLBACK) {
            pNode->SetLabelCallback();
            nReported |= TVIF_TEXT;
        } else if (pNode->HasCallbackLabel()) {
            nReported |= TVIF_TEXT;
        } else {
            pNode->SetLabelCopy(pItem->pszText);
        }
    }
    if (nReported != 0 && bNotify) {
        // The owner gets a copy whose mask names just the callback fields, so the caller's record
        // keeps its own mask.
        TVITEMA request = *pItem;
        request.mask = nReported;
        NotifySetDispInfo(&request);
    }
    return nReported;
}

BOOL KRXTreeBaseV::GetItem(TVITEMA* pItem, BOOL bCopyText, BOOL bAskCallbacks)
{
    if (pItem == nullptr)
        return FALSE;
    _Node* pNode = NodeOf(pItem->hItem);
    if (pNode == nullptr)
        return FALSE;
    // Stored values are copied first, callback markers included; fields that hold a marker are
    // noted and, if bAskCallbacks is set, requested from the owner in one notification at the end.
    const TVITEMA& node = pNode->m_item;
    const UINT mask = pItem->mask;
    UINT nNoted = 0;
    if ((mask & TVIF_CHILDREN) != 0) {
        pItem->cChildren = node.cChildren;
        if (node.cChildren == I_CHILDRENCALLBACK)
            nNoted |= TVIF_CHILDREN;
    }
    if ((mask & TVIF_IMAGE) != 0) {
        pItem->iImage = node.iImage;
        if (node.iImage == I_IMAGECALLBACK)
            nNoted |= TVIF_IMAGE;
    }
    if ((mask & TVIF_PARAM) != 0)
        pItem->lParam = node.lParam;
    if ((mask & TVIF_SELECTEDIMAGE) != 0) {
        pItem->iSelectedImage = node.iSelectedImage;
        if (node.iSelectedImage == I_IMAGECALLBACK)
            nNoted |= TVIF_SELECTEDIMAGE;
    }
    if ((mask & TVIF_STATE) != 0)
        pItem->state = node.state & pItem->stateMask;
    if ((mask & TVIF_TEXT) != 0) {
        if (pNode->HasCallbackLabel()) {
            // Returning here skips nothing: text is the last field, and without bAskCallbacks the
            // notification below would not be sent.
            if (!bAskCallbacks) {
                pItem->pszText = LPSTR_TEXTCALLBACK;
                return TRUE;
            }
            nNoted |= TVIF_TEXT;
            // The buffer is emptied beforehand, so an owner that leaves the text alone yields an
            // empty string and not leftover bytes.
            if (pItem->pszText != nullptr && pItem->pszText != LPSTR_TEXTCALLBACK && pItem->cchTextMax > 0)
                pItem->pszText[0] = '\0';
        } else if (bCopyText) {
            // The copy is cut to fit with its terminator: with cchTextMax 4, "Label" arrives as
            // "Lab".
            if (pItem->pszText != nullptr && pItem->pszText != LPSTR_TEXTCALLBACK && pItem->cchTextMax > 0)
                lstrcpynA(pItem->pszText, node.pszText != nullptr ? node.pszText : "", pItem->cchTextMax);
        } else {
            // The caller receives the node's own pointer, which may be null. It must not be
            // written through, nor kept past a change of the label or the deletion of the item.
            pItem->pszText = node.pszText;
        }
    }
    if (bAskCallbacks && nNoted != 0) {
        // lParam is filled even if it was not requested, so the owner can recognise its item.
        pItem->lParam = node.lParam;
        // The mask is overwritten with the callback bits and not restored; a caller that needs its
        // original mask must keep it elsewhere.
        pItem->mask = nNoted;
        NotifyGetDispInfo(pItem);
    }
    return TRUE;
}

BOOL KRXTreeBaseV::SetItem(TVITEMA* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    _Node* pNode = NodeOf(pItem->hItem);
    if (pNode == nullptr)
        return FALSE;
    // The old expanded state is kept because StoreItem may change that bit directly; the
    // comparison at the end decides whether rows must be brought in line.
    const BOOL bWasExpanded = pNode->IsExpanded();
    StoreItem(pNode, pItem, TRUE);
    // An item without a row is finished once its values are stored; what follows brings the
    // visible row up to date.
    const int nRow = RowOfItem(pNode);
    if (nRow >= 0) {
        LVITEMA row = {};
        row.iItem = nRow;
        if ((pItem->mask & TVIF_STATE) != 0) {
            // Only bits that mean the same for item and row are passed on; the expanded bit, for
            // one, stays with the item.
            const UINT nBits = WidenOverlay(pItem->stateMask & kRowStateBits);
            if (nBits != 0) {
                row.mask |= LVIF_STATE;
                row.stateMask = nBits;
                row.state = WidenOverlay(pItem->state & nBits) & nBits;
            }
        }
        if ((pItem->mask & TVIF_IMAGE) != 0) {
            row.mask |= LVIF_IMAGE;
            row.iImage = pItem->iImage;
        }
        // The list body is called by name: this class's own LVITEMA version would turn the record
        // back into an item and call this method again.
        if (row.mask != 0 && !KRXListView::SetItem(&row, TRUE))
            return FALSE;
        // These state bits alter how the row looks, so a change in them marks the row for
        // measuring as a change of text or image does.
        const UINT nLook = TVIS_DROPHILITED | TVIS_OVERLAYMASK | TVIS_STATEIMAGEMASK;
        const BOOL bState = (pItem->mask & TVIF_STATE) != 0 && (pItem->stateMask & nLook) != 0;
        // The row being edited is left alone, neither measured again nor repainted here.
        if (((pItem->mask & (TVIF_TEXT | TVIF_IMAGE)) != 0 || bState) && nRow != m_nEditItem) {
            MarkUnmeasured(m_items[nRow]);
            if (m_hWnd != nullptr) {
                const BOOL bNow = (pItem->mask & TVIF_STATE) != 0 && (pItem->stateMask & TVIS_DROPHILITED) != 0;
                KRXListView::RedrawItem(nRow, FALSE, TRUE, FALSE, bNow);
            }
        }
    }
    // The expanded bit written directly: rows follow it, so that they
    // always show exactly the displayed items.
    if (bWasExpanded != pNode->IsExpanded() && pNode != m_pRoot && SyncRows())
        UpdateLayout(TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::SetItem(HTREEITEM hItem, UINT nMask, LPCSTR pszText, int nImage, int nSelectedImage,
                           UINT nState, UINT nStateMask, LPARAM lParam)
{
    // The record starts zeroed and nMask decides what counts, so the short setters below can pass
    // null or 0 for whatever they do not set.
    TVITEMA item = {};
    item.mask = nMask | TVIF_HANDLE;
    item.hItem = hItem;
    item.pszText = const_cast<LPSTR>(pszText);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

BOOL KRXTreeBaseV::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

BOOL KRXTreeBaseV::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

BOOL KRXTreeBaseV::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, (LPARAM)dwData);
}

UINT KRXTreeBaseV::GetItemState(HTREEITEM hItem, UINT nStateMask)
{
    _Node* pNode = NodeOf(hItem);
    // An unknown handle gives 0, the same answer as an item with none of the requested bits set.
    return pNode != nullptr ? pNode->m_item.state & nStateMask : 0;
}

BOOL KRXTreeBaseV::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return FALSE;
    // The stored values are returned unresolved: a callback image comes back as I_IMAGECALLBACK
    // and the owner is not asked. On failure neither reference is touched.
    nImage = pNode->m_item.iImage;
    nSelectedImage = pNode->m_item.iSelectedImage;
    return TRUE;
}

DWORD_PTR KRXTreeBaseV::GetItemData(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    // 0 can mean an unknown item or a stored value of 0.
    return pNode != nullptr ? (DWORD_PTR)pNode->m_item.lParam : 0;
}

CString KRXTreeBaseV::GetItemText(HTREEITEM hItem, int nColumn)
{
    CString strText;
    GetItemText(hItem, strText, nColumn);
    return strText;
}

BOOL KRXTreeBaseV::GetItemText(HTREEITEM hItem, CString& rText, int nColumn)
{
    // Emptying the result first means that an unknown item leaves no old text behind.
    rText.Empty();
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return FALSE;
    if (nColumn == 0) {
        // A stored label is taken whole; only a label the owner supplies
        // goes through the buffer (unless the owner answers with its own).
        char buffer[KRXLIST_TEXT_BUFFER_SIZE];
        buffer[0] = '\0';
        TVITEMA item = {};
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = pNode->GetHandle();
        // The buffer is there for an owner's answer. With bCopyText FALSE, a stored label
        // redirects this pointer to itself, so labels longer than the buffer are not cut.
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        GetItem(&item, FALSE, TRUE);
        if (item.pszText != nullptr && item.pszText != LPSTR_TEXTCALLBACK)
            rText = item.pszText;
        return TRUE;
    }
    // Texts kept by item handle come first and do not depend on a row. Without that store the text
    // is read from the row, and an item that has none gives an empty string, still with TRUE.
    if (m_pColumnTexts != nullptr) {
        rText = m_pColumnTexts->LookupSubItemText(pNode->GetHandle(), nColumn);
        return TRUE;
    }
    const int nRow = RowOfItem(pNode);
    if (nRow >= 0)
        KRXListView::GetItemText(rText, nRow, nColumn);
    return TRUE;
}

int KRXTreeBaseV::SetItemHeight(HTREEITEM hItem, int nHeight)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return 0;
    const int nPrevious = pNode->m_nRowHeight;
    // The height is kept in the node, so it can be set while the item has no row; an existing row
    // is changed at once.
    pNode->m_nRowHeight = nHeight;
    const int nRow = RowOfItem(pNode);
    if (nRow >= 0)
        KRXListView::SetItemHeight(nRow, nHeight);
    return nPrevious;
}


// ---- The list record interface --------------------------------------------------------

BOOL KRXTreeBaseV::SetItem(LVITEMA* pItem, BOOL bRedraw)
{
    if (pItem == nullptr)
        return FALSE;
    // A row's own value is the item it shows: a value written through the
    // row is the item's, and a row without an item takes none.
    const BOOL bParam = (pItem->mask & LVIF_PARAM) != 0;
    _Node* pNode = ItemOfRow(pItem->iItem);
    // A row with no item behind it is left to the list body, unless the record carries a value,
    // which is refused as a whole.
    if (pNode == nullptr)
        return bParam ? FALSE : KRXListView::SetItem(pItem, bRedraw);
    if (pItem->iSubItem != 0) {
        // A cell the row does not have is refused before the item changes.
        LVITEMA cell = *pItem;
        // The value bit is taken out before the list body sees the cell, since the value belongs
        // to the item and is written separately after the cell is accepted.
        cell.mask &= ~(UINT)LVIF_PARAM;
        if (cell.mask != 0 && !KRXListView::SetItem(&cell, bRedraw))
            return FALSE;
        return !bParam || SetItemData(pNode->GetHandle(), (DWORD_PTR)pItem->lParam);
    }
    TVITEMA item = {};
    item.mask = TVIF_HANDLE;
    item.hItem = pNode->GetHandle();
    if ((pItem->mask & LVIF_TEXT) != 0) {
        item.mask |= TVIF_TEXT;
        item.pszText = pItem->pszText;
    }
    if ((pItem->mask & LVIF_IMAGE) != 0) {
        item.mask |= TVIF_IMAGE;
        item.iImage = pItem->iImage;
    }
    if (bParam) {
        item.mask |= TVIF_PARAM;
        item.lParam = pItem->lParam;
    }
    UINT nTreeBits = 0;
    if ((pItem->mask & LVIF_STATE) != 0) {
        // State is split in two: bits shared with the item go through the tree record, the others
        // straight to the list body. For a stateMask of LVIS_SELECTED and LVIS_FOCUSED, the first
        // goes to the item and the second to the row.
        nTreeBits = WidenOverlay(pItem->stateMask & kRowStateBits);
        if (nTreeBits != 0) {
            item.mask |= TVIF_STATE;
            item.stateMask = nTreeBits;
            item.state = WidenOverlay(pItem->state & nTreeBits) & nTreeBits;
        }
    }
    BOOL bResult = TRUE;
    // A mask still equal to TVIF_HANDLE means there is nothing to store. Otherwise the tree
    // SetItem stores the values and updates the row as well.
    if (item.mask != TVIF_HANDLE)
        bResult = SetItem(&item);
    LVITEMA rest = *pItem;
    // Text, image and value are already dealt with, so just the state and the LVIF_DI_SETITEM flag
    // remain for the list body.
    rest.mask &= LVIF_STATE | LVIF_DI_SETITEM;
    rest.stateMask &= ~nTreeBits;
    // The list call stands before bResult in the expression, so it runs even if the item part
    // failed; the result is TRUE only if both succeeded.
    if ((rest.mask & LVIF_STATE) != 0 && rest.stateMask != 0)
        bResult = KRXListView::SetItem(&rest, bRedraw) && bResult;
    return bResult;
}

BOOL KRXTreeBaseV::GetItem(LVITEMA* pItem, BOOL bCopyText, BOOL bAskParent)
{
    _Node* pNode = pItem != nullptr ? ItemOfRow(pItem->iItem) : nullptr;
    // A null record or a row without an item is passed on for the list body to answer.
    if (pNode == nullptr)
        return KRXListView::GetItem(pItem, bCopyText, bAskParent);
    // A cell is the list body's; the value it answers is the item's (see
    // GetItemParam), as the one written is.
    if (pItem->iSubItem != 0)
        return KRXListView::GetItem(pItem, bCopyText, bAskParent);
    const BOOL bParam = (pItem->mask & LVIF_PARAM) != 0;
    TVITEMA item = {};
    item.mask = TVIF_HANDLE;
    item.hItem = pNode->GetHandle();
    if ((pItem->mask & LVIF_TEXT) != 0) {
        item.mask |= TVIF_TEXT;
        item.pszText = pItem->pszText;
        item.cchTextMax = pItem->cchTextMax;
    }
    if ((pItem->mask & LVIF_IMAGE) != 0)
        item.mask |= TVIF_IMAGE;
    UINT nTreeBits = 0;
    // The same split as in SetItem: shared bits are read from the item, the remaining ones from
    // the row, and the two are merged below.
    if ((pItem->mask & LVIF_STATE) != 0) {
        nTreeBits = WidenOverlay(pItem->stateMask & kRowStateBits);
        if (nTreeBits != 0) {
            item.mask |= TVIF_STATE;
            item.stateMask = nTreeBits;
        }
    }
    // This call may narrow item.mask to the callback fields, so the tests after it look at
    // pItem->mask.
    if (!GetItem(&item, bCopyText, bAskParent))
        return FALSE;
    if ((pItem->mask & LVIF_TEXT) != 0)
        pItem->pszText = item.pszText;
    if ((pItem->mask & LVIF_IMAGE) != 0)
        pItem->iImage = item.iImage;
    // The value comes from the node, not from the row's record, whose own value field holds the
    // node pointer.
    if (bParam)
        pItem->lParam = pNode->m_item.lParam;
    UINT nState = WidenOverlay(item.state & nTreeBits) & (nTreeBits | LVIS_OVERLAYMASK);
    LVITEMA rest = *pItem;
    rest.mask &= LVIF_STATE;
    rest.stateMask &= ~nTreeBits;
    // The list body is asked only if state bits outside the shared set were requested.
    if (rest.mask != 0 && rest.stateMask != 0) {
        if (!KRXListView::GetItem(&rest, bCopyText, bAskParent))
            return FALSE;
        // The two parts cannot overlap in the request: the shared bits were removed from the
        // stateMask the list body received.
        nState |= rest.state;
    }
    if ((pItem->mask & LVIF_STATE) != 0)
        pItem->state = nState;
    return TRUE;
}

LPARAM KRXTreeBaseV::GetItemParam(KRXListItem* pItem)
{
    if (pItem == nullptr)
        return 0;
    // The row's m_lParam is the pointer to its node, so the owner's value is one step further, in
    // the node's record.
    _Node* pNode = reinterpret_cast<_Node*>(pItem->m_lParam);
    return pNode != nullptr ? pNode->m_item.lParam : 0;
}

UINT KRXTreeBaseV::QueryItemState(int nItem, UINT nMask)
{
    _Node* pNode = ItemOfRow(nItem);
    // State is answered from the item and not from the row's record; a row without an item reports
    // no bits.
    return pNode != nullptr ? pNode->m_item.state & nMask : 0;
}

BOOL KRXTreeBaseV::RowNeedsCallback(int nRow)
{
    _Node* pNode = ItemOfRow(nRow);
    // One callback field among label, child count and the two images is enough to say yes.
    if (pNode != nullptr &&
        (pNode->HasCallbackLabel() || pNode->m_item.cChildren == I_CHILDRENCALLBACK ||
         pNode->m_item.iImage == I_IMAGECALLBACK || pNode->m_item.iSelectedImage == I_IMAGECALLBACK))
        return TRUE;
    // Otherwise the row's own record decides, which also covers a row with no item; a missing
    // record means no callback.
    KRXListItem* pRecord = GetItemRecord(nRow);
    return pRecord != nullptr && KRXListIsCallbackText(pRecord->m_pszText);
}
