#pragma once

#include <windows.h>

namespace skarven::foundation {

// A place in a collection. Positions belong to whoever asked the collection
// to create them.
class CCIterPos {
public:
    virtual ~CCIterPos() = default;
};

template <class I>
class CCIterPos_T : public CCIterPos {
public:
    I m_index{};
};

// A collection addressed through positions that it creates. Moving a
// position and reading through it leave the collection unchanged; element
// addresses and references stay writable, as they are in an array.
template <class T>
class ICollection_T {
public:
    virtual CCIterPos* CreatePosition() const = 0;
    virtual CCIterPos* MoveFirst(CCIterPos* pos) const = 0;
    virtual CCIterPos* MoveNext(CCIterPos* pos) const = 0;
    virtual CCIterPos* MovePrev(CCIterPos* pos) const = 0;
    virtual CCIterPos* MoveLast(CCIterPos* pos) const = 0;
    virtual void RemoveAt(CCIterPos* pos) = 0;
    // Null when the position is at the end.
    virtual T GetAt(CCIterPos* pos) const = 0;
    virtual T* GetPtrAt(CCIterPos* pos) const = 0;
    // The position must not be at the end.
    virtual T& GetRefAt(CCIterPos* pos) const = 0;
    virtual void SetAt(CCIterPos* pos, T value) = 0;
    virtual T InsertAt(CCIterPos* pos, T value) = 0;
    // Search from the position onwards (backwards), wrapping round once, and
    // move the position to the element found.
    virtual BOOL FindNext(CCIterPos* pos, T value) const = 0;
    virtual BOOL FindPrev(CCIterPos* pos, T value) const = 0;
    virtual int GetCount() const = 0;
    virtual void RemoveAll() = 0;
    virtual BOOL IsAtEnd(CCIterPos* pos) const = 0;

protected:
    ~ICollection_T() = default;
};

} // namespace skarven::foundation
