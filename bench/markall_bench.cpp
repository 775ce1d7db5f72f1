// Mark All in an editor window, as the Find dialog's button runs it, over C
// texts of 1, 10 and 100 MB in which half the lines hold the word looked
// for. Each figure is the time to mark every such line, the repaint that
// follows included, as a ratio to a memchr line scan of the same text; the
// ratio must not grow with the text.
#include "KRXEdit.h"
#include "KRXEditController.h"
#include "KRXEditFindReplaceState.h"
#include "bench_support.h"
#include "bench_text.h"
#include "bench_window.h"

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <string>

using krx::bench::Now;

namespace {

const char kFile[] = "markall_bench.c";
const char kFind[] = "total";
const UINT kBookmarkBit = 17;
// Marking a line costs about what finding it does, not a repaint a line.
const double kTargetRatio = 30;

// The lines of the text that hold the word.
int CountLinesWith(const std::string& text, const char* word)
{
    int lines = 0;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const size_t found = text.find(word, at);
        if (found != std::string::npos && found < end)
            ++lines;
    }
    return lines;
}

// The best time of Mark All, or a negative time when it marks other lines
// than those that hold the word.
double MeasureMarkAll(krx::bench::EditorWindow& window, KRXEdit& model, const std::string& text)
{
    const krx::bench::TextFile file(kFile, text);
    if (!file)
        return -1;
    const int expected = CountLinesWith(text, kFind);
    _KRX_FIND_REPLACE_STATE* state = krx::bench::SetFindState(kFind, "", TRUE, FALSE);
    model.Open(file.Path());
    window.PumpUntilPainted();
    double best = 1e300;
    bool right = true;
    for (int round = 0; round < 3 && right; ++round) {
        model.ClearBitAllLines(kBookmarkBit);
        window.Controller()->SetCaretPosition(0, 0, FALSE);
        window.PumpUntilPainted();
        const double t0 = Now();
        const BOOL done = window.Controller()->MarkAll(state);
        window.PumpUntilPainted();
        best = std::min(best, Now() - t0);
        right = done && model.CountLinesWithBit(kBookmarkBit) == expected;
    }
    if (!right) {
        std::printf("mark all: the marked lines are not those that hold \"%s\"\n", kFind);
        return -1;
    }
    return best;
}

} // namespace

int main()
{
    return krx::bench::RunInEditorWindow([](krx::bench::EditorWindow& window, KRXEdit& model) {
        bool met = true;
        static const size_t kSizes[] = {1 << 20, 10 << 20, 100 << 20};
        double ratios[3] = {};
        for (int i = 0; i < 3; ++i) {
            const std::string text = krx::bench::MakeSource(kSizes[i], false);
            volatile size_t sink = 0;
            const double scan =
                krx::bench::Best(5, [&] { sink = sink + krx::bench::CountLines(text.data(), text.size()); });
            const double seconds = MeasureMarkAll(window, model, text);
            if (seconds < 0) {
                met = false;
                continue;
            }
            ratios[i] = seconds / scan;
            char name[64];
            std::snprintf(name, sizeof name, "mark all in %u MB, against the scan", unsigned(kSizes[i] >> 20));
            met &= krx::bench::Report(name, seconds, scan, kTargetRatio);
            std::printf("  %d lines marked, %.2f us a line\n", CountLinesWith(text, kFind),
                        seconds * 1e6 / CountLinesWith(text, kFind));
        }
        if (ratios[0] > 0 && ratios[2] > 0)
            met &= krx::bench::Report("mark all, ratio at 100 MB / ratio at 1 MB", ratios[2], ratios[0], 3);
        return met;
    });
}
