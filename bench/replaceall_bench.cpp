// Replace All in an editor window, as the Replace dialog runs it, against
// opening the same text in the window.
//
// Plain text: 40-byte C lines that hold the word searched for once a line,
// 50,000 and 500,000 matches. Replace All, its undo and its redo through the
// Edit commands, and the undo and redo called on the model itself (as a host
// program does) with the view attached, each against opening the text, and
// the growth of each one's cost per match from the fewer matches to the
// more. An undo costs no more than the redo after it.
//
// Sparse matches: "BLIX" -> "blix_v2" over 40-byte C lines in blocks of 16
// (a block comment, strings, tabs, a preprocessor pair, a line comment),
// BLIX in the padding of every fifth line, 10 MB (50,000 matches) and
// 100 MB (500,000): Replace All, its undo and its redo against opening the
// text, and the growth of each one's cost per match.
//
// Regular expression: "(a+)" -> "<$1>" over short lines with two matches
// each, 6,000 and 60,000 matches, against the system's engine replacing all
// of them over the same text in one call, and the growth of the cost per
// match. Each figure includes the repaint that follows.
//
// Against the engine alone: "," -> ";" by regular expression over lines of
// 40 bytes, 1 MB with 100,000 matches and 10 MB with 100,000 and 2,000,000,
// against the system's engine finding the same matches on the same pieces of
// the text (Execute with Global on, the matches counted), the two timed in
// turn.
//
// Long lines: "," -> ";", plain and by regular expression, in texts of 1 MB
// and 10 MB with lines of 40, 1,000 and 2,000 bytes and, for each size, the
// same number of commas whatever the lines' length (one byte in ten). The
// cost per match on lines of 1,000 and 2,000 bytes against that on lines of
// 40 (what each match adds from 1 MB to 10 MB), and its growth from 1 MB to
// 10 MB.
#include "KRXEdit.h"
#include "KRXEditController.h"
#include "KRXEditFindReplaceState.h"
#include "bench_regexp.h"
#include "bench_support.h"
#include "bench_window.h"

#include <afxdisp.h>
#include <afxres.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

using krx::bench::Now;
using krx::bench::Report;

namespace {

const char kFile[] = "replaceall_bench.c";
const double kAgainstOpen = 3.0;
const double kGrowth = 1.5;
const double kAgainstEngine = 5.0;
// Replace All by regular expression against the engine finding its matches.
const double kAgainstEngineAlone = 2.0;
// A match on a long line costs at most this much more than one on a short.
const double kAgainstShortLines = 2.0;

// One match a line, in lines of 40 bytes with CR LF.
std::string MakePlainText(int nMatches)
{
    std::string text;
    text.reserve((size_t)nMatches * 40);
    char line[64];
    for (int n = 0; n < nMatches; ++n) {
        int length = std::snprintf(line, sizeof line, "\tint v%07d = needle + %d;", n, n % 1000);
        while (length < 38)
            line[length++] = ' ';
        line[38] = '\r';
        line[39] = '\n';
        text.append(line, 40);
    }
    return text;
}

// Lines of 40 bytes with CR LF in blocks of 16 C lines, "BLIX" in the
// padding at column 35 of every fifth line; nBytes rounded down to whole
// lines.
std::string MakeSparseText(size_t nBytes)
{
    static const char* const kShapes[] = {
        "/* Block %05u: mixes the input",
        " * and passes it on.",
        " */",
        "#ifdef STEP_%05u",
        "static int step_%05u(int n)",
        "{",
        "\tconst char* s = \"st%05u\";",
        "\tint total = n; // sum",
        "\tfor (int i = 0; i < n; ++i)",
        "\t\ttotal += s[i %% 7] * 31;",
        "\tprintf(\"%%d\\n\", total);",
        "\treturn total;",
        "}",
        "#endif",
        "/* one-line %05u */",
        "",
    };
    std::string text;
    text.reserve(nBytes);
    char line[64];
    for (unsigned n = 0; text.size() + 40 <= nBytes; ++n) {
        int length = std::snprintf(line, sizeof line, kShapes[n % 16], (n / 16) % 100000);
        while (length < 38)
            line[length++] = ' ';
        if (n % 5 == 0)
            std::memcpy(line + 34, "BLIX", 4);
        line[38] = '\r';
        line[39] = '\n';
        text.append(line, 40);
    }
    return text;
}

// Two runs of "a" a line.
std::string MakeRegExpText(int nMatches)
{
    std::string text;
    for (int n = 0; n < nMatches / 2; ++n)
        text += n % 2 ? "x aaa y a\r\n" : "bb aa c aaaa\r\n";
    return text;
}

// Each match of find replaced by replace, or each run of "a" put in angle
// brackets.
std::string Replaced(const std::string& text, const char* find, const char* replace)
{
    std::string out;
    size_t at = 0;
    for (size_t found; (found = text.find(find, at)) != std::string::npos; at = found + std::strlen(find))
        out.append(text, at, found - at).append(replace);
    return out.append(text, at, std::string::npos);
}

std::string BracketedRuns(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != 'a') {
            out += text[i++];
            continue;
        }
        out += '<';
        while (i < text.size() && text[i] == 'a')
            out += text[i++];
        out += '>';
    }
    return out;
}

// Times one step and the repaint after it.
template <class Fn>
double Timed(krx::bench::EditorWindow& window, Fn&& step)
{
    const double t0 = Now();
    step();
    window.PumpUntilPainted();
    return Now() - t0;
}

// One Replace All from the top of the text, opened from a file in the
// window, with the repaint after it; 0 when it leaves another text than the
// one expected.
double ReplaceAllFromTheTop(krx::bench::EditorWindow& window, KRXEdit& model, const std::string& text,
                           const char* find, const char* replace, BOOL bRegExp, const std::string& expected)
{
    const krx::bench::TextFile file(kFile, text);
    if (!file)
        return 0;
    _KRX_FIND_REPLACE_STATE* state = krx::bench::SetFindState(find, replace, TRUE, bRegExp);
    const AfxMessageBoxHook previous = AfxSetMessageBoxHook([](LPCTSTR, LPCTSTR, UINT) { return IDOK; });
    model.Open(file.Path());
    window.Controller()->SetCaretPosition(0, 0, FALSE);
    window.PumpUntilPainted();
    const double seconds = Timed(window, [&] { window.Controller()->ReplaceAll(state); });
    AfxSetMessageBoxHook(previous);
    return model.GetAllText() == CString(expected.c_str()) ? seconds : 0;
}

struct PlainTimes
{
    double open = 1e300;
    double replace = 1e300;
    double undo = 1e300;
    double redo = 1e300;
    double modelUndo = 1e300;
    double modelRedo = 1e300;
};

// The best times over the rounds; false when a step leaves another text
// than the one it must.
bool MeasurePlain(krx::bench::EditorWindow& window, KRXEdit& model, const std::string& text, const char* find,
                  const char* replace, int nMatches, PlainTimes* best)
{
    const CString original(text.c_str());
    const CString replaced(Replaced(text, find, replace).c_str());
    const krx::bench::TextFile file(kFile, text);
    if (!file)
        return false;
    _KRX_FIND_REPLACE_STATE* state = krx::bench::SetFindState(find, replace, TRUE, FALSE);
    const AfxMessageBoxHook previous = AfxSetMessageBoxHook([](LPCTSTR, LPCTSTR, UINT) { return IDOK; });
    // Undo and redo cost the same work either way: enough turns that the
    // best of each is not left to the machine's other load.
    const int rounds = 3;
    const int kTurns = 5;
    const char* wrong = NULL;
    auto check = [&](const char* step, const CString& expected) {
        if (!wrong && model.GetAllText() != expected)
            wrong = step;
    };
    for (int round = 0; round < rounds && !wrong; ++round) {
        best->open = std::min(best->open, Timed(window, [&] { model.Open(file.Path()); }));
        window.Controller()->SetCaretPosition(0, 0, FALSE);
        window.PumpUntilPainted();
        best->replace = std::min(best->replace, Timed(window, [&] { window.Controller()->ReplaceAll(state); }));
        check("replace all", replaced);
        // Each undo and redo several times a round: the best of them, as for
        // the others.
        for (int turn = 0; turn < kTurns; ++turn) {
            best->undo = std::min(best->undo, Timed(window, [&] { window.View()->SendMessage(WM_COMMAND, ID_EDIT_UNDO); }));
            check("undo", original);
            best->redo = std::min(best->redo, Timed(window, [&] { window.View()->SendMessage(WM_COMMAND, ID_EDIT_REDO); }));
            check("redo", replaced);
        }
        for (int turn = 0; turn < kTurns; ++turn) {
            best->modelUndo = std::min(best->modelUndo, Timed(window, [&] { model.Undo(); }));
            check("the model's undo", original);
            best->modelRedo = std::min(best->modelRedo, Timed(window, [&] { model.Redo(); }));
            check("the model's redo", replaced);
        }
    }
    AfxSetMessageBoxHook(previous);
    if (wrong)
        std::printf("%s of %d matches: the text is not what it should be\n", wrong, nMatches);
    return !wrong;
}

// The plain Replace All of find by replace in each of two texts, which
// hold kMatches matches, as rows against opening the text.
bool RunPlainRows(krx::bench::EditorWindow& window, KRXEdit& model, int cap, const char* find, const char* replace,
                  const int (&kMatches)[2], const std::function<std::string(int)>& makeText)
{
    PlainTimes times[2];
    bool measured[2] = {};
    bool met = true;
    for (int i = 0; i < 2 && kMatches[i] <= cap; ++i) {
        if (!MeasurePlain(window, model, makeText(i), find, replace, kMatches[i], &times[i])) {
            met = false;
            continue;
        }
        measured[i] = true;
        const PlainTimes& t = times[i];
        std::printf(" %d matches, open %.4f s:\n", kMatches[i], t.open);
        met &= Report("  replace all / open", t.replace, t.open, kAgainstOpen);
        met &= Report("  undo (Edit command) / open", t.undo, t.open, kAgainstOpen);
        met &= Report("  redo (Edit command) / open", t.redo, t.open, kAgainstOpen);
        met &= Report("  undo (the model's own) / open", t.modelUndo, t.open, kAgainstOpen);
        met &= Report("  redo (the model's own) / open", t.modelRedo, t.open, kAgainstOpen);
        met &= Report("  undo / redo (Edit commands)", t.undo, t.redo, 1.0);
        met &= Report("  undo / redo (the model's own)", t.modelUndo, t.modelRedo, 1.0);
    }
    if (measured[0] && measured[1]) {
        std::printf(" cost per match, %d / %d matches:\n", kMatches[1], kMatches[0]);
        const double scale = (double)kMatches[0] / kMatches[1];
        met &= Report("  replace all", times[1].replace * scale, times[0].replace, kGrowth);
        met &= Report("  undo (Edit command)", times[1].undo * scale, times[0].undo, kGrowth);
        met &= Report("  redo (Edit command)", times[1].redo * scale, times[0].redo, kGrowth);
        met &= Report("  undo (the model's own)", times[1].modelUndo * scale, times[0].modelUndo, kGrowth);
        met &= Report("  redo (the model's own)", times[1].modelRedo * scale, times[0].modelRedo, kGrowth);
    }
    return met;
}

bool RunPlain(krx::bench::EditorWindow& window, KRXEdit& model, int cap)
{
    std::printf("Replace All of plain text in an editor window, against opening the text:\n");
    const int kMatches[] = {50000, 500000};
    return RunPlainRows(window, model, cap, "needle", "haystack_item", kMatches,
                        [&kMatches](int i) { return MakePlainText(kMatches[i]); });
}

bool RunSparse(krx::bench::EditorWindow& window, KRXEdit& model, int cap)
{
    std::printf("Replace All of \"BLIX\" by \"blix_v2\" on every fifth line of C source in an editor window,"
                " against opening the text:\n");
    const int kMatches[] = {50000, 500000};
    const size_t kBytes[] = {10u * 1000 * 1000, 100u * 1000 * 1000};
    return RunPlainRows(window, model, cap, "BLIX", "blix_v2", kMatches,
                        [&kBytes](int i) { return MakeSparseText(kBytes[i]); });
}

// The system's engine replacing every match of the whole text in one call.
double EngineReplacesAll(const std::string& text, const char* pattern, const char* replacement)
{
    COleDispatchDriver engine;
    if (!engine.CreateDispatch("VBScript.RegExp"))
        return 0;
    const DISPID kPattern = 10001, kGlobal = 10003, kReplace = 10006;
    engine.SetProperty(kPattern, VT_BSTR, pattern);
    engine.SetProperty(kGlobal, VT_BOOL, TRUE);
    static const BYTE kParams[] = VTS_BSTR VTS_BSTR;
    CString out;
    const CString in(text.c_str());
    const double t0 = Now();
    engine.InvokeHelper(kReplace, DISPATCH_METHOD, VT_BSTR, &out, kParams, (const char*)in, replacement);
    return Now() - t0;
}

bool RunRegExp(krx::bench::EditorWindow& window, KRXEdit& model, int cap)
{
    std::printf("Replace All of \"(a+)\" by \"<$1>\" in an editor window, against the system's engine"
                " replacing every match in one call:\n");
    const int kMatches[] = {6000, 60000};
    double perMatch[2] = {};
    bool met = true;
    for (int i = 0; i < 2 && kMatches[i] <= cap; ++i) {
        const std::string text = MakeRegExpText(kMatches[i]);
        const double replace = ReplaceAllFromTheTop(window, model, text, "(a+)", "<$1>", TRUE, BracketedRuns(text));
        if (replace <= 0) {
            std::printf(" %d matches: the text is not what it should be\n", kMatches[i]);
            met = false;
            continue;
        }
        const double engine = EngineReplacesAll(text, "(a+)", "<$1>");
        perMatch[i] = replace / kMatches[i];
        std::printf(" %d matches in %d bytes, %.2f us a match:\n", kMatches[i], (int)text.size(), perMatch[i] * 1e6);
        met &= Report("  replace all / the engine's one call", replace, engine, kAgainstEngine);
    }
    if (perMatch[0] > 0 && perMatch[1] > 0) {
        std::printf(" cost per match, %d / %d matches:\n", kMatches[1], kMatches[0]);
        // As the time of the fewer matches, so that the figure reads as one.
        met &= Report("  replace all", perMatch[1] * kMatches[0], perMatch[0] * kMatches[0], kGrowth);
    }
    return met;
}

// A text of nBytes in lines of nLineBytes (CR LF included) whose commas,
// nCommas of them, are spread evenly over the bytes before the line breaks.
std::string MakeCommaText(int nBytes, int nLineBytes, int nCommas)
{
    const int lines = nBytes / nLineBytes;
    const long long content = (long long)lines * (nLineBytes - 2);
    std::string text;
    text.reserve((size_t)lines * (size_t)nLineBytes);
    long long k = 0;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < nLineBytes - 2; ++i, ++k)
            text += (k + 1) * nCommas / content > k * nCommas / content ? ',' : 'x';
        text += "\r\n";
    }
    return text;
}

bool RunLongLines(krx::bench::EditorWindow& window, KRXEdit& model, int cap)
{
    const int kSizes[] = {1 << 20, 10 << 20};
    const int kLineBytes[] = {40, 1000, 2000};
    bool met = true;
    for (const BOOL bRegExp : {FALSE, TRUE}) {
        std::printf("Replace All of \",\" by \";\"%s in lines of 40, 1,000 and 2,000 bytes:\n",
                    bRegExp ? " (regular expression)" : "");
        double seconds[2][3] = {};
        int matches[2] = {};
        for (int size = 0; size < 2 && kSizes[size] / 10 <= cap; ++size) {
            matches[size] = kSizes[size] / 10;
            for (int length = 0; length < 3; ++length) {
                const std::string text = MakeCommaText(kSizes[size], kLineBytes[length], matches[size]);
                std::string expected = text;
                std::replace(expected.begin(), expected.end(), ',', ';');
                seconds[size][length] = ReplaceAllFromTheTop(window, model, text, ",", ";", bRegExp, expected);
                if (seconds[size][length] <= 0) {
                    std::printf(" %d MB in lines of %d bytes: the text is not what it should be\n", kSizes[size] >> 20,
                                kLineBytes[length]);
                    return false;
                }
                std::printf(" %2d MB, %7d matches, lines of %4d bytes: %8.4f s, %.2f us a match\n", kSizes[size] >> 20,
                            matches[size], kLineBytes[length], seconds[size][length],
                            seconds[size][length] / matches[size] * 1e6);
            }
        }
        if (matches[1] == 0)
            continue;
        // What each match adds: the repaint and the caret's place after
        // Replace All cost the same at either size (on long lines a tenth
        // of a second, for the screen of changed lines), the matches do not.
        const double added = matches[1] - matches[0];
        double perMatch[3];
        for (int length = 0; length < 3; ++length)
            perMatch[length] = (seconds[1][length] - seconds[0][length]) / added;
        std::printf(" cost per match from 1 MB to 10 MB, against that on lines of 40 bytes:\n");
        for (int length = 0; length < 3; ++length) {
            char name[64];
            std::snprintf(name, sizeof name, "  lines of %d bytes, %.2f us a match", kLineBytes[length],
                          perMatch[length] * 1e6);
            met &= Report(name, perMatch[length] * added, perMatch[0] * added, kAgainstShortLines);
        }
        std::printf(" cost per match, 10 MB / 1 MB:\n");
        for (int length = 0; length < 3; ++length) {
            char name[64];
            std::snprintf(name, sizeof name, "  lines of %d bytes", kLineBytes[length]);
            // As the time of the 1 MB text's matches, so that it reads as one.
            met &= Report(name, seconds[1][length] / matches[1] * matches[0], seconds[0][length], kGrowth);
        }
    }
    return met;
}

bool RunAgainstTheEngineAlone(krx::bench::EditorWindow& window, KRXEdit& model, int cap)
{
    std::printf("Replace All of \",\" by \";\" (regular expression) in lines of 40 bytes, against the"
                " system's engine finding the same matches on the same pieces:\n");
    struct Size
    {
        int bytes;
        int matches;
    };
    const Size kSizes[] = {{1 << 20, 100000}, {10 << 20, 100000}, {10 << 20, 2000000}};
    bool met = true;
    for (const Size& size : kSizes) {
        if (size.matches > cap)
            continue;
        const std::string text = MakeCommaText(size.bytes, 40, size.matches);
        std::string expected = text;
        std::replace(expected.begin(), expected.end(), ',', ';');
        krx::bench::RegExpEngineAlone engine(text, ",", FALSE, TRUE);
        double replace = 1e300, alone = 1e300;
        long found = 0;
        for (int round = 0; round < 3; ++round) {
            const double seconds = ReplaceAllFromTheTop(window, model, text, ",", ";", TRUE, expected);
            if (seconds <= 0 || !engine.IsReady()) {
                std::printf(" %d MB, %d matches: the text is not what it should be\n", size.bytes >> 20,
                            size.matches);
                return false;
            }
            replace = std::min(replace, seconds);
            alone = std::min(alone, engine.Scan(&found));
        }
        char name[80];
        std::snprintf(name, sizeof name, "  %2d MB, %7ld matches, %.2f / %.2f us a match", size.bytes >> 20, found,
                      replace / found * 1e6, alone / found * 1e6);
        met &= found == size.matches && Report(name, replace, alone, kAgainstEngineAlone);
    }
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    // A first argument caps the match counts measured.
    const int cap = argc > 1 ? std::atoi(argv[1]) : 1 << 21;
    return krx::bench::RunInEditorWindow([cap](krx::bench::EditorWindow& window, KRXEdit& model) {
        bool met = RunPlain(window, model, cap);
        met &= RunSparse(window, model, cap);
        met &= RunRegExp(window, model, cap);
        met &= RunAgainstTheEngineAlone(window, model, cap);
        met &= RunLongLines(window, model, cap);
        return met;
    });
}
