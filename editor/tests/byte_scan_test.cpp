// Byte scans sixteen bytes at a time: the length of a zero-terminated
// string, either of two bytes, a pair of bytes, the long lines of a text.
#include <KRXEditByteScan.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

TEST(ByteScan, StringLengthAtEveryStartAndLength)
{
    char buffer[128];
    for (int start = 0; start < 32; ++start)
        for (int length = 0; length < 64; ++length) {
            std::memset(buffer, 'x', sizeof buffer);
            buffer[start + length] = '\0';
            EXPECT_EQ((size_t)length, KRXEditStringLength(buffer + start)) << start << " " << length;
        }
}

TEST(ByteScan, StringLengthReadsNoPageBeyondTheString)
{
    // The string ends with the last byte of a page; the next page cannot be
    // read.
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    char* pages = static_cast<char*>(VirtualAlloc(NULL, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(nullptr, pages);
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(pages + page, page, PAGE_NOACCESS, &old));
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 100u}) {
        char* text = pages + page - 1 - length;
        std::memset(text, 'y', length);
        text[length] = '\0';
        EXPECT_EQ(length, KRXEditStringLength(text));
    }
    VirtualFree(pages, 0, MEM_RELEASE);
}

TEST(ByteScan, FirstAndLastOfTwoBytesOrAHighByteAtEveryPlace)
{
    // Around the edges of the sixteen-byte steps, which the search for the
    // last one takes from the end.
    for (int n = 1; n < 40; ++n)
        for (int at = 0; at < n; ++at)
            for (const char ch : {'x', 'X', '\xC1'}) {
                SCOPED_TRACE(testing::Message() << n << " " << at << " " << (int)(unsigned char)ch);
                std::string text(n, 'A');
                text[at] = ch;
                const bool high = ch == '\xC1';
                EXPECT_EQ(at, KRXEditFindFirstByteOf(text.data(), n, 'x', 'X', high));
                EXPECT_EQ(high ? -1 : at, KRXEditFindFirstByteOf(text.data(), n, 'x', 'X', false));
                EXPECT_EQ(-1, KRXEditFindFirstByteOf(text.data(), at, 'x', 'X', true)) << "the byte lies beyond";
                EXPECT_EQ(at, KRXEditFindLastByteOf(text.data(), n, 'x', 'X', high));
                EXPECT_EQ(high ? -1 : at, KRXEditFindLastByteOf(text.data(), n, 'x', 'X', false));
                if (at == 0)
                    continue;
                // A second one before it: the first found is that one, the
                // last this one.
                text[at / 2] = ch;
                EXPECT_EQ(at / 2, KRXEditFindFirstByteOf(text.data(), n, 'x', 'X', true));
                EXPECT_EQ(at, KRXEditFindLastByteOf(text.data(), n, 'x', 'X', true));
                EXPECT_EQ(at / 2, KRXEditFindLastByteOf(text.data(), at, 'x', 'X', true)) << "the later byte lies beyond";
            }
}

TEST(ByteScan, FirstAndLastOfOneOrTwoBytesAtEveryAlignmentAndPlace)
{
    // The scans go a byte at a time up to a sixteen-byte boundary, then
    // sixty-four and sixteen bytes at a time: texts that begin at every
    // offset from a boundary, with the byte wanted at every place of the
    // steps and none at all, one byte wanted (either case the same) or two.
    alignas(16) char buffer[16 + 160];
    for (int offset = 0; offset < 16; ++offset)
        for (int n = 0; n <= 150; n += n < 70 ? 1 : 7)
            for (int at = -1; at < n; ++at)
                for (const char second : {'x', 'X'}) {
                    SCOPED_TRACE(testing::Message() << offset << " " << n << " " << at << " " << second);
                    char* text = buffer + offset;
                    std::memset(buffer, 'x', sizeof buffer);
                    std::memset(text, 'A', (size_t)n);
                    if (at >= 0)
                        text[at] = second;
                    EXPECT_EQ(at, KRXEditFindFirstByteOf(text, n, 'x', second, false));
                    EXPECT_EQ(at, KRXEditFindFirstByteOf(text, n, 'x', second, true));
                    EXPECT_EQ(at, KRXEditFindLastByteOf(text, n, 'x', second, false));
                    if (at >= 0)
                        text[at] = '\xC1';
                    EXPECT_EQ(at, KRXEditFindFirstByteOf(text, n, 'x', second, true));
                    EXPECT_EQ(at, KRXEditFindLastByteOf(text, n, 'x', second, true));
                    EXPECT_EQ(-1, KRXEditFindFirstByteOf(text, n, 'x', second, false));
                    EXPECT_EQ(-1, KRXEditFindLastByteOf(text, n, 'x', second, false));
                }
}

TEST(ByteScan, BytePairAtEveryPlace)
{
    // Around the edges of the sixteen-byte steps, and a first byte that
    // occurs often without its partner.
    for (int n = 2; n < 40; ++n)
        for (int at = 0; at + 1 < n; ++at) {
            std::string text(n, '/');
            text[at + 1] = '*';
            EXPECT_EQ(at, KRXEditFindBytePair(text.data(), n, '/', '*')) << n << " " << at;
            EXPECT_EQ(-1, KRXEditFindBytePair(text.data(), at + 1, '/', '*')) << "the partner lies beyond";
        }
    EXPECT_EQ(-1, KRXEditFindBytePair("*/", 2, '/', '*'));
    EXPECT_EQ(-1, KRXEditFindBytePair("/", 1, '/', '*'));
}

TEST(ByteScan, CountAndLastOfOneByteAgainstEachByte)
{
    // Every start and length around the sixteen-byte steps, a byte from 0x80
    // up, and runs of it long enough that a lane of the count would
    // overflow if it were not summed in time.
    std::mt19937 rng(3);
    for (const char ch : {'\n', '\xA5'}) {
        for (const int size : {64, 5000, 20000}) {
            for (const unsigned oneIn : {1u, 2u, 37u, 100000u}) {
                std::string text(size, 'x');
                for (char& c : text)
                    if (rng() % oneIn == 0)
                        c = ch;
                const int starts = size > 64 ? 3 : 17;
                for (int start = 0; start < starts; ++start)
                    for (int n = 0; start + n <= size; n += n < 40 ? 1 : 1 + n / 3) {
                        const char* p = text.data() + start;
                        int count = 0, lastAfter = 0;
                        for (int i = 0; i < n; ++i)
                            if (p[i] == ch) {
                                ++count;
                                lastAfter = i + 1;
                            }
                        int after = -1;
                        ASSERT_EQ(count, KRXEditCountByte(p, n, ch, &after)) << size << " " << start << " " << n;
                        ASSERT_EQ(lastAfter, after) << size << " " << start << " " << n;
                        ASSERT_EQ(count, KRXEditCountByte(p, n, ch, nullptr));
                    }
            }
        }
    }
}

TEST(ByteScan, TwoBytesThatDifferInOneBitAloneAreFoundAmongEveryOtherByte)
{
    // The two cases of a letter differ in bit 0x20 alone, and the scans tell
    // such a pair with one comparison: every other byte, those one bit away
    // from either among them, is passed over, in pairs of letters and of
    // other bytes, given in either order.
    for (const char* pair : {"zZ", "Zz", "@`", "\xE0\xC0", "\x1B;"}) {
        const char a = pair[0], b = pair[1];
        std::string text;
        for (int round = 0; round < 3; ++round)
            for (int c = 0; c < 256; ++c)
                if ((char)c != a && (char)c != b)
                    text += (char)c;
        const int n = (int)text.size();
        SCOPED_TRACE(testing::Message() << (int)(unsigned char)a << " " << (int)(unsigned char)b);
        EXPECT_EQ(-1, KRXEditFindFirstByteOf(text.data(), n, a, b, false));
        EXPECT_EQ(-1, KRXEditFindLastByteOf(text.data(), n, a, b, false));
        for (int at : {0, 17, 100, 400, n - 1})
            for (const char wanted : {a, b}) {
                std::string with = text;
                with[(size_t)at] = wanted;
                EXPECT_EQ(at, KRXEditFindFirstByteOf(with.data(), n, a, b, false)) << at;
                EXPECT_EQ(at, KRXEditFindLastByteOf(with.data(), n, a, b, false)) << at;
            }
    }
}
