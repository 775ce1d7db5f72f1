/*
 * Finds where the stretches of a spliced change lie before and after it, asking the buffer for
 * positions in the changed text alone. Walk::Next derives a stretch's earlier place from the
 * stretch just passed, so a walk runs in order from the first. One constructor walks once to fill
 * the summary, the other borrows a known one. MapPosition starts a walk of its own and gives the
 * result of the edits made one by one.
 */
#include "KRXEditSpliceMap.h"

#include "KRXEditByteScan.h"

#include <algorithm>

KRXEditSpliceMap::KRXEditSpliceMap(IKRXEditBuffer* pAfter, const KRXEditSpliceList& splices, BOOL bUndo,
                                   const KRXEditSpliceBytes& takenOut, const KRXEditSpliceBytes& putIn,
                                   int nLastEdited, Summary* pUndoing, int nUndoingLastEdited)
    : m_pAfter(pAfter), m_splices(splices), m_bUndo(bUndo), m_takenOut(takenOut), m_putIn(putIn),
      m_chTerminator(pAfter->GetTerminator1()), m_pSummary(&m_walked)
{
    if (splices.IsEmpty())
        return;
    // Set before the walk below, because Advance reads it to decide whether to look for line
    // breaks.
    m_bChangesLines = takenOut.Contains(m_chTerminator) || putIn.Contains(m_chTerminator);
    // The stretches wanted on their own, from one walk.
    const int last = splices.GetCount() - 1;
    auto swapped = [](const Stretch& s) { return Stretch{s.index, s.afterStart, s.afterEnd, s.beforeStart, s.beforeEnd}; };
    Walk walk(*this);
    for (Stretch stretch; walk.Next(&stretch);) {
        if (stretch.index == 0)
            m_walked.first = stretch;
        if (stretch.index == nLastEdited)
            m_walked.lastEdited = stretch;
        if (stretch.index == last)
            m_walked.last = stretch;
        AddLines(&m_walked.lineRuns, stretch.afterStart.line, stretch.afterEnd.line);
        if (!pUndoing)
            continue;
        // This change's before is the undoing change's after, hence the swap. The runs are
        // appended to, so pUndoing must arrive with none.
        if (stretch.index == 0)
            pUndoing->first = swapped(stretch);
        if (stretch.index == nUndoingLastEdited)
            pUndoing->lastEdited = swapped(stretch);
        if (stretch.index == last)
            pUndoing->last = swapped(stretch);
        AddLines(&pUndoing->lineRuns, stretch.beforeStart.line, stretch.beforeEnd.line);
    }
}

// Keeps a pointer to known, which must outlive the map; m_walked stays unfilled here, so
// TakeSummary has nothing to give.
KRXEditSpliceMap::KRXEditSpliceMap(IKRXEditBuffer* pAfter, const KRXEditSpliceList& splices, BOOL bUndo,
                                   const KRXEditSpliceBytes& takenOut, const KRXEditSpliceBytes& putIn,
                                   const Summary& known)
    : m_pAfter(pAfter), m_splices(splices), m_bUndo(bUndo), m_takenOut(takenOut), m_putIn(putIn),
      m_chTerminator(pAfter->GetTerminator1()), m_pSummary(&known)
{
    m_bChangesLines = !splices.IsEmpty() && (takenOut.Contains(m_chTerminator) || putIn.Contains(m_chTerminator));
}

void KRXEditSpliceMap::AddLines(std::vector<LineRun>* pRuns, int nFirst, int nLast)
{
    if (!pRuns->empty() && nFirst <= pRuns->back().last + 1)
        pRuns->back().last = std::max(pRuns->back().last, nLast);
    else
        pRuns->push_back(LineRun{nFirst, nLast});
}

// With e at (3,10) and q at (5,4), p at (3,12) goes to (5,6), but p at (7,2) goes to (9,2): on a
// later line the column stays.
KRXEditLineCol KRXEditSpliceMap::Carry(const KRXEditLineCol& q, const KRXEditLineCol& e, const KRXEditLineCol& p)
{
    if (p.line == e.line)
        return KRXEditLineCol(q.line, q.column + p.column - e.column);
    return KRXEditLineCol(p.line + q.line - e.line, p.column);
}

KRXEditLineCol KRXEditSpliceMap::Advance(const KRXEditLineCol& place, const char* p, int n) const
{
    if (!m_bChangesLines)
        return KRXEditLineCol(place.line, place.column + n);
    int after = 0;
    const int breaks = KRXEditCountByte(p, n, m_chTerminator, &after);
    if (breaks == 0)
        return KRXEditLineCol(place.line, place.column + n);
    // Past a break the starting column no longer counts, just the bytes after the last break.
    return KRXEditLineCol(place.line + breaks, n - after);
}

BOOL KRXEditSpliceMap::Walk::Next(Stretch* pStretch)
{
    if (m_nNext >= m_map.GetCount())
        return FALSE;
    // m_nShift: what the splices before this one added to the text.
    const KRXEditSplice spliced = m_map.m_splices.Get(m_nNext);
    // An undo leaves the text the offsets were recorded in, so they hold as they are; otherwise
    // the shift is added. Two splices at 10 and 20, both 3 bytes out and 5 in, put the second at
    // 22 after the change and at 20 after its undo.
    const KRXEditSplice s = m_map.m_bUndo ? m_map.m_splices.GetUndone(m_nNext, m_nShift) : spliced;
    const int afterOffset = m_map.m_bUndo ? spliced.offset : s.offset + m_nShift;
    Stretch stretch;
    stretch.index = m_nNext;
    // With the last stretch ending at (3,2) before and (4,8) after, a start at (4,11) was at
    // (3,5), and one at (6,1) was at (5,1).
    m_map.m_pAfter->OffsetToPosition(afterOffset, &stretch.afterStart.line, &stretch.afterStart.column);
    // The bytes between the last stretch and this one are the same in both
    // texts: on the last one's line, or as many lines on.
    if (m_nNext > 0 && stretch.afterStart.line == m_last.afterEnd.line)
        stretch.beforeStart = KRXEditLineCol(m_last.beforeEnd.line,
                                             m_last.beforeEnd.column + stretch.afterStart.column - m_last.afterEnd.column);
    else
        stretch.beforeStart = KRXEditLineCol(stretch.afterStart.line - (m_last.afterEnd.line - m_last.beforeEnd.line),
                                             stretch.afterStart.column);
    // Both readers move on by exactly this stretch's lengths, which keeps them in step with the
    // splices.
    m_pTakenOut = m_takenOut.Next(s.removed);
    m_nTakenOut = s.removed;
    m_pPutIn = m_putIn.Next(s.inserted);
    m_nPutIn = s.inserted;
    stretch.beforeEnd = m_map.Advance(stretch.beforeStart, m_pTakenOut, m_nTakenOut);
    stretch.afterEnd = m_map.Advance(stretch.afterStart, m_pPutIn, m_nPutIn);
    // Counted from the splice as recorded, also for an undo, since GetUndone expects what the
    // splices added.
    m_nShift += spliced.inserted - spliced.removed;
    ++m_nNext;
    m_last = stretch;
    *pStretch = stretch;
    return TRUE;
}

// Needs a Next that returned TRUE before it. For "aa" replaced by "aaa" the head is 2 and the tail
// 0, leaving one inserted byte.
KRXEditSpliceMap::Stretch KRXEditSpliceMap::Walk::Changed() const
{
    const int most = std::min(m_nTakenOut, m_nPutIn);
    int head = 0;
    while (head < most && m_pTakenOut[head] == m_pPutIn[head])
        ++head;
    int tail = 0;
    // Stopping at most - head keeps a byte from counting in both head and tail.
    while (tail < most - head && m_pTakenOut[m_nTakenOut - 1 - tail] == m_pPutIn[m_nPutIn - 1 - tail])
        ++tail;
    Stretch changed = m_last;
    changed.beforeStart = m_map.Advance(m_last.beforeStart, m_pTakenOut, head);
    changed.afterStart = m_map.Advance(m_last.afterStart, m_pPutIn, head);
    changed.beforeEnd = m_map.Advance(changed.beforeStart, m_pTakenOut + head, m_nTakenOut - head - tail);
    changed.afterEnd = m_map.Advance(changed.afterStart, m_pPutIn + head, m_nPutIn - head - tail);
    return changed;
}

BOOL KRXEditSpliceMap::MapPosition(KRXEditLineCol* pPosition) const
{
    const KRXEditLineCol p = *pPosition;
    Walk walk(*this);
    Stretch cur, previous;
    BOOL bPrevious = FALSE;
    KRXEditLineCol moved = p;
    if (!m_bUndo) {
        // The first stretch that ends at or after the position: an edit at
        // the position carries it past the inserted bytes, and so does every
        // stretch that follows on directly, each edited after the one before.
        BOOL bTouched = FALSE;
        while (walk.Next(&cur)) {
            if (cur.beforeEnd >= p) {
                bTouched = cur.beforeStart <= p;
                break;
            }
            previous = cur;
            bPrevious = TRUE;
        }
        if (bTouched) {
            moved = cur.afterEnd;
            for (Stretch next; walk.Next(&next) && next.beforeStart == cur.beforeEnd; cur = next)
                moved = next.afterEnd;
        } else if (bPrevious) {
            // The position lies beyond the previous stretch and before the next, so it keeps its
            // distance from the previous one's end.
            moved = Carry(previous.afterEnd, previous.beforeEnd, p);
        }
    } else {
        // The last stretch that starts at or before the position: undone
        // first, it leaves the position after the bytes it put back, where
        // the stretch before catches it only when nothing was put back.
        Stretch chain;
        while (walk.Next(&cur) && cur.beforeStart <= p) {
            // Say one stretch held columns 4-6 and gets 3 bytes back, and the next held 6-8 and
            // gets none. A position at 7 falls to 6, is caught by the earlier stretch and ends at
            // 7, so chain stays at the earlier one.
            const BOOL bJoined = bPrevious && previous.beforeEnd == cur.beforeStart && cur.afterStart == cur.afterEnd;
            if (!bJoined)
                chain = cur;
            previous = cur;
            bPrevious = TRUE;
        }
        if (bPrevious)
            moved = p <= previous.beforeEnd ? chain.afterEnd : Carry(previous.afterEnd, previous.beforeEnd, p);
    }
    // Also the way out for an empty list or a position before all stretches; *pPosition is then
    // left alone.
    if (moved == p)
        return FALSE;
    *pPosition = moved;
    return TRUE;
}
