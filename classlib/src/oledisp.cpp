/*
 * Calls Automation objects through IDispatch and turns failed calls into C++ exceptions.
 * InvokeHelper, SetProperty and GetProperty lead to InvokeHelperV, which reads the variable
 * arguments by a string of type bytes, invokes the member and stores the converted result. A
 * driver needs an interface before any call, by creation, attachment or copying, and
 * m_bAutoRelease decides whether it releases that interface when letting go. In the other
 * direction, COleException::Process reduces a caught exception to a status code.
 */
#include "afxdisp.h"

#include <cstring>
#include <memory>

IMPLEMENT_DYNAMIC(COleException, CException)
IMPLEMENT_DYNAMIC(COleDispatchException, CException)

COleException::COleException(SCODE sc) : m_sc(sc) {}

BOOL COleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    *lpszError = '\0';
    // Without the flag for ignoring inserts, a system text with placeholders such as %1 would look
    // for arguments that are not passed here.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL,
                             (DWORD)m_sc, 0, lpszError, nMaxError, NULL);
    if (n == 0) {
        *lpszError = '\0';
        // An unknown code leaves an empty string, so the buffer can be read even after FALSE.
        return FALSE;
    }
    // The platform ends its texts with a line break.
    while (n > 0 && (lpszError[n - 1] == '\n' || lpszError[n - 1] == '\r'))
        lpszError[--n] = '\0';
    return TRUE;
}

SCODE PASCAL COleException::Process(const CException* pAnyException)
{
    if (pAnyException == NULL)
        return E_UNEXPECTED;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    // This class derives from CException and not from COleException, so the test above does not
    // catch it and it needs its own.
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleDispatchException)))
        return static_cast<const COleDispatchException*>(pAnyException)->m_scError;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CInvalidArgException)))
        return E_INVALIDARG;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    // An exception of any other class gets the same code as a null pointer.
    return E_UNEXPECTED;
}

COleDispatchException::COleDispatchException(LPCSTR lpszDescription, UINT nHelpID, WORD wCode)
    : m_wCode(wCode), m_scError(DISP_E_EXCEPTION), m_dwHelpContext(nHelpID),
      m_strDescription(lpszDescription)
{
}

BOOL COleDispatchException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = m_dwHelpContext;
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    // The text is cut to fit and always terminated: a buffer of 8 holds at most 7 characters.
    lstrcpynA(lpszError, m_strDescription, (int)nMaxError);
    return !m_strDescription.IsEmpty();
}

void AFXAPI AfxThrowOleException(SCODE sc)
{
    // Exceptions are thrown by pointer, so a handler that does not rethrow has to call Delete.
    throw new COleException(sc);
}

void AFXAPI AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription, UINT nHelpID)
{
    throw new COleDispatchException(lpszDescription, nHelpID, wCode);
}

COleDispatchDriver::COleDispatchDriver() : m_lpDispatch(NULL), m_bAutoRelease(TRUE) {}

COleDispatchDriver::COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease)
    : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease)
{
}

COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& dispatchSrc)
    : m_lpDispatch(dispatchSrc.m_lpDispatch), m_bAutoRelease(TRUE)
{
    // The copy takes its own reference and so must release it, even when the source driver only
    // borrows the interface.
    if (m_lpDispatch != NULL)
        m_lpDispatch->AddRef();
}

COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& dispatchSrc)
{
    if (this != &dispatchSrc) {
        LPDISPATCH p = dispatchSrc.m_lpDispatch;
        // The new reference is taken before the old one is dropped. If both drivers hold the same
        // object, releasing first could destroy it.
        if (p != NULL)
            p->AddRef();
        ReleaseDispatch();
        m_lpDispatch = p;
        m_bAutoRelease = TRUE;
    }
    return *this;
}

COleDispatchDriver::~COleDispatchDriver()
{
    ReleaseDispatch();
}

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, COleException* pError)
{
    // The former interface goes first, so a failed creation leaves the driver empty.
    ReleaseDispatch();
    LPUNKNOWN lpUnknown = NULL;
    HRESULT hr = CoCreateInstance(clsid, NULL, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                  reinterpret_cast<void**>(&lpUnknown));
    // A server may need to be put into the running state before it can be asked for its dispatch
    // interface.
    if (SUCCEEDED(hr))
        hr = OleRun(lpUnknown);
    if (SUCCEEDED(hr))
        hr = lpUnknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_lpDispatch));
    // The IDispatch pointer has its own reference by now, so this one is given back after success
    // and failure alike.
    if (lpUnknown != NULL)
        lpUnknown->Release();
    // A success code without a pointer also counts as failure and is reported as E_NOINTERFACE.
    if (FAILED(hr) || m_lpDispatch == NULL) {
        m_lpDispatch = NULL;
        if (pError != NULL)
            pError->m_sc = FAILED(hr) ? hr : E_NOINTERFACE;
        return FALSE;
    }
    m_bAutoRelease = TRUE;
    return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(LPCSTR lpszProgID, COleException* pError)
{
    CLSID clsid;
    BSTR progId = CString(lpszProgID).AllocSysString();
    HRESULT hr = CLSIDFromProgID(progId, &clsid);
    // Freed before the result is tested, so neither path leaks the string.
    SysFreeString(progId);
    if (FAILED(hr)) {
        // An unknown name empties the driver too, as the other overload does on failure.
        ReleaseDispatch();
        if (pError != NULL)
            pError->m_sc = hr;
        return FALSE;
    }
    return CreateDispatch(clsid, pError);
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease)
{
    // No reference is added to the new interface. With bAutoRelease the driver takes over the
    // caller's; without it the caller must keep the object alive while the driver uses it.
    ReleaseDispatch();
    m_lpDispatch = lpDispatch;
    m_bAutoRelease = bAutoRelease;
}

LPDISPATCH COleDispatchDriver::DetachDispatch()
{
    LPDISPATCH p = m_lpDispatch;
    m_lpDispatch = NULL;
    // A reference the driver would have released now belongs to the caller.
    return p;
}

void COleDispatchDriver::ReleaseDispatch()
{
    if (m_lpDispatch != NULL && m_bAutoRelease)
        m_lpDispatch->Release();
    // A borrowed interface is forgotten without being released.
    m_lpDispatch = NULL;
}

namespace {

// Fills one argument from the variable arguments; BSTRs made here are freed
// by ClearArguments.
void ReadArgument(VARIANT& arg, BYTE type, va_list& args)
{
    VariantInit(&arg);
    if (type & VT_MFCBYREF) {
        // The parameter string has one byte for each argument, too small for VT_BYREF (0x4000), so
        // a separate flag stands for it and is exchanged here. The pointer goes to the server as
        // it is, so the caller's variable must outlive the call.
        arg.vt = (VARTYPE)((type & ~VT_MFCBYREF) | VT_BYREF);
        arg.byref = va_arg(args, void*);
        return;
    }
    arg.vt = type;
    switch (type) {
    case VT_UI1:
        // Small integers arrive as int and float as double in variable arguments, so they must be
        // read as those types and narrowed.
        arg.bVal = (BYTE)va_arg(args, int);
        break;
    case VT_I2:
        arg.iVal = (short)va_arg(args, int);
        break;
    case VT_I4:
        arg.lVal = va_arg(args, long);
        break;
    case VT_R4:
        arg.fltVal = (float)va_arg(args, double);
        break;
    case VT_R8:
    case VT_DATE:
        arg.dblVal = va_arg(args, double);
        break;
    case VT_BSTR: {
        LPCOLESTR text = va_arg(args, LPCOLESTR);
        arg.bstrVal = SysAllocString(text);
        // A null text is a valid null BSTR; only a null result for a real text means that memory
        // ran out.
        if (text != NULL && arg.bstrVal == NULL)
            AfxThrowMemoryException();
        break;
    }
    case VT_BSTRA:
        // VT_BSTRA exists only in the parameter string. The server sees an ordinary BSTR converted
        // from the ANSI text.
        arg.vt = VT_BSTR;
        arg.bstrVal = CString(va_arg(args, LPCSTR)).AllocSysString();
        break;
    case VT_DISPATCH:
        arg.pdispVal = va_arg(args, LPDISPATCH);
        break;
    case VT_ERROR:
        arg.scode = va_arg(args, SCODE);
        break;
    case VT_BOOL:
        // Automation's true is -1, not 1, so the value is mapped instead of copied.
        arg.boolVal = va_arg(args, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_VARIANT:
        arg = *va_arg(args, const VARIANT*);
        break;
    case VT_UNKNOWN:
        arg.punkVal = va_arg(args, LPUNKNOWN);
        break;
    default:
        AfxThrowOleException(DISP_E_BADVARTYPE);
    }
}

// Only the strings made for the call belong to it; objects and variants
// passed in stay with the caller.
struct Arguments
{
    // The flags start as false while the VARIANTs start uninitialized. The destructor may
    // therefore read only marked slots, which also holds when reading the arguments stops halfway.
    explicit Arguments(UINT n) : count(n), values(n > 0 ? new VARIANT[n] : NULL), made(n > 0 ? new bool[n]() : NULL) {}
    ~Arguments()
    {
        for (UINT i = 0; i < count; ++i) {
            if (made[i])
                SysFreeString(values[i].bstrVal);
        }
    }
    UINT count;
    std::unique_ptr<VARIANT[]> values;
    std::unique_ptr<bool[]> made;
};

// Takes over the strings in info: they are copied into the exception and then freed.
[[noreturn]] void ThrowDispatchException(EXCEPINFO& info, HRESULT hr)
{
    // A server may put off filling in the details until asked, so this must run before any field
    // is read.
    if (info.pfnDeferredFillIn != NULL)
        info.pfnDeferredFillIn(&info);
    auto* e = new COleDispatchException(NULL, info.dwHelpContext, info.wCode);
    // A server that reports only wCode leaves scode 0, and then the result of the call itself is
    // kept.
    e->m_scError = info.scode != 0 ? info.scode : hr;
    if (info.bstrSource != NULL)
        e->m_strSource = CString(info.bstrSource, (int)SysStringLen(info.bstrSource));
    if (info.bstrDescription != NULL)
        e->m_strDescription = CString(info.bstrDescription, (int)SysStringLen(info.bstrDescription));
    if (info.bstrHelpFile != NULL)
        e->m_strHelpFile = CString(info.bstrHelpFile, (int)SysStringLen(info.bstrHelpFile));
    // SysFreeString accepts null, so fields the server left out need no test.
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    throw e;
}

// By now result has the type vtRet, and pvRet must point to the matching C++ type, a CString in
// the case of VT_BSTR.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet)
{
    switch (vtRet) {
    case VT_UI1:
        *static_cast<BYTE*>(pvRet) = result.bVal;
        break;
    case VT_I2:
        *static_cast<short*>(pvRet) = result.iVal;
        break;
    case VT_I4:
        *static_cast<long*>(pvRet) = result.lVal;
        break;
    case VT_R4:
        *static_cast<float*>(pvRet) = result.fltVal;
        break;
    case VT_R8:
    case VT_DATE:
        *static_cast<double*>(pvRet) = result.dblVal;
        break;
    case VT_BSTR:
        *static_cast<CString*>(pvRet) = CString(result.bstrVal, (int)SysStringLen(result.bstrVal));
        // The CString holds its own copy, so the BSTR is freed here. Interface and VARIANT results
        // instead pass to the caller, who must release or clear them.
        VariantClear(&result);
        break;
    case VT_DISPATCH:
        *static_cast<LPDISPATCH*>(pvRet) = result.pdispVal;
        break;
    case VT_ERROR:
        *static_cast<SCODE*>(pvRet) = result.scode;
        break;
    // The caller's variable is a full BOOL, so -1 is stored as 1.
    case VT_BOOL:
        *static_cast<BOOL*>(pvRet) = result.boolVal != VARIANT_FALSE;
        break;
    case VT_VARIANT:
        *static_cast<VARIANT*>(pvRet) = result;
        break;
    case VT_UNKNOWN:
        *static_cast<LPUNKNOWN*>(pvRet) = result.punkVal;
        break;
    default:
        // The value is cleared before the throw, since nobody receives it.
        VariantClear(&result);
        AfxThrowOleException(DISP_E_BADVARTYPE);
    }
}

} // namespace

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                       const BYTE* pbParamInfo, va_list argList)
{
    if (m_lpDispatch == NULL)
        AfxThrowOleException(E_UNEXPECTED);
    if (vtRet != VT_EMPTY && pvRet == NULL)
        AfxThrowInvalidArgException();

    // The zero byte ends the type string, so its length is the number of arguments; a null string
    // means none.
    UINT count = pbParamInfo != NULL ? (UINT)std::strlen(reinterpret_cast<const char*>(pbParamInfo)) : 0;
    Arguments args(count);
    va_list list;
    // Reading from a copy leaves argList to the caller, who started it and ends it.
    va_copy(list, argList);
    try {
        // The platform takes the arguments last to first.
        for (UINT i = 0; i < count; ++i) {
            // Of three arguments, the first goes to slot 2 and the last to slot 0.
            VARIANT& arg = args.values[count - 1 - i];
            ReadArgument(arg, pbParamInfo[i], list);
            // The mark depends on the declared type too: a string inside a VARIANT passed by the
            // caller also shows VT_BSTR but must not be freed here.
            args.made[count - 1 - i] = arg.vt == VT_BSTR && (pbParamInfo[i] == VT_BSTR || pbParamInfo[i] == VT_BSTRA);
        }
    } catch (...) {
        va_end(list);
        throw;
    }
    va_end(list);

    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {args.values.get(), NULL, count, 0};
    // Automation expects the new value of a property as an argument named DISPID_PROPERTYPUT, and
    // named arguments come first in the array. Slot 0 holds the last argument given, so the value
    // must follow any index arguments.
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO info = {};
    UINT argErr = 0;
    HRESULT hr = m_lpDispatch->Invoke(dwDispID, IID_NULL, 0, wFlags, &params,
                                      vtRet == VT_EMPTY ? NULL : &result, &info, &argErr);
    if (FAILED(hr)) {
        VariantClear(&result);
        // Only this code says that the server filled in info; other failures carry nothing but the
        // code.
        if (hr == DISP_E_EXCEPTION)
            ThrowDispatchException(info, hr);
        AfxThrowOleException(hr);
    }
    if (vtRet == VT_EMPTY)
        return;
    // A caller asking for VT_VARIANT gets the result unconverted. Otherwise it is converted in
    // place: a VT_I2 holding 7 becomes a VT_I4 holding 7. A failed conversion clears the result
    // and throws.
    if (vtRet != VT_VARIANT && result.vt != vtRet) {
        hr = VariantChangeType(&result, &result, 0, vtRet);
        if (FAILED(hr)) {
            VariantClear(&result);
            AfxThrowOleException(hr);
        }
    }
    StoreResult(result, vtRet, pvRet);
}

void AFX_CDECL COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                                const BYTE* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    try {
        InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    } catch (...) {
        // The list must be ended in the function that started it, also when an exception passes
        // through.
        va_end(args);
        throw;
    }
    va_end(args);
}

void AFX_CDECL COleDispatchDriver::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...)
{
    // Property values are given like arguments; strings are ANSI.
    if (vtProp & VT_BYREF)
        vtProp = (VARTYPE)((vtProp & ~VT_BYREF) | VT_MFCBYREF);
    if (vtProp == VT_BSTR)
        vtProp = VT_BSTRA;
    // A parameter string for one argument: VT_I4 gives the bytes 3 and 0, which InvokeHelperV
    // counts as one.
    BYTE params[2] = {(BYTE)vtProp, 0};
    // An object is assigned by reference, so the server keeps the object itself instead of reading
    // its default value.
    WORD flags = vtProp == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    va_list args;
    va_start(args, vtProp);
    try {
        InvokeHelperV(dwDispID, flags, VT_EMPTY, NULL, params, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    // The cast is needed because InvokeHelper is not const, although the call leaves the driver's
    // members unchanged. Without a parameter string, no index arguments can be passed this way.
    const_cast<COleDispatchDriver*>(this)->InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, NULL);
}
