#include "KRXEditSpliceMap.h"

#include "KRXEditByteScan.h"

#include <algorithm>

KRXEditSpliceMap::Place KRXEditSpliceMap::Carry(const Place& q, const Place& e, const Place& p)
{
    if (p.line == e.line)
        return Place{q.line, q.column + p.column - e.column};
    return Place{p.line + q.line - e.line, p.column};
}

KRXEditSpliceMap::Place KRXEditSpliceMap::Advance(const Place& place, const char* p, int n,
                                                  char chTerminator)
{
    int after = 0;
    const int breaks = KRXEditCountByte(p, n, chTerminator, &after);
    if (breaks == 0)
        return Place{place.line, place.column + n};
    return Place{place.line + breaks, n - after};
}

void KRXEditSpliceMap::Add(const KRXEditLineCol& start, const char* pRemoved, int nRemoved,
                           const char* pInserted, int nInserted, char chTerminator)
{
    const Place before{start.line, start.column};
    const Place beforeEnd = Advance(before, pRemoved, nRemoved, chTerminator);
    // The bytes between the last stretch and this one are the same after
    // the change.
    const Place after = m_before.empty() ? before : Carry(m_after.back().end, m_before.back().end, before);
    const Place afterEnd = Advance(after, pInserted, nInserted, chTerminator);
    m_bChangesLines = m_bChangesLines || beforeEnd.line != before.line || afterEnd.line != after.line;
    m_before.push_back(Range{before, beforeEnd});
    m_after.push_back(Range{after, afterEnd});
}

KRXEditLineCol KRXEditSpliceMap::GetLastEditEnd() const
{
    if (m_nLastEdited >= 0)
        return m_after[(size_t)m_nLastEdited].end.Get();
    return (m_bFirstToLast ? m_after.back() : m_after.front()).end.Get();
}

BOOL KRXEditSpliceMap::MapPosition(KRXEditLineCol* pPosition) const
{
    if (m_before.empty())
        return FALSE;
    const Place p{pPosition->line, pPosition->column};
    const int n = (int)m_before.size();
    Place moved = p;
    if (m_bFirstToLast) {
        // The first stretch that ends at or after the position: an edit at
        // the position carries it past the inserted bytes, and so does every
        // stretch that follows on directly, each edited after the one before.
        int i = (int)(std::lower_bound(m_before.begin(), m_before.end(), p,
                                       [](const Range& r, const Place& x) { return r.end < x; }) -
                      m_before.begin());
        if (i < n && m_before[(size_t)i].start <= p) {
            while (i + 1 < n && m_before[(size_t)i + 1].start == m_before[(size_t)i].end)
                ++i;
            moved = m_after[(size_t)i].end;
        } else if (i > 0) {
            moved = Carry(m_after[(size_t)i - 1].end, m_before[(size_t)i - 1].end, p);
        }
    } else {
        // The last stretch that starts at or before the position: edited
        // first, it leaves the position after the bytes it inserted, where
        // the stretch before catches it only when nothing was inserted.
        int i = (int)(std::upper_bound(m_before.begin(), m_before.end(), p,
                                       [](const Place& x, const Range& r) { return x < r.start; }) -
                      m_before.begin()) - 1;
        if (i >= 0 && p <= m_before[(size_t)i].end) {
            while (i > 0 && m_after[(size_t)i].start == m_after[(size_t)i].end &&
                   m_before[(size_t)i - 1].end == m_before[(size_t)i].start)
                --i;
            moved = m_after[(size_t)i].end;
        } else if (i >= 0) {
            moved = Carry(m_after[(size_t)i].end, m_before[(size_t)i].end, p);
        }
    }
    if (moved == p)
        return FALSE;
    *pPosition = moved.Get();
    return TRUE;
}
