/*
 * Hands the document's work to its text model, whose modified state alone decides whether to ask
 * for a save; the language is set before the text is loaded.
 */
#include "SdiDoc.h"

IMPLEMENT_DYNCREATE(CSdiDoc, CDocument)

BOOL CSdiDoc::IsModified()
{
    return m_edit.IsModified();
}

BOOL CSdiDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_edit.SetLanguage("C");
    return m_edit.InitNew();
}

BOOL CSdiDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    m_edit.SetLanguage("C");
    return m_edit.Open(lpszPathName);
}

BOOL CSdiDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    return m_edit.Save(lpszPathName);
}
