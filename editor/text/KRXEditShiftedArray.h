// An array of values that edits move from an index on, such as where each
// block of a text begins. Rather than moving every later value at once, the
// move is kept as one pending delta that applies from an index on, and is
// folded into the values between two moves only when the next move starts
// elsewhere. Steady edits at one place therefore cost the same however many
// values follow.
//
// T is a value with +=, -= and ==, whose T() is zero.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

template <class T>
class KRXEditShiftedArray
{
public:
    int GetCount() const { return (int)m_values.size(); }
    T Get(int nIndex) const
    {
        T value = m_values[(size_t)nIndex];
        if (nIndex >= m_nFrom)
            value += m_delta;
        return value;
    }
    void Set(int nIndex, const T& value)
    {
        T& raw = m_values[(size_t)nIndex];
        raw = value;
        if (nIndex >= m_nFrom)
            raw -= m_delta;
    }
    // Every value from nFrom on moves by delta.
    void Shift(int nFrom, const T& delta)
    {
        if (nFrom >= GetCount() || delta == T())
            return;
        if (m_delta == T()) {
            m_nFrom = nFrom;
        } else if (nFrom > m_nFrom) {
            // The values between the old start and the new one keep the old
            // delta for good.
            for (int i = m_nFrom; i < nFrom; ++i)
                m_values[(size_t)i] += m_delta;
            m_nFrom = nFrom;
        } else {
            // Those before the old start take the new move alone.
            for (int i = nFrom; i < m_nFrom; ++i)
                m_values[(size_t)i] += delta;
        }
        m_delta += delta;
    }
    // nCount values come in at nIndex, each the value given; the others
    // keep theirs.
    void Insert(int nIndex, int nCount, const T& value = T())
    {
        Settle();
        m_values.insert(m_values.begin() + nIndex, (size_t)nCount, value);
    }
    void Remove(int nIndex, int nCount)
    {
        Settle();
        m_values.erase(m_values.begin() + nIndex, m_values.begin() + nIndex + nCount);
    }
    // Room for nCount values, so that inserting up to that many cannot
    // fail; the room grows by half or more at a time.
    void Reserve(int nCount)
    {
        if ((size_t)nCount > m_values.capacity())
            m_values.reserve(std::max((size_t)nCount, m_values.capacity() * 3 / 2));
    }
    void Clear()
    {
        m_values.clear();
        m_nFrom = 0;
        m_delta = T();
    }
    void Swap(KRXEditShiftedArray& other)
    {
        m_values.swap(other.m_values);
        std::swap(m_nFrom, other.m_nFrom);
        std::swap(m_delta, other.m_delta);
    }

private:
    // Folds the pending delta into every value.
    void Settle()
    {
        if (m_delta == T()) {
            m_nFrom = 0;
            return;
        }
        for (size_t i = (size_t)m_nFrom; i < m_values.size(); ++i)
            m_values[i] += m_delta;
        m_nFrom = 0;
        m_delta = T();
    }

    std::vector<T> m_values;
    // The pending delta applies to the values from m_nFrom on.
    int m_nFrom = 0;
    T m_delta = T();
};
