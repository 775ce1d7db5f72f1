// Bulk operations of the toolkit's list control, a report list shown in a
// window, at sizes from 100 to 20,000 rows. Each figure is a ratio against a
// plain loop over the same rows (the state of every row read once), measured
// in the same run: when both grow alike, the ratio stays the same at every
// size.
#include "KRXListCtrl.h"
#include "bench_scaling.h"
#include "bench_support.h"

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using krx::bench::Best;
using krx::bench::Now;
using krx::bench::Once;

namespace {

const auto& kSizes = krx::bench::kScalingSizes;

struct Timings {
    double loop;
    double selectAll;
    double deselectAll;
};

CWnd* g_pParent = nullptr;

// A report list of three columns in the parent, drawn as it changes.
struct List {
    List()
    {
        list.SetAutoRedraw(TRUE);
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), g_pParent, 1);
        list.AddColumn("Name", LVCFMT_LEFT, 150);
        list.AddColumn("Size", LVCFMT_LEFT, 80);
        list.AddColumn("Date", LVCFMT_LEFT, 100);
    }
    ~List() { list.DestroyWindow(); }
    // Inserts nRows rows one by one at the end or at the start, with or
    // without their sub-item texts.
    void Fill(int nRows, bool bAtStart = false, bool bSubItems = true)
    {
        for (int i = 0; i < nRows; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "Row %d", i);
            const int nItem = list.InsertItem(bAtStart ? 0 : list.GetItemCount(), text);
            if (bSubItems) {
                list.SetItemText(nItem, 1, "12 KB");
                list.SetItemText(nItem, 2, "2024-05-01");
            }
        }
    }
    // Rows inserted without drawing: the set-up of an operation that is
    // measured on the rows.
    void Prepare(int nRows, bool bSubItems = true)
    {
        list.SetAutoRedraw(FALSE);
        Fill(nRows, false, bSubItems);
        list.SetAutoRedraw(TRUE);
        list.UpdateScrollBars();
    }
    KRXListCtrl list;
};

double Baseline(int nRows)
{
    List l;
    l.Prepare(nRows);
    volatile UINT sink = 0;
    return Best(5, [&] {
        for (int i = 0; i < nRows; ++i)
            sink = sink + l.list.GetItemState(i, LVIS_SELECTED);
    });
}

std::vector<krx::bench::ScalingCase> Cases()
{
    return {
        {"insert rows at the end", [](int n) {
             List l;
             return Once([&] { l.Fill(n, false, false); });
         }},
        {"insert rows at the start", [](int n) {
             List l;
             return Once([&] { l.Fill(n, true, false); });
         }},
        {"set a sub-item text on each", [](int n) {
             List l;
             l.Prepare(n, false);
             return Once([&] {
                 for (int i = 0; i < n; ++i)
                     l.list.SetItemText(i, 1, "12 KB");
             });
         }},
        {"delete rows from the end", [](int n) {
             List l;
             l.Prepare(n);
             return Once([&] {
                 for (int i = n - 1; i >= 0; --i)
                     l.list.DeleteItem(i);
             });
         }},
        {"delete rows from the start", [](int n) {
             List l;
             l.Prepare(n);
             return Once([&] {
                 for (int i = 0; i < n; ++i)
                     l.list.DeleteItem(0);
             });
         }},
        {"delete all rows", [](int n) {
             List l;
             l.Prepare(n);
             return Once([&] { l.list.DeleteAllItems(); });
         }},
        {"ensure the last row visible", [](int n) {
             List l;
             l.Prepare(n);
             return Once([&] { l.list.EnsureVisible(n - 1); });
         }},
    };
}

Timings Measure(int nRows)
{
    List l;
    KRXListCtrl& list = l.list;
    l.Prepare(nRows);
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
    g_pParent = &parent;
    std::printf("baseline: every row's state read once, at each size\n");
    bool met = true;
    double selectSmall = 0;
    double deselectSmall = 0;
    double selectLarge = 0;
    double deselectLarge = 0;
    for (int nRows : kSizes) {
        const Timings t = Measure(nRows);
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
    met &= krx::bench::RunScalingTable(Cases(), Baseline);
    parent.DestroyWindow();
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
