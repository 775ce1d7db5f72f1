// Plain and regular-expression search over the block buffer.
#include "KRXEditBlockBuffer.h"
#include "KRXEditMbcs.h"
#include "KRXEditRegExp.h"

#include <mbstring.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Tab, space, backslash, double quote and the punctuation that ends a word.
const char kDefaultDelimiters[] = "\t \\\"'`~-=!@#$%^&*()_+[]{}|;:.,<>/?";

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
}

} // namespace

BOOL KRXEditBlockBuffer::IsWholeWordAt(int nOffset, int nLength)
{
    int column = 0;
    const int line = OffsetToLine(nOffset, &column);
    if (line < 0)
        return FALSE;
    const int visible = GetLineLength(line);
    const char* pLine = GetPointer(nOffset - column);
    const CString& delimiters = m_strDelimiters.IsEmpty() ? CString(kDefaultDelimiters)
                                                          : m_strDelimiters;
    const char* pSet = delimiters;
    const int rawEnd = GetRawLineLength(line);
    // strchr also finds the closing NUL of the set, so a NUL byte in the text has to be ruled out
    // separately. The rawEnd test keeps the read inside the line.
    auto isDelimiter = [&](int col) {
        return col < rawEnd && std::strchr(pSet, pLine[col]) != NULL && pLine[col] != '\0';
    };
    // In "foo(bar)" the match "bar" at column 4 has '(' at column 3 and ')' at column 7, so both
    // sides are free. In "foo bar" the same match ends at the visible end, 7 - 3 = 4, and needs no
    // delimiter on the right.
    const BOOL leftFree = column == 0 || isDelimiter(column - 1);
    const BOOL rightFree = column == visible - nLength || isDelimiter(column + nLength);
    return leftFree && rightFree;
}

int KRXEditBlockBuffer::Find(int nStartLine, int nStartCol, int* pFoundLine, int* pFoundCol,
                             const char* pszText, BOOL bDown, BOOL bWrap, BOOL bMatchCase,
                             BOOL bWholeWord, BOOL bRegExp, int nStopLine, int nStopCol)
{
    const int start = PositionToOffset(nStartLine, nStartCol);
    if (start < 0 || !pszText || *pszText == '\0')
        return 0;
    std::unique_ptr<KRXEditRegExp> regExp;
    if (bRegExp) {
        regExp.reset(new KRXEditRegExp);
        // When the engine cannot be created, the pattern is searched for as plain text.
        if (!regExp->Create())
            regExp.reset();
    }

    const int textEnd = GetTextLength();
    int stop = start;
    if (nStopLine != -1) {
        const int lastLine = m_nLineCount - 1;
        // A stop past the end of the text is moved back to it; any other stop that does not exist
        // ends the search with 0.
        if (nStopLine > lastLine ||
            (nStopLine == lastLine && nStopCol > GetRawLineLength(lastLine)))
            stop = textEnd;
        else
            stop = PositionToOffset(nStopLine, nStopCol);
        if (stop < 0)
            return 0;
    }

    int found = -1;
    auto search = [&](int from, int to) {
        if (regExp)
            return FindRegExp(regExp.get(), from, &found, pszText, bMatchCase);
        return FindBetween(from, to, &found, pszText, bDown, bMatchCase, bWholeWord);
    };

    int length = 0;
    // A stop that is not ahead in the search direction, which includes the default of stop equal
    // to start, means going on to the edge of the text and, with bWrap, from the other edge to the
    // stop. Downwards with start 40, stop 10 and 100 bytes of text, that is 40 to 100, then 0 to
    // 10. A stop ahead gives a single span, and bWrap plays no part.
    if (bDown ? start >= stop : start <= stop) {
        if (bDown) {
            if (start < textEnd)
                length = search(start, textEnd);
            if (length == 0 && bWrap && stop > 0)
                length = search(0, stop);
        } else {
            if (start > 0)
                length = search(start, 0);
            if (length == 0 && bWrap && start < textEnd)
                length = search(textEnd, stop);
        }
    } else {
        length = search(start, stop);
    }
    if (length > 0 && pFoundLine && pFoundCol)
        OffsetToPosition(found, pFoundLine, pFoundCol);
    return length;
}

int KRXEditBlockBuffer::FindBetween(int nStart, int nStop, int* pFound, const char* pszText,
                                    BOOL bDown, BOOL bMatchCase, BOOL bWholeWord)
{
    const size_t length = std::strlen(pszText);
    // The test comes before the cast to int, and it keeps the text length minus nLen in the
    // searches below from going negative.
    if (length > (size_t)GetTextLength())
        return 0;
    const int len = (int)length;
    if (!bDown)
        return FindComparingUp(nStart, nStop, pFound, pszText, len, bMatchCase, bWholeWord);
    // An exact search can jump between first bytes with memchr; ignoring case or testing for whole
    // words takes the walk character by character.
    if (bMatchCase && !bWholeWord)
        return FindExactDown(nStart, nStop, pFound, pszText, len);
    return FindComparingDown(nStart, nStop, pFound, pszText, len, bMatchCase, bWholeWord);
}

BOOL KRXEditBlockBuffer::MatchesAt(const char* p, const char* pszText, int nLen,
                                   BOOL bMatchCase) const
{
    // The callers pick p so that nLen bytes of text follow it.
    if (bMatchCase)
        return std::memcmp(p, pszText, (size_t)nLen) == 0;
    // Only bytes that agree without case, or bytes outside ASCII, can start
    // a case-blind match: the run-time comparison is called for those alone.
    const char a = *p, b = *pszText;
    if (AsciiLower(a) != AsciiLower(b) && (unsigned char)a < 0x80 && (unsigned char)b < 0x80)
        return FALSE;
    return _mbsnbicmp((const unsigned char*)p, (const unsigned char*)pszText, (size_t)nLen) == 0;
}

int KRXEditBlockBuffer::FindExactDown(int nStart, int nStop, int* pFound, const char* pszText,
                                      int nLen)
{
    const KRXEditMbcs mb;
    const char* pBase = GetPointer(0);
    const char* pEnd = pBase + GetTextLength();
    // A match may start at nStop itself but has to fit in the text: with 10 bytes of text, 3 to
    // find and a stop of 10, the last candidate is offset 7.
    const char* pLastCandidate = pBase + std::min(nStop, (int)(pEnd - pBase) - nLen);
    const char* pRunStart = NULL;
    const char* p = mb.CharStartAtOrAfter(pBase, pBase + nStart, pEnd, &pRunStart);
    const char* pKnown = p;
    while (p <= pLastCandidate) {
        const char* q =
            (const char*)std::memchr(p, *pszText, (size_t)(pLastCandidate - p + 1));
        if (!q)
            return 0;
        // memchr looks at single bytes, so a hit can be the second byte of a double-byte
        // character. Such a hit is passed over, and the scan goes on one byte later.
        if (std::memcmp(q, pszText, (size_t)nLen) == 0 && mb.IsCharStart(&pKnown, q, pEnd)) {
            *pFound = (int)(q - pBase);
            return nLen;
        }
        p = q + 1;
    }
    return 0;
}

int KRXEditBlockBuffer::FindComparingDown(int nStart, int nStop, int* pFound,
                                          const char* pszText, int nLen, BOOL bMatchCase,
                                          BOOL bWholeWord)
{
    const KRXEditMbcs mb;
    const char* pBase = GetPointer(0);
    const char* pEnd = pBase + GetTextLength();
    const char* pLastCandidate = pBase + std::min(nStop, (int)(pEnd - pBase) - nLen);
    const char* pRunStart = NULL;
    // The walk moves by whole characters, so it needs no IsCharStart test like the one in
    // FindExactDown.
    for (const char* p = mb.CharStartAtOrAfter(pBase, pBase + nStart, pEnd, &pRunStart);
         p <= pLastCandidate; p = mb.Next(p, pEnd)) {
        if (MatchesAt(p, pszText, nLen, bMatchCase) &&
            (!bWholeWord || IsWholeWordAt((int)(p - pBase), nLen))) {
            *pFound = (int)(p - pBase);
            return nLen;
        }
    }
    return 0;
}

int KRXEditBlockBuffer::FindComparingUp(int nStart, int nStop, int* pFound, const char* pszText,
                                        int nLen, BOOL bMatchCase, BOOL bWholeWord)
{
    // A match must end at or before the start: the first candidate is the
    // last character start at least the text's length before it.
    const KRXEditMbcs mb;
    const char* pBase = GetPointer(0);
    const char* pEnd = pBase + GetTextLength();
    const char* pStop = pBase + nStop;
    const char* pRunStart = NULL;
    const char* pStart = mb.CharStartAtOrAfter(pBase, pBase + nStart, pEnd, &pRunStart);
    const char* p = pStart;
    // In single-byte text, with the start at 10 and 3 bytes to find, p steps back to 7. Reaching
    // the stop before there is room means no match.
    while (pStart - p < nLen) {
        if (p <= pStop)
            return 0;
        p = mb.Prev(pBase, p, pEnd, &pRunStart);
    }
    if (p < pStop)
        return 0;
    for (;;) {
        if (MatchesAt(p, pszText, nLen, bMatchCase) &&
            (!bWholeWord || IsWholeWordAt((int)(p - pBase), nLen))) {
            *pFound = (int)(p - pBase);
            return nLen;
        }
        // A candidate at the stop itself has been tried by now, and the stop may be the start of
        // the text, so this test comes before Prev. Stepping over a double-byte character can land
        // before the stop, hence the second test.
        if (p <= pStop)
            return 0;
        p = mb.Prev(pBase, p, pEnd, &pRunStart);
        if (p < pStop)
            return 0;
    }
}

int KRXEditBlockBuffer::FindRegExp(KRXEditRegExp* pRegExp, int nStart, int* pFound,
                                   const char* pszText, BOOL bMatchCase)
{
    pRegExp->SetPattern(pszText);
    pRegExp->SetIgnoreCase(!bMatchCase);
    // The text goes to the engine in pieces, each cut after its last line
    // break where it has one (so "$" sees true line ends), each with the
    // character before it as context. Direction and stop play no part.
    const int kPiece = KRXEditRegExp::MaxPieceBytes;
    const KRXEditMbcs mb;
    const char* pBase = GetPointer(0);
    const char* pEnd = pBase + GetTextLength();
    const char* pRunStart = NULL;
    const char* p = mb.CharStartAtOrAfter(pBase, pBase + nStart, pEnd, &pRunStart);
    while (p < pEnd) {
        const char* pPieceEnd = p + std::min<ptrdiff_t>(kPiece, pEnd - p);
        // The last piece needs no cut. An earlier piece without a terminator ends at the size
        // limit, or one byte sooner where the limit would split a double-byte character.
        if (pPieceEnd < pEnd) {
            const char* pCut = pPieceEnd;
            while (pCut > p && pCut[-1] != m_chTerminator1)
                --pCut;
            if (pCut > p) {
                pPieceEnd = pCut;
            } else {
                pRunStart = NULL;
                if (mb.CharStartAtOrAfter(pBase, pPieceEnd, pEnd, &pRunStart) != pPieceEnd)
                    --pPieceEnd;
            }
        }
        pRunStart = NULL;
        const char* pContext = p > pBase ? mb.Prev(pBase, p, pEnd, &pRunStart) : p;
        int start = 0, length = 0;
        // The bytes handed over begin at pContext, so the start found counts from there: with the
        // context at offset 99, a start of 4 means offset 103.
        if (pRegExp->FindFrom(pContext, (int)(pPieceEnd - pContext), (int)(p - pContext), TRUE,
                              &start, &length)) {
            *pFound = (int)(pContext - pBase) + start;
            return length;
        }
        p = pPieceEnd;
    }
    return 0;
}
