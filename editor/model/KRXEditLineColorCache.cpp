#include "KRXEditLineColorCache.h"

#include <algorithm>

namespace {

// Lists grow by this many runs at a time: most lines need no more.
const int kRunGrowth = 16;

} // namespace

KRXEditLineColorCache::KRXEditLineColorCache(int nCapacity)
    : m_nClock(0), m_nCapacity(std::max(nCapacity, 1))
{
}

KRXEditLineColorCache::~KRXEditLineColorCache()
{
    Clear();
    for (KRXEditLineColor* pList : m_spare)
        delete pList;
}

std::vector<KRXEditLineColorCache::Entry>::iterator KRXEditLineColorCache::Find(int nLine)
{
    // Colouring down a text asks for the line after the last one cached.
    if (m_entries.empty() || m_entries.back().line < nLine)
        return m_entries.end();
    return std::lower_bound(m_entries.begin(), m_entries.end(), nLine,
                            [](const Entry& e, int line) { return e.line < line; });
}

void KRXEditLineColorCache::Recycle(KRXEditLineColor* pList)
{
    if ((int)m_spare.size() < m_nCapacity) {
        pList->Empty();
        m_spare.push_back(pList);
    } else {
        delete pList;
    }
}

KRXEditLineColor* KRXEditLineColorCache::Get(int nLine)
{
    const auto it = Find(nLine);
    if (it == m_entries.end() || it->line != nLine)
        return NULL;
    it->use = ++m_nClock;
    return it->list;
}

KRXEditLineColor* KRXEditLineColorCache::Renew(int nLine)
{
    const auto it = Find(nLine);
    if (it != m_entries.end() && it->line == nLine) {
        it->use = ++m_nClock;
        it->list->Empty();
        return it->list;
    }
    KRXEditLineColor* pList = NULL;
    if (!m_spare.empty()) {
        pList = m_spare.back();
        m_spare.pop_back();
    } else {
        pList = new KRXEditLineColor;
        pList->SetSize(0, kRunGrowth);
    }
    m_entries.insert(it, Entry{nLine, ++m_nClock, pList});
    return pList;
}

void KRXEditLineColorCache::Drop(int nFirst, int nLast)
{
    if (nLast < nFirst)
        return;
    const auto from = Find(nFirst);
    const auto to = Find(nLast + 1);
    for (auto it = from; it != to; ++it)
        Recycle(it->list);
    m_entries.erase(from, to);
}

void KRXEditLineColorCache::InsertLines(int nLine, int nCount)
{
    if (nCount <= 0)
        return;
    for (auto it = Find(nLine + 1); it != m_entries.end(); ++it)
        it->line += nCount;
}

void KRXEditLineColorCache::RemoveLines(int nFirst, int nLast)
{
    if (nLast < nFirst)
        return;
    Drop(nFirst, nLast);
    for (auto it = Find(nLast + 1); it != m_entries.end(); ++it)
        it->line -= nLast - nFirst + 1;
}

void KRXEditLineColorCache::Clear()
{
    for (const Entry& entry : m_entries)
        Recycle(entry.list);
    m_entries.clear();
}

void KRXEditLineColorCache::SetCapacity(int nCapacity)
{
    m_nCapacity = std::max(nCapacity, 1);
}

void KRXEditLineColorCache::Trim(int nKeepLine)
{
    // Trimmed when twice as full as kept, so that each trim pays for many
    // lines coloured.
    if ((int)m_entries.size() <= 2 * m_nCapacity)
        return;
    if (nKeepLine >= 0)
        Get(nKeepLine);
    auto keep = m_entries.end() - m_nCapacity;
    std::nth_element(m_entries.begin(), keep, m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.use < b.use; });
    for (auto it = m_entries.begin(); it != keep; ++it)
        Recycle(it->list);
    m_entries.erase(m_entries.begin(), keep);
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.line < b.line; });
}
