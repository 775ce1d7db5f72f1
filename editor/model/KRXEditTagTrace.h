// The multi-line tags of a few lines, followed from the tag open at the
// start of the first one, line by line, without searching beyond the last:
// where tags end and which one is left open. The text model follows the
// lines of an edit so, to tell whether the comment spans below them stay
// as they are.
#pragma once

#include "KRXEditMLComment.h"
#include "KRXEditSpanList.h"

#include <vector>

struct KRXEditTagTrace
{
    // The tag open at the end of the lines followed so far, and where its
    // begin text is.
    bool open = false;
    KRXEditSpanTag tag;
    KRXEditLineCol begin;
    // The spans that ended on the lines followed, in order, and their tags.
    std::vector<KRXEditMLComment> spans;
    std::vector<KRXEditSpanTag> tags;
};

// What an edit does with the comment spans after it, decided before it
// changes the text.
struct KRXEditSpanEditPlan
{
    enum Way
    {
        // The edit can neither open, close nor escape a tag: the spans move.
        MoveSpans,
        // The edited lines are followed again; the spans below stay when the
        // tag open after them is the one that was.
        TraceLines,
        // The spans from the edit on are found again.
        DropSpans,
    };
    Way way = DropSpans;
    // Whether the edited lines can be followed again (the spans of every
    // line above the one after them known, and not too many bytes put in).
    bool traceable = false;
    // The first and the last line the edit touches, in the text before it,
    // and whether lines follow them.
    int firstLine = 0;
    int lastLine = 0;
    bool linesBelow = false;
    // The spans that begin or end on those lines or reach over them (first
    // and last index; none when last < first).
    int firstSpan = 0;
    int lastSpan = -1;
    // The tag open at the start of the first line, and the one open after
    // the last line with the end of its span and whether its end text was
    // found there.
    KRXEditTagTrace before;
    bool openAfter = false;
    KRXEditSpanTag tagAfter;
    KRXEditLineCol endAfter;
    bool closedAfter = false;
};
