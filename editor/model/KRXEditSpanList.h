// The comment spans of a text, ordered by their ends, each with the tag
// that began it and whether its end text was found: a span whose end text
// was not runs off the end of the text, and ends wherever the text ends,
// while one closed there ends where it ends. The spans below an edit that
// only moves them follow it by a pending number of lines, folded in only
// when an edit elsewhere moves others, so that a line break typed above
// thousands of comments costs what it costs above none.
#pragma once

#include "KRXEditMLComment.h"

#include <afx.h>

#include <vector>

// The multi-line tag of a comment span, as far as the lines after its begin
// text depend on it: its colour group and its end text (a number the model
// gives each end text it meets).
struct KRXEditSpanTag
{
    WORD group = 0;
    WORD endText = 0;

    bool operator==(const KRXEditSpanTag& o) const { return group == o.group && endText == o.endText; }
    bool operator!=(const KRXEditSpanTag& o) const { return !(*this == o); }
};

class KRXEditSpanList
{
public:
    KRXEditSpanList() : m_nMovedFrom(0), m_nMovedLines(0) {}
    KRXEditSpanList(const KRXEditSpanList&) = delete;
    KRXEditSpanList& operator=(const KRXEditSpanList&) = delete;

    INT_PTR GetSize() const { return m_spans.GetSize(); }
    // The span at the index, where it is now.
    KRXEditMLComment Get(INT_PTR nIndex) const;
    KRXEditLineCol GetEnd(INT_PTR nIndex) const;
    const KRXEditSpanTag& GetTag(INT_PTR nIndex) const { return m_kept[(size_t)nIndex].tag; }
    // Whether the span's end text was found.
    bool IsClosed(INT_PTR nIndex) const { return m_kept[(size_t)nIndex].closed; }
    void Set(INT_PTR nIndex, const KRXEditMLComment& span);
    // The first span that ends at or after the position; the count when none
    // does.
    INT_PTR FindFirstEndingAtOrAfter(const KRXEditLineCol& pos) const;
    // Puts the span in at the index. Nothing changes when it cannot.
    void Insert(INT_PTR nIndex, const KRXEditMLComment& span, const KRXEditSpanTag& tag, bool bClosed);
    // Puts the spans in place of those from nFirst to nLast (none when
    // nLast < nFirst). Each was closed by its end text, except that the
    // last runs off the end of the text unless bLastClosed. Nothing changes
    // when it cannot.
    void Replace(INT_PTR nFirst, INT_PTR nLast, const std::vector<KRXEditMLComment>& spans,
                 const std::vector<KRXEditSpanTag>& tags, bool bLastClosed);
    // Takes out the spans from the index on.
    void RemoveFrom(INT_PTR nIndex);
    void RemoveAll();
    // The spans from the index on move down by nLines lines (up when
    // negative).
    void MoveLines(INT_PTR nFrom, int nLines);

private:
    // Moves the spans that have yet to follow an edit.
    void Fold();
    // Room for nMore tags, so that putting them in cannot fail.
    void MakeRoomForTags(size_t nMore);

    // What is kept of a span besides where it is.
    struct Kept
    {
        KRXEditSpanTag tag;
        bool closed = true;
    };

    // The spans as they were before the pending move for those from
    // m_nMovedFrom on, which lie m_nMovedLines lines lower now.
    KRXEditMLCommentArray m_spans;
    std::vector<Kept> m_kept;
    INT_PTR m_nMovedFrom;
    int m_nMovedLines;
};
