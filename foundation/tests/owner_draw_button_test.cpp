// Owner-drawn buttons: the classic and themed faces, disabled etching, the
// focus rectangle, hover tracking, presses, and the default-button role.
#include "OwnerDrawButton.h"

#include "button_test_rc.h"
#include "button_testkit.h"
#include "classlib_testkit.h"

#include <gtest/gtest.h>

using namespace skarven::foundation;
using namespace buttontest;

namespace {

// Records what the base hands to the derived drawing steps.
class ProbeButton : public KRXOwnerDrawButton {
public:
    // Goes up once per OnClicked call, so a press counted twice shows as readily as one missed.
    int clicks = 0;
    // Holds what the latest DrawContents call was given; each paint overwrites it, so it is read
    // straight after the render under test.
    CRect content;
    CRect focus;
    // Set by the first focus drawing and not cleared again, so the unfocused check has to come
    // before the button gets the focus.
    bool focusDrawn = false;
    // Ink drawn as contents, relative to the item rectangle; none when empty.
    CRect ink;

    void OnClicked() override { ++clicks; }
    // Records instead of drawing: no focus pattern reaches the canvas, so the pixels sampled by
    // the frame tests show the face alone.
    void DrawFocusRect(CDC*, RECT* pRect) override
    {
        focus = *pRect;
        focusDrawn = true;
    }
    void DrawContents(CDC* pDC, DRAWITEMSTRUCT*, RECT* pContent) override
    {
        content = *pContent;
        if (!ink.IsRectEmpty())
            pDC->FillSolidRect(&ink, RGB(0, 0, 0));
    }
};

// The colours are functions so that tables can hold them as pointers and the system colour is read
// at the moment of comparison.
COLORREF Face()
{
    return ::GetSysColor(COLOR_BTNFACE);
}
COLORREF Shadow()
{
    return ::GetSysColor(COLOR_BTNSHADOW);
}
COLORREF Highlight()
{
    return ::GetSysColor(COLOR_BTNHIGHLIGHT);
}
COLORREF FrameColour()
{
    return ::GetSysColor(COLOR_WINDOWFRAME);
}

// Size of the button under test. Right and bottom edges are exclusive, so the last pixel is (59,
// 29), written kWidth - 1, kHeight - 1.
constexpr int kWidth = 60;
constexpr int kHeight = 30;

class OwnerDrawButtonTest : public testing::Test {
protected:
    // A child button needs a parent window. A failed assertion here keeps the test body from
    // running without one.
    void SetUp() override { ASSERT_TRUE(host.Open()); }

    // Creates the button after the Windows version of the look is set.
    void CreateButton(DWORD extra = 0)
    {
        // The control id 7 is what the parent later sees as the command of a click. The assertion
        // leaves only this helper, not the calling test.
        ASSERT_TRUE(button.Create("Probe", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kWidth, 10 + kHeight), &host, 7,
                                  extra));
    }

    // Declared first, so the fakes are in place before host and button are constructed and go away
    // after both are destroyed.
    ThemeFakes versions;
    Host host;
    ProbeButton button;
};

// One classic look: the state to put the button in, then the content rectangle and three pixels
// that state must produce.
struct FrameCase {
    const char* name;
    int windowsMajor;   // 3: the old look with rounded corners
    BOOL flat;
    bool focused;
    bool pushed;
    CRect content;
    // A few pixels of the face: position and colour.
    struct Pixel {
        int x;
        int y;
        // Called when the pixel is compared, not when the static table is built.
        COLORREF (*colour)();
    } pixels[3];
};

// With a 60 by 30 button, the raised face gives content (1, 1, 58, 28): one edge pixel at the left
// and top, two at the right and bottom, shadow at (58, 28) and frame at (59, 29). The focus adds a
// frame around that, so highlight moves from (0, 0) to (1, 1) and the content shrinks to (2, 2,
// 57, 27). In the old look the corner pixel keeps the face colour and the frame starts beside it,
// at (1, 0).
const FrameCase kFrames[] = {
    {"raised", 6, FALSE, false, false, CRect(1, 1, kWidth - 2, kHeight - 2),
     {{0, 0, Highlight}, {kWidth - 1, kHeight - 1, FrameColour}, {kWidth - 2, kHeight - 2, Shadow}}},
    {"focused", 6, FALSE, true, false, CRect(2, 2, kWidth - 3, kHeight - 3),
     {{0, kHeight - 1, FrameColour}, {1, 1, Highlight}, {kWidth - 2, kHeight - 2, FrameColour}}},
    {"pushed", 6, FALSE, false, true, CRect(2, 2, kWidth - 1, kHeight - 1),
     {{0, 0, FrameColour}, {1, 1, Shadow}, {kWidth - 1, kHeight - 1, Highlight}}},
    {"flat", 6, TRUE, false, false, CRect(0, 0, kWidth, kHeight),
     {{0, 0, Face}, {kWidth - 1, kHeight - 1, Face}, {1, 1, Face}}},
    {"flat pushed", 6, TRUE, false, true, CRect(2, 2, kWidth - 1, kHeight - 1),
     {{0, 0, FrameColour}, {1, 1, Shadow}, {kWidth - 1, kHeight - 1, Highlight}}},
    {"old look", 3, FALSE, false, false, CRect(2, 2, kWidth - 3, kHeight - 3),
     {{0, 0, Face}, {1, 0, FrameColour}, {1, 1, Highlight}}},
    {"old look pushed", 3, FALSE, false, true, CRect(3, 3, kWidth - 2, kHeight - 2),
     {{kWidth - 1, kHeight - 1, Face}, {0, 1, FrameColour}, {kWidth - 2, kHeight - 2, Highlight}}},
};

// Runs every row on a button of its own, so that focus and pushed state cannot carry over from one
// row to the next.
TEST_F(OwnerDrawButtonTest, ClassicFaceAndContentRectangle)
{
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        versions.WindowsVersion(c.windowsMajor);
        ProbeButton probe;
        ASSERT_TRUE(probe.Create("Probe", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kWidth, 10 + kHeight), &host, 8));
        probe.SetFlat(c.flat);
        if (c.focused)
            probe.SetFocus();
        // Sets the pushed state directly, without a mouse press and so without capture or a click.
        if (c.pushed)
            probe.SetState(TRUE);
        // Rendering also fills probe.content, which is why it comes before both comparisons.
        auto canvas = Render(probe);
        EXPECT_EQ(c.content, probe.content);
        for (const FrameCase::Pixel& p : c.pixels)
            EXPECT_EQ(p.colour(), canvas->Pixel(p.x, p.y)) << "at " << p.x << "," << p.y;
    }
}

// Changing the flag leaves the old face on the screen; a caller that wants a visible button to
// change has to invalidate it.
TEST_F(OwnerDrawButtonTest, SetFlatDoesNotRepaint)
{
    CreateButton();
    // Paints what creation left pending. Otherwise the update region would not be empty and the
    // last check would say nothing about SetFlat.
    button.UpdateWindow();
    button.SetFlat(TRUE);
    EXPECT_TRUE(button.IsFlat());
    CRect update;
    EXPECT_FALSE(button.GetUpdateRect(&update));
}

TEST_F(OwnerDrawButtonTest, DisabledContentsAreEtched)
{
    CreateButton();
    // Covers x 10 to 19 and y 8 to 13, since right and bottom are exclusive.
    button.ink = CRect(10, 8, 20, 14);
    auto enabled = Render(button);
    EXPECT_EQ(RGB(0, 0, 0), enabled->Pixel(15, 10));

    button.EnableWindow(FALSE);
    auto disabled = Render(button);
    // The ink in the dark shadow, its copy one pixel lower right in the highlight.
    EXPECT_EQ(Shadow(), disabled->Pixel(10, 8));
    // The last ink pixel also lies inside the shifted copy, which spans x 11 to 20 and y 9 to 14.
    // Shadow here shows that the ink wins where the two overlap.
    EXPECT_EQ(Shadow(), disabled->Pixel(19, 13));
    // One pixel past the ink on both axes, so only the copy can have coloured it.
    EXPECT_EQ(Highlight(), disabled->Pixel(20, 14));
    EXPECT_EQ(Face(), disabled->Pixel(25, 10));
}

// Counterpart of the etching test: with visual styles active, the contents of a disabled button
// keep their own colour.
TEST_F(OwnerDrawButtonTest, DisabledContentsStayWithVisualStyles)
{
    // Declared before the button, so that the fake styles are active from its creation until after
    // its destruction.
    FakeVisualStyles styles;
    ProbeButton themed;
    ASSERT_TRUE(themed.Create("Probe", WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(10, 10, 70, 40), &host, 8));
    themed.ink = CRect(10, 8, 20, 14);
    auto canvas = Render(themed);
    EXPECT_EQ(RGB(0, 0, 0), canvas->Pixel(15, 10));
}

struct FocusCase {
    const char* name;
    int windowsMajor;
    bool pushed;
    CRect focus;
};

// Checks where the focus rectangle goes and that it is drawn only with the focus.
TEST_F(OwnerDrawButtonTest, FocusRectangleFollowsLookAndPress)
{
    // These are the content rectangles kFrames expects for the same look and press without the
    // focus. In the new look the focused content is one pixel smaller on each side, (2, 2, 57, 27)
    // inside a focus rectangle of (1, 1, 58, 28).
    const FocusCase cases[] = {
        {"new look", 6, false, CRect(1, 1, kWidth - 2, kHeight - 2)},
        {"new look pushed", 6, true, CRect(2, 2, kWidth - 1, kHeight - 1)},
        {"old look", 3, false, CRect(2, 2, kWidth - 3, kHeight - 3)},
        {"old look pushed", 3, true, CRect(3, 3, kWidth - 2, kHeight - 2)},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        versions.WindowsVersion(c.windowsMajor);
        ProbeButton probe;
        ASSERT_TRUE(probe.Create("Probe", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kWidth, 10 + kHeight), &host, 8));
        // The unfocused render must come first, because the probe never resets focusDrawn.
        Render(probe);
        EXPECT_FALSE(probe.focusDrawn) << "no focus, no rectangle";
        probe.SetFocus();
        if (c.pushed)
            probe.SetState(TRUE);
        Render(probe);
        EXPECT_TRUE(probe.focusDrawn);
        EXPECT_EQ(c.focus, probe.focus);
    }
}

// ---- Visual styles ------------------------------------------------------------------

struct ThemedCase {
    const char* name;
    BOOL flat;
    // Puts the mouse over the button with a move message before rendering.
    bool hot;
    bool focused;
    bool disabled;
    bool pushed;
    // The other values are the Windows push button states: 1 normal, 2 hot, 3 pressed, 4 disabled,
    // 5 defaulted.
    int state;   // 0: no themed background
};

// The rows also fix which state wins when several apply: hot with the focus gives 2, not 5, and
// pressed while hot and focused gives 3. A flat button gets a themed background only while hot or
// pressed.
TEST_F(OwnerDrawButtonTest, ThemedFaceState)
{
    const ThemedCase cases[] = {
        {"normal", FALSE, false, false, false, false, 1},  {"hot", FALSE, true, true, false, false, 2},
        {"defaulted", FALSE, false, true, false, false, 5}, {"disabled", FALSE, false, false, true, false, 4},
        {"pressed", FALSE, true, true, false, true, 3},     {"flat", TRUE, false, false, false, false, 0},
        {"flat hot", TRUE, true, false, false, false, 2},   {"flat pressed", TRUE, true, false, false, true, 3},
    };
    FakeVisualStyles styles;
    for (const ThemedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeButton probe;
        ASSERT_TRUE(probe.Create("Probe", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kWidth, 10 + kHeight), &host, 8));
        probe.SetFlat(c.flat);
        if (c.hot)
            probe.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        if (c.focused)
            probe.SetFocus();
        if (c.disabled)
            probe.EnableWindow(FALSE);
        if (c.pushed)
            probe.SetState(TRUE);
        // The steps above may already have painted, as a hover does at once. Clearing here leaves
        // just the backgrounds of the render that follows.
        FakeVisualStyles::Backgrounds().clear();
        auto canvas = Render(probe);
        if (c.state == 0) {
            EXPECT_TRUE(FakeVisualStyles::Backgrounds().empty());
            EXPECT_EQ(Face(), canvas->Pixel(0, 0));
        } else {
            ASSERT_EQ(1u, FakeVisualStyles::Backgrounds().size());
            EXPECT_EQ(1, FakeVisualStyles::Backgrounds()[0].part);
            EXPECT_EQ(c.state, FakeVisualStyles::Backgrounds()[0].state);
            EXPECT_EQ(FakeVisualStyles::StateColour(c.state), canvas->Pixel(0, 0));
        }
        // The themed content rectangle is the same in each state, even for the flat button that
        // draws no background.
        EXPECT_EQ(CRect(2, 2, kWidth - 2, kHeight - 2), probe.content);
        // The mouse move made the button take the capture; it is given back before the next row
        // sends its own move.
        if (c.hot)
            ::ReleaseCapture();
    }
}

TEST_F(OwnerDrawButtonTest, ThemeHandleOpenedOnceAndClosedWithTheButton)
{
    FakeVisualStyles styles;
    {
        // The inner scope destroys the button before the final check, while the fake styles that
        // count the closing are still alive.
        ProbeButton probe;
        ASSERT_TRUE(probe.Create("Probe", WS_CHILD | WS_VISIBLE, CRect(10, 10, 70, 40), &host, 8));
        Render(probe);
        // A second paint must reuse the handle, so the count of opened handles stays at one.
        Render(probe);
        ASSERT_EQ(1u, FakeVisualStyles::Opened().size());
        EXPECT_EQ(L"Button", FakeVisualStyles::Opened()[0]);
        EXPECT_EQ(0, FakeVisualStyles::Closed());
    }
    EXPECT_EQ(1, FakeVisualStyles::Closed());
}

// The message closes the old handle and opens a new one before it returns; no further render is
// needed for the second entry to appear.
TEST_F(OwnerDrawButtonTest, ThemeChangeReopensTheHandle)
{
    FakeVisualStyles styles;
    ProbeButton probe;
    ASSERT_TRUE(probe.Create("Probe", WS_CHILD | WS_VISIBLE, CRect(10, 10, 70, 40), &host, 8));
    Render(probe);
    EXPECT_EQ(1, (int)probe.SendMessage(WM_THEMECHANGED));
    EXPECT_EQ(1, FakeVisualStyles::Closed());
    EXPECT_EQ(2u, FakeVisualStyles::Opened().size());
}

TEST_F(OwnerDrawButtonTest, StylesSwitchedOffBringTheClassicFaceBack)
{
    FakeVisualStyles styles;
    ProbeButton probe;
    ASSERT_TRUE(probe.Create("Probe", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kWidth, 10 + kHeight), &host, 8));
    Render(probe);
    // The styles go off first and the message follows, since it is the message that makes the
    // button drop its handle.
    FakeVisualStyles::SetActive(false);
    probe.SendMessage(WM_THEMECHANGED);
    EXPECT_EQ(1, FakeVisualStyles::Closed());
    FakeVisualStyles::Backgrounds().clear();
    auto canvas = Render(probe);
    EXPECT_TRUE(FakeVisualStyles::Backgrounds().empty());
    // Highlight in the corner and the content rectangle below are those of the raised row in
    // kFrames.
    EXPECT_EQ(Highlight(), canvas->Pixel(0, 0));
    EXPECT_EQ(CRect(1, 1, kWidth - 2, kHeight - 2), probe.content);
}

// ---- Mouse --------------------------------------------------------------------------

TEST_F(OwnerDrawButtonTest, FlatButtonRaisesAnEdgeUnderTheMouse)
{
    // A flat button is plain until the mouse enters. The hover edge is one pixel wide, highlight
    // at (0, 0) and shadow at (59, 29), where the raised face would have the frame colour.
    CreateButton();
    button.SetFlat(TRUE);
    button.UpdateWindow();
    EXPECT_EQ(Face(), WindowPixel(button, 0, 0));

    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    EXPECT_EQ(button.m_hWnd, ::GetCapture());
    EXPECT_EQ(Highlight(), WindowPixel(button, 0, 0));
    EXPECT_EQ(Shadow(), WindowPixel(button, kWidth - 1, kHeight - 1));

    // x is 65 on a button 60 wide. The move still reaches the button in real use because it holds
    // the capture, and that is how it learns that the mouse has left.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(kWidth + 5, 10));
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(Face(), WindowPixel(button, 0, 0));
    EXPECT_EQ(Face(), WindowPixel(button, kWidth - 1, kHeight - 1));
}

TEST_F(OwnerDrawButtonTest, ButtonHoldsTheMouseWhileOverIt)
{
    CreateButton();
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    EXPECT_EQ(button.m_hWnd, ::GetCapture());
    // A negative x travels as a 16-bit word and has to be read back as signed; taken as unsigned
    // it would be 65533.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-3, 10));
    EXPECT_EQ(nullptr, ::GetCapture());

    // While the left button is down the capture is the press's business.
    ::SetCapture(host.m_hWnd);
    // The host stands for another capture owner. A move with the left button down must neither
    // take the capture nor release it.
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 10));
    EXPECT_EQ(host.m_hWnd, ::GetCapture());
    ::ReleaseCapture();
}

TEST_F(OwnerDrawButtonTest, HoverRepaintsTheThemedFace)
{
    FakeVisualStyles styles;
    ProbeButton probe;
    ASSERT_TRUE(probe.Create("Probe", WS_CHILD | WS_VISIBLE, CRect(10, 10, 70, 40), &host, 8));
    // Gets the first paint out of the way, so that the backgrounds recorded next come from the
    // hover.
    probe.UpdateWindow();
    FakeVisualStyles::Backgrounds().clear();
    probe.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    ASSERT_FALSE(FakeVisualStyles::Backgrounds().empty()) << "repainted at once";
    // Looks at the last record, since the move may paint more than once and the final state is
    // what stays visible.
    EXPECT_EQ(2, FakeVisualStyles::Backgrounds().back().state);

    FakeVisualStyles::Backgrounds().clear();
    probe.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(200, 10));
    ASSERT_FALSE(FakeVisualStyles::Backgrounds().empty());
    EXPECT_EQ(1, FakeVisualStyles::Backgrounds().back().state);
}

TEST_F(OwnerDrawButtonTest, PressCompletedInsideCallsOnClickedOnce)
{
    CreateButton();
    Click(button, CPoint(20, 10));
    EXPECT_EQ(1, button.clicks);
    ASSERT_EQ(1u, host.heard.commands.size()) << "the system's BN_CLICKED still reaches the parent";
    // The id given in CreateButton. OnClicked comes in addition to the parent's notification and
    // does not replace it.
    EXPECT_EQ(7u, host.heard.commands[0]);
}

TEST_F(OwnerDrawButtonTest, PressReleasedOutsideDoesNotClick)
{
    CreateButton();
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    // The release is at x = 80, beyond the right edge, so the press is abandoned.
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(kWidth + 20, 10));
    EXPECT_EQ(0, button.clicks);
}

TEST_F(OwnerDrawButtonTest, DoubleClickCountsAsSecondPress)
{
    CreateButton();
    Click(button, CPoint(20, 10));
    // Windows sends the second press of a quick pair as a double-click message in place of a
    // button-down. Ignoring it would lose every second click of a fast user.
    button.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 10));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
    EXPECT_EQ(2, button.clicks);
}

TEST_F(OwnerDrawButtonTest, SpaceAndEnterReleasesClick)
{
    CreateButton();
    button.SetFocus();
    KeyDown(button, VK_SPACE);
    KeyUp(button, VK_SPACE);
    EXPECT_EQ(1, button.clicks);
    // No key-down comes before this, so the release of Enter alone counts as a press.
    KeyUp(button, VK_RETURN);
    EXPECT_EQ(2, button.clicks);
    KeyUp(button, 'A');
    EXPECT_EQ(2, button.clicks);
}

// Covers a focus change made by the keyboard: the key that moved the focus here is released over
// this button and must not press it.
TEST_F(OwnerDrawButtonTest, ReleaseOfAKeyHeldBeforeTheFocusCameIsNoPress)
{
    CreateButton();
    {
        // Both keys read as held while SetFocus runs, which is when the button can notice them.
        // The scope ends before the releases are sent.
        KeyHeld enter(VK_RETURN);
        KeyHeld space(VK_SPACE);
        button.SetFocus();
    }
    KeyUp(button, VK_RETURN);
    KeyUp(button, VK_SPACE);
    EXPECT_EQ(0, button.clicks);
    // Only the first release is swallowed; the next one is an ordinary press.
    KeyUp(button, VK_RETURN);
    EXPECT_EQ(1, button.clicks) << "later releases count again";
}

// ---- Styles and the dialog ----------------------------------------------------------

TEST_F(OwnerDrawButtonTest, StaysOwnerDrawnWhateverStyleItIsGiven)
{
    CreateButton();
    button.UpdateWindow();
    // Dialogs send this message to move the default-button look around. Taken literally it would
    // replace the type bits and end the owner drawing.
    button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ((DWORD)BS_OWNERDRAW, button.GetStyle() & BS_TYPEMASK);
    button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    EXPECT_EQ((DWORD)BS_OWNERDRAW, button.GetStyle() & BS_TYPEMASK);

    // BS_NOTIFY lies outside the type bits, so it is kept while the type remains owner-drawn.
    button.KRXOwnerDrawButton::SetButtonStyle(BS_NOTIFY, TRUE);
    EXPECT_TRUE(button.GetStyle() & BS_NOTIFY);
    EXPECT_EQ((DWORD)BS_OWNERDRAW, button.GetStyle() & BS_TYPEMASK);
    CRect update;
    EXPECT_TRUE(button.GetUpdateRect(&update)) << "a changed style repaints";
}

TEST_F(OwnerDrawButtonTest, AnswersAsDefaultButtonOnlyWithTheFocusAndExtraBit)
{
    // The extra value 1 lets the button claim the default role. Both conditions are tried alone:
    // the bit without the focus here, the focus without the bit on the plain button below.
    CreateButton(1);
    EXPECT_EQ((LRESULT)DLGC_BUTTON, button.SendMessage(WM_GETDLGCODE));
    button.SetFocus();
    EXPECT_EQ((LRESULT)(DLGC_BUTTON | DLGC_DEFPUSHBUTTON), button.SendMessage(WM_GETDLGCODE));

    ProbeButton plain;
    ASSERT_TRUE(plain.Create("Plain", WS_CHILD | WS_VISIBLE, CRect(100, 10, 150, 40), &host, 9));
    plain.SetFocus();
    EXPECT_EQ((LRESULT)DLGC_BUTTON, plain.SendMessage(WM_GETDLGCODE));
}

class OwnerDrawDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Open());
        // Attaches the probe to a button the dialog template has already created, with the same
        // extra bit.
        ASSERT_TRUE(drawn.SubclassDlgItem(IDC_DRAWN, &dialog, 1));
        // Starts with the focus away from the drawn button, so that OK holds the default role at
        // first.
        dialog.GetDlgItem(IDC_EDIT)->SetFocus();
    }
    // Destroys the windows while the probe still exists, so its messages up to the last have an
    // object to go to.
    void TearDown() override { dialog.DestroyWindow(); }

    DWORD OkStyle() { return dialog.GetDlgItem(IDOK)->GetStyle(); }

    Dialog dialog;
    ProbeButton drawn;
};

TEST_F(OwnerDrawDialogTest, SubclassedButtonIsNotErasedBySystem)
{
    // With no class background brush, default processing erases nothing before the button paints
    // itself.
    EXPECT_EQ(0, ::GetClassLongPtrA(drawn.m_hWnd, GCLP_HBRBACKGROUND));
}

TEST_F(OwnerDrawDialogTest, FocusMakesItTheDefaultButtonAndGivesTheRoleBack)
{
    // The reply carries the id in the low word and the DC_HASDEFID mark in the high word. These
    // two checks establish the starting point to which the role must return.
    ASSERT_EQ(MAKELONG(IDOK, DC_HASDEFID), (LONG)dialog.GetDefID());
    ASSERT_TRUE(OkStyle() & BS_DEFPUSHBUTTON);

    dialog.GotoDlgCtrl(&drawn);
    EXPECT_EQ(MAKELONG(IDC_DRAWN, DC_HASDEFID), (LONG)dialog.GetDefID());
    EXPECT_FALSE(OkStyle() & BS_DEFPUSHBUTTON);
    // The default role shows only in the dialog's default id; the button's own type bits do not
    // change.
    EXPECT_EQ((DWORD)BS_OWNERDRAW, drawn.GetStyle() & BS_TYPEMASK);

    dialog.GotoDlgCtrl(dialog.GetDlgItem(IDC_EDIT));
    EXPECT_EQ(MAKELONG(IDOK, DC_HASDEFID), (LONG)dialog.GetDefID());
    EXPECT_TRUE(OkStyle() & BS_DEFPUSHBUTTON);
}

TEST_F(OwnerDrawDialogTest, EnterPressesTheFocusedButton)
{
    dialog.GotoDlgCtrl(&drawn);
    ASSERT_EQ(drawn.m_hWnd, ::GetFocus());
    ASSERT_EQ(MAKELONG(IDC_DRAWN, DC_HASDEFID), (LONG)dialog.GetDefID());
    // Drops whatever the focus change reported, so that the first command left is from the key.
    dialog.heard.commands.clear();
    // Posted, not sent, so that the keys pass through the message loop, where the dialog
    // translates Enter.
    drawn.PostMessage(WM_KEYDOWN, VK_RETURN, 1);
    drawn.PostMessage(WM_KEYUP, VK_RETURN, 0xC0000001);
    krx::test::PumpPending();
    ASSERT_FALSE(dialog.heard.commands.empty());
    EXPECT_EQ((UINT)IDC_DRAWN, dialog.heard.commands[0]);
    // Key-down and key-up together must make one click, not one each.
    EXPECT_EQ(1, drawn.clicks);
}

} // namespace
