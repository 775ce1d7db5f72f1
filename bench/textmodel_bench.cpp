// The text model on a 100 MB C file: open, colour the first screen, type
// at the end and in the middle, undo and redo it all, save. Each figure is a
// ratio against baselines measured in the same run: a memchr line scan of
// the file's bytes, reading the file with ReadFile plus that scan, and
// writing it with WriteFile.
#include "KRXEdit.h"
#include "KRXEditCommand.h"
#include "KRXEditLangConfigIni.h"
#include "KRXEditLangConfigManager.h"
#include "bench_support.h"

#include <afxwin.h>
#include <psapi.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using krx::bench::Best;
using krx::bench::Now;
using krx::bench::Report;

namespace {

const size_t kFileSize = 100u * 1000u * 1000u;
const char kBigFile[] = "textmodel_bench_100mb.c";
const char kSmallFile[] = "textmodel_bench_1mb.c";
const char kSavedFile[] = "textmodel_bench_saved.c";
const int kScreenLines = 60;
const int kKeystrokes = 1000;

// C source of ordinary shape: functions with block and line comments,
// strings, numbers and indentation, lines of about 30 bytes, CR LF.
std::string MakeSource(size_t size)
{
    std::string text;
    text.reserve(size + 4096);
    std::mt19937 rng(17);
    char line[256];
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

size_t CountLines(const char* p, size_t n)
{
    size_t lines = 1;
    const char* end = p + n;
    while (const char* q = (const char*)std::memchr(p, '\n', (size_t)(end - p))) {
        ++lines;
        p = q + 1;
    }
    return lines;
}

void WriteWhole(const char* path, const std::string& text)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    for (size_t at = 0; at < text.size(); at += written)
        if (!WriteFile(file, text.data() + at, (DWORD)std::min<size_t>(text.size() - at, 1 << 24),
                       &written, NULL))
            break;
    CloseHandle(file);
}

// Reads a file into new memory with ReadFile and scans its lines.
size_t ReadAndScan(const char* path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    const DWORD size = GetFileSize(file, NULL);
    std::vector<char> bytes(size);
    DWORD read = 0, total = 0;
    while (total < size && ReadFile(file, bytes.data() + total, size - total, &read, NULL) && read)
        total += read;
    CloseHandle(file);
    return CountLines(bytes.data(), total);
}

// Prints a figure that has no target, as a ratio like the others.
void Inform(const char* name, double seconds, double baseline)
{
    std::printf("%-44s %10.4f s  %8.3fx\n", name, seconds, baseline > 0 ? seconds / baseline : 0);
}

SIZE_T WorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

SIZE_T PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS*)&counters,
                         sizeof counters);
    return counters.PrivateUsage;
}

double ColourFirstScreen(KRXEdit& model)
{
    return Best(5, [&] {
        model.ClearColorCache();
        for (int line = 0; line < kScreenLines; ++line)
            model.GetLineColors(line);
    });
}

// Types text one character at a time at the caret, as the controller
// does, colouring the caret line after each as a repaint would. Returns
// the slowest keystroke; *pFirst receives the first one.
double Type(KRXEdit& model, KRXEditLineCol caret, int count, double* pFirst)
{
    static const char kTyped[] = "int value = 42; ";
    KRXEditCommand* typing = NULL;
    double slowest = 0;
    for (int i = 0; i < count; ++i) {
        const char one[2] = {kTyped[i % (sizeof kTyped - 1)], 0};
        const double t0 = Now();
        model.InsertTyped(&typing, caret, one);
        model.GetLineColors(caret.line);
        const double t = Now() - t0;
        if (i == 0 && pFirst)
            *pFirst = t;
        slowest = std::max(slowest, t);
        ++caret.column;
        // A line about to reach the longest line goes on below.
        if (caret.column > 1900) {
            model.InsertTextAt(caret.line, caret.column, "\r\n");
            caret = KRXEditLineCol(caret.line + 1, 0);
            typing = NULL;
        }
    }
    return slowest;
}

// Undoes (or redoes) every step; returns the slowest.
template <class STEP>
double EveryStep(STEP step, int* pSteps)
{
    double slowest = 0;
    *pSteps = 0;
    for (;;) {
        const double t0 = Now();
        const bool done = step() == nullptr;
        const double t = Now() - t0;
        if (done)
            return slowest;
        slowest = std::max(slowest, t);
        ++*pSteps;
    }
}

} // namespace

int main()
{
    // The language "C" as the programs register it: DevStudio.ini below the
    // working folder.
    KRXEditLangConfigRegister("C", new KRXEditLangConfigIniReader(".\\Samples\\LangConfigs\\DevStudio.ini"),
                              NULL);
    {
        const std::string source = MakeSource(kFileSize);
        WriteWhole(kBigFile, source);
        WriteWhole(kSmallFile, source.substr(0, 1000000));
    }

    // Baselines on the file's bytes.
    const std::string bytes = MakeSource(kFileSize);
    volatile size_t sink = 0;
    const double scan = Best(3, [&] { sink = sink + CountLines(bytes.data(), bytes.size()); });
    const double readScan = Best(3, [&] { sink = sink + ReadAndScan(kBigFile); });
    const double write = Best(2, [&] { WriteWhole(kSavedFile, bytes); });
    std::printf("baseline: memchr line scan of %zu bytes, %zu lines: %.4f s\n", bytes.size(),
                CountLines(bytes.data(), bytes.size()), scan);
    std::printf("baseline: ReadFile and scan %.4f s (%.2fx), WriteFile %.4f s (%.2fx)\n", readScan,
                readScan / scan, write, write / scan);
    // Any open pays for writing 100 MB of memory the process never touched.
    const double firstTouch = Best(2, [&] {
        char* fresh = new char[kFileSize];
        std::memset(fresh, 1, kFileSize);
        sink = sink + (size_t)fresh[kFileSize / 2];
        delete[] fresh;
    });
    std::printf("for reference: first write of %zu bytes of new memory: %.4f s (%.2fx)\n",
                kFileSize, firstTouch, firstTouch / scan);

    bool met = true;
    const SIZE_T workingBefore = WorkingSet();
    const SIZE_T privateBefore = PrivateBytes();
    KRXEdit model;
    model.InitNewWithLanguage("C");
    const double t0 = Now();
    model.Open(kBigFile);
    const double open = Now() - t0;
    met &= Report("open 100 MB", open, scan, 13);
    Inform("  the same against ReadFile and scan", open, readScan);
    const double workingPerByte = double(WorkingSet() - workingBefore) / double(kFileSize);
    const double privatePerByte = double(PrivateBytes() - privateBefore) / double(kFileSize);
    std::printf("%-44s %10.3f bytes per text byte (target <= 1.5) %s\n", "memory after open",
                workingPerByte, workingPerByte <= 1.5 ? "PASS" : "OVER");
    std::printf("%-44s %10.3f bytes per text byte (as Wine reports it)\n", "  committed after open",
                privatePerByte);
    met &= workingPerByte <= 1.5;

    const double screen = ColourFirstScreen(model);
    met &= Report("colour the first screen of 60 lines", screen, scan, 0.05);

    // Going to the end colours the last screen: the first time, every
    // comment above it is searched for.
    const int lines = model.GetLineCount();
    double last = Now();
    for (int line = lines - kScreenLines; line < lines; ++line)
        model.GetLineColors(line);
    last = Now() - last;
    Inform("go to the end: colour the last screen", last, scan);
    double first = 0;
    const double atEnd = Type(model, KRXEditLineCol(lines - 1, model.GetLineLength(lines - 1)),
                              kKeystrokes, &first);
    met &= Report("first keystroke after open", first, scan, 1);
    met &= Report("slowest of 1,000 keystrokes at the end", atEnd, scan, 1);
    const double inMiddle = Type(model, KRXEditLineCol(lines / 2, 0), kKeystrokes, &first);
    met &= Report("first keystroke in the middle", first, scan, 1);
    met &= Report("slowest of 1,000 keystrokes in the middle", inMiddle, scan, 1);

    int steps = 0;
    const double undo = EveryStep([&] { return model.Undo(); }, &steps);
    char name[80];
    std::snprintf(name, sizeof name, "slowest of %d undos", steps);
    met &= Report(name, undo, scan, 1);
    const double redo = EveryStep([&] { return model.Redo(); }, &steps);
    std::snprintf(name, sizeof name, "slowest of %d redos", steps);
    met &= Report(name, redo, scan, 1);
    EveryStep([&] { return model.Undo(); }, &steps);

    KRXEdit small;
    small.InitNewWithLanguage("C");
    small.Open(kSmallFile);
    const double smallScreen = ColourFirstScreen(small);
    Report("  the same, 100 MB against 1 MB", screen, smallScreen, 2);

    const double saveStart = Now();
    model.Save(kSavedFile);
    const double save = Now() - saveStart;
    Inform("save 100 MB", save, scan);
    Inform("  the same against WriteFile", save, write);

    DeleteFileA(kBigFile);
    DeleteFileA(kSmallFile);
    DeleteFileA(kSavedFile);
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
