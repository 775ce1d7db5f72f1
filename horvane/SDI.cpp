/*
 * Start-up prepares OLE, the registry settings and the language "C", adds the document template,
 * then lets the command line open a file or an empty document. At exit the language configurations
 * are written before the class library shuts down.
 */
#include "SDI.h"

#include "MainFrm.h"
#include "SdiDoc.h"
#include "SdiView.h"
#include "horvane_resource.h"

#include <KRXEditLangConfigFactory.h>
#include <KRXEditLangConfigManager.h>
#include <KRXEditLangConfigReg.h>
#include <VisualStyle.h>
#include <afxole.h>

BEGIN_MESSAGE_MAP(CSdiApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CSdiApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CSdiApp::CSdiApp()
{
}

BOOL CSdiApp::InitInstance()
{
    // The program works without OLE; only dropping text onto it needs it.
    AfxOleInit();
    AfxEnableControlContainer();
    // Comes before the settings are loaded, so that they are read from the registry and not from
    // an INI file.
    SetRegistryKey("Lumivex Edit Demos");
    LoadStdProfileSettings(4);

    // "C" as the file has it, overridden by what the user chose before.
    KRXEditLangConfig::Reader* reader = KRXEditCreateIniRegReader(".\\Samples\\LangConfigs\\DevStudio.ini", "C");
    KRXEditLangConfig::Writer* writer = new KRXEditLangConfigRegWriter("C");
    KRXEditLangConfigRegister("C", reader, writer);
    // The reader may be null and the language is registered all the same; the references held here
    // are then given up.
    if (reader != nullptr)
        reader->Release();
    writer->Release();

    skarven::foundation::KRXVisualStyle::Select(3);

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CSdiDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CSdiView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    // m_pMainWnd was set while the shell command built the frame from the template.
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

int CSdiApp::ExitInstance()
{
    KRXEditLangConfigWrite(nullptr);
    return CWinApp::ExitInstance();
}

void CSdiApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
}
