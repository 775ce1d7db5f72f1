// The text store at 1 MB and 100 MB: building it by appending file-sized
// pieces, steady one-line edits at the start, middle and end, and position
// conversions. Times are ratios to a memchr line scan of the same bytes in
// the same run, or microseconds per edit with the scaling from 1 MB to
// 100 MB, which must stay small: an edit costs what its block costs.
#include "KRXEditBlockBuffer.h"
#include "bench_buffer.h"
#include "bench_support.h"
#include "bench_text.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

using krx::bench::Best;
using krx::bench::Build;
using krx::bench::CountLines;
using krx::bench::Now;
using krx::bench::Report;

namespace {

const int kEdits = 1000;

// Source-like lines of varied length, CR LF terminated.
std::string MakeText(size_t size)
{
    std::string text;
    text.reserve(size);
    std::mt19937 rng(7);
    while (text.size() < size) {
        const int length = 10 + (int)(rng() % 70);
        for (int i = 0; i < length; ++i)
            text += (char)('a' + (rng() % 26));
        text += "\r\n";
    }
    text.resize(size);
    return text;
}

struct Steady
{
    double insert;
    double erase;
};

// Inserts a line kEdits times at a line, then deletes them one by one:
// the mean of each, best of three rounds.
Steady SteadyEdits(KRXEditBlockBuffer& buffer, int line)
{
    static const char kLine[] = "inserted line\r\n";
    const int length = (int)sizeof kLine - 1;
    Steady best = {1e300, 1e300};
    for (int round = 0; round < 3; ++round) {
        double t0 = Now();
        for (int i = 0; i < kEdits; ++i) {
            KRXEditLineColPair range(line, 0, 0, 0);
            buffer.InsertText(&range, kLine, length);
        }
        best.insert = std::min(best.insert, (Now() - t0) / kEdits);
        t0 = Now();
        for (int i = 0; i < kEdits; ++i) {
            KRXEditLineColPair range(line, 0, line + 1, 0);
            buffer.DeleteText(&range);
        }
        best.erase = std::min(best.erase, (Now() - t0) / kEdits);
    }
    return best;
}

// Random conversions both ways.
double Conversions(KRXEditBlockBuffer& buffer, int count)
{
    std::mt19937 rng(11);
    const int lines = buffer.GetLineCount();
    const int last = buffer.PositionToOffset(lines - 1, 0);
    return Best(3, [&] {
        int line = 0, column = 0;
        for (int i = 0; i < count; ++i) {
            buffer.OffsetToPosition((int)(rng() % (unsigned)last), &line, &column);
            buffer.PositionToOffset((int)(rng() % (unsigned)lines), 0);
        }
    });
}

} // namespace

int main()
{
    const std::string big = MakeText(100u * 1000u * 1000u);
    const std::string small = big.substr(0, 1000u * 1000u);
    volatile size_t sink = 0;
    const double scan = Best(3, [&] { sink = sink + CountLines(big.data(), big.size()); });
    std::printf("baseline: memchr line scan of %zu bytes, %zu lines: %.4f s\n", big.size(),
                CountLines(big.data(), big.size()), scan);

    bool met = true;
    KRXEditBlockBuffer buffer, little;
    const double build = Best(2, [&] { Build(buffer, big); });
    met &= Report("build 100 MB by appending 512,000-byte pieces", build, scan, 10);
    Build(little, small);

    const struct
    {
        const char* name;
        double part;
    } places[] = {{"start", 0}, {"middle", 0.5}, {"end", 1}};
    for (const auto& place : places) {
        const Steady large = SteadyEdits(buffer, (int)((buffer.GetLineCount() - 1) * place.part));
        const Steady base = SteadyEdits(little, (int)((little.GetLineCount() - 1) * place.part));
        char name[80];
        std::snprintf(name, sizeof name, "line inserted at the %s, 100 MB / 1 MB", place.name);
        std::printf("  %.2f us at 100 MB, %.2f us at 1 MB\n", large.insert * 1e6, base.insert * 1e6);
        met &= Report(name, large.insert, base.insert, 3);
        std::snprintf(name, sizeof name, "line deleted at the %s, 100 MB / 1 MB", place.name);
        std::printf("  %.2f us at 100 MB, %.2f us at 1 MB\n", large.erase * 1e6, base.erase * 1e6);
        met &= Report(name, large.erase, base.erase, 3);
    }

    // A logarithmic cost keeps the ratio small; what is left of it is the
    // memory a random lookup in 100 MB misses in the processor's caches.
    const int count = 1000000;
    const double many = Conversions(buffer, count);
    const double few = Conversions(little, count);
    met &= Report("1,000,000 position conversions, 100 MB / 1 MB", many, few, 5);

    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
