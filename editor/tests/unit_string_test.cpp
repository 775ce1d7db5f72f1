// The unit string the regular-expression engine converts its texts into: a
// BSTR of its own, and a stretch of it lent to the engine as a BSTR of its
// own, the units around the stretch as they were once it is given back,
// however the call made with it ends.
#include "KRXEditUnitString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Fill(KRXEditUnitString& s, const wchar_t* units)
{
    const int n = (int)wcslen(units);
    s.Resize(n);
    for (int i = 0; i < n; ++i)
        s.Get()[i] = units[i];
}

std::wstring Units(BSTR p, int n)
{
    return std::wstring(p, (size_t)n);
}

} // namespace

TEST(UnitString, IsABstrOfItsOwnLength)
{
    KRXEditUnitString s;
    EXPECT_EQ(s.Get(), nullptr);
    Fill(s, L"abcdef");
    EXPECT_EQ(SysStringLen(s.Get()), 6u);
    EXPECT_EQ(s.Get()[6], L'\0');
    Fill(s, L"ab");
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_EQ(SysStringLen(s.Get()), 2u);
    EXPECT_EQ(s.Get()[2], L'\0');
}

TEST(UnitString, ALentStretchIsABstrOfItsOwnUntilGivenBack)
{
    struct Case
    {
        int first, units;
    };
    // The whole, its start, its end, the middle and nothing.
    const Case cases[] = {{0, 6}, {0, 2}, {4, 2}, {1, 3}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "+" << c.units);
        KRXEditUnitString s;
        Fill(s, L"abcdef");
        {
            const KRXEditLentUnits lent(s, c.first, c.units);
            EXPECT_EQ(lent.Get(), s.Get() + c.first);
            EXPECT_EQ(SysStringLen(lent.Get()), (UINT)c.units);
            EXPECT_EQ(lent.Get()[c.units], L'\0');
            EXPECT_EQ(Units(lent.Get(), c.units), std::wstring(L"abcdef").substr((size_t)c.first, (size_t)c.units));
        }
        EXPECT_EQ(Units(s.Get(), 6), L"abcdef");
        EXPECT_EQ(SysStringLen(s.Get()), 6u);
        EXPECT_EQ(s.Get()[6], L'\0');
    }
}

TEST(UnitString, AnExceptionPassingGivesTheStretchBack)
{
    KRXEditUnitString s;
    Fill(s, L"abcdef");
    try {
        const KRXEditLentUnits lent(s, 2, 2);
        AfxThrowMemoryException();
    } catch (CException* e) {
        e->Delete();
    }
    EXPECT_EQ(Units(s.Get(), 6), L"abcdef");
    EXPECT_EQ(SysStringLen(s.Get()), 6u);
}
