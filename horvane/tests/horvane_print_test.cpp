// Horvane's printing as its user reaches it: File > Print, the toolbar's
// Print button and Ctrl+P print the text on the test printer after the
// print dialog; Print Preview takes the frame's place with its bar and
// Close gives the frame back; Print Setup shows the setup dialog; without
// a printer nothing is printed and the frame stays as it was.
#include "horvane_fixture.h"

#include <classlib_testkit.h>
#include <test_printer.h>

#include <afxext.h>

#include <cstdio>
#include <string>

using namespace horvane_test;
using krx::test::AcceptPrintDialog;
using krx::test::CommonDialogScript;
using krx::test::TestPrinter;

namespace {

// 150 lines: about sixty fit a printed page, so the text takes three pages.
const int kLines = 150;
const UINT kPages = 3;

class HorvanePrintTest : public HorvaneTest
{
protected:
    void StartOnNumberedLines()
    {
        Start();
        std::string text;
        for (int i = 0; i < kLines; ++i) {
            char line[32];
            std::snprintf(line, sizeof line, "line %03d\r\n", i);
            text += line;
        }
        Model().SetText(text.c_str(), (int)text.size());
        Model().SetModified(FALSE);
        text_ = Text();
    }

    // The state of a File menu item once the menu opens.
    UINT FileMenuState(UINT nID)
    {
        HMENU hFile = ::GetSubMenu(::GetMenu(Frame().m_hWnd), 0);
        Frame().SendMessage(WM_INITMENUPOPUP, (WPARAM)hFile, 0);
        return ::GetMenuState(hFile, nID, MF_BYCOMMAND);
    }

    CWnd& ToolBar() { return *Frame().GetDescendantWindow(AFX_IDW_TOOLBAR); }

    CPreviewView* Preview()
    {
        CWnd* pane = Frame().GetDlgItem(AFX_IDW_PANE_FIRST);
        return pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CPreviewView)) ? static_cast<CPreviewView*>(pane)
                                                                              : nullptr;
    }

    // The text as it was before printing, which printing must not change.
    std::string text_;
};

class HorvanePrintRouteTest : public HorvanePrintTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // The user's hand on the menu, the toolbar or the keyboard.
    void Print(const std::string& route)
    {
        if (route == "menu") {
            ASSERT_EQ(0u, FileMenuState(ID_FILE_PRINT) & (MF_GRAYED | MF_DISABLED));
            Command(ID_FILE_PRINT);
        } else if (route == "toolbar") {
            ASSERT_TRUE(ToolBar().SendMessage(TB_ISBUTTONENABLED, ID_FILE_PRINT));
            CRect button;
            ASSERT_TRUE(ToolBar().SendMessage(TB_GETRECT, ID_FILE_PRINT, (LPARAM)&button));
            const LPARAM at = MAKELPARAM(button.CenterPoint().x, button.CenterPoint().y);
            ToolBar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
            ToolBar().SendMessage(WM_LBUTTONUP, 0, at);
            krx::test::PumpPending();
        } else {
            PressKey('P', true);
        }
    }
};

TEST_P(HorvanePrintRouteTest, PrintsEveryPageAfterThePrintDialog)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    StartOnNumberedLines();
    {
        CommonDialogScript dialogs({AcceptPrintDialog()});
        Print(GetParam());
        EXPECT_EQ(std::vector<std::string>{"CPrintDialog"}, dialogs.Shown());
    }
    EXPECT_EQ((int)kPages, printer.PagesPrinted());
    EXPECT_TRUE(printer.PrintedRun("line 000"));
    EXPECT_TRUE(printer.PrintedRun("line 149"));
    EXPECT_TRUE(printer.PrintedRun("Untitled"));
    EXPECT_TRUE(printer.PrintedRun("Page: 3"));
    EXPECT_FALSE(printer.PrintedRun("Page: 4"));
    // The program is the user's again, with the text as it was.
    EXPECT_TRUE(Frame().IsWindowEnabled());
    EXPECT_EQ(text_, Text());
    EXPECT_FALSE(Model().IsModified());
}

INSTANTIATE_TEST_SUITE_P(Routes, HorvanePrintRouteTest, ::testing::Values("menu", "toolbar", "keyboard"));

TEST_F(HorvanePrintTest, PreviewPagesToTheEndAndCloseGivesTheFrameBack)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    StartOnNumberedLines();
    CSdiView* view = &View();
    const HMENU hMenu = ::GetMenu(Frame().m_hWnd);
    ASSERT_EQ(0u, FileMenuState(ID_FILE_PRINT_PREVIEW) & (MF_GRAYED | MF_DISABLED));
    {
        CommonDialogScript noDialogs;
        Command(ID_FILE_PRINT_PREVIEW);
    }
    CPreviewView* preview = Preview();
    ASSERT_NE(nullptr, preview);
    EXPECT_EQ(preview, Frame().GetActiveView());
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_EQ(nullptr, ::GetMenu(Frame().m_hWnd));
    EXPECT_NE(nullptr, Frame().GetDlgItem(AFX_IDW_PREVIEW_BAR));
    EXPECT_FALSE(Frame().GetDescendantWindow(AFX_IDW_TOOLBAR)->IsWindowVisible());
    EXPECT_EQ(1u, preview->GetCurrentPage());

    const int presses = krx::test::PageThroughPreview(&Frame());
    // The last page is shown, beside the one before it when two are.
    EXPECT_EQ(kPages, preview->GetCurrentPage() + preview->GetPageCount() - 1);
    EXPECT_EQ((int)preview->GetCurrentPage() - 1, presses);
    EXPECT_NE(nullptr, preview->PageMetafile(kPages));
    EXPECT_EQ(nullptr, preview->PageMetafile(kPages + 1));

    krx::test::ClosePreview(&Frame());
    EXPECT_EQ(nullptr, Preview());
    EXPECT_EQ(nullptr, Frame().GetDlgItem(AFX_IDW_PREVIEW_BAR));
    EXPECT_EQ(view, Frame().GetActiveView());
    EXPECT_EQ(view, Frame().GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(hMenu, ::GetMenu(Frame().m_hWnd));
    EXPECT_TRUE(Frame().GetDescendantWindow(AFX_IDW_TOOLBAR)->IsWindowVisible());
    EXPECT_TRUE(Frame().GetDescendantWindow(AFX_IDW_STATUS_BAR)->IsWindowVisible());
    EXPECT_EQ(nullptr, view->GetPrintState());
    EXPECT_EQ(0, printer.PagesPrinted());
    EXPECT_EQ(text_, Text());
}

TEST_F(HorvanePrintTest, PrintSetupShowsTheSetupDialog)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    Start();
    ASSERT_EQ(0u, FileMenuState(ID_FILE_PRINT_SETUP) & (MF_GRAYED | MF_DISABLED));
    DWORD flags = 0;
    CommonDialogScript dialogs({krx::test::RecordPrintDialogFlags(&flags, AcceptPrintDialog())});
    Command(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(std::vector<std::string>{"CPrintDialog"}, dialogs.Shown());
    EXPECT_TRUE(flags & PD_PRINTSETUP);
    EXPECT_EQ(0, printer.PagesPrinted());
}

TEST_F(HorvanePrintTest, WithoutAPrinterPrintAndPreviewLeaveEverythingAsItWas)
{
    TestPrinter::Remove();
    StartOnNumberedLines();
    CSdiView* view = &View();
    krx::test::PrintAndPreviewWithoutAPrinter(&Frame());
    EXPECT_EQ(nullptr, Preview());
    EXPECT_EQ(view, Frame().GetActiveView());
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_NE(nullptr, ::GetMenu(Frame().m_hWnd));
    EXPECT_TRUE(Frame().IsWindowEnabled());
    EXPECT_EQ(nullptr, view->GetPrintState());
    EXPECT_EQ(text_, Text());
}

} // namespace
