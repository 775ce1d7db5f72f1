// Plain search, down and up, with and without whole words, and downward
// one search after another up to a stop, over random texts against a plain
// reference: every character start in turn, compared with the search text
// character by character. The texts mix letters of both cases, delimiters,
// bytes from 0x80 up and, in a double-byte code page, double-byte
// characters whose second byte is a letter and lead bytes that stand alone
// (before a space, a line break or the end); the buffers have blocks of a
// few bytes too, so that matches straddle block edges. Case-blind searches
// also go through long texts made of near misses, under the C locale and
// under the user's, whose letters from 0x80 up have cases too.
#include "buffer_fixture.h"

#include <mbctype.h>
#include <mbstring.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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

bool IsLead(char c)
{
    return _ismbblead((unsigned char)c) != 0;
}

// The size of the character at text[at]: a lead byte takes the next byte
// along when that can be a second byte (from 0x40 up).
size_t CharSize(const std::string& text, size_t at)
{
    return IsLead(text[at]) && at + 1 < text.size() && (unsigned char)text[at + 1] >= 0x40 ? 2 : 1;
}

std::vector<int> CharStarts(const std::string& text)
{
    std::vector<int> starts;
    for (size_t at = 0; at < text.size(); at += CharSize(text, at))
        starts.push_back((int)at);
    return starts;
}

// The text at s holds the pattern's characters, each compared whole: the
// same bytes, or, without case, the same to the run time's comparison of
// that one character; a lead byte alone matches only itself alone.
bool SameCharacters(const std::string& text, int s, const std::string& pattern, bool bMatchCase)
{
    size_t t = (size_t)s;
    for (size_t p = 0; p < pattern.size();) {
        const size_t size = CharSize(pattern, p);
        if (t >= text.size() || CharSize(text, t) != size)
            return false;
        const bool same =
            bMatchCase || (size == 1 && (IsLead(pattern[p]) || IsLead(text[t])))
                ? text.compare(t, size, pattern, p, size) == 0
                : _mbsnbicmp((const unsigned char*)text.data() + t, (const unsigned char*)pattern.data() + p,
                             size) == 0;
        if (!same)
            return false;
        t += size;
        p += size;
    }
    return true;
}

// Delimiters or the line's visible end on both sides of the n bytes at s.
bool WholeWord(const std::string& text, int s, int n)
{
    static const char kDelimiters[] = "\t \\\"'`~-=!@#$%^&*()_+[]{}|;:.,<>/?";
    const size_t lineStart = s == 0 ? 0 : text.rfind('\n', (size_t)s - 1) + 1;
    const size_t lf = text.find('\n', (size_t)s);
    const size_t rawEnd = lf == std::string::npos ? text.size() : lf + 1;
    size_t visibleEnd = lf == std::string::npos ? text.size() : lf;
    if (visibleEnd > lineStart && text[visibleEnd - 1] == '\r')
        --visibleEnd;
    const int column = s - (int)lineStart;
    auto delimiterAt = [&](size_t at) {
        return at < rawEnd && text[at] != '\0' && std::strchr(kDelimiters, text[at]) != NULL;
    };
    const bool left = column == 0 || delimiterAt((size_t)s - 1);
    const bool right = column == (int)(visibleEnd - lineStart) - n || delimiterAt((size_t)(s + n));
    return left && right;
}

// The match a search from nFrom to nStop finds, or -1. Down: the character
// starts from the first one at or after nFrom up to nStop. Up: a match ends
// at or before nFrom's character start, so the first candidate is the last
// character start at least the pattern's length before it; from there down
// to nStop.
int ReferenceFind(const std::string& text, const std::vector<int>& starts, int nFrom, int nStop,
                  const std::string& pattern, bool bDown, bool bMatchCase, bool bWholeWord)
{
    const int n = (int)pattern.size();
    // The character start at or after nFrom, or the end.
    auto start = std::lower_bound(starts.begin(), starts.end(), nFrom);
    const int from = start == starts.end() ? (int)text.size() : *start;
    auto matches = [&](int s) {
        return s + n <= (int)text.size() && SameCharacters(text, s, pattern, bMatchCase) &&
               (!bWholeWord || WholeWord(text, s, n));
    };
    if (bDown) {
        for (auto it = start; it != starts.end() && *it <= nStop; ++it)
            if (matches(*it))
                return *it;
        return -1;
    }
    for (auto it = std::upper_bound(starts.begin(), starts.end(), from - n); it != starts.begin();) {
        --it;
        if (*it < nStop)
            break;
        if (matches(*it))
            return *it;
    }
    return -1;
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

// The locale of the run time's character types for the life of an object.
class CharacterTypeLocale
{
public:
    explicit CharacterTypeLocale(const char* pszLocale) : m_before(std::setlocale(LC_CTYPE, NULL))
    {
        m_bSet = std::setlocale(LC_CTYPE, pszLocale) != NULL;
    }
    ~CharacterTypeLocale() { std::setlocale(LC_CTYPE, m_before.c_str()); }
    bool IsSet() const { return m_bSet; }

private:
    std::string m_before;
    bool m_bSet;
};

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
                const std::vector<int> starts = CharStarts(text);
                KRXEditBlockBuffer b(limit);
                Fill(b, text);
                ASSERT_EQ(text, AllText(b));
                for (int search = 0; search < 12; ++search) {
                    const bool bDown = pick(2) == 0;
                    const bool bWholeWord = pick(4) == 0;
                    const int from = pick((int)text.size() + 1);
                    // Up to the far end of the text or to a stop before it.
                    const int stop = pick(2) ? (bDown ? (int)text.size() : 0)
                                             : (bDown ? from + pick((int)text.size() - from + 1) : pick(from + 1));
                    // A stop at the start would send the search round the text.
                    if (stop == from)
                        continue;
                    int line = 0, column = 0, stopLine = 0, stopColumn = 0;
                    ASSERT_TRUE(b.OffsetToPosition(from, &line, &column));
                    ASSERT_TRUE(b.OffsetToPosition(stop, &stopLine, &stopColumn));
                    SCOPED_TRACE(testing::Message() << "locale \"" << locale << "\", pattern " << pattern
                                                    << ", blocks of " << limit << ", from " << from << " to " << stop
                                                    << (bDown ? " down" : " up") << ", whole word " << bWholeWord);
                    const int expected = ReferenceFind(text, starts, from, stop, pattern, bDown, false, bWholeWord);
                    int foundLine = -1, foundColumn = -1;
                    const int n = b.Find(line, column, &foundLine, &foundColumn, pattern.c_str(), bDown, FALSE,
                                         FALSE, bWholeWord, FALSE, stopLine, stopColumn);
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
}
