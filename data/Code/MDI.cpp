// Several documents, each with a text model and an editor window of its own.
#include "MDI.h"

BOOL CMdiDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    return m_edit.Open(lpszPathName);
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CMDIChildWnd::OnCreate(lpCreateStruct);
}
