/*
 * Maps rows to keys and back with a randomly balanced binary tree, in which an entry's in-order
 * position is its row and no row number is stored. Insert and Erase cut the tree by row count with
 * Split and rejoin it with Merge, so later rows shift by themselves. EntryAt descends by subtree
 * sizes; RowOf starts from the entry found in m_entries and climbs the parent links.
 */
#include "KRXTreeRowIndex.h"

#include <algorithm>

KRXTreeRowIndex::~KRXTreeRowIndex() { Free(m_pRoot); }

void KRXTreeRowIndex::Update(Entry* p)
{
    p->nSize = 1 + Size(p->pLeft) + Size(p->pRight);
    if (p->pLeft != nullptr)
        p->pLeft->pParent = p;
    if (p->pRight != nullptr)
        p->pRight->pParent = p;
}

void KRXTreeRowIndex::Split(Entry* pTree, int nCount, Entry*& rLeft, Entry*& rRight)
{
    if (pTree == nullptr) {
        rLeft = nullptr;
        rRight = nullptr;
        return;
    }
    // The first nCount rows go left. With 2 entries in the left subtree and nCount 4, this entry
    // goes left too, and 4 - 2 - 1 = 1 more row is cut from its right subtree.
    if (Size(pTree->pLeft) < nCount) {
        Split(pTree->pRight, nCount - Size(pTree->pLeft) - 1, pTree->pRight, rRight);
        rLeft = pTree;
    } else {
        Split(pTree->pLeft, nCount, rLeft, pTree->pLeft);
        rRight = pTree;
    }
    Update(pTree);
}

KRXTreeRowIndex::Entry* KRXTreeRowIndex::Merge(Entry* pLeft, Entry* pRight)
{
    if (pLeft == nullptr)
        return pRight;
    if (pRight == nullptr)
        return pLeft;
    // Every row of pLeft precedes those of pRight; the higher priority becomes the root, which
    // keeps the tree balanced on average.
    if (pLeft->nPriority > pRight->nPriority) {
        pLeft->pRight = Merge(pLeft->pRight, pRight);
        Update(pLeft);
        return pLeft;
    }
    pRight->pLeft = Merge(pLeft, pRight->pLeft);
    Update(pRight);
    return pRight;
}

unsigned KRXTreeRowIndex::NextPriority()
{
    // xorshift: priorities need only look random to keep the tree shallow.
    m_nSeed ^= m_nSeed << 13;
    m_nSeed ^= m_nSeed >> 17;
    m_nSeed ^= m_nSeed << 5;
    return m_nSeed;
}

void KRXTreeRowIndex::Insert(int nRow, const void* pKey)
{
    nRow = std::min(std::max(nRow, 0), GetCount());
    Entry* pEntry = new Entry{pKey, NextPriority(), 1, nullptr, nullptr, nullptr};
    Entry* pLeft = nullptr;
    Entry* pRight = nullptr;
    Split(m_pRoot, nRow, pLeft, pRight);
    m_pRoot = Merge(Merge(pLeft, pEntry), pRight);
    // Update sets parent links of children only, so a new root may still point at its old parent,
    // and RowOf would climb past it.
    m_pRoot->pParent = nullptr;
    m_entries[pKey] = pEntry;
}

void KRXTreeRowIndex::Erase(int nFirst, int nCount)
{
    nFirst = std::max(nFirst, 0);
    nCount = std::min(nCount, GetCount() - nFirst);
    if (nCount <= 0)
        return;
    Entry* pLeft = nullptr;
    Entry* pMiddle = nullptr;
    Entry* pRight = nullptr;
    Split(m_pRoot, nFirst, pLeft, pMiddle);
    Split(pMiddle, nCount, pMiddle, pRight);
    m_pRoot = Merge(pLeft, pRight);
    if (m_pRoot != nullptr)
        m_pRoot->pParent = nullptr;
    Free(pMiddle);
}

void KRXTreeRowIndex::Replace(int nRow, const void* pKey)
{
    Entry* pEntry = EntryAt(nRow);
    if (pEntry == nullptr)
        return;
    // Must come before the key changes, because Forget looks the entry up by its old key.
    Forget(pEntry);
    pEntry->pKey = pKey;
    m_entries[pKey] = pEntry;
}

void KRXTreeRowIndex::Clear()
{
    Free(m_pRoot);
    m_pRoot = nullptr;
    m_entries.clear();
}

int KRXTreeRowIndex::RowOf(const void* pKey) const
{
    const auto found = m_entries.find(pKey);
    if (found == m_entries.end())
        return -1;
    const Entry* pEntry = found->second;
    // Each climb from a right child adds the parent and its left subtree: 1 entry on the own left
    // and 3 on the parent's left give row 1 + 3 + 1 = 5.
    int nRow = Size(pEntry->pLeft);
    for (; pEntry->pParent != nullptr; pEntry = pEntry->pParent) {
        if (pEntry == pEntry->pParent->pRight)
            nRow += Size(pEntry->pParent->pLeft) + 1;
    }
    return nRow;
}

KRXTreeRowIndex::Entry* KRXTreeRowIndex::EntryAt(int nRow) const
{
    if (nRow < 0 || nRow >= GetCount())
        return nullptr;
    Entry* pEntry = m_pRoot;
    for (;;) {
        const int nLeft = Size(pEntry->pLeft);
        if (nRow == nLeft)
            return pEntry;
        if (nRow < nLeft) {
            pEntry = pEntry->pLeft;
        } else {
            nRow -= nLeft + 1;
            pEntry = pEntry->pRight;
        }
    }
}

void KRXTreeRowIndex::Forget(Entry* pEntry)
{
    const auto found = m_entries.find(pEntry->pKey);
    // When a key was inserted twice, m_entries holds the newer entry, and dropping the older one
    // must not remove it.
    if (found != m_entries.end() && found->second == pEntry)
        m_entries.erase(found);
}

void KRXTreeRowIndex::Free(Entry* pTree)
{
    if (pTree == nullptr)
        return;
    Free(pTree->pLeft);
    Free(pTree->pRight);
    Forget(pTree);
    delete pTree;
}
