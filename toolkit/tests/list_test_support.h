#pragma once
// Windows and helpers shared by the list tests: a parent that records the
// list's notifications and answers them as a test asks, a list whose hooks
// are recorded, input as a user's hand produces it, and the pixels a list
// paints into a memory DC.
#include "KRXListCtrl.h"

#include "dib_canvas.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace listtest {

// One notification a parent received, with what its record held.
struct Note {
    UINT code;
    UINT_PTR idFrom;
    HWND hwndFrom;
    int item;
    int subItem;
    UINT mask;
    LPARAM param;
    // The text a label-edit record carried; hasText is false for a null text.
    bool hasText;
    std::string text;
    WORD key;
};

// A visible top-level window that records every WM_NOTIFY, the posted
// dialog keys (WM_NEXTDLGCTL, WM_COMMAND) and answers notifications through
// answer (0 when unset).
class ListParent : public CWnd {
public:
    explicit ListParent(int width = 400, int height = 300);
    ~ListParent() override;

    std::vector<Note> notes;
    std::vector<MSG> posted;
    std::function<LRESULT(NMHDR*)> answer;

    std::vector<Note> Of(UINT code) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The list control with its selection hooks recorded and a veto that a test
// can switch on.
class TestList : public KRXListCtrl {
public:
    struct Change {
        int item;
        int prevFocus;
        BOOL byMouse;
    };
    std::vector<Change> changing;
    std::vector<Change> changed;
    std::vector<CPoint> dragStarts;
    std::vector<CPoint> rightDragStarts;
    std::vector<std::pair<int, int>> labelsEdited;
    // (item, sub-item, callback mask) of each request whose text or image
    // stays the parent's.
    std::vector<std::vector<int>> dispInfoSet;
    BOOL veto = FALSE;
    int themeChanges = 0;
    // What QueryItemState answers, under the mask (a tree's TVIS_* bits).
    UINT itemState = 0;

    BOOL OnSelectionChanging(int nItem, int nPrevFocus, BOOL bByMouse) override;
    void OnSelectionChanged(int nItem, int nPrevFocus, BOOL bByMouse) override;
    void OnBeginDrag(int nFocus, int x, int y) override;
    void OnBeginRightDrag(int nFocus, int x, int y) override;
    void OnLabelEdited(int nItem, int nSubItem) override;
    void OnSetDispInfo(LVITEMA* pItem) override;
    LRESULT OnThemeChanged() override;
    UINT QueryItemState(int nItem, UINT nMask) override { return nItem >= 0 ? itemState & nMask : 0; }

    // Protected state a test reads.
    int PendingEditItem() const { return m_nPendingEditItem; }
    int EditedItem() const { return m_nEditItem; }
    int AnchorItem() const { return m_nAnchorItem; }
    int ScrollX() const { return m_ptScrollOrigin.x; }
    BOOL HasBar(int nBar) const { return HasOwnBar(nBar); }
    int HeaderHeight() const { return m_nHeaderHeight; }
    BOOL ItemDrag() const { return m_bItemDrag; }
    int ItemRowHeight(int nItem) const { return m_items[nItem]->m_nRowHeight; }
    UINT_PTR EditTimer() const { return m_nEditTimer; }
    // Fires the list's timer as its expiry would.
    void Tick(UINT_PTR nID) { SendMessage(WM_TIMER, nID, 0); }
};

// A font of a known height (Liberation Sans), so that rows have known heights.
CFont* RowFont(int height = 16);

// Report list 'style' as child 1 of the parent, filling width x height, with
// the row font and automatic redraw.
void CreateReport(TestList& list, ListParent& parent, int width, int height, DWORD style = 0, DWORD exStyle = 0);

// Stores the text of a cell, also one whose text the parent supplies (new
// cells of further columns are such cells).
void SetCellText(KRXListBaseC& list, int item, int subItem, const char* text);

// Appends rows "Item 0", "Item 1", ...
void AddRows(KRXListBaseC& list, int count, const char* prefix = "Item ");

// Input as a user's hand makes it.
void Press(CWnd* pWnd, CPoint point, UINT keys = 0);
void Release(CWnd* pWnd, CPoint point, UINT keys = 0);
void Click(CWnd* pWnd, CPoint point, UINT keys = 0);
void RightClick(CWnd* pWnd, CPoint point);
void MoveTo(CWnd* pWnd, CPoint point, UINT keys = 0);
// Key down and up with the Shift and Ctrl keys held as asked (the list reads
// them from the keyboard state).
void Key(CWnd* pWnd, UINT vk, bool shift = false, bool ctrl = false);
// The same, handled before the window repaints.
void KeyBeforePaint(CWnd* pWnd, UINT vk, bool shift = false, bool ctrl = false);
void Char(CWnd* pWnd, char ch);

// Paints the list into a memory DC of its client size.
std::unique_ptr<DibCanvas> Paint(KRXListBaseC& list);

// The centre of a rectangle.
CPoint Centre(const RECT& rect);

// Handles what is queued.
void Pump();

// The indexes of the selected rows, ascending.
std::vector<int> Selected(KRXListBaseC& list);

// True while the list has the keyboard focus of this thread.
bool Focused(CWnd& wnd);

} // namespace listtest
