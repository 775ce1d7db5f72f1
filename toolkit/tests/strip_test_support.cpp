/*
 * Swaps the clock of the strip's scroll-button repeat loop for one whose time moves only in Wait,
 * and puts the previous one back on destruction. The clock functions are static and reach their
 * object through s_pCurrent, so only one instance may live at a time.
 */
#include "strip_test_support.h"

namespace tabtest {

FakeRepeatClock* FakeRepeatClock::s_pCurrent = nullptr;

FakeRepeatClock::FakeRepeatClock(TestStrip* pStrip) : m_pStrip(pStrip)
{
    s_pCurrent = this;
    m_previous = KRXSetTabRepeatClock({&FakeRepeatClock::Now, &FakeRepeatClock::Wait});
}

FakeRepeatClock::~FakeRepeatClock()
{
    KRXSetTabRepeatClock(m_previous);
    s_pCurrent = nullptr;
}

DWORD FakeRepeatClock::Now()
{
    return s_pCurrent->m_dwNow;
}

void FakeRepeatClock::Wait(DWORD dwMilliseconds)
{
    FakeRepeatClock* self = s_pCurrent;
    // The sample is taken before the time advances, so it shows the offset that was in force when
    // the wait began.
    self->samples.push_back({self->m_dwNow, self->m_pStrip->m_nScrollOffset});
    self->m_dwNow += dwMilliseconds;
    if (self->onWait)
        self->onWait(self->m_dwNow);
}

std::vector<DWORD> FakeRepeatClock::StepTimes() const
{
    std::vector<DWORD> times;
    // Counting starts from offset 0: samples (0, 80), (300, 80), (350, 160) give the times 0 and
    // 350.
    int offset = 0;
    for (const Sample& sample : samples) {
        if (sample.offset != offset)
            times.push_back(sample.time);
        offset = sample.offset;
    }
    return times;
}

void FakeRepeatClock::ReleaseAt(DWORD dwTime)
{
    TestStrip* pStrip = m_pStrip;
    onWait = [pStrip, dwTime, posted = false](DWORD dwNow) mutable {
        // Waits go on after dwTime is reached, so the flag keeps the release from being posted
        // again.
        if (!posted && dwNow >= dwTime) {
            pStrip->PostMessage(WM_LBUTTONUP, 0, 0);
            posted = true;
        }
    };
}

} // namespace tabtest
