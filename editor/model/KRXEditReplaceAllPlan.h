// What a Replace All replaces, found before anything changes: it goes
// through the matches as Replace All does (from its start to the end of the
// text and on from the top back to where it began, or within a selection),
// computes what takes each one's place, and stops before a replacement that
// would make its line wider than the longest line. The matches are those of
// the text as it stands, never of the replacements made before them, and
// the replacements become one command that makes them all in one pass.
#pragma once

#include <afx.h>

#include "KRXEditLineCol.h"
#include "KRXEditSplice.h"
#include "KRXEditSpliceBytes.h"

#include <memory>
#include <string>
#include <vector>

class KRXEdit;
class KRXEditRegExp;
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
    // after it and before start is not searched). A pattern the engine
    // refuses raises its dispatch exception.
    void Make(const KRXEditLineCol& start, const KRXEditLineCol& stop, BOOL bInSelection);

    int GetCount() const { return m_found.GetCount(); }
    // The match whose replacement would have made its line too long, where
    // it lies once the replacements before it are made; FALSE when none.
    BOOL GetTooLongMatch(KRXEditLineColPair* pMatch) const;
    // Where the replacement made last ends once all are made; FALSE when
    // none is made.
    BOOL GetLastReplacementEnd(KRXEditLineCol* pEnd) const;
    // The replacements as one command, for the caller to run and log;
    // NULL when there are none.
    KRXEditSpliceCommand* TakeCommand();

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
    // A replacement made, by its place in the order they were found, and
    // where its bytes begin among those of all of them.
    struct Made
    {
        int found;
        size_t insertedAt;
    };

    // The next match as the model's Find finds it from cur, with the round
    // ending at stop, and what takes its place; FALSE when none.
    BOOL NextMatch(const KRXEditLineCol& cur, const KRXEditLineCol& stop, Match* pMatch);
    // The first match from one position to the other, not going round.
    BOOL SearchBetween(const KRXEditLineCol& from, const KRXEditLineCol& to, Match* pMatch);
    // Whether every line the match's replacement leaves stays within the
    // longest line once the replacements made so far are made too.
    BOOL FitsLine(const Match& match);
    // The line of the text as the replacements made so far leave it, from
    // its start to the match (before) and from the match to its visible
    // end (after). With pBefore and pAfter NULL only the lengths come out.
    void LineAround(const Match& match, int* pBeforeLength, int* pAfterLength, std::string* pBefore,
                    std::string* pAfter);
    // The replacements made nearest the match on either side, and the next
    // ones further on; found -1 when there is none.
    Made LeftOfMatch() const;
    Made RightOfMatch() const;
    Made FurtherLeft(const Made& made) const;
    Made FurtherRight(const Made& made) const;
    // Appends (bAppend) or puts in front of *pOut the bytes of one line of
    // the text from nColumn to nEnd.
    void AddLineBytes(int nLine, int nColumn, int nEnd, std::string* pOut, BOOL bAppend);
    // The place in text order of the replacement found nFound-th.
    int TextIndexOf(int nFound) const;

    KRXEdit* m_pModel;
    Search m_search;
    std::unique_ptr<RegExpMatches> m_pRegExp;
    std::unique_ptr<PlainMatchesDown> m_pPlainDown;
    // The end of the text, which stays where it is while the plan is made.
    KRXEditLineCol m_textEnd;
    // In the order they were found: the round from the start to the end of
    // the text, then (m_nWrapped on) the round from the top; upward, from
    // the last in the text to the first.
    KRXEditSpliceList m_found;
    KRXEditSpliceBytes m_inserted;
    // How many bytes they put in, all together.
    size_t m_nInserted;
    size_t m_nWrapped;
    BOOL m_bWrapped;
    // Downward, or by regular expression: the matches come in text order.
    BOOL m_bForward;
    BOOL m_bFindHasLineBreak;
    char m_chTerminator;
    int m_nTabSize;
    int m_nMaxLineLength;
    // Plain text without line breaks: a line of at most this many bytes
    // stays within the longest line whatever is replaced on it; 0 when
    // every line is measured.
    int m_nNeverTooLong;
    // The replacement of the last match of a regular expression.
    CString m_expanded;
    // The match whose replacement would have made its line too long, where
    // it lies once the replacements before it are made; -1 when none.
    int m_nTooLongOffset;
    // Where the replacement made last ends once all are made; -1 when none.
    int m_nLastEnd = -1;
    int m_nTooLongLength;
};
