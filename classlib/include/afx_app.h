// The application: the thread's message loop, the application object with
// its profile, documents, recent files and command line, message boxes and
// the program entry point.
#pragma once
#include "afx_wnd.h"
#include "afxcoll.h"

#include <functional>
#include <vector>

class CDocTemplate;
class CDocument;
class CRecentFileList;
class CCommandLineInfo;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;

    CWnd* m_pMainWnd = nullptr;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;

    virtual CWnd* GetMainWnd();
    // FALSE ends the program (ExitInstance still runs).
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: idle processing while the queue is empty, until WM_QUIT.
    virtual int Run();
    // Offers the message to its window and the window's parents up to the main window.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Takes one message (blocking) and dispatches it; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Count 0: command-UI updates; count 1: temporary objects are released.
    // TRUE while more idle work is wanted.
    virtual BOOL OnIdle(LONG lCount);
    // Whether the message starts a new idle period (repeated mouse moves and paints do not).
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // An exception a message handler let through: reported, and the message's result.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);

private:
    POINT m_ptCursorLast = {-1, -1};
    UINT m_nMsgLast = 0;
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Becomes the process's application object. Without a name the name is
    // the string AFX_IDS_APP_TITLE, else the executable's base name.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    // Strings owned by the object (malloc'ed).
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;   // the registry subkey, or the INI file without a registry key
    CRecentFileList* m_pRecentFileList = nullptr;
    CCommandLineInfo* m_pCmdInfo = nullptr; // set while a print command from the command line runs
    UINT m_nNumPreviewPages = 0;

    // Names and handles of the running program; called by AfxWinInit.
    void SetCurrentHandles();

    // ---- Profile: HKCU\Software\<key>\<profile name>\<section>, or the INI file ----
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // Open keys the caller closes; null when they cannot be opened.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // A null entry removes the section, a null value the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // The recent-file list of nMaxMRU entries and the standard settings.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();

    // ---- Documents ----------------------------------------------------------
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // Asks the user for a file name (open or save-as); FALSE when cancelled.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    // ---- Printer ----------------------------------------------------------------
    // The printer chosen for the program (null: the default printer, read
    // when first wanted). The application owns both blocks.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    // The chosen printer, or the default one; FALSE when there is no printer.
    BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
    // Runs the dialog on the chosen printer and keeps what the user chose.
    int DoPrintDialog(CPrintDialog* pPD);
    // Follows a change of the system's default printer while the chosen
    // printer is the default one; with bForceDefaults takes the default anew.
    void UpdatePrinterSelection(BOOL bForceDefaults);
    void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
    BOOL CreatePrinterDC(CDC& dc);

    // ---- Command line ---------------------------------------------------------
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // A new document, a file to open, or a file to print; FALSE ends start-up.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // ---- User interface -----------------------------------------------------
    // Shows AfxMessageBox's boxes: owned by the main window, captioned with the application's name.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // 1 shows the wait cursor, -1 ends one showing, 0 shows it again while any is pending.
    virtual void DoWaitCursor(int nCode);

    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;

    // Handlers that programs bind in their maps (New, Open); Exit, help and
    // the recent files are bound here.
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    // The printer-setup dialog.
    afx_msg void OnFilePrintSetup();
    afx_msg void OnAppExit();
    afx_msg void OnHelp();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

protected:
    CPtrList m_templateList;
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;

private:
    CWinApp* m_pPreviousApp = nullptr;
};

// The command line of the program as the framework understands it.
class CCommandLineInfo : public CObject {
public:
    CCommandLineInfo() = default;
    // One argument; bFlag when it started with '-' or '/' (removed), bLast for the last one.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing = -1 };
    int m_nShellCommand = FileNew;
    BOOL m_bShowSplash = TRUE;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
};

// The most recently used files, kept in the profile as "<section>\<entry n>".
class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = 30);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex) { return m_arrNames[nIndex]; }
    // Moves the file to the top; the last entry falls off a full list.
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // The menu text of entry nIndex: the file name for files in the current
    // folder, else the path shortened to the display length.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Replaces the placeholder item with one item per file, or shows it disabled.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

protected:
    std::vector<CString> m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nSize;
    int m_nMaxDisplayLength;
    CString m_strOriginal;  // the placeholder's text
};

// Shows the wait cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows it again, after something else changed the cursor.
    void Restore();
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();

// Sets up the application object for this program; the entry point calls it,
// and so can a test that runs an application object without WinMain.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// The program's main: InitInstance, then Run, or ExitInstance when it failed.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// The message loop's parts, for loops of one's own.
BOOL AfxPumpMessage();
BOOL AfxPreTranslateMessage(MSG* pMsg);
BOOL AfxIsIdleMessage(MSG* pMsg);
// The message the pump took last on this thread.
MSG* AfxGetCurrentMessage();

// Dialogs here host no OLE controls; kept for programs that ask for containment.
void AfxEnableControlContainer();

// ---- Message boxes ------------------------------------------------------------
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// Answers message boxes instead of showing them (tests run without anyone to
// click). The hook gets text, caption and type and returns the button id.
using AfxMessageBoxHook = std::function<int(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)>;
// Installs hook (empty: boxes are shown again) and returns the previous one.
AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook);
// Every message box of the class library goes through here.
int AfxShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
