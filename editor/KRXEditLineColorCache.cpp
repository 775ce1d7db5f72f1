#include "KRXEditLineColorCache.h"

#include <algorithm>

KRXEditLineColorCache::~KRXEditLineColorCache()
{
    Clear();
}

std::vector<KRXEditLineColorCache::Entry>::iterator KRXEditLineColorCache::FirstEndingAtOrAfter(
    int nLine)
{
    return std::lower_bound(m_entries.begin(), m_entries.end(), nLine,
                            [](const Entry& e, int line) { return e.nLast < line; });
}

void KRXEditLineColorCache::SplitBefore(int nLine)
{
    auto it = FirstEndingAtOrAfter(nLine);
    if (it == m_entries.end() || it->nFirst >= nLine)
        return;
    // Only a shared span covers more than one line.
    Entry tail = *it;
    tail.nFirst = nLine;
    it->nLast = nLine - 1;
    m_entries.insert(it + 1, tail);
}

KRXEditLineColor* KRXEditLineColorCache::Get(int nLine)
{
    auto it = FirstEndingAtOrAfter(nLine);
    if (it == m_entries.end() || it->nFirst > nLine)
        return NULL;
    if (it->pRuns)
        return it->pRuns;
    const WORD group = it->wGroup;
    SplitBefore(nLine);
    SplitBefore(nLine + 1);
    it = FirstEndingAtOrAfter(nLine);
    it->pRuns = new KRXEditLineColor(group, 0);
    return it->pRuns;
}

void KRXEditLineColorCache::Set(int nLine, KRXEditLineColor* pRuns)
{
    Drop(nLine, nLine);
    auto it = FirstEndingAtOrAfter(nLine);
    m_entries.insert(it, Entry{nLine, nLine, pRuns, 0});
}

void KRXEditLineColorCache::SetSpan(int nFirst, int nLast, WORD wGroup)
{
    if (nLast < nFirst)
        return;
    Drop(nFirst, nLast);
    auto it = FirstEndingAtOrAfter(nFirst);
    m_entries.insert(it, Entry{nFirst, nLast, NULL, wGroup});
}

void KRXEditLineColorCache::Drop(int nFirst, int nLast)
{
    if (nLast < nFirst)
        return;
    SplitBefore(nFirst);
    SplitBefore(nLast + 1);
    auto from = FirstEndingAtOrAfter(nFirst);
    auto to = from;
    while (to != m_entries.end() && to->nLast <= nLast) {
        delete to->pRuns;
        ++to;
    }
    m_entries.erase(from, to);
}

void KRXEditLineColorCache::InsertLines(int nLine, int nCount)
{
    if (nCount <= 0)
        return;
    SplitBefore(nLine + 1);
    for (auto it = FirstEndingAtOrAfter(nLine + 1); it != m_entries.end(); ++it) {
        it->nFirst += nCount;
        it->nLast += nCount;
    }
}

void KRXEditLineColorCache::RemoveLines(int nFirst, int nLast)
{
    if (nLast < nFirst)
        return;
    Drop(nFirst, nLast);
    const int removed = nLast - nFirst + 1;
    for (auto it = FirstEndingAtOrAfter(nLast + 1); it != m_entries.end(); ++it) {
        it->nFirst -= removed;
        it->nLast -= removed;
    }
}

void KRXEditLineColorCache::Clear()
{
    for (Entry& e : m_entries)
        delete e.pRuns;
    m_entries.clear();
}
