/*
 * Holds the shared, non-template support for the collection classes: raw element storage, the hash
 * for string keys, and the serialization of collections that hold pointers.
 */
#include "afxcoll.h"

#include <cstdint>

IMPLEMENT_DYNAMIC(CObArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CStringArray, CObject)
IMPLEMENT_DYNAMIC(CObList, CObject)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CStringList, CObject)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToString, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)

namespace afx_detail {

void* AllocElements(size_t nCount, size_t nElementSize)
{
    // The limit is checked by division because the product itself could wrap round and yield a
    // block that is too small.
    if (nElementSize != 0 && nCount > (SIZE_MAX - 64) / nElementSize)
        AfxThrowMemoryException();
    void* p = ::operator new(nCount * nElementSize, std::nothrow);
    // The nothrow form reports failure as NULL, which becomes the library's exception; NULL for a
    // request of zero bytes is accepted.
    if (p == NULL && nCount * nElementSize != 0)
        AfxThrowMemoryException();
    return p;
}

void FreeElements(void* p) noexcept
{
    ::operator delete(p);
}

} // namespace afx_detail

UINT AFXAPI HashStringKey(LPCSTR key) noexcept
{
    // FNV-1a over the bytes up to the terminator.
    UINT nHash = 2166136261u;
    // A NULL key hashes like an empty string: both give the starting value.
    if (key != NULL) {
        // Reading the bytes as unsigned keeps characters above 127 from being sign-extended into
        // the upper bits of the hash.
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p)
            nHash = (nHash ^ *p) * 16777619u;
    }
    return nHash;
}

// Pointers mean nothing in another process: these collections refuse to be
// written or read.
void CObArray::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

void CPtrArray::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

void CObList::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

void CPtrList::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

void CMapStringToPtr::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

void CMapPtrToPtr::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}
