#include "KRXEditBlockPlaces.h"

void KRXEditBlockPlaces::Set(int nIndex, const Place& place)
{
    Place& raw = m_places[(size_t)nIndex];
    raw = place;
    if (nIndex >= m_nFrom) {
        raw.offset -= m_delta.offset;
        raw.line -= m_delta.line;
    }
}

void KRXEditBlockPlaces::Shift(int nFrom, int nBytes, int nLines)
{
    const int count = GetCount();
    if (nFrom >= count || (nBytes == 0 && nLines == 0))
        return;
    if (m_delta.offset == 0 && m_delta.line == 0) {
        m_nFrom = nFrom;
    } else if (nFrom > m_nFrom) {
        // The entries between the old start and the new one keep the old
        // delta for good.
        for (int i = m_nFrom; i < nFrom; ++i) {
            m_places[(size_t)i].offset += m_delta.offset;
            m_places[(size_t)i].line += m_delta.line;
        }
        m_nFrom = nFrom;
    } else {
        // Those before the old start take the new move alone.
        for (int i = nFrom; i < m_nFrom; ++i) {
            m_places[(size_t)i].offset += nBytes;
            m_places[(size_t)i].line += nLines;
        }
    }
    m_delta.offset += nBytes;
    m_delta.line += nLines;
}

void KRXEditBlockPlaces::Settle()
{
    for (size_t i = (size_t)m_nFrom; i < m_places.size(); ++i) {
        m_places[i].offset += m_delta.offset;
        m_places[i].line += m_delta.line;
    }
    m_nFrom = 0;
    m_delta = Place{0, 0};
}

void KRXEditBlockPlaces::Insert(int nIndex, int nCount)
{
    Settle();
    m_places.insert(m_places.begin() + nIndex, (size_t)nCount, Place{0, 0});
}

void KRXEditBlockPlaces::Remove(int nIndex, int nCount)
{
    Settle();
    m_places.erase(m_places.begin() + nIndex, m_places.begin() + nIndex + nCount);
}

void KRXEditBlockPlaces::Clear()
{
    m_places.clear();
    m_nFrom = 0;
    m_delta = Place{0, 0};
}

int KRXEditBlockPlaces::Find(int nValue, int Place::*field) const
{
    int lo = 0, hi = GetCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (Get(mid).*field <= nValue)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}
