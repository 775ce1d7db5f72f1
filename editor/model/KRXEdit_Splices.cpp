// Many replacements made as one command (KRXEditSpliceCommand): the text
// changes in one pass over the blocks it touches, the line marks, marker
// data and colours follow the replacements by the rules each of them made
// one by one follows, and the observers are told once. All of it or none
// is made when memory runs out.
#include "KRXEdit.h"

#include "KRXEditBlockBuffer.h"
#include "KRXEditMsg.h"
#include "KRXEditNearLineStart.h"
#include "KRXEditSpliceCommand.h"
#include "editor_resource.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using NearLineStarts = KRXEditSpliceCommand::NearLineStarts;

} // namespace

void KRXEdit::AppendLineBytes(int nLine, int nColumn, int nEnd, std::string* pOut)
{
    if (nEnd <= nColumn)
        return;
    const char* p = NULL;
    const int n = GetTextPointer(&p, nLine, nColumn, nLine, nEnd);
    if (n >= 0 && p) {
        pOut->append(p, (size_t)n);
        return;
    }
    CString copy;
    if (GetText(&copy, nLine, nColumn, nLine, nEnd))
        pOut->append(copy, (size_t)copy.GetLength());
}

void KRXEdit::FindNearLineStarts(const KRXEditSpliceMap& map, const KRXEditSpliceBytes& removed,
                                 const KRXEditSpliceBytes& inserted, NearLineStarts* pNear)
{
    const KRXEditSpliceList& splices = map.GetSplices();
    const char terminator = m_pBuffer->GetTerminator1();
    const char terminator2 = m_pBuffer->GetTerminator2();
    KRXEditSpliceBytes::Reader removedReader(removed);
    KRXEditSpliceBytes::Reader insertedReader(inserted);
    KRXEditSpliceMap::Walk walk(map);
    for (KRXEditSpliceMap::Stretch stretch; walk.Next(&stretch);) {
        const KRXEditSplice s = splices.Get(stretch.index);
        const char* pOut = removedReader.Next(s.removed);
        const char* pIn = insertedReader.Next(s.inserted);
        if (!std::memchr(pOut, terminator, (size_t)s.removed) && !std::memchr(pIn, terminator, (size_t)s.inserted))
            continue;
        // Where either edit of this replacement is made, the replacements
        // before it are made and those after it are not: the line holds the
        // text as it is now before it, and as it was after it.
        std::string before;
        AppendLineBytes(stretch.afterStart.line, 0, stretch.afterStart.column, &before);
        std::string after;
        KRXEditSpliceMap::Walk ahead = walk;
        KRXEditSpliceBytes::Reader removedAhead = removedReader;
        KRXEditLineCol at = stretch.afterEnd;
        for (KRXEditSpliceMap::Stretch next;;) {
            const BOOL bNext = ahead.Next(&next);
            const int lineEnd = GetRawLineLength(at.line) - (at.line < GetLastLine() ? 1 : 0);
            if (!bNext || next.afterStart.line != at.line || next.afterStart.column > lineEnd) {
                AppendLineBytes(at.line, at.column, lineEnd, &after);
                break;
            }
            AppendLineBytes(at.line, at.column, next.afterStart.column, &after);
            const int oldLength = splices.Get(next.index).removed;
            const std::string old(removedAhead.Next(oldLength), (size_t)oldLength);
            const size_t lineBreak = old.find(terminator);
            after += old.substr(0, lineBreak);
            if (lineBreak != std::string::npos)
                break;
            at = next.afterEnd;
        }
        // The lines as the edit finds them, read by the rule a single edit
        // follows.
        auto shape = [&](const std::string& line) {
            return KRXEditShapeOf(line.data(), (int)line.size(), terminator, terminator2);
        };
        const int column = (int)before.size();
        const BOOL insertionNear = KRXEditInsertsNearLineStart(shape(before + after), column);
        auto deletionNear = [&](const char* p, int n) {
            const std::string deleted(p, (size_t)n);
            const size_t firstBreak = deleted.find(terminator);
            if (firstBreak == std::string::npos) {
                const KRXEditLineShape line = shape(before + deleted + after);
                return KRXEditDeletesNearLineStart(line, column, line, column + n);
            }
            const size_t lastBreak = deleted.rfind(terminator);
            const std::string tail = deleted.substr(lastBreak + 1);
            return KRXEditDeletesNearLineStart(shape(before + deleted.substr(0, firstBreak + 1)), column,
                                               shape(tail + after), (int)tail.size());
        };
        pNear->Set(stretch.index, splices.GetCount(), deletionNear(pOut, s.removed), deletionNear(pIn, s.inserted),
                   insertionNear);
    }
}

void KRXEdit::PrepareSpliceLineData(const KRXEditSpliceMap& map, const NearLineStarts& nearLineStarts,
                                    BOOL bExecute, LineDataChange* pChange)
{
    // The replacements that move lines, in the order their edits were
    // made: on Execute the ones before are made and their lines numbered
    // so, on Unexecute they are not undone yet. The marker data follows
    // each replacement as its deletion and insertion; the colours follow
    // what it changed, so that a line whose bytes it takes out and puts
    // back as they were keeps its list, as when the change is typed.
    pChange->moves.clear();
    if (map.ChangesLines()) {
        KRXEditSpliceMap::Walk walk(map);
        for (KRXEditSpliceMap::Stretch s; walk.Next(&s);) {
            LineMove move = MoveOfEdit(bExecute ? s.afterStart.line : s.beforeStart.line,
                                       KRXEditLineColPair(s.beforeStart, s.beforeEnd),
                                       nearLineStarts.IsDeletionNear(s.index, bExecute),
                                       KRXEditLineColPair(s.afterStart, s.afterEnd),
                                       nearLineStarts.IsInsertionNear(s.index));
            if (move.removedLines == 0 && move.insertedLines == 0)
                continue;
            const KRXEditSpliceMap::Stretch c = walk.Changed();
            move.colors = ColorMoveOf(bExecute ? c.afterStart.line : c.beforeStart.line,
                                      KRXEditLineColPair(c.beforeStart, c.beforeEnd),
                                      KRXEditLineColPair(c.afterStart, c.afterEnd));
            pChange->moves.push_back(move);
        }
        if (!bExecute)
            std::reverse(pChange->moves.begin(), pChange->moves.end());
    }
    // The lines the replacements leave lose their colours and carry the
    // changed mark, whatever the edits after them did to the marks of the
    // lines they joined.
    pChange->pChangedLines = &map.GetLineRuns();
    pChange->markChanged = TRUE;
    pChange->firstLine = map.GetFirst().beforeStart.line;
    pChange->lastLine = map.GetLast().beforeEnd.line;
    PrepareLineData(pChange);
}

BOOL KRXEdit::ApplySplices(KRXEditSpliceCommand* pCommand, BOOL bExecute)
{
    const KRXEditSpliceList& splices = pCommand->GetSplices();
    if (!m_pBuffer || splices.IsEmpty())
        return m_pBuffer != NULL;
    const BOOL bFirst = !pCommand->HasRemoved();
    if (bFirst && !bExecute)
        return FALSE;
    const KRXEditSpliceBytes& putIn = bExecute ? pCommand->GetInserted() : pCommand->GetRemoved();
    // The comment spans move with the replacements when none among the
    // spans known can make or break a tag; otherwise those from the first
    // replacement on are found again.
    KRXEditLineCol first;
    if (!m_pBuffer->OffsetToPosition(splices.Get(0).offset, &first.line, &first.column))
        return FALSE;
    const BOOL bMoveSpans = SplicesKeepKnownTags(pCommand, bExecute, first);
    if (!bMoveSpans)
        InvalidateCommentSpans(KRXEditLineColPair(first, first));

    // Until the command has all it needs, running out of memory takes the
    // change back.
    KRXEditBlockBuffer::PendingEdits edits(m_pBuffer);
    KRXEditSpliceBytes removed;
    if (!SpliceBuffer(splices, !bExecute, putIn, bFirst ? &removed : NULL))
        return FALSE;
    LineDataChange lineData;
    if (bFirst) {
        // The first Execute walks through the replacements; later ones, and
        // every Unexecute, read what that walk gave for them.
        KRXEditSpliceMap::Summary unexecuted;
        KRXEditSpliceMap walked(m_pBuffer, splices, FALSE, removed, putIn, pCommand->GetLastEdited(), &unexecuted,
                                pCommand->GetFirstEdited());
        NearLineStarts nearLineStarts;
        if (walked.ChangesLines())
            FindNearLineStarts(walked, removed, putIn, &nearLineStarts);
        PrepareSpliceLineData(walked, nearLineStarts, TRUE, &lineData);
        edits.Keep();
        pCommand->KeepFirstExecute(std::move(removed), walked.TakeSummary(), std::move(unexecuted),
                                   std::move(nearLineStarts));
        // The lines it changed are read where the command now keeps them.
        lineData.pChangedLines = &pCommand->GetSummary(TRUE)->lineRuns;
    } else {
        const KRXEditSpliceBytes& takenOut = bExecute ? pCommand->GetRemoved() : pCommand->GetInserted();
        const KRXEditSpliceMap known(m_pBuffer, splices, !bExecute, takenOut, putIn, *pCommand->GetSummary(bExecute));
        PrepareSpliceLineData(known, pCommand->GetNearLineStarts(), bExecute, &lineData);
        edits.Keep();
    }
    // Nothing below can fail: the change is made.
    CommitLineData(lineData);
    const KRXEditSpliceBytes& takenOut = bExecute ? pCommand->GetRemoved() : pCommand->GetInserted();
    const KRXEditSpliceMap map(m_pBuffer, splices, !bExecute, takenOut, putIn, *pCommand->GetSummary(bExecute));
    if (bMoveSpans)
        MoveCommentSpans(map);
    else
        m_nFirstStaleCommentLine = std::min(m_nFirstStaleCommentLine, map.GetFirst().afterStart.line);
    {
        MarkingPass pass(*this);
        KRXEditMsg message(EDITMSG_INVALIDATE_GUTTER);
        NotifyChange(&message);
    }
    pCommand->SetMap(&map);
    NotifyChange(pCommand);
    pCommand->SetMap(NULL);
    return TRUE;
}

BOOL KRXEdit::SpliceBuffer(const KRXEditSpliceList& splices, BOOL bUndo, const KRXEditSpliceBytes& putIn,
                           KRXEditSpliceBytes* pRemoved)
{
    if (m_pBlocks)
        return m_pBlocks->Splice(splices, bUndo, putIn, pRemoved);
    // Any other buffer takes one stretch at a time, from the last, so that
    // the offsets before it stay where they are.
    std::vector<KRXEditLineColPair> ranges;
    std::vector<KRXEditSplice> stretches;
    int shift = 0;
    for (int i = 0; i < splices.GetCount(); ++i) {
        const KRXEditSplice s = splices.Get(i);
        const KRXEditSplice stretch = bUndo ? splices.GetUndone(i, shift) : s;
        shift += s.inserted - s.removed;
        KRXEditLineColPair range;
        if (!m_pBuffer->OffsetToPosition(stretch.offset, &range.start.line, &range.start.column) ||
            !m_pBuffer->OffsetToPosition(stretch.offset + stretch.removed, &range.end.line, &range.end.column))
            return FALSE;
        if (pRemoved) {
            CString out;
            m_pBuffer->GetText(&out, range.start.line, range.start.column, range.end.line, range.end.column);
            pRemoved->Append(out, out.GetLength());
        }
        ranges.push_back(range);
        stretches.push_back(stretch);
    }
    std::vector<const char*> bytes;
    KRXEditSpliceBytes::Reader next(putIn);
    for (const KRXEditSplice& stretch : stretches)
        bytes.push_back(next.Next(stretch.inserted));
    for (size_t i = stretches.size(); i-- > 0;) {
        KRXEditLineColPair range = ranges[i];
        if (stretches[i].removed > 0 && !m_pBuffer->DeleteText(&range))
            return FALSE;
        range.end = range.start;
        if (stretches[i].inserted > 0 && !m_pBuffer->InsertText(&range, bytes[i], stretches[i].inserted))
            return FALSE;
    }
    return TRUE;
}
