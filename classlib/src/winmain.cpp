// Start and end of a program built on the application object.
#include "afxwin.h"
#include "afx_cmnctrls.h"
#include "afx_ole.h"

// Hands the start parameters to the application object, which must exist before this runs; without
// one the start fails. The unnamed second parameter is ignored.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    AfxSetInstanceHandle(hInstance);
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    pApp->m_nThreadID = ::GetCurrentThreadId();
    // This is a pseudo handle: it means whichever thread uses it, so another thread cannot reach
    // this one through it.
    pApp->m_hThread = ::GetCurrentThread();
    pApp->SetCurrentHandles();
    return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    // Stays the exit code when a caught exception cuts the run short.
    int nReturnCode = -1;
    // Exceptions outside message handlers would otherwise end the program
    // without a word.
    try {
        if (!pApp->InitInstance()) {
            // InitInstance can fail after it has made the main window, which must go before
            // ExitInstance runs.
            if (pApp->m_pMainWnd != nullptr)
                pApp->m_pMainWnd->DestroyWindow();
            nReturnCode = pApp->ExitInstance();
        } else {
            nReturnCode = pApp->Run();
        }
    } catch (CException* e) {
        e->ReportError(MB_ICONSTOP, AFX_IDP_INTERNAL_FAILURE);
        e->Delete();
    }
    // Reached after a normal end and after a caught CException alike.
    AfxOleTerm();
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CImageList::DeleteTempMap();
    return nReturnCode;
}
