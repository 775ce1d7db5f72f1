// Document templates.
#include "afxwin.h"

// Builds the document, frame and view that belong together from their runtime classes, and keeps
// track of the open documents. CreateNewDocument and CreateNewFrame make the objects, and the
// frame gets the view class through its create context. CSingleDocTemplate holds at most one
// document in m_pOnlyDoc and reuses it, with its frame, for each file opened. The document points
// back to its template, so AddDocument and RemoveDocument must keep both pointers in step; the
// document's destructor calls the latter. LoadTemplate has to run before the document strings are
// of use.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // Once loaded the strings are kept, so repeated calls cost nothing.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    // Field `index` of "title\ndocument\nnew\nfilter\nextension\ntype id\ntype name".
    int start = 0;
    // Skips `index` newlines. In "a\nb\nc", field 1 starts at 2 and ends before the newline at 3,
    // giving "b"; field 2 has no newline after it and runs to the end; field 3 does not exist and
    // returns FALSE. A field that is present but empty returns TRUE, which is why callers also
    // test IsEmpty.
    for (int field = 0; field < (int)index; ++field) {
        int next = m_strDocStrings.Find('\n', start);
        if (next < 0) {
            rString.Empty();
            return FALSE;
        }
        start = next + 1;
    }
    int end = m_strDocStrings.Find('\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // A document that has since moved to another template keeps its pointer to that one.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* pObject = m_pDocClass->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    // The runtime class is supplied by the program, so the type is checked before the static_cast
    // below depends on it.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CDocument))) {
        delete pObject;
        return nullptr;
    }
    CDocument* pDocument = static_cast<CDocument*>(pObject);
    // Registers the document with the template; from here on its destructor will unregister it.
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    // LoadFrame passes this context on to the window being created, which is how the frame learns
    // which view to make and which document to attach it to.
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* pObject = m_pFrameClass->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        delete pObject;
        return nullptr;
    }
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pObject);
    // A frame that fails to load has deleted itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        // Stops at the first refusal; documents already saved by then stay saved.
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    // GetNextDoc moves `pos` on before OnCloseDocument runs, so the walk does not depend on a
    // document that may just have deleted itself.
    while (pos != nullptr)
        GetNextDoc(pos)->OnCloseDocument();
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        // A plain text comparison that ignores case. SetPathName stores full paths, so a relative
        // name will not match an open document.
        if (pDoc->GetPathName().CompareNoCase(lpszPathName) == 0) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    if (GetDocString(ext, filterExt) && !ext.IsEmpty()) {
        CString path(lpszPathName);
        // The extension is compared with its dot as stored: for ".txt", the last four characters
        // of "C:\A.TXT" match and the type is native. The length test keeps shorter paths out.
        if (path.GetLength() >= ext.GetLength() && path.Right(ext.GetLength()).CompareNoCase(ext) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

// ---- One document at a time ------------------------------------------------------

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // The address serves only as a non-null token; GetNextDoc tests it and never reads through it.
    // Clearing rPos there ends a walk after one document.
    return m_pOnlyDoc != nullptr ? reinterpret_cast<POSITION>(const_cast<CDocument**>(&m_pOnlyDoc)) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos != nullptr ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Only the document being held clears the slot. Once it is null, the next OpenDocumentFile
    // creates a new document.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title.LoadString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(title);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = m_pOnlyDoc;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    if (pDocument != nullptr) {
        // The one document is reused once the user had the chance to save it.
        if (!pDocument->SaveModified())
            return nullptr;
        POSITION pos = pDocument->GetFirstViewPosition();
        if (pos != nullptr)
            pFrame = pDocument->GetNextView(pos)->GetParentFrame();
    } else {
        pDocument = CreateNewDocument();
        if (pDocument == nullptr) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            return nullptr;
        }
        // bCreated marks that a document or a frame was made in this call. On failure, new objects
        // are torn down, while a reused window stays open.
        bCreated = TRUE;
    }

    if (pFrame == nullptr) {
        // The document must survive a frame that fails half-way.
        BOOL bAutoDelete = pDocument->m_bAutoDelete;
        // A failing frame may already have created and lost a view, and the loss of the last view
        // would delete the document. With the flag off it is still there for the `delete` below,
        // which runs only if this call created it.
        pDocument->m_bAutoDelete = FALSE;
        pFrame = CreateNewFrame(pDocument, nullptr);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (pFrame == nullptr) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            if (bCreated)
                delete pDocument;
            return nullptr;
        }
        bCreated = TRUE;
    }

    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument()) {
            // Destroying the frame takes its views along, and an auto-deleting document goes with
            // the last of them.
            if (bCreated)
                pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        BOOL bWasModified = pDocument->IsModified();
        // Clearing the flag first turns it into a signal: OnOpenDocument sets it again only after
        // it has thrown the old contents away. If it is still clear after a failure, the file
        // never opened and the saved value can be put back.
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            if (bCreated) {
                pFrame->DestroyWindow();
            } else if (!pDocument->IsModified()) {
                // The old contents are intact.
                pDocument->SetModifiedFlag(bWasModified);
            } else {
                // The old contents are gone: start a new document instead.
                SetDefaultTitle(pDocument);
                if (!pDocument->OnNewDocument())
                    pFrame->DestroyWindow();
            }
            return nullptr;
        }
        // Path and title change only after a successful load, so a failed one never binds the
        // document to a file it does not hold.
        pDocument->SetPathName(lpszPathName);
    }

    // The first frame is the main window before any view sees its initial update.
    CWinThread* pThread = AfxGetThread();
    if (bCreated && pThread != nullptr && pThread->m_pMainWnd == nullptr)
        pThread->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
