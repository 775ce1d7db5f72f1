// The regular-expression engine that find and replace use.
#pragma once

#include <afx.h>

class IKRXEditRegExp
{
public:
    // Creates the engine; FALSE when the system has none. Callers call it
    // once per object, before anything but IsAvailable.
    virtual BOOL Create() = 0;
    virtual CString GetPattern() = 0;
    virtual void SetPattern(const char* pszPattern) = 0;
    virtual BOOL GetIgnoreCase() = 0;
    virtual void SetIgnoreCase(BOOL bIgnoreCase) = 0;
    virtual BOOL IsAvailable() = 0;
    // The first match in the text: its byte offset, byte length and bytes.
    // FALSE (outputs untouched) when the pattern is empty or nothing matches.
    virtual BOOL Execute(const char* pszText, int* pStart, int* pLength, CString* pMatched) = 0;
    virtual BOOL Search(const char* pszText, int* pStart, int* pLength) = 0;
    // Replaces the first match, or every match with bGlobal; TRUE when the
    // text changed.
    virtual BOOL Replace(CString& text, const char* pszReplacement, BOOL bGlobal) = 0;
    virtual ~IKRXEditRegExp() {}
};
