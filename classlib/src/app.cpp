// The application object: its identity, names, wait cursor and loop.
#include "afxwin.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {
// The copy is allocated by _strdup, so it has to be released with FreeString, which calls free. A
// null pointer gives null, which the members use to mean "not set".
LPTSTR DuplicateString(LPCTSTR lpsz)
{
    return lpsz != nullptr ? _strdup(lpsz) : nullptr;
}

// Takes the pointer by reference and nulls it, so a second call does no harm: free ignores null.
void FreeString(LPCTSTR& lpsz)
{
    std::free(const_cast<LPTSTR>(lpsz));
    lpsz = nullptr;
}

// The executable's file name without folder and extension.
CString ModuleBaseName()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const char* name = std::strrchr(path, '\\');
    // Without a backslash the whole path is already the name.
    name = name != nullptr ? name + 1 : path;
    CString base(name);
    int dot = base.ReverseFind('.');
    // Cuts at the last dot only: "my.tool.exe" becomes "my.tool". A dot at index 0 is kept,
    // because cutting there would leave an empty name.
    if (dot > 0)
        base = base.Left(dot);
    return base;
}
} // namespace

// Puts the object in the module state as the current application and remembers the one it
// displaces, which the destructor puts back.
CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(DuplicateString(lpszAppName))
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    m_pPreviousApp = pState->m_pCurrentWinApp;
    pState->m_pCurrentWinApp = this;
    // The module state shares this pointer and holds no copy, so it has to be refreshed whenever
    // m_pszAppName is replaced.
    pState->m_lpszCurrentAppName = m_pszAppName;
    m_nThreadID = ::GetCurrentThreadId();
}

CWinApp::~CWinApp()
{
    delete m_pRecentFileList;
    if (m_hDevMode != nullptr)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames != nullptr)
        ::GlobalFree(m_hDevNames);
    POSITION pos = m_templateList.GetHeadPosition();
    // GetNext moves pos on before the template is deleted. The list owns the templates but holds
    // bare pointers, so RemoveAll afterwards only drops the nodes.
    while (pos != nullptr)
        delete static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    m_templateList.RemoveAll();
    FreeString(m_pszAppName);
    FreeString(m_pszExeName);
    FreeString(m_pszRegistryKey);
    FreeString(m_pszProfileName);
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    // Unlinks only if this object is still the current one; a later application stays in place.
    if (pState->m_pCurrentWinApp == this) {
        pState->m_pCurrentWinApp = m_pPreviousApp;
        pState->m_lpszCurrentAppName = m_pPreviousApp != nullptr ? m_pPreviousApp->m_pszAppName : nullptr;
    }
}

// Fills in just the values that are still unset, so it may be called repeatedly. The order
// matters: the executable name is the fallback for the title and the stem of the INI name.
void CWinApp::SetCurrentHandles()
{
    if (m_hInstance == nullptr)
        m_hInstance = AfxGetInstanceHandle();
    if (m_pszExeName == nullptr)
        m_pszExeName = DuplicateString(ModuleBaseName());
    if (m_pszAppName == nullptr) {
        CString title;
        if (title.LoadString(AFX_IDS_APP_TITLE) && !title.IsEmpty())
            m_pszAppName = DuplicateString(title);
        else
            m_pszAppName = DuplicateString(m_pszExeName);
    }
    // The name may have been allocated just above, so the shared pointer is published again.
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_pCurrentWinApp == this)
        pState->m_lpszCurrentAppName = m_pszAppName;
    if (m_pszProfileName == nullptr) {
        CString iniName(m_pszExeName);
        iniName += ".INI";
        m_pszProfileName = DuplicateString(iniName);
    }
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // The application name must exist before it is copied into the profile name below.
    SetCurrentHandles();
    FreeString(m_pszRegistryKey);
    m_pszRegistryKey = DuplicateString(lpszRegistryKey);
    // Under a registry key the profile is the application's subkey.
    FreeString(m_pszProfileName);
    m_pszProfileName = DuplicateString(m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

int CWinApp::ExitInstance()
{
    // Saved before the base class ends the thread's work.
    SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

int CWinApp::Run()
{
    // A program that made no main window has nothing to wait for.
    if (m_pMainWnd == nullptr)
        ::PostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    return CWinThread::OnIdle(lCount);
}

// Counts nested requests: 1 begins, -1 ends, 0 reapplies. Two nested begins give 1 and 2; the
// first end gives 1 and keeps the hourglass, the second gives 0 and restores the old cursor.
void CWinApp::DoWaitCursor(int nCode)
{
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0) {
        HCURSOR hcurPrevious = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
        // Only the outermost begin saves the cursor; a nested one would save the hourglass itself.
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrevious;
    } else {
        // Clamped so that a surplus end cannot make the next begin start below zero.
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore);
    }
}

void CWinApp::OnAppExit()
{
    // Sent as a close request, so the window's own WM_CLOSE handling runs.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnHelp()
{
    // The programs ship no help file: help is whatever the active window
    // answers to a help request.
    if (CWnd* pWnd = CWnd::GetActiveWindow())
        pWnd->SendMessage(WM_COMMANDHELP, 0, 0);
}

CWaitCursor::CWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    // Code 0 leaves the count alone and sets the hourglass again if something else changed the
    // cursor meanwhile.
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(0);
}

CWinApp* AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

CWinThread* AfxGetThread()
{
    return AfxGetApp();
}

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName()
{
    LPCTSTR lpszAppName = AfxGetModuleState()->m_lpszCurrentAppName;
    if (lpszAppName != nullptr)
        return lpszAppName;
    // Static, so the returned pointer stays valid after the call.
    static const CString s_moduleName = ModuleBaseName();
    return s_moduleName;
}

void AfxEnableControlContainer()
{
}
