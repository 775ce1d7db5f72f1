// The modal dialog "Font and Color Settings": the editor's font and the
// colours of the configurable colour groups of one language. It edits
// working copies; the language configuration changes only in Apply, which
// its caller runs after OK.
#pragma once

#include <afxtempl.h>
#include <afxwin.h>

#include <WellButton.h>

#include "IKRXEditLangConfig.h"

class KRXEditFontSizeDlg : public CDialog
{
public:
    explicit KRXEditFontSizeDlg(CWnd* pParent = NULL);
    ~KRXEditFontSizeDlg() override;

    // Takes a reference on config and starts from font with the
    // configuration's face, size, italic and bold, and from copies of its
    // colour groups. Ignored once the dialog has a configuration.
    void SetConfig(IKRXEditLangConfig* config, const LOGFONT* font);
    // Writes the chosen font and every working colour group into config.
    void Apply(IKRXEditLangConfig* config);
    // The chosen font's size in points on the screen.
    int GetPointSize();
    void SetFontDialogFlags(DWORD dwFlags) { m_dwFontDialogFlags = dwFlags; }

    // The working copy of the group selected in the list, or NULL.
    KRXEditColorInfo* GetSelectedGroup();
    // Loads the selected group into the wells and check boxes, or (bSave)
    // stores them into it and lets automatic colours follow "Text".
    void ExchangeGroup(BOOL bSave);
    void DrawSample();
    void UpdateFontLabels();
    const LOGFONT& GetChosenFont() const { return m_font; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnAutomatic();
    afx_msg void OnGroupChange();
    afx_msg LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    afx_msg void OnResetAll();
    afx_msg void OnChooseFont();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    // The font from the configuration's face, size, italic and bold.
    void TakeFontFromConfig();
    void FreeGroups();

    CButton m_foreAutomatic;
    CButton m_backAutomatic;
    CButton m_resetAll;
    CWnd m_sampleFrame;
    CListBox m_groupList;
    CButton m_chooseFont;
    CString m_strGroup;
    LOGFONT m_font;
    IKRXEditLangConfig* m_pConfig;
    DWORD m_dwFontDialogFlags;
    CArray<KRXEditColorInfo*, KRXEditColorInfo*> m_groups;
    skarven::foundation::KRXWellButton m_foreWell;
    skarven::foundation::KRXWellButton m_backWell;
    KRXEditColorInfo* m_pText;
    KRXEditColorInfo* m_pTextSelection;
    COLORREF m_foreColor;
    COLORREF m_backColor;
};
