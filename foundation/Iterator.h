/*
 * Pairs a collection with a position object that the collection itself creates, so one walking
 * code serves different collections. First, Next, Prev and Last shift the position and then pass
 * over rejected elements in the direction of travel; reads just look where the position stands. A
 * collection must be set before moving or reading, since those calls go straight through its
 * pointer.
 */
#pragma once

#include "Collection.h"

namespace skarven::foundation {

// Walks a collection, skipping the elements that Accept rejects. Moves and
// reads go through the read collection, writes through the write collection.
// The usual walk: First, then while Get yields an element, use it and Next.
template <class T>
class Iterator_T {
public:
    // Runs this class's SetCollection even when a derived class overrides it. Null equals the
    // initial pointer, so no position is created then.
    explicit Iterator_T(ICollection_T<T>* collection) { SetCollection(collection); }
    Iterator_T(const Iterator_T&) = delete;
    Iterator_T& operator=(const Iterator_T&) = delete;

    virtual ~Iterator_T() { delete m_pos; }

    virtual void SetConstCollection(const ICollection_T<T>* collection)
    {
        if (collection == m_readCollection)
            return;
        m_readCollection = collection;
        ReplacePosition();
    }

    virtual void SetCollection(ICollection_T<T>* collection)
    {
        if (collection == m_writeCollection)
            return;
        m_writeCollection = collection;
        m_readCollection = collection;
        ReplacePosition();
    }

    // Called with the position already on the candidate. An override must not call First, Next,
    // Prev or Last, which would call it again.
    virtual BOOL Accept() { return TRUE; }

    // First, Next, Prev and Last stop on an accepted element or at the end;
    // both count as success.
    virtual BOOL First()
    {
        m_readCollection->MoveFirst(m_pos);
        return SkipRejected(true);
    }

    virtual BOOL Next()
    {
        m_readCollection->MoveNext(m_pos);
        return SkipRejected(true);
    }

    // The collection's search alone decides where this stops; Accept is not asked.
    virtual BOOL FindNext(T value) { return m_readCollection->FindNext(m_pos, value); }

    virtual BOOL Prev()
    {
        m_readCollection->MovePrev(m_pos);
        return SkipRejected(false);
    }

    virtual BOOL FindPrev(T value) { return m_readCollection->FindPrev(m_pos, value); }

    virtual BOOL Last()
    {
        m_readCollection->MoveLast(m_pos);
        return SkipRejected(false);
    }

    // The current element, null at the end.
    virtual T Get() { return m_readCollection->GetAt(m_pos); }
    virtual T* GetPtr() { return m_readCollection->GetPtrAt(m_pos); }
    virtual T& GetRef() { return m_readCollection->GetRefAt(m_pos); }

    // Moves before reading: over 5, 7 with both accepted, GetNext right after First returns 7, not
    // 5.
    virtual T GetNext()
    {
        Next();
        return Get();
    }

    virtual T* GetNextPtr()
    {
        Next();
        return GetPtr();
    }

    virtual T& GetNextRef()
    {
        Next();
        return GetRef();
    }

    virtual T GetPrev()
    {
        Prev();
        return Get();
    }

    virtual T* GetPrevPtr()
    {
        Prev();
        return GetPtr();
    }

    virtual T& GetPrevRef()
    {
        Prev();
        return GetRef();
    }

    virtual T GetLast()
    {
        Last();
        return Get();
    }

    virtual T* GetLastPtr()
    {
        Last();
        return GetPtr();
    }

    virtual T& GetLastRef()
    {
        Last();
        return GetRef();
    }

    virtual void Set(T value) { m_writeCollection->SetAt(m_pos, value); }
    virtual void Remove() { m_writeCollection->RemoveAt(m_pos); }
    virtual T Insert(T value) { return m_writeCollection->InsertAt(m_pos, value); }

    virtual BOOL IsAtEnd() { return m_readCollection->IsAtEnd(m_pos); }

private:
    void ReplacePosition()
    {
        delete m_pos;
        m_pos = m_readCollection != nullptr ? m_readCollection->CreatePosition() : nullptr;
    }

    // The end is tested first, so Accept is not asked without a current element. With 1, 2, 3 and
    // only even values accepted, First lands on 1 and steps on to 2.
    BOOL SkipRejected(bool forward)
    {
        while (!IsAtEnd() && !Accept()) {
            if (forward)
                m_readCollection->MoveNext(m_pos);
            else
                m_readCollection->MovePrev(m_pos);
        }
        return TRUE;
    }

    // Owned by the iterator; the collections are only pointed to and must outlive their use here.
    CCIterPos* m_pos = nullptr;
    ICollection_T<T>* m_writeCollection = nullptr;
    const ICollection_T<T>* m_readCollection = nullptr;
};

} // namespace skarven::foundation
