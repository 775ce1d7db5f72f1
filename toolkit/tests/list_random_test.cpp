// The list under thousands of seeded, mixed operations: rows inserted and
// deleted, selection by keys and clicks with and without Shift and Ctrl,
// columns moved, cells set and edited, scrolling. After every step the list
// is compared with a small model of what it must hold: the rows and their
// cells under the right headings, the selection, focus and anchor. Every
// notification the parent receives must name a live row.
#include "list_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

using namespace listtest;

namespace {

const int kRows = 1000;
const int kSteps = 1500;
// A fixed seed repeats the same operations on each run with the same library, so the step named in
// a failure can be reached again.
const unsigned kSeed = 20240515;

// What the list must hold.
struct Model {
    // Cells are keyed by heading rather than by position, so moving a column changes the headings
    // vector and leaves the rows alone.
    struct Row {
        int id;
        std::string label;
        // By heading; none: the parent supplies the text.
        std::map<std::string, std::optional<std::string>> cells;
    };
    std::vector<Row> rows;
    std::vector<std::string> headings;
    // Selection, focus and anchor are row indexes, not ids, so Insert and Delete must renumber
    // them. -1 stands for no focus or no anchor.
    std::set<int> selected;
    int focus = -1;
    int anchor = -1;
    std::set<int> liveIds;

    int Count() const { return (int)rows.size(); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    bool IsSelected(int i) const { return selected.count(i) != 0; }

    // The body's SetFocusItem: the new focus is selected or not, and
    // becomes the anchor.
    void SetFocusItem(int i, bool select)
    {
        focus = i;
        if (select)
            selected.insert(i);
        else
            selected.erase(i);
        anchor = i;
    }

    // Puts the row before index, or at the end if index is too large, and moves later indexes up
    // by one. Inserting at 3 turns a selection of {2, 5} into {2, 6}, and a focus on row 3 becomes
    // 4. A focus of -1 is not shifted, and row 0 then takes the focus and the anchor, unselected.
    void Insert(int index, Row row)
    {
        index = std::min(index, Count());
        liveIds.insert(row.id);
        rows.insert(rows.begin() + index, std::move(row));
        const auto shift = [index](int& r) {
            if (r >= index)
                ++r;
        };
        shift(focus);
        shift(anchor);
        // The elements of a std::set cannot be changed in place, so the renumbered selection is
        // built in a second set.
        std::set<int> moved;
        for (int i : selected)
            moved.insert(i >= index ? i + 1 : i);
        selected = moved;
        if (focus == -1)
            SetFocusItem(0, false);
    }

    // Removes up to count rows from first, which must be a valid row; a count that runs past the
    // end is cut. Of 100 rows, deleting 4 at 98 removes 2.
    void Delete(int first, int count)
    {
        count = std::min(count, Count() - first);
        const int last = first + count - 1;
        // The ids are read from the rows, so they must go before the rows are erased.
        for (int i = first; i <= last; ++i)
            liveIds.erase(rows[i].id);
        rows.erase(rows.begin() + first, rows.begin() + last + 1);
        // Runs after the erase, because Count() must already be the new count. With 10 rows and
        // rows 4 to 6 deleted, 8 becomes 5, 5 becomes 3, and 4 stays 4 and names the old row 7.
        // With rows 8 and 9 deleted, 8 is past the new end and becomes 7. Deleting every row
        // leaves -1.
        const auto adjust = [&](int& r) {
            if (r != -1 && (r > first || r >= Count()))
                r = r > last ? r - count : first - 1;
        };
        adjust(focus);
        adjust(anchor);
        std::set<int> kept;
        for (int i : selected) {
            if (i > last)
                kept.insert(i - count);
            else if (i < first)
                kept.insert(i);
        }
        selected = kept;
        // A deletion that leaves nothing selected selects the focused row and moves the anchor
        // there, even if nothing was selected before it.
        if (selected.empty() && Valid(focus))
            SetFocusItem(focus, true);
    }

    // Selection from a key (not by mouse) towards row t.
    void KeySelect(int t, bool shift, bool ctrl)
    {
        // PressKey passes -1 when the key has nowhere to go, such as Up on row 0; nothing changes
        // then.
        if (!Valid(t))
            return;
        if (shift) {
            // Without an anchor, Shift works just when the target already has the focus;
            // SelectFromAnchor then selects from row 0.
            if (anchor == -1 && t != focus)
                return;
            SelectFromAnchor(t);
        } else if (ctrl) {
            // Ctrl moves the focus and leaves selection and anchor alone. When the target already
            // has the focus, as with Space, the row is toggled and becomes the anchor. The
            // comparison must come before focus is overwritten.
            const bool wasFocus = t == focus;
            focus = t;
            if (wasFocus)
                SetFocusItem(t, !IsSelected(t));
        } else {
            SelectOnly(t);
        }
    }

    // A click on row t's label.
    void Click(int t, bool shift, bool ctrl)
    {
        if (shift) {
            // Stricter than the key rule: a Shift click does nothing without an anchor, and
            // nothing on the row that already has the focus.
            if (anchor == -1 || t == focus)
                return;
            SelectFromAnchor(t);
        } else if (ctrl) {
            // Unlike a Ctrl key, a Ctrl click toggles the row and moves the anchor at once,
            // whether or not the row had the focus.
            SetFocusItem(t, !IsSelected(t));
        } else {
            SelectOnly(t);
        }
    }

    // Shift: the rows from the anchor (from row 0 without one) to t, t
    // focused, the anchor kept.
    void SelectFromAnchor(int t)
    {
        // Anchor 5 and target 2 select rows 2 to 5. Anchor -1 and target 3 select rows 0 to 3,
        // since the lower end is raised to 0.
        selected.clear();
        for (int i = std::max(std::min(anchor, t), 0); i <= std::max(anchor, t); ++i)
            selected.insert(i);
        focus = t;
    }

    // No modifier: t alone, unless it already is the one focused selection.
    void SelectOnly(int t)
    {
        // The early return also skips SetFocusItem, so the anchor stays where it is.
        if (IsSelected(t) && t == focus && selected.size() == 1)
            return;
        selected.clear();
        SetFocusItem(t, true);
    }

    // The body's MoveColumn rule; false when refused.
    bool MoveColumn(int from, int to)
    {
        // Column 0 can be neither moved nor displaced, and a target past the end means the last
        // position. With four columns A B C D, moving 1 to 3 puts B before D and gives A C B D;
        // moving 1 to 4 is clamped and gives A C D B; moving 3 to 1 gives A D B C.
        const int n = (int)headings.size();
        if (from <= 0 || to <= 0 || from >= n)
            return false;
        bool clamped = false;
        if (to >= n) {
            to = n - 1;
            clamped = true;
        }
        const std::string moved = headings[from];
        headings.erase(headings.begin() + from);
        // Erasing the column moved those to its right down by one, so a target to the right drops
        // by one too. A clamped target keeps its value, which is now the end of the shortened
        // vector.
        const int position = from < to && !clamped ? to - 1 : to;
        headings.insert(headings.begin() + position, moved);
        return true;
    }
};

// The text the parent supplies for a cell.
std::string ParentText(LPARAM id, const std::string& heading)
{
    // Id 17 under Size gives "p17:Size", so a text that lands in the wrong row or column does not
    // match.
    return "p" + std::to_string(id) + ":" + heading;
}

class ListRandom : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateReport(list, parent, 420, 230, LVS_NOLABELWRAP);
        for (const char* heading : {"Name", "Size", "Type", "Date"}) {
            list.AddColumn(heading, LVCFMT_LEFT, heading == std::string("Name") ? 120 : 90);
            model.headings.emplace_back(heading);
        }
        // Must be in place before the rows go in, because an insertion can ask the parent for
        // texts. The headings must be known by then as well, since InsertRow reads them.
        parent.answer = [this](NMHDR* pHeader) { return Answer(pHeader); };
        list.SetAutoRedraw(FALSE);
        for (int i = 0; i < kRows; ++i)
            InsertRow(i);
        list.SetAutoRedraw(TRUE);
        list.UpdateScrollBars();
    }

    // Checks what the notification names and answers as a parent does.
    LRESULT Answer(NMHDR* pHeader)
    {
        const UINT code = pHeader->code;
        if (code == (UINT)LVN_DELETEITEM) {
            // Told before the row goes: the model still holds it.
            const int nItem = reinterpret_cast<NMLISTVIEW*>(pHeader)->iItem;
            // Ids count up from 0, so -1 for a row the model lacks cannot be live and fails the
            // check.
            CheckLive(nItem, model.Valid(nItem) ? model.rows[nItem].id : -1, "LVN_DELETEITEM");
            return 0;
        }
        if (code != (UINT)LVN_GETDISPINFOA && code != (UINT)LVN_BEGINLABELEDITA && code != (UINT)LVN_ENDLABELEDITA)
            return 0;
        NMLVDISPINFOA* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pHeader);
        CheckLive(pInfo->item.iItem, pInfo->item.lParam, "dispinfo");
        // EditCell sets acceptEdit before it starts the edit, and that choice is what the list
        // hears here.
        if (code == (UINT)LVN_ENDLABELEDITA)
            return acceptEdit ? 1 : 0;
        if (code == (UINT)LVN_GETDISPINFOA && (pInfo->item.mask & LVIF_TEXT) != 0 && pInfo->item.pszText != nullptr &&
            pInfo->item.pszText != LPSTR_TEXTCALLBACK && pInfo->item.cchTextMax > 0) {
            // Columns change position while sub-item numbers stay with them, so the heading is
            // found by its sub-item. The search uses the list's own columns, so it does not depend
            // on whether the model has moved its headings yet. "?" remains if no column matches.
            std::string heading = "?";
            for (int i = 0; i < list.GetColumnCount(); ++i) {
                if (list.GetColumnSubItem(i) == pInfo->item.iSubItem)
                    heading = std::string(list.GetColumnHeading(i));
            }
            lstrcpynA(pInfo->item.pszText, ParentText(pInfo->item.lParam, heading).c_str(), pInfo->item.cchTextMax);
        }
        return 0;
    }

    void CheckLive(int nItem, LPARAM id, const char* what)
    {
        // A live row lies in the list's range, carries the id the notification gave, and has an id
        // the model has not dropped.
        const bool live = nItem >= 0 && nItem < list.GetItemCount() && list.GetItemData(nItem) == id &&
                          model.liveIds.count((int)id) != 0;
        if (!live) {
            // ADD_FAILURE is not fatal, so HasFatalFailure would miss it; the test's loop stops on
            // this count instead.
            ++deadNotes;
            ADD_FAILURE() << what << " names row " << nItem << " (id " << id << ") at step " << step;
        }
    }

    // A row of a new id at the index, with cells of its own and the parent's.
    void InsertRow(int index)
    {
        Model::Row row;
        row.id = nextId++;
        row.label = "Row " + std::to_string(row.id);
        // Measuring the new row may ask the parent for its cells at once.
        model.liveIds.insert(row.id);
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = index;
        item.pszText = const_cast<LPSTR>(row.label.c_str());
        // The id travels as the item's parameter, which GetItemData and the notifications give
        // back.
        item.lParam = row.id;
        const int nIndex = list.InsertItem(&item);
        for (int sub = 1; sub < 4; ++sub) {
            const std::string& heading = model.headings[sub];
            // sub takes three consecutive values, so exactly one of the three cells gets a text of
            // its own: sub 3 for id 0, sub 2 for id 1, sub 1 for id 2. The other two are not set
            // on the list at all, and the parent is expected to supply them.
            if ((row.id + sub) % 3 == 0) {
                const std::string text = heading.substr(0, 1) + std::to_string(row.id);
                list.SetItemText(nIndex, list.GetColumnSubItem(sub), text.c_str());
                row.cells[heading] = text;
            } else {
                row.cells[heading] = std::nullopt;
            }
        }
        model.Insert(index, std::move(row));
    }

    std::string Text(int nItem, int nSubItem)
    {
        char buffer[128] = "";
        list.GetItemText(nItem, nSubItem, buffer, sizeof buffer);
        return buffer;
    }

    std::string Expected(int nRow, const std::string& heading)
    {
        const Model::Row& row = model.rows[nRow];
        if (heading == "Name")
            return row.label;
        // at() throws for an unknown heading; InsertRow gives each row an entry for the three
        // headings besides Name.
        const std::optional<std::string>& cell = row.cells.at(heading);
        return cell ? *cell : ParentText(row.id, heading);
    }

    void CheckRow(int nRow)
    {
        // Callers may pass neighbours outside the list, such as -1 or the row count; those are
        // skipped.
        if (!model.Valid(nRow))
            return;
        ASSERT_EQ(model.rows[nRow].id, (int)list.GetItemData(nRow)) << "row " << nRow << " step " << step;
        for (int i = 0; i < list.GetColumnCount(); ++i) {
            ASSERT_EQ(Expected(nRow, model.headings[i]), Text(nRow, list.GetColumnSubItem(i)))
                << "row " << nRow << " under " << model.headings[i] << " at step " << step << " (" << lastOp << ")";
        }
    }

    // Compares the whole state but just the given rows' cells, unless everyRow is set, since
    // reading all of them at each step would be slow. A failed ASSERT in CheckRow returns from
    // CheckRow alone, which is why the loops ask HasFatalFailure.
    void Check(const std::vector<int>& rows, bool everyRow)
    {
        ASSERT_EQ(model.Count(), list.GetItemCount()) << "step " << step << " (" << lastOp << ")";
        ASSERT_EQ(model.focus, list.GetFocusItem()) << "step " << step << " (" << lastOp << ")";
        ASSERT_EQ(model.anchor, list.AnchorItem()) << "step " << step << " (" << lastOp << ")";
        // An equal count and every modelled row selected together mean that no further row is
        // selected.
        ASSERT_EQ((int)model.selected.size(), list.GetSelectedCount()) << "step " << step << " (" << lastOp << ")";
        for (int i : model.selected)
            ASSERT_EQ((UINT)LVIS_SELECTED, list.GetItemState(i, LVIS_SELECTED)) << "row " << i << " step " << step;
        for (int i = 0; i < list.GetColumnCount(); ++i)
            ASSERT_EQ(model.headings[i], std::string(list.GetColumnHeading(i))) << "step " << step;
        const int nTop = list.GetTopIndex();
        ASSERT_GE(nTop, 0);
        // Making the last row visible may scroll one row past the last page.
        ASSERT_LE(nTop, std::max(model.Count() - list.GetCountPerPage() + 1, 0)) << "step " << step;
        if (everyRow) {
            for (int i = 0; i < model.Count() && !HasFatalFailure(); ++i)
                CheckRow(i);
        } else {
            for (int i : rows) {
                if (!HasFatalFailure())
                    CheckRow(i);
            }
        }
    }

    int Random(int nFrom, int nTo)
    {
        // Both ends are included, and nFrom must not exceed nTo.
        return std::uniform_int_distribution<int>(nFrom, nTo)(rng);
    }

    // One random operation; the rows it touched are worth checking.
    std::vector<int> Step()
    {
        const int nCount = model.Count();
        // Out of 100 draws, on average 12 insert, 10 delete, 30 press a key, 14 click, 3 move a
        // column, 8 set a cell, 5 edit one and 18 scroll. Below 50 rows each step inserts, so the
        // other operations have rows to work on.
        const int nOp = Random(0, 99);
        if (nOp < 12 || nCount < 50) {
            const int nIndex = Random(0, nCount);
            lastOp = "insert at " + std::to_string(nIndex);
            InsertRow(nIndex);
            return {nIndex - 1, nIndex, nIndex + 1};
        }
        if (nOp < 22) {
            const int nFirst = Random(0, nCount - 1);
            const int nHowMany = Random(1, 4);
            lastOp = "delete " + std::to_string(nHowMany) + " at " + std::to_string(nFirst);
            // The list goes first, because Answer looks up the rows of LVN_DELETEITEM in the
            // model.
            EXPECT_TRUE(list.DeleteItem(nFirst, nHowMany));
            model.Delete(nFirst, nHowMany);
            return {nFirst - 1, nFirst};
        }
        if (nOp < 52)
            return PressKey();
        if (nOp < 66)
            return ClickRow();
        if (nOp < 69) {
            // The ranges go past the four columns on purpose: 0 and 4 as the source are refused,
            // and 4 and 5 as the target are clamped.
            const int nFrom = Random(0, 4);
            const int nTo = Random(0, 5);
            lastOp = "move column " + std::to_string(nFrom) + " to " + std::to_string(nTo);
            EXPECT_EQ(model.MoveColumn(nFrom, nTo) ? TRUE : FALSE, list.MoveColumn(nFrom, nTo, TRUE));
            return {list.GetTopIndex(), Random(0, nCount - 1)};
        }
        if (nOp < 77)
            return SetCell();
        if (nOp < 82)
            return EditCell();
        Scroll();
        return {list.GetTopIndex()};
    }

    std::vector<int> PressKey()
    {
        static const UINT keys[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_SPACE};
        const UINT vk = keys[Random(0, 6)];
        const int nModifier = Random(0, 5);
        // Of six values two hold Shift, one holds Ctrl and three hold nothing.
        const bool shift = nModifier == 1 || nModifier == 2;
        const bool ctrl = nModifier == 3;
        lastOp = "key " + std::to_string(vk) + (shift ? " shift" : "") + (ctrl ? " ctrl" : "");
        // Focus and scroll bar are read before the key is sent, because the target follows from
        // the state the key finds.
        const int nFocus = model.focus;
        const bool bar = list.HasBar(SB_VERT) != FALSE;
        // Most keys come faster than the list repaints.
        if (Random(0, 9) == 0)
            Key(&list, vk, shift, ctrl);
        else
            KeyBeforePaint(&list, vk, shift, ctrl);
        int nTarget = -1;
        switch (vk) {
        case VK_UP:
            nTarget = nFocus > 0 ? nFocus - 1 : -1;
            break;
        case VK_DOWN:
            // A focus of -1 leads to row 0.
            nTarget = nFocus < model.Count() - 1 ? nFocus + 1 : -1;
            break;
        case VK_HOME:
            nTarget = 0;
            break;
        case VK_END:
            nTarget = model.Count() - 1;
            break;
        case VK_PRIOR:
            // The page keys select the row at the edge of the page they
            // scroll to; how far they scroll is the layout's business.
            nTarget = bar ? list.GetTopIndex() : 0;
            break;
        case VK_NEXT:
            nTarget = bar ? list.GetLastVisibleIndex(TRUE) : model.Count() - 1;
            break;
        default:
            nTarget = nFocus;
            break;
        }
        model.KeySelect(nTarget, shift, ctrl);
        return {nFocus, nTarget};
    }

    std::vector<int> ClickRow()
    {
        const int nTop = list.GetTopIndex();
        // The click needs a row that is on the page, and the last visible index is capped at the
        // last row there is.
        const int nLast = std::min(list.GetLastVisibleIndex(TRUE), model.Count() - 1);
        const int nRow = Random(nTop, nLast);
        const int nModifier = Random(0, 4);
        const UINT keys = nModifier == 1 ? MK_SHIFT : nModifier == 2 ? MK_CONTROL : 0;
        lastOp = "click " + std::to_string(nRow) + " keys " + std::to_string(keys);
        CRect label;
        EXPECT_TRUE(list.GetItemRect(nRow, &label, LVIR_LABEL));
        Click(&list, Centre(label), keys);
        model.Click(nRow, keys == MK_SHIFT, keys == MK_CONTROL);
        return {nRow};
    }

    std::vector<int> SetCell()
    {
        const int nRow = Random(0, model.Count() - 1);
        const int nColumn = Random(1, 3);
        // The column is picked by position; the model finds it by heading and the list by
        // sub-item, so both mean the same cell after a move.
        const std::string& heading = model.headings[nColumn];
        Model::Row& row = model.rows[nRow];
        if (Random(0, 3) == 0) {
            lastOp = "cell to the parent";
            list.SetItemText(nRow, list.GetColumnSubItem(nColumn), LPSTR_TEXTCALLBACK);
            row.cells[heading] = std::nullopt;
        } else {
            const std::string text = "set" + std::to_string(step);
            lastOp = "set cell " + text;
            list.SetItemText(nRow, list.GetColumnSubItem(nColumn), text.c_str());
            row.cells[heading] = text;
        }
        return {nRow};
    }

    std::vector<int> EditCell()
    {
        const int nTop = list.GetTopIndex();
        const int nLast = std::min(list.GetLastVisibleIndex(TRUE), model.Count() - 1);
        const int nRow = Random(nTop, nLast);
        const int nColumn = Random(0, 3);
        // Two edits in three would be accepted, and one in five is cancelled. The model changes
        // below just when the edit is both committed and accepted.
        acceptEdit = Random(0, 2) != 0;
        const bool cancel = Random(0, 4) == 0;
        const std::string text = "edit" + std::to_string(step);
        lastOp = "edit " + std::to_string(nRow) + "/" + std::to_string(nColumn) + (cancel ? " cancelled" : "") +
                 (acceptEdit ? "" : " refused");
        CEdit* pEdit = list.EditLabel(nRow, nColumn);
        EXPECT_NE(nullptr, pEdit);
        if (pEdit == nullptr)
            return {nRow};
        pEdit->SetWindowText(text.c_str());
        list.SendMessage(WM_COMMAND, MAKEWPARAM(KRXLIST_ID_EDIT, EN_UPDATE), (LPARAM)pEdit->m_hWnd);
        list.EndLabelEdit(cancel ? FALSE : TRUE);
        if (!cancel && acceptEdit) {
            Model::Row& row = model.rows[nRow];
            if (nColumn == 0)
                row.label = text;
            else
                row.cells[model.headings[nColumn]] = text;
        }
        return {nRow};
    }

    void Scroll()
    {
        // Scrolling has no counterpart in the model, so the next Check also shows that it left
        // focus, anchor and selection alone.
        const int nKind = Random(0, 3);
        if (nKind == 0) {
            // One wheel notch is 120. The cast through short and WORD keeps a negative delta
            // intact in the high word of wParam.
            const int nDelta = Random(-3, 3) * 120;
            lastOp = "wheel " + std::to_string(nDelta);
            list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)nDelta), 0);
        } else if (nKind == 1) {
            static const UINT codes[] = {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_TOP, SB_BOTTOM};
            const UINT code = codes[Random(0, 5)];
            lastOp = "scroll code " + std::to_string(code);
            list.SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        } else if (nKind == 2) {
            const int nTop = Random(0, model.Count() - 1);
            lastOp = "top " + std::to_string(nTop);
            list.SetTopIndex(nTop);
        } else {
            // Near the view: far rows are measured on the way, which only
            // costs time.
            const int nTop = list.GetTopIndex();
            const int nRow = Random(std::max(nTop - 40, 0), std::min(nTop + 40, model.Count() - 1));
            lastOp = "ensure visible " + std::to_string(nRow);
            list.EnsureVisible(nRow);
        }
        // Some input is handled before the list repaints, some after.
        if (Random(0, 5) == 0)
            Pump();
    }

    ListParent parent{440, 250};
    TestList list;
    Model model;
    std::mt19937 rng{kSeed};
    int nextId = 0;
    int step = 0;
    int deadNotes = 0;
    bool acceptEdit = true;
    std::string lastOp = "fill";
};

TEST_F(ListRandom, MixedOperationsKeepTheListEqualToItsModel)
{
    Check({}, true);
    // step is a member, so the checks and the texts made by SetCell and EditCell can use its
    // number.
    for (step = 1; step <= kSteps; ++step) {
        parent.notes.clear();
        const std::vector<int> touched = Step();
        std::vector<int> rows = touched;
        // The focus is taken after the operation, and one random row may show damage away from the
        // rows touched.
        rows.push_back(model.focus);
        rows.push_back(Random(0, std::max(model.Count() - 1, 0)));
        Check(rows, step % 500 == 0);
        if (HasFatalFailure() || deadNotes > 0)
            return;
    }
    Check({}, true);
}

} // namespace
