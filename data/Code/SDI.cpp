// Horvane: a single-document program whose document owns the text model.
#include "SDI.h"

BOOL CSdiApp::InitInstance()
{
    SetRegistryKey("Lumivex Edit Demos");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CSdiDoc),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CSdiView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // ProcessShellCommand creates the document through the template, and with it the frame that
    // m_pMainWnd points to below, so the template has to be registered before this call.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    return TRUE;
}

KRXEdit* CSdiView::GetEdit()
{
    return &GetDocument()->m_edit;
}
