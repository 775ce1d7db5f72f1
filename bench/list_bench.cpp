// Selecting and deselecting every row of the toolkit's list control, a
// report list shown in a window, at sizes from 100 to 20,000 rows. Each
// figure is a ratio against a plain loop over the same rows (the state of
// every row read once), measured in the same run: when both grow alike, the
// ratio stays the same at every size.
#include "KRXListCtrl.h"
#include "bench_support.h"

#include <afxwin.h>

#include <algorithm>
#include <cstdio>

using krx::bench::Best;
using krx::bench::Now;

namespace {

const int kSizes[] = {100, 1000, 5000, 20000};

struct Timings {
    double loop;
    double selectAll;
    double deselectAll;
};

Timings Measure(CWnd& parent, int nRows)
{
    KRXListCtrl list;
    list.SetAutoRedraw(TRUE);
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), &parent, 1);
    list.AddColumn("Name", LVCFMT_LEFT, 150);
    list.AddColumn("Size", LVCFMT_LEFT, 80);
    list.AddColumn("Date", LVCFMT_LEFT, 100);
    list.SetAutoRedraw(FALSE);
    for (int i = 0; i < nRows; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "Row %d", i);
        const int nItem = list.InsertItem(i, text);
        list.SetItemText(nItem, 1, "12 KB");
        list.SetItemText(nItem, 2, "2024-05-01");
    }
    list.SetAutoRedraw(TRUE);
    list.UpdateScrollBars();
    list.UpdateWindow();

    volatile UINT sink = 0;
    Timings t;
    t.loop = Best(5, [&] {
        for (int i = 0; i < nRows; ++i)
            sink = sink + list.GetItemState(i, LVIS_SELECTED);
    });
    // Best of three: each selecting run starts from no selection.
    t.selectAll = 1e300;
    t.deselectAll = 1e300;
    for (int run = 0; run < 3; ++run) {
        double start = Now();
        list.SelectRange(0, nRows - 1, TRUE);
        t.selectAll = std::min(t.selectAll, Now() - start);
        start = Now();
        list.DeselectAllExcept(-1);
        t.deselectAll = std::min(t.deselectAll, Now() - start);
    }
    list.DestroyWindow();
    return t;
}

// Prints how much the ratio grew from 1,000 to 20,000 rows, against the
// target of at most 2; whether it was met.
bool Growth(const char* name, double small, double large)
{
    const double growth = small > 0 ? large / small : 0;
    const bool met = growth <= 2;
    std::printf("%-13s ratio at 20,000 rows / ratio at 1,000 rows %8.3f  (target <= 2) %s\n", name, growth,
                met ? "PASS" : "OVER");
    return met;
}

} // namespace

int main()
{
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "list bench", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr,
                    nullptr);
    std::printf("baseline: every row's state read once, at each size\n");
    bool met = true;
    double selectSmall = 0;
    double deselectSmall = 0;
    double selectLarge = 0;
    double deselectLarge = 0;
    for (int nRows : kSizes) {
        const Timings t = Measure(parent, nRows);
        std::printf("%6d rows: plain loop %10.6f s, select all %10.6f s (%8.1fx), deselect all %10.6f s (%8.1fx)\n",
                    nRows, t.loop, t.selectAll, t.selectAll / t.loop, t.deselectAll, t.deselectAll / t.loop);
        if (nRows == kSizes[1]) {
            selectSmall = t.selectAll / t.loop;
            deselectSmall = t.deselectAll / t.loop;
        }
        selectLarge = t.selectAll / t.loop;
        deselectLarge = t.deselectAll / t.loop;
    }
    // Linear in the rows: the ratio to the plain loop does not grow from
    // 1,000 to 20,000 rows (a walk over the rows above each row would make
    // it grow about twentyfold).
    met &= Growth("select all", selectSmall, selectLarge);
    met &= Growth("deselect all", deselectSmall, deselectLarge);
    parent.DestroyWindow();
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
