/*
 * Keeps the clipboard open on a second thread, steered by two events. The thread stores its result
 * in m_holding before it sets m_opened, which the constructor waits for, and then sleeps until the
 * destructor sets m_release.
 */
#include "clipboard_holder.h"

namespace krx::test {

ClipboardHolder::ClipboardHolder()
    : m_opened(::CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_release(::CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_thread(::CreateThread(nullptr, 0, &ClipboardHolder::Hold, this, 0, nullptr))
{
    // Without a thread nobody would set the event, and the wait would run its full ten seconds.
    if (m_thread != nullptr)
        ::WaitForSingleObject(m_opened, 10000);
}

ClipboardHolder::~ClipboardHolder()
{
    ::SetEvent(m_release);
    if (m_thread != nullptr) {
        ::WaitForSingleObject(m_thread, 10000);
        ::CloseHandle(m_thread);
    }
    ::CloseHandle(m_release);
    ::CloseHandle(m_opened);
}

DWORD WINAPI ClipboardHolder::Hold(void* pHolder)
{
    auto* holder = static_cast<ClipboardHolder*>(pHolder);
    HWND window = ::CreateWindowExA(0, "STATIC", "clipboard holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    holder->m_holding = window != nullptr && ::OpenClipboard(window);
    ::SetEvent(holder->m_opened);
    ::WaitForSingleObject(holder->m_release, INFINITE);
    // The clipboard is closed on the thread that opened it.
    if (holder->m_holding)
        ::CloseClipboard();
    if (window != nullptr)
        ::DestroyWindow(window);
    return 0;
}

} // namespace krx::test
