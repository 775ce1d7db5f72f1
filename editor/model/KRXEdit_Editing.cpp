// The text model's editing operations: InsertText and DeleteText, through
// which every edit but Replace All's changes the text (KRXEdit_Splices.cpp
// makes many replacements at once), keep the comment spans valid, keep
// lines within the longest line, log the undoable command and notify. What
// may run out of memory is done while the edit can still be taken back.
#include "KRXEdit.h"

#include "KRXEditBlockBuffer.h"
#include "KRXEditByteScan.h"
#include "KRXEditCommand.h"
#include "KRXEditDoubleByte.h"
#include "KRXEditGroupScope.h"
#include "KRXEditLineSplitter.h"
#include "KRXEditLineText.h"
#include "KRXEditNearLineStart.h"
#include "KRXEditPaintMsg.h"

#include <ScopedValue.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using skarven::foundation::CScopedValue_T;

namespace {

// Breaks inserted one at a time each move the text after them; beyond this
// many the affected lines are rebuilt in one piece instead.
const size_t kMaxSingleBreaks = 8;

} // namespace

void KRXEdit::InvalidateCommentSpans(const KRXEditLineColPair& range)
{
    // Spans are ordered and do not overlap: those that end before the range
    // starts neither overlap it nor start after it.
    for (INT_PTR i = FirstSpanEndingAtOrAfter(range.start); i < m_commentSpans.GetSize(); ++i) {
        const KRXEditMLComment span = m_commentSpans.Get(i);
        if (span.Overlaps(range) || span.start > range.start) {
            DropCommentSpansFrom((int)i);
            return;
        }
    }
}

void KRXEdit::DropCommentSpansFrom(int nIndex)
{
    const INT_PTR count = m_commentSpans.GetSize();
    if (nIndex >= count)
        return;
    // The spans are found again from the first dropped one's start: lines
    // below it may lie inside a comment that begins above the edit.
    const int first = m_commentSpans.Get(nIndex).start.line;
    // Ordered by their ends, the last span ends last.
    const int last = std::max(first, m_commentSpans.GetEnd(count - 1).line);
    m_nFirstStaleCommentLine = std::min(m_nFirstStaleCommentLine, first);
    m_commentSpans.RemoveFrom(nIndex);
    // One repaint for all of them: a text with thousands of comments below
    // the edit must not cost thousands of repaints. The runs kept for their
    // lines stay until the lines are coloured again: those that come out in
    // the same comment as before are still right, the others are replaced.
    KRXEditPaintMsg message(first, last);
    NotifyChange(&message);
}

void KRXEdit::SetEditNearLineStartForInsert(const KRXEditLineCol& at)
{
    m_bEditNearLineStart = KRXEditInsertsNearLineStart(ShapeOfLine(at.line), at.column);
}

void KRXEdit::SetEditNearLineStartForDelete(int nLine1, int nCol1, int nLine2, int nCol2)
{
    const KRXEditLineShape first = ShapeOfLine(nLine1);
    m_bEditNearLineStart =
        KRXEditDeletesNearLineStart(first, nCol1, nLine2 == nLine1 ? first : ShapeOfLine(nLine2), nCol2);
}

KRXEditLineShape KRXEdit::ShapeOfLine(int nLine)
{
    const char* p = NULL;
    CString copy;
    const int length = GetLineText(nLine, &copy, &p);
    return length > 0 ? KRXEditShapeOfVisible(p, length) : KRXEditLineShape{0, length};
}

BOOL KRXEdit::InsertText(KRXEditLineColPair* pRange, const char* pszText, int nLength)
{
    // Measured once here for the buffer and the long-line check both.
    if (pszText && nLength == -1)
        nLength = (int)KRXEditStringLength(pszText);
    return InsertTextFrom(pRange, pszText, nLength, NULL);
}

BOOL KRXEdit::InsertHeldText(KRXEditLineColPair* pRange, KRXEditHeldText* pText)
{
    if (pText->HasBlocks() && m_pBlocks)
        return InsertTextFrom(pRange, NULL, pText->GetLength(), pText);
    // The model makes line breaks it adds for long lines part of a
    // command's text (while the insertion can still be taken back), which
    // frees the bytes the insertion reads unless they are held here.
    const CString text = pText->GetCopy();
    return InsertText(pRange, text, text.GetLength());
}

BOOL KRXEdit::InsertTextFrom(KRXEditLineColPair* pRange, const char* pszText, int nLength, KRXEditHeldText* pHeld)
{
    if (!m_pBuffer || !pRange)
        return FALSE;
    // The comment spans after an insertion that leaves the tags as they
    // were after its lines move with the text; those of any other insertion
    // are found again. Held blocks are too large to keep the tags.
    const KRXEditLineCol at = pRange->start;
    const BOOL bKeepsTags = TagRule().InsertKeepsTags(at, pszText, nLength);
    KRXEditSpanEditPlan plan = PlanSpanEdit(KRXEditLineColPair(at, at), bKeepsTags, std::max(nLength, 0));
    SetEditNearLineStartForInsert(at);
    HistoryStep step(*this);
    // Until the edit is logged, running out of memory takes it back.
    KRXEditBlockBuffer::PendingEdits edits(m_pBlocks);
    if (!(pHeld ? m_pBlocks->PutText(pRange, pHeld) : m_pBuffer->InsertText(pRange, pszText, nLength))) {
        step.Finish();
        return FALSE;
    }
    // Line breaks added to a long line may cut a tag: its lines are
    // followed again.
    const BOOL bBroken = !m_bWrapping && BreakLongLines(pRange);
    if (bBroken && plan.way == KRXEditSpanEditPlan::MoveSpans) {
        plan.way = plan.traceable ? KRXEditSpanEditPlan::TraceLines : KRXEditSpanEditPlan::DropSpans;
        if (plan.way == KRXEditSpanEditPlan::DropSpans)
            InvalidateCommentSpans(KRXEditLineColPair(at, at));
    }
    LineDataChange lineData;
    PrepareEditLineData(*pRange, TRUE, &lineData);
    // A command run again holds the line breaks added for long lines, so
    // that its undo takes them out too. Blocks put back leave the command
    // without its text, which lies in its range with the breaks.
    const BOOL bHoldBreaks = bBroken && m_pExecutingCommand && !pHeld;
    CString withBreaks;
    if (bHoldBreaks)
        GetText(&withBreaks, pRange->start.line, pRange->start.column, pRange->end.line, pRange->end.column);
    // An edit no history or group takes is taken back.
    KRXEditCommand* pCommand = GetInsertCommand(*pRange);
    if (!pCommand) {
        step.Finish();
        return FALSE;
    }
    edits.Keep();
    if (bHoldBreaks)
        m_pExecutingCommand->m_strText = withBreaks;
    const BOOL bKeptTags = FinishSpanEdit(plan, *pRange, TRUE);
    NotifyEdit(pCommand, bKeptTags, &lineData);
    step.Finish();
    return TRUE;
}

void KRXEdit::NotifyEdit(KRXEditCommand* pCommand, BOOL bKeptTags, LineDataChange* pLineData)
{
    const CScopedValue_T<BOOL> keptTags(m_bEditKeptTags, bKeptTags);
    const CScopedValue_T<LineDataChange*> prepared(m_pPreparedLineData, pLineData);
    OnUpdate(this, pCommand);
}

BOOL KRXEdit::InsertTextAt(int nLine, int nColumn, const char* pszText, int nLength)
{
    KRXEditLineColPair range(nLine, nColumn, 0, 0);
    return InsertText(&range, pszText, nLength);
}

BOOL KRXEdit::DeleteText(int nLine1, int nCol1, int nLine2, int nCol2)
{
    if (!m_pBuffer)
        return FALSE;
    const KRXEditLineColPair range(nLine1, nCol1, nLine2, nCol2);
    const KRXEditSpanEditPlan plan = PlanSpanEdit(range, TagRule().DeleteKeepsTags(nLine1, nCol1, nLine2, nCol2), 0);
    SetEditNearLineStartForDelete(nLine1, nCol1, nLine2, nCol2);
    HistoryStep step(*this);
    KRXEditCommand* pCommand = m_pExecutingCommand;
    std::unique_ptr<KRXEditCommand> pOwn;
    if (!pCommand) {
        pOwn.reset(new KRXEditCommand(this, FALSE));
        pOwn->SetStart(nLine1, nCol1);
        pOwn->SetEnd(nLine2, nCol2);
        pCommand = pOwn.get();
    }
    // Until the edit is logged, running out of memory takes it back. The
    // command outlives the pending edits: taking the edit back empties its
    // text again.
    KRXEditBlockBuffer::PendingEdits edits(m_pBlocks);
    if (!RemoveCommandText(pCommand)) {
        step.Finish();
        return FALSE;
    }
    LineDataChange lineData;
    PrepareEditLineData(pCommand->Normalize(), FALSE, &lineData);
    // A join that makes one line too long keeps a line break at the join,
    // as a second step of the same undo group.
    const KRXEditLineCol join = pCommand->start;
    const BOOL bBreakJoin = pOwn && IsLineTooLong(join.line);
    std::optional<KRXEditGroupScope> group;
    if (bBreakJoin)
        group.emplace(this);
    // An edit no history or group takes is taken back.
    if (pOwn) {
        if (!LogCommand(pOwn.get())) {
            step.Finish();
            return FALSE;
        }
        pOwn.release();
    }
    edits.Keep();
    const BOOL bKeptTags = FinishSpanEdit(plan, range, FALSE);
    NotifyEdit(pCommand, bKeptTags, &lineData);
    if (bBreakJoin)
        InsertTextAt(join.line, join.column, GetTerminator2String() + GetTerminatorString());
    step.Finish();
    return TRUE;
}

BOOL KRXEdit::RemoveCommandText(KRXEditCommand* pCommand)
{
    KRXEditHeldText& text = pCommand->m_strText;
    if (!text.IsEmpty())
        return m_pBuffer->DeleteText(pCommand);
    // The blocks of many lines are handed over, not copied.
    if (m_pBlocks)
        return m_pBlocks->TakeText(pCommand, &text);
    CString copy;
    if (!GetText(&copy, pCommand->start.line, pCommand->start.column, pCommand->end.line, pCommand->end.column) ||
        !m_pBuffer->DeleteText(pCommand))
        return FALSE;
    text = copy;
    return TRUE;
}

BOOL KRXEdit::GetText(CString* pOut, int nLine1, int nCol1, int nLine2, int nCol2)
{
    return m_pBuffer && m_pBuffer->GetText(pOut, nLine1, nCol1, nLine2, nCol2);
}

int KRXEdit::GetTextPointer(const char** ppOut, int nLine1, int nCol1, int nLine2, int nCol2)
{
    if (!m_pBuffer) {
        *ppOut = NULL;
        return 0;
    }
    return m_pBuffer->GetTextPointer(ppOut, nLine1, nCol1, nLine2, nCol2);
}

int KRXEdit::GetLineText(int nLine, CString* pCopy, const char** ppText)
{
    return KRXEditReadLine(*this, nLine, pCopy, ppText);
}

int KRXEdit::GetLineLength(int nLine)
{
    return m_pBuffer ? m_pBuffer->GetLineLength(nLine) : -1;
}

BOOL KRXEdit::IsValidPosition(int nLine, int nColumn, BOOL bAllowBeyond)
{
    if (bAllowBeyond)
        return TRUE;
    return nLine >= 0 && nLine < GetLineCount() && nColumn >= 0 &&
           nColumn <= GetLineLength(nLine);
}

int KRXEdit::GetMaxLineLength()
{
    return m_nMaxLineLength;
}

BOOL KRXEdit::IsBlankLine(int nLine)
{
    const KRXEditLineShape shape = ShapeOfLine(nLine);
    return shape.length < 0 || shape.indent == shape.length;
}

int KRXEdit::GetIndent(int nLine)
{
    return ShapeOfLine(nLine).indent;
}

BOOL KRXEdit::GetTabString(int nLine, int nColumn)
{
    CString text("\t");
    if (m_pLangConfig && m_pLangConfig->GetReplaceTabs())
        text = CString(' ', GetTabWidthAt(KRXEditLineCol(nLine, nColumn)));
    return InsertTextAt(nLine, nColumn, text);
}

BOOL KRXEdit::IsLineTooLong(int nLine)
{
    const int length = GetLineLength(nLine);
    const int max = GetMaxLineLength();
    return length >= 0 && (LONGLONG)length * GetTabSize() > max &&
           ConvertColumn(length, 0, nLine) > max;
}

BOOL KRXEdit::BreakLongLines(KRXEditLineColPair* pRange)
{
    const int max = GetMaxLineLength();
    const int tabSize = GetTabSize();
    const KRXEditLineColPair inserted = *pRange;
    // A line of no more bytes than a short line cannot be too wide: the
    // block buffer's line starts tell the longer ones without reading the
    // text. Any other buffer has every line measured.
    std::vector<int> wideLines;
    if (m_pBlocks) {
        m_pBlocks->FindLongLines(inserted.start.line, inserted.end.line, max / tabSize, &wideLines);
    } else {
        for (int line = inserted.start.line; line <= inserted.end.line; ++line)
            wideLines.push_back(line);
    }
    if (wideLines.empty())
        return FALSE;
    KRXEditLineSplitter splitter(tabSize, max, KRXEditIsDoubleByte() ? &m_mbcs : NULL);
    const CString lineBreak = GetTerminator2String() + GetTerminatorString();
    // Break offsets in the text as it stands now, in order, and the bytes
    // of the first break when they are not the line break as it is.
    std::vector<int> offsets;
    CString firstBreak = lineBreak;
    int added = 0;
    auto measure = [&](int line) {
        const int length = GetLineLength(line);
        if (length < 0 || (LONGLONG)length * tabSize <= max)
            return;
        CString copy;
        const char* p = NULL;
        GetLineText(line, &copy, &p);
        const int lineOffset = PositionToOffset(line, 0);
        // The end of the inserted text is where its own last line is broken,
        // when that is not beyond the limit.
        const int preferred = line == inserted.end.line ? inserted.end.column : -1;
        int pieceStart = 0;
        splitter.SplitLine(p, length, preferred, [&](int at) {
            KRXEditLineCol where(line + added, at - pieceStart);
            KRXEditLineCol after(where.line + 1, 0);
            const int before = inserted.start.column - at;
            if (line == inserted.start.line && before > 0 && before < lineBreak.GetLength() &&
                std::memcmp(p + at, lineBreak, (size_t)before) == 0) {
                // Text put in after the CR that ended a line exactly as wide
                // as the longest line makes that CR an ordinary byte, which
                // no longer fits: the break goes before it, outside the
                // inserted text. The same bytes come out when the break's
                // rest and the CR go in where the text did, so that the edit
                // holds all it added and its undo gives the text back.
                firstBreak = lineBreak.Mid(before) + lineBreak.Left(before);
                where = inserted.start;
                after = KRXEditLineCol(where.line + 1, before);
                offsets.push_back(lineOffset + inserted.start.column);
            } else {
                offsets.push_back(lineOffset + at);
            }
            const KRXEditLineColPair edit(where, after);
            if (where == pRange->start)
                pRange->end.AdjustForEdit(edit, TRUE);
            else
                pRange->AdjustForEdit(edit, TRUE);
            ++added;
            pieceStart = at;
        });
    };
    for (int line : wideLines)
        measure(line);
    if (offsets.empty())
        return FALSE;
    auto breakAt = [&](size_t i) -> const CString& { return i == 0 ? firstBreak : lineBreak; };

    if (offsets.size() <= kMaxSingleBreaks) {
        // From the bottom up, so that the offsets above stay valid.
        for (size_t i = offsets.size(); i-- > 0;) {
            KRXEditLineColPair at;
            m_pBuffer->OffsetToPosition(offsets[i], &at.start.line, &at.start.column);
            m_pBuffer->InsertText(&at, breakAt(i), breakAt(i).GetLength());
        }
        return TRUE;
    }
    // Many breaks (a pasted line of megabytes): the lines from the first
    // break on are rebuilt once.
    KRXEditLineColPair region;
    m_pBuffer->OffsetToPosition(offsets.front(), &region.start.line, &region.start.column);
    const int lastLine = inserted.end.line;
    region.SetEnd(lastLine, GetRawLineLength(lastLine));
    const char* pOld = NULL;
    CString oldCopy;
    int oldLength = GetTextPointer(&pOld, region.start.line, region.start.column, region.end.line,
                                   region.end.column);
    if (oldLength < 0 || !pOld) {
        GetText(&oldCopy, region.start.line, region.start.column, region.end.line,
                region.end.column);
        pOld = oldCopy;
        oldLength = oldCopy.GetLength();
    }
    std::string rebuilt;
    rebuilt.reserve((size_t)oldLength + offsets.size() * (size_t)lineBreak.GetLength());
    const int base = offsets.front();
    int from = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        rebuilt.append(pOld + from, (size_t)(offsets[i] - base - from));
        rebuilt.append(breakAt(i), (size_t)breakAt(i).GetLength());
        from = offsets[i] - base;
    }
    rebuilt.append(pOld + from, (size_t)(oldLength - from));
    KRXEditLineColPair removed = region;
    m_pBuffer->DeleteText(&removed);
    KRXEditLineColPair put(region.start, region.start);
    m_pBuffer->InsertText(&put, rebuilt.data(), (int)rebuilt.size());
    return TRUE;
}

BOOL KRXEdit::WrapLongLines(BOOL bFix, int nFirstLine, int nLastLine)
{
    if (nLastLine == -1)
        nLastLine = GetLastLine();
    if (nLastLine < nFirstLine)
        return FALSE;
    BOOL broken = FALSE;
    try {
        for (int line = nFirstLine; line <= nLastLine; ++line) {
            if (!IsLineTooLong(line))
                continue;
            if (!bFix)
                return TRUE;
            int column = AdjustColumn(line, ConvertColumn(GetMaxLineLength(), 1, line), FALSE);
            // Only a tab wider than the limit can come out at column 0: it
            // stays on the line, so that every break makes progress.
            if (column <= 0)
                column = 1;
            const CScopedValue_T<BOOL> wrapping(m_bWrapping, TRUE);
            InsertTextAt(line, column, GetTerminator2String() + GetTerminatorString());
            ++nLastLine;
            broken = TRUE;
        }
    } catch (...) {
        // The breaks made before memory ran out stay, as every break does.
        if (broken) {
            ClearHistoryKeepModified();
            SetModified(TRUE);
        }
        throw;
    }
    if (!broken)
        return FALSE;
    ClearHistoryKeepModified();
    SetModified(TRUE);
    ClearColorCache();
    NotifyAll(NULL, NULL);
    return TRUE;
}
