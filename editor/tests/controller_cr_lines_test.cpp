// A text of CR line ends (a file with CRs and no LF) in an editor window:
// Return puts in a CR, the caret moves over lines as over any others, and
// text leaves and enters through the clipboard with CR LF line breaks, as
// other programs expect, while the text keeps its CRs.
#include "controller_input.h"

#include <afxole.h>
#include <classlib_testkit.h>
#include <test_files.h>

namespace edit_test {
namespace {

class CrLinesTest : public InputTest
{
protected:
    static void SetUpTestSuite()
    {
        InputTest::SetUpTestSuite();
        ASSERT_TRUE(AfxOleInit());
    }
    // Opens a file of the bytes in the model and a focused window over it.
    EditWnd& OpenFile(const std::string& bytes)
    {
        krx::test::WriteFile("cr-lines.txt", bytes);
        EXPECT_TRUE(model.Open("cr-lines.txt"));
        EXPECT_EQ("\r", std::string(model.GetTerminatorString()));
        return OpenFocused();
    }
};

TEST_F(CrLinesTest, ReturnPutsInACrAndTheCaretCrossesLinesAtTheirCrs)
{
    EditWnd& window = OpenFile("ab\rcd\ref");
    PlaceCaret(window, 0, 1);
    PressKey(window, VK_RETURN);
    EXPECT_EQ("a\rb\rcd\ref", Text());
    EXPECT_EQ(4, model.GetLineCount());
    EXPECT_EQ(KRXEditLineCol(1, 0), Caret(window));
    ASSERT_TRUE(Undo(window));
    EXPECT_EQ("ab\rcd\ref", Text());

    PlaceCaret(window, 0, 0);
    PressKey(window, VK_END);
    EXPECT_EQ(KRXEditLineCol(0, 2), Caret(window)) << "the CR ends the line";
    PressKey(window, VK_RIGHT);
    EXPECT_EQ(KRXEditLineCol(1, 0), Caret(window));
    PressKey(window, VK_LEFT);
    EXPECT_EQ(KRXEditLineCol(0, 2), Caret(window));
    PressKey(window, VK_DOWN);
    EXPECT_EQ(KRXEditLineCol(1, 2), Caret(window));
    PressKey(window, VK_END, {VK_CONTROL});
    EXPECT_EQ(KRXEditLineCol(2, 2), Caret(window));
    PressKey(window, VK_HOME);
    PressKey(window, VK_BACK);
    EXPECT_EQ("ab\rcdef", Text()) << "Backspace joins the lines, taking the CR";
    EXPECT_EQ(KRXEditLineCol(1, 2), Caret(window));
    PressKey(window, VK_END);
    PressKey(window, VK_DELETE);
    EXPECT_EQ("ab\rcdef", Text()) << "nothing follows the last line";
}

TEST_F(CrLinesTest, CopiedLinesLeaveWithCrLfAndPastedLinesComeInWithCr)
{
    EditWnd& window = OpenFile("one\rtwo\rthree");
    Controller(window)->GetSelectionObject().Set(KRXEditLineCol(0, 1), KRXEditLineCol(2, 2), KRXEditSelection::Stream);
    PressKey(window, 'C', {VK_CONTROL});
    EXPECT_EQ("ne\r\ntwo\r\nth", krx::test::ClipboardText());
    // Without a selection the caret line goes, with its line break.
    PlaceCaret(window, 1, 1);
    PressKey(window, 'C', {VK_CONTROL});
    EXPECT_EQ("two\r\n", krx::test::ClipboardText());
    Controller(window)->GetSelectionObject().Set(KRXEditLineCol(0, 0), KRXEditLineCol(1, 1), KRXEditSelection::Block);
    PressKey(window, 'C', {VK_CONTROL});
    EXPECT_EQ("o\r\nt\r\n", krx::test::ClipboardText());

    // CR LF and LF line breaks both become CRs; a text without any goes in
    // as it is.
    PutOnClipboard("x\r\ny\nz", false);
    PlaceCaret(window, 2, 0);
    PressKey(window, 'V', {VK_CONTROL});
    EXPECT_EQ("one\rtwo\rx\ry\rzthree", Text());
    EXPECT_EQ(5, model.GetLineCount());
    EXPECT_EQ(KRXEditLineCol(4, 1), Caret(window));
    PutOnClipboard("AB\r\nCD\r\n", true);
    PlaceCaret(window, 0, 1);
    PressKey(window, 'V', {VK_CONTROL});
    EXPECT_EQ("oABne\rtCDwo\rx\ry\rzthree", Text());
    PutOnClipboard("no break", false);
    PlaceCaret(window, 4, 0);
    PressKey(window, 'V', {VK_CONTROL});
    EXPECT_EQ("oABne\rtCDwo\rx\ry\rno breakzthree", Text());

    // What was copied out of a text of CR line ends pastes as lines into a
    // text of LF line ends.
    Controller(window)->GetSelectionObject().Set(KRXEditLineCol(2, 0), KRXEditLineCol(4, 0), KRXEditSelection::Stream);
    PressKey(window, 'C', {VK_CONTROL});
    ASSERT_TRUE(model.InitNew());
    PressKey(window, 'V', {VK_CONTROL});
    EXPECT_EQ("x\r\ny\r\n", Text());
    EXPECT_EQ(3, model.GetLineCount());
}

} // namespace
} // namespace edit_test
