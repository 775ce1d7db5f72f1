// The dialog sample's main window: the editor control in place of a
// placeholder, and buttons that start a new text, open, save, save under
// another name and print. The dialog keeps the file name itself (empty:
// untitled) and reaches the text model through the control.
#pragma once

#include "KRXEditCtrl.h"

#include <afxwin.h>

class CPenboxDlg : public CDialog
{
public:
    explicit CPenboxDlg(CWnd* pParent = nullptr);

    // Saves under the file name, or asks for one when there is none.
    // FALSE when nothing was saved.
    virtual BOOL Save();
    // Asks for a name and saves under it; FALSE on Cancel or failure.
    virtual BOOL SaveAs();

    const CString& GetFileName() const { return m_strFileName; }
    KRXEditCtrl& GetEditCtrl() { return m_editCtrl; }

protected:
    BOOL OnInitDialog() override;
    // Close, Esc and the close box: a modified text is offered for saving first.
    void OnCancel() override;

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnNew();
    afx_msg void OnOpen();
    afx_msg void OnSave();
    afx_msg void OnSaveAs();
    afx_msg void OnPrint();

    DECLARE_MESSAGE_MAP()

private:
    // "Penbox - " and the file name, or "Untitled".
    void UpdateTitle();
    // The question before a modified text is discarded: IDYES, IDNO or IDCANCEL.
    int AskToSave();

    CString m_strFileName;
    KRXEditCtrl m_editCtrl;
    HICON m_hIcon;
};
