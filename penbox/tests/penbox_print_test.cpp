// Penbox's Print button as its user presses it: the print dialog, then
// the control's text on the test printer; Cancel prints nothing; without a
// printer the dialog still asks. The text and its state stay as they were.
#include "penbox_test_support.h"

#include <KRXEdit.h>
#include <classlib_testkit.h>
#include <test_printer.h>

#include <gtest/gtest.h>

#include <string>

using namespace penbox_test;
using krx::test::AcceptPrintDialog;
using krx::test::CancelDialog;
using krx::test::CommonDialogScript;
using krx::test::TestPrinter;

namespace {

const int kPenboxPrint = 1006;

// 150 lines: about sixty fit a printed page, so the text takes three pages.
std::string NumberedLines()
{
    std::string text;
    for (int i = 0; i < 150; ++i)
        text += "printed line " + std::to_string(i) + "\r\n";
    return text;
}

// Presses Print with the print dialog answered; checks that the dialog
// came up and that the text and its state are untouched.
void PressPrint(CPenboxDlg& dialog, CommonDialogScript::Answer answer)
{
    KRXEdit& model = *dialog.GetEditCtrl().GetEdit();
    model.SetText(NumberedLines().c_str(), (int)NumberedLines().size());
    model.InsertTextAt(0, 0, "#");
    const std::string before(model.GetAllText());
    {
        CommonDialogScript dialogs({answer});
        Click(dialog, kPenboxPrint);
        EXPECT_EQ(std::vector<std::string>{"CPrintDialog"}, dialogs.Shown());
    }
    EXPECT_EQ(before, std::string(model.GetAllText()));
    EXPECT_TRUE(model.IsModified());
    EXPECT_TRUE(model.CanUndo());
    EXPECT_EQ(nullptr, FindThreadWindow("KRXHiddenPrint"));
    EXPECT_TRUE(dialog.IsWindowEnabled());
    model.SetModified(FALSE);
}

TEST(PenboxPrintTest, PrintPrintsTheTextOnThePrinterChosenInTheDialog)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    CPenboxApp app;
    RunPenbox(app, [](CPenboxDlg& dialog) { PressPrint(dialog, AcceptPrintDialog()); });
    EXPECT_EQ(3, printer.PagesPrinted());
    EXPECT_TRUE(printer.PrintedRun("#printed line 0"));
    EXPECT_TRUE(printer.PrintedRun("printed line 149"));
    // A control has no document: the pages are headed "Untitled".
    EXPECT_TRUE(printer.PrintedRun("Untitled"));
}

TEST(PenboxPrintTest, CancelInThePrintDialogPrintsNothing)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    CPenboxApp app;
    RunPenbox(app, [](CPenboxDlg& dialog) { PressPrint(dialog, CancelDialog()); });
    EXPECT_EQ(0, printer.PagesPrinted());
}

TEST(PenboxPrintTest, WithoutAPrinterTheDialogStillAsks)
{
    TestPrinter::Remove();
    CPenboxApp app;
    RunPenbox(app, [](CPenboxDlg& dialog) { PressPrint(dialog, CancelDialog()); });
}

} // namespace
