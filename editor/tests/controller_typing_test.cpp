// Typing into an editor window: characters as WM_CHAR messages, then the
// text, the undo history, the caret and the selection.
#include "controller_input.h"

#include <KRXEditItemData.h>
#include <classlib_testkit.h>
#include <editor_resource.h>

namespace edit_test {
namespace {

class TypingTest : public InputTest
{
protected:
    // The text without its line breaks.
    std::string Joined()
    {
        std::string out;
        for (char c : Text())
            if (c != '\r' && c != '\n')
                out += c;
        return out;
    }
};

TEST_F(TypingTest, TypedRunsOfOneClassAreOneUndoStepEach)
{
    SetText("");
    EditWnd& window = OpenFocused();
    Type(window, "ab cd");
    EXPECT_EQ("ab cd", Text());
    EXPECT_EQ(KRXEditLineCol(0, 5), Caret(window));
    // ab, the space (the other class) and cd.
    EXPECT_EQ(3, UndoSteps());
    ASSERT_TRUE(Undo(window));
    EXPECT_EQ("ab ", Text());
    EXPECT_EQ(KRXEditLineCol(0, 3), Caret(window));
}

TEST_F(TypingTest, DelimitersAreOfTheSpaceClass)
{
    SetText("");
    EditWnd& window = OpenFocused();
    Type(window, "x (; y");
    // x, then " (; " as one run of the delimiter class, then y.
    EXPECT_EQ(3, UndoSteps());
}

TEST_F(TypingTest, TypingAfterASaveOrAMoveStartsANewStep)
{
    SetText("");
    EditWnd& window = OpenFocused();
    Type(window, "ab");
    model.SetModified(FALSE);
    Type(window, "c");
    EXPECT_EQ(2, UndoSteps());

    PressKey(window, VK_LEFT);
    Type(window, "d");
    EXPECT_EQ("abdc", Text());
    EXPECT_EQ(3, UndoSteps());
    ASSERT_TRUE(Undo(window));
    EXPECT_EQ("abc", Text());
}

TEST_F(TypingTest, ControlCharactersReadOnlyTextAndMouseSelectingAreIgnored)
{
    SetText("abc");
    EditWnd& window = OpenFocused();
    Type(window, std::string("\x01\x1f", 2));
    EXPECT_EQ("abc", Text());
    model.SetReadOnly(TRUE);
    Type(window, "x");
    EXPECT_EQ("abc", Text());
    model.SetReadOnly(FALSE);
    Press(window, PointAt(window, 0, 1));
    Type(window, "y");
    EXPECT_EQ("abc", Text());
    Release(window, PointAt(window, 0, 1));
    Type(window, "y");
    EXPECT_EQ("aybc", Text());
}

TEST_F(TypingTest, OverwriteReplacesTheNextCharacterAndInsertsAtTheLineEnd)
{
    SetText("abcd\nef");
    EditWnd& window = OpenFocused();
    PlaceCaret(window, 0, 1);
    PressKey(window, VK_INSERT);
    ASSERT_TRUE(model.GetOverwrite());
    Type(window, "xyz");
    EXPECT_EQ(Lf("axyz\r\nef"), Lf(Text()));
    Type(window, "Q");
    EXPECT_EQ(Lf("axyzQ\r\nef"), Lf(Text()));
    EXPECT_EQ(2, model.GetLineCount());
    // Every overwritten character is its own step.
    EXPECT_EQ(4, UndoSteps());
    ASSERT_TRUE(Undo(window));
    EXPECT_EQ(Lf("axyz\r\nef"), Lf(Text()));
    ASSERT_TRUE(Undo(window));
    EXPECT_EQ(Lf("axyd\r\nef"), Lf(Text()));
    PressKey(window, VK_INSERT);
    EXPECT_FALSE(model.GetOverwrite());
}

TEST_F(TypingTest, VirtualSpaceBeforeTheCaretBecomesTabsAndSpaces)
{
    struct Case {
        BOOL replaceTabs;
        const char* expected;
    } cases[] = {
        {FALSE, "abcdef\t  x"},
        {TRUE, "abcdef    x"},
    };
    SetText("");
    EditWnd& window = OpenFocused();
    for (const Case& c : cases) {
        SetText("abcdef");
        Config()->SetTabSize(4);
        Config()->SetReplaceTabs(c.replaceTabs);
        Config()->SetVirtualWhitespace(TRUE);
        // Four columns beyond the end of a line that ends at display column 6.
        Click(window, PointAt(window, 0, 10));
        ASSERT_EQ(KRXEditLineCol(0, 10), Caret(window));
        Type(window, "x");
        EXPECT_EQ(c.expected, Text()) << "ReplaceTabs " << c.replaceTabs;
        EXPECT_EQ(KRXEditLineCol(0, model.GetLineLength(0)), Caret(window));
    }
}

TEST_F(TypingTest, ALineTypedPastTheLongestLineIsBroken)
{
    const int longest = model.GetMaxLineLength();
    SetText(std::string(longest - 1, 'a'));
    EditWnd& window = OpenFocused();
    Command(window, ID_KRXEDIT_LINE_END);
    Type(window, "b");
    ASSERT_EQ(1, model.GetLineCount());
    EXPECT_EQ(longest, model.GetLineLength(0));
    Type(window, "c");
    ASSERT_EQ(2, model.GetLineCount());
    EXPECT_LE(model.ConvertColumn(model.GetLineLength(0), 0, 0), longest);
    EXPECT_EQ(std::string(longest - 1, 'a') + "bc", Joined());
    // The break is the model's own step, and the typing after it is new.
    Type(window, "d");
    EXPECT_EQ(std::string(longest - 1, 'a') + "bcd", Joined());
    EXPECT_EQ(KRXEditLineCol(1, model.GetLineLength(1)), Caret(window));
    const int steps = UndoSteps();
    ASSERT_TRUE(Undo(window));
    EXPECT_EQ(steps - 1, UndoSteps());
    EXPECT_EQ(std::string(longest - 1, 'a') + "bc", Joined());
}

TEST_F(TypingTest, TabsCountInTheLongestLine)
{
    // 511 tabs reach display column 2044 with tab size 4.
    Config()->SetTabSize(4);
    SetText(std::string(511, '\t'));
    EditWnd& window = OpenFocused();
    Command(window, ID_KRXEDIT_LINE_END);
    Type(window, "abcd");
    EXPECT_EQ(1, model.GetLineCount());
    Type(window, "e");
    EXPECT_EQ(2, model.GetLineCount());
}

TEST_F(TypingTest, TypingOverAColumnBlockReplacesItAsAStreamAtItsTopLeft)
{
    SetText("abcdef\nghijkl\nmnopqr");
    EditWnd& window = OpenFocused();
    // Dragged from the upper right to the lower left.
    Controller(window)->GetSelectionObject().Set(KRXEditLineCol(0, 4), KRXEditLineCol(2, 1),
                                                 KRXEditSelection::Block);
    Type(window, "X");
    EXPECT_EQ(Lf("aXef\r\ngkl\r\nmqr"), Lf(Text()));
    EXPECT_EQ(KRXEditLineCol(0, 2), Caret(window));
    EXPECT_EQ(1, UndoSteps());
}

TEST_F(TypingTest, TypingOverAStreamSelectionReplacesIt)
{
    SetText("hello world");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 6, 0, 11, KRXEditSelection::Stream);
    Type(window, "there");
    EXPECT_EQ("hello there", Text());
    EXPECT_FALSE(HasSelection(window));
    // The replacement, then the rest of the word typed.
    EXPECT_EQ(2, UndoSteps());
}

TEST_F(TypingTest, AColumnBlockInsertedAtTheLastLineAddsLines)
{
    SetText("abc\nxy");
    EditWnd& window = OpenFocused();
    Controller(window)->InsertColumnBlock(KRXEditLineCol(1, 1), "12\r\n34\r\n56\r\ntail");
    // Every piece at the x of column 1, with lines added for all but the
    // last; the text after the last break is not part of the block.
    EXPECT_EQ(Lf("abc\r\nx12y\r\n 34\r\n 56"), Lf(Text()));
    EXPECT_EQ(1, UndoSteps());
}

TEST_F(TypingTest, AColumnBlockKeepsItsXOverTabsAndShortLines)
{
    Config()->SetTabSize(4);
    SetText("abcdef\n\tx\nq");
    EditWnd& window = OpenFocused();
    Controller(window)->InsertColumnBlock(KRXEditLineCol(0, 5), "1\n2\n3\n");
    // Display column 5 on each line: the end of "\tx", and beyond the end
    // of "q", where a tab and a space reach it.
    EXPECT_EQ(Lf("abcde1f\r\n\tx2\r\nq\t 3"), Lf(Text()));
}

TEST_F(TypingTest, CompositionRecreatesTheCaretAndTypingGoesOn)
{
    SetText("ab");
    EditWnd& window = OpenFocused();
    PlaceCaret(window, 0, 1);
    window.SendMessage(WM_IME_STARTCOMPOSITION, 0, 0);
    window.SendMessage(WM_IME_ENDCOMPOSITION, 0, 0);
    Type(window, "x");
    EXPECT_EQ("axb", Text());
    EXPECT_EQ(PointAt(window, 0, 2).x - 2, CaretPos().x);
}

TEST_F(TypingTest, InsertedLinesAreMarkedChangedUntilTheCaretLeavesThem)
{
    SetText("one\ntwo");
    EditWnd& window = OpenFocused();
    Type(window, "x");
    krx::test::PumpPending();
    EXPECT_TRUE(model.TestLineBit(0, KRXEDIT_BIT_CHANGED));
    PressKey(window, VK_DOWN);
    krx::test::PumpPending();
    EXPECT_FALSE(model.TestLineBit(0, KRXEDIT_BIT_CHANGED));
}

} // namespace
} // namespace edit_test
