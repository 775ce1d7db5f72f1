/*
 * Gives an MFC array the collection interface, so that elements can be reached both by integer
 * index and through a position object that wraps an index. The position overloads unwrap the index
 * with Index() and hand it to the array or to the integer searches. Moves change the position
 * without a range test, so a loop calls MoveFirst, tests IsAtEnd, then calls MoveNext. Insertions
 * and removals do not adjust existing positions, which afterwards refer to whatever stands at
 * their index.
 */
#pragma once

#include "Collection.h"

#include <afxtempl.h>

#include <algorithm>

namespace skarven::foundation {

// ICollection_T over the class library's array; positions hold an index.
// Indexes outside the array reach the array's range-tested access, which
// raises the class library's invalid-argument exception.
template <class T, class ARG>
class CCArray_T : public CArray<T, ARG>, public ICollection_T<T> {
    using Base = CArray<T, ARG>;
    using Position = CCIterPos_T<int>;

public:
    using Base::GetAt;
    using Base::InsertAt;
    using Base::RemoveAt;
    using Base::SetAt;

    // Removes every element equal to value.
    virtual void Remove(T value)
    {
        // Runs downwards because RemoveAt moves later elements one place down; going up would skip
        // the neighbour of a removed element.
        for (int i = GetCount() - 1; i >= 0; --i) {
            if (Base::GetAt(i) == value)
                Base::RemoveAt(i);
        }
    }

    // Looks after index to the end, then from the start; on success moves
    // index to the element found.
    virtual BOOL FindNext(int& index, T value) const
    {
        const int count = GetCount();
        // An index of -1 starts at the first element. The second loop covers the whole array,
        // index included, so a sole match at index is found again: in {4, 9, 4}, index 2 and value
        // 4 lead to 0.
        for (int i = std::max(index + 1, 0); i < count; ++i) {
            if (Base::GetAt(i) == value)
                return Found(index, i);
        }
        for (int i = 0; i < count; ++i) {
            if (Base::GetAt(i) == value)
                return Found(index, i);
        }
        return FALSE;
    }

    // Looks before index down to the start, then from the end.
    virtual BOOL FindPrev(int& index, T value) const
    {
        const int count = GetCount();
        // An index past the end is brought back to the last element before the search.
        for (int i = std::min(index - 1, count - 1); i >= 0; --i) {
            if (Base::GetAt(i) == value)
                return Found(index, i);
        }
        for (int i = count - 1; i >= 0; --i) {
            if (Base::GetAt(i) == value)
                return Found(index, i);
        }
        return FALSE;
    }

    // The lowest index holding value, or -1.
    virtual int Find(T value) const
    {
        for (int i = 0; i < GetCount(); ++i) {
            if (Base::GetAt(i) == value)
                return i;
        }
        return -1;
    }

    // The caller deletes the position; the virtual destructor of CCIterPos makes that work through
    // the base pointer.
    CCIterPos* CreatePosition() const override { return new Position; }

    CCIterPos* MoveFirst(CCIterPos* pos) const override
    {
        Index(pos) = 0;
        return pos;
    }

    CCIterPos* MoveNext(CCIterPos* pos) const override
    {
        ++Index(pos);
        return pos;
    }

    CCIterPos* MovePrev(CCIterPos* pos) const override
    {
        --Index(pos);
        return pos;
    }

    CCIterPos* MoveLast(CCIterPos* pos) const override
    {
        // An empty array gives -1, which IsAtEnd reports as the end.
        Index(pos) = GetCount() - 1;
        return pos;
    }

    void RemoveAt(CCIterPos* pos) override { Base::RemoveAt(Index(pos)); }

    T GetAt(CCIterPos* pos) const override
    {
        // A stored default value looks the same as the end here; GetPtrAt tells them apart by its
        // null.
        return IsAtEnd(pos) ? T() : Base::GetAt(Index(pos));
    }

    T* GetPtrAt(CCIterPos* pos) const override
    {
        return IsAtEnd(pos) ? nullptr : &GetRefAt(pos);
    }

    T& GetRefAt(CCIterPos* pos) const override
    {
        // ElementAt is not const, hence the cast. The reference lasts until the array reallocates
        // or its elements shift.
        return const_cast<CCArray_T*>(this)->Base::ElementAt(Index(pos));
    }

    void SetAt(CCIterPos* pos, T value) override { Base::SetAt(Index(pos), value); }

    T InsertAt(CCIterPos* pos, T value) override
    {
        // Inserts before the position, which then refers to the new element.
        Base::InsertAt(Index(pos), value);
        return value;
    }

    BOOL FindNext(CCIterPos* pos, T value) const override { return FindNext(Index(pos), value); }

    BOOL FindPrev(CCIterPos* pos, T value) const override { return FindPrev(Index(pos), value); }

    int GetCount() const override { return static_cast<int>(Base::GetSize()); }

    void RemoveAll() override { Base::RemoveAll(); }

    BOOL IsAtEnd(CCIterPos* pos) const override
    {
        const int index = Index(pos);
        return index < 0 || index >= GetCount();
    }

private:
    // The cast is unchecked, so pos must be a position with an int index, as CreatePosition makes.
    static int& Index(CCIterPos* pos) { return static_cast<Position*>(pos)->m_index; }

    static BOOL Found(int& index, int found)
    {
        index = found;
        return TRUE;
    }
};

} // namespace skarven::foundation
