// The code pane in the running program: a selection loads the demo's source
// into the pane's own model; a missing file leaves it empty after the
// model's report. The description pane offers the standard edit commands
// while it is the active view.
#include "CodeView.h"
#include "exhibra_test_support.h"

#include "classlib_testkit.h"

namespace exhibratest {
namespace {

class CodePaneTest : public ExhibraTest {
protected:
    CCodeView* Code() const { return dynamic_cast<CCodeView*>(Frame()->GetSplitter().GetPane(1, 1)); }
    // The code pane's lines, joined by "|".
    CString CodeLines() const
    {
        KRXEdit* pEdit = Code()->GetEdit();
        CString text;
        for (int nLine = 0; nLine < pEdit->GetLineCount(); ++nLine) {
            CString copy;
            const char* pText = nullptr;
            const int nLength = pEdit->GetLineText(nLine, &copy, &pText);
            text += (nLine > 0 ? "|" : "") + CString(pText, nLength);
        }
        return text;
    }
};

TEST_F(CodePaneTest, ASelectionLoadsTheDemosSourceIntoThePanesOwnModel)
{
    ASSERT_NE(Code(), nullptr);
    EXPECT_STREQ(CodeLines(), "// start|int OnCreate();");
    ClickItem("Dialog");
    EXPECT_STREQ(CodeLines(), "// dialog|BOOL OnInitDialog();");
    EXPECT_STREQ(Code()->GetEdit()->GetLanguageName(), "C");
    EXPECT_EQ(Code()->GetModel(), Code()->GetEdit());
}

TEST_F(CodePaneTest, AMissingSourceIsReportedByTheModelAndLeavesThePaneEmpty)
{
    ::DeleteFileA("Code\\SDI.cpp");
    krx::test::MessageBoxScript boxes({IDOK});
    ClickItem("Single Document Interface");
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_STREQ(CodeLines(), "");
    EXPECT_STREQ(ActiveTabLabel(), "Single Document Interface");
}

using DescriptionPaneTest = ExhibraTest;

TEST_F(DescriptionPaneTest, SelectAllAndCopyWorkWhileThePaneIsActive)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    // The user clicks into the pane: it becomes the frame's active view.
    CRTFView* pPane = Description();
    pPane->SendMessage(WM_MOUSEACTIVATE, (WPARAM)Frame()->m_hWnd, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    ASSERT_EQ(Frame()->GetActiveView(), pPane);

    EXPECT_TRUE(krx::test::IsCommandEnabled(Frame(), ID_EDIT_SELECT_ALL));
    EXPECT_FALSE(krx::test::IsCommandEnabled(Frame(), ID_EDIT_COPY)) << "nothing selected yet";
    Frame()->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    EXPECT_TRUE(krx::test::IsCommandEnabled(Frame(), ID_EDIT_COPY));
    // Ctrl+C: the frame's accelerator.
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT_COPY, 1));
    EXPECT_EQ(krx::test::ClipboardText().substr(0, 9), "StartPage");
}

} // namespace
} // namespace exhibratest
