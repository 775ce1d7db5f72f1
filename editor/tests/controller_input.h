// What a user's hands produce, for the controller's input tests: typed
// characters, clicks and drags at text positions, and reading back the
// selection and the undo history.
#pragma once

#include "edit_window.h"

#include <string>

namespace edit_test {

class InputTest : public EditWindowTest
{
protected:
    // Opens a window over the model and gives it the focus.
    EditWnd& OpenFocused(int width = 400, int height = 200);

    // Posts one WM_CHAR per byte and runs the message loop.
    void Type(EditWnd& window, const std::string& bytes);
    // The client point in the middle of the cell before the column (its
    // left half, so that it maps to the column itself).
    CPoint PointAt(EditWnd& window, int line, int column);
    // A press and release at a client point with the mouse flags given.
    void Click(EditWnd& window, CPoint point, UINT flags = 0);
    void Press(EditWnd& window, CPoint point, UINT flags = 0);
    void MoveTo(EditWnd& window, CPoint point, UINT flags = MK_LBUTTON);
    void Release(EditWnd& window, CPoint point);

    KRXEditController* Controller(EditWnd& window) { return window.GetController(); }
    // The selection as the painting code sees it (normalised, virtual
    // columns cut back); an empty range when none is shown.
    KRXEditLineColPair Selection(EditWnd& window);
    bool HasSelection(EditWnd& window) { return Controller(window)->CanReplaceInSelection() != FALSE; }
    // Undoes once; false when there was nothing to undo.
    bool Undo(EditWnd& window);
    int UndoSteps();
    // Puts the caret at a position as a click there would.
    void PlaceCaret(EditWnd& window, int line, int column);
    // The tab size and options of the language the model shows.
    IKRXEditLangConfig* Config() { return model.GetLangConfig(); }
};

// Text with "\n" line breaks, as the fixture's SetText takes it.
std::string Lf(const std::string& crlf);

// What a program that copies text puts on the clipboard: the bytes as
// CF_TEXT, followed by a zero byte unless unterminated, and with column the
// column-block format too.
void PutOnClipboard(const std::string& bytes, bool column, bool terminated = true);
// A block of global memory holding the bytes and, when terminated, a zero
// byte after them.
HGLOBAL NewTextBlock(const std::string& bytes, bool terminated = true);

} // namespace edit_test
