// Moving the caret with the keyboard (keys go through the controller's
// accelerator table), extending the selection with Shift, and words.
#include "controller_input.h"

#include <editor_resource.h>

namespace edit_test {
namespace {

// Each test loads a known text, opens a focused window on it, sends keys or calls the controller
// directly, and compares the caret, selection, view or returned word with exact positions.
// Positions are zero-based line and column pairs, and a column equal to the line's length is the
// place after its last character. Key presses build on each other: a press starts from the caret,
// anchor and remembered x that the ones before it left, so inserting or reordering one shifts the
// expectations after it. The last tests on words and neighbouring positions query the controller
// without moving the caret.
class MovementTest : public InputTest
{
protected:
    CString WordAround(EditWnd& window, int line, int column, int* start, int* end)
    {
        CString word;
        // The controller's return value is dropped, so a caller learns that there is no word only
        // from an empty string and from what start and end hold.
        Controller(window)->GetWordAround(&word, line, column, start, end);
        return word;
    }
};

TEST_F(MovementTest, VerticalMovesReturnToTheRememberedX)
{
    SetText("0123456789abc\n\n0123456789xyz\nab");
    EditWnd& window = OpenFocused();
    PlaceCaret(window, 0, 10);
    PressKey(window, VK_DOWN);
    EXPECT_EQ(KRXEditLineCol(1, 0), Caret(window));
    PressKey(window, VK_DOWN);
    EXPECT_EQ(KRXEditLineCol(2, 10), Caret(window));
    PressKey(window, VK_DOWN);
    EXPECT_EQ(KRXEditLineCol(3, 2), Caret(window));
    PressKey(window, VK_UP);
    EXPECT_EQ(KRXEditLineCol(2, 10), Caret(window));
    // A horizontal move sets a new x.
    PressKey(window, VK_LEFT);
    PressKey(window, VK_UP);
    PressKey(window, VK_UP);
    // Left moved from column 10 to 9 and made that the x to return to. The two Ups pass the empty
    // line and arrive at 9, not at the earlier 10.
    EXPECT_EQ(KRXEditLineCol(0, 9), Caret(window));
    PressKey(window, VK_UP);
    EXPECT_EQ(KRXEditLineCol(0, 9), Caret(window));
}

TEST_F(MovementTest, HomeGoesToTheFirstNonBlankThenToColumnZero)
{
    SetText("    abc\n      ");
    EditWnd& window = OpenFocused();
    PlaceCaret(window, 0, 7);
    PressKey(window, VK_HOME);
    EXPECT_EQ(KRXEditLineCol(0, 4), Caret(window));
    PressKey(window, VK_HOME);
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(window));
    PressKey(window, VK_HOME);
    // Home toggles: from column 0 it goes forward to the first non-blank, column 4, so a third
    // press undoes the second.
    EXPECT_EQ(KRXEditLineCol(0, 4), Caret(window));
    PressKey(window, VK_END);
    EXPECT_EQ(KRXEditLineCol(0, 7), Caret(window));
    // A line of blanks has only column 0.
    PlaceCaret(window, 1, 6);
    PressKey(window, VK_HOME);
    EXPECT_EQ(KRXEditLineCol(1, 0), Caret(window));
    PressKey(window, VK_HOME);
    EXPECT_EQ(KRXEditLineCol(1, 0), Caret(window));
}

TEST_F(MovementTest, ThereIsNothingBeyondTheEndsOfTheText)
{
    SetText("ab\ncd");
    EditWnd& window = OpenFocused();
    PressKey(window, VK_LEFT);
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(window));
    // Ctrl+End puts the caret after the last character, (1, 2), from where both Right and Down
    // must leave it in place.
    PressKey(window, VK_END, {VK_CONTROL});
    EXPECT_EQ(KRXEditLineCol(1, 2), Caret(window));
    PressKey(window, VK_RIGHT);
    EXPECT_EQ(KRXEditLineCol(1, 2), Caret(window));
    PressKey(window, VK_DOWN);
    EXPECT_EQ(KRXEditLineCol(1, 2), Caret(window));
    PressKey(window, VK_HOME, {VK_CONTROL});
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(window));
    // Across a line break in both directions.
    PressKey(window, VK_END);
    PressKey(window, VK_RIGHT);
    EXPECT_EQ(KRXEditLineCol(1, 0), Caret(window));
    PressKey(window, VK_LEFT);
    EXPECT_EQ(KRXEditLineCol(0, 2), Caret(window));
}

TEST_F(MovementTest, TheCaretPassesACrInsideALine)
{
    SetBytes("a\rb\nc");
    EditWnd& window = OpenFocused();
    for (int column = 1; column <= 3; ++column) {
        PressKey(window, VK_RIGHT);
        EXPECT_EQ(KRXEditLineCol(0, column), Caret(window));
    }
    // The fourth Right steps over the LF in one move, and Left comes back to column 3, after b.
    PressKey(window, VK_RIGHT);
    EXPECT_EQ(KRXEditLineCol(1, 0), Caret(window));
    PressKey(window, VK_LEFT);
    EXPECT_EQ(KRXEditLineCol(0, 3), Caret(window));
    // Each byte takes a cell of its own: a click on b's cell and one right
    // of the text find the columns the keys reached.
    KRXEditController* controller = Controller(window);
    POINT x1, x2, x3;
    KRXEditLineCol p1(0, 1), p2(0, 2), p3(0, 3);
    controller->PositionToPoint(&x1, &p1);
    controller->PositionToPoint(&x2, &p2);
    controller->PositionToPoint(&x3, &p3);
    // Strictly growing x values show that the CR has a width of its own. With a width of zero,
    // columns 1 and 2 would share a point and a click could not tell them apart.
    EXPECT_LT(x1.x, x2.x);
    EXPECT_LT(x2.x, x3.x);
    PlaceCaret(window, 0, 2);
    EXPECT_EQ(KRXEditLineCol(0, 2), Caret(window));
    // Five character widths beyond the end of the text still give the line's last column, 3.
    Click(window, CPoint(PointAt(window, 0, 3).x + 5 * CharWidth(), PointAt(window, 0, 3).y));
    EXPECT_EQ(KRXEditLineCol(0, 3), Caret(window));
}

TEST_F(MovementTest, EndReachesAllTheTextOfALineOfCrs)
{
    SetBytes("one\rtwo\rthree");
    EditWnd& window = OpenFocused();
    PressKey(window, VK_END);
    // Three, one, three, one and five bytes make 13 columns, the two CRs included. Stopping at the
    // first CR would give 3.
    EXPECT_EQ(KRXEditLineCol(0, 13), Caret(window));
    PressKey(window, VK_HOME, {VK_CONTROL});
    PressKey(window, VK_END, {VK_CONTROL});
    EXPECT_EQ(KRXEditLineCol(0, 13), Caret(window));
}

TEST_F(MovementTest, PagesMoveTheCaretAndTheView)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "line " + std::to_string(i) + "\n";
    text += "end";
    SetText(text);
    EditWnd& window = OpenFocused(400, 10 * LineHeight());
    PressKey(window, VK_NEXT);
    // In a window opened ten line heights tall a page is nine lines: the caret goes 0, 9, 18 and
    // back to 9, and the view's first line moves with it on the first press.
    EXPECT_EQ(9, Caret(window).line);
    EXPECT_EQ(9, Controller(window)->GetFirstVisibleLine());
    PressKey(window, VK_NEXT);
    EXPECT_EQ(18, Caret(window).line);
    PressKey(window, VK_PRIOR);
    EXPECT_EQ(9, Caret(window).line);
    PressKey(window, VK_END, {VK_CONTROL});
    // The end position is read back rather than written out, since the point is only that Page
    // Down leaves it unchanged.
    const KRXEditLineCol end = Caret(window);
    PressKey(window, VK_NEXT);
    EXPECT_EQ(end, Caret(window));

    // A text shorter than a page: to its last line.
    SetText("a\nb\nc");
    PressKey(window, VK_NEXT);
    EXPECT_EQ(2, Caret(window).line);
}

TEST_F(MovementTest, ShiftMovesExtendAndShrinkTheSelectionFromItsAnchor)
{
    SetText("abcdefgh\nijkl");
    EditWnd& window = OpenFocused();
    PlaceCaret(window, 0, 4);
    PressKey(window, VK_RIGHT, {VK_SHIFT});
    PressKey(window, VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(KRXEditLineColPair(0, 4, 0, 6), Selection(window));
    PressKey(window, VK_LEFT, {VK_SHIFT});
    PressKey(window, VK_LEFT, {VK_SHIFT});
    // Two steps right and two back bring the caret onto the anchor at column 4, and an empty range
    // counts as no selection.
    EXPECT_FALSE(HasSelection(window));
    PressKey(window, VK_LEFT, {VK_SHIFT});
    // The caret has crossed to the left of the anchor. The pair is still given in text order, so
    // the caret is now its start, and the next line checks the caret separately.
    EXPECT_EQ(KRXEditLineColPair(0, 3, 0, 4), Selection(window));
    EXPECT_EQ(KRXEditLineCol(0, 3), Caret(window));
    PressKey(window, VK_DOWN, {VK_SHIFT});
    // The anchor is still (0, 4) after the crossing, so moving down from column 3 makes the caret
    // the end of the range again.
    EXPECT_EQ(KRXEditLineColPair(0, 4, 1, 3), Selection(window));
    PressKey(window, VK_END, {VK_SHIFT});
    EXPECT_EQ(KRXEditLineColPair(0, 4, 1, 4), Selection(window));
    PressKey(window, VK_HOME, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(KRXEditLineColPair(0, 0, 0, 4), Selection(window));
    // A plain move collapses the selection.
    PressKey(window, VK_RIGHT);
    EXPECT_FALSE(HasSelection(window));
    // The plain Right moves one column on from the caret at (0, 0); it does not jump to the far
    // end of the selection at column 4.
    EXPECT_EQ(KRXEditLineCol(0, 1), Caret(window));
}

TEST_F(MovementTest, CtrlArrowsStopAtWordStarts)
{
    SetText("abc   def\n  ghi(jk)\n\nxyz  ");
    EditWnd& window = OpenFocused();
    // The two directions are not mirror images. Going right, the caret stops at the end of a line,
    // (0, 9) or (1, 9), before it enters the next one and skips that line's leading blanks. Going
    // left from column 0 it passes over the line end straight to the start of the last run, (1,
    // 8), and it does stop before leading blanks, at (1, 0).
    struct Step {
        UINT key;
        KRXEditLineCol expected;
    } steps[] = {
        {VK_RIGHT, {0, 6}},
        {VK_RIGHT, {0, 9}},
        {VK_RIGHT, {1, 2}},
        {VK_RIGHT, {1, 5}},
        {VK_RIGHT, {1, 6}},
        {VK_RIGHT, {1, 8}},
        {VK_RIGHT, {1, 9}},
        {VK_RIGHT, {2, 0}},
        {VK_RIGHT, {3, 0}},
        {VK_RIGHT, {3, 5}},
        {VK_RIGHT, {3, 5}},
        {VK_LEFT, {3, 0}},
        // Column 0: to the last run of the line before (column 0 of an
        // empty one).
        {VK_LEFT, {2, 0}},
        {VK_LEFT, {1, 8}},
        {VK_LEFT, {1, 6}},
        {VK_LEFT, {1, 5}},
        {VK_LEFT, {1, 2}},
        {VK_LEFT, {1, 0}},
        {VK_LEFT, {0, 6}},
        {VK_LEFT, {0, 0}},
        {VK_LEFT, {0, 0}},
    };
    int i = 0;
    // The steps form one walk through the text, each starting where the last ended, so after a
    // first failure the later ones may fail as well.
    for (const Step& step : steps) {
        PressKey(window, step.key, {VK_CONTROL});
        EXPECT_EQ(step.expected, Caret(window)) << "step " << i;
        ++i;
    }
}

TEST_F(MovementTest, CtrlShiftArrowsExtendByWords)
{
    SetText("abc   def ghi");
    EditWnd& window = OpenFocused();
    PressKey(window, VK_RIGHT, {VK_CONTROL, VK_SHIFT});
    PressKey(window, VK_RIGHT, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(KRXEditLineColPair(0, 0, 0, 10), Selection(window));
    PressKey(window, VK_LEFT, {VK_CONTROL, VK_SHIFT});
    // The caret goes from 0 to 6 to 10, and the step back returns it to 6, the start of def, while
    // the anchor stays at 0.
    EXPECT_EQ(KRXEditLineColPair(0, 0, 0, 6), Selection(window));
    PressKey(window, VK_LEFT);
    EXPECT_FALSE(HasSelection(window));
}

TEST_F(MovementTest, TheWordAroundAPosition)
{
    SetText("foo(bar) x\tq  z");
    EditWnd& window = OpenFocused();
    // The character to the right of the column decides, even when it is a tab, as at column 10. If
    // it is a space, the one to the left is taken, so column 8 gives the parenthesis. Column 13
    // has spaces on both sides and gives no word.
    struct Case {
        int column;
        const char* word;
        int start, end;
    } cases[] = {
        {1, "foo", 0, 3},
        {0, "foo", 0, 3},
        // Between a word and a parenthesis: the parenthesis.
        {3, "(", 3, 4},
        // Between a parenthesis and a word: the word.
        {4, "bar", 4, 7},
        {7, ")", 7, 8},
        {8, ")", 7, 8},
        {9, "x", 9, 10},
        {10, "\t", 10, 11},
        {11, "q", 11, 12},
        {13, "", -1, -1},
    };
    for (const Case& c : cases) {
        // Both are reset for each case, so bounds left from the case before cannot pass for a
        // result.
        int start = -1, end = -1;
        EXPECT_EQ(CString(c.word), WordAround(window, 0, c.column, &start, &end)) << "column " << c.column;
        EXPECT_EQ(c.start, start) << "column " << c.column;
        EXPECT_EQ(c.end, end) << "column " << c.column;
    }
}

TEST_F(MovementTest, WordsBeforeAndAfterAPosition)
{
    SetText("ab  cd\nef");
    EditWnd& window = OpenFocused();
    KRXEditController* controller = Controller(window);
    CString word;
    int line = -1, column = -1;
    // The flag picks the direction: TRUE reads the run after the position, FALSE the one before
    // it. Line and column receive the far end of that run. A failed call stops the test, as the
    // checks below read these outputs.
    ASSERT_TRUE(controller->GetWordAt(&word, 0, 2, TRUE, &line, &column));
    EXPECT_EQ(CString("  "), word);
    EXPECT_EQ(KRXEditLineCol(0, 4), KRXEditLineCol(line, column));
    ASSERT_TRUE(controller->GetWordAt(&word, 0, 6, TRUE, &line, &column));
    EXPECT_EQ(CString("\r\n"), word);
    EXPECT_EQ(KRXEditLineCol(1, 0), KRXEditLineCol(line, column));
    ASSERT_TRUE(controller->GetWordAt(&word, 1, 0, FALSE, &line, &column));
    EXPECT_EQ(CString("\r\n"), word);
    EXPECT_EQ(KRXEditLineCol(0, 6), KRXEditLineCol(line, column));
    ASSERT_TRUE(controller->GetWordAt(&word, 0, 5, FALSE, &line, &column));
    // Going back from the middle of cd gives only the part before the position, not the whole
    // word.
    EXPECT_EQ(CString("c"), word);
    EXPECT_EQ(KRXEditLineCol(0, 4), KRXEditLineCol(line, column));
    // The end of the text and positions that do not exist.
    ASSERT_TRUE(controller->GetWordAt(&word, 1, 2, TRUE, &line, &column));
    EXPECT_TRUE(word.IsEmpty());
    EXPECT_EQ(KRXEditLineCol(1, 2), KRXEditLineCol(line, column));
    // The end of the text is a valid position with an empty word, but one column further, or a
    // line past the last, makes the call fail.
    EXPECT_FALSE(controller->GetWordAt(&word, 1, 3, TRUE, &line, &column));
    EXPECT_FALSE(controller->GetWordAt(&word, 2, 0, FALSE, &line, &column));
}

TEST_F(MovementTest, NeighbourPositions)
{
    SetText("abc\n\nxyz");
    EditWnd& window = OpenFocused();
    KRXEditController* controller = Controller(window);
    EXPECT_EQ(KRXEditLineCol(0, 0), controller->PrevPosition(KRXEditLineCol(0, 0)));
    EXPECT_EQ(KRXEditLineCol(1, 0), controller->PrevPosition(KRXEditLineCol(2, 0)));
    EXPECT_EQ(KRXEditLineCol(0, 3), controller->PrevPosition(KRXEditLineCol(1, 0)));
    EXPECT_EQ(KRXEditLineCol(1, 0), controller->NextPosition(KRXEditLineCol(0, 3)));
    EXPECT_EQ(KRXEditLineCol(2, 3), controller->NextPosition(KRXEditLineCol(2, 3)));
    // Column 2 is clipped to the empty line's length.
    EXPECT_EQ(KRXEditLineCol(1, 0), controller->PositionBelow(KRXEditLineCol(0, 2)));
    EXPECT_EQ(KRXEditLineCol(2, 3), controller->PositionBelow(KRXEditLineCol(2, 3)));
    EXPECT_EQ(KRXEditLineCol(0, 0), controller->PositionAbove(KRXEditLineCol(0, 0)));
    EXPECT_EQ(KRXEditLineCol(1, 0), controller->PositionAbove(KRXEditLineCol(2, 2)));
    // With virtual space one column at a time beyond the end.
    Config()->SetVirtualWhitespace(TRUE);
    // Column 3 is the end of abc. Without virtual space the next position was (1, 0); now it stays
    // on the line, and even the end of the text is no limit.
    EXPECT_EQ(KRXEditLineCol(0, 4), controller->NextPosition(KRXEditLineCol(0, 3)));
    EXPECT_EQ(KRXEditLineCol(0, 5), controller->PrevPosition(KRXEditLineCol(0, 6)));
    EXPECT_EQ(KRXEditLineCol(2, 4), controller->NextPosition(KRXEditLineCol(2, 3)));
}

TEST_F(MovementTest, ShiftUpIntoVirtualSpaceGoesHome)
{
    SetText("  ab\n      xyz");
    Config()->SetVirtualWhitespace(TRUE);
    EditWnd& window = OpenFocused();
    PlaceCaret(window, 1, 9);
    PressKey(window, VK_UP, {VK_SHIFT});
    EXPECT_EQ(KRXEditLineCol(0, 2), Caret(window));
    EXPECT_EQ(KRXEditLineColPair(0, 2, 1, 9), Selection(window));
    // The plain move stays in virtual space.
    PressKey(window, VK_ESCAPE);
    PlaceCaret(window, 1, 9);
    PressKey(window, VK_UP);
    EXPECT_EQ(KRXEditLineCol(0, 9), Caret(window));
}

TEST_F(MovementTest, CtrlUpAndDownScrollWithoutMovingTheCaret)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "x\n";
    SetText(text);
    EditWnd& window = OpenFocused(200, 5 * LineHeight());
    PressKey(window, VK_DOWN, {VK_CONTROL});
    EXPECT_EQ(1, Controller(window)->GetFirstVisibleLine());
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(window));
    PressKey(window, VK_UP, {VK_CONTROL});
    EXPECT_EQ(0, Controller(window)->GetFirstVisibleLine());
}

} // namespace
} // namespace edit_test
