/*
 * Archives comment spans and keeps them sorted by where they end. AddSorted finds the place from
 * the back; the finders walk from the front and change nothing. They return indices, which a later
 * insertion can shift.
 */
#include "KRXEditMLComment.h"

template <>
void AFXAPI SerializeElements<KRXEditMLComment>(CArchive& ar, KRXEditMLComment* pElements,
                                                INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        KRXEditMLComment& c = pElements[i];
        // Both branches must keep the same field order, since the archive holds bare values.
        if (ar.IsStoring())
            ar << c.start.line << c.start.column << c.end.line << c.end.column << c.value;
        else
            ar >> c.start.line >> c.start.column >> c.end.line >> c.end.column >> c.value;
    }
}

void KRXEditMLCommentArray::AddSorted(const KRXEditMLComment& span)
{
    // Spans added in rising order stop at the first comparison.
    for (int i = (int)GetSize() - 1; i >= 0; --i) {
        if (span > GetAt(i)) {
            InsertAt(i + 1, span);
            return;
        }
    }
    InsertAt(0, span);
}

int KRXEditMLCommentArray::FindByLine(int line) const
{
    for (int i = 0; i < (int)GetSize(); ++i) {
        const KRXEditMLComment& c = GetAt(i);
        if (c.start.line == line || c.end.line == line)
            return i;
    }
    return -1;
}

int KRXEditMLCommentArray::FindContaining(const KRXEditLineCol& pos) const
{
    for (int i = 0; i < (int)GetSize(); ++i) {
        if (GetAt(i).Contains(pos))
            return i;
    }
    return -1;
}

void KRXEditMLCommentArray::FindOverlapping(const KRXEditLineColPair& range, int* pFirst,
                                            int* pLast) const
{
    *pFirst = -1;
    *pLast = -1;
    for (int i = 0; i < (int)GetSize(); ++i) {
        const KRXEditMLComment& c = GetAt(i);
        if (range.start <= c.end && range.end >= c.start) {
            if (*pFirst == -1)
                *pFirst = i;
            *pLast = i;
        }
    }
}
