// The common dialogs' shared part: their owner and the hook through which
// tests answer them.
#include "afxwin.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

namespace {

AfxCommonDialogHook& CommonDialogHook()
{
    // Being local to the function, the hook is built on first use, whatever the order in which
    // static objects are initialised.
    static AfxCommonDialogHook hook;
    return hook;
}

} // namespace

AfxCommonDialogHook AfxSetCommonDialogHook(AfxCommonDialogHook hook)
{
    // The old hook is moved out before the new one replaces it, so the caller can put it back
    // later.
    AfxCommonDialogHook previous = std::move(CommonDialogHook());
    CommonDialogHook() = std::move(hook);
    return previous;
}

CCommonDialog::CCommonDialog(CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
}

HWND CCommonDialog::PreModal()
{
    HWND hWndTop = nullptr;
    return AfxGetHwnd(CWnd::GetSafeOwner(m_pParentWnd, &hWndTop));
}

bool CCommonDialog::AnsweredByHook(INT_PTR& nResult)
{
    // With no hook set, nResult is left untouched.
    if (!CommonDialogHook())
        return false;
    nResult = CommonDialogHook()(this);
    return true;
}

HDC AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    if (hDevNames == nullptr)
        return nullptr;
    LPDEVNAMES lpDevNames = (LPDEVNAMES)::GlobalLock(hDevNames);
    if (lpDevNames == nullptr)
        return nullptr;
    // A null hDevMode leaves the driver's default settings in force.
    LPDEVMODEA lpDevMode = hDevMode != nullptr ? (LPDEVMODEA)::GlobalLock(hDevMode) : nullptr;
    LPCSTR base = (LPCSTR)lpDevNames;
    // The offsets count characters from the start of the structure, hence the LPCSTR base. The
    // caller owns the returned DC and keeps both memory handles.
    HDC hDC = ::CreateDCA(base + lpDevNames->wDriverOffset, base + lpDevNames->wDeviceOffset, nullptr, lpDevMode);
    if (lpDevMode != nullptr)
        ::GlobalUnlock(hDevMode);
    ::GlobalUnlock(hDevNames);
    return hDC;
}
