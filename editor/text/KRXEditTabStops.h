// Where a tab reaches: the tab stops are the multiples of the tab size,
// counted from a line's start, and a tab reaches the first stop after the
// column it begins at, so it takes from one column to the tab size. The one
// statement of the rule for whatever measures, breaks, paints or moves over
// tabs; the painter counts its columns in pixels from the tab origin.
//
// A tab size below 1 has no stops: a tab takes no room there.
#pragma once

#include <type_traits>

// The columns a tab that begins at nColumn, 0 or more, takes: from nColumn
// to the first stop after it, 1 to nTabSize (0 when nTabSize is below 1).
// The loops that map, break and measure the columns of a line ask this one:
// a column counted from the line's start needs no care for its sign (one
// that may lie before the origin asks the next).
template <class Column>
inline Column KRXEditTabWidthAt(Column nColumn, int nTabSize)
{
    static_assert(std::is_integral<Column>::value && std::is_signed<Column>::value,
                  "columns are signed integers");
    if (nTabSize < 1)
        return 0;
    return nTabSize - nColumn % nTabSize;
}

// The same for any column, also one before the origin (the painter's pixels
// left of its tab origin), where the stops are the negative multiples: the
// remainder is counted up from the stop at or before the column. Every
// column of the type has its answer, without overflow, for a tab size of
// less than half the type's largest value.
template <class Column>
inline Column KRXEditTabWidthAtAnyColumn(Column nColumn, int nTabSize)
{
    if (nTabSize < 1)
        return 0;
    return nTabSize - (nColumn % nTabSize + nTabSize) % nTabSize;
}

// The first tab stop after nColumn, 0 or more (nColumn itself when nTabSize
// is below 1), for a column whose stop the type holds.
template <class Column>
inline Column KRXEditTabStopAfter(Column nColumn, int nTabSize)
{
    return nColumn + KRXEditTabWidthAt(nColumn, nTabSize);
}

// The last tab stop before nColumn, 0 or more (nColumn itself when nTabSize
// is below 1); before column 0 it is -nTabSize.
template <class Column>
inline Column KRXEditTabStopBefore(Column nColumn, int nTabSize)
{
    if (nTabSize < 1)
        return nColumn;
    return nColumn - 1 + KRXEditTabWidthAtAnyColumn(nColumn - 1, nTabSize) - nTabSize;
}
