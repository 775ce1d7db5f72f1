// Undo and Redo called on the text model itself, as a host program or a
// control message calls them, with views attached: the views repaint and
// place their carets once for the whole step, as the Edit commands have
// them do, however many edits the step holds; every changed line in view
// is repainted and the caret ends where the step's last edit put it.
#include "edit_window.h"
#include "repaint_counter.h"

#include <KRXEditFindReplaceState.h>
#include <KRXEditGroupScope.h>
#include <classlib_testkit.h>
#include <editor_resource.h>

#include <objbase.h>

#include <string>
#include <vector>

namespace {

using edit_test::EditWnd;
using edit_test::RepaintCounter;
using edit_test::TakeLineChangeCommands;

// The lines of a window whose text or gutter is not waiting to be
// repainted.
std::vector<int> LinesNotPending(HWND hWnd, int first, int last, int gutterWidth, int lineHeight)
{
    HRGN pending = ::CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(hWnd, pending, FALSE);
    std::vector<int> missing;
    for (int line = first; line <= last; ++line) {
        const int y = line * lineHeight + lineHeight / 2;
        if (!::PtInRegion(pending, gutterWidth + 3, y) || !::PtInRegion(pending, gutterWidth / 2, y))
            missing.push_back(line);
    }
    ::DeleteObject(pending);
    return missing;
}

class ModelHistoryTest : public edit_test::FindReplaceWindowTest
{
protected:
    // Lines "int vN = needle + N;" after three lines without a match.
    static std::string Numbered(int nMatches)
    {
        std::string text = "// top\n// of\n// text\n";
        for (int i = 0; i < nMatches; ++i)
            text += "int v" + std::to_string(i) + " = needle + " + std::to_string(i) + ";\n";
        return text;
    }

    // One step of nLines edits, one on each line from line 3 down.
    void EditLinesInOneStep(int nLines)
    {
        KRXEditGroupScope group(&model);
        for (int line = 3; line < 3 + nLines; ++line)
            model.InsertTextAt(line, 0, "x");
    }

    // Whole repaints and line-change commands of one model Undo and one
    // model Redo.
    std::vector<int> CountUndoAndRedo()
    {
        RepaintCounter counter;
        model.AddObserver(&counter);
        std::vector<int> counts;
        for (bool undo : {true, false}) {
            counter.wholeRepaints = 0;
            EXPECT_NE(nullptr, undo ? model.Undo() : model.Redo());
            counts.push_back(counter.wholeRepaints);
            counts.push_back(TakeLineChangeCommands());
        }
        model.RemoveObserver(&counter);
        return counts;
    }
};

// A Replace All undone and redone on the model: as the Edit commands do,
// one whole repaint and the caret placed where the view scrolled and again
// after it, for few matches as for many.
TEST_F(ModelHistoryTest, UndoingAReplaceAllRepaintsOnceWhateverTheMatches)
{
    EditWnd& window = Open(400, 12 * LineHeight());
    GiveFocus(window);
    std::vector<std::vector<int>> counts;
    for (int matches : {30, 120}) {
        SetText(Numbered(matches));
        window.GetController()->SetCaretPosition(0, 0, FALSE);
        krx::test::PumpPending();
        _KRX_FIND_REPLACE_STATE* state = KRXEditGetFindReplaceState();
        state->m_strFind = "needle";
        state->m_strReplace = "haystack_item";
        state->m_bFindOnly = FALSE;
        state->m_bRegExp = FALSE;
        state->m_bInSelection = FALSE;
        state->m_bDown = TRUE;
        {
            krx::test::MessageBoxScript boxes({IDOK});
            ASSERT_TRUE(window.GetController()->ReplaceAll(state));
        }
        TakeLineChangeCommands();
        counts.push_back(CountUndoAndRedo());
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_EQ(std::vector<int>({1, 2, 1, 2}), counts[1]);
    // The redo's last edit replaced the last match.
    EXPECT_EQ(KRXEditLineCol(3 + 119, (int)std::string("int v119 = haystack_item").size()), Caret(window));
}

// Any step of many edits, undone and redone on the model by a host with two
// views attached: each view repaints once and places its caret once,
// however many edits the step holds, and the focused view's caret ends
// where the last edit put it.
TEST_F(ModelHistoryTest, AStepOfManyEditsRepaintsOnceInEveryView)
{
    EditWnd& focused = Open(400, 12 * LineHeight());
    EditWnd& other = Open(400, 12 * LineHeight());
    GiveFocus(focused);
    TakeFocus(other);
    std::vector<std::vector<int>> counts;
    for (int lines : {30, 120}) {
        SetText(Numbered(lines));
        focused.GetController()->SetCaretPosition(0, 0, FALSE);
        krx::test::PumpPending();
        EditLinesInOneStep(lines);
        krx::test::PumpPending();
        TakeLineChangeCommands();
        counts.push_back(CountUndoAndRedo());
        // The undo's last edit took back the edit on line 3; the redo's
        // last edit made the one on the last line edited.
        EXPECT_EQ(KRXEditLineCol(3 + lines - 1, 1), Caret(focused));
    }
    EXPECT_EQ(counts[0], counts[1]);
}

// After an undo and a redo called on the model, every changed line in view
// waits to be repainted, text and gutter, in a view with the focus and in
// one without it.
TEST_F(ModelHistoryTest, EveryChangedLineInViewIsRepainted)
{
    EditWnd& focused = Open(400, 12 * LineHeight());
    EditWnd& other = Open(400, 12 * LineHeight());
    GiveFocus(focused);
    TakeFocus(other);
    SetText(Numbered(20));
    for (EditWnd* window : {&focused, &other})
        window->GetController()->SetCaretPosition(0, 0, FALSE);
    EditLinesInOneStep(6);
    for (bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo" : "redo");
        krx::test::PumpPending();
        for (EditWnd* window : {&focused, &other})
            ::ValidateRect(window->m_hWnd, nullptr);
        ASSERT_NE(nullptr, undo ? model.Undo() : model.Redo());
        for (EditWnd* window : {&focused, &other})
            EXPECT_EQ(std::vector<int>(), LinesNotPending(window->m_hWnd, 3, 8, window->GetController()->GetGutterWidth(),
                                                          LineHeight()))
                << (window == &focused ? "with the focus" : "without it");
    }
}

} // namespace
