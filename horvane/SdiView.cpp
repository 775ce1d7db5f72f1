/*
 * Gives the editor view the text model of its attached document.
 */
#include "SdiView.h"

#include "SdiDoc.h"

IMPLEMENT_DYNCREATE(CSdiView, KRXEditView)

CSdiDoc* CSdiView::GetDocument() const
{
    return static_cast<CSdiDoc*>(m_pDocument);
}

KRXEdit* CSdiView::GetEdit()
{
    return GetDocument()->GetEdit();
}
