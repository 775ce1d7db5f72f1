// A line's visible bytes, read through what holds the text: the text model
// or a buffer, whichever gives GetLineLength, GetTextPointer and GetText.
#pragma once

#include <afx.h>

// The number of the line's visible bytes, at *ppText: in place where they
// lie in one piece, else copied into *pCopy (not without pCopy). -1 for a
// line that does not exist or cannot be read.
template <class TEXT>
int KRXEditReadLine(TEXT& text, int nLine, CString* pCopy, const char** ppText)
{
    const int length = text.GetLineLength(nLine);
    if (length < 0)
        return -1;
    const char* p = NULL;
    if (text.GetTextPointer(&p, nLine, 0, nLine, length) >= 0 && p) {
        *ppText = p;
        return length;
    }
    if (!pCopy || !text.GetText(pCopy, nLine, 0, nLine, length))
        return -1;
    *ppText = *pCopy;
    return length;
}
