// The one road by which the demo browser hands something to the shell
// (sample programs, web pages). Tests put a hook in place of the shell.
#pragma once
#include "afxwin.h"

#include <functional>

using ExhibraShellHook =
    std::function<HINSTANCE(HWND hWnd, LPCSTR lpVerb, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                            int nShowCmd)>;

// Installs hook (an empty one restores the shell) and returns the previous one.
ExhibraShellHook ExhibraSetShellHook(ExhibraShellHook hook);

// ShellExecute, or the hook when one is installed.
HINSTANCE ExhibraShellExecute(HWND hWnd, LPCSTR lpVerb, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                              int nShowCmd);

// Hands the file or address to the shell with no window, parameters or
// folder; when the shell cannot open it, tells the user in a message that
// begins with lpszFailure and names the file. TRUE when the shell took it.
BOOL ExhibraShellOpen(LPCSTR lpVerb, LPCSTR lpFile, int nShowCmd, LPCSTR lpszFailure);

// A web page, through ExhibraShellOpen: a failure names the address.
BOOL ExhibraOpenAddress(LPCSTR lpVerb, LPCSTR lpszAddress, int nShowCmd);
