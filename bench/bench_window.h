#pragma once
// What the editor benchmarks share: the process started as a program starts
// it, an editor view over a text model in a frame window as the
// single-document program shows it, texts handed to the model through a
// file as Open reads them, and the find state the dialog leaves.
#include <afxwin.h>

#include <functional>
#include <string>

class KRXEdit;
class KRXEditController;
struct _KRX_FIND_REPLACE_STATE;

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
    // A key pressed, with Ctrl held when bCtrl, posted to the view as the
    // user's keyboard does, and everything it leads to, painting included.
    void PressKey(UINT vk, bool bCtrl);

private:
    CFrameWnd* m_pFrame = NULL;
    CDocument* m_pDoc = NULL;
    CWnd* m_pView = NULL;
};

// Starts the process as the programs do: the class library, the thread's
// apartment (the find state asks for the regular-expression object there)
// and the language "C" registered with the configuration manager from
// DevStudio.ini below the working folder. StopEditorProcess ends the
// apartment.
void StartEditorProcess();
void StopEditorProcess();

// Runs a benchmark in a started process with an empty model in C shown in an
// editor window. measure answers whether every target was met, which is
// printed last. The result is the exit code.
int RunInEditorWindow(const std::function<bool(EditorWindow&, KRXEdit&)>& measure);

// A text written to a file in the working folder for as long as the object
// lives, for the model to open.
class TextFile
{
public:
    TextFile(const char* path, const std::string& text);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Whether the whole text was written; when not, says so on the output.
    explicit operator bool() const { return m_written; }
    const char* Path() const { return m_path.c_str(); }

private:
    std::string m_path;
    bool m_written;
};

// The find and replace state as the dialog leaves it for a search of the
// whole text downward, without the whole-word test.
_KRX_FIND_REPLACE_STATE* SetFindState(const char* find, const char* replace, BOOL bMatchCase, BOOL bRegExp);

} // namespace krx::bench
