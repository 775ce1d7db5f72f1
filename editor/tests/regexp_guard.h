// Runs a regular-expression test body on a thread of its own, inside a COM
// apartment, and ends the whole test process when it does not finish in
// time: a runaway call into the system's regular-expression object would
// otherwise allocate without bound instead of failing.
#pragma once

#include <afx.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace regexp_test {

struct GuardedCall
{
    std::function<void()> body;
    CString error;
};

inline DWORD WINAPI RunGuarded(LPVOID pParam)
{
    GuardedCall* call = static_cast<GuardedCall*>(pParam);
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    try {
        call->body();
    } catch (CException* e) {
        char message[512] = "";
        e->GetErrorMessage(message, sizeof(message));
        call->error = CString("class-library exception: ") + message;
        e->Delete();
    }
    CoUninitialize();
    return 0;
}

inline void WithTimeout(std::function<void()> body, DWORD milliseconds = 20000)
{
    GuardedCall call{std::move(body), CString()};
    HANDLE thread = CreateThread(NULL, 0, RunGuarded, &call, 0, NULL);
    ASSERT_NE(thread, nullptr);
    if (WaitForSingleObject(thread, milliseconds) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "regular-expression call did not return within %lu ms\n",
                     (unsigned long)milliseconds);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    CloseHandle(thread);
    EXPECT_TRUE(call.error.IsEmpty()) << call.error.GetString();
}

} // namespace regexp_test
