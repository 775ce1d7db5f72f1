// What a Replace All replaces, found before anything changes: it goes
// through the matches as Replace All does (from its start to one end of the
// text and on from the other end back to where it began, or within a
// selection), computes what takes each one's place, and stops before a
// replacement that would make its line wider than the longest line, or the
// text larger than the editor holds. The matches are those of the text as it
// stands, never of the replacements made before them, and the replacements
// become one command that makes them all in one pass.
#pragma once

#include <afx.h>

#include "KRXEditLineCol.h"
#include "KRXEditLineMeasure.h"
#include "KRXEditSplice.h"
#include "KRXEditSpliceBytes.h"

#include <memory>

class KRXEdit;
class KRXEditRegExp;
class KRXEditReplacementWidths;
class KRXEditSpliceCommand;

class KRXEditReplaceAllPlan
{
public:
    struct Search
    {
        CString find;
        CString replace;
        BOOL matchCase;
        BOOL wholeWord;
        BOOL regExp;
        BOOL down;
    };

    KRXEditReplaceAllPlan(KRXEdit* pModel, const Search& search);
    ~KRXEditReplaceAllPlan();
    KRXEditReplaceAllPlan(const KRXEditReplaceAllPlan&) = delete;
    KRXEditReplaceAllPlan& operator=(const KRXEditReplaceAllPlan&) = delete;

    // Goes through the matches from start; the round ends at stop (the
    // start, unless bInSelection: then matches end by stop and the text
    // after it and before start is not searched, and a round from the last
    // match to the first goes from stop up to start). A pattern the engine
    // refuses raises its dispatch exception.
    void Make(const KRXEditLineCol& start, const KRXEditLineCol& stop, BOOL bInSelection);

    int GetCount() const { return m_found.GetCount(); }
    // Whether a replacement would have made the text larger than the
    // editor holds: then none is to be made.
    BOOL IsTooLarge() const { return m_bTooLarge; }
    // The match whose replacement would have made its line too long, where
    // it lies once the replacements before it are made; FALSE when none.
    BOOL GetTooLongMatch(KRXEditLineColPair* pMatch) const;
    // Where the replacement made last ends once all are made; FALSE when
    // none is made.
    BOOL GetLastReplacementEnd(KRXEditLineCol* pEnd) const;
    // The replacements as one command, for the caller to run and log;
    // none when there are none, or when the text would grow too large.
    std::unique_ptr<KRXEditSpliceCommand> TakeCommand();

private:
    class RegExpMatches;
    class PlainMatchesDown;
    struct Match
    {
        KRXEditLineColPair range;
        int offset;
        int length;
        // What takes its place: the replace text, or expanded from it.
        const char* pReplacement;
        int nReplacement;
    };

    // The next match as the model's Find finds it from cur, with the round
    // ending at stop, and what takes its place; FALSE when none.
    BOOL NextMatch(const KRXEditLineCol& cur, const KRXEditLineCol& stop, Match* pMatch);
    // The first match from one position to the other, not going round.
    BOOL SearchBetween(const KRXEditLineCol& from, const KRXEditLineCol& to, Match* pMatch);
    // Where an offset of the text as it is lies once the replacements made
    // so far that begin before it are made.
    long long Moved(int nOffset) const;
    // The place in text order of the replacement found nFound-th.
    int TextIndexOf(int nFound) const;

    KRXEdit* m_pModel;
    Search m_search;
    std::unique_ptr<RegExpMatches> m_pRegExp;
    std::unique_ptr<PlainMatchesDown> m_pPlainDown;
    // Whether each replacement leaves its lines within the longest line.
    std::unique_ptr<KRXEditReplacementWidths> m_pWidths;
    // The replace text of plain text, measured once.
    KRXEditReplacementShape m_plainShape;
    // The end of the text, which stays where it is while the plan is made.
    KRXEditLineCol m_textEnd;
    // In the order they were found: the round from the start to the end of
    // the text, then (m_bWrapped on) the round from the top; from the last
    // match to the first, the round from the start to the top, then from
    // the end of the text.
    KRXEditSpliceList m_found;
    KRXEditSpliceBytes m_inserted;
    size_t m_nWrapped;
    BOOL m_bWrapped;
    // Downward, or by regular expression: the matches come in text order.
    BOOL m_bForward;
    BOOL m_bFindHasLineBreak;
    BOOL m_bTooLarge;
    // The replacement of the last match of a regular expression.
    CString m_expanded;
    // The match whose replacement would have made its line too long, where
    // it lies once the replacements before it are made; -1 when none.
    int m_nTooLongOffset;
    int m_nTooLongLength;
    // Where the replacement made last ends once all are made; -1 when none.
    int m_nLastEnd;
};
