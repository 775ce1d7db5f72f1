#pragma once

#include <windows.h>

// The time source of the two-dimensional strip's scroll-button repeat loop.
// Tests replace it to run the loop's schedule without waiting.
struct KRXTabRepeatClock {
    // Milliseconds, as GetTickCount counts them.
    DWORD (*pfnNow)();
    // Returns when a message arrives for the thread or the time has passed.
    void (*pfnWait)(DWORD dwMilliseconds);
};

// The clock in use: GetTickCount and a wait for input by default.
const KRXTabRepeatClock& KRXGetTabRepeatClock();
// Makes the loop use clock; returns the one used before.
KRXTabRepeatClock KRXSetTabRepeatClock(const KRXTabRepeatClock& clock);
