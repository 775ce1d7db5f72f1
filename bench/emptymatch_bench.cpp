// Regular expressions that match the empty string at every line, in an
// editor window over C texts of 1, 10 and 100 MB: a Find from each of 1,000
// places spread over the text, Mark All from the top and Replace All from
// the top, each with the repaint after it. A search passes over empty
// matches: "^" and "$" find nothing; "^\s*$" finds the lines of spaces (one
// in sixteen), each from the line break before it, where "^" also matches
// after the CR, and from its own start; "x*" the x of the lines that hold
// one (one in four). Each figure is a ratio to a memchr line scan of the same text in
// the same run: none may grow with the text, the cost per line stays flat
// (the Finds, which each go to the next match, cost the same at every size).
// A first argument caps the size, in MB.
#include "KRXEdit.h"
#include "KRXEditController.h"
#include "KRXEditFindReplaceState.h"
#include "bench_support.h"
#include "bench_text.h"
#include "bench_window.h"

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using krx::bench::Now;

namespace {

const char kFile[] = "emptymatch_bench.c";
const UINT kBookmarkBit = 17;
const size_t kSizes[] = {1 << 20, 10 << 20, 100 << 20};
const int kSizeCount = 3;
const int kPlaces = 1000;
// The cost per line does not grow with the text.
const double kGrowth = 3;

struct Pattern
{
    const char* find;
    const char* replace;
    // Whether the text holds non-empty matches.
    bool bFinds;
};

const Pattern kPatterns[] = {
    {"^", "> ", false},
    {"$", ";", false},
    {"^\\s*$", "", true},
    {"x*", "y", true},
};
const int kPatternCount = sizeof kPatterns / sizeof kPatterns[0];
const char* const kOperations[] = {"Find from 1,000 places", "Mark All", "Replace All"};
const int kOperationCount = 3;

// The C text with every sixteenth line made of spaces.
std::string MakeText(size_t size)
{
    std::string text = krx::bench::MakeSource(size, false);
    for (size_t at = 5 * 40; at + 40 <= text.size(); at += 16 * 40)
        std::fill(text.begin() + (long)at, text.begin() + (long)at + 38, ' ');
    return text;
}

int CountSpaceLines(const std::string& text)
{
    int lines = 0;
    for (size_t at = 0; at + 40 <= text.size(); at += 40)
        lines += text.compare(at, 38, std::string(38, ' ')) == 0 ? 1 : 0;
    return lines;
}

// The lines Mark All marks: for each line of spaces the one before it and
// itself, and the last line when it is not one of them (from its line
// break "\s*" goes to the end of the text); or each line that holds an x.
int ExpectedMarks(const std::string& text, const Pattern& pattern)
{
    if (!pattern.bFinds)
        return 0;
    if (pattern.find[0] != 'x') {
        const bool bLastSpaces = text.compare(text.size() - 40, 38, std::string(38, ' ')) == 0;
        return 2 * CountSpaceLines(text) + (bLastSpaces ? 0 : 1);
    }
    int lines = 0;
    for (size_t at = 0; at + 40 <= text.size(); at += 40)
        lines += std::find(text.begin() + (long)at, text.begin() + (long)at + 40, 'x') != text.begin() + (long)at + 40;
    return lines;
}

// Whether Replace All made the replacements it must, as many as it
// reported: none, or one for each x (no two stand together) and none left,
// or one at least for each line of spaces and none of them left (a match
// that would run past the end of a piece of the text handed to the engine
// is found within it, and the rest on its own).
bool ReplacedAsItMust(const std::string& before, const std::string& after, const Pattern& pattern, int reported)
{
    if (!pattern.bFinds)
        return reported <= 0 && after == before;
    if (pattern.find[0] == 'x')
        return reported == (int)std::count(before.begin(), before.end(), 'x') &&
               after.find('x') == std::string::npos;
    return reported >= CountSpaceLines(before) && after.find("\n" + std::string(38, ' ')) == std::string::npos;
}

// The count Replace All reports, from its message.
int g_reported = -1;

int ReportedCount(LPCTSTR text, LPCTSTR, UINT)
{
    const char* digits = std::strpbrk(text, "0123456789");
    g_reported = digits ? std::atoi(digits) : 0;
    return IDOK;
}

// Seconds of one operation and the repaint after it; negative when it did
// not do what it must.
double RunOperation(krx::bench::EditorWindow& window, KRXEdit& model, const std::string& text, const Pattern& pattern,
                    int operation)
{
    const krx::bench::TextFile file(kFile, text);
    if (!file)
        return -1;
    model.Open(file.Path());
    model.ClearBitAllLines(kBookmarkBit);
    window.Controller()->SetCaretPosition(0, 0, FALSE);
    window.PumpUntilPainted();
    _KRX_FIND_REPLACE_STATE* state = krx::bench::SetFindState(pattern.find, pattern.replace, TRUE, TRUE);
    const AfxMessageBoxHook previous = AfxSetMessageBoxHook(ReportedCount);
    g_reported = -1;
    const int lines = model.GetLastLine() + 1;
    bool right = true;
    const double t0 = Now();
    if (operation == 0) {
        for (int place = 0; place < kPlaces; ++place) {
            int line = -1, column = -1;
            const int length = model.Find((int)((long long)lines * place / kPlaces), 0, &line, &column, pattern.find,
                                          TRUE, TRUE, TRUE, FALSE, TRUE, -1, -1);
            right &= (length > 0) == pattern.bFinds;
        }
    } else if (operation == 1) {
        window.Controller()->MarkAll(state);
    } else {
        window.Controller()->ReplaceAll(state);
    }
    window.PumpUntilPainted();
    const double seconds = Now() - t0;
    AfxSetMessageBoxHook(previous);
    if (operation == 1) {
        const int marked = model.CountLinesWithBit(kBookmarkBit);
        right = marked == ExpectedMarks(text, pattern);
        if (!right)
            std::printf("Mark All of \"%s\": %d lines marked, not %d\n", pattern.find, marked,
                        ExpectedMarks(text, pattern));
    } else if (operation == 2) {
        const CString all = model.GetAllText();
        right = ReplacedAsItMust(text, std::string(all.GetString(), (size_t)all.GetLength()), pattern, g_reported);
        if (!right)
            std::printf("Replace All of \"%s\": %d replacements, not the ones it must make\n", pattern.find,
                        g_reported);
    } else if (!right) {
        std::printf("Find of \"%s\" did not find what it must\n", pattern.find);
    }
    return right ? seconds : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const size_t cap = (argc > 1 ? (size_t)std::atoi(argv[1]) : 100) << 20;
    return krx::bench::RunInEditorWindow([cap](krx::bench::EditorWindow& window, KRXEdit& model) {
        bool met = true;
        double ratios[kPatternCount][kOperationCount][kSizeCount] = {};
        for (int s = 0; s < kSizeCount && kSizes[s] <= cap; ++s) {
            const std::string text = MakeText(kSizes[s]);
            volatile size_t sink = 0;
            const double scan =
                krx::bench::Best(5, [&] { sink = sink + krx::bench::CountLines(text.data(), text.size()); });
            const size_t lines = krx::bench::CountLines(text.data(), text.size());
            std::printf("%u MB, %zu lines, memchr line scan %.4f s:\n", unsigned(kSizes[s] >> 20), lines, scan);
            for (int p = 0; p < kPatternCount; ++p) {
                for (int o = 0; o < kOperationCount; ++o) {
                    // The best of two below 100 MB.
                    double best = 1e300;
                    for (int round = kSizes[s] >= (100u << 20) ? 1 : 2; round > 0; --round) {
                        const double seconds = RunOperation(window, model, text, kPatterns[p], o);
                        if (seconds < 0) {
                            met = false;
                            best = -1;
                            break;
                        }
                        best = std::min(best, seconds);
                    }
                    ratios[p][o][s] = best / scan;
                    std::printf("  %-8s %-24s %9.4f s, %8.3f us a line\n", kPatterns[p].find, kOperations[o], best,
                                best / (double)lines * 1e6);
                    std::fflush(stdout);
                }
            }
        }
        std::printf("ratios to the scan at 1 / 10 / 100 MB, growth from the first to the last:\n");
        for (int p = 0; p < kPatternCount; ++p) {
            for (int o = 0; o < kOperationCount; ++o) {
                std::printf("  %-8s %-24s", kPatterns[p].find, kOperations[o]);
                const double* r = ratios[p][o];
                int last = 0;
                for (int s = 0; s < kSizeCount; ++s) {
                    if (r[s] > 0) {
                        std::printf(" %10.3f", r[s]);
                        last = s;
                    } else {
                        std::printf(" %10s", "-");
                    }
                }
                const double growth = r[0] > 0 && last > 0 ? r[last] / r[0] : 0;
                const bool ok = r[0] > 0 && growth <= kGrowth;
                std::printf("  %6.2f (<= %gx) %s\n", growth, kGrowth, ok ? "PASS" : "OVER");
                met &= ok;
            }
        }
        return met;
    });
}
