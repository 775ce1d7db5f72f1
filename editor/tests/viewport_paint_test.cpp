// The viewport's painting, read back from a memory bitmap: colour runs,
// the selection, the cells right of the text, shown whitespace, the gutter's
// markers and numbers.
#include "edit_window.h"

#include <KRXEditFindReplaceState.h>
#include <KRXEditItemData.h>
#include <KRXEditLangConfig.h>
#include <KRXEditLineColor.h>
#include <editor_resource.h>

using namespace edit_test;

namespace {

// Turns lines and columns into client pixels and group names into colours, so that a test can
// paint a window into a Canvas and ask which colour a pixel or rectangle has. Expected colours of
// text and selection come from the model's language, so a test does not depend on their values.
class ViewportPaintTest : public EditWindowTest
{
protected:
    EditWnd& OpenShowingSelection()
    {
        // Without this setting the selection is painted only under conditions such as focus, which
        // a test window may not have.
        EditWnd& window = Open(400, 200);
        window.GetController()->SetShowSelectionWithoutFocus(TRUE);
        return window;
    }
    // The background of a cell: its top-left pixel, which no glyph of the
    // texts below reaches.
    COLORREF Background(const Canvas& canvas, EditWnd& window, int line, int column)
    {
        const RECT cell = Cell(window, line, column);
        return canvas.At(cell.left, cell.top);
    }
    // The cell of a column on a line, in client pixels (not scrolled).
    RECT Cell(EditWnd& window, int line, int column)
    {
        // Column 0 starts at the right edge of the gutter, and every column is one CharWidth wide.
        // With a gutter of 20 and characters 8 wide, column 3 runs from 44 up to but not including
        // 52. Tabs are not taken into account.
        const int g = window.GetController()->GetGutterWidth();
        const int w = CharWidth();
        const int h = LineHeight();
        return RECT{g + column * w, line * h, g + (column + 1) * w, (line + 1) * h};
    }
    COLORREF GroupBackground(const char* name)
    {
        return Group(name)->m_background;
    }
    // Goes through the groups by index and compares names without case, so "Highlight" also finds
    // a group spelt "HighLight". An unknown name fails the test but still returns the first group,
    // so callers can use the result directly.
    KRXEditColorInfo* Group(const char* name)
    {
        KRXEditLangConfig* config = dynamic_cast<KRXEditLangConfig*>(model.GetLangConfig());
        for (int i = 0; i < config->GetColorGroupCount(); ++i) {
            CString found;
            if (config->FindGroupName(static_cast<WORD>(i), found) && found.CompareNoCase(name) == 0)
                return config->GetColorGroup(i);
        }
        ADD_FAILURE() << name;
        return config->GetColorGroup(0);
    }
};

TEST_F(ViewportPaintTest, RunsArePaintedInTheirGroupsColours)
{
    SetText("int x = 42;");
    EditWnd& window = Open();
    Canvas canvas(window);
    const COLORREF keyword = Group("Keyword")->m_foreground;
    const COLORREF number = Group("Number")->m_foreground;
    // Were the two colours equal, the checks below could not tell a keyword from a number.
    ASSERT_NE(keyword, number);
    RECT word = Cell(window, 0, 0);
    // Widens the cell of column 0 to columns 0 to 2, the whole of "int".
    word.right += 2 * CharWidth();
    EXPECT_TRUE(canvas.Any(word, keyword));
    EXPECT_FALSE(canvas.Any(word, number));
    // In "int x = 42;" the digits stand in columns 8 and 9.
    RECT digits = Cell(window, 0, 8);
    digits.right += CharWidth();
    EXPECT_TRUE(canvas.Any(digits, number));
    EXPECT_FALSE(canvas.Any(Cell(window, 0, 4), keyword));
}

TEST_F(ViewportPaintTest, AStreamSelectionCoversItsCellsAndTheLineBreaks)
{
    SetText("......\n......\n......\n......\n......\n......");
    EditWnd& window = OpenShowingSelection();
    window.GetController()->SelectRange(2, 3, 4, 0, KRXEditSelection::Stream);
    Canvas canvas(window);
    const COLORREF selected = Group("Text Selection")->m_background;
    const COLORREF plain = GroupBackground("Text");
    ASSERT_NE(selected, plain);
    auto background = [&](int line, int column) { return Background(canvas, window, line, column); };
    EXPECT_EQ(plain, background(2, 2));
    EXPECT_EQ(selected, background(2, 3));
    EXPECT_EQ(selected, background(2, 5));
    EXPECT_EQ(selected, background(2, 6)); // the line break
    EXPECT_EQ(plain, background(2, 7));
    EXPECT_EQ(selected, background(3, 0));
    EXPECT_EQ(selected, background(3, 6));
    EXPECT_EQ(plain, background(3, 7));
    EXPECT_EQ(plain, background(4, 0));
    EXPECT_EQ(plain, background(1, 5));
}

TEST_F(ViewportPaintTest, TheSelectionOfAnUnfocusedWindowIsNotShown)
{
    SetText("......");
    EditWnd& window = Open();
    window.GetController()->SelectRange(0, 0, 0, 3, KRXEditSelection::Stream);
    ::SetFocus(nullptr);
    {
        Canvas canvas(window);
        EXPECT_EQ(GroupBackground("Text"), Background(canvas, window, 0, 1));
    }
    // The view that the open find dialog works on shows its selection.
    _KRX_FIND_REPLACE_STATE* state = window.GetController()->GetFindReplaceState();
    // The canvas paints while it is constructed, so the owner has to be set only around that line.
    // The check afterwards reads the finished bitmap.
    state->m_pDialogOwner = &window;
    Canvas canvas(window);
    state->m_pDialogOwner = nullptr;
    EXPECT_EQ(GroupBackground("Text Selection"), Background(canvas, window, 0, 1));
}

TEST_F(ViewportPaintTest, AColumnBlockPaintsItsColumnsOnEveryLine)
{
    SetText("..........\n..\n..........");
    EditWnd& window = OpenShowingSelection();
    window.GetController()->SelectRange(0, 3, 2, 6, KRXEditSelection::Block);
    Canvas canvas(window);
    const COLORREF selected = Group("Text Selection")->m_background;
    for (int line = 0; line < 3; ++line) {
        EXPECT_NE(selected, Background(canvas, window, line, 2)) << line;
        EXPECT_EQ(selected, Background(canvas, window, line, 3)) << line;
        EXPECT_EQ(selected, Background(canvas, window, line, 5)) << line;
        EXPECT_NE(selected, Background(canvas, window, line, 6)) << line;
    }
}

TEST_F(ViewportPaintTest, AHighlightedLineFillsToTheRightEdge)
{
    SetText("ab\ncd");
    EditWnd& window = Open();
    window.GetController()->ToggleHighlight(0);
    Canvas canvas(window);
    const COLORREF highlight = GroupBackground("Highlight");
    RECT client;
    window.GetClientRect(&client);
    // The last pixel column of the client area, where a fill that stopped after the text would not
    // reach.
    EXPECT_EQ(highlight, canvas.At(client.right - 1, 0));
    EXPECT_EQ(highlight, canvas.At(Cell(window, 0, 5).left, 1));
    EXPECT_NE(highlight, canvas.At(client.right - 1, LineHeight()));

    // Toggled twice, the line has its own colours again.
    window.GetController()->ToggleHighlight(0);
    // A new canvas is needed, as the first one keeps the pixels painted before the second toggle.
    Canvas again(window);
    EXPECT_EQ(GroupBackground("Text"), again.At(client.right - 1, 0));
}

TEST_F(ViewportPaintTest, RowsBelowTheTextHaveTheTextBackground)
{
    SetText("one\ntwo");
    EditWnd& window = Open(300, 200);
    Canvas canvas(window);
    const int g = window.GetController()->GetGutterWidth();
    // From the gutter's right edge and under the two lines of text to the window's far corner.
    RECT below = {g, 2 * LineHeight(), 300, 200};
    EXPECT_TRUE(canvas.All(below, GroupBackground("Text")));
    // The gutter is drawn on the window, never into the text's context.
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(g - 1, 199));
}

TEST_F(ViewportPaintTest, TextAfterACrInsideALineIsPaintedWhereTheCaretReachesIt)
{
    SetBytes("a\rb\r\nc");
    EditWnd& window = Open();
    Canvas canvas(window);
    const COLORREF ink = Group("Text")->m_foreground;
    // Asks the controller for the positions instead of using Cell, because the test is that the
    // painted text agrees with where the caret is put.
    auto x = [&](int column) {
        KRXEditLineCol position(0, column);
        POINT p;
        window.GetController()->PositionToPoint(&p, &position);
        return static_cast<int>(p.x);
    };
    ASSERT_LT(x(1), x(2)) << "the CR takes a cell";
    const RECT a = {x(0), 0, x(1), LineHeight()};
    const RECT b = {x(2), 0, x(3), LineHeight()};
    const RECT after = {x(3), 0, x(3) + 4 * CharWidth(), LineHeight()};
    EXPECT_TRUE(canvas.Any(a, ink));
    EXPECT_TRUE(canvas.Any(b, ink));
    EXPECT_FALSE(canvas.Any(after, ink)) << "the CR of the line break is not drawn";
}

TEST_F(ViewportPaintTest, ShownTabsReachTheirStopsFromAnyColumn)
{
    SetText("ab\t\tc");
    model.GetLangConfig()->SetShowWhitespace(1);
    EditWnd& window = Open();
    const int tab = model.GetTabPixelWidth(model.GetFontInfo());
    Canvas canvas(window);
    const int g = window.GetController()->GetGutterWidth();
    const COLORREF ink = Group("Text")->m_foreground;
    // The first tab runs from column 2 to the first stop and the second from there to the next, so
    // c starts two full tab widths from the gutter. With stops every 4 columns, that is column 8.
    RECT c = {g + 2 * tab, 0, g + 2 * tab + CharWidth(), LineHeight()};
    EXPECT_TRUE(canvas.Any(c, ink));
    // Ink here would mean that c, or something drawn for the tabs, landed too far right.
    RECT after = {c.right, 0, c.right + 3 * CharWidth(), LineHeight()};
    EXPECT_FALSE(canvas.Any(after, ink));
}

TEST_F(ViewportPaintTest, TheBreakpointCircleAndItsSmallestCell)
{
    SetText("a\nb");
    EditWnd& window = Open();
    model.SetLineBit(0, KRXEDIT_BIT_BREAKPOINT, TRUE);
    Canvas canvas(window);
    // Drawing the text left the gutter out of the clip region.
    ::SelectClipRgn(canvas.Dc(), nullptr);
    ::PatBlt(canvas.Dc(), 0, 0, 100, 100, WHITENESS);
    CDC dc;
    // The CDC only borrows the canvas's context. It must be detached before it goes out of scope,
    // as its destructor deletes the context it still holds.
    dc.Attach(canvas.Dc());
    window.DrawBreakpointMarker(0, &dc, RECT{0, 0, 20, 16});
    // This cell is only 6 pixels wide, too narrow for the circle, so nothing red may appear in it.
    window.DrawBreakpointMarker(0, &dc, RECT{40, 0, 46, 16});
    window.DrawBreakpointMarker(1, &dc, RECT{60, 0, 80, 16});
    dc.Detach();
    const COLORREF red = RGB(128, 0, 0);
    // Diameter 13 from (2, 1): the centre and the edges of the square.
    EXPECT_EQ(red, canvas.At(2 + 6, 1 + 6));
    EXPECT_EQ(red, canvas.At(2, 1 + 6));
    EXPECT_EQ(red, canvas.At(2 + 12, 1 + 6));
    // The 13 pixels from x 2 end at x 14, so x 16 lies outside the circle.
    EXPECT_NE(red, canvas.At(2 + 14, 1 + 6));
    EXPECT_FALSE(canvas.Any(RECT{40, 0, 46, 16}, red));
    EXPECT_FALSE(canvas.Any(RECT{60, 0, 80, 16}, red));
}

TEST_F(ViewportPaintTest, TheBookmarkAndTheLineNumberInTheirCells)
{
    SetText("a\nb\nc");
    EditWnd& window = Open();
    KRXEditController* controller = window.GetController();
    controller->SetGutterLayout(KRXEDIT_GUTTER_MARKERS_NUMBERS);
    controller->SetLineNumberColor(RGB(0, 0, 255));
    model.SetLineBit(1, KRXEDIT_BIT_BOOKMARK, TRUE);
    Canvas canvas(window);
    // Drawing the text left the gutter out of the clip region.
    ::SelectClipRgn(canvas.Dc(), nullptr);
    ::PatBlt(canvas.Dc(), 0, 0, 100, 100, WHITENESS);
    CDC dc;
    dc.Attach(canvas.Dc());
    RECT marker = {0, 0, 20, 16};
    RECT number = {20, 0, 28, 16};
    window.DrawLineMarkers(1, &dc, &marker);
    window.DrawLineNumber(1, &dc, &number);
    dc.Detach();
    // The middle of the 20 by 16 cell shows the bookmark's fill; the next check finds its black
    // outline at the left edge.
    EXPECT_EQ(RGB(0, 255, 255), canvas.At(10, 8));
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(0, 8));
    EXPECT_NE(RGB(0, 0, 0), canvas.At(19, 8)); // one pixel in at the right
    EXPECT_TRUE(canvas.Any(number, RGB(0, 0, 255)));

    // Layouts that hide the numbers draw none.
    controller->SetGutterLayout(KRXEDIT_GUTTER_MARKERS);
    ::PatBlt(canvas.Dc(), 0, 0, 100, 100, WHITENESS);
    dc.Attach(canvas.Dc());
    // The canvas was whitened again, so any blue found below would have to come from this call.
    window.DrawLineNumber(1, &dc, &number);
    dc.Detach();
    EXPECT_FALSE(canvas.Any(number, RGB(0, 0, 255)));
}

TEST_F(ViewportPaintTest, LineNumberDigitsAndWidths)
{
    EditWnd& window = Open();
    KRXEditController* controller = window.GetController();
    CString text;
    // An empty text still has one line and so needs one digit. Nine lines fit in one digit, and
    // the tenth makes it two.
    const struct {
        const char* text;
        int digits;
    } cases[] = {{"", 1}, {"1\n2\n3\n4\n5\n6\n7\n8\n9", 1}, {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 2}};
    controller->SetGutterLayout(KRXEDIT_GUTTER_NUMBERS);
    for (const auto& c : cases) {
        SetText(c.text);
        EXPECT_EQ(c.digits, controller->GetLineNumberDigits()) << c.text;
        EXPECT_EQ(8 * c.digits, controller->GetLineNumberWidth()) << c.text;
        EXPECT_EQ(0, controller->GetMarkerMarginWidth());
    }
    SetText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12");
    // Twelve lines give two digits, and the number is padded with zeros to that width. It is
    // printed as passed in, without adding one.
    EXPECT_EQ("00", std::string(*controller->FormatLineNumber(&text, 0)));
    controller->SetLineNumberDigits(3);
    EXPECT_EQ("007", std::string(*controller->FormatLineNumber(&text, 7)));
    // The digit count is a minimum: a longer number is not cut.
    EXPECT_EQ("1234", std::string(*controller->FormatLineNumber(&text, 1234)));

    // The widths rest on the three digits set above: 3 * 8 = 24 for the numbers and 20 for the
    // markers, together 44.
    const struct {
        int layout, gutter;
    } layouts[] = {{KRXEDIT_GUTTER_NONE, 0},
                   {KRXEDIT_GUTTER_MARKERS, 20},
                   {KRXEDIT_GUTTER_NUMBERS, 24},
                   {KRXEDIT_GUTTER_MARKERS_NUMBERS, 44}};
    for (const auto& l : layouts) {
        controller->SetGutterLayout(l.layout);
        EXPECT_EQ(l.gutter, controller->GetGutterWidth()) << l.layout;
    }
}

TEST_F(ViewportPaintTest, WithoutAGutterTextStartsAtTheLeftEdge)
{
    SetText("abc");
    EditWnd& window = Open();
    KRXEditController* controller = window.GetController();
    controller->SetGutterLayout(KRXEDIT_GUTTER_NONE);
    POINT p = {1, 1};
    KRXEditLineCol position;
    controller->PointToPosition(&position, &p, TRUE);
    EXPECT_EQ(KRXEditLineCol(0, 0), position);
    // One pixel into the second cell, which must give column 1 as there is no gutter to subtract.
    p = POINT{CharWidth() + 1, 1};
    controller->PointToPosition(&position, &p, TRUE);
    EXPECT_EQ(KRXEditLineCol(0, 1), position);
}

} // namespace

namespace {

// Records what the gutter asks to be drawn where.
class GutterRecorder : public EditWnd
{
public:
    using EditWnd::EditWnd;
    struct Cell
    {
        int line;
        RECT rect;
    };
    // Kept in the order of the calls, so the first entry belongs to the top row.
    std::vector<Cell> numbers, markers;
    std::vector<RECT> backgrounds;

    // The rectangle is copied before the base class gets the pointer, which it could write
    // through. The base class still draws, so recording does not change what is painted.
    void DrawGutterBackground(CDC* pDC, RECT* pRect) override
    {
        backgrounds.push_back(*pRect);
        EditWnd::DrawGutterBackground(pDC, pRect);
    }
    void DrawLineNumber(int nLine, CDC* pDC, RECT* pCell) override
    {
        numbers.push_back({nLine, *pCell});
        EditWnd::DrawLineNumber(nLine, pDC, pCell);
    }
    void DrawLineMarkers(int nLine, CDC* pDC, RECT* pCell) override
    {
        markers.push_back({nLine, *pCell});
        EditWnd::DrawLineMarkers(nLine, pDC, pCell);
    }
    void Clear()
    {
        numbers.clear();
        markers.clear();
        backgrounds.clear();
    }
};

bool Same(const RECT& a, const RECT& b)
{
    return ::EqualRect(&a, &b) != FALSE;
}

class GutterPaintTest : public ViewportPaintTest
{
protected:
    GutterRecorder& OpenRecorder(int width, int height)
    {
        windows.push_back(std::make_unique<GutterRecorder>(&model));
        // The cast holds because the element just added is a GutterRecorder. The list owns the
        // window, so the reference stays good while the list keeps it.
        GutterRecorder& window = static_cast<GutterRecorder&>(*windows.back());
        EXPECT_TRUE(window.CreateAt(30, 30, width, height));
        window.OnInitialUpdate();
        return window;
    }
};

TEST_F(GutterPaintTest, EachLayoutPutsTheNumbersAndMarkersInTheirCells)
{
    SetText("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl");
    const int h = LineHeight();
    // Four whole rows and a part of a fifth.
    GutterRecorder& window = OpenRecorder(300, 4 * h + h / 2);
    KRXEditController* controller = window.GetController();
    // Twelve lines need two digits, so the number cell is 16 wide and the marker cell 20. A part
    // that the layout hides gets a cell of no width but is still called for, which is why both
    // lists have five entries in every layout.
    const struct {
        int layout;
        RECT number, marker; // of the first row
    } cases[] = {
        {KRXEDIT_GUTTER_MARKERS_NUMBERS, {20, 0, 36, h}, {0, 0, 20, h}},
        {KRXEDIT_GUTTER_MARKERS, {0, 0, 0, h}, {0, 0, 20, h}},
        {KRXEDIT_GUTTER_NUMBERS, {0, 0, 16, h}, {16, 0, 16, h}},
        {45312, {0, 0, 16, h}, {16, 0, 36, h}}, // any other code: numbers, then markers
    };
    for (const auto& c : cases) {
        controller->SetGutterLayout(c.layout);
        // Drops whatever the layout change or the window's opening recorded, so that only the call
        // below is counted.
        window.Clear();
        window.DrawGutter(0, 0, 0, 0);
        ASSERT_EQ(1u, window.backgrounds.size());
        EXPECT_TRUE(Same(RECT{0, 0, controller->GetGutterWidth(), 4 * h + h / 2}, window.backgrounds[0])) << c.layout;
        // Every row that shows a line, the partly visible one too.
        ASSERT_EQ(5u, window.numbers.size()) << c.layout;
        ASSERT_EQ(5u, window.markers.size()) << c.layout;
        EXPECT_TRUE(Same(c.number, window.numbers[0].rect)) << c.layout;
        EXPECT_TRUE(Same(c.marker, window.markers[0].rect)) << c.layout;
        RECT below = c.number;
        ::OffsetRect(&below, 0, 4 * h);
        EXPECT_EQ(4, window.numbers[4].line);
        EXPECT_TRUE(Same(below, window.numbers[4].rect)) << c.layout;
    }

    // Scrolled down, the first row shows the first visible line; the rows
    // end with the text.
    window.SetLogOrigin(0, 9 * h);
    window.Clear();
    window.DrawGutter(0, 0, 0, 0);
    ASSERT_EQ(3u, window.numbers.size());
    EXPECT_EQ(9, window.numbers[0].line);
    EXPECT_EQ(0, window.numbers[0].rect.top);
    EXPECT_EQ(11, window.numbers[2].line);
    EXPECT_EQ(2 * h, window.markers[2].rect.top);
}

} // namespace
