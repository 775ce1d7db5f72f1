// The list body: the window's life, size, focus and system colours.
// Included by the two files that build the body.

template <class TBase>
int KRXListBase_T<TBase>::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (TBase::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hDividerCursor = KRXListDividerCursor();
    if ((lpCreateStruct->style & LVS_TYPEMASK) != LVS_REPORT && !IsReportView()) {
        m_dwListStyle |= LVS_NOCOLUMNHEADER;
        InsertColumn(0, "", 0, 20, 0, 0, TRUE);
    }
    return 0;
}

template <class TBase>
void KRXListBase_T<TBase>::OnDestroy()
{
    StopAutoScroll();
    CancelPendingEdit();
    if ((m_dwListStyle & LVS_SHAREIMAGELISTS) == 0) {
        for (CImageList*& pList : m_pImageLists) {
            delete pList;
            pList = nullptr;
        }
    }
    if (m_pTip->m_hWnd != nullptr)
        m_pTip->DestroyWindow();
    DeleteAllItems();
    DeleteAllColumns();
    for (CScrollBar** ppBar : {&m_pHScrollBar, &m_pVScrollBar}) {
        if (*ppBar != nullptr) {
            (*ppBar)->DestroyWindow();
            delete *ppBar;
            *ppBar = nullptr;
        }
    }
    m_dwScrollState = 0;
    m_nTypeAheadTimer = 0;
    m_dwTypeAheadState = 0;
    TBase::OnDestroy();
}

template <class TBase>
void KRXListBase_T<TBase>::OnSize(UINT nType, int cx, int cy)
{
    LayoutScrollBars();
    if (GetColumnCount() > 0) {
        FitSingleColumn();
        RecalcLayout();
    }
    TBase::OnSize(nType, cx, cy);
}

template <class TBase>
void KRXListBase_T<TBase>::OnEnable(BOOL bEnable)
{
    if (!bEnable)
        m_pTip->Hide();
    this->Invalidate();
    TBase::OnEnable(bEnable);
}

template <class TBase>
void KRXListBase_T<TBase>::OnSetFocus(CWnd* pOldWnd)
{
    TBase::OnSetFocus(pOldWnd);
    if (HasListStyle(LVS_SINGLESEL) && m_nFocusItem != -1)
        RedrawItem(m_nFocusItem, TRUE, FALSE, FALSE, FALSE);
    else
        this->Invalidate();
    Notify(NM_SETFOCUS);
}

template <class TBase>
void KRXListBase_T<TBase>::OnKillFocus(CWnd* pNewWnd)
{
    TBase::OnKillFocus(pNewWnd);
    if (pNewWnd != nullptr && m_pEdit->m_hWnd != nullptr && pNewWnd->m_hWnd == m_pEdit->m_hWnd)
        return;
    EndLabelEdit(TRUE);
    if (HasListStyle(LVS_SINGLESEL) && m_nFocusItem != -1)
        RedrawItem(m_nFocusItem, FALSE, FALSE, FALSE, FALSE);
    else
        this->Invalidate();
    Notify(NM_KILLFOCUS);
}

template <class TBase>
void KRXListBase_T<TBase>::OnSysColorChange()
{
    ReloadSysColors();
    TBase::OnSysColorChange();
}
