// Replace All in an editor window, as the Replace dialog runs it, over texts
// of 40-byte C lines that hold the word searched for once a line: 1,000,
// 10,000 and 100,000 matches; then the undo of that Replace All and its redo,
// as the Undo and Redo commands run them. Each figure is the time per
// replacement, the final repaint included; the scaling from the fewest
// matches to the most must stay near 1 (a cost in proportion to the matches).
#include "KRXEdit.h"
#include "KRXEditController.h"
#include "KRXEditFindReplaceState.h"
#include "bench_support.h"
#include "bench_window.h"

#include <afxres.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using krx::bench::Now;

namespace {

const char kFile[] = "replaceall_bench.c";
const char kFind[] = "needle";
const char kReplace[] = "haystack_item";

// One match a line, in lines of 40 bytes with CR LF.
std::string MakeText(int nLines)
{
    std::string text;
    text.reserve((size_t)nLines * 40);
    char line[64];
    for (int n = 0; n < nLines; ++n) {
        int length = std::snprintf(line, sizeof line, "\tint v%07d = %s + %d;", n, kFind, n % 1000);
        while (length < 38)
            line[length++] = ' ';
        line[38] = '\r';
        line[39] = '\n';
        text.append(line, 40);
    }
    return text;
}

// The text with every match replaced, as Replace All must leave it.
std::string ReplacedEverywhere(const std::string& text)
{
    std::string out;
    size_t at = 0;
    for (size_t found; (found = text.find(kFind, at)) != std::string::npos; at = found + std::strlen(kFind))
        out.append(text, at, found - at).append(kReplace);
    return out.append(text, at, std::string::npos);
}

struct Times
{
    double replace = 1e300;
    double undo = 1e300;
    double redo = 1e300;
};

// Runs one editor command as its menu item or key does, then paints.
double TimeCommand(krx::bench::EditorWindow& window, UINT id)
{
    const double t0 = Now();
    window.View()->SendMessage(WM_COMMAND, id, 0);
    window.PumpUntilPainted();
    return Now() - t0;
}

// The best times of Replace All over nMatches matches, of its undo and of its
// redo; false when one of them leaves a text other than the one expected.
bool Measure(krx::bench::EditorWindow& window, KRXEdit& model, int nMatches, Times* best)
{
    const std::string text = MakeText(nMatches);
    const std::string replaced = ReplacedEverywhere(text);
    const krx::bench::TextFile file(kFile, text);
    if (!file)
        return false;
    _KRX_FIND_REPLACE_STATE* state = krx::bench::SetFindState(kFind, kReplace, TRUE, FALSE);
    // The report at the end is answered at once.
    const AfxMessageBoxHook previous = AfxSetMessageBoxHook([](LPCTSTR, LPCTSTR, UINT) { return IDOK; });
    const int rounds = nMatches >= 100000 ? 1 : 3;
    const char* wrong = NULL;
    for (int round = 0; round < rounds && !wrong; ++round) {
        model.Open(file.Path());
        window.PumpUntilPainted();
        window.Controller()->SetCaretPosition(0, 0, FALSE);
        const double t0 = Now();
        const BOOL done = window.Controller()->ReplaceAll(state);
        window.PumpUntilPainted();
        best->replace = std::min(best->replace, Now() - t0);
        if (!done || model.GetAllText() != CString(replaced.c_str())) {
            wrong = "replace all";
            break;
        }
        best->undo = std::min(best->undo, TimeCommand(window, ID_EDIT_UNDO));
        if (model.GetAllText() != CString(text.c_str())) {
            wrong = "undo";
            break;
        }
        best->redo = std::min(best->redo, TimeCommand(window, ID_EDIT_REDO));
        if (model.GetAllText() != CString(replaced.c_str()))
            wrong = "redo";
    }
    AfxSetMessageBoxHook(previous);
    if (wrong) {
        std::printf("%s of %d matches: the text is not what it should be\n", wrong, nMatches);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A first argument caps the match counts measured.
    const int cap = argc > 1 ? std::atoi(argv[1]) : 100000;
    return krx::bench::RunInEditorWindow([cap](krx::bench::EditorWindow& window, KRXEdit& model) {
        bool met = true;
        static const int kMatches[] = {1000, 10000, 100000};
        Times perMatch[3];
        bool measured[3] = {};
        for (int i = 0; i < 3; ++i) {
            if (kMatches[i] > cap)
                break;
            Times best;
            if (!Measure(window, model, kMatches[i], &best)) {
                met = false;
                continue;
            }
            measured[i] = true;
            perMatch[i] = {best.replace / kMatches[i], best.undo / kMatches[i], best.redo / kMatches[i]};
            std::printf("%7d matches: replace all %.4f s, %.2f us a match; undo %.4f s, %.2f us a match;"
                        " redo %.4f s, %.2f us a match\n",
                        kMatches[i], best.replace, perMatch[i].replace * 1e6, best.undo,
                        perMatch[i].undo * 1e6, best.redo, perMatch[i].redo * 1e6);
        }
        // The scaling from the fewest matches to the most measured.
        int most = -1;
        for (int i = 1; i < 3; ++i)
            if (measured[i])
                most = i;
        if (measured[0] && most > 0) {
            std::printf("scaling per match, %d / %d matches:\n", kMatches[most], kMatches[0]);
            met &= krx::bench::Report("  replace all", perMatch[most].replace, perMatch[0].replace, 3);
            met &= krx::bench::Report("  undo of replace all", perMatch[most].undo, perMatch[0].undo, 3);
            met &= krx::bench::Report("  redo of replace all", perMatch[most].redo, perMatch[0].redo, 3);
        }
        if (measured[0]) {
            std::printf("undo and redo against replace all, per match, %d matches:\n", kMatches[0]);
            met &= krx::bench::Report("  undo / replace all", perMatch[0].undo, perMatch[0].replace, 3);
            met &= krx::bench::Report("  redo / replace all", perMatch[0].redo, perMatch[0].replace, 3);
        }
        return met;
    });
}
