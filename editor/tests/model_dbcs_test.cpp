// The text model under a double-byte code page (932): columns are moved
// off second bytes, line breaks never split a character, and double-byte
// characters are characters of their own in words and classes.
#include "coloring_random.h"
#include "textmodel_fixture.h"

#include <KRXEditDoubleByte.h>
#include <KRXEditFontInfo.h>

#include <memory>

using namespace textmodel_test;

namespace {

// HIRAGANA LETTER A in code page 932.
const std::string kA = "\x82\xA0";

class DoubleByteTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(KRXEditIsDoubleByte()) << "run with LC_ALL=ja_JP.UTF-8";
        ModelTest::SetUp();
    }
};

std::string Repeat(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

} // namespace

TEST_F(DoubleByteTest, ColumnsMoveOffSecondBytes)
{
    SetText("a" + kA + "b");
    EXPECT_EQ(1, model.AdjustColumn(0, 1, FALSE));
    EXPECT_EQ(1, model.AdjustColumn(0, 2, FALSE));
    EXPECT_EQ(3, model.AdjustColumn(0, 3, FALSE));
    EXPECT_EQ(4, model.AdjustColumn(0, 4, FALSE));
    EXPECT_EQ(-1, model.AdjustColumn(0, 5, FALSE));
    EXPECT_EQ(9, model.AdjustColumn(0, 9, TRUE));
}

TEST_F(DoubleByteTest, WhitespaceGlyphsAndFont)
{
    EXPECT_EQ((char)94, model.GetWhitespaceGlyph(TRUE));
    EXPECT_EQ((char)96, model.GetWhitespaceGlyph(FALSE));
    EXPECT_EQ(SHIFTJIS_CHARSET, model.GetFontCharSet());
}

TEST_F(DoubleByteTest, BreakNeverSplitsACharacter)
{
    // One letter, then double-byte characters: display column 2048 falls on
    // a second byte, so the break goes before its character.
    const std::string line = "a" + Repeat(kA, 1500);
    ASSERT_TRUE(model.InsertTextAt(0, 0, line.c_str()));
    ASSERT_EQ(2, model.GetLineCount());
    EXPECT_EQ(2047, model.GetLineLength(0));
    EXPECT_EQ(954, model.GetLineLength(1));
    WriteFile("dbcs-line.txt", line);
    ASSERT_TRUE(model.Open("dbcs-line.txt"));
    ASSERT_EQ(2, model.GetLineCount());
    EXPECT_EQ(2047, model.GetLineLength(0));
    EXPECT_EQ(954, model.GetLineLength(1));
}

TEST_F(DoubleByteTest, CharacterCutByAPieceOfTheFileStaysWhole)
{
    // The first 512000 bytes end on the first byte of a character whose
    // second byte reaches past display column 2048: the line is broken
    // before the character, not inside it.
    const size_t lineStart = 511999 - 2047;
    std::string text = Repeat(std::string(99, 'x') + "\n", 5099) + std::string(51, 'x') + "\n";
    ASSERT_EQ(lineStart, text.size());
    text += std::string(2047, 'y') + Repeat(kA, 3) + "z";
    WriteFile("dbcs-pieces.txt", text);
    ASSERT_TRUE(model.Open("dbcs-pieces.txt"));
    ASSERT_EQ(5102, model.GetLineCount());
    EXPECT_EQ(2047, model.GetLineLength(5100));
    EXPECT_EQ(7, model.GetLineLength(5101));
    EXPECT_EQ(std::string(2047, 'y') + "\r\n" + Repeat(kA, 3) + "z", TextOf(model).substr(lineStart));
}

TEST_F(DoubleByteTest, StrayLeadByteAndCrCutByAPieceOfTheFileLeaveTheLineWhole)
{
    // The first 512000 bytes end on a stray lead byte and the CR of a CR LF:
    // the line is exactly of the longest width and stays unbroken.
    const size_t lineStart = 511998 - 2047;
    std::string text = Repeat(std::string(99, 'x') + "\n", 5099) + std::string(50, 'x') + "\n";
    ASSERT_EQ(lineStart, text.size());
    text += std::string(2047, 'y') + "\x82\r\nend";
    WriteFile("dbcs-cr.txt", text);
    ASSERT_TRUE(model.Open("dbcs-cr.txt"));
    EXPECT_EQ(text, TextOf(model));
    EXPECT_FALSE(model.IsModified());
    EXPECT_EQ(2048, model.GetLineLength(5100));
}

TEST_F(DoubleByteTest, DoubleByteCharactersAreWordCharacters)
{
    EXPECT_EQ(2, model.GetCharClass(0x82A0, FALSE));
    const std::string word = kA + kA + "x;";
    const char* end = model.FindTokenEnd(word.data(), (int)word.size());
    EXPECT_EQ(5, end - word.data());
    SetText("int " + kA + " /* " + kA + " */");
    EXPECT_EQ((std::vector<std::pair<int, int>>{{kKeyword, 3}, {kText, 4}, {kComment, 8}}),
              RunsOf(model.GetLineColors(0)));
}

TEST_F(DoubleByteTest, DefaultFontIsFixedSysTwelve)
{
    KRXEdit plain;
    ASSERT_TRUE(plain.InitNewWithLanguage("Default"));
    LOGFONTA font = {};
    ASSERT_EQ(1, plain.GetFontInfo()->m_fonts.GetSize());
    plain.GetFontInfo()->m_fonts[0]->GetLogFont(&font);
    EXPECT_STREQ("FixedSys", font.lfFaceName);
    EXPECT_EQ(12, plain.GetFontInfo()->m_nPointSize);
}

TEST_F(DoubleByteTest, TwoViewsShowTheColoursOfAFreshModelAfterEveryEdit)
{
    // Double-byte characters among the tags, two of them with a backslash,
    // the strings' escape, for their second byte; also with blocks of a few
    // bytes.
    const std::vector<const char*> pieces = {"/*", "*/", "//", "\"", "\\", "\n", "\n", " ", "x", "\x82\xA0",
                                             "\x83\x5C", "\x81\x5C", "\x83\x5C\"", "\x82\xA0\x82\xA0"};
    for (bool smallParts : {false, true}) {
        SCOPED_TRACE(smallParts ? "small blocks" : "blocks as they are");
        std::unique_ptr<KRXEdit> edited(smallParts ? new SmallPartsModel : new KRXEdit);
        ASSERT_TRUE(edited->InitNewWithLanguage(kLanguage));
        CheckTwoViews(*edited, kLanguage, pieces, 11);
    }
}
