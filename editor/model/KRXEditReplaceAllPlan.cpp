#include "KRXEditReplaceAllPlan.h"

#include "KRXEdit.h"
#include "KRXEditMatchRange.h"
#include "KRXEditRegExp.h"
#include "KRXEditReplacementWidths.h"
#include "KRXEditSpliceCommand.h"
#include "KRXEditTextLength.h"

#include <algorithm>
#include <utility>
#include <vector>

// The matches of a regular expression, found a piece of the text at a time
// (as a search hands the engine the text): all of a piece's matches at once,
// then each in turn as long as the searches go on from the end of the match
// before.
class KRXEditReplaceAllPlan::RegExpMatches
{
public:
    RegExpMatches(KRXEdit* pModel, const Search& search)
        : m_pModel(pModel), m_replace(search.replace), m_bLiteral(search.replace.Find('$') < 0),
          m_bGroups(KRXEditRegExp::UsesGroups(search.replace))
    {
        m_bAvailable = m_engine.Create();
        if (m_bAvailable) {
            m_engine.SetPattern(search.find);
            m_engine.SetIgnoreCase(!search.matchCase);
        }
    }
    BOOL IsAvailable() const { return m_bAvailable; }

    // The first match a search from the offset finds: where it starts, its
    // length and what takes its place.
    BOOL From(int nOffset, int* pStart, int* pLength, CString* pReplacement)
    {
        if (m_nPieceStart < 0 || nOffset != m_nResume) {
            int line = 0, column = 0;
            if (!m_pModel->OffsetToPosition(nOffset, &line, &column))
                return FALSE;
            Load(nOffset - column, nOffset);
        }
        while (m_nNext >= m_matches.size()) {
            if (m_nPieceEnd >= m_nTextLength)
                return FALSE;
            Load(m_nPieceEnd, m_nPieceEnd);
        }
        const KRXEditRegExpMatch& match = m_matches[m_nNext++];
        if (m_bLiteral) {
            *pReplacement = m_replace;
        } else {
            const char* pPiece = m_piece;
            int lineStart = match.start;
            while (lineStart > 0 && pPiece[lineStart - 1] != '\n')
                --lineStart;
            *pReplacement = KRXEditRegExp::ExpandMatch(m_replace, pPiece + lineStart,
                                                       m_piece.GetLength() - lineStart, match.start - lineStart,
                                                       match.start + match.length - lineStart, match.groups);
        }
        *pStart = m_nPieceStart + match.start;
        *pLength = match.length;
        m_nResume = *pStart + match.length;
        return TRUE;
    }

private:
    // The piece from nStart, a line start, to the last line break within
    // the most a search hands over at once, and its matches from nFrom.
    void Load(int nStart, int nFrom)
    {
        const KRXEditLineCol textEnd = m_pModel->GetEndPosition();
        m_nTextLength = m_pModel->PositionToOffset(textEnd.line, textEnd.column);
        const int most = KRXEditRegExp::MaxPieceBytes;
        int end = nStart + std::min(most, m_nTextLength - nStart);
        KRXEditLineCol from, to;
        m_pModel->OffsetToPosition(nStart, &from.line, &from.column);
        m_pModel->OffsetToPosition(end, &to.line, &to.column);
        // A line longer than a piece goes whole.
        if (end < m_nTextLength && to.column > 0)
            to = to.line > from.line ? KRXEditLineCol(to.line, 0) : KRXEditLineCol(to.line + 1, 0);
        if (to > textEnd)
            to = textEnd;
        // Into the same string each time, which keeps its memory.
        if (!m_pModel->GetText(&m_piece, from.line, from.column, to.line, to.column))
            m_piece.Empty();
        m_nPieceStart = nStart;
        m_nPieceEnd = nStart + m_piece.GetLength();
        m_matches.clear();
        m_nNext = 0;
        m_engine.FindAll(m_piece, m_piece.GetLength(), nFrom - nStart, m_bGroups, &m_matches);
        m_nResume = nFrom;
    }

    KRXEdit* m_pModel;
    CString m_replace;
    // Without "$" the replace text is the replacement of every match.
    BOOL m_bLiteral;
    // Whether the replacements need the matches' groups.
    BOOL m_bGroups;
    KRXEditRegExp m_engine;
    BOOL m_bAvailable;
    CString m_piece;
    int m_nPieceStart = -1;
    int m_nPieceEnd = 0;
    int m_nTextLength = 0;
    std::vector<KRXEditRegExpMatch> m_matches;
    size_t m_nNext = 0;
    // Where the search after the last match handed out begins.
    int m_nResume = -1;
};

// The matches of plain text downward, asked of the model many at a time: a
// search that goes on from the end of the match before to the same end is
// answered from those found already.
class KRXEditReplaceAllPlan::PlainMatchesDown
{
public:
    PlainMatchesDown(KRXEdit* pModel, const Search& search) : m_pModel(pModel), m_search(search) {}

    // The first match from one position to the other, where it starts. A
    // search from where it ends (Ends) goes on among those found.
    BOOL From(const KRXEditLineCol& from, const KRXEditLineCol& to, int* pStart)
    {
        if (from != m_resume || to != m_to) {
            const int start = m_pModel->PositionToOffset(from.line, from.column);
            m_nStop = m_pModel->PositionToOffset(to.line, to.column);
            if (start < 0 || m_nStop < 0)
                return FALSE;
            m_to = to;
            m_nBatch = kFirstBatch;
            Fetch(start);
        } else if (m_nNext >= m_found.size()) {
            // The last batch ended before it was full: no match is left.
            if (m_found.size() < (size_t)m_nBatch)
                return FALSE;
            m_nBatch = std::min(m_nBatch * 2, kLargestBatch);
            Fetch(m_found.back() + m_search.find.GetLength());
        }
        if (m_nNext >= m_found.size())
            return FALSE;
        *pStart = m_found[m_nNext++];
        return TRUE;
    }
    void Ends(const KRXEditLineCol& end) { m_resume = end; }

private:
    // Few at first, as a Replace All stopped early needs no more.
    static constexpr int kFirstBatch = 16;
    static constexpr int kLargestBatch = 4096;

    void Fetch(int nFrom)
    {
        m_found.clear();
        m_nNext = 0;
        m_pModel->FindEach(nFrom, m_nStop, m_search.find, m_search.matchCase, m_search.wholeWord, m_nBatch,
                           &m_found);
    }

    KRXEdit* m_pModel;
    const Search& m_search;
    std::vector<int> m_found;
    size_t m_nNext = 0;
    int m_nBatch = kFirstBatch;
    int m_nStop = 0;
    // Where the last match handed out ends, and the end of its search.
    KRXEditLineCol m_resume = KRXEditLineCol(-1, -1);
    KRXEditLineCol m_to = KRXEditLineCol(-1, -1);
};

KRXEditReplaceAllPlan::KRXEditReplaceAllPlan(KRXEdit* pModel, const Search& search)
    : m_pModel(pModel), m_search(search), m_nWrapped(0), m_bWrapped(FALSE), m_bForward(TRUE),
      m_bFindHasLineBreak(FALSE), m_bTooLarge(FALSE), m_nTooLongOffset(-1), m_nTooLongLength(0), m_nLastEnd(-1)
{
    if (search.regExp) {
        m_pRegExp.reset(new RegExpMatches(pModel, search));
        // Without the system's engine the text is searched for literally.
        if (!m_pRegExp->IsAvailable())
            m_pRegExp.reset();
    }
    // A regular expression is only ever searched forward: its round goes
    // down whichever way the search is set.
    m_bForward = m_search.down || m_pRegExp;
    if (m_search.down && !m_pRegExp)
        m_pPlainDown.reset(new PlainMatchesDown(pModel, m_search));
    m_pWidths.reset(new KRXEditReplacementWidths(pModel, m_bForward));
    const KRXEditLineMeasure& measure = m_pWidths->Measure();
    m_plainShape = measure.ShapeOf(m_search.replace, m_search.replace.GetLength());
    const char terminator = measure.GetTerminator();
    m_bFindHasLineBreak = m_search.find.Find(terminator) >= 0;
    // Each match on a line of n bytes takes the place of the find text's
    // bytes, so the line grows at most by the replacement's share; with no
    // character wider than a tab, a short line cannot grow too wide.
    const long long found = m_search.find.GetLength(), put = m_search.replace.GetLength();
    const long long max = measure.GetMaxWidth(), tabSize = measure.GetTabSize();
    if (!m_pRegExp && !m_bFindHasLineBreak && m_search.replace.Find(terminator) < 0)
        m_pWidths->SetNeverTooLong((int)(put > found ? max * found / (tabSize * put) : max / tabSize));
}

KRXEditReplaceAllPlan::~KRXEditReplaceAllPlan()
{
}

void KRXEditReplaceAllPlan::Make(const KRXEditLineCol& start, const KRXEditLineCol& stop, BOOL bInSelection)
{
    if (m_search.find.IsEmpty())
        return;
    m_textEnd = m_pModel->GetEndPosition();
    long long length = m_pModel->PositionToOffset(m_textEnd.line, m_textEnd.column);
    const BOOL bUpInSelection = bInSelection && !m_bForward;
    KRXEditLineCol cur = bUpInSelection ? stop : start;
    const KRXEditLineCol until = bUpInSelection ? start : stop;
    // Where the last match ends (where it starts, from the last match).
    int nCur = m_pModel->PositionToOffset(cur.line, cur.column);
    int firstStart = -1;
    int firstEnd = -1;
    KRXEditReplacementShape expandedShape;
    for (;;) {
        Match match;
        if (!NextMatch(cur, until, &match))
            break;
        const int matchEnd = match.offset + match.length;
        // Within a selection the round neither wraps nor leaves it.
        if (bInSelection && (match.range.start < start || match.range.end > stop))
            break;
        if (firstStart < 0) {
            firstStart = match.offset;
            firstEnd = matchEnd;
        } else {
            // A match on the other side of the last one: the search went on
            // from the other end of the text. The round then ends where it
            // began: at the first match, or at a match running into it.
            if (!m_bWrapped && (m_bForward ? match.offset < nCur : match.offset >= nCur)) {
                m_bWrapped = TRUE;
                m_nWrapped = (size_t)m_found.GetCount();
                m_pWidths->Wrap();
            }
            if (m_bWrapped && (m_bForward ? match.offset >= firstStart || matchEnd > firstStart
                                          : match.offset < firstEnd))
                break;
        }
        if (m_pRegExp)
            expandedShape = m_pWidths->Measure().ShapeOf(match.pReplacement, match.nReplacement);
        if (!m_pWidths->Accept(match.range, m_pRegExp ? expandedShape : m_plainShape)) {
            m_nTooLongOffset = (int)Moved(match.offset);
            m_nTooLongLength = match.length;
            break;
        }
        const long long grown = length + match.nReplacement - match.length;
        if (grown > KRXEditMaxTextLength) {
            m_bTooLarge = TRUE;
            break;
        }
        length = grown;
        m_found.Add(KRXEditSplice{match.offset, match.length, match.nReplacement});
        m_inserted.Append(match.pReplacement, match.nReplacement);
        cur = m_bForward ? match.range.end : match.range.start;
        nCur = m_bForward ? matchEnd : match.offset;
        if (bInSelection && cur > stop)
            break;
    }
    // Where the last replacement made ends once all are made.
    const int count = m_found.GetCount();
    if (count > 0 && !m_bTooLarge) {
        const KRXEditSplice last = m_found.Get(count - 1);
        m_nLastEnd = (int)(Moved(last.offset) + last.inserted);
    }
}

long long KRXEditReplaceAllPlan::Moved(int nOffset) const
{
    long long moved = nOffset;
    for (int i = 0; i < m_found.GetCount(); ++i) {
        const KRXEditSplice s = m_found.Get(i);
        if (s.offset < nOffset)
            moved += s.inserted - s.removed;
    }
    return moved;
}

BOOL KRXEditReplaceAllPlan::NextMatch(const KRXEditLineCol& cur, const KRXEditLineCol& stop, Match* pMatch)
{
    // As the model's Find goes round the text: from cur to its end (upward,
    // its start), then, when the round is to go on, from the other end to
    // stop; each part a search that does not go round.
    const KRXEditLineCol top(0, 0);
    const KRXEditLineCol textEnd = m_textEnd;
    const KRXEditLineCol until = stop < textEnd ? stop : textEnd;
    const BOOL bDown = m_bForward;
    if (bDown ? cur >= until : cur <= until) {
        if ((bDown ? cur < textEnd : top < cur) && SearchBetween(cur, bDown ? textEnd : top, pMatch))
            return TRUE;
        if (bDown ? top < until : until < textEnd)
            return SearchBetween(bDown ? top : textEnd, until, pMatch);
        return FALSE;
    }
    return SearchBetween(cur, until, pMatch);
}

BOOL KRXEditReplaceAllPlan::SearchBetween(const KRXEditLineCol& from, const KRXEditLineCol& to, Match* pMatch)
{
    if (!m_pRegExp) {
        int line = -1, column = -1, length = 0;
        if (m_pPlainDown) {
            if (!m_pPlainDown->From(from, to, &pMatch->offset) ||
                !m_pModel->OffsetToPosition(pMatch->offset, &line, &column))
                return FALSE;
            length = m_search.find.GetLength();
        } else {
            length = m_pModel->Find(from.line, from.column, &line, &column, m_search.find, FALSE, FALSE,
                                    m_search.matchCase, m_search.wholeWord, FALSE, to.line, to.column);
            if (length <= 0)
                return FALSE;
            pMatch->offset = m_pModel->PositionToOffset(line, column);
        }
        // A text without a line break matches within one line.
        pMatch->range = m_bFindHasLineBreak ? KRXEditMatchRange(m_pModel, line, column, length)
                                            : KRXEditLineColPair(line, column, line, column + length);
        if (m_pPlainDown)
            m_pPlainDown->Ends(pMatch->range.end);
        pMatch->length = length;
        pMatch->pReplacement = m_search.replace;
        pMatch->nReplacement = m_search.replace.GetLength();
        return pMatch->offset >= 0;
    }
    // A regular expression is searched forward from where the search
    // begins, whatever the direction and the stop.
    int found = -1;
    if (!m_pRegExp->From(m_pModel->PositionToOffset(from.line, from.column), &found, &pMatch->length, &m_expanded))
        return FALSE;
    KRXEditLineCol at;
    m_pModel->OffsetToPosition(found, &at.line, &at.column);
    pMatch->range = KRXEditMatchRange(m_pModel, at.line, at.column, pMatch->length);
    pMatch->offset = found;
    pMatch->pReplacement = m_expanded;
    pMatch->nReplacement = m_expanded.GetLength();
    return TRUE;
}

int KRXEditReplaceAllPlan::TextIndexOf(int nFound) const
{
    const int count = m_found.GetCount();
    const int firstRound = m_bWrapped ? (int)m_nWrapped : count;
    // Downward the round from the top comes first in the text; upward each
    // round comes from its last match to its first, the one from the start
    // to the top first in the text.
    if (m_bForward)
        return nFound < firstRound ? nFound + (count - firstRound) : nFound - firstRound;
    return nFound < firstRound ? firstRound - 1 - nFound : firstRound + (count - 1 - nFound);
}

BOOL KRXEditReplaceAllPlan::GetLastReplacementEnd(KRXEditLineCol* pEnd) const
{
    return m_nLastEnd >= 0 && m_pModel->OffsetToPosition(m_nLastEnd, &pEnd->line, &pEnd->column);
}

BOOL KRXEditReplaceAllPlan::GetTooLongMatch(KRXEditLineColPair* pMatch) const
{
    if (m_nTooLongOffset < 0)
        return FALSE;
    // Selected as a selection made by hand would be: a match that ends with
    // its line's break ends at the start of the next line.
    KRXEditLineColPair match;
    if (!m_pModel->OffsetToPosition(m_nTooLongOffset, &match.start.line, &match.start.column) ||
        !m_pModel->OffsetToPosition(m_nTooLongOffset + m_nTooLongLength, &match.end.line, &match.end.column))
        return FALSE;
    *pMatch = match;
    return TRUE;
}

std::unique_ptr<KRXEditSpliceCommand> KRXEditReplaceAllPlan::TakeCommand()
{
    const int count = m_found.GetCount();
    if (count == 0 || m_bTooLarge)
        return nullptr;
    const int firstEdited = TextIndexOf(0);
    const int lastEdited = TextIndexOf(count - 1);
    if (m_bForward && !m_bWrapped)
        return std::make_unique<KRXEditSpliceCommand>(m_pModel, std::move(m_found), std::move(m_inserted), firstEdited,
                                                      lastEdited);
    // Found in another order than the text's: laid out in text order.
    std::vector<size_t> insertedAt((size_t)count);
    for (size_t i = 0, at = 0; i < (size_t)count; at += (size_t)m_found.Get((int)i).inserted, ++i)
        insertedAt[i] = at;
    std::vector<int> byText((size_t)count);
    for (int found = 0; found < count; ++found)
        byText[(size_t)TextIndexOf(found)] = found;
    KRXEditSpliceList splices;
    KRXEditSpliceBytes inserted;
    for (int k = 0; k < count; ++k) {
        const int found = byText[(size_t)k];
        const KRXEditSplice s = m_found.Get(found);
        splices.Add(s);
        inserted.Append(m_inserted.At(insertedAt[(size_t)found]), s.inserted);
    }
    return std::make_unique<KRXEditSpliceCommand>(m_pModel, std::move(splices), std::move(inserted), firstEdited,
                                                  lastEdited);
}
