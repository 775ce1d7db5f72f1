// The text model at 1, 10 and 100 MB of C source: open, colouring, steady
// edits at the start, middle and end, the first character typed after
// opening, typing on a line that opens a block comment, a large paste with
// its undo and redo, SetText, and opening the same text with CR line ends.
// Each size runs in a process of its own, so that its memory figures start
// clean; every time is also given as a ratio to a memchr line scan of the
// same text measured in the same process, and the table ends each row with
// the scaling from 1 MB to 100 MB.
#include "KRXEdit.h"
#include "KRXEditCommand.h"
#include "bench_support.h"
#include "bench_text.h"
#include "bench_window.h"

#include <afxwin.h>
#include <psapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using krx::bench::Best;
using krx::bench::CountLines;
using krx::bench::Now;
using krx::bench::StartEditorProcess;
using krx::bench::TextFile;

namespace {

const int kSizes[] = {1, 10, 100};
const size_t kMegabyte = 1000u * 1000u;
const int kScreenLines = 60;
// Steady edits: this many one-character steps in a row, the best of a few rounds.
const int kSteps = 200;
const int kRounds = 5;

// C source of ordinary shape: functions with block and line comments,
// strings, numbers and indentation, CR LF.
std::string MakeSource(size_t size, unsigned seed)
{
    std::string text;
    text.reserve(size + 4096);
    std::mt19937 rng(seed);
    char line[512];
    for (int n = 0; text.size() < size; ++n) {
        const unsigned a = rng() % 1000, b = rng() % 100;
        std::snprintf(line, sizeof line,
                      "/* Step %d of the pipeline: mixes the input.\r\n"
                      " * The result goes to the caller.\r\n"
                      " */\r\n"
                      "static int step_%d(int count, const char* text)\r\n"
                      "{\r\n"
                      "\tint total = %u;\r\n"
                      "\tfor (int i = 0; i < count; ++i) {\r\n"
                      "\t\ttotal += text[i] * 31 + 0x%X; // mix\r\n"
                      "\t}\r\n"
                      "\tif (total > %u)\r\n"
                      "\t\tprintf(\"step %%d: %%d\\n\", %d, total);\r\n"
                      "\treturn total;\r\n"
                      "}\r\n"
                      "\r\n",
                      n, n, a, b, a * 7, n);
        text += line;
    }
    text.resize(size);
    return text;
}

SIZE_T WorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

// The figures of one process, by name, written to a file its parent reads.
class Results
{
public:
    void Set(const std::string& name, double value) { m_values[name] = value; }
    void Save(const char* path) const
    {
        std::ofstream out(path);
        for (const auto& entry : m_values)
            out << entry.first << ' ' << entry.second << '\n';
    }
    bool Load(const char* path)
    {
        std::ifstream in(path);
        std::string name;
        double value = 0;
        while (in >> name >> value)
            m_values[name] = value;
        return !m_values.empty();
    }
    double Get(const std::string& name) const
    {
        auto it = m_values.find(name);
        return it == m_values.end() ? -1 : it->second;
    }

private:
    std::map<std::string, double> m_values;
};

// Colours the screenful of lines from nFirst on, as a paint does.
double ColourScreen(KRXEdit& model, int nFirst)
{
    const double t0 = Now();
    for (int line = std::max(0, nFirst); line < nFirst + kScreenLines; ++line)
        model.GetLineColors(line);
    return Now() - t0;
}

// Types text one character at a time, as the controller does, colouring
// the caret line after each as a repaint would, then undoes it; the whole
// is done a few times. Returns the slowest keystroke of the round whose
// slowest was least slow: a keystroke slow in every round is slow, one the
// machine delayed once is not.
double TypeAndColour(KRXEdit& model, KRXEditLineCol at, int count)
{
    static const char kTyped[] = "int value = 42; ";
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        KRXEditCommand* typing = NULL;
        KRXEditLineCol caret = at;
        double slowest = 0;
        int steps = 0;
        for (int i = 0; i < count; ++i) {
            const char one[2] = {kTyped[i % (sizeof kTyped - 1)], 0};
            KRXEditCommand* previous = typing;
            const double t0 = Now();
            model.InsertTyped(&typing, caret, one);
            model.GetLineColors(caret.line);
            slowest = std::max(slowest, Now() - t0);
            steps += typing != previous;
            ++caret.column;
        }
        best = std::min(best, slowest);
        for (; steps > 0; --steps)
            model.Undo();
    }
    return best;
}

// Steady one-character edits at a place: inserts, their undos, and
// deletes, each the mean of a run of kSteps, best of kRounds. The text is
// as before afterwards.
void SteadyEdits(KRXEdit& model, const char* place, Results& results)
{
    double insert = 1e300, undo = 1e300, erase = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        const int line = std::string(place) == "start" ? 0
                         : std::string(place) == "middle" ? model.GetLineCount() / 2
                                                          : model.GetLastLine();
        const int column = std::string(place) == "end" ? model.GetLineLength(line) : 0;
        double t0 = Now();
        for (int i = 0; i < kSteps; ++i)
            model.InsertTextAt(line, column + i, "x");
        insert = std::min(insert, (Now() - t0) / kSteps);
        t0 = Now();
        for (int i = 0; i < kSteps; ++i)
            model.Undo();
        undo = std::min(undo, (Now() - t0) / kSteps);
        for (int i = 0; i < kSteps; ++i)
            model.InsertTextAt(line, column + i, "x");
        t0 = Now();
        for (int i = kSteps; i > 0; --i)
            model.DeleteText(line, column + i - 1, line, column + i);
        erase = std::min(erase, (Now() - t0) / kSteps);
    }
    results.Set(std::string("insert_") + place, insert);
    results.Set(std::string("undo_") + place, undo);
    results.Set(std::string("delete_") + place, erase);
}

// A host's commands run through ExecuteCommand after one step of the
// history became a group of an insertion on every eighth line, as a host
// indenting the text makes: the mean of kSteps new commands at the start,
// each undone after, best of kRounds. The group stays in the history.
double HostCommandsAfterAGroup(KRXEdit& model)
{
    model.BeginGroup(1);
    for (int line = 0; line < model.GetLineCount(); line += 8)
        model.InsertTextAt(line, 0, " ");
    model.BeginGroup(0);
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        double spent = 0;
        for (int i = 0; i < kSteps; ++i) {
            KRXEditCommand* command = new KRXEditCommand(&model, TRUE);
            command->SetStart(0, 0);
            command->SetEnd(0, 0);
            command->m_strText = "x";
            const double t0 = Now();
            model.ExecuteCommand(command);
            spent += Now() - t0;
            model.Undo();
        }
        best = std::min(best, spent / kSteps);
    }
    return best;
}

// Typing at the end of a line that opens a block comment in the middle of
// the text, colouring the line after each character; the screen around it
// was painted first. The mean, best of kRounds.
double TypeOnCommentLine(KRXEdit& model)
{
    int line = model.GetLineCount() / 2;
    const char* p = NULL;
    CString copy;
    while (line < model.GetLineCount() &&
           !(model.GetLineText(line, &copy, &p) >= 2 && p[0] == '/' && p[1] == '*'))
        ++line;
    for (int l = std::max(0, line - kScreenLines / 2); l < line + kScreenLines / 2; ++l)
        model.GetLineColors(l);
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        KRXEditLineCol caret(line, model.GetLineLength(line));
        KRXEditCommand* typing = NULL;
        const double t0 = Now();
        for (int i = 0; i < kSteps; ++i) {
            model.InsertTyped(&typing, caret, "a");
            model.GetLineColors(line);
            ++caret.column;
        }
        best = std::min(best, (Now() - t0) / kSteps);
        model.Undo();
    }
    return best;
}

// Writes C source of the given size to path and measures the baseline scan
// of its bytes; the text itself is not kept, so that the model's memory is
// measured alone.
TextFile WriteSource(const char* path, size_t size, Results& results)
{
    const std::string source = MakeSource(size, 17);
    volatile size_t sink = 0;
    results.Set("scan", Best(3, [&] { sink = sink + CountLines(source.data(), source.size()); }));
    return TextFile(path, source);
}

void MeasureEditing(int megabytes, Results& results)
{
    const size_t size = megabytes * kMegabyte;
    char path[64], pastePath[64];
    std::snprintf(path, sizeof path, "textmodel_bench_%dmb.c", megabytes);
    std::snprintf(pastePath, sizeof pastePath, "textmodel_bench_%dmb_paste.c", megabytes);
    const std::string paste = MakeSource(size / 5, 23);
    const TextFile file = WriteSource(path, size, results);
    const TextFile pasteFile(pastePath, paste);

    const SIZE_T before = WorkingSet();
    KRXEdit model;
    model.InitNewWithLanguage("C");
    double t0 = Now();
    model.Open(path);
    results.Set("open", Now() - t0);
    const SIZE_T afterOpen = WorkingSet();
    results.Set("open_mem", double(afterOpen - before) / double(size));
    // Going to the end first finds every comment above it.
    results.Set("end_after_open", ColourScreen(model, model.GetLineCount() - kScreenLines));

    model.ClearColorCache();
    t0 = Now();
    for (int line = 0; line < model.GetLineCount(); ++line)
        model.GetLineColors(line);
    results.Set("colour_all", Now() - t0);
    results.Set("colour_all_mem", (double(WorkingSet()) - double(afterOpen)) / double(size));

    SteadyEdits(model, "start", results);
    SteadyEdits(model, "middle", results);
    SteadyEdits(model, "end", results);
    results.Set("comment_key", TypeOnCommentLine(model));

    // Keystrokes where the view shows the caret: the screen there is painted
    // first, which after the edits in the middle finds the comments below
    // them again.
    const int lines = model.GetLineCount();
    results.Set("screen_at_end", ColourScreen(model, lines - kScreenLines));
    double slowest = TypeAndColour(model, KRXEditLineCol(lines - 1, model.GetLineLength(lines - 1)), 1000);
    ColourScreen(model, lines / 2);
    slowest = std::max(slowest, TypeAndColour(model, KRXEditLineCol(lines / 2, 0), 1000));
    results.Set("slowest_key", slowest);

    KRXEdit pasteOpened;
    pasteOpened.InitNewWithLanguage("C");
    t0 = Now();
    pasteOpened.Open(pastePath);
    results.Set("open_paste", Now() - t0);
    t0 = Now();
    model.InsertTextAt(lines / 2, 0, paste.data(), (int)paste.size());
    results.Set("paste", Now() - t0);
    t0 = Now();
    model.Undo();
    results.Set("paste_undo", Now() - t0);
    t0 = Now();
    model.Redo();
    results.Set("paste_redo", Now() - t0);
    results.Set("host_command", HostCommandsAfterAGroup(model));

}

// The same source with CR line ends, as files of older systems have them:
// opened with CR as the line terminator, it should cost what the CR LF file
// costs. The two are opened in turn, the best of a few times each, so that
// the machine's load weighs on both alike.
void MeasureCrLineEnds(int megabytes, Results& results)
{
    const std::string crLf = MakeSource(megabytes * kMegabyte, 17);
    std::string cr = crLf;
    cr.erase(std::remove(cr.begin(), cr.end(), '\n'), cr.end());
    char crLfPath[64], crPath[64];
    std::snprintf(crLfPath, sizeof crLfPath, "textmodel_bench_%dmb_crlf.c", megabytes);
    std::snprintf(crPath, sizeof crPath, "textmodel_bench_%dmb_cr.c", megabytes);
    const TextFile crLfFile(crLfPath, crLf);
    const TextFile crFile(crPath, cr);
    double best[2] = {1e9, 1e9};
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < 2; ++i) {
            KRXEdit model;
            model.InitNewWithLanguage("C");
            const double t0 = Now();
            model.Open(i == 0 ? crLfPath : crPath);
            best[i] = std::min(best[i], Now() - t0);
        }
    }
    results.Set("open_crlf", best[0]);
    results.Set("open_cr", best[1]);
}

// The first character typed after the text is opened, at the start of the
// middle line, in a model that has done nothing else: everything an edit
// keeps for the next one is made by this one. The best of a few openings.
void MeasureFirstInsert(int megabytes, Results& results)
{
    char path[64];
    std::snprintf(path, sizeof path, "textmodel_bench_%dmb_first.c", megabytes);
    const TextFile file(path, MakeSource(megabytes * kMegabyte, 17));
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        KRXEdit model;
        model.InitNewWithLanguage("C");
        model.Open(path);
        const int line = model.GetLineCount() / 2;
        const double t0 = Now();
        model.InsertTextAt(line, 0, "x");
        best = std::min(best, Now() - t0);
    }
    results.Set("first_insert", best);
}

void MeasureSetText(int megabytes, Results& results)
{
    const std::string source = MakeSource(megabytes * kMegabyte, 17);
    const SIZE_T before = WorkingSet();
    KRXEdit model;
    model.InitNewWithLanguage("C");
    const double t0 = Now();
    model.SetText(source.data(), (int)source.size());
    results.Set("settext", Now() - t0);
    results.Set("settext_mem", double(WorkingSet() - before) / double(source.size()));
}

// Runs this program for one size and part, and adds what it measured.
bool RunChild(int megabytes, const char* part, Results& results)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    char resultPath[64];
    std::snprintf(resultPath, sizeof resultPath, "textmodel_bench_%dmb_%s.txt", megabytes, part);
    char command[MAX_PATH + 128];
    std::snprintf(command, sizeof command, "\"%s\" %d %s %s", exe, megabytes, part, resultPath);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const bool loaded = results.Load(resultPath);
    DeleteFileA(resultPath);
    return loaded;
}

// One row of the table: the figure at each size, its scaling from the
// smallest size to the largest and whether the target holds.
struct Row
{
    std::string name;
    const char* unit;
    std::function<double(const Results&)> figure;
    const char* target;
    std::function<bool(const std::vector<double>&)> holds;
};

bool PrintRow(const Row& row, const std::vector<Results>& sizes)
{
    std::vector<double> figures;
    for (const Results& r : sizes)
        figures.push_back(row.figure(r));
    std::printf("%-38s", row.name.c_str());
    for (double f : figures)
        std::printf(" %9.3f", f);
    const double scaling = figures.front() > 0 ? figures.back() / figures.front() : 0;
    const bool met = row.holds(figures);
    std::printf(" %7.2f  %-6s %-34s %s\n", scaling, row.unit, row.target, met ? "PASS" : "OVER");
    return met;
}

int Parent()
{
    std::vector<Results> sizes;
    for (int megabytes : kSizes) {
        Results results;
        if (!RunChild(megabytes, "editing", results) || !RunChild(megabytes, "settext", results) ||
            !RunChild(megabytes, "crlines", results) || !RunChild(megabytes, "firstinsert", results)) {
            std::printf("the %d MB run failed\n", megabytes);
            return 1;
        }
        sizes.push_back(results);
    }
    std::printf("memchr line scan:");
    for (size_t i = 0; i < sizes.size(); ++i)
        std::printf(" %d MB %.4f s;", kSizes[i], sizes[i].Get("scan"));
    std::printf("\n%-38s %9s %9s %9s %7s  %-6s %-34s\n", "figure", "1 MB", "10 MB", "100 MB",
                "100/1", "unit", "target");

    auto ratio = [](const char* name) {
        return [name](const Results& r) { return r.Get(name) / r.Get("scan"); };
    };
    auto micro = [](std::string name) {
        return [name](const Results& r) { return r.Get(name) * 1e6; };
    };
    auto against = [](const char* name, const char* base) {
        return [name, base](const Results& r) { return r.Get(name) / r.Get(base); };
    };
    auto atMost = [](double limit) {
        return [limit](const std::vector<double>& f) {
            return std::all_of(f.begin(), f.end(), [limit](double x) { return x <= limit; });
        };
    };
    // At most `limit` at every size and at most `scaling` times the smallest size's figure.
    auto steady = [](double limit, double scaling) {
        return [limit, scaling](const std::vector<double>& f) {
            return f.back() <= limit && f.back() <= scaling * f.front();
        };
    };
    auto scalesBy = [](double scaling) {
        return [scaling](const std::vector<double>& f) { return f.back() <= scaling * f.front(); };
    };

    // At the largest size, where the issue measured them.
    auto largestAtMost = [](double limit) {
        return [limit](const std::vector<double>& f) { return f.back() <= limit; };
    };
    std::vector<Row> rows = {
        {"open", "x scan", ratio("open"), "100 MB <= 4.0 (main 4.1 here)", largestAtMost(4.0)},
        {"memory after open", "B/B", [](const Results& r) { return r.Get("open_mem"); },
         "100 MB <= 1.3", largestAtMost(1.3)},
        {"open with CR line ends", "x CR LF", against("open_cr", "open_crlf"), "<= 1.2", atMost(1.2)},
    };
    for (const char* place : {"start", "middle", "end"})
        for (const char* op : {"insert", "delete", "undo"})
            rows.push_back({std::string("steady ") + op + " at the " + place, "us",
                            micro(std::string(op) + "_" + place), "<= 20 us, 100/1 <= 3",
                            steady(20, 3)});
    rows.push_back({"first insert after a load", "us", micro("first_insert"), "100/1 <= 3", scalesBy(3)});
    rows.push_back({"typed character on a comment line", "us", micro("comment_key"), "100/1 <= 3",
                    scalesBy(3)});
    rows.push_back({"colour every line", "x scan", ratio("colour_all"), "<= 45", atMost(45)});
    rows.push_back({"  colour memory above open", "B/B", [](const Results& r) { return r.Get("colour_all_mem"); },
                    "100 MB <= 1.0 (every line's runs kept)", largestAtMost(1.0)});
    rows.push_back({"SetText", "x open", against("settext", "open"), "<= 2", atMost(2)});
    rows.push_back({"  memory", "x open", against("settext_mem", "open_mem"), "<= 2", atMost(2)});
    rows.push_back({"model paste of a fifth of the size", "x open", against("paste", "open_paste"),
                    "<= 2 (opening the same text)", atMost(2)});
    rows.push_back({"  its undo", "x open", against("paste_undo", "open_paste"), "<= 2", atMost(2)});
    rows.push_back({"  its redo", "x open", against("paste_redo", "open_paste"), "<= 2", atMost(2)});
    rows.push_back({"slowest keystroke", "x scan", ratio("slowest_key"), "<= 1", atMost(1)});
    rows.push_back({"host command after a big group", "us", micro("host_command"),
                    "100/1 <= 3", scalesBy(3)});
    auto none = [](const std::vector<double>&) { return true; };
    rows.push_back({"the end painted first after open", "x scan", ratio("end_after_open"),
                    "(no target)", none});
    rows.push_back({"the end painted after edits in the middle", "x scan", ratio("screen_at_end"),
                    "(no target)", none});

    bool met = true;
    for (const Row& row : rows)
        met &= PrintRow(row, sizes);
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Parent();
    StartEditorProcess();
    Results results;
    const int megabytes = std::atoi(argv[1]);
    if (std::string(argv[2]) == "settext")
        MeasureSetText(megabytes, results);
    else if (std::string(argv[2]) == "crlines")
        MeasureCrLineEnds(megabytes, results);
    else if (std::string(argv[2]) == "firstinsert")
        MeasureFirstInsert(megabytes, results);
    else
        MeasureEditing(megabytes, results);
    results.Save(argv[3]);
    return 0;
}
