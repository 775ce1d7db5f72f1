// Pasting a large text into an editor window as its user does (Ctrl+V with
// the text on the clipboard), undoing it (Ctrl+Z) and redoing it (Ctrl+Y),
// each until the window is painted again. The baseline is opening the same
// text from a file in the same window, measured in the same run; a memchr
// line scan of the bytes is printed for reference.
//
// Two texts of C lines: one with a one-line block comment every eight lines
// and one without block comments. Painting the end of a pasted text must
// know whether its last screen lies inside a block comment, which means
// looking at every block comment above it: the difference between the two
// is the cost of that search.
//
// Reading the text from the clipboard alone is printed beside the paste, in
// the two ways a program has: the data object's GetData, and the clipboard's
// own block, which the paste reads. The system's copy of the text into the
// process is part of every paste and outside the editor's reach.
#include "KRXEdit.h"
#include "bench_support.h"
#include "bench_text.h"
#include "bench_window.h"

#include <afxole.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using krx::bench::Best;
using krx::bench::CountLines;
using krx::bench::MakeSource;
using krx::bench::Now;
using krx::bench::Report;

namespace {

const char kFile[] = "editwindow_bench.c";
const size_t kMegabyte = 1000u * 1000u;
const double kTarget = 2;
const int kRounds = 3;

bool PutOnClipboard(const std::string& text)
{
    if (!OpenClipboard(NULL))
        return false;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    const bool put = SetClipboardData(CF_TEXT, memory) != NULL;
    CloseClipboard();
    return put;
}

bool HoldsText(KRXEdit& model, const std::string& text)
{
    return model.GetLineCount() == static_cast<int>(CountLines(text.data(), text.size())) &&
           model.GetAllText() == CString(text.c_str());
}

bool IsEmpty(KRXEdit& model)
{
    return model.GetLineCount() == 1 && model.GetRawLineLength(0) == 0;
}

// Reads the clipboard's text as a paste does, without the editor: the
// data object's copy of it, locked and released.
bool ReadClipboardText(size_t expectedLength)
{
    COleDataObject data;
    if (!data.AttachClipboard())
        return false;
    FORMATETC format = {CF_TEXT, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (!data.GetData(CF_TEXT, &medium, &format))
        return false;
    const bool read = medium.tymed == TYMED_HGLOBAL && GlobalLock(medium.hGlobal) != NULL &&
                      GlobalSize(medium.hGlobal) > expectedLength;
    if (read)
        GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return read;
}

// The clipboard's own block of the text, as a paste reads it.
bool ReadClipboardBlock(size_t expectedLength)
{
    if (!OpenClipboard(NULL))
        return false;
    HANDLE block = GetClipboardData(CF_TEXT);
    const bool read = block && GlobalLock(block) != NULL && GlobalSize(block) > expectedLength;
    if (read)
        GlobalUnlock(block);
    CloseClipboard();
    return read;
}

struct Figures
{
    double scan, open, clipboard, clipboardBlock, paste, undo, redo;
};

bool Measure(krx::bench::EditorWindow& window, KRXEdit& model, size_t megabytes, bool blockComments, Figures* pOut)
{
    const std::string text = MakeSource(megabytes * kMegabyte, blockComments);
    const krx::bench::TextFile file(kFile, text);
    if (!file)
        return false;
    volatile size_t sink = 0;
    pOut->scan = Best(3, [&] { sink = sink + CountLines(text.data(), text.size()); });
    pOut->open = 1e300;
    for (int run = 0; run < kRounds; ++run) {
        model.InitNew();
        window.PumpUntilPainted();
        const double t0 = Now();
        model.Open(file.Path());
        window.PumpUntilPainted();
        pOut->open = std::min(pOut->open, Now() - t0);
    }
    if (!HoldsText(model, text)) {
        std::printf("open %zu MB: the text differs from the file\n", megabytes);
        return false;
    }
    if (!PutOnClipboard(text)) {
        std::printf("the clipboard cannot be opened\n");
        return false;
    }
    bool read = true;
    pOut->clipboard = Best(kRounds, [&] { read = read && ReadClipboardText(text.size()); });
    pOut->clipboardBlock = Best(kRounds, [&] { read = read && ReadClipboardBlock(text.size()); });
    if (!read) {
        std::printf("the clipboard's text cannot be read\n");
        return false;
    }
    pOut->paste = pOut->undo = pOut->redo = 1e300;
    // The best of a few rounds: the least disturbed one.
    for (int round = 0; round < kRounds; ++round) {
        model.InitNew();
        window.PumpUntilPainted();
        double t0 = Now();
        window.PressKey('V', true);
        pOut->paste = std::min(pOut->paste, Now() - t0);
        if (!HoldsText(model, text)) {
            std::printf("paste %zu MB: the text differs from the clipboard's\n", megabytes);
            return false;
        }
        t0 = Now();
        window.PressKey('Z', true);
        pOut->undo = std::min(pOut->undo, Now() - t0);
        if (!IsEmpty(model)) {
            std::printf("undo %zu MB: the text is not empty\n", megabytes);
            return false;
        }
        t0 = Now();
        window.PressKey('Y', true);
        pOut->redo = std::min(pOut->redo, Now() - t0);
        if (!HoldsText(model, text)) {
            std::printf("redo %zu MB: the text differs from the clipboard's\n", megabytes);
            return false;
        }
    }
    model.InitNew();
    window.PumpUntilPainted();
    return true;
}

} // namespace

int main()
{
    return krx::bench::RunInEditorWindow([](krx::bench::EditorWindow& window, KRXEdit& model) {
        static const size_t kSizes[] = {1, 10, 20};
        bool met = true;
        for (bool blockComments : {true, false}) {
            std::printf("-- C lines of 40 bytes %s\n",
                        blockComments ? "with a block comment every 8 lines" : "without block comments");
            Figures figures[3] = {};
            for (int i = 0; i < 3; ++i) {
                if (!Measure(window, model, kSizes[i], blockComments, &figures[i])) {
                    met = false;
                    continue;
                }
                const Figures& f = figures[i];
                std::printf("%zu MB: memchr line scan %.4f s, open in the window %.4f s (%.2fx scan)\n", kSizes[i],
                            f.scan, f.open, f.open / f.scan);
                char clipboard[64];
                std::snprintf(clipboard, sizeof clipboard, "reading %zu MB from the clipboard alone", kSizes[i]);
                std::printf("%-44s %10.4f s  %8.3fx\n", clipboard, f.clipboard, f.clipboard / f.open);
                std::snprintf(clipboard, sizeof clipboard, "  its own block, as the paste reads it");
                std::printf("%-44s %10.4f s  %8.3fx\n", clipboard, f.clipboardBlock, f.clipboardBlock / f.open);
                const struct {
                    const char* what;
                    double seconds;
                } steps[] = {{"paste", f.paste}, {"undo the paste", f.undo}, {"redo the paste", f.redo}};
                for (const auto& step : steps) {
                    char name[64];
                    std::snprintf(name, sizeof name, "%s of %zu MB, against opening it", step.what, kSizes[i]);
                    // The target holds for the largest text; the others show
                    // the scaling.
                    if (kSizes[i] == kSizes[2])
                        met &= Report(name, step.seconds, f.open, kTarget);
                    else
                        std::printf("%-44s %10.4f s  %8.3fx\n", name, step.seconds, step.seconds / f.open);
                }
            }
            // Costs in proportion to the text scale by 20 from 1 MB to 20 MB.
            std::printf("scaling 20 MB / 1 MB: open %.1f, paste %.1f, undo %.1f, redo %.1f (in proportion: 20)\n",
                        figures[2].open / figures[0].open, figures[2].paste / figures[0].paste,
                        figures[2].undo / figures[0].undo, figures[2].redo / figures[0].redo);
        }
        return met;
    });
}
