// Menu buttons: the arrow and its side, dropping the menu by mouse and
// keyboard, where it opens, who receives its commands, and key releases.
#include "MenuButton.h"

#include "FoundationResource.h"
#include "button_test_rc.h"
#include "button_testkit.h"
#include "classlib_testkit.h"

#include <gtest/gtest.h>

using namespace skarven::foundation;
using namespace buttontest;

namespace {

// Counts clicks before the base class tries to show the menu, so a click whose menu cannot open is
// counted too. The host's own count covers menus that really opened.
class CountingMenuButton : public KRXMenuButton {
public:
    int drops = 0;
    void OnClicked() override
    {
        ++drops;
        KRXMenuButton::OnClicked();
    }
};

class MenuButtonTest : public testing::Test {
protected:
    // The host window comes first because it becomes the buttons' parent. The menu belongs to the
    // fixture and is lent to the buttons by handle.
    void SetUp() override
    {
        ASSERT_TRUE(host.Open());
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, ID_MENU_FIRST, "First");
        menu.AppendMenu(MF_STRING, ID_MENU_SECOND, "Second");
    }

    // The button is 80 x 24 with command ID 31, which the cancelled-menu test has to tell apart
    // from the menu's own commands. ASSERT leaves just this helper, not the calling test.
    void CreateButton(const char* caption, BOOL right = FALSE)
    {
        ASSERT_TRUE(button.CreateWithMenu(caption, WS_CHILD | WS_VISIBLE, CRect(20, 20, 100, 44), &host, 31,
                                          menu.m_hMenu, right));
    }

    void PostKey(UINT message, UINT vk)
    {
        // Both messages carry a repeat count of 1. A release also sets the two top bits, which
        // Windows uses for "was down before" and "is being released".
        button.PostMessage(message, vk, message == WM_KEYUP ? 0xC0000001 : 1);
    }

    // Posts the key's press and release with the thread's loop running in
    // between, so that the character the press makes comes before the
    // release, as with a real keyboard.
    void PressKey(UINT vk)
    {
        PostKey(WM_KEYDOWN, vk);
        krx::test::PumpPending();
        PostKey(WM_KEYUP, vk);
        krx::test::PumpPending();
    }

    // Screen coordinates, so that they compare directly with the menu window's rectangle.
    CRect ButtonOnScreen()
    {
        CRect window;
        button.GetWindowRect(&window);
        return window;
    }

    // Members are destroyed in reverse order: the button goes before the menu it uses and the host
    // it sits in.
    Host host;
    CMenu menu;
    CountingMenuButton button;
};

TEST_F(MenuButtonTest, CaptionDecidesWhereTheArrowGoes)
{
    CountingMenuButton arrowOnly;
    ASSERT_TRUE(arrowOnly.CreateWithMenu("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 24), &host, 32, menu.m_hMenu));
    // With no caption the arrow stands alone; with one it goes to the right of the text. The
    // downward arrow is 7 x 4, and switching the side below swaps it for the 4 x 7 one, which
    // shows that the bitmap is replaced on a live button.
    EXPECT_EQ(KRXBitmapButton::BitmapOnly, arrowOnly.GetPlacement());
    EXPECT_EQ(CSize(7, 4), CRect(arrowOnly.GetBitmapRect()).Size());

    CreateButton("Tools");
    EXPECT_EQ(KRXBitmapButton::BitmapRight, button.GetPlacement());
    EXPECT_EQ(CSize(7, 4), CRect(button.GetBitmapRect()).Size());

    button.SetRightSide(TRUE);
    EXPECT_TRUE(button.IsRightSide());
    EXPECT_EQ(CSize(4, 7), CRect(button.GetBitmapRect()).Size());
}

TEST_F(MenuButtonTest, AttachMenuAnswersPlacementAndArrow)
{
    UINT bitmap = 0;
    // No window has been created for the button yet; the choice follows from the arguments alone.
    // A null caption counts as no caption, and the third argument selects the arrow written to the
    // last one.
    EXPECT_EQ(KRXBitmapButton::BitmapOnly, button.AttachMenu(nullptr, menu.m_hMenu, FALSE, &bitmap));
    EXPECT_EQ((UINT)IDB_KRX_DOWN_ARROW, bitmap);
    EXPECT_EQ(KRXBitmapButton::BitmapRight, button.AttachMenu("x", menu.m_hMenu, TRUE, &bitmap));
    EXPECT_EQ((UINT)IDB_KRX_RIGHT_ARROW, bitmap);
}

TEST_F(MenuButtonTest, ArrowIsDrawnInTheButtonText)
{
    CountingMenuButton down;
    ASSERT_TRUE(down.CreateWithMenu("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 24), &host, 32, menu.m_hMenu));
    // Content origin (1, 1); the 7 x 4 arrow centred in 37 x 21: at (15, 8).
    auto canvas = Render(down);
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(text, canvas->Pixel(16, 9));
    EXPECT_EQ(text, canvas->Pixel(22, 9));
    EXPECT_EQ(text, canvas->Pixel(19, 12));
    EXPECT_EQ(face, canvas->Pixel(16, 12));
    EXPECT_EQ(face, canvas->Pixel(19, 13));
}

TEST_F(MenuButtonTest, ClickDropsTheMenuBelowTheButton)
{
    CreateButton("Tools");
    CRect opened;
    // The step runs while the menu is up. It must end the menu, because the click does not return
    // until the menu has closed.
    host.menuSteps.push_back([&](HWND menuWindow) {
        ::GetWindowRect(menuWindow, &opened);
        ::EndMenu();
    });
    Click(button, CPoint(10, 10));
    EXPECT_EQ(1, host.heard.menuDrops);
    EXPECT_EQ(ButtonOnScreen().left, opened.left);
    EXPECT_EQ(ButtonOnScreen().bottom, opened.top);
    krx::test::PumpPending();
    // The button may still report its own click as command 31, but no menu item's command may
    // arrive.
    EXPECT_TRUE(host.heard.commands.empty() || host.heard.commands == std::vector<UINT>{31u})
        << "a cancelled menu sends no command";
}

TEST_F(MenuButtonTest, RightSideMenuOpensAtTheTopRightCorner)
{
    CreateButton("", TRUE);
    CRect opened;
    host.menuSteps.push_back([&](HWND menuWindow) {
        ::GetWindowRect(menuWindow, &opened);
        ::EndMenu();
    });
    Click(button, CPoint(10, 10));
    // The menu's left edge meets the button's right edge and the tops line up, so it opens beside
    // the button and not below it.
    EXPECT_EQ(ButtonOnScreen().right, opened.left);
    EXPECT_EQ(ButtonOnScreen().top, opened.top);
}

TEST_F(MenuButtonTest, PressedImageStaysWhileTheMenuIsUp)
{
    CreateButton("Tools");
    COLORREF during = 0;
    // Rendering happens inside the menu step, the one moment when the menu is showing. The magenta
    // is what remains where the button paints nothing; after the menu has closed the same pixel is
    // painted in the face colour again.
    host.menuSteps.push_back([&](HWND) {
        during = Render(button)->Pixel(4, 4);
        ::EndMenu();
    });
    Click(button, CPoint(10, 10));
    EXPECT_EQ(RGB(255, 0, 255), during) << "nothing drawn while the menu is shown";
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), Render(button)->Pixel(4, 4));
}

TEST_F(MenuButtonTest, EnterDropsTheMenuAndItsReleaseAfterAChoiceDoesNotAgain)
{
    CreateButton("Tools");
    button.SetFocus();
    // In the menu: Down to the first item, Enter to choose it. The release
    // of that Enter comes once the menu is gone.
    host.menuSteps.push_back([&](HWND) {
        // These keys are posted to the button, and the running menu picks them up as its own
        // input.
        PostKey(WM_KEYDOWN, VK_DOWN);
        PostKey(WM_KEYDOWN, VK_RETURN);
    });
    PressKey(VK_RETURN);
    // Waiting for the command makes sure that the menu is gone before the release below is posted.
    // That release reaches the button itself and must not count as a second click.
    ASSERT_TRUE(krx::test::PumpUntil([&] {
        const auto& c = host.heard.commands;
        return std::find(c.begin(), c.end(), (UINT)ID_MENU_FIRST) != c.end();
    }));
    PostKey(WM_KEYUP, VK_RETURN);
    krx::test::PumpPending();
    EXPECT_EQ(1, button.drops);
    EXPECT_EQ(1, host.heard.menuDrops);

    // The next press is accepted again.
    host.menuSteps.push_back([](HWND) { ::EndMenu(); });
    // This proves that ignoring the release was temporary: another key drops the menu a second
    // time.
    PressKey(VK_SPACE);
    EXPECT_EQ(2, button.drops);
    EXPECT_EQ(2, host.heard.menuDrops);
}

TEST_F(MenuButtonTest, KeysAreAcceptedAgainWhenTheMenuCannotBeShown)
{
    // The menu handle is null, so the click handler runs but nothing opens. If the button went on
    // ignoring keys as it does around an open menu, the second Enter would be lost and the count
    // would stay at 1.
    ASSERT_TRUE(button.CreateWithMenu("Tools", WS_CHILD | WS_VISIBLE, CRect(20, 20, 100, 44), &host, 31, nullptr));
    button.SetFocus();
    PressKey(VK_RETURN);
    PressKey(VK_RETURN);
    EXPECT_EQ(2, button.drops);
}

TEST_F(MenuButtonTest, SubclassedDialogButtonKeepsItsCaption)
{
    Dialog dialog;
    ASSERT_TRUE(dialog.Open());
    CountingMenuButton subclassed;
    // An ID that the dialog does not have gives FALSE and leaves the object free for the next
    // attempt.
    EXPECT_FALSE(subclassed.SubclassWithMenu(IDC_MISSING, &dialog, menu.m_hMenu));
    ASSERT_TRUE(subclassed.SubclassWithMenu(IDC_MENU, &dialog, menu.m_hMenu));
    // The caption comes from the existing dialog control, and since it is not empty the arrow goes
    // to its right.
    EXPECT_EQ(KRXBitmapButton::BitmapRight, subclassed.GetPlacement());
    CString caption;
    subclassed.GetWindowText(caption);
    EXPECT_EQ("Menu", caption);
    subclassed.DestroyWindow();
    dialog.DestroyWindow();
    EXPECT_TRUE(::IsMenu(menu.m_hMenu)) << "the caller's menu survives the button";
}

// ---- A button in a view -------------------------------------------------------------

class RecordingFrame : public CFrameWnd {
public:
    int menuDrops = 0;

protected:
    afx_msg void OnInitMenuPopup(CMenu*, UINT, BOOL) { ++menuDrops; }
    // Windows sends WM_ENTERIDLE to the menu's owner while the menu waits for input. Ending the
    // menu here closes it because the frame is that owner.
    afx_msg LRESULT OnEnterIdle(WPARAM, LPARAM)
    {
        ::EndMenu();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingFrame, CFrameWnd)
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_ENTERIDLE, &RecordingFrame::OnEnterIdle)
END_MESSAGE_MAP()

class PlainView : public CView {
protected:
    // CView declares OnDraw pure virtual, so even an empty view has to define it.
    void OnDraw(CDC*) override {}
};

TEST_F(MenuButtonTest, InAViewTheFrameOwnsTheMenu)
{
    // Frame and view are allocated with new and delete themselves when their windows are
    // destroyed, so no delete follows.
    auto* frame = new RecordingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 400, 300)));
    auto* view = new PlainView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame,
                             AFX_IDW_PANE_FIRST));
    CountingMenuButton inView;
    ASSERT_TRUE(inView.CreateWithMenu("Tools", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 34), view, 33,
                                      menu.m_hMenu));
    Click(inView, CPoint(10, 10));
    // The button's parent is the view, yet the frame gets the menu's messages, and the fixture's
    // host hears nothing.
    EXPECT_EQ(1, frame->menuDrops);
    EXPECT_EQ(0, host.heard.menuDrops);
    // The button is a local object, so its window is destroyed before the frame takes its child
    // windows down.
    inView.DestroyWindow();
    frame->DestroyWindow();
}

} // namespace
