// Starting and ending OLE for the user-interface thread.
#include "afxwin.h"
#include "afx_ole.h"

namespace {
thread_local bool t_bOleStarted = false;
} // namespace

BOOL AfxOleInit()
{
    if (t_bOleStarted)
        return TRUE;
    // S_FALSE (already started on this thread) still wants its own uninitialize.
    if (FAILED(::OleInitialize(nullptr)))
        return FALSE;
    t_bOleStarted = true;
    return TRUE;
}

void AfxOleTerm()
{
    if (!t_bOleStarted)
        return;
    // Data this program put on the clipboard outlives it.
    COleDataSource::FlushClipboard();
    ::OleUninitialize();
    t_bOleStarted = false;
}
