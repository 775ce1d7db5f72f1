// The dialog sample: a program whose main window is a modal dialog holding
// the editor as a control. It ends when the dialog closes.
#pragma once

#include <afxwin.h>

class CPenboxApp : public CWinApp
{
public:
    CPenboxApp();

    // Settings, the language "C" and the drawing style, then the dialog;
    // FALSE, so that the program ends with it.
    BOOL InitInstance() override;
    // Writes the language configurations back, then the class library's exit.
    int ExitInstance() override;

    DECLARE_MESSAGE_MAP()
};
