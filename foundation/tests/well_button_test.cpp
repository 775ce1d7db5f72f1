// Well buttons and the popup well they drop: the swatch, dropping and
// closing the popup, choosing by mouse and keys, and the colour dialog.
#include "WellButton.h"

#include "button_test_rc.h"
#include "button_testkit.h"
#include "classlib_testkit.h"

#include <gtest/gtest.h>

using namespace skarven::foundation;
using namespace buttontest;

namespace {

constexpr UINT kButtonID = 41;
constexpr int kWidth = 60;
constexpr int kHeight = 24;

COLORREF Face()
{
    return ::GetSysColor(COLOR_BTNFACE);
}

// Cell (column, row) of a popup: sunken frame and no border, margins 4.
CRect PopupCell(int column, int row)
{
    // A cell is 10 by 10 dialog units, and a base unit spans 4 of them across and 8 down. With
    // base units of 8 by 16 a cell is 20 by 20 pixels, so with the gap of 2 cell (2, 3) starts at
    // x = 4 + 2 * 22 = 48 and y = 4 + 3 * 22 = 70.
    const LONG units = ::GetDialogBaseUnits();
    const int cx = 10 * LOWORD(units) / 4;
    const int cy = 10 * HIWORD(units) / 8;
    const int x = 4 + column * (cx + 2);
    const int y = 4 + row * (cy + 2);
    return CRect(x, y, x + cx, y + cy);
}

// Packs client coordinates the way mouse messages carry them. Each is cut to 16 bits, which still
// holds the negative values of points above or left of the popup, such as those on the button.
LPARAM At(CPoint point)
{
    return MAKELPARAM(point.x, point.y);
}

// Answers the colour dialog from a hook, for as long as the object lives. The hook holds a pointer
// to this object, so it can't be copied, and it must stay in scope until the dialog has been asked
// for. The destructor puts the previous hook back.
class ColourDialogScript {
public:
    explicit ColourDialogScript(INT_PTR answer, COLORREF chosen = 0)
    {
        previous_ = AfxSetCommonDialogHook([this, answer, chosen](CCommonDialog* pDialog) -> INT_PTR {
            auto* colour = dynamic_cast<CColorDialog*>(pDialog);
            // Other common dialogs are cancelled and not counted, so shown stands for colour
            // dialogs alone.
            if (colour == nullptr)
                return IDCANCEL;
            ++shown;
            // The preset colour has to be read before the chosen one overwrites the same field.
            initial = colour->m_cc.rgbResult;
            flags = colour->m_cc.Flags;
            custom = colour->m_cc.lpCustColors;
            colour->m_cc.rgbResult = chosen;
            return answer;
        });
    }
    ~ColourDialogScript() { AfxSetCommonDialogHook(previous_); }
    ColourDialogScript(const ColourDialogScript&) = delete;
    ColourDialogScript& operator=(const ColourDialogScript&) = delete;

    int shown = 0;
    COLORREF initial = 0;
    DWORD flags = 0;
    COLORREF* custom = nullptr;

private:
    AfxCommonDialogHook previous_;
};

class WellButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Open());
        ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(20, 20, 20 + kWidth, 20 + kHeight), &host,
                                  kButtonID));
    }

    // The popup object belongs to the button and can be asked even while no popup window exists,
    // which is how the tests check that it has closed.
    KRXPopupColorWell& Popup() { return *button.GetPopupWell(); }

    void Drop()
    {
        // The point lies on the swatch, not on the arrow: the whole button drops the popup.
        Click(button, CPoint(10, 10));
        ASSERT_TRUE(Popup().IsActive());
    }

    // A point of the host's client area in the popup's client coordinates.
    CPoint HostPointInPopup(CPoint point)
    {
        host.ClientToScreen(&point);
        Popup().ScreenToClient(&point);
        return point;
    }

    // Declared before the button, so that the button object is destroyed before its parent.
    Host host;
    KRXWellButton button;
};

// ---- Drawing ------------------------------------------------------------------------------

// In a 60 x 24 button the content is (2, 2, 57, 21): the arrow's corner is at
// (50, 10), the separator at x 47 and 48, the swatch (5, 4) to (44, 19).
TEST_F(WellButtonTest, NewButtonShowsABlackSwatchBesideTheArrow)
{
    EXPECT_EQ(RGB(0, 0, 0), button.GetColor());
    auto canvas = Render(button);
    // The arrow is 5 wide and 3 high: x 50 to 54 in row 10, 51 to 53 in row 11 and 52 alone in row
    // 12. The points checked after these lie just outside that shape.
    for (CPoint ink : {CPoint(50, 10), CPoint(54, 10), CPoint(51, 11), CPoint(53, 11), CPoint(52, 12)})
        EXPECT_EQ(RGB(0, 0, 0), canvas->Pixel(ink.x, ink.y)) << "arrow at " << ink.x << "," << ink.y;
    for (CPoint none : {CPoint(49, 10), CPoint(55, 10), CPoint(51, 12), CPoint(52, 13)})
        EXPECT_EQ(Face(), canvas->Pixel(none.x, none.y)) << "no arrow at " << none.x << "," << none.y;
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), canvas->Pixel(47, 4));
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), canvas->Pixel(48, 18));
    // The separator covers rows 4 to 18, the same height as the swatch, so row 19 is plain face
    // colour again.
    EXPECT_EQ(Face(), canvas->Pixel(47, 19));
    EXPECT_EQ(RGB(0, 0, 0), canvas->Pixel(5, 4));
    // Right and bottom edges are exclusive: (43, 18) is the last swatch pixel, and x 44 is already
    // the button face.
    EXPECT_EQ(RGB(0, 0, 0), canvas->Pixel(43, 18));
    EXPECT_EQ(RGB(0, 0, 0), canvas->Pixel(20, 10));
    EXPECT_EQ(Face(), canvas->Pixel(44, 10));
}

TEST_F(WellButtonTest, SetColorRepaintsTheSwatch)
{
    // Clears any paint still pending from creation; otherwise the update region found below would
    // not prove that SetColor invalidated the button.
    button.UpdateWindow();
    button.SetColor(RGB(255, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), button.GetColor());
    CRect update;
    EXPECT_TRUE(button.GetUpdateRect(&update));
    auto canvas = Render(button);
    // The colour fills (6, 5) to (42, 17), inside a black frame one pixel wide that keeps its
    // colour, as (5, 4) shows.
    EXPECT_EQ(RGB(255, 0, 0), canvas->Pixel(6, 5));
    EXPECT_EQ(RGB(255, 0, 0), canvas->Pixel(42, 17));
    EXPECT_EQ(RGB(0, 0, 0), canvas->Pixel(5, 4));
}

TEST_F(WellButtonTest, DisabledButtonHasNoSwatch)
{
    button.SetColor(RGB(255, 0, 0));
    button.EnableWindow(FALSE);
    auto canvas = Render(button);
    EXPECT_EQ(Face(), canvas->Pixel(20, 10));
    // The frame goes together with the fill, so even the swatch's corner pixel shows the button
    // face.
    EXPECT_EQ(Face(), canvas->Pixel(5, 4));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), canvas->Pixel(51, 11)) << "the etched arrow";
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), canvas->Pixel(47, 8)) << "the separator";
}

TEST_F(WellButtonTest, WithThePaletteTheSwatchIsPaintedThroughIt)
{
    button.SetUsePalette(TRUE);
    button.SetColor(RGB(255, 0, 0));
    auto canvas = Render(button);
    EXPECT_EQ(RGB(255, 0, 0), canvas->Pixel(20, 10));
}

TEST_F(WellButtonTest, FocusRectangleIsOnePixelInside)
{
    DibCanvas before(kWidth, kHeight, RGB(255, 255, 255));
    DibCanvas after(kWidth, kHeight, RGB(255, 255, 255));
    CDC dc;
    dc.Attach(after.dc());
    // The rectangle is (1, 1, 58, 22), and the pixels that change span (2, 2, 57, 21), one less on
    // each side. The untouched canvas serves as the reference for finding them.
    RECT focus = {1, 1, kWidth - 2, kHeight - 2};
    button.DrawFocusRect(&dc, &focus);
    dc.Detach();
    EXPECT_EQ(CRect(2, 2, kWidth - 3, kHeight - 3), ChangedArea(before, after));
}

// One arrow size, with points that must be painted and points that must stay white, for an arrow
// drawn with its corner at (2, 1).
struct ArrowCase {
    int cx;
    int cy;
    std::vector<CPoint> ink;
    std::vector<CPoint> none;
};

TEST(DownArrow, FilledTriangleOfAnySize)
{
    // Each row loses a pixel at both ends. At 9 x 5, row 1 runs from x 2 to 10, row 3 from 4 to 8,
    // and row 5 is x 6 alone, so (3, 3) and (9, 3) stay white.
    const ArrowCase cases[] = {
        {5, 3, {{2, 1}, {6, 1}, {4, 3}, {3, 2}}, {{1, 1}, {7, 1}, {4, 4}, {3, 3}}},
        {9, 5, {{2, 1}, {10, 1}, {6, 5}, {4, 3}, {8, 3}}, {{11, 1}, {6, 6}, {3, 3}, {9, 3}}},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << " x " << c.cy);
        DibCanvas canvas(16, 10, RGB(255, 255, 255));
        CDC dc;
        dc.Attach(canvas.dc());
        CPen pen(PS_SOLID, 1, RGB(200, 0, 0));
        CBrush brush(RGB(200, 0, 0));
        // The drawing function leaves its pen selected, so the caller has to remember the old
        // objects and select them again before the pen and brush are destroyed; GDI objects must
        // not be deleted while a device context holds them.
        HGDIOBJ oldPen = ::GetCurrentObject(canvas.dc(), OBJ_PEN);
        HGDIOBJ oldBrush = ::GetCurrentObject(canvas.dc(), OBJ_BRUSH);
        KRXDrawDownArrow(&dc, &pen, &brush, 2, 1, c.cx, c.cy);
        EXPECT_EQ(pen.m_hObject, ::GetCurrentObject(canvas.dc(), OBJ_PEN)) << "left selected";
        ::SelectObject(canvas.dc(), oldPen);
        ::SelectObject(canvas.dc(), oldBrush);
        dc.Detach();
        for (CPoint p : c.ink)
            EXPECT_EQ(RGB(200, 0, 0), canvas.Pixel(p.x, p.y)) << p.x << "," << p.y;
        for (CPoint p : c.none)
            EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(p.x, p.y)) << p.x << "," << p.y;
    }
}

TEST_F(WellButtonTest, DataExchangeBothWays)
{
    COLORREF colour = RGB(0, 0, 255);
    // FALSE copies the variable into the button and TRUE copies the button's colour back. The
    // button changes in between, so the save can't pass on the value loaded earlier.
    CDataExchange load(&host, FALSE);
    KRXDDXWellButton(&load, button, colour);
    EXPECT_EQ(RGB(0, 0, 255), button.GetColor());
    button.SetColor(RGB(9, 8, 7));
    CDataExchange save(&host, TRUE);
    KRXDDXWellButton(&save, button, colour);
    EXPECT_EQ(RGB(9, 8, 7), colour);
}

// ---- The popup ----------------------------------------------------------------------------

TEST_F(WellButtonTest, PressDropsThePopupBelowTheButton)
{
    button.SetColor(RGB(0, 128, 128));
    Drop();
    CRect buttonRect;
    button.GetWindowRect(&buttonRect);
    CRect popupRect;
    Popup().GetWindowRect(&popupRect);
    EXPECT_EQ(CPoint(buttonRect.left, buttonRect.bottom), popupRect.TopLeft());
    // The popup takes both focus and mouse capture. The later tests build on this: keys go to the
    // popup, and so do clicks anywhere else, which it must then sort out itself.
    EXPECT_EQ(Popup().m_hWnd, ::GetFocus());
    EXPECT_EQ(Popup().m_hWnd, ::GetCapture());
    EXPECT_EQ(RGB(0, 128, 128), Popup().GetColor()) << "the button's colour is selected";
    EXPECT_NE(nullptr, Popup().GetOtherButton());
}

TEST_F(WellButtonTest, PopupSavesWhatItCoversAndChildWellsDoNot)
{
    Drop();
    // CS_SAVEBITS belongs to the window class, not to the single window, so a popup and a child
    // well need different classes for both checks to hold.
    EXPECT_EQ((ULONG_PTR)CS_SAVEBITS, ::GetClassLongPtrA(Popup().m_hWnd, GCL_STYLE) & CS_SAVEBITS);
    EXPECT_EQ(0, ::GetWindowLongPtrA(Popup().m_hWnd, GWL_STYLE) & WS_CHILD);
    KRXColorWell child;
    ASSERT_TRUE(child.Create(WS_VISIBLE, 200, 10, &host, 77, FALSE, FALSE));
    EXPECT_EQ(0u, ::GetClassLongPtrA(child.m_hWnd, GCL_STYLE) & CS_SAVEBITS);
    EXPECT_NE(0, ::GetWindowLongPtrA(child.m_hWnd, GWL_STYLE) & WS_CHILD);
}

TEST_F(WellButtonTest, PressingAgainWhileOpenDoesNothing)
{
    Drop();
    const HWND popup = Popup().m_hWnd;
    // Calls the handler directly, since the popup's mouse capture keeps a real click from getting
    // to the button.
    button.OnClicked();
    EXPECT_EQ(popup, Popup().m_hWnd);
    // With the popup holding the mouse, a click on the button reaches the popup.
    CRect buttonRect;
    button.GetWindowRect(&buttonRect);
    CPoint onButton = buttonRect.CenterPoint();
    Popup().ScreenToClient(&onButton);
    Popup().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(onButton));
    EXPECT_TRUE(Popup().IsActive());
    EXPECT_TRUE(host.heard.colours.empty());
}

TEST_F(WellButtonTest, MovingOverCellsOnlyMovesTheHighlight)
{
    Drop();
    Popup().SendMessage(WM_MOUSEMOVE, 0, At(PopupCell(2, 3).CenterPoint()));
    // The popup's own colour follows the mouse to green, while the button stays black and the host
    // hears nothing until a cell is chosen.
    EXPECT_EQ(RGB(0, 255, 0), Popup().GetColor());
    EXPECT_TRUE(Popup().IsActive());
    EXPECT_TRUE(host.heard.colours.empty());
    EXPECT_EQ(RGB(0, 0, 0), button.GetColor());
}

TEST_F(WellButtonTest, ClickingACellChoosesItAndCloses)
{
    Drop();
    const HWND popup = Popup().m_hWnd;
    Popup().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(PopupCell(1, 3).CenterPoint()));
    EXPECT_FALSE(Popup().IsActive());
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(RGB(255, 0, 0), button.GetColor());
    ASSERT_EQ(1u, host.heard.colours.size());
    // The host is told with the button's control identifier, so it can tell several wells apart.
    EXPECT_EQ(kButtonID, host.heard.colours[0].id);
    EXPECT_EQ(RGB(255, 0, 0), host.heard.colours[0].colour);
}

TEST_F(WellButtonTest, PopupTellsItsOwnerWithIdentifierZero)
{
    // A stand-in owner that records what the popup sends.
    class Listener : public KRXWellButton {
    public:
        std::vector<WPARAM> ids;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // Notes the message before the base class handles it and tells the host. The
            // identifier is therefore 0 on the way from popup to owner, and 42 on the way from
            // owner to host.
            if (message == WM_KRX_COLORSELECTED)
                ids.push_back(wParam);
            return KRXWellButton::WindowProc(message, wParam, lParam);
        }
    };
    Listener listener;
    ASSERT_TRUE(listener.Create("", WS_CHILD | WS_VISIBLE, CRect(100, 20, 160, 44), &host, 42));
    Click(listener, CPoint(10, 10));
    ASSERT_TRUE(listener.GetPopupWell()->IsActive());
    // Enter without moving first chooses the colour already selected, and that is reported as
    // well.
    KeyDown(*listener.GetPopupWell(), VK_RETURN);
    ASSERT_EQ(1u, listener.ids.size());
    EXPECT_EQ(0u, listener.ids[0]);
    ASSERT_EQ(1u, host.heard.colours.size());
    EXPECT_EQ(42u, host.heard.colours[0].id);
}

TEST_F(WellButtonTest, EscapeClosesWithoutAColour)
{
    Drop();
    // Moves the highlight away from the button's black first, so that a colour taken over on
    // Escape would show.
    KeyDown(Popup(), VK_DOWN);
    KeyDown(Popup(), VK_ESCAPE);
    EXPECT_FALSE(Popup().IsActive());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(host.heard.colours.empty());
    EXPECT_EQ(RGB(0, 0, 0), button.GetColor());
}

TEST_F(WellButtonTest, EnterAndSpaceChooseTheSelectedCell)
{
    Drop();
    KeyDown(Popup(), VK_RIGHT);
    KeyDown(Popup(), VK_DOWN);
    EXPECT_TRUE(host.heard.colours.empty()) << "keys only move the highlight";
    KeyDown(Popup(), VK_RETURN);
    EXPECT_FALSE(Popup().IsActive());
    // The popup opened on black; Right leads to RGB(128, 0, 0) and Down from there to RGB(128, 0,
    // 128).
    EXPECT_EQ(RGB(128, 0, 128), button.GetColor());

    Drop();
    // The second drop starts from the colour chosen just before, so Left goes from RGB(128, 0,
    // 128) to RGB(0, 0, 128).
    KeyDown(Popup(), VK_LEFT);
    KeyDown(Popup(), VK_SPACE);
    EXPECT_TRUE(Popup().IsActive()) << "the space bar chooses on release";
    KeyUp(Popup(), VK_SPACE);
    EXPECT_FALSE(Popup().IsActive());
    EXPECT_EQ(RGB(0, 0, 128), button.GetColor());
    EXPECT_EQ(2u, host.heard.colours.size());
}

TEST_F(WellButtonTest, ClickElsewhereClosesAndReachesTheWindowThere)
{
    Drop();
    const CPoint target(250, 150);
    // The popup has the capture, so it gets this click in its own coordinates. It closes and
    // passes the click on, and the host must hear it at (250, 150) in host coordinates again.
    Popup().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(HostPointInPopup(target)));
    EXPECT_FALSE(Popup().IsActive());
    EXPECT_TRUE(host.heard.colours.empty());
    ASSERT_EQ(1u, host.heard.clicks.size());
    EXPECT_EQ(target, host.heard.clicks[0]);
}

TEST_F(WellButtonTest, TabVisitsTheOtherButtonWithoutClosing)
{
    Drop();
    CWnd* other = Popup().GetOtherButton();
    KeyDown(Popup(), VK_TAB);
    // The Other button is part of the popup, so focus moving there must not count as leaving,
    // although losing the focus normally closes the popup.
    EXPECT_EQ(other->m_hWnd, ::GetFocus());
    EXPECT_TRUE(Popup().IsActive());
    KeyDown(*other, 'X');
    EXPECT_TRUE(Popup().IsActive()) << "other keys are ignored";
    // An arrow key on the Other button returns the focus to the grid.
    KeyDown(*other, VK_UP);
    EXPECT_EQ(Popup().m_hWnd, ::GetFocus());
    KeyDown(Popup(), VK_TAB);
    host.SetFocus();
    EXPECT_FALSE(Popup().IsActive()) << "losing the focus elsewhere closes it";
}

TEST_F(WellButtonTest, LosingTheFocusCloses)
{
    Drop();
    host.SetFocus();
    EXPECT_FALSE(Popup().IsActive());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(WellButtonTest, OtherOpensTheColourDialogThroughTheButton)
{
    // The button hands this very array to the dialog, as the pointer comparison below shows, so it
    // has to stay alive while the dialog may open.
    COLORREF customColours[16] = {};
    button.SetCustomColors(customColours);
    button.SetColor(RGB(0, 0, 255));
    ColourDialogScript script(IDOK, RGB(12, 34, 56));
    Drop();
    CRect otherRect;
    Popup().GetOtherButton()->GetWindowRect(&otherRect);
    CPoint onOther = otherRect.CenterPoint();
    Popup().ScreenToClient(&onOther);
    // The click is sent to the popup, which has the mouse, and the popup itself finds that the
    // point is on its Other button.
    Popup().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(onOther));
    EXPECT_FALSE(Popup().IsActive());
    // Because the request is posted, the popup is already gone when the dialog opens, and nothing
    // happens until the message loop runs.
    EXPECT_EQ(0, script.shown) << "the request is posted";
    ASSERT_TRUE(krx::test::PumpUntil([&] { return script.shown == 1; }));
    EXPECT_EQ(RGB(0, 0, 255), script.initial);
    EXPECT_EQ((DWORD)(CC_RGBINIT | CC_FULLOPEN), script.flags & (CC_RGBINIT | CC_FULLOPEN));
    EXPECT_EQ(customColours, script.custom);
    EXPECT_EQ(RGB(12, 34, 56), button.GetColor());
    ASSERT_EQ(1u, host.heard.colours.size());
    EXPECT_EQ(kButtonID, host.heard.colours[0].id);
    EXPECT_EQ(RGB(12, 34, 56), host.heard.colours[0].colour);
}

TEST_F(WellButtonTest, CancelledColourDialogSendsNothing)
{
    button.SetColorDialogFlags(CC_FULLOPEN | CC_ANYCOLOR);
    EXPECT_EQ((DWORD)(CC_FULLOPEN | CC_ANYCOLOR), button.GetColorDialogFlags());
    ColourDialogScript script(IDCANCEL, RGB(12, 34, 56));
    // Skips the popup and posts the request that its Other button would cause. The script still
    // writes a colour into the dialog, so the checks show that a cancelled answer keeps it from
    // being used.
    button.PostMessage(WM_KRX_COLOROTHER);
    ASSERT_TRUE(krx::test::PumpUntil([&] { return script.shown == 1; }));
    EXPECT_TRUE(script.flags & CC_ANYCOLOR);
    EXPECT_EQ(RGB(0, 0, 0), button.GetColor());
    EXPECT_TRUE(host.heard.colours.empty());
}

TEST_F(WellButtonTest, WithoutTheOtherButtonTheGridIsAllThereIs)
{
    button.SetOtherButton(FALSE);
    button.SetColor(RGB(1, 2, 3));
    Drop();
    EXPECT_EQ(nullptr, Popup().GetOtherButton());
    EXPECT_EQ(RGB(0, 0, 0), Popup().GetColor()) << "a colour outside the grid selects nothing new";
    KeyDown(Popup(), VK_ESCAPE);

    // The popup object is reused: the next drop is built afresh.
    button.SetOtherButton(TRUE);
    Drop();
    EXPECT_NE(nullptr, Popup().GetOtherButton());
    // With the Other button present, the popup can hold a colour that is not in the grid; without
    // it, the same RGB(1, 2, 3) left the popup at black.
    EXPECT_EQ(RGB(1, 2, 3), Popup().GetColor());
}

TEST_F(WellButtonTest, NearTheScreenCornerThePopupOpensAboveAndRightAligned)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    // The rectangle stands in for a button ending 10 pixels from the right and bottom screen
    // edges. With no room below, the popup's bottom meets the rectangle's top, and the right edges
    // line up.
    const CRect corner(cx - 60, cy - 30, cx - 10, cy - 10);
    KRXPopupColorWell popup;
    ASSERT_TRUE(popup.CreatePopup(WS_VISIBLE, corner, &host, TRUE));
    CRect window;
    popup.GetWindowRect(&window);
    EXPECT_EQ(corner.right, window.right);
    EXPECT_EQ(corner.top, window.bottom);
    popup.DestroyWindow();
    EXPECT_FALSE(popup.IsActive());
}

// ---- In a dialog, as the font and colour dialog uses it -------------------------------------

class WellButtonDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Open());
        ASSERT_TRUE(well.SubclassDlgItem(IDC_WELL, &dialog));
        well.SetOtherButton(FALSE);
        well.SetUsePalette(FALSE);
        // Post sends each key to whichever window has the focus, so the well must have it before a
        // test begins.
        dialog.GotoDlgCtrl(&well);
    }
    // Destroys the dialog window, and the well's window with it, while both C++ objects still
    // exist.
    void TearDown() override { dialog.DestroyWindow(); }

    // Posts a key to the window with the focus and runs the loop.
    void Post(UINT message, UINT vk)
    {
        ::PostMessageA(::GetFocus(), message, vk, message == WM_KEYUP ? 0xC0000001 : 1);
        krx::test::PumpPending();
    }

    Dialog dialog;
    KRXWellButton well;
};

TEST_F(WellButtonDialogTest, ChosenColourReachesTheDialog)
{
    Post(WM_KEYDOWN, VK_SPACE);
    // The button drops on release of the space bar. The focus then moves to the popup, so the keys
    // that follow go there without naming it.
    Post(WM_KEYUP, VK_SPACE);
    ASSERT_TRUE(well.GetPopupWell()->IsActive());
    Post(WM_KEYDOWN, VK_RIGHT);
    Post(WM_KEYDOWN, VK_RETURN);
    EXPECT_FALSE(well.GetPopupWell()->IsActive());
    ASSERT_EQ(1u, dialog.heard.colours.size());
    EXPECT_EQ((WPARAM)IDC_WELL, dialog.heard.colours[0].id);
    EXPECT_EQ(RGB(128, 0, 0), dialog.heard.colours[0].colour);
}

TEST_F(WellButtonDialogTest, ReleasingTheEnterThatChoseDoesNotDropAgain)
{
    Post(WM_KEYDOWN, VK_SPACE);
    Post(WM_KEYUP, VK_SPACE);
    ASSERT_TRUE(well.GetPopupWell()->IsActive());
    {
        // The popup closes on the key-down and gives the focus back, so the button receives a
        // key-up whose key-down it never saw. The key counts as held during that change and is let
        // go before the release is posted.
        KeyHeld enter(VK_RETURN);
        Post(WM_KEYDOWN, VK_RETURN);
        ASSERT_FALSE(well.GetPopupWell()->IsActive());
        ASSERT_EQ(well.m_hWnd, ::GetFocus()) << "the focus is back on the button";
    }
    Post(WM_KEYUP, VK_RETURN);
    EXPECT_FALSE(well.GetPopupWell()->IsActive());

    // A whole press of Enter drops it again.
    Post(WM_KEYDOWN, VK_RETURN);
    // This time the key-down went to the button too, and that is what sets this release apart from
    // the stray one above.
    Post(WM_KEYUP, VK_RETURN);
    EXPECT_TRUE(well.GetPopupWell()->IsActive());
}

} // namespace
