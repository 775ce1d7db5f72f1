// Double-byte text under code page 932 (the test runs with
// LC_ALL=ja_JP.UTF-8): typing a character as two messages, moving and
// deleting over characters of two bytes, and words made of them.
#include "controller_input.h"

#include <editor_resource.h>

namespace edit_test {
namespace {

// Hiragana a and i, and the two characters of "nihon", in code page 932.
const std::string A = "\x82\xa0";
const std::string I = "\x82\xa2";
const std::string NIHON = "\x93\xfa\x96\x7b";
// Small katakana ya: its second byte is the code of a lower-case letter.
const std::string YA = "\x83\x61";

class DoubleByteTest : public InputTest
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(932u, ::GetACP());
        InputTest::SetUp();
    }
};

TEST_F(DoubleByteTest, ACharacterTypedAsTwoMessagesIsInsertedOnceAsItsOwnStep)
{
    SetText("");
    EditWnd& window = OpenFocused();
    Type(window, "ab");
    window.SendMessage(WM_CHAR, static_cast<BYTE>(A[0]), 1);
    EXPECT_EQ("ab", Text());
    window.SendMessage(WM_CHAR, static_cast<BYTE>(A[1]), 1);
    EXPECT_EQ("ab" + A, Text());
    EXPECT_EQ(KRXEditLineCol(0, 4), Caret(window));
    Type(window, I + "cd");
    EXPECT_EQ("ab" + A + I + "cd", Text());
    // ab, a, i, cd: a double-byte character never joins other typing.
    EXPECT_EQ(4, UndoSteps());
    ASSERT_TRUE(Undo(window));
    ASSERT_TRUE(Undo(window));
    EXPECT_EQ("ab" + A, Text());
}

TEST_F(DoubleByteTest, ArrowsStepOverACharacterAsOneUnit)
{
    SetText("a" + A + "b");
    EditWnd& window = OpenFocused();
    PressKey(window, VK_RIGHT);
    PressKey(window, VK_RIGHT);
    EXPECT_EQ(KRXEditLineCol(0, 3), Caret(window));
    PressKey(window, VK_LEFT);
    EXPECT_EQ(KRXEditLineCol(0, 1), Caret(window));
    PressKey(window, VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(KRXEditLineColPair(0, 1, 0, 3), Selection(window));
    // A click on the second half of the character lands on a boundary.
    Click(window, PointAt(window, 0, 2));
    EXPECT_TRUE(Caret(window).column == 1 || Caret(window).column == 3);
}

TEST_F(DoubleByteTest, APastedTextKeepsItsCharactersWholeAsAStreamAndAsABlock)
{
    SetText("xy\nxy");
    EditWnd& window = OpenFocused();
    PutOnClipboard(A + NIHON, false);
    PlaceCaret(window, 0, 1);
    PressKey(window, 'V', {VK_CONTROL});
    EXPECT_EQ("x" + A + NIHON + "y\nxy", Lf(Text()));
    EXPECT_EQ(KRXEditLineCol(0, 7), Caret(window));

    SetText("xy\nxy");
    PutOnClipboard(I + "\r\n" + YA + "\r\n", true);
    PlaceCaret(window, 0, 1);
    PressKey(window, 'V', {VK_CONTROL});
    EXPECT_EQ("x" + I + "y\nx" + YA + "y", Lf(Text()));
}

TEST_F(DoubleByteTest, DeleteAndBackspaceRemoveBothBytes)
{
    SetText("a" + A + I + "b");
    EditWnd& window = OpenFocused();
    PlaceCaret(window, 0, 1);
    PressKey(window, VK_DELETE);
    EXPECT_EQ("a" + I + "b", Text());
    PressKey(window, VK_END);
    PressKey(window, VK_LEFT);
    PressKey(window, VK_BACK);
    EXPECT_EQ("ab", Text());
    EXPECT_EQ(KRXEditLineCol(0, 1), Caret(window));
}

TEST_F(DoubleByteTest, OverwritingReplacesAWholeCharacter)
{
    SetText(A + I);
    EditWnd& window = OpenFocused();
    PressKey(window, VK_INSERT);
    Type(window, "x");
    EXPECT_EQ("x" + I, Text());
    window.SendMessage(WM_CHAR, static_cast<BYTE>(A[0]), 1);
    window.SendMessage(WM_CHAR, static_cast<BYTE>(A[1]), 1);
    EXPECT_EQ("x" + A, Text());
}

TEST_F(DoubleByteTest, WordsOfDoubleByteCharacters)
{
    SetText(NIHON + " " + A + I + "(x)");
    EditWnd& window = OpenFocused();
    PressKey(window, VK_RIGHT, {VK_CONTROL});
    EXPECT_EQ(KRXEditLineCol(0, 5), Caret(window));
    PressKey(window, VK_RIGHT, {VK_CONTROL});
    EXPECT_EQ(KRXEditLineCol(0, 9), Caret(window));
    PressKey(window, VK_LEFT, {VK_CONTROL});
    EXPECT_EQ(KRXEditLineCol(0, 5), Caret(window));
    PressKey(window, VK_LEFT, {VK_CONTROL});
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(window));

    CString word;
    int start = -1, end = -1;
    Controller(window)->GetWordAround(&word, 0, 7, &start, &end);
    EXPECT_EQ(CString((A + I).c_str()), word);
    EXPECT_EQ(5, start);
    EXPECT_EQ(9, end);
    // Between the word and a parenthesis: the parenthesis.
    Controller(window)->GetWordAround(&word, 0, 9, &start, &end);
    EXPECT_EQ(CString("("), word);
    Controller(window)->GetWordAround(&word, 0, 2, &start, &end);
    EXPECT_EQ(CString(NIHON.c_str()), word);
}

TEST_F(DoubleByteTest, CaseChangesLeaveDoubleByteCharactersAlone)
{
    SetText("a" + YA + "b");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectAll();
    PressKey(window, 'U', {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ("A" + YA + "B", Text());
}

} // namespace
} // namespace edit_test
