// The comment spans after an edit: they move with the text instead of being
// dropped and searched for again whenever the edit leaves the tag open
// after its lines as it was. Typing near the top of a long text then costs
// no search down to a view far below, and that view is not repainted.
//
// The shortcut first: where every tag byte is a delimiter colouring meets as
// a token of its own (KRXEditCharTable::TagsStandOut), where a tag is and
// how far it reaches depends on the tag bytes of its line alone, in their
// order: the bytes between them only move them. An edit keeps the tags as
// they are when it puts in or takes out no tag byte and does not join two of
// them, nor bring one nearer to or farther from the line's end than the
// keyword offset can tell; in a code page with double-byte characters its
// bytes and those on either side are ASCII, so that no byte after it pairs
// up anew. An edit that puts in or takes out a line break splits or joins
// lines, which cuts or joins the tags that end with their line: it keeps the
// tags only where its lines hold no tag byte at all. The rule reads the line
// as the edit finds it; Replace All asks it for all its replacements on a
// line at once (KRXEdit_SpliceSpans.cpp), those that follow on directly as
// one edit between the same two bytes.
//
// Any other edit has its lines coloured again, from the tag open at the
// start of the first (TraceTags): a line's colouring depends on nothing of
// the lines around it but that tag. When the tag left open after the last
// edited line is the one that was open there before, the spans below stay
// as they are and the spans of the edited lines are put in their place;
// otherwise every span from the edit on is found again. That needs the
// spans of every line down to the edited ones to be known; when they are
// not, none below them are, and there is nothing to keep.
#include "KRXEdit.h"

#include "KRXEditLangConfig.h"

#include <ScopedValue.h>

#include <algorithm>
#include <new>

using skarven::foundation::CScopedValue_T;

namespace {

// Larger edits drop the spans after them as any other edit.
const int kMostBytesChecked = 4096;
// The most bytes an insertion puts in whose lines are followed again: a
// larger one (a paste of hundreds of lines) drops the spans after it, so
// that a text with one view is not coloured through for a view that may
// not be there.
const int kMostBytesTraced = 64 * 1024;

} // namespace

BOOL KRXEdit::HoldsTagByte(const char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (m_charTable.IsTagByte(p[i]))
            return TRUE;
    return FALSE;
}

BOOL KRXEdit::HoldsLineBreak(const char* p, int n)
{
    return std::any_of(p, p + n, [](char c) { return c == '\n' || c == '\r'; });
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

KRXEdit::LineEditsCheck::LineEditsCheck(KRXEdit& edit)
    : m_edit(edit), m_nKWOffset(-1), m_pLine(NULL), m_nLength(0), m_nFrom(-1), m_nTo(-1), m_nTakenOut(0),
      m_nPutIn(0)
{
    // A begin text is a tag only with the keyword offset's bytes after it on
    // its line.
    if (KRXEditLangConfig* pConfig = dynamic_cast<KRXEditLangConfig*>(edit.m_pLangConfig))
        m_nKWOffset = pConfig->GetKWOffset();
}

void KRXEdit::LineEditsCheck::StartLine(const char* pLine, int nLength)
{
    m_pLine = pLine;
    m_nLength = nLength;
    m_nFrom = m_nTo = -1;
    m_nTakenOut = m_nPutIn = 0;
}

BOOL KRXEdit::LineEditsCheck::Add(int nFrom, int nTo, int nPutIn)
{
    // Bytes put in among those that end the line change where it ends.
    if (m_nKWOffset < 0 || nFrom < std::max(0, m_nTo) || nTo < nFrom || nTo > m_nLength ||
        !m_edit.CanKeepTags(m_pLine + nFrom, nTo - nFrom))
        return FALSE;
    m_nTakenOut += nTo - nFrom;
    m_nPutIn += nPutIn;
    // Edits that follow on directly stand between the same two bytes.
    if (nFrom == m_nTo && m_nFrom >= 0) {
        m_nTo = nTo;
        return TRUE;
    }
    const BOOL bEdges = m_nFrom < 0 || EdgesKeepTags();
    m_nFrom = nFrom;
    m_nTo = nTo;
    return bEdges;
}

BOOL KRXEdit::LineEditsCheck::FinishLine()
{
    if (m_nFrom < 0)
        return TRUE;
    if (!EdgesKeepTags())
        return FALSE;
    // No begin text may lie so near the end that the edits move it across
    // the keyword offset: a byte before them moves by at most the bytes
    // they take out or those they put in, whichever are more.
    if (m_nKWOffset > 0) {
        const int reach = m_nKWOffset + m_edit.m_charTable.GetLongestBegin() + std::max(m_nTakenOut, m_nPutIn);
        const int from = std::max(0, m_nLength - reach);
        if (m_edit.HoldsTagByte(m_pLine + from, m_nLength - from))
            return FALSE;
    }
    return TRUE;
}

BOOL KRXEdit::LineEditsCheck::EdgesKeepTags() const
{
    const char* pBefore = m_nFrom > 0 ? m_pLine + m_nFrom - 1 : NULL;
    const char* pAfter = m_nTo < m_nLength ? m_pLine + m_nTo : NULL;
    // Two tag bytes brought together, or split, may make or break a tag.
    if (pBefore && pAfter && m_edit.m_charTable.IsTagByte(*pBefore) && m_edit.m_charTable.IsTagByte(*pAfter))
        return FALSE;
    return !m_edit.m_mbcs.HasLeadBytes() ||
           !((pBefore && (unsigned char)*pBefore >= 0x80) || (pAfter && (unsigned char)*pAfter >= 0x80));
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

BOOL KRXEdit::BreakKeepsTags(int nFirstLine, int nLastLine, int nTakenOut)
{
    return m_charTable.TagsStandOut() && nTakenOut <= kMostBytesChecked && LinesHoldNoTagByte(nFirstLine, nLastLine);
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
    if (HoldsLineBreak(pszText, nLength))
        return BreakKeepsTags(at.line, at.line, 0);
    LineEditsCheck check(*this);
    check.StartLine(pLine, length);
    return check.Add(at.column, at.column, nLength) && check.FinishLine();
}

BOOL KRXEdit::DeleteKeepsTags(int nLine1, int nCol1, int nLine2, int nCol2)
{
    if (nLine1 == nLine2 && nCol1 == nCol2)
        return TRUE;
    if (nLine1 != nLine2) {
        const int from = PositionToOffset(nLine1, nCol1);
        const int to = PositionToOffset(nLine2, nCol2);
        return from >= 0 && to >= from && BreakKeepsTags(nLine1, nLine2, to - from);
    }
    const char* pLine = NULL;
    CString copy;
    const int length = GetLineText(nLine1, &copy, &pLine);
    if (length < 0)
        return FALSE;
    LineEditsCheck check(*this);
    check.StartLine(pLine, length);
    return check.Add(nCol1, nCol2, 0) && check.FinishLine();
}

void KRXEdit::MoveCommentSpans(const KRXEditLineColPair& range, BOOL bInserted)
{
    const KRXEditLineCol& start = range.start;
    // The spans that begin on the lines the edit touched, or reach into
    // them, follow it byte by byte; those below only move by the lines put
    // in or taken out.
    const int lastLine = bInserted ? start.line : range.end.line;
    INT_PTR i = FirstSpanEndingAtOrAfter(start);
    for (; i < m_commentSpans.GetSize(); ++i) {
        KRXEditMLComment span = m_commentSpans.Get(i);
        if (span.start.line > lastLine)
            break;
        // A comment closed right where text comes in ends where it did, also
        // at the end of the text; one that runs off the text runs to its new
        // end.
        const bool endStays = bInserted && span.end == start && m_commentSpans.IsClosed(i);
        span.start.AdjustForEdit(range, bInserted);
        if (!endStays)
            span.end.AdjustForEdit(range, bInserted);
        m_commentSpans.Set(i, span);
    }
    const int lines = range.end.line - start.line;
    m_commentSpans.MoveLines(i, bInserted ? lines : -lines);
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

KRXEditSpanEditPlan KRXEdit::PlanSpanEdit(const KRXEditLineColPair& range, BOOL bKeepsTags, int nInserted)
{
    KRXEditSpanEditPlan plan;
    plan.firstLine = range.start.line;
    plan.lastLine = range.end.line;
    plan.traceable = m_pLangConfig && m_charTable.TagTextsStayOnALine() && nInserted <= kMostBytesTraced &&
                     m_nFirstStaleCommentLine > plan.lastLine;
    if (plan.traceable) {
        plan.linesBelow = plan.lastLine < GetLastLine();
        plan.firstSpan = FirstSpanEndingAtOrAfter(KRXEditLineCol(plan.firstLine, 0));
        plan.lastSpan = plan.firstSpan - 1;
        while (plan.lastSpan + 1 < m_commentSpans.GetSize() &&
               m_commentSpans.Get(plan.lastSpan + 1).start.line <= plan.lastLine)
            ++plan.lastSpan;
        if (plan.lastSpan >= plan.firstSpan) {
            const KRXEditMLComment first = m_commentSpans.Get(plan.firstSpan);
            if (first.start.line < plan.firstLine) {
                plan.before.open = true;
                plan.before.tag = m_commentSpans.GetTag(plan.firstSpan);
                plan.before.begin = first.start;
            }
            const KRXEditMLComment last = m_commentSpans.Get(plan.lastSpan);
            if (last.end.line > plan.lastLine) {
                plan.openAfter = true;
                plan.tagAfter = m_commentSpans.GetTag(plan.lastSpan);
                plan.endAfter = last.end;
                plan.closedAfter = m_commentSpans.IsClosed(plan.lastSpan);
            }
        }
    }
    plan.way = bKeepsTags ? KRXEditSpanEditPlan::MoveSpans
               : plan.traceable ? KRXEditSpanEditPlan::TraceLines
                                : KRXEditSpanEditPlan::DropSpans;
    if (plan.way == KRXEditSpanEditPlan::DropSpans)
        InvalidateCommentSpans(range);
    return plan;
}

BOOL KRXEdit::FinishSpanEdit(const KRXEditSpanEditPlan& plan, const KRXEditLineColPair& range, BOOL bInserted)
{
    if (plan.way == KRXEditSpanEditPlan::MoveSpans) {
        MoveCommentSpans(range, bInserted);
        return TRUE;
    }
    if (plan.way == KRXEditSpanEditPlan::DropSpans)
        return FALSE;
    // The text has changed: running out of memory on the way must not undo
    // the edit, only have the spans from it on found again.
    BOOL kept = FALSE;
    try {
        kept = KeepTracedSpans(plan, bInserted ? range.end.line : range.start.line);
    } catch (CMemoryException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    if (!kept)
        DropCommentSpansFrom(plan.firstSpan);
    return kept;
}

BOOL KRXEdit::KeepTracedSpans(const KRXEditSpanEditPlan& plan, int nLastLine)
{
    KRXEditTagTrace trace = plan.before;
    TraceTags(plan.firstLine, nLastLine, &trace);
    const bool same = !plan.linesBelow || (trace.open == plan.openAfter && (!trace.open || trace.tag == plan.tagAfter));
    if (!same)
        return FALSE;
    // The tag left open ends where it ended before, or, with no line below,
    // runs off the end of the text.
    if (trace.open) {
        const KRXEditLineCol end = plan.linesBelow
                                       ? KRXEditLineCol(plan.endAfter.line + nLastLine - plan.lastLine, plan.endAfter.column)
                                       : GetEndPosition();
        trace.spans.push_back(KRXEditMLComment(KRXEditLineColPair(trace.begin, end), -1));
        trace.tags.push_back(trace.tag);
    }
    const bool lastClosed = !trace.open || (plan.linesBelow && plan.closedAfter);
    ReplaceSpans(plan.firstSpan, plan.lastSpan, trace, lastClosed, nLastLine - plan.lastLine);
    return TRUE;
}

void KRXEdit::TraceTags(int nFirst, int nLast, KRXEditTagTrace* pTrace)
{
    const CScopedValue_T<KRXEditTagTrace*> tracing(m_pTagTrace, pTrace);
    KRXEditLineColor runs;
    for (int line = nFirst; line <= nLast; ++line) {
        const char* p = NULL;
        CString copy;
        const int length = GetLineText(line, &copy, &p);
        int column = 0;
        if (pTrace->open) {
            column = FindEndTextOnLine(line, pTrace->tag);
            if (column < 0)
                continue;
            pTrace->spans.push_back(KRXEditMLComment(KRXEditLineColPair(pTrace->begin, KRXEditLineCol(line, column)), -1));
            pTrace->tags.push_back(pTrace->tag);
            pTrace->open = false;
        }
        runs.Empty();
        if (length > 0)
            ColorTokens(line, p, length, column, &runs);
    }
}

int KRXEdit::FindEndTextOnLine(int nLine, const KRXEditSpanTag& tag)
{
    const CString& endText = m_spanEndTexts[tag.endText];
    const int visible = GetLineLength(nLine);
    // A search that stops where it starts would go on to the end of the text.
    if (visible <= 0)
        return -1;
    KRXEditLineCol found;
    const int length = Find(nLine, 0, &found.line, &found.column, endText, TRUE, FALSE, m_pLangConfig->GetMatchCase(),
                            FALSE, FALSE, nLine, visible);
    if (length <= 0 || found.line != nLine || found.column + length > visible)
        return -1;
    return found.column + length;
}

void KRXEdit::ReplaceSpans(int nFirst, int nLast, const KRXEditTagTrace& trace, bool bLastClosed, int nLines)
{
    m_commentSpans.Replace(nFirst, nLast, trace.spans, trace.tags, bLastClosed);
    m_commentSpans.MoveLines(nFirst + (INT_PTR)trace.spans.size(), nLines);
}
