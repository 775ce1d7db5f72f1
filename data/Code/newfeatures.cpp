// Lumivex Edit in a few lines: a view of the editor over a text model of
// your own, coloured by the language configuration "C".
#include "KRXEditView.h"

int CSourceView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (KRXEditView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_edit.InitNewWithLanguage("C");   /* keywords, numbers, comments */
    m_edit.Open("Code\\MainFrm.cpp");
    return 0;
}
