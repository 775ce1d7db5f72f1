// IDispatch drivers for the system's "VBScript.RegExp" object, its match
// collections, its matches and their sub-matches.
#pragma once

#include <afxdisp.h>

// Raises the exception for a call of the object that failed with hr: the
// memory exception when memory ran out, else the OLE exception.
void KRXEditThrowRegExpFailure(HRESULT hr);

class RegExpDispatch : public COleDispatchDriver
{
public:
    CString GetPattern();
    void SetPattern(const char* pszPattern);
    BOOL GetIgnoreCase();
    void SetIgnoreCase(BOOL bIgnoreCase);
    void SetGlobal(BOOL bGlobal);
    void SetMultiline(BOOL bMultiline);
    // The match collection (released by the caller).
    LPDISPATCH Execute(BSTR text);
};

class RegExpMatchCollectionDispatch : public COleDispatchDriver
{
public:
    long GetCount();
    // The match (released by the caller), asked for at *pItemId, which
    // starts as Item's documented identifier. Some versions of the object
    // answer Item only as its default member: the first call there fails,
    // and *pItemId becomes 0 for every call after it, so that the engine
    // that keeps it pays for that failure once.
    LPDISPATCH GetItem(long nIndex, DISPID* pItemId);
    static const DISPID ItemId = 10001;
};

class RegExpMatchDispatch : public COleDispatchDriver
{
public:
    long GetFirstIndex();
    long GetLength();
    LPDISPATCH GetSubMatches();
};

class RegExpSubMatchesDispatch : public COleDispatchDriver
{
public:
    long GetCount();
    // The text of one group; empty when the group took no part in the match.
    CString GetItem(long nIndex);
};
