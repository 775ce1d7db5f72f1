// Message maps: lookup order, argument cracking, commands, notifications,
// update handlers and reflection, on real windows.
#include "afxwin.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const UINT WM_TEST_FIRST = WM_APP + 1;
const UINT WM_TEST_BASE_ONLY = WM_APP + 2;
// The system picks this number at run time, so it cannot be a compile-time constant like the two
// above.
const UINT g_registeredMessage = ::RegisterWindowMessageA("ClasslibMsgMapTestMessage");

// Records what its handlers received.
class CBaseWnd : public CWnd {
public:
    std::vector<std::string> calls;
    CPoint point;
    UINT flags = 0;

    BOOL CreateTopLevel()
    {
        // Created without WS_VISIBLE, as the tests send their messages directly and most need
        // nothing on screen.
        return CreateEx(0, AfxRegisterWndClass(0), "msgmap", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr,
                        nullptr);
    }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt)
    {
        calls.push_back("base lbuttondown");
        flags = nFlags;
        point = pt;
    }
    afx_msg void OnRButtonDown(UINT nFlags, CPoint pt)
    {
        calls.push_back("base rbuttondown");
        flags = nFlags;
        point = pt;
    }
    afx_msg LRESULT OnBaseOnly(WPARAM, LPARAM)
    {
        calls.push_back("base only");
        // A value of its own, so that a test can tell that the result came from this handler.
        return 11;
    }
    DECLARE_MESSAGE_MAP()
};

// WM_TEST_FIRST is bound here too, and the derived class binds it again. If the base entry were
// used, the calls would show "base only" and the result would be 11.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_TEST_BASE_ONLY, &CBaseWnd::OnBaseOnly)
    ON_MESSAGE(WM_TEST_FIRST, &CBaseWnd::OnBaseOnly)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    // The starting values differ from what the tests send, so a handler that was not called shows
    // up as a failed comparison.
    int cx = -1, cy = -1;
    UINT sizeType = 0;
    UINT keyChar = 0, keyRepeat = 0, keyFlags = 0;
    short wheelDelta = 0;
    CPoint contextPoint;
    CWnd* focusFrom = nullptr;
    UINT_PTR timerId = 0;
    int ctlColorKind = -1;
    CWnd* ctlColorWnd = nullptr;

protected:
    // Does not call the base handler, so a click adds a single entry to calls.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt)
    {
        calls.push_back("derived lbuttondown");
        flags = nFlags;
        point = pt;
    }
    afx_msg LRESULT OnFirst(WPARAM wParam, LPARAM)
    {
        calls.push_back("first");
        // Returning wParam + 1 shows that the argument arrived and that the result went back to
        // the sender: 41 gives 42.
        return (LRESULT)wParam + 1;
    }
    // Bound to the same message as OnFirst but listed later in the map. If it ran, "second" would
    // appear in calls.
    afx_msg LRESULT OnSecond(WPARAM, LPARAM)
    {
        calls.push_back("second");
        return 0;
    }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM lParam)
    {
        calls.push_back("registered");
        // The sum proves that both arguments arrive: 2 and 3 give 5.
        return (LRESULT)(wParam + lParam);
    }
    afx_msg void OnSize(UINT nType, int x, int y)
    {
        sizeType = nType;
        cx = x;
        cy = y;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        keyChar = nChar;
        keyRepeat = nRepCnt;
        keyFlags = nFlags;
    }
    afx_msg BOOL OnMouseWheel(UINT, short zDelta, CPoint)
    {
        wheelDelta = zDelta;
        return TRUE;
    }
    afx_msg void OnContextMenu(CWnd*, CPoint pos) { contextPoint = pos; }
    afx_msg void OnSetFocus(CWnd* pOldWnd) { focusFrom = pOldWnd; }
    afx_msg void OnTimer(UINT_PTR nIDEvent) { timerId = nIDEvent; }
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd* pWnd, UINT nCtlColor)
    {
        ctlColorKind = (int)nCtlColor;
        ctlColorWnd = pWnd;
        // A stock brush belongs to the system, so nobody has to delete it, and its handle is easy
        // to recognise as the message result.
        return (HBRUSH)::GetStockObject(BLACK_BRUSH);
    }
    DECLARE_MESSAGE_MAP()
};

// The order of the entries matters: OnFirst must stay above OnSecond, as the first match for a
// message wins. Messages without an entry here are looked up in the map of CBaseWnd.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_TEST_FIRST, &CDerivedWnd::OnFirst)
    ON_MESSAGE(WM_TEST_FIRST, &CDerivedWnd::OnSecond)
    ON_REGISTERED_MESSAGE(g_registeredMessage, &CDerivedWnd::OnRegistered)
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_CONTEXTMENU()
    ON_WM_SETFOCUS()
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(MessageMapTest, DerivedEntriesComeFirstAndTheFirstMatchingEntryWins)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());

    EXPECT_EQ(wnd.SendMessage(WM_TEST_FIRST, 41), 42);
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    // There is no entry for this message in the derived map, so the lookup goes on to the base
    // class.
    EXPECT_EQ(wnd.SendMessage(WM_TEST_BASE_ONLY), 11);
    wnd.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 6));

    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"first", "derived lbuttondown", "base only", "base rbuttondown"}));
    // Destroyed while wnd is still a complete object, so that messages sent during destruction
    // meet a full CDerivedWnd.
    wnd.DestroyWindow();
}

TEST(MessageMapTest, MousePointsAreSignedShorts)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    struct Case {
        short x, y;
    };
    // The cases cover negative values, zero and both limits of a signed 16-bit number. MAKELPARAM
    // keeps only 16 bits of each, so -5 travels as 0xFFFB and has to be sign-extended again.
    for (Case c : {Case{-5, -7}, Case{0, 0}, Case{32767, -32768}, Case{-1, 300}}) {
        wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(wnd.point.x, c.x);
        EXPECT_EQ(wnd.point.y, c.y);
        EXPECT_EQ(wnd.flags, (UINT)(MK_LBUTTON | MK_SHIFT));
    }
    // The keyboard's context menu comes at (-1, -1).
    wnd.SendMessage(WM_CONTEXTMENU, (WPARAM)wnd.m_hWnd, MAKELPARAM(-1, -1));
    EXPECT_EQ(wnd.contextPoint, CPoint(-1, -1));
    wnd.DestroyWindow();
}

TEST(MessageMapTest, ArgumentsOfSizeKeysWheelFocusTimerAndRegisteredMessages)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());

    // Sent by hand, so the window is not really resized. Only the unpacking is checked: width in
    // the low word, height in the high word.
    wnd.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480));
    EXPECT_EQ(wnd.sizeType, (UINT)SIZE_MAXIMIZED);
    EXPECT_EQ(wnd.cx, 640);
    EXPECT_EQ(wnd.cy, 480);

    // The low word of lParam is the repeat count and the high word holds the flags, so the handler
    // gets 3 and 0x4001.
    wnd.SendMessage(WM_KEYDOWN, VK_F3, MAKELPARAM(3, 0x4001));
    EXPECT_EQ(wnd.keyChar, (UINT)VK_F3);
    EXPECT_EQ(wnd.keyRepeat, 3u);
    EXPECT_EQ(wnd.keyFlags, 0x4001u);

    // The wheel distance sits in the high word of wParam. It passes through an unsigned WORD and
    // must come out as a signed short again, here two notches of -120.
    wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)-240), 0);
    EXPECT_EQ(wnd.wheelDelta, -240);

    // A window with its own CWnd object, so that the handle in wParam leads back to &other and not
    // to a temporary wrapper.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    wnd.SendMessage(WM_SETFOCUS, (WPARAM)other.m_hWnd);
    EXPECT_EQ(wnd.focusFrom, &other);

    // 45000 does not fit in a signed 16-bit number, so a handler that narrowed the timer id would
    // show a wrong value.
    wnd.SendMessage(WM_TIMER, 45000);
    EXPECT_EQ(wnd.timerId, 45000u);

    EXPECT_EQ(wnd.SendMessage(g_registeredMessage, 2, 3), 5);
    other.DestroyWindow();
    wnd.DestroyWindow();
}

TEST(MessageMapTest, EveryCtlColorMessageReachesOnCtlColorWithItsKind)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &wnd, 7));
    // The handler is given a CDC made from this handle, so a real DC is sent along.
    HDC hdc = ::GetDC(edit.m_hWnd);
    struct Case {
        UINT message;
        UINT kind;
    };
    // Windows has a separate message for each kind of control, but one handler takes them all and
    // gets the kind as an argument. The same edit control is passed each time, so only the message
    // decides the kind.
    for (Case c : {Case{WM_CTLCOLOREDIT, CTLCOLOR_EDIT}, Case{WM_CTLCOLORSTATIC, CTLCOLOR_STATIC},
                   Case{WM_CTLCOLORBTN, CTLCOLOR_BTN}}) {
        LRESULT brush = wnd.SendMessage(c.message, (WPARAM)hdc, (LPARAM)edit.m_hWnd);
        EXPECT_EQ(brush, (LRESULT)::GetStockObject(BLACK_BRUSH));
        EXPECT_EQ(wnd.ctlColorKind, (int)c.kind);
        EXPECT_EQ(wnd.ctlColorWnd, &edit);
    }
    ::ReleaseDC(edit.m_hWnd, hdc);
    wnd.DestroyWindow();
}

// ---- Commands ---------------------------------------------------------------------

const UINT ID_CMD_PLAIN = 30001;
// Both ends belong to the range, which makes ten commands, 30010 to 30019.
const UINT ID_CMD_RANGE_FIRST = 30010;
const UINT ID_CMD_RANGE_LAST = 30019;
const UINT ID_CMD_UPDATE = 30020;
const UINT ID_BUTTON = 30030;
const UINT ID_NOTIFIER = 30031;

// Receives commands, update requests and control notifications, and records them. The range
// commands have an update handler as well, which is asked first and can stop a command from
// running.
class CCommandWnd : public CWnd {
public:
    std::vector<std::string> calls;
    UINT rangeId = 0;
    UINT updateRangeId = 0;
    NMHDR* notified = nullptr;

protected:
    afx_msg void OnPlain() { calls.push_back("plain"); }
    afx_msg void OnRange(UINT nID)
    {
        calls.push_back("range");
        rangeId = nID;
    }
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI)
    {
        updateRangeId = pCmdUI->m_nID;
        // Enables each command of the range except the second, 30011, which the tests use as the
        // disabled one.
        pCmdUI->Enable(pCmdUI->m_nID != ID_CMD_RANGE_FIRST + 1);
    }
    afx_msg void OnUpdatePassOn(CCmdUI* pCmdUI)
    {
        calls.push_back("update passed on");
        // Says that this handler has not settled the matter, so the routing goes on as if no
        // handler had been found.
        pCmdUI->ContinueRouting();
    }
    afx_msg void OnButtonClicked() { calls.push_back("button clicked"); }
    // Whatever is stored through pResult becomes the result of the WM_NOTIFY message, so the
    // sender receives 77.
    afx_msg void OnClickNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        calls.push_back("notify click");
        notified = pNMHDR;
        *pResult = 77;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWnd, CWnd)
    ON_COMMAND(ID_CMD_PLAIN, &CCommandWnd::OnPlain)
    ON_COMMAND_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, &CCommandWnd::OnRange)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, &CCommandWnd::OnUpdateRange)
    ON_UPDATE_COMMAND_UI(ID_CMD_UPDATE, &CCommandWnd::OnUpdatePassOn)
    ON_BN_CLICKED(ID_BUTTON, &CCommandWnd::OnButtonClicked)
    ON_NOTIFY(NM_CLICK, ID_NOTIFIER, &CCommandWnd::OnClickNotify)
END_MESSAGE_MAP()

class CCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running without a window.
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "commands", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150,
                                 nullptr, nullptr));
    }
    void TearDown() override { wnd.DestroyWindow(); }
    CCommandWnd wnd;
};

TEST_F(CCommandTest, RangeHandlersReceiveTheCommandIdAndDisabledMenuCommandsAreDropped)
{
    // The high word of wParam is 0, as for a menu choice. updateRangeId is set as well, which
    // shows that the update handler was asked about 30014 before it ran.
    wnd.SendMessage(WM_COMMAND, ID_CMD_RANGE_FIRST + 4);
    EXPECT_EQ(wnd.rangeId, ID_CMD_RANGE_FIRST + 4);
    EXPECT_EQ(wnd.updateRangeId, ID_CMD_RANGE_FIRST + 4);

    // Its update handler disables this one: the menu command does not run.
    wnd.rangeId = 0;
    // The 1 in the high word marks an accelerator key, which is held to the same check as a menu
    // choice.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_RANGE_FIRST + 1, 1));
    EXPECT_EQ(wnd.rangeId, 0u);
    // Only the first command reached its handler.
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"range"}));
}

TEST_F(CCommandTest, OnCmdMsgAnswersWhetherAHandlerExistsWithoutCallingIt)
{
    // With this structure passed, OnCmdMsg fills in the target and the handler it would call but
    // does not call it. The last call of the test passes a null pointer, and then the handler
    // runs.
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    EXPECT_TRUE(wnd.OnCmdMsg(ID_CMD_PLAIN, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_NE(info.pmf, nullptr);
    EXPECT_FALSE(wnd.OnCmdMsg(ID_CMD_PLAIN + 100, CN_COMMAND, nullptr, &info));
    EXPECT_TRUE(wnd.calls.empty());

    EXPECT_TRUE(wnd.OnCmdMsg(ID_CMD_PLAIN, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"plain"}));
}

TEST_F(CCommandTest, ContinueRoutingMakesAnUpdateCountAsUnhandled)
{
    CCmdUI state;
    state.m_nID = ID_CMD_UPDATE;
    // The handler does run, as calls shows, yet the answer is FALSE because it asked for the
    // routing to continue.
    EXPECT_FALSE(wnd.OnCmdMsg(ID_CMD_UPDATE, (int)CN_UPDATE_COMMAND_UI, &state, nullptr));
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"update passed on"}));
    // The request is cleared once it has been evaluated, so it does not carry over to the next use
    // of the same object.
    EXPECT_FALSE(state.m_bContinueRouting);
}

TEST_F(CCommandTest, ControlNotificationsAndWmNotifyReachTheParentsMap)
{
    CButton button;
    ASSERT_TRUE(button.Create("Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 60, 20), &wnd, ID_BUTTON));
    // Makes the button report BN_CLICKED to its parent through WM_COMMAND, as a real click would.
    button.SendMessage(BM_CLICK);

    // A bare static control that only lends its handle and id to the notification below.
    HWND hNotifier = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, wnd.m_hWnd,
                                       (HMENU)(UINT_PTR)ID_NOTIFIER, nullptr, nullptr);
    NMHDR hdr = {hNotifier, ID_NOTIFIER, (UINT)NM_CLICK};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, ID_NOTIFIER, (LPARAM)&hdr), 77);
    // The same address shows that the handler sees the sender's own structure, which lets it read
    // fields beyond the header.
    EXPECT_EQ(wnd.notified, &hdr);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"button clicked", "notify click"}));
}

// A button that handles its own click before the parent hears of it.
class CSelfClickingButton : public CButton {
public:
    int clicks = 0;
    int drawn = 0;

protected:
    // Returns nothing, so running it counts as handling the click, and the parent's own map is not
    // asked.
    afx_msg void OnReflectedClick() { ++clicks; }
    // Windows sends the drawing request to the parent, whose CWnd map passes it back to the
    // control. The counter shows whether it arrived.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        ++drawn;
        ::FillRect(lpDrawItemStruct->hDC, &lpDrawItemStruct->rcItem, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    }
    DECLARE_MESSAGE_MAP()
};

// The reflect entry catches a notification that the button itself caused, which otherwise goes to
// the parent's ON_BN_CLICKED entry.
BEGIN_MESSAGE_MAP(CSelfClickingButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CSelfClickingButton::OnReflectedClick)
END_MESSAGE_MAP()

TEST_F(CCommandTest, ReflectedNotificationsAndOwnerDrawingGoToTheControl)
{
    CSelfClickingButton button;
    ASSERT_TRUE(button.Create("Self", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 20), &wnd, ID_BUTTON));
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_TRUE(wnd.calls.empty()) << "the control handled its own notification";

    // A hidden window is not painted, so the parent must be shown for drawing to happen. This form
    // does not take the focus from other windows.
    wnd.ShowWindow(SW_SHOWNOACTIVATE);
    button.Invalidate();
    // Paints at once instead of waiting for a message loop, which the test does not have.
    button.UpdateWindow();
    // At least one, since showing the window and invalidating the button may lead to more than one
    // drawing.
    EXPECT_GE(button.drawn, 1);
}

// A map whose only base is the root map: nothing of CWnd's own map applies,
// so owner-draw requests are not reflected to the control.
class CRootMapWnd : public CWnd {
protected:
    DECLARE_MESSAGE_MAP()
};

// Names CCmdTarget as the base although the class derives from CWnd, so the lookup passes over the
// entries of CWnd.
BEGIN_MESSAGE_MAP(CRootMapWnd, CCmdTarget)
END_MESSAGE_MAP()

TEST(MessageMapTest, AMapWithoutCWndsEntriesDoesNotReflect)
{
    CRootMapWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "root", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr,
                                nullptr));
    CSelfClickingButton button;
    ASSERT_TRUE(button.Create("Self", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 20), &parent, 5));
    // A request built by hand. Its rectangle stays empty, so nothing is painted and only the
    // counter changes.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 5;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = ::GetDC(button.m_hWnd);
    parent.SendMessage(WM_DRAWITEM, 5, (LPARAM)&dis);
    // The parent is never shown, so Windows sends no drawing requests of its own that could
    // disturb the count.
    EXPECT_EQ(button.drawn, 0);

    // The counterpart: an ordinary CWnd has the reflecting entries, so the same request sent to it
    // reaches the button.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), "plain", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr,
                               nullptr));
    // The button becomes a child of the second window, so the request now comes from its actual
    // parent.
    button.SetParent(&plain);
    plain.SendMessage(WM_DRAWITEM, 5, (LPARAM)&dis);
    EXPECT_EQ(button.drawn, 1);
    ::ReleaseDC(button.m_hWnd, dis.hDC);
    // The button is now a child of this window and is destroyed along with it.
    plain.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
