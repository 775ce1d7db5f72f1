// Runs the dialog sample inside the test process as the program runs it,
// and lets a test act as its user while the dialog is up.
#pragma once

#include <PenboxApp.h>
#include <PenboxDlg.h>

#include <test_files.h>

#include <functional>
#include <string>

namespace penbox_test {

// Runs fn once the thread's message loop (a modal one included) next
// takes its messages.
void Later(std::function<void()> fn);

// Runs the program's start-up, which shows the dialog modally; body acts
// on the dialog while it is up. Answers whether the dialog closed by
// itself; one that stays open after body is closed by the test.
bool RunPenbox(CPenboxApp& app, const std::function<void(CPenboxDlg&)>& body);

// A key pressed and released on the window, as the keyboard posts it,
// and the messages that follow handled.
void PressKey(HWND hWnd, UINT vk);
// What a button sends its dialog when it is clicked.
void Click(CWnd& dialog, int nID);

std::string WindowText(HWND hWnd);
// The top-level window of this thread with the caption, or null.
HWND FindThreadWindow(const char* pszCaption);
using krx::test::ReadFile;
using krx::test::WriteFile;
using krx::test::FullPath;

} // namespace penbox_test
