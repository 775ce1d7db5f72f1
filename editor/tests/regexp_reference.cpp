/*
 * Computes expected search results by driving the system's regular expression object over a text
 * converted to one wide unit per character. Reference::Find walks the text piece by piece, and
 * Execute runs the object on one stretch with the unit before it as context. FindRound adds the
 * wrap to the top, and MarkAll and ReplaceAll repeat searches from the place the last match gives.
 * Searching works in units while results are byte offsets, so ReferenceText's offset table
 * converts between the two.
 */
#include "regexp_reference.h"

#include <KRXEditRegExp.h>

#include <gtest/gtest.h>

#include <mbctype.h>

#include <algorithm>

namespace regexp_test {

namespace {

const DISPID kPattern = 10001, kIgnoreCase = 10002, kExecute = 10004, kMultiline = 10007, kCount = 1,
             kFirstIndex = 10001, kLength = 10002;

} // namespace

ReferenceText::ReferenceText(const std::string& bytes) : m_bytes(bytes)
{
    std::wstring units = L"\n";
    for (size_t at = 0; at < bytes.size();) {
        // A lead byte that is the last byte of the text counts as a character of its own, so the
        // pair never reads past the end.
        const size_t size = _ismbblead((unsigned char)bytes[at]) && at + 1 < bytes.size() ? 2 : 1;
        wchar_t unit = 0;
        EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes.data() + at, (int)size, &unit, 1), 1);
        units += unit;
        m_offsets.push_back((int)at);
        at += size;
    }
    // The closing entry lets the end of the text be converted like any unit: "a\nb" gives offsets
    // 0, 1, 2, 3 and a unit count of 3.
    m_offsets.push_back((int)bytes.size());
    m_units.Resize((int)units.size());
    std::copy(units.begin(), units.end(), m_units.Get());
}

int ReferenceText::UnitAt(int offset) const
{
    // An offset inside a double-byte character yields the unit after it, which PieceEnd uses to
    // notice a cut through a character.
    return (int)(std::lower_bound(m_offsets.begin(), m_offsets.end(), offset) - m_offsets.begin());
}

int LineOf(const std::string& bytes, int offset)
{
    return (int)std::count(bytes.begin(), bytes.begin() + offset, '\n');
}

Reference::Reference(const char* pattern, BOOL bIgnoreCase)
{
    EXPECT_TRUE(m_engine.CreateDispatch("VBScript.RegExp"));
    // The class takes exactly the context unit, line breaks included; the group keeps alternatives
    // such as "a|b" together behind it.
    m_engine.SetProperty(kPattern, VT_BSTR, (const char*)(CString("[\\s\\S](?:") + pattern + ")"));
    m_engine.SetProperty(kIgnoreCase, VT_BOOL, bIgnoreCase);
    m_engine.SetProperty(kMultiline, VT_BOOL, TRUE);
}

ReferenceMatch Reference::Find(ReferenceText& text, int u)
{
    for (int start = u; start < text.UnitCount();) {
        const int end = PieceEnd(text, start);
        for (int from = start;;) {
            int first = 0, length = 0;
            if (!Execute(text, from, end, &first, &length))
                break;
            if (length > 0)
                return ReferenceMatch{text.OffsetOf(first), text.OffsetOf(first + length) - text.OffsetOf(first)};
            // An empty match at the piece's end leaves nothing to step over, so the next piece is
            // tried.
            if (first >= end)
                break;
            from = first + 1;
        }
        start = end;
    }
    return ReferenceMatch();
}

ReferenceMatch Reference::FindRound(ReferenceText& text, int from, int stop)
{
    if (from < stop)
        return Find(text, text.UnitAt(from));
    ReferenceMatch match;
    if (from < (int)text.Bytes().size())
        match = Find(text, text.UnitAt(from));
    if (match.start < 0 && stop > 0)
        match = Find(text, 0);
    return match;
}

std::vector<int> Reference::MarkAll(ReferenceText& text, int start)
{
    const std::string& bytes = text.Bytes();
    std::vector<int> lines;
    for (int at = start;;) {
        const ReferenceMatch match = FindRound(text, at, start);
        if (match.start < 0)
            break;
        const int line = LineOf(bytes, match.start);
        // FindRound may return a match beyond the stop, so a repeated line is what ends a full
        // round.
        if (std::find(lines.begin(), lines.end(), line) != lines.end())
            break;
        lines.push_back(line);
        const size_t lineBreak = bytes.find('\n', (size_t)match.start);
        at = lineBreak == std::string::npos ? 0 : (int)lineBreak + 1;
    }
    return lines;
}

std::vector<ReferenceMatch> Reference::ReplaceAll(ReferenceText& text)
{
    std::vector<ReferenceMatch> matches;
    for (int at = 0; at < (int)text.Bytes().size();) {
        const ReferenceMatch match = Find(text, text.UnitAt(at));
        if (match.start < 0)
            break;
        matches.push_back(match);
        // Find returns only non-empty matches, so this always advances.
        at = match.start + match.length;
    }
    return matches;
}

int Reference::PieceEnd(const ReferenceText& text, int u)
{
    const std::string& bytes = text.Bytes();
    const int length = (int)bytes.size();
    const int start = text.OffsetOf(u);
    int end = start + std::min((int)KRXEditRegExp::MaxPieceBytes, length - start);
    if (end < length) {
        // With a limit of 10, "abc\ndefghijk" is first cut at 4, after the break. A break before
        // the piece's start does not count, and the line is then cut inside.
        const size_t lineBreak = bytes.rfind('\n', (size_t)end - 1);
        const int lineStart = lineBreak == std::string::npos ? 0 : (int)lineBreak + 1;
        if (lineStart > start)
            end = lineStart;
        else if (text.OffsetOf(text.UnitAt(end)) != end)
            --end;
    }
    return text.UnitAt(end);
}

bool Reference::Execute(ReferenceText& text, int from, int end, int* pFirst, int* pLength)
{
    // Unit u of the text lies at u + 1 of the string, after its context.
    const KRXEditLentUnits lent(text.m_units, from, end - from + 1);
    // A plain VARIANT has no destructor, so the string borrowed from lent is not freed through it.
    VARIANT argument;
    argument.vt = VT_BSTR;
    argument.bstrVal = lent.Get();
    static const BYTE kParams[] = VTS_VARIANT;
    LPDISPATCH pCollection = NULL;
    m_engine.InvokeHelper(kExecute, DISPATCH_METHOD, VT_DISPATCH, &pCollection, kParams, &argument);
    // The driver takes over the returned reference and releases it on every return path.
    COleDispatchDriver collection(pCollection);
    long count = 0;
    collection.GetProperty(kCount, VT_I4, &count);
    if (count == 0)
        return false;
    LPDISPATCH pMatch = NULL;
    collection.InvokeHelper(DISPID_VALUE, DISPATCH_PROPERTYGET, VT_DISPATCH, &pMatch, (const BYTE*)VTS_I4, 0L);
    COleDispatchDriver match(pMatch);
    long index = 0, length = 0;
    match.GetProperty(kFirstIndex, VT_I4, &index);
    match.GetProperty(kLength, VT_I4, &length);
    // The match begins with the context unit.
    *pFirst = from + (int)index;
    *pLength = (int)length - 1;
    return true;
}

} // namespace regexp_test
