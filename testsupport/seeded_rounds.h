#pragma once
// The rounds of a random test, each from a seed of its own: from seed 1 on
// for as long as its time allows, or the one round from the seed that an
// environment variable gives, to run again the round a failure names.
#include <windows.h>

namespace krx::test {

class SeededRounds {
public:
    // The variable that names one seed; the time of all rounds, in ms.
    SeededRounds(const char* variable, DWORD budget);

    // The seed of the next round: false once the time is up (the first
    // round always runs) or the one round named has run.
    bool Next(unsigned* pSeed);
    // Some of the time is left, for a round that runs on in steps.
    bool TimeLeft() const;
    unsigned FirstSeed() const { return m_first; }
    // The rounds started so far.
    int Count() const { return m_rounds; }

private:
    bool m_only;
    unsigned m_first;
    DWORD m_budget;
    DWORD m_started;
    int m_rounds = 0;
};

} // namespace krx::test
