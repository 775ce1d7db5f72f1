// The list body: measuring rows, item rectangles, rows and pages, scrolling
// and the list's own scroll bars. Included by the two files that build the
// body.

template <class TBase>
void KRXListBase_T<TBase>::GetBodyClientRect(RECT* pRect)
{
    this->GetClientRect(pRect);
}

template <class TBase>
CDC* KRXListBase_T<TBase>::CreateItemDC(BOOL* pDelete)
{
    *pDelete = TRUE;
    return new CClientDC(this);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::HasOwnBar(int nBar) const
{
    return (m_dwScrollState & (nBar == SB_HORZ ? 0x100000u : 0x200000u)) != 0;
}

template <class TBase>
void KRXListBase_T<TBase>::GetViewRect(RECT* pRect)
{
    if (this->m_hWnd == nullptr)
        return;
    GetBodyClientRect(pRect);
    pRect->top += GetShownHeaderHeight();
    if (HasOwnBar(SB_VERT))
        pRect->right -= s_cxVScroll - 1;
    if (HasOwnBar(SB_HORZ))
        pRect->bottom -= s_cyHScroll - 1;
    pRect->bottom += 1;
}

template <class TBase>
int KRXListBase_T<TBase>::GetRowSpacing()
{
    return 0;
}

template <class TBase>
int KRXListBase_T<TBase>::GetTotalRows()
{
    return GetItemCount();
}

template <class TBase>
void KRXListBase_T<TBase>::InvalidateItemSizes()
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        MarkUnmeasured(m_items[i]);
}

template <class TBase>
void KRXListBase_T<TBase>::RecalcLayout()
{
    InvalidateItemSizes();
    UpdateScrollBars();
}

template <class TBase>
void KRXListBase_T<TBase>::UpdateItem(int nItem)
{
    KRXListItem* pItem = GetItemRecord(nItem);
    if (pItem == nullptr)
        return;
    MarkUnmeasured(pItem);
    RedrawItem(nItem, FALSE, TRUE, FALSE, FALSE);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetItemHeight(int nItem, int nHeight)
{
    KRXListItem* pItem = GetItemRecord(nItem);
    if (pItem == nullptr)
        return FALSE;
    pItem->m_nRowHeight = nHeight;
    return TRUE;
}

// ---- Measuring ----------------------------------------------------------------------

template <class TBase>
KRXListPaintContext* KRXListBase_T<TBase>::NewPaintContext(CDC* pDC)
{
    return new KRXListPaintContext(pDC);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::PreparePaint(KRXListPaintContext* pContext)
{
    LVITEMA& item = pContext->m_item;
    item.mask = LVIF_TEXT | LVIF_STATE;
    item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    item.pszText = m_pszTextBuffer;
    item.cchTextMax = KRXLIST_TEXT_BUFFER_SIZE;
    m_pszTextBuffer[0] = '\0';
    pContext->m_nView = (int)(m_dwListStyle & LVS_TYPEMASK);
    if (!GetItem(&item, FALSE, TRUE))
        return FALSE;
    if ((item.mask & LVIF_DI_SETITEM) != 0)
        SetItem(&item, FALSE);
    PreparePaintBkColor(pContext);
    PreparePaintRowColor(pContext);
    PreparePaintColors(pContext);
    PreparePaintFont(pContext);
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::MeasureItem(int nItem, KRXListPaintContext* pContext)
{
    KRXListItem* pItem = GetItemRecord(nItem);
    if (pItem == nullptr)
        return FALSE;
    BOOL bDeleteDC = FALSE;
    CDC* pDC = nullptr;
    KRXListPaintContext* pOwnContext = nullptr;
    if (pContext == nullptr) {
        if (this->m_hWnd == nullptr)
            return FALSE;
        pDC = CreateItemDC(&bDeleteDC);
        pOwnContext = NewPaintContext(pDC);
        pContext = pOwnContext;
    }
    pContext->m_pItem = pItem;
    pContext->m_item.iItem = nItem;
    const BOOL bResult = MeasureRow(pContext);
    delete pOwnContext;
    if (bDeleteDC)
        delete pDC;
    return bResult;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::MeasureRow(KRXListPaintContext* pContext)
{
    KRXListItem* pItem = pContext->m_pItem;
    if (pItem == nullptr || !pItem->m_bDirty)
        return FALSE;
    if (pItem->m_nRowHeight == -1)
        pItem->m_nRowHeight = 0;
    for (int nColumn = 0; nColumn < GetColumnCount(); ++nColumn) {
        KRXListColumn* pColumn = m_columns[nColumn];
        pContext->m_nColumn = nColumn;
        pContext->m_pColumn = pColumn;
        pContext->m_pSubItem = pColumn->subItem > 0 && pColumn->subItem - 1 < pItem->m_subItems.GetSize()
                                   ? pItem->m_subItems[pColumn->subItem - 1]
                                   : nullptr;
        pContext->m_item.iSubItem = pColumn->subItem;
        if (!PreparePaint(pContext))
            continue;
        int nHeight = 0;
        if (MeasureCell(pContext, &nHeight))
            pItem->m_nRowHeight = std::max(pItem->m_nRowHeight, nHeight);
    }
    pItem->m_bDirty = FALSE;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::GetIconRect(KRXListPaintContext* pContext, RECT* pRect)
{
    ::SetRectEmpty(pRect);
    CImageList* pList = m_pImageLists[pContext->m_nView == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL];
    if (pList == nullptr || pList->GetSafeHandle() == nullptr)
        return FALSE;
    int cx = 0;
    int cy = 0;
    if (!::ImageList_GetIconSize(pList->GetSafeHandle(), &cx, &cy))
        return FALSE;
    ::SetRect(pRect, 2, 2, 2 + cx, 2 + cy);
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::CalcLabelRect(KRXListPaintContext* pContext, RECT* pRect)
{
    CDC* pDC = pContext->m_pDC;
    const LPCSTR pszText = pContext->m_item.pszText != nullptr && !KRXListIsCallbackText(pContext->m_item.pszText)
                               ? pContext->m_item.pszText
                               : "";
    UINT nFormat = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK;
    const int nAlign = pContext->m_pColumn != nullptr ? (pContext->m_pColumn->format & LVCFMT_JUSTIFYMASK) : 0;
    if (nAlign == LVCFMT_RIGHT)
        nFormat |= DT_RIGHT;
    else if (nAlign == LVCFMT_CENTER)
        nFormat |= DT_CENTER;
    int nLength = lstrlenA(pszText);
    if (!LabelsWrap()) {
        const LPCSTR pBreak = std::strchr(pszText, '\n');
        if (pBreak != nullptr)
            nLength = (int)(pBreak - pszText) + 1;
        nFormat |= DT_SINGLELINE;
    }
    CFont* pFont = GetDrawingFont(pContext->m_pFont);
    const HDC hAttrib = pDC->m_hAttribDC != nullptr ? pDC->m_hAttribDC : pDC->m_hDC;
    HGDIOBJ hOldFont = ::SelectObject(hAttrib, pFont->GetSafeHandle());
    ::DrawTextA(hAttrib, pszText, nLength, pRect, nFormat);
    ::SelectObject(hAttrib, hOldFont);
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::MeasureCell(KRXListPaintContext* pContext, int* pHeight)
{
    KRXListItem* pItem = pContext->m_pItem;
    const BOOL bItemColumn = pContext->m_item.iSubItem == 0;
    CRect icon;
    if (bItemColumn) {
        GetIconRect(pContext, &icon);
        pItem->m_rcIcon = icon;
    }
    const int nWidth = GetColumnWidth(pContext->m_nColumn) - icon.Width() - 11;
    CRect label(0, 0, std::max(nWidth, 0), 0);
    CalcLabelRect(pContext, &label);
    const int nLabelWidth = label.Width();
    const int nLabelHeight = label.Height();
    if (icon.IsRectEmpty() || !bItemColumn) {
        label.SetRect(6, 2, 6 + nLabelWidth, 2 + nLabelHeight);
    } else if (pContext->m_nView == LVS_ICON) {
        label.SetRect(8, icon.bottom + 2, 8 + nLabelWidth, icon.bottom + 2 + nLabelHeight);
    } else {
        const int nTop = (icon.Height() - nLabelHeight) / 2;
        label.SetRect(icon.right + 5, nTop, icon.right + 5 + nLabelWidth, nTop + nLabelHeight);
    }
    if (bItemColumn)
        pItem->m_rcLabel = label;
    else if (pContext->m_pSubItem != nullptr)
        pContext->m_pSubItem->m_rcLabel = label;
    if (pContext->m_nView == LVS_ICON)
        *pHeight = nLabelHeight + icon.Height() + 5;
    else
        *pHeight = std::max(icon.Height(), nLabelHeight);
    return TRUE;
}

template <class TBase>
int KRXListBase_T<TBase>::RowExtent(int nItem, BOOL bMeasureDirty)
{
    KRXListItem* pItem = GetItemRecord(nItem);
    if (pItem == nullptr)
        return 0;
    if ((pItem->m_nRowHeight == -1 || (bMeasureDirty && pItem->m_bDirty)) && this->m_hWnd != nullptr)
        MeasureItem(nItem, nullptr);
    return GetRowSpacing() + std::max(pItem->m_nRowHeight, 0);
}

template <class TBase>
int KRXListBase_T<TBase>::GetTotalWidth(BOOL bMeasure)
{
    if (GetColumnCount() >= 2) {
        int nWidth = 0;
        for (int i = 0; i < GetColumnCount(); ++i)
            nWidth += m_columns[i]->width;
        return nWidth;
    }
    CRect view;
    GetViewRect(&view);
    int nWidth = 0;
    if (LabelsWrap()) {
        int y = 0;
        for (int i = m_nTopIndex; i < GetItemCount() && y < view.Height(); ++i) {
            y += RowExtent(i, bMeasure);
            nWidth = std::max<int>(nWidth, m_items[i]->m_rcLabel.right + 5);
        }
    } else {
        for (int i = 0; i < GetItemCount(); ++i) {
            if (bMeasure)
                RowExtent(i, TRUE);
            nWidth = std::max<int>(nWidth, m_items[i]->m_rcLabel.right + 5);
        }
    }
    if (IsReportView())
        nWidth = std::max(nWidth, (int)view.Width());
    return nWidth;
}

// ---- Rectangles ----------------------------------------------------------------------

template <class TBase>
BOOL KRXListBase_T<TBase>::GetRowSpan(int nItem, int* pTop, int* pBottom, BOOL bShownOnly)
{
    if (!IsValidItem(nItem) || nItem < m_nTopIndex)
        return FALSE;
    CRect view;
    GetViewRect(&view);
    int y = view.top;
    for (int i = m_nTopIndex; i < nItem; ++i) {
        if (bShownOnly && y >= view.bottom)
            return FALSE;
        y += RowExtent(i, FALSE);
    }
    if (bShownOnly && y >= view.bottom)
        return FALSE;
    *pTop = y + GetRowSpacing();
    *pBottom = y + RowExtent(nItem, FALSE);
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::GetSubItemRect(int nItem, int nColumn, RECT* pRect, UINT nPart)
{
    KRXListItem* pItem = GetItemRecord(nItem);
    if (pItem == nullptr || this->m_hWnd == nullptr)
        return FALSE;
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    if (pColumn == nullptr && GetColumnCount() > 0)
        return FALSE;
    int nTop;
    int nBottom;
    if (!GetRowSpan(nItem, &nTop, &nBottom))
        return FALSE;
    CRect rect(GetColumnLeft(nColumn), nTop, GetColumnLeft(nColumn) + GetColumnWidth(nColumn), nBottom);
    if (nPart == LVIR_BOUNDS) {
        if (GetColumnCount() <= 1) {
            CRect view;
            GetViewRect(&view);
            rect.right = view.right;
        }
        *pRect = rect;
        return TRUE;
    }
    const int nSubItem = pColumn != nullptr ? pColumn->subItem : 0;
    if (nSubItem > 0) {
        if (nPart != LVIR_LABEL || nSubItem - 1 >= pItem->m_subItems.GetSize())
            return FALSE;
        const CRect label = pItem->m_subItems[nSubItem - 1]->m_rcLabel;
        int nLeft = rect.left + label.left;
        if ((pColumn->format & LVCFMT_JUSTIFYMASK) == 3)
            nLeft = rect.left + rect.Width() / 2 - label.Width() / 2;
        rect.left = nLeft;
        rect.right = nLeft + label.Width();
        *pRect = rect;
        return TRUE;
    }
    if (nPart == LVIR_LABEL) {
        rect.left += pItem->m_rcLabel.left;
        rect.right = rect.left + (pItem->m_rcLabel.right - pItem->m_rcLabel.left);
        *pRect = rect;
        return TRUE;
    }
    if (nPart == LVIR_ICON) {
        const CRect icon = pItem->m_rcIcon;
        ::SetRect(pRect, rect.left + icon.left, nTop + icon.top, rect.left + icon.right, nTop + icon.bottom);
        return TRUE;
    }
    return FALSE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::GetItemRect(int nItem, RECT* pRect, UINT nPart)
{
    const int nColumn = GetItemColumn();
    if (nColumn < 0)
        return FALSE;
    return GetSubItemRect(nItem, nColumn, pRect, nPart);
}

// ---- Rows and pages ---------------------------------------------------------------------

namespace krxlist_detail {

inline int ViewHeight(const RECT& view)
{
    return view.bottom - view.top;
}

} // namespace krxlist_detail

template <class TBase>
int KRXListBase_T<TBase>::GetTopIndex()
{
    return m_nTopIndex;
}

template <class TBase>
int KRXListBase_T<TBase>::GetCountPerPage()
{
    CRect view;
    GetViewRect(&view);
    const int nHeight = krxlist_detail::ViewHeight(view);
    int nCount = 0;
    int y = 0;
    int i = m_nTopIndex;
    for (; i < GetItemCount(); ++i) {
        const int nExtent = RowExtent(i, TRUE);
        if (y + nExtent > nHeight)
            return nCount;
        y += nExtent;
        ++nCount;
    }
    for (i = m_nTopIndex - 1; i >= 0; --i) {
        const int nExtent = RowExtent(i, TRUE);
        if (y + nExtent > nHeight)
            break;
        y += nExtent;
        ++nCount;
    }
    return nCount;
}

template <class TBase>
int KRXListBase_T<TBase>::GetCountAbove()
{
    CRect view;
    GetViewRect(&view);
    const int nHeight = krxlist_detail::ViewHeight(view);
    int nCount = 0;
    int y = 0;
    for (int i = std::min(m_nTopIndex, GetItemCount()) - 1; i >= 0; --i) {
        y += RowExtent(i, TRUE);
        if (y > nHeight)
            break;
        ++nCount;
    }
    return nCount;
}

template <class TBase>
int KRXListBase_T<TBase>::GetLastTopIndex()
{
    CRect view;
    GetViewRect(&view);
    const int nHeight = krxlist_detail::ViewHeight(view);
    int nTop = GetItemCount();
    int y = 0;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        y += RowExtent(i, TRUE);
        if (y > nHeight)
            break;
        nTop = i;
    }
    return std::min(nTop, std::max(GetItemCount() - 1, 0));
}

template <class TBase>
int KRXListBase_T<TBase>::GetLastVisibleIndex(BOOL bMeasure)
{
    CRect view;
    GetViewRect(&view);
    const int nHeight = krxlist_detail::ViewHeight(view);
    int nLast = m_nTopIndex - 1;
    int y = 0;
    for (int i = m_nTopIndex; i < GetItemCount(); ++i) {
        y += RowExtent(i, bMeasure);
        if (y > nHeight)
            break;
        nLast = i;
    }
    return nLast;
}

template <class TBase>
int KRXListBase_T<TBase>::GetIndexBelowPage()
{
    CRect view;
    GetViewRect(&view);
    const int nHeight = krxlist_detail::ViewHeight(view);
    int y = 0;
    int i = m_nTopIndex;
    while (i < GetItemCount() && y < nHeight)
        y += RowExtent(i++, TRUE);
    return i;
}

template <class TBase>
int KRXListBase_T<TBase>::GetIndexAbovePage()
{
    CRect view;
    GetViewRect(&view);
    const int nHeight = krxlist_detail::ViewHeight(view);
    int y = 0;
    int i = std::min(m_nTopIndex, GetItemCount());
    while (i > 0) {
        const int nExtent = RowExtent(i - 1, TRUE);
        if (y + nExtent > nHeight)
            break;
        y += nExtent;
        --i;
    }
    return i;
}

template <class TBase>
int KRXListBase_T<TBase>::GetIndexAtOffset(CPoint point)
{
    int y = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        y += RowExtent(i, FALSE);
        if (y >= point.y)
            return i;
    }
    return -1;
}

template <class TBase>
int KRXListBase_T<TBase>::GetIndexAtOffsetAlt(CPoint point)
{
    return GetIndexAtOffset(point);
}

template <class TBase>
int KRXListBase_T<TBase>::GetIndexFromPoint(CPoint point)
{
    return GetIndexAtOffset(point);
}

template <class TBase>
int KRXListBase_T<TBase>::GetRowsHeight(int nFrom, int nTo, BOOL bInclusive)
{
    const int nSign = nTo < nFrom ? -1 : 1;
    const int nLow = std::max(std::min(nFrom, nTo), 0);
    int nHigh = std::max(nFrom, nTo);
    if (!bInclusive)
        --nHigh;
    nHigh = std::min(nHigh, GetItemCount() - 1);
    int nHeight = 0;
    for (int i = nLow; i <= nHigh; ++i)
        nHeight += RowExtent(i, TRUE);
    return nSign * nHeight;
}

template <class TBase>
int KRXListBase_T<TBase>::CountRowsInHeight(int nHeight, int nStart, BOOL bForward)
{
    int nRows = 0;
    int y = 0;
    for (int i = nStart; IsValidItem(i) && y < nHeight; i += bForward ? 1 : -1) {
        y += RowExtent(i, TRUE);
        ++nRows;
    }
    return nRows;
}

// ---- Scrolling ------------------------------------------------------------------------

template <class TBase>
void KRXListBase_T<TBase>::ScrollVert(int nDelta, BOOL bFromBottom)
{
    if (bFromBottom) {
        const int nLast = GetLastVisibleIndex(TRUE);
        const int nHeight = GetRowsHeight(nLast, nLast + nDelta, TRUE);
        nDelta = CountRowsInHeight(nHeight, m_nTopIndex, TRUE);
    }
    int nTop = std::max(m_nTopIndex + nDelta, 0);
    if (nTop >= GetItemCount() - 1)
        nTop = std::max(GetItemCount() - 1, 0);
    if (nTop == m_nTopIndex)
        return;
    m_nTopIndex = nTop;
    if (this->m_hWnd == nullptr)
        return;
    // The bar's position follows at once (its thumb is drawn by the paint
    // that follows): scroll input that comes first reads it.
    if (m_pVScrollBar != nullptr)
        m_pVScrollBar->SetScrollPos(m_nTopIndex, FALSE);
    this->Invalidate(TRUE);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetTopIndex(int nItem)
{
    ScrollVert(nItem - m_nTopIndex, FALSE);
    if (this->m_hWnd != nullptr)
        UpdateScrollBars();
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::EnsureVisible(int nItem)
{
    if (!IsValidItem(nItem))
        return FALSE;
    const int nLast = GetLastVisibleIndex(TRUE);
    if (nItem == nLast && nLast == GetItemCount() - 1)
        return TRUE;
    if (nItem >= nLast && nLast != -1)
        ScrollVert(nItem - nLast, TRUE);
    else if (nItem <= m_nTopIndex)
        ScrollVert(nItem - m_nTopIndex - 1, FALSE);
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::EnsureRangeVisible(int nFirst, int nLast)
{
    if (nFirst > nLast)
        std::swap(nFirst, nLast);
    if (!IsValidItem(nFirst) || !IsValidItem(nLast))
        return FALSE;
    if (nFirst >= m_nTopIndex && GetLastVisibleIndex(TRUE) >= nLast)
        return TRUE;
    CRect view;
    GetViewRect(&view);
    const int nHeight = krxlist_detail::ViewHeight(view);
    int y = 0;
    for (int i = nFirst; i <= nLast; ++i) {
        const int nExtent = RowExtent(i, TRUE);
        if (y + nExtent > nHeight)
            break;
        y += nExtent;
    }
    int nTop = nFirst;
    while (nTop > 0) {
        const int nExtent = RowExtent(nTop - 1, TRUE);
        if (y + nExtent > nHeight)
            break;
        y += nExtent;
        --nTop;
    }
    ScrollVert(nTop - m_nTopIndex, FALSE);
    return TRUE;
}

template <class TBase>
void KRXListBase_T<TBase>::ScrollHorz(int nDelta)
{
    CRect view;
    GetViewRect(&view);
    const int nMax = std::max(GetTotalWidth(FALSE) - view.Width(), 0);
    m_ptScrollOrigin.x = std::min(std::max<int>(m_ptScrollOrigin.x - nDelta, 0), nMax);
    if (this->m_hWnd == nullptr)
        return;
    if (m_pHScrollBar != nullptr)
        m_pHScrollBar->SetScrollPos(m_ptScrollOrigin.x, TRUE);
    this->Invalidate(FALSE);
}

template <class TBase>
void KRXListBase_T<TBase>::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    CloseEditAndTip();
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    if (m_pVScrollBar == nullptr || !m_pVScrollBar->GetScrollInfo(&info, SIF_ALL))
        return;
    // The rows shown are the position, whatever the bar last painted.
    info.nPos = m_nTopIndex;
    switch (nSBCode) {
    case SB_LINEUP:
        if (info.nPos > 0)
            ScrollVert(-1, FALSE);
        break;
    case SB_LINEDOWN:
        if ((int)info.nPage + info.nPos < info.nMax + 1)
            ScrollVert(1, FALSE);
        break;
    case SB_PAGEUP:
        ScrollVert(-GetCountAbove(), FALSE);
        break;
    case SB_PAGEDOWN:
        ScrollVert(std::min(info.nMax - (int)info.nPage + 1, m_nTopIndex + (int)info.nPage) - m_nTopIndex, FALSE);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ScrollVert(info.nTrackPos - info.nPos, FALSE);
        break;
    case SB_TOP:
        ScrollVert(-info.nPos, FALSE);
        break;
    case SB_BOTTOM:
        if (LabelsWrap()) {
            CRect view;
            GetViewRect(&view);
            const int nHeight = krxlist_detail::ViewHeight(view);
            int nTop = GetItemCount() - 1;
            int y = 0;
            for (int i = GetItemCount() - 1; i >= 0; --i) {
                y += RowExtent(i, TRUE);
                if (y > nHeight)
                    break;
                nTop = i;
            }
            ScrollVert(nTop - m_nTopIndex, FALSE);
        } else {
            ScrollVert(info.nMax - (int)info.nPage - info.nPos + 1, FALSE);
        }
        break;
    default:
        return;
    }
}

template <class TBase>
void KRXListBase_T<TBase>::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    CloseEditAndTip();
    CRect view;
    GetViewRect(&view);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    if (m_pHScrollBar != nullptr)
        m_pHScrollBar->GetScrollInfo(&info, SIF_ALL);
    switch (nSBCode) {
    case SB_LINELEFT:
        ScrollHorz(15);
        break;
    case SB_LINERIGHT:
        ScrollHorz(-15);
        break;
    case SB_PAGELEFT:
        ScrollHorz(view.Width());
        break;
    case SB_PAGERIGHT:
        ScrollHorz(-view.Width());
        break;
    case SB_LEFT:
        ScrollHorz(m_ptScrollOrigin.x);
        break;
    case SB_RIGHT:
        ScrollHorz(-(GetTotalWidth(FALSE) - view.Width()));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ScrollHorz(m_ptScrollOrigin.x - info.nTrackPos);
        break;
    default:
        return;
    }
}

// ---- The list's own scroll bars -------------------------------------------------------

template <class TBase>
CScrollBar* KRXListBase_T<TBase>::CreateScrollBarCtrl(DWORD dwStyle, UINT nID)
{
    CScrollBar* pBar = new CScrollBar;
    if (!pBar->Create(dwStyle, CRect(0, 0, 1, 1), this, nID)) {
        delete pBar;
        return nullptr;
    }
    return pBar;
}

template <class TBase>
void KRXListBase_T<TBase>::ShowScrollBarCtrl(int nBar, BOOL bShow, SCROLLINFO* pInfo)
{
    if (HasListStyle(LVS_NOSCROLL))
        bShow = FALSE;
    if (nBar == SB_BOTH) {
        ShowScrollBarCtrl(SB_HORZ, bShow, nullptr);
        ShowScrollBarCtrl(SB_VERT, bShow, nullptr);
        return;
    }
    if (this->m_hWnd == nullptr)
        return;
    CScrollBar*& pBar = nBar == SB_HORZ ? m_pHScrollBar : m_pVScrollBar;
    if (pBar == nullptr) {
        pBar = CreateScrollBarCtrl(WS_CHILD | WS_VISIBLE | (nBar == SB_HORZ ? SBS_HORZ : SBS_VERT),
                                   nBar == SB_HORZ ? KRXLIST_ID_HSCROLL : KRXLIST_ID_VSCROLL);
        if (pBar == nullptr)
            AfxThrowResourceException();
        // Made visible, as it is made; a bar that is to stay hidden must not
        // sit on the rows.
        if (!HasOwnBar(nBar) && !bShow)
            pBar->ShowWindow(SW_HIDE);
    }
    if (pInfo != nullptr)
        pBar->SetScrollInfo(pInfo, FALSE);
    const DWORD dwBit = nBar == SB_HORZ ? 0x100000u : 0x200000u;
    const DWORD dwOld = m_dwScrollState;
    if (bShow)
        m_dwScrollState |= dwBit;
    else
        m_dwScrollState &= ~dwBit;
    if (dwOld != m_dwScrollState) {
        pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        this->Invalidate();
        this->UpdateWindow();
    }
}

template <class TBase>
void KRXListBase_T<TBase>::UpdateVertScrollBar(int nRows)
{
    CRect before;
    GetViewRect(&before);
    const int nPage = GetCountPerPage();
    if (nRows > nPage) {
        if (nRows - nPage < m_nTopIndex)
            ScrollVert(nRows - nPage - m_nTopIndex, FALSE);
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        info.nMin = 0;
        info.nMax = GetItemCount() - 1;
        info.nPage = (UINT)nPage;
        info.nPos = m_nTopIndex;
        ShowScrollBarCtrl(SB_VERT, TRUE, &info);
    } else {
        ScrollVert(-m_nTopIndex, FALSE);
        ShowScrollBarCtrl(SB_VERT, FALSE, nullptr);
    }
    CRect after;
    GetViewRect(&after);
    if (before.Width() != after.Width() && FitSingleColumn())
        this->Invalidate();
}

template <class TBase>
void KRXListBase_T<TBase>::UpdateHorzScrollBar(int nWidth)
{
    CRect view;
    GetViewRect(&view);
    if (view.Width() >= nWidth) {
        m_ptScrollOrigin.x = 0;
        ShowScrollBarCtrl(SB_HORZ, FALSE, nullptr);
        return;
    }
    if (m_ptScrollOrigin.x > nWidth - view.Width())
        ScrollHorz(m_ptScrollOrigin.x - (nWidth - view.Width()));
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = nWidth;
    info.nPage = (UINT)view.Width();
    info.nPos = m_ptScrollOrigin.x;
    ShowScrollBarCtrl(SB_HORZ, TRUE, &info);
}

template <class TBase>
std::vector<INT_PTR> KRXListBase_T<TBase>::MeasuringInputs()
{
    CRect view;
    GetViewRect(&view);
    std::vector<INT_PTR> inputs = {view.Width(),
                                   (INT_PTR)m_dwListStyle,
                                   (INT_PTR)m_dwExStyle,
                                   m_nDpi,
                                   (INT_PTR)m_pItemFont,
                                   (INT_PTR)m_pImageLists[LVSIL_NORMAL],
                                   (INT_PTR)m_pImageLists[LVSIL_SMALL]};
    for (int i = 0; i < GetColumnCount(); ++i) {
        inputs.push_back(m_columns[i]->width);
        inputs.push_back(m_columns[i]->format);
    }
    return inputs;
}

template <class TBase>
void KRXListBase_T<TBase>::UpdateScrollBars()
{
    SyncScrollBars(FALSE);
}

template <class TBase>
void KRXListBase_T<TBase>::SyncScrollBars(BOOL bKeepHeights)
{
    if (this->m_hWnd == nullptr)
        return;
    UpdateVertScrollBar(GetTotalRows());
    if (LabelsWrap()) {
        // Measuring the rows in view again costs more than the rest of an
        // insertion: it is skipped when it would give the same heights.
        std::vector<INT_PTR> inputs = MeasuringInputs();
        if (!bKeepHeights || inputs != m_measuredWith)
            InvalidateItemSizes();
        m_measuredWith = std::move(inputs);
    }
    UpdateHorzScrollBar(GetTotalWidth(FALSE));
    UpdateVertScrollBar(GetTotalRows());
    LayoutScrollBars();
}

template <class TBase>
void KRXListBase_T<TBase>::LayoutScrollBars()
{
    if (this->m_hWnd == nullptr || (m_pHScrollBar == nullptr && m_pVScrollBar == nullptr))
        return;
    CRect view;
    GetViewRect(&view);
    CRect client;
    GetBodyClientRect(&client);
    // Rows are added and removed far more often than the bars move: a batch
    // is opened only for a bar whose placement differs.
    struct Move {
        CScrollBar* pBar;
        CRect target;
    };
    Move moves[2];
    int nMoves = 0;
    const auto check = [&](CScrollBar* pBar, const CRect& target) {
        if (pBar == nullptr)
            return;
        CRect current;
        pBar->GetWindowRect(&current);
        this->ScreenToClient(&current);
        if (current != target)
            moves[nMoves++] = {pBar, target};
    };
    check(m_pHScrollBar, CRect(CPoint(view.left, view.bottom - 1), CSize(view.Width() + 1, s_cyHScroll)));
    check(m_pVScrollBar,
          CRect(CPoint(view.right, client.top), CSize(s_cxVScroll, view.Height() + 1 + GetShownHeaderHeight())));
    if (nMoves == 0)
        return;
    HDWP hdwp = ::BeginDeferWindowPos(nMoves);
    for (int i = 0; i < nMoves && hdwp != nullptr; ++i) {
        const CRect& target = moves[i].target;
        hdwp = ::DeferWindowPos(hdwp, moves[i].pBar->m_hWnd, nullptr, target.left, target.top, target.Width(),
                                target.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        moves[i].pBar->Invalidate();
    }
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
}

// ---- Invalidation ----------------------------------------------------------------------

template <class TBase>
BOOL KRXListBase_T<TBase>::RedrawItem(int nItem, BOOL bLabelOnly, BOOL bErase, BOOL bThroughBottom, BOOL bNow)
{
    if (this->m_hWnd == nullptr || !IsValidItem(nItem) || nItem < m_nTopIndex)
        return FALSE;
    int nTop;
    int nBottom;
    // A row below the view has nothing to repaint; walking to it would make
    // a change of every row cost as many steps as there are rows above it.
    if (!GetRowSpan(nItem, &nTop, &nBottom, TRUE))
        return FALSE;
    CRect view;
    GetViewRect(&view);
    // From the row's scrolled left edge to the view's right edge: the rest
    // of its width is not on the screen.
    CRect rect(view.left - m_ptScrollOrigin.x, nTop, view.right, nBottom);
    if (bThroughBottom) {
        if (!bErase && nBottom < view.bottom) {
            CClientDC dc(this);
            dc.FillSolidRect(CRect(rect.left, nBottom, rect.right, view.bottom), GetBkColor());
        }
        rect.bottom = view.bottom;
    }
    if (bLabelOnly && !HasExtendedStyle(KRXLV_EX_FULLROW)) {
        const int nColumn = std::max(GetItemColumn(), 0);
        const int nLeft = GetColumnLeft(nColumn) + m_items[nItem]->m_rcLabel.left;
        rect.left = nLeft - 3;
        rect.right = nLeft + (m_items[nItem]->m_rcLabel.right - m_items[nItem]->m_rcLabel.left) + 3;
    }
    if (bNow)
        this->RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | (bErase ? RDW_ERASE : 0));
    else
        this->InvalidateRect(&rect, bErase);
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::RedrawItems(int nFirst, int nLast)
{
    if (this->m_hWnd == nullptr)
        return FALSE;
    if (nFirst > nLast)
        std::swap(nFirst, nLast);
    nFirst = std::max(nFirst, m_nTopIndex);
    nLast = std::min(nLast, GetItemCount() - 1);
    if (nFirst > nLast)
        return FALSE;
    int nTop;
    int nBottom;
    if (!GetRowSpan(nFirst, &nTop, &nBottom, TRUE))
        return FALSE;
    CRect view;
    GetViewRect(&view);
    // From the first row on, only the rows down to the view bottom.
    for (int i = nFirst + 1; i <= nLast && nBottom < view.bottom; ++i)
        nBottom += RowExtent(i, FALSE);
    CRect rect(view.left, nTop, view.right, std::min<int>(nBottom, view.bottom));
    this->InvalidateRect(&rect, TRUE);
    return TRUE;
}
