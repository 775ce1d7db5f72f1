// The tree body: where an item inserted with TVI_SORT or
// KRX_TVI_SORTDESCENDING goes. It goes after the leading children that do
// not sort after it, which a walk along the children finds with one
// comparison each. Where those comparisons are the body's own and read only
// labels it holds, their number is not seen: the running largest (or
// smallest) child up to each place is kept instead, it grows along the
// children, and the first of them that sorts after the new item is found by
// halving. That is the child the walk stops at, whether or not the children
// are in order.
#include "KRXTreeBaseV.h"

#include <mbctype.h>

namespace {

using CompareFunction = int (KRXTreeBaseV::*)(HTREEITEM, HTREEITEM);
using ReadFunction = BOOL (KRXTreeBaseV::*)(TVITEMA*, BOOL, BOOL);

using RawFunction = void (*)();

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// The function an object's virtual table holds for the member (a GNU
// extension of the language).
template <class TFunction>
const void* Implementation(KRXTreeBaseV* pTree, TFunction pfn)
{
    return reinterpret_cast<const void*>((RawFunction)(pTree->*pfn));
}
#pragma GCC diagnostic pop

const void* s_pOwnCompare = nullptr;
const void* s_pOwnRead = nullptr;

} // namespace

void KRXTreeBaseV::NoteOwnComparison()
{
    // Called while the object is still only a tree body: its table holds
    // the body's own functions.
    if (s_pOwnCompare == nullptr) {
        s_pOwnCompare = Implementation(this, static_cast<CompareFunction>(&KRXTreeBaseV::CompareItems));
        s_pOwnRead = Implementation(this, static_cast<ReadFunction>(&KRXTreeBaseV::GetItem));
    }
}

BOOL KRXTreeBaseV::ComparesOwnLabels()
{
    return Implementation(this, static_cast<CompareFunction>(&KRXTreeBaseV::CompareItems)) == s_pOwnCompare &&
           Implementation(this, static_cast<ReadFunction>(&KRXTreeBaseV::GetItem)) == s_pOwnRead;
}

BOOL KRXTreeBaseV::SortsAfter(_Node* pFirst, _Node* pSecond, BOOL bDescending)
{
    const int nOrder = CompareItems(pFirst->GetHandle(), pSecond->GetHandle());
    return bDescending ? nOrder < 0 : nOrder > 0;
}

BOOL KRXTreeBaseV::PrepareSortedChildren(_Node* pParent, _Node* pNode, BOOL bDescending)
{
    // A label the owner supplies is asked for by every comparison, and a
    // program's comparison sees every call: the walk makes them all. So it
    // does where levels are flattened, whose sibling lists are not stored.
    if (pNode->HasCallbackLabel() || m_pRoot->GetFlattenedLevel() != 0 || !ComparesOwnLabels())
        return FALSE;
    SortedChildren& known = m_sortedChildren;
    const int nCodePage = _getmbcp();
    if (known.pParent == pParent && known.bDescending == bDescending && known.nStamp == m_nOrderStamp &&
        known.nCodePage == nCodePage)
        return TRUE;
    known.pParent = nullptr;
    known.places.clear();
    for (KRXTreeNode* p = pParent->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        _Node* pChild = AsNode(p);
        if (pChild->HasCallbackLabel()) {
            known.places.clear();
            return FALSE;
        }
        _Node* pExtreme = known.places.empty() ? pChild : known.places.back().pExtreme;
        if (pExtreme != pChild && SortsAfter(pChild, pExtreme, bDescending))
            pExtreme = pChild;
        known.places.push_back({pChild, pExtreme});
    }
    known.pParent = pParent;
    known.bDescending = bDescending;
    known.nStamp = m_nOrderStamp;
    known.nCodePage = nCodePage;
    return TRUE;
}

size_t KRXTreeBaseV::SortedPlace(_Node* pNode)
{
    // The extremes grow along the children: those that sort after the new
    // item are a tail.
    const std::vector<SortedChildren::Place>& places = m_sortedChildren.places;
    size_t nLow = 0;
    size_t nHigh = places.size();
    while (nLow < nHigh) {
        const size_t nMiddle = nLow + (nHigh - nLow) / 2;
        if (SortsAfter(places[nMiddle].pExtreme, pNode, m_sortedChildren.bDescending))
            nHigh = nMiddle;
        else
            nLow = nMiddle + 1;
    }
    return nLow;
}

void KRXTreeBaseV::LinkSorted(_Node* pParent, _Node* pNode, size_t nPlace)
{
    std::vector<SortedChildren::Place>& places = m_sortedChildren.places;
    if (nPlace == 0)
        pParent->AddChild(pNode, KRX_NODE_FIRST);
    else
        places[nPlace - 1].pChild->LinkNextSibling(pNode);
    // Nothing before it sorts after it: it is the extreme at its place, and
    // those after it stay theirs.
    places.insert(places.begin() + (std::ptrdiff_t)nPlace, SortedChildren::Place{pNode, pNode});
    NoteOrderChange();
    m_sortedChildren.nStamp = m_nOrderStamp;
}
