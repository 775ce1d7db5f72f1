#pragma once
// The clipboard held open by another thread, as another program holding it
// open leaves it to this one: OpenClipboard and everything that needs it
// fail until the holder lets go.
#include <windows.h>

namespace krx::test {

class ClipboardHolder {
public:
    // Returns once the clipboard is open on a window of the holding thread.
    ClipboardHolder();
    // Closes the clipboard and ends the thread.
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    // Whether the holding thread did open the clipboard.
    bool Holding() const { return m_holding; }

private:
    static DWORD WINAPI Hold(void* pHolder);

    HANDLE m_opened;
    HANDLE m_release;
    HANDLE m_thread;
    bool m_holding = false;
};

} // namespace krx::test
