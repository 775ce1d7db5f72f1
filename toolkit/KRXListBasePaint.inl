// The list body: painting of the rows and the header. Included by the two
// files that build the body.

namespace krxlist_detail {

inline int Scale(int nValue, int nDpi)
{
    return ::MulDiv(nValue, nDpi, 96);
}

// The visual-styles header theme, when the application and the system use
// the styles; closed by its destructor.
class HeaderTheme {
public:
    HeaderTheme()
    {
        using namespace skarven::foundation;
        if (!KRXThemeApi::IsAppThemed() || !KRXThemeApi::IsThemeActive())
            return;
        CWnd* pMain = AfxGetMainWnd();
        const HWND hWnd = pMain != nullptr && pMain->m_hWnd != nullptr ? pMain->m_hWnd : ::GetDesktopWindow();
        m_hTheme = KRXThemeApi::OpenThemeData(hWnd, L"HEADER");
    }
    ~HeaderTheme()
    {
        if (m_hTheme != nullptr)
            skarven::foundation::KRXThemeApi::CloseThemeData(m_hTheme);
    }
    HeaderTheme(const HeaderTheme&) = delete;
    HeaderTheme& operator=(const HeaderTheme&) = delete;

    // Draws a header button; the classic push button without a theme.
    void DrawButton(CDC* pDC, CRect rect, int nPart, int nState, UINT nClassicState) const
    {
        if (m_hTheme != nullptr) {
            skarven::foundation::KRXThemeApi::DrawThemeBackground(m_hTheme, pDC->m_hDC, nPart, nState, &rect,
                                                                 nullptr);
            return;
        }
        pDC->DrawFrameControl(&rect, DFC_BUTTON, nClassicState);
    }

private:
    HTHEME m_hTheme = nullptr;
};

const int kHeaderItem = 1;      // HP_HEADERITEM
const int kHeaderItemRight = 3; // HP_HEADERITEMRIGHT
const int kHeaderNormal = 1;    // HIS_NORMAL
const int kHeaderPressed = 3;   // HIS_PRESSED

} // namespace krxlist_detail

template <class TBase>
BOOL KRXListBase_T<TBase>::CreateBufferDC(CDC* pTarget, CDC** ppBuffer, const RECT& rect)
{
    *ppBuffer = new skarven::foundation::KRXMemDC(pTarget, rect.left, rect.top, rect.right, rect.bottom);
    return TRUE;
}

template <class TBase>
void KRXListBase_T<TBase>::Paint(CDC* pDC)
{
    if (pDC->IsPrinting()) {
        KRXListPaintContext* pContext = NewPaintContext(pDC);
        if (ShowsHeader())
            DrawHeader(pContext);
        DrawItems(pContext);
        delete pContext;
        return;
    }
    CRect view;
    GetViewRect(&view);
    CRect client;
    GetBodyClientRect(&client);
    CRect area = view;
    area.top = client.top;
    if (!HasOwnBar(SB_VERT))
        area.right = client.right;
    if (!HasOwnBar(SB_HORZ))
        area.bottom = client.bottom;

    CDC* pBuffer = nullptr;
    if (!m_bItemDrag && !m_bHeaderDrag) {
        try {
            CreateBufferDC(pDC, &pBuffer, area);
        } catch (CResourceException* e) {
            e->Delete();
            pBuffer = nullptr;
        }
    }
    CDC* pTarget = pBuffer != nullptr ? pBuffer : pDC;
    pTarget->FillSolidRect(&area, GetBkColor());
    KRXListPaintContext* pContext = NewPaintContext(pTarget);
    if (ShowsHeader())
        DrawHeader(pContext);
    const int nSaved = pTarget->SaveDC();
    pTarget->IntersectClipRect(&view);
    DrawItems(pContext);
    pTarget->RestoreDC(nSaved);
    delete pContext;
    delete pBuffer;
    if (HasOwnBar(SB_HORZ) && HasOwnBar(SB_VERT))
        pDC->FillSolidRect(CRect(view.right, view.bottom, client.right, client.bottom), s_clrBtnFace);
}

template <class TBase>
void KRXListBase_T<TBase>::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// ---- Colours and fonts of a cell ------------------------------------------------------

template <class TBase>
void KRXListBase_T<TBase>::PreparePaintBkColor(KRXListPaintContext* pContext)
{
    pContext->m_crBk = GetBkColor();
}

template <class TBase>
void KRXListBase_T<TBase>::PreparePaintRowColor(KRXListPaintContext* pContext)
{
    if (this->m_hWnd != nullptr && !this->IsWindowEnabled()) {
        pContext->m_crRowBk = GetBkColor();
        return;
    }
    const BOOL bSelected = (pContext->m_item.state & LVIS_SELECTED) != 0;
    const BOOL bFocused = this->m_hWnd != nullptr && ::GetFocus() == this->m_hWnd;
    pContext->m_crRowBk = bSelected && bFocused ? m_colors[ColorSelRowBk] : m_colors[ColorRowBk];
}

template <class TBase>
void KRXListBase_T<TBase>::PreparePaintColors(KRXListPaintContext* pContext)
{
    const BOOL bGray = (pContext->m_dwAppearance & KRXLV_PAINT_GRAYTEXT) != 0;
    if (this->m_hWnd != nullptr && !this->IsWindowEnabled()) {
        pContext->m_crText = m_colors[ColorGrayText];
        pContext->m_crTextBk = s_clr3DLight;
        return;
    }
    const BOOL bFocused = this->m_hWnd != nullptr && ::GetFocus() == this->m_hWnd;
    const BOOL bSelected = (pContext->m_item.state & LVIS_SELECTED) != 0;
    const BOOL bItemColumn = pContext->m_item.iSubItem == 0;
    const BOOL bFullRow = HasExtendedStyle(KRXLV_EX_FULLROW);
    if (bSelected && (bFocused || HasListStyle(LVS_SHOWSELALWAYS) || m_nEditItem != -1) &&
        (bItemColumn || bFullRow)) {
        if (bFocused || m_nEditItem != -1) {
            pContext->m_crText = bGray ? m_colors[ColorGrayText] : m_colors[ColorSelText];
            pContext->m_crTextBk = m_colors[ColorSelBk];
        } else {
            pContext->m_crText = s_clrMenuText;
            pContext->m_crTextBk = s_clr3DLight;
        }
    } else {
        pContext->m_crText = bGray ? m_colors[ColorGrayText] : m_colors[ColorText];
        pContext->m_crTextBk = m_colors[ColorTextBk];
    }
    if (pContext->m_item.iItem == m_nDropHighlightItem && m_nDropHighlightItem != -1 &&
        (bItemColumn || bFullRow)) {
        pContext->m_crText = m_colors[ColorSelText];
        pContext->m_crTextBk = m_colors[ColorSelBk];
    }
}

template <class TBase>
void KRXListBase_T<TBase>::PreparePaintFont(KRXListPaintContext* pContext)
{
    pContext->m_pFont = GetDrawingFont(m_pItemFont);
}

template <class TBase>
void KRXListBase_T<TBase>::GetGridPen(CPen** ppPen)
{
    if (s_pGridPen == nullptr) {
        s_pGridPen = new CPen;
        s_pGridPen->CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    }
    *ppPen = s_pGridPen;
}

template <class TBase>
void KRXListBase_T<TBase>::GetColumnLinePen(CPen** ppPen)
{
    if (s_pColumnLinePen == nullptr) {
        s_pColumnLinePen = new CPen;
        s_pColumnLinePen->CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    }
    *ppPen = s_pColumnLinePen;
}

// ---- Rows -------------------------------------------------------------------------------

template <class TBase>
void KRXListBase_T<TBase>::DrawItems(KRXListPaintContext* pContext)
{
    CDC* pDC = pContext->m_pDC;
    const BOOL bPrinting = pDC->IsPrinting();
    CRect view;
    GetViewRect(&view);
    int nEnd = GetItemCount();
    // A page prints its whole rows, or the top row alone when even that one
    // is taller than the page.
    if (bPrinting)
        nEnd = std::min(nEnd, std::max(GetLastVisibleIndex(TRUE), m_nTopIndex) + 1);
    const int nView = (int)(m_dwListStyle & LVS_TYPEMASK);
    pContext->m_dwPaintFlags = 0;

    if (nView == LVS_REPORT) {
        const int nTotalWidth = GetTotalWidth(FALSE);
        int y = view.top;
        int nDrawn = 0;
        for (int i = m_nTopIndex; i < nEnd && y < view.bottom; ++i) {
            KRXListItem* pItem = m_items[i];
            if (pItem->m_bDirty || pItem->m_nRowHeight == -1)
                MeasureItem(i, pContext);
            const int nTop = y + GetRowSpacing();
            const CRect row(-m_ptScrollOrigin.x + view.left, nTop, -m_ptScrollOrigin.x + view.left + nTotalWidth,
                            nTop + std::max(pItem->m_nRowHeight, 0));
            y = row.bottom;
            if (bPrinting || pDC->RectVisible(&row)) {
                pContext->m_pItem = pItem;
                pContext->m_item.iItem = i;
                pContext->m_rcCell = row;
                DrawRow(pContext);
            }
            // The bar's page counts whole rows, as GetCountPerPage does: a
            // row cut off at the bottom is not on the page, or paging and
            // scrolling to the bottom would pass it by unseen.
            if (row.bottom <= view.bottom)
                ++nDrawn;
        }
        if (!bPrinting && m_pVScrollBar != nullptr) {
            SCROLLINFO info = {};
            info.cbSize = sizeof info;
            info.fMask = SIF_PAGE | SIF_POS;
            info.nPage = (UINT)nDrawn;
            info.nPos = m_nTopIndex;
            m_pVScrollBar->SetScrollInfo(&info, TRUE);
        }
        return;
    }
    if (nView != LVS_ICON)
        return;
    const int nCellWidth = GetColumnWidth(0);
    int x = view.left;
    int y = view.top;
    int nLineHeight = 0;
    for (int i = m_nTopIndex; i < nEnd && y < view.bottom; ++i) {
        KRXListItem* pItem = m_items[i];
        if (pItem->m_bDirty || pItem->m_nRowHeight == -1)
            MeasureItem(i, pContext);
        if (x > view.left && x + nCellWidth > view.right) {
            x = view.left;
            y += nLineHeight;
            nLineHeight = 0;
            if (y >= view.bottom)
                break;
        }
        const int nHeight = GetRowSpacing() + std::max(pItem->m_nRowHeight, 0);
        const CRect cell(x, y + GetRowSpacing(), x + nCellWidth, y + nHeight);
        if (bPrinting || pDC->RectVisible(&cell)) {
            pContext->m_pItem = pItem;
            pContext->m_item.iItem = i;
            pContext->m_rcCell = cell;
            DrawRow(pContext);
        }
        nLineHeight = std::max(nLineHeight, nHeight);
        x += nCellWidth;
    }
}

template <class TBase>
void KRXListBase_T<TBase>::DrawRow(KRXListPaintContext* pContext)
{
    CDC* pDC = pContext->m_pDC;
    const int nItem = pContext->m_item.iItem;
    KRXListItem* pItem = pContext->m_pItem;
    BOOL bCallbacks = KRXListIsCallbackText(pItem->m_pszText) || pItem->m_nImage == I_IMAGECALLBACK ||
                      m_nCallbackMask != 0 || m_dwExCallbackMask != 0;
    for (INT_PTR i = 0; i < pItem->m_subItems.GetSize() && !bCallbacks; ++i)
        bCallbacks = KRXListIsCallbackText(pItem->m_subItems[i]->m_pszText);
    if (bCallbacks) {
        MarkUnmeasured(pItem);
        MeasureItem(nItem, pContext);
        pContext->m_pItem = pItem;
        pContext->m_item.iItem = nItem;
    }
    const CRect row = pContext->m_rcCell;
    CRect cellRow = row;
    cellRow.bottom = cellRow.top + std::max(pItem->m_nRowHeight, 0);
    int x = row.left;
    for (int nColumn = 0; nColumn < GetColumnCount(); ++nColumn) {
        KRXListColumn* pColumn = m_columns[nColumn];
        int nWidth = pColumn->width;
        if (GetColumnCount() == 1)
            nWidth = std::max<int>(nWidth, pItem->m_rcLabel.right);
        const CRect cell(x, cellRow.top, x + nWidth, cellRow.bottom);
        x += nWidth;
        if (!pDC->IsPrinting() && !pDC->RectVisible(&cell))
            continue;
        pContext->m_nColumn = nColumn;
        pContext->m_pColumn = pColumn;
        pContext->m_pSubItem = pColumn->subItem > 0 && pColumn->subItem - 1 < pItem->m_subItems.GetSize()
                                   ? pItem->m_subItems[pColumn->subItem - 1]
                                   : nullptr;
        pContext->m_item.iItem = nItem;
        pContext->m_item.iSubItem = pColumn->subItem;
        if (!PreparePaint(pContext))
            continue;
        pContext->m_rcCell = cell;
        DrawCell(pContext);
    }
    pContext->m_rcCell = row;
    if (pContext->m_nView != LVS_REPORT)
        return;
    if (HasExtendedStyle(KRXLV_EX_FULLROW) && nItem == m_nFocusItem && this->m_hWnd != nullptr &&
        ::GetFocus() == this->m_hWnd && GetColumnCount() > 1) {
        CRect focus(row.left + pItem->m_rcLabel.left - 3, cellRow.top, row.right, cellRow.bottom);
        pDC->DrawFocusRect(&focus);
    }
    if (HasExtendedStyle(KRXLV_EX_VGRID))
        DrawColumnLines(pDC, nItem, cellRow);
    if (HasExtendedStyle(KRXLV_EX_HGRID))
        DrawRowLine(pDC, nItem, cellRow);
}

template <class TBase>
void KRXListBase_T<TBase>::DrawCell(KRXListPaintContext* pContext)
{
    pContext->m_pDC->FillSolidRect(&pContext->m_rcCell, pContext->m_crBk);
    if (pContext->m_item.pszText == nullptr)
        return;
    if (pContext->m_item.iSubItem == 0)
        DrawItemImage(pContext);
    DrawItemLabel(pContext);
}

template <class TBase>
void KRXListBase_T<TBase>::DrawItemImage(KRXListPaintContext* pContext)
{
    const int nView = pContext->m_nView;
    CImageList* pList = m_pImageLists[nView == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL];
    if (pList == nullptr || pList->GetSafeHandle() == nullptr)
        return;
    const HIMAGELIST hList = pList->GetSafeHandle();
    KRXListItem* pItem = pContext->m_pItem;
    int nImage = pItem->m_nImage;
    if (nImage == I_IMAGECALLBACK) {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = pContext->m_item.iItem;
        if (GetItem(&item, FALSE, TRUE))
            nImage = item.iImage;
    }
    const CRect cell = pContext->m_rcCell;
    const CRect icon = pItem->m_rcIcon;
    CPoint at(0, 0);
    if (nView == LVS_REPORT)
        at = CPoint(cell.left + icon.left, cell.top + icon.top);
    else if (nView == LVS_ICON)
        at = CPoint(cell.left + (pItem->m_rcLabel.right - pItem->m_rcLabel.left - 16) / 2, cell.top + icon.top);
    int cx = 0;
    int cy = 0;
    ::ImageList_GetIconSize(hList, &cx, &cy);
    const int nWidth = krxlist_detail::Scale(cx, m_nDpi);
    const int nHeight = krxlist_detail::Scale(cy, m_nDpi);
    HICON hIcon = ::ImageList_GetIcon(hList, nImage, ILD_NORMAL);
    if (hIcon != nullptr) {
        ::DrawIconEx(pContext->m_pDC->m_hDC, at.x, at.y, hIcon, nWidth, nHeight, 0, nullptr, DI_NORMAL);
        ::DestroyIcon(hIcon);
    } else {
        ::ImageList_Draw(hList, nImage, pContext->m_pDC->m_hDC, at.x, at.y, ILD_NORMAL);
    }
}

template <class TBase>
void KRXListBase_T<TBase>::DrawItemLabel(KRXListPaintContext* pContext)
{
    CDC* pDC = pContext->m_pDC;
    const CRect cell = pContext->m_rcCell;
    KRXListItem* pItem = pContext->m_pItem;
    const BOOL bItemColumn = pContext->m_item.iSubItem == 0;
    const CRect icon = pItem->m_rcIcon;
    const CRect label = bItemColumn                        ? CRect(pItem->m_rcLabel)
                        : pContext->m_pSubItem != nullptr ? CRect(pContext->m_pSubItem->m_rcLabel)
                                                          : CRect();
    CRect text(cell.left + 6, cell.top, cell.right - 5, cell.bottom);
    CRect highlight;
    const BOOL bWithIcon = bItemColumn && !icon.IsRectEmpty();
    if (bWithIcon && pContext->m_nView == LVS_ICON) {
        text = label;
        text.OffsetRect(cell.left, cell.top);
        highlight = text;
        highlight.InflateRect(2, 0);
    } else if (bWithIcon) {
        text.left = cell.left + icon.right + 4;
        text.top = cell.top + 3;
        text.right = text.left + label.Width();
        highlight.SetRect(text.left - 2, cell.top + icon.top, text.right + 2, cell.top + icon.bottom);
    } else {
        highlight.SetRect(cell.left, cell.top, cell.left + label.right + 2, cell.bottom);
    }
    if (HasExtendedStyle(KRXLV_EX_FULLROW))
        highlight.right = cell.right;

    CFont* pOldFont = pDC->SelectObject(GetDrawingFont(pContext->m_pFont));
    const COLORREF crOldText = pDC->SetTextColor(pContext->m_crText);
    const COLORREF crOldBk = pDC->SetBkColor(pContext->m_crTextBk);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->FillSolidRect(&highlight, pContext->m_crTextBk);

    const BOOL bEdited = pContext->m_item.iItem == m_nEditItem && pContext->m_nColumn == m_nCurColumn;
    if (!bEdited && !KRXListIsCallbackText(pContext->m_item.pszText)) {
        const LPCSTR pszText = pContext->m_item.pszText;
        UINT nFormat = DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER;
        const int nAlign = pContext->m_pColumn != nullptr ? (pContext->m_pColumn->format & LVCFMT_JUSTIFYMASK) : 0;
        if (nAlign == LVCFMT_RIGHT)
            nFormat |= DT_RIGHT;
        else if (nAlign == LVCFMT_CENTER)
            nFormat |= DT_CENTER;
        int nLength = lstrlenA(pszText);
        if (!LabelsWrap()) {
            nFormat |= DT_END_ELLIPSIS | DT_SINGLELINE;
            const LPCSTR pBreak = std::strchr(pszText, '\n');
            if (pBreak != nullptr)
                nLength = (int)(pBreak - pszText);
        }
        pDC->SetTextColor(pContext->m_crText);
        pDC->DrawText(pszText, nLength, &text, nFormat);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetBkColor(crOldBk);
    pDC->SetTextColor(crOldText);
    pDC->SelectObject(pOldFont);
}

template <class TBase>
void KRXListBase_T<TBase>::DrawRowLine(CDC* pDC, int, const RECT& rect)
{
    CPen* pPen = nullptr;
    GetGridPen(&pPen);
    CPen* pOldPen = pDC->SelectObject(pPen);
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    pDC->SelectObject(pOldPen);
}

template <class TBase>
void KRXListBase_T<TBase>::DrawColumnLines(CDC* pDC, int nItem, const RECT& rect)
{
    CPen* pPen = nullptr;
    GetColumnLinePen(&pPen);
    CPen* pOldPen = pDC->SelectObject(pPen);
    const int nCount = GetColumnCount();
    const int nBoundaries = HasExtendedStyle(KRXLV_EX_FITCOLUMNS) ? nCount - 1 : nCount;
    int x = -m_ptScrollOrigin.x;
    for (int i = 0; i < nBoundaries; ++i) {
        x += m_columns[i]->width;
        pDC->MoveTo(x - 1, rect.top);
        pDC->LineTo(x - 1, rect.bottom);
    }
    if (nItem == GetItemCount() - 1) {
        pDC->MoveTo(rect.left, rect.bottom - 1);
        pDC->LineTo(rect.right, rect.bottom - 1);
    }
    CPen* pGrid = nullptr;
    GetGridPen(&pGrid);
    pDC->SelectObject(pGrid);
    x = -m_ptScrollOrigin.x;
    for (int i = 0; i < nCount; ++i) {
        x += m_columns[i]->width;
        if (m_columns[i]->subItem == 0 || i == nCount - 1) {
            pDC->MoveTo(x - 1, rect.top);
            pDC->LineTo(x - 1, rect.bottom);
        }
    }
    pDC->SelectObject(pOldPen);
}

// ---- Header -----------------------------------------------------------------------------

template <class TBase>
void KRXListBase_T<TBase>::DrawHeaderLabel(CDC* pDC, int nColumn, CRect button, BOOL bPressed)
{
    KRXListColumn* pColumn = m_columns[nColumn];
    CRect text(button.left + 6, button.top, button.right - 1 - 5, button.bottom);
    if (bPressed)
        text.OffsetRect(1, 1);
    const int nAlign = pColumn->format & LVCFMT_JUSTIFYMASK;
    UINT nFormat = nAlign == LVCFMT_RIGHT ? DT_RIGHT : nAlign == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
    CImageList* pList = m_pImageLists[3];
    if (pList != nullptr && pList->GetSafeHandle() != nullptr && pColumn->image >= 0 && button.Width() > 22)
        DrawHeaderImage(pDC, nColumn, &text, &nFormat);
    if (pDC->GetTextExtent(pColumn->heading).cx > text.Width())
        nFormat |= DT_END_ELLIPSIS;
    pDC->DrawText(pColumn->heading, &text, nFormat | DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER);
}

template <class TBase>
void KRXListBase_T<TBase>::DrawHeader(KRXListPaintContext* pContext)
{
    CDC* pDC = pContext->m_pDC;
    CRect client;
    GetBodyClientRect(&client);
    const int nTotal = GetTotalWidth(FALSE);
    CRect header(-m_ptScrollOrigin.x, client.top, std::max<int>(client.Width() + 1, nTotal),
                 client.top + m_nHeaderHeight);
    if (!pDC->IsPrinting() && !pDC->RectVisible(&header))
        return;
    if (s_pHeaderBrush == nullptr) {
        s_pHeaderBrush = new CBrush;
        s_pHeaderBrush->CreateSolidBrush(s_clrBtnFace);
    }
    CFont* pOldFont = pDC->SelectObject(GetHeaderFont());
    CBrush* pOldBrush = pDC->SelectObject(s_pHeaderBrush);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->FillRect(&header, s_pHeaderBrush);
    {
        krxlist_detail::HeaderTheme theme;
        int x = header.left;
        for (int i = 0; i < GetColumnCount(); ++i) {
            const int nWidth = m_columns[i]->width;
            if (nWidth > 0)
                theme.DrawButton(pDC, CRect(x, header.top, x + nWidth, header.bottom), krxlist_detail::kHeaderItem,
                                 krxlist_detail::kHeaderNormal, DFCS_BUTTONPUSH);
            x += nWidth;
        }
        const CRect rest(x, header.top, std::max<int>(client.right, x) + 2, header.bottom);
        theme.DrawButton(pDC, rest, krxlist_detail::kHeaderItemRight, krxlist_detail::kHeaderNormal,
                         DFCS_BUTTONPUSH);
    }
    int x = header.left;
    for (int i = 0; i < GetColumnCount(); ++i) {
        const int nWidth = m_columns[i]->width;
        DrawHeaderLabel(pDC, i, CRect(x, header.top, x + nWidth, header.bottom), FALSE);
        x += nWidth;
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldFont);
}

template <class TBase>
void KRXListBase_T<TBase>::DrawHeaderItem(int nColumn, BOOL bPressed)
{
    if (this->m_hWnd == nullptr || GetColumnRecord(nColumn) == nullptr)
        return;
    CClientDC dc(this);
    CRect client;
    GetBodyClientRect(&client);
    if (m_pVScrollBar != nullptr && HasOwnBar(SB_VERT)) {
        CRect bar;
        m_pVScrollBar->GetWindowRect(&bar);
        this->ScreenToClient(&bar);
        dc.ExcludeClipRect(&bar);
    }
    const CRect button(GetColumnLeft(nColumn), client.top, GetColumnRight(nColumn), client.top + m_nHeaderHeight);
    dc.FillSolidRect(&button, ::GetSysColor(COLOR_BTNFACE));
    {
        krxlist_detail::HeaderTheme theme;
        theme.DrawButton(&dc, button, krxlist_detail::kHeaderItem,
                         bPressed ? krxlist_detail::kHeaderPressed : krxlist_detail::kHeaderNormal,
                         bPressed ? DFCS_BUTTONPUSH | DFCS_PUSHED | DFCS_FLAT : DFCS_BUTTONPUSH);
    }
    CFont* pOldFont = dc.SelectObject(GetHeaderFont());
    dc.SetBkMode(TRANSPARENT);
    DrawHeaderLabel(&dc, nColumn, button, bPressed);
    dc.SelectObject(pOldFont);
}

template <class TBase>
void KRXListBase_T<TBase>::RedrawHeaderAt(int nIndex)
{
    if (this->m_hWnd == nullptr || nIndex <= 0)
        return;
    if (nIndex < GetColumnCount()) {
        DrawHeaderItem(nIndex, nIndex == m_nPressedColumn);
        return;
    }
    CClientDC dc(this);
    CRect client;
    GetBodyClientRect(&client);
    if (m_pVScrollBar != nullptr && HasOwnBar(SB_VERT)) {
        CRect bar;
        m_pVScrollBar->GetWindowRect(&bar);
        this->ScreenToClient(&bar);
        dc.ExcludeClipRect(&bar);
    }
    const int nLeft = GetColumnRight(GetColumnCount() - 1);
    CRect rest(nLeft, client.top, std::max<int>(client.right, nLeft) + 2, client.top + m_nHeaderHeight);
    dc.DrawFrameControl(&rest, DFC_BUTTON, DFCS_BUTTONPUSH);
}

template <class TBase>
void KRXListBase_T<TBase>::DrawHeaderImage(CDC* pDC, int nColumn, RECT* pRect, UINT* pFormat)
{
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    CImageList* pList = m_pImageLists[3];
    if (pColumn == nullptr || pList == nullptr || pList->GetSafeHandle() == nullptr)
        return;
    const HIMAGELIST hList = pList->GetSafeHandle();
    IMAGEINFO info = {};
    if (!::ImageList_GetImageInfo(hList, 0, &info))
        return;
    const int nImageWidth = krxlist_detail::Scale(info.rcImage.right - info.rcImage.left, m_nDpi);
    const int nImageHeight = krxlist_detail::Scale(info.rcImage.bottom - info.rcImage.top, m_nDpi);
    HICON hIcon = ::ImageList_GetIcon(hList, pColumn->image, ILD_NORMAL);
    if (hIcon == nullptr)
        return;
    const int nTextWidth = pDC->GetTextExtent(pColumn->heading).cx;
    int x = pRect->left;
    const int nAlign = pColumn->format & LVCFMT_JUSTIFYMASK;
    if (nAlign == LVCFMT_CENTER)
        x = pRect->left + (pRect->right - pRect->left - nTextWidth - nImageWidth - 10) / 2;
    else if (nAlign == LVCFMT_RIGHT)
        x = pRect->right - nTextWidth - nImageWidth - 10;
    const BOOL bOnRight = (pColumn->format & LVCFMT_BITMAP_ON_RIGHT) != 0;
    if (bOnRight)
        x = std::min<int>(pRect->right - nImageWidth, x + nTextWidth + 10);
    x = std::max<int>(x, pRect->left);
    ::DrawIconEx(pDC->m_hDC, x, pRect->top + 1, hIcon, nImageWidth, nImageHeight, 0, nullptr, DI_NORMAL);
    ::DestroyIcon(hIcon);
    if (bOnRight) {
        pRect->right = x - 10;
        *pFormat = (*pFormat & ~(UINT)(DT_CENTER | DT_RIGHT)) | DT_RIGHT;
    } else {
        pRect->left = x + nImageWidth + 10;
        *pFormat = *pFormat & ~(UINT)(DT_CENTER | DT_RIGHT);
    }
}

template <class TBase>
CImageList* KRXListBase_T<TBase>::CreateHeaderDragImage(int nColumn)
{
    if (this->m_hWnd == nullptr || GetColumnRecord(nColumn) == nullptr)
        return nullptr;
    const int nWidth = GetColumnRight(nColumn) - GetColumnLeft(nColumn);
    const int nHeight = m_nHeaderHeight + 1;
    if (nWidth <= 0)
        return nullptr;
    CClientDC windowDC(this);
    CDC memDC;
    CBitmap bitmap;
    if (!memDC.CreateCompatibleDC(&windowDC) || !bitmap.CreateCompatibleBitmap(&windowDC, nWidth, nHeight))
        return nullptr;
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    memDC.FillSolidRect(0, 0, nWidth, nHeight, RGB(110, 110, 110));
    CFont* pOldFont = memDC.SelectObject(GetHeaderFont());
    memDC.SetBkMode(TRANSPARENT);
    DrawHeaderLabel(&memDC, nColumn, CRect(0, 0, nWidth, nHeight), FALSE);
    memDC.SelectObject(pOldFont);
    memDC.SelectObject(pOldBitmap);
    HIMAGELIST hList = ::ImageList_Create(nWidth, nHeight, ILC_MASK | ILC_COLOR24, 1, 0);
    if (hList == nullptr)
        return nullptr;
    ::ImageList_AddMasked(hList, (HBITMAP)bitmap.GetSafeHandle(), ::GetSysColor(COLOR_BTNFACE));
    CImageList* pImage = new CImageList;
    pImage->Attach(hList);
    return pImage;
}

template <class TBase>
void KRXListBase_T<TBase>::TrackHeaderDrop(int x, int, int nColumn)
{
    if (GetColumnCount() == 0 || this->m_hWnd == nullptr)
        return;
    if (nColumn == -1)
        nColumn = GetColumnCount() - 1;
    if (nColumn == 0)
        nColumn = 1;
    if (nColumn >= GetColumnCount())
        return;
    CRect client;
    GetBodyClientRect(&client);
    const int nLeft = GetColumnLeft(nColumn);
    const int nRight = GetColumnRight(nColumn);
    int nMark;
    if (x >= (nLeft + nRight) / 2) {
        nMark = nRight;
        m_nHeaderDropPos = nColumn + 1;
    } else if (x >= GetColumnLeft(0) + GetColumnWidth(0) / 2) {
        nMark = nLeft;
        m_nHeaderDropPos = nColumn;
    } else {
        return;
    }
    CClientDC dc(this);
    dc.FillSolidRect(nMark, client.top, 1, m_nHeaderHeight, RGB(0, 0, 255));
}
