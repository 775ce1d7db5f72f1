// Platform headers and the basic declarations every part of the class library
// shares. The library is ANSI only: no UNICODE, the A variants of the API.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
// Keeps the header light; code that needs the shell, common dialogs, OLE,
// multimedia or sockets includes those platform headers itself.
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// The common-dialog header renames GetFileTitle to GetFileTitleA; CFile and
// CFileFind have members of that name, so every file must see the same name.
#include <commdlg.h>

// The OLE string type, as the platform's wtypes.h declares it (that header
// is heavy, and CString only needs the name).
typedef WCHAR OLECHAR;
typedef OLECHAR* BSTR;

#include <cstddef>
#include <new>

#define AFXAPI
#define AFX_CDECL __cdecl
#define AFX_INLINE inline

// An opaque place in a list or map; null means none.
struct __POSITION {};
typedef __POSITION* POSITION;

// The start position used by the collections' enumerations.
#define BEFORE_START_POSITION ((POSITION)-1L)

class CObject;
class CRuntimeClass;
class CArchive;
class CString;
class CException;
class CWinApp;
