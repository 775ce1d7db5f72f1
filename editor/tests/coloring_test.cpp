// Syntax colouring: runs of keywords, numbers, operators and tags, block
// comments over several lines, and colours kept in step with edits.
#include "textmodel_fixture.h"

#include <KRXEditItemData.h>
#include <editor_resource.h>

#include <functional>
#include <memory>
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
const std::vector<const char*> kPieces = {"/*", "*/", "//", "\"", "'", "\\", "\n", "\n", "\n",
                                          " ", "int", "x", "42", ";", "+", "\t", "a/", "*"};
// The same with the further tags of the tags language, their end texts in
// other cases and parts of them.
const std::vector<const char*> kTagPieces = {"/*", "*/", "(*", "*)", "REM", "END", "end", "{", "//",
                                             "\"", "\\", "\n", "\n", "\n", " ", "x", "(", ")",
                                             "*", "EN", "D", "R"};

// One edit at random on the first nLines lines: one time in nDeleteOneIn a
// deletion that reaches up to nReach lines further, else from one to
// nMostPieces pieces put in.
void EditAtRandom(KRXEdit& edited, std::mt19937& rng, const std::vector<const char*>& pieces, int nLines,
                  unsigned nDeleteOneIn, unsigned nReach, unsigned nMostPieces)
{
    const int line = (int)(rng() % (unsigned)nLines);
    const int column = (int)(rng() % (unsigned)(edited.GetLineLength(line) + 1));
    if (rng() % nDeleteOneIn == 0 && edited.GetLineCount() > 2) {
        const int line2 = std::min(edited.GetLastLine(), line + (int)(rng() % (nReach + 1)));
        const int column2 = line2 == line
                                ? column + (int)(rng() % (unsigned)(edited.GetLineLength(line) - column + 1))
                                : (int)(rng() % (unsigned)(edited.GetLineLength(line2) + 1));
        ASSERT_TRUE(edited.DeleteText(line, column, line2, column2));
    } else {
        std::string text;
        for (int i = 1 + (int)(rng() % nMostPieces); i > 0; --i)
            text += pieces[rng() % pieces.size()];
        ASSERT_TRUE(edited.InsertTextAt(line, column, text.c_str()));
    }
}

// Random edits, each followed by colours asked for some lines in any order,
// as views scrolled here and there would; every tenth round every line is
// asked for in a shuffled order and must have the runs a fresh model
// computes from the top down. A line asked for far below the last coloured
// one makes the model search for the comments between.
void CheckIncrementalColours(KRXEdit& edited, const char* language,
                             const std::vector<const char*>& pieces)
{
    std::mt19937 rng(99);
    const int pieceCount = (int)pieces.size();
    std::string seed;
    for (int i = 0; i < 400; ++i)
        seed += pieces[rng() % pieceCount];
    ASSERT_TRUE(edited.InsertTextAt(0, 0, seed.c_str()));
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int lines = edited.GetLineCount();
        for (int ask = 0; ask < 5; ++ask)
            RunsOf(edited.GetLineColors((int)(rng() % (unsigned)lines)));
        ASSERT_NO_FATAL_FAILURE(EditAtRandom(edited, rng, pieces, lines, 3, 2, 3));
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

namespace {

// Plain typing, most of it, among the pieces that open, close and escape
// tags and break lines.
std::vector<const char*> WithTyping(const std::vector<const char*>& pieces)
{
    std::vector<const char*> all = pieces;
    for (const char* typed : {"x", "y", " ", "int", "42", ";", "(", ")", "ab", "q", "z z", "\n", "x\ny"})
        for (int i = 0; i < 3; ++i)
            all.push_back(typed);
    return all;
}

// Two views of one text: edits, many of them plain typing, near the top in
// the first view, while the second shows lines far below; after every step
// both views are painted and must show what a fresh model colours from the
// top down, and every tenth step every line must.
void CheckTwoViews(KRXEdit& edited, const char* language, const std::vector<const char*>& pieces)
{
    std::mt19937 rng(7);
    const std::vector<const char*> all = WithTyping(pieces);
    const int pieceCount = (int)pieces.size();
    std::string seed;
    for (int i = 0; i < 1500; ++i)
        seed += pieces[rng() % pieceCount];
    ASSERT_TRUE(edited.InsertTextAt(0, 0, seed.c_str()));
    const int kViewLines = 20;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        ASSERT_NO_FATAL_FAILURE(EditAtRandom(edited, rng, all, std::min(edited.GetLineCount(), kViewLines), 4, 1, 2));
        const std::vector<Runs> expected = ColouredFromScratch(TextOf(edited), language);
        ASSERT_EQ((int)expected.size(), edited.GetLineCount());
        const int count = (int)expected.size();
        std::vector<int> painted;
        for (int l = 0; l < std::min(count, kViewLines); ++l)
            painted.push_back(l);
        for (int l = std::max(0, count - 2 * kViewLines); l < count - kViewLines; ++l)
            painted.push_back(l);
        if (step % 10 == 9) {
            painted.resize((size_t)count);
            for (int l = 0; l < count; ++l)
                painted[(size_t)l] = l;
            std::shuffle(painted.begin(), painted.end(), rng);
        }
        for (int l : painted)
            ASSERT_EQ(expected[(size_t)l], RunsOf(edited.GetLineColors(l))) << "line " << l << ": " << TextOf(edited);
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
        CheckTwoViews(*edited, c.language, c.pieces);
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
