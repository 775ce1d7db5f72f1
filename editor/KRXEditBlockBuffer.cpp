/*
 * Stores a text as bytes in heap blocks that end in a NUL, and translates between line and column
 * positions and byte offsets. An edit turns its position into an offset, changes the bytes of one
 * block, then adjusts the line count and discards what it made outdated. Line starts, visible
 * lengths and block starts are worked out again when a later query needs them, so even lookups can
 * change cached state. Clear has to run before the first insertion, because it creates the first
 * block and line.
 */
#include "KRXEditBlockBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

const int kBlockGrowth = 64000;
const int kLineTableGrowth = 1000;
const int kMaxBlockSize = 256000;
// Offsets are 32-bit: the text, its NUL and one spare byte of capacity must
// stay addressable.
const int kMaxTextLength = INT_MAX - 2;

// Capacity doubles, so that building a large text by appending costs linear
// time (each byte is copied about once more) and an edit after a load
// rarely regrows.
INT_PTR GrowthStep(INT_PTR nSize, INT_PTR nMinimum)
{
    // The step is at least the current size, cut so that size plus step stays within INT_MAX. With
    // a minimum of 64000, a size of 10000 gives 64000 and a size of 100000 gives 100000.
    INT_PTR step = std::max(nMinimum, nSize);
    return std::max<INT_PTR>(1, std::min<INT_PTR>(step, (INT_PTR)INT_MAX - nSize));
}

} // namespace

KRXEditBlockBuffer::KRXEditBlockBuffer()
    : m_nLinesIndexed(0), m_nFirstStaleBlock(1), m_nMaxBlockSize(kMaxBlockSize), m_nLineCount(0),
      m_nExpectedLines(0),
      m_chTerminator1('\n'), m_chTerminator2('\r')
{
}

KRXEditBlockBuffer::~KRXEditBlockBuffer()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
}

// An empty text is one block with just its NUL and one line at offset 0. The default terminators
// come back too, so different ones have to be set after this call.
BOOL KRXEditBlockBuffer::Clear()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
    SetSize(0, 25);

    KRXEditBufferArray* pBlock = new KRXEditBufferArray;
    pBlock->SetSize(1, kBlockGrowth);
    pBlock->ElementAt(0) = '\0';
    Add(pBlock);

    m_nMaxBlockSize = kMaxBlockSize;
    m_lineTable.RemoveAll();
    m_lineTable.SetSize(1, kLineTableGrowth);
    m_lineTable[0] = _LineInfo();

    m_chTerminator1 = '\n';
    m_chTerminator2 = '\r';
    m_nLinesIndexed = 1;
    m_nFirstStaleBlock = 1;
    m_nLineCount = 1;
    return TRUE;
}

KRXEditBufferArray*& KRXEditBlockBuffer::GetBlockRef(INT_PTR nIndex)
{
    GetBlock(nIndex);
    return ElementAt(nIndex);
}

KRXEditBufferArray* KRXEditBlockBuffer::GetBlock(INT_PTR nIndex) const
{
    // A block's NUL takes no room in the text: after a first block of 6 bytes the second starts at
    // 5. Starts before m_nFirstStaleBlock are already right, and the loop goes no further than
    // nIndex.
    while (nIndex >= m_nFirstStaleBlock && m_nFirstStaleBlock < GetSize()) {
        const KRXEditBufferArray* pPrev = GetAt(m_nFirstStaleBlock - 1);
        GetAt(m_nFirstStaleBlock)->m_nStart = pPrev->m_nStart + (int)pPrev->GetSize() - 1;
        ++m_nFirstStaleBlock;
    }
    return GetAt(nIndex);
}

int KRXEditBlockBuffer::FindBlock(int nOffset, BOOL bPreferNext) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const KRXEditBufferArray* pBlock = GetBlock(i);
        const int last = pBlock->m_nStart + (int)pBlock->GetSize() - 1;
        if (pBlock->m_nStart <= nOffset && nOffset <= last) {
            // The NUL of one block shares its offset with the first byte of the next. With blocks
            // of 6 and 4 bytes, offset 5 is in both; offset 8, the last NUL, has no next block to
            // go to.
            if (bPreferNext && nOffset == last && i + 1 < GetSize())
                return (int)i + 1;
            return (int)i;
        }
    }
    return -1;
}

void KRXEditBlockBuffer::SetFirstStaleBlock(int nIndex)
{
    // Block 0 has no predecessor to take its start from, so recomputing begins at 1 at the
    // earliest.
    m_nFirstStaleBlock = nIndex == 0 ? 1 : nIndex;
}

const char* KRXEditBlockBuffer::GetPointer(int nOffset) const
{
    const int b = FindBlock(nOffset, TRUE);
    if (b < 0)
        return NULL;
    const KRXEditBufferArray* pBlock = GetBlock(b);
    return pBlock->GetData() + (nOffset - pBlock->m_nStart);
}

void KRXEditBlockBuffer::Reserve(int nBytes, int nLines)
{
    if (GetSize() == 0)
        return;
    KRXEditBufferArray* pLast = GetBlock(GetSize() - 1);
    const INT_PTR wanted = pLast->GetSize() + (INT_PTR)std::max(nBytes, 0);
    if (wanted <= (INT_PTR)kMaxTextLength)
        pLast->Reserve(wanted);
    m_nExpectedLines = m_nLineCount + std::max(nLines, 0);
}

int KRXEditBlockBuffer::GetTextLength() const
{
    if (GetSize() == 0)
        return 0;
    const KRXEditBufferArray* pLast = GetBlock(GetSize() - 1);
    return pLast->m_nStart + (int)pLast->GetSize() - 1;
}

int KRXEditBlockBuffer::CountLineBreaks(const char* p, int n, int* pTail) const
{
    int count = 0;
    const char* pAfterLast = p;
    const char* pEnd = p + n;
    // For "ab\ncd\ne" with '\n' as the terminator the count is 2 and the tail is 1, the byte at
    // offset 6.
    for (const char* q = p; q < pEnd;) {
        const char* pBreak = (const char*)std::memchr(q, m_chTerminator1, (size_t)(pEnd - q));
        if (!pBreak)
            break;
        ++count;
        q = pAfterLast = pBreak + 1;
    }
    if (pTail)
        *pTail = (int)(pEnd - pAfterLast);
    return count;
}

BOOL KRXEditBlockBuffer::IndexLinesThrough(int nLine)
{
    ExtendLineIndex(nLine, -1);
    return nLine < m_nLinesIndexed;
}

void KRXEditBlockBuffer::ExtendLineIndex(int nLine, int nOffset)
{
    if (m_nLineCount == 0)
        return;
    if (m_nLinesIndexed == 0)
        m_nLinesIndexed = 1;
    // The line terminator is searched byte by byte: it is never the second
    // byte of a double-byte character.
    const int textLength = GetTextLength();
    const char* pText = GetPointer(0);
    _LineInfo* pTable = m_lineTable.GetData();
    while (m_nLinesIndexed < m_nLineCount &&
           (m_nLinesIndexed <= nLine || pTable[m_nLinesIndexed - 1].offset <= nOffset)) {
        const int from = pTable[m_nLinesIndexed - 1].offset;
        const char* pBreak =
            (const char*)std::memchr(pText + from, m_chTerminator1, (size_t)(textLength - from));
        if (!pBreak)
            return;
        pTable[m_nLinesIndexed].offset = (int)(pBreak - pText) + 1;
        pTable[m_nLinesIndexed].length = -1;
        ++m_nLinesIndexed;
    }
}

void KRXEditBlockBuffer::InvalidateFrom(int nLine)
{
    m_nLinesIndexed = std::max(1, std::min(m_nLinesIndexed, nLine));
    if (nLine < m_lineTable.GetSize())
        m_lineTable[nLine].length = -1;
}

void KRXEditBlockBuffer::ResizeLineTable()
{
    // After Reserve the table grows to the expected count in one step: 500 lines now and 3000
    // expected give a step of 2500. Once the expected count is passed, the difference is negative
    // and has no effect.
    const int toExpected = m_nExpectedLines - m_nLineCount;
    m_lineTable.SetSize(m_nLineCount,
                        GrowthStep(m_nLineCount, std::max(kLineTableGrowth, toExpected)));
}

int KRXEditBlockBuffer::PositionToOffset(int nLine, int nColumn)
{
    if (nLine < 0 || nColumn < 0 || !IndexLinesThrough(nLine))
        return -1;
    const int start = m_lineTable[nLine].offset;
    if (nColumn > 0 && nColumn > GetRawLineLength(nLine))
        return -1;
    return start + nColumn;
}

int KRXEditBlockBuffer::GetRawLineLength(int nLine)
{
    if (nLine < 0 || !IndexLinesThrough(nLine))
        return -1;
    const int start = m_lineTable[nLine].offset;
    if (nLine == m_nLineCount - 1)
        return GetTextLength() - start;
    if (!IndexLinesThrough(nLine + 1))
        return -1;
    return m_lineTable[nLine + 1].offset - start;
}

int KRXEditBlockBuffer::GetLineLength(int nLine)
{
    const int raw = GetRawLineLength(nLine);
    if (raw < 0)
        return -1;
    _LineInfo& info = m_lineTable[nLine];
    if (info.length != -1)
        return info.length;
    const char* pLine = GetPointer(info.offset);
    int length = raw;
    // The length is cut at the line's terminator, then at the first m_chTerminator2 in what is
    // left: "ab\r\n" has 4 raw bytes, 3 before '\n' and 2 before '\r'. A second terminator of '\0'
    // turns the second cut off.
    const char* pBreak = (const char*)std::memchr(pLine, m_chTerminator1, (size_t)raw);
    if (pBreak)
        length = (int)(pBreak - pLine);
    if (m_chTerminator2 != '\0') {
        pBreak = (const char*)std::memchr(pLine, m_chTerminator2, (size_t)length);
        if (pBreak)
            length = (int)(pBreak - pLine);
    }
    info.length = length;
    return length;
}

int KRXEditBlockBuffer::OffsetToLine(int nOffset, int* pColumn)
{
    if (GetSize() == 0 || nOffset < 0 || nOffset > GetTextLength())
        return -1;
    if (m_nLineCount == 1) {
        *pColumn = nOffset;
        return 0;
    }
    // Index forward until a line starts after the offset (or every line is known).
    ExtendLineIndex(0, nOffset);
    const _LineInfo* pBegin = m_lineTable.GetData();
    const _LineInfo* pEnd = pBegin + m_nLinesIndexed;
    const _LineInfo* pAfter = std::upper_bound(
        pBegin, pEnd, nOffset, [](int offset, const _LineInfo& info) { return offset < info.offset; });
    const int line = (int)(pAfter - pBegin) - 1;
    *pColumn = nOffset - pBegin[line].offset;
    return line;
}

BOOL KRXEditBlockBuffer::OffsetToPosition(int nOffset, int* pLine, int* pColumn)
{
    int column = 0;
    const int line = OffsetToLine(nOffset, &column);
    if (line < 0)
        return FALSE;
    *pLine = line;
    *pColumn = column;
    return TRUE;
}

KRXEditLineCol KRXEditBlockBuffer::CanonicalPosition(int nOffset)
{
    KRXEditLineCol pos;
    OffsetToPosition(nOffset, &pos.line, &pos.column);
    return pos;
}

void KRXEditBlockBuffer::SetTerminator1(char ch)
{
    if (ch == m_chTerminator1)
        return;
    m_chTerminator1 = ch;
    if (GetSize() == 0)
        return;
    // The line count follows the bytes that now end lines.
    m_nLineCount = CountLineBreaks(GetPointer(0), GetTextLength(), NULL) + 1;
    ResizeLineTable();
    InvalidateFrom(0);
}

void KRXEditBlockBuffer::SetTerminator2(char ch)
{
    if (ch == m_chTerminator2)
        return;
    m_chTerminator2 = ch;
    // Every cached visible length is measured again.
    if (GetSize() != 0)
        InvalidateFrom(0);
}

BOOL KRXEditBlockBuffer::InsertText(KRXEditLineColPair* pRange, const char* pszText, int nLength)
{
    if (!pRange || !InsertBytes(pRange, pszText, nLength))
        return FALSE;
    return pRange->IsNormalized();
}

BOOL KRXEditBlockBuffer::InsertBytes(KRXEditLineColPair* pRange, const char* pszText, int nLength)
{
    const int off = PositionToOffset(pRange->start.line, pRange->start.column);
    if (off < 0 || nLength < -1 || (!pszText && nLength != 0))
        return FALSE;
    const size_t length = nLength == -1 ? std::strlen(pszText) : (size_t)nLength;
    // The position just after a line's terminator is the next line's start.
    pRange->start = CanonicalPosition(off);
    if (length == 0) {
        pRange->end = pRange->start;
        return TRUE;
    }
    const int textLength = GetTextLength();
    if (length > (size_t)(kMaxTextLength - textLength))
        return FALSE;
    const int len = (int)length;

    const int b = FindBlock(off, TRUE);
    KRXEditBufferArray* pBlock = GetBlock(b);
    const int at = off - pBlock->m_nStart;
    const int oldSize = (int)pBlock->GetSize();
    // Growing the block may move it: text taken from the buffer itself is
    // copied out first.
    std::string ownCopy;
    const char* pOldData = pBlock->GetData();
    if (pszText >= pOldData && pszText < pOldData + oldSize) {
        ownCopy.assign(pszText, length);
        pszText = ownCopy.data();
    }
    pBlock->SetSize(oldSize + len, GrowthStep(oldSize + len, kBlockGrowth));
    char* pData = pBlock->GetData();
    // The tail moves together with its NUL: inserting "XY" at 1 in "abc" moves 3 bytes from 1 to 3
    // and gives "aXYbc".
    std::memmove(pData + at + len, pData + at, (size_t)(oldSize - at));
    std::memcpy(pData + at, pszText, length);

    int tail = 0;
    const int breaks = CountLineBreaks(pszText, len, &tail);
    if (breaks > 0) {
        m_nLineCount += breaks;
        ResizeLineTable();
    }
    InvalidateFrom(pRange->start.line);
    pRange->end = KRXEditLineCol(pRange->start.line + breaks,
                                 breaks > 0 ? tail : pRange->start.column + len);
    SetFirstStaleBlock(b);
    return TRUE;
}

BOOL KRXEditBlockBuffer::DeleteText(KRXEditLineColPair* pRange)
{
    if (!pRange)
        return FALSE;
    int s = 0, e = 0;
    if (!RangeOffsets(pRange->start.line, pRange->start.column, pRange->end.line,
                      pRange->end.column, &s, &e))
        return FALSE;
    // The caller may give the ends in either order. They come back sorted, as positions in the
    // text before the deletion.
    pRange->start = CanonicalPosition(s);
    pRange->end = CanonicalPosition(e);
    if (s == e)
        return TRUE;

    const int b = FindBlock(s, FALSE);
    KRXEditBufferArray* pBlock = GetBlock(b);
    // The line count follows the terminators actually removed.
    const int removedBreaks = CountLineBreaks(GetPointer(s), e - s, NULL);
    pBlock->RemoveAt(s - pBlock->m_nStart, e - s);
    // A block left with just its NUL is dropped unless it is the only one, because an empty text
    // still needs a block.
    if (pBlock->GetSize() == 1 && (b > 0 || GetSize() > 1)) {
        delete pBlock;
        RemoveAt(b);
    }
    SetFirstStaleBlock(b);
    m_nLineCount -= removedBreaks;
    ResizeLineTable();
    InvalidateFrom(pRange->start.line);
    return TRUE;
}

BOOL KRXEditBlockBuffer::RangeOffsets(int nLine1, int nCol1, int nLine2, int nCol2, int* pStart,
                                      int* pEnd)
{
    const int a = PositionToOffset(nLine1, nCol1);
    const int z = PositionToOffset(nLine2, nCol2);
    if (a < 0 || z < 0)
        return FALSE;
    *pStart = std::min(a, z);
    *pEnd = std::max(a, z);
    return TRUE;
}

BOOL KRXEditBlockBuffer::GetText(CString* pText, int nLine1, int nCol1, int nLine2, int nCol2)
{
    const char* p = NULL;
    const int n = GetTextPointer(&p, nLine1, nCol1, nLine2, nCol2);
    // An empty range succeeds with length 0, so the pointer, not the length, tells failure.
    if (!p)
        return FALSE;
    *pText = CString(p, n);
    return TRUE;
}

int KRXEditBlockBuffer::GetTextPointer(const char** ppText, int nLine1, int nCol1, int nLine2,
                                       int nCol2)
{
    *ppText = NULL;
    int s = 0, e = 0;
    // Without an end the range runs to the start of the next line, terminator included, or to the
    // end of the text on the last line.
    if (nLine2 == -1 || nCol2 == -1) {
        s = PositionToOffset(nLine1, nCol1);
        if (s < 0)
            return 0;
        e = nLine1 + 1 < m_nLineCount ? PositionToOffset(nLine1 + 1, 0) : GetTextLength();
    } else if (!RangeOffsets(nLine1, nCol1, nLine2, nCol2, &s, &e)) {
        return 0;
    }
    // The end prefers the earlier block, so a range that stops on a block boundary still counts as
    // one block. An empty range there gets two different blocks, hence the test of s != e.
    if (FindBlock(s, TRUE) != FindBlock(e, FALSE) && s != e)
        return -1;
    *ppText = GetPointer(s);
    return e - s;
}
