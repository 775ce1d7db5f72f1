// COleDataObject: reading an IDataObject.
#include "afxwin.h"
#include "afx_ole.h"

#include <cstring>

namespace {

// The record a caller gave, or one for cfFormat as content in any medium.
LPFORMATETC FillFormatEtc(LPFORMATETC lpFormatEtc, CLIPFORMAT cfFormat, LPFORMATETC lpFill)
{
    // A missing record is built in lpFill, which must outlive the returned pointer. A given record
    // is used in place, and its format is filled in only when it is 0, so the caller's own record
    // can change.
    if (lpFormatEtc == nullptr) {
        lpFormatEtc = lpFill;
        lpFormatEtc->cfFormat = cfFormat;
        lpFormatEtc->ptd = nullptr;
        lpFormatEtc->dwAspect = DVASPECT_CONTENT;
        lpFormatEtc->lindex = -1;
        lpFormatEtc->tymed = (DWORD)-1;
    } else if (lpFormatEtc->cfFormat == 0) {
        lpFormatEtc->cfFormat = cfFormat;
    }
    return lpFormatEtc;
}

} // namespace

COleDataObject::~COleDataObject()
{
    Release();
}

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    // The old object goes first, under its own release flag. No reference is added to the new one:
    // with bAutoRelease set, the caller's reference passes to this object.
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

LPDATAOBJECT COleDataObject::Detach()
{
    // The enumerator came from the object being given up, so it must not outlive the attachment.
    if (m_lpEnumerator != nullptr) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    m_lpDataObject = nullptr;
    // The release flag is not applied here; whatever reference was held is now the caller's.
    return lpDataObject;
}

void COleDataObject::Release()
{
    LPDATAOBJECT lpDataObject = Detach();
    if (lpDataObject != nullptr && m_bAutoRelease)
        lpDataObject->Release();
    // This resets the default only after the old flag has been used. Attach stores its own flag
    // after calling Release, so that order matters.
    m_bAutoRelease = TRUE;
}

BOOL COleDataObject::AttachClipboard()
{
    LPDATAOBJECT lpDataObject = nullptr;
    if (FAILED(::OleGetClipboard(&lpDataObject)) || lpDataObject == nullptr)
        return FALSE;
    // OleGetClipboard returns a pointer that already carries a reference, which the TRUE gives
    // back later.
    Attach(lpDataObject, TRUE);
    return TRUE;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef)
{
    if (bAddRef && m_lpDataObject != nullptr)
        m_lpDataObject->AddRef();
    return m_lpDataObject;
}

void COleDataObject::BeginEnumFormats()
{
    // Starting again drops an enumeration still under way. If none can be obtained, the pointer
    // stays null and GetNextFormat returns FALSE at once.
    if (m_lpEnumerator != nullptr) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    if (m_lpDataObject != nullptr)
        m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator);
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (m_lpEnumerator == nullptr)
        return FALSE;
    ULONG nFetched = 0;
    if (m_lpEnumerator->Next(1, lpFormatEtc, &nFetched) != S_OK || nFetched != 1)
        return FALSE;
    // The enumeration's target devices are the caller's to ignore.
    if (lpFormatEtc->ptd != nullptr) {
        ::CoTaskMemFree(lpFormatEtc->ptd);
        lpFormatEtc->ptd = nullptr;
    }
    return TRUE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr)
        return FALSE;
    FORMATETC formatEtc;
    lpFormatEtc = FillFormatEtc(lpFormatEtc, cfFormat, &formatEtc);
    // QueryGetData can succeed with codes other than S_OK, so only the exact value counts as
    // available.
    return m_lpDataObject->QueryGetData(lpFormatEtc) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr || lpStgMedium == nullptr)
        return FALSE;
    FORMATETC formatEtc;
    lpFormatEtc = FillFormatEtc(lpFormatEtc, cfFormat, &formatEtc);
    // On success the caller owns the medium and must release it with ReleaseStgMedium.
    return m_lpDataObject->GetData(lpFormatEtc, lpStgMedium) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    FORMATETC formatEtc;
    lpFormatEtc = FillFormatEtc(lpFormatEtc, cfFormat, &formatEtc);
    // This overrides the medium in a caller's record too, since only a memory handle can be
    // returned.
    lpFormatEtc->tymed = TYMED_HGLOBAL;
    STGMEDIUM stgMedium = {};
    if (!GetData(cfFormat, &stgMedium, lpFormatEtc))
        return nullptr;
    if (stgMedium.tymed != TYMED_HGLOBAL) {
        ::ReleaseStgMedium(&stgMedium);
        return nullptr;
    }
    // A block the data object keeps is copied, so the caller always owns the result.
    if (stgMedium.pUnkForRelease == nullptr)
        return stgMedium.hGlobal;
    // GlobalSize reports the allocated size, which can exceed the size asked for, so the block may
    // carry extra bytes after the data.
    SIZE_T nSize = ::GlobalSize(stgMedium.hGlobal);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, nSize);
    if (hCopy != nullptr) {
        void* lpSource = ::GlobalLock(stgMedium.hGlobal);
        void* lpDest = ::GlobalLock(hCopy);
        if (lpSource != nullptr && lpDest != nullptr)
            memcpy(lpDest, lpSource, nSize);
        ::GlobalUnlock(hCopy);
        ::GlobalUnlock(stgMedium.hGlobal);
    }
    ::ReleaseStgMedium(&stgMedium);
    // The medium is released whether or not the copy could be allocated; null tells the caller
    // that it could not.
    return hCopy;
}
