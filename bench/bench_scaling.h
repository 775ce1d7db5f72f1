#pragma once
// Scaling tables of bulk operations over N items: each operation's time over
// N items is divided by a baseline loop touching each of the N items once,
// both measured in the same run. Linear operations keep that ratio at every
// size; the growth of the ratio from 1,000 to 20,000 items shows a per-item
// cost that grows with N.
#include <cstdio>
#include <functional>
#include <vector>

namespace krx::bench {

const int kScalingSizes[] = {100, 1000, 5000, 20000};
const double kScalingTarget = 3.0;

// One measured operation: it builds what it needs for n items, times only
// the operation itself and answers its seconds.
struct ScalingCase {
    const char* name;
    std::function<double(int n)> run;
};

// Prints, per operation, the ratio to the baseline at each size and the
// growth 20,000/1,000 against the target. Answers whether every operation
// met the target.
inline bool RunScalingTable(const std::vector<ScalingCase>& cases, const std::function<double(int n)>& baseline)
{
    std::printf("%-32s", "ratio to baseline at N =");
    for (int n : kScalingSizes)
        std::printf(" %10d", n);
    std::printf("   growth 20000/1000\n");
    std::vector<double> bases;
    for (int n : kScalingSizes)
        bases.push_back(baseline(n));
    bool met = true;
    for (const ScalingCase& c : cases) {
        std::printf("%-32s", c.name);
        double small = 0;
        double large = 0;
        for (size_t i = 0; i < bases.size(); ++i) {
            const int n = kScalingSizes[i];
            const double base = bases[i];
            const double ratio = base > 0 ? c.run(n) / base : 0;
            std::printf(" %10.2f", ratio);
            std::fflush(stdout);
            if (n == 1000)
                small = ratio;
            large = ratio;
        }
        const double growth = small > 0 ? large / small : 0;
        const bool ok = growth <= kScalingTarget;
        met &= ok;
        std::printf("   %8.2f (target <= %g) %s\n", growth, kScalingTarget, ok ? "PASS" : "OVER");
    }
    return met;
}

} // namespace krx::bench
