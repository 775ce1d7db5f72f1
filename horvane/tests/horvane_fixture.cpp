/*
 * Runs the application inside the test process: the registry settings are deleted first, the
 * test's arguments replace the process's own until start-up is done, and input arrives as window
 * messages.
 */
#include "horvane_fixture.h"

#include <classlib_testkit.h>

namespace horvane_test {

CommandLine::CommandLine(std::vector<std::string> arguments) : m_arguments(std::move(arguments))
{
    m_savedArgc = __argc;
    m_savedArgv = __argv;
    m_pointers.push_back(const_cast<char*>("Horvane.exe"));
    for (std::string& argument : m_arguments)
        m_pointers.push_back(&argument[0]);
    m_pointers.push_back(nullptr);
    // The closing null is not counted: one argument gives three pointers and an __argc of 2.
    __argc = static_cast<int>(m_pointers.size()) - 1;
    __argv = m_pointers.data();
}

CommandLine::~CommandLine()
{
    __argc = m_savedArgc;
    __argv = m_savedArgv;
}

void HorvaneTest::SetUp()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Lumivex Edit Demos");
}

void HorvaneTest::TearDown()
{
    if (CWnd* frame = app.m_pMainWnd) {
        // An unmodified model lets the frame close without a question.
        Model().SetModified(FALSE);
        frame->SendMessage(WM_CLOSE);
        krx::test::PumpPending();
    }
    // A WM_QUIT left in the thread's queue could end the next test's message loop.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

void HorvaneTest::Start(std::vector<std::string> arguments)
{
    CommandLine commandLine(std::move(arguments));
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(nullptr, app.m_pMainWnd);
    krx::test::PumpPending();
}

void HorvaneTest::Command(UINT id)
{
    Frame().SendMessage(WM_COMMAND, id, 0);
    krx::test::PumpPending();
}

void HorvaneTest::Type(const std::string& text)
{
    // The cast keeps a char such as 0xE9 from being sign-extended.
    for (char c : text)
        View().SendMessage(WM_CHAR, (BYTE)c, 1);
}

void HorvaneTest::PressKey(UINT vk, bool ctrl)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // The high bit marks Ctrl as down while both key messages are handled.
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    ::SetKeyboardState(keys);
    View().PostMessage(WM_KEYDOWN, vk, 1);
    krx::test::PumpPending();
    View().PostMessage(WM_KEYUP, vk, 0xC0000001);
    krx::test::PumpPending();
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
}

} // namespace horvane_test
