// Dialogs: created by the dialog manager from a template, attached to their
// object by the creation hook, run modally by the object's own loop.
#include "afxwin.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {
// Every message is handled by the window procedure; the dialog manager's
// default processing does the rest.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    // FALSE marks the message as unhandled, which makes the dialog manager do its default
    // processing.
    return FALSE;
}
} // namespace

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // An integer resource is an id packed into the pointer, so it can double as the help id. One
    // set by the constructor is kept.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = (UINT)(UINT_PTR)lpszTemplateName;
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceA(hInst, lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInst, hResource) : nullptr;
    if (hTemplate == nullptr)
        return FALSE;
    return CreateIndirect((LPCDLGTEMPLATE)::LockResource(hTemplate), pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, hInst);
}

// Shared by the modal and modeless paths. The hook ties the new window to this object during
// creation, so WM_INITDIALOG is handled before this function returns.
BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (lpDialogTemplate == nullptr)
        return FALSE;
    if (hInst == nullptr)
        hInst = AfxGetResourceHandle();
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpDialogTemplate, AfxGetHwnd(pParentWnd), AfxDlgProc, 0);
    // The hook was never used, so no window will deliver the final cleanup call and it is made
    // here. An override may delete the object, so only the local handle is used afterwards.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    return hWnd != nullptr;
}

// Keeps the pointer without copying the template, which must stay valid until DoModal has used it.
// Clearing the name makes DoModal take this template.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpszTemplateName = nullptr;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

// Returns the value passed to EndDialog, or -1 when the template is not found or the dialog cannot
// be created.
INT_PTR CDialog::DoModal()
{
    LPCDLGTEMPLATE lpDialogTemplate = m_lpDialogTemplate;
    HINSTANCE hInst = AfxGetResourceHandle();
    if (m_lpszTemplateName != nullptr) {
        hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
        HRSRC hResource = ::FindResourceA(hInst, m_lpszTemplateName, RT_DIALOG);
        HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInst, hResource) : nullptr;
        lpDialogTemplate = hTemplate != nullptr ? (LPCDLGTEMPLATE)::LockResource(hTemplate) : nullptr;
    }
    if (lpDialogTemplate == nullptr)
        return -1;

    // The owner is disabled while the dialog runs.
    HWND hWndTop = nullptr;
    HWND hWndParent = AfxGetHwnd(CWnd::GetSafeOwner(m_pParentWnd, &hWndTop));
    BOOL bEnableParent = FALSE;
    // Only an owner that this call disables is enabled again later. One already disabled, perhaps
    // by an outer modal dialog, stays that way.
    if (hWndParent != nullptr && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }

    m_nModalResult = -1;
    // Set before creation because OnInitDialog runs inside it and may call EndDialog, which checks
    // this flag.
    m_nFlags |= WF_CONTINUEMODAL;
    try {
        if (CreateDlgIndirect(lpDialogTemplate, CWnd::FromHandle(hWndParent), hInst)) {
            // OnInitDialog may have ended the dialog already.
            if (m_nFlags & WF_CONTINUEMODAL) {
                DWORD dwFlags = MLF_SHOWONIDLE;
                // DS_NOIDLEMSG asks that the owner get no WM_ENTERIDLE messages while the dialog
                // is idle.
                if (GetStyle() & DS_NOIDLEMSG)
                    dwFlags |= MLF_NOIDLEMSG;
                RunModalLoop(dwFlags);
            }
            // The window may already have been destroyed while the loop ran.
            if (m_hWnd != nullptr) {
                SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
            }
        }
    } catch (CException* e) {
        e->ReportError(MB_ICONSTOP, AFX_IDP_INTERNAL_FAILURE);
        e->Delete();
        m_nModalResult = -1;
    }
    m_nFlags &= ~WF_CONTINUEMODAL;

    // The owner is enabled before the dialog is destroyed. Otherwise Windows would find it
    // disabled and could activate another application's window.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // Either flag means that DoModal is in progress, so its loop must be told to stop and given
    // the result.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    RECT before;
    // The position is noted before OnInitDialog so that a move made there can be recognised and
    // left alone.
    GetWindowRect(&before);
    const BOOL wasVisible = (GetStyle() & WS_VISIBLE) != 0;
    const LRESULT result = OnInitDialog();
    // OnInitDialog may have destroyed the window, so the handle is checked before its style and
    // position are read.
    if (!wasVisible && ::IsWindow(m_hWnd) && IsUnplacedModal(before) && CheckAutoCenter())
        CenterWindow();
    return result;
}

BOOL CDialog::IsUnplacedModal(const RECT& before)
{
    // A child, a dialog already shown or moved by its initialisation, and
    // a modeless one beside an enabled owner keep their place.
    if (GetStyle() & (WS_VISIBLE | WS_CHILD))
        return FALSE;
    RECT after;
    GetWindowRect(&after);
    // Only the top left corner counts: a dialog resized in place is still centred.
    if (after.left != before.left || after.top != before.top)
        return FALSE;
    HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
    // DoModal disables the owner before creating the dialog, so a disabled owner is taken as the
    // sign of a modal one.
    return hWndOwner == nullptr || !::IsWindowEnabled(hWndOwner);
}

// These template styles already choose a position, so any of them turns automatic centring off.
BOOL CDialog::CheckAutoCenter()
{
    return (GetStyle() & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) == 0;
}

BOOL CDialog::OnInitDialog()
{
    // When the first load fails the dialog is ended with -1, which DoModal returns to its caller.
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Keyboard navigation for the dialog and its controls.
    return PreTranslateInput(pMsg);
}

void CDialog::OnOK()
{
    // The dialog stays open after a failed validation so that the user can correct the entry.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    // No UpdateData here, so the edits are not copied into the members.
    EndDialog(IDCANCEL);
}
