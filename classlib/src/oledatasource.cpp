// COleDataSource: data offered to the clipboard and to drags.
#include "afxwin.h"
#include "afx_ole.h"

#include <cstring>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

namespace {

// A plain pointer without a reference, kept for each thread. The destructor clears it, so it does
// not outlive the source.
thread_local COleDataSource* t_pClipboardSource = nullptr;

// The formats of a source, for the system's enumeration.
class CFormatEnumerator final : public IEnumFORMATETC {
public:
    // The list is taken by value, so later changes to the source's cache do not disturb an
    // enumeration under way.
    explicit CFormatEnumerator(std::vector<FORMATETC> formats, size_t next = 0)
        : m_formats(std::move(formats)), m_next(next)
    {
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IEnumFORMATETC) {
            *ppv = static_cast<IEnumFORMATETC*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    virtual ~CFormatEnumerator() = default;
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++m_dwRef; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the members are gone once the object deletes
        // itself.
        LONG n = --m_dwRef;
        if (n == 0)
            delete this;
        return (ULONG)n;
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override
    {
        // With three formats and celt 2, the first call copies two and returns S_OK; the second
        // copies one and returns S_FALSE. The number copied is reported either way, if the caller
        // asked for it.
        ULONG n = 0;
        while (n < celt && m_next < m_formats.size())
            rgelt[n++] = m_formats[m_next++];
        if (pceltFetched != nullptr)
            *pceltFetched = n;
        return n == celt ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override
    {
        // The position is held at the end of the list: with three formats and m_next at 2,
        // skipping 5 leaves it at 3.
        m_next = std::min<size_t>(m_formats.size(), m_next + celt);
        return m_next < m_formats.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        m_next = 0;
        return S_OK;
    }
    // The copy starts at the current position and then advances independently.
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** ppEnum) override
    {
        *ppEnum = new CFormatEnumerator(m_formats, m_next);
        return S_OK;
    }

private:
    std::vector<FORMATETC> m_formats;
    size_t m_next;
    // The count starts with the creator's reference, which EnumFormatEtc and Clone pass to their
    // callers.
    LONG m_dwRef = 1;
};

FORMATETC MakeFormatEtc(CLIPFORMAT cfFormat, DWORD tymed, LPFORMATETC lpFormatEtc)
{
    // This default stands only when no record is given. Otherwise the caller's record wins,
    // including its tymed, and the tymed argument is ignored.
    FORMATETC formatEtc = {cfFormat, nullptr, DVASPECT_CONTENT, -1, tymed};
    if (lpFormatEtc != nullptr) {
        formatEtc = *lpFormatEtc;
        if (formatEtc.cfFormat == 0)
            formatEtc.cfFormat = cfFormat;
        // Target devices are not kept.
        formatEtc.ptd = nullptr;
    }
    return formatEtc;
}

// Returns a new block that the caller must free, or null when the source cannot be locked or
// memory runs out.
HGLOBAL CopyGlobal(HGLOBAL hSource)
{
    SIZE_T nSize = ::GlobalSize(hSource);
    void* lpSource = ::GlobalLock(hSource);
    if (lpSource == nullptr)
        return nullptr;
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nSize);
    if (hCopy != nullptr) {
        memcpy(::GlobalLock(hCopy), lpSource, nSize);
        ::GlobalUnlock(hCopy);
    }
    ::GlobalUnlock(hSource);
    return hCopy;
}

} // namespace

// The embedded data object needs its owner because it keeps no reference count or data of its own.
COleDataSource::COleDataSource() : m_xDataObject(this)
{
}

COleDataSource::~COleDataSource()
{
    // Without this, FlushClipboard and GetClipboardOwner would go on using a destroyed source.
    if (t_pClipboardSource == this)
        t_pClipboardSource = nullptr;
    Empty();
}

// No reference is added, so a caller that keeps the pointer must add one.
LPDATAOBJECT COleDataSource::GetDataObject()
{
    return &m_xDataObject;
}

ULONG COleDataSource::InternalAddRef()
{
    return (ULONG)++m_dwRef;
}

// Dropping the last reference deletes the source, so it must have been created with new, and the
// caller must not touch it afterwards.
ULONG COleDataSource::InternalRelease()
{
    LONG n = --m_dwRef;
    if (n == 0)
        delete this;
    return (ULONG)n;
}

void COleDataSource::Empty()
{
    // The cached media belong to the source. Clearing the vector alone would lose their handles
    // without freeing them.
    for (CacheEntry& entry : m_cache)
        ::ReleaseStgMedium(&entry.stgMedium);
    m_cache.clear();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    // The zeroed pUnkForRelease makes ReleaseStgMedium free the block itself, so the source takes
    // over hGlobal and the caller must not free it.
    STGMEDIUM stgMedium = {};
    stgMedium.tymed = TYMED_HGLOBAL;
    stgMedium.hGlobal = hGlobal;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, TYMED_HGLOBAL, lpFormatEtc);
    // Set again because a caller's record may name another medium, while the data here is a memory
    // block.
    formatEtc.tymed = TYMED_HGLOBAL;
    CacheData(cfFormat, &stgMedium, &formatEtc);
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpStgMedium->tymed, lpFormatEtc);
    // Data cached again for the same format replaces the old.
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        // All four fields must agree, so the same format can be cached both as a memory block and
        // as a stream.
        if (it->formatEtc.cfFormat == formatEtc.cfFormat && it->formatEtc.dwAspect == formatEtc.dwAspect &&
            it->formatEtc.lindex == formatEtc.lindex && it->formatEtc.tymed == formatEtc.tymed) {
            ::ReleaseStgMedium(&it->stgMedium);
            m_cache.erase(it);
            // Erasing invalidates the iterator, so the loop must end here. One match is enough,
            // since every insertion removes its equal first.
            break;
        }
    }
    // Only the structure is copied, not the data behind it; ownership of the medium moves to the
    // cache.
    m_cache.push_back(CacheEntry{formatEtc, *lpStgMedium});
}

const COleDataSource::CacheEntry* COleDataSource::Lookup(const FORMATETC* lpFormatEtc) const
{
    for (const CacheEntry& entry : m_cache) {
        // A request with lindex -1 accepts any index, and one shared medium bit is enough: a
        // request for memory or stream (1 | 4 = 5) matches a stream entry (4). The first match in
        // cache order wins. The returned pointer is good only until the cache changes.
        if (entry.formatEtc.cfFormat == lpFormatEtc->cfFormat && entry.formatEtc.dwAspect == lpFormatEtc->dwAspect &&
            (lpFormatEtc->lindex == -1 || entry.formatEtc.lindex == lpFormatEtc->lindex) &&
            (entry.formatEtc.tymed & lpFormatEtc->tymed) != 0)
            return &entry;
    }
    return nullptr;
}

void COleDataSource::SetClipboard()
{
    // The clipboard holds its own reference now; the creator's goes, also
    // when the clipboard would not take the data.
    if (SUCCEEDED(::OleSetClipboard(&m_xDataObject)))
        t_pClipboardSource = this;
    // This may delete the source, so it must stay last, and the caller must not use the source
    // after SetClipboard unless it holds another reference.
    InternalRelease();
}

void COleDataSource::FlushClipboard()
{
    // Another program may have replaced the clipboard since, so ownership is checked first.
    // Flushing renders the data onto the clipboard and lets go of the data object, which can
    // destroy the source.
    if (t_pClipboardSource != nullptr && ::OleIsCurrentClipboard(&t_pClipboardSource->m_xDataObject) == S_OK)
        ::OleFlushClipboard();
}

COleDataSource* COleDataSource::GetClipboardOwner()
{
    // Null means either that this thread has set no source or that the clipboard has moved on to
    // other data.
    if (t_pClipboardSource != nullptr && ::OleIsCurrentClipboard(&t_pClipboardSource->m_xDataObject) != S_OK)
        return nullptr;
    return t_pClipboardSource;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    // The stack object suffices because the system's drag loop returns only when the drag is over.
    COleDropSource defaultSource;
    if (pDropSource == nullptr)
        pDropSource = &defaultSource;
    if (lpRectStartDrag != nullptr) {
        pDropSource->m_rectStartDrag = *lpRectStartDrag;
    } else {
        POINT ptCursor = {0, 0};
        ::GetCursorPos(&ptCursor);
        // The cursor position becomes a rectangle without area, which is widened below: at (100,
        // 50) it reaches nDragMinDist to each side of that point.
        pDropSource->m_rectStartDrag.SetRect(ptCursor.x, ptCursor.y, ptCursor.x, ptCursor.y);
    }
    pDropSource->m_bDragStarted = FALSE;
    // An all-zero rectangle asks for the drag to start at once. It has to be tested first, because
    // it would also count as empty.
    if (pDropSource->m_rectStartDrag.IsRectNull())
        pDropSource->m_bDragStarted = TRUE;
    else if (pDropSource->m_rectStartDrag.IsRectEmpty())
        pDropSource->m_rectStartDrag.InflateRect(COleDropSource::nDragMinDist, COleDropSource::nDragMinDist);

    if (!pDropSource->m_bDragStarted) {
        CWnd* pWnd = AfxGetMainWnd();
        // OnBeginDrag needs a window: the main window if it has a handle, otherwise the one with
        // the focus. With neither, no drag takes place.
        if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
            pWnd = CWnd::GetFocus();
        if (pWnd == nullptr || !pDropSource->OnBeginDrag(pWnd))
            return DROPEFFECT_NONE;
    }
    DWORD dwResult = DROPEFFECT_NONE;
    // A cancelled drag also returns a success code, so only the exact drop code lets the effect
    // through.
    if (::DoDragDrop(&m_xDataObject, pDropSource->GetDropSource(), dwEffects, &dwResult) != DRAGDROP_S_DROP)
        return DROPEFFECT_NONE;
    return dwResult;
}

// ---- IDataObject ------------------------------------------------------------------

HRESULT COleDataSource::XDataObject::QueryInterface(REFIID riid, void** ppv)
{
    // The interface pointer handed out carries its own reference, which the receiver must release.
    if (riid == IID_IUnknown || riid == IID_IDataObject) {
        *ppv = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG COleDataSource::XDataObject::AddRef()
{
    // References to the data object count on the owner, so a clipboard or drop target holding one
    // keeps the whole source and its cache alive.
    return m_pOwner->InternalAddRef();
}

ULONG COleDataSource::XDataObject::Release()
{
    return m_pOwner->InternalRelease();
}

HRESULT COleDataSource::XDataObject::GetData(FORMATETC* pFormatEtc, STGMEDIUM* pMedium)
{
    if (pFormatEtc == nullptr || pMedium == nullptr)
        return E_INVALIDARG;
    const CacheEntry* pEntry = m_pOwner->Lookup(pFormatEtc);
    if (pEntry == nullptr)
        return DV_E_FORMATETC;
    *pMedium = pEntry->stgMedium;
    if (pEntry->stgMedium.tymed == TYMED_HGLOBAL) {
        // Each reader gets its own block.
        pMedium->hGlobal = CopyGlobal(pEntry->stgMedium.hGlobal);
        pMedium->pUnkForRelease = nullptr;
        // A failed copy is reported as lack of memory, and the cached block stays as it was.
        return pMedium->hGlobal != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    // Other media stay the source's; the reader releases them through it.
    pMedium->pUnkForRelease = this;
    // This reference pairs with pUnkForRelease: ReleaseStgMedium gives it back, and the source
    // stays alive while the reader uses the medium.
    AddRef();
    return S_OK;
}

HRESULT COleDataSource::XDataObject::GetDataHere(FORMATETC* pFormatEtc, STGMEDIUM* pMedium)
{
    if (pFormatEtc == nullptr || pMedium == nullptr)
        return E_INVALIDARG;
    const CacheEntry* pEntry = m_pOwner->Lookup(pFormatEtc);
    if (pEntry == nullptr)
        return DV_E_FORMATETC;
    // Here the reader supplies the storage, and only memory blocks can be filled on both sides.
    if (pEntry->stgMedium.tymed != TYMED_HGLOBAL || pMedium->tymed != TYMED_HGLOBAL)
        return DV_E_TYMED;
    SIZE_T nSize = ::GlobalSize(pEntry->stgMedium.hGlobal);
    // The size is checked before anything is written: 100 cached bytes offered a 64-byte block
    // give STG_E_MEDIUMFULL.
    if (::GlobalSize(pMedium->hGlobal) < nSize)
        return STG_E_MEDIUMFULL;
    void* lpSource = ::GlobalLock(pEntry->stgMedium.hGlobal);
    void* lpDest = ::GlobalLock(pMedium->hGlobal);
    if (lpSource != nullptr && lpDest != nullptr)
        memcpy(lpDest, lpSource, nSize);
    ::GlobalUnlock(pMedium->hGlobal);
    ::GlobalUnlock(pEntry->stgMedium.hGlobal);
    return S_OK;
}

HRESULT COleDataSource::XDataObject::QueryGetData(FORMATETC* pFormatEtc)
{
    if (pFormatEtc == nullptr)
        return E_INVALIDARG;
    // This uses the same search as GetData, so both agree on which requests have an entry.
    return m_pOwner->Lookup(pFormatEtc) != nullptr ? S_OK : DV_E_FORMATETC;
}

HRESULT COleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC* pFormatIn, FORMATETC* pFormatOut)
{
    if (pFormatIn == nullptr || pFormatOut == nullptr)
        return E_INVALIDARG;
    *pFormatOut = *pFormatIn;
    // Data does not depend on a target device here, so the canonical form is the request without
    // one.
    pFormatOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT COleDataSource::XDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    // Readers cannot store data through the interface; the cache is filled by CacheData on the
    // source.
    return E_NOTIMPL;
}

HRESULT COleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum)
{
    if (ppEnum == nullptr)
        return E_INVALIDARG;
    *ppEnum = nullptr;
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    // The formats go out in cache order, which is also the order in which Lookup prefers them.
    for (const CacheEntry& entry : m_pOwner->m_cache)
        formats.push_back(entry.formatEtc);
    *ppEnum = new CFormatEnumerator(std::move(formats));
    return S_OK;
}

HRESULT COleDataSource::XDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    // Readers get no notice of cache changes, so the advisory methods refuse.
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT COleDataSource::XDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT COleDataSource::XDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
