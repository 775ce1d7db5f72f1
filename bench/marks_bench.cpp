// Edits at the start of a text above many changed-line marks: a typed
// character, a deleted one, Return (which moves every mark below) and the
// join of two lines, each with its undo, on a text in which every other
// line carries the changed mark alone (1,000, 100,000 and 1,000,000
// separate stretches) against the same edits on the same text without
// marks. Each figure is that ratio, measured in the same run; the marks
// must cost no more than the edit itself, and the ratio must not grow with
// their number.
#include "KRXEdit.h"
#include "KRXEditItemData.h"
#include "bench_support.h"
#include "bench_window.h"

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using krx::bench::Now;

namespace {

const int kStretches[] = {1000, 100000, 1000000};
// Steady edits: this many steps in a row, each the mean of them, the best
// of a few rounds.
const int kSteps = 200;
const int kRounds = 5;
const double kTargetRatio = 2.0;
const double kTargetGrowth = 1.5;
const char kFile[] = "marks_bench.c";

struct Edit
{
    const char* name;
    // Makes the text ready for the steps (not timed).
    std::function<void(KRXEdit&)> prepare;
    std::function<void(KRXEdit&)> step;
};

// Undoes the steps of the round that went before, so that every round
// starts from the same text.
void UndoSteps(KRXEdit& model, int nSteps)
{
    for (int i = 0; i < nSteps; ++i)
        model.Undo();
}

// The mean time of one step of the edit, and of undoing one, best of
// kRounds; the text is as before afterwards.
void Measure(KRXEdit& model, const Edit& edit, double* pStep, double* pUndo)
{
    *pStep = *pUndo = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        edit.prepare(model);
        double t0 = Now();
        for (int i = 0; i < kSteps; ++i)
            edit.step(model);
        *pStep = std::min(*pStep, (Now() - t0) / kSteps);
        t0 = Now();
        UndoSteps(model, kSteps);
        *pUndo = std::min(*pUndo, (Now() - t0) / kSteps);
    }
}

const std::vector<Edit>& Edits()
{
    static const std::vector<Edit> edits = {
        {"type a character", [](KRXEdit&) {}, [](KRXEdit& m) { m.InsertTextAt(0, 0, "x"); }},
        {"delete a character",
         [](KRXEdit& m) {
             m.InsertTextAt(0, 0, std::string(kSteps, 'x').c_str());
             m.ClearHistoryKeepModified();
         },
         [](KRXEdit& m) { m.DeleteText(0, 0, 0, 1); }},
        {"Return", [](KRXEdit&) {}, [](KRXEdit& m) { m.InsertTextAt(0, 0, "\r\n"); }},
        {"join two lines",
         [](KRXEdit& m) {
             m.InsertTextAt(0, 0, std::string((size_t)kSteps * 2, '\n').c_str());
             m.ClearHistoryKeepModified();
         },
         [](KRXEdit& m) { m.DeleteText(0, 0, 1, 0); }},
    };
    return edits;
}

// A text of short lines, twice as many as the stretches and a few more.
std::string MakeText(int nStretches)
{
    std::string text;
    const std::string line = "\tint v = 0;\r\n";
    text.reserve(line.size() * ((size_t)nStretches * 2 + 16));
    for (int i = 0; i < nStretches * 2 + 16; ++i)
        text += line;
    return text;
}

// Every other line from line 11 on carries the changed mark alone.
void MarkEveryOtherLine(KRXEdit& model, int nStretches)
{
    for (int i = 0; i < nStretches; ++i)
        model.SetLineBit(11 + 2 * i, KRXEDIT_BIT_CHANGED, TRUE);
}

} // namespace

int main()
{
    krx::bench::StartEditorProcess();
    const std::vector<Edit>& edits = Edits();
    // ratios[edit][size]: an edit and its undo, with marks against without.
    std::vector<std::vector<double>> ratios(edits.size() * 2);
    bool met = true;
    bool right = true;
    for (int nStretches : kStretches) {
        KRXEdit model;
        model.InitNewWithLanguage("C");
        {
            krx::bench::TextFile file(kFile, MakeText(nStretches));
            if (!file || !model.Open(file.Path()))
                return 1;
        }
        std::vector<double> plain(edits.size() * 2), marked(edits.size() * 2);
        for (size_t e = 0; e < edits.size(); ++e)
            Measure(model, edits[e], &plain[2 * e], &plain[2 * e + 1]);
        model.ClearBitAllLines(KRXEDIT_BIT_CHANGED);
        MarkEveryOtherLine(model, nStretches);
        const int lines = model.GetLineCount();
        for (size_t e = 0; e < edits.size(); ++e)
            Measure(model, edits[e], &marked[2 * e], &marked[2 * e + 1]);
        // The marks moved down with the lines the edits left at the start.
        const int last = 11 + 2 * (nStretches - 1) + model.GetLineCount() - lines;
        right &= model.CountLinesWithBit(KRXEDIT_BIT_CHANGED) >= nStretches &&
                 model.TestLineBit(last, KRXEDIT_BIT_CHANGED) && !model.TestLineBit(last - 1, KRXEDIT_BIT_CHANGED) &&
                 !model.TestLineBit(last + 1, KRXEDIT_BIT_CHANGED);
        std::printf("%d stretches of changed lines:\n", nStretches);
        for (size_t e = 0; e < edits.size(); ++e) {
            for (int undo = 0; undo < 2; ++undo) {
                const size_t i = 2 * e + undo;
                char name[96];
                std::snprintf(name, sizeof name, "  %s%s, with marks / without", edits[e].name,
                              undo ? ", undone" : "");
                met &= krx::bench::Report(name, marked[i], plain[i], kTargetRatio);
                std::printf("    %.2f us a step with marks, %.2f us without\n", marked[i] * 1e6, plain[i] * 1e6);
                ratios[i].push_back(plain[i] > 0 ? marked[i] / plain[i] : 0);
            }
        }
    }
    std::printf("growth of the ratio from 1,000 to 100,000 and 1,000,000 stretches:\n");
    for (size_t e = 0; e < edits.size(); ++e) {
        for (int undo = 0; undo < 2; ++undo) {
            const std::vector<double>& r = ratios[2 * e + undo];
            const double growth = r[0] > 0 ? r[2] / r[0] : 0;
            const bool ok = growth <= kTargetGrowth;
            met &= ok;
            std::printf("  %-34s %6.2f %6.2f %6.2f   growth %.2f (target <= %g) %s\n",
                        (std::string(edits[e].name) + (undo ? ", undone" : "")).c_str(), r[0], r[1], r[2],
                        growth, kTargetGrowth, ok ? "PASS" : "OVER");
        }
    }
    if (!right)
        std::printf("the marks are not where the edits should have left them\n");
    krx::bench::StopEditorProcess();
    std::printf("%s\n", met && right ? "all targets met" : "some targets missed");
    return 0;
}
