// Typing near the top of a text in an editor window, each character until
// every view is painted again, with one view and with a second view of the
// same text showing its end (as a split window does), at 1, 10 and 100 MB
// of C lines with comments over several lines. Each keystroke makes every
// view repaint; with the second view far below it must not also search the
// text between the two for comments. The figure is the time a key with two
// views against the time with one, measured in the same run; its growth
// from 1 MB to 100 MB shows a cost that depends on the distance.
#include "KRXEdit.h"
#include "bench_support.h"
#include "bench_text.h"
#include "bench_window.h"

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using krx::bench::Now;

namespace {

const char kFile[] = "twoviews_bench.c";
const size_t kMegabyte = 1000u * 1000u;
const char kTyped[] = "int value = 42; ";
const int kKeys = 64;
const int kRounds = 5;
const double kTarget = 2;

// The C lines of the benchmarks with, every 16 lines, a comment over three
// of them in place of three lines.
std::string MakeText(size_t size)
{
    std::string text = krx::bench::MakeSource(size, true);
    const size_t kLine = 40;
    static const char* const kComment[] = {"/* The step below mixes the input", " * and hands the result on.", " */"};
    for (size_t at = 4 * kLine; at + 3 * kLine <= text.size(); at += 16 * kLine)
        for (int i = 0; i < 3; ++i) {
            std::string line(kComment[i]);
            line.resize(kLine - 2, ' ');
            text.replace(at + (size_t)i * kLine, kLine - 2, line);
        }
    return text;
}

// Every view painted.
void PumpAll(const std::vector<krx::bench::EditorWindow*>& windows)
{
    for (krx::bench::EditorWindow* pWindow : windows)
        pWindow->PumpUntilPainted();
}

// The mean time of a key typed at the start of the text in the first
// window, every window painted after each; undone after. A negative time
// when the text did not come out as typed.
double TypeAtTheTop(KRXEdit& model, const std::vector<krx::bench::EditorWindow*>& windows)
{
    krx::bench::EditorWindow& typing = *windows.front();
    typing.View()->SetFocus();
    typing.PressKey(VK_HOME, true);
    PumpAll(windows);
    const double t0 = Now();
    for (int i = 0; i < kKeys; ++i) {
        typing.View()->PostMessage(WM_CHAR, (WPARAM)(unsigned char)kTyped[i % (sizeof kTyped - 1)], 1);
        PumpAll(windows);
    }
    const double seconds = (Now() - t0) / kKeys;
    CString line;
    model.GetText(&line, 0, 0, 0, kKeys);
    if (line.GetLength() != kKeys || line.Left(sizeof kTyped - 1) != kTyped)
        return -1;
    // The text was opened with an empty history.
    while (model.CanUndo())
        model.Undo();
    PumpAll(windows);
    return seconds;
}

// The best time of a key with one view and with a second view at the end,
// measured in turns, so that a change in the machine's load between the two
// weighs on both alike.
bool TypeWithOneAndTwoViews(KRXEdit& model, krx::bench::EditorWindow& window, double* pOne, double* pTwo)
{
    *pOne = *pTwo = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        const double one = TypeAtTheTop(model, {&window});
        krx::bench::EditorWindow lower;
        if (one < 0 || !lower.Create(&model))
            return false;
        lower.PressKey(VK_END, true);
        const double two = TypeAtTheTop(model, {&window, &lower});
        if (two < 0)
            return false;
        *pOne = std::min(*pOne, one);
        *pTwo = std::min(*pTwo, two);
    }
    return true;
}

} // namespace

int main()
{
    return krx::bench::RunInEditorWindow([](krx::bench::EditorWindow& window, KRXEdit& model) {
        static const size_t kSizes[] = {1, 10, 100};
        std::vector<double> one, two;
        for (size_t megabytes : kSizes) {
            const krx::bench::TextFile file(kFile, MakeText(megabytes * kMegabyte));
            if (!file)
                return false;
            model.Open(file.Path());
            window.PumpUntilPainted();
            double oneView = -1, twoViews = -1;
            if (!TypeWithOneAndTwoViews(model, window, &oneView, &twoViews))
                oneView = twoViews = -1;
            one.push_back(oneView);
            two.push_back(twoViews);
            std::printf("%3zu MB: a key with one view %.3f ms, with a second view at the end %.3f ms\n", megabytes,
                        one.back() * 1e3, two.back() * 1e3);
            std::fflush(stdout);
            model.InitNew();
            window.PumpUntilPainted();
        }
        std::printf("%-44s", "two views against one, at 1 / 10 / 100 MB");
        bool met = true;
        for (size_t i = 0; i < one.size(); ++i) {
            const double ratio = one[i] > 0 && two[i] > 0 ? two[i] / one[i] : -1;
            std::printf(" %7.2f", ratio);
            met &= ratio > 0 && ratio <= kTarget;
        }
        const double growth = two.front() > 0 && one.front() > 0 && one.back() > 0
                                  ? (two.back() / one.back()) / (two.front() / one.front())
                                  : 0;
        std::printf("  growth 100/1 %.2f  (target <= %gx) %s\n", growth, kTarget, met ? "PASS" : "OVER");
        return met;
    });
}
