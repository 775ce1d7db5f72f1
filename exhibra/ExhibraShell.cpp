#include "ExhibraShell.h"

#include <shellapi.h>

namespace {

ExhibraShellHook& ShellHook()
{
    static ExhibraShellHook hook;
    return hook;
}

} // namespace

ExhibraShellHook ExhibraSetShellHook(ExhibraShellHook hook)
{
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
