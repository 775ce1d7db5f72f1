// A seeded random mix of what a program and its user do to a tree of
// thousands of items: inserting, deleting subtrees and all items, expanding
// and collapsing, moving, sorting, hiding, selecting by key, by mouse and by
// call, editing labels while rows move, writing items' values through their
// rows, and calls with handles of deleted items that the program kept. After every step the tree is compared with a
// small model of it: its rows are the displayed items, selection and focus
// agree with the items' states, and every notification the owner received
// named a live item.
#include "tree_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using treetest::TreeFixture;

namespace {

struct ModelItem {
    HTREEITEM hParent = nullptr;
    std::vector<HTREEITEM> children;
    std::string label;
    bool expanded = false;
    bool hidden = false;
    LPARAM data = 0;
};

// The tree as its program knows it: the hierarchy, the labels, which items
// are expanded and which hidden. TVI_ROOT stands for the invisible root.
class TreeModel {
public:
    TreeModel() { m_items[TVI_ROOT].expanded = true; }

    ModelItem& operator[](HTREEITEM h) { return m_items.at(h); }
    bool Live(HTREEITEM h) const { return h != TVI_ROOT && m_items.count(h) != 0; }
    size_t Count() const { return m_all.size(); }
    HTREEITEM At(size_t i) const { return m_all[i]; }

    void Add(HTREEITEM h, HTREEITEM hParent, size_t index, const std::string& label, bool expanded)
    {
        ModelItem& item = m_items[h];
        item.hParent = hParent;
        item.label = label;
        item.expanded = expanded;
        std::vector<HTREEITEM>& siblings = m_items.at(hParent).children;
        siblings.insert(siblings.begin() + (std::ptrdiff_t)index, h);
        m_index[h] = m_all.size();
        m_all.push_back(h);
    }

    // The item and its subtree, in pre-order.
    std::vector<HTREEITEM> Subtree(HTREEITEM h) const
    {
        std::vector<HTREEITEM> out{h};
        for (size_t i = 0; i < out.size(); ++i) {
            const std::vector<HTREEITEM>& children = m_items.at(out[i]).children;
            out.insert(out.end(), children.begin(), children.end());
        }
        return out;
    }

    void Remove(HTREEITEM h)
    {
        Unlink(h);
        for (HTREEITEM gone : Subtree(h)) {
            const size_t i = m_index.at(gone);
            m_all[i] = m_all.back();
            m_index[m_all[i]] = i;
            m_all.pop_back();
            m_index.erase(gone);
        }
        for (HTREEITEM gone : Subtree(h))
            m_items.erase(gone);
    }

    void Move(HTREEITEM h, HTREEITEM hParent, size_t index)
    {
        Unlink(h);
        m_items.at(h).hParent = hParent;
        std::vector<HTREEITEM>& siblings = m_items.at(hParent).children;
        siblings.insert(siblings.begin() + (std::ptrdiff_t)index, h);
    }

    bool IsAncestorOrSelf(HTREEITEM hAncestor, HTREEITEM h) const
    {
        for (; h != nullptr; h = m_items.at(h).hParent) {
            if (h == hAncestor)
                return true;
            if (h == TVI_ROOT)
                break;
        }
        return false;
    }

    int Depth(HTREEITEM h) const
    {
        int depth = 0;
        for (; h != TVI_ROOT; h = m_items.at(h).hParent)
            ++depth;
        return depth;
    }

    void ExpandAncestors(HTREEITEM h)
    {
        for (HTREEITEM p = m_items.at(h).hParent; p != TVI_ROOT; p = m_items.at(p).hParent)
            m_items.at(p).expanded = true;
    }

    bool Displayed(HTREEITEM h) const
    {
        if (m_items.at(h).hidden)
            return false;
        for (HTREEITEM p = m_items.at(h).hParent; p != TVI_ROOT; p = m_items.at(p).hParent) {
            if (!m_items.at(p).expanded || m_items.at(p).hidden)
                return false;
        }
        return true;
    }

    // The displayed items in pre-order: what the rows must show.
    std::vector<HTREEITEM> Rows() const
    {
        std::vector<HTREEITEM> rows;
        AppendRows(TVI_ROOT, rows);
        return rows;
    }

    static bool Less(const std::string& a, const std::string& b) { return Lower(a) < Lower(b); }

    void Sort(HTREEITEM h, bool bRecurse)
    {
        std::vector<HTREEITEM>& children = m_items.at(h).children;
        std::sort(children.begin(), children.end(),
                  [this](HTREEITEM x, HTREEITEM y) { return Less(m_items.at(x).label, m_items.at(y).label); });
        if (bRecurse) {
            for (HTREEITEM child : children)
                Sort(child, true);
        }
    }

    // Where TVI_SORT puts a new label: after the leading children that do
    // not sort after it.
    size_t SortedPlace(HTREEITEM hParent, const std::string& label) const
    {
        const std::vector<HTREEITEM>& children = m_items.at(hParent).children;
        size_t i = 0;
        while (i < children.size() && !Less(label, m_items.at(children[i]).label))
            ++i;
        return i;
    }

    size_t IndexOf(HTREEITEM h) const
    {
        const std::vector<HTREEITEM>& siblings = m_items.at(m_items.at(h).hParent).children;
        return (size_t)(std::find(siblings.begin(), siblings.end(), h) - siblings.begin());
    }

private:
    static std::string Lower(std::string s)
    {
        for (char& c : s)
            c = (char)std::tolower((unsigned char)c);
        return s;
    }
    void Unlink(HTREEITEM h)
    {
        std::vector<HTREEITEM>& siblings = m_items.at(m_items.at(h).hParent).children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), h));
    }
    void AppendRows(HTREEITEM h, std::vector<HTREEITEM>& rows) const
    {
        for (HTREEITEM child : m_items.at(h).children) {
            const ModelItem& item = m_items.at(child);
            if (item.hidden)
                continue;
            rows.push_back(child);
            if (item.expanded)
                AppendRows(child, rows);
        }
    }

    std::unordered_map<HTREEITEM, ModelItem> m_items;
    std::vector<HTREEITEM> m_all;
    std::unordered_map<HTREEITEM, size_t> m_index;
};

class TreeRandomTest : public testing::Test {
protected:
    // Thousands of items, and as many steps as a debug build under Wine
    // runs in a few seconds.
    static constexpr size_t kItems = 2000;
    static constexpr int kSteps = 1500;
    static constexpr int kMaxDepth = 7;

    TreeRandomTest() : fx(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS, 0, CRect(0, 0, 300, 280))
    {
        fx.parent.answers[TVN_ENDLABELEDITA] = 1;
        fx.parent.onNotify = [this](NMHDR* pHeader) { CheckNamedItems(pHeader); };
    }

    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); }
    bool Chance(int percent) { return (int)Pick(100) < percent; }
    HTREEITEM AnyItem() { return model.At(Pick(model.Count())); }
    HTREEITEM AnyParent()
    {
        for (int tries = 0; tries < 4 && model.Count() > 0; ++tries) {
            HTREEITEM h = AnyItem();
            if (model.Depth(h) < kMaxDepth)
                return h;
        }
        return TVI_ROOT;
    }
    // Different for every item even ignoring case, and sorted the same way
    // by any case rule: a letter of either case, digits, a serial number.
    std::string NewLabel()
    {
        static const char kLetters[] = "abcdefghijKLMNOPQRST";
        return std::string(1, kLetters[Pick(20)]) + std::to_string(100 + Pick(900)) + "x" + std::to_string(++m_serial);
    }
    int Row(HTREEITEM h) { return fx.tree->RowOfItem(fx.tree->NodeOf(h)); }
    HTREEITEM ItemAt(int row) { return fx.tree->ItemOfRow(row)->GetHandle(); }
    std::vector<HTREEITEM> SelectedItems()
    {
        std::vector<HTREEITEM> items;
        for (INT_PTR i = 0; i < fx.tree->GetSelectedRows().GetSize(); ++i)
            items.push_back(ItemAt(fx.tree->GetSelectedRows()[i]));
        return items;
    }
    // A row from the top one to the last one wholly shown, -1 without rows.
    int VisibleRow()
    {
        const int top = fx.tree->GetTopIndex();
        const int last = fx.tree->GetLastVisibleIndex(TRUE);
        return last < top ? -1 : top + (int)Pick((size_t)(last - top + 1));
    }

    // At the moment the owner hears of it, an item named is one the tree
    // and the program still know.
    void CheckNamedItems(NMHDR* pHeader)
    {
        std::vector<HTREEITEM> named;
        switch (pHeader->code) {
        case TVN_SELCHANGINGA:
        case TVN_SELCHANGEDA:
        case TVN_ITEMEXPANDINGA:
        case TVN_ITEMEXPANDEDA:
        case TVN_DELETEITEMA: {
            const NMTREEVIEWA* pRecord = reinterpret_cast<const NMTREEVIEWA*>(pHeader);
            named = {pRecord->itemOld.hItem, pRecord->itemNew.hItem};
            break;
        }
        case TVN_GETDISPINFOA:
        case TVN_SETDISPINFOA:
        case TVN_BEGINLABELEDITA:
        case TVN_ENDLABELEDITA:
            named = {reinterpret_cast<const NMTVDISPINFOA*>(pHeader)->item.hItem};
            break;
        default:
            break;
        }
        for (HTREEITEM h : named) {
            if (h != nullptr && (!fx.tree->IsValidItem(h) || !model.Live(h)))
                m_deadNames.push_back(std::to_string((int)pHeader->code));
        }
    }

    // The model against the tree: rows and selection after every step, every
    // item's state now and then, the hierarchy with its labels more seldom.
    // Plain comparisons in the loops, one assertion on what they found.
    void CheckTree(int step)
    {
        ASSERT_TRUE(m_deadNames.empty()) << "notification " << m_deadNames[0] << " named a dead item";
        const std::vector<HTREEITEM> rows = model.Rows();
        ASSERT_EQ((int)rows.size(), fx.tree->GetItemCount());
        size_t wrongRow = 0;
        while (wrongRow < rows.size() && rows[wrongRow] == ItemAt((int)wrongRow))
            ++wrongRow;
        ASSERT_EQ(rows.size(), wrongRow) << "the rows differ from row " << wrongRow;
        // The selection: rows in order, drawn selected exactly when selected.
        const CArray<int, int>& selection = fx.tree->GetSelectedRows();
        ASSERT_LE(selection.GetSize(), 1); // a single-selection tree
        std::vector<bool> selected(rows.size(), false);
        for (INT_PTR i = 0; i < selection.GetSize(); ++i) {
            ASSERT_TRUE(selection[i] >= 0 && selection[i] < (int)rows.size());
            selected[(size_t)selection[i]] = true;
        }
        while (wrongRow > 0 && ((fx.tree->ItemOfRow((int)wrongRow - 1)->m_item.state & TVIS_SELECTED) != 0) ==
                                   selected[wrongRow - 1])
            --wrongRow;
        ASSERT_EQ(0u, wrongRow) << "row " << wrongRow - 1 << " is drawn otherwise than selected";
        const int focus = fx.tree->GetFocusItem();
        ASSERT_TRUE(focus >= -1 && focus < (int)rows.size());
        if (step % 10 == 0)
            CheckItems();
        if (step % 100 == 0)
            CheckHierarchy(TVI_ROOT);
    }

    // Every item's expansion and value; no item without a row is selected.
    void CheckItems()
    {
        ASSERT_EQ(model.Count(), fx.tree->GetCount());
        size_t nSelectedItems = 0;
        HTREEITEM hWrong = nullptr;
        HTREEITEM hWrongValue = nullptr;
        for (size_t i = 0; i < model.Count() && hWrong == nullptr && hWrongValue == nullptr; ++i) {
            HTREEITEM h = model.At(i);
            const UINT state = fx.tree->GetItemState(h, TVIS_SELECTED | TVIS_EXPANDED);
            if (model[h].expanded != ((state & TVIS_EXPANDED) != 0))
                hWrong = h;
            if (fx.tree->GetItemData(h) != (DWORD_PTR)model[h].data)
                hWrongValue = h;
            if ((state & TVIS_SELECTED) != 0)
                ++nSelectedItems;
        }
        ASSERT_EQ(nullptr, hWrong) << model[hWrong].label << " expanded " << !model[hWrong].expanded;
        ASSERT_EQ(nullptr, hWrongValue) << model[hWrongValue].label << " lost its value";
        ASSERT_EQ((size_t)fx.tree->GetSelectedRows().GetSize(), nSelectedItems);
    }

    void CheckHierarchy(HTREEITEM hParent)
    {
        std::vector<HTREEITEM> children;
        for (HTREEITEM h = fx.tree->GetChildItem(hParent); h != nullptr; h = fx.tree->GetNextSiblingItem(h))
            children.push_back(h);
        ASSERT_EQ(model[hParent].children, children);
        for (HTREEITEM h : children) {
            ASSERT_EQ(model[h].label, fx.Label(h));
            CheckHierarchy(h);
            if (HasFatalFailure())
                return;
        }
    }

    HTREEITEM Insert(HTREEITEM hParent, bool bExpanded)
    {
        const std::string label = NewLabel();
        size_t index = 0;
        HTREEITEM hAfter = TVI_LAST;
        const size_t nSiblings = model[hParent].children.size();
        switch (Pick(4)) {
        case 0:
            hAfter = TVI_FIRST;
            break;
        case 1:
            hAfter = TVI_SORT;
            index = model.SortedPlace(hParent, label);
            break;
        case 2:
            if (nSiblings > 0) {
                index = Pick(nSiblings);
                hAfter = model[hParent].children[index++];
                break;
            }
            index = nSiblings;
            break;
        default:
            index = nSiblings;
            break;
        }
        HTREEITEM h = fx.tree->InsertItem(TVIF_TEXT | TVIF_STATE, label.c_str(), 0, 0, bExpanded ? TVIS_EXPANDED : 0,
                                          TVIS_EXPANDED, 0, hParent, hAfter);
        EXPECT_NE(nullptr, h);
        if (h != nullptr)
            model.Add(h, hParent, index, label, bExpanded);
        return h;
    }

    void Delete()
    {
        HTREEITEM h = AnyItem();
        const std::vector<HTREEITEM> subtree = model.Subtree(h);
        ASSERT_TRUE(fx.tree->DeleteItem(h));
        ASSERT_EQ(subtree.size(), fx.parent.Of(TVN_DELETEITEMA).size());
        model.Remove(h);
        m_stale.insert(m_stale.end(), subtree.begin(), subtree.end());
    }

    // The program keeps the handles; the tree starts again from nothing.
    void DeleteAll()
    {
        for (size_t i = 0; i < model.Count(); ++i)
            m_stale.push_back(model.At(i));
        const size_t nItems = model.Count();
        ASSERT_TRUE(fx.tree->DeleteAllItems());
        ASSERT_EQ(nItems, fx.parent.Of(TVN_DELETEITEMA).size());
        model = TreeModel();
        CheckTree(0);
        Build(kItems / 4);
    }

    // A handle of an item deleted before, which the memory of a later item
    // or root may hold: refused, and nothing changes.
    void UseStaleHandle()
    {
        if (m_stale.empty())
            return;
        HTREEITEM h = m_stale[Pick(m_stale.size())];
        switch (Pick(5)) {
        case 0:
            EXPECT_FALSE(fx.tree->DeleteItem(h));
            break;
        case 1:
            EXPECT_FALSE(fx.tree->SortChildren(h, TRUE));
            break;
        case 2:
            EXPECT_FALSE(fx.tree->SetItemText(h, 0, NewLabel().c_str()));
            break;
        case 3:
            EXPECT_FALSE(fx.tree->Expand(h, TVE_TOGGLE, TRUE, TRUE));
            break;
        default:
            EXPECT_EQ(nullptr, fx.tree->InsertItem(NewLabel().c_str(), h, TVI_SORT));
            break;
        }
        EXPECT_TRUE(fx.parent.notes.empty());
    }

    // When a collapse takes the whole selection, it moves to the item and the
    // owner is told.
    bool SelectionMovesOnCollapse(HTREEITEM h)
    {
        if (!model[h].expanded || model[h].children.empty() || Row(h) < 0 ||
            fx.tree->GetItemState(h, TVIS_SELECTED) != 0)
            return false;
        const std::vector<HTREEITEM> selected = SelectedItems();
        return !selected.empty() && std::all_of(selected.begin(), selected.end(), [&](HTREEITEM s) {
            return model.IsAncestorOrSelf(h, s);
        });
    }
    void CheckSelectionMovedTo(HTREEITEM h)
    {
        EXPECT_EQ(h, fx.tree->GetSelectedItem());
        EXPECT_NE(0u, fx.tree->GetItemState(h, TVIS_SELECTED));
        const std::vector<treetest::Note> changed = fx.parent.Of(TVN_SELCHANGEDA);
        ASSERT_FALSE(changed.empty());
        EXPECT_EQ(h, changed.back().hNew);
    }
    void Toggled(HTREEITEM h, bool bSelectionMoves)
    {
        if (model[h].children.empty())
            return;
        model[h].expanded = !model[h].expanded;
        // An item that opens is scrolled into view with its children, and the
        // way to them is opened.
        if (model[h].expanded)
            model.ExpandAncestors(h);
        if (bSelectionMoves)
            CheckSelectionMovedTo(h);
    }

    void Toggle()
    {
        // Mostly what is shown, as a user would; now and then any item, as a
        // program would, which opens the way to it.
        HTREEITEM h = fx.tree->GetItemCount() > 0 && Chance(50) ? ItemAt((int)Pick((size_t)fx.tree->GetItemCount()))
                                                                : AnyItem();
        const bool bMoves = SelectionMovesOnCollapse(h);
        ASSERT_TRUE(fx.tree->Expand(h, TVE_TOGGLE));
        Toggled(h, bMoves);
    }

    void CollapseAll()
    {
        const std::vector<HTREEITEM>& top = model[TVI_ROOT].children;
        HTREEITEM h = top[Pick(top.size())];
        const bool bDone = model[h].expanded && !model[h].children.empty();
        ASSERT_EQ(bDone, !!fx.tree->CollapseAll(h));
        if (bDone)
            CollapseInModel(h);
    }
    // An expanded item closes its expanded children first, then itself.
    void CollapseInModel(HTREEITEM h)
    {
        if (!model[h].expanded || model[h].children.empty())
            return;
        for (HTREEITEM child : model[h].children)
            CollapseInModel(child);
        model[h].expanded = false;
    }

    void Move()
    {
        HTREEITEM h = AnyItem();
        HTREEITEM hParent = Chance(20) ? TVI_ROOT : AnyParent();
        if (model.IsAncestorOrSelf(h, hParent)) {
            ASSERT_FALSE(fx.tree->MoveItem(h, hParent));
            return;
        }
        std::vector<HTREEITEM> others = model[hParent].children;
        others.erase(std::remove(others.begin(), others.end(), h), others.end());
        if (!others.empty() && Chance(10)) {
            // After an item that is not one of the new parent's other
            // children: refused, and the item stays as it was, with the
            // selection.
            HTREEITEM hNowhere = AnyItem();
            if (std::find(others.begin(), others.end(), hNowhere) != others.end())
                hNowhere = h;
            const std::vector<HTREEITEM> selected = SelectedItems();
            HTREEITEM hCaret = fx.tree->GetSelectedItem();
            ASSERT_FALSE(fx.tree->MoveItem(h, hParent, TRUE, hNowhere));
            EXPECT_EQ(selected, SelectedItems());
            EXPECT_EQ(hCaret, fx.tree->GetSelectedItem());
            return;
        }
        size_t index = others.size();
        HTREEITEM hAfter = TVI_LAST;
        if (Chance(30)) {
            index = 0;
            hAfter = TVI_FIRST;
        } else if (!others.empty() && Chance(50)) {
            index = Pick(others.size());
            hAfter = others[index++];
        }
        MoveTo(h, hParent, index, hAfter);
    }

    // Through the tree and the model alike. An expanded item without
    // children that ends with a row comes back collapsed, and so does a
    // shown old parent left without children: the move opens them again
    // only where there is something to open.
    void MoveTo(HTREEITEM h, HTREEITEM hParent, size_t index, HTREEITEM hAfter)
    {
        const HTREEITEM hOldParent = model[h].hParent;
        const bool bOldParentShown = hOldParent != TVI_ROOT && model.Displayed(hOldParent);
        ASSERT_TRUE(fx.tree->MoveItem(h, hParent, TRUE, hAfter));
        model.Move(h, hParent, index);
        if (bOldParentShown && model[hOldParent].children.empty())
            model[hOldParent].expanded = false;
        if (model[h].children.empty() && model.Displayed(h))
            model[h].expanded = false;
    }

    void Sort()
    {
        HTREEITEM h = Chance(20) ? TVI_ROOT : AnyItem();
        const bool bRecurse = Chance(30);
        ASSERT_TRUE(fx.tree->SortChildren(h, bRecurse));
        model.Sort(h, bRecurse);
    }

    void Hide()
    {
        HTREEITEM h = AnyItem();
        KRXListExState request = {};
        request.mask = KRXLV_EXSTATE_APPLY;
        request.stateMask = KRX_TREE_FLAG_HIDDEN;
        request.state = model[h].hidden ? 0 : KRX_TREE_FLAG_HIDDEN;
        ASSERT_TRUE(fx.tree->SetItemFlags(h, &request));
        model[h].hidden = !model[h].hidden;
    }

    // A program that treats the tree's rows as list items gives them values:
    // each is its item's, through either interface.
    void WriteRowValue()
    {
        if (fx.tree->GetItemCount() == 0)
            return;
        const int row = (int)Pick((size_t)fx.tree->GetItemCount());
        HTREEITEM h = ItemAt(row);
        const LPARAM value = (LPARAM)(1 + Pick(1000000));
        LVITEMA item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        item.lParam = value;
        switch (Pick(3)) {
        case 0:
            ASSERT_TRUE(fx.tree->SetItemData(row, value));
            break;
        case 1:
            ASSERT_TRUE(fx.tree->SetItem(&item, TRUE));
            break;
        default:
            ASSERT_TRUE(fx.tree->SetItem(row, 0, LVIF_PARAM, nullptr, 0, 0, 0, value));
            break;
        }
        model[h].data = value;
        EXPECT_EQ(h, ItemAt(row));
        EXPECT_EQ((DWORD_PTR)value, fx.tree->GetItemData(h));
        EXPECT_EQ(value, fx.tree->GetItemData(row));
    }

    void SelectByCall()
    {
        HTREEITEM h = AnyItem();
        bool bHidden = false;
        for (HTREEITEM p = h; p != TVI_ROOT; p = model[p].hParent)
            bHidden = bHidden || model[p].hidden;
        model.ExpandAncestors(h); // the way to it is opened
        ASSERT_EQ(!bHidden, !!fx.tree->SelectItem(h));
        if (!bHidden) {
            EXPECT_EQ(h, fx.tree->GetSelectedItem());
            EXPECT_NE(0u, fx.tree->GetItemState(h, TVIS_SELECTED));
        }
    }

    void Key()
    {
        static const UINT kKeys[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_LEFT, VK_RIGHT};
        const UINT vk = kKeys[Pick(6)];
        const std::vector<HTREEITEM> rows = model.Rows();
        const int focus = fx.tree->GetFocusItem();
        HTREEITEM hFocus = focus >= 0 ? ItemAt(focus) : nullptr;
        HTREEITEM hExpected = nullptr;
        bool bSelectionMoves = false;
        switch (vk) {
        case VK_UP:
            hExpected = focus > 0 ? rows[(size_t)focus - 1] : hFocus;
            break;
        case VK_DOWN:
            hExpected = focus < (int)rows.size() - 1 ? rows[(size_t)focus + 1] : hFocus;
            break;
        case VK_HOME:
            hExpected = rows.empty() ? nullptr : rows.front();
            break;
        case VK_END:
            hExpected = rows.empty() ? nullptr : rows.back();
            break;
        case VK_LEFT:
            hExpected = hFocus;
            if (hFocus != nullptr && model[hFocus].expanded && !model[hFocus].children.empty()) {
                bSelectionMoves = SelectionMovesOnCollapse(hFocus);
                model[hFocus].expanded = false;
            } else if (hFocus != nullptr && model[hFocus].hParent != TVI_ROOT) {
                hExpected = model[hFocus].hParent;
            }
            break;
        default: // VK_RIGHT
            hExpected = hFocus;
            if (hFocus != nullptr && model[hFocus].expanded && !model[hFocus].children.empty()) {
                for (HTREEITEM child : model[hFocus].children) {
                    if (!model[child].hidden) {
                        hExpected = child;
                        break;
                    }
                }
            } else if (hFocus != nullptr && !model[hFocus].children.empty()) {
                model[hFocus].expanded = true;
            }
            break;
        }
        const bool bMovesFocus = hExpected != hFocus || vk == VK_HOME || vk == VK_END;
        fx.tree->SendMessage(WM_KEYDOWN, vk, 1);
        fx.tree->SendMessage(WM_KEYUP, vk, 0xC0000001);
        ASSERT_EQ(hExpected, fx.tree->GetSelectedItem()) << "key " << vk;
        if (bMovesFocus) {
            EXPECT_NE(0u, fx.tree->GetItemState(hExpected, TVIS_SELECTED)) << "key " << vk;
        }
        if (bSelectionMoves)
            CheckSelectionMovedTo(hFocus);
    }

    void Click(const CPoint& point)
    {
        fx.tree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        fx.tree->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    void ClickLabel()
    {
        const int row = VisibleRow();
        if (row < 0)
            return;
        HTREEITEM h = ItemAt(row);
        CRect label;
        ASSERT_TRUE(fx.tree->GetSubItemRect(row, 0, &label, LVIR_LABEL));
        CRect client;
        fx.tree->GetClientRect(&client);
        const CPoint point(std::min<int>(label.left + 3, client.right - 1), label.CenterPoint().y);
        UINT flags = 0;
        ASSERT_EQ(h, fx.tree->HitTest(point.x, point.y, &flags));
        if ((flags & TVHT_ONITEMLABEL) == 0)
            return; // the label starts beyond the view
        Click(point);
        ASSERT_EQ(h, fx.tree->GetSelectedItem());
        EXPECT_NE(0u, fx.tree->GetItemState(h, TVIS_SELECTED));
    }

    void ClickButton()
    {
        const int row = VisibleRow();
        if (row < 0 || model[ItemAt(row)].children.empty())
            return;
        HTREEITEM h = ItemAt(row);
        CRect rowRect;
        ASSERT_TRUE(fx.tree->GetSubItemRect(row, 0, &rowRect, LVIR_BOUNDS));
        CRect button;
        ASSERT_TRUE(fx.tree->GetButtonRect(&button, row, rowRect));
        UINT flags = 0;
        ASSERT_EQ(h, fx.tree->HitTest(button.CenterPoint().x, button.CenterPoint().y, &flags));
        ASSERT_NE(0u, flags & TVHT_ONITEMBUTTON);
        const bool bMoves = SelectionMovesOnCollapse(h);
        Click(button.CenterPoint());
        Toggled(h, bMoves);
    }

    // Something a program does while its user types a label.
    void ChangeRowsAround(HTREEITEM hEdited)
    {
        switch (Pick(4)) {
        case 0:
            Insert(AnyParent(), Chance(50));
            break;
        case 1: {
            HTREEITEM h = AnyItem();
            if (!model.IsAncestorOrSelf(h, hEdited)) {
                ASSERT_TRUE(fx.tree->Expand(h, TVE_TOGGLE));
                Toggled(h, false);
            }
            break;
        }
        case 2:
            Sort();
            break;
        default: {
            HTREEITEM h = AnyItem();
            HTREEITEM hParent = AnyParent();
            if (!model.IsAncestorOrSelf(h, hEdited) && !model.IsAncestorOrSelf(h, hParent))
                MoveTo(h, hParent, 0, TVI_FIRST);
            break;
        }
        }
    }

    void EditLabel()
    {
        const int row = VisibleRow();
        if (row < 0)
            return;
        HTREEITEM h = ItemAt(row);
        const std::string old = model[h].label;
        CEdit* pEdit = fx.tree->EditLabel(h);
        ASSERT_NE(nullptr, pEdit);
        ASSERT_NE(nullptr, pEdit->GetSafeHwnd());
        const std::string typed = NewLabel();
        for (char c : typed)
            pEdit->SendMessage(WM_CHAR, (WPARAM)(unsigned char)c, 1);
        model[h].label = typed;
        ChangeRowsAround(h);
        if (HasFatalFailure())
            return;
        ASSERT_NE(nullptr, fx.tree->GetEditControl()->GetSafeHwnd()) << "the edit ended early";
        fx.parent.Clear();
        const bool bCommit = Chance(60);
        pEdit->SendMessage(WM_KEYDOWN, bCommit ? VK_RETURN : VK_ESCAPE, 1);
        ASSERT_EQ(nullptr, fx.tree->GetEditControl()->GetSafeHwnd());
        if (!bCommit)
            model[h].label = old;
        ASSERT_EQ(model[h].label, fx.Label(h));
        const std::vector<treetest::Note> ended = fx.parent.Of(TVN_ENDLABELEDITA);
        ASSERT_EQ(1u, ended.size());
        EXPECT_EQ(h, ended[0].hNew);
        const std::vector<treetest::Note> told = fx.parent.Of(0);
        ASSERT_EQ(bCommit ? 1u : 0u, told.size());
        if (bCommit) {
            EXPECT_EQ((LPARAM)h, told[0].lParam);
        }
        // Nor did the item that now has the row the edit began on.
        if (row < fx.tree->GetItemCount()) {
            ASSERT_EQ(model[ItemAt(row)].label, fx.Label(ItemAt(row)));
        }
    }

    void Build(size_t nItems = kItems)
    {
        while (model.Count() < nItems) {
            Insert(AnyParent(), Chance(25));
            if (HasFailure())
                return;
        }
    }

    struct Operation {
        int weight; // the weights add up to 100
        const char* name;
        void (TreeRandomTest::*run)();
    };

    // The next step, drawn by its weight; an empty tree only grows.
    const Operation& NextOperation()
    {
        static const Operation kOperations[] = {
            {18, "insert", &TreeRandomTest::InsertAnywhere},
            {7, "delete", &TreeRandomTest::Delete},
            {1, "delete all", &TreeRandomTest::DeleteAll},
            {3, "stale handle", &TreeRandomTest::UseStaleHandle},
            {10, "toggle", &TreeRandomTest::Toggle},
            {2, "collapse all", &TreeRandomTest::CollapseAll},
            {10, "move", &TreeRandomTest::Move},
            {4, "sort", &TreeRandomTest::Sort},
            {3, "hide", &TreeRandomTest::Hide},
            {5, "select", &TreeRandomTest::SelectByCall},
            {12, "key", &TreeRandomTest::Key},
            {2, "row value", &TreeRandomTest::WriteRowValue},
            {9, "click label", &TreeRandomTest::ClickLabel},
            {6, "click button", &TreeRandomTest::ClickButton},
            {8, "edit label", &TreeRandomTest::EditLabel},
        };
        int n = (int)Pick(100);
        size_t i = 0;
        while (n >= kOperations[i].weight)
            n -= kOperations[i++].weight;
        return model.Count() == 0 ? kOperations[0] : kOperations[i];
    }

    void InsertAnywhere() { Insert(Chance(90) ? AnyParent() : TVI_ROOT, Chance(40)); }

    TreeModel model;
    TreeFixture fx;

private:
    std::mt19937 m_rng{20240517u};
    int m_serial = 0;
    std::vector<std::string> m_deadNames;
    // Handles of deleted items, kept as a program may keep them.
    std::vector<HTREEITEM> m_stale;
};

TEST_F(TreeRandomTest, MixedOperationsKeepTheTreeAsItsModelSays)
{
    Build();
    ASSERT_FALSE(HasFailure());
    CheckTree(0);
    for (int step = 1; step <= kSteps && !HasFailure(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const Operation& operation = NextOperation();
        SCOPED_TRACE(operation.name);
        fx.parent.Clear();
        (this->*operation.run)();
        if (!HasFailure())
            CheckTree(step);
    }
}

} // namespace
