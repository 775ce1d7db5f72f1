// Where a match that a search found in the text model ends: a match of a
// regular expression may run over line breaks, and then ends that many
// bytes on in the text, not on its first line. One that ends with its
// line's break ends at the start of the next line.
#pragma once

#include "KRXEdit.h"

inline KRXEditLineColPair KRXEditMatchRange(KRXEdit* pEdit, int nLine, int nColumn, int nLength)
{
    KRXEditLineColPair match(nLine, nColumn, nLine, nColumn + nLength);
    if (match.end.column >= pEdit->GetRawLineLength(nLine)) {
        const int offset = pEdit->PositionToOffset(nLine, nColumn);
        if (offset < 0 || !pEdit->OffsetToPosition(offset + nLength, &match.end.line, &match.end.column))
            match.end = pEdit->GetEndPosition();
    }
    return match;
}
