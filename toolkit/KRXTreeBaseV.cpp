// The tree body: construction, styles, creation, items and their rows, and
// navigation.
#include "KRXTreeBaseV.h"

#include <ThemeApi.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(KRXTreeBaseV, KRXListView)

const UINT KRXTreeCtrlNotifyEndLabelEditRegMsg = ::RegisterWindowMessageA("KRXTreeCtrlNotifyEndLabelEditRegMsg");

namespace {

// The list state bits a tree item shares with its row.
const UINT kRowStateBits = LVIS_CUT | LVIS_DROPHILITED | LVIS_SELECTED | LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK;

// An overlay index of a row or an item stands for all four overlay bits.
UINT WidenOverlay(UINT nBits)
{
    return (nBits & LVIS_OVERLAYMASK) != 0 ? (nBits | LVIS_OVERLAYMASK) : nBits;
}

} // namespace

KRXTreePaintContext::KRXTreePaintContext(CDC* pDC)
    : KRXListPaintContext(pDC), m_tvItem{}, m_dwExMask(0), m_dwExState(0), m_dwExStateMask(0), m_pNode(nullptr)
{
}

KRXTreePaintContext::~KRXTreePaintContext() = default;

KRXTreeBaseV::KRXTreeBaseV()
    : m_pColumnTexts(nullptr), m_pRoot(nullptr), m_nIndent(20), m_bHideMarked(FALSE), m_dwTreeStyle(0),
      m_dwTreeExStyle(0), m_nAutoExpandTimer(0), m_nAutoExpandDelay(1000), m_nAnimationSteps(5),
      m_nAnimationCount(0), m_bScrollOnExpand(TRUE), m_hTheme(nullptr), m_nRowCache(0), m_nEditColumn(0),
      m_bSelectionDeferred(FALSE)
{
    CreateRoot();
    m_dwListStyle |= LVS_REPORT | LVS_SHAREIMAGELISTS;
    // A row's further cells are the tree's: it supplies their texts.
    m_bCellsStayCallbacks = TRUE;
}

KRXTreeBaseV::~KRXTreeBaseV()
{
    delete m_pColumnTexts;
    m_pColumnTexts = nullptr;
    delete m_pRoot;
    m_pRoot = nullptr;
    m_liveNodes.clear();
    if (m_hTheme != nullptr)
        skarven::foundation::KRXThemeApi::CloseThemeData(m_hTheme);
    m_hTheme = nullptr;
}

void KRXTreeBaseV::CreateRoot()
{
    m_pRoot = NewNode();
    m_pRoot->SetExpanded(true);
}

_Node* KRXTreeBaseV::CreateNode()
{
    return new _Node;
}

_Node* KRXTreeBaseV::NewNode()
{
    _Node* pNode = CreateNode();
    pNode->m_item.hItem = pNode->GetHandle();
    m_liveNodes.insert(pNode);
    return pNode;
}

void KRXTreeBaseV::DestroyNode(_Node* pNode)
{
    m_liveNodes.erase(pNode);
    delete pNode;
}

_Node* KRXTreeBaseV::NodeOf(HTREEITEM hItem) const
{
    if (hItem == nullptr || hItem == TVI_ROOT)
        return m_pRoot;
    // Compared as an address only: a handle that is not found is not read.
    _Node* pNode = _Node::FromHandle(hItem);
    return m_liveNodes.count(pNode) != 0 ? pNode : nullptr;
}

// ---- Styles ---------------------------------------------------------------------------

DWORD KRXTreeBaseV::GetTreeStyle()
{
    DWORD dwStyle = m_dwTreeStyle;
    if ((m_dwListStyle & LVS_EDITLABELS) != 0)
        dwStyle |= TVS_EDITLABELS;
    if ((m_dwListStyle & LVS_SHOWSELALWAYS) != 0)
        dwStyle |= TVS_SHOWSELALWAYS;
    return dwStyle;
}

DWORD KRXTreeBaseV::GetTreeExStyle()
{
    return m_dwTreeExStyle;
}

BOOL KRXTreeBaseV::SetTreeStyle(DWORD dwStyle, BOOL bRedraw)
{
    m_dwTreeStyle = dwStyle & KRX_TREE_STYLEMASK;
    DWORD dwAdd = 0;
    DWORD dwRemove = 0;
    ((dwStyle & TVS_EDITLABELS) != 0 ? dwAdd : dwRemove) |= LVS_EDITLABELS;
    ((dwStyle & TVS_SHOWSELALWAYS) != 0 ? dwAdd : dwRemove) |= LVS_SHOWSELALWAYS;
    return ModifyListStyle(dwRemove, dwAdd, bRedraw);
}

BOOL KRXTreeBaseV::SetTreeExStyle(DWORD dwExStyle, BOOL bRedraw)
{
    m_dwTreeExStyle = dwExStyle;
    DWORD dwAdd = 0;
    DWORD dwRemove = 0;
    DWORD dwAddEx = 0;
    DWORD dwRemoveEx = 0;
    const auto listBitClearedBy = [&](DWORD dwTreeBit, DWORD dwListBit) {
        ((dwExStyle & dwTreeBit) != 0 ? dwRemove : dwAdd) |= dwListBit;
    };
    listBitClearedBy(KTX_MULTISELECT, LVS_SINGLESEL);
    listBitClearedBy(KTX_WRAPLABELS, LVS_NOLABELWRAP);
    listBitClearedBy(KTX_HEADER, LVS_NOCOLUMNHEADER);
    const BOOL bButtons = (dwExStyle & KTX_HEADER) != 0 && (dwExStyle & KTX_HEADERBUTTONS) != 0;
    (bButtons ? dwRemove : dwAdd) |= LVS_NOSORTHEADER;
    ((dwExStyle & KTX_LABELTIPS) != 0 ? dwAddEx : dwRemoveEx) |= KRXLV_EX_LABELTIPS;
    ((bButtons && (dwExStyle & KTX_HEADERDRAG) != 0) ? dwAddEx : dwRemoveEx) |= KRXLV_EX_HEADERDRAG;
    return KRXListView::ModifyStyles(dwRemove, dwAdd, dwRemoveEx, dwAddEx, bRedraw);
}

BOOL KRXTreeBaseV::ModifyTreeStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw)
{
    return SetTreeStyle(dwAdd | (GetTreeStyle() & ~dwRemove), bRedraw);
}

BOOL KRXTreeBaseV::ModifyTreeExStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw)
{
    return SetTreeExStyle(dwAdd | (GetTreeExStyle() & ~dwRemove), bRedraw);
}

void KRXTreeBaseV::GetStyles(DWORD* pStyle, DWORD* pExStyle)
{
    if (pStyle != nullptr)
        *pStyle = GetTreeStyle();
    if (pExStyle != nullptr)
        *pExStyle = GetTreeExStyle();
}

BOOL KRXTreeBaseV::SetStyles(DWORD dwStyle, DWORD dwExStyle, BOOL bRedraw)
{
    const BOOL bStyle = SetTreeStyle(dwStyle, bRedraw);
    const BOOL bExStyle = SetTreeExStyle(dwExStyle, bRedraw);
    return bStyle && bExStyle;
}

BOOL KRXTreeBaseV::ModifyStyles(DWORD dwRemove, DWORD dwAdd, DWORD dwRemoveEx, DWORD dwAddEx, BOOL bRedraw)
{
    return SetStyles(dwAdd | (GetTreeStyle() & ~dwRemove), dwAddEx | (GetTreeExStyle() & ~dwRemoveEx), bRedraw);
}

BOOL KRXTreeBaseV::SetWrapLabels(BOOL bWrap)
{
    m_dwTreeExStyle = bWrap ? (m_dwTreeExStyle | KTX_WRAPLABELS) : (m_dwTreeExStyle & ~KTX_WRAPLABELS);
    return KRXListView::SetWrapLabels(bWrap);
}

BOOL KRXTreeBaseV::SetLabelTips(BOOL bOn)
{
    m_dwTreeExStyle = bOn ? (m_dwTreeExStyle | KTX_LABELTIPS) : (m_dwTreeExStyle & ~KTX_LABELTIPS);
    return KRXListView::SetLabelTips(bOn);
}

BOOL KRXTreeBaseV::SetMultipleSelection(BOOL bOn)
{
    m_dwTreeExStyle = bOn ? (m_dwTreeExStyle | KTX_MULTISELECT) : (m_dwTreeExStyle & ~KTX_MULTISELECT);
    return KRXListView::SetMultipleSelection(bOn);
}

BOOL KRXTreeBaseV::SetHeaderStyle(BOOL bShow, BOOL bButtons)
{
    m_dwTreeExStyle = bShow ? (m_dwTreeExStyle | KTX_HEADER) : (m_dwTreeExStyle & ~KTX_HEADER);
    m_dwTreeExStyle = bButtons ? (m_dwTreeExStyle | KTX_HEADERBUTTONS) : (m_dwTreeExStyle & ~KTX_HEADERBUTTONS);
    return KRXListView::SetHeaderStyle(bShow, bButtons);
}

// ---- Creation ---------------------------------------------------------------------------

BOOL KRXTreeBaseV::Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          LPVOID lpParam)
{
    if (GetColumnCount() == 0)
        KRXListView::InsertColumn(0, "", LVCFMT_LEFT, 0, 0, -1, FALSE);
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (::GetVersionExA(&version) && version.dwMajorVersion < 4)
        dwExStyle &= 0x0FFFFFFF;
#pragma GCC diagnostic pop
    return KRXListView::Create(dwStyle, dwExStyle, rect, pParentWnd, nID, lpParam);
}

BOOL KRXTreeBaseV::CreateFromControl(UINT nID, CWnd* pDialog)
{
    if (pDialog == nullptr || pDialog->m_hWnd == nullptr)
        return FALSE;
    HWND hControl = ::GetDlgItem(pDialog->m_hWnd, (int)nID);
    if (hControl == nullptr)
        return FALSE;
    const DWORD dwStyle = (DWORD)::GetWindowLongA(hControl, GWL_STYLE);
    DWORD dwExStyle = (DWORD)::GetWindowLongA(hControl, GWL_EXSTYLE);
    if ((dwStyle & TVS_NOTOOLTIPS) == 0)
        dwExStyle |= KTX_LABELTIPS;
    CRect rect;
    ::GetWindowRect(hControl, &rect);
    pDialog->ScreenToClient(&rect);
    HWND hBefore = ::GetWindow(hControl, GW_HWNDPREV);
    ::DestroyWindow(hControl);
    if (!Create(dwStyle, dwExStyle, rect, pDialog, nID))
        return FALSE;
    ::SetWindowPos(m_hWnd, hBefore != nullptr ? hBefore : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

void KRXTreeBaseV::SplitCreateStyles(CREATESTRUCT* pcs)
{
    ModifyTreeStyle(0, (DWORD)pcs->style & KRX_TREE_CREATE_STYLEMASK, FALSE);
    ModifyTreeExStyle(0, pcs->dwExStyle & KRX_TREE_CREATE_EXSTYLEMASK, FALSE);
    pcs->style &= ~(LONG)KRX_TREE_CREATE_STYLEMASK;
    pcs->dwExStyle &= ~(DWORD)KRX_TREE_CREATE_EXSTYLEMASK;
    KRXListView::SplitCreateStyles(pcs);
}

// ---- Rows ---------------------------------------------------------------------------------

_Node* KRXTreeBaseV::ItemOfRow(int nRow)
{
    if (nRow < 0 || nRow >= m_items.GetSize())
        return nullptr;
    return reinterpret_cast<_Node*>(m_items[nRow]->m_lParam);
}

int KRXTreeBaseV::RowOfItem(_Node* pNode, int nStart)
{
    // Only displayed items have rows: the others need no search.
    if (pNode == nullptr || !IsItemDisplayed(pNode->GetHandle()))
        return -1;
    const int nCount = (int)m_items.GetSize();
    for (int nRow : {m_nRowCache, m_nRowCache + 1}) {
        if (nRow >= 0 && nRow < nCount && ItemOfRow(nRow) == pNode) {
            m_nRowCache = nRow;
            return nRow;
        }
    }
    for (int nRow = std::max(nStart, 0); nRow < nCount; ++nRow) {
        if (ItemOfRow(nRow) == pNode) {
            m_nRowCache = nRow;
            return nRow;
        }
    }
    return -1;
}

BOOL KRXTreeBaseV::IsItemDisplayed(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pNode == m_pRoot)
        return FALSE;
    if (IsItemHidden(hItem))
        return FALSE;
    for (KRXTreeNode* pUp = pNode->GetParent(); pUp != nullptr && pUp != m_pRoot; pUp = pUp->GetParent()) {
        if (!pUp->IsExpanded())
            return FALSE;
    }
    return TRUE;
}

BOOL KRXTreeBaseV::IsItemMarked(HTREEITEM hItem)
{
    if (hItem == nullptr || hItem == TVI_ROOT)
        return FALSE;
    for (KRXTreeNode* p = NodeOf(hItem); p != nullptr; p = p->GetParent()) {
        if ((AsNode(p)->m_dwFlags & KRX_TREE_FLAG_MARKED) != 0)
            return TRUE;
    }
    return FALSE;
}

BOOL KRXTreeBaseV::IsItemHidden(HTREEITEM hItem)
{
    if (hItem == nullptr || hItem == TVI_ROOT)
        return FALSE;
    for (KRXTreeNode* p = NodeOf(hItem); p != nullptr; p = p->GetParent()) {
        if ((AsNode(p)->m_dwFlags & KRX_TREE_FLAG_HIDDEN) != 0)
            return TRUE;
    }
    return FALSE;
}

_Node* KRXTreeBaseV::PrevDisplayed(_Node* pNode)
{
    for (KRXTreeNode* p = pNode->GetPrevInTree(); p != nullptr && p != m_pRoot; p = p->GetPrevInTree()) {
        if (IsItemDisplayed(HandleOf(p)))
            return AsNode(p);
    }
    return nullptr;
}

_Node* KRXTreeBaseV::NextDisplayed(_Node* pNode)
{
    for (KRXTreeNode* p = pNode->GetNextInTree(); p != nullptr; p = p->GetNextInTree()) {
        if (IsItemDisplayed(HandleOf(p)))
            return AsNode(p);
    }
    return nullptr;
}

BOOL KRXTreeBaseV::InsertRow(_Node* pNode)
{
    if (pNode->GetParent() == m_pRoot && pNode->GetPrevSibling() == nullptr)
        return InsertRowAt(pNode, 0);
    // Without a displayed node before it (those before it are hidden) the
    // node is the first row.
    _Node* pPrev = PrevDisplayed(pNode);
    if (pPrev == nullptr)
        return InsertRowAt(pNode, 0);
    const int nPrevRow = RowOfItem(pPrev);
    if (nPrevRow < 0)
        return FALSE;
    return InsertRowAt(pNode, nPrevRow + 1);
}

BOOL KRXTreeBaseV::InsertRowAt(_Node* pNode, int nRow)
{
    KRXListItem* pRecord = NewItem();
    if (pRecord == nullptr)
        return FALSE;
    pRecord->m_lParam = reinterpret_cast<LPARAM>(pNode);
    pRecord->m_nRowHeight = pNode->m_nRowHeight > 0 ? pNode->m_nRowHeight : -1;
    _Node* pEdited = EditedNode();
    nRow = InsertItemRecord(nRow, pRecord);
    if (nRow < 0) {
        delete pRecord;
        return FALSE;
    }
    FollowEditedNode(pEdited);
    // An item selected while it had no row is drawn selected: its row joins
    // the selection.
    if ((pNode->m_item.state & TVIS_SELECTED) != 0)
        KRXListView::SelectItem(nRow, TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::DeleteRows(int nFirst, int nCount)
{
    // A node keeps no selection without a row: it would be drawn selected
    // when it has a row again, outside the selection.
    for (int nRow = nFirst; nRow < nFirst + nCount; ++nRow) {
        if (_Node* pNode = ItemOfRow(nRow))
            pNode->m_item.state &= ~(UINT)TVIS_SELECTED;
    }
    return KRXListView::DeleteItem(nFirst, nCount);
}

_Node* KRXTreeBaseV::EditedNode()
{
    return m_pEdit->m_hWnd != nullptr ? ItemOfRow(m_nEditItem) : nullptr;
}

void KRXTreeBaseV::FollowEditedNode(_Node* pEdited)
{
    if (pEdited == nullptr || m_pEdit->m_hWnd == nullptr)
        return;
    const int nRow = RowOfItem(pEdited);
    if (nRow < 0 || nRow == m_nEditItem)
        return;
    m_nEditItem = nRow;
    CRect label;
    if (GetSubItemRect(nRow, m_nCurColumn, &label, LVIR_LABEL))
        m_pEdit->SetWindowPos(nullptr, std::max<int>(label.left - 4, 0), label.top - 1, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL KRXTreeBaseV::SyncRows()
{
    int nRow = 0;
    int nGone = 0;
    return SyncRowsBelow(m_pRoot, (m_pRoot->m_dwFlags & KRX_TREE_FLAG_HIDDEN) == 0, nRow, nGone) &&
           DeleteGoneRows(nRow, nGone);
}

BOOL KRXTreeBaseV::SyncRowsBelow(_Node* pParent, BOOL bShown, int& nRow, int& nGone)
{
    // The rows are the displayed nodes in pre-order: the nodes and the rows
    // are walked side by side. nRow is the next row to match; the nGone rows
    // from it on belong to nodes no longer displayed and go in one deletion.
    for (KRXTreeNode* p = pParent->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        _Node* pNode = AsNode(p);
        const BOOL bDisplayed = bShown && (pNode->m_dwFlags & KRX_TREE_FLAG_HIDDEN) == 0;
        const BOOL bHasRow = ItemOfRow(nRow + nGone) == pNode;
        if (bDisplayed) {
            if (!DeleteGoneRows(nRow, nGone) || (!bHasRow && !InsertRowAt(pNode, nRow)))
                return FALSE;
            ++nRow;
        } else if (bHasRow) {
            ++nGone;
        }
        // Below a node that is not displayed only rows left from before are
        // looked for, and they would come next.
        if ((bDisplayed || pNode->IsAncestorOf(ItemOfRow(nRow + nGone))) &&
            !SyncRowsBelow(pNode, bDisplayed && pNode->IsExpanded(), nRow, nGone))
            return FALSE;
    }
    return TRUE;
}

BOOL KRXTreeBaseV::DeleteGoneRows(int nRow, int& nGone)
{
    const BOOL bDeleted = nGone == 0 || DeleteRows(nRow, nGone);
    nGone = 0;
    return bDeleted;
}

void KRXTreeBaseV::UpdateLayout(BOOL bRepaint)
{
    if (m_hWnd == nullptr)
        return;
    RecalcLayout();
    if (bRepaint)
        Invalidate();
}

// ---- Storing and reading items --------------------------------------------------------

UINT KRXTreeBaseV::StoreItem(_Node* pNode, TVITEMA* pItem, BOOL bNotify)
{
    TVITEMA& node = pNode->m_item;
    const UINT mask = pItem->mask;
    UINT nReported = 0;
    if ((mask & TVIF_CHILDREN) != 0) {
        if (node.cChildren == I_CHILDRENCALLBACK)
            nReported |= TVIF_CHILDREN;
        else
            node.cChildren = pItem->cChildren;
    }
    if ((mask & TVIF_IMAGE) != 0) {
        if (node.iImage == I_IMAGECALLBACK)
            nReported |= TVIF_IMAGE;
        else
            node.iImage = pItem->iImage;
    }
    if ((mask & TVIF_PARAM) != 0)
        node.lParam = pItem->lParam;
    if ((mask & TVIF_SELECTEDIMAGE) != 0) {
        if (node.iSelectedImage == I_IMAGECALLBACK)
            nReported |= TVIF_SELECTEDIMAGE;
        else
            node.iSelectedImage = pItem->iSelectedImage;
    }
    if ((mask & TVIF_STATE) != 0)
        node.state = (node.state & ~pItem->stateMask) | (pItem->state & pItem->stateMask);
    if ((mask & TVIF_TEXT) != 0) {
        if (pItem->pszText == LPSTR_TEXTCALLBACK) {
            pNode->SetLabelCallback();
            nReported |= TVIF_TEXT;
        } else if (pNode->HasCallbackLabel()) {
            nReported |= TVIF_TEXT;
        } else {
            pNode->SetLabelCopy(pItem->pszText);
        }
    }
    if (nReported != 0 && bNotify) {
        TVITEMA request = *pItem;
        request.mask = nReported;
        NotifySetDispInfo(&request);
    }
    return nReported;
}

BOOL KRXTreeBaseV::GetItem(TVITEMA* pItem, BOOL bCopyText, BOOL bAskCallbacks)
{
    if (pItem == nullptr)
        return FALSE;
    _Node* pNode = NodeOf(pItem->hItem);
    if (pNode == nullptr)
        return FALSE;
    const TVITEMA& node = pNode->m_item;
    const UINT mask = pItem->mask;
    UINT nNoted = 0;
    if ((mask & TVIF_CHILDREN) != 0) {
        pItem->cChildren = node.cChildren;
        if (node.cChildren == I_CHILDRENCALLBACK)
            nNoted |= TVIF_CHILDREN;
    }
    if ((mask & TVIF_IMAGE) != 0) {
        pItem->iImage = node.iImage;
        if (node.iImage == I_IMAGECALLBACK)
            nNoted |= TVIF_IMAGE;
    }
    if ((mask & TVIF_PARAM) != 0)
        pItem->lParam = node.lParam;
    if ((mask & TVIF_SELECTEDIMAGE) != 0) {
        pItem->iSelectedImage = node.iSelectedImage;
        if (node.iSelectedImage == I_IMAGECALLBACK)
            nNoted |= TVIF_SELECTEDIMAGE;
    }
    if ((mask & TVIF_STATE) != 0)
        pItem->state = node.state & pItem->stateMask;
    if ((mask & TVIF_TEXT) != 0) {
        if (pNode->HasCallbackLabel()) {
            if (!bAskCallbacks) {
                pItem->pszText = LPSTR_TEXTCALLBACK;
                return TRUE;
            }
            nNoted |= TVIF_TEXT;
            if (pItem->pszText != nullptr && pItem->pszText != LPSTR_TEXTCALLBACK && pItem->cchTextMax > 0)
                pItem->pszText[0] = '\0';
        } else if (bCopyText) {
            if (pItem->pszText != nullptr && pItem->pszText != LPSTR_TEXTCALLBACK && pItem->cchTextMax > 0)
                lstrcpynA(pItem->pszText, node.pszText != nullptr ? node.pszText : "", pItem->cchTextMax);
        } else {
            pItem->pszText = node.pszText;
        }
    }
    if (bAskCallbacks && nNoted != 0) {
        pItem->lParam = node.lParam;
        pItem->mask = nNoted;
        NotifyGetDispInfo(pItem);
    }
    return TRUE;
}

BOOL KRXTreeBaseV::SetItem(TVITEMA* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    _Node* pNode = NodeOf(pItem->hItem);
    if (pNode == nullptr)
        return FALSE;
    const BOOL bWasExpanded = pNode->IsExpanded();
    StoreItem(pNode, pItem, TRUE);
    const int nRow = RowOfItem(pNode);
    if (nRow >= 0) {
        LVITEMA row = {};
        row.iItem = nRow;
        if ((pItem->mask & TVIF_STATE) != 0) {
            const UINT nBits = WidenOverlay(pItem->stateMask & kRowStateBits);
            if (nBits != 0) {
                row.mask |= LVIF_STATE;
                row.stateMask = nBits;
                row.state = WidenOverlay(pItem->state & nBits) & nBits;
            }
        }
        if ((pItem->mask & TVIF_IMAGE) != 0) {
            row.mask |= LVIF_IMAGE;
            row.iImage = pItem->iImage;
        }
        if (row.mask != 0 && !KRXListView::SetItem(&row, TRUE))
            return FALSE;
        const UINT nLook = TVIS_DROPHILITED | TVIS_OVERLAYMASK | TVIS_STATEIMAGEMASK;
        const BOOL bState = (pItem->mask & TVIF_STATE) != 0 && (pItem->stateMask & nLook) != 0;
        if (((pItem->mask & (TVIF_TEXT | TVIF_IMAGE)) != 0 || bState) && nRow != m_nEditItem) {
            MarkUnmeasured(m_items[nRow]);
            if (m_hWnd != nullptr) {
                const BOOL bNow = (pItem->mask & TVIF_STATE) != 0 && (pItem->stateMask & TVIS_DROPHILITED) != 0;
                KRXListView::RedrawItem(nRow, FALSE, TRUE, FALSE, bNow);
            }
        }
    }
    // The expanded bit written directly: rows follow it, so that they
    // always show exactly the displayed items.
    if (bWasExpanded != pNode->IsExpanded() && pNode != m_pRoot && SyncRows())
        UpdateLayout(TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::SetItem(HTREEITEM hItem, UINT nMask, LPCSTR pszText, int nImage, int nSelectedImage,
                           UINT nState, UINT nStateMask, LPARAM lParam)
{
    TVITEMA item = {};
    item.mask = nMask | TVIF_HANDLE;
    item.hItem = hItem;
    item.pszText = const_cast<LPSTR>(pszText);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

BOOL KRXTreeBaseV::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

BOOL KRXTreeBaseV::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

BOOL KRXTreeBaseV::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, (LPARAM)dwData);
}

UINT KRXTreeBaseV::GetItemState(HTREEITEM hItem, UINT nStateMask)
{
    _Node* pNode = NodeOf(hItem);
    return pNode != nullptr ? pNode->m_item.state & nStateMask : 0;
}

BOOL KRXTreeBaseV::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return FALSE;
    nImage = pNode->m_item.iImage;
    nSelectedImage = pNode->m_item.iSelectedImage;
    return TRUE;
}

DWORD_PTR KRXTreeBaseV::GetItemData(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    return pNode != nullptr ? (DWORD_PTR)pNode->m_item.lParam : 0;
}

CString KRXTreeBaseV::GetItemText(HTREEITEM hItem, int nColumn)
{
    CString strText;
    GetItemText(hItem, strText, nColumn);
    return strText;
}

BOOL KRXTreeBaseV::GetItemText(HTREEITEM hItem, CString& rText, int nColumn)
{
    rText.Empty();
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return FALSE;
    char buffer[KRXLIST_TEXT_BUFFER_SIZE];
    buffer[0] = '\0';
    if (nColumn == 0) {
        TVITEMA item = {};
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = pNode->GetHandle();
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        GetItem(&item, TRUE, TRUE);
        if (item.pszText != nullptr && item.pszText != LPSTR_TEXTCALLBACK)
            rText = item.pszText;
        return TRUE;
    }
    if (m_pColumnTexts != nullptr) {
        m_pColumnTexts->GetSubItemText(pNode->GetHandle(), nColumn, buffer, sizeof buffer);
        rText = buffer;
        return TRUE;
    }
    const int nRow = RowOfItem(pNode);
    if (nRow >= 0) {
        KRXListView::GetItemText(nRow, nColumn, buffer, sizeof buffer);
        rText = buffer;
    }
    return TRUE;
}

int KRXTreeBaseV::SetItemHeight(HTREEITEM hItem, int nHeight)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return 0;
    const int nPrevious = pNode->m_nRowHeight;
    pNode->m_nRowHeight = nHeight;
    const int nRow = RowOfItem(pNode);
    if (nRow >= 0)
        KRXListView::SetItemHeight(nRow, nHeight);
    return nPrevious;
}

int KRXTreeBaseV::SetIndent(int nPixels)
{
    m_nIndent = nPixels + (nPixels & 1);
    return m_nIndent;
}

// ---- The list record interface --------------------------------------------------------

BOOL KRXTreeBaseV::SetItem(LVITEMA* pItem, BOOL bRedraw)
{
    if (pItem == nullptr || pItem->iSubItem != 0)
        return KRXListView::SetItem(pItem, bRedraw);
    _Node* pNode = ItemOfRow(pItem->iItem);
    if (pNode == nullptr)
        return KRXListView::SetItem(pItem, bRedraw);
    TVITEMA item = {};
    item.mask = TVIF_HANDLE;
    item.hItem = pNode->GetHandle();
    if ((pItem->mask & LVIF_TEXT) != 0) {
        item.mask |= TVIF_TEXT;
        item.pszText = pItem->pszText;
    }
    if ((pItem->mask & LVIF_IMAGE) != 0) {
        item.mask |= TVIF_IMAGE;
        item.iImage = pItem->iImage;
    }
    UINT nTreeBits = 0;
    if ((pItem->mask & LVIF_STATE) != 0) {
        nTreeBits = WidenOverlay(pItem->stateMask & kRowStateBits);
        if (nTreeBits != 0) {
            item.mask |= TVIF_STATE;
            item.stateMask = nTreeBits;
            item.state = WidenOverlay(pItem->state & nTreeBits) & nTreeBits;
        }
    }
    BOOL bResult = TRUE;
    if (item.mask != TVIF_HANDLE)
        bResult = SetItem(&item);
    LVITEMA rest = *pItem;
    rest.mask &= LVIF_PARAM | LVIF_STATE | LVIF_DI_SETITEM;
    rest.stateMask &= ~nTreeBits;
    if ((rest.mask & LVIF_STATE) != 0 && rest.stateMask == 0)
        rest.mask &= ~(UINT)LVIF_STATE;
    if ((rest.mask & (LVIF_PARAM | LVIF_STATE)) != 0)
        bResult = KRXListView::SetItem(&rest, bRedraw) && bResult;
    return bResult;
}

BOOL KRXTreeBaseV::GetItem(LVITEMA* pItem, BOOL bCopyText, BOOL bAskParent)
{
    if (pItem == nullptr || pItem->iSubItem != 0)
        return KRXListView::GetItem(pItem, bCopyText, bAskParent);
    _Node* pNode = ItemOfRow(pItem->iItem);
    if (pNode == nullptr)
        return KRXListView::GetItem(pItem, bCopyText, bAskParent);
    TVITEMA item = {};
    item.mask = TVIF_HANDLE;
    item.hItem = pNode->GetHandle();
    if ((pItem->mask & LVIF_TEXT) != 0) {
        item.mask |= TVIF_TEXT;
        item.pszText = pItem->pszText;
        item.cchTextMax = pItem->cchTextMax;
    }
    if ((pItem->mask & LVIF_IMAGE) != 0)
        item.mask |= TVIF_IMAGE;
    UINT nTreeBits = 0;
    if ((pItem->mask & LVIF_STATE) != 0) {
        nTreeBits = WidenOverlay(pItem->stateMask & kRowStateBits);
        if (nTreeBits != 0) {
            item.mask |= TVIF_STATE;
            item.stateMask = nTreeBits;
        }
    }
    if (!GetItem(&item, bCopyText, bAskParent))
        return FALSE;
    if ((pItem->mask & LVIF_TEXT) != 0)
        pItem->pszText = item.pszText;
    if ((pItem->mask & LVIF_IMAGE) != 0)
        pItem->iImage = item.iImage;
    UINT nState = WidenOverlay(item.state & nTreeBits) & (nTreeBits | LVIS_OVERLAYMASK);
    LVITEMA rest = *pItem;
    rest.mask &= LVIF_PARAM | LVIF_STATE;
    rest.stateMask &= ~nTreeBits;
    if ((rest.mask & LVIF_STATE) != 0 && rest.stateMask == 0)
        rest.mask &= ~(UINT)LVIF_STATE;
    if (rest.mask != 0) {
        if (!KRXListView::GetItem(&rest, bCopyText, bAskParent))
            return FALSE;
        if ((rest.mask & LVIF_STATE) != 0)
            nState |= rest.state;
        if ((pItem->mask & LVIF_PARAM) != 0)
            pItem->lParam = rest.lParam;
    }
    if ((pItem->mask & LVIF_STATE) != 0)
        pItem->state = nState;
    return TRUE;
}

LPARAM KRXTreeBaseV::GetItemParam(KRXListItem* pItem)
{
    if (pItem == nullptr)
        return 0;
    _Node* pNode = reinterpret_cast<_Node*>(pItem->m_lParam);
    return pNode != nullptr ? pNode->m_item.lParam : 0;
}

UINT KRXTreeBaseV::QueryItemState(int nItem, UINT nMask)
{
    _Node* pNode = ItemOfRow(nItem);
    return pNode != nullptr ? pNode->m_item.state & nMask : 0;
}

BOOL KRXTreeBaseV::RowNeedsCallback(int nRow)
{
    _Node* pNode = ItemOfRow(nRow);
    if (pNode != nullptr &&
        (pNode->HasCallbackLabel() || pNode->m_item.cChildren == I_CHILDRENCALLBACK ||
         pNode->m_item.iImage == I_IMAGECALLBACK || pNode->m_item.iSelectedImage == I_IMAGECALLBACK))
        return TRUE;
    KRXListItem* pRecord = GetItemRecord(nRow);
    return pRecord != nullptr && KRXListIsCallbackText(pRecord->m_pszText);
}

// ---- Marked and hidden properties of rows ---------------------------------------------

DWORD KRXTreeBaseV::GetItemFlags(HTREEITEM hItem, KRXListExState* pRequest, BOOL bNotify)
{
    if (m_dwExCallbackMask != 0 && bNotify && pRequest != nullptr) {
        NotifyGetItemFlags(pRequest);
        return pRequest->state & pRequest->stateMask;
    }
    DWORD dwFlags = 0;
    if (IsItemMarked(hItem))
        dwFlags |= KRX_TREE_FLAG_MARKED;
    if (IsItemHidden(hItem))
        dwFlags |= KRX_TREE_FLAG_HIDDEN;
    return dwFlags;
}

BOOL KRXTreeBaseV::SetItemFlags(HTREEITEM hItem, KRXListExState* pRequest)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pRequest == nullptr || (pRequest->mask & KRXLV_EXSTATE_APPLY) == 0)
        return FALSE;
    const DWORD dwOldFlags = pNode->m_dwFlags;
    pNode->m_dwFlags = (pNode->m_dwFlags & ~pRequest->stateMask) | (pRequest->state & pRequest->stateMask);
    const int nRow = RowOfItem(pNode);
    if (nRow >= 0) {
        KRXListExState row = *pRequest;
        row.iItem = nRow;
        row.stateMask &= KRX_TREE_FLAG_MARKED | KRX_TREE_FLAG_HIDDEN;
        KRXListView::SetItemExtendedState(&row, TRUE);
    }
    FollowHiddenFlag(dwOldFlags, pNode);
    NotifySetItemFlags(pRequest);
    return TRUE;
}

void KRXTreeBaseV::FollowHiddenFlag(DWORD dwOldFlags, _Node* pNode)
{
    // A hidden item is not displayed: its rows go, and come back when it
    // shows again.
    if (((dwOldFlags ^ pNode->m_dwFlags) & KRX_TREE_FLAG_HIDDEN) != 0 && SyncRows())
        UpdateLayout(TRUE);
}

void KRXTreeBaseV::NotifyGetItemFlags(KRXListExState*) {}

void KRXTreeBaseV::NotifySetItemFlags(KRXListExState*) {}

BOOL KRXTreeBaseV::GetItemExtendedState(KRXListExState* pRequest, DWORD* pState, BOOL bAsk)
{
    _Node* pNode = pRequest != nullptr ? ItemOfRow(pRequest->iItem) : nullptr;
    if (pNode == nullptr || (pRequest->stateMask & (KRX_TREE_FLAG_MARKED | KRX_TREE_FLAG_HIDDEN)) == 0)
        return KRXListView::GetItemExtendedState(pRequest, pState, bAsk);
    DWORD dwState = 0;
    if (!KRXListView::GetItemExtendedState(pRequest, &dwState, bAsk))
        return FALSE;
    const DWORD dwTree = KRX_TREE_FLAG_MARKED | KRX_TREE_FLAG_HIDDEN;
    dwState = (dwState & ~dwTree) | (GetItemFlags(pNode->GetHandle(), pRequest, bAsk) & pRequest->stateMask & dwTree);
    if (pState != nullptr)
        *pState = dwState;
    return TRUE;
}

BOOL KRXTreeBaseV::SetItemExtendedState(KRXListExState* pRequest, BOOL bRedraw)
{
    _Node* pNode = pRequest != nullptr ? ItemOfRow(pRequest->iItem) : nullptr;
    if (pNode == nullptr || (pRequest->mask & KRXLV_EXSTATE_APPLY) == 0)
        return KRXListView::SetItemExtendedState(pRequest, bRedraw);
    const DWORD dwOldFlags = pNode->m_dwFlags;
    const DWORD dwTree = pRequest->stateMask & (KRX_TREE_FLAG_MARKED | KRX_TREE_FLAG_HIDDEN);
    pNode->m_dwFlags = (pNode->m_dwFlags & ~dwTree) | (pRequest->state & dwTree);
    const BOOL bResult = KRXListView::SetItemExtendedState(pRequest, bRedraw);
    FollowHiddenFlag(dwOldFlags, pNode);
    return bResult;
}

// ---- Inserting --------------------------------------------------------------------------

_Node* KRXTreeBaseV::LinkPosition(_Node* pParent, _Node* pNode, HTREEITEM hInsertAfter, BOOL* pFailed)
{
    *pFailed = FALSE;
    if (hInsertAfter == nullptr || hInsertAfter == TVI_ROOT || hInsertAfter == TVI_LAST)
        return reinterpret_cast<_Node*>(KRX_NODE_LAST);
    if (hInsertAfter == TVI_FIRST)
        return reinterpret_cast<_Node*>(KRX_NODE_FIRST);
    // The node itself is not one of the children to place it among: a node
    // being moved is found while it is still linked.
    const auto nextChild = [pNode](KRXTreeNode* p) { return p != nullptr && p == pNode ? p->GetNextSibling() : p; };
    if (hInsertAfter == TVI_SORT || hInsertAfter == KRX_TVI_SORTDESCENDING) {
        const BOOL bDescending = hInsertAfter == KRX_TVI_SORTDESCENDING;
        KRXTreeNode* pAfter = nullptr;
        for (KRXTreeNode* p = nextChild(pParent->GetFirstChild()); p != nullptr; p = nextChild(p->GetNextSibling())) {
            const int nOrder = CompareItems(HandleOf(p), pNode->GetHandle());
            if (bDescending ? nOrder < 0 : nOrder > 0)
                break;
            pAfter = p;
        }
        return pAfter != nullptr ? AsNode(pAfter) : reinterpret_cast<_Node*>(KRX_NODE_FIRST);
    }
    if (nextChild(pParent->GetFirstChild()) == nullptr)
        return reinterpret_cast<_Node*>(KRX_NODE_LAST);
    // The position is compared by address only: a handle that is not a
    // child of the parent fails without being touched.
    for (KRXTreeNode* p = nextChild(pParent->GetFirstChild()); p != nullptr; p = nextChild(p->GetNextSibling())) {
        if (HandleOf(p) == hInsertAfter)
            return AsNode(p);
    }
    *pFailed = TRUE;
    return nullptr;
}

HTREEITEM KRXTreeBaseV::InsertItem(LPTVINSERTSTRUCTA pInsert)
{
    if (pInsert == nullptr)
        return nullptr;
    if (m_pRoot == nullptr)
        CreateRoot();
    _Node* pParent = NodeOf(pInsert->hParent);
    if (pParent == nullptr)
        return nullptr;
    _Node* pNode = NewNode();
    TVITEMA item = pInsert->item;
    item.mask |= TVIF_HANDLE;
    item.hItem = pNode->GetHandle();
    StoreItem(pNode, &item, FALSE);
    const BOOL bExpanded = (item.mask & TVIF_STATE) != 0 && (item.stateMask & TVIS_EXPANDED) != 0 &&
                           (item.state & TVIS_EXPANDED) != 0;
    pNode->SetExpanded(bExpanded);
    BOOL bFailed = FALSE;
    _Node* pPosition = LinkPosition(pParent, pNode, pInsert->hInsertAfter, &bFailed);
    if (bFailed || !pParent->AddChild(pNode, pPosition)) {
        DestroyNode(pNode);
        return nullptr;
    }
    if (IsItemDisplayed(pNode->GetHandle()))
        InsertRow(pNode);
    if (m_bAutoRedraw)
        UpdateLayout(TRUE);
    return pNode->GetHandle();
}

HTREEITEM KRXTreeBaseV::InsertItem(UINT nMask, LPCSTR pszText, int nImage, int nSelectedImage, UINT nState,
                                   UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = nMask;
    insert.item.pszText = const_cast<LPSTR>(pszText);
    if (pszText != nullptr && pszText != LPSTR_TEXTCALLBACK)
        insert.item.cchTextMax = lstrlenA(pszText) + 1;
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    insert.item.state = nState;
    insert.item.stateMask = nStateMask;
    insert.item.lParam = lParam;
    return InsertItem(&insert);
}

HTREEITEM KRXTreeBaseV::InsertItem(LPCSTR pszText, int nImage, int nSelectedImage, HTREEITEM hParent,
                                   HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, pszText, nImage, nSelectedImage, 0, 0, 0,
                      hParent, hInsertAfter);
}

HTREEITEM KRXTreeBaseV::InsertItem(LPCSTR pszText, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, pszText, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

BOOL KRXTreeBaseV::InsertItems(TVITEMA** ppItems, HTREEITEM hParent, int nCount, BOOL bRedraw)
{
    if (ppItems == nullptr || nCount < 1)
        return FALSE;
    _Node* pParent = NodeOf(hParent);
    if (pParent == nullptr)
        return FALSE;
    int nRow = -1;
    for (int i = 0; i < nCount; ++i) {
        TVITEMA* pItem = ppItems[i];
        if (pItem == nullptr)
            continue;
        _Node* pNode = NewNode();
        pItem->mask |= TVIF_HANDLE;
        pItem->hItem = pNode->GetHandle();
        StoreItem(pNode, pItem, FALSE);
        pNode->SetExpanded(false);
        pParent->AddChild(pNode, KRX_NODE_LAST);
        if (nRow == -1) {
            if (!IsItemDisplayed(pNode->GetHandle())) {
                nRow = -2;
            } else {
                InsertRow(pNode);
                nRow = RowOfItem(pNode);
            }
        } else if (nRow >= 0) {
            ++nRow;
            InsertRowAt(pNode, nRow);
        }
    }
    if (bRedraw)
        UpdateLayout(TRUE);
    return TRUE;
}

// ---- Deleting ---------------------------------------------------------------------------

BOOL KRXTreeBaseV::RemoveNode(_Node* pNode, BOOL bAll)
{
    if (pNode->GetFirstChild() != nullptr || pNode->KRXTreeNode::GetFirstChild() != nullptr)
        return FALSE;
    // Rows are the displayed nodes; whether it is one is known only while it
    // is linked.
    const BOOL bHasRow = !bAll && IsItemDisplayed(pNode->GetHandle());
    pNode->Unlink();
    if (bHasRow) {
        const int nRow = RowOfItem(pNode);
        if (nRow >= 0)
            DeleteRows(nRow, 1);
    }
    if (m_hWnd != nullptr)
        OnDeleteItem(pNode->GetHandle());
    else if (m_pColumnTexts != nullptr)
        m_pColumnTexts->RemoveItem(pNode->GetHandle());
    DestroyNode(pNode);
    return TRUE;
}

BOOL KRXTreeBaseV::DeleteTree(_Node* pNode, BOOL bAll)
{
    KRXTreeNode* pDeepest;
    while ((pDeepest = pNode->KRXTreeNode::GetFirstChild()) != nullptr) {
        while (pDeepest->KRXTreeNode::GetFirstChild() != nullptr)
            pDeepest = pDeepest->KRXTreeNode::GetFirstChild();
        if (!RemoveNode(AsNode(pDeepest), bAll))
            return FALSE;
    }
    return TRUE;
}

BOOL KRXTreeBaseV::DeleteItem(HTREEITEM hItem)
{
    if (m_pRoot == nullptr)
        return TRUE;
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return FALSE;
    if (pNode == m_pRoot) {
        // The rows go first, so that nothing painted while the owner hears
        // of the deletions can reach a removed node.
        const BOOL bResult = KRXListView::DeleteAllItems();
        const BOOL bDeleted = DeleteTree(m_pRoot, TRUE);
        DestroyNode(m_pRoot);
        m_pRoot = nullptr;
        m_nRowCache = 0;
        if (bResult)
            CreateRoot();
        return bResult && bDeleted;
    }
    if (!DeleteTree(pNode, FALSE))
        return FALSE;
    return RemoveNode(pNode, FALSE);
}

BOOL KRXTreeBaseV::DeleteAllItems()
{
    const BOOL bResult = DeleteItem(TVI_ROOT);
    if (m_hWnd != nullptr) {
        RecalcLayout();
        Invalidate();
    }
    return bResult;
}

BOOL KRXTreeBaseV::DeleteAllItemsOfTree()
{
    return DeleteAllItems();
}

// ---- Moving -------------------------------------------------------------------------------

BOOL KRXTreeBaseV::MoveItem(HTREEITEM hItem, HTREEITEM hNewParent, BOOL bRedraw, HTREEITEM hInsertAfter)
{
    _Node* pNode = NodeOf(hItem);
    _Node* pNewParent = NodeOf(hNewParent);
    if (pNode == nullptr || pNewParent == nullptr || pNode == m_pRoot || pNode == pNewParent ||
        pNode->IsAncestorOf(pNewParent))
        return FALSE;
    // The place is found before anything changes, among the links the item
    // will be linked by: a move that cannot be made leaves the item where
    // it was, expanded or not.
    BOOL bFailed = FALSE;
    _Node* pPosition = LinkPosition(pNewParent, pNode, hInsertAfter, &bFailed);
    const BOOL bAfterChild = pPosition != reinterpret_cast<_Node*>(KRX_NODE_FIRST) &&
                             pPosition != reinterpret_cast<_Node*>(KRX_NODE_LAST);
    if (bFailed || (bAfterChild && pPosition->KRXTreeNode::GetParent() != pNewParent))
        return FALSE;
    _Node* pFocus = ItemOfRow(m_nFocusItem);
    // The rows under the old and the new parent are taken down and put up
    // again: an edit of a label among them is held apart from the rows
    // meanwhile. An edit in the moved subtree ends with its row.
    _Node* pEdited = EditedNode();
    if (pEdited == pNode || pNode->IsAncestorOf(pEdited))
        pEdited = nullptr;
    if (pEdited != nullptr)
        m_nEditItem = -1;
    // The selection is made afresh at the end: the collapses on the way do
    // not move it.
    m_bSelectionDeferred = TRUE;
    pNode->m_item.state &= ~(UINT)TVIS_SELECTED;
    DeselectAllExcept(-1);
    const BOOL bWasExpanded = pNode->IsExpanded();
    _Node* pOldParent = AsNode(pNode->GetParent());
    if (RowOfItem(pNode) >= 0) {
        if (bWasExpanded)
            Expand(pNode->GetHandle(), TVE_COLLAPSE, FALSE, TRUE);
        const int nRow = RowOfItem(pNode);
        pNode->Unlink();
        if (nRow >= 0)
            DeleteRows(nRow, 1);
    } else {
        pNode->Unlink();
    }
    if (pOldParent != nullptr && pOldParent != m_pRoot && RowOfItem(pOldParent) >= 0 && pOldParent->IsExpanded()) {
        Expand(pOldParent->GetHandle(), TVE_COLLAPSE, FALSE, TRUE);
        Expand(pOldParent->GetHandle(), TVE_EXPAND, FALSE, TRUE);
    }
    pNewParent->AddChild(pNode, pPosition);
    if (bWasExpanded)
        pNode->SetExpanded(false);
    if (IsItemDisplayed(pNode->GetHandle()))
        InsertRow(pNode);
    if (pNewParent != m_pRoot && RowOfItem(pNewParent) >= 0 && pNewParent->IsExpanded()) {
        Expand(pNewParent->GetHandle(), TVE_COLLAPSE, FALSE, TRUE);
        Expand(pNewParent->GetHandle(), TVE_EXPAND, FALSE, TRUE);
    }
    if (bWasExpanded && RowOfItem(pNode) >= 0)
        Expand(pNode->GetHandle(), TVE_EXPAND, FALSE, TRUE);
    else if (bWasExpanded)
        pNode->SetExpanded(true);
    m_bSelectionDeferred = FALSE;
    if (pEdited != nullptr)
        ResumeEdit(pEdited);
    if (bRedraw)
        UpdateLayout(TRUE);
    DeselectAllExcept(-1);
    if (pFocus != nullptr && RowOfItem(pFocus) < 0)
        pFocus = pNewParent != m_pRoot ? pNewParent : pNode;
    if (pFocus != nullptr) {
        const int nRow = RowOfItem(pFocus);
        if (nRow >= 0) {
            KRXListView::EnsureVisible(nRow);
            SetFocusItem(nRow, TRUE);
        }
    }
    return TRUE;
}

// ---- Navigation ---------------------------------------------------------------------------

HTREEITEM KRXTreeBaseV::GetRootItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return nullptr;
    if (pNode == m_pRoot)
        return HandleOf(m_pRoot->GetFirstChild());
    while (pNode->GetParent() != nullptr && pNode->GetParent() != m_pRoot)
        pNode = AsNode(pNode->GetParent());
    return pNode->GetHandle();
}

HTREEITEM KRXTreeBaseV::GetChildItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    return pNode != nullptr ? HandleOf(pNode->GetFirstChild()) : nullptr;
}

HTREEITEM KRXTreeBaseV::GetNextSiblingItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    return pNode != nullptr ? HandleOf(pNode->GetNextSibling()) : nullptr;
}

HTREEITEM KRXTreeBaseV::GetPrevSiblingItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    return pNode != nullptr ? HandleOf(pNode->GetPrevSibling()) : nullptr;
}

HTREEITEM KRXTreeBaseV::GetParentItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return nullptr;
    KRXTreeNode* pParent = pNode->GetParent();
    return pParent == m_pRoot ? nullptr : HandleOf(pParent);
}

HTREEITEM KRXTreeBaseV::GetFirstVisibleItem()
{
    return HandleOf(ItemOfRow(m_nTopIndex));
}

HTREEITEM KRXTreeBaseV::GetNextVisibleItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return nullptr;
    const int nRow = RowOfItem(pNode);
    if (nRow >= 0)
        return HandleOf(ItemOfRow(nRow + 1));
    return HandleOf(NextDisplayed(pNode));
}

HTREEITEM KRXTreeBaseV::GetPrevVisibleItem(HTREEITEM hItem)
{
    if (hItem == nullptr || hItem == TVI_ROOT)
        return nullptr;
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr || pNode == m_pRoot)
        return nullptr;
    const int nRow = RowOfItem(pNode);
    if (nRow >= 0)
        return HandleOf(ItemOfRow(nRow - 1));
    return HandleOf(PrevDisplayed(pNode));
}

HTREEITEM KRXTreeBaseV::GetSelectedItem()
{
    return HandleOf(ItemOfRow(m_nFocusItem));
}

HTREEITEM KRXTreeBaseV::GetDropHilightItem()
{
    return HandleOf(ItemOfRow(m_nDropHighlightItem));
}

HTREEITEM KRXTreeBaseV::GetFirstSelectedItem()
{
    return m_selection.GetSize() > 0 ? HandleOf(ItemOfRow(m_selection[0])) : nullptr;
}

HTREEITEM KRXTreeBaseV::GetNextSelectedItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return nullptr;
    int nRow = RowOfItem(pNode);
    if (nRow < 0) {
        _Node* pBefore = PrevDisplayed(pNode);
        nRow = pBefore != nullptr ? RowOfItem(pBefore) : -1;
    }
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        if (m_selection[i] > nRow)
            return HandleOf(ItemOfRow(m_selection[i]));
    }
    return nullptr;
}

HTREEITEM KRXTreeBaseV::GetPrevSelectedItem(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    if (pNode == nullptr)
        return nullptr;
    int nRow = RowOfItem(pNode);
    if (nRow < 0) {
        _Node* pAfter = NextDisplayed(pNode);
        nRow = pAfter != nullptr ? RowOfItem(pAfter) : GetItemCount();
    }
    for (INT_PTR i = m_selection.GetSize() - 1; i >= 0; --i) {
        if (m_selection[i] < nRow)
            return HandleOf(ItemOfRow(m_selection[i]));
    }
    return nullptr;
}

HTREEITEM KRXTreeBaseV::GetNextItem(HTREEITEM hItem, UINT nCode)
{
    switch (nCode) {
    case TVGN_ROOT:
        return GetRootItem(hItem);
    case TVGN_NEXT:
        return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS:
        return GetPrevSiblingItem(hItem);
    case TVGN_PARENT:
        return GetParentItem(hItem);
    case TVGN_CHILD:
        return GetChildItem(hItem);
    case TVGN_FIRSTVISIBLE:
        return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE:
        return GetNextVisibleItem(hItem);
    case TVGN_PREVIOUSVISIBLE:
        return GetPrevVisibleItem(hItem);
    case TVGN_DROPHILITE:
        return GetDropHilightItem();
    case TVGN_CARET:
        return GetSelectedItem();
    case KRX_TVGN_FIRSTSELECTED:
        return GetFirstSelectedItem();
    case KRX_TVGN_NEXTSELECTED:
        return GetNextSelectedItem(hItem);
    case KRX_TVGN_PREVSELECTED:
        return GetPrevSelectedItem(hItem);
    default:
        return nullptr;
    }
}

UINT KRXTreeBaseV::GetCount()
{
    return m_pRoot != nullptr ? (UINT)m_pRoot->CountFollowing() : 0;
}

BOOL KRXTreeBaseV::ItemHasChildren(HTREEITEM hItem)
{
    _Node* pNode = NodeOf(hItem);
    return pNode != nullptr && pNode->GetFirstChild() != nullptr;
}

BOOL KRXTreeBaseV::IsValidItem(HTREEITEM hItem)
{
    if (hItem == nullptr || hItem == TVI_ROOT)
        return FALSE;
    _Node* pNode = NodeOf(hItem);
    return pNode != nullptr && pNode != m_pRoot;
}

BOOL KRXTreeBaseV::SetFlattenedLevel(WORD nLevel)
{
    m_pRoot->SetFlattenedLevel(nLevel);
    KRXListView::DeleteAllItems();
    m_nRowCache = 0;
    SyncRows();
    UpdateLayout(TRUE);
    return TRUE;
}

BOOL KRXTreeBaseV::RedrawItem(HTREEITEM hItem, BOOL bLabelOnly, BOOL bErase, BOOL bThroughBottom, BOOL bNow)
{
    const int nRow = RowOfItem(NodeOf(hItem));
    if (nRow < 0)
        return FALSE;
    return KRXListView::RedrawItem(nRow, bLabelOnly, bErase, bThroughBottom, bNow);
}

CImageList* KRXTreeBaseV::SetImageList(CImageList* pImageList, int nType)
{
    if (nType == LVSIL_NORMAL && pImageList != nullptr && pImageList->GetSafeHandle() != nullptr &&
        pImageList->GetImageCount() > 0) {
        int cx = 0;
        int cy = 0;
        ::ImageList_GetIconSize(pImageList->GetSafeHandle(), &cx, &cy);
        const int nWidth = cx + (cx & 1);
        if (ScaledIndent() < nWidth)
            m_nIndent = nWidth;
    }
    return KRXListView::SetImageList(pImageList, nType);
}
