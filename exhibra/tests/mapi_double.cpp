// The recording stand-in for the mail system (see mapi_double.h).
#include "mapi_double.h"

#include <mapi.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Answers MAPI calls without mailing: each entry point appends its arguments to one shared text
// log. Logon, resolving and sending return the results held in the current script, while freeing
// and logging off succeed. A test sets the script, which also empties the log, lets the program
// make its calls and reads the log back. The script, the log and the one recipient entry are
// globals without a lock, so the calls must not overlap on several threads.
MapiDoubleScript g_script = {SUCCESS_SUCCESS, SUCCESS_SUCCESS, SUCCESS_SUCCESS, FALSE};
std::string g_calls;
// The one entry MAPIResolveName hands out; MAPIFreeBuffer must get it back.
MapiRecipDesc g_resolved;
char g_resolvedName[] = "Quorvant Sales";
char g_resolvedAddress[] = "SMTP:resolved@quorvant.example";
BYTE g_entryId[] = {1, 2, 3, 4};

void Record(const char* format, ...)
{
    // A formatted line longer than 2047 characters is cut to fit; the line break is added
    // afterwards, so even a cut line ends properly.
    char line[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    g_calls += line;
    g_calls += '\n';
}

const char* Text(const char* psz)
{
    return psz != nullptr ? psz : "(null)";
}

// Line breaks made visible, so that a test can see the one after the text.
std::string Escaped(const char* psz)
{
    std::string out;
    // A null text gives an empty string here, while Text would give "(null)".
    for (; psz != nullptr && *psz != '\0'; ++psz) {
        if (*psz == '\r')
            out += "\\r";
        else if (*psz == '\n')
            out += "\\n";
        else
            out += *psz;
    }
    return out;
}

void WanderOff()
{
    // The folder belongs to the whole process, so this moves the calling program too, not just the
    // library.
    if (g_script.changeFolder)
        ::SetCurrentDirectoryA("C:\\");
}

} // namespace

extern "C" {

void __stdcall MapiDoubleSetScript(const MapiDoubleScript* script)
{
    // The script is copied, so the caller may pass a local. Clearing the log here keeps the calls
    // of an earlier press out of the next comparison.
    g_script = *script;
    g_calls.clear();
}

const char* __stdcall MapiDoubleCalls()
{
    // The pointer leads into g_calls and goes stale with the next recorded call or script, so
    // callers have to copy the text.
    return g_calls.c_str();
}

ULONG WINAPI MAPILogon(ULONG_PTR ulUIParam, LPSTR lpszProfileName, LPSTR lpszPassword, FLAGS flFlags, ULONG ulReserved,
                       LPLHANDLE lplhSession)
{
    // The window is logged as "main" or "none" because its handle differs from run to run and
    // could not be compared.
    Record("Logon window=%s profile=%s password=%s flags=%lu reserved=%lu", ulUIParam != 0 ? "main" : "none",
           Text(lpszProfileName), Text(lpszPassword), (unsigned long)flFlags, (unsigned long)ulReserved);
    // The folder changes even when the scripted logon fails. The session handed out is then 0;
    // after a success it is 77, which later lines show as session=77.
    WanderOff();
    *lplhSession = g_script.logonResult == SUCCESS_SUCCESS ? 77 : 0;
    return g_script.logonResult;
}

ULONG WINAPI MAPIResolveName(LHANDLE lhSession, ULONG_PTR ulUIParam, LPSTR lpszName, FLAGS flFlags, ULONG ulReserved,
                             lpMapiRecipDesc* lppRecip)
{
    Record("ResolveName session=%lu window=%lu name=%s flags=%lu reserved=%lu", (unsigned long)lhSession,
           (unsigned long)ulUIParam, Text(lpszName), (unsigned long)flFlags, (unsigned long)ulReserved);
    // On failure lppRecip is left as it was, so the caller gets no entry to free.
    if (g_script.resolveResult != SUCCESS_SUCCESS)
        return g_script.resolveResult;
    g_resolved = {};
    // A value other than zero shows in the log whether the caller passed this entry's fields on or
    // built its own recipient, which would log reserved=0.
    g_resolved.ulReserved = 5;
    g_resolved.ulRecipClass = MAPI_ORIG;
    g_resolved.lpszName = g_resolvedName;
    g_resolved.lpszAddress = g_resolvedAddress;
    g_resolved.ulEIDSize = sizeof g_entryId;
    g_resolved.lpEntryID = g_entryId;
    *lppRecip = &g_resolved;
    return SUCCESS_SUCCESS;
}

ULONG WINAPI MAPISendMail(LHANDLE lhSession, ULONG_PTR ulUIParam, lpMapiMessage lpMessage, FLAGS flFlags,
                          ULONG ulReserved)
{
    Record("SendMail session=%lu window=%lu flags=%lu reserved=%lu", (unsigned long)lhSession, (unsigned long)ulUIParam,
           (unsigned long)flFlags, (unsigned long)ulReserved);
    Record(" subject=%s", Text(lpMessage->lpszSubject));
    Record(" note=%s", Escaped(lpMessage->lpszNoteText).c_str());
    Record(" type=%s date=%s conversation=%s flags=%lu originator=%s files=%lu", Text(lpMessage->lpszMessageType),
           Text(lpMessage->lpszDateReceived), Text(lpMessage->lpszConversationID), (unsigned long)lpMessage->flFlags,
           lpMessage->lpOriginator != nullptr ? "set" : "none", (unsigned long)lpMessage->nFileCount);
    for (ULONG i = 0; i < lpMessage->nRecipCount; ++i) {
        const MapiRecipDesc& r = lpMessage->lpRecips[i];
        // The mark "(resolved)" depends on the address of the entry id, not on its bytes: a copy
        // of the id would be logged without it.
        Record(" to class=%lu reserved=%lu name=%s address=%s entry=%lu%s", (unsigned long)r.ulRecipClass,
               (unsigned long)r.ulReserved, Text(r.lpszName), Text(r.lpszAddress), (unsigned long)r.ulEIDSize,
               r.lpEntryID == g_entryId ? " (resolved)" : "");
    }
    WanderOff();
    return g_script.sendResult;
}

ULONG WINAPI MAPIFreeBuffer(LPVOID pv)
{
    // Nothing is released, as the entry is static; the log only tells whether the same pointer
    // came back.
    Record("FreeBuffer %s", pv == &g_resolved ? "resolved" : "other");
    return SUCCESS_SUCCESS;
}

ULONG WINAPI MAPILogoff(LHANDLE lhSession, ULONG_PTR ulUIParam, FLAGS flFlags, ULONG ulReserved)
{
    Record("Logoff session=%lu window=%lu flags=%lu reserved=%lu", (unsigned long)lhSession, (unsigned long)ulUIParam,
           (unsigned long)flFlags, (unsigned long)ulReserved);
    return SUCCESS_SUCCESS;
}

} // extern "C"
