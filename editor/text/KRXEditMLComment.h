// Multi-line comment spans recorded by the syntax colouring, and the sorted
// array the text model keeps them in.
#pragma once

#include <afxtempl.h>

#include "KRXEditLineCol.h"

class KRXEditMLComment : public KRXEditLineColPair
{
public:
    KRXEditMLComment() : value(-1) {}
    explicit KRXEditMLComment(int nValue) : value(nValue) {}
    KRXEditMLComment(int line1, int column1, int line2, int column2, int nValue)
        : KRXEditLineColPair(line1, column1, line2, column2), value(nValue)
    {
    }
    KRXEditMLComment(const KRXEditLineColPair& range, int nValue)
        : KRXEditLineColPair(range), value(nValue)
    {
    }

    int value;
};

// A span is stored as its four coordinates and its value.
template <>
void AFXAPI SerializeElements<KRXEditMLComment>(CArchive& ar, KRXEditMLComment* pElements,
                                                INT_PTR nCount);

// Ordered by normalised end position, in order of insertion among equal ends
// (see AddSorted). Indices are zero-based; -1 means none.
class KRXEditMLCommentArray : public CArray<KRXEditMLComment, const KRXEditMLComment&>
{
public:
    // Inserts a copy before every span whose end is equal to or later than
    // the new span's end.
    void AddSorted(const KRXEditMLComment& span);
    // The first span whose start line or end line is the line.
    int FindByLine(int line) const;
    // The first span that contains the position (both ends inclusive).
    int FindContaining(const KRXEditLineCol& pos) const;
    // The lowest and highest index of the spans that touch the range, on the
    // stored (not normalised) positions; both stay -1 when none does.
    void FindOverlapping(const KRXEditLineColPair& range, int* pFirst, int* pLast) const;
};
