// The list body: label editing and the notifications to the parent.
// Included by the two files that build the body.

template <class TBase>
KRXListEdit* KRXListBase_T<TBase>::GetEditControl()
{
    return m_pEdit;
}

template <class TBase>
void KRXListBase_T<TBase>::CancelPendingEdit()
{
    if (m_nEditTimer != 0 && this->m_hWnd != nullptr)
        this->KillTimer(KRXLIST_TIMER_EDITLABEL);
    m_nEditTimer = 0;
}

template <class TBase>
CEdit* KRXListBase_T<TBase>::EditLabel(int nItem, int nColumn)
{
    if (m_pEdit->m_hWnd != nullptr || this->m_hWnd == nullptr || !IsValidItem(nItem))
        return nullptr;
    m_pTip->Hide();
    if (m_nEditItem != -1 && m_nEditItem != nItem)
        EndLabelEdit(TRUE);
    const int nSubItem = std::max(GetColumnSubItem(nColumn), 0);
    m_nPendingEditItem = -1;
    m_nEditItem = nItem;
    m_nCurColumn = nColumn;

    CRect label;
    if (!GetSubItemRect(nItem, nColumn, &label, LVIR_LABEL)) {
        m_nEditItem = -1;
        return nullptr;
    }
    CRect view;
    GetViewRect(&view);
    CRect rect;
    rect.top = label.top - 1;
    rect.bottom = label.bottom + 1;
    rect.left = std::max<int>(label.left - 4, 0);
    rect.right = std::min<int>(rect.left + label.Width() + 4 + 10, view.right);

    const DWORD dwStyle = HasListStyle(LVS_NOLABELWRAP)
                              ? WS_CHILD | WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN
                              : WS_CHILD | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;
    if (!m_pEdit->Create(dwStyle, rect, this, KRXLIST_ID_EDIT)) {
        m_nEditItem = -1;
        return nullptr;
    }
    m_pEdit->SendMessage(EM_SETTABSTOPS, 0, 0);
    CString strLabel;
    GetItemText(strLabel, nItem, nSubItem);
    m_pEdit->SetWindowText(strLabel);
    {
        BOOL bDeleteDC = FALSE;
        CDC* pDC = CreateItemDC(&bDeleteDC);
        KRXListPaintContext* pContext = NewPaintContext(pDC);
        pContext->m_pItem = m_items[nItem];
        pContext->m_item.iItem = nItem;
        pContext->m_item.iSubItem = nSubItem;
        pContext->m_nColumn = nColumn;
        pContext->m_pColumn = GetColumnRecord(nColumn);
        PreparePaint(pContext);
        m_pEdit->SetFont(GetDrawingFont(pContext->m_pFont), TRUE);
        delete pContext;
        if (bDeleteDC)
            delete pDC;
    }
    m_pEdit->SetSel(0, -1);

    if (NotifyBeginLabelEdit(nItem, nSubItem) == 1) {
        m_pEdit->DestroyWindow();
        m_nEditItem = -1;
        m_nPendingEditItem = -1;
    } else {
        m_pEdit->ShowWindow(SW_SHOW);
        m_pEdit->SetFocus();
        m_strSavedLabel = strLabel;
        // Typing stores the text in such a cell; cancelling must not leave
        // the parent's text there as the cell's own.
        const KRXListItem* pItem = m_items[nItem];
        m_bEditedCellWasCallback = nSubItem > 0 && !m_bCellsStayCallbacks &&
                                   nSubItem - 1 < pItem->m_subItems.GetSize() &&
                                   KRXListIsCallbackText(pItem->m_subItems[nSubItem - 1]->m_pszText);
        RedrawItem(nItem, FALSE, TRUE, FALSE, FALSE);
    }
    m_bEndEditGuard = FALSE;
    return m_pEdit;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::EndLabelEdit(BOOL bCommit)
{
    if (m_pEdit->m_hWnd == nullptr || m_bEndEditGuard)
        return FALSE;
    m_bEndEditGuard = TRUE;
    CString strText;
    m_pEdit->GetWindowText(strText);
    const int nItem = m_nEditItem;
    const int nSubItem = std::max(GetColumnSubItem(m_nCurColumn), 0);
    if (NotifyEndLabelEdit(nItem, nSubItem, strText, bCommit)) {
        SetItemText(nItem, nSubItem, strText);
        OnLabelEdited(nItem, nSubItem);
    } else {
        SetItemText(nItem, nSubItem, m_bEditedCellWasCallback ? LPSTR_TEXTCALLBACK : (LPCTSTR)m_strSavedLabel);
    }
    m_pEdit->DestroyWindow();
    m_nEditItem = -1;
    RecalcLayout();
    this->Invalidate();
    return TRUE;
}

template <class TBase>
void KRXListBase_T<TBase>::OnEditKillFocus()
{
    EndLabelEdit(TRUE);
}

template <class TBase>
void KRXListBase_T<TBase>::OnEditUpdate()
{
    if (m_pEdit->m_hWnd == nullptr || !IsValidItem(m_nEditItem) || m_bEndEditGuard)
        return;
    CString strText;
    m_pEdit->GetWindowText(strText);
    const int nSubItem = std::max(GetColumnSubItem(m_nCurColumn), 0);
    KRXListItem* pItem = m_items[m_nEditItem];
    const KRXListSubItem* pSubItem =
        nSubItem > 0 && nSubItem - 1 < pItem->m_subItems.GetSize() ? pItem->m_subItems[nSubItem - 1] : nullptr;
    const auto labelHeight = [&] {
        const RECT& label = pSubItem != nullptr ? pSubItem->m_rcLabel : pItem->m_rcLabel;
        return label.bottom - label.top;
    };
    const int nOldHeight = labelHeight();
    SetItemText(m_nEditItem, nSubItem, strText);
    MarkUnmeasured(pItem);
    MeasureItem(m_nEditItem, nullptr);
    if (labelHeight() != nOldHeight) {
        RecalcLayout();
        RedrawItem(m_nEditItem, FALSE, TRUE, TRUE, FALSE);
    }
    ResizeEditor();
}

template <class TBase>
void KRXListBase_T<TBase>::ResizeEditor()
{
    CRect label;
    if (!GetSubItemRect(m_nEditItem, m_nCurColumn, &label, LVIR_LABEL))
        return;
    const int nTop = label.top - 1;
    const int nLeft = std::max<int>(label.left - 4, 0);
    const int nCutOff = nLeft - (label.left - 4);
    const int nRight = label.right + 4 + nCutOff;
    const int nBottom = label.bottom + 1;
    int nLimit;
    if (GetColumnCount() <= 1) {
        CRect view;
        GetViewRect(&view);
        nLimit = view.right;
    } else {
        nLimit = GetColumnRight(m_nCurColumn);
    }
    const int nWidth = std::min(nRight + 10, nLimit) - nLeft;
    m_pEdit->SetWindowPos(nullptr, 0, 0, nWidth, nBottom - nTop + 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

template <class TBase>
void KRXListBase_T<TBase>::OnLabelEdited(int, int)
{
}

// ---- Notifications -------------------------------------------------------------------

template <class TBase>
CWnd* KRXListBase_T<TBase>::GetNotifyWnd()
{
    if (m_pNotifyTarget != nullptr)
        return m_pNotifyTarget;
    return this->m_hWnd != nullptr ? this->GetParent() : nullptr;
}

namespace krxlist_detail {

inline NMHDR MakeHeader(HWND hWnd, int nCode)
{
    NMHDR header = {};
    header.hwndFrom = hWnd;
    header.idFrom = (UINT_PTR)::GetDlgCtrlID(hWnd);
    header.code = (UINT)nCode;
    return header;
}

inline LRESULT SendNotify(CWnd* pTarget, NMHDR* pHeader)
{
    return ::SendMessageA(pTarget->m_hWnd, WM_NOTIFY, pHeader->idFrom, (LPARAM)pHeader);
}

} // namespace krxlist_detail

template <class TBase>
LRESULT KRXListBase_T<TBase>::Notify(int nCode)
{
    CWnd* pTarget = GetNotifyWnd();
    if (pTarget == nullptr || pTarget->m_hWnd == nullptr)
        return 0;
    NMHDR header = krxlist_detail::MakeHeader(this->m_hWnd, nCode);
    m_lLastNotifyResult = krxlist_detail::SendNotify(pTarget, &header);
    return m_lLastNotifyResult;
}

template <class TBase>
void KRXListBase_T<TBase>::NotifyInsertItem(int nItem)
{
    CWnd* pTarget = GetNotifyWnd();
    if (pTarget == nullptr || pTarget->m_hWnd == nullptr)
        return;
    NMLISTVIEW record = {};
    record.hdr = krxlist_detail::MakeHeader(this->m_hWnd, LVN_INSERTITEM);
    record.iItem = nItem;
    krxlist_detail::SendNotify(pTarget, &record.hdr);
}

template <class TBase>
void KRXListBase_T<TBase>::NotifyDeleteItem(int nItem)
{
    CWnd* pTarget = GetNotifyWnd();
    if (pTarget == nullptr || pTarget->m_hWnd == nullptr)
        return;
    NMLISTVIEW record = {};
    record.hdr = krxlist_detail::MakeHeader(this->m_hWnd, LVN_DELETEITEM);
    record.iItem = nItem;
    krxlist_detail::SendNotify(pTarget, &record.hdr);
}

template <class TBase>
void KRXListBase_T<TBase>::NotifyColumnClick(int nColumn)
{
    CWnd* pTarget = GetNotifyWnd();
    if (pTarget == nullptr || pTarget->m_hWnd == nullptr)
        return;
    NMLISTVIEW record = {};
    record.hdr = krxlist_detail::MakeHeader(this->m_hWnd, LVN_COLUMNCLICK);
    record.iItem = -1;
    record.iSubItem = nColumn;
    krxlist_detail::SendNotify(pTarget, &record.hdr);
}

template <class TBase>
void KRXListBase_T<TBase>::NotifyKeyDown(UINT nKey)
{
    CWnd* pTarget = GetNotifyWnd();
    if (pTarget == nullptr || pTarget->m_hWnd == nullptr)
        return;
    NMLVKEYDOWN record = {};
    record.hdr = krxlist_detail::MakeHeader(this->m_hWnd, LVN_KEYDOWN);
    record.wVKey = (WORD)nKey;
    record.flags = 0;
    krxlist_detail::SendNotify(pTarget, &record.hdr);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::NotifyGetDispInfo(LVITEMA* pItem)
{
    CWnd* pTarget = GetNotifyWnd();
    if (pTarget == nullptr || pTarget->m_hWnd == nullptr)
        return FALSE;
    NMLVDISPINFOA record = {};
    record.hdr = krxlist_detail::MakeHeader(this->m_hWnd, LVN_GETDISPINFOA);
    record.item = *pItem;
    krxlist_detail::SendNotify(pTarget, &record.hdr);
    *pItem = record.item;
    return TRUE;
}

template <class TBase>
void KRXListBase_T<TBase>::OnSetDispInfo(LVITEMA*)
{
}

template <class TBase>
void KRXListBase_T<TBase>::OnGetExtendedState(KRXListExState*)
{
}

template <class TBase>
void KRXListBase_T<TBase>::OnReserved(DWORD)
{
}

template <class TBase>
LRESULT KRXListBase_T<TBase>::NotifyBeginLabelEdit(int nItem, int nSubItem)
{
    CWnd* pTarget = GetNotifyWnd();
    if (pTarget == nullptr || pTarget->m_hWnd == nullptr)
        return 0;
    NMLVDISPINFOA record = {};
    record.hdr = krxlist_detail::MakeHeader(this->m_hWnd, LVN_BEGINLABELEDITA);
    record.item.mask = LVIF_TEXT;
    record.item.iItem = nItem;
    record.item.iSubItem = nSubItem;
    if (IsValidItem(nItem))
        record.item.lParam = GetItemParam(m_items[nItem]);
    return krxlist_detail::SendNotify(pTarget, &record.hdr);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::NotifyEndLabelEdit(int nItem, int nSubItem, CString& rText, BOOL bCommitted)
{
    NMLVDISPINFOA record = {};
    record.hdr = krxlist_detail::MakeHeader(this->m_hWnd, LVN_ENDLABELEDITA);
    record.item.mask = LVIF_TEXT;
    record.item.iItem = nItem;
    record.item.iSubItem = nSubItem;
    if (IsValidItem(nItem))
        record.item.lParam = GetItemParam(m_items[nItem]);
    KRXLabelEditCopy copy(rText, KRXLIST_TEXT_BUFFER_SIZE);
    if (bCommitted) {
        record.item.pszText = copy.GetBuffer();
        record.item.cchTextMax = copy.GetSize();
    }
    CWnd* pTarget = GetNotifyWnd();
    LRESULT lAnswer = 0;
    if (pTarget != nullptr && pTarget->m_hWnd != nullptr)
        lAnswer = krxlist_detail::SendNotify(pTarget, &record.hdr);
    const BOOL bAccepted = bCommitted && lAnswer != 0;
    if (bAccepted)
        rText = copy.GetText();
    return bAccepted;
}
