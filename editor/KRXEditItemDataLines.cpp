/*
 * Keeps pairs of line number and item sorted by line in one vector that has a gap of unused slots
 * inside it. Every lookup goes through FindFirstAtOrAfter, whose result is an entry index that
 * does not count the gap; At turns it into a slot. Changes first move the gap to that index, then
 * grow or shrink it there, while line shifts rewrite the numbers of the later entries in place.
 */
#include "KRXEditItemDataLines.h"

#include <algorithm>

int KRXEditItemDataLines::FindFirstAtOrAfter(int nLine) const
{
    const int count = GetCount();
    // The place of the latest change first: the next line of a run of
    // changes belongs there.
    const int gap = (int)m_nGapStart;
    if ((gap == 0 || At(gap - 1).first < nLine) && (gap == count || At(gap).first >= nLine))
        return gap;
    int lo = 0, hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (At(mid).first < nLine)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

KRXEditItemData* KRXEditItemDataLines::Get(int nLine) const
{
    const int i = FindFirstAtOrAfter(nLine);
    return i < GetCount() && At(i).first == nLine ? At(i).second : NULL;
}

// Slides only the entries between the old and new place across the gap, whose length stays the
// same. With slots A B _ _ C, moving to index 1 puts B in the fourth slot and leaves the gap in
// the second and third.
void KRXEditItemDataLines::MoveGap(int nIndex)
{
    const size_t to = (size_t)nIndex;
    const size_t gap = GapLength();
    if (to < m_nGapStart)
        std::move_backward(m_entries.begin() + (ptrdiff_t)to, m_entries.begin() + (ptrdiff_t)m_nGapStart,
                           m_entries.begin() + (ptrdiff_t)m_nGapEnd);
    else if (to > m_nGapStart)
        std::move(m_entries.begin() + (ptrdiff_t)m_nGapEnd, m_entries.begin() + (ptrdiff_t)(to + gap),
                  m_entries.begin() + (ptrdiff_t)m_nGapStart);
    m_nGapStart = to;
    m_nGapEnd = to + gap;
}

void KRXEditItemDataLines::WidenGap()
{
    if (GapLength() > 0)
        return;
    // The gap grows with the entries, so that adding n entries one by one
    // moves each entry a constant number of times on average.
    const size_t added = std::max<size_t>(16, m_entries.size());
    m_entries.insert(m_entries.begin() + (ptrdiff_t)m_nGapStart, added, Entry(0, NULL));
    m_nGapEnd = m_nGapStart + added;
}

void KRXEditItemDataLines::Add(int nLine, KRXEditItemData* pItem)
{
    MoveGap(FindFirstAtOrAfter(nLine));
    WidenGap();
    m_entries[m_nGapStart++] = Entry(nLine, pItem);
}

KRXEditItemData* KRXEditItemDataLines::Take(int nLine)
{
    const int i = FindFirstAtOrAfter(nLine);
    if (i >= GetCount() || At(i).first != nLine)
        return NULL;
    KRXEditItemData* pItem = At(i).second;
    MoveGap(i);
    // The gap now ends just before the entry, so widening it by one slot drops the entry without
    // moving others.
    ++m_nGapEnd;
    return pItem;
}

void KRXEditItemDataLines::InsertLines(int nLine, int nCount)
{
    for (int i = FindFirstAtOrAfter(nLine); i < GetCount(); ++i)
        At(i).first += nCount;
}

void KRXEditItemDataLines::RemoveLines(int nFirst, int nLast, std::vector<Entry>* pRemoved)
{
    // An empty range leaves *pRemoved as it was.
    if (nLast < nFirst)
        return;
    const int from = FindFirstAtOrAfter(nFirst);
    const int to = FindFirstAtOrAfter(nLast + 1);
    MoveGap(from);
    // With the gap at from, the doomed entries lie side by side behind it; they are copied with
    // their old line numbers before the gap swallows them.
    pRemoved->assign(m_entries.begin() + (ptrdiff_t)m_nGapEnd, m_entries.begin() + (ptrdiff_t)(m_nGapEnd + (to - from)));
    m_nGapEnd += (size_t)(to - from);
    const int removed = nLast - nFirst + 1;
    for (int i = from; i < GetCount(); ++i)
        At(i).first -= removed;
}
