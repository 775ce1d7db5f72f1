// Texts written from top to bottom, as a user writes a new file: typed a
// key at a time, or pasted a few bytes at a time, at the end of the text
// and between lines with more text below. After every key every line must
// have the colours a fresh model gives the text, while the lines are
// coloured after every key, as a view that shows them all would: comments
// and strings that close where the text ends, or run off it, go on as the
// text grows.
#include "textmodel_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace textmodel_test;

namespace {

using Runs = std::vector<std::pair<int, int>>;

// A text of each language, with its tags over lines and on one line, closed
// and going on after them on the same line; a line break is "\n", typed as
// the model's own line break.
struct Sample
{
    const char* language;
    const char* text;
};

const Sample kSamples[] = {
    {kLanguage,
     "/* A file typed top to bottom,\n   more */ int x;\nint y = 42; /* one */ x = \"s\\\"t\" + 'q';\n"
     "/* a \"string\" in a comment\n ends */ return \"/* no */\" ? 1 : 0; // a /* line\ns = [[ a string\n"
     "over lines ]] + 1; t = [[\n]]; /* the\n end */"},
    {kTagsLanguage,
     "(* a\nb *) int x; REM c\nd end y;\n[[ long\n string ]] z; { brace\n"
     "s = \"(* no\"; [[ one ]] rem\nEND [[\n]]"},
    {kShippedLanguage,
     "/* A file typed top to bottom,\n   more */ int x;\n#include <stdio.h>\nint main(void) /* one */ {\n"
     "    char c = '\"'; /* a\n     b */ return \"/*\" ? c : 0; // end */\n}\n/* last\n line */"},
};

// The text below the place where the text is written between lines.
const char* const kBelow = "\nint below; /* c\n d */ e;\n";

class TypedColoursTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestLanguage();
        TagsLanguage();
        ShippedLanguage();
    }

    // Writes the sample at the end of the text, or before kBelow, in pieces
    // of the length given; checks every line after every piece.
    void Write(const Sample& sample, bool between, size_t nPiece)
    {
        KRXEdit model;
        ASSERT_TRUE(model.InitNewWithLanguage(sample.language));
        if (between) {
            ASSERT_TRUE(model.InsertTextAt(0, 0, kBelow));
        }
        const std::string lineBreak = (const char*)(model.GetTerminator2String() + model.GetTerminatorString());
        std::string text;
        for (const char* p = sample.text; *p; ++p)
            text += *p == '\n' ? lineBreak : std::string(1, *p);
        KRXEditLineCol at;
        for (size_t done = 0; done < text.size();) {
            // A line break is one key.
            size_t length = std::min(nPiece, text.size() - done);
            if (text.compare(done + length - 1, 2, lineBreak) == 0)
                ++length;
            const std::string piece = text.substr(done, length);
            SCOPED_TRACE(testing::Message() << sample.language << (between ? ", between lines" : ", at the end")
                                            << ", pieces of " << nPiece << ", after \"" << text.substr(0, done)
                                            << "\" put in \"" << piece << "\"");
            KRXEditLineColPair range(at, KRXEditLineCol());
            ASSERT_TRUE(model.InsertText(&range, piece.c_str()));
            at = range.end;
            done += piece.size();
            const std::vector<Runs> expected = ColouredFromScratch(TextOf(model), sample.language);
            ASSERT_EQ((int)expected.size(), model.GetLineCount());
            for (int line = 0; line < model.GetLineCount(); ++line)
                ASSERT_EQ(expected[(size_t)line], RunsOf(model.GetLineColors(line))) << "line " << line;
        }
    }
};

} // namespace

TEST_F(TypedColoursTest, EveryKeyTypedTopToBottomColoursAsAFreshModel)
{
    for (const Sample& sample : kSamples)
        for (bool between : {false, true})
            ASSERT_NO_FATAL_FAILURE(Write(sample, between, 1));
}

TEST_F(TypedColoursTest, EveryPiecePastedTopToBottomColoursAsAFreshModel)
{
    // Pieces of a few lengths end at most places of the text.
    for (const Sample& sample : kSamples)
        for (bool between : {false, true})
            for (size_t length : {2, 3, 4, 7})
                ASSERT_NO_FATAL_FAILURE(Write(sample, between, length));
}
