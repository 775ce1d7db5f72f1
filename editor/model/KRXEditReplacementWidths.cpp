/*
 * Joins what lies on either side of a match to its replacement and asks the measure whether the
 * resulting lines fit. Accept drives this: Near gives the side the round came from, Far the side
 * it goes to, and both take the text's own columns from the lines LineAt keeps, through Bytes. A
 * replacement that fits is carried in m_near for the next match, while m_fromFirst gathers the
 * rest of the first one's line until it ends or Wrap closes it. The model's text must stay
 * unchanged meanwhile, as kept lines and edges refer to it as it was.
 */
#include "KRXEditReplacementWidths.h"

#include "KRXEdit.h"

#include <algorithm>
#include <cstring>

KRXEditReplacementWidths::KRXEditReplacementWidths(KRXEdit* pModel, BOOL bForward)
    : m_pModel(pModel), m_measure(pModel), m_bForward(bForward), m_nLastLine(pModel->GetLastLine())
{
}

const KRXEditReplacementWidths::Line& KRXEditReplacementWidths::LineAt(int nLine)
{
    for (int i = 0; i < 2; ++i) {
        if (m_lines[i].number == nLine) {
            m_nNewest = i;
            return m_lines[i];
        }
    }
    // The slot not used last is overwritten, so the lines of a match's two ends can both stay. A
    // reference returned earlier may then show another line.
    m_nNewest = 1 - m_nNewest;
    Line& line = m_lines[m_nNewest];
    line.number = nLine;
    line.bytes.clear();
    line.tabs.clear();
    line.stops.clear();
    // Only one byte comes off for the line break; the last line has none. A second terminator byte
    // stays in the bytes, and Bytes sets it apart.
    const int length = m_pModel->GetRawLineLength(nLine) - (nLine < m_nLastLine ? 1 : 0);
    const char* p = nullptr;
    const int n = length > 0 ? m_pModel->GetTextPointer(&p, nLine, 0, nLine, length) : 0;
    if (n > 0 && p) {
        line.bytes.assign(p, (size_t)n);
    } else if (length > 0) {
        CString copy;
        m_pModel->GetText(&copy, nLine, 0, nLine, length);
        line.bytes.assign(copy, (size_t)copy.GetLength());
    }
    const KRXEditLineStretch none;
    KRXEditLineStretch upTo;
    const char* const pStart = line.bytes.data();
    const char* const pEnd = pStart + line.bytes.size();
    // Each stop is the width from the line's start through that tab. With a tab size of 4, "ab",
    // tab, "c", tab, "de" gives tabs 2 and 4, stops 4 and 8.
    for (const char* q = pStart; q < pEnd;) {
        const char* pTab = (const char*)std::memchr(q, '\t', (size_t)(pEnd - q));
        if (!pTab)
            break;
        KRXEditLineStretch tab;
        tab.tab = true;
        upTo = m_measure.Join(m_measure.Join(upTo, m_measure.Of(q, (int)(pTab - q))), tab);
        line.tabs.push_back((int)(pTab - pStart));
        line.stops.push_back(m_measure.Width(upTo));
        q = pTab + 1;
    }
    return line;
}

KRXEditLineStretch KRXEditReplacementWidths::Bytes(int nLine, int nFrom, int nTo)
{
    const Line& line = LineAt(nLine);
    KRXEditLineStretch s;
    if (nTo <= nFrom)
        return s;
    const char terminator2 = m_measure.GetTerminator2();
    s.cr = terminator2 != '\0' && line.bytes[(size_t)nTo - 1] == terminator2;
    if (s.cr)
        --nTo;
    // The first tab at or after nFrom, and the last before nTo.
    const auto first = std::lower_bound(line.tabs.begin(), line.tabs.end(), nFrom);
    if (first == line.tabs.end() || *first >= nTo) {
        s.lead = nTo - nFrom;
        return s;
    }
    // The first tab lies before nTo, so there is one to step back to.
    const size_t last = (size_t)(std::lower_bound(line.tabs.begin(), line.tabs.end(), nTo) - line.tabs.begin()) - 1;
    const size_t i = (size_t)(first - line.tabs.begin());
    // Each tab's stop is a multiple of the tab size wherever the line
    // begins: the columns between two stops are the line's own.
    s.tab = true;
    s.lead = *first - nFrom;
    // In the line "ab", tab, "c", tab, "de" with a tab size of 4, columns 1 to 7 give lead 1 and
    // rest 8 + 2 - 4 = 6.
    s.rest = line.stops[last] + (nTo - line.tabs[last] - 1) - line.stops[i];
    return s;
}

KRXEditLineCol KRXEditReplacementWidths::Canonical(const KRXEditLineCol& position)
{
    // A match that takes in the line break joins the next line to its own, so the far side must be
    // measured there. With a raw length of 6, column 6 becomes column 0 of the next line.
    if (position.line < m_nLastLine && position.column >= m_pModel->GetRawLineLength(position.line))
        return KRXEditLineCol(position.line + 1, 0);
    return position;
}

KRXEditLineStretch KRXEditReplacementWidths::Near(const KRXEditLineCol& start, const KRXEditLineCol& end)
{
    if (m_bForward) {
        // Edges are columns of the old text: after a match that ended at 5, one starting at 9 adds
        // bytes 5 to 9 to the carried stretch.
        if (m_near.bOpen && m_near.edge.line == start.line)
            return m_measure.Join(m_near.stretch, Bytes(start.line, m_near.edge.column, start.column));
        return Bytes(start.line, 0, start.column);
    }
    if (m_near.bOpen && m_near.edge.line == end.line)
        return m_measure.Join(Bytes(end.line, end.column, m_near.edge.column), m_near.stretch);
    return Bytes(end.line, end.column, LengthOf(end.line));
}

KRXEditLineStretch KRXEditReplacementWidths::Far(const KRXEditLineCol& start, const KRXEditLineCol& end)
{
    // Once the round went on from the other end, the replacements made
    // first lie ahead on the line of the first of them.
    const BOOL bReachesFirst = m_bWrapped && m_bFirstMade;
    if (m_bForward) {
        // The stretch from the first replacement stands in for the old bytes from m_firstEdge on,
        // which are no longer there.
        if (bReachesFirst && m_firstEdge.line == end.line)
            return m_measure.Join(Bytes(end.line, end.column, m_firstEdge.column), m_fromFirst.stretch);
        return Bytes(end.line, end.column, LengthOf(end.line));
    }
    if (bReachesFirst && m_firstEdge.line == start.line)
        return m_measure.Join(m_fromFirst.stretch, Bytes(start.line, m_firstEdge.column, start.column));
    return Bytes(start.line, 0, start.column);
}

BOOL KRXEditReplacementWidths::Accept(const KRXEditLineColPair& match, const KRXEditReplacementShape& replacement)
{
    if (m_nNeverTooLong > 0 && m_pModel->GetRawLineLength(match.start.line) <= m_nNeverTooLong) {
        // Nothing is carried over a line that is not measured.
        m_near.bOpen = FALSE;
    } else {
        const KRXEditLineCol start = Canonical(match.start);
        const KRXEditLineCol end = Canonical(match.end);
        const KRXEditLineStretch nearSide = Near(start, end);
        const KRXEditLineStretch farSide = Far(start, end);
        const bool fits = m_bForward ? m_measure.Fits(nearSide, replacement, farSide)
                                     : m_measure.Fits(farSide, replacement, nearSide);
        // A refusal leaves the carried stretches as they were, so the replacement does not count
        // as made.
        if (!fits)
            return FALSE;
        if (m_bForward) {
            // After a line break in the replacement, only its last line shares a line with the
            // next match; without one, everything before the match still counts.
            m_near.stretch = replacement.lineBreak ? replacement.last : m_measure.Join(nearSide, replacement.first);
            m_near.edge = end;
        } else {
            m_near.stretch = replacement.lineBreak ? replacement.first : m_measure.Join(replacement.last, nearSide);
            m_near.edge = start;
        }
        m_near.bOpen = TRUE;
    }
    // Once the first replacement's line is closed, later ones before the wrap cannot change it.
    if (!m_bWrapped && (!m_bFirstMade || m_fromFirst.bOpen))
        FollowFromFirst(Canonical(match.start), Canonical(match.end), replacement);
    return TRUE;
}

void KRXEditReplacementWidths::FollowFromFirst(const KRXEditLineCol& start, const KRXEditLineCol& end,
                                               const KRXEditReplacementShape& replacement)
{
    Carried& from = m_fromFirst;
    if (!m_bFirstMade) {
        m_bFirstMade = TRUE;
        // The text before the first replacement is left out, since matches found after the wrap
        // may still change it.
        from.stretch = m_bForward ? replacement.first : replacement.last;
        from.edge = m_bForward ? end : start;
        from.bOpen = !replacement.lineBreak;
        m_firstEdge = m_bForward ? start : end;
        return;
    }
    if (m_bForward) {
        // A match on another line means the rest of this one keeps its old bytes.
        if (start.line != from.edge.line) {
            CloseFromFirst();
            return;
        }
        from.stretch = m_measure.Join(m_measure.Join(from.stretch, Bytes(start.line, from.edge.column, start.column)),
                                      replacement.first);
        from.edge = end;
    } else {
        if (end.line != from.edge.line) {
            CloseFromFirst();
            return;
        }
        from.stretch = m_measure.Join(replacement.last,
                                      m_measure.Join(Bytes(end.line, end.column, from.edge.column), from.stretch));
        from.edge = start;
    }
    from.bOpen = !replacement.lineBreak;
}

void KRXEditReplacementWidths::CloseFromFirst()
{
    Carried& from = m_fromFirst;
    if (m_bForward)
        from.stretch = m_measure.Join(from.stretch, Bytes(from.edge.line, from.edge.column, LengthOf(from.edge.line)));
    else
        from.stretch = m_measure.Join(Bytes(from.edge.line, 0, from.edge.column), from.stretch);
    from.bOpen = FALSE;
}

void KRXEditReplacementWidths::Wrap()
{
    m_bWrapped = TRUE;
    m_near.bOpen = FALSE;
    // Far reads this stretch as complete, so it has to reach the line's end before the next
    // Accept.
    if (m_bFirstMade && m_fromFirst.bOpen)
        CloseFromFirst();
}
