// Drops onto editor windows (drop_test_fixture.h).
#include "drop_test_fixture.h"

#include <afxole.h>
#include <classlib_testkit.h>
#include <test_files.h>
#include <editor_resource.h>

namespace edit_test {
namespace {

TEST_F(DragDropTest, TextFromAnotherProgramIsInsertedSelectedWithASolidCaret)
{
    SetText("hello world");
    EditWnd& window = Open();
    // With no modifier key the drop is a move, even for text from elsewhere. The four characters
    // of "big " go in at column 6, so the selection runs from 6 to 10 and the caret stands at its
    // end.
    EXPECT_EQ(DROPEFFECT_MOVE, DropAt(window, Offer("big "), PointAt(window, 0, 6)));
    EXPECT_EQ("hello big world", Text());
    EXPECT_EQ(KRXEditLineColPair(0, 6, 0, 10), Selection(window));
    EXPECT_EQ(KRXEditLineCol(0, 10), Caret(window));
    EXPECT_EQ(PointAt(window, 0, 10).x - 2, CaretPos().x);
    EXPECT_EQ(1, UndoSteps());
    EXPECT_EQ(nullptr, model.m_pDragSource);
}

// In a text of CR line ends (a file with CRs and no LF) the dropped text's
// CR LF and LF line breaks become CRs, so that its lines stay lines.
TEST_F(DragDropTest, TextDroppedIntoATextOfCrLineEndsBreaksItsLinesWithCrs)
{
    krx::test::WriteFile("cr-lines.txt", "ab\rcd");
    ASSERT_TRUE(model.Open("cr-lines.txt"));
    EditWnd& window = Open();
    EXPECT_EQ(DROPEFFECT_MOVE, DropAt(window, Offer("x\r\ny\nz"), PointAt(window, 1, 1)));
    EXPECT_EQ("ab\rcx\ry\rzd", Text());
    EXPECT_EQ(4, model.GetLineCount());
    EXPECT_EQ(KRXEditLineColPair(1, 1, 3, 1), Selection(window));
}

TEST_F(DragDropTest, CtrlMakesTheDropACopy)
{
    SetText("ab");
    EditWnd& window = Open();
    EXPECT_EQ(DROPEFFECT_COPY, DropAt(window, Offer("x"), PointAt(window, 0, 1), MK_CONTROL));
    EXPECT_EQ("axb", Text());
}

TEST_F(DragDropTest, AReadOnlyTextRefusesDrops)
{
    SetText("ab");
    model.SetReadOnly(TRUE);
    EditWnd& window = Open();
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), DropAt(window, Offer("x"), PointAt(window, 0, 1)));
    EXPECT_EQ("ab", Text());
}

TEST_F(DragDropTest, AColumnTextIsDroppedAsABlock)
{
    SetText("0123\n0123");
    EditWnd& window = Open();
    // The last argument of Offer marks the text as a column block. Its lines go into successive
    // lines at column 2, "ab" into the first and "cd" into the second, and its final CR LF adds no
    // line.
    DropAt(window, Offer("ab\r\ncd\r\n", true), PointAt(window, 0, 2));
    EXPECT_EQ(Lf("01ab23\r\n01cd23"), Lf(Text()));
}

TEST_F(DragDropTest, MovingWithinAViewIsOneStepAndLeavesTheTextSelected)
{
    SetText("one two three");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 0, 0, 4, KRXEditSelection::Stream);
    IDataObject* data = DragSelectionOf(window);
    // The drop point counts in the text before the move. Taking out the four characters of "one "
    // brings column 8 down to 4, so the moved text is selected from 4 to 8.
    EXPECT_EQ(DROPEFFECT_MOVE, DropAt(window, data, PointAt(window, 0, 8)));
    EXPECT_EQ("two one three", Text());
    EXPECT_EQ(KRXEditLineColPair(0, 4, 0, 8), Selection(window));
    // The drop did all the work: the source learns so.
    EXPECT_EQ(nullptr, model.m_pDragSource);
    // Removal and insertion share one undo step, so a single Undo brings back the whole text.
    EXPECT_EQ(1, UndoSteps());
    ASSERT_TRUE(Undo(window));
    EXPECT_EQ("one two three", Text());
}

TEST_F(DragDropTest, CopyingWithinAViewKeepsTheSource)
{
    SetText("one two");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 0, 0, 3, KRXEditSelection::Stream);
    EXPECT_EQ(DROPEFFECT_COPY, DropAt(window, DragSelectionOf(window), PointAt(window, 0, 7), MK_CONTROL));
    EXPECT_EQ("one twoone", Text());
}

TEST_F(DragDropTest, DroppingASelectionInsideItselfOnlyClearsIt)
{
    SetText("one two three");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 4, 0, 7, KRXEditSelection::Stream);
    IDataObject* data = DragSelectionOf(window);
    // Column 5 lies strictly inside the selection from 4 to 7. The effect returned is still a
    // move, but no text changes and no undo step is recorded.
    EXPECT_EQ(DROPEFFECT_MOVE, DropAt(window, data, PointAt(window, 0, 5)));
    EXPECT_EQ("one two three", Text());
    EXPECT_FALSE(HasSelection(window));
    EXPECT_EQ(nullptr, model.m_pDragSource);
    EXPECT_EQ(0, UndoSteps());
}

TEST_F(DragDropTest, DroppingASelectionAtItsOwnEndMovesItThere)
{
    SetText("one two three");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 4, 0, 7, KRXEditSelection::Stream);
    // Column 7 is the selection's end and counts as outside it, so the move is carried out. The
    // text comes out the same, yet the step is recorded and the selection stays.
    EXPECT_EQ(DROPEFFECT_MOVE, DropAt(window, DragSelectionOf(window), PointAt(window, 0, 7)));
    EXPECT_EQ("one two three", Text());
    EXPECT_EQ(KRXEditLineColPair(0, 4, 0, 7), Selection(window));
    EXPECT_EQ(1, UndoSteps());
}

TEST_F(DragDropTest, AMoveIntoAnotherViewOfTheTextTakesItFromTheSource)
{
    SetText("alpha beta\ngamma");
    EditWnd& first = OpenFocused();
    EditWnd& second = Open();
    Controller(first)->SelectRange(0, 0, 0, 6, KRXEditSelection::Stream);
    IDataObject* data = DragSelectionOf(first);
    // Over the dragged text in the other view the drop is refused.
    IDropTarget* target = TargetOf(second);
    // The effect goes in as what the source allows and comes back as what a drop here would do.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragEnter(data, 0, Screen(second, PointAt(second, 0, 3)), &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    // Ends this hover, so that the DropAt below starts with a DragEnter of its own.
    target->DragLeave();

    EXPECT_EQ(DROPEFFECT_MOVE, DropAt(second, data, PointAt(second, 1, 5)));
    EXPECT_EQ(Lf("beta\r\ngammaalpha "), Lf(Text()));
    EXPECT_FALSE(HasSelection(first));
    EXPECT_EQ(KRXEditLineColPair(1, 5, 1, 11), Selection(second));
    // The source now sees the target named: the text moved already.
    EXPECT_EQ(Controller(second), model.m_pDragSource);
    EXPECT_EQ(1, UndoSteps());
}

TEST_F(DragDropTest, APressInsideTheSelectionThatEndsAtOnceDropsNothing)
{
    SetText("one two three");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 4, 0, 7, KRXEditSelection::Stream);
    // The button is up again before the drag could start.
    window.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(PointAt(window, 0, 5).x, PointAt(window, 0, 5).y));
    // The button-up message is already waiting in the queue when the press is handled, so the
    // press ends as a plain click: the selection goes and the caret moves to column 5.
    Press(window, PointAt(window, 0, 5));
    krx::test::PumpPending();
    EXPECT_EQ("one two three", Text());
    EXPECT_FALSE(HasSelection(window));
    EXPECT_EQ(KRXEditLineCol(0, 5), Caret(window));
    EXPECT_EQ(nullptr, model.m_pDragSource);
}

} // namespace
} // namespace edit_test
