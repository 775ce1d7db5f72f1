// The comment spans after many replacements made at once (Replace All, its
// undo and its redo): when none of the replacements can open, close or
// escape a tag, by the rule a single edit follows (KRXEdit_SpanEdits.cpp),
// the spans known move with the text, each end by the byte beside it, and
// the text down to a view far below is not searched again. Otherwise those
// from the first replacement on are found again.
//
// Replacements below the last span known and below the lines searched for
// comments change nothing known, and their lines are searched when they are
// first coloured: only those above are checked, and what was checked holds
// for the command's undo and redo, which change the same two texts. A Replace
// All from the top of a text shown at its top checks a screen of lines; its
// undo, shown after the lines at the end were, all of them, once.
#include "KRXEdit.h"

#include "KRXEditBlockBuffer.h"
#include "KRXEditLineEnd.h"
#include "KRXEditSpliceCommand.h"

#include <algorithm>
#include <climits>

namespace {

// How many replacements ahead of the one checked have their bytes asked
// from memory.
const int kReadAhead = 16;

} // namespace

BOOL KRXEdit::SplicesKeepKnownTags(KRXEditSpliceCommand* pCommand, BOOL bExecute, const KRXEditLineCol& first)
{
    // With no span known from the first replacement on there is nothing to
    // move: the lines from there are searched again, as after any other
    // change.
    if (FirstSpanEndingAtOrAfter(first) >= m_commentSpans.GetSize())
        return FALSE;
    // Where what is known of the spans ends, in the text as it is now.
    int known = m_nFirstStaleCommentLine < GetLineCount() ? PositionToOffset(m_nFirstStaleCommentLine, 0) : INT_MAX;
    if (const INT_PTR count = m_commentSpans.GetSize()) {
        const KRXEditLineCol end = m_commentSpans.GetEnd(count - 1);
        const int offset = PositionToOffset(end.line, end.column);
        known = offset < 0 ? INT_MAX : std::max(known, offset);
    }
    // Whether the replacement at the index, or the end of them, lies past
    // what is known.
    const KRXEditSpliceList& splices = pCommand->GetSplices();
    auto liesPast = [&](int nIndex) {
        return nIndex >= splices.GetCount() ||
               splices.Get(nIndex).offset + (bExecute ? 0 : splices.GetShift(nIndex)) > known;
    };
    const UINT serial = m_charTable.GetSerial();
    KRXEditSpliceCommand::TagCheck check = pCommand->GetTagCheck(serial);
    if (!check.bChanges && !liesPast(check.nChecked)) {
        check = CheckTagRules(splices, !bExecute, bExecute ? pCommand->GetInserted() : pCommand->GetRemoved(), known);
        pCommand->KeepTagCheck(check, serial);
    }
    return liesPast(check.nChecked);
}

KRXEditSpliceCommand::TagCheck KRXEdit::CheckTagRules(const KRXEditSpliceList& splices, BOOL bUndo,
                                                     const KRXEditSpliceBytes& putIn, int nUpTo)
{
    // Until the check goes past a line, a failure is the first stretch's of
    // the line.
    KRXEditSpliceCommand::TagCheck found;
    found.bChanges = true;
    // The lines of many replacements are read where their blocks hold them.
    if (!m_pBlocks || !m_charTable.TagsStandOut())
        return found;
    LineEditsCheck check(*this);
    // The line the stretches lie on, where it starts and where its visible
    // bytes and its line break end; a line that must hold no tag byte, and
    // does, needs no other check.
    const int lastLine = GetLastLine();
    int line = -1;
    int lineStart = 0;
    int visibleEnd = 0;
    int lineEnd = 0;
    BOOL bTagFree = FALSE;
    // The line's bytes, and where the bytes of its block end.
    const char* pLineBytes = NULL;
    int blockEnd = 0;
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
        pLineBytes = held.pBytes;
        blockEnd = lineStart + held.nBlockTail;
        check.StartLine(held.pBytes, visible);
        bTagFree = FALSE;
        return TRUE;
    };
    // The line left is checked with the stretches read on it.
    auto lineKeeps = [&] { return line < 0 || bTagFree || check.FinishLine(); };
    // Bytes put in are read once where every replacement puts in the same.
    KRXEditSpliceBytes::Reader reader(putIn);
    const char* pChecked = NULL;
    int nChecked = -1;
    BOOL bPutInKeeps = FALSE;
    BOOL bBreaks = FALSE;
    // Over a text larger than the caches, each line read would wait for
    // memory: the bytes a replacement further on takes out, and those just
    // after them, where its line mostly ends, are asked for in its block
    // while the lines before it are checked.
    int ahead = 0;
    int aheadShift = 0;
    auto readAhead = [&](int nUpToIndex) {
        for (; ahead < splices.GetCount() && ahead <= nUpToIndex; ++ahead) {
            const KRXEditSplice next = splices.Get(ahead);
            const int at = next.offset + (bUndo ? aheadShift : 0);
            const int after = at + (bUndo ? next.inserted : next.removed) + 2;
            aheadShift += next.inserted - next.removed;
            if (at >= lineStart && after < blockEnd) {
                __builtin_prefetch(pLineBytes + (at - lineStart));
                __builtin_prefetch(pLineBytes + (after - lineStart));
            }
        }
    };
    int shift = 0;
    for (int i = 0; i < splices.GetCount(); ++i) {
        const KRXEditSplice spliced = splices.Get(i);
        const KRXEditSplice s = bUndo ? splices.GetUndone(i, shift) : spliced;
        shift += spliced.inserted - spliced.removed;
        readAhead(i + kReadAhead);
        if (line < 0 || s.offset >= lineEnd || s.offset > nUpTo) {
            if (!lineKeeps())
                return found;
            found.nChecked = i;
            if (s.offset > nUpTo) {
                found.bChanges = false;
                return found;
            }
            if (!goToLine(s.offset))
                return found;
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
            return found;
        if (!bBreaks && end <= visibleEnd) {
            if (!bTagFree && !check.Add(s.offset - lineStart, end - lineStart, s.inserted))
                return found;
            continue;
        }
        const int first = line;
        if ((end > visibleEnd && !goToLine(end)) || !BreakKeepsTags(first, line, s.removed))
            return found;
        bTagFree = TRUE;
    }
    if (lineKeeps()) {
        found.nChecked = splices.GetCount();
        found.bChanges = false;
    }
    return found;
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
