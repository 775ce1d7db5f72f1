// Where the stretches of one splice (KRXEditSplice) lie as line and column
// positions, in the text before it and after it, and where any position of
// the text before it ends up: the same place as if each stretch had been
// deleted and its new bytes inserted one edit at a time, in the order the
// change makes them (first to last, or for an undo last to first), each edit
// moving the position as an edit moves a caret (KRXEditLineCol::AdjustForEdit).
#pragma once

#include "KRXEditLineCol.h"

#include <vector>

class KRXEditSpliceMap
{
public:
    // bFirstToLast: the order the edits are made in.
    explicit KRXEditSpliceMap(BOOL bFirstToLast = TRUE) : m_bFirstToLast(bFirstToLast) {}

    // Adds the next stretch in text order: where it starts in the text
    // before, and the nRemoved bytes it held and the nInserted bytes that
    // take its place, both at pRemoved and pInserted.
    void Add(const KRXEditLineCol& start, const char* pRemoved, int nRemoved, const char* pInserted,
             int nInserted, char chTerminator);

    int GetCount() const { return (int)m_before.size(); }
    BOOL IsEmpty() const { return m_before.empty(); }
    // The stretch's first and last line in the text after the change.
    int GetFirstLineAfter(int nIndex) const { return m_after[(size_t)nIndex].start.line; }
    int GetLastLineAfter(int nIndex) const { return m_after[(size_t)nIndex].end.line; }
    // The stretch's first line in the text before the change.
    int GetFirstLineBefore(int nIndex) const { return m_before[(size_t)nIndex].start.line; }
    KRXEditLineCol GetStartBefore(int nIndex) const { return m_before[(size_t)nIndex].start.Get(); }
    KRXEditLineCol GetEndBefore(int nIndex) const { return m_before[(size_t)nIndex].end.Get(); }
    KRXEditLineCol GetStartAfter(int nIndex) const { return m_after[(size_t)nIndex].start.Get(); }
    KRXEditLineCol GetEndAfter(int nIndex) const { return m_after[(size_t)nIndex].end.Get(); }
    // Whether some stretch held or got a line break.
    BOOL ChangesLines() const { return m_bChangesLines; }

    // The stretch (in text order) whose edits are made last.
    void SetLastEdited(int nIndex) { m_nLastEdited = nIndex; }
    // Where the last edit leaves a position at its place: after the bytes
    // it inserted, or where it deleted when it inserted none.
    KRXEditLineCol GetLastEditEnd() const;
    // Moves the position of the text before the change to its place after
    // it; TRUE when it moved.
    BOOL MapPosition(KRXEditLineCol* pPosition) const;

private:
    struct Place
    {
        int line;
        int column;
        KRXEditLineCol Get() const { return KRXEditLineCol(line, column); }
        bool operator<(const Place& o) const { return line < o.line || (line == o.line && column < o.column); }
        bool operator==(const Place& o) const { return line == o.line && column == o.column; }
        bool operator<=(const Place& o) const { return !(o < *this); }
    };
    struct Range
    {
        Place start;
        Place end;
    };
    // q moved on by what lies from e to p, where p is at or after e.
    static Place Carry(const Place& q, const Place& e, const Place& p);
    // The place after the n bytes at p that start at the place.
    static Place Advance(const Place& place, const char* p, int n, char chTerminator);

    BOOL m_bFirstToLast;
    int m_nLastEdited = -1;
    BOOL m_bChangesLines = FALSE;
    std::vector<Range> m_before;
    std::vector<Range> m_after;
};
