/*
 * Hosts a text model in a live MFC frame window so that benchmarks can time keystrokes together
 * with the repaint they cause. RunInEditorWindow starts the process, has EditorWindow build the
 * frame, document and view, and passes window and model to the caller's measure function. The
 * framework creates the view from its runtime class, so the view finds its model through a
 * file-level pointer that Create sets beforehand.
 */
#include "bench_window.h"

#include "KRXEdit.h"
#include "KRXEditFindReplaceState.h"
#include "KRXEditLangConfigIni.h"
#include "KRXEditLangConfigManager.h"
#include "KRXEditView.h"

#include "bench_text.h"

#include <objbase.h>

#include <cstdio>
#include <cstring>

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

void StartEditorProcess()
{
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_SHOWNORMAL);
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    KRXEditLangConfigRegister("C", new KRXEditLangConfigIniReader(".\\Samples\\LangConfigs\\DevStudio.ini"), NULL);
}

void StopEditorProcess()
{
    CoUninitialize();
}

int RunInEditorWindow(const std::function<bool(EditorWindow&, KRXEdit&)>& measure)
{
    StartEditorProcess();
    bool met = false;
    bool created = false;
    {
        // The block destroys the window before the model its view uses, and both before
        // CoUninitialize ends the apartment.
        KRXEdit model;
        model.InitNewWithLanguage("C");
        EditorWindow window;
        created = window.Create(&model);
        if (created)
            met = measure(window, model);
    }
    StopEditorProcess();
    if (!created) {
        std::printf("the editor window cannot be created\n");
        return 1;
    }
    // Missed targets still give exit code 0; only a window that cannot be created gives 1.
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}

TextFile::TextFile(const char* path, const std::string& text) : m_path(path), m_written(WriteWhole(path, text))
{
    if (!m_written)
        std::printf("%s cannot be written\n", path);
}

TextFile::~TextFile()
{
    DeleteFileA(m_path.c_str());
}

_KRX_FIND_REPLACE_STATE* SetFindState(const char* find, const char* replace, BOOL bMatchCase, BOOL bRegExp)
{
    _KRX_FIND_REPLACE_STATE* state = KRXEditGetFindReplaceState();
    state->m_strFind = find;
    state->m_strReplace = replace;
    state->m_bFindOnly = FALSE;
    state->m_bDown = TRUE;
    state->m_bMatchCase = bMatchCase;
    state->m_bWholeWord = FALSE;
    state->m_bInSelection = FALSE;
    state->m_bRegExp = bRegExp;
    return state;
}

BOOL EditorWindow::Create(KRXEdit* pModel)
{
    g_pModel = pModel;
    m_pDoc = new BenchDoc;
    // Otherwise the document would delete itself when its last view closes, and the destructor
    // would delete it again.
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
    // Destroying the frame also frees its C++ object and closes the view, which detaches itself
    // from the document, so the document must go last.
    if (m_pFrame)
        m_pFrame->DestroyWindow();
    delete m_pDoc;
}

KRXEditController* EditorWindow::Controller() const
{
    return static_cast<KRXEditView*>(m_pView)->GetController();
}

void EditorWindow::PressKey(UINT vk, bool bCtrl)
{
    BYTE saved[256], state[256];
    GetKeyboardState(saved);
    std::memcpy(state, saved, sizeof state);
    if (bCtrl)
        state[VK_CONTROL] |= 0x80;
    // Posted messages leave the thread's key table alone, so Ctrl is set down here (high bit 0x80)
    // and must stay so until the pump has handled the key.
    SetKeyboardState(state);
    m_pView->PostMessage(WM_KEYDOWN, vk, 1);
    m_pView->PostMessage(WM_KEYUP, vk, 0xC0000001);
    PumpUntilPainted();
    SetKeyboardState(saved);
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
        // Painting may post new messages, so the queue is drained again after each UpdateWindow
        // until no update region remains.
        if (!GetUpdateRect(m_pView->m_hWnd, NULL, FALSE))
            return;
        m_pView->UpdateWindow();
    }
}

} // namespace krx::bench
