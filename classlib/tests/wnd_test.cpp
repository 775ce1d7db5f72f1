// Window objects: attachment at creation, subclassing, handle maps, the
// default processing, exceptions in handlers, destruction.
#include "afxwin.h"
#include "classlib_testkit.h"
#include "window_test_rc.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

namespace {

// No style, cursor, brush or icon is asked for. Equal attributes give the same class, so the tests
// that call this share one registration.
LPCTSTR PlainClass()
{
    return AfxRegisterWndClass(0);
}

// Records the messages its object saw and whether the object was attached then.
class CRecordingWnd : public CWnd {
public:
    std::vector<UINT> messages;
    bool attachedAtFirstMessage = false;

    // The attachment is checked while the list is still empty, so the flag describes the first
    // message alone. The message is recorded before the base handles it, so one sent from inside
    // that handling comes later in the list, and WM_NCDESTROY is recorded before the object is
    // detached.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (messages.empty())
            attachedAtFirstMessage = m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this;
        messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(WndTest, TheObjectIsAttachedBeforeTheWindowsFirstMessage)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), "first", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_FALSE(wnd.messages.empty());
    EXPECT_TRUE(wnd.attachedAtFirstMessage);
    // The object saw the creation messages themselves.
    EXPECT_NE(std::find(wnd.messages.begin(), wnd.messages.end(), (UINT)WM_NCCREATE), wnd.messages.end());
    EXPECT_NE(std::find(wnd.messages.begin(), wnd.messages.end(), (UINT)WM_CREATE), wnd.messages.end());
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // The handle is already cleared, yet the final message still went through the object.
    EXPECT_EQ(wnd.messages.back(), (UINT)WM_NCDESTROY);
}

// An edit control whose object sees the control's own creation.
class CCreationEdit : public CEdit {
public:
    bool sawCreate = false;

protected:
    // The base call passes WM_CREATE on to the edit control's own procedure, which sets the
    // control up. Without it the object would see the message but the control would miss it.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        sawCreate = true;
        return CEdit::OnCreate(lpCreateStruct);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCreationEdit, CEdit)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(WndTest, SystemControlsAreSubclassedAtCreationAndKeepTheirBehaviour)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, PlainClass(), "parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    CCreationEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 1));
    EXPECT_TRUE(edit.sawCreate);
    // The window now runs the library's procedure. The text calls below still work because
    // unhandled messages go on to the control's original procedure.
    EXPECT_EQ((WNDPROC)::GetWindowLongPtrA(edit.m_hWnd, GWLP_WNDPROC), AfxWndProc);
    edit.SetWindowText("typed text");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "typed text");
    // Destroying the parent destroys its child windows too, and the edit object learns of it
    // through its own WM_NCDESTROY.
    parent.DestroyWindow();
    EXPECT_EQ(edit.m_hWnd, nullptr);
}

TEST(WndTest, SubclassingAndUnsubclassingAnExistingControl)
{
    HWND hEdit = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    // Taken before subclassing, so that the test can later tell whether exactly this procedure was
    // put back.
    WNDPROC original = (WNDPROC)::GetWindowLongPtrA(hEdit, GWLP_WNDPROC);
    CEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(hEdit));
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), &edit);
    // A second object cannot take the same window.
    CEdit second;
    // The permanent map ties a handle to one object, and edit already holds this one.
    EXPECT_FALSE(second.SubclassWindow(hEdit));
    edit.ReplaceSel("abc");
    EXPECT_EQ(edit.GetWindowTextLength(), 3);
    // Unsubclassing returns the handle and leaves the window alive, so the test has to destroy it
    // through the raw call at the end.
    EXPECT_EQ(edit.UnsubclassWindow(), hEdit);
    EXPECT_EQ((WNDPROC)::GetWindowLongPtrA(hEdit, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
    ::DestroyWindow(hEdit);
}

TEST(WndTest, TemporaryObjectsStandForForeignWindowsUntilIdleTime)
{
    HWND hRaw = ::CreateWindowExA(0, "STATIC", "raw", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CWnd* pTemp = CWnd::FromHandle(hRaw);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hRaw);
    // Asking again before the temporary map is emptied gives the same object, not a second one.
    EXPECT_EQ(CWnd::FromHandle(hRaw), pTemp);
    EXPECT_EQ(CWnd::FromHandlePermanent(hRaw), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // This deletes the object behind pTemp, so the pointer must not be used afterwards; the test
    // goes on with hRaw.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(hRaw)) << "releasing a temporary object leaves its window";
    ::DestroyWindow(hRaw);
}

// A window object that borrows another window's handle, as a plug-in does:
// its own map handles the host's messages.
class CBorrower : public CWnd {
public:
    int clicks = 0;
    // The handle is cleared before the CWnd destructor runs, which would otherwise destroy the
    // host's window through the borrowed handle.
    ~CBorrower() override { m_hWnd = nullptr; }

protected:
    afx_msg void OnLButtonDown(UINT, CPoint) { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

// Naming CCmdTarget as the base map leaves CWnd's own handlers out of the lookup, so a message
// without an entry here counts as unhandled.
BEGIN_MESSAGE_MAP(CBorrower, CCmdTarget)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST(WndTest, AnObjectMayBorrowAHandleWithoutTakingTheWindow)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, PlainClass(), "host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    {
        CBorrower borrower;
        // Assigning the member directly bypasses the handle map, where the handle still leads to
        // host. Attach would try to register a second owner.
        borrower.m_hWnd = host.m_hWnd;
        EXPECT_EQ(CWnd::FromHandle(host.m_hWnd), &host);
        LRESULT result = 0;
        // OnWndMsg is called directly and reports whether the map had a handler. No default
        // processing follows, so the right click simply returns false.
        EXPECT_TRUE(borrower.OnWndMsg(WM_LBUTTONDOWN, 0, 0, &result));
        EXPECT_FALSE(borrower.OnWndMsg(WM_RBUTTONDOWN, 0, 0, &result));
        EXPECT_EQ(borrower.clicks, 1);
    }
    EXPECT_TRUE(::IsWindow(host.m_hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(host.m_hWnd), &host);
    host.DestroyWindow();
}

// Default() must replay the message being handled, also after a nested
// SendMessage handled another message on the same window.
const UINT WM_OUTER = WM_APP + 10;
const UINT WM_INNER = WM_APP + 11;

// Overriding DefWindowProc records which message the default processing really receives, not which
// one the handler was called for.
class CDefaultWnd : public CWnd {
public:
    std::vector<UINT> defaulted;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        defaulted.push_back(message);
        return CWnd::DefWindowProc(message, wParam, lParam);
    }

protected:
    // The nested send makes WM_INNER the thread's current message for a while. WM_OUTER must be
    // restored when it returns, or Default() here would replay the wrong message.
    afx_msg LRESULT OnOuter(WPARAM, LPARAM)
    {
        SendMessage(WM_INNER);
        return Default();
    }
    afx_msg LRESULT OnInner(WPARAM, LPARAM) { return Default(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDefaultWnd, CWnd)
    ON_MESSAGE(WM_OUTER, &CDefaultWnd::OnOuter)
    ON_MESSAGE(WM_INNER, &CDefaultWnd::OnInner)
END_MESSAGE_MAP()

TEST(WndTest, DefaultReplaysTheCurrentMessageAroundNestedSends)
{
    CDefaultWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), "default", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // Creating the window already sent messages through the default processing, so the record
    // starts afresh.
    wnd.defaulted.clear();
    wnd.SendMessage(WM_OUTER);
    // The inner handler finishes its default processing inside the nested send, so WM_INNER comes
    // first. A current message that was not restored would give WM_INNER twice.
    EXPECT_EQ(wnd.defaulted, (std::vector<UINT>{WM_INNER, WM_OUTER}));
    wnd.DestroyWindow();
}

// Handlers that throw.
const UINT WM_THROW_CLASSLIB = WM_APP + 20;
const UINT WM_THROW_STD = WM_APP + 21;
const UINT WM_THROW_BAD_ALLOC = WM_APP + 22;

class CThrowingWnd : public CWnd {
public:
    // Has to be set before CreateEx, because OnCreate runs inside that call.
    bool failCreate = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        if (failCreate)
            AfxThrowResourceException();
        return 0;
    }
    // This and the two handlers after it leave by throwing, so they have no result to return. They
    // differ in what they throw: a class library exception, a standard one, and the standard
    // out-of-memory one.
    afx_msg LRESULT OnThrowClasslib(WPARAM, LPARAM) { AfxThrowInvalidArgException(); }
    afx_msg LRESULT OnThrowStd(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    afx_msg LRESULT OnThrowBadAlloc(WPARAM, LPARAM) { throw std::bad_alloc(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_THROW_CLASSLIB, &CThrowingWnd::OnThrowClasslib)
    ON_MESSAGE(WM_THROW_STD, &CThrowingWnd::OnThrowStd)
    ON_MESSAGE(WM_THROW_BAD_ALLOC, &CThrowingWnd::OnThrowBadAlloc)
END_MESSAGE_MAP()

TEST(WndTest, AnExceptionInAHandlerIsReportedAndGoesNoFurther)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), "throws", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    {
        // Two answers are supplied because two of the sends below end in a message box.
        krx::test::MessageBoxScript boxes({IDOK, IDOK});
        // SendMessage returns normally with 0, so the exception was caught on the way out of the
        // handler and did not cross the system's message dispatch.
        EXPECT_EQ(wnd.SendMessage(WM_THROW_CLASSLIB), 0);
        EXPECT_EQ(wnd.SendMessage(WM_THROW_STD), 0);
        ASSERT_EQ(boxes.Shown().size(), 2u);
        CString invalidArg;
        // The expected text comes from the same string resource, so the test does not depend on
        // its wording.
        invalidArg.LoadString(AFX_IDS_INVALID_ARG_EXCEPTION);
        EXPECT_EQ(boxes.Shown()[0].text, (LPCTSTR)invalidArg);
        EXPECT_TRUE(boxes.Shown()[0].type & MB_ICONSTOP);
    }
    EXPECT_TRUE(::IsWindow(wnd.m_hWnd)) << "the window lives on";
    wnd.DestroyWindow();
}

TEST(WndTest, TheStandardLibraryRunningOutOfMemoryIsReportedAsTheClassLibrarysDoes)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), "throws", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    krx::test::MessageBoxScript boxes({IDOK});
    EXPECT_EQ(wnd.SendMessage(WM_THROW_BAD_ALLOC), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    CString memory;
    // std::bad_alloc is also a std::exception, so it has to be told apart from the general case to
    // get the library's own memory message.
    memory.LoadString(AFX_IDS_MEMORY_EXCEPTION);
    EXPECT_EQ(boxes.Shown()[0].text, (LPCTSTR)memory);
    EXPECT_TRUE(boxes.Shown()[0].type & MB_ICONSTOP);
    wnd.DestroyWindow();
}

TEST(WndTest, AnExceptionInOnCreateFailsTheCreation)
{
    // The script is in place before CreateEx because the report appears during the creation.
    krx::test::MessageBoxScript boxes({IDOK});
    CThrowingWnd wnd;
    wnd.failCreate = true;
    EXPECT_FALSE(wnd.CreateEx(0, PlainClass(), "fails", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

// A heap object that deletes itself once its window is gone.
class CSelfDeletingWnd : public CWnd {
public:
    // The flag lives outside the object, since it has to be read after the object is gone.
    explicit CSelfDeletingWnd(bool* pDeleted) : m_pDeleted(pDeleted) {}
    ~CSelfDeletingWnd() override { *m_pDeleted = true; }

protected:
    // The object must come from new, and nothing may touch its members after this call.
    void PostNcDestroy() override { delete this; }

private:
    bool* m_pDeleted;
};

TEST(WndTest, PostNcDestroyRunsAfterTheLastMessage)
{
    bool deleted = false;
    CSelfDeletingWnd* pWnd = new CSelfDeletingWnd(&deleted);
    ASSERT_TRUE(pWnd->CreateEx(0, PlainClass(), "self", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // The handle is copied because pWnd dangles as soon as the window is destroyed.
    HWND hWnd = pWnd->m_hWnd;
    ::DestroyWindow(hWnd);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

    // A window that cannot be created still ends its object's life.
    deleted = false;
    // A failed creation also runs PostNcDestroy, so the caller must not delete pWnd after CreateEx
    // returns false.
    pWnd = new CSelfDeletingWnd(&deleted);
    EXPECT_FALSE(pWnd->CreateEx(0, "NoSuchWindowClass", "none", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    EXPECT_TRUE(deleted);
}

// Counts the colour changes a child hears of.
int g_colourChanges = 0;
// The windows using this procedure have no CWnd object, so the count shows that the message
// reaches plain windows as well.
LRESULT CALLBACK CountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSCOLORCHANGE)
        ++g_colourChanges;
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

TEST(WndTest, SystemColourChangesReachEveryDescendant)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "ColourCounting";
    ::RegisterClassA(&wc);
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, PlainClass(), "top", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // This window is a direct child of top, and the one created after it is a child of this one,
    // which gives two levels of descendants.
    HWND hChild = ::CreateWindowExA(0, "ColourCounting", "", WS_CHILD, 0, 0, 10, 10, top.m_hWnd, nullptr,
                                    wc.hInstance, nullptr);
    ::CreateWindowExA(0, "ColourCounting", "", WS_CHILD, 0, 0, 5, 5, hChild, nullptr, wc.hInstance, nullptr);
    g_colourChanges = 0;
    top.SendMessage(WM_SYSCOLORCHANGE);
    // One for the child and one for the grandchild. The top window has another class and is not
    // counted, and a count above 2 would mean that some window was told twice.
    EXPECT_EQ(g_colourChanges, 2);
    top.DestroyWindow();
}

// Paints through a paint device context.
class CPaintingWnd : public CWnd {
public:
    int paints = 0;
    RECT painted = {};

protected:
    // The device context's constructor begins the paint and its destructor ends it. Beginning
    // validates the area; without that, WM_PAINT would keep coming back. The rectangle is read
    // while dc still exists.
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        ++paints;
        painted = dc.m_ps.rcPaint;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintingWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(WndTest, APaintDeviceContextPaintsTheInvalidAreaAndValidatesIt)
{
    CPaintingWnd wnd;
    // A popup without a border has a client area as large as the window, and it must be visible
    // because a hidden window gets no paint messages.
    ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), "paint", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    // This flushes the paint due from showing the window, so that the count below belongs to the
    // invalidated rectangle alone.
    wnd.UpdateWindow();
    wnd.paints = 0;
    RECT invalid = {10, 20, 30, 40};
    wnd.InvalidateRect(&invalid, FALSE);
    // UpdateWindow sends WM_PAINT straight to the window when something is invalid, so paints and
    // painted are set when it returns.
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.paints, 1);
    EXPECT_TRUE(::EqualRect(&wnd.painted, &invalid));
    RECT update;
    // False means that no invalid area is left.
    EXPECT_FALSE(wnd.GetUpdateRect(&update));

    CClientDC client(&wnd);
    EXPECT_NE(client.m_hDC, nullptr);
    wnd.DestroyWindow();
}

TEST(WndTest, WindowClassesAreSharedByTheirAttributes)
{
    // The returned name may sit in a buffer that the next call overwrites, so it is copied into a
    // string before the next registration.
    CString first = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_IBEAM));
    CString same = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_IBEAM));
    CString other = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(first, same);
    EXPECT_NE(first, other);
    WNDCLASSA wc;
    ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), first, &wc));
    EXPECT_EQ(wc.style, (UINT)CS_DBLCLKS);
    EXPECT_EQ(wc.hCursor, ::LoadCursorA(nullptr, IDC_IBEAM));
}

// Scroll messages of a shared scroll-bar control go to the control's object.
class CReflectingScrollBar : public CScrollBar {
public:
    UINT lastCode = 0xFFFF;

protected:
    // Reached through the reflecting map entry: the parent gets WM_VSCROLL and hands it back to
    // the bar's object.
    afx_msg void VScroll(UINT nSBCode, UINT) { lastCode = nSBCode; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingScrollBar, CScrollBar)
    ON_WM_VSCROLL_REFLECT()
END_MESSAGE_MAP()

// Uses a sibling scroll bar instead of its own.
class CSharedBarWnd : public CWnd {
public:
    CScrollBar* pBar = nullptr;
    // Returning the bar redirects the vertical scroll calls to it; null for the horizontal
    // direction leaves the window's own bar in charge.
    CScrollBar* GetScrollBarCtrl(int nBar) const override { return nBar == SB_VERT ? pBar : nullptr; }
};

TEST(WndTest, ScrollBarControlsStandInForTheWindowsOwnBars)
{
    CSharedBarWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), "bars", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
    CReflectingScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(180, 0, 196, 150), &wnd, 0xEA10));
    // Set after both windows exist; until then the override returns null.
    wnd.pBar = &bar;

    SCROLLINFO info = {};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 30;
    wnd.SetScrollInfo(SB_VERT, &info);
    EXPECT_EQ(bar.GetScrollPos(), 30);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 30);
    // The limit is the highest position that still shows a full page: 99 - (10 - 1) = 90.
    EXPECT_EQ(wnd.GetScrollLimit(SB_VERT), 90);
    EXPECT_EQ(::GetScrollPos(wnd.m_hWnd, SB_VERT), 0) << "the window's own bar is untouched";

    // The last parameter carries the bar's handle, which tells the window that the message comes
    // from a control and where to send it back. A bar of the window itself would send 0 there.
    wnd.SendMessage(WM_VSCROLL, SB_PAGEDOWN, (LPARAM)bar.m_hWnd);
    EXPECT_EQ(bar.lastCode, (UINT)SB_PAGEDOWN);
    wnd.DestroyWindow();
}

TEST(WndTest, TimersArriveThroughTheMessageLoop)
{
    struct CTimerWnd : public CWnd {
        int ticks = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // The timer's number arrives in wParam, so ticks of other timers would not be counted.
            if (message == WM_TIMER && wParam == 7)
                ++ticks;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } wnd;
    ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), "timer", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    wnd.SetTimer(7, 10);
    // Timer messages come from the queue, so something has to pump it. Waiting for two ticks shows
    // that the timer repeats.
    EXPECT_TRUE(krx::test::PumpUntil([&] { return wnd.ticks >= 2; }));
    wnd.KillTimer(7);
    wnd.DestroyWindow();
}

} // namespace

namespace {

// A class whose map ends the window without the base class's handler.
class COwnNcDestroyWnd : public CWnd {
public:
    // The counter belongs to the caller, and the test reads it after the window is destroyed.
    explicit COwnNcDestroyWnd(int* pPostNcDestroyCalls) : m_pCalls(pPostNcDestroyCalls) {}
    bool sawNcDestroy = false;

protected:
    // It does not call the base, so the handle has to be detached and PostNcDestroy run outside
    // the handler.
    afx_msg void OnNcDestroy() { sawNcDestroy = true; }
    void PostNcDestroy() override { ++*m_pCalls; }
    DECLARE_MESSAGE_MAP()

private:
    int* m_pCalls;
};

BEGIN_MESSAGE_MAP(COwnNcDestroyWnd, CWnd)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

TEST(WndTest, AWindowIsLetGoEvenWhenItsOwnNcDestroyHandlerForgetsTheBase)
{
    int calls = 0;
    COwnNcDestroyWnd wnd(&calls);
    ASSERT_TRUE(wnd.CreateEx(0, PlainClass(), "own", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    // The object's own handle is null after the destruction, so a copy is needed for the map
    // lookup.
    HWND hWnd = wnd.m_hWnd;
    ::DestroyWindow(hWnd);
    EXPECT_TRUE(wnd.sawNcDestroy);
    // Exactly one call: a second would delete an object twice if its class deleted itself in
    // PostNcDestroy.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(MenuTest, MenusFromResourcesAndTheirTemporarySubmenus)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_DOCFRAME));
    EXPECT_EQ(CMenu::FromHandlePermanent(menu.m_hMenu), &menu);
    CMenu* pFile = menu.GetSubMenu(0);
    ASSERT_NE(pFile, nullptr);
    // The submenu belongs to the loaded menu, so its object is a temporary one and is missing from
    // the permanent map.
    EXPECT_EQ(CMenu::FromHandlePermanent(pFile->m_hMenu), nullptr);
    EXPECT_EQ(pFile->GetMenuItemID(0), (UINT)ID_FILE_NEW);
    CString text;
    pFile->GetMenuString(ID_APP_EXIT, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "E&xit");
    // DeleteTempMap deletes the object behind pFile, so the raw handle is saved first.
    HMENU hSubmenu = pFile->m_hMenu;
    CMenu::DeleteTempMap();
    EXPECT_TRUE(::IsMenu(hSubmenu)) << "a temporary object does not destroy its menu";

    // Detach clears the member, so the handle is copied beforehand.
    HMENU hMenu = menu.m_hMenu;
    {
        CMenu owner;
        // Ownership moves in one step: menu gives up the handle and its destructor then has
        // nothing to destroy, while owner destroys the menu at the end of the block.
        owner.Attach(menu.Detach());
    }
    EXPECT_FALSE(::IsMenu(hMenu)) << "an attached menu goes with its object";
}

} // namespace
