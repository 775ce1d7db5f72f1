// The tree body: the tree-view notifications it sends, and label editing.
#include "KRXTreeBaseV.h"

#include "KRXLabelEditCopy.h"

#include <algorithm>

namespace {

HWND NotifyTarget(CWnd* pTarget)
{
    return pTarget != nullptr ? pTarget->m_hWnd : nullptr;
}

} // namespace

// ---- Notifications ------------------------------------------------------------------------

LRESULT KRXTreeBaseV::SendTreeNotify(int nCode, UINT nAction, _Node* pOld, _Node* pNew, POINT pt)
{
    // Without a window or a target the answer is 0. For the asking notifications, such as
    // TVN_SELCHANGING, 0 means that the action may go on.
    HWND hTarget = m_hWnd != nullptr ? NotifyTarget(GetNotifyWnd()) : nullptr;
    if (hTarget == nullptr)
        return 0;
    NMTREEVIEWA record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
    record.hdr.code = (UINT)nCode;
    record.action = nAction;
    // The stored item is copied as it stands; a side without a node stays zeroed. The record can
    // live on the stack because SendMessage returns after the owner has handled it.
    if (pOld != nullptr)
        record.itemOld = pOld->m_item;
    if (pNew != nullptr)
        record.itemNew = pNew->m_item;
    record.ptDrag = pt;
    return ::SendMessageA(hTarget, WM_NOTIFY, record.hdr.idFrom, (LPARAM)&record);
}

// The item goes both ways: the owner's answer replaces *pItem as a whole, so pszText may
// afterwards point to the owner's own text. TRUE says that the owner was asked, not that it filled
// anything in; on FALSE the item is unchanged.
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

// Tells the owner to store the values in pItem. Unlike NotifyGetDispInfo, nothing is copied back.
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

// By the tree-view convention a nonzero answer forbids the change, so the caller has to look at
// the result.
LRESULT KRXTreeBaseV::NotifyItemExpanding(HTREEITEM hItem, UINT nAction)
{
    return SendTreeNotify(TVN_ITEMEXPANDINGA, nAction, nullptr, NodeOf(hItem));
}

void KRXTreeBaseV::NotifyItemExpanded(HTREEITEM hItem, UINT nAction)
{
    SendTreeNotify(TVN_ITEMEXPANDEDA, nAction, nullptr, NodeOf(hItem));
}

// Must run while the node still exists, since its lParam is read here. The owner is told first and
// the column texts of the item are dropped afterwards, with or without an owner to tell.
void KRXTreeBaseV::OnDeleteItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    HWND hTarget = m_hWnd != nullptr ? NotifyTarget(GetNotifyWnd()) : nullptr;
    if (hTarget != nullptr && pNode != nullptr) {
        NMTREEVIEWA record = {};
        record.hdr.hwndFrom = m_hWnd;
        record.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
        record.hdr.code = (UINT)TVN_DELETEITEMA;
        // The mask tells the owner that the handle and lParam are the valid members of itemOld.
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

// TRUE vetoes the selection change. With no owner to ask, SendTreeNotify gives 0 and the change is
// allowed.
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
    // Cleared after the owner's handler has returned, and also when the style suppresses the
    // notification, so that no drag stays pending.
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
    // Editing is governed by the list style LVS_EDITLABELS. The list body edits by row, so an item
    // inside a closed parent or a hidden one cannot be edited.
    if ((m_dwListStyle & LVS_EDITLABELS) == 0)
        return nullptr;
    const int nRow = RowOfItem(NodeOf(hItem));
    if (nRow < 0)
        return nullptr;
    m_nEditColumn = nColumn;
    return KRXListView::EditLabel(nRow, nColumn);
}

// The label column asks the owner with TVN_BEGINLABELEDIT, where a nonzero answer cancels the
// edit. Other columns keep the notification of the list body.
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

// Works on the node and not on a row, so that ResumeEdit can still report the end of an edit whose
// row is gone. A cancelled edit is sent with a null pszText and returns FALSE whatever the owner
// answers.
BOOL KRXTreeBaseV::NotifyEndLabelEditOf(_Node* pNode, CString& rText, BOOL bCommitted)
{
    NMTVDISPINFOA record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(m_hWnd);
    record.hdr.code = (UINT)TVN_ENDLABELEDITA;
    record.item = pNode->m_item;
    record.item.mask |= TVIF_TEXT;
    record.item.pszText = nullptr;
    record.item.cchTextMax = 0;
    // The owner is handed the buffer of this copy and may change the text there. rText takes the
    // result only after the owner has accepted it.
    KRXLabelEditCopy copy(rText, KRXLIST_TEXT_BUFFER_SIZE);
    if (bCommitted) {
        record.item.pszText = copy.GetBuffer();
        record.item.cchTextMax = copy.GetSize();
    }
    HWND hTarget = NotifyTarget(GetNotifyWnd());
    const LRESULT lAnswer =
        hTarget != nullptr ? ::SendMessageA(hTarget, WM_NOTIFY, record.hdr.idFrom, (LPARAM)&record) : 0;
    if (!bCommitted || lAnswer == 0)
        return FALSE;
    rText = copy.GetText();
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
    // DestroyWindow sends its messages before it returns, so the guard has to be set first for
    // their handlers to see it.
    m_bEndEditGuard = TRUE;
    m_pEdit->DestroyWindow();
    UpdateLayout(TRUE);
}

// Posts no new text: for the label column the owner gets a registered message with the control ID
// and the item handle, sent once the edit is over.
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
