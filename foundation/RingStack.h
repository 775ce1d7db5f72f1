#pragma once

#include <afxtempl.h>

#include <algorithm>
#include <vector>

namespace skarven::foundation {

// A bounded stack: pushing onto a full stack displaces the oldest element.
template <class T>
class IStack_T {
public:
    // Returns the element the push displaced, or null.
    virtual T Push(T item) = 0;
    virtual T Peek() = 0;
    virtual T Pop() = 0;
    virtual void SetCapacity(int capacity) = 0;

protected:
    ~IStack_T() = default;
};

// IStack_T as a ring over the class library's array. The live elements are
// the m_count slots ending at m_top, going backwards with wrap-around; every
// other slot holds null. The ring never owns its elements.
template <class T, class ARG>
class CCStack_T : public CArray<T, ARG>, public IStack_T<T> {
public:
    T Push(T item) override
    {
        // A ring without slots keeps nothing: the item is displaced at once.
        if (m_capacity <= 0)
            return item;
        m_top = (m_top + 1) % m_capacity;
        T displaced = this->GetAt(m_top);
        this->SetAt(m_top, item);
        m_count = std::min(m_count + 1, m_capacity);
        return displaced;
    }

    T Peek() override
    {
        if (m_top < 0 || m_top >= m_capacity)
            return T();
        return this->GetAt(m_top);
    }

    T Pop() override
    {
        if (m_count <= 0)
            return T();
        T item = this->GetAt(m_top);
        this->SetAt(m_top, T());
        m_top = (m_top == 0) ? m_capacity - 1 : m_top - 1;
        --m_count;
        return item;
    }

    // A negative capacity counts as 0. A ring that is made smaller while it
    // holds elements keeps the newest ones that fit and drops the rest, so an
    // owner of pointer elements must take out what it wants to free first.
    void SetCapacity(int capacity) override
    {
        const int newCapacity = std::max(capacity, 0);
        if (m_count == 0 && m_top < newCapacity) {
            m_capacity = newCapacity;
            this->SetSize(newCapacity);
            return;
        }
        std::vector<T> oldestFirst;
        for (int age = m_count - 1; age >= 0; --age)
            oldestFirst.push_back(this->GetAt((m_top - age + m_capacity) % m_capacity));
        const int kept = std::min(m_count, newCapacity);
        const int firstKept = m_count - kept;
        m_capacity = newCapacity;
        this->SetSize(newCapacity);
        for (int slot = 0; slot < newCapacity; ++slot)
            this->SetAt(slot, slot < kept ? oldestFirst[firstKept + slot] : T());
        m_count = kept;
        m_top = kept - 1;
    }

private:
    int m_top = -1;
    int m_capacity = -1;
    int m_count = 0;
};

} // namespace skarven::foundation
