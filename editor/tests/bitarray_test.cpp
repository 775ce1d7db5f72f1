/*
 * Checks KRXBitArray at two sizes: one leaves a spare bit in its last word, the other fills its
 * single word.
 */
#include <KRXBitArray.h>

#include <gtest/gtest.h>

namespace {

typedef KRXBitArray<65535, DWORD> CharSet;
typedef KRXBitArray<32, unsigned long> MarkerBits;

TEST(BitArray, SizesFollowTheBitCountAndWord)
{
    CharSet chars;
    MarkerBits markers;
    // 65535 bits are 2047 full 32-bit words and 31 bits more, rounded up to 2048.
    EXPECT_EQ(2048u, chars.GetWordCount());
    EXPECT_EQ(65535u, chars.GetBitCount());
    EXPECT_EQ(1u, markers.GetWordCount());
    EXPECT_EQ(32u, markers.GetBitCount());
    EXPECT_TRUE(chars.IsEmpty());
    EXPECT_TRUE(markers.IsEmpty());
}

TEST(BitArray, BitsBeyondTheSetAreIgnored)
{
    struct Case {
        UINT bit;
        bool kept;
    };
    // Bit 65535 would fit in the last word's spare bit, so the bit count sets the limit, not the
    // storage.
    const Case cases[] = {{0, true}, {31, true}, {32, true}, {65534, true}, {65535, false}, {70000, false}};
    for (const Case& c : cases) {
        CharSet chars;
        chars.SetBit(c.bit, 1);
        EXPECT_EQ(c.kept, chars.GetBit(c.bit) != 0) << c.bit;
        EXPECT_EQ(!c.kept, static_cast<bool>(chars.IsEmpty())) << c.bit;
    }
    MarkerBits markers;
    markers.SetBit(31, 1);
    markers.SetBit(32, 1);
    EXPECT_NE(0, markers.GetBit(31));
    EXPECT_EQ(0, markers.GetBit(32));
    // Empty after this, the set shows that bit 32 did not wrap round to bit 0.
    markers.SetBit(31, 0);
    EXPECT_TRUE(markers.IsEmpty());
}

TEST(BitArray, SetAllSetsAndClearsEveryBit)
{
    CharSet chars;
    chars.SetAll(1);
    EXPECT_NE(0, chars.GetBit(0));
    EXPECT_NE(0, chars.GetBit(65534));
    chars.SetAll(0);
    EXPECT_TRUE(chars.IsEmpty());
}

TEST(BitArray, ListingIsInCodeOrderAndReadsBack)
{
    CharSet chars;
    chars.SetChars("z+A\xE9+");
    CString listing;
    chars.GetChars(listing);
    // The repeated + is listed once, and \xE9 sorts last as 233, not first as a negative char.
    EXPECT_STREQ("+Az\xE9", listing);

    CharSet again;
    again.SetChars(listing);
    EXPECT_TRUE(chars == again);
    // A null list leaves the set as it was instead of emptying it.
    again.SetChars(nullptr);
    EXPECT_TRUE(chars == again);
}

} // namespace
