#pragma once
// The tree body's item record: one per item, holding the item handle
// (HTREEITEM) the tree body hands out for it.

#include "KRXTreeNode.h"

#include <commctrl.h>

// An image index that means no image; neither of the platform's callback or
// none values, which items may carry as well.
#define KRX_TREE_NO_IMAGE (-12)

// The tree body's own item flags, inherited by the subtree.
#define KRX_TREE_FLAG_MARKED 0x100
#define KRX_TREE_FLAG_HIDDEN 0x200

class _Node : public KRXTreeNodeX {
public:
    _Node();
    ~_Node() override;

    BOOL IsExpanded() override;
    void SetExpanded(bool bExpanded) override;
    // Answers 0.
    virtual LRESULT QueryHook(WPARAM wParam, LPARAM lParam);

    HTREEITEM GetHandle() const { return m_item.hItem; }

    BOOL HasCallbackLabel() const { return m_item.pszText == LPSTR_TEXTCALLBACK; }
    // The label becomes a copy of the text; a held copy is released.
    void SetLabelCopy(LPCSTR pszText);
    // The owner supplies the label from now on.
    void SetLabelCallback();

    // pszText: null, an owned heap copy or LPSTR_TEXTCALLBACK; hItem: the
    // item's handle, TVI_ROOT for the root.
    TVITEMA m_item;
    // The label holds the split marker "\{HI}" (set by label measurement).
    int m_bMarker;
    CString m_strHead;
    CString m_strTail;
    int m_nHeadWidth;
    // KRX_TREE_FLAG_*.
    DWORD m_dwFlags;
    // Pixels; 0: the list body's default.
    int m_nRowHeight;

private:
    void FreeLabel();
};
