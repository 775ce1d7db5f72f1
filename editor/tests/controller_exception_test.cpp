// An exception thrown in the middle of an operation that holds caret updates
// back or takes the caret away (here from an observer of the model, as
// running out of memory on a huge paste would) reaches the message loop,
// which reports it. The view must go on afterwards: the lines an edit
// changes are repainted and the caret is placed where it stands.
#include "controller_input.h"

#include <KRXEditMsg.h>
#include <classlib_testkit.h>
#include <editor_resource.h>

#include <functional>

namespace edit_test {
namespace {

// Throws the class library's memory exception at the next edit command it
// is told of, once.
class ThrowingObserver : public skarven::foundation::IObserver
{
public:
    bool QueryGuid(const GUID&, void** out) override
    {
        *out = nullptr;
        return false;
    }
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    void OnUpdate(skarven::foundation::ISubject*, skarven::foundation::IMessage* pMessage) override
    {
        if (armed && pMessage && pMessage->GetTypeID() == EDITMSG_COMMAND) {
            armed = false;
            ++thrown;
            AfxThrowMemoryException();
        }
    }

    bool armed = false;
    int thrown = 0;
};

struct Operation
{
    const char* name;
    // Brings the view to where the operation starts.
    std::function<void(EditWnd&)> prepare;
    std::function<void(EditWnd&)> run;
};

class ExceptionTest : public InputTest
{
protected:
    void SelectTwoLines(EditWnd& window)
    {
        PlaceCaret(window, 0, 0);
        PressKey(window, VK_DOWN, {VK_SHIFT});
        PressKey(window, VK_DOWN, {VK_SHIFT});
    }
    void SelectTwoCharacters(EditWnd& window)
    {
        PlaceCaret(window, 1, 1);
        PressKey(window, VK_RIGHT, {VK_SHIFT});
        PressKey(window, VK_RIGHT, {VK_SHIFT});
    }
    void TypeAndUndo(EditWnd& window)
    {
        PlaceCaret(window, 1, 2);
        Type(window, "yy");
        Command(window, ID_EDIT_UNDO);
    }
};

TEST_F(ExceptionTest, ViewRepaintsAndPlacesItsCaretAfterAnOperationThrew)
{
    const Operation operations[] = {
        {"typing over a selection", [this](EditWnd& w) { SelectTwoCharacters(w); },
         [this](EditWnd& w) { Type(w, "x"); }},
        {"typing in overwrite mode",
         [this](EditWnd& w) {
             PlaceCaret(w, 1, 1);
             PressKey(w, VK_INSERT);
         },
         [this](EditWnd& w) { Type(w, "x"); }},
        {"Enter over a selection", [this](EditWnd& w) { SelectTwoCharacters(w); },
         [this](EditWnd& w) { PressKey(w, VK_RETURN); }},
        {"Tab over lines", [this](EditWnd& w) { SelectTwoLines(w); },
         [this](EditWnd& w) { PressKey(w, VK_TAB); }},
        {"Shift+Tab over lines", [this](EditWnd& w) { SelectTwoLines(w); },
         [this](EditWnd& w) { PressKey(w, VK_TAB, {VK_SHIFT}); }},
        {"Undo",
         [this](EditWnd& w) {
             PlaceCaret(w, 1, 2);
             Type(w, "yy");
         },
         [this](EditWnd& w) { Command(w, ID_EDIT_UNDO); }},
        {"Redo", [this](EditWnd& w) { TypeAndUndo(w); }, [this](EditWnd& w) { Command(w, ID_EDIT_REDO); }},
    };
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        SetText("\tfirst line\n\tsecond line\nthird line\n");
        model.SetOverwrite(FALSE);
        EditWnd& window = OpenFocused();
        operation.prepare(window);
        ThrowingObserver thrower;
        model.AddObserver(&thrower);
        {
            krx::test::MessageBoxScript boxes({IDOK});
            thrower.armed = true;
            operation.run(window);
            EXPECT_EQ(1, thrower.thrown);
            EXPECT_EQ(1u, boxes.Shown().size()) << "the message loop reports the exception";
        }
        model.SetOverwrite(FALSE);
        // Nothing holds caret updates back any more: a suspension of its
        // own is the last to end.
        Controller(window)->SuspendCaretUpdates(FALSE);
        EXPECT_TRUE(Controller(window)->SuspendCaretUpdates(TRUE));
        // The next edit is repainted and the caret follows it (the
        // character sent as the loop would dispatch it, so that no paint
        // runs before the pending region is read).
        PressKey(window, VK_END, {VK_CONTROL});
        ::ValidateRect(window.m_hWnd, nullptr);
        window.SendMessage(WM_CHAR, 'z', 1);
        const int last = model.GetLastLine();
        ASSERT_EQ(KRXEditLineCol(last, 1), Caret(window));
        const CPoint cell = PointAt(window, last, 1);
        EXPECT_EQ(cell.x - 2, CaretPos().x);
        EXPECT_EQ(cell.y - LineHeight() / 2, CaretPos().y);
        HRGN pending = ::CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(window.m_hWnd, pending, FALSE);
        EXPECT_TRUE(::PtInRegion(pending, cell.x, cell.y)) << "the typed line waits to be repainted";
        ::DeleteObject(pending);
        model.RemoveObserver(&thrower);
        // The window goes with its caret, so that the next one's caret is
        // placed by its own view alone.
        TakeFocus(window);
        windows.pop_back();
    }
}

} // namespace
} // namespace edit_test
