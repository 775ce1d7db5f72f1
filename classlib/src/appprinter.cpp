// The application's printer: the one the user chose in the printer-setup
// dialog, or the system's default printer while the user chose none.
#include "afxwin.h"

namespace {

bool IsDefaultSelection(HGLOBAL hDevNames)
{
    bool bDefault = false;
    if (auto* lpDevNames = (LPDEVNAMES)::GlobalLock(hDevNames)) {
        bDefault = (lpDevNames->wDefault & DN_DEFAULTPRN) != 0;
        ::GlobalUnlock(hDevNames);
    }
    return bDefault;
}

} // namespace

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld)
{
    if (bFreeOld) {
        if (m_hDevNames != nullptr && m_hDevNames != hDevNames)
            ::GlobalFree(m_hDevNames);
        if (m_hDevMode != nullptr && m_hDevMode != hDevMode)
            ::GlobalFree(m_hDevMode);
    }
    m_hDevNames = (HGLOBAL)hDevNames;
    m_hDevMode = (HGLOBAL)hDevMode;
}

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults)
{
    // A program that never chose a printer follows the system's default,
    // which may have changed or gone since it was read.
    if (!bForceDefaults && m_hDevNames != nullptr && !IsDefaultSelection(m_hDevNames))
        return;
    CPrintDialog pd(TRUE);
    if (pd.GetDefaults())
        SelectPrinter(pd.m_pd.hDevNames, pd.m_pd.hDevMode);
    else
        SelectPrinter(nullptr, nullptr);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg)
{
    UpdatePrinterSelection(FALSE);
    if (m_hDevNames == nullptr)
        return FALSE;
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

int CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    UpdatePrinterSelection(FALSE);
    pPD->m_pd.hDevMode = m_hDevMode;
    pPD->m_pd.hDevNames = m_hDevNames;
    INT_PTR nResponse = pPD->DoModal();
    // The dialog may have replaced the blocks (freeing the old ones); the
    // application keeps whatever it holds now.
    m_hDevMode = pPD->m_pd.hDevMode;
    m_hDevNames = pPD->m_pd.hDevNames;
    return (int)nResponse;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    HDC hDC = AfxCreateDC(m_hDevNames, m_hDevMode);
    if (hDC == nullptr)
        return FALSE;
    dc.DeleteDC();
    return dc.Attach(hDC);
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog pd(TRUE);
    DoPrintDialog(&pd);
}
