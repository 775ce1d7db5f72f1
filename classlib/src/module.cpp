/*
 * Keeps one static record of module handles and picks the module to load resources from. The
 * instance handle defaults to the executable's on first use, and the resource handle falls back to
 * the instance handle while it is unset.
 */
#include "afx_module.h"

AFX_MODULE_STATE* AFXAPI AfxGetModuleState()
{
    static AFX_MODULE_STATE state = {NULL, NULL, NULL, NULL};
    return &state;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    if (state->m_hCurrentInstanceHandle == NULL)
        state->m_hCurrentInstanceHandle = GetModuleHandleA(NULL);
    return state->m_hCurrentInstanceHandle;
}

void AFXAPI AfxSetInstanceHandle(HINSTANCE hInst)
{
    AfxGetModuleState()->m_hCurrentInstanceHandle = hInst;
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    return state->m_hCurrentResourceHandle != NULL ? state->m_hCurrentResourceHandle
                                                   : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType)
{
    HINSTANCE hRes = AfxGetResourceHandle();
    if (FindResourceA(hRes, lpszName, lpszType) != NULL)
        return hRes;
    HINSTANCE hInst = AfxGetInstanceHandle();
    // The instance is searched only if it is a different module. When neither has the resource,
    // the resource handle is returned anyway, so a result does not prove that the resource exists.
    if (hInst != hRes && FindResourceA(hInst, lpszName, lpszType) != NULL)
        return hInst;
    return hRes;
}
