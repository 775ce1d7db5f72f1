// The model's fonts and metrics come from its language configuration.
#include "textmodel_fixture.h"

#include <KRXEditFontInfo.h>
#include <KRXEditLangConfigManager.h>
#include <editor_resource.h>

using namespace textmodel_test;

namespace {

// A language of its own, so that font changes touch no other test.
KRXEditLangConfig* FontLanguage()
{
    // Created and registered on the first call and then kept for the rest of the program, so every
    // test in this file works on the same object.
    static KRXEditLangConfig* s_config = nullptr;
    if (!s_config) {
        s_config = new KRXEditLangConfig;
        s_config->SetName("FontTest");
        KRXEditLangConfigSet("FontTest", s_config);
    }
    return s_config;
}

// If there is no font the result stays all zero, so the caller's checks fail instead of reading
// through a null pointer.
LOGFONTA TextFontOf(KRXEdit& model)
{
    LOGFONTA font = {};
    KRXEditFontInfo* info = model.GetFontInfo();
    EXPECT_NE(nullptr, info);
    if (info && info->m_fonts.GetSize() > 0)
        info->m_fonts[0]->GetLogFont(&font);
    return font;
}

class FontsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The language is shared, so every setting that some test changes is put back here;
        // otherwise results would depend on the order of the tests. This comes before the model is
        // initialised, which builds its fonts from these values.
        FontLanguage()->SetFontFace("Courier New");
        FontLanguage()->SetFontSize(10);
        FontLanguage()->SetBold(0);
        FontLanguage()->SetItalic(0);
        FontLanguage()->SetShowWhitespace(0);
        ASSERT_TRUE(model.InitNewWithLanguage("FontTest"));
    }
    KRXEdit model;
};

} // namespace

TEST_F(FontsTest, TextFontIsTheConfiguredFaceAndSize)
{
    KRXEditFontInfo* info = model.GetFontInfo();
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(1, info->m_fonts.GetSize());
    const LOGFONTA font = TextFontOf(model);
    EXPECT_STREQ("Courier New", font.lfFaceName);
    HDC screen = GetDC(NULL);
    // The font height is points times dots per inch over 72, negative for character height. At 120
    // dots per inch that is 16.67, so -17.
    EXPECT_EQ(-MulDiv(10, GetDeviceCaps(screen, LOGPIXELSY), 72), font.lfHeight);
    ReleaseDC(NULL, screen);
    EXPECT_EQ(FW_NORMAL, font.lfWeight);
    EXPECT_EQ(0, font.lfItalic);
    EXPECT_EQ(FIXED_PITCH, font.lfPitchAndFamily);
    EXPECT_EQ(10, info->m_nPointSize);
    // Courier New is fixed-pitch: every character, the space too, is as
    // wide as the average.
    EXPECT_GT(info->GetCharWidth(), 0);
    EXPECT_GT(info->GetLineHeight(), info->GetCharWidth());
    EXPECT_EQ(info->GetCharWidth(), info->m_nSpaceWidth);
}

TEST_F(FontsTest, TenPointsAtNinetySixDotsIsThirteenPixels)
{
    HDC screen = GetDC(NULL);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    // The fixed number holds only at this resolution: 10 * 96 / 72 is 13.33, rounded to 13.
    if (dpi != 96)
        GTEST_SKIP() << "the screen has " << dpi << " dots per inch";
    EXPECT_EQ(-13, TextFontOf(model).lfHeight);
}

TEST_F(FontsTest, MetricsFollowTheConfiguration)
{
    const int smallHeight = model.GetFontInfo()->GetLineHeight();
    FontLanguage()->SetFontSize(20);
    FontLanguage()->SetBold(1);
    FontLanguage()->SetItalic(1);
    FontLanguage()->SetFontFace("Arial");
    RecordingObserver observer;
    model.AddObserver(&observer);
    // Passing null makes the model build its fonts anew from the configuration. The observer is
    // added after the settings have changed, so it must see exactly one message, the one from this
    // call.
    model.SetFontInfo(nullptr);
    EXPECT_EQ(std::vector<UINT>{EDITMSG_FONT_UPDATE}, observer.Types());
    // The observer is a local variable and the model outlives it, so it has to be removed before
    // the test ends.
    model.RemoveObserver(&observer);
    const LOGFONTA font = TextFontOf(model);
    EXPECT_STREQ("Arial", font.lfFaceName);
    EXPECT_EQ(FW_BOLD, font.lfWeight);
    EXPECT_NE(0, font.lfItalic);
    EXPECT_EQ(FIXED_PITCH, font.lfPitchAndFamily) << "asked for even for a proportional face";
    EXPECT_GT(model.GetFontInfo()->GetLineHeight(), smallHeight);
}

TEST_F(FontsTest, WhitespaceGlyphsAndTabWidth)
{
    // The cast matters where char is signed: 187 then becomes -69 on both sides.
    EXPECT_EQ((char)187, model.GetWhitespaceGlyph(TRUE));
    EXPECT_EQ((char)183, model.GetWhitespaceGlyph(FALSE));
    KRXEditFontInfo* info = model.GetFontInfo();
    EXPECT_EQ(4 * info->m_nSpaceWidth, model.GetTabPixelWidth(info));
    FontLanguage()->SetShowWhitespace(1);
    // With whitespace shown, a tab is three spaces plus the extra width instead of four spaces.
    // With a space of 8 and an extra of 10 pixels that would be 34 instead of 32. The setting
    // takes effect without rebuilding the fonts.
    EXPECT_EQ(3 * info->m_nSpaceWidth + info->GetTabExtra(), model.GetTabPixelWidth(info));
    EXPECT_GT(info->GetTabExtra(), 0);
    EXPECT_EQ(ANSI_CHARSET, model.GetFontCharSet());
}
