// A minimal single-document program built on the class library's entry
// point. The tests start it, let it route a few commands and read its log.
#include "afxwin.h"
#include "window_test_rc.h"

#include <cstdio>

namespace {

// Each call appends and closes the file again, so lines stand in call order and pile up over
// several runs; a caller that wants one run's log deletes the file first. A line is dropped
// silently when the file can't be opened.
void Log(LPCTSTR lpszLine)
{
    if (FILE* file = std::fopen("program.log", "a")) {
        std::fprintf(file, "%s\n", lpszLine);
        std::fclose(file);
    }
}

class CProgramDoc : public CDocument {
    DECLARE_DYNCREATE(CProgramDoc)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            ar >> m_text;
        else
            ar << m_text;
    }

protected:
    afx_msg void OnDocumentCommand() { Log("document: " + m_text); }
    DECLARE_MESSAGE_MAP()

private:
    // Filled only by loading. It starts empty, so a run without a file logs "document: " with
    // nothing behind it.
    CString m_text;
};

IMPLEMENT_DYNCREATE(CProgramDoc, CDocument)
BEGIN_MESSAGE_MAP(CProgramDoc, CDocument)
    ON_COMMAND(ID_TEST_DOC, &CProgramDoc::OnDocumentCommand)
END_MESSAGE_MAP()

class CProgramView : public CView {
    DECLARE_DYNCREATE(CProgramView)
public:
    void OnDraw(CDC*) override {}

protected:
    afx_msg void OnViewCommand() { Log("view"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CProgramView, CView)
BEGIN_MESSAGE_MAP(CProgramView, CView)
    ON_COMMAND(ID_TEST_VIEW, &CProgramView::OnViewCommand)
END_MESSAGE_MAP()

class CProgramFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CProgramFrame)
};

IMPLEMENT_DYNCREATE(CProgramFrame, CFrameWnd)

class CProgramApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        // The template must be registered before ProcessShellCommand, which needs it to create the
        // document, frame and view. m_pMainWnd is usable only after that call succeeds.
        AddDocTemplate(new CSingleDocTemplate(IDR_DOCFRAME, RUNTIME_CLASS(CProgramDoc),
                                              RUNTIME_CLASS(CProgramFrame), RUNTIME_CLASS(CProgramView)));
        CCommandLineInfo cmdInfo;
        ParseCommandLine(cmdInfo);
        if (!ProcessShellCommand(cmdInfo))
            return FALSE;
        m_pMainWnd->ShowWindow(SW_SHOW);
        m_pMainWnd->UpdateWindow();
        CString title;
        m_pMainWnd->GetWindowText(title);
        Log("started: " + title);
        return TRUE;
    }

    // Once idle, the "user" runs two commands and quits.
    BOOL OnIdle(LONG lCount) override
    {
        // The count returns to 0 at each new idle period, so the flag is what keeps the commands
        // to one round. Posted messages keep their order: view, document, then exit.
        if (lCount == 0 && !m_bCommandsSent) {
            m_bCommandsSent = TRUE;
            m_pMainWnd->PostMessage(WM_COMMAND, ID_TEST_VIEW);
            m_pMainWnd->PostMessage(WM_COMMAND, ID_TEST_DOC);
            m_pMainWnd->PostMessage(WM_COMMAND, ID_APP_EXIT);
        }
        return CWinApp::OnIdle(lCount);
    }

    int ExitInstance() override
    {
        Log("exit");
        // The offset tells an orderly end from a plain 0: with 0 from the base class the process
        // exits with 7.
        return CWinApp::ExitInstance() + 7;
    }

private:
    BOOL m_bCommandsSent = FALSE;
};

CProgramApp theApp;

} // namespace
