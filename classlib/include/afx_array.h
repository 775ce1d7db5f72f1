// CArray<TYPE, ARG_TYPE>: a growable array that constructs and destroys its
// elements. New elements are value-initialised (zero for numbers and
// pointers). Every index is checked: GetAt, SetAt, ElementAt, operator[],
// InsertAt, RemoveAt, SetAtGrow and SetSize raise CInvalidArgException for
// an index or count outside the array.
#pragma once

#include "afx_collhelpers.h"

#include <cstdint>
#include <cstring>
#include <utility>

// Keeps its elements side by side in one block of raw storage: the first m_nSize slots hold
// constructed objects, and the rest, up to m_nMaxSize, are unconstructed memory. Growth goes
// through SetSize, which has Reallocate provide the capacity and ConstructRange fill the new
// slots; only then do the inserting and copying methods assign real values. RemoveAt lowers
// m_nSize but leaves the capacity alone. Growing can move the block, so pointers and references to
// elements must not be kept across a call that may grow the array.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() : m_pData(NULL), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0) {}
    ~CArray() override { SetSize(0, -1); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // nGrowBy: elements added per reallocation (-1 keeps the current value,
    // 0 lets the array choose).
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[CheckIndex(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    // NULL until something is allocated and again after RemoveAll, but not after RemoveAt has
    // taken out the last element.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement)
    {
        INT_PTR nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    // Inserts nCount copies at nIndex; an index beyond the end grows the array.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    void Serialize(CArchive& ar) override;

protected:
    // Hands the index back so that the accessors can check it inside the subscript itself.
    INT_PTR CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
        return nIndex;
    }
    void Reallocate(INT_PTR nNewMax);
    static void ConstructRange(TYPE* p, INT_PTR n);
    static void DestroyRange(TYPE* p, INT_PTR n) noexcept;

    TYPE* m_pData;
    INT_PTR m_nSize;
    INT_PTR m_nMaxSize;
    INT_PTR m_nGrowBy;
};

// If a constructor throws, the i elements already built are destroyed again. SetSize has not yet
// raised m_nSize at that point, so the array still counts only its old elements.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::ConstructRange(TYPE* p, INT_PTR n)
{
    std::memset(static_cast<void*>(p), 0, (size_t)n * sizeof(TYPE));
    INT_PTR i = 0;
    try {
        for (; i < n; ++i)
            ::new (static_cast<void*>(p + i)) TYPE();
    } catch (...) {
        DestroyRange(p, i);
        throw;
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::DestroyRange(TYPE* p, INT_PTR n) noexcept
{
    if constexpr (!std::is_trivially_destructible<TYPE>::value) {
        for (INT_PTR i = 0; i < n; ++i)
            p[i].~TYPE();
    } else {
        (void)p;
        (void)n;
    }
}

// Changes the capacity only. nNewMax must be at least m_nSize, because all live elements are
// carried over.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax)
{
    // Keeps the byte counts below from wrapping: with 8-byte elements and a 64-bit size_t the
    // limit is 2^61 - 1 elements.
    if ((size_t)nNewMax > SIZE_MAX / sizeof(TYPE))
        AfxThrowMemoryException();
    // Growing in place is tried only for types that may be copied as bytes. A shrink from
    // FreeExtra, or a refused attempt, goes on to a new block.
    if constexpr (std::is_trivially_copyable<TYPE>::value) {
        if (m_pData != NULL && nNewMax > m_nMaxSize &&
            afx_detail::GrowArrayStorage(m_pData, (size_t)m_nMaxSize * sizeof(TYPE),
                                         (size_t)nNewMax * sizeof(TYPE))) {
            m_nMaxSize = nNewMax;
            return;
        }
    }
    TYPE* pNew = static_cast<TYPE*>(afx_detail::AllocArrayStorage((size_t)nNewMax * sizeof(TYPE)));
    if constexpr (std::is_trivially_copyable<TYPE>::value) {
        if (m_nSize > 0)
            std::memcpy(static_cast<void*>(pNew), m_pData, (size_t)m_nSize * sizeof(TYPE));
    } else {
        // Each source is destroyed as soon as it has been moved from, so the old block holds no
        // live objects when it is freed.
        for (INT_PTR i = 0; i < m_nSize; ++i) {
            ::new (static_cast<void*>(pNew + i)) TYPE(std::move(m_pData[i]));
            m_pData[i].~TYPE();
        }
    }
    // Needs the old capacity, so it must come before m_nMaxSize is overwritten.
    afx_detail::FreeArrayStorage(m_pData, (size_t)m_nMaxSize * sizeof(TYPE));
    m_pData = pNew;
    m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;

    // Size zero also gives up the block, while shrinking to any other size keeps the capacity.
    // m_nGrowBy survives.
    if (nNewSize == 0) {
        DestroyRange(m_pData, m_nSize);
        afx_detail::FreeArrayStorage(m_pData, (size_t)m_nMaxSize * sizeof(TYPE));
        m_pData = NULL;
        m_nSize = m_nMaxSize = 0;
        return;
    }
    if (nNewSize > m_nMaxSize) {
        INT_PTR nGrowArrayBy = m_nGrowBy;
        // An eighth of the size, held between 4 and 1024: size 20 gives 2, raised to 4; size 100
        // gives 12; size 10000 gives 1250, cut to 1024.
        if (nGrowArrayBy == 0) {
            nGrowArrayBy = m_nSize / 8;
            nGrowArrayBy = nGrowArrayBy < 4 ? 4 : (nGrowArrayBy > 1024 ? 1024 : nGrowArrayBy);
        }
        // The first block is exactly as large as asked unless m_nGrowBy is larger. With m_nGrowBy
        // 0, repeated Add calls take the capacity from 1 to 5 to 9.
        INT_PTR nNewMax = m_pData == NULL ? (nNewSize > m_nGrowBy ? nNewSize : m_nGrowBy)
                                          : m_nMaxSize + nGrowArrayBy;
        if (nNewMax < nNewSize)
            nNewMax = nNewSize;
        Reallocate(nNewMax);
    }
    if (nNewSize > m_nSize)
        ConstructRange(m_pData + m_nSize, nNewSize - m_nSize);
    else
        DestroyRange(m_pData + nNewSize, m_nSize - nNewSize);
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    // Going through SetSize leaves m_pData NULL, which the next growth recognises as a first
    // allocation.
    if (m_nSize == 0) {
        SetSize(0, -1);
        return;
    }
    Reallocate(m_nSize);
}

// Slots skipped over are value-initialised: with size 3, setting index 5 makes the size 6 and
// leaves 3 and 4 at their initial values.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (nIndex >= m_nSize) {
        // The element may live in this array's storage, which growing frees.
        TYPE value(newElement);
        SetSize(nIndex + 1, -1);
        m_pData[nIndex] = std::move(value);
        return;
    }
    m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    // Appending the array to itself would fail in the loop below, since SetSize would already have
    // doubled src.m_nSize.
    if (this == &src)
        AfxThrowInvalidArgException();
    INT_PTR nOldSize = m_nSize;
    SetSize(m_nSize + src.m_nSize, -1);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
        m_pData[nOldSize + i] = src.m_pData[i];
    return nOldSize;
}

// Assigns over the elements already here. An empty source frees this array's block, and m_nGrowBy
// is not taken over.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
        return;
    SetSize(src.m_nSize, -1);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
        m_pData[i] = src.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0)
        AfxThrowInvalidArgException();
    // Copied first because newElement may refer to an element that the growth or the shift moves.
    TYPE value(newElement);
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount, -1);
    } else {
        INT_PTR nOldSize = m_nSize;
        SetSize(m_nSize + nCount, -1);
        // Shift the tail up by nCount, from the back.
        if constexpr (std::is_trivially_copyable<TYPE>::value) {
            std::memmove(static_cast<void*>(m_pData + nIndex + nCount), m_pData + nIndex,
                         (size_t)(nOldSize - nIndex) * sizeof(TYPE));
        } else {
            // Going from the back, no element is overwritten before it has been moved. With size
            // 5, index 1 and count 2, elements 4 to 1 go to 6 to 3.
            for (INT_PTR i = nOldSize - 1; i >= nIndex; --i)
                m_pData[i + nCount] = std::move(m_pData[i]);
        }
    }
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = value;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, CArray* pNewArray)
{
    if (pNewArray == NULL || pNewArray == this || nStartIndex < 0)
        AfxThrowInvalidArgException();
    INT_PTR n = pNewArray->GetSize();
    if (n == 0)
        return;
    // Opens the gap with n copies of the first element; the loop then overwrites all but the
    // first.
    InsertAt(nStartIndex, pNewArray->GetAt(0), n);
    for (INT_PTR i = 1; i < n; ++i)
        m_pData[nStartIndex + i] = pNewArray->GetAt(i);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    // Subtracting avoids overflow in nIndex + nCount. An index past m_nSize makes the difference
    // negative, so it fails even with count 0.
    if (nIndex < 0 || nCount < 0 || nCount > m_nSize - nIndex)
        AfxThrowInvalidArgException();
    if (nCount == 0)
        return;
    if constexpr (std::is_trivially_copyable<TYPE>::value) {
        std::memmove(static_cast<void*>(m_pData + nIndex), m_pData + nIndex + nCount,
                     (size_t)(m_nSize - nIndex - nCount) * sizeof(TYPE));
    } else {
        for (INT_PTR i = nIndex; i + nCount < m_nSize; ++i)
            m_pData[i] = std::move(m_pData[i + nCount]);
    }
    // The tail has moved down, so the surplus objects are the last nCount slots: removing 2 at
    // index 1 from 5 elements destroys slots 3 and 4.
    DestroyRange(m_pData + m_nSize - nCount, nCount);
    m_nSize -= nCount;
}

// Loading replaces the array's size, and the count is checked before SetSize allocates anything
// for it.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)m_nSize);
    } else {
        DWORD_PTR nNewSize = ar.ReadCount();
        // Every element takes at least one byte: a larger count is damage.
        if (nNewSize > ar.GetLoadBytesLeft())
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        SetSize((INT_PTR)nNewSize, -1);
    }
    SerializeElements<TYPE>(ar, m_pData, m_nSize);
}
