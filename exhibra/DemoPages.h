// The demo pages that the main frame adds to the tab window: child dialogs
// on white that show a picture. Picture pages (CDwizDlg) are the start page
// and the two documentation pages, which open a web page when the picture is
// clicked; sample pages (CEwizDlg) start a sample program. Every page class
// is created by the tab window from its class record and deletes itself
// with its window.
#pragma once
#include "afxwin.h"

// What both families share: creation under the tab window whatever it asks
// for, the picture loaded on initialisation and the white background.
class CDemoPage : public CDialog {
    DECLARE_DYNAMIC(CDemoPage)
public:
    CDemoPage(UINT nIDTemplate, UINT nBitmapID, CWnd* pParentWnd);

    // The tab window's way of creating a page: every argument but the
    // parent is ignored; the page is a modeless dialog from its template.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    using CDialog::Create;

    BOOL OnInitDialog() override;

protected:
    // A page lives as long as its tab: Enter and Esc do not end it.
    void OnOK() override;
    void OnCancel() override;

    // Moves a control to (x, y) without repainting; null controls are skipped.
    static void MoveControl(CWnd* pControl, int x, int y);
    // Centred when the control and a 20-pixel margin on each side fit, else 20.
    static int PlaceAlong(int nPage, int nControl);
    // The control's client size, (0, 0) without a control.
    static CSize ControlSize(CWnd* pControl);

    void PostNcDestroy() override;

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()

    UINT m_nBitmapID;
    CBitmap m_bitmap;

private:
    UINT m_nIDTemplate;
    CBrush m_whiteBrush;
};

// A picture page (template 1027).
class CDwizDlg : public CDemoPage {
    DECLARE_DYNAMIC(CDwizDlg)
public:
    CDwizDlg(UINT nBitmapID, CWnd* pParentWnd);

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};

// A sample page (template 300): the picture and "Run the Demo Application".
class CEwizDlg : public CDemoPage {
    DECLARE_DYNAMIC(CEwizDlg)
public:
    CEwizDlg(UINT nBitmapID, LPCTSTR lpszExecutable, CWnd* pParentWnd);

    const CString& GetExecutable() const { return m_strExecutable; }

    // Starts the sample as a separate process when its file exists.
    afx_msg void OnRunDemo();

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

    CString m_strExecutable;
};

// A documentation page: a click on the picture opens its web page, and the
// cursor is a hand everywhere on the page.
class CDocumentationDlg : public CDwizDlg {
    DECLARE_DYNAMIC(CDocumentationDlg)
public:
    CDocumentationDlg(UINT nBitmapID, LPCTSTR lpszAddress);

    afx_msg void OnPictureClicked();

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    DECLARE_MESSAGE_MAP()

private:
    LPCTSTR m_lpszAddress;
};

class CLaunchDlg : public CDwizDlg {
    DECLARE_DYNCREATE(CLaunchDlg)
public:
    CLaunchDlg();
};

class CUgudDlg : public CDocumentationDlg {
    DECLARE_DYNCREATE(CUgudDlg)
public:
    CUgudDlg();
};

class CCrefDlg : public CDocumentationDlg {
    DECLARE_DYNCREATE(CCrefDlg)
public:
    CCrefDlg();
};

class CSampleDLGDlg : public CEwizDlg {
    DECLARE_DYNCREATE(CSampleDLGDlg)
public:
    CSampleDLGDlg();
};

class CSampleSDIDlg : public CEwizDlg {
    DECLARE_DYNCREATE(CSampleSDIDlg)
public:
    CSampleSDIDlg();
};

class CSampleMDIDlg : public CEwizDlg {
    DECLARE_DYNCREATE(CSampleMDIDlg)
public:
    CSampleMDIDlg();
};

class CGutterDlg : public CEwizDlg {
    DECLARE_DYNCREATE(CGutterDlg)
public:
    CGutterDlg();
};

class CSampleClysDlg : public CEwizDlg {
    DECLARE_DYNCREATE(CSampleClysDlg)
public:
    CSampleClysDlg();
};
