/*
 * Exercises the static style selection: a request leaves one flag set, a refused request falls
 * back to style 1, and a selection refreshes the cached colours. The selected style is shared by
 * all these tests and outlives each of them, so only the first test may see the untouched state,
 * and every later one requests its own style instead of relying on what it inherits. Style 4
 * depends on the environment, so a fixture replaces the theme functions and the Windows version
 * around those requests.
 */
#include "ColorTables.h"
#include "ThemeApi.h"
#include "VisualStyle.h"

#include "theme_fakes.h"

#include <gtest/gtest.h>

using namespace skarven::foundation;

namespace {

// The sum counts the selected styles only as long as each query answers exactly 0 or 1, not some
// other nonzero value.
int FlagsSet()
{
    return KRXVisualStyle::IsStyle1() + KRXVisualStyle::IsStyle2() + KRXVisualStyle::IsStyle3() +
           KRXVisualStyle::IsStyle4() + KRXVisualStyle::IsStyle5();
}

// Must run before any other test selects a style.
TEST(VisualStyle, NothingIsSelectedAtStart)
{
    EXPECT_EQ(0, KRXVisualStyle::GetCurrent());
    EXPECT_EQ(0, FlagsSet());
}

struct SelectCase {
    int requested;
    BOOL result;
    int current;
};

class VisualStyleSelect : public testing::TestWithParam<SelectCase> {};

TEST_P(VisualStyleSelect, SelectsOneStyle)
{
    const SelectCase& c = GetParam();
    EXPECT_EQ(c.result, KRXVisualStyle::Select(c.requested));
    EXPECT_EQ(c.current, KRXVisualStyle::GetCurrent());
    EXPECT_EQ(1, FlagsSet());
}

// Each refused row expects 1, not the style of the row before: in table order, request 4 follows a
// selected 3 and still ends at 1.
INSTANTIATE_TEST_SUITE_P(Table, VisualStyleSelect,
                         testing::Values(SelectCase{1, TRUE, 1}, SelectCase{2, TRUE, 2}, SelectCase{3, TRUE, 3},
                                         // Without the version-6 common controls the visual
                                         // styles are not in force here.
                                         SelectCase{4, FALSE, 1}, SelectCase{5, FALSE, 1},
                                         SelectCase{0, FALSE, 1}, SelectCase{6, FALSE, 1},
                                         SelectCase{-1, FALSE, 1}));

TEST(VisualStyle, OnlyTheSelectedFlagIsSet)
{
    KRXVisualStyle::Select(3);
    EXPECT_FALSE(KRXVisualStyle::IsStyle1());
    EXPECT_FALSE(KRXVisualStyle::IsStyle2());
    EXPECT_TRUE(KRXVisualStyle::IsStyle3());
    EXPECT_FALSE(KRXVisualStyle::IsStyle4());
    EXPECT_FALSE(KRXVisualStyle::IsStyle5());
}

BOOL WINAPI Yes() { return TRUE; }

// The old common controls setting is kept in cc6_ and put back in TearDown, because the tests
// outside this fixture expect style 4 to be refused.
class ThemedStyle : public testing::Test {
protected:
    void SetUp() override
    {
        KRXThemeApi::LoadCommonControls();
        cc6_ = KRXThemeApi::SetCommonControls6(TRUE);
        fakes_.Replace("IsThemeActive", &Yes);
        fakes_.Replace("IsAppThemed", &Yes);
    }
    void TearDown() override { KRXThemeApi::SetCommonControls6(cc6_); }

    ThemeFakes fakes_;
    BOOL cc6_ = FALSE;
};

TEST_F(ThemedStyle, StyleFourNeedsVersionSixAndActiveVisualStyles)
{
    fakes_.WindowsVersion(6);
    EXPECT_TRUE(KRXVisualStyle::Select(4));
    EXPECT_EQ(4, KRXVisualStyle::GetCurrent());

    fakes_.WindowsVersion(5);
    EXPECT_FALSE(KRXVisualStyle::Select(4));
    EXPECT_EQ(1, KRXVisualStyle::GetCurrent());
}

TEST_F(ThemedStyle, StyleFourNeedsTheProgramThemed)
{
    fakes_.WindowsVersion(10);
    fakes_.Remove("IsAppThemed");
    EXPECT_FALSE(KRXVisualStyle::Select(4));
    EXPECT_EQ(1, KRXVisualStyle::GetCurrent());
}

TEST_F(ThemedStyle, StyleFiveIsNeverKept)
{
    fakes_.WindowsVersion(10);
    EXPECT_FALSE(KRXVisualStyle::Select(5));
    EXPECT_EQ(1, KRXVisualStyle::GetCurrent());
    EXPECT_FALSE(KRXVisualStyle::IsStyle5());
}

// Unlike the calls for styles 1 to 3, this one reports the new state: EnableStyle4(FALSE) answers
// FALSE although style 4 was selected until then.
TEST_F(ThemedStyle, EnableStyle4AnswersWhetherItWasSelected)
{
    fakes_.WindowsVersion(6);
    EXPECT_TRUE(KRXVisualStyle::EnableStyle4(TRUE));
    EXPECT_TRUE(KRXVisualStyle::IsStyle4());
    EXPECT_FALSE(KRXVisualStyle::EnableStyle4(FALSE));
    EXPECT_EQ(1, KRXVisualStyle::GetCurrent());
}

TEST(VisualStyle, EnableStyleReturnsWhetherTheStyleWasSelectedBefore)
{
    KRXVisualStyle::Select(2);
    EXPECT_TRUE(KRXVisualStyle::EnableStyle2(FALSE));
    EXPECT_EQ(1, KRXVisualStyle::GetCurrent());

    // The first call answers FALSE because style 1 was current, the second TRUE because style 3
    // already was.
    EXPECT_FALSE(KRXVisualStyle::EnableStyle3(TRUE));
    EXPECT_EQ(3, KRXVisualStyle::GetCurrent());
    EXPECT_TRUE(KRXVisualStyle::EnableStyle3(TRUE));
    EXPECT_EQ(3, KRXVisualStyle::GetCurrent());

    EXPECT_FALSE(KRXVisualStyle::EnableStyle1(TRUE));
    EXPECT_EQ(1, KRXVisualStyle::GetCurrent());
}

TEST(VisualStyle, SelectingReadsTheColoursAgain)
{
    // Both stores are filled with made-up colours first, so a selection that skipped the refresh
    // would leave them visible.
    KRXSetSchemeColor(0, RGB(1, 2, 3));
    krxAuxData.clrBtnFace = RGB(4, 5, 6);
    KRXVisualStyle::Select(3);
    EXPECT_NE(RGB(1, 2, 3), KRXGetSchemeColor(0));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), krxAuxData.clrBtnFace);
}

} // namespace
