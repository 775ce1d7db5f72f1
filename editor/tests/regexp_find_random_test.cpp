// The buffer's regular-expression search over random texts against the
// system's object driven directly (regexp_reference.h), which is always
// given the character before the place it searches from as context, under
// the pattern "[\s\S](?:P)", and searched again one character on after an
// empty match. The search itself hands the object the bare pattern where
// the start begins a line; the two must agree on every start, at line
// starts and inside lines. One search kept over many searches of a text,
// as Mark All keeps it, must find what one Find each finds. Random
// patterns from a grammar over random texts, some longer than a piece,
// must be found from random starts and marked as the engine finds them. In
// a double-byte code page the texts hold double-byte characters, some with
// a second byte in ASCII's range. Every body runs under a time limit.
#include "buffer_fixture.h"
#include "regexp_guard.h"
#include "regexp_reference.h"

#include <seeded_rounds.h>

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

namespace {

// Random patterns: literals and classes, "^", "$" and word boundaries,
// groups and look-aheads, alternatives, greedy and lazy runs, some over
// line breaks, many of them able to match the empty string. No group is
// repeated and a pattern holds at most one run over line breaks, so that
// the engine's search stays about linear in the text. Over texts longer
// than a piece, where the engine would try such a run from most of their
// characters, the patterns repeat nothing more than a few times.
class PatternGrammar
{
public:
    PatternGrammar(std::mt19937& rng, bool bLongText) : m_rng(rng), m_bLongText(bLongText) {}

    // Two in three begin with an alternative that matches the empty string
    // at many places.
    std::string Make()
    {
        static const char* const kEmpty[] = {"^", "$", "^$", "\\b", "x*", "^\\s*$", "(?=a)", "z??"};
        m_bRunMade = m_bLongText;
        const std::string pattern = Alternatives(0);
        return Pick(3) == 0 ? pattern : kEmpty[Pick(8)] + ("|" + pattern);
    }

private:
    int Pick(int n) { return (int)(m_rng() % (unsigned)n); }

    std::string Alternatives(int depth)
    {
        std::string pattern = Sequence(depth);
        for (int n = Pick(3) == 0 ? 1 + Pick(2) : 0; n > 0; --n)
            pattern += "|" + Sequence(depth);
        return pattern;
    }

    std::string Sequence(int depth)
    {
        std::string sequence;
        for (int n = 1 + Pick(3); n > 0; --n)
            sequence += Term(depth);
        return sequence;
    }

    std::string Term(int depth)
    {
        static const char* const kAnchors[] = {"^", "$", "\\b", "\\B"};
        switch (Pick(10)) {
        case 0:
            return kAnchors[Pick(4)];
        case 1:
            if (depth < 2)
                return (Pick(2) ? "(" : "(?:") + Alternatives(depth + 1) + (Pick(3) ? ")" : ")?");
            break;
        case 2:
            if (depth < 2)
                return (Pick(2) ? "(?=" : "(?!") + Alternatives(depth + 1) + ")";
            break;
        case 3:
        case 4:
            if (!m_bRunMade) {
                m_bRunMade = true;
                return Run();
            }
            break;
        }
        return Atom() + Quantifier();
    }

    // A run that may go over line breaks.
    std::string Run()
    {
        static const char* const kItems[] = {"[\\s\\S]", "[^z]", "[^\\n]", "\\s", "[ab\\r\\n]"};
        return kItems[Pick(5)] + std::string(Pick(2) ? "*" : "+") + (Pick(2) ? "?" : "");
    }

    std::string Atom()
    {
        static const char* const kAtoms[] = {"a", "b", "x", "z", "A", "1", "\\.", "_", "-", " ", "[ab]", "[^a\\n]",
                                             "\\s", "\\w", "\\W", ".", "\\r", "\\n", "\\r?\\n", "[a-z]"};
        static const char* const kDoubleByte[] = {"\x82\xA0", "\x95\x5C", "[\x82\xA0\x95\x5C]"};
        if (_ismbblead(0x82) && Pick(8) == 0)
            return kDoubleByte[Pick(3)];
        return kAtoms[Pick(20)];
    }

    std::string Quantifier()
    {
        static const char* const kQuantifiers[] = {"*", "+", "*?", "+?", "?", "??", "{0,2}", "{1,3}", "{2}"};
        if (Pick(2))
            return "";
        return kQuantifiers[m_bLongText ? 4 + Pick(5) : Pick(9)];
    }

    std::mt19937& m_rng;
    bool m_bLongText;
    bool m_bRunMade = false;
};

// A random text: lines of a few characters, lines longer than the short
// stretches a search might hand over, runs of empty lines; CR LF, LF and
// lone CR; double-byte characters where the code page has them. A long text
// is longer than a piece, and may hold a line longer than a piece.
std::string RandomText(std::mt19937& rng, bool bLong)
{
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    static const char* const kChars[] = {"a", "b", "x", "z", "A", "1", ".", "_", "-", " ", " ", "a", "b", "ab"};
    static const char* const kDoubleByte[] = {"\x82\xA0", "\x95\x5C"};
    static const char* const kBreaks[] = {"\r\n", "\n", "\r"};
    const bool bDoubleByte = _ismbblead(0x82) != 0;
    const int size = bLong ? KRXEditRegExp::MaxPieceBytes + 1000 + pick(60000) : 1 + pick(3000);
    bool bHugeLine = bLong && pick(3) == 0;
    std::string text;
    while ((int)text.size() < size) {
        int length = pick(4) == 0 ? 260 + pick(440) : pick(40);
        if (bHugeLine && pick(20) == 0) {
            length = KRXEditRegExp::MaxPieceBytes + pick(5000);
            bHugeLine = false;
        }
        for (const size_t end = text.size() + (size_t)length; text.size() < end;)
            text += bDoubleByte && pick(10) == 0 ? kDoubleByte[pick(2)] : kChars[pick(14)];
        for (int n = pick(6) == 0 ? 2 + pick(12) : 1; n > 0; --n)
            text += kBreaks[pick(3)];
    }
    return text;
}

} // namespace

// Random patterns over random texts: a Find from random places, going round
// the text, finds what the engine finds searching by the rule; Mark All
// marks the lines one Find a line marks, and its search kept over the round
// finds what each Find finds. The rounds go on for a while, each from its
// own seed, which a failure names; the environment variable
// KRX_REGEXP_RANDOM_SEED runs one round from the seed it gives.
TEST(BufferRegExpFindRandom, FindAndMarkAllFindWhatTheEngineFindsByTheRule)
{
    krx::test::SeededRounds rounds("KRX_REGEXP_RANDOM_SEED", 25000);
    for (unsigned seed = 0; rounds.Next(&seed);) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        const bool bLong = seed % 16 == 8;
        const std::string bytes = RandomText(rng, bLong);
        ReferenceText text(bytes);
        KRXEditBlockBuffer b;
        Fill(b, bytes);
        PatternGrammar grammar(rng, bLong);
        WithTimeout(
            [&] {
                for (int p = 0; p < 3 && !testing::Test::HasFailure() && (p == 0 || rounds.TimeLeft());
                     ++p) {
                    const std::string pattern = grammar.Make();
                    const BOOL bMatchCase = rng() % 2 == 0;
                    SCOPED_TRACE(testing::Message() << "pattern " << pattern << (bMatchCase ? "" : ", any case")
                                                    << ", text of " << bytes.size() << " bytes");
                    Reference reference(pattern.c_str(), !bMatchCase);
                    for (int n = 0; n < (bLong ? 3 : 5); ++n) {
                        const int from = text.OffsetOf(n == 0 ? 0 : (int)(rng() % (unsigned)text.UnitCount()));
                        int line = 0, column = 0, foundLine = -1, foundColumn = -1;
                        ASSERT_TRUE(b.OffsetToPosition(from, &line, &column));
                        const int length = b.Find(line, column, &foundLine, &foundColumn, pattern.c_str(), TRUE,
                                                  TRUE, bMatchCase, FALSE, TRUE, -1, -1);
                        const ReferenceMatch expected = reference.FindRound(text, from, from);
                        EXPECT_EQ(length, expected.length) << "from " << from;
                        if (length > 0 && expected.start >= 0) {
                            EXPECT_EQ(b.PositionToOffset(foundLine, foundColumn), expected.start) << "from " << from;
                        }
                    }
                    const int start = text.OffsetOf((int)(rng() % (unsigned)text.UnitCount()));
                    int line = 0, column = 0;
                    ASSERT_TRUE(b.OffsetToPosition(start, &line, &column));
                    // Over a long text Mark All's search alone: a Find of
                    // its own for each line converts a piece each.
                    EXPECT_EQ(buffer_test::SearchLineByLine(b, pattern.c_str(), bMatchCase, line, column, !bLong),
                              reference.MarkAll(text, start))
                        << "from " << start;
                }
            },
            120000);
        if (testing::Test::HasFailure())
            break;
    }
    std::printf("%d rounds from seed %u\n", rounds.Count(), rounds.FirstSeed());
}
