// Tags that span several lines (block comments): finding where a tag ends,
// and searching ahead of the line being coloured for the comments that
// begin above it, so that a line inside a comment is coloured as such even
// when the comment began far above it.
#include "KRXEdit.h"

#include "KRXEditBlockBuffer.h"
#include "KRXEditByteScan.h"
#include "KRXEditDoubleByte.h"
#include "KRXEditOpenTagScan.h"

#include <algorithm>
#include <cstring>
#include <vector>

KRXEditLineCol* KRXEdit::FindTagEnd(KRXEditLineCol* pOut, KRXEditLineCol start,
                                    KRXEditKeywordInfo* pTag)
{
    const int visible = std::max(0, GetLineLength(start.line));
    if (pTag->m_endTag.IsEmpty()) {
        *pOut = KRXEditLineCol(start.line, visible);
        return pOut;
    }
    // While lines are traced a tag is looked for on its line only; one that
    // does not end there ends beyond it.
    const BOOL onItsLine = !pTag->m_multiLine || m_pTagTrace;
    const KRXEditLineCol stop = onItsLine ? KRXEditLineCol(start.line, visible) : GetEndPosition();
    const KRXEditLineCol notFound =
        pTag->m_multiLine && m_pTagTrace ? KRXEditLineCol(start.line + 1, 0) : stop;
    const BOOL escapes = !pTag->m_multiLine && !pTag->m_escapeChar.IsEmpty();
    const BOOL matchCase = m_pLangConfig->GetMatchCase();
    // An escaped end text is skipped and the search goes on after it, in a
    // loop: a line of thousands of escaped quotes must not deepen the stack.
    KRXEditLineCol from = start;
    for (;;) {
        if (from == stop) {
            *pOut = notFound;
            return pOut;
        }
        KRXEditLineCol found;
        if (!Find(from.line, from.column, &found.line, &found.column, pTag->m_endTag, TRUE, FALSE,
                  matchCase, FALSE, FALSE, stop.line, stop.column)) {
            *pOut = notFound;
            return pOut;
        }
        const KRXEditLineCol after(found.line, found.column + pTag->m_endTag.GetLength());
        if (!escapes || found == from || !EscapesEndText(from, found, pTag->m_escapeChar)) {
            *pOut = after;
            return pOut;
        }
        from = after;
    }
}

BOOL KRXEdit::EscapesEndText(const KRXEditLineCol& from, const KRXEditLineCol& found,
                             const CString& strEscape)
{
    const char* p = NULL;
    CString copy;
    const int length = GetLineText(found.line, &copy, &p);
    if (length < 0)
        return FALSE;
    const int escapeLength = strEscape.GetLength();
    int count = 0;
    int column = found.column;
    // Escapes right before the end text, counted back one character at a
    // time; an odd number escapes it.
    while (column - 1 >= from.column) {
        const int previous = AdjustColumn(found.line, column - 1, FALSE);
        if (previous < from.column || previous + escapeLength > length ||
            memcmp(p + previous, (const char*)strEscape, (size_t)escapeLength) != 0)
            break;
        ++count;
        column = previous;
    }
    return count % 2 == 1;
}

BOOL KRXEdit::FindNextTag(int nLine, int* pColumn, int* pEnd)
{
    const char* p = NULL;
    CString copy;
    const int length = GetLineText(nLine, &copy, &p);
    if (length < 0 || *pColumn < 0 || *pColumn >= length)
        return FALSE;
    const char* pEndOfLine = p + length;
    for (const char* pCur = p + *pColumn; pCur < pEndOfLine;) {
        const char* pTokenEnd = FindTokenEnd(pCur, (int)(pEndOfLine - pCur));
        const int tokenLength = (int)(pTokenEnd - pCur);
        KRXEditKeywordInfo* pTag =
            FindTagAt(nLine, p, pCur, tokenLength, (int)(pEndOfLine - pCur),
                      IKRXEditLangConfig::SingleLineTags);
        if (pTag) {
            const int column = (int)(pCur - p);
            KRXEditLineCol end;
            FindTagEnd(&end, KRXEditLineCol(nLine, column + pTag->m_beginTag.GetLength()), pTag);
            *pColumn = column;
            *pEnd = end.column;
            return TRUE;
        }
        int size = 1;
        GetChar(pCur, pEndOfLine, &size);
        pCur += tokenLength > 0 ? tokenLength : size;
    }
    return FALSE;
}

BOOL KRXEdit::FindTagSpanning(KRXEditLineCol* pPosition, int* pStart, int* pEnd)
{
    if (pPosition->column == 0)
        return FALSE;
    int column = 0;
    for (;;) {
        int end = 0;
        if (!FindNextTag(pPosition->line, &column, &end) || column > pPosition->column)
            return FALSE;
        // The end is the column after the tag's end text: a position there
        // lies after the tag, not inside it.
        if (pPosition->column < end) {
            *pStart = column;
            *pEnd = end;
            return TRUE;
        }
        column = std::max(end, column + 1);
    }
}

int KRXEdit::FirstSpanEndingAtOrAfter(const KRXEditLineCol& pos)
{
    return (int)m_commentSpans.FindFirstEndingAtOrAfter(pos);
}

int KRXEdit::FindSpanReaching(int nLine)
{
    const int i = FirstSpanEndingAtOrAfter(KRXEditLineCol(nLine, 0));
    if (i >= m_commentSpans.GetSize())
        return -1;
    const KRXEditMLComment span = m_commentSpans.Get(i);
    return span.start.line < nLine && nLine <= span.end.line ? i : -1;
}

KRXEditSpanTag KRXEdit::SpanTagOf(const KRXEditKeywordInfo* pTag)
{
    KRXEditSpanTag tag;
    tag.group = pTag->m_colorGroup;
    // A language has a few end texts; each keeps the number it was given.
    const auto known = std::find(m_spanEndTexts.begin(), m_spanEndTexts.end(), pTag->m_endTag);
    tag.endText = (WORD)(known - m_spanEndTexts.begin());
    if (known == m_spanEndTexts.end())
        m_spanEndTexts.push_back(pTag->m_endTag);
    return tag;
}

void KRXEdit::RecordCommentSpan(const KRXEditMLComment& span, const KRXEditSpanTag& tag, bool bClosed)
{
    const int at = FirstSpanEndingAtOrAfter(span.end);
    for (INT_PTR i = at; i < m_commentSpans.GetSize() && m_commentSpans.GetEnd(i) == span.end; ++i)
        if (m_commentSpans.Get(i).start == span.start)
            return;
    // The place is the one the array's sorted insertion gives: before every
    // span that ends where this one ends or later.
    m_commentSpans.Insert(at, span, tag, bClosed);
}

BOOL KRXEdit::EndTextEndsAt(const KRXEditLineCol& end, const CString& strEndText)
{
    const int length = strEndText.GetLength();
    if (length == 0 || end.column < length)
        return FALSE;
    const KRXEditLineCol from(end.line, end.column - length);
    KRXEditLineCol found;
    return Find(from.line, from.column, &found.line, &found.column, strEndText, TRUE, FALSE,
                m_pLangConfig->GetMatchCase(), FALSE, FALSE, end.line, end.column) == length &&
           found == from;
}

BOOL KRXEdit::GetTagTextsToSkipBy(KRXEditKeywordInfoList& tags, std::vector<KRXEditTagTexts>* pTexts)
{
    // The bytes are read block by block, and compared as they are: in a code
    // page with double-byte characters a byte may be the second half of one.
    if (!m_pBlocks || KRXEditMbcs().HasLeadBytes())
        return FALSE;
    pTexts->clear();
    for (POSITION pos = tags.GetHeadPosition(); pos != NULL;) {
        const KRXEditKeywordInfo* pTag = tags.GetNext(pos);
        // An empty begin text is never found.
        if (!pTag->m_beginTag.IsEmpty())
            pTexts->push_back({std::string(pTag->m_beginTag, (size_t)pTag->m_beginTag.GetLength()),
                               std::string(pTag->m_endTag, (size_t)pTag->m_endTag.GetLength())});
    }
    return TRUE;
}

int KRXEdit::SkipLinesClosingTheirTags(int nFrom, int nTo, const std::vector<KRXEditTagTexts>& texts)
{
    const char terminator = m_pBuffer->GetTerminator1();
    for (int line = nFrom; line < nTo;) {
        const char* p = NULL;
        int next = 0;
        const int length = m_pBlocks->GetBlockTail(line, &p, &next);
        if (length <= 0)
            return line;
        const int open = KRXEditFindLineLeavingTagOpen(p, length, terminator, texts);
        if (open >= 0)
            return std::min(nTo, line + KRXEditCountByte(p, open, terminator, NULL));
        line = next;
    }
    return nTo;
}

void KRXEdit::ScanCommentSpans(const KRXEditLineColPair& range)
{
    const int first = range.start.line;
    const int last = range.end.line;
    // A recorded span that the range reaches is found again, with the spans
    // after it, from its first line.
    const int overlapping = FirstSpanEndingAtOrAfter(range.start);
    if (overlapping < m_commentSpans.GetSize() && m_commentSpans.Get(overlapping).start <= range.end) {
        DropCommentSpansFrom(overlapping);
        ComputeLineColors(m_nFirstStaleCommentLine, 0);
    }
    if (last <= first)
        return;
    KRXEditKeywordInfoList tags;
    m_pLangConfig->GetTags(&tags, IKRXEditLangConfig::MultiLineTags);
    const int tagCount = (int)tags.GetCount();
    if (tagCount == 0) {
        m_nFirstStaleCommentLine = std::max(m_nFirstStaleCommentLine, last + 1);
        return;
    }
    // The next begin text of each tag found so far, valid while it lies at
    // or below the line searched from; a tag that does not occur is not
    // searched again for every comment of another tag.
    std::vector<KRXEditLineCol> next(tagCount, KRXEditLineCol(-1, -1));
    const KRXEditLineCol rangeEnd(last, 0);
    std::vector<KRXEditTagTexts> texts;
    const BOOL canSkip = GetTagTextsToSkipBy(tags, &texts);
    while (m_nFirstStaleCommentLine < last) {
        // A line on which no multi-line tag can stay open records no span
        // when it is coloured: such lines are passed over without searching
        // or colouring them. The last line before the range's end is left
        // to the search, whose finds there decide where the stale line ends.
        if (canSkip)
            m_nFirstStaleCommentLine = SkipLinesClosingTheirTags(m_nFirstStaleCommentLine, last - 1, texts);
        const KRXEditLineCol from(m_nFirstStaleCommentLine, 0);
        KRXEditLineCol best = rangeEnd;
        BOOL found = FALSE;
        int index = 0;
        for (POSITION pos = tags.GetHeadPosition(); pos != NULL; ++index) {
            KRXEditKeywordInfo* pTag = tags.GetNext(pos);
            KRXEditLineCol& occurrence = next[index];
            if (occurrence.line < 0 || occurrence < from) {
                occurrence = rangeEnd;
                KRXEditLineCol at = from;
                while (Find(at.line, at.column, &occurrence.line, &occurrence.column,
                            pTag->m_beginTag, TRUE, FALSE, TRUE, FALSE, FALSE, last, 0) > 0) {
                    int tagStart = 0, tagEnd = 0;
                    if (occurrence >= rangeEnd || !FindTagSpanning(&occurrence, &tagStart, &tagEnd))
                        break;
                    // Inside a string or a one-line comment: search on after it.
                    at = KRXEditLineCol(occurrence.line, occurrence.column + 1);
                    occurrence = rangeEnd;
                }
                if (occurrence > rangeEnd)
                    occurrence = rangeEnd;
            }
            if (occurrence < best) {
                best = occurrence;
                found = TRUE;
            }
        }
        if (!found) {
            m_nFirstStaleCommentLine = last + 1;
            break;
        }
        // No comment begins between the stale line and this one.
        m_nFirstStaleCommentLine = best.line;
        ComputeLineColors(best.line, 0);
        m_nFirstStaleCommentLine = std::max(m_nFirstStaleCommentLine, best.line + 1);
    }
}
