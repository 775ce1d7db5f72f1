// Printing an edit control's text through a hidden frame and view that
// borrow its model: the dialog or the default printer, nothing left behind,
// the control's text and state untouched.
#include <KRXEdit.h>
#include <KRXEditCtrl.h>
#include <KRXEditCtrlPrinter.h>
#include <KRXEditLangConfigIni.h>
#include <KRXEditLangConfigManager.h>
#include <classlib_testkit.h>
#include <test_printer.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using krx::test::AcceptPrintDialog;
using krx::test::CancelDialog;
using krx::test::CommonDialogScript;
using krx::test::TestPrinter;

// Windows of this thread captioned "KRXHiddenPrint".
int HiddenFrames()
{
    // The callback is a plain function pointer and its lambda can capture nothing, so the address
    // of count travels through lParam.
    int count = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            // Longer captions are cut to 31 characters. The one looked for has 14, so a cut
            // caption cannot match by mistake.
            char caption[32] = {};
            ::GetWindowTextA(hWnd, caption, sizeof caption);
            if (std::string(caption) == "KRXHiddenPrint")
                ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Gives each test a visible parent, a control in it and a model of 150 lines, which is meant to
// need more than one printed page.
class CtrlPrinterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The registration outlasts the suite, so the flag keeps "C" from being registered again
        // if the suite is set up twice in one process.
        static bool registered = false;
        if (!registered) {
            KRXEditLangConfig::Reader* reader =
                new KRXEditLangConfigIniReader(".\\Samples\\LangConfigs\\DevStudio.ini");
            ASSERT_TRUE(KRXEditLangConfigRegister("C", reader, nullptr));
            reader->Release();
            registered = true;
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                    nullptr, nullptr));
        ASSERT_TRUE(ctrl.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1005));
        ctrl.OnInitialUpdate();
        KRXEdit* model = ctrl.GetEdit();
        ASSERT_TRUE(model->InitNewWithLanguage("C"));
        std::string text;
        for (int i = 0; i < 150; ++i)
            text += "printed line " + std::to_string(i) + "\r\n";
        model->SetText(text.c_str(), (int)text.size());
        // Filling the model is not an edit under test, so each test begins with unmodified text.
        model->SetModified(FALSE);
    }

    void TearDown() override
    {
        // The child goes before its parent, and messages still pending are handled now instead of
        // during the next test.
        ctrl.DestroyWindow();
        parent.DestroyWindow();
        krx::test::PumpPending();
    }

    CWnd parent;
    KRXEditCtrl ctrl;
};

TEST_F(CtrlPrinterTest, CancelInTheDialogPrintsNothingAndLeavesTheControlAsItWas)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    KRXEdit* model = ctrl.GetEdit();
    // The edit gives the print job something to disturb: a modified state and an undo step, both
    // looked at again afterwards.
    model->InsertTextAt(0, 0, "x");
    const BOOL modified = model->IsModified();
    CString before;
    // The range ends at the length of the last line, so it covers the whole text.
    model->GetText(&before, 0, 0, model->GetLineCount() - 1, model->GetLineLength(model->GetLineCount() - 1));
    {
        CommonDialogScript dialogs({CancelDialog()});
        KRXEditCtrlPrinter printerObject(&ctrl);
        // TRUE although the dialog is cancelled, because Print returns the result of destroying
        // the frame. That nothing was printed is shown by the page count.
        EXPECT_TRUE(printerObject.Print(FALSE));
        EXPECT_EQ(dialogs.Shown(), std::vector<std::string>{"CPrintDialog"});
    }
    EXPECT_EQ(printer.PagesPrinted(), 0);
    EXPECT_EQ(HiddenFrames(), 0);
    EXPECT_EQ(ctrl.GetEdit(), model);
    EXPECT_EQ(model->IsModified(), modified);
    CString after;
    model->GetText(&after, 0, 0, model->GetLineCount() - 1, model->GetLineLength(model->GetLineCount() - 1));
    EXPECT_EQ(after, before);
    // The undo history is the control's as before.
    EXPECT_TRUE(model->CanUndo());
}

TEST_F(CtrlPrinterTest, DirectPrintingUsesTheDefaultPrinterWithoutADialog)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    // The script holds no answers, since a direct job should open no dialog.
    CommonDialogScript noDialogs;
    KRXEditCtrlPrinter printerObject(&ctrl);
    EXPECT_TRUE(printerObject.Print(TRUE));
    // Only a lower bound is checked, as the exact count depends on page size and font.
    EXPECT_GE(printer.PagesPrinted(), 2);
    EXPECT_EQ(HiddenFrames(), 0);
    // The same printer object prints again.
    printer.ClearOutput();
    // The output was cleared just before, so the pages counted below belong to this second job
    // alone.
    CommonDialogScript dialogs({AcceptPrintDialog()});
    EXPECT_TRUE(printerObject.Print(FALSE));
    EXPECT_GE(printer.PagesPrinted(), 2);
}

TEST_F(CtrlPrinterTest, WithoutAPrinterDirectPrintingAsksFirst)
{
    // Direct printing takes its settings from the default printer. With none there, the class
    // library falls back to the dialog in spite of TRUE, and the script cancels it.
    TestPrinter::Remove();
    CommonDialogScript dialogs({CancelDialog()});
    KRXEditCtrlPrinter printerObject(&ctrl);
    printerObject.Print(TRUE);
    EXPECT_EQ(dialogs.Shown(), std::vector<std::string>{"CPrintDialog"});
    EXPECT_EQ(HiddenFrames(), 0);
}

} // namespace
