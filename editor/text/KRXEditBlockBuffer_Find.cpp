// Plain and regular-expression search over the block buffer.
#include "KRXEditBlockBuffer.h"
#include "KRXEditByteScan.h"
#include "KRXEditCaseFold.h"
#include "KRXEditMbcs.h"
#include "KRXEditRegExp.h"
#include "KRXEditRegExpPiece.h"
#include "KRXEditRegExpSearch.h"


#include <algorithm>
#include <bitset>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tab, space, backslash, double quote and the punctuation that ends a word.
const char kDefaultDelimiters[] = "\t \\\"'`~-=!@#$%^&*()_+[]{}|;:.,<>/?";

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

template <class SEARCH>
int KRXEditBlockBuffer::FindRound(int nStartLine, int nStartCol, int* pFoundLine, int* pFoundCol, BOOL bDown,
                                  BOOL bWrap, int nStopLine, int nStopCol, SEARCH search)
{
    const int start = PositionToOffset(nStartLine, nStartCol);
    if (start < 0)
        return 0;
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
    int length = 0;
    if (bDown ? start >= stop : start <= stop) {
        if (bDown) {
            if (start < textEnd)
                length = search(start, textEnd, &found);
            if (length == 0 && bWrap && stop > 0)
                length = search(0, stop, &found);
        } else {
            if (start > 0)
                length = search(start, 0, &found);
            if (length == 0 && bWrap && start < textEnd)
                length = search(textEnd, stop, &found);
        }
    } else {
        length = search(start, stop, &found);
    }
    if (length > 0 && pFoundLine && pFoundCol)
        OffsetToPosition(found, pFoundLine, pFoundCol);
    return length;
}

int KRXEditBlockBuffer::Find(int nStartLine, int nStartCol, int* pFoundLine, int* pFoundCol,
                             const char* pszText, BOOL bDown, BOOL bWrap, BOOL bMatchCase,
                             BOOL bWholeWord, BOOL bRegExp, int nStopLine, int nStopCol)
{
    if (PositionToOffset(nStartLine, nStartCol) < 0 || !pszText || *pszText == '\0')
        return 0;
    // Without the system's engine the pattern is looked for as plain text.
    std::unique_ptr<KRXEditRegExpSearch> regExp;
    if (bRegExp) {
        regExp.reset(new KRXEditRegExpSearch(pszText, bMatchCase));
        if (!regExp->IsAvailable())
            regExp.reset();
    }
    return FindRound(nStartLine, nStartCol, pFoundLine, pFoundCol, bDown, bWrap, nStopLine, nStopCol,
                     [&](int from, int to, int* pFound) {
                         if (regExp)
                             return regExp->FindFrom(*this, from, pFound);
                         return FindBetween(from, to, pFound, pszText, bDown, bMatchCase, bWholeWord);
                     });
}

int KRXEditBlockBuffer::FindRegExp(KRXEditRegExpSearch& search, int nStartLine, int nStartCol, int* pFoundLine,
                                   int* pFoundCol, BOOL bDown, BOOL bWrap, int nStopLine, int nStopCol)
{
    // Forward from where each part of the round begins, as Find searches.
    return FindRound(nStartLine, nStartCol, pFoundLine, pFoundCol, bDown, bWrap, nStopLine, nStopCol,
                     [&](int from, int, int* pFound) { return search.FindFrom(*this, from, pFound); });
}

int KRXEditBlockBuffer::FindEach(int nFrom, int nTo, const char* pszText, BOOL bMatchCase, BOOL bWholeWord,
                                  int nMost, std::vector<int>* pFound)
{
    if (!pszText || *pszText == '\0' || std::strlen(pszText) > (size_t)GetTextLength())
        return 0;
    // The search text is looked at once for all the searches.
    const Needle needle = NeedleFor(pszText, (int)std::strlen(pszText), bMatchCase, bWholeWord);
    int count = 0;
    for (int at = nFrom; count < nMost && at >= 0 && at < nTo; ++count) {
        int found = -1;
        const int length = FindComparingDown(at, nTo, &found, needle);
        if (length <= 0)
            break;
        pFound->push_back(found);
        at = found + length;
    }
    return count;
}

KRXEditBlockBuffer::Needle KRXEditBlockBuffer::NeedleFor(const char* pszText, int nLength, BOOL bMatchCase,
                                                         BOOL bWholeWord)
{
    const KRXEditMbcs mb;
    KRXEditCaseFold* pFold = bMatchCase ? NULL : &CaseFoldOf(mb, pszText, nLength);
    return Needle{pszText, nLength, bMatchCase, bWholeWord, pFold,
                  pFold ? pFold->FirstForms(mb, pszText, nLength) : NULL,
                  mb.HasLeadBytes() && mb.EndsWithLoneLead(pszText, nLength)};
}

KRXEditCaseFold& KRXEditBlockBuffer::CaseFoldOf(const KRXEditMbcs& mb, const char* p, int n)
{
    if (!m_pCaseFold || !m_pCaseFold->IsCurrent())
        m_pCaseFold.reset(new KRXEditCaseFold);
    m_pCaseFold->Learn(mb, p, n);
    return *m_pCaseFold;
}

int KRXEditBlockBuffer::FindBetween(int nStart, int nStop, int* pFound, const char* pszText,
                                    BOOL bDown, BOOL bMatchCase, BOOL bWholeWord)
{
    const size_t length = std::strlen(pszText);
    if (length > (size_t)GetTextLength())
        return 0;
    const Needle needle = NeedleFor(pszText, (int)length, bMatchCase, bWholeWord);
    if (!bDown)
        return FindComparingUp(nStart, nStop, pFound, needle);
    return FindComparingDown(nStart, nStop, pFound, needle);
}

BOOL KRXEditBlockBuffer::CanBeTrailAt(int nOffset) const
{
    return nOffset < GetTextLength() && KRXEditMbcs::CanBeTrail((unsigned char)*GetPointer(nOffset));
}

namespace {

// The n bytes at p and at q hold the same characters without case, each
// compared whole: those of one byte as the run time answered about the
// bytes of q, those of two bytes as it answers about the characters of q,
// one whole character at a time, so that it never takes a lead byte
// standing alone for the first half of a character and reads on past the
// n bytes. Such a lead byte matches only itself.
bool SameCharactersWithoutCase(const KRXEditMbcs& mb, KRXEditCaseFold& fold, const char* p, const char* q, int n)
{
    for (int i = 0; i < n;) {
        const int size = mb.CharSize(p + i, p + n);
        if (size != mb.CharSize(q + i, q + n))
            return false;
        const bool same = size == 2 ? fold.SameTwoBytes(p + i, q + i)
                                    : fold.SameAs((unsigned char)q[i])[(unsigned char)p[i]];
        if (!same)
            return false;
        i += size;
    }
    return true;
}

} // namespace

BOOL KRXEditBlockBuffer::MatchesAt(const KRXEditMbcs& mb, const char* p, int nAvailable,
                                   int nOffset, const Needle& needle)
{
    // The first character turns most candidates away before anything is
    // copied: its first byte, or without case the run time's answers about
    // it (a character of two bytes read whole, and taken only for one of
    // those it answered the same as the text's first character).
    const char* pszText = needle.text;
    const int nLen = needle.length;
    const unsigned char a = *p, b = *pszText;
    if (needle.pFirstForms ? mb.CharSize(p, p + nAvailable) != 2 || !needle.pFirstForms->Has(p)
        : needle.pFold     ? !mb.IsLeadByte(b) && !needle.pFold->SameAs(b)[a]
                           : a != b)
        return FALSE;
    // A candidate near a block's end is compared on a copy of its bytes.
    std::string copy;
    if (nAvailable < nLen) {
        copy.resize((size_t)nLen);
        CopyText(nOffset, nLen, &copy[0]);
        p = copy.data();
    }
    const bool same = needle.pFold ? SameCharactersWithoutCase(mb, *needle.pFold, p, pszText, nLen)
                                   : std::memcmp(p, pszText, (size_t)nLen) == 0;
    // A lead byte alone at the end of the text searched for is a match only
    // where no second byte follows it.
    return same && !(needle.bEndsWithLoneLead && CanBeTrailAt(nOffset + nLen)) &&
           (!needle.bWholeWord || IsWholeWordAt(nOffset, nLen));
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

template <class SCAN>
int KRXEditBlockBuffer::ScanBlocksUp(int nFirstCandidate, int nLastCandidate, SCAN scan)
{
    for (int b = FindBlock(nFirstCandidate, TRUE); b >= 0; --b) {
        const int start = BlockStart(b);
        const KRXEditBufferArray* pBlock = GetAt(b);
        const int length = pBlock->GetTextLength();
        if (start + length <= nLastCandidate)
            break;
        const char* pBase = pBlock->GetData();
        // Every block but the last ends with a line terminator, a character
        // of its own: the highest candidate of each is a character start.
        const char* pHigh = pBase + std::min(nFirstCandidate - start, length - 1);
        const char* pLow = pBase + std::max(0, nLastCandidate - start);
        auto offsetOf = [start, pBase](const char* q) { return start + (int)(q - pBase); };
        const char* pFound = scan(pLow, pHigh, pBase, pBase + length, offsetOf);
        if (pFound)
            return offsetOf(pFound);
    }
    return -1;
}

namespace {

// The bytes a match can start with, as MatchesAt lets them through, found
// sixteen at a time: the text's first byte and, without case, the bytes
// the run time's comparison lets a character the same as the first one
// start with (a letter's other case; in some code pages and locales a
// letter from 0x80 up, for which every byte from 0x80 up is taken). Where
// more bytes below 0x80 can start a match than the scan tells apart,
// every character is compared.
struct FirstBytes
{
    FirstBytes(const KRXEditMbcs& mb, const char* pszText, int nLength, const KRXEditCaseFold* pFold)
        : bAnyStart(false), first(*pszText), other(*pszText), bHigh(false)
    {
        if (!pFold)
            return;
        const std::bitset<256>& starts = pFold->StartsOf(mb, pszText, nLength);
        for (int c = 0; c < 256; ++c) {
            if (!starts[(size_t)c] || c == (unsigned char)first)
                continue;
            if (other == first)
                other = (char)c;
            else if (c >= 0x80)
                bHigh = true;
            else
                bAnyStart = true;
        }
    }
    bool bAnyStart;
    char first;
    char other;
    bool bHigh;
};

} // namespace

int KRXEditBlockBuffer::FindComparingDown(int nStart, int nStop, int* pFound, const Needle& needle)
{
    const KRXEditMbcs mb;
    const FirstBytes firstBytes(mb, needle.text, needle.length, needle.pFold);
    const int found = ScanBlocksDown(
        mb, nStart, std::min(nStop, GetTextLength() - needle.length),
        [&](const char* p, const char* pLast, const char* pEnd, auto offsetOf) -> const char* {
            if (firstBytes.bAnyStart) {
                for (; p <= pLast; p = mb.Next(p, pEnd))
                    if (MatchesAt(mb, p, (int)(pEnd - p), offsetOf(p), needle))
                        return p;
                return NULL;
            }
            const char* pKnown = p;
            while (p <= pLast) {
                const int at = KRXEditFindFirstByteOf(p, (int)(pLast - p + 1), firstBytes.first,
                                                      firstBytes.other, firstBytes.bHigh);
                if (at < 0)
                    break;
                const char* q = p + at;
                if (mb.IsCharStart(&pKnown, q, pEnd) &&
                    MatchesAt(mb, q, (int)(pEnd - q), offsetOf(q), needle))
                    return q;
                p = q + 1;
            }
            return NULL;
        });
    if (found < 0)
        return 0;
    *pFound = found;
    return needle.length;
}

int KRXEditBlockBuffer::FindComparingUp(int nStart, int nStop, int* pFound, const Needle& needle)
{
    // A match must end at or before the start: the first candidate is the
    // last character start at least the text's length before it. The
    // candidates are then the character starts from there down to the stop.
    const KRXEditMbcs mb;
    const int latest = CharStartAtOrAfter(mb, nStart) - needle.length;
    if (latest < 0)
        return 0;
    const int first = CharStartAtOrAfter(mb, latest) == latest ? latest : latest - 1;
    if (first < nStop)
        return 0;
    const FirstBytes firstBytes(mb, needle.text, needle.length, needle.pFold);
    const int found = ScanBlocksUp(
        first, nStop,
        [&](const char* pLow, const char* pHigh, const char* pBase, const char* pEnd,
            auto offsetOf) -> const char* {
            const char* pRunStart = NULL;
            if (firstBytes.bAnyStart) {
                for (const char* p = pHigh;;) {
                    if (MatchesAt(mb, p, (int)(pEnd - p), offsetOf(p), needle))
                        return p;
                    if (p <= pLow)
                        return NULL;
                    p = mb.Prev(pBase, p, pEnd, &pRunStart);
                    if (p < pLow)
                        return NULL;
                }
            }
            for (int n = (int)(pHigh - pLow) + 1; n > 0;) {
                const int at = KRXEditFindLastByteOf(pLow, n, firstBytes.first, firstBytes.other,
                                                     firstBytes.bHigh);
                if (at < 0)
                    break;
                const char* q = pLow + at;
                if (mb.CharStartAtOrAfter(pBase, q, pEnd, &pRunStart) == q &&
                    MatchesAt(mb, q, (int)(pEnd - q), offsetOf(q), needle))
                    return q;
                n = at;
            }
            return NULL;
        });
    if (found < 0)
        return 0;
    *pFound = found;
    return needle.length;
}

BOOL KRXEditBlockBuffer::GetRegExpPiece(int nFrom, KRXEditRegExpPiece* pPiece)
{
    // Each piece is cut after its last line break where it has one (so "$"
    // sees true line ends). A piece that starts inside a line goes with the
    // character before it as context, for "^" and word boundaries; one that
    // starts a line needs none, and the engine searches it faster without.
    const int end = GetTextLength();
    const KRXEditMbcs mb;
    const int p = CharStartAtOrAfter(mb, std::max(nFrom, 0));
    if (p >= end)
        return FALSE;
    int pieceEnd = p + std::min((int)KRXEditRegExp::MaxPieceBytes, end - p);
    if (pieceEnd < end) {
        int column = 0;
        OffsetToLine(pieceEnd, &column);
        if (pieceEnd - column > p)
            pieceEnd -= column;
        else if (CharStartAtOrAfter(mb, pieceEnd) != pieceEnd)
            --pieceEnd;
    }
    pPiece->start = p;
    pPiece->context = p > 0 && *GetPointer(p - 1) != '\n' ? PrevCharStart(mb, p) : p;
    pPiece->end = pieceEnd;
    return TRUE;
}

void KRXEditBlockBuffer::GetRuns(int nFrom, int nTo, std::vector<KRXEditByteRun>* pRuns)
{
    pRuns->clear();
    for (int at = nFrom; at < nTo;) {
        const int b = FindBlock(at, TRUE);
        const KRXEditBufferArray* pBlock = GetAt(b);
        const int inBlock = at - BlockStart(b);
        const int n = std::min(nTo - at, pBlock->GetTextLength() - inBlock);
        pRuns->push_back(KRXEditByteRun{pBlock->GetData() + inBlock, n});
        at += n;
    }
}
