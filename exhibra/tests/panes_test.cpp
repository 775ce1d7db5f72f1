// The code pane in the running program: a selection loads the demo's source
// into the pane's own model; a missing file leaves it empty after the
// model's report.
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

} // namespace
} // namespace exhibratest
