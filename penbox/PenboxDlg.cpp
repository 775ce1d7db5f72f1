/*
 * Hosts the editor control in a dialog and runs the file commands on its text model. m_strFileName
 * decides where Save writes: while it is empty Save asks for a name, OnNew empties it, and OnOpen
 * sets it once the file is loaded. OnNew, OnOpen and OnCancel check IsModified before the text can
 * be lost. Yes goes on only when the save succeeds, No goes on without saving, and Cancel keeps
 * the text.
 */
#include "PenboxDlg.h"

#include "AboutDlg.h"
#include "penbox_resource.h"

#include <KRXEdit.h>
#include <KRXEditCtrlPrinter.h>

BEGIN_MESSAGE_MAP(CPenboxDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_NEW, &CPenboxDlg::OnNew)
    ON_BN_CLICKED(IDC_OPEN, &CPenboxDlg::OnOpen)
    ON_BN_CLICKED(IDC_SAVE, &CPenboxDlg::OnSave)
    ON_BN_CLICKED(IDC_SAVEAS, &CPenboxDlg::OnSaveAs)
    ON_BN_CLICKED(IDC_PRINT, &CPenboxDlg::OnPrint)
END_MESSAGE_MAP()

CPenboxDlg::CPenboxDlg(CWnd* pParent)
    : CDialog(IDD_PENBOX_DIALOG, pParent),
      m_hIcon(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME)))
{
}

BOOL CPenboxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CString about;
    about.LoadString(IDS_ABOUTBOX);
    if (!about.IsEmpty()) {
        // FALSE asks for this window's own copy of the system menu, which may be changed. No item
        // is added when its caption could not be loaded.
        if (CMenu* menu = GetSystemMenu(FALSE)) {
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
        }
    }
    // The class library does not set the icon of a main window that is a dialog; TRUE sets the
    // large icon, FALSE the small one.
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The model exists before the control's window does.
    m_editCtrl.GetEdit()->SetLanguage("C");
    m_editCtrl.ReplaceDlgItem(IDC_EDIT, this, WS_EX_CLIENTEDGE);
    UpdateTitle();
    return FALSE;
}

void CPenboxDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The system uses the low four bits of the command itself, so they are masked off: 0x0013
    // becomes 0x0010 and matches IDM_ABOUTBOX.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CPenboxDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, (WPARAM)dc.GetSafeHdc(), 0);
    CRect client;
    GetClientRect(&client);
    // Centres the icon, rounding an odd remainder up: with a 32 pixel icon a width of 36 gives 2
    // and a width of 37 gives 3.
    const int x = (client.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CPenboxDlg::OnQueryDragIcon()
{
    return (HCURSOR)m_hIcon;
}

void CPenboxDlg::UpdateTitle()
{
    SetWindowText("Penbox - " + (m_strFileName.IsEmpty() ? CString("Untitled") : m_strFileName));
}

int CPenboxDlg::AskToSave()
{
    const CString name = m_strFileName.IsEmpty() ? CString("Untitled") : m_strFileName;
    return AfxMessageBox("Save changes to " + name + "?", MB_ICONWARNING | MB_YESNOCANCEL);
}

BOOL CPenboxDlg::Save()
{
    if (m_strFileName.IsEmpty())
        return SaveAs();
    const BOOL saved = m_editCtrl.GetEdit()->Save(m_strFileName);
    UpdateTitle();
    return saved;
}

BOOL CPenboxDlg::SaveAs()
{
    CFileDialog dialog(FALSE, nullptr, m_strFileName);
    // Cancel leaves before m_strFileName is touched, so the text keeps its former name.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_strFileName = dialog.GetPathName();
    const BOOL saved = m_editCtrl.GetEdit()->Save(m_strFileName);
    UpdateTitle();
    return saved;
}

void CPenboxDlg::OnSave()
{
    Save();
}

void CPenboxDlg::OnSaveAs()
{
    SaveAs();
}

void CPenboxDlg::OnPrint()
{
    // The print dialog first; its Cancel prints nothing.
    KRXEditCtrlPrinter printer(&m_editCtrl);
    printer.Print(FALSE);
}

void CPenboxDlg::OnNew()
{
    if (m_editCtrl.GetEdit()->IsModified()) {
        switch (AskToSave()) {
        case IDYES:
            if (!Save())
                return;
            break;
        case IDNO:
            break;
        // This takes Cancel and also the 0 that AfxMessageBox returns when it cannot show the box,
        // so no text is discarded without an answer.
        default:
            m_editCtrl.SetFocus();
            return;
        }
    }
    // With the name empty, the next Save asks for one instead of writing the new text over the
    // previous file.
    m_strFileName.Empty();
    m_editCtrl.GetEdit()->InitNew();
    UpdateTitle();
    m_editCtrl.SetFocus();
}

void CPenboxDlg::OnOpen()
{
    // A flag instead of an early return, so that the focus goes back to the editor whichever way
    // the command ends.
    BOOL goOn = TRUE;
    if (m_editCtrl.GetEdit()->IsModified()) {
        switch (AskToSave()) {
        case IDYES:
            goOn = Save();
            break;
        case IDNO:
            break;
        default:
            goOn = FALSE;
            break;
        }
    }
    if (goOn) {
        CFileDialog dialog(TRUE);
        if (dialog.DoModal() == IDOK) {
            // The model reports its own errors and keeps its text when an
            // open fails; the name stays with that text, so that a later
            // Save writes it where it came from, not over the file that
            // could not be opened.
            const CString chosen = dialog.GetPathName();
            if (m_editCtrl.GetEdit()->Open(chosen)) {
                m_strFileName = chosen;
                UpdateTitle();
            }
        }
    }
    m_editCtrl.SetFocus();
}

void CPenboxDlg::OnCancel()
{
    if (!m_editCtrl.GetEdit()->IsModified()) {
        CDialog::OnCancel();
    } else {
        switch (AskToSave()) {
        case IDYES:
            // A failed save, or Cancel in the file dialog, leaves the dialog open with its text.
            if (!Save())
                return;
            CDialog::OnCancel();
            break;
        case IDNO:
            CDialog::OnCancel();
            break;
        default:
            break;
        }
    }
    // CDialog::OnCancel only ends the modal loop; the windows are destroyed later, so the control
    // still exists here.
    m_editCtrl.SetFocus();
}
