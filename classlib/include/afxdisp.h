// OLE automation: COleDispatchDriver calls IDispatch objects with ANSI
// strings, and the OLE exceptions it raises. AfxOleInit starts OLE.
//
// InvokeHelper takes its arguments after a parameter list of VTS_ codes.
// VTS_BSTR takes an LPCSTR, converted to a BSTR for the call; a VT_BSTR
// result is returned into a CString, VT_BOOL into a BOOL, VT_I4 into a long,
// VT_DISPATCH into an LPDISPATCH that the caller then owns. A failure the
// object describes (DISP_E_EXCEPTION) raises COleDispatchException; any
// other failure raises COleException.
#pragma once

#include "afx.h"

#include <ole2.h>
#include <oleauto.h>

class COleException : public CException
{
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = S_OK);
    // The platform's text for the code; FALSE when it has none.
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    // The OLE code that matches any class-library exception.
    static SCODE PASCAL Process(const CException* pAnyException);

    SCODE m_sc;
};

class COleDispatchException : public CException
{
    DECLARE_DYNAMIC(COleDispatchException)
public:
    COleDispatchException(LPCSTR lpszDescription, UINT nHelpID, WORD wCode);
    // The object's description; FALSE when it gave none.
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    WORD m_wCode;
    SCODE m_scError;
    DWORD m_dwHelpContext;
    CString m_strHelpFile;
    CString m_strDescription;
    CString m_strSource;
};

[[noreturn]] void AFXAPI AfxThrowOleException(SCODE sc);
[[noreturn]] void AFXAPI AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription, UINT nHelpID = 0);

// Initialises OLE for this thread; FALSE when that fails. The program's
// entry point ends it again (AfxOleTerm, afx_ole.h).
BOOL AfxOleInit();

// Parameter codes of InvokeHelper: each is one byte of the parameter list.
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_DATE "\x07"
#define VTS_WBSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_BSTR "\x0E"
#define VTS_UI1 "\x11"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
#define VTS_NONE ""

// The code of an ANSI string argument (VTS_BSTR), and the flag that marks
// an argument passed by reference (VTS_P...).
#define VT_BSTRA 14
#define VT_MFCBYREF 0x40

class COleDispatchDriver
{
public:
    COleDispatchDriver();
    explicit COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    COleDispatchDriver(const COleDispatchDriver& dispatchSrc);
    COleDispatchDriver& operator=(const COleDispatchDriver& dispatchSrc);
    ~COleDispatchDriver();

    // Creates the object and takes its IDispatch; FALSE (with the code in
    // *pError) when it cannot be created or has no IDispatch.
    BOOL CreateDispatch(REFCLSID clsid, COleException* pError = NULL);
    BOOL CreateDispatch(LPCSTR lpszProgID, COleException* pError = NULL);

    void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    LPDISPATCH DetachDispatch();
    // Releases the interface when the driver owns a reference (bAutoRelease).
    void ReleaseDispatch();

    void AFX_CDECL InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                const BYTE* pbParamInfo, ...);
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                       const BYTE* pbParamInfo, va_list argList);
    void AFX_CDECL SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;

    LPDISPATCH m_lpDispatch;
    BOOL m_bAutoRelease;
};
