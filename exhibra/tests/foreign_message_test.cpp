// The main frame's private message sent by another process: the browser
// takes nothing in it for an address of its own, while its own road (a
// selection in the tree) still shows the demo's page.
#include "exhibra_test_support.h"

#include <cstdio>
#include <string>

namespace exhibratest {
namespace {

class ForeignMessage : public ExhibraTest {
protected:
    // Runs the stand-in for another program, which sends the message to the
    // main frame; answers messages sent to this thread meanwhile. The
    // sender's exit code: 0 when the frame answered.
    DWORD SendFromAnotherProcess(UINT message, WPARAM wParam, LPARAM lParam)
    {
        char commandLine[256];
        std::snprintf(commandLine, sizeof commandLine, "exhibra_foreign_sender.exe %llx %x %llx %llx",
                      (unsigned long long)(UINT_PTR)Frame()->GetSafeHwnd(), message,
                      (unsigned long long)wParam, (unsigned long long)lParam);
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!::CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process)) {
            ADD_FAILURE() << "the sender did not start: " << ::GetLastError();
            return (DWORD)-1;
        }
        while (::MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 20000, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
            MSG msg;
            ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        DWORD exitCode = (DWORD)-1;
        if (::WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0)
            ::TerminateProcess(process.hProcess, 1);
        ::GetExitCodeProcess(process.hProcess, &exitCode);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        return exitCode;
    }
};

TEST_F(ForeignMessage, AnAddressFromAnotherProcessIsNeverReadAndTheTreeStillShowsPages)
{
    DemoData* pDemo = Doc()->LookupDemo(Item("Dialog"));
    ASSERT_NE(pDemo, nullptr);
    ASSERT_FALSE(pDemo->m_bPageCreated);
    const std::vector<std::string> before = TabLabels();

    // The address of a record of this very process, which a program that
    // reads the browser's memory could name, and an address of nothing.
    for (LPARAM lParam : {reinterpret_cast<LPARAM>(pDemo), (LPARAM)0x10, (LPARAM)-1}) {
        EXPECT_EQ(SendFromAnotherProcess(WM_SHOWDEMOPAGE, (WPARAM)(LPARAM)TVN_SELCHANGED, lParam), 0u);
        Pump();
        EXPECT_FALSE(pDemo->m_bPageCreated);
        EXPECT_EQ(TabLabels(), before);
    }

    ClickItem("Dialog");
    EXPECT_TRUE(pDemo->m_bPageCreated);
    EXPECT_STREQ(ActiveTabLabel(), "Dialog");
    EXPECT_EQ(TabLabels().size(), before.size() + 1);
}

} // namespace
} // namespace exhibratest
