// Downward plain search over random texts against a plain reference: every
// character start in turn, compared by the C run time over the search
// text's bytes. The texts mix letters of both cases, bytes from 0x80 up and,
// in a double-byte code page, double-byte characters whose second byte is a
// letter; the buffers have blocks of a few bytes too, so that matches
// straddle block edges.
#include "buffer_fixture.h"

#include <mbctype.h>
#include <mbstring.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using buffer_test::Fill;

namespace {

// The characters the texts are made of, whole: in a double-byte code page
// a lead byte is followed by a trail byte, letters among them.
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
        if (chars.size() > 40)
            break;
    }
    return chars;
}

// The first match at a character start from the character at or after
// nFrom, or -1.
int ReferenceFind(const std::string& text, const std::vector<int>& starts, int nFrom,
                  const std::string& pattern, bool bMatchCase)
{
    const size_t n = pattern.size();
    for (int s : starts) {
        if (s < nFrom || s + n > text.size())
            continue;
        const bool same = bMatchCase ? std::memcmp(text.data() + s, pattern.data(), n) == 0
                                     : _mbsnbicmp((const unsigned char*)text.data() + s,
                                                  (const unsigned char*)pattern.data(), n) == 0;
        if (same)
            return s;
    }
    return -1;
}

} // namespace

TEST(BufferFindRandom, DownwardSearchAgreesWithAPlainReference)
{
    const std::vector<std::string> alphabet = Alphabet();
    std::mt19937 rng(20240611);
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    for (int round = 0; round < 60; ++round) {
        std::string text;
        std::vector<int> starts;
        const int chars = 20 + pick(200);
        for (int i = 0; i < chars; ++i) {
            const std::string& c = alphabet[(size_t)pick((int)alphabet.size())];
            for (size_t k = 0; k < c.size(); k += c[k] == '\r' ? 1 : c.size())
                starts.push_back((int)(text.size() + k));
            text += c;
        }
        for (int limit : {KRXEditBlockBuffer::DefaultBlockLimit, 3, 7}) {
            KRXEditBlockBuffer b(limit);
            Fill(b, text);
            for (int search = 0; search < 20; ++search) {
                // Whole characters of the text, their letters' case flipped
                // at random, or a few characters of the alphabet.
                std::string pattern;
                if (pick(3) > 0) {
                    const size_t first = (size_t)pick((int)starts.size());
                    const size_t last = std::min(starts.size(), first + 1 + (size_t)pick(3));
                    const size_t end = last < starts.size() ? (size_t)starts[last] : text.size();
                    pattern = text.substr((size_t)starts[first], end - (size_t)starts[first]);
                    for (char& c : pattern)
                        if (pick(2) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                            c = (char)(c ^ 0x20);
                } else {
                    for (int k = 1 + pick(2); k > 0; --k)
                        pattern += alphabet[(size_t)pick((int)alphabet.size())];
                }
                const bool bMatchCase = pick(2) == 0;
                const int from = pick((int)text.size() + 1);
                int line = 0, column = 0;
                ASSERT_TRUE(b.OffsetToPosition(from, &line, &column));
                int foundLine = -1, foundColumn = -1;
                const int n = b.Find(line, column, &foundLine, &foundColumn, pattern.c_str(), TRUE, FALSE,
                                     bMatchCase, FALSE, FALSE);
                const int expected = ReferenceFind(text, starts, from, pattern, bMatchCase);
                SCOPED_TRACE(testing::Message() << "round " << round << ", blocks of " << limit << ", from "
                                                << from << ", case " << bMatchCase);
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
