// A test process can be given a double-byte ANSI code page through its locale.
#include <gtest/gtest.h>
#include <windows.h>

TEST(HarnessDbcs, JapaneseLocaleGivesCodePage932)
{
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(GetOEMCP(), 932u);
    EXPECT_TRUE(IsDBCSLeadByte(0x82));
    EXPECT_FALSE(IsDBCSLeadByte('A'));
}
