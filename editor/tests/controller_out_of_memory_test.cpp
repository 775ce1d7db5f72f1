// Replace All through the Replace dialog of an editor window, with memory
// running out at each allocation the button's press makes in turn: the user
// reads the class library's out-of-memory report, or the count of the
// replacements when the editor got over it; the text is unchanged, or
// changed with its undo step; the caret stands on the text.
#include <allocation_failure.h>
#include "edit_window.h"
#include "modal_script.h"

#include <KRXEditDialogIds.h>
#include <KRXEditFindReplaceDlg.h>
#include <KRXEditFindReplaceState.h>

#include <objbase.h>

#include <cstring>
#include <string>

namespace {

using edit_test::EditWnd;

class ControllerOutOfMemory : public edit_test::FindReplaceWindowTest
{
};

} // namespace

TEST_F(ControllerOutOfMemory, ReplaceAllReportsItAndLeavesTheTextWholeWithItsUndoStep)
{
    std::string lines;
    for (int i = 0; i < 12; ++i)
        lines += std::string((size_t)(i % 5), ' ') + "x ab = ab; // ab\n";
    SetText(lines);
    const std::string before = Text();
    std::string expected = before;
    for (size_t at = expected.find("ab"); at != std::string::npos; at = expected.find("ab", at + 4))
        expected.replace(at, 2, "abcd");
    _KRX_FIND_REPLACE_STATE* state = edit_test::SetReplaceState("", "", TRUE, FALSE);
    state->m_findHistory.RemoveAll();
    state->m_replaceHistory.RemoveAll();

    EditWnd& window = Open(400, 200);
    GiveFocus(window);
    int reports = 0, made = 0, runs = 0;
    dialog_test::ModalScript script([&] {
        HWND hDialog = state->m_pDialog ? state->m_pDialog->GetSafeHwnd() : nullptr;
        ASSERT_NE(nullptr, hDialog);
        for (const auto& [id, typed] : {std::make_pair(IDC_KRXFIND_FIND_TEXT, "ab"),
                                        std::make_pair(IDC_KRXFIND_REPLACE_TEXT, "abcd")}) {
            HWND hControl = ::GetDlgItem(hDialog, id);
            ::SetWindowTextA(hControl, typed);
            ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), (LPARAM)hControl);
        }
        for (int n = 1; n <= 3000; ++n, ++runs) {
            SCOPED_TRACE(testing::Message() << "allocation " << n);
            SetText(lines);
            window.GetController()->SetCaretPosition(0, 0, FALSE);
            alloc_test::MessageBoxes boxes;
            const alloc_test::Outcome outcome =
                alloc_test::RunFailingAt(n, [&] { dialog_test::ClickIn(hDialog, IDC_KRXFIND_REPLACE_ALL); });
            ASSERT_FALSE(outcome.threw) << "the window reports it";
            // Besides the report, only the count of the replacements.
            ASSERT_LE(boxes.others, 1);
            if (boxes.others == 1) {
                ASSERT_NE(nullptr, std::strstr(boxes.firstOther, "replacements were made")) << boxes.firstOther;
            }
            // One allocation fails, so there is one report at most. It may
            // come from a message of the desktop handled meanwhile, which
            // other programs make busy: then Replace All went on.
            ASSERT_LE(boxes.reports, 1);
            reports += boxes.reports;
            const std::string now = Text();
            if (now == before) {
                ASSERT_EQ(1, boxes.reports);
                ASSERT_EQ(0, boxes.others);
                ASSERT_FALSE(model.CanUndo());
            } else {
                ASSERT_EQ(expected, now);
                ASSERT_GE(boxes.reports + boxes.others, 1);
                ++made;
            }
            const KRXEditLineCol caret = Caret(window);
            ASSERT_LT(caret.line, model.GetLineCount());
            ASSERT_LE(caret.column, model.GetRawLineLength(caret.line));
            if (now != before) {
                ASSERT_TRUE(model.Undo()) << "the step is logged";
                ASSERT_EQ(before, Text());
            }
            if (!outcome.reached)
                break;
        }
        dialog_test::ClickIn(hDialog, IDCANCEL);
    });
    Command(window, ID_EDIT_REPLACE);
    EXPECT_TRUE(script.ran);
    EXPECT_GT(runs, 10);
    EXPECT_GT(reports, 0);
    EXPECT_GT(made, 0);
}
