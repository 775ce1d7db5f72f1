/*
 * Reaches the regular-expression object and the objects it returns by numeric member identifiers,
 * through MFC's COleDispatchDriver, whose helpers throw when a call fails. Results chain downward:
 * Execute gives a match collection, its GetItem a match, and GetSubMatches that match's groups.
 * The interfaces handed back carry a reference that the caller must release.
 */
#include "KRXEditRegExpDispatch.h"

namespace {

// Members of the regular-expression object.
const DISPID kPattern = 10001;
const DISPID kIgnoreCase = 10002;
const DISPID kGlobal = 10003;
const DISPID kExecute = 10004;
const DISPID kMultiline = 10007;
// Members of a match collection, a match and its sub-matches.
const DISPID kCount = 1;
// These numbers repeat those above without conflict, since an identifier has meaning only within
// one object's interface.
const DISPID kFirstIndex = 10001;
const DISPID kLength = 10002;
const DISPID kSubMatches = 10003;

} // namespace

void KRXEditThrowRegExpFailure(HRESULT hr)
{
    // AfxThrowMemoryException does not return, so a handler for COleException alone will not see
    // memory running out.
    if (hr == E_OUTOFMEMORY)
        AfxThrowMemoryException();
    AfxThrowOleException(hr);
}

CString RegExpDispatch::GetPattern()
{
    CString pattern;
    GetProperty(kPattern, VT_BSTR, &pattern);
    return pattern;
}

void RegExpDispatch::SetPattern(const char* pszPattern)
{
    SetProperty(kPattern, VT_BSTR, pszPattern);
}

BOOL RegExpDispatch::GetIgnoreCase()
{
    BOOL ignoreCase = FALSE;
    // The driver converts between the automation VARIANT_TRUE, which is -1, and a plain BOOL.
    GetProperty(kIgnoreCase, VT_BOOL, &ignoreCase);
    return ignoreCase;
}

void RegExpDispatch::SetIgnoreCase(BOOL bIgnoreCase)
{
    SetProperty(kIgnoreCase, VT_BOOL, bIgnoreCase);
}

void RegExpDispatch::SetGlobal(BOOL bGlobal)
{
    SetProperty(kGlobal, VT_BOOL, bGlobal);
}

void RegExpDispatch::SetMultiline(BOOL bMultiline)
{
    SetProperty(kMultiline, VT_BOOL, bMultiline);
}

LPDISPATCH RegExpDispatch::Execute(BSTR text)
{
    // The text goes as the caller converted it, so that match positions
    // can be mapped back to its bytes.
    VARIANT argument;
    // The variant only borrows the caller's string; clearing it here would free a string the
    // caller goes on using.
    argument.vt = VT_BSTR;
    argument.bstrVal = text;
    static const BYTE kParams[] = VTS_VARIANT;
    LPDISPATCH pMatches = NULL;
    InvokeHelper(kExecute, DISPATCH_METHOD, VT_DISPATCH, &pMatches, kParams, &argument);
    return pMatches;
}

long RegExpMatchCollectionDispatch::GetCount()
{
    long count = 0;
    GetProperty(kCount, VT_I4, &count);
    return count;
}

LPDISPATCH RegExpMatchCollectionDispatch::GetItem(long nIndex, DISPID* pItemId)
{
    static const BYTE kParams[] = VTS_I4;
    LPDISPATCH pItem = NULL;
    if (*pItemId != DISPID_VALUE) {
        try {
            InvokeHelper(*pItemId, DISPATCH_PROPERTYGET, VT_DISPATCH, &pItem, kParams, nIndex);
            return pItem;
        } catch (COleException* e) {
            // Only a missing member leads to the fallback. Other failures go on to the caller with
            // *pItemId unchanged.
            if (e->m_sc != DISP_E_MEMBERNOTFOUND)
                throw;
            // MFC exceptions are caught by pointer, so the handler that ends one deletes it; the
            // rethrow above must not.
            e->Delete();
            *pItemId = DISPID_VALUE;
        }
    }
    InvokeHelper(DISPID_VALUE, DISPATCH_PROPERTYGET, VT_DISPATCH, &pItem, kParams, nIndex);
    return pItem;
}

long RegExpMatchDispatch::GetFirstIndex()
{
    long first = 0;
    GetProperty(kFirstIndex, VT_I4, &first);
    return first;
}

long RegExpMatchDispatch::GetLength()
{
    long length = 0;
    GetProperty(kLength, VT_I4, &length);
    return length;
}

LPDISPATCH RegExpMatchDispatch::GetSubMatches()
{
    LPDISPATCH pSubMatches = NULL;
    GetProperty(kSubMatches, VT_DISPATCH, &pSubMatches);
    return pSubMatches;
}

long RegExpSubMatchesDispatch::GetCount()
{
    long count = 0;
    GetProperty(kCount, VT_I4, &count);
    return count;
}

CString RegExpSubMatchesDispatch::GetItem(long nIndex)
{
    static const BYTE kParams[] = VTS_I4;
    VARIANT value;
    VariantInit(&value);
    InvokeHelper(DISPID_VALUE, DISPATCH_PROPERTYGET, VT_VARIANT, &value, kParams, nIndex);
    CString text;
    // The length comes from the string itself, so an embedded null character does not cut the
    // group short.
    if (value.vt == VT_BSTR)
        text = CString(value.bstrVal, (int)SysStringLen(value.bstrVal));
    VariantClear(&value);
    return text;
}
