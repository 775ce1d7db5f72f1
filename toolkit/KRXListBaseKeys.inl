// The list body: keys, type-ahead search and timers. Included by the two
// files that build the body.

namespace krxlist_detail {

// The hit flags a key passes on; not looked at.
const UINT kKeyHitFlags = 70;

} // namespace krxlist_detail

template <class TBase>
void KRXListBase_T<TBase>::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    NotifyKeyDown(nChar);
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    const int nFocus = m_nFocusItem;
    const int nSubItem = std::max(GetColumnSubItem(m_nCurColumn), 0);
    CWnd* pParent = this->GetParent();
    switch (nChar) {
    case VK_TAB:
        if (pParent != nullptr)
            pParent->PostMessage(WM_NEXTDLGCTL, bShift ? 1 : 0, 0);
        break;
    case VK_ESCAPE:
        if (pParent != nullptr)
            pParent->PostMessage(WM_COMMAND, IDCANCEL, 0);
        break;
    case VK_SPACE:
        OnSpaceKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_UP:
        OnUpKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_DOWN:
        OnDownKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_F2:
        OnF2Key(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_RETURN:
        OnReturnKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_HOME:
        OnHomeKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_END:
        OnEndKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_LEFT:
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        OnLeftKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_BACK:
        OnBackKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_RIGHT:
    case VK_ADD:
    case VK_OEM_PLUS:
        OnRightKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_MULTIPLY:
        OnMultiplyKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_PRIOR:
        OnPageUpKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    case VK_NEXT:
        OnPageDownKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        break;
    default:
        break;
    }
    TBase::OnKeyDown(nChar, nRepCnt, nFlags);
}

template <class TBase>
void KRXListBase_T<TBase>::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    NotifyKeyDown(nChar);
    TBase::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

namespace krxlist_detail {

inline UINT KeyFlags(BOOL bShift, BOOL bCtrl)
{
    return (bShift ? MK_SHIFT : 0) | (bCtrl ? MK_CONTROL : 0);
}

} // namespace krxlist_detail

template <class TBase>
void KRXListBase_T<TBase>::OnSpaceKey(int nFocus, int, BOOL bShift, BOOL bCtrl, UINT, UINT)
{
    if (!IsValidItem(nFocus))
        return;
    if (SelectFromInput(nFocus, krxlist_detail::kKeyHitFlags, krxlist_detail::KeyFlags(bShift, bCtrl), FALSE)) {
        OnInputSelect(nFocus, FALSE);
        EnsureVisible(nFocus);
    }
}

template <class TBase>
void KRXListBase_T<TBase>::OnUpKey(int nFocus, int, BOOL bShift, BOOL bCtrl, UINT, UINT)
{
    if (nFocus <= 0)
        return;
    if (SelectFromInput(nFocus - 1, krxlist_detail::kKeyHitFlags, krxlist_detail::KeyFlags(bShift, bCtrl), FALSE)) {
        OnInputSelect(nFocus - 1, FALSE);
        EnsureVisible(nFocus - 1);
    }
}

template <class TBase>
void KRXListBase_T<TBase>::OnDownKey(int nFocus, int, BOOL bShift, BOOL bCtrl, UINT, UINT)
{
    if (nFocus >= GetItemCount() - 1)
        return;
    if (SelectFromInput(nFocus + 1, krxlist_detail::kKeyHitFlags, krxlist_detail::KeyFlags(bShift, bCtrl), FALSE)) {
        OnInputSelect(nFocus + 1, FALSE);
        EnsureVisible(nFocus + 1);
    }
}

template <class TBase>
void KRXListBase_T<TBase>::OnF2Key(int nFocus, int, BOOL, BOOL, UINT, UINT)
{
    if (HasListStyle(LVS_EDITLABELS) && nFocus != -1)
        EditLabel(nFocus, m_nCurColumn);
}

template <class TBase>
void KRXListBase_T<TBase>::OnReturnKey(int, int, BOOL, BOOL, UINT, UINT)
{
    Notify(NM_RETURN);
}

template <class TBase>
void KRXListBase_T<TBase>::OnHomeKey(int, int, BOOL bShift, BOOL bCtrl, UINT, UINT)
{
    if (GetItemCount() == 0)
        return;
    if (HasOwnBar(SB_VERT)) {
        this->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
        this->Invalidate();
    }
    if (SelectFromInput(0, krxlist_detail::kKeyHitFlags, krxlist_detail::KeyFlags(bShift, bCtrl), FALSE))
        OnInputSelect(0, FALSE);
    this->Invalidate();
}

template <class TBase>
void KRXListBase_T<TBase>::OnEndKey(int, int, BOOL bShift, BOOL bCtrl, UINT, UINT)
{
    if (GetItemCount() == 0)
        return;
    if (HasOwnBar(SB_VERT))
        this->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    const int nLast = GetItemCount() - 1;
    if (SelectFromInput(nLast, krxlist_detail::kKeyHitFlags, krxlist_detail::KeyFlags(bShift, bCtrl), FALSE))
        OnInputSelect(nLast, FALSE);
    this->Invalidate();
}

template <class TBase>
void KRXListBase_T<TBase>::OnPageUpKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags)
{
    if (!HasOwnBar(SB_VERT)) {
        OnHomeKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        return;
    }
    if (nFocus == m_nTopIndex)
        this->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
    const int nTop = m_nTopIndex;
    if (SelectFromInput(nTop, krxlist_detail::kKeyHitFlags, krxlist_detail::KeyFlags(bShift, bCtrl), FALSE))
        OnInputSelect(nTop, FALSE);
    this->Invalidate();
}

template <class TBase>
void KRXListBase_T<TBase>::OnPageDownKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt,
                                         UINT nFlags)
{
    if (!HasOwnBar(SB_VERT)) {
        OnEndKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
        return;
    }
    if (nFocus == GetLastVisibleIndex(TRUE))
        this->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    const int nLast = GetLastVisibleIndex(TRUE);
    if (SelectFromInput(nLast, krxlist_detail::kKeyHitFlags, krxlist_detail::KeyFlags(bShift, bCtrl), FALSE))
        OnInputSelect(nLast, FALSE);
    this->Invalidate();
}

template <class TBase>
void KRXListBase_T<TBase>::OnLeftKey(int, int, BOOL, BOOL, UINT, UINT)
{
}

template <class TBase>
void KRXListBase_T<TBase>::OnBackKey(int, int, BOOL, BOOL, UINT, UINT)
{
}

template <class TBase>
void KRXListBase_T<TBase>::OnRightKey(int, int, BOOL, BOOL, UINT, UINT)
{
}

template <class TBase>
void KRXListBase_T<TBase>::OnMultiplyKey(int, int, BOOL, BOOL, UINT, UINT)
{
}

template <class TBase>
UINT KRXListBase_T<TBase>::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
}

// ---- Type-ahead ----------------------------------------------------------------------

template <class TBase>
void KRXListBase_T<TBase>::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN || nChar == VK_ESCAPE || nChar == VK_SPACE || GetItemCount() == 0) {
        TBase::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    TypeAhead(nChar);
}

template <class TBase>
void KRXListBase_T<TBase>::TypeAhead(UINT nChar)
{
    if ((m_dwTypeAheadState & 4) != 0) {
        m_dwTypeAheadState |= 2;
        return;
    }
    if ((m_dwTypeAheadState & 1) == 0) {
        m_dwTypeAheadState |= 1;
        m_strTypeAhead.Empty();
        m_nTypeAheadTimer = this->SetTimer(KRXLIST_TIMER_TYPEAHEAD, m_nTypeAheadPeriod);
    }
    m_strTypeAhead += (char)nChar;

    int nStart = m_nFocusItem;
    if (m_strTypeAhead.GetLength() == 1) {
        nStart = GetNextItem(m_nFocusItem, LVNI_BELOW);
        if (nStart == -1)
            nStart = GetNextItem(-1, LVNI_BELOW);
    }
    if (!IsValidItem(nStart))
        nStart = 0;
    CString strNeedle = m_strTypeAhead;
    strNeedle.MakeLower();
    int nFound = -1;
    int nItem = nStart;
    do {
        CString strText;
        GetItemText(strText, nItem, 0);
        strText.MakeLower();
        if (std::strncmp(strText, strNeedle, strNeedle.GetLength()) == 0) {
            nFound = nItem;
            break;
        }
        nItem = GetNextItem(nItem, LVNI_BELOW);
        if (nItem == -1)
            nItem = GetNextItem(-1, LVNI_BELOW);
    } while (nItem != nStart && nItem != -1);

    if (nFound != -1) {
        if (SelectFromInput(nFound, krxlist_detail::kKeyHitFlags, 0, FALSE)) {
            OnInputSelect(nFound, FALSE);
            EnsureVisible(nFound);
        }
        m_dwTypeAheadState |= 2;
    } else {
        ::MessageBeep(0xFFFFFFFF);
        m_dwTypeAheadState |= 2 | 4;
    }
}

template <class TBase>
void KRXListBase_T<TBase>::ResetTypeAhead()
{
    if ((m_dwTypeAheadState & 3) != 3) {
        this->KillTimer(KRXLIST_TIMER_TYPEAHEAD);
        m_nTypeAheadTimer = 0;
        m_dwTypeAheadState = 0;
        m_strTypeAhead.Empty();
    }
    m_dwTypeAheadState &= ~(DWORD)2;
}

// ---- Timers -------------------------------------------------------------------------------

template <class TBase>
void KRXListBase_T<TBase>::AutoScrollStep()
{
    CPoint point;
    ::GetCursorPos(&point);
    this->ScreenToClient(&point);
    UINT nHit = 0;
    int nColumn = -1;
    const int nRow = HitTest(point.x, point.y, &nHit, &nColumn);
    if (nRow == -1 || (nHit & KRXLVHT_ONROW) == 0 || GetItemCount() <= 2)
        return;
    const int nLast = GetLastVisibleIndex(TRUE);
    if (m_nTopIndex > 0 && nRow <= m_nTopIndex) {
        SetDropHighlightItem(-1);
        ScrollVert(-1, FALSE);
    } else if (nRow > nLast - 1 && nLast != GetItemCount() - 1) {
        SetDropHighlightItem(-1);
        ScrollVert(1, FALSE);
    }
}

template <class TBase>
void KRXListBase_T<TBase>::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case KRXLIST_TIMER_EDITLABEL:
        CancelPendingEdit();
        if (m_nPendingEditItem != -1 && m_nPendingEditItem == m_nFocusItem)
            EditLabel(m_nPendingEditItem, m_nCurColumn);
        break;
    case KRXLIST_TIMER_AUTOSCROLL:
        if (m_bItemDrag)
            AutoScrollStep();
        break;
    case KRXLIST_TIMER_TYPEAHEAD:
        ResetTypeAhead();
        break;
    default:
        break;
    }
    TBase::OnTimer(nIDEvent);
}
