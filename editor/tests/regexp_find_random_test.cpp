// The buffer's regular-expression search over random texts against a plain
// reference: the system's object given the character before the start as
// context, under the pattern "[\s\S](?:P)" (a line break for the start of
// the text), searched again one character on after an empty match. The
// search itself hands the object the bare pattern where the start begins a
// line; the two must agree on every start, at line starts and inside
// lines, for patterns that look at line starts, line ends and word
// boundaries. One search kept over many searches of a text, as Mark All
// keeps it, must find what one Find each finds. In a double-byte code page
// the texts hold double-byte characters, some with a second byte in
// ASCII's range. Every body runs under a time limit.
#include "buffer_fixture.h"
#include "regexp_guard.h"

#include <afxdisp.h>
#include <mbctype.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using buffer_test::Fill;
using regexp_test::WithTimeout;

namespace {

const DISPID kPattern = 10001, kIgnoreCase = 10002, kExecute = 10004, kMultiline = 10007, kCount = 1,
             kFirstIndex = 10001, kLength = 10002;

std::vector<std::string> Alphabet()
{
    std::vector<std::string> chars = {"a", "b", "A", "x", " ", "_", "-", "\r\n", "\n", "\r"};
    // Hiragana A, and a character whose second byte is a backslash.
    for (const char* wide : {"\x82\xA0", "\x95\x5C"})
        if (_ismbblead((unsigned char)wide[0]))
            chars.push_back(wide);
    return chars;
}

// The text as the object sees it, a unit for each character (the texts
// hold no broken characters), and each unit's byte offset.
struct Units
{
    std::wstring text;
    std::vector<int> offsets;
};

Units ToUnits(const std::string& text)
{
    Units units;
    for (size_t at = 0; at < text.size();) {
        const size_t size = _ismbblead((unsigned char)text[at]) && at + 1 < text.size() ? 2 : 1;
        wchar_t unit = 0;
        EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text.data() + at, (int)size, &unit, 1), 1);
        units.text += unit;
        units.offsets.push_back((int)at);
        at += size;
    }
    units.offsets.push_back((int)text.size());
    return units;
}

class Reference
{
public:
    Reference(const char* pattern, BOOL bIgnoreCase)
    {
        EXPECT_TRUE(m_engine.CreateDispatch("VBScript.RegExp"));
        m_engine.SetProperty(kPattern, VT_BSTR, (const char*)(CString("[\\s\\S](?:") + pattern + ")"));
        m_engine.SetProperty(kIgnoreCase, VT_BOOL, bIgnoreCase);
        m_engine.SetProperty(kMultiline, VT_BOOL, TRUE);
    }

    // The first non-empty match at or after unit u: its byte offset and
    // length, or -1.
    int Find(const Units& units, int u, int* pLength)
    {
        const int count = (int)units.text.size();
        for (;;) {
            const std::wstring piece = (u == 0 ? L'\n' : units.text[(size_t)u - 1]) + units.text.substr((size_t)u);
            int first = 0, length = 0;
            if (!Execute(piece, &first, &length))
                return -1;
            first += u;
            if (length > 0) {
                *pLength = units.offsets[(size_t)(first + length)] - units.offsets[(size_t)first];
                return units.offsets[(size_t)first];
            }
            if (first >= count)
                return -1;
            u = first + 1;
        }
    }

private:
    // The match in the piece after its context character.
    bool Execute(const std::wstring& piece, int* pFirst, int* pLength)
    {
        BSTR text = SysAllocStringLen(piece.data(), (UINT)piece.size());
        VARIANT argument;
        argument.vt = VT_BSTR;
        argument.bstrVal = text;
        static const BYTE kParams[] = VTS_VARIANT;
        LPDISPATCH pCollection = NULL;
        m_engine.InvokeHelper(kExecute, DISPATCH_METHOD, VT_DISPATCH, &pCollection, kParams, &argument);
        SysFreeString(text);
        COleDispatchDriver collection(pCollection);
        long count = 0;
        collection.GetProperty(kCount, VT_I4, &count);
        if (count == 0)
            return false;
        LPDISPATCH pMatch = NULL;
        collection.InvokeHelper(DISPID_VALUE, DISPATCH_PROPERTYGET, VT_DISPATCH, &pMatch, (const BYTE*)VTS_I4, 0L);
        COleDispatchDriver match(pMatch);
        long first = 0, length = 0;
        match.GetProperty(kFirstIndex, VT_I4, &first);
        match.GetProperty(kLength, VT_I4, &length);
        *pFirst = (int)first;
        *pLength = (int)length - 1;
        return true;
    }

    COleDispatchDriver m_engine;
};

// Runs body(pattern, text, its units, bMatchCase, rng) over four random
// texts of 1 to nMost characters for each pattern, case matched or not at
// random, each pattern within its own time limit.
template <size_t N>
void ForRandomTexts(const char* const (&patterns)[N], unsigned seed, size_t nMost,
                    const std::function<void(const char*, const std::string&, const Units&, BOOL, std::mt19937&)>& body)
{
    const std::vector<std::string> alphabet = Alphabet();
    std::mt19937 rng(seed);
    auto pick = [&](size_t n) { return (size_t)(rng() % n); };
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        WithTimeout([&] {
            for (int round = 0; round < 4; ++round) {
                std::string text;
                for (size_t n = 1 + pick(nMost); n > 0; --n)
                    text += alphabet[pick(alphabet.size())];
                const BOOL bMatchCase = pick(2) == 0;
                body(pattern, text, ToUnits(text), bMatchCase, rng);
            }
        });
    }
}

} // namespace

TEST(BufferRegExpFindRandom, LineStartsAndInsideLinesAgreeWithTheContextReference)
{
    const char* const patterns[] = {"^a",     "^",       "a$",     "$",       "\\ba",      "\\Ba",   "a\\b",
                                    "^\\w+",  "\\w+$",   "x*",     "^$",      "\\s+a",     "[^a]b",  "(a|b)+\\b",
                                    "^[^\\n]", "\\B",    "\\n^",   "b(?=\\r?$)", "^-?_", "\x82\xA0|a\\b"};
    // Every search makes an engine.
    ForRandomTexts(patterns, 3501, 30, [](const char* pattern, const std::string& text, const Units& units,
                                          BOOL bMatchCase, std::mt19937&) {
        Reference reference(pattern, !bMatchCase);
        KRXEditBlockBuffer b;
        Fill(b, text);
        // Every character start, line starts among them.
        for (size_t u = 0; u + 1 < units.offsets.size(); ++u) {
            int line = 0, column = 0;
            ASSERT_TRUE(b.OffsetToPosition(units.offsets[u], &line, &column));
            int foundLine = -1, foundColumn = -1;
            const int n = b.Find(line, column, &foundLine, &foundColumn, pattern, TRUE, FALSE, bMatchCase, FALSE,
                                 TRUE, -1, -1);
            int length = 0;
            const int expected = reference.Find(units, (int)u, &length);
            SCOPED_TRACE(testing::Message() << "text \"" << text << "\" from " << units.offsets[u]);
            if (expected < 0) {
                EXPECT_EQ(n, 0);
                continue;
            }
            EXPECT_EQ(n, length);
            EXPECT_EQ(b.PositionToOffset(foundLine, foundColumn), expected);
        }
    });
}

// One search kept over many searches of a text (as Mark All keeps it) finds
// what one Find each finds: from every character start in turn, and from a
// start round the text as Mark All goes on, from the line after each match
// found, until it finds a line it found before.
TEST(BufferRegExpFindRandom, OneSearchKeptOverManyAgreesWithOneFindEach)
{
    const char* const patterns[] = {"^a",       "a$",    "\\ba",      "\\Ba",       "a\\b",    "^\\w+",
                                    "\\w+$",    "x*",    "\\s+a",     "[^a]b",      "(a|b)+\\b", "^[^\\n]",
                                    "\\n^",     "b(?=\\r?$)", "^-?_", "a\\s*\\n\\s*b", "\x82\xA0|a\\b"};
    ForRandomTexts(patterns, 7730, 40, [](const char* pattern, const std::string& text, const Units& units,
                                          BOOL bMatchCase, std::mt19937& rng) {
        KRXEditBlockBuffer b;
        Fill(b, text);
        KRXEditRegExpSearch search(pattern, bMatchCase);
        ASSERT_TRUE(search.IsAvailable());
        SCOPED_TRACE(testing::Message() << "text \"" << text << "\"");
        // From every character start in turn, to the end of the text.
        for (size_t u = 0; u + 1 < units.offsets.size(); ++u) {
            int line = 0, column = 0;
            ASSERT_TRUE(b.OffsetToPosition(units.offsets[u], &line, &column));
            SCOPED_TRACE(testing::Message() << "from (" << line << ", " << column << ")");
            int keptLine = -1, keptColumn = -1, oneLine = -1, oneColumn = -1;
            const int kept = b.FindRegExp(search, line, column, &keptLine, &keptColumn, TRUE, FALSE);
            const int one = b.Find(line, column, &oneLine, &oneColumn, pattern, TRUE, FALSE, bMatchCase, FALSE, TRUE);
            EXPECT_EQ(kept, one);
            if (one > 0) {
                EXPECT_EQ(keptLine, oneLine);
                EXPECT_EQ(keptColumn, oneColumn);
            }
        }
        // Round the text from a start, as Mark All goes.
        int startLine = 0, startColumn = 0;
        ASSERT_TRUE(b.OffsetToPosition(units.offsets[rng() % (units.offsets.size() - 1)], &startLine, &startColumn));
        buffer_test::SearchLineByLine(b, pattern, bMatchCase, startLine, startColumn);
    });
}
