#pragma once
// An editor view over a text model in a frame window, as the single-document
// program shows it, for benchmarks that drive the editor as its user does.
#include <afxwin.h>

#include <functional>

class KRXEdit;
class KRXEditController;

namespace krx::bench {

class EditorWindow
{
public:
    // Shows the model in a new frame with the focus on the view. FALSE when
    // the window cannot be created.
    BOOL Create(KRXEdit* pModel);
    ~EditorWindow();

    CWnd* View() const { return m_pView; }
    KRXEditController* Controller() const;

    // Runs the messages as the program's loop does, with the editor's key
    // translation, until the queue is empty and nothing is left to paint.
    void PumpUntilPainted();

private:
    CFrameWnd* m_pFrame = NULL;
    CDocument* m_pDoc = NULL;
    CWnd* m_pView = NULL;
};

// Registers the language "C" with the configuration manager as the programs
// do: DevStudio.ini below the working folder.
void RegisterLanguageC();

// Runs a benchmark of the find and replace commands as a program runs them:
// the class library and the thread's apartment started (the find state asks
// for the regular-expression object there), the language "C" registered, an
// empty model in C shown in an editor window. measure answers whether every
// target was met, which is printed last. The result is the exit code.
int RunInEditorWindow(const std::function<bool(EditorWindow&, KRXEdit&)>& measure);

} // namespace krx::bench
