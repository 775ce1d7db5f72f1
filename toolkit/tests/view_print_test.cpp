// The list view and the tree view printed and previewed from their print
// commands on the test printer: the pages their rows take, a run that ends
// after the page holding the last row, a row taller than a page, preview
// paged to the end and closed, and the view as it was afterwards.
#include "KRXListView.h"
#include "KRXTreeView.h"

#include <classlib_testkit.h>
#include <test_printer.h>

#include <afxext.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using krx::test::AcceptPrintDialog;
using krx::test::CommonDialogScript;
using krx::test::TestPrinter;

// 150 rows of a 16-pixel font: about fifty-five fit a printed page (the
// page has its screen size), so the rows take three pages.
const int kRows = 150;
const int kPages = 3;

// The texts a recorded page writes, one per line.
std::string PageText(HENHMETAFILE hPage)
{
    std::string text;
    ::EnumEnhMetaFile(
        nullptr, hPage,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam) -> int {
            if (pRecord->iType == EMR_EXTTEXTOUTW) {
                const auto* pText = reinterpret_cast<const EMREXTTEXTOUTW*>(pRecord);
                const auto* pChars = reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(pRecord) +
                                                                    pText->emrtext.offString);
                std::string& out = *reinterpret_cast<std::string*>(lParam);
                for (DWORD i = 0; i < pText->emrtext.nChars; ++i)
                    out += (char)pChars[i];
                out += '\n';
            }
            return 1;
        },
        &text, nullptr);
    return text;
}

// The list view or the tree view as the only pane of a frame, in report
// view with the rows in one column.
class ViewPrintTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNOACTIVATE);
        auto* newFrame = new CFrameWnd;
        ASSERT_TRUE(newFrame->Create(nullptr, "Rows", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        frame = newFrame;
        menu = ::CreateMenu();
        ::AppendMenuA(menu, MF_STRING, ID_FILE_PRINT, "&Print");
        ::SetMenu(frame->m_hWnd, menu);
        font.CreateFont(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
        if (IsTree()) {
            tree = new KRXTreeView;
            view = tree;
        } else {
            view = new KRXListView;
        }
        view->SetItemFont(&font);
        ASSERT_TRUE(view->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, CRect(0, 0, 300, 200), frame,
                                 AFX_IDW_PANE_FIRST));
        if (!IsTree())
            view->InsertColumn(0, "Name", LVCFMT_LEFT, 250);
        frame->SetActiveView(view);
        app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        frame->RecalcLayout();
        krx::test::PumpPending();
    }

    void TearDown() override
    {
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        krx::test::PumpPending();
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    bool IsTree() const { return GetParam(); }

    void AddRow(const char* text)
    {
        if (IsTree())
            tree->InsertItem(text);
        else
            view->InsertItem(view->GetItemCount(), text);
    }

    // A row whose height is more than a page's.
    void AddTallRow()
    {
        if (IsTree()) {
            tree->SetItemHeight(tree->InsertItem("Tall 0"), 2000);
            return;
        }
        std::string tall;
        for (int i = 0; i < 100; ++i)
            tall += "Tall " + std::to_string(i) + "\n";
        AddRow(tall.c_str());
    }

    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i)
            AddRow(("Row " + std::to_string(i)).c_str());
    }

    void Command(UINT nID)
    {
        frame->SendMessage(WM_COMMAND, nID);
        krx::test::PumpPending();
    }

    CPreviewView* Preview() const
    {
        CWnd* pane = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
        return pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CPreviewView)) ? static_cast<CPreviewView*>(pane)
                                                                              : nullptr;
    }

    // The view is the frame's pane again, shown from its own top row in its
    // own fonts.
    void ExpectTheViewAsBefore(int topIndex)
    {
        EXPECT_EQ(nullptr, Preview());
        EXPECT_EQ(view, frame->GetActiveView());
        EXPECT_EQ(view, frame->GetDlgItem(AFX_IDW_PANE_FIRST));
        EXPECT_TRUE(view->IsWindowVisible());
        EXPECT_EQ(menu, ::GetMenu(frame->m_hWnd));
        EXPECT_EQ(nullptr, frame->GetDlgItem(AFX_IDW_PREVIEW_BAR));
        EXPECT_TRUE(frame->IsWindowEnabled());
        EXPECT_EQ(topIndex, view->GetTopIndex());
        EXPECT_EQ(&font, view->GetItemFont());
        EXPECT_EQ(kRows, view->GetItemCount());
    }

    CWinApp app{"View Print Tests"};
    CFrameWnd* frame = nullptr;
    HMENU menu = nullptr;
    CFont font;
    KRXListView* view = nullptr;
    KRXTreeView* tree = nullptr;
};

TEST_P(ViewPrintTest, PrintEndsAfterThePageHoldingTheLastRow)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    AddRows(kRows);
    view->SetTopIndex(40);
    DWORD flags = 0;
    {
        CommonDialogScript dialogs({krx::test::RecordPrintDialogFlags(&flags, AcceptPrintDialog())});
        Command(ID_FILE_PRINT);
        EXPECT_EQ(std::vector<std::string>{"CPrintDialog"}, dialogs.Shown());
    }
    // Neither a page range nor the selection is offered.
    EXPECT_TRUE(flags & PD_NOPAGENUMS);
    EXPECT_TRUE(flags & PD_NOSELECTION);
    EXPECT_EQ(kPages, printer.PagesPrinted());
    EXPECT_TRUE(printer.PrintedRun("Row 0"));
    EXPECT_TRUE(printer.PrintedRun("Row 149"));
    ExpectTheViewAsBefore(40);
}

TEST_P(ViewPrintTest, ARowTallerThanAPageHasAPageOfItsOwn)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    AddRow("First");
    AddTallRow();
    AddRow("Last");
    {
        // Counted first by the preview, where a page that never advances
        // shows as a count without end (the print run would not stop).
        CommonDialogScript noDialogs;
        Command(ID_FILE_PRINT_PREVIEW);
        CPreviewView* preview = Preview();
        ASSERT_NE(nullptr, preview);
        const bool threePages = preview->PageMetafile(3) != nullptr && preview->PageMetafile(4) == nullptr;
        krx::test::ClosePreview(frame);
        ASSERT_TRUE(threePages);
    }
    CommonDialogScript dialogs({AcceptPrintDialog()});
    Command(ID_FILE_PRINT);
    EXPECT_EQ(3, printer.PagesPrinted());
    EXPECT_TRUE(printer.PrintedRun("First"));
    EXPECT_TRUE(printer.PrintedRun("Tall 0"));
    EXPECT_TRUE(printer.PrintedRun("Last"));
}

TEST_P(ViewPrintTest, AnEmptyViewPrintsOnePage)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    CommonDialogScript dialogs({AcceptPrintDialog()});
    Command(ID_FILE_PRINT);
    EXPECT_EQ(1, printer.PagesPrinted());
}

TEST_P(ViewPrintTest, PreviewKnowsItsPagesAndCloseGivesTheViewBack)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    AddRows(kRows);
    view->SetTopIndex(40);
    {
        CommonDialogScript noDialogs;
        Command(ID_FILE_PRINT_PREVIEW);
    }
    CPreviewView* preview = Preview();
    ASSERT_NE(nullptr, preview);
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_NE(nullptr, frame->GetDlgItem(AFX_IDW_PREVIEW_BAR));
    const int presses = krx::test::PageThroughPreview(frame);
    // The last page is shown, beside the one before it when two are.
    EXPECT_EQ((UINT)kPages, preview->GetCurrentPage() + preview->GetPageCount() - 1);
    EXPECT_EQ((int)preview->GetCurrentPage() - 1, presses);
    EXPECT_EQ(nullptr, preview->PageMetafile(kPages + 1));
    // Each page shows its own rows.
    ASSERT_NE(nullptr, preview->PageMetafile(kPages));
    const std::string last = PageText(preview->PageMetafile(kPages));
    EXPECT_NE(std::string::npos, last.find("Row 149\n"));
    EXPECT_EQ(std::string::npos, last.find("Row 0\n"));
    ASSERT_NE(nullptr, preview->PageMetafile(1));
    const std::string first = PageText(preview->PageMetafile(1));
    EXPECT_NE(std::string::npos, first.find("Row 0\n"));
    EXPECT_EQ(std::string::npos, first.find("Row 149\n"));

    krx::test::ClosePreview(frame);
    ExpectTheViewAsBefore(40);
    EXPECT_EQ(0, printer.PagesPrinted());
}

TEST_P(ViewPrintTest, WithoutAPrinterNothingIsPrintedOrPreviewed)
{
    TestPrinter::Remove();
    AddRows(kRows);
    krx::test::PrintAndPreviewWithoutAPrinter(frame);
    ExpectTheViewAsBefore(0);
}

INSTANTIATE_TEST_SUITE_P(ListAndTree, ViewPrintTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "TreeView" : "ListView");
                         });

} // namespace
