/*
 * Carries positions in the text before a set of splices to their places in the text after it.
 * Follow answers positions below the last stretch by a line shift alone and hands the others to
 * one of two walkers, chosen once by whether the splices change lines. Both walkers only move
 * forward through the splices, so positions must be asked in ascending order, and for one position
 * PlaceAfterByteBefore comes before PlaceOfByteAt.
 */
#include "KRXEditSpliceMap.h"

KRXEditSpliceMap::Follower::Follower(const KRXEditSpliceMap& map) : m_map(map), m_way(WayOf(map)) {}

KRXEditSpliceMap::Follower::Way KRXEditSpliceMap::Follower::WayOf(const KRXEditSpliceMap& map)
{
    if (map.m_bChangesLines)
        return Way(std::in_place_type<FollowerOverLines>, map);
    return Way(std::in_place_type<FollowerWithinLines>, map);
}

KRXEditLineCol KRXEditSpliceMap::Follower::PlaceOfByteAt(const KRXEditLineCol& position)
{
    return Follow(position, TRUE);
}

KRXEditLineCol KRXEditSpliceMap::Follower::PlaceAfterByteBefore(const KRXEditLineCol& position)
{
    return Follow(position, FALSE);
}

KRXEditLineCol KRXEditSpliceMap::Follower::Follow(const KRXEditLineCol& position, BOOL bAt)
{
    // Below the last stretch's line only lines came or went.
    const Stretch& last = m_map.GetLast();
    if (position.line > last.beforeEnd.line)
        return KRXEditLineCol(position.line + last.afterEnd.line - last.beforeEnd.line, position.column);
    return std::visit([&](auto& way) { return way.Follow(position, bAt); }, m_way);
}

KRXEditSpliceMap::FollowerOverLines::FollowerOverLines(const KRXEditSpliceMap& map) : m_walk(map)
{
    // Follow tests the stretch ahead before it takes it, so the first one is fetched here.
    m_bNext = m_walk.Next(&m_next);
}

KRXEditLineCol KRXEditSpliceMap::FollowerOverLines::Follow(const KRXEditLineCol& position, BOOL bAt)
{
    while (m_bNext && (m_next.beforeStart < position || (bAt && m_next.beforeStart == position))) {
        m_taken = m_next;
        m_bTaken = TRUE;
        m_bNext = m_walk.Next(&m_next);
    }
    if (!m_bTaken)
        return position;
    // A position inside the replaced stretch has no place of its own and goes to the end of what
    // replaced it.
    if (position < m_taken.beforeEnd)
        return m_taken.afterEnd;
    return Carry(m_taken.afterEnd, m_taken.beforeEnd, position);
}

KRXEditLineCol KRXEditSpliceMap::FollowerWithinLines::Follow(const KRXEditLineCol& position, BOOL bAt)
{
    if (position.line != m_nLine) {
        m_nLine = position.line;
        m_nLineStart = m_map.m_pAfter->PositionToOffset(position.line, 0);
        m_nLineShift = 0;
        m_nTakenEnd = -1;
    }
    // A stretch on a line below lies at or after the end of the position's
    // line as it was, past the position.
    const KRXEditSpliceList& splices = m_map.m_splices;
    for (; m_nNext < splices.GetCount(); ++m_nNext) {
        const KRXEditSplice s = splices.Get(m_nNext);
        // Splice offsets count in the text before the edit, which on undo is the text after;
        // otherwise the shift of the earlier splices is added.
        const int after = m_map.m_bUndo ? s.offset : s.offset + m_nShift;
        if (after >= m_nLineStart) {
            // The column in the line as it was. With the line start at 100 and a first splice at
            // 103 that takes 2 bytes and puts in 5, this is 3; column 4 then maps to 8 and column
            // 7 to 10.
            const int column = after - m_nLineStart - m_nLineShift;
            if (column > position.column || (column == position.column && !bAt))
                break;
            const int takenOut = m_map.m_bUndo ? s.inserted : s.removed;
            const int putIn = m_map.m_bUndo ? s.removed : s.inserted;
            m_nTakenEnd = column + takenOut;
            m_nTakenPlace = column + m_nLineShift + putIn;
            m_nLineShift += putIn - takenOut;
        }
        m_nShift += s.inserted - s.removed;
    }
    if (position.column < m_nTakenEnd)
        return KRXEditLineCol(position.line, m_nTakenPlace);
    return KRXEditLineCol(position.line, position.column + m_nLineShift);
}
