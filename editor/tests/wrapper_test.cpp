// The window wrappers: scroll bars that follow the viewport, scrolling from
// them, the drag-scroll test, and the wrapper over a view.
#include "edit_window.h"

#include <afxext.h>
#include <afxole.h>
#include <classlib_testkit.h>

#include <functional>

using namespace edit_test;

// A pane of a splitter window: the editor view made by the splitter.
class SplitPaneView : public KRXEditViewWrapper_T<CView, KRXEditViewport>
{
    DECLARE_DYNCREATE(SplitPaneView)
};

// The splitter makes its panes from their runtime class, so the view must be dynamically
// creatable. CView is named as the base because the chain of runtime classes passes over the
// wrapper template in between.
IMPLEMENT_DYNCREATE(SplitPaneView, CView)

namespace {

class WrapperTest : public EditWindowTest
{
protected:
    // Puts a line feed between lines but none after the last, so the text has exactly count lines;
    // a trailing one would add an empty line and shift every scroll range below by one.
    void Lines(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "line " + std::to_string(i) + (i + 1 < count ? "\n" : "");
        SetText(text);
    }
    // Reads the bar back from Windows rather than from the wrapper, so the checks see what the
    // user would see. nMax is inclusive: 25 lines give 24.
    SCROLLINFO Info(EditWnd& window, int bar)
    {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        ::GetScrollInfo(window.m_hWnd, bar, &info);
        return info;
    }
    // The origin is in pixels; the division turns it into a line index and drops a partly scrolled
    // line.
    int FirstLine(EditWnd& window) { return window.GetLogOrigin().y / LineHeight(); }
    // What a user does, named for the messages of a failing check.
    struct Step {
        const char* name;
        // Holds lambdas that capture the test's window by reference, so a table of steps must not
        // outlive the test that built it.
        std::function<void()> act;
    };
};

TEST_F(WrapperTest, PageDownStopsAtTheLastPage)
{
    Lines(25);
    EditWnd& window = Open(300, 10 * LineHeight(), WS_VSCROLL);
    const SCROLLINFO info = Info(window, SB_VERT);
    EXPECT_EQ(24, info.nMax);
    EXPECT_EQ(10u, info.nPage);

    // The last full page of 25 lines starts at 25 - 10 = 15. The first page goes from 0 to 10, the
    // second would reach 20 and is held at 15.
    window.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(10, FirstLine(window));
    window.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(15, FirstLine(window));
    EXPECT_EQ(15, Info(window, SB_VERT).nPos);
    // Requests at the end must leave nothing behind: the line up that follows goes to 14 at once,
    // without first using up the steps that had no effect.
    window.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    window.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(15, FirstLine(window));
    window.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(14, FirstLine(window));
}

TEST_F(WrapperTest, AShortTextDisablesTheBarAndScrollsBackToTheTop)
{
    Lines(30);
    EditWnd& window = Open(300, 10 * LineHeight(), WS_VSCROLL);
    window.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    ASSERT_EQ(10, FirstLine(window));

    ASSERT_TRUE(model.DeleteText(2, 0, 29, 7));
    EXPECT_EQ(0, FirstLine(window));
    const SCROLLINFO info = Info(window, SB_VERT);
    EXPECT_EQ(0, info.nPos);
    // A page that covers the whole range leaves nothing to scroll.
    EXPECT_GE(static_cast<int>(info.nPage), info.nMax - info.nMin + 1);
    SCROLLBARINFO bar = {};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(::GetScrollBarInfo(window.m_hWnd, OBJID_VSCROLL, &bar));
    // Element 0 is the state of the bar as a whole; the later elements describe its arrows and
    // shaft. A disabled bar, unlike a hidden one, keeps the client area's size.
    EXPECT_NE(0u, bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
}

TEST_F(WrapperTest, ScrollingSidewaysKeepsTheGutterAndMovesTheCaret)
{
    SetText(std::string(300, 'x'));
    EditWnd& window = Open(300, 100, WS_HSCROLL);
    // The system caret belongs to the window with the focus, so the focus comes before any reading
    // of CaretPos.
    GiveFocus(window);
    window.GetController()->SetCaretPosition(0, 20, FALSE);
    const int before = CaretPos().x;
    for (int i = 0; i < 3; ++i)
        window.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    // The origin counts pixels while the bar counts columns, so three steps show as 3 *
    // CharWidth() here and as 3 in nPos.
    EXPECT_EQ(3 * CharWidth(), window.GetLogOrigin().x);
    EXPECT_EQ(before - 3 * CharWidth(), CaretPos().x);
    EXPECT_EQ(3, Info(window, SB_HORZ).nPos);
    // The horizontal range is the longest line the model allows.
    EXPECT_EQ(model.GetMaxLineLength() - 1, Info(window, SB_HORZ).nMax);

    // Scrolled so far that the caret's column lies under the gutter, the
    // caret keeps its text position.
    window.SendMessage(WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_EQ(KRXEditLineCol(0, 20), Caret(window));
}

TEST_F(WrapperTest, AtTheLongestLineTheHorizontalBarStaysOnTheViewsFirstColumn)
{
    SetText(std::string(model.GetMaxLineLength(), 'x') + "\nshort");
    EditWnd& window = Open(400, 100, WS_HSCROLL);
    GiveFocus(window);
    // End goes eight columns past the last full page; the scroll bars
    // then answer the same for each step that follows.
    const Step steps[] = {
        {"End", [&] { PressKey(window, VK_END); }},
        {"line right at the end", [&] { window.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0); }},
        {"line left", [&] { window.SendMessage(WM_HSCROLL, SB_LINELEFT, 0); }},
        {"line right", [&] { window.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0); }},
        {"page left", [&] { window.SendMessage(WM_HSCROLL, SB_PAGELEFT, 0); }},
        {"End again", [&] { PressKey(window, VK_END); }},
        {"Home", [&] { PressKey(window, VK_HOME); }},
    };
    // Only whole columns count, and the gutter takes its width from the window before the text
    // does.
    const int visibleColumns = (400 - window.GetController()->GetGutterWidth()) / CharWidth();
    for (const auto& s : steps) {
        s.act();
        const SCROLLINFO info = Info(window, SB_HORZ);
        const int first = window.GetLogOrigin().x / CharWidth();
        EXPECT_EQ(first, info.nPos) << s.name;
        // Windows holds nPos to nMax - nPage + 1, so the range must grow when the view passes the
        // last full page. With 1000 columns allowed, 40 visible and a first column of 968, nMax is
        // 1007 and the largest position 1007 - 40 + 1 = 968; with nMax 999 the thumb would stop at
        // 960.
        EXPECT_EQ(std::max(model.GetMaxLineLength(), first + visibleColumns) - 1, info.nMax) << s.name;
        // The comparison as a string looks at the characters, not the pointers, and leaves "End
        // again" out.
        if (s.name == std::string("End")) {
            EXPECT_GT(first, model.GetMaxLineLength() - visibleColumns) << "the view passes the last full page";
        }
    }
    EXPECT_EQ(0, window.GetLogOrigin().x);
}

TEST_F(WrapperTest, TheVerticalBarFollowsPagingPastTheEndAndTheScrollKeys)
{
    Lines(26);
    EditWnd& window = Open(300, 10 * LineHeight(), WS_VSCROLL);
    GiveFocus(window);
    const Step steps[] = {
        {"PageDown", [&] { PressKey(window, VK_NEXT); }},
        {"PageDown past the last full page", [&] { PressKey(window, VK_NEXT); }},
        {"PageDown to the last line", [&] { PressKey(window, VK_NEXT); }},
        {"line up", [&] { window.SendMessage(WM_VSCROLL, SB_LINEUP, 0); }},
        {"Ctrl+Up", [&] { PressKey(window, VK_UP, {VK_CONTROL}); }},
        {"Ctrl+Down", [&] { PressKey(window, VK_DOWN, {VK_CONTROL}); }},
        {"page up", [&] { window.SendMessage(WM_VSCROLL, SB_PAGEUP, 0); }},
        {"Ctrl+Home", [&] { PressKey(window, VK_HOME, {VK_CONTROL}); }},
    };
    for (const auto& s : steps) {
        s.act();
        const SCROLLINFO info = Info(window, SB_VERT);
        EXPECT_EQ(FirstLine(window), info.nPos) << s.name;
        EXPECT_EQ(std::max(26, FirstLine(window) + 10) - 1, info.nMax) << s.name;
    }
    EXPECT_EQ(0, FirstLine(window));
}

TEST_F(WrapperTest, TheDragScrollTestAnswersPerDirection)
{
    SetText(std::string(300, 'x') + "\nshort");
    EditWnd& window = Open(300, 100);
    // Low byte: 0 left, 1 right; high byte: 0 up, 1 down; 2 asks nothing.
    EXPECT_FALSE(window.ScrollStep(MAKEWORD(0, 2), 0, FALSE));
    // With FALSE as the last argument the call only answers whether a step is possible; the origin
    // stays at 0 for the next question.
    EXPECT_TRUE(window.ScrollStep(MAKEWORD(1, 2), 0, FALSE));
    EXPECT_FALSE(window.ScrollStep(MAKEWORD(2, 1), 0, FALSE)); // everything fits vertically

    const int visibleColumns = (300 - window.GetController()->GetGutterWidth()) / CharWidth();
    // This is the last full page, where a step right has no room left.
    window.SetLogOrigin((model.GetMaxLineLength() - visibleColumns) * CharWidth(), 0);
    EXPECT_FALSE(window.ScrollStep(MAKEWORD(1, 2), 0, FALSE));
    // TRUE carries the step out, which the origin one column further left then shows.
    EXPECT_TRUE(window.ScrollStep(MAKEWORD(0, 2), 0, TRUE));
    EXPECT_EQ((model.GetMaxLineLength() - visibleColumns - 1) * CharWidth(), window.GetLogOrigin().x);
}

TEST_F(WrapperTest, TheWindowBecomesADropTarget)
{
    // OLE must be initialised on this thread before a window can register as a drop target, and
    // the window goes before OleUninitialize so that its registration ends first.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    SetText("abc");
    EditWnd& window = Open();
    EXPECT_TRUE(window.RegisterDropTarget());
    // The window has its target: no other can take its place.
    COleDropTarget other;
    EXPECT_FALSE(other.Register(&window));
    window.DestroyWindow();
    ::OleUninitialize();
}

class EditView : public KRXEditViewWrapper_T<CView, KRXEditViewport>
{
public:
    int initialUpdates = 0;
    // CView's initial update calls OnUpdate, so the counter shows that the wrapper passes the call
    // on to the class library's view.
    void OnUpdate(CView*, LPARAM, CObject*) override { ++initialUpdates; }
    COleDropTarget* DropTarget() { return m_pDropTarget; }
};

TEST_F(WrapperTest, AViewWrapperSizesItsViewportOnTheInitialUpdate)
{
    SetText("abc");
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                nullptr));
    // Allocated with new and not deleted here, because the view deletes itself; a view on the
    // stack would be freed twice.
    EditView* view = new EditView;
    ASSERT_TRUE(view->Create(nullptr, "View", WS_CHILD | WS_VISIBLE, RECT{0, 0, 250, 150}, &parent, 1));
    view->SetModel(&model);
    ASSERT_NE(nullptr, view->GetController());
    // The controller works on the view's own window and makes none of its own.
    EXPECT_EQ(view->m_hWnd, view->GetController()->m_hWnd);

    skarven::foundation::CMvcVisualComponent* visual = view;
    visual->OnInitialUpdate();
    EXPECT_EQ(1, view->initialUpdates);
    EXPECT_EQ(250, view->GetSize().cx);
    EXPECT_EQ(150, view->GetSize().cy);

    // A command the view does not handle reaches the controller.
    model.InsertTextAt(0, 0, "x");
    // The insertion made the text "xabc"; the undo reaches the controller through the view and
    // brings back "abc".
    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ("abc", Text());
    // The view deletes itself when its window goes.
    parent.DestroyWindow();
}

// Text offered by another program: CF_TEXT in a data source of the test.
COleDataSource* OfferText(const char* pszText)
{
    COleDataSource* source = new COleDataSource;
    // CF_TEXT ends at a NUL, so it is copied too: "big " takes five bytes.
    const size_t size = strlen(pszText) + 1;
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(::GlobalLock(memory), pszText, size);
    ::GlobalUnlock(memory);
    // The data source owns the memory from here on and frees it; the caller owns the source and
    // gives it up with InternalRelease.
    source->CacheGlobalData(CF_TEXT, memory);
    return source;
}

TEST_F(WrapperTest, AViewsDropTargetHandsDropsToTheController)
{
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    SetText("hello world");
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                nullptr));
    EditView* view = new EditView;
    ASSERT_TRUE(view->Create(nullptr, "View", WS_CHILD | WS_VISIBLE, RECT{0, 0, 250, 150}, &parent, 1));
    view->SetModel(&model);
    skarven::foundation::CMvcVisualComponent* visual = view;
    visual->OnInitialUpdate();
    // Must come before DropTarget() is used below, since registering is what gives the view its
    // target.
    ASSERT_TRUE(view->RegisterDropTarget());

    // The class library's drop target of a view calls the view's handlers,
    // as the system calls the target during a drag.
    COleDataSource* source = OfferText("big ");
    IDropTarget* target = view->DropTarget()->GetDropTarget();
    // Six columns after the gutter is the gap between "hello " and "world"; the extra pixel puts
    // the point just inside the column, and half a line height keeps it in the first line.
    POINT at = {view->GetController()->GetGutterWidth() + 6 * CharWidth() + 1, LineHeight() / 2};
    // The target's interface takes screen coordinates, as the system passes them.
    view->ClientToScreen(&at);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(S_OK, target->DragEnter(source->GetDataObject(), 0, POINTL{at.x, at.y}, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), effect);
    // The effect goes both ways: the allowed effects in, the chosen one out. DragEnter has
    // narrowed it to a move, so the full set is offered again for the drop.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(S_OK, target->Drop(source->GetDataObject(), 0, POINTL{at.x, at.y}, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), effect);
    EXPECT_EQ("hello big world", Text());
    source->InternalRelease();

    // Its drag-scroll test is the wrapper's: nothing to scroll in a short
    // text, columns to the right.
    EXPECT_FALSE(view->OnScroll(MAKEWORD(0xFF, 1), 0, FALSE));
    EXPECT_TRUE(view->OnScroll(MAKEWORD(1, 0xFF), 0, FALSE));
    parent.DestroyWindow();
    ::OleUninitialize();
}

TEST_F(WrapperTest, APaneKeepsItsSelectionDrawnWhileTheSplitterHasTheFocus)
{
    SetText("one two\nthree");
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr,
                                nullptr));
    CSplitterWnd splitter;
    // A static splitter needs a view in each of its panes before it is shown, hence both
    // CreateView calls although only the left pane is tested.
    ASSERT_TRUE(splitter.CreateStatic(&parent, 1, 2));
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(SplitPaneView), CSize(200, 200), nullptr));
    ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(SplitPaneView), CSize(200, 200), nullptr));
    SplitPaneView* left = static_cast<SplitPaneView*>(splitter.GetPane(0, 0));
    SplitPaneView* right = static_cast<SplitPaneView*>(splitter.GetPane(0, 1));
    left->SetModel(&model);
    right->SetModel(&model);
    KRXEditController* controller = left->GetController();
    // Selects "one", columns 0 to 3. The focus messages below are sent by hand; their wParam names
    // the window that receives the focus, and that is what the pane decides by.
    controller->SelectRange(0, 0, 0, 3, KRXEditSelection::Stream);

    // Focus to the splitter itself: the pane's selection stays drawn.
    left->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(splitter.m_hWnd), 0);
    EXPECT_TRUE(controller->ShowsSelectionWithoutFocus());
    left->SendMessage(WM_SETFOCUS, 0, 0);
    EXPECT_FALSE(controller->ShowsSelectionWithoutFocus());
    // Focus to the other pane or elsewhere: it is not.
    left->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(right->m_hWnd), 0);
    EXPECT_FALSE(controller->ShowsSelectionWithoutFocus());
    // Puts the pane back into the focused state, so that the next loss of focus is judged by
    // itself.
    left->SendMessage(WM_SETFOCUS, 0, 0);
    left->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(parent.m_hWnd), 0);
    EXPECT_FALSE(controller->ShowsSelectionWithoutFocus());
    parent.DestroyWindow();
}

} // namespace
