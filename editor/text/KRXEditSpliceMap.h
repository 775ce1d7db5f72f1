// Where the stretches of a change made by splices (KRXEditSplice) lie, as
// line and column positions in the text before the change and after it,
// read from the text after it as the stretches are gone through in text
// order, and where any position of the text before ends up: the same place
// as if each stretch had been deleted and its new bytes inserted one edit
// at a time, in the order the change made them, each edit moving the
// position as an edit moves a caret (KRXEditLineCol::AdjustForEdit).
//
// Nothing is kept per stretch (a change of half a million replacements
// would otherwise take megabytes for a moment), only the runs of lines the
// stretches leave, which are no more than the lines between them.
#pragma once

#include "IKRXEditBuffer.h"
#include "KRXEditLineCol.h"
#include "KRXEditSplice.h"
#include "KRXEditSpliceBytes.h"

#include <utility>
#include <variant>
#include <vector>

class KRXEditSpliceMap
{
public:
    // One stretch: its place in text order, where it starts and ends in
    // the text before the change and after it.
    struct Stretch
    {
        int index;
        KRXEditLineCol beforeStart;
        KRXEditLineCol beforeEnd;
        KRXEditLineCol afterStart;
        KRXEditLineCol afterEnd;
    };
    // Lines that follow on from one another.
    struct LineRun
    {
        int first;
        int last;
    };
    // What a walk through the stretches gives: the first, the last and the
    // last edited stretch, and the lines of the text after the change that
    // the stretches lie on, as runs in text order. The same change made
    // again gives the same, and the change that undoes it the same with
    // before and after swapped.
    struct Summary
    {
        Stretch first = {};
        Stretch last = {};
        Stretch lastEdited = {};
        std::vector<LineRun> lineRuns;
    };

    // pAfter holds the text after the change; bUndo: the change undid the
    // splices. takenOut and putIn are the bytes the change took out and put
    // in (for an undo, the splices' inserted and removed bytes). The edits
    // were made first to last, or last to first for an undo; nLastEdited
    // is the stretch whose edits came last. The summary comes from a walk,
    // which also gives *pUndoing (when not NULL): the summary of the change
    // that undoes this one, whose edit made last is nUndoingLastEdited.
    KRXEditSpliceMap(IKRXEditBuffer* pAfter, const KRXEditSpliceList& splices, BOOL bUndo,
                     const KRXEditSpliceBytes& takenOut, const KRXEditSpliceBytes& putIn, int nLastEdited,
                     Summary* pUndoing = NULL, int nUndoingLastEdited = -1);
    // The same with the summary an earlier walk gave, without a walk, and
    // without allocating: the map reads that summary where it is.
    KRXEditSpliceMap(IKRXEditBuffer* pAfter, const KRXEditSpliceList& splices, BOOL bUndo,
                     const KRXEditSpliceBytes& takenOut, const KRXEditSpliceBytes& putIn, const Summary& known);
    KRXEditSpliceMap(const KRXEditSpliceMap&) = delete;
    KRXEditSpliceMap& operator=(const KRXEditSpliceMap&) = delete;

    // Goes through the stretches in text order.
    class Walk
    {
    public:
        explicit Walk(const KRXEditSpliceMap& map) : m_map(map), m_takenOut(map.m_takenOut), m_putIn(map.m_putIn) {}
        // The next stretch; FALSE after the last.
        BOOL Next(Stretch* pStretch);
        // The stretch Next gave last, less the bytes at its start and then
        // at its end that the change put back as they were: where it really
        // changed the text.
        Stretch Changed() const;

    private:
        const KRXEditSpliceMap& m_map;
        int m_nNext = 0;
        int m_nShift = 0;
        KRXEditSpliceBytes::Reader m_takenOut;
        KRXEditSpliceBytes::Reader m_putIn;
        Stretch m_last = {};
        // The bytes the last stretch took out and put in.
        const char* m_pTakenOut = NULL;
        int m_nTakenOut = 0;
        const char* m_pPutIn = NULL;
        int m_nPutIn = 0;
    };

private:
    // The two ways of following positions through a change: one that puts in
    // or takes out lines walks through the stretches, keeping the last it
    // took and the next; one that moves no line passes the stretches by
    // their offsets, and only those on the position's line move it, without
    // finding the lines of the others. Each gives the place after the
    // stretches that start before the position (or at it, with bAt), for
    // positions on the lines of the stretches, in text order.
    class FollowerOverLines
    {
    public:
        explicit FollowerOverLines(const KRXEditSpliceMap& map);
        KRXEditLineCol Follow(const KRXEditLineCol& position, BOOL bAt);

    private:
        Walk m_walk;
        Stretch m_taken = {};
        BOOL m_bTaken = FALSE;
        Stretch m_next = {};
        BOOL m_bNext = FALSE;
    };
    class FollowerWithinLines
    {
    public:
        explicit FollowerWithinLines(const KRXEditSpliceMap& map) : m_map(map) {}
        KRXEditLineCol Follow(const KRXEditLineCol& position, BOOL bAt);

    private:
        const KRXEditSpliceMap& m_map;
        // The next stretch and what the splices before it added to the text;
        // the line followed last, where it starts after the change and what
        // the stretches taken on it added to it; where the bytes the last of
        // them took out ended, and where those it put in end.
        int m_nNext = 0;
        int m_nShift = 0;
        int m_nLine = -1;
        int m_nLineStart = 0;
        int m_nLineShift = 0;
        int m_nTakenEnd = -1;
        int m_nTakenPlace = 0;
    };

public:
    // Follows positions of the text before the change, in text order, to
    // their places after it by the bytes beside them, going through the
    // stretches once however many positions it follows. A position inside
    // bytes taken out goes after the bytes put in their place. Allocates
    // nothing.
    class Follower
    {
    public:
        explicit Follower(const KRXEditSpliceMap& map);
        // Where the byte at the position goes: bytes put in right there come
        // before it.
        KRXEditLineCol PlaceOfByteAt(const KRXEditLineCol& position);
        // Where the position after the byte before it goes: bytes put in
        // right there come after it. Of equal positions, these are followed
        // before the bytes at them.
        KRXEditLineCol PlaceAfterByteBefore(const KRXEditLineCol& position);

    private:
        // The way the change asks for: over lines when it puts in or takes
        // out some.
        using Way = std::variant<FollowerOverLines, FollowerWithinLines>;
        static Way WayOf(const KRXEditSpliceMap& map);
        // Takes the stretches that start before the position (or at it,
        // with bAt) and gives its place after them.
        KRXEditLineCol Follow(const KRXEditLineCol& position, BOOL bAt);

        const KRXEditSpliceMap& m_map;
        Way m_way;
    };

    int GetCount() const { return m_splices.GetCount(); }
    const KRXEditSpliceList& GetSplices() const { return m_splices; }
    BOOL IsEmpty() const { return m_splices.IsEmpty(); }
    // The first and the last stretch in text order.
    const Stretch& GetFirst() const { return m_pSummary->first; }
    const Stretch& GetLast() const { return m_pSummary->last; }
    // Whether some stretch held or got a line break.
    BOOL ChangesLines() const { return m_bChangesLines; }
    const std::vector<LineRun>& GetLineRuns() const { return m_pSummary->lineRuns; }
    const Summary& GetSummary() const { return *m_pSummary; }
    // The summary of a walk, moved out of the map, which is not read
    // after. Cannot fail.
    Summary TakeSummary() noexcept { return std::move(m_walked); }
    // Where the last edit leaves a position at its place: after the bytes
    // it inserted, or where it deleted when it inserted none.
    KRXEditLineCol GetLastEditEnd() const { return m_pSummary->lastEdited.afterEnd; }
    // Moves the position of the text before the change to its place after
    // it; TRUE when it moved.
    BOOL MapPosition(KRXEditLineCol* pPosition) const;

private:
    // q moved on by what lies from e to p, where p is at or after e.
    static KRXEditLineCol Carry(const KRXEditLineCol& q, const KRXEditLineCol& e, const KRXEditLineCol& p);
    // The place after the n bytes at p that start at the place.
    KRXEditLineCol Advance(const KRXEditLineCol& place, const char* p, int n) const;
    // Adds the lines from first to last to the runs.
    static void AddLines(std::vector<LineRun>* pRuns, int nFirst, int nLast);

    IKRXEditBuffer* m_pAfter;
    const KRXEditSpliceList& m_splices;
    BOOL m_bUndo;
    const KRXEditSpliceBytes& m_takenOut;
    const KRXEditSpliceBytes& m_putIn;
    char m_chTerminator;
    BOOL m_bChangesLines = FALSE;
    // The walk's summary, or the one known before.
    Summary m_walked;
    const Summary* m_pSummary;
};
