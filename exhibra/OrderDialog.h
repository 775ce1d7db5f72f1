// The order page: a text box pre-filled with a request for information and
// a button that mails the text to the maker through Simple MAPI.
#pragma once
#include "afxwin.h"

class COrderDialog : public CDialog {
    DECLARE_DYNCREATE(COrderDialog)
public:
    COrderDialog();

    // The tab window's way of creating a page: every argument but the
    // parent is ignored; the page is a modeless dialog from its template.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    using CDialog::Create;

    // Loads the mail system for this one press, mails the text and frees
    // it again; the working folder is the same afterwards.
    afx_msg void OnEMail();

    CString m_strMessage;
    CString m_strSecond;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // A page lives as long as its tab: Enter and Esc do not end it.
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};
