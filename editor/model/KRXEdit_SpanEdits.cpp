// Edits that cannot open, close or escape a tag: the comment spans after
// them move with the text instead of being dropped and searched for again.
// Typing near the top of a long text then costs no search down to a view
// far below, and that view is not repainted.
//
// Where every tag byte is a delimiter colouring meets as a token of its own
// (KRXEditCharTable::TagsStandOut), where a tag is and how far it reaches
// depends on the tag bytes of its line alone, in their order: the bytes
// between them only move them. An edit keeps the tags as they are when it
// puts in or takes out no tag byte and does not join two of them, nor bring
// one nearer to or farther from the line's end than the keyword offset can
// tell; in a code page with double-byte characters its bytes and those on
// either side are ASCII, so that no byte after it pairs up anew. An edit
// that puts in or takes out a line break splits or joins lines, which cuts
// or joins the tags that end with their line: it keeps the tags only where
// its lines hold no tag byte at all.
#include "KRXEdit.h"

#include "KRXEditLangConfig.h"

#include <algorithm>

namespace {

// Larger edits drop the spans after them as any other edit.
const int kMostBytesChecked = 4096;

bool IsLineBreakByte(char ch)
{
    return ch == '\n' || ch == '\r';
}

} // namespace

BOOL KRXEdit::HoldsTagByte(const char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (m_charTable.IsTagByte(p[i]))
            return TRUE;
    return FALSE;
}

BOOL KRXEdit::CanKeepTags(const char* p, int n)
{
    if (!m_charTable.TagsStandOut() || n > kMostBytesChecked || HoldsTagByte(p, n))
        return FALSE;
    // A lead byte could take a byte after it as its second one.
    if (m_mbcs.HasLeadBytes() && std::any_of(p, p + n, [](char c) { return (unsigned char)c >= 0x80; }))
        return FALSE;
    return TRUE;
}

BOOL KRXEdit::EdgesKeepTags(const char* pLine, int nLength, int nBefore, int nAfter, int nChange)
{
    const char* pBefore = nBefore > 0 ? pLine + nBefore - 1 : NULL;
    const char* pAfter = nAfter < nLength ? pLine + nAfter : NULL;
    // Two tag bytes brought together, or split, may make or break a tag.
    if (pBefore && pAfter && m_charTable.IsTagByte(*pBefore) && m_charTable.IsTagByte(*pAfter))
        return FALSE;
    if (m_mbcs.HasLeadBytes() && ((pBefore && (unsigned char)*pBefore >= 0x80) ||
                                  (pAfter && (unsigned char)*pAfter >= 0x80)))
        return FALSE;
    // A begin text is a tag only with the keyword offset's bytes after it on
    // its line: none may lie so near the end that the edit moves it across.
    KRXEditLangConfig* pConfig = dynamic_cast<KRXEditLangConfig*>(m_pLangConfig);
    if (!pConfig)
        return FALSE;
    if (pConfig->GetKWOffset() > 0) {
        const int reach = pConfig->GetKWOffset() + m_charTable.GetLongestBegin() + nChange;
        const int from = std::max(0, nLength - reach);
        if (HoldsTagByte(pLine + from, nLength - from))
            return FALSE;
    }
    return TRUE;
}

BOOL KRXEdit::LinesHoldNoTagByte(int nFirst, int nLast)
{
    for (int line = nFirst; line <= nLast; ++line) {
        const char* p = NULL;
        CString copy;
        const int length = GetLineText(line, &copy, &p);
        if (length < 0 || length > kMostBytesChecked || HoldsTagByte(p, length))
            return FALSE;
    }
    return TRUE;
}

BOOL KRXEdit::InsertKeepsTags(const KRXEditLineCol& at, const char* pszText, int nLength)
{
    if (nLength == 0)
        return TRUE;
    if (!pszText || nLength < 0 || !CanKeepTags(pszText, nLength))
        return FALSE;
    const char* pLine = NULL;
    CString copy;
    const int length = GetLineText(at.line, &copy, &pLine);
    // Bytes put in among those that end the line change where it ends.
    if (length < 0 || at.column > length)
        return FALSE;
    if (std::any_of(pszText, pszText + nLength, IsLineBreakByte))
        return LinesHoldNoTagByte(at.line, at.line);
    return EdgesKeepTags(pLine, length, at.column, at.column, nLength);
}

BOOL KRXEdit::DeleteKeepsTags(int nLine1, int nCol1, int nLine2, int nCol2)
{
    if (nLine1 == nLine2 && nCol1 == nCol2)
        return TRUE;
    if (nLine1 != nLine2) {
        const int from = PositionToOffset(nLine1, nCol1);
        const int to = PositionToOffset(nLine2, nCol2);
        return m_charTable.TagsStandOut() && from >= 0 && to >= from && to - from <= kMostBytesChecked &&
               LinesHoldNoTagByte(nLine1, nLine2);
    }
    const char* pLine = NULL;
    CString copy;
    const int length = GetLineText(nLine1, &copy, &pLine);
    if (length < 0 || nCol1 < 0 || nCol2 > length || nCol2 < nCol1)
        return FALSE;
    return CanKeepTags(pLine + nCol1, nCol2 - nCol1) &&
           EdgesKeepTags(pLine, length, nCol1, nCol2, nCol2 - nCol1);
}

void KRXEdit::MoveCommentSpans(const KRXEditLineColPair& range, BOOL bInserted,
                               const KRXEditLineCol& textEnd)
{
    const KRXEditLineCol& start = range.start;
    const bool oneLine = start.line == range.end.line;
    for (INT_PTR i = FirstSpanEndingAtOrAfter(start); i < m_commentSpans.GetSize(); ++i) {
        KRXEditMLComment& span = m_commentSpans[i];
        // Within one line only the spans that begin or end on it move.
        if (oneLine && span.start.line > start.line)
            break;
        // A comment closed right where text comes in ends where it did; one
        // that runs to the end of the text runs to its new end.
        const bool endStays = bInserted && span.end == start && start != textEnd;
        span.start.AdjustForEdit(range, bInserted);
        if (!endStays)
            span.end.AdjustForEdit(range, bInserted);
    }
}

void KRXEdit::MoveStaleCommentLine(const KRXEditLineColPair& range, BOOL bInserted)
{
    // Lines searched before stay searched; lines taken out hold no tag.
    const int lines = range.end.line - range.start.line;
    if (m_nFirstStaleCommentLine <= range.start.line)
        return;
    m_nFirstStaleCommentLine = bInserted ? m_nFirstStaleCommentLine + lines
                                         : std::max(range.start.line + 1, m_nFirstStaleCommentLine - lines);
}
