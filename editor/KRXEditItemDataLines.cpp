#include "KRXEditItemDataLines.h"

#include <algorithm>

int KRXEditItemDataLines::FindFirstAtOrAfter(int nLine) const
{
    auto it = std::lower_bound(
        m_entries.begin(), m_entries.end(), nLine,
        [](const std::pair<int, KRXEditItemData*>& e, int line) { return e.first < line; });
    return (int)(it - m_entries.begin());
}

KRXEditItemData* KRXEditItemDataLines::Get(int nLine) const
{
    const int i = FindFirstAtOrAfter(nLine);
    return i < GetCount() && m_entries[i].first == nLine ? m_entries[i].second : NULL;
}

void KRXEditItemDataLines::Add(int nLine, KRXEditItemData* pItem)
{
    const int i = FindFirstAtOrAfter(nLine);
    m_entries.insert(m_entries.begin() + i, std::make_pair(nLine, pItem));
}

KRXEditItemData* KRXEditItemDataLines::Take(int nLine)
{
    const int i = FindFirstAtOrAfter(nLine);
    if (i >= GetCount() || m_entries[i].first != nLine)
        return NULL;
    KRXEditItemData* pItem = m_entries[i].second;
    m_entries.erase(m_entries.begin() + i);
    return pItem;
}

void KRXEditItemDataLines::InsertLines(int nLine, int nCount)
{
    for (int i = FindFirstAtOrAfter(nLine); i < GetCount(); ++i)
        m_entries[i].first += nCount;
}

void KRXEditItemDataLines::RemoveLines(int nFirst, int nLast,
                                       std::vector<std::pair<int, KRXEditItemData*>>* pRemoved)
{
    if (nLast < nFirst)
        return;
    const int from = FindFirstAtOrAfter(nFirst);
    const int to = FindFirstAtOrAfter(nLast + 1);
    pRemoved->assign(m_entries.begin() + from, m_entries.begin() + to);
    m_entries.erase(m_entries.begin() + from, m_entries.begin() + to);
    const int removed = nLast - nFirst + 1;
    for (int i = from; i < GetCount(); ++i)
        m_entries[i].first -= removed;
}
