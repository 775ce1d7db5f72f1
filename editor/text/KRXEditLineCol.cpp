/*
 * Keeps positions and ranges pointing at the same text while edits insert or delete around them. A
 * range moves by adjusting its two ends separately, and its comparisons order the ends first, as
 * start may lie after end.
 */
#include "KRXEditLineCol.h"

BOOL KRXEditLineCol::AdjustForEdit(const KRXEditLineColPair& edit, BOOL bInserted)
{
    const KRXEditLineColPair n = edit.Normalize();
    const KRXEditLineCol& s = n.start;
    const KRXEditLineCol& e = n.end;
    if (*this < s)
        return FALSE;
    if (bInserted) {
        if (line == s.line)
            column = column - s.column + e.column;
        line = line - s.line + e.line;
        return TRUE;
    }
    if (*this == s)
        return FALSE;
    // The text at the position was deleted, so it falls back to the start of the gap.
    if (*this <= e) {
        *this = s;
        return TRUE;
    }
    if (line == e.line)
        column = s.column + (column - e.column);
    line = line - e.line + s.line;
    return TRUE;
}

KRXEditLineColPair KRXEditLineColPair::Normalize() const
{
    if (start < end)
        return *this;
    return KRXEditLineColPair(end, start);
}

BOOL KRXEditLineColPair::Contains(const KRXEditLineCol& pos) const
{
    const KRXEditLineColPair n = Normalize();
    return n.start <= pos && pos <= n.end;
}

BOOL KRXEditLineColPair::Overlaps(const KRXEditLineColPair& other) const
{
    if (other.end.line > 0 || other.end.column > 0)
        return Contains(other.start) || Contains(other.end) || other.Contains(start) ||
               other.Contains(end);
    return Contains(other.start);
}

BOOL KRXEditLineColPair::AdjustForEdit(const KRXEditLineColPair& edit, BOOL bInserted)
{
    // Both ends are adjusted before the results are combined; calling them inside the || would
    // skip end whenever start moved.
    const BOOL startMoved = start.AdjustForEdit(edit, bInserted);
    const BOOL endMoved = end.AdjustForEdit(edit, bInserted);
    return startMoved || endMoved;
}

BOOL KRXEditLineColPair::operator==(const KRXEditLineColPair& o) const
{
    const KRXEditLineColPair a = Normalize(), b = o.Normalize();
    return a.start == b.start && a.end == b.end;
}

BOOL KRXEditLineColPair::operator<(const KRXEditLineColPair& o) const
{
    return Normalize().end < o.Normalize().start;
}

BOOL KRXEditLineColPair::operator>(const KRXEditLineColPair& o) const
{
    return Normalize().end > o.Normalize().end;
}
