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
#include <memory>
#include <string>
#include <vector>

namespace {

BOOL EndsWith(const char* p, int n, char ch)
{
    return n > 0 && p[n - 1] == ch;
}

int LeadingBlanks(const std::string& text)
{
    int n = 0;
    while (n < (int)text.size() && (text[(size_t)n] == ' ' || text[(size_t)n] == '\t'))
        ++n;
    return n;
}

} // namespace

BOOL KRXEdit::ReadBytes(int nFrom, int nTo, std::string* pOut)
{
    KRXEditLineColPair range;
    if (!m_pBuffer->OffsetToPosition(nFrom, &range.start.line, &range.start.column) ||
        !m_pBuffer->OffsetToPosition(nTo, &range.end.line, &range.end.column))
        return FALSE;
    const char* p = NULL;
    const int n = GetTextPointer(&p, range.start.line, range.start.column, range.end.line, range.end.column);
    if (n >= 0 && p) {
        pOut->append(p, (size_t)n);
        return TRUE;
    }
    CString copy;
    if (!GetText(&copy, range.start.line, range.start.column, range.end.line, range.end.column))
        return FALSE;
    pOut->append(copy, (size_t)copy.GetLength());
    return TRUE;
}

BOOL KRXEdit::KeepRemovedBytes(KRXEditSpliceCommand* pCommand)
{
    std::string removed;
    int previousEnd = 0;
    for (const KRXEditSplice& s : pCommand->GetSplices()) {
        if (s.offset < previousEnd || s.removed < 0 || !ReadBytes(s.offset, s.offset + s.removed, &removed))
            return FALSE;
        previousEnd = s.offset + s.removed;
    }
    pCommand->KeepRemoved(std::move(removed));
    return TRUE;
}

void KRXEdit::FindNearLineStarts(KRXEditSpliceCommand* pCommand)
{
    const std::vector<KRXEditSplice>& splices = pCommand->GetSplices();
    const std::string& removed = pCommand->GetRemoved();
    const std::string& inserted = pCommand->GetInserted();
    const char terminator = m_pBuffer->GetTerminator1();
    const char terminator2 = m_pBuffer->GetTerminator2();
    std::vector<size_t> removedAt, insertedAt;
    size_t r = 0, k = 0;
    for (const KRXEditSplice& s : splices) {
        removedAt.push_back(r);
        insertedAt.push_back(k);
        r += (size_t)s.removed;
        k += (size_t)s.inserted;
    }
    for (size_t i = 0; i < splices.size(); ++i) {
        const KRXEditSplice& s = splices[i];
        const char* pRemoved = removed.data() + removedAt[i];
        const char* pInserted = inserted.data() + insertedAt[i];
        if (!std::memchr(pRemoved, terminator, (size_t)s.removed) &&
            !std::memchr(pInserted, terminator, (size_t)s.inserted))
            continue;
        // Where either edit of this replacement is made, the replacements
        // before it are made and those after it are not: the line holds
        // the new text before it and the old text after it.
        std::string before;
        int gapEnd = s.offset;
        for (size_t j = i;; --j) {
            const int gapStart = j > 0 ? splices[j - 1].offset + splices[j - 1].removed : 0;
            int line = 0, column = 0;
            m_pBuffer->OffsetToPosition(gapEnd, &line, &column);
            const int lineStart = gapEnd - column;
            std::string gap;
            ReadBytes(std::max(gapStart, lineStart), gapEnd, &gap);
            before.insert(0, gap);
            if (lineStart > gapStart || j == 0)
                break;
            const char* pNew = inserted.data() + insertedAt[j - 1];
            int from = splices[j - 1].inserted;
            while (from > 0 && pNew[from - 1] != terminator)
                --from;
            before.insert(0, pNew + from, (size_t)(splices[j - 1].inserted - from));
            if (from > 0)
                break;
            gapEnd = splices[j - 1].offset;
        }
        // Up to the end of its line, where an LF ends every line but the
        // last.
        std::string after;
        int line = 0, column = 0;
        m_pBuffer->OffsetToPosition(s.offset + s.removed, &line, &column);
        const int lineEnd = GetRawLineLength(line) - (line < GetLastLine() ? 1 : 0);
        ReadBytes(s.offset + s.removed, s.offset + s.removed + std::max(0, lineEnd - column), &after);
        const int afterVisible = (int)after.size() - (EndsWith(after.data(), (int)after.size(), terminator2) ? 1 : 0);
        const BOOL blankBefore = LeadingBlanks(before) == (int)before.size();
        const std::string joined = before + after;
        const int length = KRXEditVisibleLength(joined.data(), (int)joined.size(), terminator, terminator2);
        const int indent = std::min(LeadingBlanks(joined), length);
        const int at = (int)before.size();
        const BOOL insertionNear = length > 0 && indent < length ? indent >= at : at == 0;
        auto deletionNear = [&](const char* p, int n) {
            return blankBefore && (EndsWith(p, n, terminator) || afterVisible > 0);
        };
        pCommand->SetNearLineStart((int)i, deletionNear(pRemoved, s.removed), deletionNear(pInserted, s.inserted),
                                   insertionNear);
    }
}

BOOL KRXEdit::SpliceBuffer(const std::vector<KRXEditSplice>& splices, const std::string& inserted)
{
    if (KRXEditBlockBuffer* pBlocks = dynamic_cast<KRXEditBlockBuffer*>(m_pBuffer))
        return pBlocks->Splice(splices, inserted.data());
    // Any other buffer takes one stretch at a time, from the last, so that
    // the offsets before it stay where they are.
    std::vector<KRXEditLineColPair> ranges;
    for (const KRXEditSplice& s : splices) {
        KRXEditLineColPair range;
        if (!m_pBuffer->OffsetToPosition(s.offset, &range.start.line, &range.start.column) ||
            !m_pBuffer->OffsetToPosition(s.offset + s.removed, &range.end.line, &range.end.column))
            return FALSE;
        ranges.push_back(range);
    }
    size_t at = inserted.size();
    for (size_t i = splices.size(); i-- > 0;) {
        at -= (size_t)splices[i].inserted;
        KRXEditLineColPair range = ranges[i];
        if (splices[i].removed > 0 && !m_pBuffer->DeleteText(&range))
            return FALSE;
        range.end = range.start;
        if (splices[i].inserted > 0 && !m_pBuffer->InsertText(&range, inserted.data() + at, splices[i].inserted))
            return FALSE;
    }
    return TRUE;
}

void KRXEdit::MoveLineDataForSplices(KRXEditSpliceCommand* pCommand, const KRXEditSpliceMap& map, BOOL bExecute)
{
    const int n = map.GetCount();
    for (int k = 0; k < n; ++k) {
        // Each replacement's edits in the order they are made: on Execute
        // the replacements before it are already made, on Unexecute not yet
        // undone, and their lines are numbered so.
        const int i = bExecute ? k : n - 1 - k;
        const int line = bExecute ? map.GetFirstLineAfter(i) : map.GetFirstLineBefore(i);
        const int removedLines = map.GetEndBefore(i).line - map.GetStartBefore(i).line;
        const int insertedLines = map.GetLastLineAfter(i) - map.GetFirstLineAfter(i);
        if (removedLines > 0) {
            m_colorCache.RemoveLines(line + 1, line + removedLines);
            if (pCommand->IsDeletionNearLineStart(i, bExecute))
                DeleteItemDataLines(line, line + removedLines - 1);
            else
                DeleteItemDataLines(line + 1, line + removedLines);
        }
        if (insertedLines > 0) {
            m_colorCache.InsertLines(line, insertedLines);
            InsertItemDataLines(line, insertedLines, pCommand->IsInsertionNearLineStart(i));
        }
        m_colorCache.Drop(line, line);
    }
    m_nFirstStaleCommentLine = std::min(m_nFirstStaleCommentLine, map.GetFirstLineAfter(0));
    // The lines the replacements leave carry the changed mark, whatever the
    // edits after them did to the marks of the lines they joined.
    MarkingPass pass(*this);
    for (int i = 0; i < n; ++i)
        SetChangedMarks(map.GetFirstLineAfter(i), map.GetLastLineAfter(i));
    KRXEditMsg message(EDITMSG_INVALIDATE_GUTTER);
    NotifyAll(NULL, &message);
}

BOOL KRXEdit::ApplySplices(KRXEditSpliceCommand* pCommand, BOOL bExecute)
{
    if (!m_pBuffer)
        return FALSE;
    if (!pCommand->HasRemoved()) {
        if (!bExecute || !KeepRemovedBytes(pCommand))
            return FALSE;
        FindNearLineStarts(pCommand);
    }
    std::vector<KRXEditSplice> reversed;
    if (!bExecute)
        reversed = KRXEditReverseSplices(pCommand->GetSplices());
    const std::vector<KRXEditSplice>& splices = bExecute ? pCommand->GetSplices() : reversed;
    if (splices.empty())
        return TRUE;
    const std::string& removed = bExecute ? pCommand->GetRemoved() : pCommand->GetInserted();
    const std::string& inserted = bExecute ? pCommand->GetInserted() : pCommand->GetRemoved();
    std::unique_ptr<KRXEditSpliceMap> pMap(new KRXEditSpliceMap(bExecute));
    const char terminator = m_pBuffer->GetTerminator1();
    size_t removedAt = 0, insertedAt = 0;
    for (const KRXEditSplice& s : splices) {
        KRXEditLineCol start;
        if (!m_pBuffer->OffsetToPosition(s.offset, &start.line, &start.column))
            return FALSE;
        pMap->Add(start, removed.data() + removedAt, s.removed, inserted.data() + insertedAt, s.inserted,
                  terminator);
        removedAt += (size_t)s.removed;
        insertedAt += (size_t)s.inserted;
    }
    pMap->SetLastEdited(bExecute ? pCommand->GetLastEdited() : pCommand->GetFirstEdited());
    const KRXEditLineCol first = pMap->GetStartBefore(0);
    InvalidateCommentSpans(KRXEditLineColPair(first, first));
    if (!SpliceBuffer(splices, inserted))
        return FALSE;
    MoveLineDataForSplices(pCommand, *pMap, bExecute);
    pCommand->SetMap(std::move(pMap));
    NotifyAll(NULL, pCommand);
    pCommand->SetMap(nullptr);
    return TRUE;
}
