/*
 * Reports failed assertions and writes trace text to the debugger. Null objects and failed
 * expressions both go through AfxAssertFailedLine, which calls the installed handler or, with none
 * set, the default one that ends the process. An installed handler may return, and execution then
 * continues after the assertion.
 */
#include "afx_diag.h"

#include "afx_object.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

AFX_ASSERT_HANDLER g_assertHandler = NULL;

void DefaultAssertHandler(LPCSTR lpszFileName, int nLine, LPCSTR lpszExpression)
{
    char text[1024];
    _snprintf(text, sizeof text, "%s(%d): assertion failed: %s\n", lpszFileName ? lpszFileName : "?",
              nLine, lpszExpression ? lpszExpression : "");
    // _snprintf leaves out the terminator when the text fills the buffer.
    text[sizeof text - 1] = '\0';
    OutputDebugStringA(text);
    std::fputs(text, stderr);
    // _Exit does not promise to flush streams, so the message is pushed out first.
    std::fflush(stderr);
    // No dialog and no unwinding: the failure must stop the program visibly.
    std::_Exit(3);
}

} // namespace

AFX_ASSERT_HANDLER AFXAPI AfxSetAssertHandler(AFX_ASSERT_HANDLER pfnHandler)
{
    AFX_ASSERT_HANDLER old = g_assertHandler;
    g_assertHandler = pfnHandler;
    return old;
}

void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine, LPCSTR lpszExpression)
{
    (g_assertHandler != NULL ? g_assertHandler : DefaultAssertHandler)(lpszFileName, nLine,
                                                                       lpszExpression);
}

void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine)
{
    if (pOb == NULL) {
        AfxAssertFailedLine(lpszFileName, nLine, "ASSERT_VALID of a null object");
        // Reached when an installed handler returns; going on would call through the null pointer.
        return;
    }
    pOb->AssertValid();
}

void AFX_CDECL AfxTrace(LPCSTR lpszFormat, ...)
{
    char text[1024];
    va_list args;
    va_start(args, lpszFormat);
    _vsnprintf(text, sizeof text, lpszFormat, args);
    va_end(args);
    text[sizeof text - 1] = '\0';
    OutputDebugStringA(text);
}
