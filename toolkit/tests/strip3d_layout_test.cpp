// The three-dimensional strip's layout: tab places on each side, the
// enlarged active tab, icons, fonts and labels shortened to fit.
#include "KRX3DTabControl.h"
#include "strip3d_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using tabtest::Strip3DFixture;
using tabtest::Test3DStrip;

namespace {

class Strip3DLayoutTest : public Strip3DFixture, public testing::Test {};

TEST_F(Strip3DLayoutTest, ANewRecordIsEnabledAndNinetyPixelsWide)
{
    Make(KRX3DTAB_TOP, 300, 30, {});
    // The record is not put into the strip, so the test owns it and deletes it at the end. Its
    // values are those from before any layout; inserted tabs get measured sizes instead.
    KRXTab* record = strip.CreateNewTab();
    ASSERT_TRUE(record->IsKindOf(RUNTIME_CLASS(KRX3DTab)));
    KRX3DTab* tab = static_cast<KRX3DTab*>(record);
    EXPECT_EQ(tab->m_nWidth, 90);
    EXPECT_EQ(tab->m_nHeight, 0);
    EXPECT_TRUE(tab->m_bEnabled);
    EXPECT_FALSE(tab->m_bShortened);
    EXPECT_EQ(tab->m_hIcon, nullptr);
    delete record;
}

TEST_F(Strip3DLayoutTest, TopTabsRunFromTheLeftBelowTheEdge)
{
    Make(KRX3DTAB_TOP, 400, 30, {"One", "Second"});
    // The row starts 7 pixels in and 2 down, and a tab is 22 high, so it ends at 24. Its length is
    // the text plus 6 pixels of padding on either side.
    EXPECT_EQ(Rect(0), CRect(7, 2, 7 + 12 + Extent("One"), 24));
    EXPECT_EQ(Rect(1).left, Rect(0).right);
    EXPECT_EQ(Rect(1).Width(), 12 + Extent("Second"));
    EXPECT_EQ(strip.GetTab(1)->m_nWidth, Rect(1).Width());
    EXPECT_EQ(strip.GetTab(1)->m_nHeight, 22);
}

TEST_F(Strip3DLayoutTest, BottomTabsStandOnTheBottomEdge)
{
    Make(KRX3DTAB_BOTTOM, 400, 30, {"One"});
    // Mirrors the top layout from the other edge: in a 30-pixel strip the tab runs from 5 to 27,
    // leaving 3 pixels below it.
    EXPECT_EQ(Rect(0).top, 30 - 22 - 3);
    EXPECT_EQ(Rect(0).bottom, 30 - 3);
}

TEST_F(Strip3DLayoutTest, SideTabsRunDownward)
{
    Make(KRX3DTAB_RIGHT, 30, 400, {"One", "Two"});
    // On a side strip the axes change places: the text's length now runs down from 7, and the 22
    // pixels are measured across, from 5 to 27.
    EXPECT_EQ(Rect(0), CRect(30 - 25, 7, 30 - 3, 7 + 12 + Extent("One")));
    EXPECT_EQ(Rect(1).top, Rect(0).bottom);
    // The width stays the horizontal size, so here it is the 22 pixels across and not the length
    // of the label.
    EXPECT_EQ(strip.GetTab(0)->m_nWidth, 22);

    Test3DStrip left;
    ASSERT_TRUE(left.Create(KRX3DTAB_LEFT, CRect(0, 0, 30, 400), &parent, 22));
    left.AddTab("One", nullptr, nullptr, 0);
    CRect rect;
    left.GetTabRect(0, &rect);
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.top, 7);
}

struct EnlargeCase {
    DWORD side;
    // Holds four differences, not a rectangle: a negative left or top and a positive right or
    // bottom all mean growth.
    RECT grow; // added to left, top, right, bottom
};

class Strip3DEnlargeTest : public Strip3DFixture, public testing::TestWithParam<EnlargeCase> {};

TEST_P(Strip3DEnlargeTest, TheActiveTabStandsOutAlongTheStripAndAtItsFreeEnd)
{
    const EnlargeCase& c = GetParam();
    Make(c.side, 300, 300, {"One", "Two"});
    // Both rectangles are taken before the activation. Tab 1 must not be active yet, or the
    // differences below would be zero.
    const CRect other = Rect(0);
    const CRect before = Rect(1);
    strip.ActivateTab(1);
    const CRect after = Rect(1);
    EXPECT_EQ(after.left - before.left, c.grow.left);
    EXPECT_EQ(after.top - before.top, c.grow.top);
    EXPECT_EQ(after.right - before.right, c.grow.right);
    EXPECT_EQ(after.bottom - before.bottom, c.grow.bottom);
    EXPECT_EQ(Rect(0), other) << "the others stay as they are";
}

// Each case has one 0, at the edge where the tabs are attached. On top that is the top edge: the
// active tab gains 3 pixels left and right and 3 at the bottom, so it becomes 6 wider and 3
// higher.
INSTANTIATE_TEST_SUITE_P(Sides, Strip3DEnlargeTest,
                         testing::Values(EnlargeCase{KRX3DTAB_TOP, {-3, 0, 3, 3}},
                                         EnlargeCase{KRX3DTAB_BOTTOM, {-3, -3, 3, 0}},
                                         EnlargeCase{KRX3DTAB_RIGHT, {-3, -3, 0, 3}},
                                         EnlargeCase{KRX3DTAB_LEFT, {0, -3, 3, 3}}));

TEST_F(Strip3DLayoutTest, FlatOrNotEnlargingStripsKeepTheActiveTabsSize)
{
    Make(KRX3DTAB_TOP | KRX3DTAB_NOENLARGE, 300, 30, {"One", "Two"});
    const CRect before = Rect(1);
    strip.ActivateTab(1);
    EXPECT_EQ(Rect(1), before);

    // The flat look needs a strip of its own because the style is given at creation. It has no
    // KRX3DTAB_NOENLARGE, so the flat style alone must keep the size.
    Test3DStrip flat;
    ASSERT_TRUE(flat.Create(KRX3DTAB_TOP | KRX3DTAB_FLAT, CRect(0, 0, 300, 30), &parent, 22));
    flat.AddTab("One", nullptr, nullptr, 0);
    CRect flatBefore;
    flat.GetTabRect(0, &flatBefore);
    flat.ActivateTab(0);
    CRect flatAfter;
    flat.GetTabRect(0, &flatAfter);
    EXPECT_EQ(flatAfter, flatBefore);
}

TEST_F(Strip3DLayoutTest, AnIconTakesNineteenPixelsMore)
{
    Make(KRX3DTAB_TOP, 400, 30, {"One", "Two"});
    const int before = Rect(0).Width();
    // The system's icon is shared and must not be destroyed, so the test makes a copy that it can
    // destroy while the tab still holds an icon.
    const HICON icon = ::CopyIcon(::LoadIconA(nullptr, IDI_APPLICATION));
    strip.SetTabIcon(0, icon);
    EXPECT_EQ(Rect(0).Width(), before + 19);
    EXPECT_NE(strip.GetTab(0)->m_hIcon, nullptr);
    EXPECT_NE(strip.GetTab(0)->m_hIcon, icon) << "the tab keeps a copy";
    ::DestroyIcon(icon);
    strip.SetTabIcon(0, (HICON) nullptr);
    EXPECT_EQ(strip.GetTab(0)->m_hIcon, nullptr);
    // Removing the icon gives back the 19 pixels, so the tab is laid out again in both directions.
    EXPECT_EQ(Rect(0).Width(), before);
}

TEST_F(Strip3DLayoutTest, IconsComeFromTheProgramsResources)
{
    Make(KRX3DTAB_TOP, 400, 30, {"One", "Two"});
    // Loads one icon by name and one by number. Both tabs then hold an icon, which lets the failed
    // loads below prove that the old one is dropped and not kept.
    strip.SetTabIcon(0, "RED16", 16, 16);
    strip.SetTabIcon(1, 7301u, 16, 16);
    EXPECT_NE(strip.GetTab(0)->m_hIcon, nullptr);
    EXPECT_NE(strip.GetTab(1)->m_hIcon, nullptr);
    // A missing resource leaves the tab without an icon.
    strip.SetTabIcon(0, "NO SUCH ICON", 16, 16);
    strip.SetTabIcon(1, 7399u, 16, 16);
    EXPECT_EQ(strip.GetTab(0)->m_hIcon, nullptr);
    EXPECT_EQ(strip.GetTab(1)->m_hIcon, nullptr);
}

struct FontCase {
    DWORD style;
    const char* face;
    // In tenths of a degree, counterclockwise: 900 makes the text read upwards and -900 downwards.
    int escapement;
    int normalWeight;
    int activeWeight;
};

class Strip3DFontTest : public Strip3DFixture, public testing::TestWithParam<FontCase> {};

TEST_P(Strip3DFontTest, FontsFollowTheLookAndTheSide)
{
    const FontCase& c = GetParam();
    Make(c.style, 300, 300, {});
    LOGFONTA normal;
    LOGFONTA active;
    ASSERT_TRUE(strip.m_fonts[KRX3DTabControl::stateNormal].GetLogFont(&normal));
    ASSERT_TRUE(strip.m_fonts[KRX3DTabControl::stateActive].GetLogFont(&active));
    EXPECT_STREQ(normal.lfFaceName, c.face);
    EXPECT_EQ(normal.lfEscapement, c.escapement);
    EXPECT_EQ(active.lfEscapement, c.escapement);
    EXPECT_EQ(normal.lfWeight, c.normalWeight);
    EXPECT_EQ(active.lfWeight, c.activeWeight);
    // The flat look takes a height of 85 tenths of a point, turned into pixels: at 96 dpi, 96 * 85
    // / 720 gives 11, so lfHeight is -11. Negative means character height, while the positive 15
    // of the other look is the cell height.
    if (c.style & KRX3DTAB_FLAT)
        EXPECT_EQ(normal.lfHeight, -(::GetDeviceCaps(CClientDC(nullptr).m_hDC, LOGPIXELSY) * 85 / 720));
    else
        EXPECT_EQ(normal.lfHeight, 15);
}

INSTANTIATE_TEST_SUITE_P(Styles, Strip3DFontTest,
                         testing::Values(FontCase{KRX3DTAB_TOP, "Arial Narrow", 0, 400, 600},
                                         FontCase{KRX3DTAB_RIGHT, "Arial Narrow", 900, 400, 600},
                                         FontCase{KRX3DTAB_LEFT, "Arial Narrow", -900, 400, 600},
                                         FontCase{KRX3DTAB_BOTTOM | KRX3DTAB_FLAT, "Tahoma", 0, 400, 400}));

TEST_F(Strip3DLayoutTest, ANewSideTurnsTheFontsAndTheLayout)
{
    Make(KRX3DTAB_TOP, 300, 300, {"One"});
    // Takes out the old side and sets the new one in a single call. Fonts and tab places must both
    // follow, since the text now runs along the vertical strip.
    strip.ModifyTabStyle(KRX3DTAB_TOP, KRX3DTAB_RIGHT, 0);
    LOGFONTA font;
    ASSERT_TRUE(strip.m_fonts[KRX3DTabControl::stateNormal].GetLogFont(&font));
    EXPECT_EQ(font.lfEscapement, 900);
    EXPECT_EQ(Rect(0).left, 300 - 25);

    CFont plain;
    // Made without any escapement, so the 900 found afterwards was added by the strip to its own
    // copy.
    ASSERT_TRUE(plain.CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"));
    EXPECT_TRUE(strip.SetFontIndirect(&plain, KRX3DTabControl::stateActive, TRUE));
    ASSERT_TRUE(strip.m_fonts[KRX3DTabControl::stateActive].GetLogFont(&font));
    EXPECT_EQ(font.lfEscapement, 900) << "the copy turns with the side";
    EXPECT_EQ(font.lfHeight, 20);
    // An index that stands for none of the strip's fonts is refused through the return value.
    EXPECT_FALSE(strip.SetFontIndirect(&plain, 2, TRUE));
}

TEST_F(Strip3DLayoutTest, ATabInsertedBeforeTheActiveOneKeepsItActive)
{
    Make(KRX3DTAB_TOP, 400, 30, {"One", "Two"});
    strip.ActivateTab(1);
    // The new tab pushes the active one from 1 to 2. The page pointers confirm that it is the same
    // tab and not just a corrected number.
    strip.InsertTab(0, "Zero", &pages[5], nullptr, 0);
    EXPECT_EQ(Active(), 2);
    EXPECT_EQ(strip.GetTab(2)->m_pPage, &pages[1]);
    EXPECT_EQ(strip.GetTab(0)->m_strFullLabel, "Zero");
}

// ---- Shortening ---------------------------------------------------------------

TEST_F(Strip3DLayoutTest, ALongLabelLosesACharacterAtATime)
{
    Make(KRX3DTAB_TOP, 400, 30, {"abcdefghij"});
    // The first step trades the last four characters for three dots, so 10 characters become 9:
    // "ghij" gives way to "...". Every later step drops one more character in front of the dots.
    const std::vector<std::string> steps = {"abcdefghij", "abcdef...", "abcde...", "abcd...",
                                            "abc...",     "ab...",     "a...",     "..."};
    // Each step has to be narrower than the one before in the font in use, or a width made for one
    // label would also have room for a longer one.
    for (size_t i = 1; i < steps.size(); ++i)
        ASSERT_LT(Extent(steps[i].c_str()), Extent(steps[i - 1].c_str())) << steps[i];
    for (const std::string& expected : steps) {
        // Exactly room for the expected label: padding 6 + 6, row margin 12.
        strip.SetWindowPos(nullptr, 0, 0, 24 + Extent(expected.c_str()), 30, SWP_NOZORDER | SWP_NOMOVE);
        EXPECT_EQ(std::string(strip.GetTab(0)->m_strLabel), expected);
        EXPECT_EQ(strip.GetTab(0)->m_bShortened, expected != steps[0]) << expected;
        // Even a bare "..." counts as a shown label.
        EXPECT_TRUE(strip.m_bLabelsShown);
    }
    LPCTSTR label = nullptr;
    BOOL selected = FALSE;
    CWnd* page = nullptr;
    void* data1 = nullptr;
    DWORD data2 = 0;
    // At this point the tab shows only "...", yet the query must give the full label.
    ASSERT_TRUE(strip.GetTabInfo(0, label, selected, page, data1, data2));
    EXPECT_STREQ(label, "abcdefghij") << "the whole label, however it is shown";
}

TEST_F(Strip3DLayoutTest, TheWidestLabelIsShortenedFirstUntilTheRowFits)
{
    Make(KRX3DTAB_TOP, 400, 30, {"Alphabetical", "Be", "Considerable", "Dot"});
    int length = 0;
    int icons = 0;
    // TRUE measures the whole labels and FALSE, further down, the labels as shown. The first
    // result has to exceed the 200 pixels, or nothing would be shortened; 12 is the margin of the
    // row.
    strip.MeasureTabs(length, icons, TRUE);
    ASSERT_GT(length + 12, 200);
    strip.SetWindowPos(nullptr, 0, 0, 200, 30, SWP_NOZORDER | SWP_NOMOVE);
    strip.MeasureTabs(length, icons, FALSE);
    EXPECT_LE(length + 12, 200);
    EXPECT_EQ(strip.GetTab(1)->m_strLabel, "Be");
    EXPECT_EQ(strip.GetTab(3)->m_strLabel, "Dot");
    // Only the two long labels are cut. Without its three dots, each must still be the beginning
    // of its full label.
    for (int i : {0, 2}) {
        const CString shown = strip.GetTab(i)->m_strLabel;
        EXPECT_EQ(shown.Right(3), "...") << i;
        EXPECT_EQ(strip.GetTab(i)->m_strFullLabel.Left(shown.GetLength() - 3), shown.Left(shown.GetLength() - 3)) << i;
    }
    // Widest first keeps the two long labels within a character of each other.
    EXPECT_LE(std::abs(strip.MeasureLabel(0, FALSE) - strip.MeasureLabel(2, FALSE)), Extent("W"));
}

TEST_F(Strip3DLayoutTest, ShortLabelsOnlyLoseCharactersWhenEllipsesDoNotFit)
{
    Make(KRX3DTAB_TOP, 400, 30, {"abcdef", "ghijkl"});
    strip.SetTabIcon(0, ::LoadIconA(nullptr, IDI_APPLICATION));
    // Room for the icon's tab only: every label goes, the icon stays.
    strip.SetWindowPos(nullptr, 0, 0, 25 + 6 + 6 + 6 + 12, 30, SWP_NOZORDER | SWP_NOMOVE);
    // The strip is 25 + 6 + 6 + 6 + 12 = 55 pixels wide. Tabs without text take 25 and 6, which
    // with the margin makes 43, and the 12 pixels left are too few for the ellipses.
    EXPECT_EQ(strip.GetTab(0)->m_strLabel, "");
    EXPECT_EQ(strip.GetTab(1)->m_strLabel, "");
    EXPECT_FALSE(strip.m_bLabelsShown);
    // An empty label brings one padding of 6 instead of two: 6 + 19 for the icon is 25, and the
    // tab without an icon keeps just 6.
    EXPECT_EQ(Rect(0).Width(), 25);
    EXPECT_EQ(Rect(1).Width(), 6);
    EXPECT_TRUE(strip.GetTab(0)->m_bShortened);
}

TEST_F(Strip3DLayoutTest, LabelsStartingWithAnEllipsisStillShorten)
{
    Make(KRX3DTAB_TOP, 400, 30, {"....", ".....x"});
    // Exactly room for two tabs that show "...": twice 12 of padding, the row's margin of 12, and
    // the two texts.
    strip.SetWindowPos(nullptr, 0, 0, 24 + 12 + 2 * Extent("..."), 30, SWP_NOZORDER | SWP_NOMOVE);
    // Dots at the start belong to the label here and do not mean that it was cut already. Four
    // dots still have to become three.
    EXPECT_EQ(strip.GetTab(0)->m_strLabel, "...");
    EXPECT_EQ(strip.GetTab(1)->m_strLabel, "...");
}

TEST_F(Strip3DLayoutTest, WithoutShorteningLabelsShowWholeOrNotAtAll)
{
    Make(KRX3DTAB_TOP, 60, 30, {"abcdefghij"});
    EXPECT_TRUE(strip.GetTab(0)->m_bShortened);
    // Turning shortening off restores the whole text at once. Whether it can be shown is settled
    // by the layout that follows: ten letters do not fit into 60 pixels, so the label is hidden
    // and the tab shrinks to its padding of 6.
    strip.SetShortenLabels(FALSE);
    EXPECT_EQ(strip.GetTab(0)->m_strLabel, "abcdefghij");
    EXPECT_FALSE(strip.GetTab(0)->m_bShortened);
    strip.RecalcLayout();
    EXPECT_FALSE(strip.m_bLabelsShown);
    EXPECT_EQ(Rect(0).Width(), 6);
    // The new size alone brings the labels back; no call to RecalcLayout is needed.
    strip.SetWindowPos(nullptr, 0, 0, 300, 30, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_TRUE(strip.m_bLabelsShown);
}

TEST_F(Strip3DLayoutTest, RenamingReplacesTheWholeLabel)
{
    Make(KRX3DTAB_TOP, 400, 30, {"One"});
    strip.RenameTab(0, "Another");
    EXPECT_EQ(strip.GetTab(0)->m_strFullLabel, "Another");
    // Both the full label and the shown one must change, since the layout measures the shown text.
    EXPECT_EQ(strip.GetTab(0)->m_strLabel, "Another");
    EXPECT_EQ(Rect(0).Width(), 12 + Extent("Another"));
}

TEST_F(Strip3DLayoutTest, TheWidestTabIsTheFirstOfEquals)
{
    Make(KRX3DTAB_TOP, 400, 30, {"ab", "abcd", "abcd", "a"});
    // Tabs 1 and 2 are equally wide and the lower index wins, so it is settled which of two equal
    // labels loses a character first.
    EXPECT_EQ(strip.GetWidestTab(), 1);
}

} // namespace
