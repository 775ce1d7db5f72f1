/*
 * Checks CString from construction to conversion, with each test working on its own strings so
 * that order does not matter. Results pass through one helper that turns them into std::string by
 * length, which makes lost or surplus characters visible. Besides ordinary results the tests pin
 * down the edges: clamped positions, embedded NUL bytes, text taken from the string's own buffer,
 * and arguments that must raise an exception. Several tests also load strings from the test
 * resources, so their expected texts depend on that resource script.
 */
#include "afx.h"
#include "classlib_test_rc.h"

#include <gtest/gtest.h>
#include <oleauto.h>

#include <string>

namespace {

// Copying by length instead of up to the first NUL keeps embedded NUL bytes in the comparison.
std::string S(const CString& s)
{
    return std::string(s.GetString(), (size_t)s.GetLength());
}

TEST(CStringTest, ConstructionFromTheUsualSources)
{
    EXPECT_EQ(S(CString()), "");
    EXPECT_EQ(S(CString("abc")), "abc");
    // The cast selects the narrow string constructor; a bare NULL could fit several. A null
    // pointer gives an empty string.
    EXPECT_EQ(S(CString((LPCSTR)NULL)), "");
    EXPECT_EQ(S(CString('x', 3)), "xxx");
    EXPECT_EQ(S(CString('x', 0)), "");
    EXPECT_EQ(S(CString("abcdef", 3)), "abc");
    EXPECT_EQ(S(CString(L"wide")), "wide");
    // A resource id packed into a pointer is recognised and loaded as a string, not read as an
    // address.
    EXPECT_EQ(S(CString(MAKEINTRESOURCEA(IDS_TEST_GREETING))), "Hello from the resources");
}

TEST(CStringTest, CopiesAreIndependentAfterAWrite)
{
    CString a("shared");
    CString b = a;
    CString c;
    c = b;
    // Up to here all three may share one buffer. Each then changes by a different route, SetAt, +=
    // and GetBuffer, and none may show in the others.
    b.SetAt(0, 'S');
    c += "!";
    EXPECT_EQ(S(a), "shared");
    EXPECT_EQ(S(b), "Shared");
    EXPECT_EQ(S(c), "shared!");
    LPSTR buf = a.GetBuffer(10);
    buf[0] = 'X';
    a.ReleaseBuffer();
    EXPECT_EQ(S(a), "Xhared");
    EXPECT_EQ(S(c), "shared!");
}

TEST(CStringTest, ConcatenationInAllForms)
{
    CString s("ab");
    EXPECT_EQ(S(s + "cd"), "abcd");
    EXPECT_EQ(S("cd" + s), "cdab");
    EXPECT_EQ(S(s + 'c'), "abc");
    EXPECT_EQ(S('c' + s), "cab");
    EXPECT_EQ(S(s + s), "abab");
    s += s;
    EXPECT_EQ(S(s), "abab");
    s += 'x';
    s.Append("yz", 1);
    EXPECT_EQ(S(s), "ababxy");
}

// The source lies inside the buffer that growth may move. Each round appends "56789", giving 10 +
// 8 * 5 = 50 characters. GetString is called anew each time because an earlier pointer may be
// stale.
TEST(CStringTest, AppendingPartOfItselfSurvivesGrowth)
{
    CString s("0123456789");
    for (int i = 0; i < 8; ++i)
        s.Append(s.GetString() + 5, 5);
    EXPECT_EQ(s.GetLength(), 50);
    EXPECT_EQ(S(s.Right(10)), "5678956789");
}

TEST(CStringTest, EmbeddedNulBytesAreKeptAndCompared)
{
    // The explicit length carries the text past the NUL; a comparison stopping there would find
    // "ab" on both sides and call them equal.
    CString a("ab\0cd", 5);
    CString b("ab\0ce", 5);
    EXPECT_EQ(a.GetLength(), 5);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == CString("ab\0cd", 5));
}

TEST(CStringTest, Comparisons)
{
    CString s("Apple");
    EXPECT_EQ(s.Compare("Apple"), 0);
    EXPECT_LT(s.Compare("Banana"), 0);
    EXPECT_GT(s.Compare("App"), 0);
    EXPECT_EQ(s.CompareNoCase("aPPLE"), 0);
    EXPECT_LT(s.CompareNoCase("apples"), 0);
    // Folding to lower case puts '_' (0x5F) before the letters.
    EXPECT_GT(CString("a").CompareNoCase("_"), 0);
    EXPECT_TRUE(s == "Apple");
    EXPECT_TRUE("Apple" == s);
    EXPECT_TRUE(s != "apple");
    EXPECT_TRUE(s < CString("B"));
    EXPECT_TRUE(CString("\xE9") > CString("e")); // bytes compare unsigned
}

TEST(CStringTest, SubstringsClampTheirArguments)
{
    CString s("abcdef");
    EXPECT_EQ(S(s.Left(2)), "ab");
    EXPECT_EQ(S(s.Left(-1)), "");
    EXPECT_EQ(S(s.Left(99)), "abcdef");
    EXPECT_EQ(S(s.Mid(2)), "cdef");
    EXPECT_EQ(S(s.Mid(2, 2)), "cd");
    // A negative start becomes 0 without shortening the count, so two characters still come back.
    EXPECT_EQ(S(s.Mid(-3, 2)), "ab");
    EXPECT_EQ(S(s.Mid(4, 99)), "ef");
    EXPECT_EQ(S(s.Mid(99)), "");
    EXPECT_EQ(S(s.Right(2)), "ef");
    EXPECT_EQ(S(s.Right(99)), "abcdef");
    EXPECT_EQ(S(s.Right(-1)), "");
}

TEST(CStringTest, Searching)
{
    CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find('.', 99), -1);
    EXPECT_EQ(s.Find(".c"), 3);
    EXPECT_EQ(s.Find("b", 3), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    // The earliest place in the string counts, not the order of the set: 'b' at 2 comes before 'c'
    // at 4.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
    EXPECT_EQ(S(s.SpanIncluding("a.")), "a.");
    EXPECT_EQ(S(s.SpanExcluding("c")), "a.b.");
}

TEST(CStringTest, Trimming)
{
    CString s("  \t text \r\n");
    // Trimming changes the string in place, so each check works on a fresh copy.
    EXPECT_EQ(S(CString(s).TrimLeft()), "text \r\n");
    EXPECT_EQ(S(CString(s).TrimRight()), "  \t text");
    EXPECT_EQ(S(CString(s).Trim()), "text");
    EXPECT_EQ(S(CString("xxaxx").Trim('x')), "a");
    EXPECT_EQ(S(CString("-=a=-").TrimLeft("=-")), "a=-");
    EXPECT_EQ(S(CString("-=a=-").TrimRight("=-")), "-=a");
    EXPECT_EQ(S(CString("   ").Trim()), "");
}

TEST(CStringTest, ReplaceRemoveInsertDelete)
{
    CString s("a-b-c");
    EXPECT_EQ(s.Replace('-', '+'), 2);
    EXPECT_EQ(S(s), "a+b+c");
    EXPECT_EQ(s.Replace("+", "--"), 2);
    EXPECT_EQ(S(s), "a--b--c");
    EXPECT_EQ(s.Replace("--", ""), 2);
    EXPECT_EQ(S(s), "abc");
    // An empty search text matches nothing and leaves the string alone.
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Remove('b'), 1);
    EXPECT_EQ(S(s), "ac");
    // Insert and Delete return the new length. Positions past the end append and negative ones
    // insert at the front; a count beyond the end is cut, so Delete(2, 99) turns "abcd" into "ab".
    EXPECT_EQ(s.Insert(1, 'b'), 3);
    EXPECT_EQ(s.Insert(99, "d"), 4);
    EXPECT_EQ(s.Insert(-5, ">"), 5);
    EXPECT_EQ(S(s), ">abcd");
    EXPECT_EQ(s.Delete(0), 4);
    EXPECT_EQ(s.Delete(2, 99), 2);
    EXPECT_EQ(S(s), "ab");
}

TEST(CStringTest, CaseAndReverse)
{
    CString s("Mixed Case 123");
    EXPECT_EQ(S(CString(s).MakeUpper()), "MIXED CASE 123");
    EXPECT_EQ(S(CString(s).MakeLower()), "mixed case 123");
    EXPECT_EQ(S(CString(s).MakeReverse()), "321 esaC dexiM");
}

TEST(CStringTest, FormatFollowsPrintf)
{
    CString s;
    s.Format("%d|%5s|%-3s|%x|%c|%I64d|%.2f|%%", -42, "ab", "c", 255, 'z', -5LL, 1.5);
    EXPECT_EQ(S(s), "-42|   ab|c  |ff|z|-5|1.50|%");
    // The second argument points into the string being written, so the old text must survive until
    // the result is built. The temporary from Left lives until the call ends.
    s.Format("%s and %s", s.Left(3).GetString(), (LPCSTR)s);
    EXPECT_EQ(S(s.Left(8)), "-42 and ");
    s.Format(IDS_TEST_FORMAT, 7, "file.c");
    EXPECT_EQ(S(s), "Line 7 of file.c");
    s.AppendFormat(" (%d)", 2);
    EXPECT_EQ(S(s), "Line 7 of file.c (2)");
    std::string big(5000, 'q');
    // Output has no small fixed limit: 5000 characters and two brackets make 5002.
    s.Format("<%s>", big.c_str());
    EXPECT_EQ(s.GetLength(), 5002);
}

TEST(CStringTest, LoadStringOfAnyLength)
{
    CString s;
    EXPECT_TRUE(s.LoadString(IDS_TEST_LONG));
    EXPECT_EQ(s.GetLength(), 400);
    // A failed load also clears the 400 characters loaded before.
    EXPECT_FALSE(s.LoadString(4242));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, FormatStringReplacesNumberedArguments)
{
    CString s;
    // The missing second argument becomes '?', which stands beside the text's own question mark.
    // The percent sign in "100% sure" is no placeholder and stays.
    AfxFormatString1(s, IDS_TEST_TWO_ARGS, "a.txt");
    EXPECT_EQ(S(s), "Copy a.txt to ?? (100% sure: a.txt)");
    AfxFormatString2(s, IDS_TEST_TWO_ARGS, "a.txt", "b.txt");
    EXPECT_EQ(S(s), "Copy a.txt to b.txt? (100% sure: a.txt)");
}

TEST(CStringTest, BufferAccess)
{
    CString s;
    char* p = s.GetBuffer(16);
    strcpy(p, "filled");
    s.ReleaseBuffer();
    EXPECT_EQ(S(s), "filled");
    // Setting the length to 3 puts the terminator at index 3, where ReleaseBuffer without a length
    // finds it.
    p = s.GetBufferSetLength(3);
    EXPECT_EQ(p[3], '\0');
    s.ReleaseBuffer();
    EXPECT_EQ(S(s), "fil");
    p = s.GetBuffer(8);
    memcpy(p, "abcdefgh", 8);
    // The eight bytes carry no terminator, so the length has to be given.
    s.ReleaseBuffer(8);
    EXPECT_EQ(S(s), "abcdefgh");
    s.FreeExtra();
    EXPECT_EQ(S(s), "abcdefgh");
}

TEST(CStringTest, BadIndexesAndLengthsRaiseInvalidArg)
{
    CString s("abc");
    // Passes only if the call throws CInvalidArgException. The exception arrives as a pointer and
    // is released with Delete; one of another type escapes and fails the test.
    auto expectInvalidArg = [](auto&& f) {
        try {
            f();
            ADD_FAILURE() << "no exception";
        } catch (CInvalidArgException* e) {
            e->Delete();
        }
    };
    expectInvalidArg([&] { (void)s.GetAt(3); });
    expectInvalidArg([&] { (void)s.GetAt(-1); });
    expectInvalidArg([&] { (void)s[3]; });
    expectInvalidArg([&] { s.SetAt(5, 'x'); });
    expectInvalidArg([&] { s.GetBuffer(-1); });
    expectInvalidArg([&] { s.GetBufferSetLength(-2); });
    expectInvalidArg([&] { CString t("abc", -1); });
    expectInvalidArg([&] {
        s.GetBuffer(4);
        s.ReleaseBuffer(100);
    });
    // Tokenize leaves -1 when the tokens have run out, so calling on with that value is an error.
    expectInvalidArg([&] {
        int start = -1;
        s.Tokenize(" ", start);
    });
    EXPECT_EQ(S(s), "abc");
}

TEST(CStringTest, TokenizeWalksTheTokens)
{
    CString s("  one, two,,three ");
    int pos = 0;
    std::string joined;
    // The call that finds no more tokens sets pos to -1, so "three" is still added before the loop
    // ends. Each character of ", " separates, and a run of them counts once: ",," gives no empty
    // token.
    for (CString t = s.Tokenize(", ", pos); pos != -1; t = s.Tokenize(", ", pos))
        joined += S(t) + "|";
    EXPECT_EQ(joined, "one|two|three|");
}

TEST(CStringTest, AllocSysStringConverts)
{
    // The BSTR is a separate allocation that outlives the temporary CString, and the caller must
    // free it.
    BSTR b = CString("text").AllocSysString();
    EXPECT_EQ(SysStringLen(b), 4u);
    EXPECT_STREQ(b, L"text");
    SysFreeString(b);
}

} // namespace
