// Element helpers of the collection templates. Specialise them for a type
// that needs other rules (the primary templates are the defaults).
#pragma once

#include "afx_archive.h"

#include <type_traits>

namespace afx_detail {

// Storage for n elements; raises CMemoryException.
void* AllocElements(size_t nCount, size_t nElementSize);
void FreeElements(void* p) noexcept;

// Storage of an array's elements, sized in bytes. On 64-bit Windows a large
// block sits at the start of a reserved address range, so that it can grow
// by committing the pages after it instead of moving into fresh memory: a
// text built by appending then touches each page once. The size given to
// GrowArrayStorage and FreeArrayStorage is the block's current capacity.
void* AllocArrayStorage(size_t nBytes);
// TRUE when the block now holds nNewBytes in place.
bool GrowArrayStorage(void* p, size_t nOldBytes, size_t nNewBytes) noexcept;
void FreeArrayStorage(void* p, size_t nBytes) noexcept;

} // namespace afx_detail

// Writes or reads nCount elements. The default copies the bytes of plain
// types (ints, POINTs, structs without pointers or virtual functions);
// other types must have a specialisation, or raise CNotSupportedException.
template <class TYPE>
void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if constexpr (std::is_trivially_copyable<TYPE>::value) {
        // Chunks keep each byte count within a UINT.
        const INT_PTR chunk = 0x10000000 / (INT_PTR)sizeof(TYPE) + 1;
        for (INT_PTR done = 0; done < nCount; done += chunk) {
            INT_PTR n = nCount - done < chunk ? nCount - done : chunk;
            UINT bytes = (UINT)(n * (INT_PTR)sizeof(TYPE));
            if (ar.IsStoring())
                ar.Write(pElements + done, bytes);
            else if (ar.Read(pElements + done, bytes) != bytes)
                AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        }
    } else {
        (void)ar;
        (void)pElements;
        if (nCount > 0)
            AfxThrowNotSupportedException();
    }
}

template <>
inline void AFXAPI SerializeElements<CString>(CArchive& ar, CString* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}

template <class TYPE, class ARG_TYPE>
BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// Hash of a key for the maps; integral and pointer keys by value.
template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key)
{
    ULONGLONG k = (ULONGLONG)(DWORD_PTR)key;
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDULL;
    k ^= k >> 33;
    return (UINT)k;
}

UINT AFXAPI HashStringKey(LPCSTR key) noexcept;

template <>
inline UINT AFXAPI HashKey<LPCSTR>(LPCSTR key)
{
    return HashStringKey(key);
}

template <>
inline UINT AFXAPI HashKey<LPSTR>(LPSTR key)
{
    return HashStringKey(key);
}

template <>
inline UINT AFXAPI HashKey<const CString&>(const CString& key)
{
    return HashStringKey(key);
}

template <>
inline UINT AFXAPI HashKey<CString>(CString key)
{
    return HashStringKey(key);
}
