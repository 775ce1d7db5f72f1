// The tree control.
#include "afxwin.h"
#include "afx_cmnctrls.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    return CWnd::Create(WC_TREEVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The other overloads end here. The result is null when the control refuses the item.
HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCTA lpInsertStruct)
{
    return (HTREEITEM)::SendMessageA(m_hWnd, TVM_INSERTITEMA, 0, (LPARAM)lpInsertStruct);
}

// nMask decides which of the values the control looks at; those without their bit are ignored.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = nMask;
    insert.item.pszText = const_cast<LPSTR>(lpszItem);
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    insert.item.state = nState;
    insert.item.stateMask = nStateMask;
    insert.item.lParam = lParam;
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // The zeros are placeholders, as the mask names the text alone.
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0,
                      hParent, hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    return (BOOL)::SendMessageA(m_hWnd, TVM_DELETEITEM, 0, (LPARAM)hItem);
}

// Deleting TVI_ROOT removes every item in one message.
BOOL CTreeCtrl::DeleteAllItems()
{
    return (BOOL)::SendMessageA(m_hWnd, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT);
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    return (BOOL)::SendMessageA(m_hWnd, TVM_EXPAND, nCode, (LPARAM)hItem);
}

// nCode chooses the kind of selection: TVGN_CARET selects the item, TVGN_DROPHILITE marks it as a
// drop target and TVGN_FIRSTVISIBLE scrolls it to the top.
BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode)
{
    return (BOOL)::SendMessageA(m_hWnd, TVM_SELECTITEM, nCode, (LPARAM)hItem);
}

// FALSE need not mean failure: the message reports whether scrolling was needed, and also gives
// FALSE when parents had to be expanded.
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    return (BOOL)::SendMessageA(m_hWnd, TVM_ENSUREVISIBLE, 0, (LPARAM)hItem);
}

// Sorts the direct children by their text, not the levels below them.
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem)
{
    return (BOOL)::SendMessageA(m_hWnd, TVM_SORTCHILDREN, 0, (LPARAM)hItem);
}

// nCode names the relation to follow, such as TVGN_CHILD, TVGN_NEXT or TVGN_PARENT; null means
// there is no such item.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    return (HTREEITEM)::SendMessageA(m_hWnd, TVM_GETNEXTITEM, nCode, (LPARAM)hItem);
}

// Reads the item's child flag, which the program can set itself, so it may be true before any
// child has been inserted. A failed request counts as no children.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    return GetItem(&item) && item.cChildren != 0;
}

UINT CTreeCtrl::GetCount() const
{
    return (UINT)::SendMessageA(m_hWnd, TVM_GETCOUNT, 0, 0);
}

// Counts the items that fit in the window, not the items now shown in it.
UINT CTreeCtrl::GetVisibleCount() const
{
    return (UINT)::SendMessageA(m_hWnd, TVM_GETVISIBLECOUNT, 0, 0);
}

BOOL CTreeCtrl::GetItem(TVITEMA* pItem) const
{
    return (BOOL)::SendMessageA(m_hWnd, TVM_GETITEMA, 0, (LPARAM)pItem);
}

BOOL CTreeCtrl::SetItem(TVITEMA* pItem)
{
    return (BOOL)::SendMessageA(m_hWnd, TVM_SETITEMA, 0, (LPARAM)pItem);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    // Grows the buffer until the text fits.
    for (int nSize = 256;; nSize *= 2) {
        CString text;
        TVITEMA item = {};
        item.hItem = hItem;
        item.mask = TVIF_TEXT;
        item.pszText = text.GetBuffer(nSize);
        item.cchTextMax = nSize;
        BOOL bOK = GetItem(&item);
        // Sets the string's length from the terminating null, which GetLength below relies on.
        text.ReleaseBuffer();
        if (!bOK)
            return CString();
        // A text that fills the buffer may have been cut, so it is read again with twice the room:
        // 255 characters in a buffer of 256 lead to a try with 512. At 65536 the loop gives up and
        // returns what fitted, which also guarantees that it ends.
        if (text.GetLength() < nSize - 1 || nSize >= 0x10000)
            return text;
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    // The structure serves reading and writing alike, hence the cast; when setting, the control
    // only reads the text.
    item.pszText = const_cast<LPSTR>(lpszItem);
    return SetItem(&item);
}

// A result of 0 can be the stored value or a failed request; call GetItem to tell them apart.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    return (UINT)::SendMessageA(m_hWnd, TVM_GETITEMSTATE, (WPARAM)hItem, nStateMask);
}

// Only the bits in nStateMask change: nState 0 with a mask of TVIS_BOLD removes bold and keeps the
// rest.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_STATE;
    item.state = nState;
    item.stateMask = nStateMask;
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    // On failure both references keep the caller's values.
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

// Use the rectangle only when TRUE is returned. FALSE also comes for an item that is not visible,
// such as one under a collapsed parent, and the rectangle then holds no coordinates.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    // The message takes the item in the rectangle it fills.
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return (BOOL)::SendMessageA(m_hWnd, TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
}

// The point is in client coordinates. The result is null away from all items, and the flags then
// tell where the point lies.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info = {};
    info.pt = pt;
    HTREEITEM hItem = (HTREEITEM)::SendMessageA(m_hWnd, TVM_HITTEST, 0, (LPARAM)&info);
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return hItem;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageList)
{
    HIMAGELIST hOld = (HIMAGELIST)::SendMessageA(m_hWnd, TVM_SETIMAGELIST, (WPARAM)nImageList,
                                                 (LPARAM)pImageList->GetSafeHandle());
    // The result is the list used before, or stands for none; the control does not destroy it, so
    // its owner still has to.
    return CImageList::FromHandle(hOld);
}

CImageList* CTreeCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)::SendMessageA(m_hWnd, TVM_GETIMAGELIST, (WPARAM)nImageList, 0));
}

UINT CTreeCtrl::GetIndent() const
{
    return (UINT)::SendMessageA(m_hWnd, TVM_GETINDENT, 0, 0);
}

void CTreeCtrl::SetIndent(UINT nIndent)
{
    ::SendMessageA(m_hWnd, TVM_SETINDENT, nIndent, 0);
}
