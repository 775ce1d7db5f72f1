// Plain and regular-expression search over the block buffer.
#include "KRXEditBlockBuffer.h"
#include "KRXEditByteScan.h"
#include "KRXEditMbcs.h"
#include "KRXEditRegExp.h"

#include <mbstring.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Tab, space, backslash, double quote and the punctuation that ends a word.
const char kDefaultDelimiters[] = "\t \\\"'`~-=!@#$%^&*()_+[]{}|;:.,<>/?";

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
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
    auto isDelimiter = [&](int col) {
        return col < rawEnd && std::strchr(pSet, pLine[col]) != NULL && pLine[col] != '\0';
    };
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
        if (!regExp->Create())
            regExp.reset();
    }

    const int textEnd = GetTextLength();
    int stop = start;
    if (nStopLine != -1) {
        const int lastLine = m_nLineCount - 1;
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
    if (length > (size_t)GetTextLength())
        return 0;
    const int len = (int)length;
    if (!bDown)
        return FindComparingUp(nStart, nStop, pFound, pszText, len, bMatchCase, bWholeWord);
    return FindComparingDown(nStart, nStop, pFound, pszText, len, bMatchCase, bWholeWord);
}

BOOL KRXEditBlockBuffer::MatchesAt(const char* p, int nAvailable, int nOffset,
                                   const char* pszText, int nLen, BOOL bMatchCase) const
{
    // Only bytes that agree without case, or bytes outside ASCII, can start
    // a case-blind match: the run-time comparison is called for those alone.
    const char a = *p, b = *pszText;
    if (bMatchCase ? a != b
                   : AsciiLower(a) != AsciiLower(b) && (unsigned char)a < 0x80 &&
                         (unsigned char)b < 0x80)
        return FALSE;
    // A candidate near a block's end is compared on a copy of its bytes.
    std::string copy;
    if (nAvailable < nLen) {
        copy.resize((size_t)nLen);
        CopyText(nOffset, nLen, &copy[0]);
        p = copy.data();
    }
    if (bMatchCase)
        return std::memcmp(p, pszText, (size_t)nLen) == 0;
    return _mbsnbicmp((const unsigned char*)p, (const unsigned char*)pszText, (size_t)nLen) == 0;
}

int KRXEditBlockBuffer::CharStartAtOrAfter(const KRXEditMbcs& mb, int nOffset) const
{
    const int b = FindBlock(nOffset, TRUE);
    const KRXEditBufferArray* pBlock = GetAt(b);
    const char* pBase = pBlock->GetData();
    const char* pRunStart = NULL;
    const int start = BlockStart(b);
    return start + (int)(mb.CharStartAtOrAfter(pBase, pBase + (nOffset - start),
                                               pBase + pBlock->GetTextLength(), &pRunStart) -
                         pBase);
}

int KRXEditBlockBuffer::PrevCharStart(const KRXEditMbcs& mb, int nOffset) const
{
    const int b = FindBlock(nOffset - 1, TRUE);
    const KRXEditBufferArray* pBlock = GetAt(b);
    const char* pBase = pBlock->GetData();
    const char* pRunStart = NULL;
    const int start = BlockStart(b);
    return start + (int)(mb.Prev(pBase, pBase + (nOffset - start), pBase + pBlock->GetTextLength(),
                                 &pRunStart) -
                         pBase);
}

template <class SCAN>
int KRXEditBlockBuffer::ScanBlocksDown(const KRXEditMbcs& mb, int nStart, int nLastCandidate,
                                       SCAN scan)
{
    for (int b = FindBlock(nStart, TRUE); b >= 0 && b < GetSize(); ++b) {
        const int start = BlockStart(b);
        if (start > nLastCandidate)
            break;
        const KRXEditBufferArray* pBlock = GetAt(b);
        const char* pBase = pBlock->GetData();
        const int length = pBlock->GetTextLength();
        const char* pEnd = pBase + length;
        const char* pRunStart = NULL;
        const char* pFirst = mb.CharStartAtOrAfter(pBase, pBase + std::max(0, nStart - start),
                                                   pEnd, &pRunStart);
        const char* pLast = pBase + std::min(nLastCandidate - start, length - 1);
        // Offsets in the text of the block's bytes.
        auto offsetOf = [start, pBase](const char* q) { return start + (int)(q - pBase); };
        const char* pFound = scan(pFirst, pLast, pEnd, offsetOf);
        if (pFound)
            return offsetOf(pFound);
    }
    return -1;
}

int KRXEditBlockBuffer::FindComparingDown(int nStart, int nStop, int* pFound,
                                          const char* pszText, int nLen, BOOL bMatchCase,
                                          BOOL bWholeWord)
{
    const KRXEditMbcs mb;
    auto matches = [&](const char* p, const char* pEnd, int nOffset) {
        return MatchesAt(p, (int)(pEnd - p), nOffset, pszText, nLen, bMatchCase) &&
               (!bWholeWord || IsWholeWordAt(nOffset, nLen));
    };
    // The bytes a match can start with, as MatchesAt lets them through: the
    // text's first byte, or either case of it when case is ignored, where a
    // byte from 0x80 up may also start a match; those are found sixteen at a
    // time. A text that starts with a byte from 0x80 up is compared at every
    // character.
    const char first = *pszText;
    const bool bAnyStart = !bMatchCase && (unsigned char)first >= 0x80;
    const char lower = bMatchCase ? first : AsciiLower(first);
    const char upper = bMatchCase ? first : AsciiUpper(first);
    const int found = ScanBlocksDown(
        mb, nStart, std::min(nStop, GetTextLength() - nLen),
        [&](const char* p, const char* pLast, const char* pEnd, auto offsetOf) -> const char* {
            if (bAnyStart) {
                for (; p <= pLast; p = mb.Next(p, pEnd))
                    if (matches(p, pEnd, offsetOf(p)))
                        return p;
                return NULL;
            }
            const char* pKnown = p;
            while (p <= pLast) {
                const int at = KRXEditFindFirstByteOf(p, (int)(pLast - p + 1), lower, upper, !bMatchCase);
                if (at < 0)
                    break;
                const char* q = p + at;
                if (mb.IsCharStart(&pKnown, q, pEnd) && matches(q, pEnd, offsetOf(q)))
                    return q;
                p = q + 1;
            }
            return NULL;
        });
    if (found < 0)
        return 0;
    *pFound = found;
    return nLen;
}

int KRXEditBlockBuffer::FindComparingUp(int nStart, int nStop, int* pFound, const char* pszText,
                                        int nLen, BOOL bMatchCase, BOOL bWholeWord)
{
    // A match must end at or before the start: the first candidate is the
    // last character start at least the text's length before it. The walk
    // goes back one character at a time, from block to block.
    const KRXEditMbcs mb;
    int b = FindBlock(nStart, TRUE);
    const char* pBase = NULL;
    const char* pEnd = NULL;
    const char* pRunStart = NULL;
    int start = 0;
    auto enter = [&](int nBlock) {
        const KRXEditBufferArray* pBlock = GetAt(nBlock);
        pBase = pBlock->GetData();
        pEnd = pBase + pBlock->GetTextLength();
        start = BlockStart(nBlock);
        pRunStart = NULL;
    };
    enter(b);
    const char* p = mb.CharStartAtOrAfter(pBase, pBase + (nStart - start), pEnd, &pRunStart);
    auto offset = [&] { return start + (int)(p - pBase); };
    auto back = [&] {
        if (p == pBase) {
            enter(--b);
            p = pEnd;
        }
        p = mb.Prev(pBase, p, pEnd, &pRunStart);
    };
    const int first = offset();
    while (first - offset() < nLen) {
        if (offset() <= nStop)
            return 0;
        back();
    }
    if (offset() < nStop)
        return 0;
    for (;;) {
        const int at = offset();
        if (MatchesAt(p, (int)(pEnd - p), at, pszText, nLen, bMatchCase) &&
            (!bWholeWord || IsWholeWordAt(at, nLen))) {
            *pFound = at;
            return nLen;
        }
        if (at <= nStop)
            return 0;
        back();
        if (offset() < nStop)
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
    const int end = GetTextLength();
    std::string copy;
    for (int p = CharStartAtOrAfter(mb, nStart); p < end;) {
        int pieceEnd = p + std::min(kPiece, end - p);
        if (pieceEnd < end) {
            int column = 0;
            OffsetToLine(pieceEnd, &column);
            if (pieceEnd - column > p)
                pieceEnd -= column;
            else if (CharStartAtOrAfter(mb, pieceEnd) != pieceEnd)
                --pieceEnd;
        }
        const int context = p > 0 ? PrevCharStart(mb, p) : p;
        const char* pText = NULL;
        if (FindBlock(context, TRUE) == FindBlock(pieceEnd, FALSE)) {
            pText = GetPointer(context);
        } else {
            copy.resize((size_t)(pieceEnd - context));
            CopyText(context, pieceEnd - context, &copy[0]);
            pText = copy.data();
        }
        int start = 0, length = 0;
        if (pRegExp->FindFrom(pText, pieceEnd - context, p - context, TRUE, &start, &length)) {
            *pFound = context + start;
            return length;
        }
        p = pieceEnd;
    }
    return 0;
}
