// The single-document sample: one text file at a time in the editor's
// view, with menus, a toolbar and a line/column status pane, and the
// language configuration kept in the registry.
#pragma once

#include <afxwin.h>

class CSdiApp : public CWinApp
{
public:
    CSdiApp();

    // Settings, the language "C" and the drawing style, the document
    // template, then the command line; FALSE when that fails.
    BOOL InitInstance() override;
    // Writes the language configurations back, then the class library's exit.
    int ExitInstance() override;

protected:
    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
};
