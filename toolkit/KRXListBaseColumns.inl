// The list body: columns. Included by the two files that build the body.

template <class TBase>
KRXListColumn* KRXListBase_T<TBase>::GetColumnRecord(int nColumn)
{
    if (nColumn < 0 || nColumn >= m_columns.GetSize())
        return nullptr;
    return m_columns[nColumn];
}

template <class TBase>
int KRXListBase_T<TBase>::GetColumnCount()
{
    return (int)m_columns.GetSize();
}

template <class TBase>
int KRXListBase_T<TBase>::GetItemColumn()
{
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        if (m_columns[i]->subItem == 0)
            return i;
    }
    return -1;
}

template <class TBase>
void KRXListBase_T<TBase>::PadSubItems(KRXListItem* pItem, INT_PTR nCount)
{
    while (pItem->m_subItems.GetSize() < nCount)
        pItem->m_subItems.Add(new KRXListSubItem);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::AddColumn(const LVCOLUMNA* pColumn)
{
    return InsertColumn(GetColumnCount(), pColumn, TRUE);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::AddColumn(LPCTSTR lpszHeading, int nFormat, int nWidth, int nSubItem, int nImage)
{
    return InsertColumn(GetColumnCount(), lpszHeading, nFormat, nWidth, nSubItem, nImage, TRUE);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::AddColumn(KRXListColumn* pColumn)
{
    return InsertColumn(GetColumnCount(), pColumn, TRUE);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::InsertColumn(int nColumn, const LVCOLUMNA* pColumn, BOOL bRedraw)
{
    if (pColumn == nullptr)
        return FALSE;
    const UINT mask = pColumn->mask;
    return InsertColumn(nColumn, (mask & LVCF_TEXT) != 0 ? pColumn->pszText : nullptr,
                        (mask & LVCF_FMT) != 0 ? pColumn->fmt : 0, (mask & LVCF_WIDTH) != 0 ? pColumn->cx : -1,
                        (mask & LVCF_SUBITEM) != 0 ? pColumn->iSubItem : -1,
                        (mask & LVCF_IMAGE) != 0 ? pColumn->iImage : -1, bRedraw);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::InsertColumn(int nColumn, LPCTSTR lpszHeading, int nFormat, int nWidth, int nSubItem,
                                        int nImage, BOOL bRedraw)
{
    KRXListColumn* pColumn = new KRXListColumn;
    pColumn->heading = lpszHeading != nullptr ? lpszHeading : "";
    pColumn->format = nFormat;
    pColumn->width = nWidth;
    pColumn->subItem = nSubItem;
    pColumn->image = nImage;
    if (!InsertColumn(nColumn, pColumn, bRedraw)) {
        delete pColumn;
        return FALSE;
    }
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::InsertColumn(int nColumn, KRXListColumn* pColumn, BOOL bRedraw)
{
    if (pColumn == nullptr || nColumn < 0)
        return FALSE;
    if (nColumn > GetColumnCount())
        nColumn = GetColumnCount();
    CloseEditAndTip();
    if (nColumn == 0) {
        pColumn->format = 0;
        pColumn->subItem = 0;
    }
    m_columns.InsertAt(nColumn, pColumn);
    if (pColumn->subItem == -1 || pColumn->subItem > m_nSubItemColumns) {
        // A sub-item of its own, at the column's position; the later
        // columns' data move one sub-item on with their sub-item indexes,
        // so each keeps its data under its header.
        pColumn->subItem = nColumn;
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
            KRXListItem* pItem = m_items[i];
            PadSubItems(pItem, nColumn - 1);
            pItem->m_subItems.InsertAt(nColumn - 1, new KRXListSubItem);
        }
        if (pColumn->width == -1)
            pColumn->width = 10;
        ++m_nSubItemColumns;
        for (int i = nColumn + 1; i < GetColumnCount(); ++i) {
            if (m_columns[i]->subItem >= nColumn)
                ++m_columns[i]->subItem;
        }
    }
    if (bRedraw && m_bAutoRedraw && this->m_hWnd != nullptr) {
        if (HasExtendedStyle(KRXLV_EX_FITCOLUMNS))
            FitColumnsToWidth();
        RecalcLayout();
        this->Invalidate();
    }
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::DeleteColumn(int nColumn)
{
    if (nColumn == 0 && GetColumnCount() > 1)
        return FALSE;
    CloseEditAndTip();
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    if (pColumn == nullptr)
        return FALSE;
    const int nSubItem = pColumn->subItem;
    if (nSubItem > 0) {
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
            KRXListItem* pItem = m_items[i];
            if (nSubItem - 1 < pItem->m_subItems.GetSize()) {
                delete pItem->m_subItems[nSubItem - 1];
                pItem->m_subItems.RemoveAt(nSubItem - 1);
            }
        }
    }
    if (!HasExtendedStyle(KRXLV_EX_KEEPWIDTH)) {
        const int nItemColumn = GetItemColumn();
        if (nItemColumn >= 0)
            m_columns[nItemColumn]->width += pColumn->width;
    }
    if (nSubItem > 0 && m_nSubItemColumns > 0)
        --m_nSubItemColumns;
    delete pColumn;
    m_columns.RemoveAt(nColumn);
    if (nSubItem > 0) {
        for (int i = 0; i < GetColumnCount(); ++i) {
            if (m_columns[i]->subItem > nSubItem)
                --m_columns[i]->subItem;
        }
    }
    if (GetColumnCount() == 0)
        DeleteAllItems();
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::DeleteColumn(LPCTSTR lpszHeading)
{
    int nColumn;
    int nSubItem;
    if (!FindColumn(lpszHeading, &nColumn, &nSubItem))
        return FALSE;
    return DeleteColumn(nColumn);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::DeleteAllColumns()
{
    DeleteAllItems();
    for (INT_PTR i = 0; i < m_columns.GetSize(); ++i)
        delete m_columns[i];
    m_columns.RemoveAll();
    m_nSubItemColumns = 0;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::FindColumn(LPCTSTR lpszHeading, int* pColumn, int* pSubItem)
{
    if (lpszHeading == nullptr)
        AfxThrowInvalidArgException();
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (m_columns[i]->heading.Compare(lpszHeading) == 0) {
            if (pColumn != nullptr)
                *pColumn = i;
            if (pSubItem != nullptr)
                *pSubItem = m_columns[i]->subItem;
            return TRUE;
        }
    }
    return FALSE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::HasColumn(LPCTSTR lpszHeading)
{
    return FindColumn(lpszHeading, nullptr, nullptr);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::MoveColumn(int nFrom, int nTo, BOOL bRedraw)
{
    if (nFrom <= 0 || nTo <= 0 || nFrom >= GetColumnCount())
        return FALSE;
    BOOL bClamped = FALSE;
    if (nTo >= GetColumnCount()) {
        nTo = GetColumnCount() - 1;
        bClamped = TRUE;
    }
    CloseEditAndTip();
    KRXListColumn* pColumn = m_columns[nFrom];
    m_columns.RemoveAt(nFrom);
    const int nPosition = (nFrom < nTo && !bClamped) ? nTo - 1 : nTo;
    m_columns.InsertAt(nPosition, pColumn);
    // Every column from 1 on takes its position as its sub-item index; the
    // cells go with their columns.
    std::vector<int> oldSubItems(GetColumnCount());
    for (int i = 1; i < GetColumnCount(); ++i) {
        oldSubItems[i] = m_columns[i]->subItem;
        m_columns[i]->subItem = i;
    }
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        ReorderSubItems(m_items[i], oldSubItems);
    OnColumnMoved(nFrom, nPosition);
    if (bRedraw && this->m_hWnd != nullptr) {
        RecalcLayout();
        this->Invalidate();
    }
    return TRUE;
}

template <class TBase>
void KRXListBase_T<TBase>::ReorderSubItems(KRXListItem* pItem, const std::vector<int>& oldSubItems)
{
    const int nCells = std::max((int)oldSubItems.size() - 1, 0);
    PadSubItems(pItem, nCells);
    CTypedPtrArray<CPtrArray, KRXListSubItem*>& subItems = pItem->m_subItems;
    std::vector<KRXListSubItem*> old(nCells);
    for (int i = 0; i < nCells; ++i)
        old[i] = subItems[i];
    std::vector<bool> taken(nCells, false);
    for (int i = 0; i < nCells; ++i) {
        const int nOld = oldSubItems[i + 1] - 1;
        if (nOld >= 0 && nOld < nCells && !taken[nOld]) {
            subItems[i] = old[nOld];
            taken[nOld] = true;
            continue;
        }
        // A column that shared its cell with another gets a copy of it; one
        // that had no cell of its own gets a new one.
        KRXListSubItem* pCell = new KRXListSubItem;
        if (nOld >= 0 && nOld < nCells) {
            KRXListFreeText(pCell->m_pszText);
            pCell->m_pszText = KRXListCopyText(old[nOld]->m_pszText);
        }
        subItems[i] = pCell;
    }
    for (int i = 0; i < nCells; ++i) {
        if (!taken[i])
            delete old[i];
    }
}

template <class TBase>
void KRXListBase_T<TBase>::OnColumnMoved(int, int)
{
}

template <class TBase>
BOOL KRXListBase_T<TBase>::GetColumn(int nColumn, LVCOLUMNA* pInfo)
{
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    if (pColumn == nullptr || pInfo == nullptr)
        return FALSE;
    if ((pInfo->mask & LVCF_TEXT) != 0 && pInfo->pszText != nullptr && pInfo->cchTextMax > 0)
        lstrcpynA(pInfo->pszText, pColumn->heading, pInfo->cchTextMax);
    if ((pInfo->mask & LVCF_FMT) != 0)
        pInfo->fmt = pColumn->format;
    if ((pInfo->mask & LVCF_SUBITEM) != 0)
        pInfo->iSubItem = pColumn->subItem;
    if ((pInfo->mask & LVCF_WIDTH) != 0)
        pInfo->cx = pColumn->width;
    if ((pInfo->mask & LVCF_IMAGE) != 0)
        pInfo->iImage = pColumn->image;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetColumn(int nColumn, const LVCOLUMNA* pInfo, BOOL bRedraw)
{
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    if (pColumn == nullptr || pInfo == nullptr)
        return FALSE;
    if ((pInfo->mask & LVCF_TEXT) != 0)
        pColumn->heading = pInfo->pszText != nullptr ? pInfo->pszText : "";
    if ((pInfo->mask & LVCF_FMT) != 0)
        pColumn->format = pInfo->fmt;
    if ((pInfo->mask & LVCF_SUBITEM) != 0)
        pColumn->subItem = pInfo->iSubItem;
    if ((pInfo->mask & LVCF_WIDTH) != 0)
        pColumn->width = pInfo->cx;
    if (bRedraw && this->m_hWnd != nullptr) {
        RecalcLayout();
        if (HasExtendedStyle(KRXLV_EX_FITCOLUMNS))
            FitColumnsToWidth();
        this->Invalidate();
    }
    return TRUE;
}

template <class TBase>
int KRXListBase_T<TBase>::GetColumnLeft(int nColumn)
{
    int x = -m_ptScrollOrigin.x;
    for (int i = 0; i < nColumn && i < GetColumnCount(); ++i)
        x += m_columns[i]->width;
    return x;
}

template <class TBase>
int KRXListBase_T<TBase>::GetColumnRight(int nColumn)
{
    return GetColumnLeft(nColumn) + GetColumnWidth(nColumn);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetColumnWidth(int nColumn, int nWidth)
{
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    if (pColumn == nullptr)
        return FALSE;
    pColumn->width = nWidth;
    if (LabelsWrap())
        InvalidateItemSizes();
    return TRUE;
}

template <class TBase>
int KRXListBase_T<TBase>::GetColumnWidth(int nColumn)
{
    if (GetColumnCount() == 0) {
        CRect view;
        GetViewRect(&view);
        return view.Width();
    }
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    return pColumn != nullptr ? pColumn->width : 0;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetColumnFormat(int nColumn, int nFormat)
{
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    if (pColumn == nullptr)
        return FALSE;
    pColumn->format = nFormat;
    return TRUE;
}

template <class TBase>
int KRXListBase_T<TBase>::GetColumnFormat(int nColumn)
{
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    return pColumn != nullptr ? pColumn->format : 0;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetColumnHeading(int nColumn, LPCTSTR lpszHeading)
{
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    if (pColumn == nullptr)
        return FALSE;
    pColumn->heading = lpszHeading != nullptr ? lpszHeading : "";
    return TRUE;
}

template <class TBase>
CString KRXListBase_T<TBase>::GetColumnHeading(int nColumn)
{
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    return pColumn != nullptr ? pColumn->heading : CString();
}

template <class TBase>
int KRXListBase_T<TBase>::GetColumnImage(int nColumn)
{
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    return pColumn != nullptr ? pColumn->image : -1;
}

template <class TBase>
KRXListColumn* KRXListBase_T<TBase>::SetColumnImage(int nColumn, int nImage)
{
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    if (pColumn != nullptr)
        pColumn->image = nImage;
    return pColumn;
}

template <class TBase>
int KRXListBase_T<TBase>::GetSubItemColumnCount()
{
    return m_nSubItemColumns;
}

template <class TBase>
void KRXListBase_T<TBase>::FitColumnsToWidth()
{
    const int nItemColumn = [this] {
        for (int i = GetColumnCount() - 1; i >= 0; --i) {
            if (m_columns[i]->subItem == 0)
                return i;
        }
        return -1;
    }();
    if (nItemColumn < 0)
        return;
    CRect view;
    GetViewRect(&view);
    const int nViewWidth = view.Width();
    int nOthers = 0;
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (i != nItemColumn)
            nOthers += m_columns[i]->width;
    }
    m_columns[nItemColumn]->width = nViewWidth - nOthers;
    if (GetColumnCount() + 19 >= nViewWidth || m_columns[nItemColumn]->width > 19)
        return;
    m_columns[nItemColumn]->width = 20;
    const int nRest = nViewWidth - 20;
    int nLast = GetColumnCount() - 1;
    if (nLast == nItemColumn)
        --nLast;
    if (nLast < 0 || nOthers <= 0)
        return;
    int nGiven = 0;
    for (int i = 0; i < nLast; ++i) {
        if (i == nItemColumn)
            continue;
        const int nShare = (int)((long long)m_columns[i]->width * nRest / nOthers);
        m_columns[i]->width = nShare;
        nGiven += nShare;
    }
    m_columns[nLast]->width = nRest - nGiven;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::FitSingleColumn()
{
    if (GetColumnCount() == 1 || HasExtendedStyle(KRXLV_EX_FITCOLUMNS)) {
        FitColumnsToWidth();
        return TRUE;
    }
    return FALSE;
}
