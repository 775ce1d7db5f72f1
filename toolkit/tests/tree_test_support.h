#pragma once
// A parent window that records what a tree view tells it, and a tree view
// made inside it, for the tree tests.
#include "KRXTreeView.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace treetest {

// One notification or registered message the parent received.
struct Note {
    UINT code;         // WM_NOTIFY code, or 0 for the registered message
    UINT action;       // NMTREEVIEWA action
    HTREEITEM hOld;
    HTREEITEM hNew;    // also the item of a display-information record
    UINT newState;
    UINT mask;         // the item mask of a display-information record
    LPARAM lParam;     // the item's lParam; the registered message's lParam
    WPARAM wParam;
    bool hasText;
    std::string text;
    WORD key;
};

class TreeParent : public CWnd {
public:
    TreeParent();
    ~TreeParent() override;

    std::vector<Note> notes;
    // Answers by notification code; 0 when absent.
    std::map<UINT, LRESULT> answers;
    // Called for each notification before it is answered (may change the
    // record, as an owner filling display information does).
    std::function<void(NMHDR*)> onNotify;

    std::vector<Note> Of(UINT code) const;
    std::vector<UINT> Codes() const;
    void Clear() { notes.clear(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

constexpr UINT kTreeID = 77;

// A test name made of a case's name: letters and digits kept, every other
// character an underscore.
std::string TestNameOf(const char* pszName);

// A tree view in a parent; the view deletes itself when its window goes.
class TreeFixture {
public:
    explicit TreeFixture(DWORD dwTreeStyle = 0, DWORD dwExStyle = 0, CRect rect = CRect(0, 0, 300, 200));
    ~TreeFixture();

    TreeParent parent;
    KRXTreeView* tree;

    // Names of the rows' items, in row order, joined by spaces.
    std::string Rows();
    std::string Label(HTREEITEM hItem);
};

} // namespace treetest
