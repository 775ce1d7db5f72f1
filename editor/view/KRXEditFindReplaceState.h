// The search and replace settings that every editor of the process shares.
#pragma once

#include <afxcoll.h>

class KRXEditFindReplaceDlg;
class KRXEditViewport;

struct _KRX_FIND_REPLACE_STATE
{
    _KRX_FIND_REPLACE_STATE();

    KRXEditFindReplaceDlg* m_pDialog;
    // The last request came from the Find dialog rather than Replace.
    BOOL m_bFindOnly;
    CString m_strFind;
    CString m_strReplace;
    // Newest first.
    CStringList m_findHistory;
    CStringList m_replaceHistory;
    BOOL m_bMatchCase;
    BOOL m_bDown;
    BOOL m_bWholeWord;
    BOOL m_bInSelection;
    BOOL m_bRegExp;
    // The system's regular-expression object could be created.
    BOOL m_bRegExpAvailable;
    // The viewport whose controller opened the dialog.
    KRXEditViewport* m_pDialogOwner;
};

// The one state of the process, made on first use and deleted at exit.
_KRX_FIND_REPLACE_STATE* KRXEditGetFindReplaceState();
