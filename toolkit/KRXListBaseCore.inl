// The list body: construction, creation, colours, fonts, styles and the
// client interface. Included by the two files that build the body.

template <class TBase>
COLORREF KRXListBase_T<TBase>::s_clr3DLight = ::GetSysColor(COLOR_MENU);
template <class TBase>
COLORREF KRXListBase_T<TBase>::s_clrMenuText = ::GetSysColor(COLOR_MENUTEXT);
template <class TBase>
COLORREF KRXListBase_T<TBase>::s_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
template <class TBase>
int KRXListBase_T<TBase>::s_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
template <class TBase>
int KRXListBase_T<TBase>::s_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
template <class TBase>
CBrush* KRXListBase_T<TBase>::s_pHeaderBrush = nullptr;
template <class TBase>
CPen* KRXListBase_T<TBase>::s_pGridPen = nullptr;
template <class TBase>
CPen* KRXListBase_T<TBase>::s_pColumnLinePen = nullptr;

template <class TBase>
KRXListBase_T<TBase>::KRXListBase_T()
    : m_nTypeAheadPeriod(250), m_nWheelDelta(0), m_nTopIndex(0), m_nHeaderHeight(20), m_nPendingEditItem(-1),
      m_nCurColumn(0), m_nEditItem(-1), m_nSubItemColumns(0), m_nFocusItem(-1), m_nDropHighlightItem(-1),
      m_nAnchorItem(-1), m_lLastNotifyResult(0), m_nCallbackMask(0), m_dwExCallbackMask(0), m_nEditTimer(0),
      m_nAutoScrollTimer(0), m_nTypeAheadTimer(0), m_dwTypeAheadState(0), m_dwListStyle(0), m_dwExStyle(0),
      m_dwScrollState(0), m_colors{}, m_bDividerHover(FALSE), m_bSelectionVetoed(FALSE), m_bEndEditGuard(FALSE),
      m_bAutoRedraw(FALSE), m_bItemDrag(FALSE), m_bHeaderDrag(FALSE), m_bDragPending(FALSE),
      m_bUseSysColors(FALSE), m_bCellsStayCallbacks(FALSE), m_bEditedCellWasCallback(FALSE),
      m_hDividerCursor(nullptr), m_pszTextBuffer(new char[KRXLIST_TEXT_BUFFER_SIZE]),
      m_pItemFont(nullptr), m_pHeaderFont(nullptr), m_pImageLists{}, m_pHeaderDragImage(nullptr),
      m_pTip(nullptr), m_pEdit(nullptr), m_pNotifyTarget(nullptr), m_nPressedColumn(-1), m_nHeaderDropPos(-1),
      m_nDpi(96), m_pHScrollBar(nullptr), m_pVScrollBar(nullptr)
{
    m_pszTextBuffer[0] = '\0';
    m_bUseSysColors = TRUE;
    ReloadSysColors();
    m_bUseSysColors = FALSE;
    m_pTip = new KRXListTip(this);
    m_pEdit = new KRXListEdit(this);
}

template <class TBase>
KRXListBase_T<TBase>::~KRXListBase_T()
{
    delete m_pTip;
    delete m_pEdit;
    delete[] m_pszTextBuffer;
    // Records inserted into a list whose window never existed (or was not
    // destroyed) would be lost otherwise.
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items[i];
    for (INT_PTR i = 0; i < m_columns.GetSize(); ++i)
        delete m_columns[i];
    if ((m_dwListStyle & LVS_SHAREIMAGELISTS) == 0) {
        for (CImageList*& pList : m_pImageLists)
            delete pList;
    }
    delete m_pHeaderDragImage;
    delete m_pHScrollBar;
    delete m_pVScrollBar;
}

template <class TBase>
void KRXListBase_T<TBase>::ReloadSysColors()
{
    if (!m_bUseSysColors)
        return;
    m_colors[ColorText] = ::GetSysColor(COLOR_WINDOWTEXT);
    m_colors[ColorTextBk] = ::GetSysColor(COLOR_WINDOW);
    m_colors[ColorSelText] = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_colors[ColorSelBk] = ::GetSysColor(COLOR_HIGHLIGHT);
    m_colors[ColorGrayText] = ::GetSysColor(COLOR_GRAYTEXT);
    m_colors[ColorRowBk] = ::GetSysColor(COLOR_WINDOW);
    m_colors[ColorSelRowBk] = ::GetSysColor(COLOR_WINDOW);
    m_colors[ColorTipBk] = ::GetSysColor(COLOR_INFOBK);
    m_colors[ColorTipText] = ::GetSysColor(COLOR_INFOTEXT);
    m_colors[ColorBk] = ::GetSysColor(COLOR_WINDOW);
    s_clr3DLight = ::GetSysColor(COLOR_3DLIGHT);
    s_clrMenuText = ::GetSysColor(COLOR_MENUTEXT);
    s_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
}

// ---- Window base ------------------------------------------------------------------

template <class TBase>
BOOL KRXListBase_T<TBase>::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                  CCreateContext* pContext)
{
    return Create(dwStyle, 0, rect, pParentWnd, nID, pContext);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                  LPVOID lpParam)
{
    return CreateEx(dwExStyle, nullptr, nullptr, dwStyle, rect, pParentWnd, nID, lpParam);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return Create(dwStyle, 0, rect, pParentWnd, nID, lpParam);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                                    LPVOID lpParam)
{
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!this->PreCreateWindow(cs)) {
        this->PostNcDestroy();
        return FALSE;
    }
    SplitCreateStyles(&cs);
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx,
                                  cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A view deletes itself there; nothing of the object may be touched
    // after a failed creation.
    if (!AfxUnhookWindowCreate())
        this->PostNcDestroy();
    if (hWnd == nullptr)
        return FALSE;
    HDC hdc = ::GetDC(hWnd);
    m_nDpi = ::GetDeviceCaps(hdc, LOGPIXELSX);
    ::ReleaseDC(hWnd, hdc);
    m_nHeaderHeight = ::MulDiv(m_nHeaderHeight, m_nDpi, 96);
    return TRUE;
}

template <class TBase>
void KRXListBase_T<TBase>::SplitCreateStyles(CREATESTRUCT* pcs)
{
    m_dwListStyle |= (DWORD)pcs->style & KRXLV_STYLE_CREATEMASK;
    pcs->style &= ~(LONG)KRXLV_STYLE_CREATEMASK;
    m_dwExStyle |= pcs->dwExStyle & KRXLV_EX_CREATEMASK;
    pcs->dwExStyle &= ~(DWORD)KRXLV_EX_CREATEMASK;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::CreateFromControl(UINT nID, CWnd* pDialog)
{
    if (pDialog == nullptr)
        return FALSE;
    HWND hControl = ::GetDlgItem(pDialog->m_hWnd, (int)nID);
    if (hControl == nullptr)
        return FALSE;
    const DWORD dwStyle = (DWORD)::GetWindowLongPtrA(hControl, GWL_STYLE);
    const DWORD dwExStyle = (DWORD)::GetWindowLongPtrA(hControl, GWL_EXSTYLE);
    CRect rect;
    ::GetWindowRect(hControl, &rect);
    pDialog->ScreenToClient(&rect);
    ::DestroyWindow(hControl);
    return Create(dwStyle | WS_BORDER, dwExStyle, rect, pDialog, nID);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_THEMECHANGED)
        OnThemeChanged();
    return TBase::OnWndMsg(message, wParam, lParam, pResult);
}

template <class TBase>
CScrollBar* KRXListBase_T<TBase>::GetScrollBarCtrl(int nBar) const
{
    if (nBar == SB_HORZ)
        return m_pHScrollBar;
    if (nBar == SB_VERT)
        return m_pVScrollBar;
    return nullptr;
}

template <class TBase>
LRESULT KRXListBase_T<TBase>::OnThemeChanged()
{
    return 0;
}

// ---- Client interface ----------------------------------------------------------------

template <class TBase>
HWND KRXListBase_T<TBase>::GetOwnerHwnd()
{
    return this->m_hWnd;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::LabelsWrap()
{
    return (m_dwListStyle & LVS_NOLABELWRAP) == 0;
}

template <class TBase>
int KRXListBase_T<TBase>::GetColumnSubItem(int nColumn)
{
    KRXListColumn* pColumn = GetColumnRecord(nColumn);
    return pColumn != nullptr ? pColumn->subItem : -1;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::GetScrollOrigin(int* pX, int* pY)
{
    *pX = m_ptScrollOrigin.x;
    *pY = m_ptScrollOrigin.y;
    return TRUE;
}

template <class TBase>
void KRXListBase_T<TBase>::GetItemText(CString& rText, int nItem, int nSubItem)
{
    // The stored text is taken whole; only a text the parent supplies goes
    // through the buffer (unless the parent answers with a text of its own).
    rText.Empty();
    m_pszTextBuffer[0] = '\0';
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = m_pszTextBuffer;
    item.cchTextMax = KRXLIST_TEXT_BUFFER_SIZE;
    if (GetItem(&item, FALSE, TRUE) && item.pszText != nullptr && !KRXListIsCallbackText(item.pszText))
        rText = item.pszText;
}

template <class TBase>
void KRXListBase_T<TBase>::ClientToScreen(RECT* pRect)
{
    TBase::ClientToScreen(pRect);
}

template <class TBase>
CWnd* KRXListBase_T<TBase>::CaptureMouse(BOOL bCapture)
{
    return bCapture ? this->SetCapture() : nullptr;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::IsItemSelected(int nItem)
{
    return nItem != -1 && (GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

template <class TBase>
COLORREF KRXListBase_T<TBase>::GetSelTextColor()
{
    return m_colors[ColorSelText];
}

template <class TBase>
COLORREF KRXListBase_T<TBase>::GetSelBkColor()
{
    return m_colors[ColorSelBk];
}

template <class TBase>
COLORREF KRXListBase_T<TBase>::GetTipTextColor()
{
    return m_colors[ColorTipText];
}

template <class TBase>
COLORREF KRXListBase_T<TBase>::GetTipBkColor()
{
    return m_colors[ColorTipBk];
}

template <class TBase>
CFont* KRXListBase_T<TBase>::GetItemFont()
{
    return GetDrawingFont(m_pItemFont);
}

template <class TBase>
UINT KRXListBase_T<TBase>::QueryItemState(int, UINT)
{
    return 0;
}

template <class TBase>
CFont* KRXListBase_T<TBase>::GetDrawingFont(CFont* pFont) const
{
    return pFont != nullptr ? pFont : CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
}

// ---- Colours and fonts ---------------------------------------------------------------

template <class TBase>
COLORREF KRXListBase_T<TBase>::GetBkColor()
{
    if (this->m_hWnd != nullptr && !this->IsWindowEnabled())
        return s_clr3DLight;
    return m_colors[ColorBk];
}

template <class TBase>
COLORREF KRXListBase_T<TBase>::GetTextColor()
{
    return m_colors[ColorText];
}

template <class TBase>
COLORREF KRXListBase_T<TBase>::GetTextBkColor()
{
    return m_colors[ColorTextBk];
}

template <class TBase>
COLORREF KRXListBase_T<TBase>::GetGrayTextColor()
{
    return m_colors[ColorGrayText];
}

template <class TBase>
COLORREF KRXListBase_T<TBase>::GetRowBkColor()
{
    return m_colors[ColorRowBk];
}

template <class TBase>
COLORREF KRXListBase_T<TBase>::GetSelRowBkColor()
{
    return m_colors[ColorSelRowBk];
}

template <class TBase>
CFont* KRXListBase_T<TBase>::GetHeaderFont()
{
    return GetDrawingFont(m_pHeaderFont);
}

template <class TBase>
CWnd* KRXListBase_T<TBase>::GetNotifyTarget()
{
    return m_pNotifyTarget;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetBkColor(COLORREF crColor)
{
    m_colors[ColorBk] = crColor;
    return SetTextBkColor(crColor);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetTextColor(COLORREF crColor)
{
    m_colors[ColorText] = crColor;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetTextBkColor(COLORREF crColor)
{
    m_colors[ColorTextBk] = crColor;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetSelTextColor(COLORREF crColor)
{
    m_colors[ColorSelText] = crColor;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetSelBkColor(COLORREF crColor)
{
    m_colors[ColorSelBk] = crColor;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetGrayTextColor(COLORREF crColor)
{
    m_colors[ColorGrayText] = crColor;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetRowBkColor(COLORREF crColor)
{
    m_colors[ColorRowBk] = crColor;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetSelRowBkColor(COLORREF crColor)
{
    m_colors[ColorSelRowBk] = crColor;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetTipBkColor(COLORREF crColor)
{
    m_colors[ColorTipBk] = crColor;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetTipTextColor(COLORREF crColor)
{
    m_colors[ColorTipText] = crColor;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetItemFont(CFont* pFont)
{
    m_pItemFont = pFont;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetHeaderFont(CFont* pFont)
{
    m_pHeaderFont = pFont;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetNotifyTarget(CWnd* pWnd)
{
    m_pNotifyTarget = pWnd;
    return TRUE;
}

template <class TBase>
void KRXListBase_T<TBase>::SetUseSysColors(BOOL bUse)
{
    m_bUseSysColors = bUse;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::GetUseSysColors()
{
    return m_bUseSysColors;
}

// ---- Styles ---------------------------------------------------------------------------

template <class TBase>
BOOL KRXListBase_T<TBase>::HasListStyle(DWORD dwStyle)
{
    return (m_dwListStyle & dwStyle) == dwStyle;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::HasExtendedStyle(DWORD dwStyle)
{
    return (m_dwExStyle & dwStyle) == dwStyle;
}

template <class TBase>
void KRXListBase_T<TBase>::GetStyles(DWORD* pStyle, DWORD* pExStyle)
{
    *pStyle = m_dwListStyle;
    *pExStyle = m_dwExStyle;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetStyles(DWORD dwStyle, DWORD dwExStyle, BOOL bRedraw)
{
    SetListStyle(dwStyle, FALSE);
    return SetExtendedStyle(dwExStyle, bRedraw);
}

template <class TBase>
DWORD KRXListBase_T<TBase>::GetListStyle()
{
    return m_dwListStyle;
}

template <class TBase>
DWORD KRXListBase_T<TBase>::GetExtendedStyle()
{
    return m_dwExStyle;
}

template <class TBase>
void KRXListBase_T<TBase>::CloseEditAndTip()
{
    EndLabelEdit(TRUE);
    m_pTip->Hide();
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetListStyle(DWORD dwStyle, BOOL bRedraw)
{
    const DWORD dwOld = m_dwListStyle;
    m_dwListStyle = dwStyle;
    EndLabelEdit(TRUE);
    CancelPendingEdit();
    m_pTip->Hide();
    if (((dwOld ^ dwStyle) & LVS_NOLABELWRAP) != 0)
        InvalidateItemSizes();
    if (bRedraw && this->m_hWnd != nullptr) {
        RecalcLayout();
        this->Invalidate();
    }
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetExtendedStyle(DWORD dwStyle, BOOL bRedraw)
{
    CloseEditAndTip();
    if ((dwStyle & KRXLV_EX_FITCOLUMNS) != 0 && (m_dwExStyle & KRXLV_EX_FITCOLUMNS) == 0)
        FitColumnsToWidth();
    m_dwExStyle = dwStyle;
    if (bRedraw && this->m_hWnd != nullptr) {
        RecalcLayout();
        this->Invalidate();
    }
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::ModifyListStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw)
{
    return SetListStyle((m_dwListStyle & ~dwRemove) | dwAdd, bRedraw);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::ModifyExtendedStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw)
{
    return SetExtendedStyle((m_dwExStyle & ~dwRemove) | dwAdd, bRedraw);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::ModifyStyles(DWORD dwRemove, DWORD dwAdd, DWORD dwRemoveEx, DWORD dwAddEx, BOOL bRedraw)
{
    ModifyListStyle(dwRemove, dwAdd, FALSE);
    return ModifyExtendedStyle(dwRemoveEx, dwAddEx, bRedraw);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetWrapLabels(BOOL bWrap)
{
    return ModifyListStyle(bWrap ? LVS_NOLABELWRAP : 0, bWrap ? 0 : LVS_NOLABELWRAP, TRUE);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetLabelTips(BOOL bOn)
{
    if (bOn)
        m_dwExStyle |= KRXLV_EX_LABELTIPS;
    else
        m_dwExStyle &= ~(DWORD)KRXLV_EX_LABELTIPS;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetMultipleSelection(BOOL bOn)
{
    if (bOn)
        return ModifyListStyle(LVS_SINGLESEL, 0, TRUE);
    if (GetSelectedCount() > 1)
        DeselectAllExcept(-1);
    return ModifyListStyle(0, LVS_SINGLESEL, TRUE);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::HasLabelTips()
{
    return (m_dwExStyle & KRXLV_EX_LABELTIPS) != 0;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::HasHeader()
{
    return (m_dwListStyle & LVS_NOCOLUMNHEADER) == 0;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SetHeaderStyle(BOOL bShow, BOOL bButtons)
{
    DWORD dwStyle = m_dwListStyle;
    dwStyle = bShow ? dwStyle & ~(DWORD)LVS_NOCOLUMNHEADER : dwStyle | LVS_NOCOLUMNHEADER;
    dwStyle = bButtons ? dwStyle & ~(DWORD)LVS_NOSORTHEADER : dwStyle | LVS_NOSORTHEADER;
    return SetListStyle(dwStyle, TRUE);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::IsMultipleSelection()
{
    return (m_dwListStyle & LVS_SINGLESEL) == 0;
}

template <class TBase>
void KRXListBase_T<TBase>::SetAutoRedraw(BOOL bOn)
{
    m_bAutoRedraw = bOn;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::GetAutoRedraw()
{
    return m_bAutoRedraw;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::StartAutoScroll(UINT nPeriod)
{
    if (this->m_hWnd == nullptr)
        return FALSE;
    m_nAutoScrollTimer = this->SetTimer(KRXLIST_TIMER_AUTOSCROLL, nPeriod);
    return m_nAutoScrollTimer != 0;
}

template <class TBase>
void KRXListBase_T<TBase>::StopAutoScroll()
{
    if (m_nAutoScrollTimer != 0 && this->m_hWnd != nullptr)
        this->KillTimer(KRXLIST_TIMER_AUTOSCROLL);
    m_nAutoScrollTimer = 0;
}

template <class TBase>
UINT KRXListBase_T<TBase>::KeyFlagsNow() const
{
    UINT nFlags = 0;
    if (::GetKeyState(VK_SHIFT) < 0)
        nFlags |= MK_SHIFT;
    if (::GetKeyState(VK_CONTROL) < 0)
        nFlags |= MK_CONTROL;
    return nFlags;
}
