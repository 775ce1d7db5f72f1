// The print and printer-setup dialogs.
#include "afxwin.h"

// The runtime class record set up here is what IsKindOf and RUNTIME_CLASS use to recognise this
// dialog.
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd()
{
    m_pd.lStructSize = sizeof m_pd;
    // PD_RETURNDC asks the system to leave a device context for the chosen printer in m_pd.hDC.
    // The setup form only changes settings, so it does not ask for one.
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nCopies = 1;
}

INT_PTR CPrintDialog::DoModal()
{
    INT_PTR nResult = IDCANCEL;
    // When a hook answers, its result is returned at once and the system dialog is not shown.
    if (AnsweredByHook(nResult))
        return nResult;
    m_pd.hwndOwner = PreModal();
    return ::PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    // The system only answers the default into empty handles.
    m_pd.hDevMode = nullptr;
    m_pd.hDevNames = nullptr;
    m_pd.Flags |= PD_RETURNDEFAULT;
    BOOL bResult = ::PrintDlgA(&m_pd);
    // The flag must not stay set, or a later DoModal would quietly return the defaults instead of
    // showing the dialog.
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return bResult;
}

namespace {

// DEVNAMES stores its strings behind the structure and gives each as an offset from the
// structure's start. The member pointer picks the offset to follow, so the three getters share
// this code.
CString DevNamesField(HGLOBAL hDevNames, WORD DEVNAMES::*offset)
{
    if (hDevNames == nullptr)
        return CString();
    LPDEVNAMES lpDevNames = (LPDEVNAMES)::GlobalLock(hDevNames);
    if (lpDevNames == nullptr)
        return CString();
    // The text is copied while the block is still locked, because the pointer does not hold after
    // the unlock.
    CString field((LPCSTR)lpDevNames + lpDevNames->*offset);
    ::GlobalUnlock(hDevNames);
    return field;
}

} // namespace

CString CPrintDialog::GetDeviceName() const
{
    return DevNamesField(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetDriverName() const
{
    return DevNamesField(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetPortName() const
{
    return DevNamesField(m_pd.hDevNames, &DEVNAMES::wOutputOffset);
}

// A non-null result points into a locked block. The caller must unlock m_pd.hDevMode when done, as
// GetCopies does.
LPDEVMODEA CPrintDialog::GetDevMode() const
{
    return m_pd.hDevMode != nullptr ? (LPDEVMODEA)::GlobalLock(m_pd.hDevMode) : nullptr;
}

HDC CPrintDialog::CreatePrinterDC()
{
    // The context is stored as well as returned, so m_pd.hDC and the caller's value are the same
    // handle.
    m_pd.hDC = AfxCreateDC(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    // With PD_USEDEVMODECOPIES the printer's settings hold the count.
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        LPDEVMODEA lpDevMode = GetDevMode();
        if (lpDevMode != nullptr) {
            // The count is read out before the unlock; without a DEVMODE the method falls through
            // to nCopies.
            int nCopies = lpDevMode->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
            return nCopies;
        }
    }
    return m_pd.nCopies;
}
