// The comment spans after many replacements made at once (Replace All, its
// undo and its redo): when none of the replacements can open, close or
// escape a tag, by the rule a single edit follows (KRXEdit_SpanEdits.cpp),
// the spans known move with the text, each end by the byte beside it, and
// the text down to a view far below is not searched again. Otherwise those
// from the first replacement on are found again.
//
// Replacements below the last span known and below the lines searched for
// comments change nothing known, and their lines are searched when they are
// first coloured: the first replacement that may make or break a tag
// decides. It is found once for the command, the first time spans are known
// from its first replacement on, and holds for its undo and redo, which
// change the same two texts.
#include "KRXEdit.h"

#include "KRXEditBlockBuffer.h"
#include "KRXEditLineEnd.h"
#include "KRXEditSpliceCommand.h"

#include <algorithm>
#include <climits>

BOOL KRXEdit::SplicesKeepKnownTags(KRXEditSpliceCommand* pCommand, BOOL bExecute, const KRXEditLineCol& first)
{
    // With no span known from the first replacement on there is nothing to
    // move: the lines from there are searched again, as after any other
    // change.
    if (FirstSpanEndingAtOrAfter(first) >= m_commentSpans.GetSize())
        return FALSE;
    const KRXEditSpliceList& splices = pCommand->GetSplices();
    const UINT serial = m_charTable.GetSerial();
    int change = pCommand->GetFirstTagChange(serial);
    if (change < 0) {
        change = FindFirstTagChange(splices, !bExecute, bExecute ? pCommand->GetInserted() : pCommand->GetRemoved());
        pCommand->KeepFirstTagChange(change, serial);
    }
    if (change >= splices.GetCount())
        return TRUE;
    // Where what is known of the spans ends, in the text as it is now.
    int known = m_nFirstStaleCommentLine < GetLineCount() ? PositionToOffset(m_nFirstStaleCommentLine, 0) : INT_MAX;
    if (const INT_PTR count = m_commentSpans.GetSize()) {
        const KRXEditLineCol end = m_commentSpans.GetEnd(count - 1);
        const int offset = PositionToOffset(end.line, end.column);
        known = offset < 0 ? INT_MAX : std::max(known, offset);
    }
    const int at = splices.Get(change).offset + (bExecute ? 0 : splices.GetShift(change));
    return at > known;
}

int KRXEdit::FindFirstTagChange(const KRXEditSpliceList& splices, BOOL bUndo, const KRXEditSpliceBytes& putIn)
{
    // The lines of many replacements are read where their blocks hold them.
    if (!m_pBlocks || !m_charTable.TagsStandOut())
        return 0;
    LineEditsCheck check(*this);
    // The line the stretches lie on, where it starts and where its visible
    // bytes and its line break end, and its first stretch; a line that must
    // hold no tag byte, and does, needs no other check.
    const int lastLine = GetLastLine();
    int line = -1;
    int lineStart = 0;
    int visibleEnd = 0;
    int lineEnd = 0;
    int lineFirst = 0;
    BOOL bTagFree = FALSE;
    auto goToLine = [&](int nOffset) {
        KRXEditBlockBuffer::LineBytes held;
        if (!m_pBlocks->GetLineHolding(nOffset, &held))
            return FALSE;
        const int visible = KRXEditVisibleLength(held.pBytes, held.nLength, m_pBlocks->GetTerminator1(),
                                                 m_pBlocks->GetTerminator2());
        line = held.line;
        lineStart = held.start;
        visibleEnd = lineStart + visible;
        // The position after the last line's bytes is on that line.
        lineEnd = line == lastLine ? INT_MAX : lineStart + held.nLength;
        check.StartLine(held.pBytes, visible);
        bTagFree = FALSE;
        return TRUE;
    };
    // Bytes put in are read once where every replacement puts in the same.
    KRXEditSpliceBytes::Reader reader(putIn);
    const char* pChecked = NULL;
    int nChecked = -1;
    BOOL bPutInKeeps = FALSE;
    BOOL bBreaks = FALSE;
    int shift = 0;
    for (int i = 0; i < splices.GetCount(); ++i) {
        const KRXEditSplice spliced = splices.Get(i);
        const KRXEditSplice s = bUndo ? splices.GetUndone(i, shift) : spliced;
        shift += spliced.inserted - spliced.removed;
        if (line < 0 || s.offset >= lineEnd) {
            if (line >= 0 && !bTagFree && !check.FinishLine())
                return lineFirst;
            lineFirst = i;
            if (!goToLine(s.offset))
                return i;
        }
        const char* pIn = reader.Next(s.inserted);
        if (pIn != pChecked || s.inserted != nChecked) {
            pChecked = pIn;
            nChecked = s.inserted;
            bPutInKeeps = CanKeepTags(pIn, s.inserted);
            bBreaks = HoldsLineBreak(pIn, s.inserted);
        }
        const int end = s.offset + s.removed;
        // Bytes put in among those that end the line change where it ends;
        // bytes taken out there that are not all of its line break as well.
        if (!bPutInKeeps || s.offset > visibleEnd || (end > visibleEnd && end < lineEnd))
            return lineFirst;
        if (!bBreaks && end <= visibleEnd) {
            if (!bTagFree && !check.Add(s.offset - lineStart, end - lineStart, s.inserted))
                return lineFirst;
            continue;
        }
        const int first = line;
        if (end > visibleEnd && !goToLine(end))
            return lineFirst;
        if (!BreakKeepsTags(first, line, s.removed))
            return lineFirst;
        bTagFree = TRUE;
    }
    return line < 0 || bTagFree || check.FinishLine() ? splices.GetCount() : lineFirst;
}

void KRXEdit::MoveCommentSpans(const KRXEditSpliceMap& map)
{
    const KRXEditSpliceMap::Stretch& last = map.GetLast();
    KRXEditSpliceMap::Follower follower(map);
    // The first line not searched goes where the end of the line above it
    // goes: the lines before are searched, or hold bytes put in, which hold
    // no tag byte.
    const KRXEditLineCol stale(m_nFirstStaleCommentLine, 0);
    BOOL bStaleMoved = FALSE;
    int movedStale = stale.line;
    auto moveStaleUpTo = [&](const KRXEditLineCol& position) {
        if (bStaleMoved || position < stale)
            return;
        movedStale = follower.PlaceAfterByteBefore(stale).line;
        bStaleMoved = TRUE;
    };
    // Each span begins at a tag byte and ends after one, which no
    // replacement takes out; one that runs off the end of the text runs to
    // its new end.
    INT_PTR i = m_commentSpans.FindFirstEndingAtOrAfter(map.GetFirst().beforeStart);
    for (; i < m_commentSpans.GetSize(); ++i) {
        KRXEditMLComment span = m_commentSpans.Get(i);
        if (span.start.line > last.beforeEnd.line)
            break;
        moveStaleUpTo(span.start);
        span.start = follower.PlaceOfByteAt(span.start);
        if (m_commentSpans.IsClosed(i)) {
            moveStaleUpTo(span.end);
            span.end = follower.PlaceAfterByteBefore(span.end);
        } else {
            span.end = GetEndPosition();
        }
        m_commentSpans.Set(i, span);
    }
    m_commentSpans.MoveLines(i, last.afterEnd.line - last.beforeEnd.line);
    if (!bStaleMoved)
        movedStale = follower.PlaceAfterByteBefore(stale).line;
    m_nFirstStaleCommentLine = movedStale;
}
