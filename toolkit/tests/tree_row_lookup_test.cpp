// The row of an item against a walk down the rows, over a seeded random mix
// of what changes rows: inserting anywhere, deleting, expanding and
// collapsing, hiding and showing, sorting, moving, relabelling and deleting
// all items.
#include "tree_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using treetest::TreeFixture;

namespace {

// Drives one tree with random operations and, after them, compares the row lookup with a map built
// by walking the rows. m_items shadows the handles still in the tree: Step picks targets from it
// and must prune it after each deletion, because CheckRows resolves every handle it holds.
class TreeRowLookupTest : public testing::Test {
protected:
    // Yields 0 to n - 1. n must not be 0, since n - 1 would wrap to the largest size_t; AnyItem
    // tests for an empty list first.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); }
    bool Chance(int percent) { return (int)Pick(100) < percent; }
    HTREEITEM AnyItem() { return m_items.empty() ? TVI_ROOT : m_items[Pick(m_items.size())]; }

    // Every item's row, found by walking the rows.
    void CheckRows(int step)
    {
        std::unordered_map<const _Node*, int> rowOf;
        // Walks from the last row up, so if a node ever showed in two rows the upper one would be
        // kept.
        for (int row = fx.tree->GetItemCount() - 1; row >= 0; --row)
            rowOf[fx.tree->ItemOfRow(row)] = row;
        // An item that no row shows, such as one under a collapsed parent, keeps -1, and the
        // lookup must answer -1 for it too.
        std::vector<int> walked(m_items.size(), -1);
        for (size_t i = 0; i < m_items.size(); ++i) {
            const auto found = rowOf.find(fx.tree->NodeOf(m_items[i]));
            if (found != rowOf.end())
                walked[i] = found->second;
        }
        // Looked up in an order unlike the rows', so that no lookup is the
        // neighbour of the one before.
        for (size_t k = 0; k < m_items.size(); ++k) {
            // 7919 is prime and a test holds far fewer items, so the stride reaches every index
            // exactly once. With 50 items it goes 0, 19, 38, 7 and so on.
            const size_t i = (k * 7919) % m_items.size();
            ASSERT_EQ(walked[i], fx.tree->RowOfItem(fx.tree->NodeOf(m_items[i])))
                << "step " << step << ", " << fx.Label(m_items[i]);
        }
    }

    // Drops the handles of items no longer in the tree.
    void Forget()
    {
        std::vector<HTREEITEM> kept;
        for (HTREEITEM h : m_items) {
            // Deleting an item takes its descendants along, so one deletion can invalidate several
            // handles.
            if (fx.tree->IsValidItem(h))
                kept.push_back(h);
        }
        m_items.swap(kept);
    }

    void Step()
    {
        static const HTREEITEM kPlaces[] = {TVI_LAST, TVI_FIRST, TVI_SORT, KRX_TVI_SORTDESCENDING};
        HTREEITEM h = AnyItem();
        // Inserts take three of the ten draws and deletions half of one, so the tree tends to grow
        // between wipes.
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2: {
            const std::string label = std::string(1, "xYzW"[Pick(4)]) + std::to_string(Pick(1000));
            HTREEITEM hNew = fx.tree->InsertItem(TVIF_TEXT | TVIF_STATE, label.c_str(), 0, 0,
                                                 Chance(50) ? TVIS_EXPANDED : 0, TVIS_EXPANDED, 0,
                                                 Chance(20) ? TVI_ROOT : h, kPlaces[Pick(4)]);
            ASSERT_NE(nullptr, hNew);
            m_items.push_back(hNew);
            break;
        }
        case 3:
            if (h != TVI_ROOT && Chance(50)) {
                fx.tree->DeleteItem(h);
                Forget();
            }
            break;
        case 4:
            fx.tree->Expand(h, TVE_TOGGLE, Chance(50), Chance(50));
            break;
        case 5: {
            KRXListExState request = {};
            request.mask = KRXLV_EXSTATE_APPLY;
            request.stateMask = KRX_TREE_FLAG_HIDDEN;
            // Asks for the opposite of the present state, so repeated draws hide and show the same
            // item.
            request.state = fx.tree->IsItemHidden(h) ? 0 : KRX_TREE_FLAG_HIDDEN;
            fx.tree->SetItemFlags(h, &request);
            break;
        }
        case 6:
            fx.tree->SortChildren(h, Chance(30), Chance(50));
            break;
        case 7: {
            HTREEITEM hParent = Chance(20) ? TVI_ROOT : AnyItem();
            // The target is drawn independently and may be h itself or lie below it. The result is
            // not asserted; the row check covers whatever the tree did.
            fx.tree->MoveItem(h, hParent, TRUE, Chance(50) ? TVI_FIRST : TVI_LAST);
            break;
        }
        case 8:
            if (h != TVI_ROOT)
                fx.tree->SelectItem(h);
            break;
        default:
            // Three percent of one draw in ten, or about four wipes in 1200 steps.
            if (Chance(3)) {
                fx.tree->DeleteAllItems();
                m_items.clear();
            } else if (h != TVI_ROOT) {
                fx.tree->SetItemText(h, 0, ("r" + std::to_string(Pick(1000))).c_str());
            }
            break;
        }
    }

    TreeFixture fx{TVS_HASBUTTONS | TVS_HASLINES};
    std::vector<HTREEITEM> m_items;

private:
    std::mt19937 m_rng{20250219u};
};

TEST_F(TreeRowLookupTest, EveryItemsRowIsTheOneTheRowsShowItIn)
{
    // A failed ASSERT only returns from the helper it is in, so HasFailure is what ends the loop.
    for (int step = 1; step <= 1200 && !HasFailure(); ++step) {
        Step();
        // Small trees are checked after every step, larger ones after every fourth, where a
        // mismatch may come from any of the last four steps.
        if (!HasFailure() && (step % 4 == 0 || m_items.size() < 50))
            CheckRows(step);
    }
}

TEST(TreeRowIndexTest, RowsOfKeysFollowInsertsErasesAndReplacements)
{
    // Against a plain array of the keys.
    std::mt19937 rng(7u);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    KRXTreeRowIndex index;
    std::vector<int> keys;
    int nextKey = 1;
    // Keys are plain numbers cast to pointers, serving as identities only. They start at 1, so
    // none is null.
    const auto keyOf = [](int n) { return reinterpret_cast<const void*>((INT_PTR)n); };
    for (int step = 0; step < 3000; ++step) {
        const int n = (int)keys.size();
        std::vector<int> gone;
        const int action = pick(10);
        // An empty array forces an insert, as the other branches need at least one row to pick.
        if (action < 5 || n == 0) {
            const int row = pick(n + 1);
            keys.insert(keys.begin() + row, nextKey);
            index.Insert(row, keyOf(nextKey++));
        } else if (action < 8) {
            const int first = pick(n);
            // Keeps the run inside the array: with n = 10 and first = 8, count is 1 or 2.
            const int count = 1 + pick(std::min(n - first, 5));
            gone.assign(keys.begin() + first, keys.begin() + first + count);
            keys.erase(keys.begin() + first, keys.begin() + first + count);
            index.Erase(first, count);
        } else if (action < 9) {
            const int row = pick(n);
            gone.push_back(keys[(size_t)row]);
            keys[(size_t)row] = nextKey;
            index.Replace(row, keyOf(nextKey++));
        } else {
            gone.swap(keys);
            index.Clear();
        }
        ASSERT_EQ((int)keys.size(), index.GetCount());
        for (int probe = 0; probe < 5 && !keys.empty(); ++probe) {
            const int row = pick((int)keys.size());
            ASSERT_EQ(row, index.RowOf(keyOf(keys[(size_t)row]))) << "step " << step;
        }
        // nextKey only grows, so a removed key never returns and must now be unknown.
        for (int key : gone)
            ASSERT_EQ(-1, index.RowOf(keyOf(key))) << "step " << step;
    }
}

TEST_F(TreeRowLookupTest, RowsDeletedThroughTheListBodyAreForgotten)
{
    // A program may delete rows of the list body itself: lookups still
    // answer the rows the list body has.
    for (int i = 0; i < 30; ++i)
        m_items.push_back(fx.tree->InsertItem(("i" + std::to_string(i)).c_str()));
    // The qualified call bypasses the tree's own DeleteItem. m_items keeps all 30 handles, and
    // those that lost their row must look up as -1.
    ASSERT_TRUE(fx.tree->KRXListView::DeleteItem(3, 4));
    CheckRows(0);
}

} // namespace
