/*
 * Starts the demo browser: OLE first, then the document template and the language configuration,
 * and last the command line, which opens the first document and its main window. If OLE or the
 * command line fails, InitInstance returns FALSE and the program ends before its message loop.
 */
#include "ExhibraApp.h"

#include "CodeView.h"
#include "DemoDoc.h"
#include "KRXEditLangConfigFactory.h"
#include "KRXEditLangConfigManager.h"
#include "KRXEditLangConfigReg.h"
#include "MainFrm.h"
#include "MainView.h"
#include "exhibra_resource.h"

#include <afxdisp.h>

BEGIN_MESSAGE_MAP(CExhibraApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CExhibraApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
END_MESSAGE_MAP()

// No name of its own: the class library takes it from the title string "Exhibra".
CExhibraApp::CExhibraApp() : CWinApp(nullptr), m_dwMainThreadId(0) {}

BOOL CExhibraApp::InitInstance()
{
    if (!AfxOleInit()) {
        AfxMessageBox("OLE Initialization Failed", MB_OK);
        return FALSE;
    }
    AfxEnableControlContainer();
    SetRegistryKey("Skarven VQMZ");

    // The application owns the template from here on and deletes it at exit.
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CMainView)));

    // The file's settings, overridden by the registry's where it has them.
    // The demo browser never writes them back.
    KRXEditLangConfig::Reader* pReader = KRXEditCreateIniRegReader(".\\Samples\\LangConfigs\\DevStudio.ini", "C");
    KRXEditLangConfig::Writer* pWriter = new KRXEditLangConfigRegWriter("C");
    // Must precede ProcessShellCommand, since the code view asks for language "C" in its
    // constructor.
    KRXEditLangConfigRegister("C", pReader, pWriter);
    pReader->Release();
    pWriter->Release();

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    // ProcessShellCommand has created the main window by now; before it, m_pMainWnd is null.
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    m_dwMainThreadId = ::GetCurrentThreadId();
    return TRUE;
}

BOOL CExhibraApp::OnIdle(LONG lCount)
{
    // TRUE asks for further idle calls although no work was done on this thread.
    if (::GetCurrentThreadId() != m_dwMainThreadId)
        return TRUE;
    return CWinApp::OnIdle(lCount);
}

void CExhibraApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
