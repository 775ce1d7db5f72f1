#pragma once
// The texts of tree items in the columns after the label column. Column c
// (c >= 1) of an item is element c-1 of the item's array; the label itself
// lives in the item record.

#include <afxcoll.h>
#include <commctrl.h>

class KRXSubItemTextStorage {
public:
    KRXSubItemTextStorage();
    virtual ~KRXSubItemTextStorage();

    KRXSubItemTextStorage(const KRXSubItemTextStorage&) = delete;
    KRXSubItemTextStorage& operator=(const KRXSubItemTextStorage&) = delete;

    // FALSE for a column below 1, or when memory runs out (reported to the
    // user).
    BOOL SetSubItemText(HTREEITEM hItem, int nColumn, LPCSTR pszText);
    // Copies at most nSize bytes including the terminating zero; an empty
    // text and FALSE when the item has no text in that column.
    BOOL GetSubItemText(HTREEITEM hItem, int nColumn, LPSTR pszBuffer, int nSize) const;
    // The item's whole text in that column, null when it has none there;
    // valid until the item's texts change.
    LPCSTR LookupSubItemText(HTREEITEM hItem, int nColumn) const;
    BOOL RemoveItem(HTREEITEM hItem);
    // Every item gets an empty text at the column; later texts move right.
    BOOL InsertColumn(int nColumn);
    // Moves the column's text in every item. FALSE when an entry has no
    // array.
    BOOL MoveColumn(int nFrom, int nTo);
    // The same for one item; FALSE when it has no texts.
    BOOL MoveColumn(HTREEITEM hItem, int nFrom, int nTo);

private:
    static void MoveElement(CStringArray& texts, int nFrom, int nTo);

    CMap<HTREEITEM, HTREEITEM, CStringArray*, CStringArray*> m_map;
};
