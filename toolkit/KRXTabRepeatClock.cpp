/*
 * Holds the clock of the scroll-button repeat loop; whoever replaces it can put the returned
 * previous one back.
 */
#include "KRXTabRepeatClock.h"

namespace {

DWORD SystemNow()
{
    return ::GetTickCount();
}

// MWMO_INPUTAVAILABLE ends the wait also for input that is already queued.
void WaitForInput(DWORD dwMilliseconds)
{
    ::MsgWaitForMultipleObjectsEx(0, nullptr, dwMilliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

KRXTabRepeatClock g_clock = {SystemNow, WaitForInput};

} // namespace

const KRXTabRepeatClock& KRXGetTabRepeatClock()
{
    return g_clock;
}

KRXTabRepeatClock KRXSetTabRepeatClock(const KRXTabRepeatClock& clock)
{
    const KRXTabRepeatClock previous = g_clock;
    g_clock = clock;
    return previous;
}
