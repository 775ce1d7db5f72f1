// The application's documents: templates, New, Open, the recent files.
#include "afxwin.h"

// The list takes ownership: the application's destructor deletes each template, so it must come
// from new. LoadTemplate runs before the template can be found through the list.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_templateList.GetHeadPosition();
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

// Asks the templates in the order they were added how well each fits the path, then either
// activates the document already open or lets the best template open the file. Returns null on
// failure.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    char fullPath[MAX_PATH] = {};
    char* filePart = nullptr;
    DWORD n = ::GetFullPathNameA(lpszFileName, MAX_PATH, fullPath, &filePart);
    // GetFullPathNameA returns 0 on failure and the needed size when the buffer is too small. Both
    // cases fall back to the name as given instead of an empty or partial path.
    CString path = n > 0 && n < MAX_PATH ? CString(fullPath) : CString(lpszFileName);

    // The template that knows the file best; an open document is shown again.
    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        CDocTemplate::Confidence match = pTemplate->MatchDocType(path, pMatch);
        // Strictly greater, so on equal confidence the template added first wins, and one that
        // answers noAttempt is never chosen.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
            pOpenDocument = pMatch;
        }
        // No other template can do better than a document that is already open, so the search
        // ends.
        if (match == CDocTemplate::yesAlreadyOpen)
            break;
    }
    // Only the first view's frame is activated. A document without views is still returned, so the
    // file is not loaded twice.
    if (pOpenDocument != nullptr) {
        POSITION viewPos = pOpenDocument->GetFirstViewPosition();
        if (viewPos != nullptr) {
            CView* pView = pOpenDocument->GetNextView(viewPos);
            if (CFrameWnd* pFrame = pView->GetParentFrame())
                pFrame->ActivateFrame();
        }
        return pOpenDocument;
    }
    if (pBestTemplate == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(path);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    // The list exists only after LoadStdProfileSettings was called with a nonzero maximum.
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}

namespace {

// "Name (*.ext)|*.ext|" for a template with a filter.
void AppendFilter(CString& filter, CDocTemplate* pTemplate, CString* pDefaultExt)
{
    CString name;
    CString ext;
    // A template lacking either string adds nothing, since a half-filled pair would shift the name
    // and pattern pairs that follow.
    if (!pTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty() ||
        !pTemplate->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty())
        return;
    // The first template with a filter sets the default extension, without its dot: ".txt" gives
    // "txt". Later ones find it filled and leave it.
    if (pDefaultExt != nullptr && pDefaultExt->IsEmpty())
        *pDefaultExt = ext[0] == '.' ? ext.Mid(1) : ext;
    filter += name;
    filter += "|*";
    filter += ext;
    filter += '|';
}

} // namespace

// On OK fileName receives the chosen path; on Cancel it keeps its value and the result is FALSE.
// Without a template, every template's filter is offered.
BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    CString title;
    title.LoadString(nIDSTitle);
    CString filter;
    CString defaultExt;
    if (pTemplate != nullptr) {
        AppendFilter(filter, pTemplate, &defaultExt);
    } else {
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos != nullptr)
            AppendFilter(filter, GetNextDocTemplate(pos), &defaultExt);
    }
    CString allFilter;
    allFilter.LoadString(AFX_IDS_ALLFILTER);
    filter += allFilter;
    // The second bar closes the whole list of filter pairs.
    filter += "|*.*||";

    // Saving adds the overwrite question; opening does not.
    CFileDialog dialog(bOpenFileDialog, defaultExt.IsEmpty() ? nullptr : (LPCTSTR)defaultExt, fileName,
                       lFlags | (bOpenFileDialog ? 0 : OFN_OVERWRITEPROMPT), filter);
    // Points into the local title, which therefore has to outlive DoModal.
    dialog.m_ofn.lpstrTitle = title.IsEmpty() ? nullptr : (LPCTSTR)title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

// Stops at the first template that refuses, so the templates after it are not asked. TRUE means
// that all agreed, which includes having no templates.
BOOL CWinApp::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew()
{
    POSITION pos = GetFirstDocTemplatePosition();
    if (pos == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    // The first template added is the one used for new documents; a null name asks it for an empty
    // document.
    GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString newName;
    if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    OpenDocumentFile(newName);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return FALSE;
    // Menu ids map to list positions from 0: ID_FILE_MRU_FILE1 + 2 is entry 2, the third file.
    int nIndex = (int)(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A file that is gone leaves the list; one the user chose not to open
    // now (Cancel when asked to save the current document) stays.
    CString path = (*m_pRecentFileList)[nIndex];
    // The path was copied above because opening a file may change the list.
    if (OpenDocumentFile(path) == nullptr && ::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        m_pRecentFileList->Remove(nIndex);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == nullptr)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}
