// CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>: a hash map whose enumeration
// (GetStartPosition/GetNextAssoc, PGetFirstAssoc/PGetNextAssoc, Serialize)
// runs in insertion order: the order in which keys were first entered.
// Setting the value of an existing key keeps its place; removing a key and
// entering it again moves it to the end. The hash table grows as needed.
#pragma once

#include "afx_collhelpers.h"

// Stores each entry in one heap node that sits on two chains: a single one for its hash bucket,
// used to find it, and a double one in entry order, used to enumerate, rehash and clear. Find does
// the searching for lookups, insertion and removal. New keys come in through operator[], which
// SetAt and loading also use, and RemoveKey takes a node off both chains. The table may be null
// while its size is already set, until the first insertion or InitHashTable allocates it. Rehash
// relinks nodes without moving them, so pointers to pairs and values survive growth.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
public:
    class CPair
    {
    public:
        // Const because the node's bucket and stored hash were worked out from this key; a changed
        // key could no longer be found.
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

protected:
    class CAssoc : public CPair
    {
    public:
        explicit CAssoc(ARG_KEY keyval) : CPair(keyval) {}
        CAssoc* pNextInBucket = NULL;
        CAssoc* pPrevInOrder = NULL;
        CAssoc* pNextInOrder = NULL;
        // The full hash, kept so that Rehash need not hash keys again and Find can skip most
        // unequal keys cheaply.
        UINT nHashValue = 0;
    };

public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    explicit CMap(INT_PTR nBlockSize = 10)
        : m_pHashTable(NULL), m_nHashTableSize(17), m_nCount(0), m_pFirst(NULL), m_pLast(NULL)
    {
        (void)nBlockSize;
    }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // When the key is absent, rValue is left untouched.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const CAssoc* p = Find(key);
        if (p == NULL)
            return FALSE;
        rValue = p->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const { return Find(key); }
    CPair* PLookup(ARG_KEY key) { return Find(key); }

    // The value of key, entered (value-initialised) when absent.
    VALUE& operator[](ARG_KEY key);
    // An absent key is first entered with a value-initialised value and then assigned, so VALUE
    // must be default-constructible as well as assignable.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(m_pFirst); }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;
    const CPair* PGetFirstAssoc() const { return m_pFirst; }
    CPair* PGetFirstAssoc() { return m_pFirst; }
    // The downcast holds only for pairs obtained from a map of this type. The link is read from
    // the node itself, so fetch the next pair before removing the current one.
    const CPair* PGetNextAssoc(const CPair* pAssoc) const
    {
        return pAssoc == NULL ? NULL : static_cast<const CAssoc*>(pAssoc)->pNextInOrder;
    }
    CPair* PGetNextAssoc(const CPair* pAssoc)
    {
        return pAssoc == NULL ? NULL : static_cast<const CAssoc*>(pAssoc)->pNextInOrder;
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

    void Serialize(CArchive& ar) override;

protected:
    CAssoc* Find(ARG_KEY key) const;
    void Rehash(UINT hashSize);

    CAssoc** m_pHashTable;
    UINT m_nHashTableSize;
    INT_PTR m_nCount;
    CAssoc* m_pFirst;
    CAssoc* m_pLast;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Find(ARG_KEY key) const
{
    if (m_pHashTable == NULL)
        return NULL;
    UINT nHash = HashKey<ARG_KEY>(key);
    for (CAssoc* p = m_pHashTable[nHash % m_nHashTableSize]; p != NULL; p = p->pNextInBucket) {
        // Different hashes can share a bucket: with 17 buckets, 3 and 20 both land in bucket 3.
        // Comparing the stored hash first avoids calling CompareElements for such neighbours.
        if (p->nHashValue == nHash &&
            CompareElements<KEY, typename std::remove_reference<ARG_KEY>::type>(&p->key, &key))
            return p;
    }
    return NULL;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Rehash(UINT hashSize)
{
    if (hashSize == 0)
        hashSize = 17;
    // The new table is allocated before any chain is changed, so an exception here leaves the old
    // table in use.
    CAssoc** table = static_cast<CAssoc**>(afx_detail::AllocElements(hashSize, sizeof(CAssoc*)));
    for (UINT i = 0; i < hashSize; ++i)
        table[i] = NULL;
    // Follows entry order rather than the old buckets, because pNextInBucket is overwritten as
    // each node goes to the front of its new bucket.
    for (CAssoc* p = m_pFirst; p != NULL; p = p->pNextInOrder) {
        CAssoc*& head = table[p->nHashValue % hashSize];
        p->pNextInBucket = head;
        head = p;
    }
    afx_detail::FreeElements(m_pHashTable);
    m_pHashTable = table;
    m_nHashTableSize = hashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL bAllocNow)
{
    if (hashSize == 0)
        AfxThrowInvalidArgException();
    // Without bAllocNow and with no table yet, only the size is recorded, and the first insertion
    // allocates that many buckets.
    if (bAllocNow || m_pHashTable != NULL)
        Rehash(hashSize);
    else
        m_nHashTableSize = hashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    if (CAssoc* found = Find(key))
        return found->value;
    // Growth comes before the bucket is chosen, since the modulus changes. The table grows once
    // there are two entries per bucket: 17 buckets holding 34 entries become 69 when the next new
    // key arrives. The size limit keeps the multiplication by four within a UINT.
    if (m_pHashTable == NULL)
        Rehash(m_nHashTableSize);
    else if ((ULONGLONG)m_nCount >= 2ULL * m_nHashTableSize && m_nHashTableSize < 0x10000000)
        Rehash(m_nHashTableSize * 4 + 1);

    void* mem = afx_detail::AllocElements(1, sizeof(CAssoc));
    CAssoc* p;
    try {
        p = ::new (mem) CAssoc(key);
    } catch (...) {
        // The node is on neither chain yet, so a throwing key or value constructor only requires
        // the memory to be released.
        afx_detail::FreeElements(mem);
        throw;
    }
    p->nHashValue = HashKey<ARG_KEY>(key);
    CAssoc*& head = m_pHashTable[p->nHashValue % m_nHashTableSize];
    p->pNextInBucket = head;
    head = p;
    p->pPrevInOrder = m_pLast;
    (m_pLast ? m_pLast->pNextInOrder : m_pFirst) = p;
    m_pLast = p;
    ++m_nCount;
    return p->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    CAssoc* p = Find(key);
    if (p == NULL)
        return FALSE;
    // Walks the links themselves, so the first node of a bucket needs no special case. The loop
    // ends because Find has just met p in this bucket. The key is not read again after Find, so it
    // may refer to the node's own key.
    CAssoc** link = &m_pHashTable[p->nHashValue % m_nHashTableSize];
    while (*link != p)
        link = &(*link)->pNextInBucket;
    *link = p->pNextInBucket;
    (p->pPrevInOrder ? p->pPrevInOrder->pNextInOrder : m_pFirst) = p->pNextInOrder;
    (p->pNextInOrder ? p->pNextInOrder->pPrevInOrder : m_pLast) = p->pPrevInOrder;
    --m_nCount;
    p->~CAssoc();
    afx_detail::FreeElements(p);
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    CAssoc* p = m_pFirst;
    m_pFirst = m_pLast = NULL;
    m_nCount = 0;
    while (p != NULL) {
        CAssoc* next = p->pNextInOrder;
        p->~CAssoc();
        afx_detail::FreeElements(p);
        p = next;
    }
    // The table goes but m_nHashTableSize stays, so the next insertion allocates a table of the
    // same size.
    afx_detail::FreeElements(m_pHashTable);
    m_pHashTable = NULL;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey,
                                                       VALUE& rValue) const
{
    // BEFORE_START_POSITION also starts at the first entry. On an empty map, or once the last
    // entry has been returned and the position is NULL, the call throws.
    CAssoc* p = rNextPosition == BEFORE_START_POSITION ? m_pFirst
                                                       : reinterpret_cast<CAssoc*>(rNextPosition);
    if (p == NULL)
        AfxThrowInvalidArgException();
    rKey = p->key;
    rValue = p->value;
    rNextPosition = reinterpret_cast<POSITION>(p->pNextInOrder);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)m_nCount);
        for (CAssoc* p = m_pFirst; p != NULL; p = p->pNextInOrder) {
            // The stored key is const, so a modifiable copy is handed to SerializeElements.
            KEY key[1] = {p->key};
            SerializeElements<KEY>(ar, key, 1);
            SerializeElements<VALUE>(ar, &p->value, 1);
        }
    } else {
        DWORD_PTR nNewCount = ar.ReadCount();
        if (nNewCount > ar.GetLoadBytesLeft())
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        while (nNewCount--) {
            KEY newKey[1] = {};
            VALUE newValue[1] = {};
            SerializeElements<KEY>(ar, newKey, 1);
            SerializeElements<VALUE>(ar, newValue, 1);
            // Entries already in the map stay. A loaded key that is already present gets the new
            // value but keeps its old place in the order.
            SetAt(newKey[0], newValue[0]);
        }
    }
}
