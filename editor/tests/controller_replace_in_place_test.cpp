// Every path that replaces a selection puts the new text exactly where the
// selection was: Replace, Replace All (plain and regular expression), typing
// and pasting over a selection, and moving text by a drop. A lone CR that
// the deletion leaves at the end of its line stays where it was, no blanks
// are padded in, and one undo step gives the text back.
#include "controller_input.h"

#include <KRXEditFindReplaceState.h>
#include <afxole.h>
#include <classlib_testkit.h>

#include <memory>

namespace edit_test {
namespace {

enum class Path { ReplaceAll, ReplaceAllRegExp, Replace, Typing, Pasting, DropMove };

const char* NameOf(Path path)
{
    switch (path) {
    case Path::ReplaceAll: return "Replace All";
    case Path::ReplaceAllRegExp: return "Replace All, regular expression";
    case Path::Replace: return "Replace";
    case Path::Typing: return "typing";
    case Path::Pasting: return "pasting";
    case Path::DropMove: return "drop";
    }
    return "";
}

class ReplaceInPlaceTest : public InputTest
{
protected:
    static void SetUpTestSuite()
    {
        InputTest::SetUpTestSuite();
        ASSERT_TRUE(AfxOleInit());
    }

    void SetFindReplace(const char* pszFind, const char* pszReplace, BOOL bRegExp)
    {
        edit_test::SetReplaceState(pszFind, pszReplace, TRUE, bRegExp);
    }

    // Drops the text of the selection at the position as a move within
    // the window, the way the drag loop ends when the button is released.
    void MoveSelectionTo(EditWnd& window, int line, int column)
    {
        KRXEditController* controller = Controller(window);
        COleDataSource* source = controller->CopyToDataSource(0);
        ASSERT_NE(nullptr, source);
        model.m_pDragSource = controller;
        // The source's one reference is the test's, given back below: the
        // data object only borrows its interface.
        COleDataObject data;
        data.Attach(source->GetDataObject(), FALSE);
        const CPoint point = PointAt(window, line, column);
        ASSERT_NE(DROPEFFECT_NONE, controller->OnDragEnter(&data, 0, point.x, point.y));
        EXPECT_TRUE(controller->OnDrop(&data, DROPEFFECT_MOVE, point.x, point.y));
        model.m_pDragSource = nullptr;
        source->InternalRelease();
    }
};

TEST_F(ReplaceInPlaceTest, TheNewTextTakesTheSelectionsPlaceAndALoneCrStays)
{
    struct Case
    {
        Path path;
        std::string bytes;
        // The selection replaced, or where the caret starts for Replace All.
        KRXEditLineColPair selection;
        const char* find;
        const char* replace;
        std::string expected;
        // Where a drop puts the text, on line 0.
        int dropColumn;
    };
    const Case cases[] = {
        {Path::ReplaceAll, "cd\rword\n", {0, 0, 0, 0}, "word", "W", "cd\rW\n", 0},
        {Path::ReplaceAll, "a\r\n\nb", {0, 0, 0, 0}, "\n", "\r\n", "a\r\r\n\r\nb", 0},
        {Path::ReplaceAll, "x\rab", {0, 0, 0, 0}, "ab", "Q", "x\rQ", 0},
        {Path::ReplaceAllRegExp, "cd\rword\n", {0, 0, 0, 0}, "w.rd", "W", "cd\rW\n", 0},
        {Path::ReplaceAllRegExp, "a\r\n\nb", {0, 0, 0, 0}, "\\n", "\r\n", "a\r\r\n\r\nb", 0},
        {Path::Replace, "cd\rword\n", {0, 3, 0, 7}, "word", "W", "cd\rW\n", 0},
        {Path::Replace, "a\r\n\nb", {0, 2, 1, 0}, "\n", "\r\n", "a\r\r\n\nb", 0},
        {Path::Typing, "x\rab", {0, 2, 0, 4}, "", "Q", "x\rQ", 0},
        {Path::Typing, "cd\rword\n", {0, 3, 0, 7}, "", "W", "cd\rW\n", 0},
        {Path::Pasting, "x\rab", {0, 2, 0, 4}, "", "Q", "x\rQ", 0},
        {Path::Pasting, "cd\rword\nnext", {0, 3, 1, 0}, "", "W", "cd\rWnext", 0},
        {Path::DropMove, "x\rab cd", {0, 5, 0, 7}, "", "", "x\rcdab ", 2},
        {Path::DropMove, "ab\rcd", {0, 0, 0, 2}, "", "", "\rcdab", 5},
    };
    EditWnd& window = OpenFocused();
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.path));
        SetBytes(c.bytes);
        if (c.path == Path::ReplaceAll || c.path == Path::ReplaceAllRegExp) {
            PlaceCaret(window, c.selection.start.line, c.selection.start.column);
        } else {
            Controller(window)->SelectRange(c.selection, 1);
            ASSERT_TRUE(HasSelection(window));
        }
        switch (c.path) {
        case Path::ReplaceAll:
        case Path::ReplaceAllRegExp: {
            SetFindReplace(c.find, c.replace, c.path == Path::ReplaceAllRegExp);
            krx::test::MessageBoxScript boxes({IDOK});
            EXPECT_TRUE(Controller(window)->ReplaceAll(KRXEditGetFindReplaceState()));
            break;
        }
        case Path::Replace:
            SetFindReplace(c.find, c.replace, FALSE);
            EXPECT_TRUE(Controller(window)->Replace(KRXEditGetFindReplaceState()));
            break;
        case Path::Typing:
            Type(window, c.replace);
            break;
        case Path::Pasting:
            PutOnClipboard(c.replace, false);
            PressKey(window, 'V', {VK_CONTROL});
            break;
        case Path::DropMove:
            MoveSelectionTo(window, 0, c.dropColumn);
            break;
        }
        EXPECT_EQ(c.expected, Text());
        EXPECT_EQ(1, UndoSteps());
        EXPECT_TRUE(Undo(window));
        EXPECT_EQ(c.bytes, Text());
    }
}

} // namespace
} // namespace edit_test
