// Several documents at once, each in a window of its own: the editor in a
// multiple-document program. The document and the view are Horvane's (see
// the Single Document Interface demo), unchanged: each document owns its
// text model and each child window shows it in the editor's view. Only the
// application and the frames differ from a single-document program.
#include "SdiDoc.h"
#include "SdiView.h"
#include "resource.h"  // IDR_MAINFRAME, IDR_TEXTTYPE

#include <KRXEditLangConfigFactory.h>
#include <KRXEditLangConfigManager.h>
#include <KRXEditLangConfigReg.h>
#include <afxwin.h>

class CMdiApp : public CWinApp
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

    DECLARE_MESSAGE_MAP()
};

class CMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNAMIC(CMainFrame)
};

class CChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CChildFrame)
};

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CMdiApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CMdiApp theApp;

BOOL CMdiApp::InitInstance()
{
    SetRegistryKey("Lumivex Edit Demos");
    LoadStdProfileSettings(4);

    // Every document's model takes the language "C" from the manager: the
    // INI file first, then what the user changed, kept in the registry.
    KRXEditLangConfig::Reader* reader = KRXEditCreateIniRegReader(".\\Samples\\LangConfigs\\DevStudio.ini", "C");
    KRXEditLangConfig::Writer* writer = new KRXEditLangConfigRegWriter("C");
    KRXEditLangConfigRegister("C", reader, writer);
    if (reader != nullptr)
        reader->Release();
    writer->Release();

    AddDocTemplate(new CMultiDocTemplate(IDR_TEXTTYPE, RUNTIME_CLASS(CSdiDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CSdiView)));
    CMainFrame* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME)) {
        delete pMainFrame;
        return FALSE;
    }
    m_pMainWnd = pMainFrame;

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    return TRUE;
}

int CMdiApp::ExitInstance()
{
    // The user's colours and font go back to the registry.
    KRXEditLangConfigWrite(nullptr);
    return CWinApp::ExitInstance();
}
