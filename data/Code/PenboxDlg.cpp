// Penbox: the editor as a control that takes the place of a placeholder
// in the dialog template.
#include "PenboxDlg.h"

BOOL CPenboxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The placeholder gives the control its place and size.
    m_editCtrl.Initialize(GetDlgItem(IDC_EDIT_PLACEHOLDER), this);
    m_editCtrl.GetEdit()->InitNewWithLanguage("C");
    return TRUE;
}

void CPenboxDlg::OnOpen()
{
    CFileDialog dialog(TRUE);
    if (dialog.DoModal() == IDOK)
        m_editCtrl.GetEdit()->Open(dialog.GetPathName());
}
