// The tree body: construction, the root and the lifetime of nodes, the
// indent and the image lists.
#include "KRXTreeBaseV.h"

#include <ThemeApi.h>

#include <atomic>

IMPLEMENT_DYNAMIC(KRXTreeBaseV, KRXListView)

const UINT KRXTreeCtrlNotifyEndLabelEditRegMsg = ::RegisterWindowMessageA("KRXTreeCtrlNotifyEndLabelEditRegMsg");

KRXTreePaintContext::KRXTreePaintContext(CDC* pDC)
    : KRXListPaintContext(pDC), m_tvItem{}, m_dwExMask(0), m_dwExState(0), m_dwExStateMask(0), m_pNode(nullptr)
{
}

KRXTreePaintContext::~KRXTreePaintContext() = default;

KRXTreeBaseV::KRXTreeBaseV()
    : m_pColumnTexts(nullptr), m_pRoot(nullptr), m_nIndent(20), m_bHideMarked(FALSE), m_dwTreeStyle(0),
      m_dwTreeExStyle(0), m_nAutoExpandTimer(0), m_nAutoExpandDelay(1000), m_nAnimationSteps(5),
      m_nAnimationCount(0), m_bScrollOnExpand(TRUE), m_hTheme(nullptr), m_nRowCache(0), m_nEditColumn(0),
      m_bSelectionDeferred(FALSE), m_bRowIndexStale(FALSE), m_nRowChanges(0), m_nDeletingFrom(-1),
      m_nDeletingChanges(0), m_nOrderStamp(0)
{
    NoteOwnComparison();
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
    // The root is never an item a caller holds: only null and TVI_ROOT
    // name it.
    m_pRoot = CreateNode();
    m_pRoot->m_item.hItem = TVI_ROOT;
    m_pRoot->SetExpanded(true);
}

_Node* KRXTreeBaseV::CreateNode()
{
    return new _Node;
}

_Node* KRXTreeBaseV::NewNode()
{
    _Node* pNode = CreateNode();
    pNode->m_item.hItem = NewHandle();
    m_liveNodes.emplace(pNode->m_item.hItem, pNode);
    return pNode;
}

HTREEITEM KRXTreeBaseV::NewHandle()
{
    // Counted over the process's life, never from a node's address: a
    // memory block a deleted item leaves may hold the next node, but its
    // handle is never given again, in this tree or another. The values the
    // TVI_* positions take are skipped; on a 32-bit build the count comes
    // round again only after 4 billion items.
    static std::atomic<ULONG_PTR> s_nLast{0};
    ULONG_PTR nHandle;
    do
        nHandle = ++s_nLast;
    while (nHandle == 0 || nHandle >= reinterpret_cast<ULONG_PTR>(TVI_ROOT));
    return reinterpret_cast<HTREEITEM>(nHandle);
}

void KRXTreeBaseV::DestroyNode(_Node* pNode)
{
    NoteOrderChange();
    const auto found = m_liveNodes.find(pNode->GetHandle());
    if (found != m_liveNodes.end() && found->second == pNode)
        m_liveNodes.erase(found);
    delete pNode;
}

_Node* KRXTreeBaseV::NodeOf(HTREEITEM hItem) const
{
    if (hItem == nullptr || hItem == TVI_ROOT)
        return m_pRoot;
    // Looked up, never read: a stale handle or another tree's is not found.
    const auto found = m_liveNodes.find(hItem);
    return found != m_liveNodes.end() ? found->second : nullptr;
}

int KRXTreeBaseV::SetIndent(int nPixels)
{
    m_nIndent = nPixels + (nPixels & 1);
    return m_nIndent;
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
