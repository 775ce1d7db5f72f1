/*
 * Sends one message through a mail library that the caller has loaded and will free. The entry
 * points are bound and checked first, then come logon, address lookup, sending, release of the
 * lookup result and logoff. Each way out gives an OrderMailResult, which OrderMailReport turns
 * into a message box or silence.
 */
#include "OrderMail.h"

#include "ExhibraSettings.h"

#include <afxres.h>

#include <vector>

namespace {

// Simple MAPI takes non-constant strings; these copies live for one call.
struct MailText {
    // The range takes in the terminating null, so "abc" makes four bytes.
    explicit MailText(LPCTSTR lpsz) : bytes(lpsz, lpsz + lstrlenA(lpsz) + 1) {}
    LPSTR Get() { return bytes.data(); }
    std::vector<char> bytes;
};

} // namespace

namespace {

// GetProcAddress's untyped result, turned into the entry point's own type.
template <typename Fn>
Fn BindEntry(HMODULE hMapi, LPCSTR lpszName)
{
    // A name the library lacks gives null, which IsComplete finds later. The step through a plain
    // function pointer keeps compilers from warning about mismatched function types.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(::GetProcAddress(hMapi, lpszName)));
}

} // namespace

void OrderMailApi::Bind(HMODULE hMapi)
{
    pLogon = BindEntry<LPMAPILOGON>(hMapi, "MAPILogon");
    pResolveName = BindEntry<LPMAPIRESOLVENAME>(hMapi, "MAPIResolveName");
    pSendMail = BindEntry<LPMAPISENDMAIL>(hMapi, "MAPISendMail");
    pFreeBuffer = BindEntry<LPMAPIFREEBUFFER>(hMapi, "MAPIFreeBuffer");
    pLogoff = BindEntry<LPMAPILOGOFF>(hMapi, "MAPILogoff");
}

BOOL OrderMailApi::IsComplete() const
{
    return pLogon != nullptr && pResolveName != nullptr && pSendMail != nullptr && pFreeBuffer != nullptr &&
           pLogoff != nullptr;
}

OrderMailResult OrderMailSend(HMODULE hMapi, CWnd* pMainWnd, const CString& text, CWaitCursor& wait)
{
    OrderMailApi api;
    api.Bind(hMapi);
    // No session is open yet, so there is nothing to log off.
    if (!api.IsComplete())
        return OrderMailResult::Incomplete;

    MailText subject("Information on Lumivex Edit needed");
    LHANDLE session = 0;
    // No profile or password is passed, so MAPI_LOGON_UI lets the mail system ask the user for
    // them.
    ULONG logon = api.pLogon((ULONG_PTR)AfxGetHwnd(pMainWnd), nullptr, nullptr, MAPI_LOGON_UI | MAPI_NEW_SESSION, 0,
                             &session);
    // Cancelling is kept apart from failure so that the user gets no error for their own choice.
    if (logon == MAPI_USER_ABORT)
        return OrderMailResult::Aborted;
    if (logon != SUCCESS_SUCCESS)
        return OrderMailResult::LogonFailed;

    // The message below holds only pointers, so every MailText must stay in scope until the send
    // returns.
    MailText note(text + "\r\n");
    // The logon may have shown a dialog of its own.
    wait.Restore();

    MailText salesAddress(EXHIBRA_SALES_ADDRESS);
    MailText smtpAddress("SMTP:" EXHIBRA_SALES_ADDRESS);
    MapiRecipDesc recipient = {};
    lpMapiRecipDesc resolved = nullptr;
    if (api.pResolveName(session, 0, salesAddress.Get(), MAPI_LOGON_UI, 0, &resolved) == SUCCESS_SUCCESS &&
        resolved != nullptr) {
        // These are borrowed pointers into the mail system's buffer, which therefore has to
        // outlive the send.
        recipient.ulReserved = resolved->ulReserved;
        recipient.lpszName = resolved->lpszName;
        recipient.lpszAddress = resolved->lpszAddress;
        recipient.ulEIDSize = resolved->ulEIDSize;
        recipient.lpEntryID = resolved->lpEntryID;
    } else {
        // Unresolved: the mail system gets the configured address as it stands.
        resolved = nullptr;
        recipient.lpszName = salesAddress.Get();
        recipient.lpszAddress = smtpAddress.Get();
    }
    // Set after both branches, because the class is not taken from the resolved entry.
    recipient.ulRecipClass = MAPI_TO;

    MailText noName("");
    MapiFileDesc noFile = {};
    noFile.nPosition = 0xFFFFFFFF;
    noFile.lpszPathName = noName.Get();
    noFile.lpszFileName = noName.Get();

    MapiMessage message = {};
    message.lpszSubject = subject.Get();
    message.lpszNoteText = note.Get();
    message.nRecipCount = 1;
    message.lpRecips = &recipient;
    // With a count of 0 the message carries no attachment, whatever lpFiles points to.
    message.nFileCount = 0;
    message.lpFiles = &noFile;

    // No dialog flag is passed, so no compose window is requested.
    ULONG sent = api.pSendMail(session, 0, &message, 0, 0);
    // Null here means the lookup failed and the recipient uses local strings, which leaves nothing
    // to free.
    if (resolved != nullptr)
        api.pFreeBuffer(resolved);
    // The session is closed whether or not the send worked, and only the send decides the result.
    api.pLogoff(session, 0, 0, 0);
    return sent == SUCCESS_SUCCESS ? OrderMailResult::Sent : OrderMailResult::SendFailed;
}

void OrderMailReport(OrderMailResult result)
{
    switch (result) {
    case OrderMailResult::Incomplete:
        AfxMessageBox(AFX_IDP_FAILED_MAPI_LOAD, MB_OK);
        break;
    case OrderMailResult::Aborted:
        break;
    case OrderMailResult::LogonFailed:
        AfxMessageBox("Logon failed!. Please try again", MB_OK);
        break;
    case OrderMailResult::Sent:
        AfxMessageBox("Successfully mailed Quorvant! Thanks for your interest in Quorvant Skarven Studio.", MB_OK);
        break;
    case OrderMailResult::SendFailed:
        AfxMessageBox("Unable to mail Quorvant. Please call us at " EXHIBRA_TELEPHONE
                      "! Thanks for your interest in Quorvant Skarven Studio.",
                      MB_OK);
        break;
    }
}
