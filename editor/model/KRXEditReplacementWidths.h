// Whether replacements made one after another leave every line they touch
// within the longest line: Replace measures its one replacement with it,
// Replace All each of its replacements in turn, the ones before it made.
//
// The replacements are given by where their matches lie in the text as it
// was before the first, in the order they are made: in text order, or from
// the last to the first, and in either way a round may go on once from the
// other end of the text. What the replacements made so far put on the line
// of the next one is carried from one to the next, and the text's own bytes
// are measured from a table of each line's tabs, so that each replacement
// costs the same however many lie on its line before it.
#pragma once

#include <afx.h>

#include "KRXEditLineCol.h"
#include "KRXEditLineMeasure.h"

#include <string>
#include <vector>

class KRXEdit;

class KRXEditReplacementWidths
{
public:
    // bForward: the replacements come in text order, else from the last to
    // the first.
    KRXEditReplacementWidths(KRXEdit* pModel, BOOL bForward);

    const KRXEditLineMeasure& Measure() const { return m_measure; }
    // A line of at most this many bytes (its line break included) stays
    // within the longest line whatever the replacements do to it: it is not
    // measured. 0 (the default) when every line is.
    void SetNeverTooLong(int nBytes) { m_nNeverTooLong = nBytes; }

    // Whether the replacement of the match (its ends in the text as it was)
    // leaves every line within the longest line, the replacements accepted
    // before it made; when it does it counts as made.
    BOOL Accept(const KRXEditLineColPair& match, const KRXEditReplacementShape& replacement);
    // The replacements to come lie beyond the text's other end from those
    // accepted so far, and before the first of them (after the first when
    // they come from the last).
    void Wrap();

private:
    // A line of the text as it was: its bytes without the line break, and
    // where its tabs are with the column each one reaches.
    struct Line
    {
        int number = -1;
        std::string bytes;
        std::vector<int> tabs;
        std::vector<long long> stops;
    };
    // A stretch of the replaced text that ends (or, from the last, begins)
    // at a point of the text as it was, from where the text's own bytes
    // follow (precede).
    struct Carried
    {
        KRXEditLineStretch stretch;
        KRXEditLineCol edge;
        BOOL bOpen = FALSE;
    };

    const Line& LineAt(int nLine);
    int LengthOf(int nLine) { return (int)LineAt(nLine).bytes.size(); }
    // The text's own bytes of a line between two columns.
    KRXEditLineStretch Bytes(int nLine, int nFrom, int nTo);
    // The position after a line break as the start of the next line.
    KRXEditLineCol Canonical(const KRXEditLineCol& position);
    // What the line holds on the side the replacements came from, and on
    // the side they go to.
    KRXEditLineStretch Near(const KRXEditLineCol& start, const KRXEditLineCol& end);
    KRXEditLineStretch Far(const KRXEditLineCol& start, const KRXEditLineCol& end);
    // Before the round goes on from the other end: the replaced text on the
    // line of the first replacement, from that replacement to the line's
    // end (from the line's start to it, when they come from the last).
    void FollowFromFirst(const KRXEditLineCol& start, const KRXEditLineCol& end,
                         const KRXEditReplacementShape& replacement);
    void CloseFromFirst();

    KRXEdit* m_pModel;
    KRXEditLineMeasure m_measure;
    BOOL m_bForward;
    int m_nNeverTooLong = 0;
    int m_nLastLine;
    // The two lines measured last: the lines of a match's two ends.
    Line m_lines[2];
    int m_nNewest = 0;
    // From the last replacement made, towards the next.
    Carried m_near;
    // From the first replacement made to the end of its line (to its start
    // from the last), to be joined to the text before that replacement's
    // start (after its end) once the round goes on from the other end.
    Carried m_fromFirst;
    KRXEditLineCol m_firstEdge;
    BOOL m_bFirstMade = FALSE;
    BOOL m_bWrapped = FALSE;
};
