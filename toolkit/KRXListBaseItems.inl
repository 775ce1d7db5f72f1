// The list body: items, their states, the selection and the image lists.
// Included by the two files that build the body.

template <class TBase>
KRXListItem* KRXListBase_T<TBase>::GetItemRecord(int nItem)
{
    return IsValidItem(nItem) ? m_items[nItem] : nullptr;
}

template <class TBase>
int KRXListBase_T<TBase>::GetItemCount()
{
    return (int)m_items.GetSize();
}

template <class TBase>
LPARAM KRXListBase_T<TBase>::GetItemParam(KRXListItem* pItem)
{
    return pItem != nullptr ? pItem->m_lParam : 0;
}

template <class TBase>
void KRXListBase_T<TBase>::MarkUnmeasured(KRXListItem* pItem)
{
    pItem->m_bDirty = TRUE;
    pItem->m_nRowHeight = -1;
}

// ---- The selection array ---------------------------------------------------------------

template <class TBase>
BOOL KRXListBase_T<TBase>::FindSelected(int nItem, INT_PTR* pPosition) const
{
    INT_PTR nLow = 0;
    INT_PTR nHigh = m_selection.GetSize();
    while (nHigh - nLow > 6) {
        const INT_PTR nMiddle = (nLow + nHigh) / 2;
        if (m_selection[nMiddle] < nItem)
            nLow = nMiddle + 1;
        else
            nHigh = nMiddle + 1;
    }
    INT_PTR nPosition = nLow;
    while (nPosition < m_selection.GetSize() && m_selection[nPosition] < nItem)
        ++nPosition;
    *pPosition = nPosition;
    return nPosition < m_selection.GetSize() && m_selection[nPosition] == nItem;
}

template <class TBase>
void KRXListBase_T<TBase>::AddSelected(int nItem)
{
    const INT_PTR nSize = m_selection.GetSize();
    if (nSize == 0 || m_selection[nSize - 1] < nItem) {
        m_selection.Add(nItem);
        return;
    }
    INT_PTR nPosition;
    if (!FindSelected(nItem, &nPosition))
        m_selection.InsertAt(nPosition, nItem);
}

template <class TBase>
void KRXListBase_T<TBase>::RemoveSelected(int nItem)
{
    INT_PTR nPosition;
    if (FindSelected(nItem, &nPosition))
        m_selection.RemoveAt(nPosition);
}

template <class TBase>
int KRXListBase_T<TBase>::GetSelectedCount()
{
    return (int)m_selection.GetSize();
}

// ---- Records ------------------------------------------------------------------------

template <class TBase>
void KRXListBase_T<TBase>::AddSubItems(KRXListItem* pItem)
{
    PadSubItems(pItem, m_nSubItemColumns);
}

template <class TBase>
void KRXListBase_T<TBase>::RemoveSubItems(KRXListItem* pItem)
{
    for (INT_PTR i = 0; i < pItem->m_subItems.GetSize(); ++i)
        delete pItem->m_subItems[i];
    pItem->m_subItems.RemoveAll();
}

template <class TBase>
int KRXListBase_T<TBase>::InitNewItem(KRXListItem*)
{
    return 0;
}

template <class TBase>
KRXListItem* KRXListBase_T<TBase>::NewItem()
{
    KRXListItem* pItem = new KRXListItem;
    AddSubItems(pItem);
    if (InitNewItem(pItem) == -1) {
        delete pItem;
        return nullptr;
    }
    return pItem;
}

template <class TBase>
int KRXListBase_T<TBase>::InsertItemRecord(int nItem, KRXListItem* pItem)
{
    if (pItem == nullptr || nItem < 0)
        return -1;
    // Past the end appends: the array must not grow empty places.
    if (nItem > GetItemCount())
        nItem = GetItemCount();
    m_items.InsertAt(nItem, pItem);
    if (m_nFocusItem >= nItem)
        ++m_nFocusItem;
    if (m_nDropHighlightItem >= nItem)
        ++m_nDropHighlightItem;
    if (m_nAnchorItem >= nItem)
        ++m_nAnchorItem;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        if (m_selection[i] >= nItem)
            ++m_selection[i];
    }
    if (m_nFocusItem == -1)
        SetFocusItem(0, FALSE);
    PadSubItems(pItem, std::max<INT_PTR>(m_nSubItemColumns, GetColumnCount() - 1));
    return nItem;
}

template <class TBase>
int KRXListBase_T<TBase>::InsertItem(LVITEMA* pItem)
{
    if (pItem == nullptr)
        return -1;
    KRXListItem* pRecord = NewItem();
    if (pRecord == nullptr)
        return -1;
    const int nItem = InsertItemRecord(pItem->iItem, pRecord);
    if (nItem < 0) {
        delete pRecord;
        return -1;
    }
    LVITEMA request = *pItem;
    request.iItem = nItem;
    request.iSubItem = 0;
    SetItem(&request, m_bAutoRedraw);
    if (m_bAutoRedraw && this->m_hWnd != nullptr) {
        // The rows from the new one down move; nothing shown moves when it
        // lands below the view.
        RedrawItem(std::max(nItem, m_nTopIndex), FALSE, TRUE, TRUE, FALSE);
        SyncScrollBars(TRUE);
    }
    return nItem;
}

template <class TBase>
int KRXListBase_T<TBase>::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask,
                                     int nImage, LPARAM lParam)
{
    LVITEMA item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

template <class TBase>
int KRXListBase_T<TBase>::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

template <class TBase>
int KRXListBase_T<TBase>::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

template <class TBase>
int KRXListBase_T<TBase>::InsertItemAfter(KRXListItem* pAfter, LVITEMA* pItem)
{
    if (pItem == nullptr)
        return -1;
    if (pAfter == nullptr) {
        pItem->iItem = 0;
    } else {
        for (int i = 0; i < GetItemCount(); ++i) {
            if (m_items[i] == pAfter) {
                pItem->iItem = i + 1;
                break;
            }
        }
    }
    return InsertItem(pItem);
}

template <class TBase>
int KRXListBase_T<TBase>::InsertItemBefore(KRXListItem* pBefore, LVITEMA* pItem)
{
    if (pItem == nullptr)
        return -1;
    if (pBefore == nullptr) {
        pItem->iItem = 0;
    } else {
        for (int i = 0; i < GetItemCount(); ++i) {
            if (m_items[i] == pBefore) {
                pItem->iItem = i;
                break;
            }
        }
    }
    return InsertItem(pItem);
}

// ---- Setting and getting -------------------------------------------------------------

namespace krxlist_detail {

// Stores a new text into a text slot that may be the parent's; answers
// TRUE when the parent keeps supplying it.
inline BOOL StoreText(LPSTR& rSlot, LPCSTR lpszText, BOOL bSetItem)
{
    if (KRXListIsCallbackText(lpszText)) {
        KRXListFreeText(rSlot);
        rSlot = LPSTR_TEXTCALLBACK;
        return TRUE;
    }
    if (KRXListIsCallbackText(rSlot) && !bSetItem)
        return TRUE;
    LPSTR pCopy = KRXListCopyText(lpszText);
    KRXListFreeText(rSlot);
    rSlot = pCopy;
    return FALSE;
}

// The text slot of the item (sub-item 0) or of one of its sub-items; null
// for a sub-item index the item has no cell for.
inline LPSTR* TextSlot(KRXListItem* pRecord, int nSubItem)
{
    if (nSubItem == 0)
        return &pRecord->m_pszText;
    if (nSubItem < 0 || nSubItem - 1 >= pRecord->m_subItems.GetSize())
        return nullptr;
    return &pRecord->m_subItems[nSubItem - 1]->m_pszText;
}

} // namespace krxlist_detail

template <class TBase>
BOOL KRXListBase_T<TBase>::SetItem(LVITEMA* pItem, BOOL bRedraw)
{
    if (pItem == nullptr)
        return FALSE;
    const int nItem = pItem->iItem;
    KRXListItem* pRecord = GetItemRecord(nItem);
    if (pRecord == nullptr)
        return FALSE;
    const UINT mask = pItem->mask;
    const BOOL bSetItem = (mask & LVIF_DI_SETITEM) != 0;
    UINT nCallbacks = 0;

    if ((mask & LVIF_TEXT) != 0) {
        // A text for a cell the item does not have is refused, with nothing changed.
        LPSTR* pSlot = krxlist_detail::TextSlot(pRecord, pItem->iSubItem);
        if (pSlot == nullptr)
            return FALSE;
        const BOOL bStore = pItem->iSubItem > 0 ? bSetItem || !m_bCellsStayCallbacks : bSetItem;
        if (krxlist_detail::StoreText(*pSlot, pItem->pszText, bStore))
            nCallbacks |= LVIF_TEXT;
    }
    if ((mask & LVIF_IMAGE) != 0) {
        if (pRecord->m_nImage == I_IMAGECALLBACK && !bSetItem)
            nCallbacks |= LVIF_IMAGE;
        else
            pRecord->m_nImage = pItem->iImage;
    }

    BOOL bStateChanged = FALSE;
    BOOL bDropChanged = FALSE;
    if ((mask & LVIF_STATE) != 0) {
        const UINT stateMask = pItem->stateMask;
        const UINT state = pItem->state;
        if ((stateMask & LVIS_SELECTED) != 0) {
            INT_PTR nPosition;
            const BOOL bWas = FindSelected(nItem, &nPosition);
            if ((state & LVIS_SELECTED) != 0)
                AddSelected(nItem);
            else
                RemoveSelected(nItem);
            bStateChanged |= bWas != ((state & LVIS_SELECTED) != 0);
        }
        if ((stateMask & LVIS_FOCUSED) != 0) {
            if ((state & LVIS_FOCUSED) != 0) {
                bStateChanged |= m_nFocusItem != nItem;
                m_nFocusItem = nItem;
            } else if (m_nFocusItem == nItem) {
                m_nFocusItem = -1;
                bStateChanged = TRUE;
            }
        }
        if ((stateMask & LVIS_DROPHILITED) != 0) {
            if ((state & LVIS_DROPHILITED) != 0) {
                bDropChanged = m_nDropHighlightItem != nItem;
                m_nDropHighlightItem = nItem;
            } else if (m_nDropHighlightItem == nItem) {
                m_nDropHighlightItem = -1;
                bDropChanged = TRUE;
            }
        }
        const UINT kept = stateMask & ~(UINT)(LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED);
        const UINT newState = (pRecord->m_nState & ~kept) | (state & kept);
        bStateChanged |= newState != pRecord->m_nState;
        pRecord->m_nState = newState;
    }
    if ((mask & LVIF_PARAM) != 0)
        pRecord->m_lParam = pItem->lParam;

    if (nCallbacks != 0) {
        LVITEMA request = *pItem;
        request.mask = nCallbacks;
        OnSetDispInfo(&request);
    }
    if ((mask & (LVIF_TEXT | LVIF_STATE)) == 0)
        return TRUE;
    if ((mask & LVIF_TEXT) != 0)
        MarkUnmeasured(pRecord);
    if (bRedraw && this->m_hWnd != nullptr && ((mask & LVIF_IMAGE) != 0 || bStateChanged || bDropChanged) &&
        nItem != m_nEditItem)
        RedrawItem(nItem, FALSE, FALSE, FALSE, bDropChanged);
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                                   UINT nStateMask, LPARAM lParam)
{
    LVITEMA item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item, TRUE);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::GetItem(LVITEMA* pItem, BOOL bCopyText, BOOL bAskParent)
{
    if (pItem == nullptr)
        return FALSE;
    const int nItem = pItem->iItem;
    KRXListItem* pRecord = GetItemRecord(nItem);
    if (pRecord == nullptr)
        return FALSE;
    const UINT mask = pItem->mask;
    UINT nCallbacks = 0;

    if ((mask & LVIF_TEXT) != 0) {
        LPSTR* pSlot = krxlist_detail::TextSlot(pRecord, pItem->iSubItem);
        if (pSlot != nullptr) {
            LPSTR pText = *pSlot;
            if (KRXListIsCallbackText(pText)) {
                nCallbacks |= LVIF_TEXT;
                if (!bAskParent)
                    pItem->pszText = LPSTR_TEXTCALLBACK;
                else if (pItem->pszText != nullptr && !KRXListIsCallbackText(pItem->pszText) &&
                         pItem->cchTextMax > 0)
                    pItem->pszText[0] = '\0';
            } else if (bCopyText) {
                if (pItem->pszText != nullptr && !KRXListIsCallbackText(pItem->pszText) && pItem->cchTextMax > 0)
                    lstrcpynA(pItem->pszText, pText != nullptr ? pText : "", pItem->cchTextMax);
            } else {
                pItem->pszText = pText;
            }
        }
    }
    if ((mask & LVIF_IMAGE) != 0) {
        pItem->iImage = pRecord->m_nImage;
        if (pRecord->m_nImage == I_IMAGECALLBACK)
            nCallbacks |= LVIF_IMAGE;
    }
    if ((mask & LVIF_STATE) != 0) {
        if (m_nCallbackMask != 0) {
            pItem->state = 0;
            nCallbacks |= LVIF_STATE;
        } else {
            const UINT stateMask = pItem->stateMask;
            UINT state = pRecord->m_nState & stateMask;
            INT_PTR nPosition;
            if ((stateMask & LVIS_SELECTED) != 0 && FindSelected(nItem, &nPosition))
                state |= LVIS_SELECTED;
            if ((stateMask & LVIS_FOCUSED) != 0 && nItem == m_nFocusItem)
                state |= LVIS_FOCUSED;
            if ((stateMask & LVIS_DROPHILITED) != 0 && nItem == m_nDropHighlightItem)
                state |= LVIS_DROPHILITED;
            pItem->state = state;
        }
    }
    // The row's value as its owner knows it (a tree's row holds its item,
    // whose own value this is).
    if ((mask & LVIF_PARAM) != 0 || nCallbacks != 0)
        pItem->lParam = GetItemParam(pRecord);
    if (bAskParent && nCallbacks != 0) {
        pItem->mask = nCallbacks;
        NotifyGetDispInfo(pItem);
    }
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    item.cchTextMax = KRXListIsCallbackText(lpszText) || lpszText == nullptr ? -1 : lstrlenA(lpszText);
    return SetItem(&item, TRUE);
}

template <class TBase>
int KRXListBase_T<TBase>::GetItemText(int nItem, int nSubItem, LPTSTR lpszBuffer, int nSize)
{
    if (lpszBuffer == nullptr || nSize <= 0)
        return 0;
    lpszBuffer[0] = '\0';
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = lpszBuffer;
    item.cchTextMax = nSize;
    if (!GetItem(&item, TRUE, TRUE))
        return 0;
    // The parent may answer with a text of its own instead of filling the buffer.
    if (item.pszText != lpszBuffer && item.pszText != nullptr && !KRXListIsCallbackText(item.pszText))
        lstrcpynA(lpszBuffer, item.pszText, nSize);
    return lstrlenA(lpszBuffer);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item = {};
    item.mask = LVIF_STATE;
    item.iItem = nItem;
    item.state = nState;
    item.stateMask = nMask;
    return SetItem(&item, TRUE);
}

template <class TBase>
UINT KRXListBase_T<TBase>::GetItemState(int nItem, UINT nMask)
{
    LVITEMA item = {};
    item.mask = LVIF_STATE;
    item.iItem = nItem;
    item.stateMask = nMask;
    if (!GetItem(&item, TRUE, TRUE))
        return 0;
    return item.state & nMask;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetItemData(int nItem, LPARAM lParam)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = lParam;
    return SetItem(&item, TRUE);
}

template <class TBase>
LPARAM KRXListBase_T<TBase>::GetItemData(int nItem)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    if (!GetItem(&item, TRUE, TRUE))
        return 0;
    return item.lParam;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetItemExtendedState(KRXListExState* pRequest, BOOL bRedraw)
{
    if (pRequest == nullptr)
        return FALSE;
    KRXListItem* pRecord = GetItemRecord(pRequest->iItem);
    if (pRecord == nullptr || (pRequest->mask & KRXLV_EXSTATE_APPLY) == 0)
        return FALSE;
    const DWORD dwOld = pRecord->m_dwExtendedState;
    pRecord->m_dwExtendedState = (dwOld & ~pRequest->stateMask) | (pRequest->state & pRequest->stateMask);
    if (!bRedraw || this->m_hWnd == nullptr)
        return TRUE;
    const int nItem = pRequest->iItem;
    if (pRecord->m_dwExtendedState != dwOld)
        RedrawItem(nItem, !HasExtendedStyle(KRXLV_EX_FULLROW), FALSE, FALSE, FALSE);
    MarkUnmeasured(pRecord);
    MeasureItem(nItem, nullptr);
    if (nItem != m_nEditItem)
        RedrawItem(nItem, TRUE, FALSE, FALSE, FALSE);
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::GetItemExtendedState(KRXListExState* pRequest, DWORD* pState, BOOL bAsk)
{
    if (pRequest == nullptr)
        return FALSE;
    KRXListItem* pRecord = GetItemRecord(pRequest->iItem);
    if (pRecord == nullptr || (pRequest->mask & KRXLV_EXSTATE_APPLY) == 0)
        return FALSE;
    if (m_dwExCallbackMask != 0) {
        if (bAsk) {
            pRequest->mask = KRXLV_EXSTATE_APPLY;
            OnGetExtendedState(pRequest);
        }
        if (pState != nullptr)
            *pState = pRequest->state & pRequest->stateMask;
        return TRUE;
    }
    if (pState != nullptr)
        *pState = pRecord->m_dwExtendedState & pRequest->stateMask;
    return TRUE;
}

// ---- Deleting ---------------------------------------------------------------------------

template <class TBase>
BOOL KRXListBase_T<TBase>::DeleteItem(KRXListItem* pItem)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (m_items[i] == pItem)
            return DeleteItem(i, 1);
    }
    return FALSE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::DeleteItem(int nFirst, int nCount)
{
    if (!IsValidItem(nFirst) || nCount <= 0)
        return FALSE;
    nCount = std::min(nCount, GetItemCount() - nFirst);
    if (this->m_hWnd != nullptr)
        RedrawItem(std::max(nFirst - 1, 0), FALSE, TRUE, TRUE, FALSE);
    NotifyDeleteItem(nFirst);
    // The parent may have changed the list while it was told.
    if (!IsValidItem(nFirst))
        return FALSE;
    nCount = std::min(nCount, GetItemCount() - nFirst);
    if (m_nEditItem >= nFirst && m_nEditItem < nFirst + nCount)
        EndLabelEdit(FALSE);
    for (int i = 0; i < nCount; ++i)
        delete m_items[nFirst + i];
    m_items.RemoveAt(nFirst, nCount);
    const int nLast = nFirst + nCount - 1;
    m_nTopIndex = std::min(m_nTopIndex, GetItemCount());

    const auto adjust = [&](int& rIndex) {
        if (rIndex > nFirst || rIndex >= GetItemCount())
            rIndex = rIndex > nLast ? rIndex - nCount : nFirst - 1;
    };
    if (m_nFocusItem != -1)
        adjust(m_nFocusItem);
    if (m_nDropHighlightItem != -1)
        adjust(m_nDropHighlightItem);
    if (m_nAnchorItem != -1)
        adjust(m_nAnchorItem);
    if (m_nEditItem > nLast)
        m_nEditItem -= nCount;
    if (m_nPendingEditItem >= nFirst)
        m_nPendingEditItem = -1;

    for (INT_PTR i = m_selection.GetSize() - 1; i >= 0; --i) {
        if (m_selection[i] > nLast)
            m_selection[i] -= nCount;
        else if (m_selection[i] >= nFirst)
            m_selection.RemoveAt(i);
    }
    if (m_selection.GetSize() == 0 && IsValidItem(m_nFocusItem))
        SetFocusItem(m_nFocusItem, TRUE);
    if (this->m_hWnd != nullptr)
        SyncScrollBars(TRUE);
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::DeleteAllItems()
{
    CancelPendingEdit();
    if (m_nEditItem != -1)
        EndLabelEdit(FALSE);
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items[i];
    m_items.RemoveAll();
    m_selection.RemoveAll();
    m_nFocusItem = -1;
    m_nDropHighlightItem = -1;
    m_nAnchorItem = -1;
    m_nPendingEditItem = -1;
    m_nTopIndex = 0;
    if (this->m_hWnd != nullptr) {
        UpdateScrollBars();
        this->Invalidate();
    }
    return TRUE;
}

// ---- Selection and focus ---------------------------------------------------------------

template <class TBase>
BOOL KRXListBase_T<TBase>::SetFocusItem(int nItem, BOOL bSelect)
{
    if (!IsValidItem(nItem))
        return FALSE;
    if (HasListStyle(LVS_SINGLESEL))
        DeselectAllExcept(nItem);
    if (m_nFocusItem != nItem && IsValidItem(m_nFocusItem))
        SetItemState(m_nFocusItem, 0, LVIS_FOCUSED);
    SetItemState(nItem, LVIS_FOCUSED | (bSelect ? LVIS_SELECTED : 0), LVIS_FOCUSED | LVIS_SELECTED);
    m_nAnchorItem = m_nFocusItem;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::MoveFocus(int nItem)
{
    if (!IsValidItem(nItem))
        return FALSE;
    if (m_nFocusItem != nItem && IsValidItem(m_nFocusItem))
        SetItemState(m_nFocusItem, 0, LVIS_FOCUSED);
    SetItemState(nItem, LVIS_FOCUSED, LVIS_FOCUSED);
    m_nAnchorItem = m_nFocusItem;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SelectItem(int nItem, BOOL bSelect)
{
    if (!IsValidItem(nItem))
        return FALSE;
    if (HasListStyle(LVS_SINGLESEL))
        DeselectAllExcept(nItem);
    return SetItemState(nItem, bSelect ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

template <class TBase>
void KRXListBase_T<TBase>::SelectRange(int nFirst, int nLast, BOOL bSelect)
{
    if (nFirst > nLast)
        std::swap(nFirst, nLast);
    for (int i = nFirst; i <= nLast; ++i)
        SelectItem(i, bSelect);
}

template <class TBase>
void KRXListBase_T<TBase>::DeselectAllExcept(int nItem)
{
    for (INT_PTR i = m_selection.GetSize() - 1; i >= 0; --i) {
        if (i >= m_selection.GetSize())
            continue;
        const int nSelected = m_selection[i];
        if (nSelected != nItem)
            SetItemState(nSelected, 0, LVIS_SELECTED);
    }
}

template <class TBase>
int KRXListBase_T<TBase>::GetFocusItem()
{
    return m_nFocusItem;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetDropHighlightItem(int nItem)
{
    if (nItem == m_nDropHighlightItem)
        return TRUE;
    if (IsValidItem(m_nDropHighlightItem))
        SetItemState(m_nDropHighlightItem, 0, LVIS_DROPHILITED);
    m_nDropHighlightItem = -1;
    if (nItem != -1)
        SetItemState(nItem, LVIS_DROPHILITED, LVIS_DROPHILITED);
    return TRUE;
}

template <class TBase>
int KRXListBase_T<TBase>::GetDropHighlightItem()
{
    return m_nDropHighlightItem;
}

template <class TBase>
UINT KRXListBase_T<TBase>::GetCallbackMask()
{
    return m_nCallbackMask;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetCallbackMask(UINT nMask)
{
    m_nCallbackMask = nMask;
    return TRUE;
}

template <class TBase>
DWORD KRXListBase_T<TBase>::GetExtendedCallbackMask()
{
    return m_dwExCallbackMask;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetExtendedCallbackMask(DWORD dwMask)
{
    m_dwExCallbackMask = dwMask;
    return TRUE;
}

template <class TBase>
int KRXListBase_T<TBase>::GetNextItem(int nStart, UINT nFlags)
{
    const UINT nStates = nFlags & 0xF;
    const BOOL bUpward = (nFlags & (LVNI_ABOVE | LVNI_TOLEFT)) != 0;
    const int nCount = GetItemCount();
    if (nStates != 0) {
        if (bUpward) {
            for (int i = std::min(nStart, nCount) - 1; i >= 0; --i) {
                if (GetItemState(i, nStates) != 0)
                    return i;
            }
        } else {
            for (int i = std::max(nStart + 1, 0); i < nCount; ++i) {
                if (GetItemState(i, nStates) != 0)
                    return i;
            }
        }
        return -1;
    }
    if (bUpward)
        return nStart > 0 && nStart <= nCount ? nStart - 1 : -1;
    return nStart < nCount - 1 ? std::max(nStart + 1, 0) : -1;
}

template <class TBase>
void KRXListBase_T<TBase>::GetViewSize(CSize* pSize, BOOL bMeasure)
{
    pSize->cx = GetTotalWidth(bMeasure);
    pSize->cy = GetItemCount() > 0 ? GetRowsHeight(0, GetItemCount() - 1, TRUE) : 0;
}

// ---- Image lists -----------------------------------------------------------------------

template <class TBase>
CImageList* KRXListBase_T<TBase>::GetImageList(int nType)
{
    if (nType < 0 || nType > 3)
        return nullptr;
    return m_pImageLists[nType];
}

template <class TBase>
CImageList* KRXListBase_T<TBase>::SetImageList(CImageList* pImageList, int nType)
{
    if (nType < 0 || nType > 3)
        return nullptr;
    CImageList* pPrevious = m_pImageLists[nType];
    if (HasListStyle(LVS_SHAREIMAGELISTS)) {
        m_pImageLists[nType] = pImageList;
    } else {
        CImageList* pCopy = nullptr;
        if (pImageList != nullptr && !CopyImageList(pImageList, &pCopy))
            pCopy = nullptr;
        m_pImageLists[nType] = pCopy;
    }
    InvalidateItemSizes();
    return pPrevious;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::CopyImageList(CImageList* pSource, CImageList** ppCopy)
{
    *ppCopy = nullptr;
    if (pSource == nullptr || pSource->GetSafeHandle() == nullptr)
        return FALSE;
    CMemFile file(1024);
    {
        CArchive store(&file, CArchive::store, 4096);
        if (!pSource->Write(&store))
            return FALSE;
        store.Close();
    }
    file.SeekToBegin();
    CArchive load(&file, CArchive::load, 4096);
    CImageList* pCopy = new CImageList;
    if (!pCopy->Read(&load)) {
        delete pCopy;
        return FALSE;
    }
    load.Close();
    *ppCopy = pCopy;
    return TRUE;
}
