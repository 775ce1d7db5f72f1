// Prints an edit control's text with the editor view's printing: for one
// job the control's model is lent (not copied) to a hidden frame and view.
#pragma once

#include <afxwin.h>

class KRXEditCtrl;

class KRXEditCtrlPrinter
{
public:
    explicit KRXEditCtrlPrinter(KRXEditCtrl* pCtrl);

    // bDirect prints on the default printer without the print dialog.
    // Returns the result of destroying the hidden frame; FALSE, with no
    // window left and nothing printed, when the frame or view cannot be made.
    virtual BOOL Print(BOOL bDirect);
    virtual ~KRXEditCtrlPrinter();

private:
    KRXEditCtrl* m_pCtrl;
};
