/*
 * Checks how a viewport passes window messages and commands to its controller, how it observes a
 * model and how it converts between logical and device coordinates. Most tests send real messages
 * to a host window, which offers them to the viewport; from there they go to a capture controller
 * if one is set, to event listeners if a factory makes an event, and otherwise to the controller's
 * message map. The recording classes keep what reached them. The controller borrows the window's
 * handle, so the viewport is taken down before the window, and the capture controller is global
 * state that a test must clear.
 */
#include "MessageTests.h"
#include "MvcViewport.h"

#include "geometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace skarven::foundation;

namespace {

constexpr UINT kCommand = 45010;
// Has no entry in the controller's message map, so it shows how an unhandled command is answered.
constexpr UINT kUnhandledCommand = 45011;

// A controller that records what its message map received.
class RecordingController : public MvcController {
public:
    // The flag lives with the caller and must outlast the controller, whose destructor writes to
    // it.
    explicit RecordingController(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~RecordingController() override
    {
        if (m_destroyed != nullptr)
            *m_destroyed = true;
    }

    std::vector<UINT> messages;
    std::vector<POINT> points;
    int commands = 0;
    BOOL answerTimerWithZero = FALSE;
    BOOL declineChar = FALSE;

    // Opens the protected switch and the protected default procedure below to the tests.
    void AllowDefault() { m_bDefaultProcessing = TRUE; }
    LRESULT CallDefault(UINT message) { return DefWindowProc(message, 0, 0); }

protected:
    void OnLButtonDown(UINT, CPoint point)
    {
        messages.push_back(WM_LBUTTONDOWN);
        points.push_back(point);
    }
    BOOL OnMouseWheel(UINT, short, CPoint)
    {
        messages.push_back(WM_MOUSEWHEEL);
        return TRUE;
    }
    void OnKeyDown(UINT, UINT, UINT) { messages.push_back(WM_KEYDOWN); }
    // A declined character is not recorded, so the list holds only the characters this controller
    // took.
    void OnChar(UINT, UINT, UINT)
    {
        if (declineChar)
            SetResult(0);
        else
            messages.push_back(WM_CHAR);
    }
    // This handler and OnPaint exist to stay unused: were they not mapped, an empty list would not
    // show that the controller filters their messages out.
    void OnKillFocus(CWnd*) { messages.push_back(WM_KILLFOCUS); }
    void OnPaint() { messages.push_back(WM_PAINT); }
    // Records the message before declining it, unlike OnChar, so a test can tell that the handler
    // ran although the answer was FALSE.
    void OnTimer(UINT_PTR)
    {
        messages.push_back(WM_TIMER);
        if (answerTimerWithZero)
            SetResult(0);
    }
    void OnCommandHandler() { ++commands; }

    DECLARE_MESSAGE_MAP()

private:
    bool* m_destroyed;
};

BEGIN_MESSAGE_MAP(RecordingController, MvcController)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_COMMAND(kCommand, OnCommandHandler)
END_MESSAGE_MAP()

// A viewport that creates a recording controller, optionally owned.
class TestViewport : public MvcViewport {
public:
    bool ownsController = true;
    bool* controllerDestroyed = nullptr;
    int updates = 0;
    // While this is null no events are made, and messages go straight to the message map.
    IEventFactory* factory = nullptr;

    RecordingController* Controller() { return static_cast<RecordingController*>(GetController()); }

    // Called during Create. The second argument decides whether the viewport deletes the
    // controller at its own end.
    BOOL CreateController() override
    {
        SetController(new RecordingController(controllerDestroyed), ownsController);
        return TRUE;
    }
    void OnUpdate(ISubject*, IMessage*) override { ++updates; }
    IEventFactory* GetEventFactory() override { return factory; }
};

// A window that hands its messages and commands to a viewport first, as
// the editor's window wrappers do.
class HostWnd : public CWnd {
public:
    MvcViewport* viewport = nullptr;

    // The viewport comes first; the window handles only what it declines.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (viewport != nullptr && viewport->OnWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
    // Commands take the opposite order: the window's own map comes first and the viewport gets
    // what is left.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return viewport != nullptr && viewport->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

class ViewportInWindow : public testing::Test {
protected:
    // The window is created before the viewport is connected, so its creation messages stay out of
    // the tests. The viewport is not yet created on it, because some tests first set a factory or
    // want no controller.
    void SetUp() override
    {
        ASSERT_TRUE(host_.CreateEx(0, AfxRegisterWndClass(0), "Host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                   nullptr, nullptr));
        viewport_ = std::make_unique<TestViewport>();
        host_.viewport = viewport_.get();
    }
    void TearDown() override
    {
        // Destroying the window sends messages, which must not reach a deleted viewport. The
        // viewport goes while the window still exists, so that its controller can let go of a
        // valid handle.
        host_.viewport = nullptr;
        viewport_.reset();
        host_.DestroyWindow();
    }

    // The 100 by 100 bounds are smaller than the window, which leaves client area outside the
    // viewport for the tests. A failed assertion leaves only this helper and not the calling test.
    void CreateViewport()
    {
        ASSERT_TRUE(viewport_->Create(&host_, nullptr));
        viewport_->SetBounds(RECT{0, 0, 100, 100});
    }
    // SendMessage returns after the message has been handled, so the records can be compared at
    // once.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return host_.SendMessage(message, wParam, lParam);
    }

    HostWnd host_;
    std::unique_ptr<TestViewport> viewport_;
};

// This viewport never had Create called, so it has no controller, and it must decline without
// touching one.
TEST_F(ViewportInWindow, WithoutControllerNothingIsOffered)
{
    MvcViewport bare;
    LRESULT result = 0;
    for (UINT message : {WM_LBUTTONDOWN, WM_KEYDOWN, WM_CHAR, WM_COMMAND, WM_TIMER})
        EXPECT_FALSE(bare.OnWndMsg(message, 0, 0, &result));
    EXPECT_FALSE(bare.OnCmdMsg(kCommand, CN_COMMAND, nullptr, nullptr));
}

TEST_F(ViewportInWindow, CreatePlugsTheControllerIntoTheWindow)
{
    CreateViewport();
    RecordingController* controller = viewport_->Controller();
    ASSERT_NE(nullptr, controller);
    EXPECT_TRUE(controller->IsPluggedIn());
    // The controller is itself a CWnd and shares the host's handle without being attached to it.
    EXPECT_EQ(host_.m_hWnd, controller->m_hWnd);
    EXPECT_EQ(static_cast<CMvcVisualComponent*>(viewport_.get()), controller->GetVisual());
    EXPECT_EQ(&host_, viewport_->GetWnd());
    // Borrowing never enters the handle map.
    EXPECT_EQ(&host_, CWnd::FromHandlePermanent(host_.m_hWnd));
}

TEST_F(ViewportInWindow, RoutesMouseKeyAndCharacterMessagesToTheController)
{
    CreateViewport();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
    Send(WM_KEYDOWN, VK_RIGHT, 1);
    Send(WM_CHAR, 'a', 1);
    RecordingController* controller = viewport_->Controller();
    EXPECT_EQ((std::vector<UINT>{WM_LBUTTONDOWN, WM_KEYDOWN, WM_CHAR}), controller->messages);
    ASSERT_EQ(1u, controller->points.size());
    EXPECT_EQ(P(10, 20), P(controller->points[0]));
}

TEST_F(ViewportInWindow, RoutesCommandsToTheController)
{
    CreateViewport();
    // A command sent to the window must run once, even though both the window's message path and
    // its command path lead to the viewport.
    Send(WM_COMMAND, kCommand, 0);
    EXPECT_EQ(1, viewport_->Controller()->commands);
    EXPECT_TRUE(viewport_->OnCmdMsg(kCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(2, viewport_->Controller()->commands);
    EXPECT_FALSE(viewport_->OnCmdMsg(kUnhandledCommand, CN_COMMAND, nullptr, nullptr));
}

// The right and bottom edges are exclusive: 100 is outside and 99 inside. MAKELPARAM stores -5 as
// the word 65531, which lies outside whether it is read as signed or unsigned.
TEST_F(ViewportInWindow, DropsMouseMessagesOutsideItsBounds)
{
    CreateViewport();
    const std::pair<int, int> outside[] = {{100, 10}, {10, 100}, {150, 150}, {-5, 10}, {10, -5}};
    for (const auto& p : outside)
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.first, p.second));
    EXPECT_TRUE(viewport_->Controller()->messages.empty());
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(99, 99));
    EXPECT_EQ(1u, viewport_->Controller()->messages.size());
}

TEST_F(ViewportInWindow, TestsTheWheelWhereTheMouseIsInTheClientArea)
{
    CreateViewport();
    // Away from the screen's corner, so that screen and client points differ.
    host_.MoveWindow(400, 300, 300, 200);
    // The wheel message carries screen coordinates, unlike the button messages, so the client
    // point is converted before sending. The record is cleared after each try to keep the answers
    // independent.
    auto wheelAt = [&](POINT client) {
        POINT screen = client;
        host_.ClientToScreen(&screen);
        Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
        const bool offered = !viewport_->Controller()->messages.empty();
        viewport_->Controller()->messages.clear();
        return offered;
    };
    EXPECT_TRUE(wheelAt({50, 50}));
    EXPECT_TRUE(wheelAt({0, 99}));
    // Outside the bounds, also where the screen point's numbers would lie
    // inside them.
    POINT inScreenNumbers = {50, 50};
    // With the window's corner at 400, 300, the screen point 50, 50 lies at least 350 to the left
    // of the client area and 250 above it. A viewport that skipped the conversion would accept it.
    host_.ScreenToClient(&inScreenNumbers);
    for (POINT client : {POINT{100, 50}, POINT{50, 150}, POINT{-20, 50}, inScreenNumbers})
        EXPECT_FALSE(wheelAt(client)) << client.x << ", " << client.y;
}

// Calls the controller directly, so the filter checked here is its own and not the viewport's.
TEST_F(ViewportInWindow, ControllerSeesOnlyInputMessages)
{
    CreateViewport();
    LRESULT result = 0;
    RecordingController* controller = viewport_->Controller();
    EXPECT_FALSE(controller->OnWndMsg(WM_KILLFOCUS, 0, 0, &result));
    EXPECT_FALSE(controller->OnWndMsg(WM_PAINT, 0, 0, &result));
    EXPECT_TRUE(controller->messages.empty());
    EXPECT_TRUE(controller->OnWndMsg(WM_TIMER, 1, 0, &result));
    EXPECT_EQ((std::vector<UINT>{WM_TIMER}), controller->messages);
}

TEST_F(ViewportInWindow, SetResultDecidesTheAnswerForOneMessage)
{
    CreateViewport();
    RecordingController* controller = viewport_->Controller();
    LRESULT result = 0;
    controller->answerTimerWithZero = TRUE;
    // The handler runs but sets the result to 0, so the message counts as not handled. The next
    // call answers TRUE again, which shows that a set result does not carry over.
    EXPECT_FALSE(controller->OnWndMsg(WM_TIMER, 1, 0, &result));
    controller->answerTimerWithZero = FALSE;
    EXPECT_TRUE(controller->OnWndMsg(WM_TIMER, 1, 0, &result));
    EXPECT_EQ(2u, controller->messages.size());
}

// Until it is plugged into a window, the controller refuses even the messages and commands that
// its map handles.
TEST_F(ViewportInWindow, UnpluggedControllerAnswersNothing)
{
    RecordingController controller;
    LRESULT result = 0;
    EXPECT_FALSE(controller.IsPluggedIn());
    EXPECT_FALSE(controller.OnWndMsg(WM_CHAR, 'a', 0, &result));
    EXPECT_FALSE(controller.OnCmdMsg(kCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(controller.messages.empty());
    EXPECT_EQ(0, controller.commands);

    EXPECT_FALSE(controller.PlugInTo(nullptr));
    EXPECT_TRUE(controller.PlugInTo(&host_));
    controller.UnPlug();
    EXPECT_FALSE(controller.IsPluggedIn());
    // The borrowed handle has to be gone before the controller ends, because a CWnd destructor
    // destroys a window it still holds.
    EXPECT_EQ(nullptr, controller.m_hWnd);
}

TEST_F(ViewportInWindow, DefaultProcessingOnlyWhenAHandlerAsksForIt)
{
    CreateViewport();
    RecordingController* controller = viewport_->Controller();
    // Without permission the call returns 0 and the window is not asked, although its title has
    // four characters.
    EXPECT_EQ(0, controller->CallDefault(WM_GETTEXTLENGTH));
    controller->AllowDefault();
    EXPECT_EQ(4, controller->CallDefault(WM_GETTEXTLENGTH)); // "Host"
}

// Deleting the viewport and its controller must leave the window, its handle and its map entry as
// they were. The title length comes from the window procedure, so it shows that the window still
// answers.
TEST_F(ViewportInWindow, HostWindowSurvivesTheController)
{
    CreateViewport();
    const HWND hwnd = host_.m_hWnd;
    viewport_.reset();
    host_.viewport = nullptr;
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(hwnd, host_.m_hWnd);
    EXPECT_EQ(&host_, CWnd::FromHandlePermanent(hwnd));
    EXPECT_EQ(4, host_.SendMessage(WM_GETTEXTLENGTH));
}

TEST_F(ViewportInWindow, OwnedControllerIsDeletedWithTheViewport)
{
    bool destroyed = false;
    {
        TestViewport owner;
        owner.controllerDestroyed = &destroyed;
        ASSERT_TRUE(owner.Create(&host_, nullptr));
    }
    EXPECT_TRUE(destroyed);

    destroyed = false;
    RecordingController* borrowed = nullptr;
    {
        TestViewport borrower;
        // Now the viewport only borrows the controller, which outlives it and is deleted by the
        // test.
        borrower.ownsController = false;
        borrower.controllerDestroyed = &destroyed;
        ASSERT_TRUE(borrower.Create(&host_, nullptr));
        borrowed = borrower.Controller();
    }
    EXPECT_FALSE(destroyed);
    delete borrowed;
    EXPECT_TRUE(destroyed);
}

TEST_F(ViewportInWindow, CaptureControllerIsOfferedEveryMessageFirst)
{
    CreateViewport();
    // The host knows only the fixture's viewport, so this one can receive a message only through
    // the capture.
    TestViewport other;
    ASSERT_TRUE(other.Create(&host_, nullptr));
    MvcController::SetCaptureController(other.Controller());
    EXPECT_EQ(other.Controller(), MvcController::GetCaptureController());
    // Setting the capture controller also captures the mouse for its window.
    EXPECT_EQ(host_.m_hWnd, ::GetCapture());

    // Taken by the capture controller: never reaches this viewport's.
    Send(WM_CHAR, 'a', 1);
    EXPECT_EQ((std::vector<UINT>{WM_CHAR}), other.Controller()->messages);
    EXPECT_TRUE(viewport_->Controller()->messages.empty());
    // Declined there: this viewport's controller gets it.
    other.Controller()->declineChar = TRUE;
    Send(WM_CHAR, 'b', 1);
    // Still one: the declined character was not recorded here.
    EXPECT_EQ(1u, other.Controller()->messages.size());
    EXPECT_EQ((std::vector<UINT>{WM_CHAR}), viewport_->Controller()->messages);

    // Clears the static pointer before the other viewport ends, and gives up the mouse capture
    // with it.
    MvcController::SetCaptureController(nullptr);
    EXPECT_EQ(nullptr, MvcController::GetCaptureController());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ViewportInWindow, DeletedCaptureControllerIsNoLongerOffered)
{
    CreateViewport();
    {
        TestViewport other;
        ASSERT_TRUE(other.Create(&host_, nullptr));
        // The block ends with the capture still set, so the controller's own end has to clear it.
        // Otherwise the next message would go to a deleted object.
        MvcController::SetCaptureController(other.Controller());
    }
    EXPECT_EQ(nullptr, MvcController::GetCaptureController());
    Send(WM_CHAR, 'a', 1);
    EXPECT_EQ(1u, viewport_->Controller()->messages.size());
    ::ReleaseCapture();
}

TEST_F(ViewportInWindow, ObservesItsModelAndHandsItToTheController)
{
    CreateViewport();
    CMvcModel model;
    viewport_->SetModel(&model);
    EXPECT_EQ(&model, viewport_->GetModel());
    EXPECT_EQ(&model, viewport_->Controller()->GetModel());
    // The first argument names the sender to skip; null skips nobody.
    model.UpdateAllObservers(nullptr, nullptr);
    EXPECT_EQ(1, viewport_->updates);
    // The viewport itself as sender is skipped.
    model.UpdateAllObservers(static_cast<IObserver*>(viewport_.get()), nullptr);
    EXPECT_EQ(1, viewport_->updates);

    // Destroyed, it leaves the model's observers.
    host_.viewport = nullptr;
    viewport_.reset();
    // Would call into a deleted viewport if it were still among the observers.
    model.UpdateAllObservers(nullptr, nullptr);
}

TEST_F(ViewportInWindow, InvalidatesTheLogicalRectangleWithItsEdges)
{
    CreateViewport();
    viewport_->SetBounds(RECT{5, 6, 105, 106});
    // A hidden window collects no update region, so it has to be shown. Painting and validating it
    // then empties the region, and only the rectangle under test remains.
    host_.ShowWindow(SW_SHOWNA);
    host_.UpdateWindow();
    host_.ValidateRect(nullptr);
    const RECT logical = {0, 0, 10, 10};
    viewport_->InvalidateRect(&logical, FALSE, FALSE);
    RECT update = {};
    ASSERT_TRUE(viewport_->GetUpdateRect(&update, FALSE));
    // The bounds start at 5, 6, so the logical rectangle maps to 5, 6, 15, 16. One more pixel on
    // the right and at the bottom covers the edges, giving 16 and 17.
    EXPECT_EQ(R(5, 6, 16, 17), R(update));
}

TEST_F(ViewportInWindow, ConvertsThroughAPreparedDeviceContext)
{
    CreateViewport();
    viewport_->SetBounds(RECT{10, 20, 110, 120});
    viewport_->SetLogOrigin(100, 200);
    viewport_->SetZoomPercent(200, 200);
    viewport_->SetWindowExtents(100, 100);
    viewport_->SetViewportExtents(100, 100);

    POINT p = {110, 210};
    viewport_->LPtoDPPoints(&p, 1);
    // Subtract the logical origin, scale by the zoom, add the bounds' corner: (110 - 100) * 2 + 10
    // = 30 and (210 - 200) * 2 + 20 = 40.
    EXPECT_EQ(P(30, 40), P(p));
    viewport_->DPtoLPPoints(&p, 1);
    EXPECT_EQ(P(110, 210), P(p));
    RECT r = {100, 200, 150, 250};
    viewport_->LPtoDPRect(&r);
    EXPECT_EQ(R(10, 20, 110, 120), R(r));
    SIZE size = {10, 10};
    // A size is only scaled: 10 becomes 20, and neither origin is added.
    viewport_->LPtoDPSize(&size);
    EXPECT_EQ(S(20, 20), S(size));
    // The bounds (100 by 100 pixels) show 50 by 50 logical units.
    EXPECT_EQ(S(50, 50), S(viewport_->GetLogSize()));

    // Takes device points. The left and top edges belong to the viewport; the right edge at 110
    // does not.
    EXPECT_TRUE(viewport_->HitTest(POINT{10, 20}));
    EXPECT_TRUE(viewport_->HitTest(POINT{109, 119}));
    EXPECT_FALSE(viewport_->HitTest(POINT{110, 50}));
    EXPECT_FALSE(viewport_->HitTest(POINT{9, 50}));
}

// The axes are scaled separately, which needs the anisotropic mode.
TEST_F(ViewportInWindow, PreparedContextIsAnisotropicWithTheZoomApplied)
{
    CreateViewport();
    viewport_->SetBounds(RECT{10, 20, 110, 120});
    viewport_->SetLogOrigin(7, 8);
    viewport_->SetWindowExtents(100, 60);
    viewport_->SetViewportExtents(50, 30);
    viewport_->SetZoomPercent(50, 200);
    MvcViewport::DC dc(viewport_.get(), TRUE);
    EXPECT_EQ(MM_ANISOTROPIC, dc.GetMapMode());
    EXPECT_EQ(P(10, 20), P(dc.GetViewportOrg()));
    EXPECT_EQ(P(7, 8), P(dc.GetWindowOrg()));
    // The zoom goes into the window extents: 100 * 100 / 50 = 200 across and 60 * 100 / 200 = 30
    // down. The viewport extents stay as set. Half the zoom thus shows twice the logical width in
    // the same pixels.
    EXPECT_EQ(S(200, 30), S(dc.GetWindowExt()));
    EXPECT_EQ(S(50, 30), S(dc.GetViewportExt()));
}

// Demands both a true result and a pointer, so an object that reports success without filling the
// output fails.
template <class I>
bool Answers(IQueryGuid* object)
{
    void* out = nullptr;
    return object->QueryGuid(InterfaceId<I>::Get(), &out) && out != nullptr;
}

TEST(Viewport, AnswersItsInterfaces)
{
    MvcViewport viewport;
    IQueryGuid* object = static_cast<IObserver*>(&viewport);
    EXPECT_TRUE(Answers<IZoom>(object));
    EXPECT_TRUE(Answers<ILogCoordinates>(object));
    EXPECT_TRUE(Answers<IVisual>(object));
    EXPECT_TRUE(Answers<IBounds2D>(object));
    EXPECT_TRUE(Answers<ISize2D>(object));
    EXPECT_TRUE(Answers<IQueryGuid>(object));
    EXPECT_TRUE(Answers<IRefCount>(object));
    EXPECT_TRUE(Answers<IObserver>(object));
    EXPECT_TRUE(Answers<IEventRouter>(object));
    EXPECT_FALSE(Answers<ISubject>(object));
    EXPECT_FALSE(Answers<IMessage>(object));
    // The query must give the same address as the static cast, from whichever interface it starts.
    EXPECT_EQ(static_cast<IEventRouter*>(&viewport), QueryGuidCast<IEventRouter>(object));
    EXPECT_EQ(static_cast<IObserver*>(&viewport), QueryGuidCast<IObserver>(static_cast<IVisual*>(&viewport)));
    // Both calls keep answering 1, so references don't decide how long a viewport lives and it can
    // stand on the stack.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(1, static_cast<IObserver*>(&viewport)->AddRef());
        EXPECT_EQ(1, static_cast<IEventRouter*>(&viewport)->Release());
    }
}

// An event, a mouse event when it has a point.
class TestEvent final : public IEvent, public IMouseEvent {
public:
    TestEvent(bool mouse, POINT point, int* released) : m_mouse(mouse), m_point(point), m_released(released) {}
    // Hands out the pointer without adding a reference. An event without a point refuses the mouse
    // interface, which is how it differs from a mouse event.
    bool QueryGuid(const GUID& iid, void** out) override
    {
        *out = m_mouse && iid == IID_IMouseEvent ? static_cast<IMouseEvent*>(this) : nullptr;
        return *out != nullptr;
    }
    int AddRef() override { return ++m_count; }
    int Release() override
    {
        // Counts each Release in the owner's variable, which therefore has to outlive the event.
        ++*m_released;
        // Copied first, because the member is gone once the object has deleted itself.
        const int count = --m_count;
        if (count == 0)
            delete this;
        return count;
    }
    POINT GetPoint() override { return m_point; }

private:
    bool m_mouse;
    POINT m_point;
    int* m_released;
    // The creator holds the first reference.
    int m_count = 1;
};

class TestFactory : public IEventFactory {
public:
    int released = 0;
    IEvent* CreateMessageEvent(UINT message, WPARAM, LPARAM lParam) override
    {
        // Filled only for a mouse message, and read only in that case.
        POINT p;
        const bool mouse = GetMouseMessagePoint(message, 0, lParam, &p) != FALSE;
        return new TestEvent(mouse, mouse ? p : POINT{0, 0}, &released);
    }
    IEvent* CreateCommandEvent(UINT, int) override { return new TestEvent(false, {}, &released); }
    IEvent* CreateCommandQueryEvent(UINT) override { return new TestEvent(false, {}, &released); }
};

// A listener that takes events when told to and counts its references.
class TestListener : public IEventRouterImpl {
public:
    explicit TestListener(bool takes) : m_takes(takes) {}
    // Only counts and never deletes, so listeners can be locals of a test; a count of 0 means that
    // no router holds them.
    int AddRef() override { return ++references; }
    int Release() override { return --references; }
    bool RouteEvent(IEvent*) override
    {
        ++routed;
        return m_takes;
    }
    int references = 0;
    int routed = 0;

private:
    bool m_takes;
};

TEST_F(ViewportInWindow, FactoryEventsGoToTheListenersBeforeTheMessageMap)
{
    TestFactory factory;
    viewport_->factory = &factory;
    CreateViewport();
    TestListener taker(true);
    viewport_->Controller()->AddListener(&taker);

    Send(WM_CHAR, 'a', 1);
    EXPECT_EQ(1, taker.routed);
    EXPECT_TRUE(viewport_->Controller()->messages.empty());
    // The viewport made the event, so it must also release it, exactly once.
    EXPECT_EQ(1, factory.released);

    // A mouse event outside the visible area is not routed at all.
    Send(WM_LBUTTONDOWN, 0, MAKELPARAM(50, 150));
    EXPECT_EQ(1, taker.routed);
    // An event was made here too, since its point is needed for the test against the bounds, and
    // it was released without being routed.
    EXPECT_EQ(2, factory.released);

    // Update-command-interface requests make no event; other commands do.
    EXPECT_TRUE(viewport_->OnCmdMsg(kCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(2, taker.routed);
    viewport_->OnCmdMsg(kCommand, static_cast<int>(CN_UPDATE_COMMAND_UI), nullptr, nullptr);
    EXPECT_EQ(2, taker.routed);
    // With handler information the caller asks who would handle the command, and the listeners are
    // offered this question too.
    AFX_CMDHANDLERINFO info = {};
    EXPECT_TRUE(viewport_->OnCmdMsg(kCommand, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(3, taker.routed);

    // The listener is a local and ends before the fixture's viewport, which would otherwise
    // release a dead object.
    viewport_->Controller()->RemoveListener(&taker);
    EXPECT_EQ(0, taker.references);
}

TEST_F(ViewportInWindow, UntakenEventsFallThroughToTheController)
{
    TestFactory factory;
    viewport_->factory = &factory;
    CreateViewport();
    // Registered with the viewport itself this time. It sees the event but doesn't take it, so the
    // key still reaches the controller's message map.
    TestListener ignorer(false);
    viewport_->AddListener(&ignorer);
    Send(WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_EQ(1, ignorer.routed);
    EXPECT_EQ((std::vector<UINT>{WM_KEYDOWN}), viewport_->Controller()->messages);
    viewport_->RemoveListener(&ignorer);
}

TEST(EventRouter, ListenersAreCountedAndOfferedEveryEventInOrder)
{
    TestListener first(false);
    TestListener second(true);
    // The listeners are declared outside the block because the router's destructor still calls
    // Release on those left in it.
    TestListener third(false);
    {
        IEventRouterImpl router;
        EXPECT_FALSE(router.AddListener(nullptr));
        EXPECT_TRUE(router.AddListener(&first));
        EXPECT_TRUE(router.AddListener(&second));
        EXPECT_TRUE(router.AddListener(&third));
        EXPECT_EQ(1, first.references);

        int released = 0;
        TestEvent* event = new TestEvent(false, {}, &released);
        // True because the second listener took the event, although the third, asked later, did
        // not.
        EXPECT_TRUE(router.RouteEvent(event));
        // Offered to every listener, also after one took it.
        EXPECT_EQ(1, third.routed);
        // Routing leaves the creator's reference alone, so the test gives it up itself.
        event->Release();
        EXPECT_FALSE(router.RouteEvent(nullptr));

        EXPECT_TRUE(router.RemoveListener(&second));
        EXPECT_EQ(0, second.references);
        // A listener that is no longer registered is refused, and its count is not lowered again.
        EXPECT_FALSE(router.RemoveListener(&second));
        EXPECT_EQ(1, first.references);
    }
    // The router's end releases what is left.
    EXPECT_EQ(0, first.references);
    EXPECT_EQ(0, third.references);
}

// Both ends of the mouse range belong to it, and the message numbers next to them do not. On the
// keyboard side WM_DEADCHAR, directly after WM_CHAR, is already outside.
TEST(MessageTests, MouseAndKeyboardRanges)
{
    EXPECT_TRUE(IsMouseMessage(WM_MOUSEMOVE));
    EXPECT_TRUE(IsMouseMessage(WM_MOUSEWHEEL));
    EXPECT_FALSE(IsMouseMessage(WM_MOUSEMOVE - 1));
    EXPECT_FALSE(IsMouseMessage(WM_MOUSEWHEEL + 1));
    EXPECT_TRUE(IsKeyboardMessage(WM_KEYDOWN));
    EXPECT_TRUE(IsKeyboardMessage(WM_CHAR));
    EXPECT_FALSE(IsKeyboardMessage(WM_DEADCHAR));

    POINT p = {};
    EXPECT_TRUE(GetMouseMessagePoint(WM_LBUTTONUP, 0, MAKELPARAM(-2, 7), &p));
    // The coordinates are read as unsigned words, so -2 comes back as 65536 - 2 = 65534.
    EXPECT_EQ(P(65534, 7), P(p));
    EXPECT_FALSE(GetMouseMessagePoint(WM_KEYDOWN, 0, 0, &p));
}

// One object that is both the window and its viewport, as the editor's
// window wrappers are: one override of OnWndMsg and OnCmdMsg serves both
// bases, and the view's initial update reaches the visual.
template <class Window>
class WindowViewport : public Window, public MvcViewport {
public:
    int initialUpdates = 0;

    BOOL CreateController() override
    {
        SetController(new RecordingController, true);
        return TRUE;
    }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // Both base calls are qualified: an unqualified call would land in this override again and
        // never end.
        if (MvcViewport::OnWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return Window::OnWndMsg(message, wParam, lParam, pResult);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (Window::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return MvcViewport::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    // With CView as the window, this one function overrides the virtual of both bases.
    void OnInitialUpdate() override { ++initialUpdates; }
};

// OnDraw is pure virtual in CView, so the class needs a body for it to be created at all.
class ViewOverViewport : public WindowViewport<CView> {
public:
    void OnDraw(CDC*) override {}
};

TEST(WindowViewport, OneOverrideServesTheWindowAndTheViewport)
{
    WindowViewport<CWnd> both;
    ASSERT_TRUE(both.CreateEx(0, AfxRegisterWndClass(0), "Both", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                              nullptr));
    // Qualified because CWnd has a Create of its own. The object passes itself as the window.
    ASSERT_TRUE(both.MvcViewport::Create(&both, nullptr));
    both.SetBounds(RECT{0, 0, 200, 100});
    auto* controller = static_cast<RecordingController*>(both.GetController());
    EXPECT_EQ(both.m_hWnd, controller->m_hWnd);

    both.SendMessage(WM_CHAR, 'x', 1);
    both.SendMessage(WM_COMMAND, kCommand, 0);
    EXPECT_EQ((std::vector<UINT>{WM_CHAR}), controller->messages);
    EXPECT_EQ(1, controller->commands);

    // Asked as a viewport, the window's override answers.
    MvcViewport* viewport = &both;
    LRESULT result = 0;
    // The call goes through the viewport base but ends in the shared override, so the key joins
    // the earlier character in the list.
    EXPECT_TRUE(viewport->OnWndMsg(WM_KEYDOWN, VK_UP, 1, &result));
    EXPECT_EQ(2u, controller->messages.size());
    CMvcVisualComponent* visual = &both;
    visual->OnInitialUpdate();
    EXPECT_EQ(1, both.initialUpdates);
    // The viewport base is destroyed before the window base, so the window has to go while the
    // whole object still exists to receive its last messages.
    both.DestroyWindow();
}

// Needs no window: the call through the CView base alone must reach the shared override.
TEST(WindowViewport, AViewCanBeItsOwnViewport)
{
    ViewOverViewport view;
    static_cast<CView&>(view).OnInitialUpdate();
    EXPECT_EQ(1, view.initialUpdates);
}

} // namespace
