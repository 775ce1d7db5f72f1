#include "KRXEditItemDataLines.h"

#include <algorithm>

namespace {

int LastLineOf(const KRXEditItemDataLines::Entry& entry)
{
    return entry.line + entry.count - 1;
}

} // namespace

int KRXEditItemDataLines::FindFirstAtOrAfter(int nLine) const
{
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), nLine,
                               [](const Entry& e, int line) { return LastLineOf(e) < line; });
    return (int)(it - m_entries.begin());
}

int KRXEditItemDataLines::FindHolding(int nLine) const
{
    const int i = FindFirstAtOrAfter(nLine);
    return i < GetCount() && m_entries[(size_t)i].line <= nLine ? i : -1;
}

int KRXEditItemDataLines::SplitAt(int nLine)
{
    const int i = FindFirstAtOrAfter(nLine);
    if (i >= GetCount() || m_entries[(size_t)i].line >= nLine)
        return i;
    Entry& stretch = m_entries[(size_t)i];
    const Entry rest = {nLine, stretch.line + stretch.count - nLine, NULL};
    stretch.count = nLine - stretch.line;
    m_entries.insert(m_entries.begin() + i + 1, rest);
    return i + 1;
}

KRXEditItemData* KRXEditItemDataLines::Get(int nLine) const
{
    const int i = FindHolding(nLine);
    return i >= 0 ? m_entries[(size_t)i].item : NULL;
}

BOOL KRXEditItemDataLines::IsChangedOnly(int nLine) const
{
    const int i = FindHolding(nLine);
    return i >= 0 && m_entries[(size_t)i].item == NULL;
}

void KRXEditItemDataLines::Add(int nLine, KRXEditItemData* pItem)
{
    const int i = FindFirstAtOrAfter(nLine);
    m_entries.insert(m_entries.begin() + i, Entry{nLine, 1, pItem});
}

KRXEditItemData* KRXEditItemDataLines::Take(int nLine)
{
    const int i = FindHolding(nLine);
    if (i < 0)
        return NULL;
    KRXEditItemData* pItem = m_entries[(size_t)i].item;
    const int from = SplitAt(nLine);
    const int to = SplitAt(nLine + 1);
    m_entries.erase(m_entries.begin() + from, m_entries.begin() + to);
    return pItem;
}

void KRXEditItemDataLines::MarkChanged(int nFirst, int nLast)
{
    if (nLast < nFirst)
        return;
    // The entries that touch the range or lie next to it are laid out
    // again: items as they are, the gaps between them in the range as
    // stretches, stretches that meet joined.
    const int from = FindFirstAtOrAfter(nFirst - 1);
    int to = from;
    while (to < GetCount() && m_entries[(size_t)to].line <= nLast + 1)
        ++to;
    std::vector<Entry> laid;
    auto put = [&laid](const Entry& entry) {
        if (!laid.empty() && !laid.back().item && !entry.item &&
            LastLineOf(laid.back()) + 1 == entry.line)
            laid.back().count += entry.count;
        else
            laid.push_back(entry);
    };
    int next = nFirst;
    for (int i = from; i < to; ++i) {
        const Entry& entry = m_entries[(size_t)i];
        if (entry.line > next && next <= nLast)
            put(Entry{next, std::min(entry.line - 1, nLast) - next + 1, NULL});
        put(entry);
        next = std::max(next, entry.line + entry.count);
    }
    if (next <= nLast)
        put(Entry{next, nLast - next + 1, NULL});
    m_entries.erase(m_entries.begin() + from, m_entries.begin() + to);
    m_entries.insert(m_entries.begin() + from, laid.begin(), laid.end());
}

void KRXEditItemDataLines::InsertLines(int nLine, int nCount)
{
    if (nCount <= 0)
        return;
    for (size_t i = (size_t)SplitAt(nLine); i < m_entries.size(); ++i)
        m_entries[i].line += nCount;
}

void KRXEditItemDataLines::RemoveLines(int nFirst, int nLast, std::vector<Entry>* pRemoved)
{
    pRemoved->clear();
    if (nLast < nFirst)
        return;
    const int from = SplitAt(nFirst);
    const int to = SplitAt(nLast + 1);
    pRemoved->assign(m_entries.begin() + from, m_entries.begin() + to);
    m_entries.erase(m_entries.begin() + from, m_entries.begin() + to);
    const int removed = nLast - nFirst + 1;
    for (size_t i = (size_t)from; i < m_entries.size(); ++i)
        m_entries[i].line -= removed;
    // Stretches on either side of the removed lines now meet.
    if (from > 0 && from < GetCount()) {
        Entry& before = m_entries[(size_t)from - 1];
        const Entry& after = m_entries[(size_t)from];
        if (!before.item && !after.item && LastLineOf(before) + 1 == after.line) {
            before.count += after.count;
            m_entries.erase(m_entries.begin() + from);
        }
    }
}
