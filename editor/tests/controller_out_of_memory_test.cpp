// Replace All through the Replace dialog of an editor window, with memory
// running out at each allocation the button's press makes in turn: the user
// reads the class library's out-of-memory report, or the count of the
// replacements when the editor got over it; the text is unchanged, or
// changed with its undo step; the caret stands on the text. Mark All with
// memory running out likewise.
#include <allocation_failure.h>
#include "edit_window.h"
#include "modal_script.h"

#include <KRXEditDialogIds.h>
#include <KRXEditFindReplaceDlg.h>
#include <KRXEditFindReplaceState.h>

#include <objbase.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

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

// Mark All, by plain text and by regular expression, with memory running
// out at each allocation it makes in turn: the lines it marked before it
// ran out keep their marks, no other line gets one, a mark made before is
// kept, the caret stands on the text, and Mark All made again marks every
// line with a match.
TEST_F(ControllerOutOfMemory, MarkAllMarksOnlyLinesWithAMatchAndWorksAgain)
{
    const UINT kBookmarkBit = 17;
    // Every third line holds a match; line 1 holds a mark from before.
    std::string lines;
    std::vector<int> marks;
    for (int i = 0; i < 90; ++i) {
        lines += i % 3 == 0 ? "\tint total = 0;\n" : "x += 1;\n";
        if (i % 3 == 0 || i == 1)
            marks.push_back(i);
    }
    SetText(lines);
    EditWnd& window = Open(400, 200);
    GiveFocus(window);
    auto markedLines = [&] {
        std::vector<int> marked;
        for (int line = 0; line < model.GetLineCount(); ++line)
            if (model.TestLineBit(line, kBookmarkBit))
                marked.push_back(line);
        return marked;
    };
    for (const BOOL bRegExp : {FALSE, TRUE}) {
        SCOPED_TRACE(bRegExp ? "regular expression" : "plain text");
        _KRX_FIND_REPLACE_STATE* state = edit_test::SetReplaceState(bRegExp ? "^\\tint tot[a]l" : "total", "",
                                                                    TRUE, bRegExp);
        state->m_bFindOnly = TRUE;
        int marked = 0;
        const int runs = alloc_test::ForEachFailingAllocation(
            3000,
            [&] {
                model.ClearBitAllLines(kBookmarkBit);
                model.SetLineBit(1, kBookmarkBit, TRUE);
                window.GetController()->SetCaretPosition(40, 2, FALSE);
            },
            [&] { window.GetController()->MarkAll(state); },
            [&](int n, const alloc_test::Outcome& outcome) {
                SCOPED_TRACE(testing::Message() << "allocation " << n);
                const std::vector<int> now = markedLines();
                for (const int line : now)
                    ASSERT_NE(std::find(marks.begin(), marks.end(), line), marks.end()) << line;
                ASSERT_TRUE(model.TestLineBit(1, kBookmarkBit));
                const KRXEditLineCol caret = Caret(window);
                ASSERT_LT(caret.line, model.GetLineCount());
                ASSERT_LE(caret.column, model.GetRawLineLength(caret.line));
                marked += outcome.threw ? 0 : 1;
                ASSERT_TRUE(window.GetController()->MarkAll(state));
                ASSERT_EQ(markedLines(), marks);
            });
        EXPECT_GT(runs, 3) << "Mark All allocates";
        EXPECT_GE(marked, 1);
    }
}
