// The comment spans after many replacements made at once (Replace All, its
// undo and its redo): when none of the replacements can open, close or
// escape a tag, by the tag rule (KRXEditTagRule), the spans known move with
// the text, each end by the byte beside it, and the text down to a view far
// below is not searched again. Otherwise those from the first replacement
// on are found again.
//
// Replacements below the last span known and below the lines searched for
// comments change nothing known, and their lines are searched when they are
// first coloured: only those above are checked, and what was checked holds
// for the command's undo and redo, which change the same two texts. A Replace
// All from the top of a text shown at its top checks a screen of lines; its
// undo, shown after the lines at the end were, all of them, once.
#include "KRXEdit.h"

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
    // Where what is known of the spans ends, in the text as it is now.
    int known = m_nFirstStaleCommentLine < GetLineCount() ? PositionToOffset(m_nFirstStaleCommentLine, 0) : INT_MAX;
    if (const INT_PTR count = m_commentSpans.GetSize()) {
        const KRXEditLineCol end = m_commentSpans.GetEnd(count - 1);
        const int offset = PositionToOffset(end.line, end.column);
        known = offset < 0 ? INT_MAX : std::max(known, offset);
    }
    KRXEditTagRule::KeptCheck kept = pCommand->GetTagCheck();
    const BOOL bKeeps = TagRule().SplicesKeepTags(pCommand->GetSplices(), bExecute,
                                                  bExecute ? pCommand->GetInserted() : pCommand->GetRemoved(), known,
                                                  &kept);
    pCommand->KeepTagCheck(kept);
    return bKeeps;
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
