// Runs with the ANSI code page 932, where a lead byte and a trail byte form
// one character and a trail byte may equal an ASCII letter or a backslash.
#include "afx.h"

#include <gtest/gtest.h>
#include <oleauto.h>

#include <string>

namespace {

std::string S(const CString& s)
{
    return std::string(s.GetString(), (size_t)s.GetLength());
}

// Katakana "a": trail byte 0x41 is 'A'. "hyou": trail byte 0x5C is '\'.
// Full-width A and a: 0x82 0x60 and 0x82 0x81.
const char kKatakanaA[] = "\x83\x41";
const char kHyou[] = "\x95\x5C";
const char kWideUpperA[] = "\x82\x60";
const char kWideLowerA[] = "\x82\x81";

TEST(CStringDbcsTest, TheProcessRunsInCodePage932)
{
    ASSERT_EQ(GetACP(), 932u);
}

TEST(CStringDbcsTest, MakeLowerLeavesTrailBytesAndLowersDoubleByteLetters)
{
    CString s = CString("ABC") + kKatakanaA + kWideUpperA + "D";
    s.MakeLower();
    EXPECT_EQ(S(s), std::string("abc") + kKatakanaA + kWideLowerA + "d");
    s.MakeUpper();
    EXPECT_EQ(S(s), std::string("ABC") + kKatakanaA + kWideUpperA + "D");
}

TEST(CStringDbcsTest, CompareNoCaseFoldsDoubleByteCharacters)
{
    CString upper = CString("X") + kWideUpperA;
    CString lower = CString("x") + kWideLowerA;
    EXPECT_EQ(upper.CompareNoCase(lower), 0);
    EXPECT_NE(upper.Compare(lower), 0);
    // A trail byte that looks like 'A' is not folded to 'a'.
    CString katakana(kKatakanaA);
    EXPECT_NE(katakana.CompareNoCase("\x83\x61"), 0);
}

TEST(CStringDbcsTest, CompareOrdersWholeCharacters)
{
    // Half-width katakana 0xB1 is a single byte: below any double-byte character.
    EXPECT_LT(CString("\xB1").Compare(kWideUpperA), 0);
    EXPECT_GT(CString(kWideUpperA).Compare("\xB1"), 0);
}

TEST(CStringDbcsTest, SearchesNeverMatchATrailByte)
{
    CString path = CString("C:") + kHyou + "x\\y";
    EXPECT_EQ(path.Find('\\'), 5);
    EXPECT_EQ(path.ReverseFind('\\'), 5);
    EXPECT_EQ(path.FindOneOf("\\"), 5);
    EXPECT_EQ(CString(kKatakanaA).Find('A'), -1);
    EXPECT_EQ(CString(kKatakanaA).Find("A"), -1);
    EXPECT_EQ(CString(kHyou).Replace('\\', '/'), 0);
    EXPECT_EQ(CString(kHyou).Remove('\\'), 0);
}

TEST(CStringDbcsTest, TrimAndReverseKeepCharactersWhole)
{
    CString s = CString(kHyou) + "\\";
    s.TrimRight('\\');
    EXPECT_EQ(S(s), kHyou);
    CString r = CString("a") + kKatakanaA + "b";
    r.MakeReverse();
    EXPECT_EQ(S(r), std::string("b") + kKatakanaA + "a");
}

TEST(CStringDbcsTest, WideTextConvertsThroughTheCodePage)
{
    CString s(L"\x30A2"); // katakana A
    EXPECT_EQ(S(s), kKatakanaA);
    BSTR b = s.AllocSysString();
    EXPECT_EQ(SysStringLen(b), 1u);
    EXPECT_EQ(b[0], 0x30A2);
    SysFreeString(b);
}

} // namespace
