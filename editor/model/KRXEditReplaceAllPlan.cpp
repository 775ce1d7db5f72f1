#include "KRXEditReplaceAllPlan.h"

#include "KRXEdit.h"
#include "KRXEditMatchRange.h"
#include "KRXEditRegExp.h"
#include "KRXEditSpliceCommand.h"

#include <algorithm>
#include <cstring>

// The matches of a regular expression, found a piece of the text at a time
// (as a search hands the engine the text): all of a piece's matches at once,
// then each in turn as long as the searches go on from the end of the match
// before.
class KRXEditReplaceAllPlan::RegExpMatches
{
public:
    RegExpMatches(KRXEdit* pModel, const Search& search) : m_pModel(pModel), m_replace(search.replace)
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
        const char* pPiece = m_piece;
        int lineStart = match.start;
        while (lineStart > 0 && pPiece[lineStart - 1] != '\n')
            --lineStart;
        *pReplacement = KRXEditRegExp::ExpandMatch(m_replace, pPiece + lineStart, m_piece.GetLength() - lineStart,
                                                   match.start - lineStart, match.start + match.length - lineStart,
                                                   match.groups);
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
        m_piece.Empty();
        m_pModel->GetText(&m_piece, from.line, from.column, to.line, to.column);
        m_nPieceStart = nStart;
        m_nPieceEnd = nStart + m_piece.GetLength();
        m_matches.clear();
        m_nNext = 0;
        m_engine.FindAll(m_piece, m_piece.GetLength(), nFrom - nStart, &m_matches);
        m_nResume = nFrom;
    }

    KRXEdit* m_pModel;
    CString m_replace;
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

KRXEditReplaceAllPlan::KRXEditReplaceAllPlan(KRXEdit* pModel, const Search& search)
    : m_pModel(pModel), m_search(search), m_nWrapped(0), m_bWrapped(FALSE), m_bForward(TRUE),
      m_nTooLongOffset(-1), m_nTooLongLength(0)
{
    if (search.regExp) {
        m_pRegExp.reset(new RegExpMatches(pModel, search));
        // Without the system's engine the text is searched for literally.
        if (!m_pRegExp->IsAvailable())
            m_pRegExp.reset();
    }
    m_bForward = m_search.down || m_pRegExp;
}

KRXEditReplaceAllPlan::~KRXEditReplaceAllPlan()
{
}

void KRXEditReplaceAllPlan::Make(const KRXEditLineCol& start, const KRXEditLineCol& stop, BOOL bInSelection)
{
    if (m_search.find.IsEmpty())
        return;
    KRXEditLineCol cur = start;
    KRXEditLineCol first(-1, -1);
    for (;;) {
        Match match;
        if (!NextMatch(cur, stop, &match))
            break;
        // Within a selection the round neither wraps nor leaves it.
        if (bInSelection && (match.range.start < start || match.range.end > stop))
            break;
        if (first.line < 0) {
            first = match.range.start;
        } else if (m_bForward) {
            // Once the search went on from the top, it ends where the round
            // began: at the first match, or at a match running into it.
            if (!m_bWrapped && match.range.start < cur) {
                m_bWrapped = TRUE;
                m_nWrapped = m_pieces.size();
            }
            if (m_bWrapped && (match.range.start >= first || match.range.end > first))
                break;
        } else if (match.range.start >= first) {
            // Upward the matches come before the first one until the search
            // goes round the top of the text.
            break;
        }
        if (!FitsLine(match)) {
            m_nTooLongOffset = match.offset;
            m_nTooLongLength = match.length;
            break;
        }
        m_pieces.push_back(Piece{match.offset, match.length, m_inserted.size(), match.replacement.GetLength()});
        m_inserted.append(match.replacement, (size_t)match.replacement.GetLength());
        cur = m_bForward ? match.range.end : match.range.start;
        if (bInSelection && cur > stop)
            break;
    }
}

BOOL KRXEditReplaceAllPlan::NextMatch(const KRXEditLineCol& cur, const KRXEditLineCol& stop, Match* pMatch)
{
    if (!m_pRegExp) {
        int line = -1, column = -1;
        const int length = m_pModel->Find(cur.line, cur.column, &line, &column, m_search.find, m_search.down, TRUE,
                                          m_search.matchCase, m_search.wholeWord, FALSE, stop.line, stop.column);
        if (length <= 0)
            return FALSE;
        pMatch->range = KRXEditMatchRange(m_pModel, line, column, length);
        pMatch->offset = m_pModel->PositionToOffset(line, column);
        pMatch->length = length;
        pMatch->replacement = m_search.replace;
        return pMatch->offset >= 0;
    }
    // As the model's Find goes about a regular expression: forward from the
    // start whatever the direction, and from the top when a downward round
    // is to go on there.
    const int start = m_pModel->PositionToOffset(cur.line, cur.column);
    const KRXEditLineCol textEnd = m_pModel->GetEndPosition();
    const int end = m_pModel->PositionToOffset(textEnd.line, textEnd.column);
    const int stopOffset = stop < textEnd ? m_pModel->PositionToOffset(stop.line, stop.column) : end;
    if (start < 0 || stopOffset < 0)
        return FALSE;
    int found = -1;
    BOOL bFound = FALSE;
    if (m_search.down ? start >= stopOffset : start <= stopOffset) {
        if (m_search.down ? start < end : start > 0)
            bFound = m_pRegExp->From(start, &found, &pMatch->length, &pMatch->replacement);
        if (!bFound && m_search.down && stopOffset > 0)
            bFound = m_pRegExp->From(0, &found, &pMatch->length, &pMatch->replacement);
    } else {
        bFound = m_pRegExp->From(start, &found, &pMatch->length, &pMatch->replacement);
    }
    if (!bFound)
        return FALSE;
    KRXEditLineCol at;
    m_pModel->OffsetToPosition(found, &at.line, &at.column);
    pMatch->range = KRXEditMatchRange(m_pModel, at.line, at.column, pMatch->length);
    pMatch->offset = found;
    return TRUE;
}

BOOL KRXEditReplaceAllPlan::FitsLine(const Match& match)
{
    const CString& replacement = match.replacement;
    // Not measured when a replacement no longer than the match and the
    // match both hold a tab.
    if (replacement.GetLength() <= match.length && replacement.Find('\t') >= 0) {
        CString matched;
        const KRXEditLineColPair& r = match.range;
        if (m_pModel->GetText(&matched, r.start.line, r.start.column, r.end.line, r.end.column) &&
            matched.Find('\t') >= 0)
            return TRUE;
    }
    // Every line the replacement leaves: the text before the match with
    // the replacement's first line, its lines between, and its last line
    // with the text after the match.
    int before = 0, after = 0;
    LineAround(match, &before, &after, NULL, NULL);
    IKRXEditLangConfig* config = m_pModel->GetLangConfig();
    const long long tabSize = std::max(1, config ? config->GetTabSize() : 1);
    const int max = m_pModel->GetMaxLineLength();
    const char terminator = m_pModel->GetTerminatorString()[0];
    const char* pReplacement = replacement;
    const int length = replacement.GetLength();
    std::string head, tail;
    for (int from = 0; from <= length;) {
        const char* pBreak = (const char*)std::memchr(pReplacement + from, terminator, (size_t)(length - from));
        const int to = pBreak ? (int)(pBreak - pReplacement) : length;
        const int extra = (from == 0 ? before : 0) + (pBreak ? 0 : after);
        // No character is wider than a tab.
        if (((long long)extra + to - from) * tabSize > max) {
            if (head.empty() && tail.empty() && (before > 0 || after > 0))
                LineAround(match, NULL, NULL, &head, &tail);
            const std::string line = (from == 0 ? head : std::string()) + std::string(pReplacement + from, (size_t)(to - from)) +
                                     (pBreak ? std::string() : tail);
            if (m_pModel->ConvertColumnInText((int)line.size(), 0, line.c_str()) > max)
                return FALSE;
        }
        if (!pBreak)
            break;
        from = to + 1;
    }
    return TRUE;
}

void KRXEditReplaceAllPlan::LineAround(const Match& match, int* pBeforeLength, int* pAfterLength,
                                       std::string* pBefore, std::string* pAfter)
{
    const char terminator = m_pModel->GetTerminatorString()[0];
    const int count = (int)m_pieces.size();
    const int at = InsertionIndex();
    // Back from the match to the line's start, through the replacements
    // made on the line.
    int before = 0;
    KRXEditLineCol p = match.range.start;
    for (int k = at - 1;; --k) {
        const int lineStart = m_pModel->PositionToOffset(p.line, 0);
        const Piece* q = k >= 0 ? &PieceAt(k) : NULL;
        if (!q || q->offset + q->removed < lineStart) {
            before += p.column;
            if (pBefore)
                AddLineBytes(p.line, 0, p.column, pBefore, FALSE);
            break;
        }
        const int from = q->offset + q->removed - lineStart;
        before += p.column - from;
        if (pBefore)
            AddLineBytes(p.line, from, p.column, pBefore, FALSE);
        const char* pNew = m_inserted.data() + q->insertedAt;
        int tail = q->inserted;
        while (tail > 0 && pNew[tail - 1] != terminator)
            --tail;
        before += q->inserted - tail;
        if (pBefore)
            pBefore->insert(0, pNew + tail, (size_t)(q->inserted - tail));
        if (tail > 0)
            break;
        m_pModel->OffsetToPosition(q->offset, &p.line, &p.column);
    }
    // On from the match to the end of the line's visible text, through the
    // replacements made on it.
    // A match that ends with a line break runs on into the next line.
    int after = 0;
    p = match.range.end;
    if (p.line < m_pModel->GetLastLine() && p.column >= m_pModel->GetRawLineLength(p.line))
        p = KRXEditLineCol(p.line + 1, 0);
    for (int k = at;; ++k) {
        const int lineStart = m_pModel->PositionToOffset(p.line, 0);
        const int raw = m_pModel->GetRawLineLength(p.line);
        const Piece* r = k < count ? &PieceAt(k) : NULL;
        if (!r || r->offset >= lineStart + raw) {
            const int visible = m_pModel->GetLineLength(p.line);
            after += std::max(0, visible - p.column);
            if (pAfter)
                AddLineBytes(p.line, p.column, visible, pAfter, TRUE);
            break;
        }
        const int to = r->offset - lineStart;
        after += to - p.column;
        if (pAfter)
            AddLineBytes(p.line, p.column, to, pAfter, TRUE);
        const char* pNew = m_inserted.data() + r->insertedAt;
        const char* pBreak = (const char*)std::memchr(pNew, terminator, (size_t)r->inserted);
        if (pBreak) {
            // A CR before the line break is not part of the line's text.
            int head = (int)(pBreak - pNew);
            if (head > 0 && pNew[head - 1] == '\r')
                --head;
            after += head;
            if (pAfter)
                pAfter->append(pNew, (size_t)head);
            break;
        }
        after += r->inserted;
        if (pAfter)
            pAfter->append(pNew, (size_t)r->inserted);
        m_pModel->OffsetToPosition(r->offset + r->removed, &p.line, &p.column);
    }
    if (pBeforeLength)
        *pBeforeLength = before;
    if (pAfterLength)
        *pAfterLength = after;
}

void KRXEditReplaceAllPlan::AddLineBytes(int nLine, int nColumn, int nEnd, std::string* pOut, BOOL bAppend)
{
    if (nEnd <= nColumn)
        return;
    CString copy;
    const char* p = NULL;
    int n = m_pModel->GetTextPointer(&p, nLine, nColumn, nLine, nEnd);
    if (n < 0 || !p) {
        m_pModel->GetText(&copy, nLine, nColumn, nLine, nEnd);
        p = copy;
        n = copy.GetLength();
    }
    if (bAppend)
        pOut->append(p, (size_t)n);
    else
        pOut->insert(0, p, (size_t)n);
}

const KRXEditReplaceAllPlan::Piece& KRXEditReplaceAllPlan::PieceAt(int nIndex) const
{
    // Upward the replacements were found last first; after going round, the
    // ones found from the top come before those found first.
    if (!m_bForward)
        return m_pieces[m_pieces.size() - 1 - (size_t)nIndex];
    const int wrapped = m_bWrapped ? (int)(m_pieces.size() - m_nWrapped) : 0;
    if (nIndex < wrapped)
        return m_pieces[m_nWrapped + (size_t)nIndex];
    return m_pieces[(size_t)(nIndex - wrapped)];
}

int KRXEditReplaceAllPlan::TextIndexOf(int nFound) const
{
    if (!m_bForward)
        return (int)m_pieces.size() - 1 - nFound;
    const int wrapped = m_bWrapped ? (int)(m_pieces.size() - m_nWrapped) : 0;
    return nFound < (int)m_nWrapped || !m_bWrapped ? nFound + wrapped : nFound - (int)m_nWrapped;
}

int KRXEditReplaceAllPlan::InsertionIndex() const
{
    if (!m_bForward)
        return 0;
    return m_bWrapped ? (int)(m_pieces.size() - m_nWrapped) : (int)m_pieces.size();
}

BOOL KRXEditReplaceAllPlan::GetTooLongMatch(KRXEditLineColPair* pMatch) const
{
    if (m_nTooLongOffset < 0)
        return FALSE;
    int shift = 0;
    for (const Piece& piece : m_pieces)
        if (piece.offset < m_nTooLongOffset)
            shift += piece.inserted - piece.removed;
    KRXEditLineCol start;
    if (!m_pModel->OffsetToPosition(m_nTooLongOffset + shift, &start.line, &start.column))
        return FALSE;
    *pMatch = KRXEditMatchRange(m_pModel, start.line, start.column, m_nTooLongLength);
    return TRUE;
}

KRXEditSpliceCommand* KRXEditReplaceAllPlan::TakeCommand()
{
    if (m_pieces.empty())
        return NULL;
    KRXEditSpliceCommand* pCommand = new KRXEditSpliceCommand(m_pModel);
    const int count = (int)m_pieces.size();
    for (int k = 0; k < count; ++k) {
        const Piece& piece = PieceAt(k);
        pCommand->AddReplacement(piece.offset, piece.removed, m_inserted.data() + piece.insertedAt, piece.inserted);
    }
    pCommand->SetEditOrder(TextIndexOf(0), TextIndexOf(count - 1));
    return pCommand;
}
