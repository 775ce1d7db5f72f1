// The typed interfaces of the system's "VBScript.RegExp" object and of its
// match collections, matches and sub-matches, as its type library documents
// them. They are dual: after the members of IDispatch come the members
// below, in this order, each the same member that IDispatch reaches by its
// identifier (given beside it). A call through them costs a fraction of one
// through IDispatch::Invoke, which the object serves from its type library.
#pragma once

#include <oaidl.h>

// {3F4DACB0-160D-11D2-A8E9-00104B365C9F}
struct IRegExp2 : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE get_Pattern(BSTR* pPattern) = 0;                          // 10001
    virtual HRESULT STDMETHODCALLTYPE put_Pattern(BSTR pattern) = 0;                            // 10001
    virtual HRESULT STDMETHODCALLTYPE get_IgnoreCase(VARIANT_BOOL* pIgnoreCase) = 0;            // 10002
    virtual HRESULT STDMETHODCALLTYPE put_IgnoreCase(VARIANT_BOOL ignoreCase) = 0;              // 10002
    virtual HRESULT STDMETHODCALLTYPE get_Global(VARIANT_BOOL* pGlobal) = 0;                    // 10003
    virtual HRESULT STDMETHODCALLTYPE put_Global(VARIANT_BOOL global) = 0;                      // 10003
    virtual HRESULT STDMETHODCALLTYPE get_Multiline(VARIANT_BOOL* pMultiline) = 0;              // 10007
    virtual HRESULT STDMETHODCALLTYPE put_Multiline(VARIANT_BOOL multiline) = 0;                // 10007
    virtual HRESULT STDMETHODCALLTYPE Execute(BSTR sourceString, IDispatch** ppMatches) = 0;    // 10004
    virtual HRESULT STDMETHODCALLTYPE Test(BSTR sourceString, VARIANT_BOOL* pMatch) = 0;        // 10005
    virtual HRESULT STDMETHODCALLTYPE Replace(BSTR sourceString, VARIANT replace, BSTR* pDestination) = 0; // 10006
};

// {3F4DACB2-160D-11D2-A8E9-00104B365C9F}
struct IMatchCollection2 : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE get_Item(long index, IDispatch** ppMatch) = 0; // 0
    virtual HRESULT STDMETHODCALLTYPE get_Count(long* pCount) = 0;                   // 1
    virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** ppEnum) = 0;           // -4
};

// {3F4DACB1-160D-11D2-A8E9-00104B365C9F}
struct IMatch2 : public IDispatch
{
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* pValue) = 0;                // 0
    virtual HRESULT STDMETHODCALLTYPE get_FirstIndex(long* pFirstIndex) = 0;      // 10001
    virtual HRESULT STDMETHODCALLTYPE get_Length(long* pLength) = 0;              // 10002
    virtual HRESULT STDMETHODCALLTYPE get_SubMatches(IDispatch** ppSubMatches) = 0; // 10003
};

// {3F4DACB3-160D-11D2-A8E9-00104B365C9F}
struct ISubMatches : public IDispatch
{
    // A group's text, or an empty variant when the group took no part.
    virtual HRESULT STDMETHODCALLTYPE get_Item(long index, VARIANT* pSubMatch) = 0; // 0
    virtual HRESULT STDMETHODCALLTYPE get_Count(long* pCount) = 0;                  // 1
    virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** ppEnum) = 0;          // -4
};

// Their interface identifiers.
inline constexpr IID KRXEditIID_IRegExp2 = {
    0x3F4DACB0, 0x160D, 0x11D2, {0xA8, 0xE9, 0x00, 0x10, 0x4B, 0x36, 0x5C, 0x9F}};
inline constexpr IID KRXEditIID_IMatchCollection2 = {
    0x3F4DACB2, 0x160D, 0x11D2, {0xA8, 0xE9, 0x00, 0x10, 0x4B, 0x36, 0x5C, 0x9F}};
inline constexpr IID KRXEditIID_IMatch2 = {
    0x3F4DACB1, 0x160D, 0x11D2, {0xA8, 0xE9, 0x00, 0x10, 0x4B, 0x36, 0x5C, 0x9F}};
inline constexpr IID KRXEditIID_ISubMatches = {
    0x3F4DACB3, 0x160D, 0x11D2, {0xA8, 0xE9, 0x00, 0x10, 0x4B, 0x36, 0x5C, 0x9F}};
