// Stands between the regular-expression engine and the system's object and
// answers through IDispatch alone, as a version of the object without the
// typed interfaces would: every object one of its calls returns (a match
// collection, a match, its sub-matches) is wrapped the same way. Every
// call is counted, per kind of object and identifier. Optionally it answers
// the typed interfaces by handing out the object's own, or answers a
// collection's Item at the identifier the older object used (10001), or
// fails the object's Execute with a code, through either interface. A
// factory makes such stand-ins for every object the process creates from
// the system's class.
#pragma once

#include "KRXEditRegExpInterfaces.h"

#include <map>
#include <utility>

namespace regexp_test {

enum class ObjectKind
{
    Engine,
    Collection,
    Match,
    SubMatches
};

struct DispatchLog
{
    // Pass QueryInterface for the typed interfaces on to the object.
    bool typed = false;
    // Answer a collection's Item at 10001 as at 0.
    bool itemAt10001 = false;
    // What Execute fails with through the typed interface, and through
    // IDispatch (as the object's exception); S_OK: it runs.
    HRESULT typedExecuteFails = S_OK;
    HRESULT dispatchExecuteFails = S_OK;
    // Calls of Invoke, per kind and identifier.
    std::map<std::pair<ObjectKind, DISPID>, int> calls;

    int Calls(ObjectKind kind, DISPID id) const
    {
        const auto it = calls.find({kind, id});
        return it == calls.end() ? 0 : it->second;
    }
    int CallsOn(ObjectKind kind) const
    {
        int n = 0;
        for (const auto& call : calls)
            n += call.first.first == kind ? call.second : 0;
        return n;
    }
};

// The object's typed interface, its Execute failing with a code.
class FailingExecute : public IRegExp2
{
public:
    // Takes over the reference to the interface.
    FailingExecute(IRegExp2* pTyped, HRESULT hr) : m_pTyped(pTyped), m_hr(hr) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        return m_pTyped->QueryInterface(iid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const long refs = --m_refs;
        if (refs == 0) {
            m_pTyped->Release();
            delete this;
        }
        return (ULONG)refs;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pCount) override { return m_pTyped->GetTypeInfoCount(pCount); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT n, LCID lcid, ITypeInfo** ppInfo) override
    {
        return m_pTyped->GetTypeInfo(n, lcid, ppInfo);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override
    {
        return m_pTyped->GetIDsOfNames(iid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT* argErr) override
    {
        return m_pTyped->Invoke(id, iid, lcid, flags, params, result, info, argErr);
    }
    HRESULT STDMETHODCALLTYPE get_Pattern(BSTR* p) override { return m_pTyped->get_Pattern(p); }
    HRESULT STDMETHODCALLTYPE put_Pattern(BSTR p) override { return m_pTyped->put_Pattern(p); }
    HRESULT STDMETHODCALLTYPE get_IgnoreCase(VARIANT_BOOL* p) override { return m_pTyped->get_IgnoreCase(p); }
    HRESULT STDMETHODCALLTYPE put_IgnoreCase(VARIANT_BOOL b) override { return m_pTyped->put_IgnoreCase(b); }
    HRESULT STDMETHODCALLTYPE get_Global(VARIANT_BOOL* p) override { return m_pTyped->get_Global(p); }
    HRESULT STDMETHODCALLTYPE put_Global(VARIANT_BOOL b) override { return m_pTyped->put_Global(b); }
    HRESULT STDMETHODCALLTYPE get_Multiline(VARIANT_BOOL* p) override { return m_pTyped->get_Multiline(p); }
    HRESULT STDMETHODCALLTYPE put_Multiline(VARIANT_BOOL b) override { return m_pTyped->put_Multiline(b); }
    HRESULT STDMETHODCALLTYPE Execute(BSTR, IDispatch** ppMatches) override
    {
        *ppMatches = NULL;
        return m_hr;
    }
    HRESULT STDMETHODCALLTYPE Test(BSTR text, VARIANT_BOOL* pMatch) override { return m_pTyped->Test(text, pMatch); }
    HRESULT STDMETHODCALLTYPE Replace(BSTR text, VARIANT replace, BSTR* pOut) override
    {
        return m_pTyped->Replace(text, replace, pOut);
    }

private:
    virtual ~FailingExecute() = default;

    IRegExp2* m_pTyped;
    HRESULT m_hr;
    long m_refs = 1;
};

class DispatchOnly : public IDispatch
{
public:
    // Takes over the reference to the object.
    DispatchOnly(IDispatch* pObject, DispatchLog* pLog) : m_pObject(pObject), m_pLog(pLog), m_kind(KindOf(pObject))
    {
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        *ppv = NULL;
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        if (!m_pLog->typed || !IsTyped(iid))
            return E_NOINTERFACE;
        const HRESULT hr = m_pObject->QueryInterface(iid, ppv);
        if (SUCCEEDED(hr) && iid == KRXEditIID_IRegExp2 && m_pLog->typedExecuteFails != S_OK)
            *ppv = new FailingExecute(static_cast<IRegExp2*>(*ppv), m_pLog->typedExecuteFails);
        return hr;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const long refs = --m_refs;
        if (refs == 0)
            delete this;
        return (ULONG)refs;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pCount) override
    {
        *pCount = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppInfo) override
    {
        *ppInfo = NULL;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override
    {
        return m_pObject->GetIDsOfNames(iid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* info, UINT* argErr) override
    {
        ++m_pLog->calls[{m_kind, id}];
        if (m_kind == ObjectKind::Engine && id == kExecuteId && m_pLog->dispatchExecuteFails != S_OK) {
            if (info) {
                *info = EXCEPINFO();
                info->scode = m_pLog->dispatchExecuteFails;
            }
            return DISP_E_EXCEPTION;
        }
        const DISPID asked = m_kind == ObjectKind::Collection && id == 10001 && m_pLog->itemAt10001 ? 0 : id;
        const HRESULT hr = m_pObject->Invoke(asked, iid, lcid, flags, params, result, info, argErr);
        if (SUCCEEDED(hr) && result && result->vt == VT_DISPATCH && result->pdispVal)
            result->pdispVal = new DispatchOnly(result->pdispVal, m_pLog);
        return hr;
    }

private:
    static const DISPID kExecuteId = 10004;

    virtual ~DispatchOnly() { m_pObject->Release(); }

    static bool IsTyped(REFIID iid)
    {
        return iid == KRXEditIID_IRegExp2 || iid == KRXEditIID_IMatchCollection2 || iid == KRXEditIID_IMatch2 ||
               iid == KRXEditIID_ISubMatches;
    }
    static bool Answers(IDispatch* pObject, REFIID iid)
    {
        IUnknown* p = NULL;
        if (FAILED(pObject->QueryInterface(iid, reinterpret_cast<void**>(&p))))
            return false;
        p->Release();
        return true;
    }
    static ObjectKind KindOf(IDispatch* pObject)
    {
        if (Answers(pObject, KRXEditIID_IMatchCollection2))
            return ObjectKind::Collection;
        if (Answers(pObject, KRXEditIID_IMatch2))
            return ObjectKind::Match;
        if (Answers(pObject, KRXEditIID_ISubMatches))
            return ObjectKind::SubMatches;
        return ObjectKind::Engine;
    }

    IDispatch* m_pObject;
    DispatchLog* m_pLog;
    ObjectKind m_kind;
    long m_refs = 1;
};

// The system's object behind a stand-in; NULL when it cannot be made.
inline IDispatch* MakeDispatchOnly(DispatchLog* pLog)
{
    CLSID clsid;
    IDispatch* pObject = NULL;
    if (FAILED(CLSIDFromProgID(L"VBScript.RegExp", &clsid)) ||
        FAILED(CoCreateInstance(clsid, NULL, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&pObject))))
        return NULL;
    return new DispatchOnly(pObject, pLog);
}

// While it lives, every object the thread creates from the system's class
// is a stand-in over one the factory made before it took the class's place.
class DispatchOnlyFactory : public IClassFactory
{
public:
    explicit DispatchOnlyFactory(DispatchLog* pLog) : m_pLog(pLog)
    {
        if (SUCCEEDED(CLSIDFromProgID(L"VBScript.RegExp", &m_clsid)) &&
            SUCCEEDED(CoGetClassObject(m_clsid, CLSCTX_INPROC_SERVER, NULL, IID_IClassFactory,
                                       reinterpret_cast<void**>(&m_pSystem))) &&
            FAILED(CoRegisterClassObject(m_clsid, this, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                         REGCLS_MULTIPLEUSE, &m_cookie)))
            m_cookie = 0;
    }
    ~DispatchOnlyFactory()
    {
        if (m_cookie)
            CoRevokeClassObject(m_cookie);
        if (m_pSystem)
            m_pSystem->Release();
    }
    DispatchOnlyFactory(const DispatchOnlyFactory&) = delete;
    DispatchOnlyFactory& operator=(const DispatchOnlyFactory&) = delete;

    bool IsRegistered() const { return m_cookie != 0; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        *ppv = NULL;
        if (iid != IID_IUnknown && iid != IID_IClassFactory)
            return E_NOINTERFACE;
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // Lives on the stack of its user.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pOuter, REFIID iid, void** ppv) override
    {
        *ppv = NULL;
        IDispatch* pObject = NULL;
        if (pOuter)
            return CLASS_E_NOAGGREGATION;
        const HRESULT hr = m_pSystem->CreateInstance(NULL, IID_IDispatch, reinterpret_cast<void**>(&pObject));
        if (FAILED(hr))
            return hr;
        DispatchOnly* pStandIn = new DispatchOnly(pObject, m_pLog);
        const HRESULT asked = pStandIn->QueryInterface(iid, ppv);
        pStandIn->Release();
        return asked;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    DispatchLog* m_pLog;
    CLSID m_clsid = CLSID_NULL;
    IClassFactory* m_pSystem = NULL;
    DWORD m_cookie = 0;
};

} // namespace regexp_test
