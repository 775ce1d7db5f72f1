// The edit control in a plain parent window: taking a placeholder's place,
// owning or borrowing its model, telling its parent about the focus,
// handing Esc on, and scrolling while text is dragged near its edges.
#include <KRXEdit.h>
#include <KRXEditController.h>
#include <KRXEditCtrl.h>
#include <KRXEditFontInfo.h>
#include <KRXEditLangConfigIni.h>
#include <KRXEditLangConfigManager.h>
#include <classlib_testkit.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A model that says when it goes and who observes it.
class TrackedEdit : public KRXEdit
{
public:
    // The bool has to outlive the model, because the destructor writes through the pointer.
    explicit TrackedEdit(bool* pDeleted) : m_pDeleted(pDeleted) { InitNewWithLanguage("C"); }
    ~TrackedEdit() override { *m_pDeleted = true; }
    void AddObserver(skarven::foundation::IObserver* observer) override
    {
        // Additions and removals share one count, so 0 means that each registration was undone,
        // and a model registered twice by mistake would show 2.
        ++m_observers;
        KRXEdit::AddObserver(observer);
    }
    void RemoveObserver(skarven::foundation::IObserver* observer) override
    {
        --m_observers;
        KRXEdit::RemoveObserver(observer);
    }
    int Observers() const { return m_observers; }

private:
    bool* m_pDeleted;
    int m_observers = 0;
};

// The control with its drag handlers counted.
class CountingCtrl : public KRXEditCtrl
{
public:
    // Both handlers still call the control's own, so counting does not change how the drag
    // proceeds.
    int enters = 0;
    int leaves = 0;
    DROPEFFECT OnDragEnter(COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        ++enters;
        return KRXEditCtrl::OnDragEnter(pData, dwKeyState, point);
    }
    void OnDragLeave() override
    {
        ++leaves;
        KRXEditCtrl::OnDragLeave();
    }
};

// A parent with a placeholder edit control (1005) followed by a button
// (1006); it records the commands its children send.
class Parent : public CWnd
{
public:
    std::vector<WPARAM> commands;

    Parent()
    {
        // The children are created in tab order, so the button comes directly after the
        // placeholder.
        CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 20, 300, 200, m_hWnd, (HMENU)1005, nullptr,
                          nullptr);
        ::CreateWindowExA(0, "BUTTON", "Next", WS_CHILD | WS_VISIBLE, 320, 20, 60, 20, m_hWnd, (HMENU)1006,
                          nullptr, nullptr);
    }
    // The window is destroyed while the object is still a complete Parent, so OnCommand can take
    // the last messages of its children.
    ~Parent() override { DestroyWindow(); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Notifications from the placeholder are recorded too, so a test that compares the list
        // clears it first.
        commands.push_back(wParam);
        return CWnd::OnCommand(wParam, lParam);
    }
};

class EditCtrlTest : public ::testing::Test
{
protected:
    // Registering a drop target needs OLE on this thread, and the control registers one when its
    // window is created. The call is balanced when the suite ends.
    static void SetUpTestSuite()
    {
        ::OleInitialize(nullptr);
        // Another suite in the same program may have registered "C" already.
        if (KRXEditLangConfigGet("C") == nullptr) {
            KRXEditLangConfig::Reader* reader =
                new KRXEditLangConfigIniReader(".\\Samples\\LangConfigs\\DevStudio.ini");
            KRXEditLangConfigRegister("C", reader, nullptr);
            reader->Release();
        }
    }
    static void TearDownTestSuite() { ::OleUninitialize(); }

    // The control over the placeholder, showing a model of the language "C".
    void Replace(KRXEditCtrl& ctrl)
    {
        // GetEdit makes the model before there is a window, and OnCreate then finds this one
        // instead of making another.
        ctrl.GetEdit()->SetLanguage("C");
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(ctrl.ReplaceDlgItem(1005, &parent, WS_EX_CLIENTEDGE));
        krx::test::PumpPending();
    }

    // It outlives the controls that tests declare, so each control destroys its window while the
    // parent still exists.
    Parent parent;
};

TEST_F(EditCtrlTest, TheControlTakesThePlaceholdersPlaceIdentifierAndTabPosition)
{
    KRXEditCtrl ctrl;
    // The missing placeholder is noticed before any window is created, so the same object can be
    // used for the real replacement.
    EXPECT_FALSE(ctrl.ReplaceDlgItem(1007, &parent, 0)) << "no such placeholder";
    // The handle is taken now, because afterwards the identifier 1005 leads to the control.
    HWND placeholder = ::GetDlgItem(parent.m_hWnd, 1005);
    Replace(ctrl);

    EXPECT_FALSE(::IsWindow(placeholder));
    EXPECT_EQ(ctrl.m_hWnd, ::GetDlgItem(parent.m_hWnd, 1005));
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 1006), ::GetWindow(ctrl.m_hWnd, GW_HWNDNEXT));
    CRect rect;
    ctrl.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    // The placeholder was created at (10, 20) with size 300 by 200, hence 310 and 220. The window
    // rectangle includes the frame, so the added client edge does not change it.
    EXPECT_EQ(CRect(10, 20, 310, 220), rect);
    EXPECT_NE(0u, ctrl.GetExStyle() & WS_EX_CLIENTEDGE);
    const DWORD style = ctrl.GetStyle();
    EXPECT_EQ((DWORD)(WS_HSCROLL | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE),
              style & (WS_HSCROLL | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE));
    // The model was made before the window and is the one the editor shows.
    ASSERT_NE(nullptr, ctrl.GetController());
    EXPECT_EQ(ctrl.GetEdit(), ctrl.GetController()->GetEdit());
    EXPECT_EQ((UINT)DLGC_WANTALLKEYS, (UINT)ctrl.SendMessage(WM_GETDLGCODE));
}

TEST_F(EditCtrlTest, AnotherModelReplacesTheOwnedOneAndOutlivesTheControl)
{
    bool ownDeleted = false;
    bool otherDeleted = false;
    // This model lives on the stack outside the inner block. It is lent with FALSE, and a control
    // that deleted it would set otherDeleted.
    TrackedEdit other(&otherDeleted);
    {
        KRXEditCtrl ctrl;
        TrackedEdit* own = new TrackedEdit(&ownDeleted);
        own->InsertTextAt(0, 0, "line one\r\nline two");
        ctrl.SetEdit(own, TRUE);
        Replace(ctrl);
        // The caret is moved away from the start so that the reset to (0, 0) can be seen later.
        ctrl.GetController()->SetCaretPosition(1, 4, FALSE);

        // The model it already shows changes nothing, not even ownership.
        ctrl.SetEdit(own, FALSE);
        EXPECT_TRUE(ctrl.OwnsModel());
        EXPECT_FALSE(ownDeleted);

        ctrl.SetEdit(&other, FALSE);
        EXPECT_TRUE(ownDeleted);
        EXPECT_FALSE(ctrl.OwnsModel());
        EXPECT_EQ(&other, ctrl.GetEdit());
        EXPECT_EQ(1, other.Observers());
        KRXEditLineCol caret;
        ctrl.GetController()->GetCaretPosition(&caret);
        EXPECT_EQ(KRXEditLineCol(0, 0), caret) << "the controller starts over on the new model";
    }
    EXPECT_FALSE(otherDeleted);
    // A registration left behind would have the surviving model notify a control that is gone.
    EXPECT_EQ(0, other.Observers());
}

TEST_F(EditCtrlTest, AnOwnedModelGoesWithTheControl)
{
    bool deleted = false;
    {
        KRXEditCtrl ctrl;
        Replace(ctrl);
        // This also deletes the model the control made for itself. The tracked one is then deleted
        // by the control's destructor at the end of the block.
        ctrl.SetEdit(new TrackedEdit(&deleted), TRUE);
    }
    EXPECT_TRUE(deleted);
}

TEST_F(EditCtrlTest, TheParentHearsOfTheFocusAndGetsEsc)
{
    KRXEditCtrl ctrl;
    Replace(ctrl);
    parent.commands.clear();
    // The focus messages are sent directly, so the result does not depend on which window really
    // has the focus.
    ctrl.SendMessage(WM_SETFOCUS);
    ctrl.SendMessage(WM_KILLFOCUS);
    EXPECT_EQ((std::vector<WPARAM>{MAKEWPARAM(1005, EN_SETFOCUS), MAKEWPARAM(1005, EN_KILLFOCUS)}),
              parent.commands);

    MSG msg;
    // Removes key messages already waiting, so that the checks below see only what the control
    // posts.
    while (::PeekMessageA(&msg, parent.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
    }
    ctrl.SendMessage(WM_KEYDOWN, 'A', 0x001E0001);
    EXPECT_FALSE(::PeekMessageA(&msg, parent.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    // The lParam splits into a repeat count of 1 and flags of 1, and MAKELPARAM(1, 1) in the key
    // handler gives 0x00010001 again.
    ctrl.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    ASSERT_TRUE(::PeekMessageA(&msg, parent.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ((WPARAM)VK_ESCAPE, msg.wParam);
    EXPECT_EQ((LPARAM)0x00010001, msg.lParam);
}

// Text dragged over the control through its registered drop target, as
// the system calls it.
class DragScrollTest : public EditCtrlTest
{
protected:
    void SetUp() override
    {
        // The delay is a static shared by the whole process, so it is saved here and restored in
        // TearDown. With 0, the first scroll step is due as soon as the tick count moves.
        m_savedDelay = COleDropTarget::nScrollDelay;
        COleDropTarget::nScrollDelay = 0;
        source.CacheGlobalData(CF_TEXT, TextGlobal("dragged"));
    }
    void TearDown() override
    {
        // Ends a drag the test began, even if an assertion stopped it early, while the control
        // still exists.
        if (m_entered)
            target->DragLeave();
        COleDropTarget::nScrollDelay = m_savedDelay;
    }
    static HGLOBAL TextGlobal(const char* text)
    {
        // One byte more than the text, since CF_TEXT data ends with a zero.
        HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
        std::memcpy(::GlobalLock(global), text, std::strlen(text) + 1);
        ::GlobalUnlock(global);
        return global;
    }
    void Open(const std::string& text)
    {
        ctrl.GetEdit()->SetLanguage("C");
        ctrl.GetEdit()->InsertTextAt(0, 0, text.c_str());
        // The window registers its drop target while it is being created, so the target can be
        // fetched only after this.
        Replace(ctrl);
        // The target the window registered, as the system reaches it.
        COleDropTarget* registered = static_cast<CWnd&>(ctrl).m_pDropTarget;
        ASSERT_NE(nullptr, registered);
        target = registered->GetDropTarget();
    }
    DWORD Enter(POINT client)
    {
        m_entered = true;
        // The value goes in as the effects the source allows and comes back as the effect the
        // target chose.
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        POINTL pt = Screen(client);
        target->DragEnter(source.GetDataObject(), 0, pt, &effect);
        return effect;
    }
    DWORD Over(POINT client)
    {
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragOver(0, Screen(client), &effect);
        return effect;
    }
    POINTL Screen(POINT client)
    {
        // The system hands a drop target screen coordinates, while the tests think in client
        // coordinates.
        ctrl.ClientToScreen(&client);
        return POINTL{client.x, client.y};
    }
    CRect Client()
    {
        CRect client;
        ctrl.GetClientRect(&client);
        return client;
    }
    int LineHeight() { return ctrl.GetEdit()->GetFontInfo()->GetLineHeight(); }

    CountingCtrl ctrl;
    COleDataSource source;
    IDropTarget* target = nullptr;

private:
    UINT m_savedDelay = 0;
    bool m_entered = false;
};

TEST_F(DragScrollTest, TheInsetBandScrollsAndLeavingItGivesTheEditorTheDragBack)
{
    std::string text;
    // One hundred lines are more than the 200 pixel high control can show, so there is room to
    // scroll down.
    for (int i = 0; i < 100; ++i)
        text += "line\r\n";
    Open(text);
    const CRect client = Client();
    const POINT middle = {client.Width() / 2, client.Height() / 2};
    // Two pixels above the bottom edge is still inside the client area but within the scrolling
    // band.
    const POINT bottom = {client.Width() / 2, client.bottom - 2};

    EXPECT_EQ((DWORD)DROPEFFECT_MOVE, Enter(middle));
    EXPECT_EQ(1, ctrl.enters);
    // This first call reports scrolling and sends the leave, but moves nothing: the direction is
    // new, so the waiting time has just started at 0.
    EXPECT_EQ((DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_MOVE), Over(bottom));
    EXPECT_EQ(1, ctrl.leaves) << "a scrolling drag has left the editor";
    ::Sleep(30);
    EXPECT_EQ((DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_MOVE), Over(bottom));
    // The pause let the tick count advance, so the second call made exactly one step of one line.
    EXPECT_EQ(LineHeight(), ctrl.GetLogOrigin().y);
    // The direction was already set, so no second leave is sent.
    EXPECT_EQ(1, ctrl.leaves);

    // OnDragScroll sends the enter and returns no effect; the move effect comes from the
    // OnDragOver that follows.
    EXPECT_EQ((DWORD)DROPEFFECT_MOVE, Over(middle));
    EXPECT_EQ(2, ctrl.enters) << "back from scrolling, the editor sees the drag come in";
}

TEST_F(DragScrollTest, AnEdgeTheTextCannotScrollTowardsDoesNotScroll)
{
    // Two short lines fit in the window, so there is nothing to scroll to below.
    Open("short\r\ntext");
    const CRect client = Client();
    const POINT bottom = {client.Width() / 2, client.bottom - 2};
    const POINT right = {client.right - 2, client.Height() / 2};
    // Scrolled to the last columns a line may have.
    const int charWidth = ctrl.GetEdit()->GetFontInfo()->GetCharWidth();
    ctrl.SetLogOrigin(ctrl.GetEdit()->GetMaxLineLength() * charWidth, 0);
    // If the origin had stayed at 0, the control would not be at its right end and the checks on
    // that edge would prove nothing.
    ASSERT_GT(ctrl.GetLogOrigin().x, 0);
    const POINT origin = ctrl.GetLogOrigin();

    Enter(bottom);
    EXPECT_EQ(0u, Over(bottom) & DROPEFFECT_SCROLL);
    EXPECT_EQ(0u, Over(right) & DROPEFFECT_SCROLL);
    ::Sleep(30);
    // After the pause a step would be due if the call before had started a scroll, so this catches
    // one that was only delayed.
    EXPECT_EQ(0u, Over(right) & DROPEFFECT_SCROLL);
    EXPECT_EQ(0, ctrl.leaves);
    EXPECT_EQ(origin.x, ctrl.GetLogOrigin().x);
    EXPECT_EQ(origin.y, ctrl.GetLogOrigin().y);
}

} // namespace
