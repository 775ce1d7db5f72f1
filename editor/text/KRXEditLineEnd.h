// Where the visible text of a line ends. A line ends at terminator1 (LF);
// a terminator2 byte (CR) belongs to the line break only where it ends the
// line: directly before its terminator1, or as the last byte of the text
// when the last line has none. A terminator2 anywhere else is an ordinary
// byte of the line, counted, shown and reached by the caret like any
// other, so that no text lies hidden behind it.
#pragma once

// The visible length of the nLength bytes at pLine, which run from the
// line's start to just after its terminator1, or to the end of the text.
// chTerminator2 0: no second terminator.
inline int KRXEditVisibleLength(const char* pLine, int nLength, char chTerminator1,
                                char chTerminator2)
{
    if (nLength > 0 && pLine[nLength - 1] == chTerminator1)
        --nLength;
    if (chTerminator2 != '\0' && nLength > 0 && pLine[nLength - 1] == chTerminator2)
        --nLength;
    return nLength;
}
