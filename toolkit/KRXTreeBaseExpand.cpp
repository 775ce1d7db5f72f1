// The tree body: expansion, selection, the tree-view notifications, label
// editing, hit testing, and the keyboard and mouse.
#include "KRXTreeBaseV.h"

#include <ThemeApi.h>

namespace {

HWND NotifyTarget(CWnd* pTarget)
{
    return pTarget != nullptr ? pTarget->m_hWnd : nullptr;
}

} // namespace

// ---- Notifications ------------------------------------------------------------------------

LRESULT KRXTreeBaseV::SendTreeNotify(int nCode, UINT nAction, _Node* pOld, _Node* pNew, POINT pt)
{
    HWND hTarget = m_hWnd != nullptr ? NotifyTarget(GetNotifyWnd()) : nullptr;
    if (hTarget == nullptr)
        return 0;
    NMTREEVIEWA record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
    record.hdr.code = (UINT)nCode;
    record.action = nAction;
    if (pOld != nullptr)
        record.itemOld = pOld->m_item;
    if (pNew != nullptr)
        record.itemNew = pNew->m_item;
    record.ptDrag = pt;
    return ::SendMessageA(hTarget, WM_NOTIFY, record.hdr.idFrom, (LPARAM)&record);
}

BOOL KRXTreeBaseV::NotifyGetDispInfo(TVITEMA* pItem)
{
    HWND hTarget = m_hWnd != nullptr ? NotifyTarget(GetNotifyWnd()) : nullptr;
    if (hTarget == nullptr || pItem == nullptr)
        return FALSE;
    NMTVDISPINFOA record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
    record.hdr.code = (UINT)TVN_GETDISPINFOA;
    record.item = *pItem;
    ::SendMessageA(hTarget, WM_NOTIFY, record.hdr.idFrom, (LPARAM)&record);
    *pItem = record.item;
    return TRUE;
}

void KRXTreeBaseV::NotifySetDispInfo(TVITEMA* pItem)
{
    HWND hTarget = m_hWnd != nullptr ? NotifyTarget(GetNotifyWnd()) : nullptr;
    if (hTarget == nullptr || pItem == nullptr)
        return;
    NMTVDISPINFOA record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
    record.hdr.code = (UINT)TVN_SETDISPINFOA;
    record.item = *pItem;
    ::SendMessageA(hTarget, WM_NOTIFY, record.hdr.idFrom, (LPARAM)&record);
}

LRESULT KRXTreeBaseV::NotifyItemExpanding(HTREEITEM hItem, UINT nAction)
{
    return SendTreeNotify(TVN_ITEMEXPANDINGA, nAction, nullptr, NodeOf(hItem));
}

void KRXTreeBaseV::NotifyItemExpanded(HTREEITEM hItem, UINT nAction)
{
    SendTreeNotify(TVN_ITEMEXPANDEDA, nAction, nullptr, NodeOf(hItem));
}

void KRXTreeBaseV::OnDeleteItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    HWND hTarget = m_hWnd != nullptr ? NotifyTarget(GetNotifyWnd()) : nullptr;
    if (hTarget != nullptr && pNode != nullptr) {
        NMTREEVIEWA record = {};
        record.hdr.hwndFrom = m_hWnd;
        record.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
        record.hdr.code = (UINT)TVN_DELETEITEMA;
        record.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        record.itemOld.hItem = hItem;
        record.itemOld.lParam = pNode->m_item.lParam;
        ::SendMessageA(hTarget, WM_NOTIFY, record.hdr.idFrom, (LPARAM)&record);
    }
    if (m_pColumnTexts != nullptr)
        m_pColumnTexts->RemoveItem(hItem);
}

void KRXTreeBaseV::NotifyDeleteItem(int nItem)
{
    KRXListView::NotifyDeleteItem(nItem);
}

void KRXTreeBaseV::NotifyKeyDown(UINT nKey)
{
    HWND hTarget = m_hWnd != nullptr ? NotifyTarget(GetNotifyWnd()) : nullptr;
    if (hTarget == nullptr)
        return;
    NMTVKEYDOWN record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
    record.hdr.code = (UINT)TVN_KEYDOWN;
    record.wVKey = (WORD)nKey;
    ::SendMessageA(hTarget, WM_NOTIFY, record.hdr.idFrom, (LPARAM)&record);
}

BOOL KRXTreeBaseV::OnSelectionChanging(int nItem, int nPrevFocus, BOOL bByMouse)
{
    return SendTreeNotify(TVN_SELCHANGINGA, ActionOf(bByMouse), ItemOfRow(nPrevFocus), ItemOfRow(nItem)) != 0;
}

void KRXTreeBaseV::OnSelectionChanged(int nItem, int nPrevFocus, BOOL bByMouse)
{
    SendTreeNotify(TVN_SELCHANGEDA, ActionOf(bByMouse), ItemOfRow(nPrevFocus), ItemOfRow(nItem));
}

void KRXTreeBaseV::OnBeginDrag(int nFocus, int x, int y)
{
    if ((m_dwTreeStyle & TVS_DISABLEDRAGDROP) == 0)
        SendTreeNotify(TVN_BEGINDRAGA, 0, nullptr, ItemOfRow(nFocus), CPoint(x, y));
    m_bDragPending = FALSE;
}

void KRXTreeBaseV::OnBeginRightDrag(int nFocus, int x, int y)
{
    if ((m_dwTreeStyle & TVS_DISABLEDRAGDROP) == 0)
        SendTreeNotify(TVN_BEGINRDRAGA, 0, nullptr, ItemOfRow(nFocus), CPoint(x, y));
    m_bDragPending = FALSE;
}

// ---- Label editing ------------------------------------------------------------------------

CEdit* KRXTreeBaseV::EditLabel(HTREEITEM hItem, int nColumn)
{
    if ((m_dwListStyle & LVS_EDITLABELS) == 0)
        return nullptr;
    const int nRow = RowOfItem(NodeOf(hItem));
    if (nRow < 0)
        return nullptr;
    m_nEditColumn = nColumn;
    return KRXListView::EditLabel(nRow, nColumn);
}

LRESULT KRXTreeBaseV::NotifyBeginLabelEdit(int nItem, int nSubItem)
{
    _Node* pNode = ItemOfRow(nItem);
    if (nSubItem != 0 || pNode == nullptr)
        return KRXListView::NotifyBeginLabelEdit(nItem, nSubItem);
    HWND hTarget = NotifyTarget(GetNotifyWnd());
    if (hTarget == nullptr)
        return 0;
    NMTVDISPINFOA record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
    record.hdr.code = (UINT)TVN_BEGINLABELEDITA;
    record.item = pNode->m_item;
    record.item.mask |= TVIF_TEXT;
    return ::SendMessageA(hTarget, WM_NOTIFY, record.hdr.idFrom, (LPARAM)&record);
}

BOOL KRXTreeBaseV::NotifyEndLabelEdit(int nItem, int nSubItem, CString& rText, BOOL bCommitted)
{
    _Node* pNode = ItemOfRow(nItem);
    if (nSubItem != 0 || pNode == nullptr)
        return KRXListView::NotifyEndLabelEdit(nItem, nSubItem, rText, bCommitted);
    return NotifyEndLabelEditOf(pNode, rText, bCommitted);
}

BOOL KRXTreeBaseV::NotifyEndLabelEditOf(_Node* pNode, CString& rText, BOOL bCommitted)
{
    char buffer[KRXLIST_TEXT_BUFFER_SIZE];
    NMTVDISPINFOA record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
    record.hdr.code = (UINT)TVN_ENDLABELEDITA;
    record.item = pNode->m_item;
    record.item.mask |= TVIF_TEXT;
    record.item.pszText = nullptr;
    record.item.cchTextMax = 0;
    if (bCommitted) {
        lstrcpynA(buffer, rText, sizeof buffer);
        record.item.pszText = buffer;
        record.item.cchTextMax = sizeof buffer;
    }
    HWND hTarget = NotifyTarget(GetNotifyWnd());
    const LRESULT lAnswer =
        hTarget != nullptr ? ::SendMessageA(hTarget, WM_NOTIFY, record.hdr.idFrom, (LPARAM)&record) : 0;
    if (!bCommitted || lAnswer == 0)
        return FALSE;
    buffer[sizeof buffer - 1] = '\0';
    rText = buffer;
    return TRUE;
}

void KRXTreeBaseV::ResumeEdit(_Node* pEdited)
{
    if (RowOfItem(pEdited) >= 0) {
        FollowEditedNode(pEdited);
        return;
    }
    // Its row did not come back (the owner kept a parent closed): the edit
    // ends unaccepted, as when its row goes.
    if (std::max(GetColumnSubItem(m_nCurColumn), 0) == 0) {
        CString strNone;
        NotifyEndLabelEditOf(pEdited, strNone, FALSE);
        SetItemLabel(pEdited->GetHandle(), m_strSavedLabel);
    }
    m_bEndEditGuard = TRUE;
    m_pEdit->DestroyWindow();
    UpdateLayout(TRUE);
}

void KRXTreeBaseV::OnLabelEdited(int nItem, int nSubItem)
{
    _Node* pNode = ItemOfRow(nItem);
    if (nSubItem != 0 || pNode == nullptr) {
        KRXListView::OnLabelEdited(nItem, nSubItem);
        return;
    }
    HWND hTarget = NotifyTarget(GetNotifyWnd());
    if (hTarget != nullptr)
        ::SendMessageA(hTarget, KRXTreeCtrlNotifyEndLabelEditRegMsg, (WPARAM)::GetDlgCtrlID(m_hWnd),
                       (LPARAM)pNode->GetHandle());
}

// ---- Expansion ----------------------------------------------------------------------------

BOOL KRXTreeBaseV::HasOrClaimsChildren(_Node* pNode)
{
    if (pNode->GetFirstChild() != nullptr)
        return TRUE;
    int nChildren = pNode->m_item.cChildren;
    if (nChildren == I_CHILDRENCALLBACK) {
        TVITEMA item = {};
        item.mask = TVIF_CHILDREN;
        item.hItem = pNode->GetHandle();
        item.lParam = pNode->m_item.lParam;
        item.cChildren = 0;
        NotifyGetDispInfo(&item);
        nChildren = item.cChildren;
    }
    return nChildren > 0;
}

BOOL KRXTreeBaseV::HasShownChild(_Node* pNode)
{
    for (KRXTreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if ((AsNode(p)->m_dwFlags & KRX_TREE_FLAG_HIDDEN) == 0)
            return TRUE;
    }
    return FALSE;
}

void KRXTreeBaseV::InsertDescendantRows(_Node* pNode)
{
    int nRow = pNode == m_pRoot ? -1 : RowOfItem(pNode);
    if (nRow < 0 && pNode != m_pRoot)
        return;
    struct Walker {
        KRXTreeBaseV* pTree;
        int nNext;
        void Walk(_Node* pParent)
        {
            for (KRXTreeNode* p = pParent->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
                _Node* pChild = AsNode(p);
                if ((pChild->m_dwFlags & KRX_TREE_FLAG_HIDDEN) != 0)
                    continue;
                if (pTree->ItemOfRow(nNext) != pChild) {
                    pTree->InsertRowAt(pChild, nNext);
                    if ((pTree->m_dwTreeExStyle & KTX_ANIMATE) != 0 &&
                        ++pTree->m_nAnimationCount <= pTree->m_nAnimationSteps && pTree->m_hWnd != nullptr)
                        pTree->KRXListView::RedrawItem(nNext, FALSE, TRUE, FALSE, TRUE);
                }
                ++nNext;
                if (pChild->IsExpanded())
                    Walk(pChild);
            }
        }
    };
    Walker walker{this, nRow + 1};
    walker.Walk(pNode);
}

int KRXTreeBaseV::CountDescendantRows(_Node* pNode, int nRow)
{
    int nCount = 0;
    while (pNode->IsAncestorOf(ItemOfRow(nRow + 1 + nCount)))
        ++nCount;
    return nCount;
}

BOOL KRXTreeBaseV::SelectionOnlyBelow(_Node* pNode)
{
    const int nRow = RowOfItem(pNode);
    const INT_PTR nSelected = m_selection.GetSize();
    if (nRow < 0 || nSelected == 0)
        return FALSE;
    // The selection array is sorted and the descendants' rows follow the
    // item's row.
    return m_selection[0] > nRow && m_selection[nSelected - 1] <= nRow + CountDescendantRows(pNode, nRow);
}

void KRXTreeBaseV::RemoveDescendantRows(_Node* pNode)
{
    const int nRow = pNode == m_pRoot ? -1 : RowOfItem(pNode);
    if (nRow < 0 && pNode != m_pRoot)
        return;
    const int nCount = CountDescendantRows(pNode, nRow);
    if (nCount == 0)
        return;
    if ((m_dwTreeExStyle & KTX_ANIMATE) == 0 || m_hWnd == nullptr) {
        DeleteRows(nRow + 1, nCount);
        return;
    }
    const int nStep = std::max(nCount / 5, 1);
    for (int i = 1; i <= nCount; ++i) {
        DeleteRows(nRow + 1, 1);
        if (i % nStep == 0)
            UpdateWindow();
    }
    UpdateWindow();
}

BOOL KRXTreeBaseV::Expand(HTREEITEM hItem, UINT nCode, BOOL bRedraw, BOOL bForce)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return FALSE;
    if (!bForce && !HasOrClaimsChildren(pNode))
        return TRUE;
    // The invisible root stays open.
    if (pNode == m_pRoot)
        return TRUE;
    CRect before;
    GetViewRect(&before);
    _Node* pCaret = ItemOfRow(m_nFocusItem);
    int nRow = RowOfItem(pNode);
    if (nRow >= 0)
        MoveFocus(nRow);
    if (nCode == TVE_TOGGLE)
        nCode = pNode->IsExpanded() ? TVE_COLLAPSE : TVE_EXPAND;
    if (NotifyItemExpanding(pNode->GetHandle(), nCode) == 1)
        return FALSE;
    if ((nCode & (TVE_COLLAPSE | TVE_COLLAPSERESET)) != 0 && (nCode & TVE_EXPAND) == 0) {
        if (pNode->IsExpanded()) {
            // Rows that go take their selection with them; when nothing
            // selected is left, the selection moves to the item, and the
            // owner hears of it as of any other selection change.
            const BOOL bSelectionMoves = !m_bSelectionDeferred && SelectionOnlyBelow(pNode);
            if (bSelectionMoves && SendTreeNotify(TVN_SELCHANGINGA, TVC_UNKNOWN, pCaret, pNode) == 1)
                return FALSE;
            pNode->SetExpanded(false);
            RemoveDescendantRows(pNode);
            if (bSelectionMoves) {
                SetFocusItem(RowOfItem(pNode), TRUE);
                SendTreeNotify(TVN_SELCHANGEDA, TVC_UNKNOWN, pCaret, pNode);
            }
        }
        if ((nCode & TVE_COLLAPSERESET) != 0) {
            while (KRXTreeNode* pChild = pNode->GetFirstChild()) {
                if (!DeleteItem(HandleOf(pChild)))
                    break;
            }
        }
    } else if (nCode == TVE_EXPAND) {
        if (pNode->IsExpanded())
            return TRUE;
        if (pNode->GetFirstChild() == nullptr)
            return FALSE;
        pNode->SetExpanded(true);
        if ((m_dwTreeExStyle & KTX_ANIMATE) != 0)
            m_nAnimationCount = 0;
        InsertDescendantRows(pNode);
    }
    NotifyItemExpanded(pNode->GetHandle(), nCode);
    if (!bRedraw)
        return TRUE;
    if (nCode == TVE_EXPAND && m_bScrollOnExpand && pNode->IsExpanded()) {
        if (KRXTreeNode* pLast = pNode->GetLastChild())
            EnsureVisible(HandleOf(pLast), TRUE);
        nRow = RowOfItem(pNode);
        if (nRow >= 0 && nRow < m_nTopIndex) {
            SetTopIndex(nRow);
            SetFocusItem(nRow, TRUE);
        }
    }
    if (m_hWnd == nullptr)
        return TRUE;
    RecalcLayout();
    CRect after;
    GetViewRect(&after);
    nRow = RowOfItem(pNode);
    if (before == after && nRow >= 0)
        KRXListView::RedrawItem(nRow, FALSE, TRUE, TRUE, FALSE);
    else
        Invalidate();
    return TRUE;
}

BOOL KRXTreeBaseV::ExpandAll(HTREEITEM hItem, BOOL bRedraw)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return FALSE;
    if (Expand(pNode->GetHandle(), TVE_EXPAND, FALSE)) {
        for (KRXTreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextSibling())
            ExpandAll(HandleOf(p), FALSE);
    }
    if (bRedraw)
        UpdateLayout(TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::CollapseAll(HTREEITEM hItem, BOOL bRedraw)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pNode->GetFirstChild() == nullptr || !pNode->IsExpanded())
        return FALSE;
    CRect before;
    GetViewRect(&before);
    for (KRXTreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextSibling())
        CollapseAll(HandleOf(p), FALSE);
    Expand(pNode->GetHandle(), TVE_COLLAPSE, FALSE);
    if (bRedraw && m_hWnd != nullptr) {
        RecalcLayout();
        CRect after;
        GetViewRect(&after);
        const int nRow = RowOfItem(pNode);
        if (before == after && nRow >= 0)
            KRXListView::RedrawItem(nRow, FALSE, TRUE, TRUE, FALSE);
        else
            Invalidate();
    }
    return TRUE;
}

HTREEITEM KRXTreeBaseV::ExpandCaret(UINT nCode)
{
    _Node* pNode = ItemOfRow(m_nFocusItem);
    if (pNode == nullptr)
        return nullptr;
    Expand(pNode->GetHandle(), nCode, TRUE);
    return pNode->GetHandle();
}

BOOL KRXTreeBaseV::EnsureVisible(HTREEITEM hItem, BOOL bWithParent)
{
    if (hItem == nullptr)
        return FALSE;
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pNode == m_pRoot)
        return FALSE;
    if (RowOfItem(pNode) < 0) {
        for (KRXTreeNode* p = pNode->GetParent(); p != nullptr && p != m_pRoot; p = p->GetParent()) {
            if (!p->IsExpanded() && !Expand(HandleOf(p), TVE_EXPAND, FALSE))
                return FALSE;
        }
        SyncRows();
        UpdateLayout(TRUE);
    }
    const int nRow = RowOfItem(pNode);
    if (nRow < 0)
        return FALSE;
    if (bWithParent) {
        const int nParentRow = RowOfItem(AsNode(pNode->GetParent()));
        return KRXListView::EnsureRangeVisible(nParentRow >= 0 ? nParentRow : nRow, nRow);
    }
    return KRXListView::EnsureVisible(nRow);
}

// ---- Selection ----------------------------------------------------------------------------

BOOL KRXTreeBaseV::Select(HTREEITEM hItem, UINT nCode)
{
    if (nCode == TVGN_DROPHILITE && hItem == nullptr)
        return SelectDropTarget(nullptr, FALSE);
    if (!EnsureVisible(hItem, FALSE))
        return FALSE;
    _Node* pNode = NodeOf(hItem);
    const int nRow = RowOfItem(pNode);
    switch (nCode) {
    case TVGN_CARET: {
        _Node* pOld = ItemOfRow(m_nFocusItem);
        if (SendTreeNotify(TVN_SELCHANGINGA, TVC_UNKNOWN, pOld, pNode) == 1)
            return FALSE;
        if (!SetFocusItem(nRow, TRUE))
            return FALSE;
        SendTreeNotify(TVN_SELCHANGEDA, TVC_UNKNOWN, pOld, pNode);
        return TRUE;
    }
    case TVGN_DROPHILITE:
        return SelectDropTarget(hItem, TRUE);
    case TVGN_FIRSTVISIBLE:
        return SetTopIndex(nRow);
    default:
        return FALSE;
    }
}

BOOL KRXTreeBaseV::SelectItem(HTREEITEM hItem)
{
    return Select(hItem, TVGN_CARET);
}

BOOL KRXTreeBaseV::SelectDropTarget(HTREEITEM hItem)
{
    return Select(hItem, TVGN_DROPHILITE);
}

BOOL KRXTreeBaseV::SelectSetFirstVisible(HTREEITEM hItem)
{
    return Select(hItem, TVGN_FIRSTVISIBLE);
}

BOOL KRXTreeBaseV::SelectDropTarget(HTREEITEM hItem, BOOL bEnsureVisible)
{
    if (hItem == nullptr) {
        SetDropHighlightItem(-1);
        if (m_nAutoExpandTimer != 0 && m_hWnd != nullptr)
            KillTimer(KRX_TREE_TIMER_AUTOEXPAND);
        m_nAutoExpandTimer = 0;
        return TRUE;
    }
    if (bEnsureVisible)
        EnsureVisible(hItem, FALSE);
    const int nRow = RowOfItem(NodeOf(hItem));
    if (nRow < 0)
        return FALSE;
    const BOOL bChanged = nRow != m_nDropHighlightItem;
    if (bChanged && HasLabelTips())
        m_pTip->Hide();
    SetDropHighlightItem(nRow);
    if ((m_dwTreeExStyle & KTX_AUTOEXPAND) != 0 && bChanged && m_hWnd != nullptr) {
        if (m_nAutoExpandTimer != 0)
            KillTimer(KRX_TREE_TIMER_AUTOEXPAND);
        m_nAutoExpandTimer = SetTimer(KRX_TREE_TIMER_AUTOEXPAND, m_nAutoExpandDelay, nullptr);
    }
    return TRUE;
}

BOOL KRXTreeBaseV::AddToSelection(HTREEITEM hItem)
{
    if (!EnsureVisible(hItem, FALSE))
        return FALSE;
    _Node* pNode = NodeOf(hItem);
    _Node* pOld = ItemOfRow(m_nFocusItem);
    if (SendTreeNotify(TVN_SELCHANGINGA, TVC_UNKNOWN, pOld, pNode) == 1)
        return FALSE;
    const BOOL bResult = KRXListView::SelectItem(RowOfItem(pNode), TRUE);
    if (bResult)
        SendTreeNotify(TVN_SELCHANGEDA, TVC_UNKNOWN, pOld, pNode);
    if ((m_dwTreeExStyle & KTX_MULTISELECT) != 0)
        return bResult;
    return Select(hItem, TVGN_CARET);
}

BOOL KRXTreeBaseV::SelectRange(HTREEITEM hFirst, HTREEITEM hLast, BOOL bSelect)
{
    const int nFirst = RowOfItem(NodeOf(hFirst));
    const int nLast = RowOfItem(NodeOf(hLast));
    if (nFirst < 0 || nLast < 0)
        return FALSE;
    KRXListView::SelectRange(nFirst, nLast, bSelect);
    return TRUE;
}

BOOL KRXTreeBaseV::SelectSubtree(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pNode->GetFirstChild() == nullptr)
        return FALSE;
    const int nRow = RowOfItem(pNode);
    if (nRow < 0)
        return FALSE;
    int nLast = nRow;
    while (pNode->IsAncestorOf(ItemOfRow(nLast + 1)))
        ++nLast;
    KRXListView::SelectRange(nRow, nLast, TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::SelectAndScrollTop(HTREEITEM hItem)
{
    if (!Select(hItem, TVGN_CARET))
        return FALSE;
    return SetTopIndex(RowOfItem(NodeOf(hItem)));
}

// ---- Hit testing --------------------------------------------------------------------------

HTREEITEM KRXTreeBaseV::HitTest(int x, int y, UINT* pFlags)
{
    UINT nListFlags = 0;
    int nColumn = -1;
    const int nRow = KRXListView::HitTest(x, y, &nListFlags, &nColumn);
    UINT nFlags = 0;
    HTREEITEM hItem = nullptr;
    if ((nListFlags & KRXLVHT_ONROW) != 0 && ItemOfRow(nRow) != nullptr) {
        hItem = ItemOfRow(nRow)->GetHandle();
        nFlags = 0x4000;
        if ((nListFlags & LVHT_ONITEMLABEL) != 0) {
            nFlags |= TVHT_ONITEMLABEL;
        } else if ((nListFlags & LVHT_ONITEMICON) != 0) {
            nFlags |= TVHT_ONITEMICON;
        } else if ((nListFlags & KRXLVHT_RIGHTOFLABEL) != 0) {
            nFlags |= TVHT_ONITEMRIGHT;
        } else if ((nListFlags & LVHT_ONITEMSTATEICON) != 0) {
            nFlags |= TVHT_ONITEMSTATEICON;
        } else if ((nListFlags & KRXLVHT_LEFTOFLABEL) != 0) {
            nFlags |= TVHT_ONITEMINDENT;
            CRect row;
            int nTop = 0;
            int nBottom = 0;
            if ((m_dwTreeStyle & TVS_HASBUTTONS) != 0 && GetRowSpan(nRow, &nTop, &nBottom)) {
                CRect view;
                GetViewRect(&view);
                row.SetRect(view.left - m_ptScrollOrigin.x, nTop, view.right, nBottom);
                CRect button;
                if (GetButtonRect(&button, nRow, row) && button.PtInRect(CPoint(x, y)))
                    nFlags = 0x4000 | TVHT_ONITEMBUTTON;
            }
        } else if (!HasExtendedStyle(KRXLV_EX_FULLROW)) {
            hItem = nullptr;
        }
    } else {
        if ((nListFlags & LVHT_ABOVE) != 0)
            nFlags |= TVHT_ABOVE;
        if ((nListFlags & LVHT_BELOW) != 0)
            nFlags |= TVHT_BELOW;
        if ((nListFlags & LVHT_TOLEFT) != 0)
            nFlags |= TVHT_TOLEFT;
        if ((nListFlags & LVHT_TORIGHT) != 0)
            nFlags |= TVHT_TORIGHT;
        if ((nListFlags & KRXLVHT_ONDIVIDER) != 0)
            nFlags |= 0x1000;
        if ((nListFlags & KRXLVHT_ONHEADERITEM) != 0)
            nFlags |= 0x2000;
        if (nFlags == 0)
            nFlags = nListFlags & LVHT_NOWHERE;
    }
    if (pFlags != nullptr)
        *pFlags = nFlags;
    return hItem;
}

HTREEITEM KRXTreeBaseV::HitTest(TVHITTESTINFO* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    pInfo->hItem = HitTest(pInfo->pt.x, pInfo->pt.y, &pInfo->flags);
    return pInfo->hItem;
}

// ---- Keys ---------------------------------------------------------------------------------

void KRXTreeBaseV::OnReturnKey(int, int, BOOL, BOOL, UINT, UINT)
{
    Notify(NM_RETURN);
}

void KRXTreeBaseV::OnHomeKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags)
{
    KRXListView::OnHomeKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
}

void KRXTreeBaseV::OnEndKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags)
{
    KRXListView::OnEndKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
}

void KRXTreeBaseV::OnLeftKey(int nFocus, int, BOOL, BOOL, UINT, UINT)
{
    _Node* pNode = ItemOfRow(nFocus);
    if (pNode == nullptr)
        return;
    if (pNode->IsExpanded() && HasOrClaimsChildren(pNode)) {
        Expand(pNode->GetHandle(), TVE_COLLAPSE, TRUE);
        m_pTip->Hide();
        return;
    }
    KRXTreeNode* pParent = pNode->GetParent();
    if (pParent == nullptr || pParent == m_pRoot)
        return;
    DeselectAllExcept(-1);
    Select(HandleOf(pParent), TVGN_CARET);
    m_pTip->Hide();
}

void KRXTreeBaseV::OnBackKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags)
{
    OnLeftKey(nFocus, nSubItem, bShift, bCtrl, nRepCnt, nFlags);
}

void KRXTreeBaseV::OnRightKey(int nFocus, int, BOOL, BOOL, UINT, UINT)
{
    _Node* pNode = ItemOfRow(nFocus);
    if (pNode == nullptr)
        return;
    if (pNode->GetFirstChild() != nullptr && pNode->IsExpanded()) {
        for (KRXTreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if ((AsNode(p)->m_dwFlags & KRX_TREE_FLAG_HIDDEN) == 0) {
                DeselectAllExcept(-1);
                Select(HandleOf(p), TVGN_CARET);
                break;
            }
        }
    } else if (HasOrClaimsChildren(pNode)) {
        Expand(pNode->GetHandle(), TVE_EXPAND, TRUE);
    }
    m_pTip->Hide();
}

void KRXTreeBaseV::OnMultiplyKey(int nFocus, int, BOOL, BOOL, UINT, UINT)
{
    _Node* pNode = ItemOfRow(nFocus);
    if (pNode != nullptr)
        ExpandAll(pNode->GetHandle(), TRUE);
}

LRESULT KRXTreeBaseV::OnThemeChanged()
{
    if (m_hTheme != nullptr)
        skarven::foundation::KRXThemeApi::CloseThemeData(m_hTheme);
    m_hTheme = nullptr;
    return 0;
}

// ---- Message handlers ---------------------------------------------------------------------

void KRXTreeBaseV::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // These keys expand and collapse; they must not start a search.
    switch (nChar) {
    case '*':
    case '+':
    case '-':
    case '=':
    case '_':
        return;
    default:
        KRXListView::OnChar(nChar, nRepCnt, nFlags);
    }
}

void KRXTreeBaseV::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pTip->m_hWnd != nullptr && m_pTip->IsWindowVisible()) {
        CWnd* pFrame = GetParentFrame();
        SendMessage(WM_MOUSEACTIVATE, (WPARAM)(pFrame != nullptr ? pFrame->m_hWnd : nullptr),
                    MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    }
    if (::GetFocus() != m_hWnd)
        SetFocus();
    _Node* pCaret = ItemOfRow(m_nFocusItem);
    UINT nHit = 0;
    HTREEITEM hHit = HitTest(point.x, point.y, &nHit);
    if ((m_dwTreeStyle & TVS_SINGLEEXPAND) != 0) {
        if (pCaret == nullptr || hHit == nullptr) {
            KRXListView::OnLButtonDown(nFlags, point);
            return;
        }
        KRXListView::OnLButtonDown(nFlags, point);
        _Node* pNow = ItemOfRow(m_nFocusItem);
        if (pNow == nullptr || pNow->GetHandle() != hHit)
            return;
        if (pNow == pCaret) {
            Expand(hHit, TVE_TOGGLE, TRUE);
            return;
        }
        if (pCaret->IsExpanded() && !pCaret->IsAncestorOf(pNow))
            Expand(pCaret->GetHandle(), TVE_COLLAPSE, TRUE);
        Expand(hHit, TVE_EXPAND, TRUE);
        return;
    }
    if ((nHit & TVHT_ONITEMBUTTON) != 0 && hHit != nullptr) {
        Expand(hHit, TVE_TOGGLE, TRUE);
        return;
    }
    KRXListView::OnLButtonDown(nFlags, point);
}

void KRXTreeBaseV::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    KRXListView::OnLButtonDblClk(nFlags, point);
    if (m_lLastNotifyResult != 0)
        return;
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) == 0) {
        UINT nHit = 0;
        HTREEITEM hHit = HitTest(point.x, point.y, &nHit);
        if (hHit != nullptr && (nHit & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMBUTTON)) != 0)
            Expand(hHit, TVE_TOGGLE, TRUE);
    }
    if (m_pTip->m_hWnd != nullptr && m_pTip->IsWindowVisible())
        m_pTip->Hide();
}

void KRXTreeBaseV::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == KRX_TREE_TIMER_AUTOEXPAND) {
        KillTimer(KRX_TREE_TIMER_AUTOEXPAND);
        m_nAutoExpandTimer = 0;
        if ((m_dwTreeExStyle & KTX_AUTOEXPAND) != 0) {
            _Node* pDrop = ItemOfRow(m_nDropHighlightItem);
            if (pDrop != nullptr && !pDrop->IsExpanded()) {
                Expand(pDrop->GetHandle(), TVE_EXPAND, TRUE);
                UpdateWindow();
            }
        }
    }
    KRXListView::OnTimer(nIDEvent);
}

void KRXTreeBaseV::OnDestroy()
{
    DeleteAllItems();
    KRXListView::OnDestroy();
}
