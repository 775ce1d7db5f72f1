// Stands between the regular-expression engine and the system's object and
// answers through IDispatch alone, as a version of the object without the
// typed interfaces would: every object one of its calls returns (a match
// collection, a match, its sub-matches) is wrapped the same way. Every
// call is counted, per kind of object and identifier. Optionally it answers
// the typed interfaces by handing out the object's own, or answers a
// collection's Item at the identifier the older object used (10001).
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
        if (m_pLog->typed && IsTyped(iid))
            return m_pObject->QueryInterface(iid, ppv);
        return E_NOINTERFACE;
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
        const DISPID asked = m_kind == ObjectKind::Collection && id == 10001 && m_pLog->itemAt10001 ? 0 : id;
        const HRESULT hr = m_pObject->Invoke(asked, iid, lcid, flags, params, result, info, argErr);
        if (SUCCEEDED(hr) && result && result->vt == VT_DISPATCH && result->pdispVal)
            result->pdispVal = new DispatchOnly(result->pdispVal, m_pLog);
        return hr;
    }

private:
    ~DispatchOnly() { m_pObject->Release(); }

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

} // namespace regexp_test
