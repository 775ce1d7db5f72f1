#include "PenboxApp.h"

#include "PenboxDlg.h"

#include <KRXEditLangConfigFactory.h>
#include <KRXEditLangConfigManager.h>
#include <KRXEditLangConfigReg.h>
#include <VisualStyle.h>
#include <afxole.h>

BEGIN_MESSAGE_MAP(CPenboxApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CPenboxApp::CPenboxApp()
{
}

BOOL CPenboxApp::InitInstance()
{
    // The program works without OLE; only dropping text onto it needs it.
    AfxOleInit();
    AfxEnableControlContainer();
    SetRegistryKey("Lumivex Edit Demos");
    LoadStdProfileSettings(4);

    // "C" as the file has it, overridden by what the user chose before.
    KRXEditLangConfig::Reader* reader = KRXEditCreateIniRegReader(".\\Samples\\LangConfigs\\DevStudio.ini", "C");
    KRXEditLangConfig::Writer* writer = new KRXEditLangConfigRegWriter("C");
    KRXEditLangConfigRegister("C", reader, writer);
    if (reader != nullptr)
        reader->Release();
    writer->Release();

    skarven::foundation::KRXVisualStyle::Select(3);

    CPenboxDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int CPenboxApp::ExitInstance()
{
    KRXEditLangConfigWrite(nullptr);
    return CWinApp::ExitInstance();
}
