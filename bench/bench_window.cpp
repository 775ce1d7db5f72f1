#include "bench_window.h"

#include "KRXEdit.h"
#include "KRXEditLangConfigIni.h"
#include "KRXEditLangConfigManager.h"
#include "KRXEditView.h"

#include <objbase.h>

#include <cstdio>

namespace {

KRXEdit* g_pModel = NULL;

class BenchView : public KRXEditView
{
    DECLARE_DYNCREATE(BenchView)

public:
    KRXEdit* GetEdit() override { return g_pModel; }
};

IMPLEMENT_DYNCREATE(BenchView, KRXEditView)

class BenchDoc : public CDocument
{
};

} // namespace

namespace krx::bench {

void RegisterLanguageC()
{
    KRXEditLangConfigRegister("C", new KRXEditLangConfigIniReader(".\\Samples\\LangConfigs\\DevStudio.ini"), NULL);
}

int RunInEditorWindow(const std::function<bool(EditorWindow&, KRXEdit&)>& measure)
{
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_SHOWNORMAL);
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    RegisterLanguageC();
    bool met = false;
    {
        KRXEdit model;
        model.InitNewWithLanguage("C");
        EditorWindow window;
        if (!window.Create(&model)) {
            std::printf("the editor window cannot be created\n");
            CoUninitialize();
            return 1;
        }
        met = measure(window, model);
    }
    CoUninitialize();
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}

BOOL EditorWindow::Create(KRXEdit* pModel)
{
    g_pModel = pModel;
    m_pDoc = new BenchDoc;
    m_pDoc->m_bAutoDelete = FALSE;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(BenchView);
    context.m_pCurrentDoc = m_pDoc;
    CFrameWnd* frame = new CFrameWnd;
    if (!frame->Create(NULL, "Editor", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), NULL, NULL, 0, &context))
        return FALSE;
    m_pFrame = frame;
    m_pFrame->InitialUpdateFrame(m_pDoc, TRUE);
    m_pView = m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    m_pFrame->SetActiveView(static_cast<CView*>(m_pView));
    m_pView->SetFocus();
    PumpUntilPainted();
    if (GetFocus() != m_pView->m_hWnd)
        std::printf("note: the editor window did not get the focus\n");
    return TRUE;
}

EditorWindow::~EditorWindow()
{
    if (m_pFrame)
        m_pFrame->DestroyWindow();
    delete m_pDoc;
}

KRXEditController* EditorWindow::Controller() const
{
    return static_cast<KRXEditView*>(m_pView)->GetController();
}

void EditorWindow::PumpUntilPainted()
{
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            *AfxGetCurrentMessage() = msg;
            if (!AfxPreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        if (!GetUpdateRect(m_pView->m_hWnd, NULL, FALSE))
            return;
        m_pView->UpdateWindow();
    }
}

} // namespace krx::bench
