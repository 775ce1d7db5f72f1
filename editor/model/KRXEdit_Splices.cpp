// Many replacements made as one command (KRXEditSpliceCommand): the text
// changes in one pass over the blocks it touches, the line marks, marker
// data and colours follow the replacements as they would follow each of
// them made one by one, and the observers are told once.
#include "KRXEdit.h"

#include "KRXEditBlockBuffer.h"
#include "KRXEditLineEnd.h"
#include "KRXEditMsg.h"
#include "KRXEditSpliceCommand.h"
#include "editor_resource.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

BOOL EndsWith(const std::string& text, char ch)
{
    return !text.empty() && text.back() == ch;
}

int LeadingBlanks(const std::string& text)
{
    int n = 0;
    while (n < (int)text.size() && (text[(size_t)n] == ' ' || text[(size_t)n] == '\t'))
        ++n;
    return n;
}

// A replacement whose edits move lines: where its edits are made, and how
// many lines they take out and put in.
struct LineMove
{
    int index;
    int beforeLine;
    int afterLine;
    int removedLines;
    int insertedLines;
};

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

void KRXEdit::FindNearLineStarts(KRXEditSpliceCommand* pCommand, const KRXEditSpliceMap& map)
{
    const KRXEditSpliceList& splices = pCommand->GetSplices();
    const char terminator = m_pBuffer->GetTerminator1();
    const char terminator2 = m_pBuffer->GetTerminator2();
    KRXEditSpliceBytes::Reader removed(pCommand->GetRemoved());
    KRXEditSpliceBytes::Reader inserted(pCommand->GetInserted());
    KRXEditSpliceMap::Walk walk(map);
    for (KRXEditSpliceMap::Stretch stretch; walk.Next(&stretch);) {
        const KRXEditSplice s = splices.Get(stretch.index);
        const char* pOut = removed.Next(s.removed);
        const char* pIn = inserted.Next(s.inserted);
        if (!std::memchr(pOut, terminator, (size_t)s.removed) && !std::memchr(pIn, terminator, (size_t)s.inserted))
            continue;
        const std::string out(pOut, (size_t)s.removed), in(pIn, (size_t)s.inserted);
        // Where either edit of this replacement is made, the replacements
        // before it are made and those after it are not: the line holds the
        // text as it is now before it, and as it was after it.
        std::string before;
        AppendLineBytes(stretch.afterStart.line, 0, stretch.afterStart.column, &before);
        std::string after;
        KRXEditSpliceMap::Walk ahead = walk;
        KRXEditSpliceBytes::Reader removedAhead = removed;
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
        const int afterVisible = (int)after.size() - (EndsWith(after, terminator2) ? 1 : 0);
        const BOOL blankBefore = LeadingBlanks(before) == (int)before.size();
        const std::string joined = before + after;
        const int length = KRXEditVisibleLength(joined.data(), (int)joined.size(), terminator, terminator2);
        const int indent = std::min(LeadingBlanks(joined), length);
        const int column = (int)before.size();
        const BOOL insertionNear = length > 0 && indent < length ? indent >= column : column == 0;
        auto deletionNear = [&](const std::string& deleted) {
            return blankBefore && (EndsWith(deleted, terminator) || afterVisible > 0);
        };
        pCommand->SetNearLineStart(stretch.index, deletionNear(out), deletionNear(in), insertionNear);
    }
}

void KRXEdit::MoveLineDataForSplices(KRXEditSpliceCommand* pCommand, const KRXEditSpliceMap& map, BOOL bExecute)
{
    // The replacements that move lines, in the order their edits were
    // made: on Execute the ones before are made and their lines numbered
    // so, on Unexecute they are not undone yet.
    std::vector<LineMove> moves;
    if (map.ChangesLines()) {
        KRXEditSpliceMap::Walk walk(map);
        for (KRXEditSpliceMap::Stretch s; walk.Next(&s);) {
            const int removedLines = s.beforeEnd.line - s.beforeStart.line;
            const int insertedLines = s.afterEnd.line - s.afterStart.line;
            if (removedLines > 0 || insertedLines > 0)
                moves.push_back(LineMove{s.index, s.beforeStart.line, s.afterStart.line, removedLines, insertedLines});
        }
        if (!bExecute)
            std::reverse(moves.begin(), moves.end());
        for (const LineMove& move : moves) {
            const int line = bExecute ? move.afterLine : move.beforeLine;
            if (move.removedLines > 0) {
                m_colorCache.RemoveLines(line + 1, line + move.removedLines);
                if (pCommand->IsDeletionNearLineStart(move.index, bExecute))
                    DeleteItemDataLines(line, line + move.removedLines - 1);
                else
                    DeleteItemDataLines(line + 1, line + move.removedLines);
            }
            if (move.insertedLines > 0) {
                m_colorCache.InsertLines(line, move.insertedLines);
                InsertItemDataLines(line, move.insertedLines, pCommand->IsInsertionNearLineStart(move.index));
            }
        }
    }
    m_nFirstStaleCommentLine = std::min(m_nFirstStaleCommentLine, map.GetFirst().afterStart.line);
    // The lines the replacements leave lose their colours and carry the
    // changed mark, whatever the edits after them did to the marks of the
    // lines they joined; lines that follow on from one another as one run.
    MarkingPass pass(*this);
    for (const KRXEditSpliceMap::LineRun& run : map.GetLineRuns()) {
        m_colorCache.Drop(run.first, run.last);
        SetChangedMarks(run.first, run.last);
    }
    KRXEditMsg message(EDITMSG_INVALIDATE_GUTTER);
    NotifyAll(NULL, &message);
}

BOOL KRXEdit::ApplySplices(KRXEditSpliceCommand* pCommand, BOOL bExecute)
{
    const KRXEditSpliceList& splices = pCommand->GetSplices();
    if (!m_pBuffer || splices.IsEmpty())
        return m_pBuffer != NULL;
    const BOOL bFirst = !pCommand->HasRemoved();
    if (bFirst && !bExecute)
        return FALSE;
    // Comment spans from the first replacement on are found again.
    KRXEditLineCol first;
    if (!m_pBuffer->OffsetToPosition(splices.Get(0).offset, &first.line, &first.column))
        return FALSE;
    InvalidateCommentSpans(KRXEditLineColPair(first, first));
    KRXEditSpliceBytes removed;
    const KRXEditSpliceBytes& putIn = bExecute ? pCommand->GetInserted() : pCommand->GetRemoved();
    if (!SpliceBuffer(splices, !bExecute, putIn, bFirst ? &removed : NULL))
        return FALSE;
    if (bFirst)
        pCommand->KeepRemoved(std::move(removed));
    const KRXEditSpliceBytes& takenOut = bExecute ? pCommand->GetRemoved() : pCommand->GetInserted();
    // The first Execute walks through the replacements; later ones, and
    // every Unexecute, read what that walk gave for them.
    const KRXEditSpliceMap::Summary* pKnown = pCommand->GetSummary(bExecute);
    KRXEditSpliceMap::Summary undoing;
    const KRXEditSpliceMap map =
        pKnown ? KRXEditSpliceMap(m_pBuffer, splices, !bExecute, takenOut, putIn, *pKnown)
               : KRXEditSpliceMap(m_pBuffer, splices, !bExecute, takenOut, putIn,
                                  bExecute ? pCommand->GetLastEdited() : pCommand->GetFirstEdited(), &undoing,
                                  bExecute ? pCommand->GetFirstEdited() : pCommand->GetLastEdited());
    if (!pKnown)
        pCommand->KeepSummaries(bExecute ? map.GetSummary() : undoing, bExecute ? undoing : map.GetSummary());
    if (bFirst && map.ChangesLines())
        FindNearLineStarts(pCommand, map);
    MoveLineDataForSplices(pCommand, map, bExecute);
    pCommand->SetMap(&map);
    NotifyAll(NULL, pCommand);
    pCommand->SetMap(NULL);
    return TRUE;
}

BOOL KRXEdit::SpliceBuffer(const KRXEditSpliceList& splices, BOOL bUndo, const KRXEditSpliceBytes& putIn,
                           KRXEditSpliceBytes* pRemoved)
{
    if (KRXEditBlockBuffer* pBlocks = dynamic_cast<KRXEditBlockBuffer*>(m_pBuffer))
        return pBlocks->Splice(splices, bUndo, putIn, pRemoved);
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
