// Debug checks.
//
// ASSERT, VERIFY and ASSERT_VALID are active when _DEBUG is defined (the Debug
// build defines it); otherwise ASSERT and ASSERT_VALID vanish and VERIFY
// still evaluates its argument.
//
// A failing assertion never opens a dialog: it writes "file(line): assertion
// failed: expression" to the standard error stream and to the debugger, then
// ends the process with exit code 3, so a test run fails loudly and at once.
// AfxSetAssertHandler installs a different reaction (tests use it to observe
// an assertion); a handler that returns lets the program go on.
//
// TRACE formats like printf and writes to the debugger in Debug builds only.
#pragma once

#include "afx_config.h"

typedef void (AFXAPI* AFX_ASSERT_HANDLER)(LPCSTR lpszFileName, int nLine, LPCSTR lpszExpression);

// Installs the reaction to failed assertions (NULL restores the default);
// returns the previous handler.
AFX_ASSERT_HANDLER AFXAPI AfxSetAssertHandler(AFX_ASSERT_HANDLER pfnHandler);
void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine, LPCSTR lpszExpression);
void AFX_CDECL AfxTrace(LPCSTR lpszFormat, ...);
void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine);

#ifdef _DEBUG
#define ASSERT(f) \
    do { if (!(f)) AfxAssertFailedLine(__FILE__, __LINE__, #f); } while (0)
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(pOb) AfxAssertValidObject((const CObject*)(pOb), __FILE__, __LINE__)
#define TRACE AfxTrace
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(pOb) ((void)0)
#define TRACE(...) ((void)0)
#endif

#define TRACE0(sz) TRACE("%s", sz)
#define TRACE1(sz, p1) TRACE(sz, p1)
#define TRACE2(sz, p1, p2) TRACE(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(sz, p1, p2, p3)

#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))

// Wizard-style sources write "#define new DEBUG_NEW"; here it is plain new.
#define DEBUG_NEW new
