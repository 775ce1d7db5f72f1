// The module state: which module is the program and where resources come from.
#pragma once

#include "afx_config.h"

struct AFX_MODULE_STATE
{
    HINSTANCE m_hCurrentInstanceHandle; // NULL until first asked: the program's module
    HINSTANCE m_hCurrentResourceHandle; // NULL: the instance handle
    LPCSTR m_lpszCurrentAppName;        // set by the application object
    CWinApp* m_pCurrentWinApp;          // set by the application object
};

AFX_MODULE_STATE* AFXAPI AfxGetModuleState();

// The program's module handle.
HINSTANCE AFXAPI AfxGetInstanceHandle();
void AFXAPI AfxSetInstanceHandle(HINSTANCE hInst);
// The module that resources (strings, dialogs, menus, ...) are loaded from;
// the program's module unless set otherwise.
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// The module that holds the named resource: the resource module when it has
// it, else the program's module when that has it, else the resource module.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType);
