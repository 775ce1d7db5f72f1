// Kept apart from the exceptions themselves: only programs that report an
// exception need the message box, which lives with the window classes.
#include "afx_except.h"

#include "afxres.h"

int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp);

int CException::ReportError(UINT nType, UINT nMessageID)
{
    char message[1024];
    UINT helpContext = 0;
    if (GetErrorMessage(message, sizeof message, &helpContext))
        return AfxMessageBox(message, nType, helpContext);
    CString text;
    text.LoadString(nMessageID != 0 ? nMessageID : AFX_IDP_NO_ERROR_AVAILABLE);
    return AfxMessageBox(text, nType, helpContext);
}
