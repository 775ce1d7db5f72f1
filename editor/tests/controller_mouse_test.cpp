// The mouse, the selection timer, the cursor and the context menu on a real
// window: the messages a user's mouse produces, then the caret, the
// selection and the view.
#include "controller_input.h"

#include <classlib_testkit.h>
#include <editor_resource.h>

namespace edit_test {
namespace {

class MouseTest : public InputTest
{
protected:
    int Gutter(EditWnd& window) { return Controller(window)->GetGutterWidth(); }
    CPoint GutterPoint(EditWnd& window, int line) { return CPoint(Gutter(window) / 2, PointAt(window, line, 0).y); }
    void DoubleClick(EditWnd& window, CPoint point, UINT flags = 0)
    {
        Click(window, point, flags);
        window.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON | flags, MAKELPARAM(point.x, point.y));
        Release(window, point);
    }
    // Turns the wheel by delta with the mouse over a client point.
    void Wheel(EditWnd& window, int delta, CPoint point = CPoint(10, 10))
    {
        window.ClientToScreen(&point);
        window.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(point.x, point.y));
    }
    std::string Lines(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "line " + std::to_string(i) + (i + 1 < count ? "\n" : "");
        return text;
    }
};

TEST_F(MouseTest, AClickPlacesTheCaretAndSelectsNothing)
{
    SetText("hello world\nsecond");
    EditWnd& window = OpenFocused();
    Click(window, PointAt(window, 1, 3));
    EXPECT_EQ(KRXEditLineCol(1, 3), Caret(window));
    EXPECT_FALSE(HasSelection(window));
    EXPECT_FALSE(Controller(window)->IsMouseSelecting());
    // A click beyond the end of a line goes to its end.
    Click(window, PointAt(window, 1, 20));
    EXPECT_EQ(KRXEditLineCol(1, 6), Caret(window));
}

TEST_F(MouseTest, DraggingSelectsAStream)
{
    SetText("hello world\nsecond line");
    EditWnd& window = OpenFocused();
    Press(window, PointAt(window, 0, 6));
    EXPECT_TRUE(Controller(window)->IsMouseSelecting());
    // The first move after the press is not a drag.
    MoveTo(window, PointAt(window, 1, 2));
    EXPECT_EQ(KRXEditLineCol(0, 6), Caret(window));
    MoveTo(window, PointAt(window, 1, 2));
    MoveTo(window, PointAt(window, 1, 3));
    Release(window, PointAt(window, 1, 3));
    EXPECT_EQ(KRXEditLineColPair(0, 6, 1, 3), Selection(window));
    EXPECT_EQ(KRXEditLineCol(1, 3), Caret(window));
    EXPECT_FALSE(Controller(window)->IsMouseSelecting());
    EXPECT_EQ(nullptr, ::GetCapture());
    // Shift+click extends it from its anchor.
    Click(window, PointAt(window, 0, 2), MK_SHIFT);
    EXPECT_EQ(KRXEditLineColPair(0, 2, 0, 6), Selection(window));
    // Ctrl+click selects the word there.
    Click(window, PointAt(window, 1, 8), MK_CONTROL);
    EXPECT_EQ(KRXEditLineColPair(1, 7, 1, 11), Selection(window));
    EXPECT_EQ(KRXEditLineCol(1, 11), Caret(window));
}

TEST_F(MouseTest, AltDragSelectsAColumnBlock)
{
    SetText(Lines(8));
    EditWnd& window = OpenFocused();
    {
        HeldKeys alt({VK_MENU});
        Press(window, PointAt(window, 2, 1));
        MoveTo(window, PointAt(window, 6, 5));
        MoveTo(window, PointAt(window, 6, 5));
        EXPECT_EQ(KRXEditSelection::BlockDragging, Controller(window)->GetSelectionMode());
        RECT block;
        ASSERT_TRUE(Controller(window)->GetBlockSelectionRect(&block));
        EXPECT_EQ(6 * LineHeight() + LineHeight(), block.bottom);
        Release(window, PointAt(window, 6, 5));
    }
    EXPECT_EQ(KRXEditSelection::Block, Controller(window)->GetSelectionMode());
    int start = 0, end = 0;
    for (int line = 2; line <= 6; ++line) {
        ASSERT_TRUE(Controller(window)->GetLineSelection(line, &start, &end));
        EXPECT_EQ(1, start);
        EXPECT_EQ(5, end);
    }
    EXPECT_FALSE(Controller(window)->GetLineSelection(7, &start, &end));

    // Without sideways movement nothing is selected.
    PressKey(window, VK_ESCAPE);
    {
        HeldKeys alt({VK_MENU});
        Press(window, PointAt(window, 2, 3));
        MoveTo(window, PointAt(window, 2, 3));
        MoveTo(window, PointAt(window, 5, 3));
        Release(window, PointAt(window, 5, 3));
    }
    EXPECT_FALSE(HasSelection(window));
}

// Records the requests for the menu bar that the window's default handling
// makes of the top-level window when Alt comes up alone.
class MenuKeyWatch
{
public:
    MenuKeyWatch()
    {
        Count() = 0;
        m_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &MenuKeyWatch::Seen, nullptr, ::GetCurrentThreadId());
    }
    ~MenuKeyWatch() { ::UnhookWindowsHookEx(m_hook); }
    MenuKeyWatch(const MenuKeyWatch&) = delete;
    MenuKeyWatch& operator=(const MenuKeyWatch&) = delete;

    int Requests() const { return Count(); }

private:
    static int& Count()
    {
        static int count = 0;
        return count;
    }
    static LRESULT CALLBACK Seen(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == WM_SYSCOMMAND && (message->wParam & 0xFFF0) == SC_KEYMENU)
            ++Count();
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK m_hook;
};

// Alt pressed and released as the keyboard reports it.
void AltDown(EditWnd& window)
{
    window.SendMessage(WM_SYSKEYDOWN, VK_MENU, 0x20380001);
}
void AltUp(EditWnd& window)
{
    window.SendMessage(WM_SYSKEYUP, VK_MENU, 0xE0380001);
}

TEST_F(MouseTest, AnAltThatServedABlockDragDoesNotOpenTheMenuBar)
{
    SetText(Lines(8));
    EditWnd& window = OpenFocused();
    MenuKeyWatch watch;
    {
        HeldKeys alt({VK_MENU});
        AltDown(window);
        Press(window, PointAt(window, 2, 1));
        MoveTo(window, PointAt(window, 5, 4));
        MoveTo(window, PointAt(window, 5, 4));
        Release(window, PointAt(window, 5, 4));
    }
    AltUp(window);
    EXPECT_EQ(0, watch.Requests()) << "the menu bar is left alone";
    EXPECT_EQ(KRXEditSelection::Block, Controller(window)->GetSelectionMode());

    // An Alt pressed and released alone afterwards opens it as before.
    AltDown(window);
    AltUp(window);
    EXPECT_EQ(1, watch.Requests());

    // An Alt that served a click but came up in another window leaves
    // nothing behind: the next one alone opens the menu bar.
    {
        HeldKeys alt({VK_MENU});
        AltDown(window);
        Click(window, PointAt(window, 1, 1));
    }
    EditWnd& other = Open();
    TakeFocus(window);
    AltUp(other);
    EXPECT_EQ(2, watch.Requests());
    GiveFocus(window);
    AltDown(window);
    AltUp(window);
    EXPECT_EQ(3, watch.Requests());
}

TEST_F(MouseTest, TheGutterSelectsWholeLines)
{
    SetText(Lines(10));
    EditWnd& window = OpenFocused();
    ASSERT_GT(Gutter(window), 0);
    Click(window, GutterPoint(window, 3));
    EXPECT_EQ(KRXEditSelection::Lines, Controller(window)->GetSelectionMode());
    EXPECT_EQ(KRXEditLineColPair(3, 0, 4, 0), Selection(window));
    EXPECT_EQ(KRXEditLineCol(4, 0), Caret(window));

    Press(window, GutterPoint(window, 3));
    MoveTo(window, GutterPoint(window, 6));
    MoveTo(window, GutterPoint(window, 6));
    Release(window, GutterPoint(window, 6));
    EXPECT_EQ(KRXEditLineColPair(3, 0, 7, 0), Selection(window));
    EXPECT_EQ(KRXEditLineCol(7, 0), Caret(window));

    // On the last line the caret goes to its end.
    Click(window, GutterPoint(window, 9));
    EXPECT_EQ(KRXEditLineColPair(9, 0, 9, 6), Selection(window));
    EXPECT_EQ(KRXEditLineCol(9, 6), Caret(window));

    // Into the text the drag becomes a stream.
    Press(window, GutterPoint(window, 1));
    MoveTo(window, PointAt(window, 2, 3));
    MoveTo(window, PointAt(window, 2, 3));
    Release(window, PointAt(window, 2, 3));
    EXPECT_EQ(KRXEditSelection::Stream, Controller(window)->GetSelectionMode());
    EXPECT_EQ(KRXEditLineColPair(1, 0, 2, 3), Selection(window));
}

TEST_F(MouseTest, CtrlClickInTheGutterSelectsAllWithTheCaretAtTheEnd)
{
    SetText("ab\ncd\nef");
    EditWnd& window = OpenFocused();
    Click(window, GutterPoint(window, 1), MK_CONTROL);
    EXPECT_EQ(KRXEditLineColPair(0, 0, 2, 2), Selection(window));
    EXPECT_EQ(KRXEditLineCol(2, 2), Caret(window));
}

TEST_F(MouseTest, DoubleClicksSelectAWordOrClearTheLineSelection)
{
    SetText("int value = 42;");
    EditWnd& window = OpenFocused();
    DoubleClick(window, PointAt(window, 0, 6));
    EXPECT_EQ(KRXEditLineColPair(0, 4, 0, 9), Selection(window));
    DoubleClick(window, GutterPoint(window, 0));
    EXPECT_FALSE(HasSelection(window));
}

TEST_F(MouseTest, TheSelectionTimerKeepsADragOutsideTheWindowGoing)
{
    SetText(Lines(50));
    EditWnd& window = OpenFocused(300, 10 * LineHeight());
    Press(window, PointAt(window, 2, 2));
    MoveTo(window, PointAt(window, 2, 2));
    // The mouse rests below the window.
    CPoint below(PointAt(window, 0, 3).x, 12 * LineHeight());
    CPoint screen = below;
    window.ClientToScreen(&screen);
    ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
    // The system's own move for the new cursor position would scroll a
    // step of its own whenever a loaded machine delivers it: drop it.
    const HWND hWnd = window.GetSafeHwnd();
    MSG msg;
    while (::PeekMessageA(&msg, hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
    }
    MoveTo(window, below);
    // The view scrolled from line 0 by one step.
    const int step = Controller(window)->GetFirstVisibleLine();
    const int caretLine = Caret(window).line;
    ASSERT_GT(step, 0);
    // The ticks below stand for the timer's. Only the one move each tick
    // posts is handled: a real tick dispatched on a slow machine, or a late
    // move of the system's, would add a step.
    for (int tick = 0; tick < 3; ++tick) {
        ::KillTimer(hWnd, KRXEditController::SelectionTimerId);
        window.SendMessage(WM_TIMER, KRXEditController::SelectionTimerId, 0);
        ASSERT_TRUE(::PeekMessageA(&msg, hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
        ::DispatchMessageA(&msg);
    }
    ::KillTimer(hWnd, KRXEditController::SelectionTimerId);
    EXPECT_EQ(4 * step, Controller(window)->GetFirstVisibleLine());
    EXPECT_EQ(caretLine + 3 * step, Caret(window).line);
    EXPECT_EQ(KRXEditLineCol(2, 2), Controller(window)->GetSelectionObject().GetAnchor());
    Release(window, below);
    // Without the button held the timer is gone and moves do nothing.
    const KRXEditLineCol caret = Caret(window);
    MoveTo(window, PointAt(window, 1, 1), 0);
    EXPECT_EQ(caret, Caret(window));
}

TEST_F(MouseTest, TheWheelScrollsThreeLinesANotchAndStopsAtTheEnd)
{
    SetText(Lines(20));
    EditWnd& window = OpenFocused(300, 10 * LineHeight());
    Wheel(window, -WHEEL_DELTA);
    EXPECT_EQ(3, Controller(window)->GetFirstVisibleLine());
    for (int i = 0; i < 5; ++i)
        Wheel(window, -WHEEL_DELTA);
    const int bottom = Controller(window)->GetFirstVisibleLine();
    EXPECT_LE(bottom, 20 - 10 + 1);
    EXPECT_GE(Controller(window)->GetLastVisibleLine(), 19);
    Wheel(window, WHEEL_DELTA);
    EXPECT_EQ(bottom - 3, Controller(window)->GetFirstVisibleLine());
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(window));
}

TEST_F(MouseTest, FractionsOfANotchAddUpToLinesAndTurningBackTakesThemAway)
{
    SetText(Lines(40));
    EditWnd& window = OpenFocused(300, 10 * LineHeight());
    // A precision touchpad: a notch comes in quarters, each a line's worth
    // or less.
    const struct {
        int delta;
        int firstLine;
    } turns[] = {
        {-30, 0}, {-30, 1}, {-30, 2}, {-30, 3},  // four quarters: one notch's three lines
        {30, 3},  {-30, 3}, {30, 3},  {-30, 3},  // back and forth: nothing
        {60, 2},                                 // half a notch up: a line and a half
        {-120, 4},                               // a notch down from there
    };
    for (const auto& turn : turns) {
        Wheel(window, turn.delta);
        EXPECT_EQ(turn.firstLine, Controller(window)->GetFirstVisibleLine()) << "after " << turn.delta;
    }
}

TEST_F(MouseTest, TheWheelScrollsOnceInAWindowAwayFromTheScreensCorner)
{
    SetText(Lines(40));
    EditWnd& window = OpenAt(500, 400, 300, 10 * LineHeight());
    GiveFocus(window);
    Wheel(window, -WHEEL_DELTA);
    EXPECT_EQ(3, Controller(window)->GetFirstVisibleLine());
    // With the mouse over another part of the screen, where the screen
    // point's numbers fall inside its client area, the editor that has the
    // focus still scrolls, and once.
    Wheel(window, -WHEEL_DELTA, CPoint(-480, -380));
    EXPECT_EQ(6, Controller(window)->GetFirstVisibleLine());
}

TEST_F(MouseTest, TheCursorShowsTheGutterAndTheSelection)
{
    SetText("hello world");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 0, 0, 5, KRXEditSelection::Stream);
    auto cursorAt = [&](CPoint point) {
        CPoint screen = point;
        window.ClientToScreen(&screen);
        EXPECT_TRUE(::SetCursorPos(screen.x, screen.y));
        ::SetCursor(nullptr);
        window.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    };
    const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR beam = ::LoadCursor(nullptr, IDC_IBEAM);
    // The gutter's own cursor, made from the editor's resource.
    const HCURSOR gutter = cursorAt(GutterPoint(window, 0));
    EXPECT_NE(nullptr, gutter);
    EXPECT_NE(arrow, gutter);
    EXPECT_NE(beam, gutter);
    EXPECT_EQ(arrow, cursorAt(PointAt(window, 0, 2)));
    // Elsewhere the window's own.
    EXPECT_EQ(beam, cursorAt(PointAt(window, 0, 8)));
}

TEST_F(MouseTest, LosingTheFocusEndsAMouseSelection)
{
    SetText("hello world");
    EditWnd& window = OpenFocused();
    Press(window, PointAt(window, 0, 1));
    ASSERT_TRUE(Controller(window)->IsMouseSelecting());
    TakeFocus(window);
    EXPECT_FALSE(Controller(window)->IsMouseSelecting());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(MouseTest, ReplacingTheTextWhileTheButtonIsHeldStopsTheSelectionTimer)
{
    SetText("hello world\nsecond");
    // The mouse itself rests outside the window: every move the window
    // gets would come from the timer.
    ::SetCursorPos(1000, 700);
    EditWnd& window = OpenFocused();
    krx::test::PumpPending();
    Press(window, PointAt(window, 0, 3));
    ASSERT_EQ(window.m_hWnd, ::GetCapture());
    model.InitNew();
    EXPECT_FALSE(Controller(window)->IsMouseSelecting());
    EXPECT_EQ(nullptr, ::GetCapture());
    Release(window, PointAt(window, 0, 3));
    // Several periods of the timer: neither its ticks nor the moves it
    // would post.
    int ticks = 0, moves = 0;
    const DWORD end = ::GetTickCount() + 350;
    while (::GetTickCount() < end) {
        MSG msg;
        while (::PeekMessageA(&msg, window.m_hWnd, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_TIMER && msg.wParam == KRXEditController::SelectionTimerId)
                ++ticks;
            else if (msg.message == WM_MOUSEMOVE)
                ++moves;
            else
                ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
    EXPECT_EQ(0, ticks);
    EXPECT_EQ(0, moves);
}

// Ends the context menu that the controller tracks, noting where it opened
// and which of its items were enabled.
struct MenuWatch
{
    static MenuWatch* current;
    RECT rect = {};
    std::vector<std::pair<UINT, bool>> items;
    bool seen = false;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        HWND menuWindow = ::FindWindowA("#32768", nullptr);
        if (!menuWindow || !current)
            return;
        current->seen = true;
        ::GetWindowRect(menuWindow, &current->rect);
        HMENU menu = reinterpret_cast<HMENU>(::SendMessage(menuWindow, MN_GETHMENU, 0, 0));
        for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
            const UINT id = ::GetMenuItemID(menu, i);
            if (id != 0)
                current->items.emplace_back(id, !(::GetMenuState(menu, i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)));
        }
        ::KillTimer(nullptr, id);
        ::EndMenu();
    }
    bool Enabled(UINT id) const
    {
        for (const auto& item : items)
            if (item.first == id)
                return item.second;
        return false;
    }
};
MenuWatch* MenuWatch::current = nullptr;

TEST_F(MouseTest, TheContextMenuOpensWhereAskedWithItsItemsUpdated)
{
    SetText("hello world\nsecond");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 0, 0, 5, KRXEditSelection::Stream);

    // A right click inside the selection keeps it.
    MenuWatch inside;
    MenuWatch::current = &inside;
    ::SetTimer(nullptr, 0, 20, &MenuWatch::Tick);
    CPoint point = PointAt(window, 0, 2);
    window.ClientToScreen(&point);
    window.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.m_hWnd), MAKELPARAM(point.x, point.y));
    ASSERT_TRUE(inside.seen);
    EXPECT_EQ(point.x, inside.rect.left);
    EXPECT_EQ(point.y, inside.rect.top);
    EXPECT_EQ(KRXEditLineColPair(0, 0, 0, 5), Selection(window));
    EXPECT_TRUE(inside.Enabled(ID_EDIT_CUT));
    EXPECT_TRUE(inside.Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(inside.Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(inside.Enabled(ID_EDIT_REDO));
    EXPECT_TRUE(inside.Enabled(ID_EDIT_SELECT_ALL));

    // One outside moves the caret there and drops the selection.
    MenuWatch outside;
    MenuWatch::current = &outside;
    ::SetTimer(nullptr, 0, 20, &MenuWatch::Tick);
    point = PointAt(window, 1, 3);
    window.ClientToScreen(&point);
    window.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.m_hWnd), MAKELPARAM(point.x, point.y));
    ASSERT_TRUE(outside.seen);
    EXPECT_FALSE(HasSelection(window));
    EXPECT_EQ(KRXEditLineCol(1, 3), Caret(window));
    EXPECT_FALSE(outside.Enabled(ID_EDIT_CUT));

    // From the keyboard: at the client point (5, 5).
    MenuWatch key;
    MenuWatch::current = &key;
    ::SetTimer(nullptr, 0, 20, &MenuWatch::Tick);
    window.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.m_hWnd), MAKELPARAM(-1, -1));
    ASSERT_TRUE(key.seen);
    CPoint corner(5, 5);
    window.ClientToScreen(&corner);
    EXPECT_EQ(corner.x, key.rect.left);
    EXPECT_EQ(corner.y, key.rect.top);
    EXPECT_EQ(KRXEditLineCol(1, 3), Caret(window));
    MenuWatch::current = nullptr;
}

} // namespace
} // namespace edit_test
