// The selection's modes and queries, and the conversions between text
// positions and points that the painting code uses.
#include "edit_window.h"

#include <editor_resource.h>

using namespace edit_test;

namespace {

class SelectionTest : public EditWindowTest
{
protected:
    // Call it after SetText and before Range, which reads the window remembered here.
    KRXEditController* Open3()
    {
        window_ = &Open();
        return window_->GetController();
    }
    // Needs Open3 first, as window_ is null until then. The -1 values make an unfilled range stand
    // out. The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns
    // a value.
    KRXEditLineColPair Range(BOOL keepVirtual = FALSE)
    {
        KRXEditLineColPair range(-1, -1, -1, -1);
        EXPECT_TRUE(window_->GetController()->GetSelectionRange(&range, keepVirtual));
        return range;
    }

    EditWnd* window_ = nullptr;
};

TEST_F(SelectionTest, AClearedSelectionReportsNothing)
{
    SetText("abc");
    KRXEditController* controller = Open3();
    // The sevens are still there at the end, which shows that a GetSelection returning FALSE
    // leaves its outputs untouched.
    int l1 = 7, c1 = 7, l2 = 7, c2 = 7;
    for (int mode : {1, 3, 4}) {
        // Setting a single position in these modes records no extent, so nothing counts as
        // selected.
        controller->GetSelectionObject().Set(KRXEditLineCol(0, 1), mode);
        EXPECT_FALSE(controller->HasNonEmptySelection()) << mode;
        EXPECT_FALSE(controller->IsBlockSelection()) << mode;
        EXPECT_FALSE(controller->GetSelection(&l1, &c1, &l2, &c2, TRUE)) << mode;
    }
    EXPECT_EQ(7, l1);
    EXPECT_EQ(7, c1);
    EXPECT_EQ(7, l2);
    EXPECT_EQ(7, c2);
}

TEST_F(SelectionTest, WholeLinesIncludeTheLineBreakExceptOnTheLastLine)
{
    SetText("one\ntwo\n");
    KRXEditController* controller = Open3();
    controller->GetSelectionObject().Set(KRXEditLineCol(0, 2), KRXEditSelection::Lines);
    // The column given, 2, does not matter: the range runs from column 0 to the start of the next
    // line, which takes in the break.
    EXPECT_EQ(KRXEditLineColPair(0, 0, 1, 0), Range());
    controller->GetSelectionObject().Set(KRXEditLineCol(1, 1), KRXEditSelection::Lines);
    EXPECT_EQ(KRXEditLineColPair(1, 0, 2, 0), Range());

    // The empty last line: no selection shown, though one is recorded.
    controller->GetSelectionObject().Set(KRXEditLineCol(2, 0), KRXEditSelection::Lines);
    EXPECT_FALSE(controller->HasNonEmptySelection());
    EXPECT_TRUE(controller->GetSelectionObject().HasSelection());
    // No line follows, so the range stops at the line's own end and is empty. GetSelectionRange
    // still succeeds here, so success alone does not mean that there is something to copy or
    // delete.
    EXPECT_EQ(KRXEditLineColPair(2, 0, 2, 0), Range());
}

TEST_F(SelectionTest, ABackwardSelectionReportsTheSameRange)
{
    SetText("0123456789\n0123456789");
    KRXEditController* controller = Open3();
    // The first position lies after the second; both queries put the earlier one first.
    controller->GetSelectionObject().Set(KRXEditLineCol(1, 4), KRXEditLineCol(0, 2), KRXEditSelection::Stream);
    EXPECT_EQ(KRXEditLineColPair(0, 2, 1, 4), Range());
    int l1, c1, l2, c2;
    ASSERT_TRUE(controller->GetSelection(&l1, &c1, &l2, &c2, FALSE));
    EXPECT_EQ(0, l1);
    EXPECT_EQ(2, c1);
    EXPECT_EQ(1, l2);
    EXPECT_EQ(4, c2);
}

TEST_F(SelectionTest, VirtualEndsAreCutToTheLineUnlessKept)
{
    SetText("ab\nabcdef");
    model.GetLangConfig()->SetVirtualWhitespace(1);
    KRXEditController* controller = Open3();
    controller->GetSelectionObject().Set(KRXEditLineCol(1, 1), KRXEditLineCol(0, 5), KRXEditSelection::Stream);
    // Column 5 is cut to the line's length, 2; the other end lies within its line and stays.
    EXPECT_EQ(KRXEditLineColPair(0, 2, 1, 1), Range(FALSE));
    EXPECT_EQ(KRXEditLineColPair(0, 5, 1, 1), Range(TRUE));
}

TEST_F(SelectionTest, AColumnBlockGivesEachLineItsOwnColumns)
{
    SetText("\tabcdef\nabcdefghij\nab\nabcdefghij");
    KRXEditController* controller = Open3();
    // Display columns 5 to 8 on lines 0 to 3; line 0 starts with a tab of
    // four columns.
    controller->SelectRange(0, 2, 3, 8, KRXEditSelection::Block);
    ASSERT_TRUE(controller->IsBlockSelection());
    const struct {
        int line, start, end;
    } cases[] = {{0, 2, 5}, {1, 5, 8}, {2, 5, 8}, {3, 5, 8}};
    for (const auto& c : cases) {
        int s = -1, e = -1;
        ASSERT_TRUE(controller->GetLineSelection(c.line, &s, &e)) << c.line;
        EXPECT_EQ(c.start, s) << c.line;
        EXPECT_EQ(c.end, e) << c.line;
    }
    int s, e;
    EXPECT_FALSE(controller->GetLineSelection(4, &s, &e));
    EXPECT_TRUE(controller->IsPositionInSelection(KRXEditLineCol(2, 6)));
    EXPECT_FALSE(controller->IsPositionInSelection(KRXEditLineCol(2, 4)));
    EXPECT_FALSE(controller->IsPositionInSelection(KRXEditLineCol(1, 9)));
}

TEST_F(SelectionTest, SelectRangeAtTheEndOfTheTextSelectsNothing)
{
    SetText("abc\nde");
    KRXEditController* controller = Open3();
    controller->SelectRange(1, 2, 1, 2, KRXEditSelection::Stream);
    EXPECT_FALSE(controller->HasNonEmptySelection());
    controller->SelectRange(1, 0, 5, 0, KRXEditSelection::Stream);
    EXPECT_EQ(KRXEditLineColPair(1, 0, 1, 2), Range());
    EXPECT_EQ(KRXEditLineCol(1, 2), Caret(*window_));
}

TEST_F(SelectionTest, SelectAllLeavesTheCaretAtTheStart)
{
    SetText("abc\ndef\ngh");
    KRXEditController* controller = Open3();
    GiveFocus(*window_);
    Command(*window_, ID_EDIT_SELECT_ALL);
    // The anchor is at the end and the active end at the start. The caret follows the active end,
    // while the reported range is still in text order.
    EXPECT_EQ(KRXEditLineCol(2, 2), controller->GetSelectionObject().GetAnchor());
    EXPECT_EQ(KRXEditLineCol(0, 0), controller->GetSelectionObject().GetActiveEnd());
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(*window_));
    EXPECT_EQ(KRXEditLineColPair(0, 0, 2, 2), Range());
}

TEST_F(SelectionTest, SelectLineAndSelectLines)
{
    SetText("a\nb\nc\nd");
    KRXEditController* controller = Open3();
    controller->SelectLine(1);
    EXPECT_EQ(KRXEditLineColPair(1, 0, 2, 0), Range());
    // The caret goes to the end of the range, which is the start of the line after the selected
    // one.
    EXPECT_EQ(KRXEditLineCol(2, 0), Caret(*window_));
    controller->SelectLines(1, 2);
    EXPECT_EQ(KRXEditLineColPair(1, 0, 3, 0), Range());
    controller->SetCaretPosition(3, 1, FALSE);
    // The earlier selection has to go first, so that SelectCaretLines goes by the caret's line
    // alone.
    controller->ClearSelection(FALSE);
    controller->SelectCaretLines();
    EXPECT_EQ(KRXEditLineColPair(3, 0, 3, 1), Range());
}

class CoordinatesTest : public EditWindowTest
{
protected:
    // Converts a client point to a text position. PointToPosition also changes the point it is
    // given, moving it to the corner of the position found; snapped returns that point to tests
    // that check it.
    KRXEditLineCol At(KRXEditController* controller, int x, int y, BOOL tabRounding = TRUE, POINT* snapped = nullptr)
    {
        POINT p = {x, y};
        KRXEditLineCol position(-1, -1);
        controller->PointToPosition(&position, &p, tabRounding);
        if (snapped)
            *snapped = p;
        return position;
    }
};

TEST_F(CoordinatesTest, APointGivesTheNearerEdgeOfItsCell)
{
    SetText("abcdef\n\tx");
    KRXEditController* controller = Open().GetController();
    const int g = controller->GetGutterWidth();
    const int w = CharWidth();
    ASSERT_EQ(20, g);
    // An even width gives the cell an exact middle pixel, on which the cases at w / 2 and w / 2 +
    // 1 rely.
    ASSERT_EQ(0, w % 2);
    const struct {
        int x, column;
    } cases[] = {
        {g, 0},                  // the gutter's edge
        {g + w / 2, 0},          // the middle goes left
        {g + w / 2 + 1, 1},      // the right half goes right
        {g + 2 * w + 1, 2},      // the left half stays
        {g + 100 * w, 6},        // beyond the end: the end
        {g - 1, 0},              // over the gutter
    };
    for (const auto& c : cases)
        EXPECT_EQ(KRXEditLineCol(0, c.column), At(controller, c.x, 1)) << c.x;

    POINT snapped;
    At(controller, g + 2 * w + 1, LineHeight() - 1, TRUE, &snapped);
    EXPECT_EQ(g + 2 * w, snapped.x);
    EXPECT_EQ(0, snapped.y);
}

TEST_F(CoordinatesTest, InsideATabOnlyTheLastThreePixelsRoundUp)
{
    SetText("\tx");
    KRXEditController* controller = Open().GetController();
    const int g = controller->GetGutterWidth();
    // The tab at the line's start is four columns wide. Unlike an ordinary character it does not
    // round at its middle: a point four pixels before its end still gives column 0, one pixel
    // further gives column 1.
    const int tab = 4 * CharWidth();
    const int y = 1;
    EXPECT_EQ(KRXEditLineCol(0, 0), At(controller, g + tab - 4, y));
    EXPECT_EQ(KRXEditLineCol(0, 1), At(controller, g + tab - 3, y));
    // Without tab rounding every point inside but its left edge goes right.
    EXPECT_EQ(KRXEditLineCol(0, 1), At(controller, g + 1, y, FALSE));
}

TEST_F(CoordinatesTest, LinesAreClampedAndVirtualSpaceCountsSpaces)
{
    SetText("ab\ncd");
    KRXEditController* controller = Open().GetController();
    const int g = controller->GetGutterWidth();
    const int w = CharWidth();
    // Far below the text the last line is taken, and far to the right that line's end.
    EXPECT_EQ(KRXEditLineCol(1, 2), At(controller, g + 10 * w, 50 * LineHeight()));
    EXPECT_EQ(KRXEditLineCol(0, 1), At(controller, g + w, -3 * LineHeight()));

    model.GetLangConfig()->SetVirtualWhitespace(1);
    POINT snapped;
    // With virtual space on, columns past the end are counted in character widths: 5 * w + 1 is
    // nearest column 5, though the line has two characters.
    EXPECT_EQ(KRXEditLineCol(0, 5), At(controller, g + 5 * w + 1, 0, TRUE, &snapped));
    EXPECT_EQ(g + 5 * w, snapped.x);
    POINT back;
    KRXEditLineCol beyond(0, 5);
    // The way back has to give the same x, or a caret in virtual space would be drawn away from
    // where it was put.
    controller->PositionToPoint(&back, &beyond);
    EXPECT_EQ(g + 5 * w, back.x);
}

TEST_F(CoordinatesTest, TheOriginKeepsWholeCharactersAndLines)
{
    SetText("abc");
    EditWnd& window = Open();
    const int w = CharWidth();
    const int h = LineHeight();
    // Half a character and half a line are dropped, rounding down to 4 * w and 2 * h. The text,
    // one line of three characters, does not limit the origin here; negative values become 0.
    window.SetLogOrigin(4 * w + w / 2, 2 * h + h / 2);
    EXPECT_EQ(4 * w, window.GetLogOrigin().x);
    EXPECT_EQ(2 * h, window.GetLogOrigin().y);
    window.SetLogOrigin(-5, -5);
    EXPECT_EQ(0, window.GetLogOrigin().x);
    EXPECT_EQ(0, window.GetLogOrigin().y);
}

TEST_F(CoordinatesTest, TheCaretStandsOnePixelLeftOfItsCellExceptAtTheGutter)
{
    SetText("abcdef");
    EditWnd& window = Open();
    GiveFocus(window);
    KRXEditController* controller = window.GetController();
    const int g = controller->GetGutterWidth();
    // At column 0 the shift of one pixel would put the caret inside the gutter, so it is left out.
    EXPECT_EQ(g, CaretPos().x);
    controller->SetCaretPosition(0, 3, FALSE);
    EXPECT_EQ(g + 3 * CharWidth() - 1, CaretPos().x);
    // Beyond the line's end without virtual space: the end.
    controller->SetCaretPosition(0, 9, FALSE);
    EXPECT_EQ(KRXEditLineCol(0, 6), Caret(window));
    EXPECT_FALSE(controller->IsCaretBeyondLineEnd());
    // The TRUE lets the caret stay past the end even though virtual space is off.
    controller->SetCaretPosition(0, 9, TRUE);
    EXPECT_EQ(KRXEditLineCol(0, 9), Caret(window));
    EXPECT_TRUE(controller->IsCaretBeyondLineEnd());
}

TEST_F(CoordinatesTest, ScrollingSidewaysGoesEightColumnsFurther)
{
    SetText(std::string(200, 'x'));
    const int w = CharWidth();
    const int g = 20;
    const int columns = 30;
    // d is how far the caret's x lies beyond the right edge. Nothing scrolls at d = 0; otherwise
    // the scroll is the whole characters in d plus eight. Three pixels less width gives d = 3, so
    // 0 + 8 = 8 columns; column 31 in the full width gives d = w, so 1 + 8 = 9.
    const struct {
        int widthLess, caretColumn, scrolled;
    } cases[] = {
        {0, columns, 0},        // at the right edge: d = 0
        {3, columns, 8},        // 0 < d < w
        {0, columns + 1, 9},    // d = w
    };
    for (const auto& c : cases) {
        EditWnd& window = Open(g + columns * w - c.widthLess, 100);
        GiveFocus(window);
        KRXEditController* controller = window.GetController();
        controller->SetCaretPosition(0, c.caretColumn, FALSE);
        // SetCaretPosition leaves the view where it is; this call brings the caret into sight.
        controller->UpdateCaret();
        EXPECT_EQ(c.scrolled * w, window.GetLogOrigin().x) << c.caretColumn << " " << c.widthLess;
    }
}

TEST_F(CoordinatesTest, SuspendedUpdatesPlaceTheCaretOnceAtTheEnd)
{
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "line\n";
    SetText(text);
    EditWnd& window = Open(300, 10 * 16);
    GiveFocus(window);
    KRXEditController* controller = window.GetController();
    // Resuming without suspending first still places the caret.
    controller->SetCaretPosition(30, 0, FALSE);
    EXPECT_EQ(0, window.GetLogOrigin().y);
    // The argument reads against the name: TRUE resumes updates and places the caret, FALSE
    // suspends them.
    EXPECT_TRUE(controller->SuspendCaretUpdates(TRUE));
    EXPECT_GT(window.GetLogOrigin().y, 0);

    controller->SuspendCaretUpdates(FALSE);
    controller->SetCaretPosition(0, 0, FALSE);
    controller->UpdateCaret();
    EXPECT_GT(window.GetLogOrigin().y, 0);
    EXPECT_TRUE(controller->SuspendCaretUpdates(TRUE));
    EXPECT_EQ(0, window.GetLogOrigin().y);
}

} // namespace
