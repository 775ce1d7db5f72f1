// Plain search, down and up, with and without whole words, and downward
// one search after another up to a stop, over random texts against a plain
// reference (buffer_find_reference.h). The texts mix letters of both cases, delimiters,
// bytes from 0x80 up and, in a double-byte code page, double-byte
// characters whose second byte is a letter and lead bytes that stand alone
// (before a space, a line break or the end); the buffers have blocks of a
// few bytes too, so that matches straddle block edges. Case-blind searches
// also go through long texts made of near misses, under the C locale and
// under the user's, whose letters from 0x80 up have cases too.
#include "buffer_find_reference.h"
#include "buffer_fixture.h"

#include <mbctype.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using buffer_find_test::CharacterTypeLocale;
using buffer_find_test::CharStarts;
using buffer_find_test::CheckCaseBlindSearches;
using buffer_find_test::IsLead;
using buffer_find_test::ReferenceFind;
using buffer_test::AllText;
using buffer_test::Fill;

namespace {

// The characters the texts are made of: in a double-byte code page a lead
// byte is followed by a trail byte, letters among them, or stands alone
// before a byte that cannot be a second byte.
std::vector<std::string> Alphabet()
{
    std::vector<std::string> chars;
    for (const char* s : {"a", "A", "b", "B", "z", "Z", "_", " ", "\r\n", "\xC0", "\xE0", "\xB1", "\xDF"})
        if (!_ismbblead((unsigned char)s[0]))
            chars.push_back(s);
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        if (!_ismbblead((unsigned)lead))
            continue;
        for (const char trail : {'a', 'A', 'b', '\x60', '\x81', '\xA0'})
            chars.push_back(std::string(1, (char)lead) + trail);
        chars.push_back(std::string(1, (char)lead) + " ");
        chars.push_back(std::string(1, (char)lead) + "\r\n");
        if (chars.size() > 40)
            break;
    }
    return chars;
}

} // namespace

TEST(BufferFindRandom, SearchesBothWaysAgreeWithAPlainReference)
{
    const std::vector<std::string> alphabet = Alphabet();
    std::mt19937 rng(20240611);
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const int chars = 20 + pick(200);
        for (int i = 0; i < chars; ++i)
            text += alphabet[(size_t)pick((int)alphabet.size())];
        // A lead byte alone at the very end, where the code page has them.
        const std::string& last = alphabet.back();
        if (pick(4) == 0 && IsLead(last[0]))
            text += last[0];
        const std::vector<int> starts = CharStarts(text);
        for (int limit : {KRXEditBlockBuffer::DefaultBlockLimit, 3, 7}) {
            KRXEditBlockBuffer b(limit);
            Fill(b, text);
            for (int search = 0; search < 40; ++search) {
                // Whole characters of the text, their letters' case flipped
                // at random, or a few characters of the alphabet.
                std::string pattern;
                if (pick(3) > 0) {
                    const size_t first = (size_t)pick((int)starts.size());
                    const size_t end = std::min(starts.size(), first + 1 + (size_t)pick(3));
                    const size_t endOffset = end < starts.size() ? (size_t)starts[end] : text.size();
                    pattern = text.substr((size_t)starts[first], endOffset - (size_t)starts[first]);
                    for (char& c : pattern)
                        if (pick(2) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                            c = (char)(c ^ 0x20);
                } else {
                    for (int k = 1 + pick(2); k > 0; --k)
                        pattern += alphabet[(size_t)pick((int)alphabet.size())];
                }
                const bool bDown = pick(2) == 0;
                const bool bMatchCase = pick(2) == 0;
                const bool bWholeWord = pick(3) == 0;
                const int size = (int)text.size();
                const int from = pick(size + 1);
                // Any stop: one on the far side of the start is where the
                // search ends; one on the near side, or the start itself,
                // sends it to the end of the text (no wrapping here).
                const int stop = pick(size + 1);
                int line = 0, column = 0, stopLine = 0, stopColumn = 0;
                ASSERT_TRUE(b.OffsetToPosition(from, &line, &column));
                ASSERT_TRUE(b.OffsetToPosition(stop, &stopLine, &stopColumn));
                SCOPED_TRACE(testing::Message() << "round " << round << ", blocks of " << limit << ", from " << from
                                                << " to " << stop << (bDown ? " down" : " up") << ", case "
                                                << bMatchCase << ", whole word " << bWholeWord);
                const bool wraps = bDown ? from >= stop : from <= stop;
                const int end = wraps ? (bDown ? size : 0) : stop;
                int foundLine = -1, foundColumn = -1;
                const int n = b.Find(line, column, &foundLine, &foundColumn, pattern.c_str(), bDown, FALSE, bMatchCase,
                                     bWholeWord, FALSE, stopLine, stopColumn);
                const int expected =
                    ReferenceFind(text, starts, from, end, pattern, bDown, bMatchCase, bWholeWord);
                // Downward, the matches one search after another finds, each
                // from the end of the one before, up to the stop.
                if (bDown && from < stop) {
                    const int most = 1 + pick(6);
                    std::vector<int> each;
                    std::vector<int> reference;
                    for (int at = from, next;
                         at < stop && (int)reference.size() < most &&
                         (next = ReferenceFind(text, starts, at, stop, pattern, true, bMatchCase, bWholeWord)) >= 0;
                         at = next + (int)pattern.size())
                        reference.push_back(next);
                    EXPECT_EQ((int)reference.size(),
                              b.FindEach(from, stop, pattern.c_str(), bMatchCase, bWholeWord, most, &each));
                    EXPECT_EQ(reference, each) << "at most " << most;
                }
                if (expected < 0) {
                    EXPECT_EQ(0, n);
                    continue;
                }
                ASSERT_EQ((int)pattern.size(), n);
                EXPECT_EQ(expected, b.PositionToOffset(foundLine, foundColumn));
            }
        }
    }
}

namespace {

// A text a case-blind search looks for, and characters its first one is
// the same as without case that a flip of bit 0x20 does not make.
struct CaseBlindPattern
{
    std::string text;
    std::vector<std::string> firstForms;
};

// The texts case-blind searches look for: ASCII words, one that starts with
// a letter from 0x80 up that has cases in the user's locale of a
// single-byte code page, and, in a double-byte code page, one that starts
// with a character whose second byte is a letter; in code page 932 also the
// Roman numeral one, whose small forms and second capital form start with
// other lead bytes.
std::vector<CaseBlindPattern> CaseBlindPatterns(const std::vector<std::string>& alphabet)
{
    std::vector<CaseBlindPattern> patterns = {{"zebra", {}}, {"Zebra_Q", {}}, {"q", {}}, {"a_B", {}}, {"\xE0" "B", {}}};
    for (const std::string& c : alphabet)
        if (c.size() == 2 && c[1] == 'a') {
            patterns.push_back({c + "Zb", {}});
            break;
        }
    if (_getmbcp() == 932)
        patterns.push_back({"\x87\x54" "b", {"\xEE\xEF", "\xFA\x40", "\xFA\x4A"}});
    return patterns;
}

// A text of about nSize bytes made of near misses of the pattern: the
// pattern with one byte changed or its last character cut off, or, in a
// double-byte code page, after a lead byte, which makes its first byte a
// second byte; with bMatches also the pattern itself; each with its first
// character in another of its forms and the case of its letters flipped
// at random, between characters of the alphabet.
std::string NearMisses(const CaseBlindPattern& pattern, const std::vector<std::string>& alphabet, size_t nSize,
                       bool bMatches, std::mt19937& rng)
{
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    std::string lead;
    for (int b = 0x81; b <= 0xFE && lead.empty(); ++b)
        if (IsLead((char)b))
            lead = std::string(1, (char)b);
    std::string text;
    while (text.size() < nSize) {
        std::string piece = pattern.text;
        if (!pattern.firstForms.empty() && pick(2))
            piece.replace(0, (size_t)CharStarts(piece)[1],
                          pattern.firstForms[(size_t)pick((int)pattern.firstForms.size())]);
        const int kind = pick(bMatches ? 4 : 3);
        if (kind == 1) {
            piece.resize((size_t)CharStarts(piece).back());
        } else if (kind == 2 && !lead.empty()) {
            piece = lead + piece;
        } else if (kind != 3) {
            char& c = piece[(size_t)pick((int)piece.size())];
            c = c == 'y' || c == 'Y' ? 'w' : 'y';
        }
        // The ASCII letters, and A with a grave accent in code page 1252.
        for (char& c : piece)
            if (pick(2) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\xC0' || c == '\xE0'))
                c = (char)(c ^ 0x20);
        text += piece;
        for (int k = pick(4); k > 0; --k)
            text += alphabet[(size_t)pick((int)alphabet.size())];
    }
    return text;
}

} // namespace

TEST(BufferFindRandom, CaseBlindSearchesThroughNearMissesAgreeWithAPlainReference)
{
    const std::vector<std::string> alphabet = Alphabet();
    std::mt19937 rng(20240704);
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    // The C locale folds the ASCII letters alone; the user's also letters
    // from 0x80 up in a single-byte code page.
    for (const char* locale : {"C", ""}) {
        const CharacterTypeLocale types(locale);
        ASSERT_TRUE(types.IsSet()) << locale;
        for (const CaseBlindPattern& caseBlind : CaseBlindPatterns(alphabet)) {
            const std::string& pattern = caseBlind.text;
            // Long texts over blocks of the usual size and of a few bytes,
            // with matches and without: a search without one reads it all.
            for (const int limit : {KRXEditBlockBuffer::DefaultBlockLimit, 4096, 16}) {
                const size_t size = limit == 16 ? 3000 : 150000;
                const bool bMatches = pick(2) == 0;
                const std::string text = NearMisses(caseBlind, alphabet, size, bMatches, rng);
                KRXEditBlockBuffer b(limit);
                Fill(b, text);
                ASSERT_EQ(text, AllText(b));
                SCOPED_TRACE(testing::Message() << "locale \"" << locale << "\", pattern " << pattern
                                                << ", blocks of " << limit);
                CheckCaseBlindSearches(b, text, pattern, 12, rng);
            }
        }
    }
}
