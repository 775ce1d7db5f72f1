// Item handles the tree does not own: a deleted item's, and a live item's of
// another tree. Every call that takes one refuses it without reading it and
// changes nothing, in this tree or in the other.
#include "tree_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using treetest::TreeFixture;

namespace {

// One call with a handle the tree does not own; its answer, where 0 (FALSE,
// null, an empty text) is the refusal.
struct HandleCall {
    // Goes into the failure trace, so a failed row of the table can be told from the others.
    const char* name;
    // hForeign is the handle under test. hOwn is a live item of the same tree, for calls that need
    // two items, such as a range or a move, where the foreign one must be the sole reason to
    // refuse.
    std::function<INT_PTR(KRXTreeView& tree, HTREEITEM hForeign, HTREEITEM hOwn)> call;
};

// Orders by ascending lParam: 1 against 3 gives -2, so 1 comes first. The narrowing to int holds
// while the differences are small. It gives SortChildrenCB a usable callback, which leaves the
// foreign parent as the one thing wrong with that request.
int CALLBACK CompareParams(LPARAM lParam1, LPARAM lParam2, LPARAM)
{
    return (int)(lParam1 - lParam2);
}

// The table is built on the first call and shared by the tests after that. Its lambdas capture
// nothing and take the tree and the handles as arguments, so the same entries serve whatever
// fixture and handle ExpectRefused brings.
const std::vector<HandleCall>& Calls()
{
    // Answers of different types (handles, BOOLs, state bits, item data) are cast to INT_PTR,
    // which is wide enough for a handle, so one comparison with 0 covers them all. An entry that
    // answers 0 for a valid item too would prove nothing by its answer; there the state comparison
    // has to do the work.
    static const std::vector<HandleCall> calls = {
        {"InsertItem under it", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.InsertItem("x", h); }},
        {"InsertItem after it", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.InsertItem("x", TVI_ROOT, h); }},
        {"InsertItems under it",
         [](KRXTreeView& t, HTREEITEM h, HTREEITEM) {
             // The bulk insert takes an array of item pointers and a count, here one complete text
             // item, so the parent handle is what gets refused.
             TVITEMA item = {};
             item.mask = TVIF_TEXT;
             item.pszText = const_cast<LPSTR>("x");
             TVITEMA* items[] = {&item};
             return (INT_PTR)t.InsertItems(items, h, 1, TRUE);
         }},
        {"DeleteItem", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.DeleteItem(h); }},
        {"SetItemText label", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SetItemText(h, 0, "x"); }},
        {"SetItemText column", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SetItemText(h, 1, "x"); }},
        {"SetItemState", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SetItemState(h, TVIS_BOLD, TVIS_BOLD); }},
        {"SetItemImage", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SetItemImage(h, 1, 1); }},
        {"SetItemData", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SetItemData(h, 9); }},
        {"SetItemHeight", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SetItemHeight(h, 30); }},
        {"SetItemFlags",
         [](KRXTreeView& t, HTREEITEM h, HTREEITEM) {
             // Asks to set the hidden flag: stateMask names the bit and state gives its value. If
             // it reached an item shown in either tree, that item's row would go and State would
             // differ.
             KRXListExState request = {};
             request.mask = KRXLV_EXSTATE_APPLY;
             request.state = KRX_TREE_FLAG_HIDDEN;
             request.stateMask = KRX_TREE_FLAG_HIDDEN;
             return (INT_PTR)t.SetItemFlags(h, &request);
         }},
        {"SetItemMark", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SetItemMark(h, TRUE); }},
        {"GetItem",
         [](KRXTreeView& t, HTREEITEM h, HTREEITEM) {
             // A real buffer with its true size goes along, so the request could be answered in
             // full if the handle were accepted.
             char buffer[32] = "";
             TVITEMA item = {};
             item.mask = TVIF_TEXT | TVIF_STATE | TVIF_PARAM;
             item.hItem = h;
             item.pszText = buffer;
             item.cchTextMax = sizeof buffer;
             return (INT_PTR)t.GetItem(&item, TRUE, TRUE);
         }},
        {"GetItemText", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)!t.GetItemText(h).IsEmpty(); }},
        {"GetItemState", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.GetItemState(h, 0xFFFF); }},
        {"GetItemData", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.GetItemData(h); }},
        {"GetItemImage",
         [](KRXTreeView& t, HTREEITEM h, HTREEITEM) {
             // Both outputs are only there to receive values; the refusal is read from the return
             // value.
             int image = 0;
             int selected = 0;
             return (INT_PTR)t.GetItemImage(h, image, selected);
         }},
        {"Expand", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.Expand(h, TVE_TOGGLE, TRUE, TRUE); }},
        {"ExpandAll", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.ExpandAll(h); }},
        {"CollapseAll", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.CollapseAll(h); }},
        {"EnsureVisible", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.EnsureVisible(h, TRUE); }},
        {"SelectItem", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SelectItem(h); }},
        {"SelectDropTarget", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SelectDropTarget(h); }},
        {"SelectSetFirstVisible", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SelectSetFirstVisible(h); }},
        {"AddToSelection", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.AddToSelection(h); }},
        {"SelectRange", [](KRXTreeView& t, HTREEITEM h, HTREEITEM own) { return (INT_PTR)t.SelectRange(own, h, TRUE); }},
        {"SelectSubtree", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SelectSubtree(h); }},
        {"SelectAndScrollTop", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SelectAndScrollTop(h); }},
        {"EditLabel", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.EditLabel(h); }},
        {"MoveItem it", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.MoveItem(h, TVI_ROOT); }},
        {"MoveItem under it", [](KRXTreeView& t, HTREEITEM h, HTREEITEM own) { return (INT_PTR)t.MoveItem(own, h); }},
        {"MoveItem after it",
         [](KRXTreeView& t, HTREEITEM h, HTREEITEM own) { return (INT_PTR)t.MoveItem(own, TVI_ROOT, TRUE, h); }},
        {"SortChildren", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.SortChildren(h, TRUE); }},
        {"SortChildrenCB",
         [](KRXTreeView& t, HTREEITEM h, HTREEITEM) {
             // The foreign handle travels inside the structure here, as hParent, and not as an
             // argument of its own.
             TVSORTCB sort = {};
             sort.hParent = h;
             sort.lpfnCompare = CompareParams;
             return (INT_PTR)t.SortChildrenCB(&sort, TRUE);
         }},
        {"RedrawItem", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.RedrawItem(h, FALSE, TRUE, TRUE, TRUE); }},
        {"CreateDragImage", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.CreateDragImage(h); }},
        {"ItemHasChildren", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.ItemHasChildren(h); }},
        {"IsValidItem", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.IsValidItem(h); }},
        {"IsItemDisplayed", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.IsItemDisplayed(h); }},
        {"IsItemMarked", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.IsItemMarked(h); }},
        {"GetFirstMarkedItem after it", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.GetFirstMarkedItem(h); }},
        {"GetNextItem root", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.GetNextItem(h, TVGN_ROOT); }},
        {"GetNextItem next", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.GetNextItem(h, TVGN_NEXT); }},
        {"GetNextItem previous", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.GetNextItem(h, TVGN_PREVIOUS); }},
        {"GetNextItem parent", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.GetNextItem(h, TVGN_PARENT); }},
        {"GetNextItem child", [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.GetNextItem(h, TVGN_CHILD); }},
        {"GetNextItem next visible",
         [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.GetNextItem(h, TVGN_NEXTVISIBLE); }},
        {"GetNextItem previous visible",
         [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.GetNextItem(h, TVGN_PREVIOUSVISIBLE); }},
        {"GetNextItem next selected",
         [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.GetNextItem(h, KRX_TVGN_NEXTSELECTED); }},
        {"GetNextItem previous selected",
         [](KRXTreeView& t, HTREEITEM h, HTREEITEM) { return (INT_PTR)t.GetNextItem(h, KRX_TVGN_PREVSELECTED); }},
    };
    return calls;
}

// Gives each test a tree with the rows a, a1, b, where b is selected, and the means to run the
// whole table against it. The tests differ in where their foreign handles come from.
class TreeHandlesTest : public testing::Test {
protected:
    // TVS_EDITLABELS matters for the EditLabel entry: a tree without it may refuse to edit any
    // label, whatever the handle.
    TreeHandlesTest() : fx(TVS_HASBUTTONS | TVS_EDITLABELS)
    {
        a = fx.tree->InsertItem("a");
        // a1 is the item handed out as hOwn. Being a child, it shows a move that wrongly went
        // through: put last at the root, it would turn the rows "a a1 b" into "a b a1".
        a1 = fx.tree->InsertItem("a1", a);
        b = fx.tree->InsertItem("b");
        // State walks rows, so a has to be open for a1 to be watched in detail.
        fx.tree->Expand(a, TVE_EXPAND);
        fx.tree->SelectItem(b);
        // With column texts on and a column 1 present, the SetItemText call for column 1 has a
        // real column to write to.
        fx.tree->EnableColumnTexts(TRUE);
        fx.tree->InsertColumn(1, "more", LVCFMT_LEFT, 50);
    }
    // What the tree shows and holds: rows, selection, labels and states.
    static std::string State(TreeFixture& f)
    {
        // The text is the row labels, then one group per row as state/data/marked/hidden, then the
        // item count and the focus. For the fresh fixture that is "a a1 b |", three groups, and a
        // count of 3.
        std::string s = f.Rows() + " |";
        // Items without a row do not get a group; they show up only in the total count at the end.
        for (int row = 0; row < f.tree->GetItemCount(); ++row) {
            HTREEITEM h = f.tree->ItemOfRow(row)->GetHandle();
            // The mask 0xFFFF takes in the low 16 state bits, among them selected, expanded and
            // bold.
            s += " " + std::to_string(f.tree->GetItemState(h, 0xFFFF)) + "/" +
                 std::to_string(f.tree->GetItemData(h)) + "/" + std::to_string(f.tree->IsItemMarked(h)) + "/" +
                 std::to_string(f.tree->IsItemHidden(h));
        }
        // The count catches an item added or removed where no row shows it, for example under a
        // collapsed parent.
        return s + " | " + std::to_string(f.tree->GetCount()) + " " + std::to_string(f.tree->GetFocusItem());
    }

    // Every call of the table with each handle: refused, and neither this
    // tree nor the one the handles came from (when given) changes.
    void ExpectRefused(const std::vector<HTREEITEM>& handles, TreeFixture* pOwner)
    {
        // Taken once, ahead of all calls. If a call changes the tree, the calls after it fail as
        // well, so the first trace in the output names the culprit.
        const std::string before = State(fx);
        const std::string ownerBefore = pOwner != nullptr ? State(*pOwner) : std::string();
        for (HTREEITEM h : handles) {
            for (const HandleCall& call : Calls()) {
                SCOPED_TRACE(call.name);
                // The fixture's a1 is read at the time of the call, so it must be a live item of
                // fx.tree here; a test that empties the tree has to set it again first. EXPECT
                // lets the rest of the table run after a failure.
                EXPECT_EQ(0, call.call(*fx.tree, h, a1));
                EXPECT_EQ(before, State(fx));
                if (pOwner != nullptr) {
                    EXPECT_EQ(ownerBefore, State(*pOwner));
                }
            }
        }
    }

    TreeFixture fx;
    HTREEITEM a = nullptr, a1 = nullptr, b = nullptr;
};

TEST_F(TreeHandlesTest, DeletedItemsAreRefused)
{
    // A subtree whose handles all go stale; nothing in the table makes a
    // node that could take one of their places.
    HTREEITEM gone = fx.tree->InsertItem("gone", b);
    // Deleting the parent ends this item too, so its handle goes stale without ever being passed
    // to DeleteItem.
    HTREEITEM goneChild = fx.tree->InsertItem("gone child", gone);
    fx.tree->Expand(b, TVE_EXPAND);
    // If the deletion failed, both handles would still be live and the table would really change
    // the tree, so the test stops here.
    ASSERT_TRUE(fx.tree->DeleteItem(gone));
    ExpectRefused({gone, goneChild}, nullptr);
}

TEST_F(TreeHandlesTest, HandlesOfDeletedItemsStayRefusedWhereTheirMemoryIsReused)
{
    // Where each deleted item's node was, and its handle.
    std::map<const _Node*, HTREEITEM> deleted;
    // Even numbers go to the root and odd ones under a, 20 each, so both top-level items and
    // children leave memory behind.
    for (int i = 0; i < 40; ++i) {
        HTREEITEM h = fx.tree->InsertItem(("old " + std::to_string(i)).c_str(), i % 2 == 0 ? TVI_ROOT : a);
        // NodeOf has to be asked while the item lives. After the deletion the address serves as a
        // lookup key and is not followed.
        deleted[fx.tree->NodeOf(h)] = h;
    }
    for (HTREEITEM h : {a, a1, b})
        deleted[fx.tree->NodeOf(h)] = h;
    ASSERT_TRUE(fx.tree->DeleteAllItems());

    // The new root and new items are made until some of them sit where
    // deleted items were.
    std::vector<HTREEITEM> reused;
    // Collects the old handle for a new node's address. The new nodes are all alive together, so
    // no two share an address and no handle is collected twice.
    const auto noteReuse = [&](const _Node* pNode) {
        const auto found = deleted.find(pNode);
        if (found != deleted.end())
            reused.push_back(found->second);
    };
    noteReuse(fx.tree->GetRoot());
    // Rebuilds the fixture's shape, since ExpectRefused needs a live a1 and rows and a selection
    // that could change.
    a = fx.tree->InsertItem("a");
    a1 = fx.tree->InsertItem("a1", a);
    b = fx.tree->InsertItem("b");
    fx.tree->Expand(a, TVE_EXPAND);
    fx.tree->SelectItem(b);
    for (HTREEITEM h : {a, a1, b})
        noteReuse(fx.tree->NodeOf(h));
    // Stops at three reused places or after 200 items. They go under b, which is collapsed, so the
    // rows stay "a a1 b" while the count grows.
    for (int i = 0; i < 200 && reused.size() < 3; ++i)
        noteReuse(fx.tree->NodeOf(fx.tree->InsertItem(("new " + std::to_string(i)).c_str(), b)));
    // Without a reused place the loops below would have nothing to check and the test would pass
    // for no reason.
    ASSERT_FALSE(reused.empty()) << "no new node was made where a deleted one was";
    // A live node now sits at each of these addresses, so a check that merely looks for a node
    // there would accept the old handle.
    for (HTREEITEM h : reused)
        EXPECT_FALSE(fx.tree->IsValidItem(h));
    ExpectRefused(reused, nullptr);
}

TEST_F(TreeHandlesTest, TheRootIsNamedOnlyByNullAndTviRoot)
{
    // The root's own handle is TVI_ROOT: it names the root where an item
    // may be the root, and is no item.
    EXPECT_EQ(TVI_ROOT, fx.tree->GetRoot()->m_item.hItem);
    EXPECT_FALSE(fx.tree->IsValidItem(TVI_ROOT));
    EXPECT_EQ(a, fx.tree->GetChildItem(TVI_ROOT));
    // TVI_ROOT is accepted as parent here and TVI_SORT as position; c sorts behind a and b.
    EXPECT_NE(nullptr, fx.tree->InsertItem("c", TVI_ROOT, TVI_SORT));
    EXPECT_TRUE(fx.tree->SortChildren(TVI_ROOT));
    EXPECT_EQ("a a1 b c", fx.Rows());
}

TEST_F(TreeHandlesTest, AnotherTreesItemsAreRefusedAndLeftAlone)
{
    TreeFixture other(TVS_HASBUTTONS | TVS_EDITLABELS);
    HTREEITEM x = other.tree->InsertItem("x");
    HTREEITEM x1 = other.tree->InsertItem("x1", x);
    other.tree->Expand(x, TVE_EXPAND);
    // Selecting x1 gives the other tree a selection and focus of its own, which State records and
    // a stray call could disturb.
    other.tree->SelectItem(x1);
    ExpectRefused({x, x1}, &other);
    // The other tree's rows still show live items it can paint and delete.
    other.tree->UpdateWindow();
    EXPECT_EQ("x1", other.Label(x1));
    // Deleting x takes x1 with it, which leaves no rows at all.
    EXPECT_TRUE(other.tree->DeleteItem(x));
    EXPECT_EQ("", other.Rows());
}

} // namespace
