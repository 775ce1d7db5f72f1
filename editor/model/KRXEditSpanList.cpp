#include "KRXEditSpanList.h"

#include <algorithm>

KRXEditMLComment KRXEditSpanList::Get(INT_PTR nIndex) const
{
    KRXEditMLComment span = m_spans[nIndex];
    if (nIndex >= m_nMovedFrom) {
        span.start.line += m_nMovedLines;
        span.end.line += m_nMovedLines;
    }
    return span;
}

KRXEditLineCol KRXEditSpanList::GetEnd(INT_PTR nIndex) const
{
    const KRXEditLineCol& end = m_spans[nIndex].end;
    return nIndex >= m_nMovedFrom ? KRXEditLineCol(end.line + m_nMovedLines, end.column) : end;
}

void KRXEditSpanList::Set(INT_PTR nIndex, const KRXEditMLComment& span)
{
    KRXEditMLComment& kept = m_spans[nIndex];
    kept = span;
    if (nIndex >= m_nMovedFrom) {
        kept.start.line -= m_nMovedLines;
        kept.end.line -= m_nMovedLines;
    }
}

INT_PTR KRXEditSpanList::FindFirstEndingAtOrAfter(const KRXEditLineCol& pos) const
{
    // Colouring down a text asks below the last span found, again and again.
    const INT_PTR count = m_spans.GetSize();
    if (count == 0 || GetEnd(count - 1) < pos)
        return count;
    // The spans that have yet to move are searched for where the position
    // lay before they moved.
    const INT_PTR moved = std::min(m_nMovedFrom, count);
    const bool before = moved > 0 && !(m_spans[moved - 1].end < pos);
    const KRXEditMLComment* pBegin = m_spans.GetData() + (before ? 0 : moved);
    const KRXEditMLComment* pEnd = m_spans.GetData() + (before ? moved : count);
    const KRXEditLineCol sought = before ? pos : KRXEditLineCol(pos.line - m_nMovedLines, pos.column);
    const KRXEditMLComment* p = std::lower_bound(
        pBegin, pEnd, sought, [](const KRXEditMLComment& span, const KRXEditLineCol& at) { return span.end < at; });
    return p - m_spans.GetData();
}

void KRXEditSpanList::Insert(INT_PTR nIndex, const KRXEditMLComment& span, const KRXEditSpanTag& tag, bool bClosed)
{
    // The spans of a whole text are recorded one after another: the array
    // grows geometrically so that recording them stays linear.
    m_spans.SetSize(m_spans.GetSize(), std::max<INT_PTR>(1024, m_spans.GetSize()));
    MakeRoomForTags(1);
    // A span put in before the spans yet to move is where it is.
    m_spans.InsertAt(nIndex, span);
    m_kept.insert(m_kept.begin() + nIndex, Kept{tag, bClosed});
    if (nIndex <= m_nMovedFrom)
        ++m_nMovedFrom;
    else
        Set(nIndex, span);
}

void KRXEditSpanList::Replace(INT_PTR nFirst, INT_PTR nLast, const std::vector<KRXEditMLComment>& spans,
                              const std::vector<KRXEditSpanTag>& tags, bool bLastClosed)
{
    if (nLast >= m_nMovedFrom)
        Fold();
    const INT_PTR old = nLast - nFirst + 1;
    const INT_PTR count = (INT_PTR)spans.size();
    MakeRoomForTags((size_t)std::max<INT_PTR>(0, count - old));
    if (count > old)
        m_spans.InsertAt(nFirst + old, KRXEditMLComment(), count - old);
    else if (count < old)
        m_spans.RemoveAt(nFirst + count, old - count);
    if (count > old)
        m_kept.insert(m_kept.begin() + nFirst + old, (size_t)(count - old), Kept());
    else
        m_kept.erase(m_kept.begin() + nFirst + count, m_kept.begin() + nFirst + old);
    for (INT_PTR i = 0; i < count; ++i) {
        m_spans[nFirst + i] = spans[(size_t)i];
        m_kept[(size_t)(nFirst + i)] = Kept{tags[(size_t)i], i + 1 < count || bLastClosed};
    }
    m_nMovedFrom += count - old;
}

void KRXEditSpanList::RemoveFrom(INT_PTR nIndex)
{
    const INT_PTR count = m_spans.GetSize();
    if (nIndex >= count)
        return;
    m_spans.RemoveAt(nIndex, count - nIndex);
    m_kept.resize((size_t)nIndex);
    if (nIndex <= m_nMovedFrom) {
        m_nMovedFrom = nIndex;
        m_nMovedLines = 0;
    }
}

void KRXEditSpanList::RemoveAll()
{
    m_spans.RemoveAll();
    m_kept.clear();
    m_nMovedFrom = 0;
    m_nMovedLines = 0;
}

void KRXEditSpanList::MoveLines(INT_PTR nFrom, int nLines)
{
    if (nLines == 0 || nFrom >= m_spans.GetSize())
        return;
    // Lines put in or taken out where the last were move the same spans.
    if (m_nMovedLines != 0 && nFrom != m_nMovedFrom)
        Fold();
    m_nMovedFrom = nFrom;
    m_nMovedLines += nLines;
}

void KRXEditSpanList::Fold()
{
    if (m_nMovedLines != 0)
        for (INT_PTR i = m_nMovedFrom; i < m_spans.GetSize(); ++i) {
            m_spans[i].start.line += m_nMovedLines;
            m_spans[i].end.line += m_nMovedLines;
        }
    m_nMovedFrom = m_spans.GetSize();
    m_nMovedLines = 0;
}

void KRXEditSpanList::MakeRoomForTags(size_t nMore)
{
    // Twice the room at a time, so that putting spans in one after another
    // stays linear.
    const size_t needed = m_kept.size() + nMore;
    if (needed > m_kept.capacity())
        m_kept.reserve(std::max(needed, 2 * m_kept.capacity()));
}
