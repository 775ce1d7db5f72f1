// Column arithmetic, whitespace, and the longest line of 2048 display
// columns that the model keeps by breaking lines.
#include "textmodel_fixture.h"

#include <KRXEditCompositeCommand.h>
#include <editor_resource.h>

#include <random>

using namespace textmodel_test;

namespace {

class ColumnsTest : public ModelTest
{
protected:
    void TearDown() override
    {
        TestLanguage()->SetTabSize(4);
        TestLanguage()->SetReplaceTabs(0);
        ModelTest::TearDown();
    }
};

// The break columns of one line by the rule written out plainly: a line
// wider than 2048 display columns is broken at the byte column of display
// column 2048 (the start of a tab that crosses it), and the rest is the
// next line.
std::vector<size_t> ExpectedPieces(const std::string& line, int tabSize)
{
    std::vector<size_t> pieces;
    size_t start = 0;
    for (;;) {
        int display = 0;
        size_t at = start;
        while (at < line.size()) {
            const int width = line[at] == '\t' ? tabSize - display % tabSize : 1;
            if (display + width > 2048)
                break;
            display += width;
            ++at;
        }
        if (at == line.size()) {
            pieces.push_back(line.size() - start);
            return pieces;
        }
        pieces.push_back(at - start);
        start = at;
    }
}

std::vector<size_t> PiecesOf(KRXEdit& model)
{
    std::vector<size_t> pieces;
    for (int line = 0; line < model.GetLineCount(); ++line)
        pieces.push_back((size_t)model.GetLineLength(line));
    return pieces;
}

} // namespace

TEST_F(ColumnsTest, ConvertColumnExpandsTabs)
{
    SetText("a\tb\nplain");
    int out = -1;
    EXPECT_EQ(4, model.ConvertColumn(2, 0, 0));
    EXPECT_EQ(5, model.ConvertColumn(3, 0, 0));
    EXPECT_EQ(5, model.ConvertColumn(9, 0, 0)) << "cut at the line end";
    EXPECT_EQ(1, model.ConvertColumn(2, 1, 0, &out));
    EXPECT_EQ(1, out) << "inside the tab's expansion";
    out = -1;
    EXPECT_EQ(2, model.ConvertColumn(4, 1, 0, &out));
    EXPECT_EQ(-1, out) << "left alone";
    EXPECT_EQ(3, model.ConvertColumn(9, 1, 0, &out));
    EXPECT_EQ(5, out);
    EXPECT_EQ(7, model.ConvertColumn(7, 0, 1));
    EXPECT_EQ(5, model.ConvertColumn(7, 1, 1, &out));
    EXPECT_EQ(5, out);
    EXPECT_EQ(5, model.ConvertColumn(9, 1, 5, &out)) << "a line beyond is the last line";
    EXPECT_EQ(4, model.ConvertColumnInText(2, 0, "a\tb"));
}

TEST_F(ColumnsTest, WhitespaceOfAWidth)
{
    SetText("ab");
    CString out;
    EXPECT_STREQ("\t\t", *model.BuildWhitespace(&out, 6, KRXEditLineCol(0, 2), FALSE));
    EXPECT_STREQ(" ", *model.BuildWhitespace(&out, 1, KRXEditLineCol(0, 2), FALSE));
    EXPECT_STREQ("\t ", *model.BuildWhitespace(&out, 3, KRXEditLineCol(0, 2), FALSE));
    EXPECT_STREQ("", *model.BuildWhitespace(&out, 0, KRXEditLineCol(0, 2), FALSE));
    TestLanguage()->SetReplaceTabs(1);
    EXPECT_STREQ("      ", *model.BuildWhitespace(&out, 6, KRXEditLineCol(0, 2), TRUE));
    EXPECT_STREQ("\t\t", *model.BuildWhitespace(&out, 6, KRXEditLineCol(0, 2), FALSE));
    EXPECT_EQ(2, model.GetTabWidthAt(KRXEditLineCol(0, 2)));
    ASSERT_TRUE(model.GetTabString(0, 1));
    EXPECT_EQ("a   b", TextOf(model));
    TestLanguage()->SetReplaceTabs(0);
    ASSERT_TRUE(model.GetTabString(0, 0));
    EXPECT_EQ("\ta   b", TextOf(model));
}

TEST_F(ColumnsTest, BlankLinesAndIndents)
{
    SetText("\n\t\t\t\n  x\n   ");
    EXPECT_TRUE(model.IsBlankLine(0));
    EXPECT_TRUE(model.IsBlankLine(1));
    EXPECT_FALSE(model.IsBlankLine(2));
    EXPECT_TRUE(model.IsBlankLine(9));
    EXPECT_EQ(2, model.GetIndent(2));
    EXPECT_EQ(3, model.GetIndent(3));
    EXPECT_EQ(0, model.GetIndent(9));
    EXPECT_TRUE(model.IsValidPosition(2, 3, FALSE));
    EXPECT_FALSE(model.IsValidPosition(2, 4, FALSE));
    EXPECT_TRUE(model.IsValidPosition(9, 9, TRUE));
    EXPECT_EQ(2048, model.GetMaxLineLength());
}

TEST_F(ColumnsTest, PastedLongLineIsBrokenInOneCommand)
{
    ASSERT_TRUE(model.InsertTextAt(0, 0, std::string(3000, 'p').c_str()));
    EXPECT_EQ((std::vector<size_t>{2048, 952}), PiecesOf(model));
    ASSERT_EQ((UINT)EDITMSG_COMMAND, observer.notes.back().type);
    EXPECT_TRUE(observer.notes.back().range == KRXEditLineColPair(0, 0, 1, 952));
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ("", TextOf(model));
    ASSERT_TRUE(model.Redo());
    EXPECT_EQ(std::string(2048, 'p') + "\r\n" + std::string(952, 'p'), TextOf(model));
}

TEST_F(ColumnsTest, InsertionBreaksRightAfterItselfWhenItFits)
{
    SetText(std::string(1000, 'a'));
    KRXEditLineColPair range(0, 500, 0, 0);
    ASSERT_TRUE(model.InsertText(&range, std::string(1500, 'b').c_str()));
    EXPECT_EQ((std::vector<size_t>{2000, 500}), PiecesOf(model));
    EXPECT_TRUE(range == KRXEditLineColPair(0, 500, 1, 0));
}

TEST_F(ColumnsTest, JoiningTwoLongLinesKeepsABreakInOneUndoStep)
{
    const std::string original = std::string(1500, 'x') + "\n" + std::string(1500, 'y');
    SetText(original);
    ASSERT_TRUE(model.DeleteText(0, 1500, 1, 0));
    EXPECT_EQ((std::vector<size_t>{1500, 1500}), PiecesOf(model));
    auto* group = dynamic_cast<KRXEditCompositeCommand*>(model.GetLastCommand());
    ASSERT_NE(nullptr, group);
    EXPECT_EQ(2, group->GetCount());
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(original, TextOf(model));
}

TEST_F(ColumnsTest, WrapLongLinesOnlyWhenAsked)
{
    SetText("short\nlines");
    EXPECT_FALSE(model.WrapLongLines(FALSE, 0));
    EXPECT_FALSE(model.WrapLongLines(TRUE, 0));
    EXPECT_FALSE(model.WrapLongLines(TRUE, 1, 0));
    // A larger tab size makes a line of tabs too wide.
    SetText(std::string(500, '\t') + "\nend");
    TestLanguage()->SetTabSize(8);
    EXPECT_TRUE(model.WrapLongLines(FALSE, 0));
    EXPECT_EQ(2, model.GetLineCount()) << "only asked";
    observer.notes.clear();
    EXPECT_TRUE(model.WrapLongLines(TRUE, 0));
    EXPECT_EQ((std::vector<size_t>{256, 244, 3}), PiecesOf(model));
    EXPECT_TRUE(model.IsModified());
    EXPECT_FALSE(model.CanUndo());
    EXPECT_EQ(0u, observer.notes.back().type);
}

TEST_F(ColumnsTest, InsertionEndingAtALineStartStillEnds)
{
    // After the tab size grows, a line is too wide before anything is
    // inserted; a break at the start of that line would make no progress.
    SetText(std::string(500, '\t'));
    TestLanguage()->SetTabSize(8);
    ASSERT_TRUE(model.InsertTextAt(0, 0, "x\n"));
    EXPECT_EQ((std::vector<size_t>{1, 256, 244}), PiecesOf(model));
}

TEST_F(ColumnsTest, BreaksFollowTheRuleOnRandomLines)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::string line;
        const int length = 500 + (int)(rng() % 6000);
        for (int i = 0; i < length; ++i)
            line += rng() % 5 == 0 ? '\t' : 'a' + (char)(rng() % 26);
        const int tabSize = 1 + (int)(rng() % 9);
        TestLanguage()->SetTabSize(tabSize);
        const std::vector<size_t> expected = ExpectedPieces(line, tabSize);

        ASSERT_TRUE(model.InitNew());
        ASSERT_TRUE(model.InsertTextAt(0, 0, line.c_str()));
        EXPECT_EQ(expected, PiecesOf(model)) << "inserted";

        WriteFile("random-line.txt", line);
        ASSERT_TRUE(model.Open("random-line.txt"));
        EXPECT_EQ(expected, PiecesOf(model)) << "opened";
    }
}

TEST_F(ColumnsTest, EveryWideLineOfAPasteIsBrokenWhereverItStands)
{
    // Lines of tabs and letters around the limit of 2048 display columns,
    // pasted as one text between the halves of a line: the first line of
    // the paste joins the text before it, the line after the paste the text
    // after it.
    std::mt19937 rng(8);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int tabSize = 1 + (int)(rng() % 8);
        TestLanguage()->SetTabSize(tabSize);
        auto randomLine = [&](bool tabs) {
            std::string line;
            const int length = rng() % 3 == 0 ? (int)(rng() % 40) : 400 + (int)(rng() % 2400);
            for (int i = 0; i < length; ++i)
                line += tabs && rng() % 3 == 0 ? '\t' : 'a' + (char)(rng() % 26);
            return line;
        };
        const std::string head = randomLine(false).substr(0, 1200), tail = randomLine(false).substr(0, 1200);
        std::vector<std::string> pasted(1 + rng() % 6);
        std::string text;
        for (std::string& line : pasted) {
            line = randomLine(rng() % 2 == 0);
            text += line + "\n";
        }
        const size_t split = head.size() / 2;
        // The text as it stands after the paste, line by line.
        std::vector<std::string> lines(pasted);
        lines.front() = head.substr(0, split) + lines.front();
        lines.push_back(head.substr(split));
        lines.push_back(tail);
        std::vector<size_t> expected;
        for (const std::string& line : lines)
            for (size_t piece : ExpectedPieces(line, tabSize))
                expected.push_back(piece);

        SetText(head + "\n" + tail);
        ASSERT_TRUE(model.InsertTextAt(0, (int)split, text.c_str()));
        EXPECT_EQ(expected, PiecesOf(model));
        ASSERT_TRUE(model.Undo());
        EXPECT_EQ(head + "\n" + tail, TextOf(model));
        ASSERT_TRUE(model.Redo());
        EXPECT_EQ(expected, PiecesOf(model)) << "redone";
    }
}

TEST_F(ColumnsTest, PastedLineOfMegabytesIsBrokenEverywhere)
{
    SetText("before\nafter");
    const std::string big(2 * 1024 * 1024, 'm');
    KRXEditLineColPair range(1, 2, 0, 0);
    ASSERT_TRUE(model.InsertText(&range, big.c_str()));
    const int pieces = (2 + (int)big.size() + 3 + 2047) / 2048;
    ASSERT_EQ(1 + pieces, model.GetLineCount());
    for (int line = 1; line < pieces; ++line)
        ASSERT_EQ(2048, model.GetLineLength(line));
    EXPECT_EQ(2 + (int)big.size() + 3 - 2048 * (pieces - 1), model.GetLineLength(pieces));
    EXPECT_TRUE(range.end == KRXEditLineCol(pieces, model.GetLineLength(pieces) - 3));
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ("before\nafter", TextOf(model));
}

namespace {

// An edit that makes the CR ending a line exactly as wide as the longest
// line an ordinary byte: the text before, the edit, and the text after.
struct CrEdit
{
    const char* name;
    std::string before;
    bool insert; // else a deletion up to (deleteTo)
    KRXEditLineCol at;
    const char* text;
    KRXEditLineCol deleteTo;
    std::string after;
};

const std::string kFull(2048, 'a');

// The text with each line of 2048 letters shown short, for messages.
std::string Short(std::string text)
{
    for (size_t at = text.find(kFull); at != std::string::npos; at = text.find(kFull))
        text.replace(at, kFull.size(), "<2048 a>");
    return text;
}

} // namespace

TEST_F(ColumnsTest, BreakBeforeACrThatBecameOrdinaryIsUndoneWithTheEdit)
{
    const CrEdit edits[] = {
        {"x between CR and LF", kFull + "\r\nint b;\n// c", true, {0, 2049}, "x", {},
         kFull + "\r\n\rx\nint b;\n// c"},
        {"only the LF deleted", kFull + "\r\nint b;\n// c", false, {0, 2049}, nullptr, {1, 0},
         kFull + "\r\n\r\r\nint b;\n// c"},
        {"appended after a CR ending the text", "int a;\n" + kFull + "\r", true, {1, 2049}, "x", {},
         "int a;\n" + kFull + "\r\n\rx"},
    };
    for (const CrEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        SetText(edit.before);
        for (int line = 0; line < model.GetLineCount(); ++line)
            model.GetLineColors(line);
        if (edit.insert)
            ASSERT_TRUE(model.InsertTextAt(edit.at.line, edit.at.column, edit.text));
        else
            ASSERT_TRUE(model.DeleteText(edit.at.line, edit.at.column, edit.deleteTo.line, edit.deleteTo.column));
        EXPECT_EQ(Short(edit.after), Short(TextOf(model)));
        for (int line = 0; line < model.GetLineCount(); ++line)
            EXPECT_LE(model.ConvertColumn(model.GetLineLength(line), 0, line), 2048) << "line " << line;
        // The colours of every line are those of the text coloured afresh:
        // the lines below moved in the colour cache with the break.
        KRXEdit fresh;
        ASSERT_TRUE(fresh.InitNewWithLanguage(kLanguage));
        ASSERT_TRUE(fresh.InsertTextAt(0, 0, edit.after.c_str()));
        ASSERT_EQ(fresh.GetLineCount(), model.GetLineCount());
        for (int line = 0; line < model.GetLineCount(); ++line)
            EXPECT_EQ(RunsOf(fresh.GetLineColors(line)), RunsOf(model.GetLineColors(line))) << "line " << line;
        // One undo gives the text back exactly, a redo the edit again, and
        // an edit logged before them still finds its text where it was.
        ASSERT_TRUE(model.Undo());
        EXPECT_EQ(Short(edit.before), Short(TextOf(model)));
        ASSERT_TRUE(model.Redo());
        EXPECT_EQ(Short(edit.after), Short(TextOf(model)));
    }
}

TEST_F(ColumnsTest, EarlierEditsUndoWhereTheyWereAfterABreakBeforeACr)
{
    SetText(kFull + "\r\ntail");
    ASSERT_TRUE(model.InsertTextAt(1, 4, "!"));
    ASSERT_TRUE(model.InsertTextAt(0, 2049, "x"));
    ASSERT_TRUE(model.Undo());
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(Short(kFull + "\r\ntail"), Short(TextOf(model)));
}
