// The tree body: hit testing, the keyboard and the mouse.
#include "KRXTreeBaseV.h"

#include <ThemeApi.h>

// ---- Hit testing --------------------------------------------------------------------------

HTREEITEM KRXTreeBaseV::HitTest(int x, int y, UINT* pFlags)
{
    // The list body does the geometry and answers in list flags; the rest of this method
    // translates them to tree flags. The part tests form a chain, so the first part that matches
    // names the hit.
    UINT nListFlags = 0;
    int nColumn = -1;
    const int nRow = KRXListView::HitTest(x, y, &nListFlags, &nColumn);
    UINT nFlags = 0;
    HTREEITEM hItem = nullptr;
    if ((nListFlags & KRXLVHT_ONROW) != 0 && ItemOfRow(nRow) != nullptr) {
        hItem = ItemOfRow(nRow)->GetHandle();
        // A hit on a row starts from 0x4000, so the flags are nonzero even when no part below
        // matches.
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
            // The space left of the label is first taken as indent. If the point falls inside the
            // button, the flags are replaced rather than extended, so a caller sees either indent
            // or button.
            nFlags |= TVHT_ONITEMINDENT;
            CRect row;
            int nTop = 0;
            int nBottom = 0;
            if ((m_dwTreeStyle & TVS_HASBUTTONS) != 0 && GetRowSpan(nRow, &nTop, &nBottom)) {
                CRect view;
                GetViewRect(&view);
                // The row is shifted by the horizontal scroll before the button is placed: with
                // view.left at 0 and a scroll of 30, the row starts at -30.
                row.SetRect(view.left - m_ptScrollOrigin.x, nTop, view.right, nBottom);
                CRect button;
                if (GetButtonRect(&button, nRow, row) && button.PtInRect(CPoint(x, y)))
                    nFlags = 0x4000 | TVHT_ONITEMBUTTON;
            }
        } else if (!HasExtendedStyle(KRXLV_EX_FULLROW)) {
            // Without full-row selection a point on the row but outside its parts gives no item.
            // The flags keep 0x4000, so the returned handle is what tells a caller whether an item
            // was hit.
            hItem = nullptr;
        }
    } else {
        // These tests are separate ifs because directions combine: a point can be both above and
        // to the left.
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
    // The flags field is written straight through the pointer; its earlier content is not read.
    pInfo->hItem = HitTest(pInfo->pt.x, pInfo->pt.y, &pInfo->flags);
    return pInfo->hItem;
}

// ---- Keys ---------------------------------------------------------------------------------

void KRXTreeBaseV::OnReturnKey(int, int, BOOL, BOOL, UINT, UINT)
{
    // Return changes nothing in the tree itself; the owner is told and decides.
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

// Left works in two steps: an expanded item with children collapses first, and the next press
// moves to its parent. A collapsed item or a leaf goes to the parent at once.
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
    // The root stands for no item the user can select, so Left on a collapsed top-level item does
    // nothing.
    KRXTreeNode* pParent = pNode->GetParent();
    if (pParent == nullptr || pParent == m_pRoot)
        return;
    // -1 matches no row, so the whole selection is dropped before the parent becomes the caret;
    // otherwise the old rows could stay selected beside it.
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
    // Right on an open item steps to its first child that is not hidden; if they are all hidden,
    // the caret stays where it is.
    if (pNode->GetFirstChild() != nullptr && pNode->IsExpanded()) {
        for (KRXTreeNode* p = pNode->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if ((AsNode(p)->m_dwFlags & KRX_TREE_FLAG_HIDDEN) == 0) {
                DeselectAllExcept(-1);
                Select(HandleOf(p), TVGN_CARET);
                break;
            }
        }
    } else if (HasOrClaimsChildren(pNode)) {
        // An item may merely claim children that are not linked yet, so the test accepts it and
        // the expansion can bring them in.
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
    // The closed handle is cleared so that it is neither used nor closed a second time.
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
    // The caret and the hit are read before the list body handles the press, because that call can
    // move m_nFocusItem and the code below compares old with new.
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
        // Nothing expands unless the press really left the focus on the item that was hit.
        if (pNow == nullptr || pNow->GetHandle() != hHit)
            return;
        // Pressing the item that already was the caret toggles it; pressing another one opens that
        // and closes the old caret.
        if (pNow == pCaret) {
            Expand(hHit, TVE_TOGGLE, TRUE);
            return;
        }
        // An ancestor of the new caret stays open, since collapsing it would hide the item just
        // pressed.
        if (pCaret->IsExpanded() && !pCaret->IsAncestorOf(pNow))
            Expand(pCaret->GetHandle(), TVE_COLLAPSE, TRUE);
        Expand(hHit, TVE_EXPAND, TRUE);
        return;
    }
    // A press on the button stops here, so it toggles the item without changing the selection.
    if ((nHit & TVHT_ONITEMBUTTON) != 0 && hHit != nullptr) {
        Expand(hHit, TVE_TOGGLE, TRUE);
        return;
    }
    KRXListView::OnLButtonDown(nFlags, point);
}

void KRXTreeBaseV::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    KRXListView::OnLButtonDblClk(nFlags, point);
    // The list body runs first, and a nonzero m_lLastNotifyResult after it suppresses the default
    // toggle.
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
        // The timer is stopped before expanding, so one period gives one expansion.
        KillTimer(KRX_TREE_TIMER_AUTOEXPAND);
        m_nAutoExpandTimer = 0;
        if ((m_dwTreeExStyle & KTX_AUTOEXPAND) != 0) {
            // The drop target is looked up when the timer fires, not when it was started, so the
            // item highlighted now is the one opened.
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
    // Items go while m_hWnd is still set, because RemoveNode calls OnDeleteItem only with a
    // window.
    DeleteAllItems();
    KRXListView::OnDestroy();
}
