// Dragging items of the shortcut bar within a bar and between bars of one
// process: the drag data, the drop target and the insertion mark.
#include "KRXShortcutListCtrl.h"

#include <algorithm>
#include <cstring>

namespace {

// The drag data: the sending process's identifier, then the item record
// whose text pointer is an address in that process.
struct DragBlock {
    // Must stay the first field: OnDragEnter copies just the leading sizeof(GUID) bytes of the
    // block into m_source.
    GUID process;
    LVITEMA item;
};

// Pen and brush are function statics, made for the first mark and kept until the process ends, so
// DrawInsertMark selects them out again and does not delete them.
CPen* InsertMarkPen()
{
    static CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    return &pen;
}

CBrush* InsertMarkBrush()
{
    static CBrush brush(RGB(0, 0, 0));
    return &brush;
}

} // namespace

// Fills the record from the item, clears the item's hot and pressed bits and hands a DragBlock to
// the data source. The block holds a plain copy of the record: pszText travels as an address, so
// the characters must stay in place until the drop has read them.
BOOL KRXShortcutListCtrl::PrepareDragData(COleDataSource* pSource, LVITEMA* pItem)
{
    pItem->mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    GetItem(pItem, FALSE, TRUE);
    KRXListExState request = {KRXLV_EXSTATE_APPLY, pItem->iItem, 0, KRXSL_STATE_MASK};
    SetItemExtendedState(&request, FALSE);
    Invalidate(TRUE);
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DragBlock));
    if (hBlock == nullptr)
        AfxThrowMemoryException();
    DragBlock* pBlock = static_cast<DragBlock*>(::GlobalLock(hBlock));
    pBlock->process = ProcessId();
    pBlock->item = *pItem;
    ::GlobalUnlock(hBlock);
    // The data source owns the block from here on, so this method does not free it.
    pSource->CacheGlobalData(ClipboardFormat(), hBlock);
    return TRUE;
}

// ---- Where a drop goes ---------------------------------------------------------------

int KRXShortcutListCtrl::GapTopAfter(int nItem)
{
    CRect view;
    GetViewRect(&view);
    int y = view.top;
    // For the top index minus 1 the loop does not run and the result is view.top. With top index 2
    // and extents of 40 and 50 for items 2 and 3, item 3 gives view.top + 90.
    for (int i = m_nTopIndex; i <= nItem && i < GetItemCount(); ++i)
        y += RowExtent(i, TRUE);
    return y;
}

// Walks the gaps downwards and answers with the item above the gap that holds the point. A point
// in none of them counts as after the last item; in an empty bar that answer is -1.
int KRXShortcutListCtrl::GetInsertAfterIndex(CPoint point)
{
    if (point.y >= 0 && point.y < GetRowSpacing())
        return m_nTopIndex - 1;
    for (int i = m_nTopIndex; i < GetItemCount(); ++i) {
        const int nGap = GapTopAfter(i);
        if (point.y >= nGap && point.y < nGap + GetRowSpacing())
            return i;
    }
    return GetItemCount() - 1;
}

// The gap below item i - 1 lies above item i, so a gap between two items gives one more than
// GetInsertAfterIndex: 3 here where that method gives 2. OnDragOver uses this index to choose the
// mark, while OnDrop inserts by the other one.
int KRXShortcutListCtrl::GetInsertBeforeIndex(CPoint point)
{
    if (point.y >= 0 && point.y < GetRowSpacing())
        return m_nTopIndex;
    for (int i = m_nTopIndex + 1; i < GetItemCount(); ++i) {
        const int nGap = GapTopAfter(i - 1);
        if (point.y >= nGap && point.y < nGap + GetRowSpacing())
            return i;
    }
    return GetItemCount() - 1;
}

// ---- The insertion mark ----------------------------------------------------------------

POINT* KRXShortcutListCtrl::GetLeftMarkPoints(RECT* pRect, int nPosition)
{
    POINT* pPoints = new POINT[3];
    const int nLeft = pRect->left;
    const int nMiddle = (pRect->top + pRect->bottom) / 2;
    // -1 stands for the top gap and -2 for the gap after the last item; the triangle then points
    // down or up, towards the items. For a rectangle from 0 to 20 with left 0, -1 gives (0,11),
    // (8,11), (0,19).
    if (nPosition == -1 || nPosition == -2) {
        const int nBase = nPosition == -1 ? pRect->bottom - 9 : pRect->top + 9;
        const int nTip = nPosition == -1 ? pRect->bottom - 1 : pRect->top + 1;
        pPoints[0] = {nLeft, nBase};
        pPoints[1] = {nLeft + 8, nBase};
        pPoints[2] = {nLeft, nTip};
    } else {
        // Between two items the triangle points inwards: the middle of 0 to 20 is 10, which gives
        // (0,14), (8,10), (0,6).
        pPoints[0] = {nLeft, nMiddle + 4};
        pPoints[1] = {nLeft + 8, nMiddle};
        pPoints[2] = {nLeft, nMiddle - 4};
    }
    return pPoints;
}

POINT* KRXShortcutListCtrl::GetRightMarkPoints(RECT* pRect, int nPosition)
{
    POINT* pPoints = new POINT[3];
    const int nRight = pRect->right;
    const int nMiddle = (pRect->top + pRect->bottom) / 2;
    if (nPosition == -1 || nPosition == -2) {
        const int nBase = nPosition == -1 ? pRect->bottom - 9 : pRect->top + 9;
        const int nTip = nPosition == -1 ? pRect->bottom - 1 : pRect->top + 1;
        pPoints[0] = {nRight - 1, nBase};
        pPoints[1] = {nRight - 9, nBase};
        pPoints[2] = {nRight - 1, nTip};
    } else {
        pPoints[0] = {nRight - 1, nMiddle + 4};
        pPoints[1] = {nRight - 9, nMiddle};
        pPoints[2] = {nRight, nMiddle - 4};
    }
    return pPoints;
}

void KRXShortcutListCtrl::DrawInsertMark(CDC* pDC, RECT* pRect, int nPosition)
{
    POINT* pLeft = GetLeftMarkPoints(pRect, nPosition);
    POINT* pRight = GetRightMarkPoints(pRect, nPosition);
    CPen* pOldPen = pDC->SelectObject(InsertMarkPen());
    CBrush* pOldBrush = pDC->SelectObject(InsertMarkBrush());
    pDC->Polygon(pLeft, 3);
    pDC->Polygon(pRight, 3);
    // Point 1 is the inner corner of both triangles, so the line joins them there. LineTo leaves
    // out its end point, hence the extra pixel on the right.
    pDC->MoveTo(pLeft[1].x - 1, pLeft[1].y);
    pDC->LineTo(pRight[1].x + 1, pRight[1].y);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    delete[] pLeft;
    delete[] pRight;
}

// ---- The drop target -----------------------------------------------------------------------

DROPEFFECT KRXShortcutListCtrl::ListDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD, CPoint)
{
    if (!pDataObject->IsDataAvailable(ClipboardFormat()))
        return DROPEFFECT_NONE;
    HGLOBAL hBlock = pDataObject->GetGlobalData(ClipboardFormat());
    if (hBlock == nullptr)
        return DROPEFFECT_NONE;
    if (::GlobalSize(hBlock) >= sizeof(GUID)) {
        const void* pBlock = ::GlobalLock(hBlock);
        // Kept so that OnDragOver can judge the sender at each move without fetching the data
        // again.
        std::memcpy(&m_source, pBlock, sizeof(GUID));
        ::GlobalUnlock(hBlock);
    }
    ::GlobalFree(hBlock);
    return ::IsEqualGUID(m_source, ProcessId()) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

DROPEFFECT KRXShortcutListCtrl::ListDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD,
                                                           CPoint point)
{
    KRXShortcutListCtrl* pBar = m_pOwner;
    if (pBar == nullptr || !::IsEqualGUID(m_source, ProcessId()))
        return DROPEFFECT_NONE;
    UINT nFlags = 0;
    const int nItem = pBar->HitTest(point.x, point.y, &nFlags, nullptr);
    CClientDC dc(pBar);
    // The previous mark is wiped before the position is judged, so none stays behind when the
    // mouse moves onto an item and the drop is refused there.
    if (!m_rcMark.IsRectEmpty())
        dc.FillSolidRect(&m_rcMark, pBar->GetBkColor());
    // The scroll buttons answer -10 and -11, so this refuses a drop on them as well as on an item.
    if (nItem != -1 || !pDataObject->IsDataAvailable(ClipboardFormat()))
        return DROPEFFECT_NONE;
    const int nAfter = pBar->GetInsertAfterIndex(point);
    CRect view;
    pBar->GetViewRect(&view);
    const int nTop = pBar->GapTopAfter(nAfter);
    m_rcMark.SetRect(-pBar->m_ptScrollOrigin.x, nTop, view.right, nTop + pBar->GetRowSpacing());
    int nPosition;
    if (pBar->GetItemCount() == 0 || pBar->GetInsertBeforeIndex(point) == 0)
        nPosition = -1;
    else if (nAfter == pBar->GetItemCount() - 1)
        nPosition = -2;
    else
        nPosition = pBar->GetInsertBeforeIndex(point);
    pBar->DrawInsertMark(&dc, &m_rcMark, nPosition);
    return DROPEFFECT_MOVE;
}

void KRXShortcutListCtrl::ListDropTarget::OnDragLeave(CWnd*)
{
    if (m_pOwner != nullptr && !m_rcMark.IsRectEmpty()) {
        CClientDC dc(m_pOwner);
        dc.FillSolidRect(&m_rcMark, m_pOwner->GetBkColor());
    }
    // An empty rectangle tells the next OnDragOver that there is no mark to wipe.
    m_rcMark.SetRectEmpty();
}

BOOL KRXShortcutListCtrl::ListDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT, CPoint point)
{
    KRXShortcutListCtrl* pBar = m_pOwner;
    if (pBar == nullptr)
        return FALSE;
    CWaitCursor wait;
    UINT nFlags = 0;
    const int nItem = pBar->HitTest(point.x, point.y, &nFlags, nullptr);
    if (nItem != -1 || nFlags != LVHT_NOWHERE || !pDataObject->IsDataAvailable(ClipboardFormat()))
        return FALSE;
    HGLOBAL hBlock = pDataObject->GetGlobalData(ClipboardFormat());
    if (hBlock == nullptr)
        return FALSE;
    BOOL bInserted = FALSE;
    // OnDragEnter needs just the identifier, but here the whole record is read, so the size must
    // cover it. GlobalSize may report more than was asked for, hence no test for equality.
    if (::GlobalSize(hBlock) >= sizeof(DragBlock)) {
        const DragBlock* pBlock = static_cast<const DragBlock*>(::GlobalLock(hBlock));
        // The text pointer is an address in the sender: only data from this
        // process is taken.
        if (::IsEqualGUID(pBlock->process, ProcessId())) {
            LVITEMA item = pBlock->item;
            const int nAfter = pBar->GetInsertAfterIndex(point);
            CImageList* pList = pBar->GetImageList(pBar->IsSmallIconMode() ? LVSIL_SMALL : LVSIL_NORMAL);
            // The two bars can have different image lists: index 12 dropped on a bar with 10
            // images becomes 0.
            if (pList == nullptr || item.iImage >= pList->GetImageCount())
                item.iImage = 0;
            pBar->InsertItemAfter(pBar->GetItemRecord(nAfter), &item);
            bInserted = TRUE;
        }
        ::GlobalUnlock(hBlock);
    }
    ::GlobalFree(hBlock);
    if (!bInserted)
        return FALSE;
    // The layout must take in the new item before the repaint, and the parent is notified last,
    // when the bar is complete again.
    pBar->RecalcLayout();
    pBar->Invalidate(TRUE);
    m_source = GUID();
    pBar->Notify(KRXSLN_ITEMDROPPED);
    return TRUE;
}
