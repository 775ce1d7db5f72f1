// Telling the lines on which a multi-line tag may stay open from those on
// which every begin text is closed again.
#include <KRXEditOpenTagScan.h>

#include <gtest/gtest.h>

namespace {

const std::vector<KRXEditTagTexts> kComments = {{"/*", "*/"}};
const std::vector<KRXEditTagTexts> kSeveral = {{"/*", "*/"}, {"(*", "*)"}, {"{", ""}};

int Find(const std::string& text, const std::vector<KRXEditTagTexts>& tags)
{
    return KRXEditFindLineLeavingTagOpen(text.data(), (int)text.size(), '\n', tags);
}

} // namespace

TEST(OpenTagScan, TheLineWhereABeginTextIsNotClosedAgain)
{
    const struct
    {
        const char* text;
        const std::vector<KRXEditTagTexts>* tags;
        int expected;
    } cases[] = {
        {"", &kComments, -1},
        {"int a;\nb /* c */ d\n", &kComments, -1},
        {"a /* b */ c\n/* d\ne */\n", &kComments, 12},
        {"*/ /*\nx\n", &kComments, 0},           // an end before the begin closes nothing
        {"/* a */ /* b */ /**/\n", &kComments, -1},
        {"/* /* */ x\n", &kComments, -1},        // one end closes both begins before it
        {"/* */ x /* y\n", &kComments, 0},       // the second begin stays open
        {"/*/\n", &kComments, 0},                // the end text starts after the begin text
        {"x\ny\n/*", &kComments, 4},             // the last line needs no terminator
        {"a /\n* b\n", &kComments, -1},          // a begin text broken by a line end
        {"/* a\n*/ b\n", &kComments, 0},         // the end on the next line is too late
        {"(* a *) /* b */ { c\n", &kSeveral, -1}, // a tag without end text ends with its line
        {"/* a *) (* b */\n", &kSeveral, 0},     // each begin text needs its own end text
        {"x\n(* a *)\n/* b *) c\n", &kSeveral, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Find(c.text, *c.tags)) << c.text;
}

TEST(OpenTagScan, AnOpenLineFarIntoALongText)
{
    std::string text;
    for (int line = 0; line < 5000; ++line)
        text += "int a; /* closed */ // /* in a line comment, closed as well */\n";
    const int open = (int)text.size();
    text += "b /* open\n*/\n";
    EXPECT_EQ(open, Find(text, kComments));
    EXPECT_EQ(-1, Find(text.substr(0, (size_t)open), kComments));
}
