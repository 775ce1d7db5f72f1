// The comment spans after an edit: they move with the text instead of being
// dropped and searched for again whenever the edit leaves the tag open
// after its lines as it was. Typing near the top of a long text then costs
// no search down to a view far below, and that view is not repainted.
//
// The shortcut first: an edit that the tag rule (KRXEditTagRule) finds can
// neither open, close nor escape a tag moves the spans after it. Replace
// All asks the rule for all its replacements at once
// (KRXEdit_SpliceSpans.cpp).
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

#include <ScopedValue.h>

#include <algorithm>
#include <new>

using skarven::foundation::CScopedValue_T;

namespace {

// The most bytes an insertion puts in whose lines are followed again: a
// larger one (a paste of hundreds of lines) drops the spans after it, so
// that a text with one view is not coloured through for a view that may
// not be there.
const int kMostBytesTraced = 64 * 1024;

} // namespace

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
