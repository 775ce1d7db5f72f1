// The buffer's regular-expression search over random texts against the
// system's object driven directly (regexp_reference.h), which is always
// given the character before the place it searches from as context, under
// the pattern "[\s\S](?:P)", and searched again one character on after an
// empty match. The search itself hands the object the bare pattern where
// the start begins a line; the two must agree on every start, at line
// starts and inside lines. One search kept over many searches of a text,
// as Mark All keeps it, must find what one Find each finds. In a
// double-byte code page the texts hold double-byte characters, some with a
// second byte in ASCII's range. Every body runs under a time limit.
#include "buffer_fixture.h"
#include "regexp_guard.h"
#include "regexp_reference.h"

#include <mbctype.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using buffer_test::Fill;
using regexp_test::Reference;
using regexp_test::ReferenceMatch;
using regexp_test::ReferenceText;
using regexp_test::WithTimeout;

namespace {

std::vector<std::string> Alphabet()
{
    std::vector<std::string> chars = {"a", "b", "A", "x", " ", "_", "-", "\r\n", "\n", "\r"};
    // Hiragana A, and a character whose second byte is a backslash.
    for (const char* wide : {"\x82\xA0", "\x95\x5C"})
        if (_ismbblead((unsigned char)wide[0]))
            chars.push_back(wide);
    return chars;
}

// Runs body(pattern, text, bMatchCase, rng) over four random texts of 1 to
// nMost characters for each pattern, case matched or not at random, each
// pattern within its own time limit.
template <size_t N>
void ForRandomTexts(const char* const (&patterns)[N], unsigned seed, size_t nMost,
                    const std::function<void(const char*, ReferenceText&, BOOL, std::mt19937&)>& body)
{
    const std::vector<std::string> alphabet = Alphabet();
    std::mt19937 rng(seed);
    auto pick = [&](size_t n) { return (size_t)(rng() % n); };
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        WithTimeout([&] {
            for (int round = 0; round < 4; ++round) {
                std::string bytes;
                for (size_t n = 1 + pick(nMost); n > 0; --n)
                    bytes += alphabet[pick(alphabet.size())];
                const BOOL bMatchCase = pick(2) == 0;
                ReferenceText text(bytes);
                body(pattern, text, bMatchCase, rng);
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
    ForRandomTexts(patterns, 3501, 30, [](const char* pattern, ReferenceText& text, BOOL bMatchCase, std::mt19937&) {
        Reference reference(pattern, !bMatchCase);
        KRXEditBlockBuffer b;
        Fill(b, text.Bytes());
        // Every character start, line starts among them.
        for (int u = 0; u < text.UnitCount(); ++u) {
            int line = 0, column = 0;
            ASSERT_TRUE(b.OffsetToPosition(text.OffsetOf(u), &line, &column));
            int foundLine = -1, foundColumn = -1;
            const int n = b.Find(line, column, &foundLine, &foundColumn, pattern, TRUE, FALSE, bMatchCase, FALSE,
                                 TRUE, -1, -1);
            const ReferenceMatch expected = reference.Find(text, u);
            SCOPED_TRACE(testing::Message() << "text \"" << text.Bytes() << "\" from " << text.OffsetOf(u));
            if (expected.start < 0) {
                EXPECT_EQ(n, 0);
                continue;
            }
            EXPECT_EQ(n, expected.length);
            EXPECT_EQ(b.PositionToOffset(foundLine, foundColumn), expected.start);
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
    ForRandomTexts(patterns, 7730, 40, [](const char* pattern, ReferenceText& text, BOOL bMatchCase,
                                          std::mt19937& rng) {
        KRXEditBlockBuffer b;
        Fill(b, text.Bytes());
        KRXEditRegExpSearch search(pattern, bMatchCase);
        ASSERT_TRUE(search.IsAvailable());
        SCOPED_TRACE(testing::Message() << "text \"" << text.Bytes() << "\"");
        // From every character start in turn, to the end of the text.
        for (int u = 0; u < text.UnitCount(); ++u) {
            int line = 0, column = 0;
            ASSERT_TRUE(b.OffsetToPosition(text.OffsetOf(u), &line, &column));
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
        ASSERT_TRUE(b.OffsetToPosition(text.OffsetOf((int)(rng() % (unsigned)text.UnitCount())), &startLine,
                                       &startColumn));
        buffer_test::SearchLineByLine(b, pattern, bMatchCase, startLine, startColumn);
    });
}
