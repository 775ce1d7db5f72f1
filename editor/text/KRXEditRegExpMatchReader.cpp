/*
 * Reads matches out of the collection that one search returned, choosing separately for the
 * collection, each match and its groups between the typed interface and the dispatch driver, by
 * what QueryInterface answers. The constructor fetches the count, then Read fetches one match by
 * index and passes its sub-matches to ReadGroups when groups are wanted. Failed typed calls become
 * exceptions in Check, matching the drivers, which throw by themselves.
 */
#include "KRXEditRegExpMatchReader.h"

#include <memory>

namespace {

struct ReleaseInterface
{
    void operator()(IUnknown* p) const { p->Release(); }
};

// An interface released when it goes out of scope.
template <class T>
using Held = std::unique_ptr<T, ReleaseInterface>;

void Check(HRESULT hr)
{
    if (FAILED(hr))
        KRXEditThrowRegExpFailure(hr);
}

// The interface iid of an object, or NULL when it does not answer it.
template <class T>
Held<T> Query(IUnknown* pObject, REFIID iid)
{
    T* p = NULL;
    // A refusal is no error here, it just selects the dispatch path. On success QueryInterface has
    // added a reference, which the returned holder owns apart from pObject's.
    if (FAILED(pObject->QueryInterface(iid, reinterpret_cast<void**>(&p))))
        p = NULL;
    return Held<T>(p);
}

CString TextOf(const VARIANT& value)
{
    if (value.vt != VT_BSTR)
        return CString();
    return CString(value.bstrVal, (int)SysStringLen(value.bstrVal));
}

// The texts of the groups of a match, from its sub-matches (whose reference
// this takes over).
void ReadGroups(LPDISPATCH pSubMatches, std::vector<CString>* pGroups)
{
    // Cleared before the null test, so a vector reused from match to match never keeps the groups
    // of an earlier one.
    pGroups->clear();
    if (!pSubMatches)
        return;
    const Held<IDispatch> subMatches(pSubMatches);
    if (const Held<ISubMatches> typed = Query<ISubMatches>(pSubMatches, KRXEditIID_ISubMatches)) {
        long count = 0;
        Check(typed->get_Count(&count));
        for (long i = 0; i < count; ++i) {
            VARIANT value;
            VariantInit(&value);
            Check(typed->get_Item(i, &value));
            pGroups->push_back(TextOf(value));
            VariantClear(&value);
        }
        return;
    }
    RegExpSubMatchesDispatch dispatch;
    // FALSE leaves the reference with subMatches; otherwise the driver would release it a second
    // time.
    dispatch.AttachDispatch(subMatches.get(), FALSE);
    const long count = dispatch.GetCount();
    for (long i = 0; i < count; ++i)
        pGroups->push_back(dispatch.GetItem(i));
}

} // namespace

KRXEditRegExpMatchReader::KRXEditRegExpMatchReader(LPDISPATCH pCollection, DISPID* pItemId)
    : m_pTyped(NULL), m_pItemId(pItemId), m_nCount(0)
{
    // The count stays 0, so a loop up to GetCount never calls Read.
    if (!pCollection)
        return;
    m_dispatch.AttachDispatch(pCollection);
    // The unique_ptr's release() gives up ownership without calling Release, so the reference
    // passes to m_pTyped.
    m_pTyped = Query<IMatchCollection2>(pCollection, KRXEditIID_IMatchCollection2).release();
    if (m_pTyped)
        Check(m_pTyped->get_Count(&m_nCount));
    else
        m_nCount = m_dispatch.GetCount();
}

KRXEditRegExpMatchReader::~KRXEditRegExpMatchReader()
{
    if (m_pTyped)
        m_pTyped->Release();
}

BOOL KRXEditRegExpMatchReader::Read(long nIndex, long* pFirst, long* pLength, std::vector<CString>* pGroups)
{
    IDispatch* pItem = NULL;
    if (m_pTyped)
        Check(m_pTyped->get_Item(nIndex, &pItem));
    else
        pItem = m_dispatch.GetItem(nIndex, m_pItemId);
    if (!pItem)
        return FALSE;
    // Held from here on, so the match is released even when a call below throws.
    const Held<IDispatch> item(pItem);
    if (const Held<IMatch2> typed = Query<IMatch2>(pItem, KRXEditIID_IMatch2)) {
        Check(typed->get_FirstIndex(pFirst));
        Check(typed->get_Length(pLength));
        if (pGroups) {
            IDispatch* pSubMatches = NULL;
            Check(typed->get_SubMatches(&pSubMatches));
            ReadGroups(pSubMatches, pGroups);
        }
        return TRUE;
    }
    RegExpMatchDispatch dispatch;
    dispatch.AttachDispatch(pItem, FALSE);
    *pFirst = dispatch.GetFirstIndex();
    *pLength = dispatch.GetLength();
    if (pGroups)
        ReadGroups(dispatch.GetSubMatches(), pGroups);
    return TRUE;
}
