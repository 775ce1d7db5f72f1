// The demo pages in the running program: the command line a sample page
// would start (the shell is a recorder here), the documentation links,
// the placement of the controls and the white background.
#include "DemoPages.h"
#include "exhibra_resource.h"
#include "exhibra_test_support.h"

#include "classlib_testkit.h"

#include <shellapi.h>

namespace exhibratest {
namespace {

// Each test gets a browser of its own, reaches a page by clicking its tree item, and then judges
// it by the recorded shell calls, the message boxes or the control positions.
class DemoPagesTest : public ExhibraTest {
protected:
    void SetUp() override
    {
        // The browser is started first; afterwards a Penbox.exe left by an earlier test is
        // removed, so a test that does not write the file begins without it.
        ExhibraTest::SetUp();
        ::DeleteFileA("Samples\\Penbox.exe");
    }

    // Selects the demo and answers its page.
    CWnd* PageOf(const char* label)
    {
        // ClickItem pumps the queue before it returns, so the page is already created and its tab
        // active when the label is compared.
        ClickItem(label);
        EXPECT_STREQ(ActiveTabLabel(), label);
        return ActivePage();
    }
    // A user's click on a push button.
    static void PressButton(CWnd* pPage, UINT nID)
    {
        CWnd* pButton = pPage->GetDlgItem(nID);
        ASSERT_NE(pButton, nullptr);
        // A button reports its click on the release, and only when that falls inside it, so press
        // and release use the same point.
        pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        pButton->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        Pump();
    }
    static CPoint ControlPos(CWnd* pPage, UINT nID)
    {
        // GetWindowRect answers in screen coordinates; converting them through the page makes the
        // corner comparable with the layout's own numbers.
        CRect rect;
        pPage->GetDlgItem(nID)->GetWindowRect(&rect);
        pPage->ScreenToClient(&rect);
        return rect.TopLeft();
    }
    static CSize ControlSize(CWnd* pPage, UINT nID)
    {
        // The placement sums take this client size for the control's full size, which holds for a
        // control without a border.
        CRect rect;
        pPage->GetDlgItem(nID)->GetClientRect(&rect);
        return rect.Size();
    }
};

TEST_F(DemoPagesTest, EachSamplePageStartsItsProgramBelowSamplesWithTheOpenVerb)
{
    struct Row {
        const char* label;
        const char* program;
    };
    const Row rows[] = {
        {"Dialog", ".\\Samples\\Penbox.exe"},
        {"Single Document Interface", ".\\Samples\\Horvane.exe"},
        {"Multiple Document Interface", ".\\Samples\\Frandel.exe"},
        {"Gutter Usage", ".\\Samples\\Quaspel.exe"},
        {"Clyster", ".\\Samples\\Clyster.exe"},
    };
    for (const Row& row : rows) {
        // Two bytes are enough, because the page only has to find the file: the recorder never
        // runs it. WriteFile also makes the Samples folder.
        WriteFile(row.program, "MZ");
        shellCalls.clear();
        CWnd* pPage = PageOf(row.label);
        ASSERT_NE(pPage, nullptr);
        PressButton(pPage, IDC_RUN_DEMO);
        ASSERT_EQ(shellCalls.size(), 1u) << row.label;
        EXPECT_EQ(shellCalls[0].verb, "open");
        EXPECT_EQ(shellCalls[0].file, row.program);
        // The recorder writes a null pointer as "(null)", so this demands a null argument and
        // would reject an empty string.
        EXPECT_EQ(shellCalls[0].parameters, "(null)");
        EXPECT_EQ(shellCalls[0].directory, "(null)");
        EXPECT_EQ(shellCalls[0].show, SW_SHOWNORMAL);
        ::DeleteFileA(row.program);
    }
}

TEST_F(DemoPagesTest, AMissingSampleIsReportedAndNothingIsStarted)
{
    CWnd* pPage = PageOf("Dialog");
    ASSERT_NE(pPage, nullptr);
    // The script has to be in place before the press, because the box comes up while the click is
    // being handled.
    krx::test::MessageBoxScript boxes({IDOK});
    PressButton(pPage, IDC_RUN_DEMO);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Couldn't find the executable program\n.\\Samples\\Penbox.exe")
        << "the message names the file looked for";
    // The low four bits of the type hold the button set; masking them leaves out the icon.
    EXPECT_EQ(boxes.Shown()[0].type & 0xF, (UINT)MB_OK);
    EXPECT_TRUE(shellCalls.empty());
}

TEST_F(DemoPagesTest, AProgramTheShellCannotStartIsReported)
{
    WriteFile("Samples\\Penbox.exe", "MZ");
    CWnd* pPage = PageOf("Dialog");
    ASSERT_NE(pPage, nullptr);
    // ERROR_BAD_FORMAT is 11, and a shell answer of 32 or less means failure. The file exists
    // here, so the page gets as far as asking the shell.
    shellAnswer = ERROR_BAD_FORMAT;
    krx::test::MessageBoxScript boxes({IDOK});
    PressButton(pPage, IDC_RUN_DEMO);
    ASSERT_EQ(shellCalls.size(), 1u);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Couldn't start the program\n.\\Samples\\Penbox.exe");
    ::DeleteFileA("Samples\\Penbox.exe");
}

TEST_F(DemoPagesTest, ADocumentationPageNoProgramOpensIsReportedWithItsAddress)
{
    for (const char* label : {"User's Guide", "Class Reference"}) {
        CWnd* pPage = PageOf(label);
        ASSERT_NE(pPage, nullptr);
        CWnd* pPicture = pPage->GetDlgItem(IDC_PICTURE);
        // SE_ERR_NOASSOC is 31 and counts as a failure, 42 is above 32 and counts as opened. Both
        // answers are tried on the same page, so the failure must not stop the next click from
        // working.
        for (INT_PTR answer : {(INT_PTR)SE_ERR_NOASSOC, (INT_PTR)42}) {
            shellCalls.clear();
            shellAnswer = answer;
            // One OK is supplied where a box is expected and none where the page should stay
            // silent.
            krx::test::MessageBoxScript boxes(answer <= 32 ? std::vector<int>{IDOK} : std::vector<int>{});
            pPicture->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            pPicture->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
            ASSERT_EQ(shellCalls.size(), 1u) << label;
            if (answer > 32) {
                EXPECT_TRUE(boxes.Shown().empty()) << label;
                continue;
            }
            ASSERT_EQ(boxes.Shown().size(), 1u) << label;
            // The address is taken from the recorded call, so the message has to name exactly what
            // the shell was asked to open.
            EXPECT_EQ(boxes.Shown()[0].text, "No program on this computer could open the web page\n" + shellCalls[0].file);
            EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
        }
    }
}

TEST_F(DemoPagesTest, StartingASampleTwiceStartsItTwice)
{
    // The file is left behind at the end; SetUp deletes it before the next test of this fixture.
    WriteFile("Samples\\Penbox.exe", "MZ");
    CWnd* pPage = PageOf("Dialog");
    ASSERT_NE(pPage, nullptr);
    PressButton(pPage, IDC_RUN_DEMO);
    // The first start must leave the button enabled and the page ready for another click.
    PressButton(pPage, IDC_RUN_DEMO);
    EXPECT_EQ(shellCalls.size(), 2u);
}

TEST_F(DemoPagesTest, DocumentationPagesOpenTheirAddressOnAClickAndShowAHandEverywhere)
{
    struct Row {
        const char* label;
        const char* path;
    };
    const Row rows[] = {
        {"User's Guide", "/skarven/docs/user-guide/index.html#introduction"},
        {"Class Reference", "/skarven/docs/edit/class-index.html"},
    };
    for (const Row& row : rows) {
        shellCalls.clear();
        CWnd* pPage = PageOf(row.label);
        ASSERT_NE(pPage, nullptr);
        CWnd* pPicture = pPage->GetDlgItem(IDC_PICTURE);
        pPicture->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        pPicture->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        ASSERT_EQ(shellCalls.size(), 1u) << row.label;
        // The documentation pages pass a null verb, the shell's default, where the sample pages
        // pass "open".
        EXPECT_EQ(shellCalls[0].verb, "(null)");
        const std::string& file = shellCalls[0].file;
        EXPECT_EQ(file.compare(0, 8, "https://"), 0) << file;
        EXPECT_EQ(file.substr(file.find('/', 8)), row.path);
        EXPECT_EQ(shellCalls[0].show, SW_SHOW);

        ::SetCursor(nullptr);
        // The page names itself, not the picture, as the window under the cursor, so the hand must
        // also appear beside the picture. The cursor was cleared just before, and a nonzero answer
        // tells Windows that it has been set.
        EXPECT_TRUE(pPage->SendMessage(WM_SETCURSOR, (WPARAM)pPage->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        // LoadCursor answers the same shared handle each time for a system cursor, so comparing
        // handles is enough.
        EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_HAND)) << row.label;
    }
}

TEST_F(DemoPagesTest, TheStartPageOpensNothing)
{
    // The start page is active from start-up, so nothing is clicked in the tree first.
    CWnd* pPage = ActivePage();
    ASSERT_NE(pPage, nullptr);
    ASSERT_TRUE(pPage->IsKindOf(RUNTIME_CLASS(CLaunchDlg)));
    CWnd* pPicture = pPage->GetDlgItem(IDC_PICTURE);
    pPicture->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    pPicture->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(shellCalls.empty());
    // Without this check a page whose picture failed to load would pass as well, since it opens
    // nothing either.
    EXPECT_NE(pPicture->SendMessage(STM_GETIMAGE, IMAGE_BITMAP), 0) << "the picture is loaded";
}

TEST_F(DemoPagesTest, APictureIsCentredOnAWidePageAndTwentyPixelsInOnANarrowOne)
{
    CWnd* pPage = ActivePage();
    ASSERT_NE(pPage, nullptr);
    const CSize picture = ControlSize(pPage, IDC_PICTURE);
    ASSERT_GT(picture.cx, 0);

    // WM_SIZE is sent by hand and the window itself keeps its size, so the layout must go by the
    // numbers in the message. 100 spare pixels across and 60 down leave margins of 50 and 30.
    pPage->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(picture.cx + 100, picture.cy + 60));
    EXPECT_EQ(ControlPos(pPage, IDC_PICTURE), CPoint(50, 30));
    // With 40 spare pixels centring gives exactly 20, the point where the two rules meet.
    pPage->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(picture.cx + 40, picture.cy + 40));
    EXPECT_EQ(ControlPos(pPage, IDC_PICTURE), CPoint(20, 20));
    // Centring would put the left edge at a negative position, so the margin of 20 applies. The
    // two directions are decided separately: 60 spare pixels down still give 30.
    pPage->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(picture.cx / 2, picture.cy + 60));
    EXPECT_EQ(ControlPos(pPage, IDC_PICTURE), CPoint(20, 30));
}

TEST_F(DemoPagesTest, TheRunButtonStaysTwentyPixelsFromTheTopAboveThePicture)
{
    CWnd* pPage = PageOf("Clyster");
    ASSERT_NE(pPage, nullptr);
    const CSize button = ControlSize(pPage, IDC_RUN_DEMO);
    const CSize picture = ControlSize(pPage, IDC_PICTURE);
    ASSERT_GT(picture.cy, 0);
    // The picture keeps 20 pixels below the button where the page holds it
    // all; on a shorter page its bottom (the caption line) stays in view
    // while it can move up, and it never covers the button.
    struct Row {
        int height;
        int pictureTop;
    };
    // The button ends at button.cy + 20, and the picture starts 20 below that. The second row just
    // holds it all. The third is 10 pixels short, so the picture moves up 10; the fourth is 20
    // short and the picture touches the button. At a height of 50 it would have to go higher
    // still, but stops at the button's lower edge.
    const Row rows[] = {
        {2000, button.cy + 40},
        {button.cy + 40 + picture.cy, button.cy + 40},
        {button.cy + 30 + picture.cy, button.cy + 30},
        {button.cy + 20 + picture.cy, button.cy + 20},
        {50, button.cy + 20},
    };
    for (const Row& row : rows) {
        // 200 spare pixels put the picture at 100 in each row. The button is centred by its own
        // width, independently of the picture.
        const int width = picture.cx + 200;
        pPage->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, row.height));
        EXPECT_EQ(ControlPos(pPage, IDC_RUN_DEMO), CPoint((width - button.cx) / 2, 20)) << row.height;
        EXPECT_EQ(ControlPos(pPage, IDC_PICTURE), CPoint(100, row.pictureTop)) << row.height;
    }
    // Centring the button would leave 15 pixels on each side, less than the margin, so it starts
    // at 20.
    pPage->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(button.cx + 30, 2000));
    EXPECT_EQ(ControlPos(pPage, IDC_RUN_DEMO), CPoint(20, 20));
    EXPECT_EQ(ControlPos(pPage, IDC_PICTURE), CPoint(20, button.cy + 40));
}

TEST_F(DemoPagesTest, ASamplePicturesCaptionLineStaysAboveTheTabStrip)
{
    CWnd* pPage = PageOf("Dialog");
    ASSERT_NE(pPage, nullptr);
    const CSize button = ControlSize(pPage, IDC_RUN_DEMO);
    const CSize picture = ControlSize(pPage, IDC_PICTURE);
    // The tab window resized, as the splitter resizes it, so that its page
    // is 10 pixels too short for the picture 40 pixels below the button.
    CRect page;
    pPage->GetClientRect(&page);
    CRect pane;
    Tabs()->GetWindowRect(&pane);
    // The same height as the third row of the test above: the picture's lower edge then falls
    // exactly on the page's lower edge.
    const int nTarget = button.cy + 30 + picture.cy;
    // The pane is taller than its page by the strip and its borders. That difference stays the
    // same, so adding what the page lacks to the pane's height brings the page to nTarget.
    Tabs()->SetWindowPos(nullptr, 0, 0, pane.Width(), pane.Height() + nTarget - page.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pPage->GetClientRect(&page);
    ASSERT_EQ(page.Height(), nTarget);

    CRect strip;
    Tabs()->GetTabCtrl()->GetWindowRect(&strip);
    CRect pictureRect;
    pPage->GetDlgItem(IDC_PICTURE)->GetWindowRect(&pictureRect);
    CRect buttonRect;
    pPage->GetDlgItem(IDC_RUN_DEMO)->GetWindowRect(&buttonRect);
    // The bottom of a rectangle lies one past its last pixel, so equal values mean that picture
    // and strip touch without overlapping.
    EXPECT_LE(pictureRect.bottom, strip.top);
    EXPECT_GE(pictureRect.top, buttonRect.bottom);
}

TEST_F(DemoPagesTest, EnterAndEscapeLeaveThePageShown)
{
    struct Row {
        const char* label;
        UINT nControl; // where the key goes; 0 for the page itself
        UINT nKey;
    };
    // By default a CDialog takes Enter as OK and Escape as Cancel, and both end and hide the
    // dialog. A page inside a tab would then vanish and leave its tab empty, whether the key
    // reached the page or one of its controls.
    const Row rows[] = {
        {"Lumivex Edit", 0, VK_RETURN},
        {"Lumivex Edit", 0, VK_ESCAPE},
        {"Class Reference", IDC_PICTURE, VK_RETURN},
        {"Dialog", IDC_RUN_DEMO, VK_ESCAPE},
        {"Order", IDC_ORDER_TEXT, VK_ESCAPE},
    };
    for (const Row& row : rows) {
        CWnd* pPage = PageOf(row.label);
        ASSERT_NE(pPage, nullptr) << row.label;
        CWnd* pTarget = row.nControl != 0 ? pPage->GetDlgItem(row.nControl) : pPage;
        ASSERT_NE(pTarget, nullptr) << row.label;
        // Through the program's loop, as a key the user presses arrives.
        pTarget->PostMessage(WM_KEYDOWN, row.nKey, 1);
        // The two top bits mark the release of a key that was down; the low word is a repeat count
        // of one.
        pTarget->PostMessage(WM_KEYUP, row.nKey, 0xC0000001);
        Pump();
        EXPECT_TRUE(pPage->IsWindowVisible()) << row.label << " key " << row.nKey;
        EXPECT_EQ(ActivePage(), pPage) << row.label;
    }
    // Enter on the documentation picture must not follow its link, nor may a key start the sample.
    EXPECT_TRUE(shellCalls.empty());
}

TEST_F(DemoPagesTest, PagesAndTheirControlsPaintOnWhite)
{
    CWnd* pPage = PageOf("Dialog");
    ASSERT_NE(pPage, nullptr);
    CClientDC dc(pPage);
    // A control asks its parent for a background brush with these messages, passing its device
    // context, so the page is given a real one to set colours on.
    for (UINT message : {WM_CTLCOLORDLG, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN}) {
        auto hBrush = (HBRUSH)pPage->SendMessage(message, (WPARAM)dc.GetSafeHdc(),
                                                 (LPARAM)pPage->GetDlgItem(IDC_PICTURE)->GetSafeHwnd());
        LOGBRUSH brush = {};
        // Reading the brush back compares its colour, not its handle, so any white brush will do.
        // GetObject answers 0 for a null brush, which fails here.
        ASSERT_EQ(::GetObjectA(hBrush, sizeof brush, &brush), (int)sizeof brush) << message;
        EXPECT_EQ(brush.lbColor, RGB(255, 255, 255)) << message;
    }
}

} // namespace
} // namespace exhibratest
