/*
 * Passes requests to open a program or page to ShellExecuteA or to an installed hook. Both opening
 * functions end in ExhibraShellExecute, so one hook catches them all.
 */
#include "ExhibraShell.h"

#include <shellapi.h>

namespace {

ExhibraShellHook& ShellHook()
{
    // Created at the first call, so it is ready even for code that runs during static
    // initialisation.
    static ExhibraShellHook hook;
    return hook;
}

} // namespace

ExhibraShellHook ExhibraSetShellHook(ExhibraShellHook hook)
{
    // A moved-from function has an unspecified value, hence the assignment right after.
    ExhibraShellHook previous = std::move(ShellHook());
    ShellHook() = std::move(hook);
    return previous;
}

HINSTANCE ExhibraShellExecute(HWND hWnd, LPCSTR lpVerb, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                              int nShowCmd)
{
    if (ShellHook())
        return ShellHook()(hWnd, lpVerb, lpFile, lpParameters, lpDirectory, nShowCmd);
    return ::ShellExecuteA(hWnd, lpVerb, lpFile, lpParameters, lpDirectory, nShowCmd);
}

BOOL ExhibraShellOpen(LPCSTR lpVerb, LPCSTR lpFile, int nShowCmd, LPCSTR lpszFailure)
{
    // The shell answers a value above 32 when it opened the file.
    const INT_PTR nResult = (INT_PTR)ExhibraShellExecute(nullptr, lpVerb, lpFile, nullptr, nullptr, nShowCmd);
    // A hook's result is judged likewise: 33 counts as opened, 32 brings up the message.
    if (nResult > 32)
        return TRUE;
    AfxMessageBox(CString(lpszFailure) + lpFile, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL ExhibraOpenAddress(LPCSTR lpVerb, LPCSTR lpszAddress, int nShowCmd)
{
    return ExhibraShellOpen(lpVerb, lpszAddress, nShowCmd, "No program on this computer could open the web page\n");
}
