// Typing on a line near the top of a text in an editor window, each
// character until every view is painted again, with one view and with a
// second view of the same text showing its end (as a split window does), at
// 1, 10 and 100 MB of C lines with comments over several lines. One row for
// each kind of line typed on: a plain line, an empty line, one that ends
// with a string, one that ends with a block comment, and a quote typed into
// a plain line. The language is C with the keyword offset of a new
// configuration (1), so that a begin text at a line's end needs a byte after
// it. Each keystroke makes every view repaint; with the second view far
// below it must not also search the text between the two for comments. The
// figure is the time a key with two views against the time with one,
// measured in the same run; its growth from 1 MB to 100 MB shows a cost
// that depends on the distance.
#include "KRXEdit.h"
#include "KRXEditLangConfig.h"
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
const int kKeys = 64;
const int kRounds = 5;
const double kTarget = 2;

// The lines typed on, at the top of the text; none is indented, so that
// Home puts the caret at the line's start.
const char* const kHeader[] = {
    "static int first(int n, int m)",
    "",
    "return \"str\";",
    "x = 0; /* zero */",
    "int total = n;",
};

struct Row
{
    const char* name;
    int line;
    // Typed at the line's start, again and again.
    const char* typed;
};

const Row kRows[] = {
    {"plain line", 0, "int value = 42; "},
    {"an empty line", 1, "int value = 42; "},
    {"ends with a string", 2, "int value = 42; "},
    {"ends with a block comment", 3, "int value = 42; "},
    {"a quote typed into a plain line", 4, "\""},
};
const size_t kRowCount = sizeof kRows / sizeof kRows[0];

// The header, then the C lines of the benchmarks with, every 16 lines, a
// comment over three of them in place of three lines.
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
    std::string header;
    for (const char* line : kHeader)
        header += std::string(line) + "\r\n";
    return header + text;
}

// Every view painted.
void PumpAll(const std::vector<krx::bench::EditorWindow*>& windows)
{
    for (krx::bench::EditorWindow* pWindow : windows)
        pWindow->PumpUntilPainted();
}

// The mean time of a key typed at the start of the row's line in the first
// window, every window painted after each; undone after. A negative time
// when the text did not come out as typed.
double TypeOnTheLine(KRXEdit& model, const Row& row, const std::vector<krx::bench::EditorWindow*>& windows)
{
    krx::bench::EditorWindow& typing = *windows.front();
    typing.View()->SetFocus();
    typing.PressKey(VK_HOME, true);
    for (int line = 0; line < row.line; ++line)
        typing.PressKey(VK_DOWN, false);
    typing.PressKey(VK_HOME, false);
    PumpAll(windows);
    const std::string typed(row.typed);
    const double t0 = Now();
    for (int i = 0; i < kKeys; ++i) {
        typing.View()->PostMessage(WM_CHAR, (WPARAM)(unsigned char)typed[(size_t)i % typed.size()], 1);
        PumpAll(windows);
    }
    const double seconds = (Now() - t0) / kKeys;
    CString line;
    model.GetText(&line, row.line, 0, row.line, kKeys);
    const bool asTyped = line.GetLength() == kKeys && line.Left((int)typed.size()) == typed.c_str();
    // The text was opened with an empty history.
    while (model.CanUndo())
        model.Undo();
    PumpAll(windows);
    return asTyped ? seconds : -1;
}

// The best time of a key with one view and with a second view at the end,
// measured in turns, so that a change in the machine's load between the two
// weighs on both alike.
bool TypeWithOneAndTwoViews(KRXEdit& model, krx::bench::EditorWindow& window, const Row& row, double* pOne,
                            double* pTwo)
{
    *pOne = *pTwo = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        const double one = TypeOnTheLine(model, row, {&window});
        krx::bench::EditorWindow lower;
        if (one < 0 || !lower.Create(&model))
            return false;
        lower.PressKey(VK_END, true);
        const double two = TypeOnTheLine(model, row, {&window, &lower});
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
        KRXEditLangConfig* pConfig = dynamic_cast<KRXEditLangConfig*>(model.GetLangConfig());
        if (!pConfig)
            return false;
        pConfig->SetKWOffset(1);
        static const size_t kSizes[] = {1, 10, 100};
        const size_t sizeCount = sizeof kSizes / sizeof kSizes[0];
        // Times by row, then by size.
        std::vector<std::vector<double>> one(kRowCount), two(kRowCount);
        for (size_t megabytes : kSizes) {
            const krx::bench::TextFile file(kFile, MakeText(megabytes * kMegabyte));
            if (!file)
                return false;
            model.Open(file.Path());
            window.PumpUntilPainted();
            for (size_t r = 0; r < kRowCount; ++r) {
                double oneView = -1, twoViews = -1;
                if (!TypeWithOneAndTwoViews(model, window, kRows[r], &oneView, &twoViews))
                    oneView = twoViews = -1;
                one[r].push_back(oneView);
                two[r].push_back(twoViews);
                std::printf("%3zu MB, %-32s a key with one view %8.3f ms, with a second view at the end %8.3f ms\n",
                            megabytes, kRows[r].name, oneView * 1e3, twoViews * 1e3);
                std::fflush(stdout);
            }
            model.InitNew();
            window.PumpUntilPainted();
        }
        std::printf("\ntwo views against one, at 1 / 10 / 100 MB\n");
        bool met = true;
        for (size_t r = 0; r < kRowCount; ++r) {
            std::printf("%-32s", kRows[r].name);
            bool rowMet = true;
            for (size_t s = 0; s < sizeCount; ++s) {
                const double ratio = one[r][s] > 0 && two[r][s] > 0 ? two[r][s] / one[r][s] : -1;
                std::printf(" %8.2f", ratio);
                rowMet &= ratio > 0 && ratio <= kTarget;
            }
            const double first = one[r].front() > 0 ? two[r].front() / one[r].front() : 0;
            const double last = one[r].back() > 0 ? two[r].back() / one[r].back() : 0;
            std::printf("  growth 100/1 %6.2f  (target <= %gx) %s\n", first > 0 ? last / first : 0, kTarget,
                        rowMet ? "PASS" : "OVER");
            met &= rowMet;
        }
        return met;
    });
}
