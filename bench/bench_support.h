#pragma once
// Benchmarks report every measurement as a ratio against a baseline measured
// in the same run, so results compare across machines and loads.
#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace krx::bench {

inline double Now()
{
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return double(c.QuadPart) / double(f.QuadPart);
}

// One run of fn, in seconds.
template <class Fn>
double Once(Fn&& fn)
{
    double start = Now();
    fn();
    return Now() - start;
}

// Best of `repeats` runs of fn, in seconds: the least disturbed run.
template <class Fn>
double Best(int repeats, Fn&& fn)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        double start = Now();
        fn();
        best = std::min(best, Now() - start);
    }
    return best;
}

// Prints one line: name, seconds, ratio to the baseline, and the target
// ratio with PASS or OVER. Returns whether the target was met.
inline bool Report(const char* name, double seconds, double baseline, double target)
{
    double ratio = baseline > 0 ? seconds / baseline : 0;
    bool met = ratio <= target;
    std::printf("%-44s %10.4f s  %8.3fx  (target <= %gx) %s\n", name, seconds, ratio, target,
                met ? "PASS" : "OVER");
    return met;
}

} // namespace krx::bench
