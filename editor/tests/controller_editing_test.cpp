// The editing commands, through the keys that the accelerator table maps
// to them: Delete, Backspace, Enter, Tab, Shift+Tab, word and line
// deletion, case changes.
#include "controller_input.h"

#include <editor_resource.h>

namespace edit_test {
namespace {

// Runs the editing commands with fixed indent options, because the expected texts and columns
// depend on them.
class EditingTest : public InputTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, so that the options set below are the ones in force when a
        // test starts.
        InputTest::SetUp();
        // With stops at every fourth display column, a tab typed after one character reaches
        // column 4. A tab is still one character in a line, so caret columns and display columns
        // differ after it.
        Config()->SetTabSize(4);
        Config()->SetAutoIndent(TRUE);
        // Indents are made of tabs unless a test turns this option on itself.
        Config()->SetReplaceTabs(FALSE);
    }
};

TEST_F(EditingTest, DeleteJoinsLinesAndDoesNothingAtTheEndOfTheText)
{
    SetText("ab\ncd");
    EditWnd& window = OpenFocused();
    PlaceCaret(window, 0, 2);
    PressKey(window, VK_DELETE);
    EXPECT_EQ("abcd", Text());
    PressKey(window, VK_END);
    // Sends the command itself instead of the key. At the end of the text it changes nothing, and
    // the join above stays the only undo step.
    Command(window, ID_KRXEDIT_DELETE);
    EXPECT_EQ("abcd", Text());
    EXPECT_EQ(1, UndoSteps());
    PlaceCaret(window, 0, 1);
    PressKey(window, VK_DELETE);
    EXPECT_EQ("acd", Text());
}

TEST_F(EditingTest, DeleteAndBackspaceAtALineEndRemoveOnlyItsLineBreak)
{
    // A CR inside a line is text the user sees and keeps; the CR before
    // an LF goes with it.
    struct Case {
        const char* bytes;
        int line; // End is pressed on this line, Delete there and
                  // Backspace at the start of the next.
        KRXEditLineCol end;
        const char* joined;
    } cases[] = {
        {"a\rb\nc", 0, {0, 3}, "a\rbc"},
        {"ab\r\ncd", 0, {0, 2}, "abcd"},
        {"a\r\r\nc", 0, {0, 2}, "a\rc"},
        {"x\na\rb\rc\nd", 1, {1, 5}, "x\na\rb\rcd"},
    };
    SetText("");
    EditWnd& window = OpenFocused();
    for (size_t i = 0; i < sizeof cases / sizeof *cases; ++i) {
        const Case& c = cases[i];
        for (bool backspace : {false, true}) {
            SCOPED_TRACE(testing::Message() << "case " << i << (backspace ? ", Backspace" : ", Delete"));
            // Each pass joins two lines, so the bytes are put back before the next.
            SetBytes(c.bytes);
            PlaceCaret(window, c.line, 0);
            // Column 0 serves both keys: Down leads from it to the start of the next line, where
            // Backspace joins, and End leads to the line's end.
            if (backspace) {
                PressKey(window, VK_DOWN);
                PressKey(window, VK_BACK);
            } else {
                PressKey(window, VK_END);
                EXPECT_EQ(c.end, Caret(window));
                PressKey(window, VK_DELETE);
            }
            EXPECT_EQ(c.joined, Text());
            EXPECT_EQ(c.end, Caret(window));
        }
    }
}

TEST_F(EditingTest, DeleteInVirtualSpaceFillsItThenJoins)
{
    Config()->SetVirtualWhitespace(TRUE);
    SetText("ab\ncd");
    EditWnd& window = OpenFocused();
    // The line has two characters, so a click at column 5 puts the caret three columns past its
    // end.
    Click(window, PointAt(window, 0, 5));
    ASSERT_EQ(KRXEditLineCol(0, 5), Caret(window));
    PressKey(window, VK_DELETE);
    // A tab to display column 4 and a space to 5, then the next line.
    EXPECT_EQ("ab\t cd", Text());
    // Two letters, a tab and a space make column 4, although the display column is 5.
    EXPECT_EQ(KRXEditLineCol(0, 4), Caret(window));
}

TEST_F(EditingTest, BackspaceDeletesBeforeTheCaretAndJoinsAtColumnZero)
{
    SetText("ab\ncd");
    EditWnd& window = OpenFocused();
    PlaceCaret(window, 1, 1);
    PressKey(window, VK_BACK);
    EXPECT_EQ(Lf("ab\r\nd"), Lf(Text()));
    PressKey(window, VK_BACK);
    EXPECT_EQ("abd", Text());
    EXPECT_EQ(KRXEditLineCol(0, 2), Caret(window));
    PressKey(window, VK_HOME, {VK_CONTROL});
    // At the very start of the text there is nothing before the caret, and the text stays as it
    // is.
    PressKey(window, VK_BACK);
    EXPECT_EQ("abd", Text());
    // A selection goes as a whole.
    PressKey(window, VK_RIGHT, {VK_SHIFT});
    PressKey(window, VK_RIGHT, {VK_SHIFT});
    PressKey(window, VK_BACK);
    EXPECT_EQ("d", Text());
}

TEST_F(EditingTest, EnterKeepsTheIndent)
{
    struct Case {
        BOOL replaceTabs;
        const char* expected;
    } cases[] = {
        {FALSE, "\t  ab\r\n\t  cd"},
        {TRUE, "\t  ab\r\n      cd"},
    };
    SetText("");
    EditWnd& window = OpenFocused();
    for (const Case& c : cases) {
        Config()->SetReplaceTabs(c.replaceTabs);
        SetText("\t  abcd");
        // The caret stands between b and c. The indent of a tab and two spaces is six display
        // columns wide, so with ReplaceTabs on the new line gets six spaces, while the first line
        // keeps its tab.
        PlaceCaret(window, 0, 5);
        PressKey(window, VK_RETURN);
        EXPECT_EQ(Lf(c.expected), Lf(Text())) << "ReplaceTabs " << c.replaceTabs;
        // The caret stands before the two characters "cd", after an indent of three characters or
        // six, depending on the option.
        EXPECT_EQ(KRXEditLineCol(1, model.GetLineLength(1) - 2), Caret(window));
        EXPECT_EQ(1, UndoSteps());
    }
}

TEST_F(EditingTest, EnterAtTheEndLeavesTheIndentVirtualUntilTyped)
{
    SetText("    ab");
    EditWnd& window = OpenFocused();
    PressKey(window, VK_END);
    PressKey(window, VK_RETURN);
    EXPECT_EQ(Lf("    ab\r\n"), Lf(Text()));
    // The new line holds no characters yet; column 4 is only where the caret stands.
    EXPECT_EQ(KRXEditLineCol(1, 4), Caret(window));
    // Typing makes the indent real: its four columns become one tab before the x.
    Type(window, "x");
    EXPECT_EQ(Lf("    ab\r\n\tx"), Lf(Text()));

    // Backspace in the virtual indent goes back one tab stop.
    SetText("        ab");
    PressKey(window, VK_END);
    PressKey(window, VK_RETURN);
    ASSERT_EQ(KRXEditLineCol(1, 8), Caret(window));
    // From display column 8 the caret goes back to 4, and that remaining indent is written as one
    // tab, which puts the caret at column 1.
    PressKey(window, VK_BACK);
    EXPECT_EQ(Lf("        ab\r\n\t"), Lf(Text()));
    EXPECT_EQ(KRXEditLineCol(1, 1), Caret(window));
}

TEST_F(EditingTest, TabIndentsSelectedLinesThatAreNotBlankInOneStep)
{
    SetText("a\n\nb\nc");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectLines(0, 2);
    PressKey(window, VK_TAB);
    EXPECT_EQ(Lf("\ta\r\n\r\n\tb\r\nc"), Lf(Text()));
    EXPECT_EQ(1, UndoSteps());
    EXPECT_EQ(KRXEditLineCol(3, 0), Caret(window));
    EXPECT_EQ(KRXEditSelection::Lines, Controller(window)->GetSelectionMode());
    PressKey(window, VK_TAB, {VK_SHIFT});
    EXPECT_EQ(Lf("a\r\n\r\nb\r\nc"), Lf(Text()));
}

TEST_F(EditingTest, TabOnAStreamSelectionLeavesALineSelectedOnlyAtItsStart)
{
    SetText("l0\nl1\nl2\nl3\nl4\nl5\nl6");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(2, 1, 5, 0, KRXEditSelection::Stream);
    PressKey(window, VK_TAB);
    EXPECT_EQ(Lf("l0\r\nl1\r\n\tl2\r\n\tl3\r\n\tl4\r\nl5\r\nl6"), Lf(Text()));
}

TEST_F(EditingTest, TabInsertsOrMovesToTheNextStop)
{
    SetText("abcdefgh");
    EditWnd& window = OpenFocused();
    PlaceCaret(window, 0, 1);
    PressKey(window, VK_TAB);
    EXPECT_EQ("a\tbcdefgh", Text());
    EXPECT_EQ(KRXEditLineCol(0, 2), Caret(window));
    // In overwrite mode from display column 5 to 8, the text unchanged.
    PressKey(window, VK_INSERT);
    // After "a", the tab and "b", column 3 is display column 5. The next stop, 8, is three
    // characters on, at column 6.
    PlaceCaret(window, 0, 3);
    PressKey(window, VK_TAB);
    EXPECT_EQ("a\tbcdefgh", Text());
    EXPECT_EQ(KRXEditLineCol(0, 6), Caret(window));
    Config()->SetReplaceTabs(TRUE);
    // Back to insert mode. The caret is on the stop at display column 8, so a whole tab size of
    // four spaces goes in.
    PressKey(window, VK_INSERT);
    PressKey(window, VK_TAB);
    EXPECT_EQ("a\tbcde    fgh", Text());
}

TEST_F(EditingTest, ShiftTabRemovesOneIndentOrMovesBack)
{
    SetText("      six\n\ttab\n  \tmixed");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectLines(0, 2);
    PressKey(window, VK_TAB, {VK_SHIFT});
    // The first line loses four of its six spaces and the second its tab. The third loses the two
    // spaces before its tab, and the tab left behind still reaches column 4.
    EXPECT_EQ(Lf("  six\r\ntab\r\n\tmixed"), Lf(Text()));
    EXPECT_EQ(1, UndoSteps());

    // Without a selection the caret goes back to the previous tab stop,
    // and within the first stop Home runs.
    SetText("abcdefghij");
    PlaceCaret(window, 0, 6);
    PressKey(window, VK_TAB, {VK_SHIFT});
    EXPECT_EQ(KRXEditLineCol(0, 4), Caret(window));
    PressKey(window, VK_TAB, {VK_SHIFT});
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(window));
    SetText("  abcd");
    // Column 3 is within the first stop, and Home goes to the first character after the indent,
    // column 2, not to column 0.
    PlaceCaret(window, 0, 3);
    PressKey(window, VK_TAB, {VK_SHIFT});
    EXPECT_EQ(KRXEditLineCol(0, 2), Caret(window));
    EXPECT_EQ("  abcd", Text());
}

TEST_F(EditingTest, TabOnAColumnBlockIndentsItsLines)
{
    SetText("abcdef\nab\nabcdef");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 3, 2, 5, KRXEditSelection::Block);
    // The tab goes in at the block's left edge, column 3, and replaces nothing. The right edge
    // therefore moves from 5 to 6 while the anchor stays.
    PressKey(window, VK_TAB);
    // Line 1 is shorter than the block's left edge.
    EXPECT_EQ(Lf("abc\tdef\r\nab\r\nabc\tdef"), Lf(Text()));
    EXPECT_EQ(1, UndoSteps());
    EXPECT_EQ(KRXEditSelection::Block, Controller(window)->GetSelectionMode());
    KRXEditSelection& selection = Controller(window)->GetSelectionObject();
    EXPECT_EQ(KRXEditLineCol(0, 3), selection.GetAnchor());
    EXPECT_EQ(KRXEditLineCol(2, 6), selection.GetActiveEnd());
    // Shift+Tab leaves a block alone.
    PressKey(window, VK_TAB, {VK_SHIFT});
    EXPECT_EQ(Lf("abc\tdef\r\nab\r\nabc\tdef"), Lf(Text()));
}

TEST_F(EditingTest, WordDeletion)
{
    SetText("alpha   beta gamma");
    EditWnd& window = OpenFocused();
    PlaceCaret(window, 0, 8);
    // From the start of "beta", the word goes together with the space after it. Ctrl+Backspace
    // then takes "alpha" and the three spaces between it and the caret.
    PressKey(window, VK_DELETE, {VK_CONTROL});
    EXPECT_EQ("alpha   gamma", Text());
    PressKey(window, VK_BACK, {VK_CONTROL});
    EXPECT_EQ("gamma", Text());
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(window));
    EXPECT_EQ(2, UndoSteps());
}

TEST_F(EditingTest, LinesAreDeletedWhole)
{
    SetText("one\ntwo\nthree\nfour");
    EditWnd& window = OpenFocused();
    PlaceCaret(window, 1, 1);
    PressKey(window, 'L', {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(Lf("one\r\nthree\r\nfour"), Lf(Text()));
    // The selection now reaches from "three" into "four", and every line it touches is deleted.
    PressKey(window, VK_DOWN, {VK_SHIFT});
    PressKey(window, 'L', {VK_CONTROL, VK_SHIFT});
    // The last line goes without a line break.
    EXPECT_EQ("one\n", Lf(Text()));
}

TEST_F(EditingTest, CaseChangesKeepTheSelection)
{
    SetText("Hello World");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 2, 0, 8, KRXEditSelection::Stream);
    PressKey(window, 'U', {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ("HeLLO WOrld", Text());
    EXPECT_EQ(KRXEditLineColPair(0, 2, 0, 8), Selection(window));
    // No new selection is made: the W turns small only because columns 2 to 8 are still selected.
    PressKey(window, 'U', {VK_CONTROL});
    EXPECT_EQ("Hello world", Text());
    EXPECT_EQ(2, UndoSteps());
}

TEST_F(EditingTest, UpperCaseOfAColumnBlockKeepsItsShape)
{
    SetText("abcdef\nab\nabcdef");
    EditWnd& window = OpenFocused();
    // Dragged from the upper right to the lower left.
    KRXEditSelection& selection = Controller(window)->GetSelectionObject();
    selection.Set(KRXEditLineCol(0, 4), KRXEditLineCol(2, 1), KRXEditSelection::Block);
    PressKey(window, 'U', {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(Lf("aBCDef\r\naB\r\naBCDef"), Lf(Text()));
    // The corners keep their roles: the anchor is still the upper right one, not sorted to the
    // upper left.
    EXPECT_EQ(KRXEditLineCol(0, 4), selection.GetAnchor());
    EXPECT_EQ(KRXEditLineCol(2, 1), selection.GetActiveEnd());
    EXPECT_EQ(KRXEditSelection::Block, selection.GetMode());
    EXPECT_EQ(1, UndoSteps());
}

TEST_F(EditingTest, ReadOnlyTextRefusesEveryEdit)
{
    SetText("  ab\ncd");
    EditWnd& window = OpenFocused();
    // Between a and b, each of the keys below would have something to change if the text could be
    // edited.
    PlaceCaret(window, 0, 3);
    model.SetReadOnly(TRUE);
    const UINT keys[] = {VK_DELETE, VK_BACK, VK_RETURN, VK_TAB};
    for (UINT key : keys) {
        PressKey(window, key);
        PressKey(window, key, {VK_CONTROL});
    }
    PressKey(window, VK_TAB, {VK_SHIFT});
    PressKey(window, 'L', {VK_CONTROL, VK_SHIFT});
    PressKey(window, 'U', {VK_CONTROL});
    EXPECT_EQ(Lf("  ab\r\ncd"), Lf(Text()));
    // A refused edit leaves no empty undo step behind either.
    EXPECT_EQ(0, UndoSteps());
    // Overwrite is a mode, not an edit.
    PressKey(window, VK_INSERT);
    EXPECT_TRUE(model.GetOverwrite());
}

} // namespace
} // namespace edit_test
