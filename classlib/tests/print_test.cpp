// Printing and print preview of views: the print loop on a real (PostScript
// file) printer, page ranges, direct printing, the user's abort, the
// missing printer, printer setup, and the preview taking the frame's place.
#include "afxwin.h"
#include "afxext.h"
#include "classlib_testkit.h"
#include "test_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using krx::test::AcceptPrintDialog;
using krx::test::CancelDialog;
using krx::test::CommonDialogScript;
using krx::test::MessageBoxScript;
using krx::test::TestPrinter;

namespace {

// Every printing step of a view adds an entry here, and the tests compare the order. It is global
// because the frame creates the view and the view has no link to the fixture. SetUp empties it.
std::vector<std::string> g_events;

// The thread's "Printing" dialog, while a job prints.
HWND FindPrintingDialog()
{
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            // Starts as zeros, so a window without a caption compares as an empty string.
            char caption[64] = {};
            ::GetWindowTextA(hWnd, caption, sizeof caption);
            if (std::string(caption) == "Printing") {
                *reinterpret_cast<HWND*>(lParam) = hWnd;
                // Ends the enumeration at the first match. The callback has no captures, so the
                // result travels through lParam; without a match, found stays null.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

class CTitledDoc : public CDocument {
public:
    CTitledDoc() { SetTitle("Report"); }
};

// A view of a given number of pages (0: it does not know) that records
// each printing step and draws a black block in the top-left quarter of
// every page.
class CPagedView : public CView {
    DECLARE_DYNCREATE(CPagedView)
public:
    // These switches are static because the frame makes the view itself. A test sets them before
    // sending its command, and SetUp puts the defaults back.
    static int s_pages;
    static UINT s_abortOnPage;  // presses Cancel in the "Printing" dialog while printing this page
    static UINT s_failOnPage;   // the page whose printing raises an exception (0: none)
    static bool s_failToBegin;

    void OnDraw(CDC*) override {}

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        g_events.push_back(pInfo->m_bPreview ? "prepare preview" : pInfo->m_bDirect ? "prepare direct" : "prepare");
        // A false result, for instance after a cancelled dialog, ends the job here, and neither
        // OnBeginPrinting nor OnEndPrinting follows.
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        // A device context that is not printing leaves an entry that none of the tests expects, so
        // the comparison fails with a readable text.
        g_events.push_back(pDC->IsPrinting() ? "begin" : "begin on screen?");
        if (s_failToBegin)
            AfxThrowInvalidArgException();
        // With 0 the maximum page is left as the framework set it, which makes the job a single
        // page.
        if (s_pages > 0)
            pInfo->SetMaxPage(s_pages);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        g_events.push_back("page " + std::to_string(pInfo->m_nCurPage));
        // Recorded before the exception, so the failing page still appears among the events. Pages
        // count from 1, so 0 never matches.
        if (pInfo->m_nCurPage == s_failOnPage)
            AfxThrowInvalidArgException();
        // Half the width and half the height from the top-left corner: an area of 600 by 800 gives
        // a block of 300 by 400, a quarter of the page.
        CRect block = pInfo->m_rectDraw;
        block.right = block.left + block.Width() / 2;
        block.bottom = block.top + block.Height() / 2;
        pDC->FillSolidRect(&block, RGB(0, 0, 0));
        // The message is sent, not posted, so the cancel has been handled before OnPrint returns
        // and the print loop can see it straight after this page.
        if (pInfo->m_nCurPage == s_abortOnPage) {
            HWND hDialog = FindPrintingDialog();
            EXPECT_NE(hDialog, nullptr);
            ::SendMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
        }
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { g_events.push_back("end"); }

protected:
    DECLARE_MESSAGE_MAP()
};

int CPagedView::s_pages = 3;
UINT CPagedView::s_abortOnPage = 0;
UINT CPagedView::s_failOnPage = 0;
bool CPagedView::s_failToBegin = false;

IMPLEMENT_DYNCREATE(CPagedView, CView)
BEGIN_MESSAGE_MAP(CPagedView, CView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_events.clear();
        CPagedView::s_pages = 3;
        CPagedView::s_abortOnPage = 0;
        CPagedView::s_failOnPage = 0;
        CPagedView::s_failToBegin = false;
        // The class library has to be initialised with the module before the first window is made.
        AfxWinInit(::GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNOACTIVATE);
        doc = new CTitledDoc;
        // Without this the document could delete itself when its last view goes, and TearDown
        // would delete it a second time.
        doc->m_bAutoDelete = FALSE;  // the test deletes it after the frame
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPagedView);
        context.m_pCurrentDoc = doc;
        auto* newFrame = new CFrameWnd;
        // A frame that cannot be made deletes itself.
        ASSERT_TRUE(newFrame->Create(nullptr, "Printing Tests", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480), nullptr,
                                     nullptr, 0, &context));
        // Stored only after Create has succeeded. If it fails, the member stays null and TearDown
        // does not touch a frame that is already gone.
        frame = newFrame;
        // Preview takes the frame's menu away, so the frame needs one whose handle the tests can
        // compare afterwards.
        menu = ::CreateMenu();
        ::AppendMenuA(menu, MF_STRING, ID_FILE_PRINT, "&Print");
        ::SetMenu(frame->m_hWnd, menu);
        view = static_cast<CPagedView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(view, nullptr);
        // The frame passes commands on to its active view, so without this the print commands
        // would not reach the view.
        frame->SetActiveView(view);
        app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        krx::test::PumpPending();
    }

    // The frame goes first and takes the view with it; the document is deleted after them, as the
    // view refers to it for as long as it lives.
    void TearDown() override
    {
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        delete doc;
        krx::test::PumpPending();
        MSG msg;
        // A WM_QUIT left in the thread's queue would end the message loops of the next test, so
        // all of them are taken out.
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // Sent, not posted: when it returns, the dialogs and the whole job are over, and a test can
    // check the results at once.
    void Command(UINT nID) { frame->SendMessage(WM_COMMAND, nID); }

    std::vector<std::string> Pages() const
    {
        std::vector<std::string> pages;
        for (const auto& event : g_events) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            if (event.rfind("page ", 0) == 0)
                pages.push_back(event);
        }
        return pages;
    }

    CPreviewView* Preview() const
    {
        CWnd* pane = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
        // View and preview take turns under the same pane identifier, so the run-time class
        // decides which one is there. Null means that no preview is open.
        return pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CPreviewView)) ? static_cast<CPreviewView*>(pane)
                                                                              : nullptr;
    }

    CWinApp app{"Print Tests"};
    // The fixture owns the document; frame and view go with their windows and are only pointed to.
    CTitledDoc* doc = nullptr;
    CFrameWnd* frame = nullptr;
    CPagedView* view = nullptr;
    HMENU menu = nullptr;
};

TEST_F(PrintTest, PrintRunsEveryStepAndPrintsEveryPageAfterTheDialog)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    {
        CommonDialogScript dialogs({AcceptPrintDialog()});
        Command(ID_FILE_PRINT);
        EXPECT_EQ(dialogs.Shown(), std::vector<std::string>{"CPrintDialog"});
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"prepare", "begin", "page 1", "page 2", "page 3", "end"}));
    // Counted at the printer, so this checks what was really put out and not only that OnPrint was
    // called.
    EXPECT_EQ(printer.PagesPrinted(), 3);
    // The main window is disabled while a job runs and has to be usable again afterwards.
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(FindPrintingDialog(), nullptr);
}

TEST_F(PrintTest, ThePageRangeChosenInTheDialogIsPrinted)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    // Five pages, so that the range 2 to 3 leaves out pages at both ends.
    CPagedView::s_pages = 5;
    CommonDialogScript dialogs({AcceptPrintDialog(2, 3)});
    Command(ID_FILE_PRINT);
    EXPECT_EQ(Pages(), (std::vector<std::string>{"page 2", "page 3"}));
    EXPECT_EQ(printer.PagesPrinted(), 2);
}

TEST_F(PrintTest, DirectPrintingUsesTheDefaultPrinterWithoutTheDialog)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    // No answer is prepared, because direct printing with a default printer should not ask.
    CommonDialogScript noDialogs;
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(g_events.front(), "prepare direct");
    EXPECT_EQ(Pages().size(), 3u);
    EXPECT_EQ(printer.PagesPrinted(), 3);
}

TEST_F(PrintTest, AViewThatDoesNotKnowItsLengthPrintsOnePage)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    CPagedView::s_pages = 0;
    CommonDialogScript noDialogs;
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(Pages(), std::vector<std::string>{"page 1"});
    EXPECT_EQ(printer.PagesPrinted(), 1);
}

TEST_F(PrintTest, CancelInThePrintDialogPrintsNothing)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    CommonDialogScript dialogs({CancelDialog()});
    Command(ID_FILE_PRINT);
    // There is no "end" entry: a view must not count on OnEndPrinting when the job was given up
    // during preparation.
    EXPECT_EQ(g_events, std::vector<std::string>{"prepare"});
    EXPECT_EQ(printer.PagesPrinted(), 0);
}

TEST_F(PrintTest, CancelWhilePrintingStopsAfterThePageAndEndsTheJob)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    CPagedView::s_pages = 4;
    // The cancel falls within page 2 of 4. That page is finished, page 3 is never started, and
    // OnEndPrinting still runs.
    CPagedView::s_abortOnPage = 2;
    CommonDialogScript noDialogs;
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(g_events, (std::vector<std::string>{"prepare direct", "begin", "page 1", "page 2", "end"}));
    // How many pages of a cancelled job come out is left open; there must only be fewer than the
    // full 4.
    EXPECT_LT(printer.PagesPrinted(), 4);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(FindPrintingDialog(), nullptr);
}

TEST_F(PrintTest, AViewFailingOnAPageEndsTheJobAndGivesTheMainWindowBack)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    CPagedView::s_failOnPage = 2;
    CommonDialogScript noDialogs;
    MessageBoxScript boxes({IDOK});
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(g_events, (std::vector<std::string>{"prepare direct", "begin", "page 1", "page 2", "end"}));
    // The exception ends in one message box instead of leaving the command.
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(FindPrintingDialog(), nullptr);
    EXPECT_LT(printer.PagesPrinted(), 3);
}

TEST_F(PrintTest, AViewFailingToBeginThePreviewLeavesTheFrameAsItWas)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    // The exception comes from OnBeginPrinting, with the preview already being set up. The checks
    // below therefore go through what a preview changes: pane, visibility, active view, menu and
    // bar.
    CPagedView::s_failToBegin = true;
    CommonDialogScript noDialogs;
    MessageBoxScript boxes({IDOK});
    Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), view);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), menu);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
}

TEST_F(PrintTest, WithoutAPrinterDirectPrintingAsksAndCancelPrintsNothing)
{
    // With no printer installed, direct printing falls back on the print dialog, which the script
    // cancels.
    TestPrinter::Remove();
    CommonDialogScript dialogs({CancelDialog()});
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(dialogs.Shown(), std::vector<std::string>{"CPrintDialog"});
    EXPECT_EQ(g_events, std::vector<std::string>{"prepare direct"});
}

TEST_F(PrintTest, APrinterRemovedSinceTheLastJobIsNotUsedAgain)
{
    {
        TestPrinter printer;
        ASSERT_TRUE(printer.Installed());
        CommonDialogScript noDialogs;
        Command(ID_FILE_PRINT_DIRECT);
        ASSERT_EQ(printer.PagesPrinted(), 3);
    }
    // Drops the events of the first job, so that Pages() below speaks only of the second.
    g_events.clear();
    // The default printer is gone: the program asks instead of failing on the old one.
    CommonDialogScript dialogs({CancelDialog()});
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(dialogs.Shown(), std::vector<std::string>{"CPrintDialog"});
    EXPECT_TRUE(Pages().empty());
}

TEST_F(PrintTest, PrintSetupShowsTheSetupDialogAndKeepsThePrinterChosen)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    DWORD flags = 0;
    // The script calls this with the dialog object. The flags are noted first, then the ordinary
    // accepting answer does the rest.
    CommonDialogScript dialogs({[&flags](CCommonDialog* pDialog) -> INT_PTR {
        flags = static_cast<CPrintDialog*>(pDialog)->m_pd.Flags;
        return AcceptPrintDialog()(pDialog);
    }});
    app.OnFilePrintSetup();
    EXPECT_TRUE(flags & PD_PRINTSETUP);
    // This dialog is never shown; it serves only to read the printer's name out of the
    // application's stored device names.
    CPrintDialog chosen(FALSE);
    chosen.m_pd.hDevNames = app.m_hDevNames;
    EXPECT_EQ(chosen.GetDeviceName(), CString(TestPrinter::kName));
}

TEST_F(PrintTest, PreviewTakesTheFramesPlaceAndGivesItBack)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    CommonDialogScript noDialogs;
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(frame->GetActiveView(), preview);
    EXPECT_FALSE(view->IsWindowVisible());
    // The view is not destroyed but hidden under another identifier, which frees the first pane's
    // identifier for the preview.
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_SAVE);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
    EXPECT_NE(frame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    // No page entry yet: pages are drawn when the preview paints, not when it opens.
    EXPECT_EQ(g_events, (std::vector<std::string>{"prepare preview", "begin"}));

    Command(AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), view);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), menu);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    // OnEndPrinting waits until the preview closes, so whatever the view sets up in
    // OnBeginPrinting has to last that long.
    EXPECT_EQ(g_events.back(), "end");
    EXPECT_EQ(printer.PagesPrinted(), 0);
}

TEST_F(PrintTest, PreviewShowsThePagesAsPrintedAndMovesBetweenThem)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    CommonDialogScript noDialogs;
    Command(ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);

    CRect client;
    preview->GetClientRect(&client);
    CClientDC screen(preview);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
    // Drawing goes into a bitmap, so the pixels can be read whatever the screen shows.
    CBitmap* old = memory.SelectObject(&bitmap);
    preview->OnDraw(&memory);
    EXPECT_EQ(Pages(), std::vector<std::string>{"page 1"});
    // The block fills the top-left quarter of the page; the rest is paper.
    HENHMETAFILE page = preview->PageMetafile(1);
    ASSERT_NE(page, nullptr);
    ENHMETAHEADER header = {};
    ::GetEnhMetaFileHeader(page, sizeof header, &header);
    // Even an empty enhanced metafile has a header and an end record, so more than 2 means that
    // something was drawn.
    EXPECT_GT(header.nRecords, 2u);
    int black = 0;
    int white = 0;
    // Every fourth pixel both ways is looked at, so one sample stands for 16 pixels and more than
    // 20 black ones for a block of over 320. Each comparison adds 0 or 1.
    for (int y = 0; y < client.Height(); y += 4) {
        for (int x = 0; x < client.Width(); x += 4) {
            COLORREF pixel = memory.GetPixel(x, y);
            black += pixel == RGB(0, 0, 0);
            white += pixel == RGB(255, 255, 255);
        }
    }
    EXPECT_GT(black, 20);
    // The block covers a quarter of the page, so white paper must outweigh it.
    EXPECT_GT(white, black);
    // The old bitmap goes back first, because a bitmap cannot be deleted while it is selected into
    // a device context.
    memory.SelectObject(old);

    // Moving stops at both ends: back from page 1 stays at 1, and three steps forward go 2, 3 and
    // 3 again.
    Command(AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    Command(AFX_ID_PREVIEW_NEXT);
    Command(AFX_ID_PREVIEW_NEXT);
    Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    Command(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->GetZoomState(), 1);
    // One page at a time while zoomed.
    Command(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPageCount(), 1u);
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    // Out of the zoom, the same command now switches to two pages.
    Command(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPageCount(), 2u);
    Command(AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(printer.PagesPrinted(), 0);
}

TEST_F(PrintTest, ClosingTheFrameDuringPreviewClosesOnlyThePreview)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    CommonDialogScript noDialogs;
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    frame->SendMessage(WM_CLOSE);
    // The close is used up by ending the preview. The frame must survive, as the checks below and
    // TearDown use it.
    ASSERT_TRUE(::IsWindow(frame->m_hWnd));
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(g_events.back(), "end");
}

TEST_F(PrintTest, PrintFromThePreviewClosesItAndPrints)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    // One answer is enough: opening the preview does not ask, only the print that follows it does.
    CommonDialogScript dialogs({AcceptPrintDialog()});
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    Command(AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(printer.PagesPrinted(), 3);
}

TEST_F(PrintTest, PreviewWithoutAPrinterReportsAndLeavesTheFrameAsItWas)
{
    TestPrinter::Remove();
    // A cancel is ready in case the print dialog comes up; the test itself counts only the message
    // box.
    CommonDialogScript dialogs({CancelDialog()});
    MessageBoxScript boxes({IDOK});
    Command(ID_FILE_PRINT_PREVIEW);
    // After the failure the frame must look as it does after a normal close, with view, menu and
    // active view in place and no preview bar left.
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), view);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), menu);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

} // namespace
