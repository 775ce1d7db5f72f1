// Documents: their views, file name, title, saving and closing.
#include "afxwin.h"

#include <commdlg.h>

// Ties a document's data to its views, its frame titles and its file on disk. AddView and
// RemoveView both end in OnChangedViewList, which refreshes the titles or, when an auto-deleting
// document has lost its last view, closes it. Saving runs from DoFileSave through DoSave to
// OnSaveDocument, loading through OnOpenDocument, and both hand Serialize an archive over the
// file. The modified flag decides whether SaveModified asks the user, and after a failed load it
// tells the caller whether the old contents survived. OnCloseDocument may delete the object, so
// callers must not touch it afterwards.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// The file name of a path, with its extension.
CString FileTitle(LPCTSTR lpszPathName)
{
    CString path(lpszPathName);
    int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    int colon = path.ReverseFind(':');
    // The later of the last slash and the last colon ends the directory part: "C:\docs\a.txt" has
    // its last slash at 7 and gives Mid(8), "a.txt"; "C:a.txt" has only the colon at 1 and gives
    // Mid(2). With no separator both are -1 and the whole string is kept.
    return path.Mid(std::max(slash, colon) + 1);
}

CString FullPath(LPCTSTR lpszPathName)
{
    char full[MAX_PATH] = {};
    char* filePart = nullptr;
    DWORD n = ::GetFullPathNameA(lpszPathName, MAX_PATH, full, &filePart);
    // On success n is the length without the terminator; when the buffer is too small it is the
    // size needed. Either failure falls back to the path as it was given.
    if (n == 0 || n >= MAX_PATH)
        return CString(lpszPathName);
    return CString(full);
}

} // namespace

CDocument::~CDocument()
{
    // Views that outlive their document must not reach back to it.
    POSITION pos = m_viewList.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    // The template holds a pointer to the document too, so it has to be told before the memory
    // goes.
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    // Later saves use this stored path, and storing it in full keeps them on the same file if the
    // current directory changes.
    m_strPathName = FullPath(lpszPathName);
    SetTitle(FileTitle(m_strPathName));
    if (bAddToMRU) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
    }
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::AddView(CView* pView)
{
    // A view that already belongs here is not added twice; a second entry would outlive the single
    // RemoveAt in RemoveView.
    if (pView->m_pDocument == this)
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == nullptr)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    // This has to stay the last statement, because it can end in `delete this` when the last view
    // of an auto-deleting document has gone.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // OnCloseDocument clears m_bAutoDelete while it destroys the frames, so the views leaving then
    // do not start a second close from here.
    if (m_bAutoDelete && m_viewList.IsEmpty()) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    // Every frame that shows the document shows its title.
    CPtrList frames;
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        // Several views can share one frame, as in a splitter; collecting the distinct frames
        // first updates each title once.
        if (pFrame != nullptr && frames.Find(pFrame) == nullptr)
            frames.AddTail(pFrame);
    }
    pos = frames.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CFrameWnd*>(frames.GetNext(pos))->OnUpdateFrameTitle(TRUE);
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* pView = GetNextView(pos);
        // The sender has normally shown its own change already; a null pSender updates every view.
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::DeleteContents()
{
}

BOOL CDocument::OnNewDocument()
{
    // The title is left alone here; CSingleDocTemplate sets it before the call.
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // The caller owns the returned file and must hand it to ReleaseFile.
    CMirrorFile* pFile = new CMirrorFile;
    if (!pFile->Open(lpszFileName, nOpenFlags, pError)) {
        delete pFile;
        return nullptr;
    }
    return pFile;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();
    // Reached only if Close or Abort returned. When Close throws, the file object still exists,
    // and the handlers in OnOpenDocument and OnSaveDocument call again with bAbort TRUE to free
    // it.
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (pFile == nullptr) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // The old contents go only once the file is open, so a file that cannot be opened costs the
    // user nothing. The flag set next stays set when reading fails, and
    // CSingleDocTemplate::OpenDocumentFile relies on that to tell the two failures apart.
    DeleteContents();
    SetModifiedFlag();  // the contents are in flux until read
    try {
        CWaitCursor wait;
        CArchive archive(pFile, CArchive::load);
        try {
            // An empty file has nothing for Serialize to read; it opens as an empty document.
            if (pFile->GetLength() != 0)
                Serialize(archive);
            archive.Close();
        } catch (CException*) {
            // The archive is detached before the exception leaves this block, so that its
            // destructor does no more work on a file that is about to be aborted.
            archive.Abort();
            throw;
        }
        ReleaseFile(pFile, FALSE);
    } catch (CException* e) {
        ReleaseFile(pFile, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile* pFile = GetFile(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (pFile == nullptr) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }
    try {
        CWaitCursor wait;
        CArchive archive(pFile, CArchive::store);
        try {
            Serialize(archive);
            // Closing the archive writes out what it still buffers, so it must come before the
            // file is closed, and an error here counts as a failed save.
            archive.Close();
        } catch (CException*) {
            archive.Abort();
            throw;
        }
        ReleaseFile(pFile, FALSE);
    } catch (CException* e) {
        // The mirror file drops what was written; the old file stays.
        ReleaseFile(pFile, TRUE);
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    // Cleared only after the file has closed without an error; a failed save leaves the document
    // modified and the user will be asked again.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL, UINT nIDPDefault)
{
    if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return;  // the user has been told
    CString prompt;
    if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CFileException))) {
        CFileException* pFileException = static_cast<CFileException*>(e);
        // The message names the file, so an exception raised without a name takes the one being
        // opened or saved.
        if (pFileException->m_strFileName.IsEmpty())
            pFileException->m_strFileName = lpszPathName;
        char message[512] = {};
        if (e->GetErrorMessage(message, sizeof message))
            prompt = message;
    } else if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CArchiveException))) {
        nIDPDefault = AFX_IDP_FAILED_INVALID_FORMAT;
    }
    // Still empty for archive errors, other exception types, and file errors that have no text;
    // the default message with the file name serves them all.
    if (prompt.IsEmpty())
        AfxFormatString1(prompt, nIDPDefault, FileTitle(lpszPathName));
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPDefault);
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    // Another frame still shows the document: nothing is lost.
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        if (GetNextView(pos)->GetParentFrame() != pFrame)
            return TRUE;
    }
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    // TRUE means the caller may go on, not that anything was saved: an answer of No returns TRUE
    // with the flag still set. FALSE comes from Cancel or from a save that failed or was
    // cancelled.
    if (!IsModified())
        return TRUE;
    CString name;
    if (!m_strPathName.IsEmpty())
        name = FileTitle(m_strPathName);
    else if (!m_strTitle.IsEmpty())
        name = m_strTitle;
    else
        name.LoadString(AFX_IDS_UNTITLED);
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

void CDocument::PreCloseFrame(CFrameWnd*)
{
}

BOOL CDocument::DoFileSave()
{
    // No file yet, or one that is read-only or gone: ask for a name.
    DWORD dwAttributes = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(m_strPathName);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_READONLY))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    // An empty name means "ask the user". bReplace says whether the document takes the new name
    // afterwards; without it the file is written as a copy and path and title stay.
    CString newName = lpszPathName;
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (bReplace && newName.IsEmpty()) {
            // Suggest the title, cut at characters a file name cannot hold,
            // with the template's extension.
            newName = m_strTitle;
            // For example, the title "Report: May" has its colon at 6 and is cut to "Report"; with
            // the extension ".txt" the suggestion is "Report.txt".
            int bad = newName.FindOneOf(":/\\");
            if (bad >= 0)
                newName = newName.Left(bad);
            CString ext;
            if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
                !ext.IsEmpty())
                newName += ext;
        }
        CWinApp* pApp = AfxGetApp();
        if (pApp == nullptr ||
            !pApp->DoPromptFileName(newName, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE,
                                    m_pDocTemplate))
            return FALSE;
    }
    CWaitCursor wait;
    // A failed save leaves whatever file was there: the user may have chosen
    // to replace an existing file, which must not be lost.
    if (!OnSaveDocument(newName))
        return FALSE;
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Destroying the frames destroys the views; the document must not go
    // with its last view meanwhile.
    BOOL bAutoDelete = m_bAutoDelete;
    // With the flag off, RemoveView cannot delete the document while this loop still reads
    // m_viewList. The list is read afresh on each pass, since destroying one frame may remove
    // several views.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else {
            pView->DestroyWindow();
        }
        // A view that survived its window leaves the list all the same.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // The document may be gone after this, so OnCloseDocument has to be the last thing a caller
    // does with it.
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers come first; the template sees only commands they did not take.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}
