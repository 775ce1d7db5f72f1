#pragma once
// Counts the calls this program makes to the system's MessageBeep while the
// counter lives. Without a sound device a beep leaves no other trace: the
// counter takes the place of MessageBeep in the program's import table.
#include <windows.h>

namespace krx::test {

class BeepCounter {
public:
    BeepCounter();
    // Puts the system's MessageBeep back.
    ~BeepCounter();
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    // Whether the program imports MessageBeep, so that beeps are counted.
    bool Counting() const { return m_slot != nullptr; }
    int Count() const;

private:
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

} // namespace krx::test
