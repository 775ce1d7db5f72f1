// Inserting with TVI_SORT and KRX_TVI_SORTDESCENDING, against the walk that
// defines where such an item goes: along the children, comparing each with
// the new item, up to the first that sorts after it. Seeded random children
// that are not in order (appended, put first, relabelled, sorted the other
// way), labels that differ only in case, and labels the owner supplies, in
// parents open or closed; and a comparison of the program's own.
#include "tree_test_support.h"

#include <gtest/gtest.h>

#include <mbstring.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using treetest::TreeFixture;

namespace {

class TreeSortedInsertTest : public testing::Test {
protected:
    TreeSortedInsertTest()
    {
        // The owner's labels: an item whose label is a callback has its
        // lParam as key.
        fx.parent.onNotify = [this](NMHDR* pHeader) {
            if (pHeader->code != TVN_GETDISPINFOA)
                return;
            TVITEMA& item = reinterpret_cast<NMTVDISPINFOA*>(pHeader)->item;
            if ((item.mask & TVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0)
                lstrcpynA(item.pszText, m_owned[item.lParam].c_str(), item.cchTextMax);
        };
    }

    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); }
    bool Chance(int percent) { return (int)Pick(100) < percent; }
    // Short labels over few letters of both cases: many are equal ignoring
    // case.
    std::string NewLabel()
    {
        static const char kLetters[] = "aAbBcC";
        std::string label;
        for (size_t n = 1 + Pick(3); n > 0; --n)
            label += kLetters[Pick(6)];
        return label;
    }

    std::vector<HTREEITEM> Children(HTREEITEM hParent)
    {
        std::vector<HTREEITEM> children;
        for (HTREEITEM h = fx.tree->GetChildItem(hParent); h != nullptr; h = fx.tree->GetNextSiblingItem(h))
            children.push_back(h);
        return children;
    }

    bool IsCallback(HTREEITEM h)
    {
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = h;
        return fx.tree->GetItem(&item, FALSE, FALSE) && item.pszText == LPSTR_TEXTCALLBACK;
    }

    // A new item, its label the tree's or the owner's.
    HTREEITEM Insert(HTREEITEM hParent, HTREEITEM hAfter, const std::string& label, bool bCallback)
    {
        const LPARAM lParam = ++m_serial;
        m_owned[lParam] = label;
        return fx.tree->InsertItem(TVIF_TEXT | TVIF_PARAM, bCallback ? LPSTR_TEXTCALLBACK : label.c_str(), 0, 0, 0,
                                   0, lParam, hParent, hAfter);
    }

    // Where the walk puts a new label among the children, and the items
    // whose labels it asks the owner for, in order; nullptr stands for the
    // new item.
    std::pair<size_t, std::vector<HTREEITEM>> Walk(const std::vector<HTREEITEM>& children, const std::string& label,
                                                   bool bCallback, bool bDescending)
    {
        std::vector<HTREEITEM> asked;
        size_t i = 0;
        for (; i < children.size(); ++i) {
            if (IsCallback(children[i]))
                asked.push_back(children[i]);
            if (bCallback)
                asked.push_back(nullptr);
            const CString child = fx.tree->GetItemText(children[i]);
            const int order = _mbsicmp(reinterpret_cast<const unsigned char*>((LPCSTR)child),
                                       reinterpret_cast<const unsigned char*>(label.c_str()));
            if (bDescending ? order < 0 : order > 0)
                break;
        }
        return {i, asked};
    }

    // One sorted insert against the walk: its place and the owner's
    // requests for labels.
    void CheckSortedInsert(HTREEITEM hParent, bool bDescending)
    {
        const std::string label = NewLabel();
        const bool bCallback = Chance(15);
        const std::vector<HTREEITEM> before = Children(hParent);
        const auto walk = Walk(before, label, bCallback, bDescending);
        fx.parent.Clear();
        HTREEITEM h = Insert(hParent, bDescending ? KRX_TVI_SORTDESCENDING : TVI_SORT, label, bCallback);
        ASSERT_NE(nullptr, h);
        std::vector<HTREEITEM> expected = before;
        expected.insert(expected.begin() + (std::ptrdiff_t)walk.first, h);
        ASSERT_EQ(expected, Children(hParent)) << "\"" << label << "\" among " << before.size();
        std::vector<HTREEITEM> asked;
        for (const treetest::Note& note : fx.parent.Of(TVN_GETDISPINFOA))
            asked.push_back(note.hNew == h ? nullptr : note.hNew);
        ASSERT_EQ(walk.second, asked);
    }

    // Something that leaves the children out of order or changes what they
    // compare by.
    void Disturb(HTREEITEM hParent)
    {
        const std::vector<HTREEITEM> children = Children(hParent);
        HTREEITEM hAny = children.empty() ? nullptr : children[Pick(children.size())];
        switch (Pick(7)) {
        case 0:
            Insert(hParent, TVI_LAST, NewLabel(), Chance(20));
            break;
        case 1:
            Insert(hParent, TVI_FIRST, NewLabel(), Chance(20));
            break;
        case 2:
            if (hAny != nullptr)
                fx.tree->SetItemText(hAny, 0, NewLabel().c_str());
            break;
        case 3:
            if (hAny != nullptr)
                m_owned[(LPARAM)fx.tree->GetItemData(hAny)] = NewLabel(); // the owner's label changes
            break;
        case 4:
            if (hAny != nullptr && std::find(m_parents.begin(), m_parents.end(), hAny) == m_parents.end())
                fx.tree->DeleteItem(hAny);
            break;
        case 5:
            fx.tree->SortChildren(hParent, FALSE, Chance(50));
            break;
        default:
            fx.tree->Expand(hParent, TVE_TOGGLE, TRUE, TRUE);
            break;
        }
    }

    TreeFixture fx{TVS_HASBUTTONS};
    std::map<LPARAM, std::string> m_owned;
    // The parents the inserts go to, which stay.
    std::vector<HTREEITEM> m_parents;

private:
    std::mt19937 m_rng{20250107u};
    LPARAM m_serial = 0;
};

TEST_F(TreeSortedInsertTest, SortedInsertsGoWhereTheWalkPutsThem)
{
    // Redraw off: the owner is asked for labels only by the comparisons.
    fx.tree->SetAutoRedraw(FALSE);
    m_parents = {TVI_ROOT, fx.tree->InsertItem("p"), fx.tree->InsertItem("q")};
    fx.tree->Expand(m_parents[1], TVE_EXPAND, TRUE, TRUE);
    for (int step = 0; step < 3000 && !HasFailure(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const HTREEITEM hParent = m_parents[Pick(3)];
        // Runs of sorted inserts, as a program fills a parent, between
        // disturbances.
        if (Chance(85))
            CheckSortedInsert(hParent, Chance(25));
        else
            Disturb(hParent);
    }
}

TEST_F(TreeSortedInsertTest, SortedInsertsKeepTheRowsInStep)
{
    const HTREEITEM p = fx.tree->InsertItem("p");
    m_parents = {p};
    fx.tree->Expand(p, TVE_EXPAND, TRUE, TRUE);
    for (int step = 0; step < 400 && !HasFailure(); ++step) {
        if (Chance(80))
            Insert(p, TVI_SORT, NewLabel(), false);
        else
            Disturb(p);
        std::string expected = fx.tree->IsItemDisplayed(p) ? "p" : "";
        if (fx.tree->GetItemState(p, TVIS_EXPANDED) != 0) {
            for (HTREEITEM h : Children(p))
                expected += " " + std::string(fx.tree->GetItemText(h));
        }
        ASSERT_EQ(expected, fx.Rows()) << "step " << step;
    }
}

// A program's comparison: every call it gets is one the walk makes.
class RecordingTree : public KRXTreeView {
public:
    int CompareItems(HTREEITEM hItem1, HTREEITEM hItem2) override
    {
        calls.emplace_back(hItem1, hItem2);
        return KRXTreeView::CompareItems(hItem2, hItem1); // the reverse order
    }
    std::vector<std::pair<HTREEITEM, HTREEITEM>> calls;
};

TEST(TreeSortedInsertOwnComparisonTest, AnOverriddenComparisonGetsEveryCallOfTheWalk)
{
    treetest::TreeParent parent;
    RecordingTree* pTree = new RecordingTree;
    ASSERT_TRUE(pTree->Create(WS_CHILD | WS_VISIBLE, 0, CRect(0, 0, 200, 200), &parent, treetest::kTreeID));
    std::vector<HTREEITEM> children;
    for (const char* label : {"e", "d", "b", "a"})
        children.push_back(pTree->InsertItem(label, TVI_ROOT, TVI_SORT));
    // In the program's order: e d b a. "c" goes after d.
    pTree->calls.clear();
    HTREEITEM c = pTree->InsertItem("c", TVI_ROOT, TVI_SORT);
    const std::vector<std::pair<HTREEITEM, HTREEITEM>> expected = {{children[0], c}, {children[1], c},
                                                                   {children[2], c}};
    EXPECT_EQ(expected, pTree->calls);
    EXPECT_EQ(children[2], pTree->GetNextSiblingItem(c));
    pTree->DestroyWindow();
}

} // namespace
