// Text positions (line, byte column) and ranges of two positions.
#pragma once

#include <afx.h>

class KRXEditLineColPair;

// A zero-based line and a column counted in bytes of the line's text. -1 in
// either field means "no position".
class KRXEditLineCol
{
public:
    KRXEditLineCol() : line(0), column(0) {}
    KRXEditLineCol(int nLine, int nColumn) : line(nLine), column(nColumn) {}
    virtual ~KRXEditLineCol() {}

    // Moves the position so that it keeps pointing at the same text after
    // the edit; TRUE when it moved.
    BOOL AdjustForEdit(const KRXEditLineColPair& edit, BOOL bInserted);

    BOOL operator==(const KRXEditLineCol& o) const { return line == o.line && column == o.column; }
    BOOL operator!=(const KRXEditLineCol& o) const { return !(*this == o); }
    BOOL operator<(const KRXEditLineCol& o) const
    {
        return line < o.line || (line == o.line && column < o.column);
    }
    BOOL operator>(const KRXEditLineCol& o) const
    {
        return line > o.line || (line == o.line && column > o.column);
    }
    BOOL operator<=(const KRXEditLineCol& o) const { return *this == o || *this < o; }
    BOOL operator>=(const KRXEditLineCol& o) const { return *this == o || *this > o; }

    int line;
    int column;
};

// Two positions; start may lie after end (a selection keeps its anchor in
// start), so operations that need order work on Normalize().
class KRXEditLineColPair
{
public:
    KRXEditLineColPair() {}
    KRXEditLineColPair(int line1, int column1, int line2, int column2)
        : start(line1, column1), end(line2, column2)
    {
    }
    KRXEditLineColPair(const KRXEditLineCol& s, const KRXEditLineCol& e) : start(s), end(e) {}
    virtual ~KRXEditLineColPair() {}

    void SetStart(int line, int column) { start = KRXEditLineCol(line, column); }
    void SetEnd(int line, int column) { end = KRXEditLineCol(line, column); }

    KRXEditLineColPair Normalize() const;
    BOOL IsNormalized() const { return start <= end; }
    // Inclusive at both ends, on the normalised range.
    BOOL Contains(const KRXEditLineCol& pos) const;
    BOOL Overlaps(const KRXEditLineColPair& other) const;
    BOOL AdjustForEdit(const KRXEditLineColPair& edit, BOOL bInserted);

    // Range comparisons work on normalised copies of both ranges.
    BOOL operator==(const KRXEditLineColPair& o) const;
    BOOL operator!=(const KRXEditLineColPair& o) const { return !(*this == o); }
    BOOL operator<(const KRXEditLineColPair& o) const;
    BOOL operator>(const KRXEditLineColPair& o) const;
    BOOL operator<=(const KRXEditLineColPair& o) const { return *this < o || *this == o; }
    BOOL operator>=(const KRXEditLineColPair& o) const { return *this > o || *this == o; }

    KRXEditLineCol start;
    KRXEditLineCol end;
};

// A position against a range: equality means containment; the order forms
// use the stored ends as they are.
inline BOOL operator==(const KRXEditLineCol& p, const KRXEditLineColPair& r) { return r.Contains(p); }
inline BOOL operator==(const KRXEditLineColPair& r, const KRXEditLineCol& p) { return r.Contains(p); }
inline BOOL operator!=(const KRXEditLineCol& p, const KRXEditLineColPair& r) { return !r.Contains(p); }
inline BOOL operator!=(const KRXEditLineColPair& r, const KRXEditLineCol& p) { return !r.Contains(p); }
inline BOOL operator<(const KRXEditLineCol& p, const KRXEditLineColPair& r) { return p < r.start; }
inline BOOL operator>(const KRXEditLineCol& p, const KRXEditLineColPair& r) { return p > r.end; }
inline BOOL operator<=(const KRXEditLineCol& p, const KRXEditLineColPair& r) { return p <= r.end; }
inline BOOL operator>=(const KRXEditLineCol& p, const KRXEditLineColPair& r) { return p >= r.start; }
inline BOOL operator<(const KRXEditLineColPair& r, const KRXEditLineCol& p) { return p > r.end; }
inline BOOL operator>(const KRXEditLineColPair& r, const KRXEditLineCol& p) { return p < r.start; }
inline BOOL operator<=(const KRXEditLineColPair& r, const KRXEditLineCol& p) { return p >= r.start; }
inline BOOL operator>=(const KRXEditLineColPair& r, const KRXEditLineCol& p) { return p <= r.end; }
