// Message boxes: AfxMessageBox, the application's presentation of them, and
// the hook through which tests answer them.
#include "afxwin.h"

namespace {

// A local static is built on first use, so the hook can be set even while other static objects are
// being initialized.
AfxMessageBoxHook& MessageBoxHook()
{
    static AfxMessageBoxHook hook;
    return hook;
}

// Boxes without an icon of their own get the usual one for their buttons.
UINT WithDefaultIcon(UINT nType)
{
    if ((nType & MB_ICONMASK) != 0)
        return nType;
    // Only the button bits choose the icon, and the other flags survive: MB_YESNO | MB_DEFBUTTON2
    // is 0x104, masks to 4, and gains the question icon with its default button kept.
    switch (nType & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return nType | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return nType | MB_ICONQUESTION;
    default:
        return nType;
    }
}

} // namespace

// The caller gets the former hook back and can restore it by setting it again.
AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook)
{
    AfxMessageBoxHook previous = std::move(MessageBoxHook());
    MessageBoxHook() = std::move(hook);
    return previous;
}

int AfxShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    if (lpszText == nullptr)
        lpszText = "";
    if (lpszCaption == nullptr)
        lpszCaption = AfxGetAppName();
    // The hook replaces the real box and its return value is the answer. It runs after the null
    // checks, so a null text reaches it as an empty string.
    if (MessageBoxHook())
        return MessageBoxHook()(lpszText, lpszCaption, nType);
    return ::MessageBoxA(hWndOwner, lpszText, lpszCaption, nType);
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    HWND hWndTop = nullptr;
    CWnd* pOwner = CWnd::GetSafeOwner(nullptr, &hWndTop);
    return AfxShowMessageBox(AfxGetHwnd(pOwner), lpszPrompt, m_pszAppName, WithDefaultIcon(nType));
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    // Without an application object the active window of this thread owns the box, and the help ID
    // goes unused.
    return AfxShowMessageBox(::GetActiveWindow(), lpszText, AfxGetAppName(), WithDefaultIcon(nType));
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString prompt;
    prompt.LoadString(nIDPrompt);
    // When no help ID is given, the prompt's string ID doubles as one.
    if (nIDHelp == (UINT)-1)
        nIDHelp = nIDPrompt;
    return AfxMessageBox(prompt, nType, nIDHelp);
}
