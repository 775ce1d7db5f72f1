// The list body: hit testing, the mouse and the selection rules. Included by
// the two files that build the body.

template <class TBase>
int KRXListBase_T<TBase>::HitTest(int x, int y, UINT* pFlags, int* pColumn)
{
    UINT nFlags = 0;
    int nColumn = -1;
    const auto answer = [&](int nResult) {
        if (pFlags != nullptr)
            *pFlags = nFlags;
        if (pColumn != nullptr)
            *pColumn = nColumn;
        return nResult;
    };
    if (this->m_hWnd == nullptr)
        return answer(-1);
    CRect client;
    this->GetClientRect(&client);
    if (y < client.top)
        nFlags |= LVHT_ABOVE;
    if (y >= client.bottom)
        nFlags |= LVHT_BELOW;
    if (x < client.left)
        nFlags |= LVHT_TOLEFT;
    if (x >= client.right)
        nFlags |= LVHT_TORIGHT;
    if (nFlags != 0)
        return answer(-1);

    if (GetColumnCount() < 2) {
        nColumn = 0;
    } else {
        int nLeft = -m_ptScrollOrigin.x;
        for (int i = 0; i < GetColumnCount(); ++i) {
            const int nRight = nLeft + m_columns[i]->width;
            if (x >= nLeft && x < nRight) {
                nColumn = i;
                break;
            }
            nLeft = nRight;
        }
    }

    CRect view;
    GetViewRect(&view);
    if (y >= view.top) {
        int nTop = view.top;
        for (int i = m_nTopIndex; i < GetItemCount() && nTop < view.bottom; ++i) {
            const int nExtent = RowExtent(i, TRUE);
            const CRect row(-m_ptScrollOrigin.x, nTop + GetRowSpacing(), view.right, nTop + nExtent);
            nTop += nExtent;
            if (!row.PtInRect(CPoint(x, y)))
                continue;
            nFlags = KRXLVHT_ONROW;
            const KRXListColumn* pColumnRecord = GetColumnRecord(nColumn);
            if (pColumnRecord != nullptr && pColumnRecord->subItem > 0)
                return answer(i);
            const KRXListItem* pItem = m_items[i];
            const int nColumnLeft = GetColumnLeft(std::max(nColumn, 0));
            const CRect label(nColumnLeft + pItem->m_rcLabel.left, row.top, nColumnLeft + pItem->m_rcLabel.right,
                              row.bottom);
            const auto placed = [&](const RECT& rect) {
                const int nLeft = nColumnLeft + rect.left;
                const int nTopEdge = row.top + rect.top;
                return CRect(nLeft, nTopEdge,
                             nLeft + krxlist_detail::Scale(rect.right - rect.left, m_nDpi),
                             nTopEdge + krxlist_detail::Scale(rect.bottom - rect.top, m_nDpi));
            };
            const CRect icon = placed(pItem->m_rcIcon);
            const CRect stateIcon = placed(pItem->m_rcStateIcon);
            const CPoint point(x, y);
            if (label.PtInRect(point))
                nFlags |= LVHT_ONITEMLABEL;
            else if (icon.PtInRect(point))
                nFlags |= LVHT_ONITEMICON;
            else if (stateIcon.PtInRect(point))
                nFlags |= LVHT_ONITEMSTATEICON;
            else if (x < label.left)
                nFlags |= KRXLVHT_LEFTOFLABEL;
            else
                nFlags |= KRXLVHT_RIGHTOFLABEL;
            return answer(i);
        }
    } else if (ShowsHeader() && GetColumnCount() > 0) {
        const int nDividers = HasExtendedStyle(KRXLV_EX_FITCOLUMNS) ? GetColumnCount() - 1 : GetColumnCount();
        int nLeft = -m_ptScrollOrigin.x;
        for (int i = 0; i < GetColumnCount(); ++i) {
            const int nRight = nLeft + m_columns[i]->width;
            if (i < nDividers && x >= nRight - 4 && x <= nRight + 4) {
                nFlags = KRXLVHT_ONDIVIDER;
                nColumn = i;
                return answer(i);
            }
            if (x >= nLeft && x < nRight) {
                nFlags = KRXLVHT_ONHEADERITEM;
                nColumn = i;
                return answer(i);
            }
            nLeft = nRight;
        }
    }
    nFlags = LVHT_NOWHERE;
    return answer(-1);
}

template <class TBase>
void KRXListBase_T<TBase>::GetClickAction(CPoint point, int nItem, UINT nHitFlags, BOOL* pDragPending, BOOL* pSelect)
{
    *pDragPending = FALSE;
    *pSelect = FALSE;
    if ((nHitFlags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) != 0) {
        *pSelect = TRUE;
        *pDragPending = TRUE;
        return;
    }
    if ((nHitFlags & KRXLVHT_ONHEADERITEM) != 0) {
        if (HasExtendedStyle(KRXLV_EX_HEADERDRAG) && nItem > 0)
            *pDragPending = TRUE;
        return;
    }
    if ((nHitFlags & KRXLVHT_ONROW) == 0 || (nHitFlags & LVHT_ONITEMSTATEICON) != 0)
        return;
    if (HasExtendedStyle(KRXLV_EX_FULLROW)) {
        *pSelect = TRUE;
    } else if ((nHitFlags & KRXLVHT_LEFTOFLABEL) != 0) {
        CRect icon;
        *pSelect = GetItemRect(nItem, &icon, LVIR_ICON) && point.x >= icon.right;
    }
    *pDragPending = *pSelect;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::SelectFromInput(int nItem, UINT, UINT nKeyFlags, BOOL bByMouse)
{
    if (!IsValidItem(nItem))
        return FALSE;
    const int nPrevFocus = m_nFocusItem;
    const BOOL bShift = (nKeyFlags & MK_SHIFT) != 0;
    const BOOL bCtrl = (nKeyFlags & MK_CONTROL) != 0;
    if (HasListStyle(LVS_SINGLESEL) || (!bShift && !bCtrl)) {
        INT_PTR nPosition;
        const BOOL bSelected = FindSelected(nItem, &nPosition);
        // A press inside a multiple selection keeps it for a drag until the
        // button comes up; a key moves the focus and narrows the selection.
        const BOOL bNothingToDo =
            bByMouse ? nItem == m_nFocusItem || GetSelectedCount() > 1
                     : nItem == m_nFocusItem && GetSelectedCount() == 1;
        if (bSelected && bNothingToDo)
            return TRUE;
        if ((nKeyFlags & MK_RBUTTON) != 0 && bSelected) {
            const int nAnchor = m_nAnchorItem;
            MoveFocus(nItem);
            m_nAnchorItem = nAnchor;
            return TRUE;
        }
        m_bSelectionVetoed = OnSelectionChanging(nItem, nPrevFocus, bByMouse);
        if (m_bSelectionVetoed)
            return FALSE;
        m_pTip->Hide();
        DeselectAllExcept(nItem);
        SetFocusItem(nItem, TRUE);
    } else {
        if (m_bSelectionVetoed)
            return TRUE;
        if (bShift) {
            if ((m_nAnchorItem == -1 || nItem == m_nFocusItem) && (nItem != m_nFocusItem || bByMouse))
                return TRUE;
            m_bSelectionVetoed = OnSelectionChanging(nItem, nPrevFocus, bByMouse);
            if (m_bSelectionVetoed)
                return FALSE;
            m_pTip->Hide();
            const int nAnchor = m_nAnchorItem;
            DeselectAllExcept(-1);
            SelectRange(nAnchor, nItem, TRUE);
            SetFocusItem(nItem, TRUE);
            m_nAnchorItem = nAnchor;
            RedrawItems(nAnchor, nItem);
        } else {
            if (!bByMouse) {
                const BOOL bWasFocus = nItem == m_nFocusItem;
                const int nAnchor = m_nAnchorItem;
                MoveFocus(nItem);
                m_nAnchorItem = nAnchor;
                if (!bWasFocus)
                    return TRUE;
            }
            m_pTip->Hide();
            if (m_bDragPending)
                return TRUE;
            m_bSelectionVetoed = OnSelectionChanging(nItem, nPrevFocus, bByMouse);
            if (m_bSelectionVetoed)
                return FALSE;
            INT_PTR nPosition;
            SetFocusItem(nItem, !FindSelected(nItem, &nPosition));
        }
    }
    OnSelectionChanged(nItem, nPrevFocus, bByMouse);
    return TRUE;
}

template <class TBase>
void KRXListBase_T<TBase>::OnSelectionChanged(int, int, BOOL)
{
}

template <class TBase>
BOOL KRXListBase_T<TBase>::OnSelectionChanging(int, int, BOOL)
{
    return FALSE;
}

template <class TBase>
void KRXListBase_T<TBase>::OnInputSelect(int, BOOL)
{
}

template <class TBase>
void KRXListBase_T<TBase>::OnBeginDrag(int, int, int)
{
}

template <class TBase>
void KRXListBase_T<TBase>::OnBeginRightDrag(int, int, int)
{
}

// ---- Header dividers ---------------------------------------------------------------------

template <class TBase>
BOOL KRXListBase_T<TBase>::HasDraggableDivider(int nColumn)
{
    if (GetColumnRecord(nColumn) == nullptr)
        return FALSE;
    return !(HasExtendedStyle(KRXLV_EX_FITCOLUMNS) && nColumn == GetColumnCount() - 1);
}

template <class TBase>
void KRXListBase_T<TBase>::DrawDividerLine(CDC* pDC, int x, int nTop, int nBottom)
{
    // Drawn twice it disappears, as the drag rectangle of a splitter.
    pDC->PatBlt(x, nTop, 2, nBottom - nTop, DSTINVERT);
}

template <class TBase>
int KRXListBase_T<TBase>::TrackColumnDivider(int, int, int nColumn)
{
    if (::GetCapture() != nullptr || GetColumnRecord(nColumn) == nullptr)
        return 0;
    this->SetCapture();
    this->UpdateWindow();
    CRect client;
    GetBodyClientRect(&client);
    CRect view;
    GetViewRect(&view);
    const int nLeft = GetColumnLeft(nColumn);
    const int nStart = GetColumnRight(nColumn);
    int nLine = nStart;
    int nEnd = nStart;
    BOOL bCancelled = FALSE;
    {
        CClientDC dc(this);
        if (nColumn > 0)
            DrawDividerLine(&dc, nLeft, client.top, view.bottom);
        DrawDividerLine(&dc, nLine, client.top, view.bottom);
        for (;;) {
            if (::GetCapture() != this->m_hWnd) {
                bCancelled = TRUE;
                break;
            }
            MSG msg;
            if (!::GetMessageA(&msg, nullptr, 0, 0)) {
                ::PostQuitMessage((int)msg.wParam);
                bCancelled = TRUE;
                break;
            }
            if (msg.message == WM_MOUSEMOVE && msg.hwnd == this->m_hWnd) {
                const int x = std::max(nLeft + 10, (int)(short)LOWORD(msg.lParam));
                DrawDividerLine(&dc, nLine, client.top, view.bottom);
                nLine = x;
                DrawDividerLine(&dc, nLine, client.top, view.bottom);
                continue;
            }
            if (msg.message == WM_LBUTTONUP) {
                nEnd = (int)(short)LOWORD(msg.lParam);
                break;
            }
            if (msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) {
                bCancelled = TRUE;
                break;
            }
            if (msg.message == WM_KEYDOWN)
                continue;
            ::DispatchMessageA(&msg);
        }
        DrawDividerLine(&dc, nLine, client.top, view.bottom);
        if (nColumn > 0)
            DrawDividerLine(&dc, nLeft, client.top, view.bottom);
    }
    if (::GetCapture() == this->m_hWnd)
        ::ReleaseCapture();
    if (bCancelled)
        return 0;
    return std::max(nEnd, nLeft + 10) - nStart;
}

template <class TBase>
void KRXListBase_T<TBase>::ApplyDividerDrag(int nColumn, int nDelta)
{
    m_columns[nColumn]->width += nDelta;
    if (HasExtendedStyle(KRXLV_EX_FITCOLUMNS)) {
        if (nColumn + 1 < GetColumnCount())
            m_columns[nColumn + 1]->width -= nDelta;
        int nSum = 0;
        for (int i = 0; i < GetColumnCount(); ++i) {
            if (m_columns[i]->width < 6)
                m_columns[i]->width = 5;
            nSum += m_columns[i]->width;
        }
        CRect view;
        GetViewRect(&view);
        if (nSum > view.Width())
            m_columns[0]->width += view.Width() - nSum;
    }
    if (LabelsWrap())
        InvalidateItemSizes();
    RecalcLayout();
    this->Invalidate();
}

// ---- Mouse ---------------------------------------------------------------------------

template <class TBase>
void KRXListBase_T<TBase>::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (::GetFocus() != this->m_hWnd)
        this->SetFocus();
    UINT nHit = 0;
    int nColumn = -1;
    const int nItem = HitTest(point.x, point.y, &nHit, &nColumn);
    m_nCurColumn = std::max(nColumn, 0);
    m_bDragPending = FALSE;
    if ((nHit & KRXLVHT_ONDIVIDER) != 0) {
        if (HasDraggableDivider(nColumn)) {
            const int nDelta = TrackColumnDivider(point.x, point.y, nColumn);
            if (nDelta != 0 && GetColumnRecord(nColumn) != nullptr)
                ApplyDividerDrag(nColumn, nDelta);
        }
    } else {
        BOOL bDragPending = FALSE;
        BOOL bSelect = FALSE;
        GetClickAction(point, nItem, nHit, &bDragPending, &bSelect);
        m_bDragPending = bDragPending;
        if (!HasListStyle(LVS_NOSORTHEADER) && (nHit & KRXLVHT_ONHEADERITEM) != 0) {
            m_nPressedColumn = nColumn;
            DrawHeaderItem(nColumn, TRUE);
            this->SetCapture();
        }
        if (bSelect && SelectFromInput(nItem, nHit, nFlags, TRUE))
            OnInputSelect(nItem, TRUE);
    }
    m_ptButtonDown = point;
    m_pTip->Refresh();
    m_bItemDrag = FALSE;
    m_bHeaderDrag = FALSE;
    TBase::OnLButtonDown(nFlags, point);
}

template <class TBase>
void KRXListBase_T<TBase>::EndHeaderDrag()
{
    m_bHeaderDrag = FALSE;
    CImageList::DragLeave(this);
    CImageList::EndDrag();
    delete m_pHeaderDragImage;
    m_pHeaderDragImage = nullptr;
    RedrawHeaderAt(m_nHeaderDropPos);
    if (::GetCapture() == this->m_hWnd)
        ::ReleaseCapture();
    DrawHeaderItem(m_nPressedColumn, FALSE);
    const int nPressed = m_nPressedColumn;
    const int nDrop = m_nHeaderDropPos;
    m_nPressedColumn = -1;
    m_nHeaderDropPos = -1;
    if (nDrop != -1 && nDrop != nPressed && nDrop != nPressed + 1)
        MoveColumn(nPressed, nDrop, TRUE);
}

template <class TBase>
void KRXListBase_T<TBase>::ClickHeaderUp()
{
    if (::GetCapture() == this->m_hWnd)
        ::ReleaseCapture();
    const int nPressed = m_nPressedColumn;
    m_nPressedColumn = -1;
    DrawHeaderItem(nPressed, FALSE);
    NotifyColumnClick(nPressed);
}

template <class TBase>
void KRXListBase_T<TBase>::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bDragPending = FALSE;
    if (m_bItemDrag) {
        m_bItemDrag = FALSE;
        return;
    }
    if (m_bHeaderDrag) {
        EndHeaderDrag();
        return;
    }
    if (!HasListStyle(LVS_NOSORTHEADER) && m_nPressedColumn != -1)
        ClickHeaderUp();
    UINT nHit = 0;
    int nColumn = -1;
    const int nItem = HitTest(point.x, point.y, &nHit, &nColumn);
    const BOOL bShift = (nFlags & MK_SHIFT) != 0;
    const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
    if (nItem != -1 && (nHit & KRXLVHT_ONROW) != 0) {
        INT_PTR nPosition;
        if (FindSelected(nItem, &nPosition) && GetSelectedCount() > 1 && !bShift && !bCtrl) {
            DeselectAllExcept(-1);
            SelectFromInput(nItem, nHit, nFlags, TRUE);
        } else if (bCtrl) {
            SelectFromInput(nItem, nHit, nFlags, TRUE);
        }
        BOOL bOnItem = (nHit & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) != 0 || HasExtendedStyle(KRXLV_EX_FULLROW);
        if (!bOnItem && (nHit & KRXLVHT_LEFTOFLABEL) != 0) {
            CRect icon;
            bOnItem = GetItemRect(nItem, &icon, LVIR_ICON) && point.x >= icon.right;
        }
        if (bOnItem) {
            if (nItem == m_nPendingEditItem)
                m_nEditTimer = this->SetTimer(KRXLIST_TIMER_EDITLABEL, 500);
            const BOOL bSelected = FindSelected(nItem, &nPosition);
            const BOOL bOnLabel = (nHit & LVHT_ONITEMLABEL) != 0;
            const BOOL bOnLaterColumn = HasExtendedStyle(KRXLV_EX_FULLROW) && nColumn > 0 && m_nCurColumn > 0;
            m_nPendingEditItem =
                HasListStyle(LVS_EDITLABELS) && bSelected && (bOnLabel || bOnLaterColumn) ? nItem : -1;
        }
    }
    TBase::OnLButtonUp(nFlags, point);
    Notify(NM_CLICK);
}

template <class TBase>
void KRXListBase_T<TBase>::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    m_nPendingEditItem = -1;
    CancelPendingEdit();
    TBase::OnLButtonDblClk(nFlags, point);
    Notify(NM_DBLCLK);
}

template <class TBase>
void KRXListBase_T<TBase>::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_pTip->m_hWnd != nullptr && m_pTip->IsWindowVisible()) {
        CWnd* pFrame = this->GetParentFrame();
        this->SendMessage(WM_MOUSEACTIVATE, (WPARAM)AfxGetHwnd(pFrame), MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN));
    }
    if (::GetFocus() != this->m_hWnd)
        this->SetFocus();
    UINT nHit = 0;
    int nColumn = -1;
    const int nItem = HitTest(point.x, point.y, &nHit, &nColumn);
    m_bDragPending = FALSE;
    if ((nHit & KRXLVHT_ONDIVIDER) == 0) {
        BOOL bDragPending = FALSE;
        BOOL bSelect = FALSE;
        GetClickAction(point, nItem, nHit, &bDragPending, &bSelect);
        m_bDragPending = bDragPending;
        if (bSelect && SelectFromInput(nItem, nHit, nFlags, TRUE))
            OnInputSelect(nItem, TRUE);
    }
    m_ptButtonDown = point;
    m_pTip->Refresh();
    m_bItemDrag = FALSE;
    TBase::OnRButtonDown(nFlags, point);
}

template <class TBase>
void KRXListBase_T<TBase>::OnRButtonUp(UINT nFlags, CPoint point)
{
    m_bDragPending = FALSE;
    if (m_bItemDrag) {
        m_bItemDrag = FALSE;
        return;
    }
    m_pTip->Refresh();
    TBase::OnRButtonUp(nFlags, point);
    Notify(NM_RCLICK);
}

template <class TBase>
void KRXListBase_T<TBase>::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bItemDrag && !m_bHeaderDrag)
        return;
    UINT nHit = 0;
    int nColumn = -1;
    const int nItem = HitTest(point.x, point.y, &nHit, &nColumn);
    m_bDividerHover = (nHit & KRXLVHT_ONDIVIDER) != 0 && HasDraggableDivider(nColumn);
    const BOOL bHeaderButtons = !HasListStyle(LVS_NOSORTHEADER);
    const BOOL bOnHeaderItem = (nHit & KRXLVHT_ONHEADERITEM) != 0;

    if (bHeaderButtons && m_nPressedColumn != -1 && !m_bHeaderDrag && !bOnHeaderItem) {
        if (::GetCapture() == this->m_hWnd)
            ::ReleaseCapture();
        DrawHeaderItem(m_nPressedColumn, FALSE);
        m_bDragPending = FALSE;
        m_nPressedColumn = -1;
    }
    const CSize moved(std::abs(point.x - m_ptButtonDown.x), std::abs(point.y - m_ptButtonDown.y));
    BOOL bItemDragStarted = FALSE;
    if (m_nFocusItem != -1 && m_bDragPending && !bOnHeaderItem && !m_bDividerHover &&
        (nFlags & (MK_LBUTTON | MK_RBUTTON)) != 0 && (moved.cx >= 4 || moved.cy >= 4)) {
        m_bItemDrag = TRUE;
        m_bDragPending = FALSE;
        bItemDragStarted = TRUE;
    }
    if (m_nPressedColumn > 0 && m_bDragPending && (nFlags & MK_LBUTTON) != 0 && (moved.cx > 1 || moved.cy > 1)) {
        m_bHeaderDrag = TRUE;
        m_bDragPending = FALSE;
        m_pHeaderDragImage = CreateHeaderDragImage(m_nPressedColumn);
        if (m_pHeaderDragImage != nullptr) {
            CImageList::DragShowNolock(TRUE);
            m_pHeaderDragImage->BeginDrag(0, CPoint(point.x - GetColumnLeft(m_nPressedColumn), 0));
        }
    }
    if (m_bHeaderDrag && (nFlags & MK_LBUTTON) != 0) {
        CRect view;
        GetViewRect(&view);
        const CRect zone(0, 0, view.right, m_nHeaderHeight + 30);
        if (zone.PtInRect(point)) {
            CImageList::DragEnter(this, CPoint(point.x, 0));
            CImageList::DragMove(CPoint(point.x, 0));
            const int nOldDrop = m_nHeaderDropPos;
            TrackHeaderDrop(point.x, point.y, nColumn);
            if (m_nHeaderDropPos != nOldDrop) {
                CImageList::DragLeave(this);
                RedrawHeaderAt(nOldDrop);
                CImageList::DragEnter(this, CPoint(point.x, 0));
            }
        } else {
            CImageList::DragLeave(this);
            RedrawHeaderAt(m_nHeaderDropPos);
        }
    }
    if (HasExtendedStyle(KRXLV_EX_LABELTIPS) && HasListStyle(LVS_NOLABELWRAP)) {
        if (m_bItemDrag || m_bHeaderDrag || (nItem != -1 && nItem == m_nEditItem))
            m_pTip->Hide();
        else
            m_pTip->ShowForItem(nHit, nItem, nColumn, point.x, point.y);
    }
    if (bItemDragStarted) {
        if ((nFlags & MK_LBUTTON) != 0)
            OnBeginDrag(m_nFocusItem, m_ptButtonDown.x, m_ptButtonDown.y);
        else
            OnBeginRightDrag(m_nFocusItem, m_ptButtonDown.x, m_ptButtonDown.y);
    }
    TBase::OnMouseMove(nFlags, point);
}

template <class TBase>
BOOL KRXListBase_T<TBase>::OnMouseWheel(UINT, short zDelta, CPoint)
{
    m_nWheelDelta += zDelta;
    const int nLines = m_nWheelDelta / WHEEL_DELTA;
    if (nLines == 0)
        return TRUE;
    m_pTip->Hide();
    if (HasOwnBar(SB_VERT)) {
        // Notches that come faster than the paints stop at the last page.
        if (nLines > 0)
            ScrollVert(-nLines, FALSE);
        else
            ScrollVert(std::min(-nLines, std::max(GetLastTopIndex() - m_nTopIndex, 0)), FALSE);
    } else if (HasOwnBar(SB_HORZ)) {
        ScrollHorz(nLines * 15);
    }
    m_nWheelDelta = 0;
    return TRUE;
}

template <class TBase>
BOOL KRXListBase_T<TBase>::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd == this && nHitTest == HTCLIENT && m_bDividerHover && m_hDividerCursor != nullptr) {
        ::SetCursor(m_hDividerCursor);
        return FALSE;
    }
    return TBase::OnSetCursor(pWnd, nHitTest, message);
}

template <class TBase>
void KRXListBase_T<TBase>::OnCancelMode()
{
    m_pTip->Hide();
    TBase::OnCancelMode();
}
