// The demo browser's application: start-up, the language configuration
// "C" and the About box.
#pragma once
#include "afxwin.h"

class CExhibraApp : public CWinApp {
public:
    CExhibraApp();

    BOOL InitInstance() override;
    // Idle work only on the thread that started the program.
    BOOL OnIdle(LONG lCount) override;

    DWORD GetMainThreadId() const { return m_dwMainThreadId; }

    afx_msg void OnAppAbout();

protected:
    DECLARE_MESSAGE_MAP()

    // 0 until InitInstance succeeds.
    DWORD m_dwMainThreadId;
};

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
