#pragma once
// Helpers for tests of window code: a message loop that runs until a
// condition holds, and scripted answers to the class library's message boxes.
#include "afxwin.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace krx::test {

// Runs the thread's messages as the application's loop does (with
// PreTranslateMessage and idle processing) until done() is true, WM_QUIT
// arrives or timeoutMs passes. Answers done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// Handles the messages already queued and the idle work, then returns.
void PumpPending();

// Whether a menu item or toolbar button for command nID, updated through
// pTarget (a frame, usually), would be enabled now: a command nobody
// handles is disabled, as the class library's frames show it.
BOOL IsCommandEnabled(CCmdTarget* pTarget, UINT nID);

// What the clipboard holds as CF_TEXT ("" without text, "<not opened>"
// when another process holds it open).
std::string ClipboardText();

// Answers the class library's message boxes with the given buttons, in
// order, and records every box shown. A box beyond the answers, and answers
// left over at the end, fail the test. Restores the previous answerer.
class MessageBoxScript {
public:
    struct Box {
        std::string text;
        std::string caption;
        UINT type;
    };

    explicit MessageBoxScript(std::vector<int> answers = {});
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    const std::vector<Box>& Shown() const { return m_shown; }

private:
    std::vector<int> m_answers;
    size_t m_next = 0;
    std::vector<Box> m_shown;
    AfxMessageBoxHook m_previous;
};

// Answers the class library's common dialogs (file, font, colour, print)
// in order instead of showing them, and records the class of each one
// shown. A dialog beyond the answers, and answers left over at the end,
// fail the test. Restores the previous answerer.
class CommonDialogScript {
public:
    using Answer = std::function<INT_PTR(CCommonDialog* pDialog)>;

    explicit CommonDialogScript(std::vector<Answer> answers = {});
    ~CommonDialogScript();
    CommonDialogScript(const CommonDialogScript&) = delete;
    CommonDialogScript& operator=(const CommonDialogScript&) = delete;

    // The run-time class names of the dialogs shown, in order.
    const std::vector<std::string>& Shown() const { return m_shown; }

private:
    std::vector<Answer> m_answers;
    size_t m_next = 0;
    std::vector<std::string> m_shown;
    AfxCommonDialogHook m_previous;
};

// Cancel, as a user closing the dialog.
CommonDialogScript::Answer CancelDialog();
// A file dialog on which the user chose path.
CommonDialogScript::Answer ChooseFile(const std::string& path);
// The print or printer-setup dialog on which the user pressed OK with the
// system's default printer; with fromPage > 0 the print dialog's page range
// fromPage to toPage was chosen. Cancel when there is no printer.
CommonDialogScript::Answer AcceptPrintDialog(WORD fromPage = 0, WORD toPage = 0);

// Records the flags of the print dialog as the program prepared it, then
// answers as answer does.
CommonDialogScript::Answer RecordPrintDialogFlags(DWORD* pFlags, CommonDialogScript::Answer answer);

// The user's hand on a frame's print-preview bar: Next Page pressed until
// the bar greys it (at most limit times), answering the presses made; and
// Close.
int PageThroughPreview(CFrameWnd* pFrame, int limit = 100);
void ClosePreview(CFrameWnd* pFrame);

// The user tries File > Print and Print Preview on a frame while the system
// has no printer: each asks for one in the print dialog, which the user
// cancels; the preview then reports that it could not start.
void PrintAndPreviewWithoutAPrinter(CFrameWnd* pFrame);

// A cursor resource by its number, and its hot spot.
struct CursorResource {
    UINT id;
    POINT hotSpot;
};
// Whether each cursor loads from the running executable by its number, as a
// host program loads it with LoadCursor, with its hot spot.
::testing::AssertionResult HoldsCursors(std::initializer_list<CursorResource> cursors);

// The answer a test process gives to a box nobody expected: the button that
// changes nothing (Cancel, No, or OK when it is the only one).
int CautiousAnswer(UINT nType);

} // namespace krx::test
