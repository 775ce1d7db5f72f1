// The dialog through which the user searches and replaces: the "Find"
// dialog or the "Replace" dialog, chosen by the find-only flag. It keeps
// no search logic: each button records what it asks for and reports to the
// editor that opened it, which reads the dialog's values and searches. It
// shows the histories of searched and replacement texts, which belong to
// the process-wide find/replace state.
#pragma once

#include <afxcoll.h>
#include <afxwin.h>

class IKRXEditFindReplaceNotify;

class KRXEditFindReplaceDlg : public CDialog
{
public:
    // What the last button asked for.
    enum Action
    {
        ActionClose = 0,
        ActionFindNext = 1,
        ActionMarkAll = 2,
        ActionReplace = 3,
        ActionReplaceAll = 4
    };
    // A history keeps this many texts, newest first.
    static const int MaxHistory = 16;
    // The longest text the combo boxes take.
    static const int MaxText = 128;

    explicit KRXEditFindReplaceDlg(CWnd* pParent = NULL);

    // Added operations, in this order.
    // With the regular-expression option on, searches go down and never
    // match whole words only: those controls are set and disabled.
    virtual void ApplyRegExpOption();
    virtual void AddToHistories();
    virtual void FillHistories();
    // Enables the buttons that need a find text; TRUE when there is one.
    virtual BOOL UpdateButtons();

    INT_PTR DoModal() override;

    void SetFindText(const CString& text) { m_strFind = text; }
    void SetReplaceText(const CString& text) { m_strReplace = text; }
    void SetMatchCase(BOOL bMatchCase) { m_bMatchCase = bMatchCase; }
    void SetWholeWord(BOOL bWholeWord) { m_bWholeWord = bWholeWord; }
    // The Find dialog's direction radio buttons.
    void SetDirection(BOOL bDown);
    // The Replace dialog's scope radio buttons.
    void SetInSelection(BOOL bInSelection);
    void SetSelectionAvailable(BOOL bAvailable) { m_bSelectionAvailable = bAvailable; }

    CString GetFindText() const { return m_strFind; }
    CString GetReplaceText() const { return m_strReplace; }
    BOOL IsMatchCase() const { return m_bMatchCase; }
    BOOL IsWholeWord() const { return m_bWholeWord; }
    BOOL IsRegExp() const { return m_bRegExp; }
    BOOL IsFindOnly() const { return m_bFindOnly; }
    // Always TRUE in the Replace dialog.
    BOOL IsDown() const;
    // Always FALSE in the Find dialog.
    BOOL IsInSelection() const;
    BOOL IsModal() const { return m_bModal; }

    BOOL IsClosing() const { return m_nAction == ActionClose; }
    BOOL IsFindNext() const { return m_nAction == ActionFindNext; }
    BOOL IsMarkAll() const { return m_nAction == ActionMarkAll; }
    BOOL IsReplace() const { return m_nAction == ActionReplace; }
    BOOL IsReplaceAll() const { return m_nAction == ActionReplaceAll; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnFindTextEdited();
    afx_msg void OnFindTextChosen();
    afx_msg void OnRegExpClicked();
    afx_msg void OnRadioClicked();
    afx_msg void OnMarkAll();
    afx_msg void OnReplace();
    afx_msg void OnReplaceAll();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    DECLARE_MESSAGE_MAP()

    // Reads the controls, records the texts in the histories and reports
    // the action to the editor; FALSE when the controls could not be read
    // or the editor's action failed.
    BOOL Report(Action action);
    void EnableControl(int nID, BOOL bEnable);

public:
    // The dialog's values, in this order; the editor sets the notify
    // pointer, the histories, the find-only flag and the regular-expression
    // option and availability before the dialog is shown.
    int m_nAction;
    CComboBox m_replaceCombo;
    CComboBox m_findCombo;
    CString m_strFind;
    CString m_strReplace;
    BOOL m_bMatchCase;
    BOOL m_bWholeWord;
    BOOL m_bRegExp;
    // Find dialog: 0 Up, 1 Down. Replace dialog: 0 Selection, 1 Whole file.
    int m_nRadio;
    BOOL m_bFindOnly;
    BOOL m_bRegExpAvailable;
    IKRXEditFindReplaceNotify* m_pNotify;
    CStringList* m_pFindHistory;
    CStringList* m_pReplaceHistory;
    BOOL m_bModal;
    BOOL m_bSelectionAvailable;
};
