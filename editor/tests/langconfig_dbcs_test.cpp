// Runs with the double-byte code page 932 as ANSI and OEM code page.
#include "langconfig_test_support.h"

#include <KRXEditDoubleByte.h>

#include <string>

using namespace langconfig_test;

namespace {

// Hiragana A (a lead byte and a trail byte), and katakana A, whose trail
// byte is the code of the letter A.
const char kHiraganaA[] = "\x82\xA0";
const char kKatakanaA[] = "\x83\x41";

TEST(LangConfigDoubleByte, TheSystemHasADoubleByteCodePage)
{
    ASSERT_EQ(932u, GetACP());
    EXPECT_TRUE(KRXEditIsDoubleByte());
}

TEST(LangConfigDoubleByte, TheDefaultFontIsFixedSys12)
{
    KRXEditLangConfig config;
    EXPECT_STREQ("FixedSys", config.GetFontFace());
    EXPECT_EQ(12, config.GetFontSize());
}

TEST(LangConfigDoubleByte, ADoubleByteCharacterIsOneMemberOfASet)
{
    KRXEditLangConfig config;
    const int operators = IKRXEditLangConfig::Operators;
    config.SetCharSet(CString(kHiraganaA) + "+", operators, 1);
    EXPECT_NE(0, config.IsCharInSet(0x82A0, operators));
    EXPECT_NE(0, config.IsCharInSet('+', operators));
    EXPECT_EQ(0, config.IsCharInSet(0x82, operators));
    EXPECT_EQ(0, config.IsCharInSet(0xA0, operators));

    CString listing;
    config.GetCharSet(operators)->GetChars(listing);
    EXPECT_STREQ(static_cast<const char*>(CString("+") + kHiraganaA), listing);
    KRXEditCharSet again;
    again.SetChars(listing);
    EXPECT_TRUE(again == *config.GetCharSet(operators));
}

TEST(LangConfigDoubleByte, TagPrefixesAreCutAtCharacterBoundaries)
{
    KRXEditLangConfig config;
    const CString begin = CString("a") + kHiraganaA;
    config.RegisterTag(NewTag(begin, "", "", 0, 0));
    EXPECT_EQ(2, config.GetTagTable().GetCount());
    KRXEditKeywordInfo* entry = nullptr;
    EXPECT_TRUE(config.GetTagTable().Lookup("a", entry));
    EXPECT_FALSE(config.GetTagTable().Lookup("a\x82", entry));

    const CString line = begin + " x";
    EXPECT_EQ(TagUnder(config, begin), config.FindTagAt(line, line.GetLength(), 0, IKRXEditLangConfig::AllTags));
    // The lead byte is the last byte inside the length: the search must not
    // take the trail byte beyond it.
    EXPECT_EQ(nullptr, config.FindTagAt(line, 2, 0, IKRXEditLangConfig::AllTags));
}

TEST(LangConfigDoubleByte, OverlongTagTextsAreNeverCutInsideACharacter)
{
    KRXEditLangConfig config;
    const CString ascii(std::string(KRXEditLangConfig::MaxTagText - 1, 'a').c_str());
    const CString begin = ascii + kHiraganaA + "tail";
    config.RegisterTag(NewTag(begin, ascii + kHiraganaA, "", 0, 0));
    KRXEditKeywordInfo* tag = TagUnder(config, ascii);
    ASSERT_NE(nullptr, tag);
    EXPECT_STREQ(ascii, tag->m_beginTag);
    EXPECT_STREQ(ascii, tag->m_endTag);
    EXPECT_EQ(KRXEditLangConfig::MaxTagText - 1, config.GetTagTable().GetCount());

    const CString shorter(std::string(KRXEditLangConfig::MaxTagText - 2, 'b').c_str());
    config.RegisterTag(NewTag(shorter + kHiraganaA, "", "", 0, 0));
    EXPECT_NE(nullptr, TagUnder(config, shorter + kHiraganaA));
}

TEST(LangConfigDoubleByte, CaseBlindKeywordsKeepTrailBytes)
{
    KRXEditLangConfig config;
    config.SetKeyword(CString("abc") + kKatakanaA, 4);
    config.RebuildKeywordIndex();
    config.SetMatchCase(0);
    const CString word = CString("ABC") + kKatakanaA;
    WORD group = 0;
    EXPECT_EQ(5, config.ClassifyWord(word, word.GetLength(), &group));
    EXPECT_EQ(4, group);
    // Lowering the trail byte would turn katakana A into another character.
    const CString other = CString("ABC") + "\x83\x61";
    group = 0;
    EXPECT_EQ(0, config.ClassifyWord(other, other.GetLength(), &group));
}

} // namespace
