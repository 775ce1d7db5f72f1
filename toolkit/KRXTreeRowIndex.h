#pragma once
// The keys of a sequence of rows in row order, so that the row of a key is
// found in logarithmic time while rows are inserted and deleted anywhere:
// a tree ordered by position whose nodes count their subtrees, with each
// key's node found through a hash map and its row summed on the way up.

#include <cstddef>
#include <unordered_map>

class KRXTreeRowIndex {
public:
    KRXTreeRowIndex() = default;
    ~KRXTreeRowIndex();

    KRXTreeRowIndex(const KRXTreeRowIndex&) = delete;
    KRXTreeRowIndex& operator=(const KRXTreeRowIndex&) = delete;

    int GetCount() const { return Size(m_pRoot); }
    // A key inserted at a row moves the rows from there on down by one.
    void Insert(int nRow, const void* pKey);
    // The rows after the deleted ones move up.
    void Erase(int nFirst, int nCount);
    // The row shows another key.
    void Replace(int nRow, const void* pKey);
    void Clear();
    // The row of the key, -1 when no row holds it. A key that two rows hold
    // answers the one it was given to last.
    int RowOf(const void* pKey) const;

private:
    struct Entry {
        const void* pKey;
        unsigned nPriority;
        int nSize;
        Entry* pLeft;
        Entry* pRight;
        Entry* pParent;
    };

    static int Size(const Entry* p) { return p != nullptr ? p->nSize : 0; }
    static void Update(Entry* p);
    // The first nCount entries of pTree and the rest.
    static void Split(Entry* pTree, int nCount, Entry*& rLeft, Entry*& rRight);
    static Entry* Merge(Entry* pLeft, Entry* pRight);
    Entry* EntryAt(int nRow) const;
    void Forget(Entry* pEntry);
    void Free(Entry* pTree);
    unsigned NextPriority();

    Entry* m_pRoot = nullptr;
    std::unordered_map<const void*, Entry*> m_entries;
    unsigned m_nSeed = 0x9E3779B9u;
};
