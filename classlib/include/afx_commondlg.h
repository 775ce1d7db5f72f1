// The system's common dialogs as dialog objects: file open and save, font,
// colour and printer. Each runs modally in DoModal and answers IDOK or
// IDCANCEL; the results stay in the object's record (m_ofn, m_cf, m_cc, m_pd).
#pragma once
#include "afx_dlg.h"

#include <commdlg.h>

#include <functional>

class CDC;

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);

protected:
    // The owner of the system's dialog: the top-level window above the parent.
    HWND PreModal();
    // Asks the hook (see AfxSetCommonDialogHook) first; true when it answered.
    bool AnsweredByHook(INT_PTR& nResult);
};

// Answers common dialogs instead of showing them (tests run without anyone
// to click). The hook sees the dialog object, may fill in its results (a
// file name, a font, a colour, a printer) and returns IDOK or IDCANCEL.
using AfxCommonDialogHook = std::function<INT_PTR(CCommonDialog* pDialog)>;
// Installs hook (empty: the dialogs are shown again) and returns the previous one.
AfxCommonDialogHook AfxSetCommonDialogHook(AfxCommonDialogHook hook);

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: pairs of "description|pattern|", ending with "||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    OPENFILENAMEA m_ofn;
    BOOL m_bOpenFileDialog;

    INT_PTR DoModal() override;

    // The chosen path, its last part, that part's extension (without the
    // dot) and the part without its extension.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // The chosen files of a multiple selection (OFN_ALLOWMULTISELECT).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

protected:
    char m_szFileName[MAX_PATH * 4];
    char m_szFileTitle[MAX_PATH];
    CString m_strDefExt;
    CString m_strFilter;    // zero-separated, as the record wants it
};

class CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    // With lplfInitial the dialog starts on that font; with pdcPrinter it
    // offers the printer's fonts.
    explicit CFontDialog(LPLOGFONTA lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);

    CHOOSEFONTA m_cf;   // m_cf.lpLogFont points to m_lf
    LOGFONTA m_lf;      // the chosen font after IDOK

    INT_PTR DoModal() override;

    void GetCurrentFont(LPLOGFONTA lplf) const { *lplf = m_lf; }
    CString GetFaceName() const { return m_lf.lfFaceName; }
    CString GetStyleName() const { return m_szStyleName; }
    // In tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return (int)m_lf.lfWeight; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsBold() const { return m_lf.lfWeight == FW_BOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }

protected:
    char m_szStyleName[64];
};

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    // A colour other than 0 is the initial choice (CC_RGBINIT).
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    CHOOSECOLORA m_cc;  // m_cc.lpCustColors: the saved custom colours unless replaced

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }

    // The 16 custom colours the dialogs of this process share (white at first).
    static COLORREF* GetSavedCustomColors();
};

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    // bPrintSetupOnly: the printer-setup dialog; otherwise the print dialog,
    // which also returns the printer's device context (PD_RETURNDC).
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);

    // hDevMode and hDevNames belong to whoever put them here (usually the
    // application); hDC to the caller after IDOK.
    PRINTDLGA m_pd;

    INT_PTR DoModal() override;
    // The default printer without a dialog; FALSE when there is none.
    BOOL GetDefaults();

    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    // Locked; null without a printer selection.
    LPDEVMODEA GetDevMode() const;
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // A device context for the selected printer, kept in m_pd.hDC.
    HDC CreatePrinterDC();

    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
};

// A device context for the printer that the two handles describe; null when
// there is none.
HDC AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode);
