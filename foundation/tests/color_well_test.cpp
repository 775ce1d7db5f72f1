// Child colour wells: size, palette, choosing by mouse and keys, the
// "&Other..." button with its custom cell and colour dialog, and painting.
#include "ColorWell.h"

#include "ColorTables.h"
#include "VisualStyle.h"
#include "button_test_rc.h"
#include "button_testkit.h"
#include "classlib_testkit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skarven::foundation;
using namespace buttontest;

namespace {

// The well's control ID, which the host receives with each colour notification.
constexpr UINT kWellID = 2000;

// Cell size outside a dialog: 10 x 10 dialog units by the base units.
CSize BaseUnitCell()
{
    // The low word is the horizontal base unit, the high word the vertical one; a dialog unit is a
    // quarter of the first and an eighth of the second. Base units of 8 by 16 give a cell of 20 by
    // 20 pixels. Multiplying first keeps the fraction until the end.
    const LONG units = ::GetDialogBaseUnits();
    return CSize(10 * LOWORD(units) / 4, 10 * HIWORD(units) / 8);
}

CSize DialogCell(CDialog& dialog)
{
    // MapDialogRect converts by the dialog's own font, so the dialog must be open, and the result
    // can differ from BaseUnitCell.
    CRect cell(0, 0, 10, 10);
    dialog.MapDialogRect(&cell);
    return cell.Size();
}

// Where cell (column, row) of a bordered well without the sunken frame lies.
CRect CellAt(CSize cell, int column, int row)
{
    // A margin of 3 and a gap of 2 between cells: with 20-pixel cells, cell (2, 1) starts at x = 3
    // + 2 * 22 = 47 and y = 25. The custom cell lies lower than this formula says, because of the
    // separator above it.
    const int x = 3 + column * (cell.cx + 2);
    const int y = 3 + row * (cell.cy + 2);
    return CRect(x, y, x + cell.cx, y + cell.cy);
}

// Opens a host window that records the colours reported to it in heard.colours, and offers one
// well that each test creates with the options it needs.
class ColorWellTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Open()); }

    // Takes the well as an argument so that tests can pass a derived class or a fresh well per
    // case. A failed assertion in here ends this helper, not the calling test.
    void CreateWell(KRXColorWell& well, BOOL other = FALSE, DWORD style = WS_VISIBLE)
    {
        ASSERT_TRUE(well.Create(style, 10, 10, &host, kWellID, FALSE, other));
    }

    // Declared before the well, so the well is destroyed first, while its host still exists.
    Host host;
    KRXColorWell well;
};

TEST(ColorWellColours, DefaultColoursComeFromTheStockPalette)
{
    const COLORREF expected[20] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
        RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
        RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
        RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
    };
    PALETTEENTRY entries[24];
    // The filler makes two things visible: entries past the twentieth must keep it, and peFlags
    // must be cleared explicitly.
    std::memset(entries, 0x7F, sizeof entries);
    ASSERT_EQ(20, KRXGetDefaultColors(entries, 24));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(expected[i], RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue)) << i;
        EXPECT_EQ(0, entries[i].peFlags);
    }
    EXPECT_EQ(0x7F, entries[20].peRed) << "nothing beyond the 20";
    // The result is the number of entries filled, capped by the room offered; a zero or negative
    // count fills nothing.
    EXPECT_EQ(5, KRXGetDefaultColors(entries, 5));
    EXPECT_EQ(0, KRXGetDefaultColors(entries, 0));
    EXPECT_EQ(0, KRXGetDefaultColors(entries, -3));
}

struct SizeCase {
    DWORD style;
    BOOL other;
    // Expected distance from the window edge to the first cell. The sunken frame adds two pixels
    // on each side, turning 3 into 5.
    int margin;
};

TEST(ColorWellSize, InADialogCellsAreTenDialogUnits)
{
    Dialog dialog;
    ASSERT_TRUE(dialog.Open());
    const CSize cell = DialogCell(dialog);
    // An empty rectangle serves as a point here, because MapDialogRect converts rectangles only.
    CRect origin(8, 6, 8, 6);
    dialog.MapDialogRect(&origin);
    const SizeCase cases[] = {{0, FALSE, 3}, {0, TRUE, 3}, {KRXColorWell::kSunkenStyle, FALSE, 5},
                              {KRXColorWell::kSunkenStyle, TRUE, 5}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " other " << c.other);
        KRXColorWell well;
        ASSERT_TRUE(well.Create(WS_VISIBLE | c.style, 8, 6, &dialog, kWellID, TRUE, c.other));
        CRect window;
        well.GetWindowRect(&window);
        dialog.ScreenToClient(&window);
        EXPECT_EQ(origin.TopLeft(), window.TopLeft());
        // Four cells need just three gaps, hence the final - 2. With 20-pixel cells and a margin
        // of 3, the width is 6 + 4 * 22 - 2 = 92.
        EXPECT_EQ(2 * c.margin + 4 * (cell.cx + 2) - 2, window.Width());
        // Five rows give 6 + 5 * 22 - 2 = 114 in the same example; the Other button adds its cell
        // height and 8 more pixels, making 142.
        EXPECT_EQ(2 * c.margin + 5 * (cell.cy + 2) - 2 + (c.other ? cell.cy + 8 : 0), window.Height());
    }
    dialog.DestroyWindow();
}

TEST_F(ColorWellTest, ElsewhereCellsFollowTheDialogBaseUnits)
{
    // TRUE makes the position count as dialog units as well: with base units of 8 by 16, (8, 16)
    // lands at pixel (16, 32).
    ASSERT_TRUE(well.Create(WS_VISIBLE, 8, 16, &host, kWellID, TRUE, FALSE));
    const LONG units = ::GetDialogBaseUnits();
    const CSize cell = BaseUnitCell();
    CRect window;
    well.GetWindowRect(&window);
    host.ScreenToClient(&window);
    EXPECT_EQ(CPoint(8 * LOWORD(units) / 4, 16 * HIWORD(units) / 8), window.TopLeft());
    EXPECT_EQ(CSize(6 + 4 * (cell.cx + 2) - 2, 6 + 5 * (cell.cy + 2) - 2), window.Size());
}

TEST_F(ColorWellTest, CellsShowThePaletteRowByRow)
{
    CreateWell(well);
    EXPECT_EQ(RGB(0, 0, 0), well.GetColorAt(0, 0));
    EXPECT_EQ(RGB(128, 0, 0), well.GetColorAt(1, 0));
    EXPECT_EQ(RGB(0, 0, 128), well.GetColorAt(0, 1));
    EXPECT_EQ(RGB(255, 255, 255), well.GetColorAt(3, 4));
    // Inside the grid the index is row * 4 + column, so (3, 1) gives 7. The custom cell takes
    // index 20, directly after the grid's 0 to 19, and the other places in its row have no entry.
    EXPECT_EQ(7, well.GetPaletteIndex(3, 1));
    EXPECT_EQ(20, well.GetPaletteIndex(3, 5)) << "the custom cell";
    EXPECT_EQ(-1, well.GetPaletteIndex(4, 0));
    EXPECT_EQ(-1, well.GetPaletteIndex(0, 5));
    EXPECT_EQ(RGB(0, 0, 0), well.GetColor()) << "the first cell is selected";
}

TEST_F(ColorWellTest, SetColorSelectsItsCellWithoutTellingAnyone)
{
    CreateWell(well);
    // Yellow is entry 15, which is row 3, column 3 in a grid of four columns.
    well.SetColor(RGB(255, 255, 0));
    // Starting from -1 reveals an output that GetSelection failed to write.
    int column = -1;
    int row = -1;
    well.GetSelection(&column, &row);
    EXPECT_EQ(3, column);
    EXPECT_EQ(3, row);
    EXPECT_EQ(RGB(255, 255, 0), well.GetColor());
    // Setting a colour from code stays silent; the host hears of choices made by mouse, keys or
    // the colour dialog.
    EXPECT_TRUE(host.heard.colours.empty());

    // Not in the grid, and no Other button: nothing changes.
    well.SetColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(255, 255, 0), well.GetColor());
    EXPECT_FALSE(well.IsCustomCellShown());
}

TEST_F(ColorWellTest, ColourOutsideTheGridGoesToTheCustomCellBesideTheOtherButton)
{
    CreateWell(well, TRUE);
    ASSERT_NE(nullptr, well.GetOtherButton());
    CRect before;
    well.GetOtherButton()->GetWindowRect(&before);

    well.SetColor(RGB(1, 2, 3));
    EXPECT_TRUE(well.IsCustomCellShown());
    int column = -1;
    int row = -1;
    well.GetSelection(&column, &row);
    EXPECT_EQ(3, column);
    EXPECT_EQ(5, row);
    EXPECT_EQ(RGB(1, 2, 3), well.GetColor());
    CRect after;
    well.GetOtherButton()->GetWindowRect(&after);
    // The custom cell takes its width plus the gap of 2 from the right end of the button, 22
    // pixels for a 20-pixel cell, so the left edge stays.
    EXPECT_EQ(before.Width() - (BaseUnitCell().cx + 2), after.Width()) << "narrowed once";
    EXPECT_EQ(before.left, after.left);

    // A second colour outside the grid reuses the cell already shown, so the button must not
    // shrink again.
    well.SetColor(RGB(4, 5, 6));
    well.GetOtherButton()->GetWindowRect(&before);
    EXPECT_EQ(after, before);
    EXPECT_EQ(RGB(4, 5, 6), well.GetColor());
    EXPECT_TRUE(host.heard.colours.empty());
}

// Five columns; the five extra cells repeat palette entries 1 to 5.
class WideWell : public KRXColorWell {
public:
    void SetDefaultGrid() override
    {
        // The base class sets up the whole grid first; the lines after it replace three values and
        // leave the rest, such as the five rows. The custom index must move to 25, since 5 * 5
        // cells now occupy 0 to 24.
        KRXColorWell::SetDefaultGrid();
        m_nColumns = 5;
        m_nCustomColumn = 4;
        m_nCustomIndex = 25;
    }
    void FillPalette(PALETTEENTRY* pEntries, int nTotal, int nFilled) override
    {
        // With nFilled at 20, entry 20 copies entry 1 and entry 24 copies entry 5. The + 1 skips
        // black, so each repeated colour sits in a different column from its first occurrence.
        for (int i = nFilled; i < nTotal; ++i)
            pEntries[i] = pEntries[i - nFilled + 1];
    }
};

TEST_F(ColorWellTest, SetColorSearchesColumnByColumn)
{
    WideWell wide;
    CreateWell(wide);
    // Dark red is entry 1 at (1, 0) and again entry 20 at (0, 4): the first
    // column comes first, whatever the row.
    ASSERT_EQ(RGB(128, 0, 0), wide.GetColorAt(0, 4));
    wide.SetColor(RGB(128, 0, 0));
    int column = -1;
    int row = -1;
    wide.GetSelection(&column, &row);
    EXPECT_EQ(0, column);
    EXPECT_EQ(4, row);
    // Dark blue is entry 4 at (4, 0) and entry 23 at (3, 4).
    wide.SetColor(RGB(0, 0, 128));
    wide.GetSelection(&column, &row);
    EXPECT_EQ(3, column);
    EXPECT_EQ(4, row);
}

// ---- Mouse ----------------------------------------------------------------------------

TEST_F(ColorWellTest, ClickOnACellChoosesIt)
{
    CreateWell(well);
    // Cell (2, 1) is entry 6, the dark cyan expected below.
    const CRect cell = CellAt(BaseUnitCell(), 2, 1);
    Click(well, cell.CenterPoint());
    ASSERT_EQ(1u, host.heard.colours.size());
    EXPECT_EQ(kWellID, host.heard.colours[0].id);
    EXPECT_EQ(RGB(0, 128, 128), host.heard.colours[0].colour);
    EXPECT_EQ(well.m_hWnd, ::GetFocus());

    // The cells reach one pixel beyond their edges; the margin is no cell.
    Click(well, CPoint(cell.right, cell.top));
    // The right edge of a CRect is already outside it, so that click hit the extra pixel. It chose
    // the cell that was selected before, and a click is reported even then.
    EXPECT_EQ(2u, host.heard.colours.size());
    // This point lies in the margin of 3 pixels before the first cell.
    Click(well, CPoint(1, 1));
    EXPECT_EQ(2u, host.heard.colours.size());
}

TEST_F(ColorWellTest, TrackingFollowsThePointer)
{
    CreateWell(well);
    const CRect cell = CellAt(BaseUnitCell(), 3, 2);
    // Sent with no button flag, so once tracking is on the selection follows the bare pointer.
    well.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    EXPECT_EQ(RGB(0, 0, 0), well.GetColor()) << "no tracking: nothing moves";

    well.SetTrackSelection(TRUE);
    well.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    EXPECT_EQ(RGB(160, 160, 164), well.GetColor());
    ASSERT_EQ(1u, host.heard.colours.size());
    // Moving within the selected cell reports nothing, unlike a second click on it; otherwise the
    // host would hear every mouse movement.
    well.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x + 1, cell.CenterPoint().y));
    EXPECT_EQ(1u, host.heard.colours.size()) << "the same cell again";
}

// ---- Keyboard ---------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    bool custom;   // Other button with the custom cell shown
    int column;
    int row;
    UINT key;
    int toColumn;
    int toRow;
};

TEST_F(ColorWellTest, ArrowKeysWrapThroughTheGrid)
{
    // The custom cell at (3, 5) lies outside the 4 by 5 grid. For left and right it comes between
    // the last cell (3, 4) and the first (0, 0); for up and down it belongs to the last column
    // only, so the other columns wrap past it.
    const KeyCase cases[] = {
        {"left", false, 2, 1, VK_LEFT, 1, 1},
        {"left wraps to the previous row", false, 0, 2, VK_LEFT, 3, 1},
        {"left from the first cell", false, 0, 0, VK_LEFT, 3, 4},
        {"left from the first cell to the custom cell", true, 0, 0, VK_LEFT, 3, 5},
        {"left from the custom cell", true, 3, 5, VK_LEFT, 3, 4},
        {"right", false, 1, 1, VK_RIGHT, 2, 1},
        {"right wraps to the next row", false, 3, 1, VK_RIGHT, 0, 2},
        {"right from the last cell", false, 3, 4, VK_RIGHT, 0, 0},
        {"right from the last cell to the custom cell", true, 3, 4, VK_RIGHT, 3, 5},
        {"right from the custom cell", true, 3, 5, VK_RIGHT, 0, 0},
        {"up", false, 2, 3, VK_UP, 2, 2},
        {"up from the top row", false, 2, 0, VK_UP, 2, 4},
        {"up from the top of the last column", true, 3, 0, VK_UP, 3, 5},
        {"up from the top of another column", true, 1, 0, VK_UP, 1, 4},
        {"up from the custom cell", true, 3, 5, VK_UP, 3, 4},
        {"down", false, 0, 2, VK_DOWN, 0, 3},
        {"down from the bottom row", false, 3, 4, VK_DOWN, 3, 0},
        {"down from the bottom of the last column", true, 3, 4, VK_DOWN, 3, 5},
        {"down from the bottom of another column", true, 2, 4, VK_DOWN, 2, 0},
        {"down from the custom cell", true, 3, 5, VK_DOWN, 3, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh well per case, because a custom cell shown for one case would change the
        // wrapping of the next.
        KRXColorWell keyed;
        CreateWell(keyed, c.custom);
        // A colour outside the grid makes the custom cell appear; SetSelection then moves to the
        // starting cell.
        if (c.custom)
            keyed.SetColor(RGB(1, 2, 3));
        keyed.SetSelection(c.column, c.row);
        // Cleared after the setup so that the count below covers this key press alone.
        host.heard.colours.clear();
        KeyDown(keyed, c.key);
        int column = -1;
        int row = -1;
        keyed.GetSelection(&column, &row);
        EXPECT_EQ(c.toColumn, column);
        EXPECT_EQ(c.toRow, row);
        ASSERT_EQ(1u, host.heard.colours.size()) << "each move is reported";
        // Looked up through the well, so the check also holds for the custom cell, whose colour is
        // not in the stock palette.
        EXPECT_EQ(keyed.GetColorAt(c.toColumn, c.toRow), host.heard.colours[0].colour);
    }
}

TEST_F(ColorWellTest, ShownCustomCellIsOnlyReachableWithTheOtherButton)
{
    CreateWell(well, TRUE);
    well.SetColor(RGB(1, 2, 3));
    // The last grid cell, from where right leads either to the custom cell or back to (0, 0).
    well.SetSelection(3, 4);
    KeyDown(well, VK_RIGHT);
    int column = -1;
    int row = -1;
    well.GetSelection(&column, &row);
    EXPECT_EQ(5, row);

    // A well whose custom cell was never shown wraps instead.
    KRXColorWell plain;
    // Has an Other button, but no colour outside the grid was ever set, so there is no custom cell
    // to move to.
    ASSERT_TRUE(plain.Create(WS_VISIBLE, 200, 10, &host, kWellID + 1, FALSE, TRUE));
    plain.SetSelection(3, 4);
    KeyDown(plain, VK_RIGHT);
    plain.GetSelection(&column, &row);
    EXPECT_EQ(0, column);
    EXPECT_EQ(0, row);
}

TEST_F(ColorWellTest, WantsArrowsAndCharactersAndTabWithTheOtherButton)
{
    CreateWell(well);
    EXPECT_EQ((LRESULT)(DLGC_WANTARROWS | DLGC_WANTCHARS), well.SendMessage(WM_GETDLGCODE));
    KRXColorWell withOther;
    ASSERT_TRUE(withOther.Create(WS_VISIBLE, 200, 10, &host, kWellID + 1, FALSE, TRUE));
    // A dialog handles Tab itself unless the focused control asks for it. The well and its button
    // both ask, since they pass the focus between each other; without the button, the well leaves
    // Tab to the dialog.
    EXPECT_EQ((LRESULT)(DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB), withOther.SendMessage(WM_GETDLGCODE));
    EXPECT_EQ((LRESULT)(DLGC_BUTTON | DLGC_WANTTAB), withOther.GetOtherButton()->SendMessage(WM_GETDLGCODE));
}

// A well with an Other button between the edit field and the owner-drawn
// button of the test dialog.
class ColorWellTabTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Open());
        ASSERT_TRUE(well.Create(WS_VISIBLE | WS_TABSTOP, 100, 30, &dialog, kWellID, TRUE, TRUE));
        // The tab order of a dialog follows the z-order of its controls, so placing the well
        // behind the edit field puts it next after that field. The flags keep position, size and
        // activation as they are.
        well.SetWindowPos(dialog.GetDlgItem(IDC_EDIT), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        other = well.GetOtherButton();
    }
    void TearDown() override
    {
        // The child window goes before its parent; the C++ objects outlive both windows.
        well.DestroyWindow();
        dialog.DestroyWindow();
    }

    HWND Item(int id) { return dialog.GetDlgItem(id)->m_hWnd; }

    Dialog dialog;
    KRXColorWell well;
    CWnd* other = nullptr;
};

TEST_F(ColorWellTabTest, TabGoesThroughTheOtherButtonAndOn)
{
    well.SetFocus();
    KeyDown(well, VK_TAB);
    EXPECT_EQ(other->m_hWnd, ::GetFocus());
    // The button is a child of the well, not of the dialog, so moving on means finding the control
    // that follows the well.
    KeyDown(*other, VK_TAB);
    EXPECT_EQ(Item(IDC_DRAWN), ::GetFocus());
}

TEST_F(ColorWellTabTest, ShiftTabGoesBackThroughTheWell)
{
    other->SetFocus();
    // Lives to the end of the test, so both Tab presses below count as Shift+Tab.
    KeyHeld shift(VK_SHIFT);
    KeyDown(*other, VK_TAB);
    EXPECT_EQ(well.m_hWnd, ::GetFocus());
    KeyDown(well, VK_TAB);
    EXPECT_EQ(Item(IDC_EDIT), ::GetFocus());
}

TEST_F(ColorWellTabTest, ShiftTabIntoTheWellLandsOnTheOtherButton)
{
    // Focus starts on the control after the well, as it would when the user tabs backwards. With
    // Shift down, the well hands the focus it receives to its button, the last stop inside it.
    dialog.GetDlgItem(IDC_DRAWN)->SetFocus();
    KeyHeld shift(VK_SHIFT);
    well.SetFocus();
    EXPECT_EQ(other->m_hWnd, ::GetFocus());
}

TEST_F(ColorWellTest, TabWithoutAnOtherButtonDoesNothing)
{
    CreateWell(well);
    well.SetFocus();
    KeyDown(well, VK_TAB);
    EXPECT_EQ(well.m_hWnd, ::GetFocus());
}

// ---- The colour dialog ------------------------------------------------------------------

class ColourDialogScript {
public:
    // Answers the colour dialog in place of a user: while the object lives, a hook receives the
    // dialog, records what the well put into it and returns the given answer.
    explicit ColourDialogScript(INT_PTR answer, COLORREF chosen = 0)
    {
        previous_ = AfxSetCommonDialogHook([this, answer, chosen](CCommonDialog* pDialog) -> INT_PTR {
            auto* colour = dynamic_cast<CColorDialog*>(pDialog);
            // Another kind of common dialog is cancelled and not counted, so shown counts colour
            // dialogs alone.
            if (colour == nullptr)
                return IDCANCEL;
            ++shown;
            // The initial colour must be read before rgbResult is overwritten with the chosen one
            // below.
            initial = colour->m_cc.rgbResult;
            flags = colour->m_cc.Flags;
            custom = colour->m_cc.lpCustColors;
            // Written even when the answer is IDCANCEL, so a well that ignored the answer would
            // take over this colour.
            colour->m_cc.rgbResult = chosen;
            return answer;
        });
    }
    ~ColourDialogScript() { AfxSetCommonDialogHook(previous_); }
    // The hook captures this, so a copy would not be the object that gets filled, and its
    // destructor would put the previous hook back a second time.
    ColourDialogScript(const ColourDialogScript&) = delete;
    ColourDialogScript& operator=(const ColourDialogScript&) = delete;

    int shown = 0;
    COLORREF initial = 0;
    DWORD flags = 0;
    COLORREF* custom = nullptr;

private:
    AfxCommonDialogHook previous_;
};

TEST_F(ColorWellTest, OtherButtonOpensTheColourDialogAtTheSelectedColour)
{
    CreateWell(well, TRUE);
    well.SetColor(RGB(0, 128, 0));
    COLORREF customColours[16] = {};
    well.SetCustomColors(customColours);
    ColourDialogScript script(IDOK, RGB(10, 20, 30));
    // The notification the button sends to its parent on a click, sent here directly; the next
    // test goes through a real click.
    well.SendMessage(WM_COMMAND, MAKEWPARAM(KRXColorWell::kOtherButtonID, BN_CLICKED),
                     (LPARAM)well.GetOtherButton()->m_hWnd);
    ASSERT_EQ(1, script.shown);
    EXPECT_EQ(RGB(0, 128, 0), script.initial);
    // Masked because other flags may be set too. CC_RGBINIT is what makes the dialog start at
    // rgbResult.
    EXPECT_EQ((DWORD)(CC_RGBINIT | CC_FULLOPEN), script.flags & (CC_RGBINIT | CC_FULLOPEN));
    // The caller's own array must reach the dialog, not a copy, so that custom colours the user
    // defines there come back to the caller.
    EXPECT_EQ(customColours, script.custom);
    EXPECT_EQ(RGB(10, 20, 30), well.GetColor());
    EXPECT_TRUE(well.IsCustomCellShown());
    // Accepting the dialog changes the colour and shows the custom cell, yet the host is told
    // once.
    ASSERT_EQ(1u, host.heard.colours.size());
    EXPECT_EQ(kWellID, host.heard.colours[0].id);
    EXPECT_EQ(RGB(10, 20, 30), host.heard.colours[0].colour);
}

TEST_F(ColorWellTest, CancelledColourDialogChangesNothing)
{
    CreateWell(well, TRUE);
    well.SetColorDialogFlags(CC_FULLOPEN | CC_SOLIDCOLOR);
    ColourDialogScript script(IDCANCEL, RGB(10, 20, 30));
    Click(*well.GetOtherButton(), CPoint(3, 3));
    ASSERT_EQ(1, script.shown);
    EXPECT_TRUE(script.flags & CC_SOLIDCOLOR);
    EXPECT_NE(nullptr, script.custom) << "the class library's own custom colours";
    EXPECT_EQ(RGB(0, 0, 0), well.GetColor());
    EXPECT_TRUE(host.heard.colours.empty());
}

TEST_F(ColorWellTabTest, SpaceOnTheOtherButtonOpensTheColourDialog)
{
    ColourDialogScript script(IDCANCEL);
    other->SetFocus();
    KeyDown(*other, VK_SPACE);
    // Pressing the key only pushes the button in; the dialog opens on release, which is why the
    // script is checked after KeyUp.
    EXPECT_TRUE(other->SendMessage(BM_GETSTATE) & BST_PUSHED);
    KeyUp(*other, VK_SPACE);
    EXPECT_EQ(1, script.shown);
}

// ---- Painting ---------------------------------------------------------------------------

class ColorWellPaintTest : public ColorWellTest {
protected:
    // The well painted through Paint onto a canvas of its client size.
    std::unique_ptr<DibCanvas> PaintWell(KRXColorWell& target, HPALETTE palette = nullptr)
    {
        CRect client;
        target.GetClientRect(&client);
        // Magenta shows up wherever Paint leaves a pixel untouched.
        auto canvas = std::make_unique<DibCanvas>(client.Width(), client.Height(), RGB(255, 0, 255));
        CDC dc;
        dc.Attach(canvas->dc());
        // Selected into the context only when given, and taken out again after painting so that
        // the caller can delete the palette.
        HPALETTE old = palette != nullptr ? ::SelectPalette(canvas->dc(), palette, FALSE) : nullptr;
        // The same context serves as drawing target and as source of the clip region;
        // CellsOutsideTheClipRegionAreLeftAlone passes two different ones.
        target.Paint(&dc, &dc);
        if (old != nullptr)
            ::SelectPalette(canvas->dc(), old, FALSE);
        // The canvas owns the context; a CDC that was still attached would delete it in its
        // destructor.
        dc.Detach();
        return canvas;
    }

    CSize cell = BaseUnitCell();
};

TEST_F(ColorWellPaintTest, CellsAreSunkenAndTheSelectionFramed)
{
    CreateWell(well);
    well.SetSelection(1, 0);
    auto canvas = PaintWell(well);
    const CRect plain = CellAt(cell, 2, 0);
    // An unselected cell has two nested edges, dark at the top left and light at the bottom right,
    // so its colour starts two pixels in.
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), canvas->Pixel(plain.left, plain.top));
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), canvas->Pixel(plain.right - 1, plain.bottom - 1));
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), canvas->Pixel(plain.left + 1, plain.top + 1));
    EXPECT_EQ(::GetSysColor(COLOR_3DLIGHT), canvas->Pixel(plain.right - 2, plain.bottom - 2));
    EXPECT_EQ(RGB(0, 128, 0), canvas->Pixel(plain.left + 2, plain.top + 2));

    const CRect selected = CellAt(cell, 1, 0);
    // The selection frame is three rings: black in the gap just outside the cell, white on its
    // edge, black one pixel in. The colour still starts two pixels in.
    EXPECT_EQ(RGB(0, 0, 0), canvas->Pixel(selected.left - 1, selected.top - 1));
    EXPECT_EQ(RGB(255, 255, 255), canvas->Pixel(selected.left, selected.top));
    EXPECT_EQ(RGB(0, 0, 0), canvas->Pixel(selected.left + 1, selected.top + 1));
    EXPECT_EQ(RGB(0, 0, 0), canvas->Pixel(selected.right, selected.bottom));
    EXPECT_EQ(RGB(255, 255, 255), canvas->Pixel(selected.right - 1, selected.bottom - 1));
    EXPECT_EQ(RGB(128, 0, 0), canvas->Pixel(selected.left + 2, selected.top + 2));

    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas->Pixel(0, 0)) << "no focus frame";
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas->Pixel(1, 1));
}

TEST_F(ColorWellPaintTest, FocusedWellIsFramed)
{
    CreateWell(well);
    well.SetFocus();
    // Read from the window itself, to show that gaining the focus repaints it; the canvas below
    // checks Paint on its own.
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWFRAME), WindowPixel(well, 0, 0));
    auto canvas = PaintWell(well);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWFRAME), canvas->Pixel(0, 0));
    host.SetFocus();
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), WindowPixel(well, 0, 0));
}

TEST_F(ColorWellPaintTest, SunkenStyleDrawsTwoEdges)
{
    CreateWell(well, FALSE, WS_VISIBLE | KRXColorWell::kSunkenStyle);
    auto canvas = PaintWell(well);
    // Both edges begin one pixel in, since the outermost pixel belongs to the focus frame. These
    // two lines account for the margin of 5 instead of 3.
    EXPECT_EQ(::GetSysColor(COLOR_3DLIGHT), canvas->Pixel(1, 1));
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), canvas->Pixel(2, 2));
    CRect client;
    well.GetClientRect(&client);
    EXPECT_EQ(::GetSysColor(COLOR_3DDKSHADOW), canvas->Pixel(client.right - 2, client.bottom - 2));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), canvas->Pixel(client.right - 3, client.bottom - 3));
}

TEST_F(ColorWellPaintTest, VisualStylesFrameTheCellsFlat)
{
    FakeVisualStyles styles;
    CreateWell(well);
    auto canvas = PaintWell(well);
    const CRect plain = CellAt(cell, 1, 0);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWFRAME), canvas->Pixel(plain.left, plain.top));
    // The flat frame is one pixel wide, so the colour starts one pixel in instead of two.
    EXPECT_EQ(RGB(128, 0, 0), canvas->Pixel(plain.left + 1, plain.top + 1));
}

TEST_F(ColorWellPaintTest, DrawingStyleThreeTakesTheSchemeBackground)
{
    CreateWell(well);
    // The drawing style is shared by the whole process, so the previous one is selected again at
    // the end.
    const int previous = KRXVisualStyle::GetCurrent();
    ASSERT_TRUE(KRXVisualStyle::Select(3));
    auto canvas = PaintWell(well);
    EXPECT_EQ(KRXGetSchemeColor(2), canvas->Pixel(1, 1));
    KRXVisualStyle::Select(previous);
}

TEST_F(ColorWellPaintTest, CellsOutsideTheClipRegionAreLeftAlone)
{
    CreateWell(well);
    CRect client;
    well.GetClientRect(&client);
    // Two canvases separate the two arguments of Paint: drawing goes to the first, while the clip
    // region of the second decides which cells are drawn.
    DibCanvas target(client.Width(), client.Height(), RGB(255, 0, 255));
    DibCanvas paint(client.Width(), client.Height(), RGB(255, 0, 255));
    const CRect skipped = CellAt(cell, 2, 3);
    ::ExcludeClipRect(paint.dc(), skipped.left, skipped.top, skipped.right, skipped.bottom);
    CDC targetDC;
    CDC paintDC;
    targetDC.Attach(target.dc());
    paintDC.Attach(paint.dc());
    well.Paint(&targetDC, &paintDC);
    targetDC.Detach();
    paintDC.Detach();
    // The background is still filled here; only the cell itself was skipped.
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), target.Pixel(skipped.left + 3, skipped.top + 3));
    const CRect drawn = CellAt(cell, 1, 3);
    EXPECT_EQ(well.GetColorAt(1, 3), target.Pixel(drawn.left + 3, drawn.top + 3));
}

TEST_F(ColorWellPaintTest, SeparatorAndCustomCellBesideTheOtherButton)
{
    CreateWell(well, TRUE);
    well.SetColor(RGB(1, 2, 3));
    auto canvas = PaintWell(well);
    // The separator starts right below the fifth row: with 20-pixel cells at 3 + 5 * 22 = 113, a
    // shadow line with a white one under it.
    const int y = 3 + 5 * (cell.cy + 2);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), canvas->Pixel(3, y));
    EXPECT_EQ(RGB(255, 255, 255), canvas->Pixel(3, y + 1));
    CRect custom = CellAt(cell, 3, 5);
    // The separator pushes the custom cell 5 pixels below where a sixth row would lie.
    custom.OffsetRect(0, 5);
    EXPECT_EQ(RGB(0, 0, 0), canvas->Pixel(custom.left - 1, custom.top - 1)) << "selected";
    EXPECT_EQ(RGB(1, 2, 3), canvas->Pixel(custom.left + 3, custom.top + 3));
    CRect button;
    well.GetOtherButton()->GetWindowRect(&button);
    well.ScreenToClient(&button);
    // The button ends two pixels before the custom cell, the same gap as between cells.
    EXPECT_EQ(custom.left - 2, button.right);
}

TEST_F(ColorWellPaintTest, WithThePaletteCellsArePaintedByIndex)
{
    CreateWell(well);
    // A palette of the same size, all green, selected into the context:
    // palette indices resolve through it.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + 21 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
    log->palVersion = 0x300;
    // One entry for each of the 20 cells and one for the custom cell, so every index the well can
    // use resolves to green.
    log->palNumEntries = 21;
    for (int i = 0; i < 21; ++i)
        log->palPalEntry[i] = {0, 200, 0, 0};
    HPALETTE green = ::CreatePalette(log);
    const CRect plain = CellAt(cell, 1, 0);
    // Although the green palette is selected, a well that does not use palettes paints plain RGB
    // values and keeps its dark red.
    EXPECT_EQ(RGB(128, 0, 0), PaintWell(well, green)->Pixel(plain.left + 3, plain.top + 3));
    well.SetUsePalette(TRUE);
    EXPECT_EQ(RGB(0, 200, 0), PaintWell(well, green)->Pixel(plain.left + 3, plain.top + 3));
    ::DeleteObject(green);
}

TEST_F(ColorWellPaintTest, PaintMessageShowsTheCells)
{
    CreateWell(well);
    well.SetUsePalette(TRUE);
    well.Invalidate();
    // UpdateWindow sends WM_PAINT at once instead of leaving it in the queue, so the pixels can be
    // read straight away. Here the well paints by index through its own palette, which must give
    // the same colours as RGB.
    well.UpdateWindow();
    const CRect plain = CellAt(cell, 3, 4);
    EXPECT_EQ(RGB(255, 255, 255), WindowPixel(well, plain.left + 3, plain.top + 3));
    const CRect yellow = CellAt(cell, 3, 3);
    EXPECT_EQ(RGB(255, 255, 0), WindowPixel(well, yellow.left + 3, yellow.top + 3));
}

// ---- The rest ---------------------------------------------------------------------------

TEST_F(ColorWellTest, OtherButtonTakesTheWellsBackground)
{
    CreateWell(well, TRUE);
    // Merely supplies a device context whose background colour the handler can set; nothing is
    // drawn on it.
    DibCanvas canvas(4, 4);
    const LRESULT brush =
        well.SendMessage(WM_CTLCOLORBTN, (WPARAM)canvas.dc(), (LPARAM)well.GetOtherButton()->m_hWnd);
    LOGBRUSH info = {};
    // GetObject returns zero for something that is not a valid brush, so this also checks that the
    // handler returned one.
    ASSERT_NE(0, ::GetObject((HBRUSH)brush, sizeof info, &info));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), info.lbColor);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), ::GetBkColor(canvas.dc()));
}

TEST_F(ColorWellTest, DataExchangeBothWays)
{
    CreateWell(well);
    COLORREF colour = RGB(255, 0, 255);
    // FALSE carries the variable into the well, TRUE the selected colour back into the variable.
    // Magenta is in the grid, so no Other button is needed.
    CDataExchange load(&host, FALSE);
    KRXDDXColorWell(&load, well, colour);
    EXPECT_EQ(RGB(255, 0, 255), well.GetColor());
    well.SetSelection(2, 1);
    CDataExchange save(&host, TRUE);
    KRXDDXColorWell(&save, well, colour);
    EXPECT_EQ(RGB(0, 128, 128), colour);
}

TEST_F(ColorWellTest, FailedCreationLeavesNoPaletteOrButton)
{
    CWnd gone;
    ASSERT_TRUE(gone.CreateEx(0, AfxRegisterWndClass(0), "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // A handle that was valid once but whose window is gone; as the parent it makes the creation
    // of the well fail.
    const HWND stale = gone.m_hWnd;
    gone.DestroyWindow();
    CWnd parent;
    parent.m_hWnd = stale;
    EXPECT_FALSE(well.Create(WS_VISIBLE, 0, 0, &parent, kWellID, FALSE, TRUE));
    // Cleared before parent goes out of scope, so that its destructor does not act on the dead
    // handle.
    parent.m_hWnd = nullptr;
    EXPECT_EQ(nullptr, well.m_hWnd);
    EXPECT_EQ(nullptr, well.GetPalette()->m_hObject);
    EXPECT_EQ(nullptr, well.GetOtherButton());
}

TEST_F(ColorWellTest, ResetForgetsEverything)
{
    CreateWell(well, TRUE);
    // Tracking, palette use and the custom cell are all moved away from their initial state, so
    // anything Reset missed would show below.
    well.SetTrackSelection(TRUE);
    well.SetUsePalette(TRUE);
    well.SetColor(RGB(1, 2, 3));
    // The window goes first; Reset then clears what the C++ object still holds.
    well.DestroyWindow();
    well.Reset();
    int column = -1;
    int row = -1;
    well.GetSelection(&column, &row);
    EXPECT_EQ(0, column);
    EXPECT_EQ(0, row);
    EXPECT_FALSE(well.GetTrackSelection());
    EXPECT_FALSE(well.GetUsePalette());
    EXPECT_FALSE(well.IsCustomCellShown());
    EXPECT_EQ(nullptr, well.GetOtherButton());
    EXPECT_EQ(nullptr, well.GetPalette()->m_hObject);
}

} // namespace
