/*
 * Holds the colour runs of text lines as tagged integers, one per line, and owns the lists behind
 * them. SetSpan stores marks without allocating lists, Get turns a mark into a real list on first
 * use, and Drop leaves lists in place as stale for Renew to refill. Lists are freed by hand in
 * SetSpan, RemoveLines and Clear, since erasing a slot frees nothing.
 */
#include "KRXEditLineColorCache.h"

#include <algorithm>

KRXEditLineColorCache::~KRXEditLineColorCache()
{
    Clear();
}

KRXEditLineColor* KRXEditLineColorCache::ListFor(uintptr_t slot)
{
    if (!HasList(slot))
        return new KRXEditLineColor;
    KRXEditLineColor* pList = ListOf(slot);
    pList->RemoveAll();
    return pList;
}

KRXEditLineColor* KRXEditLineColorCache::Get(int nLine)
{
    if (nLine < 0 || (size_t)nLine >= m_slots.size())
        return NULL;
    uintptr_t& slot = m_slots[nLine];
    if (IsList(slot))
        return ListOf(slot);
    if (!IsMark(slot))
        return NULL;
    KRXEditLineColor* pList = ListFor(0);
    // The group comes back out of the mark: group 5 is stored as 11, and 11 >> 1 gives 5 again.
    pList->Add(KRXEditTextColor((WORD)(slot >> 1), 0));
    slot = (uintptr_t)pList;
    return pList;
}

KRXEditLineColor* KRXEditLineColorCache::Renew(int nLine)
{
    if ((size_t)nLine >= m_slots.size())
        m_slots.resize((size_t)nLine + 1, 0);
    uintptr_t& slot = m_slots[nLine];
    KRXEditLineColor* pList = ListFor(slot);
    // Storing the bare address also clears the stale bit, so Get hands the list out again.
    slot = (uintptr_t)pList;
    return pList;
}

void KRXEditLineColorCache::SetSpan(int nFirst, int nLast, WORD wGroup)
{
    if (nLast < nFirst || nFirst < 0)
        return;
    if ((size_t)nLast >= m_slots.size())
        m_slots.resize((size_t)nLast + 1, 0);
    for (int line = nFirst; line <= nLast; ++line) {
        // HasList also holds for stale lists, which would leak if the mark simply overwrote them.
        if (HasList(m_slots[line]))
            delete ListOf(m_slots[line]);
        m_slots[line] = Mark(wGroup);
    }
}

void KRXEditLineColorCache::Drop(int nFirst, int nLast)
{
    const int last = std::min(nLast, (int)m_slots.size() - 1);
    for (int line = std::max(nFirst, 0); line <= last; ++line) {
        uintptr_t& slot = m_slots[line];
        slot = IsMark(slot) ? 0 : slot | (slot ? 2 : 0);
    }
}

void KRXEditLineColorCache::InsertLines(int nLine, int nCount)
{
    // Past the last slot there is nothing to move, and lines without a slot already count as
    // having no runs.
    if (nCount <= 0 || (size_t)nLine + 1 >= m_slots.size())
        return;
    m_slots.insert(m_slots.begin() + nLine + 1, (size_t)nCount, 0);
}

void KRXEditLineColorCache::RemoveLines(int nFirst, int nLast)
{
    const size_t from = std::min((size_t)std::max(nFirst, 0), m_slots.size());
    const size_t to = std::min((size_t)std::max(nLast + 1, 0), m_slots.size());
    if (to <= from)
        return;
    for (size_t line = from; line < to; ++line)
        if (HasList(m_slots[line]))
            delete ListOf(m_slots[line]);
    m_slots.erase(m_slots.begin() + (ptrdiff_t)from, m_slots.begin() + (ptrdiff_t)to);
}

void KRXEditLineColorCache::Clear()
{
    for (uintptr_t slot : m_slots)
        if (HasList(slot))
            delete ListOf(slot);
    m_slots.clear();
}
