// IDispatch drivers for the system's "VBScript.RegExp" object, its match
// collections, its matches and their sub-matches.
#pragma once

#include <afxdisp.h>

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
    // The match (released by the caller).
    LPDISPATCH GetItem(long nIndex);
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
