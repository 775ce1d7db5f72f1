// Syntax colouring: runs of keywords, numbers, operators and tags, block
// comments over several lines, and colours kept in step with edits.
#include "coloring_random.h"
#include "textmodel_fixture.h"

#include <KRXEditItemData.h>
#include <editor_resource.h>

#include <functional>
#include <memory>
#include <new>
#include <random>

using namespace textmodel_test;

namespace {

using Runs = std::vector<std::pair<int, int>>;

class ColoringTest : public ModelTest
{
protected:
    Runs Line(int line) { return RunsOf(model.GetLineColors(line)); }
};

} // namespace

TEST_F(ColoringTest, WordsNumbersOperatorsAndStrings)
{
    SetText("int x = 42+y; return \"s\";");
    EXPECT_EQ((Runs{{kKeyword, 3}, {kText, 3}, {kOperator, 1}, {kText, 1}, {kNumber, 2},
                    {kOperator, 1}, {kText, 1}, {kOperator, 1}, {kText, 1}, {kKeyword, 6},
                    {kText, 1}, {kString, 3}, {kOperator, 1}}),
              Line(0));
}

TEST_F(ColoringTest, CommentOnOneLineIsOneRunBetweenText)
{
    SetText("a /* b */ c");
    EXPECT_EQ((Runs{{kText, 2}, {kComment, 7}, {kText, 2}}), Line(0));
    EXPECT_EQ((Runs{{kText, 2}, {kComment, 7}, {kText, 2}}), Line(0)) << "cached";
}

TEST_F(ColoringTest, CommentOverSeveralLines)
{
    SetText("x\ny\nab /* c\nin\n\nd */ e\nf");
    EXPECT_EQ((Runs{{kText, 3}, {kComment, 4}}), Line(2));
    EXPECT_EQ((Runs{{kComment, 0}}), Line(3));
    EXPECT_EQ((Runs{{kComment, 0}}), Line(4)) << "an empty line inside the comment";
    EXPECT_EQ((Runs{{kComment, 4}, {kText, 2}}), Line(5));
    EXPECT_EQ((Runs{{kText, 1}}), Line(6));
}

TEST_F(ColoringTest, LineInsideACommentIsColouredEvenWhenAskedFirst)
{
    SetText("x\ny\nab /* c\nin\n\nd */ e\nf");
    EXPECT_EQ((Runs{{kComment, 4}, {kText, 2}}), Line(5));
    EXPECT_EQ((Runs{{kComment, 0}}), Line(3));
    EXPECT_EQ((Runs{{kText, 1}}), Line(0));
}

TEST_F(ColoringTest, CommentFoundAheadAsksForARepaintOfItsLines)
{
    SetText("x\n/* a\nb\nc */\nz");
    observer.notes.clear();
    Line(3);
    bool painted = false;
    for (const Note& note : observer.notes)
        painted = painted || (note.type == EDITMSG_INVALIDATE_LINES && note.first == 1 && note.last == 3);
    EXPECT_TRUE(painted);
}

TEST_F(ColoringTest, CommentBeginInsideAStringIsNoComment)
{
    SetText("s = \"/*\";\nnext");
    EXPECT_EQ((Runs{{kText, 2}, {kOperator, 1}, {kText, 1}, {kString, 4}, {kOperator, 1}}),
              Line(0));
    EXPECT_EQ((Runs{{kText, 4}}), Line(1));
    KRXEdit other;
    ASSERT_TRUE(other.InitNewWithLanguage(kLanguage));
    ASSERT_TRUE(other.InsertTextAt(0, 0, "s = \"/*\";\nnext"));
    EXPECT_EQ((Runs{{kText, 4}}), RunsOf(other.GetLineColors(1))) << "asked for first";
}

TEST_F(ColoringTest, CommentRightAfterAStringIsFoundAhead)
{
    // The string ends where the comment begins: the begin is not inside it.
    SetText("\"s\"/* a\nb */ c");
    EXPECT_EQ((Runs{{kComment, 4}, {kText, 2}}), Line(1));
}

TEST_F(ColoringTest, EscapedQuotes)
{
    SetText("\"a\\\"b\" c\n\"a\\\\\"b");
    EXPECT_EQ((Runs{{kString, 6}, {kText, 2}}), Line(0)) << "one backslash escapes";
    EXPECT_EQ((Runs{{kString, 5}, {kText, 1}}), Line(1)) << "two do not";
}

TEST_F(ColoringTest, UnterminatedCommentRunsToTheEnd)
{
    SetText("a /*\nb\nc\nd");
    EXPECT_EQ((Runs{{kComment, 1}}), Line(3));
    EXPECT_EQ((Runs{{kComment, 0}}), Line(2));
    EXPECT_EQ((Runs{{kText, 2}, {kComment, 2}}), Line(0));
}

TEST_F(ColoringTest, HighlightedLineIsOneRunOfTheHighlightGroup)
{
    SetText("int a; /* x */");
    const Runs before = Line(0);
    model.ToggleLineBit(0, KRXEDIT_BIT_HIGHLIGHT);
    EXPECT_EQ((Runs{{kHighlight, 14}}), Line(0));
    model.ToggleLineBit(0, KRXEDIT_BIT_HIGHLIGHT);
    ASSERT_NE(nullptr, model.ComputeLineColors(0, 0));
    EXPECT_EQ(before, Line(0));
}

TEST_F(ColoringTest, RecolouringALineInsideACommentKeepsItInside)
{
    SetText("/* a\nb\nc */");
    ASSERT_EQ((Runs{{kComment, 0}}), Line(1));
    model.ComputeLineColors(1, 0);
    EXPECT_EQ((Runs{{kComment, 0}}), Line(1));
}

TEST_F(ColoringTest, EditInsideACommentThatBeganAboveTheView)
{
    // The view shows lines 40 and on; the comment began on line 20.
    std::string text;
    for (int line = 0; line < 60; ++line)
        text += line == 20 ? "/* open\n" : line == 50 ? "close */\n" : "code x;\n";
    SetText(text);
    for (int line = 40; line < 60; ++line)
        Line(line);
    ASSERT_EQ((Runs{{kComment, 0}}), Line(45));
    ASSERT_TRUE(model.InsertTextAt(45, 0, "more "));
    EXPECT_EQ((Runs{{kComment, 0}}), Line(45));
    EXPECT_EQ((Runs{{kComment, 0}}), Line(44));
    EXPECT_EQ((Runs{{kComment, 8}}), Line(50));
    EXPECT_EQ((Runs{{kText, 6}, {kOperator, 1}}), Line(51));
}

TEST_F(ColoringTest, ClearedCacheStillKnowsCommentsAbove)
{
    std::string text = "/* open\n";
    for (int line = 0; line < 30; ++line)
        text += "inside\n";
    text += "*/\nafter";
    SetText(text);
    for (int line = 0; line < model.GetLineCount(); ++line)
        Line(line);
    model.ClearColorCache();
    EXPECT_EQ((Runs{{kComment, 0}}), Line(20));
    model.EnableColoring(FALSE);
    model.EnableColoring(TRUE);
    EXPECT_EQ((Runs{{kComment, 0}}), Line(25));
}

TEST_F(ColoringTest, ThousandsOfChainedCommentsDoNotDeepenTheStack)
{
    // Every line closes one comment and opens the next: colouring the first
    // line carries on to the last. It runs on a thread with a small stack,
    // which a colouring that went deeper with every line would overflow.
    std::string text = "/*\n";
    for (int line = 0; line < 20000; ++line)
        text += "*/ x /*\n";
    text += "*/ end";
    SetText(text);
    struct Call
    {
        KRXEdit* model;
        Runs first;
    } call{&model, {}};
    HANDLE thread = CreateThread(
        NULL, 64 * 1024,
        [](LPVOID param) -> DWORD {
            Call* c = static_cast<Call*>(param);
            c->first = RunsOf(c->model->GetLineColors(0));
            return 0;
        },
        &call, STACK_SIZE_PARAM_IS_A_RESERVATION, NULL);
    ASSERT_NE(nullptr, thread);
    WaitForSingleObject(thread, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeThread(thread, &exitCode);
    CloseHandle(thread);
    ASSERT_EQ(0u, exitCode);
    EXPECT_EQ((Runs{{kComment, 2}}), call.first);
    EXPECT_EQ((Runs{{kComment, 2}, {kText, 4}}), Line(20001));
    EXPECT_EQ((Runs{{kComment, 2}, {kText, 3}, {kComment, 2}}), Line(10000));
}

TEST_F(ColoringTest, ChangedCharacterSetsReachTheColours)
{
    // The configuration tells its models when a set changes; lines
    // coloured afterwards follow the new set.
    SetText("a+b;");
    EXPECT_EQ((Runs{{kText, 1}, {kOperator, 1}, {kText, 1}, {kOperator, 1}}), Line(0));
    KRXEditLangConfig* config = TestLanguage();
    CString operators;
    config->GetCharSet(IKRXEditLangConfig::Operators)->GetChars(operators);
    config->SetCharSet("+", IKRXEditLangConfig::Operators, TRUE);
    EXPECT_EQ((Runs{{kText, 1}, {kOperator, 1}, {kText, 2}}), Line(0));
    config->SetCharSet(operators, IKRXEditLangConfig::Operators, TRUE);
    EXPECT_EQ((Runs{{kText, 1}, {kOperator, 1}, {kText, 1}, {kOperator, 1}}), Line(0));
}

TEST(TextModelColouring, ALongChainOfCommentsKeepsTheRunsOfItsFirstLine)
{
    // Colouring the first line colours every line of the chain; the runs
    // handed out for the first line stay valid all the same.
    TestLanguage();
    SmallPartsModel small;
    ASSERT_TRUE(small.InitNewWithLanguage(kLanguage));
    std::string text = "int a; /*\n";
    for (int line = 0; line < 200; ++line)
        text += "*/ x /*\n";
    text += "*/ end";
    ASSERT_TRUE(small.InsertTextAt(0, 0, text.c_str()));
    EXPECT_EQ((Runs{{kKeyword, 3}, {kText, 2}, {kOperator, 1}, {kText, 1}, {kComment, 2}}),
              RunsOf(small.GetLineColors(0)));
    EXPECT_EQ((Runs{{kComment, 2}, {kText, 3}, {kComment, 2}}), RunsOf(small.GetLineColors(100)));
    EXPECT_EQ((Runs{{kComment, 2}, {kText, 4}}), RunsOf(small.GetLineColors(201)));
}

TEST_F(ColoringTest, RunsAKeptListHoldsStayWhileThousandsOfOtherLinesAreColoured)
{
    // Lines of many shapes, one-line comments among them, and a comment over
    // three lines at the end.
    std::string text;
    for (int line = 0; line < 6000; ++line) {
        const std::string n = std::to_string(line);
        text += line % 3 == 0 ? "int a" + n + " = " + n + ";\n" : line % 3 == 1 ? "x" + n + "++;\n" : "/* c */ y;\n";
    }
    text += "/* open\ninside\nclose */ z;\n";
    SetText(text);
    // A caller keeps the lists of a few lines.
    std::vector<int> kept = {0, 1, 2, 4500, 6001, 6002};
    std::vector<KRXEditLineColor*> lists;
    std::vector<Runs> runs;
    for (int line : kept) {
        lists.push_back(model.GetLineColors(line));
        runs.push_back(RunsOf(lists.back()));
    }
    auto colourAll = [&] {
        for (int line = 0; line < model.GetLineCount(); ++line)
            model.GetLineColors(line);
    };
    colourAll();
    // Edits of other lines: a line comes in above most of the kept ones,
    // another line changes, and a string opened and closed above the long
    // comment makes it be searched for again.
    ASSERT_TRUE(model.InsertTextAt(10, 0, "\n"));
    for (int& line : kept)
        line += line >= 10;
    ASSERT_TRUE(model.InsertTextAt(3000, 0, "int q; "));
    ASSERT_TRUE(model.InsertTextAt(6000, 0, "\"s\" "));
    colourAll();
    for (size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << kept[i]);
        EXPECT_EQ(runs[i], RunsOf(lists[i])) << "the list kept holds the line's runs";
        EXPECT_EQ(lists[i], model.GetLineColors(kept[i])) << "and is the line's list still";
    }
}

TEST_F(ColoringTest, EditsKeepTheListsOfTheLinesWhoseBytesTheyLeave)
{
    // Whole lines taken out or put in before a line's first byte, as the
    // same edits one by one would: the lines after them keep their text and
    // their runs, and with them the lists handed out for them, through the
    // undo and the redo too. So do the lines whose bytes a replacement
    // takes out and puts back as they were, as when only what changes is
    // typed, and the lines single edits of the same shapes leave.
    struct Case
    {
        const char* name;
        const char* text;
        std::function<void(KRXEdit&)> edit;
        // Lines kept: where each was, and where it is after.
        std::vector<std::pair<int, int>> kept;
    };
    auto replaceAll = [](const char* find, const char* replace) {
        return [=](KRXEdit& m) { ReplaceAll(m, find, replace); };
    };
    const Case cases[] = {
        {"lines taken out", "x\nint a;\nx\n// b\nx\n\"c\" 42\n", replaceAll("x\n", ""), {{1, 0}, {3, 1}, {5, 2}}},
        // An empty line's line break becomes two; the others end lines that
        // keep theirs.
        {"line breaks doubled", "int a;\n\n// b\n\n\"c\" 42", replaceAll("\n", "\n\n"), {{0, 0}, {2, 4}, {4, 8}}},
        {"lines put in", "x\nint a;\nx\n/* b */ c\n", replaceAll("x\n", "y;\ny;\n"), {{1, 2}, {3, 5}}},
        // Inside a comment, and where it ends.
        {"lines taken out of a comment", "/* c\nx\n*/ int a;\nx\nb 42\n", replaceAll("x\n", ""),
         {{0, 0}, {2, 1}, {4, 2}}},
        // From inside a line to the next line's first byte, the same bytes
        // on both sides of what changes.
        {"a byte put in before a line break", "ab\r\nL1 x\r\nL2\r\n", replaceAll("b\r\n", "bX\r\n"),
         {{1, 1}, {2, 2}}},
        {"a byte put in before line breaks", "ab\nL1 x\nab\n// L3\n", replaceAll("b\n", "bX\n"), {{1, 1}, {3, 3}}},
        {"a byte taken out before line breaks", "abX\r\nL1 x\r\nabX\r\nL3\r\n", replaceAll("bX\r\n", "b\r\n"),
         {{1, 1}, {3, 3}}},
        {"a line put in after a line break", "int a;\n", replaceAll("\n", "\n/* c */\n"), {{0, 0}, {1, 2}}},
        {"a line put in after line breaks", "int a;\r\n\r\nb;\r\n", replaceAll("\r\n", "\r\n/* c */\r\n"),
         {{0, 0}, {1, 2}, {2, 4}, {3, 6}}},
        {"a line taken out after a line break", "int a;\n// c\nb;\n", replaceAll("\n// c\n", "\n"),
         {{0, 0}, {2, 1}, {3, 2}}},
        {"the same bytes put back", "ab\nL1 x\nL2\n", replaceAll("b\nL1 x\nL", "b\nL1 x\nL"),
         {{0, 0}, {1, 1}, {2, 2}}},
        {"a byte typed", "ab\r\nL1 x\r\nL2\r\n", [](KRXEdit& m) { ASSERT_TRUE(m.InsertTextAt(0, 2, "X")); },
         {{1, 1}, {2, 2}}},
        {"a byte and a line break typed", "ab\r\nL1 x\r\nL2\r\n",
         [](KRXEdit& m) { ASSERT_TRUE(m.InsertTextAt(0, 2, "X\r\n")); }, {{1, 2}, {2, 3}}},
        {"a line pasted on the empty last line", "int a;\n",
         [](KRXEdit& m) { ASSERT_TRUE(m.InsertTextAt(1, 0, "/* c */\n")); }, {{0, 0}, {1, 2}}},
        {"a line break pasted at a line's end", "int a;\nb;\n",
         [](KRXEdit& m) { ASSERT_TRUE(m.InsertTextAt(0, 6, "\nc;")); },
         {{0, 0}, {1, 2}, {2, 3}}},
        {"a line and its line break deleted", "ab\r\nX\r\nL2\r\n",
         [](KRXEdit& m) { ASSERT_TRUE(m.DeleteText(0, 2, 1, 1)); },
         {{0, 0}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetText(c.text);
        for (int line = 0; line < model.GetLineCount(); ++line)
            model.GetLineColors(line);
        struct Held
        {
            KRXEditLineColor* list;
            const KRXEditTextColor* data;
            Runs runs;
            std::string text;
        };
        std::vector<Held> held;
        for (const auto& k : c.kept) {
            KRXEditLineColor* list = model.GetLineColors(k.first);
            held.push_back({list, list->GetData(), RunsOf(list), LineText(model, k.first)});
        }
        auto expectKept = [&](const char* step, bool replaced) {
            SCOPED_TRACE(step);
            for (size_t i = 0; i < held.size(); ++i) {
                const int line = replaced ? c.kept[i].second : c.kept[i].first;
                SCOPED_TRACE(testing::Message() << "line " << line);
                ASSERT_EQ(held[i].text, LineText(model, line));
                ASSERT_EQ(held[i].data, held[i].list->GetData()) << "the runs were moved or the list freed";
                ASSERT_EQ(held[i].list, model.GetLineColors(line)) << "another list for the line";
                ASSERT_EQ(held[i].runs, RunsOf(held[i].list));
            }
        };
        ASSERT_NO_FATAL_FAILURE(c.edit(model));
        ASSERT_NO_FATAL_FAILURE(expectKept("edited", true));
        ASSERT_TRUE(model.Undo());
        ASSERT_NO_FATAL_FAILURE(expectKept("undone", false));
        ASSERT_TRUE(model.Redo());
        ASSERT_NO_FATAL_FAILURE(expectKept("redone", true));
    }
}

TEST_F(ColoringTest, ColouringOffAnswersNull)
{
    SetText("int a;\nb");
    model.EnableColoring(FALSE);
    EXPECT_EQ(nullptr, model.GetLineColors(0));
    EXPECT_EQ(nullptr, model.GetLineColors(1));
    model.EnableColoring(TRUE);
    EXPECT_EQ(nullptr, model.GetLineColors(2)) << "no such line";
}

namespace {

// Pieces of text for the random edits in the test language.
const std::vector<const char*> kPieces = {"/*", "*/", "//", "\"", "'", "\\", "\n", "\n", "\n", " ",
                                          "int", "x", "42", ";", "+", "\t", "a/", "*", "[[", "]]", "]"};
// The same with the further tags of the tags language, their end texts in
// other cases and parts of them.
const std::vector<const char*> kTagPieces = {"/*", "*/", "(*", "*)", "REM", "END", "end", "{", "//",
                                             "\"", "\\", "\n", "\n", "\n", " ", "x", "(", ")",
                                             "*", "EN", "D", "R", "[[", "]]"};

// Random edits, each followed by colours asked for some lines in any order,
// as views scrolled here and there would, and for the last line; every
// tenth round every line is asked for in a shuffled order and must have the
// runs a fresh model computes from the top down. A line asked for far below
// the last coloured one makes the model search for the comments between.
// The text ends in a tag closed or left open at its end, where some of the
// edits are made, each followed by the last lines.
void CheckIncrementalColours(KRXEdit& edited, const char* language,
                             const std::vector<const char*>& pieces)
{
    std::mt19937 rng(99);
    const int pieceCount = (int)pieces.size();
    std::string seed;
    for (int i = 0; i < 400; ++i)
        seed += pieces[rng() % pieceCount];
    seed += kTextEnds[rng() % kTextEnds.size()];
    ASSERT_TRUE(edited.InsertTextAt(0, 0, seed.c_str()));
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int lines = edited.GetLineCount();
        for (int ask = 0; ask < 5; ++ask)
            RunsOf(edited.GetLineColors((int)(rng() % (unsigned)lines)));
        RunsOf(edited.GetLineColors(lines - 1));
        if (rng() % 5 == 0) {
            // The last lines, as a view at the end shows them.
            ASSERT_NO_FATAL_FAILURE(EditAtTheEnd(edited, rng, pieces));
            const std::vector<Runs> expected = ColouredFromScratch(TextOf(edited), language);
            for (int l = std::max(0, edited.GetLineCount() - 3); l < edited.GetLineCount(); ++l)
                ASSERT_EQ(expected[(size_t)l], RunsOf(edited.GetLineColors(l)))
                    << "line " << l << ": " << TextOf(edited);
        } else {
            ASSERT_NO_FATAL_FAILURE(EditAtRandom(edited, rng, pieces, lines, 3, 2, 3));
        }
        if (round % 10 != 9)
            continue;
        const std::vector<Runs> expected = ColouredFromScratch(TextOf(edited), language);
        ASSERT_EQ((int)expected.size(), edited.GetLineCount());
        std::vector<int> order(expected.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = (int)i;
        std::shuffle(order.begin(), order.end(), rng);
        for (int l : order)
            ASSERT_EQ(expected[l], RunsOf(edited.GetLineColors(l))) << "line " << l << ": " << TextOf(edited);
    }
}

} // namespace

TEST(TextModelColouring, TwoViewsShowTheColoursOfAFreshModelAfterEveryEdit)
{
    // In the test language, also with blocks of a few bytes, in the
    // language of several block tags, whose letters are no delimiters, and
    // where a tag needs a byte after it on its line, so that typing at a
    // line's end can make one.
    TestLanguage();
    TagsLanguage();
    OffsetLanguage();
    struct Case
    {
        const char* language;
        const std::vector<const char*>& pieces;
        bool smallParts;
    };
    for (const Case& c : {Case{kLanguage, kPieces, false}, Case{kLanguage, kPieces, true},
                          Case{kTagsLanguage, kTagPieces, false}, Case{kOffsetLanguage, kPieces, false}}) {
        SCOPED_TRACE(testing::Message() << c.language << (c.smallParts ? ", small blocks" : ""));
        std::unique_ptr<KRXEdit> edited(c.smallParts ? new SmallPartsModel : new KRXEdit);
        ASSERT_TRUE(edited->InitNewWithLanguage(c.language));
        CheckTwoViews(*edited, c.language, c.pieces, 7);
    }
}

TEST(TextModelColouring, TagsThatReachTheEndOfTheTextColourAsAFreshModelAfterEditsThere)
{
    // A comment or a string over lines that closes where the text ends,
    // with no line break after it, or runs off it; text typed or pasted
    // after it, at the end or before a line below, and the text's last line
    // break taken out first. Every line is coloured before each step, so
    // that the spans are known, and after it, with its undo.
    TestLanguage();
    TagsLanguage();
    OffsetLanguage();
    ShippedLanguage();
    enum Kind
    {
        AtTheEnd,
        BeforeTheLastLine,
        LastBreakOut,
    };
    struct Step
    {
        Kind kind;
        const char* text;
    };
    struct Case
    {
        const char* name;
        const char* language;
        const char* text;
        std::vector<Step> steps;
    };
    const Step typed[] = {{AtTheEnd, "x"}, {AtTheEnd, " "}, {AtTheEnd, "y"}};
    const Case cases[] = {
        {"a comment closed at the end, typed after", kLanguage, "/* a\r\nb */", {typed[0], typed[1], typed[2]}},
        {"a comment closed at the end, pasted after", kLanguage, "/* a\r\nb */", {{AtTheEnd, " int y;"}}},
        {"a comment closed at the end, lines pasted after", kLanguage, "/* a\r\nb */", {{AtTheEnd, " int y;\r\nz"}}},
        {"a comment running off the end, typed after", kLanguage, "/* a\r\nb *", {typed[0], typed[1]}},
        {"a comment closed at the end of a line below which text is typed", kLanguage, "/* a\r\nb */\r\nc",
         {{BeforeTheLastLine, "x"}}},
        {"a comment closed before the last line break, which is taken out", kLanguage, "/* a\r\nb */\r\n",
         {{LastBreakOut, ""}, typed[0], typed[1]}},
        {"a comment running on to the last line break, which is taken out", kLanguage, "/* a\r\nb\r\n",
         {{LastBreakOut, ""}, typed[0]}},
        {"a comment closed at the end where a tag needs a byte after it", kOffsetLanguage, "/* a\r\nb */",
         {typed[0], typed[1]}},
        {"a comment of letters closed at the end in other case", kTagsLanguage, "REM a\r\nb end", {typed[1], typed[0]}},
        {"a string closed at the end, typed after", kLanguage, "[[ a\r\nb ]]", {typed[0], typed[1]}},
        {"a string closed at the end, pasted after", kLanguage, "x = [[ a\r\nb ]]", {{AtTheEnd, "; y"}}},
        {"a string running off the end, typed after", kLanguage, "[[ a\r\nb ]", {typed[0]}},
        {"a string closed at the end of a line below which text is typed", kLanguage, "[[ a\r\nb ]]\r\nc",
         {{BeforeTheLastLine, "x"}}},
        {"a string closed before the last line break, which is taken out", kLanguage, "[[ a\r\nb ]]\r\n",
         {{LastBreakOut, ""}, typed[0]}},
        {"a string running on to the last line break, which is taken out", kLanguage, "[[ a\r\nb\r\n",
         {{LastBreakOut, ""}, typed[0]}},
        {"a comment of letters and a string closed at the end", kTagsLanguage, "REM a\r\nb end [[ c\r\n]]",
         {typed[1], typed[0]}},
        {"a comment of the shipped language closed at the end", kShippedLanguage, "/* a\r\n   more */",
         {{AtTheEnd, " int x;"}, typed[0]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRXEdit model;
        ASSERT_TRUE(model.InitNewWithLanguage(c.language));
        ASSERT_TRUE(model.InsertTextAt(0, 0, c.text));
        model.ClearHistoryKeepModified();
        auto expectFresh = [&](const char* when) {
            SCOPED_TRACE(when);
            const std::vector<Runs> expected = ColouredFromScratch(TextOf(model), c.language);
            ASSERT_EQ((int)expected.size(), model.GetLineCount());
            for (int line = 0; line < model.GetLineCount(); ++line)
                ASSERT_EQ(expected[(size_t)line], RunsOf(model.GetLineColors(line))) << "line " << line << ": "
                                                                                     << TextOf(model);
        };
        ASSERT_NO_FATAL_FAILURE(expectFresh("before"));
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.text);
            const KRXEditLineCol end = model.GetEndPosition();
            const int last = model.GetLastLine();
            switch (step.kind) {
            case AtTheEnd:
                ASSERT_TRUE(model.InsertTextAt(end.line, end.column, step.text));
                break;
            case BeforeTheLastLine:
                ASSERT_TRUE(model.InsertTextAt(last - 1, model.GetLineLength(last - 1), step.text));
                break;
            case LastBreakOut:
                ASSERT_TRUE(model.DeleteText(last - 1, model.GetLineLength(last - 1), last, 0));
                break;
            }
            ASSERT_NO_FATAL_FAILURE(expectFresh("after the step"));
        }
        while (model.CanUndo()) {
            ASSERT_NE(nullptr, model.Undo());
            ASSERT_NO_FATAL_FAILURE(expectFresh("undone"));
        }
        EXPECT_EQ(c.text, TextOf(model));
    }
}

TEST_F(ColoringTest, TypingThatCannotOpenOrCloseATagRepaintsNothingBelow)
{
    // A comment far below the top, coloured as a second view shows it;
    // line 3 holds no tag byte.
    std::string text;
    for (int line = 0; line < 300; ++line)
        text += line == 250   ? "/* far\n"
                : line == 260 ? "end */ x;\n"
                : line == 3   ? "int c = 3;\n"
                              : "int a = 1; // one\n";
    SetText(text);
    auto paintSecondView = [&] {
        for (int line = 240; line < 270; ++line)
            Line(line);
    };
    paintSecondView();
    auto repaintsBelow = [&] {
        for (const Note& note : observer.notes)
            if (note.type == EDITMSG_INVALIDATE_LINES && (note.last < 0 || note.last >= 240))
                return true;
        return false;
    };
    struct Edit
    {
        const char* name;
        std::function<bool()> apply;
        bool repaints;
    };
    const std::vector<Edit> edits = {
        {"a letter", [&] { return model.InsertTextAt(1, 4, "x"); }, false},
        {"a word in a line comment", [&] { return model.InsertTextAt(2, 15, " two"); }, false},
        {"a deleted letter", [&] { return model.DeleteText(1, 4, 1, 5); }, false},
        {"a line break in a line without tags", [&] { return model.InsertTextAt(3, 0, "b = 2;\n"); }, false},
        {"that line joined again", [&] { return model.DeleteText(3, 6, 4, 0); }, false},
        {"a comment begin, which reaches the comment below", [&] { return model.InsertTextAt(6, 0, "/*"); }, true},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        observer.notes.clear();
        ASSERT_TRUE(edit.apply());
        Line(5);
        Line(6);
        EXPECT_EQ(edit.repaints, repaintsBelow());
        paintSecondView();
    }
}

namespace {

// A model that tells how far down its comment spans are known.
class SpanKnowingModel : public KRXEdit
{
public:
    int FirstUnsearchedLine() const { return m_nFirstStaleCommentLine; }
};

// The text in the language where a begin text needs a byte after it, with
// no history and every line coloured, as after views have shown all of it;
// the observer hears of what comes next.
void SetTextAllColoured(KRXEdit& model, const std::string& text, RecordingObserver& observer)
{
    ASSERT_TRUE(model.InitNewWithLanguage(kOffsetLanguage));
    ASSERT_TRUE(model.InsertTextAt(0, 0, text.c_str()));
    model.ClearHistoryKeepModified();
    for (int line = 0; line < model.GetLineCount(); ++line)
        model.GetLineColors(line);
    model.AddObserver(&observer);
}

} // namespace

TEST(TextModelColouring, EditsThatLeaveTheOpenTagAsItWasKeepTheSpansBelow)
{
    // Lines of every kind at the top, a comment over three lines among them,
    // and a comment far below that a second view at the end shows, in the
    // language where a begin text needs a byte after it on its line. After
    // an edit, its undo, its redo and its undo again, the first view is
    // painted: when the tag open after the edited lines is the one that was,
    // the comment spans below are still known and the second view searches
    // nothing; otherwise they are searched for again. Both views show what a
    // fresh model colours.
    OffsetLanguage();
    const std::vector<std::string> top = {
        "int a = 1; // one",     "return \"str\";", "x = 0; /* zero */", "int c = 3;", "",
        "s = \"a\\\"b\"; t = 'q';", "/* open",          " inside",           " close */ y;",
        "z = \"a /* b\";",        "w = 2; /*",          "q = a /x* c;",
    };
    std::string text;
    for (const std::string& line : top)
        text += line + "\n";
    for (int line = (int)top.size(); line < 300; ++line)
        text += line == 250 ? "/* far\n" : line == 260 ? "end */ w;\n" : "int k = 0;\n";
    struct Edit
    {
        const char* name;
        std::function<bool(KRXEdit&)> apply;
        bool keeps;
    };
    const std::string wide = std::string(2040, 'a') + " /* cut */ " + std::string(100, 'b');
    const std::vector<Edit> edits = {
        {"a letter typed at the start of a line that ends with a string", [](KRXEdit& m) { return m.InsertTextAt(1, 0, "x"); }, true},
        {"a backslash typed before a string's closing quote", [](KRXEdit& m) { return m.InsertTextAt(1, 11, "\\"); }, true},
        {"a letter typed in a one-line block comment", [](KRXEdit& m) { return m.InsertTextAt(2, 10, "q"); }, true},
        {"the end of that comment taken out", [](KRXEdit& m) { return m.DeleteText(2, 15, 2, 17); }, false},
        {"a quote typed into a plain line", [](KRXEdit& m) { return m.InsertTextAt(3, 4, "\""); }, true},
        {"a quote taken out of a line", [](KRXEdit& m) { return m.DeleteText(5, 4, 5, 5); }, true},
        {"a line break typed into a string", [](KRXEdit& m) { return m.InsertTextAt(5, 6, "\n"); }, true},
        {"an empty line typed on", [](KRXEdit& m) { return m.InsertTextAt(4, 0, "int e;"); }, true},
        {"an empty line taken out", [](KRXEdit& m) { return m.DeleteText(4, 0, 5, 0); }, true},
        {"a letter typed inside a comment over lines", [](KRXEdit& m) { return m.InsertTextAt(7, 1, "x"); }, true},
        {"a comment end typed inside it", [](KRXEdit& m) { return m.InsertTextAt(7, 0, "*/"); }, false},
        {"a line put in before a comment's first line", [](KRXEdit& m) { return m.InsertTextAt(6, 0, "a = 1;\n"); }, true},
        {"a comment's first line split after its begin text", [](KRXEdit& m) { return m.InsertTextAt(6, 3, "\n"); }, true},
        {"the lines of a comment joined", [](KRXEdit& m) { return m.DeleteText(6, 7, 8, 0); }, true},
        {"lines that open and close comments pasted", [](KRXEdit& m) { return m.InsertTextAt(3, 0, "a /* b\nc */ d /* e\nf */ g\n"); }, true},
        {"a line past the longest width, broken in a comment", [&](KRXEdit& m) { return m.InsertTextAt(3, 0, wide.c_str()); }, true},
        {"a plain line past the longest width", [](KRXEdit& m) { return m.InsertTextAt(3, 0, std::string(3000, 'a').c_str()); }, true},
        {"a space typed between the bytes of a comment begin", [](KRXEdit& m) { return m.InsertTextAt(2, 8, " "); }, true},
        {"a comment begin typed", [](KRXEdit& m) { return m.InsertTextAt(3, 0, "/*"); }, false},
        {"a comment begin made by taking out a byte", [](KRXEdit& m) { return m.DeleteText(11, 7, 11, 8); }, false},
        {"a byte typed after a begin text that ends its line", [](KRXEdit& m) { return m.InsertTextAt(10, 9, " "); }, false},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        RecordingObserver observer;
        SpanKnowingModel model;
        ASSERT_NO_FATAL_FAILURE(SetTextAllColoured(model, text, observer));
        auto check = [&](const char* step) {
            SCOPED_TRACE(step);
            const int count = model.GetLineCount();
            for (int line = 0; line < 20; ++line)
                model.GetLineColors(line);
            if (edit.keeps) {
                EXPECT_GE(model.FirstUnsearchedLine(), count) << "the spans below were dropped";
                for (const Note& note : observer.notes)
                    EXPECT_FALSE(note.type == EDITMSG_INVALIDATE_LINES && (note.last < 0 || note.last >= count - 30))
                        << "lines " << note.first << " to " << note.last << " repainted";
            } else {
                EXPECT_LT(model.FirstUnsearchedLine(), count - 30) << "the spans below were kept";
            }
            observer.notes.clear();
            const std::vector<Runs> expected = ColouredFromScratch(TextOf(model), kOffsetLanguage);
            for (int line = count - 30; line < count; ++line)
                ASSERT_EQ(expected[(size_t)line], RunsOf(model.GetLineColors(line))) << "line " << line;
            for (int line = 0; line < 20; ++line)
                ASSERT_EQ(expected[(size_t)line], RunsOf(model.GetLineColors(line))) << "line " << line;
        };
        ASSERT_TRUE(edit.apply(model));
        ASSERT_NO_FATAL_FAILURE(check("the edit"));
        ASSERT_NE(nullptr, model.Undo());
        ASSERT_NO_FATAL_FAILURE(check("its undo"));
        ASSERT_NE(nullptr, model.Redo());
        ASSERT_NO_FATAL_FAILURE(check("its redo"));
        ASSERT_NE(nullptr, model.Undo());
        ASSERT_NO_FATAL_FAILURE(check("its undo again"));
    }
}

namespace {

// A model whose colouring runs out of memory at the next word it looks at,
// once, while armed.
class FailingColouringModel : public SpanKnowingModel
{
public:
    int ClassifyWord(const char* pText, int nLength, WORD* pGroup) override
    {
        if (fail) {
            const std::function<void()> now = fail;
            fail = nullptr;
            now();
        }
        return KRXEdit::ClassifyWord(pText, nLength, pGroup);
    }

    std::function<void()> fail;
};

} // namespace

TEST(TextModelColouring, AnEditWhoseLinesRunOutOfMemoryWhenColouredAgainIsMade)
{
    // The edited line is coloured again once the text has changed: running
    // out of memory there must leave the edit made, logged and told of, and
    // the spans from it on to be found again, with either kind of memory
    // exception.
    OffsetLanguage();
    std::string text = "int a;\nreturn \"str\";\n";
    for (int line = 2; line < 100; ++line)
        text += line == 50 ? "/* far\n" : line == 60 ? "end */ w;\n" : "int k = 0;\n";
    const std::vector<std::pair<const char*, std::function<void()>>> failures = {
        {"the class library's exception", [] { AfxThrowMemoryException(); }},
        {"the standard library's exception", [] { throw std::bad_alloc(); }},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.first);
        RecordingObserver observer;
        FailingColouringModel model;
        ASSERT_NO_FATAL_FAILURE(SetTextAllColoured(model, text, observer));
        model.fail = failure.second;
        ASSERT_TRUE(model.InsertTextAt(1, 0, "x"));
        EXPECT_EQ(nullptr, model.fail) << "the colouring did not run";
        EXPECT_EQ("int a;\nxreturn \"str\";\n", TextOf(model).substr(0, 22));
        EXPECT_EQ(1, observer.Count(EDITMSG_COMMAND));
        EXPECT_LT(model.FirstUnsearchedLine(), model.GetLineCount()) << "the spans below were kept";
        for (bool undone : {false, true}) {
            if (undone) {
                ASSERT_NE(nullptr, model.Undo());
            }
            const std::vector<Runs> expected = ColouredFromScratch(TextOf(model), kOffsetLanguage);
            for (int line = model.GetLastLine(); line >= 0; --line)
                ASSERT_EQ(expected[(size_t)line], RunsOf(model.GetLineColors(line))) << "line " << line;
        }
        EXPECT_EQ(text, TextOf(model));
        model.RemoveObserver(&observer);
    }
}

TEST_F(ColoringTest, EditsThatUncoverOrCoverACommentBeginRecolourTheLinesBelow)
{
    // A comment begin inside a string: splitting the string's line, or
    // taking out its quote, makes it begin a comment that runs to the end
    // text far below; joining or quoting again covers it. Where a begin
    // text is a tag only with a byte after it on its line, one that ends its
    // line begins the comment once a byte is typed after it, and no longer
    // when that byte goes again.
    std::string lines;
    for (int line = 0; line < 100; ++line)
        lines += "int a = 1;\n";
    lines += "end */ y;\n";
    struct Edit
    {
        const char* name;
        std::function<bool()> apply;
    };
    struct Scenario
    {
        const char* language;
        std::string firstLine;
        std::vector<Edit> edits;
    };
    OffsetLanguage();
    const std::vector<Scenario> scenarios = {
        {kLanguage,
         "x = \"a /* b\";\n",
         {{"the string split", [&] { return model.InsertTextAt(0, 6, "\n"); }},
          {"joined again", [&] { return model.DeleteText(0, 6, 1, 0); }},
          {"its quote taken out", [&] { return model.DeleteText(0, 4, 0, 5); }},
          {"put back", [&] { return model.InsertTextAt(0, 4, "\""); }}}},
        {kOffsetLanguage,
         "x = 1; /*\n",
         {{"a byte typed after the begin text", [&] { return model.InsertTextAt(0, 9, " "); }},
          {"taken out again", [&] { return model.DeleteText(0, 9, 0, 10); }}}},
    };
    for (const Scenario& scenario : scenarios) {
        ASSERT_TRUE(model.InitNewWithLanguage(scenario.language));
        SetText(scenario.firstLine + lines);
        for (const Edit& edit : scenario.edits) {
            SCOPED_TRACE(testing::Message() << scenario.language << ", " << edit.name);
            for (int line = 0; line < model.GetLineCount(); ++line)
                Line(line);
            ASSERT_TRUE(edit.apply());
            const std::vector<Runs> expected = ColouredFromScratch(TextOf(model), scenario.language);
            for (int line = (int)expected.size() - 1; line >= 0; --line)
                ASSERT_EQ(expected[(size_t)line], Line(line)) << "line " << line;
        }
    }
}

TEST_F(ColoringTest, IncrementalColoursEqualColoursFromScratch)
{
    CheckIncrementalColours(model, kLanguage, kPieces);
}

TEST(TextModelColouring, IncrementalColoursEqualColoursFromScratchWithSmallBlocks)
{
    TestLanguage();
    SmallPartsModel small;
    ASSERT_TRUE(small.InitNewWithLanguage(kLanguage));
    CheckIncrementalColours(small, kLanguage, kPieces);
}

TEST(TextModelColouring, IncrementalColoursEqualColoursFromScratchWithSeveralBlockTags)
{
    TagsLanguage();
    KRXEdit edited;
    ASSERT_TRUE(edited.InitNewWithLanguage(kTagsLanguage));
    CheckIncrementalColours(edited, kTagsLanguage, kTagPieces);
    SmallPartsModel small;
    ASSERT_TRUE(small.InitNewWithLanguage(kTagsLanguage));
    CheckIncrementalColours(small, kTagsLanguage, kTagPieces);
}
