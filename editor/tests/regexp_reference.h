// The rule by which the editor searches a text for a regular expression,
// followed with the system's object driven directly through IDispatch, as
// the reference the editor's searches are checked against: from where a
// search starts, the text in pieces of at most KRXEditRegExp::MaxPieceBytes
// bytes, each cut after its last line break (inside a line longer than
// that), the first piece with a match ending the search. Within a piece the
// object is given the character before the place searched from (a line
// break at the start of the text) under the pattern "[\s\S](?:P)", and the
// rest of the piece; after an empty match, the rest of the piece again from
// one character on.
#pragma once

#include <KRXEditUnitString.h>

#include <afxdisp.h>

#include <string>
#include <vector>

namespace regexp_test {

// A text as the object sees it: a unit for each character (the texts hold
// no broken double-byte characters).
class ReferenceText
{
public:
    explicit ReferenceText(const std::string& bytes);
    ReferenceText(const ReferenceText&) = delete;
    ReferenceText& operator=(const ReferenceText&) = delete;

    const std::string& Bytes() const { return m_bytes; }
    int UnitCount() const { return (int)m_offsets.size() - 1; }
    // The byte offset of a unit (0 to the unit count).
    int OffsetOf(int unit) const { return m_offsets[(size_t)unit]; }
    // The unit at a character start.
    int UnitAt(int offset) const;

private:
    friend class Reference;

    std::string m_bytes;
    std::vector<int> m_offsets;
    // A line break, then the text's units: each unit is preceded by the
    // context a search from it is given. Stretches of it are handed to the
    // object in place, so that a search costs what the object's does.
    KRXEditUnitString m_units;
};

// A match: its byte offset and length; offset -1 for none.
struct ReferenceMatch
{
    int start = -1;
    int length = 0;
};

class Reference
{
public:
    Reference(const char* pattern, BOOL bIgnoreCase);
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    // The first non-empty match a search from unit u to the end of the text
    // finds.
    ReferenceMatch Find(ReferenceText& text, int u);
    // A search downward round the text from byte offset from, ending at
    // byte offset stop, as the buffer's Find makes it with wrapping: from
    // the start to the end of the text and, when that finds nothing and the
    // round goes on past the end, from the top.
    ReferenceMatch FindRound(ReferenceText& text, int from, int stop);
    // The lines Mark All marks from byte offset start, in the order found:
    // each search from the start of the line after the one the match
    // before began on (the first line after the last), until none is found
    // or one begins on a line found before.
    std::vector<int> MarkAll(ReferenceText& text, int start);
    // The matches Replace All from the top replaces, in turn, each the
    // first from the end of the one before.
    std::vector<ReferenceMatch> ReplaceAll(ReferenceText& text);

private:
    // Where the piece that starts at unit u ends, in units.
    static int PieceEnd(const ReferenceText& text, int u);
    // The first match from unit from to unit end of the text, the unit
    // before from given as context; its unit and length.
    bool Execute(ReferenceText& text, int from, int end, int* pFirst, int* pLength);

    COleDispatchDriver m_engine;
};

// The line of a byte offset of the text.
int LineOf(const std::string& bytes, int offset);

} // namespace regexp_test
