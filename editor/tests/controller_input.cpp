/*
 * Drives an edit window through window messages and reads back the selection and undo history they
 * leave. Text positions become client points before the mouse messages are sent; typed characters
 * are posted instead, so they take effect only once the message loop is pumped. The clipboard
 * helpers build global memory blocks.
 */
#include "controller_input.h"

#include <classlib_testkit.h>

namespace edit_test {

std::string Lf(const std::string& crlf)
{
    std::string out;
    // Drops every CR, even one without an LF: "a\r\nb" gives "a\nb", and "a\rb" gives "ab".
    for (char c : crlf)
        if (c != '\r')
            out += c;
    return out;
}

HGLOBAL NewTextBlock(const std::string& bytes, bool terminated)
{
    const SIZE_T size = bytes.size() + (terminated ? 1 : 0);
    // A movable block of zero bytes is created discarded and cannot be locked for writing, so
    // empty unterminated text still gets one byte.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    char* p = static_cast<char*>(::GlobalLock(memory));
    memcpy(p, bytes.data(), bytes.size());
    if (terminated)
        p[bytes.size()] = '\0';
    ::GlobalUnlock(memory);
    return memory;
}

void PutOnClipboard(const std::string& bytes, bool column, bool terminated)
{
    // A failure here returns from this helper only; the calling test runs on.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(CF_TEXT, NewTextBlock(bytes, terminated));
    // SetClipboardData hands its block to the system, so the second format needs its own.
    if (column)
        ::SetClipboardData(KRXEditController::s_nColumnSelectFormat, NewTextBlock(bytes, terminated));
    ::CloseClipboard();
}

EditWnd& InputTest::OpenFocused(int width, int height)
{
    EditWnd& window = Open(width, height);
    GiveFocus(window);
    return window;
}

void InputTest::Type(EditWnd& window, const std::string& bytes)
{
    // The BYTE cast stops sign extension: 0x82 arrives as 0x82, not 0xFFFFFF82.
    for (char c : bytes)
        window.PostMessage(WM_CHAR, static_cast<BYTE>(c), 1);
    krx::test::PumpPending();
}

CPoint InputTest::PointAt(EditWnd& window, int line, int column)
{
    KRXEditLineCol position(line, column);
    POINT p;
    Controller(window)->PositionToPoint(&p, &position);
    window.LPtoDPPoints(&p, 1);
    // A little right of the cell's left edge: nearer to it than to the
    // next one.
    return CPoint(p.x + 1, p.y + LineHeight() / 2);
}

void InputTest::Press(EditWnd& window, CPoint point, UINT flags)
{
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(point.x, point.y));
}

void InputTest::MoveTo(EditWnd& window, CPoint point, UINT flags)
{
    window.SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
}

void InputTest::Release(EditWnd& window, CPoint point)
{
    window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

void InputTest::Click(EditWnd& window, CPoint point, UINT flags)
{
    Press(window, point, flags);
    Release(window, point);
    krx::test::PumpPending();
}

KRXEditLineColPair InputTest::Selection(EditWnd& window)
{
    KRXEditLineColPair range;
    if (!Controller(window)->CanReplaceInSelection() || !Controller(window)->GetSelectionRange(&range, FALSE))
        return KRXEditLineColPair();
    return range;
}

bool InputTest::Undo(EditWnd& window)
{
    if (!model.CanUndo())
        return false;
    Command(window, ID_EDIT_UNDO);
    return true;
}

namespace {

// Reads the model's undo history without running it: undoing and redoing
// would move the caret and clear the selection the test looks at next.
struct HistoryReader : skarven::foundation::MvcTransactionModel
{
    static int UndoCount(skarven::foundation::MvcTransactionModel& model)
    {
        // Naming the member through the derived struct passes the access check, yet the pointer
        // has the base's type and so applies to a plain model.
        const auto& history = model.*(&HistoryReader::m_undoStack);
        int count = 0;
        // Null entries are skipped: a stack of step, null, step counts 2.
        for (INT_PTR i = 0; i < history.GetSize(); ++i)
            if (history.GetAt(i))
                ++count;
        return count;
    }
};

} // namespace

int InputTest::UndoSteps()
{
    return HistoryReader::UndoCount(model);
}

void InputTest::PlaceCaret(EditWnd& window, int line, int column)
{
    Click(window, PointAt(window, line, column));
}

} // namespace edit_test
