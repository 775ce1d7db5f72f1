// Typing on a line near the top of a text with one view and with a second
// view of the same text showing its end (as a split window does), at 1, 10
// and 100 MB of C lines with comments over several lines. One row for each
// kind of line typed on: a plain line, an empty line, one that ends with a
// string, one that ends with a block comment, and a quote typed into a
// plain line. The language is C with the keyword offset of a new
// configuration (1), so that a begin text at a line's end needs a byte after
// it.
//
// Each row is measured twice. In the model: a key typed, then the visible
// lines of each view coloured; with the second view far below the key must
// not also search the text between the two for comments, so two views cost
// at most twice one. In editor windows: a key typed in the first window,
// then every window painted, as the user sees it; every view paints all of
// its window after a key, so that two views cost about twice one there
// whatever the model does, and the figure to watch is its growth from 1 MB
// to 100 MB, which shows a cost that depends on the distance. Each figure
// is the time with two views against the time with one, measured in turns
// in the same run.
#include "KRXEdit.h"
#include "KRXEditLangConfig.h"
#include "bench_support.h"
#include "bench_text.h"
#include "bench_window.h"

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using krx::bench::Now;

namespace {

const char kFile[] = "twoviews_bench.c";
const size_t kMegabyte = 1000u * 1000u;
const int kKeys = 64;
const int kRounds = 5;
// The lines a view shows.
const int kViewLines = 40;
const double kTarget = 2;
const double kGrowthTarget = 2;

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

// The best mean time of a key with one view and with a second view at the
// end, each measured by measure (whether a second view shows the end),
// in turns, so that a change in the machine's load weighs on both alike.
// Negative times when a measure failed.
void OneAndTwoViews(const std::function<double(bool)>& measure, double* pOne, double* pTwo)
{
    *pOne = *pTwo = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        const double one = measure(false);
        const double two = measure(true);
        if (one < 0 || two < 0) {
            *pOne = *pTwo = -1;
            return;
        }
        *pOne = std::min(*pOne, one);
        *pTwo = std::min(*pTwo, two);
    }
}

// Whether the row's line starts with its typed text, kKeys bytes of it.
bool TypedAsMeant(KRXEdit& model, const Row& row)
{
    const std::string typed(row.typed);
    CString line;
    model.GetText(&line, row.line, 0, row.line, kKeys);
    return line.GetLength() == kKeys && line.Left((int)typed.size()) == typed.c_str();
}

// The text was opened with an empty history.
void UndoAll(KRXEdit& model)
{
    while (model.CanUndo())
        model.Undo();
}

// In the model: the mean time of a key typed on the row's line as the
// controller puts it in, then the lines of the view at the top coloured,
// and with bSecond those of a view at the end as well.
double TypeInTheModel(KRXEdit& model, const Row& row, bool bSecond)
{
    auto colourViews = [&] {
        for (int line = 0; line < kViewLines; ++line)
            model.GetLineColors(line);
        const int count = model.GetLineCount();
        if (bSecond)
            for (int line = std::max(0, count - kViewLines); line < count; ++line)
                model.GetLineColors(line);
    };
    colourViews();
    const std::string typed(row.typed);
    KRXEditCommand* pTyping = NULL;
    const double t0 = Now();
    for (int i = 0; i < kKeys; ++i) {
        const char key[2] = {typed[(size_t)i % typed.size()], 0};
        model.InsertTyped(&pTyping, KRXEditLineCol(row.line, i), key);
        colourViews();
    }
    const double seconds = (Now() - t0) / kKeys;
    const bool asMeant = TypedAsMeant(model, row);
    UndoAll(model);
    return asMeant ? seconds : -1;
}

// Every view painted.
void PumpAll(const std::vector<krx::bench::EditorWindow*>& windows)
{
    for (krx::bench::EditorWindow* pWindow : windows)
        pWindow->PumpUntilPainted();
}

// In editor windows: the mean time of a key typed at the start of the row's
// line in the first window, every window painted after each.
double TypeInTheWindows(KRXEdit& model, const Row& row, const std::vector<krx::bench::EditorWindow*>& windows)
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
    const bool asMeant = TypedAsMeant(model, row);
    UndoAll(model);
    PumpAll(windows);
    return asMeant ? seconds : -1;
}

// With bSecond a second window shows the end of the text, as a split
// window's lower pane does.
double TypeInTheWindows(KRXEdit& model, krx::bench::EditorWindow& window, const Row& row, bool bSecond)
{
    if (!bSecond)
        return TypeInTheWindows(model, row, {&window});
    krx::bench::EditorWindow lower;
    if (!lower.Create(&model))
        return -1;
    lower.PressKey(VK_END, true);
    return TypeInTheWindows(model, row, {&window, &lower});
}

// Times by row, then by size, one view and two.
struct Figures
{
    std::vector<std::vector<double>> one = std::vector<std::vector<double>>(kRowCount);
    std::vector<std::vector<double>> two = std::vector<std::vector<double>>(kRowCount);

    double Ratio(size_t row, size_t size) const
    {
        return one[row][size] > 0 && two[row][size] > 0 ? two[row][size] / one[row][size] : -1;
    }
};

// The ratios of a measure, row by row, with their growth; whether every
// ratio (bRatioTarget) or every growth stayed within its target.
bool PrintRatios(const char* title, const Figures& figures, bool bRatioTarget)
{
    std::printf("\n%s: two views against one, at 1 / 10 / 100 MB\n", title);
    bool met = true;
    for (size_t r = 0; r < kRowCount; ++r) {
        std::printf("  %-32s", kRows[r].name);
        bool ratiosMet = true;
        const size_t sizes = figures.one[r].size();
        for (size_t s = 0; s < sizes; ++s) {
            const double ratio = figures.Ratio(r, s);
            std::printf(" %8.2f", ratio);
            ratiosMet &= ratio > 0 && ratio <= kTarget;
        }
        const double first = figures.Ratio(r, 0);
        const double last = figures.Ratio(r, sizes - 1);
        const double growth = first > 0 && last > 0 ? last / first : -1;
        const bool rowMet = bRatioTarget ? ratiosMet : growth > 0 && growth <= kGrowthTarget;
        std::printf("  growth 100/1 %6.2f  (target: %s <= %gx) %s\n", growth, bRatioTarget ? "ratio" : "growth",
                    bRatioTarget ? kTarget : kGrowthTarget, rowMet ? "PASS" : "OVER");
        met &= rowMet;
    }
    return met;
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
        Figures inModel, inWindows;
        for (size_t megabytes : kSizes) {
            const krx::bench::TextFile file(kFile, MakeText(megabytes * kMegabyte));
            if (!file)
                return false;
            {
                KRXEdit bare;
                bare.InitNewWithLanguage("C");
                bare.Open(file.Path());
                for (size_t r = 0; r < kRowCount; ++r) {
                    double one = -1, two = -1;
                    OneAndTwoViews([&](bool bSecond) { return TypeInTheModel(bare, kRows[r], bSecond); }, &one, &two);
                    inModel.one[r].push_back(one);
                    inModel.two[r].push_back(two);
                    std::printf("%3zu MB, %-32s in the model: a key with one view %8.4f ms, with two %8.4f ms\n",
                                megabytes, kRows[r].name, one * 1e3, two * 1e3);
                    std::fflush(stdout);
                }
            }
            model.Open(file.Path());
            window.PumpUntilPainted();
            for (size_t r = 0; r < kRowCount; ++r) {
                double one = -1, two = -1;
                OneAndTwoViews([&](bool bSecond) { return TypeInTheWindows(model, window, kRows[r], bSecond); },
                               &one, &two);
                inWindows.one[r].push_back(one);
                inWindows.two[r].push_back(two);
                std::printf("%3zu MB, %-32s in windows:   a key with one view %8.4f ms, with two %8.4f ms\n",
                            megabytes, kRows[r].name, one * 1e3, two * 1e3);
                std::fflush(stdout);
            }
            model.InitNew();
            window.PumpUntilPainted();
        }
        const bool modelMet = PrintRatios("in the model", inModel, true);
        const bool windowsMet = PrintRatios("in windows", inWindows, false);
        return modelMet && windowsMet;
    });
}
