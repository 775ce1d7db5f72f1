// CList<TYPE, ARG_TYPE>: a doubly linked list addressed by POSITION.
// Head, tail and POSITION accesses on an empty list or with a NULL position
// raise CInvalidArgException.
#pragma once

#include "afx_collhelpers.h"

// Keeps elements in separately allocated nodes linked both ways, and hands out each node's address
// as a POSITION. Single elements enter through InsertBefore and InsertAfter, which AddHead and
// AddTail call; NewNode builds the node before either of them touches a link. RemoveHead and
// RemoveTail leave through RemoveAt, which joins the neighbours and then frees the node. An empty
// list has both end pointers null and a count of zero, and the count changes along with the links.
// A POSITION stays usable until its own node is removed, whatever happens to the other nodes.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
protected:
    // Member order matters: NewNode fills this aggregate as next, previous, value, while its own
    // parameters come as previous, next, value.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // nBlockSize is accepted for compatibility; nodes are allocated one by one.
    explicit CList(INT_PTR nBlockSize = 10) : m_pNodeHead(NULL), m_pNodeTail(NULL), m_nCount(0)
    {
        (void)nBlockSize;
    }
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonNull(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return NonNull(m_pNodeHead)->data; }
    TYPE& GetTail() { return NonNull(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return NonNull(m_pNodeTail)->data; }

    TYPE RemoveHead();
    TYPE RemoveTail();
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(m_pNodeHead ? Pos(m_pNodeHead) : NULL, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(m_pNodeTail ? Pos(m_pNodeTail) : NULL, newElement); }
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return Pos(m_pNodeHead); }
    POSITION GetTailPosition() const { return Pos(m_pNodeTail); }
    // Advances rPosition before returning, so it already names the following node, or NULL after
    // the tail. With A, B a loop gets A (position B), then B (position NULL), and must stop there
    // because a NULL position throws.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* p = Node(rPosition);
        rPosition = Pos(p->pNext);
        return p->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition);
        rPosition = Pos(p->pNext);
        return p->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* p = Node(rPosition);
        rPosition = Pos(p->pPrev);
        return p->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition);
        rPosition = Pos(p->pPrev);
        return p->data;
    }
    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    // Assigns over the stored element, so the node, its POSITION and its links stay the same.
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    void RemoveAt(POSITION position);

    // With a NULL position: at the head (InsertBefore) or tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // The first match after startAfter (from the head when NULL), or NULL.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const;
    // The position of the nIndex-th element, or NULL.
    POSITION FindIndex(INT_PTR nIndex) const;

    void Serialize(CArchive& ar) override;

protected:
    static POSITION Pos(CNode* p) { return reinterpret_cast<POSITION>(p); }
    // Rejects only NULL and BEFORE_START_POSITION. Any other value is taken as a node address
    // unchecked, so it must come from this list and its node must still exist.
    static CNode* Node(POSITION pos)
    {
        if (pos == NULL || pos == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(pos);
    }
    static CNode* NonNull(CNode* p)
    {
        if (p == NULL)
            AfxThrowInvalidArgException();
        return p;
    }
    CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE value);
    void FreeNode(CNode* pNode) noexcept;

    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    INT_PTR m_nCount;
};

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::NewNode(CNode* pPrev, CNode* pNext,
                                                                    ARG_TYPE value)
{
    void* mem = afx_detail::AllocElements(1, sizeof(CNode));
    CNode* p;
    try {
        p = ::new (mem) CNode{pNext, pPrev, TYPE(value)};
    } catch (...) {
        // The neighbours are not linked to the new node yet, so when copying the element throws,
        // releasing the raw memory leaves the list as it was.
        afx_detail::FreeElements(mem);
        throw;
    }
    return p;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::FreeNode(CNode* pNode) noexcept
{
    // The node was built by placement new in raw memory, so its destructor has to be called by
    // hand before the memory is released.
    pNode->~CNode();
    afx_detail::FreeElements(pNode);
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* p = NonNull(m_pNodeHead);
    // The element is moved out first because RemoveAt destroys the node that holds it.
    TYPE value(std::move(p->data));
    RemoveAt(Pos(p));
    return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* p = NonNull(m_pNodeTail);
    TYPE value(std::move(p->data));
    RemoveAt(Pos(p));
    return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    // Adding a list to itself is refused: the walk would keep reaching nodes it had just added and
    // would not end.
    if (pNewList == NULL || pNewList == this)
        AfxThrowInvalidArgException();
    // Walks the source backwards so its order survives: 1, 2, 3 is added as 3, 2, 1 and ends up as
    // 1, 2, 3 before the old head.
    for (CNode* p = pNewList->m_pNodeTail; p != NULL; p = p->pPrev)
        AddHead(p->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    if (pNewList == NULL || pNewList == this)
        AfxThrowInvalidArgException();
    for (CNode* p = pNewList->m_pNodeHead; p != NULL; p = p->pNext)
        AddTail(p->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    CNode* p = m_pNodeHead;
    // The members are reset before any node is freed, so an element destructor that looks at this
    // list finds it empty.
    m_pNodeHead = m_pNodeTail = NULL;
    m_nCount = 0;
    while (p != NULL) {
        CNode* next = p->pNext;
        FreeNode(p);
        p = next;
    }
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    // Where a neighbour is missing, the matching end pointer is updated instead; removing the only
    // node therefore sets both ends to null.
    CNode* p = Node(position);
    (p->pPrev ? p->pPrev->pNext : m_pNodeHead) = p->pNext;
    (p->pNext ? p->pNext->pPrev : m_pNodeTail) = p->pPrev;
    --m_nCount;
    FreeNode(p);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    // In an empty list next and prev both come out null, and the new node becomes head and tail.
    // Inserting before C in A, C gives prev = A and next = C.
    CNode* next = position == NULL ? m_pNodeHead : Node(position);
    CNode* prev = next ? next->pPrev : m_pNodeTail;
    CNode* p = NewNode(prev, next, newElement);
    (prev ? prev->pNext : m_pNodeHead) = p;
    (next ? next->pPrev : m_pNodeTail) = p;
    ++m_nCount;
    return Pos(p);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    CNode* prev = position == NULL ? m_pNodeTail : Node(position);
    CNode* next = prev ? prev->pNext : m_pNodeHead;
    CNode* p = NewNode(prev, next, newElement);
    (prev ? prev->pNext : m_pNodeHead) = p;
    (next ? next->pPrev : m_pNodeTail) = p;
    ++m_nCount;
    return Pos(p);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    // The search starts behind startAfter, so passing back the last result steps through the
    // matches: in 5, 7, 5 a search for 5 finds the first node, then the third, then NULL.
    CNode* p = startAfter == NULL ? m_pNodeHead : Node(startAfter)->pNext;
    for (; p != NULL; p = p->pNext) {
        if (CompareElements<TYPE, typename std::remove_reference<ARG_TYPE>::type>(&p->data, &searchValue))
            return Pos(p);
    }
    return NULL;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    CNode* p = m_pNodeHead;
    while (nIndex-- > 0)
        p = p->pNext;
    return Pos(p);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD_PTR)m_nCount);
        for (CNode* p = m_pNodeHead; p != NULL; p = p->pNext)
            SerializeElements<TYPE>(ar, &p->data, 1);
    } else {
        DWORD_PTR nNewCount = ar.ReadCount();
        // A count larger than the bytes left is refused before any element is read, so a damaged
        // count cannot drive the loop.
        if (nNewCount > ar.GetLoadBytesLeft())
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        // Loaded elements go behind those already present, since the list is not emptied first. If
        // reading one throws, the earlier ones stay in the list.
        while (nNewCount--) {
            TYPE newData[1] = {};
            SerializeElements<TYPE>(ar, newData, 1);
            AddTail(newData[0]);
        }
    }
}
