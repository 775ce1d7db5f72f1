// Bulk operations of the toolkit's tree view shown in a window, at sizes
// from 100 to 20,000 items. Each figure is a ratio against a plain loop
// reading every item's data once, measured in the same run.
#include "KRXTreeView.h"
#include "bench_scaling.h"
#include "bench_support.h"

#include <afxwin.h>

#include <cstdio>
#include <memory>
#include <vector>

using krx::bench::Once;
using krx::bench::ScalingCase;

namespace {

// Points at the window in main and is set there before the table runs, because each Tree creates
// its view as a child of it. It is not reset, so no Tree may be made once main has destroyed that
// window.
CWnd* g_pParent = nullptr;

// Owns one view for the length of a case, so no case inherits another's items. The derived types
// can insert in their constructors because this base has created the window by then. Don't copy a
// Tree: both copies would destroy the same view.
struct Tree {
    Tree() : view(new KRXTreeView)
    {
        view->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0,
                     CRect(0, 0, 400, 300), g_pParent, 1);
    }
    ~Tree() { view->DestroyWindow(); }
    KRXTreeView* view; // deletes itself with its window
};

// The remainder is what breaks the order: 126 gives 997794, but 127 gives 1005713 - 1000003 =
// 5710, which sorts before label 1 (7919). Labels stay distinct up to 20,000 items. The array
// reference keeps sizeof at 32 instead of a pointer's size.
void Label(char (&text)[32], int i)
{
    // Labels out of order, so that sorting has work to do.
    std::snprintf(text, sizeof text, "Item %08d", (int)((i * 7919u) % 1000003u));
}

// The handles come back in insertion order, which is the display order only with TVI_LAST;
// TVI_FIRST leaves the children reversed.
std::vector<HTREEITEM> AddChildren(KRXTreeView& tree, HTREEITEM hParent, int n, HTREEITEM hAfter = TVI_LAST)
{
    std::vector<HTREEITEM> items;
    items.reserve(n);
    for (int i = 0; i < n; ++i) {
        char text[32];
        Label(text, i);
        items.push_back(tree.InsertItem(text, hParent, hAfter));
    }
    return items;
}

double Baseline(int n)
{
    Tree t;
    const HTREEITEM hParent = t.view->InsertItem("Parent");
    const std::vector<HTREEITEM> items = AddChildren(*t.view, hParent, n);
    // Volatile, so that the compiler can't drop reads whose sum is never used.
    volatile DWORD_PTR sink = 0;
    return krx::bench::Best(5, [&] {
        for (HTREEITEM h : items)
            sink = sink + t.view->GetItemData(h);
    });
}

// A parent holding n children, expanded or not.
struct Family : Tree {
    Family(int n, bool bExpanded)
    {
        hParent = view->InsertItem("Parent");
        items = AddChildren(*view, hParent, n);
        // Expanded only after the children are in, so the setup inserts under a collapsed parent.
        if (bExpanded)
            view->Expand(hParent, TVE_EXPAND);
    }
    HTREEITEM hParent;
    std::vector<HTREEITEM> items;
};

// n items spread over 100 parents.
struct Forest : Tree {
    explicit Forest(int n)
    {
        for (int p = 0; p < 100; ++p)
            parents.push_back(view->InsertItem("Parent"));
        // Consecutive items go to different parents: items 0, 100 and 200 all land under the
        // first. At 20,000 items each parent holds 200.
        for (int i = 0; i < n; ++i) {
            char text[32];
            Label(text, i);
            view->InsertItem(text, parents[i % 100]);
        }
    }
    std::vector<HTREEITEM> parents;
};

// Each case builds its tree outside the call to Once unless building is what it measures. Most
// operations use up their setup, as a deleted or expanded parent can't be deleted or expanded
// again, so every measurement needs a new tree.
std::vector<ScalingCase> Cases()
{
    return {
        {"insert children, last", [](int n) {
             Tree t;
             const HTREEITEM hParent = t.view->InsertItem("Parent");
             t.view->Expand(hParent, TVE_EXPAND);
             return Once([&] { AddChildren(*t.view, hParent, n); });
         }},
        {"insert children, first", [](int n) {
             Tree t;
             const HTREEITEM hParent = t.view->InsertItem("Parent");
             t.view->Expand(hParent, TVE_EXPAND);
             return Once([&] { AddChildren(*t.view, hParent, n, TVI_FIRST); });
         }},
        {"insert children, sorted", [](int n) {
             Tree t;
             const HTREEITEM hParent = t.view->InsertItem("Parent");
             t.view->Expand(hParent, TVE_EXPAND);
             return Once([&] { AddChildren(*t.view, hParent, n, TVI_SORT); });
         }},
        {"insert over 100 parents", [](int n) {
             // Declared outside the timed code so that tearing the forest down isn't counted;
             // creating the view and the 100 parents is.
             std::unique_ptr<Forest> f;
             return Once([&] { f.reset(new Forest(n)); });
         }},
        {"expand parent", [](int n) {
             Family f(n, false);
             return Once([&] { f.view->Expand(f.hParent, TVE_EXPAND); });
         }},
        {"collapse parent", [](int n) {
             Family f(n, true);
             return Once([&] { f.view->Expand(f.hParent, TVE_COLLAPSE); });
         }},
        {"expand all (100 parents)", [](int n) {
             Forest f(n);
             return Once([&] { f.view->ExpandAll(TVI_ROOT); });
         }},
        {"sort children", [](int n) {
             Family f(n, true);
             return Once([&] { f.view->SortChildren(f.hParent); });
         }},
        {"delete parent of children", [](int n) {
             Family f(n, true);
             return Once([&] { f.view->DeleteItem(f.hParent); });
         }},
        {"delete children one by one", [](int n) {
             Family f(n, true);
             return Once([&] {
                 // Walks the saved handles, not the tree, so deleting an item doesn't disturb the
                 // loop.
                 for (HTREEITEM h : f.items)
                     f.view->DeleteItem(h);
             });
         }},
        {"delete all items", [](int n) {
             Family f(n, true);
             return Once([&] { f.view->DeleteAllItems(); });
         }},
        {"walk next visible", [](int n) {
             Family f(n, true);
             volatile int count = 0;
             return Once([&] {
                 // Needs the expanded parent: with it collapsed the walk would end after one row.
                 for (HTREEITEM h = f.view->GetNextItem(nullptr, TVGN_CHILD); h != nullptr;
                      h = f.view->GetNextItem(h, TVGN_NEXTVISIBLE))
                     count = count + 1;
             });
         }},
        {"walk next sibling", [](int n) {
             Family f(n, true);
             volatile int count = 0;
             return Once([&] {
                 for (HTREEITEM h = f.view->GetChildItem(f.hParent); h != nullptr;
                      h = f.view->GetNextItem(h, TVGN_NEXT))
                     count = count + 1;
             });
         }},
        {"row of each item, scattered", [](int n) {
             Family f(n, true);
             std::vector<_Node*> nodes;
             // Steps through the items by 7919 modulo their number: with 100 items it takes 0, 19,
             // 38, 57. As 7919 is prime, each item comes up once unless the number is a multiple
             // of it. Nodes are looked up here so that only RowOfItem is timed.
             for (size_t i = 0; i < f.items.size(); ++i)
                 nodes.push_back(f.view->NodeOf(f.items[(i * 7919) % f.items.size()]));
             volatile int sum = 0;
             return Once([&] {
                 for (_Node* pNode : nodes)
                     sum = sum + f.view->RowOfItem(pNode);
             });
         }},
        {"select last item", [](int n) {
             Family f(n, true);
             return Once([&] { f.view->SelectItem(f.items.back()); });
         }},
    };
}

} // namespace

int main()
{
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "tree bench", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr,
                    nullptr);
    g_pParent = &parent;
    std::printf("baseline: every item's data read once, at each size\n");
    const bool met = krx::bench::RunScalingTable(Cases(), Baseline);
    // Every Tree is gone by now. One still alive would lose its view with the parent, and its
    // destructor would then use a deleted object.
    parent.DestroyWindow();
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
