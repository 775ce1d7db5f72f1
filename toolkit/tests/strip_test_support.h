#pragma once
// The two-dimensional strip with its state open to the tests, and a clock
// for its scroll-button repeat loop that runs without waiting.
#include "KRXTabControl.h"
#include "KRXTabRepeatClock.h"

#include <functional>
#include <vector>

namespace tabtest {

class TestStrip : public KRXTabControl {
public:
    using KRXTabControl::GetTabBox;
    using KRXTabControl::m_dwButtons;
    using KRXTabControl::m_dwDisabled;
    using KRXTabControl::m_dwPressed;
    using KRXTabControl::m_nScrollOffset;
    using KRXTabControl::m_textColours;
};

// Replaces the repeat loop's clock while it lives. Time passes only in the
// loop's waits; each wait records the time and the strip's scroll offset,
// then runs onWait with the new time.
class FakeRepeatClock {
public:
    explicit FakeRepeatClock(TestStrip* pStrip);
    ~FakeRepeatClock();
    FakeRepeatClock(const FakeRepeatClock&) = delete;
    FakeRepeatClock& operator=(const FakeRepeatClock&) = delete;

    struct Sample {
        DWORD time;
        int offset;
    };
    std::vector<Sample> samples;
    std::function<void(DWORD)> onWait;

    // The times at which the offset changed, the press itself first.
    std::vector<DWORD> StepTimes() const;
    // Posts the button's release once the time reaches dwTime.
    void ReleaseAt(DWORD dwTime);

private:
    static DWORD Now();
    static void Wait(DWORD dwMilliseconds);

    static FakeRepeatClock* s_pCurrent;
    TestStrip* m_pStrip;
    DWORD m_dwNow = 0;
    KRXTabRepeatClock m_previous;
};

} // namespace tabtest
