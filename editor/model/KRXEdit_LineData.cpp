// How the per-line data of the text (marker data, changed marks, colour
// runs) follows a change of the text, one edit or many replacements at
// once: the one statement of how each edit moves it, prepared while the
// change can still be taken back and put in place in a step that cannot
// fail.
#include "KRXEdit.h"

#include "KRXEditItemData.h"

#include <algorithm>

namespace {

using Entry = KRXEditItemDataLines::Entry;

} // namespace

void KRXEdit::MoveItemLines(KRXEditItemDataLines& lines, const LineMove& move, std::vector<Entry>* pGone)
{
    if (move.removedLines > 0) {
        // Near its line's start, the edit takes the line's data with the
        // lines it takes out; elsewhere the line keeps it.
        const int first = move.removedNearStart ? move.line : move.line + 1;
        std::vector<Entry> removed;
        lines.RemoveLines(first, first + move.removedLines - 1, &removed);
        pGone->insert(pGone->end(), removed.begin(), removed.end());
    }
    // The same way, the line's data goes down with the lines put in near
    // its start.
    if (move.insertedLines > 0)
        lines.InsertLines(move.insertedNearStart ? move.line : move.line + 1, move.insertedLines);
}

KRXEdit::LineMove KRXEdit::MoveOfEdit(int nLine, const KRXEditLineColPair& removed, BOOL bRemovedNearStart,
                                      const KRXEditLineColPair& inserted, BOOL bInsertedNearStart)
{
    const int removedLines = removed.end.line - removed.start.line;
    const int insertedLines = inserted.end.line - inserted.start.line;
    return LineMove{nLine, removedLines, bRemovedNearStart, insertedLines, bInsertedNearStart,
                    ColorMoveOf(nLine, removed, inserted)};
}

KRXEdit::ColorMove KRXEdit::ColorMoveOf(int nLine, const KRXEditLineColPair& removed,
                                        const KRXEditLineColPair& inserted)
{
    const int removedLines = removed.end.line - removed.start.line;
    const int insertedLines = inserted.end.line - inserted.start.line;
    // Whole lines: the edit moves lines and begins and ends at column 0 in
    // the text before it and after it, so the line after it keeps its text
    // and its colours move with it: they go before that line. A replacement
    // whose one edit is whole lines and the other not changes that line, as
    // its edits one by one would: as any other edit, it leaves its first
    // line its list, and the lines after that one go or come.
    const BOOL wholeLines = (removedLines > 0 || insertedLines > 0) && removed.start.column == 0 &&
                            removed.end.column == 0 && inserted.start.column == 0 && inserted.end.column == 0;
    return ColorMove{wholeLines ? nLine - 1 : nLine, removedLines, insertedLines};
}

void KRXEdit::MoveColorLines(const ColorMove& move)
{
    if (move.removedLines > 0)
        m_colorCache.RemoveLines(move.after + 1, move.after + move.removedLines);
    if (move.insertedLines > 0)
        m_colorCache.InsertLines(move.after, move.insertedLines);
}

void KRXEdit::PrepareEditLineData(const KRXEditLineColPair& range, BOOL bInserted, LineDataChange* pChange)
{
    const KRXEditLineCol& s = range.start;
    // An insertion leaves its lines changed, a deletion the line it joins.
    pChange->markChanged = !bInserted || m_bMarkChangedLines;
    pChange->firstLine = s.line;
    if (range.end.line == s.line) {
        const KRXEditItemDataLines::MarkRoom room =
            pChange->markChanged ? m_itemData.ReserveMarkChanged(s.line) : KRXEditItemDataLines::Marked;
        if (room != KRXEditItemDataLines::NoRoom) {
            pChange->withinLine = TRUE;
            pChange->markChanged = room == KRXEditItemDataLines::Ready;
            pChange->lastLine = s.line;
            return;
        }
    }
    const KRXEditLineColPair none(s, s);
    pChange->moves.assign(1, bInserted ? MoveOfEdit(s.line, none, FALSE, range, m_bEditNearLineStart)
                                       : MoveOfEdit(s.line, range, m_bEditNearLineStart, none, FALSE));
    pChange->ownChangedLines.assign(1, KRXEditSpliceMap::LineRun{s.line, bInserted ? range.end.line : s.line});
    pChange->pChangedLines = &pChange->ownChangedLines;
    pChange->lastLine = bInserted ? s.line : range.end.line;
    PrepareLineData(pChange);
}

void KRXEdit::PrepareLineData(LineDataChange* pChange)
{
    pChange->gone.clear();
    pChange->markedItems.clear();
    pChange->itemDataKept = FALSE;
    // Replacements that move no line change the marker data of the lines
    // they leave without the changed mark alone, and of none when, made
    // again, they find them marked by the first time they were made. The
    // few a caret left unmarked cost the chunks they lie in.
    if (pChange->moves.empty() && pChange->markChanged) {
        // With no line marked, every run is unmarked.
        if (m_itemData.IsEmpty()) {
            m_itemData.PrepareMarkChanged(pChange->ChangedLines(), &pChange->markedItems, &pChange->rewrite);
            return;
        }
        std::vector<KRXEditSpliceMap::LineRun> unmarked;
        m_itemData.FindUnmarked(pChange->ChangedLines(), &unmarked);
        if (unmarked.empty())
            pChange->itemDataKept = TRUE;
        else
            m_itemData.PrepareMarkChanged(unmarked, &pChange->markedItems, &pChange->rewrite);
        return;
    }
    // The marker data of the lines the edits lie on is moved aside, where
    // running out of memory leaves the model's own as it is.
    KRXEditItemDataLines lines;
    m_itemData.CopyLines(pChange->firstLine, pChange->lastLine, &lines);
    int delta = 0;
    for (const LineMove& move : pChange->moves) {
        MoveItemLines(lines, move, &pChange->gone);
        delta += move.insertedLines - move.removedLines;
    }
    if (pChange->markChanged)
        lines.MarkChanged(pChange->ChangedLines(), &pChange->markedItems);
    m_itemData.PrepareRewrite(pChange->firstLine, pChange->lastLine, delta, lines, &pChange->rewrite);
}

void KRXEdit::CommitLineData(LineDataChange& change)
{
    if (change.withinLine) {
        if (change.markChanged)
            SetChangedMarks(change.firstLine, change.firstLine);
        m_colorCache.Drop(change.firstLine, change.firstLine);
        return;
    }
    if (!change.itemDataKept)
        m_itemData.ApplyRewrite(change.rewrite);
    for (const Entry& entry : change.gone) {
        CallDeleteHook(entry, entry.line, entry.line + entry.count - 1);
        delete entry.item;
    }
    change.gone.clear();
    if (change.markChanged)
        for (KRXEditItemData* pItem : change.markedItems)
            pItem->m_bits.SetBit(KRXEDIT_BIT_CHANGED, TRUE);
    // The colours are a cache: when memory runs out while they follow the
    // edits, they are found again from the text instead.
    try {
        for (const LineMove& move : change.moves)
            MoveColorLines(move.colors);
        for (const KRXEditSpliceMap::LineRun& run : change.ChangedLines())
            m_colorCache.Drop(run.first, run.last);
    } catch (CException* e) {
        e->Delete();
        ForgetColors();
    } catch (...) {
        ForgetColors();
    }
}

void KRXEdit::ForgetColors()
{
    m_colorCache.Clear();
    m_commentSpans.RemoveAll();
    m_spanEndTexts.clear();
    // Nothing is known about comment spans any more: the next colouring must
    // search from the top again, or a line inside a comment that begins
    // above it would be coloured as code.
    m_nFirstStaleCommentLine = 0;
}
