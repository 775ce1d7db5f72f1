// Every editing action of an editor window with memory running out at each
// allocation it makes in turn, as a user meets it: the window reports it,
// the user dismisses the report and goes on editing. The text is as it was
// before the action or as the action leaves it, never between; and what the
// user does next works as if the action had not been tried: a byte deleted
// elsewhere goes (the text reads modified) and one Undo brings it back, a
// paste wider than the longest line is broken at it, and undoing everything
// gives the first text back.
#include "drop_test_fixture.h"
#include "modal_script.h"

#include <KRXEditDialogIds.h>
#include <KRXEditFindReplaceDlg.h>
#include <KRXEditFindReplaceState.h>
#include <allocation_failure.h>
#include <editor_resource.h>

#include <functional>
#include <string>
#include <vector>

namespace edit_test {
namespace {

const char kFirstText[] = "alpha one\r\n\tif (beta) two;\r\ngamma three four\r\ndelta\r\nlast line";

// A line's worth of text wider than the longest line, without tabs.
std::string WidePaste()
{
    std::string text;
    while (text.size() < 3000)
        text += "0123456789";
    return text.substr(0, 3000);
}

class EditingOutOfMemory : public DragDropTest
{
protected:
    struct Action
    {
        const char* name;
        // From the first text, with the window as the user left it.
        std::function<void(EditWnd&)> prepare;
        std::function<void(EditWnd&)> act;
    };

    void Char(EditWnd& window, char c) { window.SendMessage(WM_CHAR, static_cast<BYTE>(c), 1); }
    void CaretAt(EditWnd& window, int line, int column)
    {
        Controller(window)->ClearSelection(FALSE);
        Controller(window)->SetCaretPosition(line, column, FALSE);
    }
    void Select(EditWnd& window, int line1, int col1, int line2, int col2, int mode = KRXEditSelection::Stream)
    {
        Controller(window)->SelectRange(line1, col1, line2, col2, mode);
    }

    // The first text as a file is loaded: unmodified, without history, and
    // unmodified again once every edit is undone.
    void Load()
    {
        model.InitNew();
        model.InsertTextAt(0, 0, kFirstText);
        model.SetModified(FALSE);
        model.ClearHistoryKeepModified();
    }
    // The first text, then what comes before the action.
    void Start(EditWnd& window, const Action& action)
    {
        model.m_pDragSource = nullptr;
        model.SetOverwrite(FALSE);
        Load();
        CaretAt(window, 0, 0);
        action.prepare(window);
    }

    // The caret to the start of the last line, by the keyboard.
    void ToLastLineStart(EditWnd& window)
    {
        Command(window, ID_KRXEDIT_TEXT_END);
        Command(window, ID_KRXEDIT_HOME);
    }

    // What the user does after dismissing the report, each step checked.
    void GoOn(EditWnd& window)
    {
        const std::string text = Text();
        const size_t lastLine = text.rfind('\n') + 1;
        ASSERT_LT(lastLine, text.size()) << "the last line holds a byte to delete";

        ToLastLineStart(window);
        Command(window, ID_KRXEDIT_DELETE);
        ASSERT_EQ(text.substr(0, lastLine) + text.substr(lastLine + 1), Text()) << "a byte deleted elsewhere";
        ASSERT_TRUE(model.IsModified());
        Command(window, ID_EDIT_UNDO);
        ASSERT_EQ(text, Text()) << "one Undo brings it back";

        const std::string wide = WidePaste();
        PutOnClipboard(wide, false);
        ToLastLineStart(window);
        Command(window, ID_EDIT_PASTE);
        const int maxLength = model.GetMaxLineLength();
        ASSERT_EQ(text.substr(0, lastLine) + wide.substr(0, (size_t)maxLength) + "\r\n" +
                      wide.substr((size_t)maxLength) + text.substr(lastLine),
                  Text())
            << "the paste is broken at the longest line";
        const KRXEditLineCol pasteEnd(model.GetLastLine(), (int)wide.size() - maxLength);
        ASSERT_EQ(pasteEnd, Caret(window));
        ASSERT_EQ(PointAt(window, pasteEnd.line, pasteEnd.column).y - LineHeight() / 2, CaretPos().y)
            << "the system caret follows the caret";

        for (int i = 0; i < 40 && model.CanUndo(); ++i)
            Command(window, ID_EDIT_UNDO);
        ASSERT_FALSE(model.CanUndo());
        ASSERT_EQ(kFirstText, Text()) << "undoing everything gives the first text";
        ASSERT_FALSE(model.IsModified());
    }

    // Runs the action with each of its allocations failing in turn, and the
    // user going on after each; the number of runs.
    int ExpectEveryFailureRecovers(EditWnd& window, const Action& action)
    {
        SCOPED_TRACE(action.name);
        Start(window, action);
        const std::string before = Text();
        {
            alloc_test::MessageBoxes boxes;
            action.act(window);
            EXPECT_EQ(0, boxes.reports);
        }
        const std::string after = Text();
        EXPECT_NE(before, after) << "the action edits";
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE(testing::Message() << "allocation " << n);
            if (n > 5000) {
                ADD_FAILURE() << "still failing";
                break;
            }
            Start(window, action);
            EXPECT_EQ(before, Text());
            alloc_test::MessageBoxes boxes;
            const alloc_test::Outcome outcome = alloc_test::RunFailingAt(n, [&] { action.act(window); });
            EXPECT_FALSE(outcome.threw) << "the window reports it";
            EXPECT_LE(boxes.reports, 1);
            const std::string now = Text();
            EXPECT_TRUE(now == before || now == after) << now;
            if (outcome.reached && now != after) {
                EXPECT_EQ(1, boxes.reports) << "an action not made is reported";
            }
            GoOn(window);
            if (!outcome.reached || HasFailure())
                break;
        }
        return n;
    }

    std::vector<Action> EditingActions();
};

std::vector<EditingOutOfMemory::Action> EditingOutOfMemory::EditingActions()
{
    auto nothing = [](EditWnd&) {};
    auto caretAt = [this](int line, int column) { return [=](EditWnd& w) { CaretAt(w, line, column); }; };
    auto command = [this](UINT id) { return [=](EditWnd& w) { Command(w, id); }; };
    auto typed = [this](char c) { return [=](EditWnd& w) { Char(w, c); }; };
    // A selection from the middle of line 1 into line 2, replaced by a line
    // break and the indent of line 1: a group of three edits.
    auto enterOverSelection = [this](EditWnd& w) {
        Select(w, 1, 5, 2, 3);
        Command(w, ID_KRXEDIT_NEW_LINE);
    };
    auto undoneAfter = [this](std::function<void(EditWnd&)> edit) {
        return [=](EditWnd& w) {
            edit(w);
            Command(w, ID_EDIT_UNDO);
        };
    };
    auto block = [this](EditWnd& w) { Select(w, 0, 1, 3, 3, KRXEditSelection::Block); };
    auto pasteOver = [this](bool column) {
        return [=](EditWnd& w) {
            PutOnClipboard("pasted\r\ntext\r\n", column);
            Select(w, 0, 2, 1, 3);
            if (column)
                CaretAt(w, 2, 4);
        };
    };
    return {
        {"a typed character", caretAt(2, 5), typed('x')},
        {"a typed character joining the typing before it",
         [=](EditWnd& w) {
             CaretAt(w, 2, 5);
             Char(w, 'a');
             Char(w, 'b');
         },
         typed('c')},
        {"a character typed over a selection", [=](EditWnd& w) { Select(w, 0, 2, 2, 4); }, typed('x')},
        {"a character typed over another",
         [=](EditWnd& w) {
             model.SetOverwrite(TRUE);
             CaretAt(w, 2, 5);
         },
         typed('x')},
        {"Enter with an indent", caretAt(1, 6), command(ID_KRXEDIT_NEW_LINE)},
        {"Enter over a selection", nothing, enterOverSelection},
        {"Backspace", caretAt(2, 3), command(ID_KRXEDIT_BACKSPACE)},
        {"Backspace joining lines", caretAt(3, 0), command(ID_KRXEDIT_BACKSPACE)},
        {"Delete joining lines", caretAt(0, 9), command(ID_KRXEDIT_DELETE)},
        {"Delete of a selection", [=](EditWnd& w) { Select(w, 0, 2, 2, 4); }, command(ID_KRXEDIT_DELETE)},
        {"Undo of typing", [=](EditWnd& w) {
             CaretAt(w, 2, 5);
             Char(w, 'x');
         },
         command(ID_EDIT_UNDO)},
        {"Undo of a deletion", [=](EditWnd& w) {
             CaretAt(w, 2, 5);
             Command(w, ID_KRXEDIT_DELETE);
         },
         command(ID_EDIT_UNDO)},
        {"Undo of a group", enterOverSelection, command(ID_EDIT_UNDO)},
        {"Redo of typing", undoneAfter([=](EditWnd& w) {
             CaretAt(w, 2, 5);
             Char(w, 'x');
         }),
         command(ID_EDIT_REDO)},
        {"Redo of a deletion", undoneAfter([=](EditWnd& w) {
             CaretAt(w, 0, 9);
             Command(w, ID_KRXEDIT_DELETE);
         }),
         command(ID_EDIT_REDO)},
        {"Redo of a group", undoneAfter(enterOverSelection), command(ID_EDIT_REDO)},
        {"a character typed over a column block", block, typed('x')},
        {"Delete of a column block", block, command(ID_KRXEDIT_DELETE)},
        {"Tab on a column block", block, command(ID_KRXEDIT_TAB)},
        {"paste over a selection", pasteOver(false), command(ID_EDIT_PASTE)},
        {"paste of a column block", pasteOver(true), command(ID_EDIT_PASTE)},
        {"a drop from another program", [this](EditWnd&) { Offer("dropped\r\ntext"); },
         [this](EditWnd& w) { DropAt(w, source->GetDataObject(), PointAt(w, 2, 6)); }},
        {"a selection moved by a drop",
         [this](EditWnd& w) {
             Select(w, 0, 0, 0, 5);
             DragSelectionOf(w);
         },
         [this](EditWnd& w) {
             DropAt(w, source->GetDataObject(), PointAt(w, 2, 6));
             FinishDrag(w);
         }},
    };
}

TEST_F(EditingOutOfMemory, EveryEditingActionGoesOnAfterRunningOutOfMemory)
{
    CString report;
    report.LoadString(AFX_IDS_MEMORY_EXCEPTION);
    ASSERT_STREQ("There is not enough memory to complete the operation.", report);
    EditWnd& window = OpenFocused(400, 200);
    for (const Action& action : EditingActions()) {
        // A character typed within a line allocates its command alone.
        EXPECT_GT(ExpectEveryFailureRecovers(window, action), 1) << action.name;
        if (HasFailure())
            return;
    }
}

TEST_F(EditingOutOfMemory, ReplaceAndReplaceAllGoOnAfterRunningOutOfMemory)
{
    _KRX_FIND_REPLACE_STATE* state = SetReplaceState("", "", TRUE, FALSE);
    state->m_findHistory.RemoveAll();
    state->m_replaceHistory.RemoveAll();
    Load();
    EditWnd& window = OpenFocused(400, 200);
    dialog_test::ModalScript script([&] {
        HWND hDialog = state->m_pDialog ? state->m_pDialog->GetSafeHwnd() : nullptr;
        ASSERT_NE(nullptr, hDialog);
        auto texts = [hDialog](const char* pszFind, const char* pszReplace) {
            for (const auto& [id, typed] :
                 {std::make_pair(IDC_KRXFIND_FIND_TEXT, pszFind), std::make_pair(IDC_KRXFIND_REPLACE_TEXT, pszReplace)}) {
                HWND hControl = ::GetDlgItem(hDialog, id);
                ::SetWindowTextA(hControl, typed);
                ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), (LPARAM)hControl);
            }
        };
        const Action actions[] = {
            {"Replace",
             [&](EditWnd& w) {
                 texts("three", "3");
                 Select(w, 2, 6, 2, 11);
             },
             [&](EditWnd&) { dialog_test::ClickIn(hDialog, IDC_KRXFIND_REPLACE); }},
            {"Replace All", [&](EditWnd&) { texts("ta", "TTA"); },
             [&](EditWnd&) { dialog_test::ClickIn(hDialog, IDC_KRXFIND_REPLACE_ALL); }},
        };
        for (const Action& action : actions) {
            EXPECT_GT(ExpectEveryFailureRecovers(window, action), 3) << action.name;
            if (HasFailure())
                break;
        }
        dialog_test::ClickIn(hDialog, IDCANCEL);
    });
    Command(window, ID_EDIT_REPLACE);
    EXPECT_TRUE(script.ran);
}

} // namespace
} // namespace edit_test
