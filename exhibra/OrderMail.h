// Mailing the order request through Simple MAPI, which the order page binds
// at run time from the mail system's library.
#pragma once
#include "afxwin.h"

#include <mapi.h>

// The five entry points, bound by name.
struct OrderMailApi {
    LPMAPILOGON pLogon = nullptr;
    LPMAPIRESOLVENAME pResolveName = nullptr;
    LPMAPISENDMAIL pSendMail = nullptr;
    LPMAPIFREEBUFFER pFreeBuffer = nullptr;
    LPMAPILOGOFF pLogoff = nullptr;

    void Bind(HMODULE hMapi);
    // Whether every entry point was found: a call through a missing one
    // would jump to nowhere.
    BOOL IsComplete() const;
};

enum class OrderMailResult {
    Incomplete,  // the library lacks an entry point
    Aborted,     // the user cancelled the logon
    LogonFailed,
    Sent,
    SendFailed,
};

// Binds the library's entry points, logs on in a new session, mails text
// (followed by a line break) to the sales address and logs off again.
OrderMailResult OrderMailSend(HMODULE hMapi, CWnd* pMainWnd, const CString& text, CWaitCursor& wait);

// Tells the user how the mailing went; a cancelled logon shows nothing.
void OrderMailReport(OrderMailResult result);
