// Mark All in an editor window, as the Find dialog's button runs it, over C
// texts of 1, 10 and 100 MB. Each figure is the time to mark every line that
// holds a match, the repaint that follows included.
//
// Plain text: the word "total", which half the lines hold, as a ratio to a
// memchr line scan of the same text; the ratio must not grow with the text.
//
// Regular expressions: "tot[a]l", which marks the same lines; the anchored
// "^[ \t]*total", which marks the lines that begin with the word after
// their indent (one in eight); and "^\s*total", which marks those lines
// and the lines before them: the engine's "^" also matches after the CR
// of a line break, and its "\s*" goes on over the LF to the word, so that
// every match runs from one line into the next. Each as a ratio to the
// system's engine alone finding its matches on the same pieces of the text
// (Execute with Global on, the matches counted), and to the plain Mark All
// of the same text; all of them timed in turn, the best of each kept. A
// first argument caps the size, in MB, at which the regular expressions
// are measured.
#include "KRXEdit.h"
#include "KRXEditController.h"
#include "KRXEditFindReplaceState.h"
#include "bench_regexp.h"
#include "bench_support.h"
#include "bench_text.h"
#include "bench_window.h"

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using krx::bench::Now;

namespace {

const char kFile[] = "markall_bench.c";
const UINT kBookmarkBit = 17;
// Marking a line costs about what finding it does, not a repaint a line.
const double kAgainstScan = 30;
// A regular expression costs what the engine's finding its matches costs.
const double kAgainstEngine = 2;
// Neither cost grows with the text.
const double kGrowth = 3;
const size_t kSizes[] = {1 << 20, 10 << 20, 100 << 20};
const int kSizeCount = 3;
// A Mark All that takes longer than this is not run again.
const double kLongRun = 20;

// Whether a line (its bytes from p up to its line feed at end, in a text
// that ends at textEnd) holds a match.
using LineTest = bool (*)(const char* p, const char* end, const char* textEnd);

bool HoldsTotal(const char* p, const char* end, const char*)
{
    return std::search(p, end, "total", "total" + 5) != end;
}

bool BeginsWithTotal(const char* p, const char* end, const char*)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    return end - p >= 5 && std::memcmp(p, "total", 5) == 0;
}

// The line begins with the word, or ends with CR LF before a line that does.
bool BeginsOrBreaksBeforeTotal(const char* p, const char* end, const char* textEnd)
{
    if (BeginsWithTotal(p, end, textEnd))
        return true;
    if (end == textEnd || end == p || end[-1] != '\r')
        return false;
    const char* next = end + 1;
    return BeginsWithTotal(next, std::find(next, textEnd, '\n'), textEnd);
}

struct Search
{
    const char* name;
    const char* find;
    BOOL bRegExp;
    LineTest test;
};

const Search kSearches[] = {
    {"plain \"total\"", "total", FALSE, HoldsTotal},
    {"regexp \"tot[a]l\"", "tot[a]l", TRUE, HoldsTotal},
    {"regexp \"^[ \\t]*total\"", "^[ \\t]*total", TRUE, BeginsWithTotal},
    {"regexp \"^\\s*total\"", "^\\s*total", TRUE, BeginsOrBreaksBeforeTotal},
};
const int kSearchCount = sizeof kSearches / sizeof kSearches[0];

int CountLines(const std::string& text, LineTest test)
{
    int lines = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        lines += test(p, lineEnd, end) ? 1 : 0;
        p = lineEnd + 1;
    }
    return lines;
}

// One Mark All from the top of the text and the repaint after it; a
// negative time when it marks another number of lines than expected.
double MarkAllOnce(krx::bench::EditorWindow& window, KRXEdit& model, const Search& search, int expected)
{
    _KRX_FIND_REPLACE_STATE* state = krx::bench::SetFindState(search.find, "", TRUE, search.bRegExp);
    model.ClearBitAllLines(kBookmarkBit);
    window.Controller()->SetCaretPosition(0, 0, FALSE);
    window.PumpUntilPainted();
    const double t0 = Now();
    const BOOL done = window.Controller()->MarkAll(state);
    window.PumpUntilPainted();
    const double seconds = Now() - t0;
    const int marked = model.CountLinesWithBit(kBookmarkBit);
    if (!done || marked != expected) {
        std::printf("%s: %d lines marked, not the %d that hold a match\n", search.name, marked, expected);
        return -1;
    }
    return seconds;
}

struct Figures
{
    double markAll = 1e300;
    // The engine alone, for a regular expression.
    double engine = 1e300;
    int lines = 0;
    long matches = 0;
    bool measured = false;
};

// The best times of each search at one size, all of them taken in turn.
bool MeasureSize(krx::bench::EditorWindow& window, KRXEdit& model, const std::string& text, bool bRegExps,
                 Figures* figures)
{
    const krx::bench::TextFile file(kFile, text);
    if (!file)
        return false;
    model.Open(file.Path());
    window.PumpUntilPainted();
    std::unique_ptr<krx::bench::RegExpEngineAlone> engines[kSearchCount];
    bool busy[kSearchCount] = {};
    for (int i = 0; i < kSearchCount; ++i) {
        const Search& search = kSearches[i];
        figures[i].lines = CountLines(text, search.test);
        busy[i] = !search.bRegExp || bRegExps;
        if (search.bRegExp && bRegExps) {
            engines[i].reset(new krx::bench::RegExpEngineAlone(text, search.find, FALSE, TRUE));
            if (!engines[i]->IsReady())
                return false;
        }
    }
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kSearchCount; ++i) {
            if (!busy[i])
                continue;
            const double seconds = MarkAllOnce(window, model, kSearches[i], figures[i].lines);
            if (seconds < 0)
                return false;
            figures[i].markAll = std::min(figures[i].markAll, seconds);
            figures[i].measured = true;
            if (engines[i]) {
                long matches = 0;
                figures[i].engine = std::min(figures[i].engine, engines[i]->Scan(&matches));
                figures[i].matches = matches;
            }
            // One run is enough of what takes this long.
            busy[i] = seconds < kLongRun;
        }
    }
    return true;
}

// One row of ratios at each size and their growth from the first size to
// the last measured; target 0: none.
bool PrintRow(const char* name, const double* ratios, double target)
{
    std::printf("%-48s", name);
    bool met = true;
    int first = -1, last = -1;
    for (int i = 0; i < kSizeCount; ++i) {
        if (ratios[i] <= 0) {
            std::printf(" %8s", "-");
            continue;
        }
        std::printf(" %8.3f", ratios[i]);
        met &= target == 0 || ratios[i] <= target;
        first = first < 0 ? i : first;
        last = i;
    }
    const double growth = last > first ? ratios[last] / ratios[first] : 0;
    if (growth > 0)
        std::printf(" %7.2f", growth);
    else
        std::printf(" %7s", "-");
    met &= target == 0 || growth <= kGrowth;
    if (target > 0)
        std::printf("  (<= %gx, growth <= %gx) %s\n", target, kGrowth, met ? "PASS" : "OVER");
    else
        std::printf("  (no target)\n");
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    const size_t regExpCap = (argc > 1 ? (size_t)std::atoi(argv[1]) : 100) << 20;
    return krx::bench::RunInEditorWindow([regExpCap](krx::bench::EditorWindow& window, KRXEdit& model) {
        bool met = true;
        double scans[kSizeCount] = {};
        Figures figures[kSizeCount][kSearchCount];
        for (int s = 0; s < kSizeCount; ++s) {
            const std::string text = krx::bench::MakeSource(kSizes[s], false);
            volatile size_t sink = 0;
            scans[s] = krx::bench::Best(5, [&] { sink = sink + krx::bench::CountLines(text.data(), text.size()); });
            if (!MeasureSize(window, model, text, kSizes[s] <= regExpCap, figures[s])) {
                met = false;
                continue;
            }
            std::printf("%u MB, memchr line scan %.4f s:\n", unsigned(kSizes[s] >> 20), scans[s]);
            for (int i = 0; i < kSearchCount; ++i) {
                const Figures& f = figures[s][i];
                if (!f.measured)
                    continue;
                std::printf("  %-24s %8d lines marked in %9.4f s, %8.2f us a line", kSearches[i].name, f.lines,
                            f.markAll, f.markAll / f.lines * 1e6);
                if (kSearches[i].bRegExp)
                    std::printf("; engine alone %ld matches in %.4f s, %.2f us a match", f.matches, f.engine,
                                f.engine / f.matches * 1e6);
                std::printf("\n");
            }
        }
        std::printf("ratios at 1 / 10 / 100 MB, growth from the first to the last:\n");
        double ratios[kSizeCount];
        for (int s = 0; s < kSizeCount; ++s)
            ratios[s] = figures[s][0].measured ? figures[s][0].markAll / scans[s] : 0;
        met &= PrintRow("plain \"total\" against the scan", ratios, kAgainstScan);
        for (int i = 1; i < kSearchCount; ++i) {
            std::string name = std::string(kSearches[i].name) + " against the engine alone";
            for (int s = 0; s < kSizeCount; ++s) {
                const Figures& f = figures[s][i];
                ratios[s] = f.measured && f.matches > 0 ? f.markAll / f.engine : 0;
            }
            met &= PrintRow(name.c_str(), ratios, kAgainstEngine);
            name = std::string(kSearches[i].name) + " against plain Mark All";
            for (int s = 0; s < kSizeCount; ++s)
                ratios[s] = figures[s][i].measured && figures[s][0].measured
                                ? figures[s][i].markAll / figures[s][0].markAll
                                : 0;
            PrintRow(name.c_str(), ratios, 0);
        }
        return met;
    });
}
