// Whether an edit lies near the start of its line, which decides whether
// the line's marker data moves with the text when the edit takes lines out
// or puts them in: the one statement of the rule, for a single edit and for
// each replacement of many made at once.
#pragma once

#include <afx.h>

#include "KRXEditLineEnd.h"

// What the rule reads of a line: its leading spaces and tabs (no more than
// its visible length) and its visible length.
struct KRXEditLineShape
{
    int indent;
    int length;
};

// The shape of a line whose visible bytes are the nLength bytes at p.
inline KRXEditLineShape KRXEditShapeOfVisible(const char* p, int nLength)
{
    int indent = 0;
    while (indent < nLength && (p[indent] == ' ' || p[indent] == '\t'))
        ++indent;
    return KRXEditLineShape{indent, nLength};
}

// The shape of the n bytes at p, a line from its start to just after its
// terminator1 or to the end of the text.
inline KRXEditLineShape KRXEditShapeOf(const char* p, int n, char chTerminator1, char chTerminator2)
{
    return KRXEditShapeOfVisible(p, KRXEditVisibleLength(p, n, chTerminator1, chTerminator2));
}

// An insertion at the column: within or right after the indent of a line
// with text, at the start of an empty or blank one.
inline BOOL KRXEditInsertsNearLineStart(const KRXEditLineShape& line, int nColumn)
{
    if (line.length > 0 && line.indent < line.length)
        return line.indent >= nColumn;
    return nColumn == 0;
}

// A deletion from nColumn1 of its first line to nColumn2 of its last: it
// starts within the first line's indent and leaves text after it on the
// last line, or ends at that line's start.
inline BOOL KRXEditDeletesNearLineStart(const KRXEditLineShape& first, int nColumn1, const KRXEditLineShape& last,
                                        int nColumn2)
{
    return first.indent >= nColumn1 && (nColumn2 < last.length || nColumn2 == 0);
}
