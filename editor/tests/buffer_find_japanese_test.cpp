// Case-blind search under code page 932 through Japanese text whose
// characters mostly share the lead byte of the text searched for: prose of
// katakana and hiragana with near misses of words of katakana, of
// full-width letters, Greek, Cyrillic and Roman numerals, searched down and
// up, whole word or not, over blocks of the usual size and of a few bytes,
// against the plain reference (buffer_find_reference.h), which asks the run
// time about one character at a time. And which characters it takes for
// the same: the run time's answers, whatever the lead bytes.
#include "buffer_find_reference.h"
#include "buffer_fixture.h"

#include <mbctype.h>
#include <mbstring.h>

#include <random>
#include <string>
#include <vector>

using buffer_find_test::CharacterTypeLocale;
using buffer_find_test::CheckCaseBlindSearches;
using buffer_test::AllText;
using buffer_test::Fill;

namespace {

// A character of two bytes from its code, lead byte times 256 plus second
// byte.
std::string Two(int code)
{
    return std::string{(char)(code >> 8), (char)(code & 0xFF)};
}

// A word searched for: its characters, each with the forms it may take in
// the text (its own first), which the run time may or may not take for it.
struct Word
{
    const char* name;
    std::vector<std::vector<int>> forms;

    std::string Text() const
    {
        std::string text;
        for (const std::vector<int>& character : forms)
            text += Two(character[0]);
        return text;
    }
};

std::vector<Word> Words()
{
    return {
        // Katakana ze bu ra, and the kana whose second byte differs from
        // theirs in bit 0x20.
        {"katakana", {{0x835B, 0x837B}, {0x8375, 0x8355}, {0x8389, 0x83A9}}},
        // Katakana a i u, whose second bytes are the letters A, B and D, and
        // the kana whose second bytes are a, b and d.
        {"kana of letter-like second bytes", {{0x8341, 0x8361}, {0x8342, 0x8362}, {0x8344, 0x8364}}},
        // Full-width A b c and their other cases, beside hiragana's lead byte.
        {"full-width letters", {{0x8260, 0x8281}, {0x8282, 0x8261}, {0x8283, 0x8262}}},
        // Greek Alpha beta gamma and their other cases, beside katakana's.
        {"Greek", {{0x839F, 0x83BF}, {0x83C0, 0x83A0}, {0x83C1, 0x83A1}}},
        // Cyrillic De o em and their other cases; small o comes after the
        // gap at 0x847F.
        {"Cyrillic", {{0x8444, 0x8474}, {0x8480, 0x844F}, {0x847D, 0x844D}}},
        // Roman numerals one and two, their second capital forms and their
        // small forms.
        {"Roman numerals", {{0x8754, 0xFA4A, 0xEEEF, 0xFA40}, {0x8755, 0xFA4B, 0xEEF0, 0xFA41}}},
    };
}

// A text of about nSize bytes: prose of katakana, most of it, and hiragana,
// with Japanese punctuation, a few spaces and CR LF line breaks, between
// near misses of the word: the word with its characters in their forms at
// random, one of them changed to another katakana, its last one cut off, or
// after a lead byte, which makes its first byte a second byte; with
// bMatches also the word itself in such forms.
std::string ProseWithNearMisses(const Word& word, size_t nSize, bool bMatches, std::mt19937& rng)
{
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    auto katakana = [&] {
        const int code = 0x8340 + pick(0x57);
        return Two(code == 0x837F ? 0x8380 : code);
    };
    auto hiragana = [&] { return Two(0x829F + pick(0x53)); };
    std::string text;
    while (text.size() < nSize) {
        std::string piece;
        for (const std::vector<int>& character : word.forms)
            piece += Two(character[(size_t)pick((int)character.size())]);
        const int kind = pick(bMatches ? 4 : 3);
        if (kind == 0)
            piece.replace((size_t)pick((int)word.forms.size()) * 2, 2, katakana());
        else if (kind == 1)
            piece.resize(piece.size() - 2);
        else if (kind == 2)
            piece = "\x83" + piece;
        text += piece;
        for (int k = pick(24); k > 0; --k) {
            const int what = pick(20);
            text += what < 12 ? katakana()
                  : what < 17 ? hiragana()
                  : what == 17 ? std::string("\x81\x42")
                  : what == 18 ? std::string(" ")
                               : std::string("\r\n");
        }
    }
    return text;
}

class BufferFindJapanese : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(932, _getmbcp()); }
};

TEST_F(BufferFindJapanese, CaseBlindSearchesThroughKanaProseAgreeWithTheRunTime)
{
    std::mt19937 rng(20240815);
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    // The C locale and the user's.
    for (const char* locale : {"C", ""}) {
        const CharacterTypeLocale types(locale);
        ASSERT_TRUE(types.IsSet()) << locale;
        for (const Word& word : Words()) {
            const std::string pattern = word.Text();
            for (const int limit : {KRXEditBlockBuffer::DefaultBlockLimit, 4096, 16}) {
                const size_t size = limit == 16 ? 3000 : 60000;
                const bool bMatches = pick(2) == 0;
                const std::string text = ProseWithNearMisses(word, size, bMatches, rng);
                KRXEditBlockBuffer b(limit);
                Fill(b, text);
                ASSERT_EQ(text, AllText(b));
                SCOPED_TRACE(testing::Message() << "locale \"" << locale << "\", " << word.name << ", blocks of "
                                                << limit);
                CheckCaseBlindSearches(b, text, pattern, 16, rng);
            }
        }
    }
}

// Each form of each character of the words, alone in a line of hiragana,
// found by a case-blind search for the character exactly when the run time
// takes the two for the same; letters of two bytes fold, kana never, though
// their second bytes look like letters of other cases.
TEST_F(BufferFindJapanese, ACharacterFindsItsFormsExactlyAsTheRunTimeComparesThem)
{
    for (const char* locale : {"C", ""}) {
        const CharacterTypeLocale types(locale);
        ASSERT_TRUE(types.IsSet()) << locale;
        for (const Word& word : Words()) {
            for (const std::vector<int>& character : word.forms) {
                const std::string searched = Two(character[0]);
                for (const int form : character) {
                    const std::string found = Two(form);
                    SCOPED_TRACE(testing::Message() << "locale \"" << locale << "\", " << word.name << ", "
                                                    << std::hex << character[0] << " and " << form);
                    const bool same = _mbsnbicmp((const unsigned char*)found.c_str(),
                                                 (const unsigned char*)searched.c_str(), 2) == 0;
                    if (form == character[0]) {
                        EXPECT_TRUE(same);
                    } else if (std::string(word.name).find("kana") != std::string::npos) {
                        EXPECT_FALSE(same) << "kana have no cases";
                    } else if (std::string(word.name) != "Roman numerals") {
                        EXPECT_TRUE(same) << "a letter's other case";
                    }
                    // Hiragana a, i, u and e around it.
                    const std::string text = Two(0x82A0) + Two(0x82A2) + found + Two(0x82A4) + "\r\n" + Two(0x82A6);
                    KRXEditBlockBuffer b;
                    Fill(b, text);
                    for (const BOOL bDown : {TRUE, FALSE}) {
                        int line = -1, column = -1;
                        const int n = bDown ? b.Find(0, 0, &line, &column, searched.c_str(), TRUE, FALSE, FALSE,
                                                     FALSE, FALSE)
                                            : b.Find(1, 2, &line, &column, searched.c_str(), FALSE, FALSE, FALSE,
                                                     FALSE, FALSE);
                        EXPECT_EQ(same ? 2 : 0, n) << (bDown ? "down" : "up");
                        if (same) {
                            EXPECT_EQ(4, b.PositionToOffset(line, column));
                        }
                    }
                }
            }
        }
    }
}

} // namespace
