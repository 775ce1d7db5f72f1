/*
 * Runs the Find and Replace dialogs from one class, modal or modeless. Button handlers go through
 * Report, which reads the controls into the members, puts the texts at the head of the histories,
 * records the action and calls the editor back through m_pNotify. Button states are worked out
 * from the members, not the controls, so handlers bring the members up to date first. Closing
 * differs by mode: a modal dialog returns to its caller, a modeless one tells the editor, destroys
 * its window and deletes itself.
 */
#include "KRXEditFindReplaceDlg.h"

#include "IKRXEditFindReplaceNotify.h"
#include "KRXEditDialogIds.h"

namespace {

// Makes text the newest entry of history, which keeps at most nMax entries.
void AddToHistory(CStringList* pHistory, const CString& text, int nMax)
{
    if (pHistory == NULL)
        return;
    POSITION pos = pHistory->GetHeadPosition();
    while (pos != NULL) {
        // GetNext moves pos on before the entry is removed, so the loop never steps from a freed
        // node.
        POSITION current = pos;
        if (pHistory->GetNext(pos) == text)
            pHistory->RemoveAt(current);
    }
    pHistory->AddHead(text);
    while (pHistory->GetCount() > nMax)
        pHistory->RemoveTail();
}

void FillCombo(CComboBox& combo, CStringList* pHistory)
{
    combo.ResetContent();
    if (pHistory == NULL)
        return;
    POSITION pos = pHistory->GetHeadPosition();
    while (pos != NULL)
        combo.AddString(pHistory->GetNext(pos));
}

} // namespace

BEGIN_MESSAGE_MAP(KRXEditFindReplaceDlg, CDialog)
    ON_CBN_EDITCHANGE(IDC_KRXFIND_FIND_TEXT, &KRXEditFindReplaceDlg::OnFindTextEdited)
    ON_CBN_SELCHANGE(IDC_KRXFIND_FIND_TEXT, &KRXEditFindReplaceDlg::OnFindTextChosen)
    ON_BN_CLICKED(IDC_KRXFIND_REGEXP, &KRXEditFindReplaceDlg::OnRegExpClicked)
    ON_BN_CLICKED(IDC_KRXFIND_RADIO_FIRST, &KRXEditFindReplaceDlg::OnRadioClicked)
    ON_BN_CLICKED(IDC_KRXFIND_RADIO_SECOND, &KRXEditFindReplaceDlg::OnRadioClicked)
    ON_BN_CLICKED(IDC_KRXFIND_MARK_ALL, &KRXEditFindReplaceDlg::OnMarkAll)
    ON_BN_CLICKED(IDC_KRXFIND_REPLACE, &KRXEditFindReplaceDlg::OnReplace)
    ON_BN_CLICKED(IDC_KRXFIND_REPLACE_ALL, &KRXEditFindReplaceDlg::OnReplaceAll)
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

KRXEditFindReplaceDlg::KRXEditFindReplaceDlg(CWnd* pParent)
    : m_nAction(ActionClose),
      m_bMatchCase(FALSE),
      m_bWholeWord(FALSE),
      m_bRegExp(FALSE),
      m_nRadio(-1),
      m_bFindOnly(FALSE),
      m_bRegExpAvailable(FALSE),
      m_pNotify(NULL),
      m_pFindHistory(NULL),
      m_pReplaceHistory(NULL),
      m_bModal(FALSE),
      m_bSelectionAvailable(FALSE)
{
    // CDialog's default constructor takes no parent, and the template is picked only in DoModal,
    // once the find-only flag is known.
    m_pParentWnd = pParent;
}

void KRXEditFindReplaceDlg::SetDirection(BOOL bDown)
{
    if (m_bFindOnly)
        m_nRadio = bDown ? 1 : 0;
}

void KRXEditFindReplaceDlg::SetInSelection(BOOL bInSelection)
{
    // Reads m_bSelectionAvailable, so SetSelectionAvailable has to be called first; without a
    // selection the scope falls back to 1, the whole file.
    if (!m_bFindOnly)
        m_nRadio = bInSelection && m_bSelectionAvailable ? 0 : 1;
}

BOOL KRXEditFindReplaceDlg::IsDown() const
{
    return m_bFindOnly ? m_nRadio == 1 : TRUE;
}

BOOL KRXEditFindReplaceDlg::IsInSelection() const
{
    return m_bFindOnly ? FALSE : m_nRadio == 0;
}

void KRXEditFindReplaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KRXFIND_FIND_TEXT, m_findCombo);
    if (!pDX->m_bSaveAndValidate)
        m_findCombo.LimitText(MaxText);
    DDX_CBString(pDX, IDC_KRXFIND_FIND_TEXT, m_strFind);
    DDX_Check(pDX, IDC_KRXFIND_MATCH_CASE, m_bMatchCase);
    DDX_Check(pDX, IDC_KRXFIND_WHOLE_WORD, m_bWholeWord);
    DDX_Check(pDX, IDC_KRXFIND_REGEXP, m_bRegExp);
    DDX_Radio(pDX, IDC_KRXFIND_RADIO_FIRST, m_nRadio);
    if (!m_bFindOnly) {
        DDX_Control(pDX, IDC_KRXFIND_REPLACE_TEXT, m_replaceCombo);
        if (!pDX->m_bSaveAndValidate)
            m_replaceCombo.LimitText(MaxText);
        DDX_CBString(pDX, IDC_KRXFIND_REPLACE_TEXT, m_strReplace);
    }
}

INT_PTR KRXEditFindReplaceDlg::DoModal()
{
    m_bModal = TRUE;
    if (m_lpszTemplateName == NULL && m_lpDialogTemplate == NULL)
        m_lpszTemplateName = MAKEINTRESOURCEA(m_bFindOnly ? IDD_KRXEDIT_FIND : IDD_KRXEDIT_REPLACE);
    return CDialog::DoModal();
}

BOOL KRXEditFindReplaceDlg::OnInitDialog()
{
    UpdateButtons();
    CDialog::OnInitDialog();
    m_findCombo.SetWindowText(m_strFind);
    if (!m_bFindOnly) {
        EnableControl(IDC_KRXFIND_RADIO_FIRST, m_bSelectionAvailable);
        m_replaceCombo.SetWindowText(m_strReplace);
    }
    if (!m_bRegExpAvailable) {
        if (CWnd* pRegExp = GetDlgItem(IDC_KRXFIND_REGEXP))
            pRegExp->ShowWindow(SW_HIDE);
    }
    // The combo boxes must be filled before the option is applied, because ApplyRegExpOption reads
    // the edit fields back into the members.
    FillHistories();
    ApplyRegExpOption();
    return TRUE;
}

// A missing control is skipped, which lets both dialog templates share the callers.
void KRXEditFindReplaceDlg::EnableControl(int nID, BOOL bEnable)
{
    if (CWnd* pControl = GetDlgItem(nID))
        pControl->EnableWindow(bEnable);
}

BOOL KRXEditFindReplaceDlg::UpdateButtons()
{
    const BOOL bHasText = !m_strFind.IsEmpty();
    // In the Replace dialog with Selection chosen (m_nRadio 0), Find Next and Replace are off and
    // only Mark All and Replace All stay on, given a find text.
    EnableControl(IDOK, bHasText && (m_bFindOnly || m_nRadio != 0));
    EnableControl(IDC_KRXFIND_MARK_ALL, bHasText);
    EnableControl(IDC_KRXFIND_REPLACE_ALL, bHasText);
    if (!m_bFindOnly)
        EnableControl(IDC_KRXFIND_REPLACE, bHasText && m_nRadio == 1);
    return bHasText;
}

void KRXEditFindReplaceDlg::AddToHistories()
{
    AddToHistory(m_pFindHistory, m_strFind, MaxHistory);
    if (!m_bFindOnly)
        AddToHistory(m_pReplaceHistory, m_strReplace, MaxHistory);
}

void KRXEditFindReplaceDlg::FillHistories()
{
    // When Report calls this the texts are already in the histories, but a repeat is harmless:
    // AddToHistory removes the equal entry before adding it again.
    AddToHistories();
    FillCombo(m_findCombo, m_pFindHistory);
    if (m_pFindHistory != NULL && !m_pFindHistory->IsEmpty()) {
        m_strFind = m_pFindHistory->GetHead();
        // Filling the list cleared the edit field; without this the next UpdateData(TRUE) would
        // read an empty find text.
        m_findCombo.SetWindowText(m_strFind);
        UpdateButtons();
    }
    if (!m_bFindOnly) {
        // Emptying the list empties the edit field too: the replacement
        // text must not be lost with it.
        FillCombo(m_replaceCombo, m_pReplaceHistory);
        m_replaceCombo.SetWindowText(m_strReplace);
    }
}

void KRXEditFindReplaceDlg::ApplyRegExpOption()
{
    if (!m_bRegExpAvailable)
        return;
    if (m_bRegExp) {
        // Picks up what the user has typed or ticked so far, which the UpdateData(FALSE) below
        // would otherwise overwrite with old values.
        UpdateData(TRUE);
        if (m_bFindOnly) {
            m_nRadio = 1;
            EnableControl(IDC_KRXFIND_RADIO_FIRST, FALSE);
        }
        m_bWholeWord = FALSE;
        EnableControl(IDC_KRXFIND_WHOLE_WORD, FALSE);
        UpdateData(FALSE);
    } else {
        if (m_bFindOnly)
            EnableControl(IDC_KRXFIND_RADIO_FIRST, TRUE);
        EnableControl(IDC_KRXFIND_WHOLE_WORD, TRUE);
    }
}

BOOL KRXEditFindReplaceDlg::Report(Action action)
{
    if (!UpdateData(TRUE))
        return FALSE;
    AddToHistories();
    FillHistories();
    // Set before the callback, since the editor asks the dialog which action it is handling.
    m_nAction = action;
    return m_pNotify != NULL && m_pNotify->OnFindReplace(this);
}

// The base class is not called, so Enter or Find Next leaves the dialog open; only a modal Find
// dialog closes, and only after a successful search.
void KRXEditFindReplaceDlg::OnOK()
{
    if (Report(ActionFindNext) && m_bModal && m_bFindOnly)
        EndDialog(IDOK);
}

void KRXEditFindReplaceDlg::OnMarkAll()
{
    if (Report(ActionMarkAll))
        CDialog::OnOK();
}

void KRXEditFindReplaceDlg::OnReplace()
{
    Report(ActionReplace);
}

void KRXEditFindReplaceDlg::OnReplaceAll()
{
    if (Report(ActionReplaceAll) && m_bModal)
        CDialog::OnOK();
}

void KRXEditFindReplaceDlg::OnCancel()
{
    if (m_bModal) {
        CDialog::OnCancel();
        return;
    }
    // The editor is told while the object still exists: DestroyWindow leads to PostNcDestroy,
    // which deletes a modeless dialog, so nothing may use a member after it.
    m_nAction = ActionClose;
    if (m_pNotify != NULL)
        m_pNotify->OnFindReplace(this);
    DestroyWindow();
}

// A modeless dialog must therefore be created with new; a modal one belongs to the caller of
// DoModal.
void KRXEditFindReplaceDlg::PostNcDestroy()
{
    if (!m_bModal)
        delete this;
}

void KRXEditFindReplaceDlg::OnRegExpClicked()
{
    if (!UpdateData(TRUE))
        return;
    ApplyRegExpOption();
    UpdateButtons();
}

void KRXEditFindReplaceDlg::OnRadioClicked()
{
    if (!UpdateData(TRUE))
        return;
    UpdateButtons();
}

void KRXEditFindReplaceDlg::OnFindTextEdited()
{
    if (!UpdateData(TRUE))
        return;
    UpdateButtons();
}

void KRXEditFindReplaceDlg::OnFindTextChosen()
{
    // CBN_SELCHANGE arrives before the edit field shows the choice, so the text is taken from the
    // list instead of through UpdateData.
    const int nIndex = m_findCombo.GetCurSel();
    if (nIndex != CB_ERR)
        m_findCombo.GetLBText(nIndex, m_strFind);
    UpdateButtons();
}

void KRXEditFindReplaceDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    // Back from a message box or another window, what the user types
    // replaces the find text instead of going in front of it.
    if (nState != WA_INACTIVE && m_findCombo.GetSafeHwnd() != NULL)
        m_findCombo.SetEditSel(0, -1);
    if (m_bFindOnly || nState == WA_INACTIVE)
        return;
    if (m_pNotify != NULL && m_pNotify->CanReplaceInSelection() && m_bSelectionAvailable) {
        EnableControl(IDC_KRXFIND_RADIO_FIRST, TRUE);
        return;
    }
    EnableControl(IDC_KRXFIND_RADIO_FIRST, FALSE);
    // CheckRadioButton sends no click notification, so the member and the buttons are brought in
    // line here by hand.
    m_nRadio = 1;
    CheckRadioButton(IDC_KRXFIND_RADIO_FIRST, IDC_KRXFIND_RADIO_SECOND, IDC_KRXFIND_RADIO_SECOND);
    UpdateButtons();
}
