#pragma once
// The toolkit's tree control body: the list view turned into a tree. Items
// live in a tree of _Node records that the body owns; the list body's rows
// show the displayed items, one row per item, in pre-order. The body answers
// the tree-view programming model (TVITEMA, HTREEITEM, TVGN_*, TVI_*, TVE_*,
// TVIS_*, tree-view notifications) on top of the list body's rows, columns,
// painting, scrolling, selection and label editing.

#include "KRXListView.h"
#include "KRXSubItemTextStorage.h"
#include "KRXTreeItemNode.h"
#include "KRXTreeRowIndex.h"

#include <uxtheme.h>

#include <unordered_map>
#include <vector>

// The body's own extended style bits.
#define KTX_MULTISELECT 0x100000    // several items may be selected
#define KTX_WRAPLABELS 0x200000     // labels wrap over several lines
#define KTX_HEADER 0x400000         // the column header is shown
#define KTX_LABELTIPS 0x800000      // tips for clipped labels
#define KTX_ANIMATE 0x1000000       // expansion and collapse draw row by row
#define KTX_AUTOEXPAND 0x2000000    // the drop-highlight item expands after a delay
#define KTX_HEADERBUTTONS 0x4000000 // with KTX_HEADER: header items are buttons
#define KTX_HEADERDRAG 0x8000000    // with KTX_HEADERBUTTONS: header items can be dragged

// The tree styles the body keeps itself.
#define KRX_TREE_STYLEMASK 0x417
// Creation-style bits taken into the tree style and the tree extended style.
#define KRX_TREE_CREATE_STYLEMASK 0x43F
#define KRX_TREE_CREATE_EXSTYLEMASK 0x3F00000

// GetNextItem codes beside the TVGN_* values.
#define KRX_TVGN_FIRSTSELECTED 0x20
#define KRX_TVGN_NEXTSELECTED 0x21
#define KRX_TVGN_PREVSELECTED 0x22

// Inserting position: sorted, descending.
#define KRX_TVI_SORTDESCENDING (reinterpret_cast<HTREEITEM>(reinterpret_cast<ULONG_PTR>(TVI_ROOT) + 0x10))

// The auto-expand timer of a drop-highlight item.
#define KRX_TREE_TIMER_AUTOEXPAND 4

// Sent to the notification target after an accepted edit of a label:
// wParam the control identifier, lParam the item.
extern const UINT KRXTreeCtrlNotifyEndLabelEditRegMsg;

// The paint context of a tree row.
class KRXTreePaintContext : public KRXListPaintContext {
public:
    explicit KRXTreePaintContext(CDC* pDC);
    ~KRXTreePaintContext() override;

    // The row's item values, callbacks resolved.
    TVITEMA m_tvItem;
    // Reads the node's marked and hidden properties.
    DWORD m_dwExMask;
    DWORD m_dwExState;
    DWORD m_dwExStateMask;
    _Node* m_pNode;
};

// One selected row's place in a drag image of the selection: the row's
// image and label, and how far the item is indented.
struct KRXTreeDragRect {
    RECT rect;
    RECT reserved;
    int nShift;
};

class KRXTreeBaseV : public KRXListView {
    DECLARE_DYNAMIC(KRXTreeBaseV)

public:
    KRXTreeBaseV();
    ~KRXTreeBaseV() override;

    using KRXListView::Create;
    using KRXListView::DeleteItem;
    using KRXListView::EditLabel;
    using KRXListView::EnsureVisible;
    using KRXListView::GetItem;
    using KRXListView::GetItemData;
    using KRXListView::GetItemState;
    using KRXListView::GetItemText;
    using KRXListView::GetNextItem;
    using KRXListView::HitTest;
    using KRXListView::InsertItem;
    using KRXListView::SelectItem;
    using KRXListView::SetItem;
    using KRXListView::SetItemData;
    using KRXListView::SetItemHeight;
    using KRXListView::SetItemState;
    using KRXListView::SetItemText;
    using KRXListView::RedrawItem;
    using KRXListView::SelectRange;

    // ---- Virtual operations of the tree, in slot order ----------------------
    // Writes the node's flag bits named by the request's mask and passes the
    // marked and hidden bits on to the row.
    virtual BOOL SetItemFlags(HTREEITEM hItem, KRXListExState* pRequest);
    virtual BOOL GetItem(TVITEMA* pItem, BOOL bCopyText, BOOL bAskCallbacks);
    // KRX_TREE_FLAG_MARKED and KRX_TREE_FLAG_HIDDEN of the item (inherited).
    virtual DWORD GetItemFlags(HTREEITEM hItem, KRXListExState* pRequest, BOOL bNotify);
    virtual BOOL RowNeedsCallback(int nRow);
    // The storage, or null when disabled.
    virtual KRXSubItemTextStorage* EnableColumnTexts(BOOL bEnable);
    virtual BOOL UsesColumnTexts();
    virtual BOOL SetItemText(HTREEITEM hItem, int nColumn, LPCSTR pszText);
    virtual BOOL SetItemLabel(HTREEITEM hItem, LPCSTR pszText);
    // TVE_COLLAPSE, TVE_EXPAND, TVE_TOGGLE, TVE_COLLAPSERESET.
    virtual BOOL Expand(HTREEITEM hItem, UINT nCode, BOOL bRedraw = TRUE, BOOL bForce = FALSE);
    virtual int CompareItems(HTREEITEM hItem1, HTREEITEM hItem2);
    // The tree style and the tree extended style.
    void GetStyles(DWORD* pStyle, DWORD* pExStyle) override;
    BOOL SetStyles(DWORD dwStyle, DWORD dwExStyle, BOOL bRedraw) override;
    virtual DWORD GetTreeStyle();
    virtual DWORD GetTreeExStyle();
    virtual BOOL SetTreeStyle(DWORD dwStyle, BOOL bRedraw = TRUE);
    virtual BOOL SetTreeExStyle(DWORD dwExStyle, BOOL bRedraw = TRUE);
    virtual BOOL ModifyTreeStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw = TRUE);
    virtual BOOL ModifyTreeExStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw = TRUE);
    BOOL ModifyStyles(DWORD dwRemove, DWORD dwAdd, DWORD dwRemoveEx, DWORD dwAddEx, BOOL bRedraw) override;
    virtual BOOL RedrawItem(HTREEITEM hItem, BOOL bLabelOnly, BOOL bErase, BOOL bThroughBottom, BOOL bNow);
    // A drag image of the item's image and label; the caller owns it.
    virtual CImageList* CreateDragImage(HTREEITEM hItem);
    virtual void MeasureLabel(CDC* pDC, _Node* pNode, LPCSTR pszText, RECT* pRect);
    virtual void DrawLines(KRXTreePaintContext* pContext);
    virtual void DrawButton(KRXTreePaintContext* pContext);
    virtual void DrawHorzLine(CDC* pDC, DWORD dwReserved, int x1, int x2, int y);
    virtual void DrawVertLine(CDC* pDC, DWORD dwReserved, int x, int y1, int y2);
    virtual BOOL NotifyGetDispInfo(TVITEMA* pItem);
    virtual void NotifyItemExpanded(HTREEITEM hItem, UINT nAction);
    // 1 prevents the change.
    virtual LRESULT NotifyItemExpanding(HTREEITEM hItem, UINT nAction);
    virtual void NotifySetDispInfo(TVITEMA* pItem);
    virtual void NotifyGetItemFlags(KRXListExState* pRequest);
    virtual void NotifySetItemFlags(KRXListExState* pRequest);
    virtual CBitmap* CreateTextBitmap(CDC* pDC, LPCSTR pszText);
    virtual CImageList* CreateTextImageList(CDC* pDC, LPCSTR pszText);
    virtual CImageList* CreateIconImageList(CImageList* pImageList, int nImage);
    virtual CImageList* MergeImageLists(CImageList* pFirst, CImageList* pSecond);
    virtual BOOL DeleteItem(HTREEITEM hItem);
    virtual BOOL GetButtonRect(RECT* pRect, int nRow, const RECT& rcRow);
    // Sends TVN_DELETEITEMA and drops the item's column texts.
    virtual void OnDeleteItem(HTREEITEM hItem);
    virtual _Node* CreateNode();

    // ---- List-body operations the tree answers ------------------------------
    BOOL Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                LPVOID lpParam = nullptr) override;
    BOOL CreateFromControl(UINT nID, CWnd* pDialog) override;
    void SplitCreateStyles(CREATESTRUCT* pcs) override;
    BOOL DeleteColumn(LPCTSTR lpszHeading) override;
    BOOL DeleteColumn(int nColumn) override;
    BOOL InsertColumn(int nColumn, LPCTSTR lpszHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                      int nSubItem = -1, int nImage = -1, BOOL bRedraw = TRUE) override;
    void OnColumnMoved(int nFrom, int nTo) override;
    BOOL GetItem(LVITEMA* pItem, BOOL bCopyText, BOOL bAskParent) override;
    BOOL SetItem(LVITEMA* pItem, BOOL bRedraw) override;
    BOOL GetItemExtendedState(KRXListExState* pRequest, DWORD* pState, BOOL bAsk) override;
    BOOL SetItemExtendedState(KRXListExState* pRequest, BOOL bRedraw = TRUE) override;
    LPARAM GetItemParam(KRXListItem* pItem) override;
    BOOL DeleteAllItems() override;
    // The rows are the tree's, one per displayed item: inserting or deleting
    // them through the list interface is refused (-1, FALSE).
    int InsertItemRecord(int nItem, KRXListItem* pItem) override;
    BOOL DeleteItem(int nFirst, int nCount = 1) override;
    CImageList* SetImageList(CImageList* pImageList, int nType) override;
    UINT QueryItemState(int nItem, UINT nMask) override;
    BOOL NotifyGetDispInfo(LVITEMA* pItem) override;
    void OnSetDispInfo(LVITEMA* pItem) override;
    BOOL SetWrapLabels(BOOL bWrap) override;
    BOOL SetLabelTips(BOOL bOn) override;
    BOOL SetMultipleSelection(BOOL bOn) override;
    BOOL SetHeaderStyle(BOOL bShow, BOOL bButtons) override;

    // Painting (column 0; other columns are the list body's).
    KRXListPaintContext* NewPaintContext(CDC* pDC) override;
    BOOL PreparePaint(KRXListPaintContext* pContext) override;
    void PreparePaintFont(KRXListPaintContext* pContext) override;
    BOOL MeasureRow(KRXListPaintContext* pContext) override;
    BOOL MeasureCell(KRXListPaintContext* pContext, int* pHeight) override;
    void DrawCell(KRXListPaintContext* pContext) override;

    // Notifications and input.
    void OnBeginDrag(int nFocus, int x, int y) override;
    LRESULT NotifyBeginLabelEdit(int nItem, int nSubItem) override;
    void OnBeginRightDrag(int nFocus, int x, int y) override;
    void NotifyDeleteItem(int nItem) override;
    BOOL NotifyEndLabelEdit(int nItem, int nSubItem, CString& rText, BOOL bCommitted) override;
    void OnLabelEdited(int nItem, int nSubItem) override;
    void OnSelectionChanged(int nItem, int nPrevFocus, BOOL bByMouse) override;
    BOOL OnSelectionChanging(int nItem, int nPrevFocus, BOOL bByMouse) override;
    void NotifyKeyDown(UINT nKey) override;
    void OnReturnKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags) override;
    void OnHomeKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags) override;
    void OnEndKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags) override;
    void OnLeftKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags) override;
    void OnBackKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags) override;
    void OnRightKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags) override;
    void OnMultiplyKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags) override;
    LRESULT OnThemeChanged() override;

    // ---- Items ----------------------------------------------------------------
    HTREEITEM InsertItem(LPTVINSERTSTRUCTA pInsert);
    HTREEITEM InsertItem(UINT nMask, LPCSTR pszText, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM InsertItem(LPCSTR pszText, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCSTR pszText, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    // Appends collapsed children; each record gets its handle.
    BOOL InsertItems(TVITEMA** ppItems, HTREEITEM hParent, int nCount, BOOL bRedraw);
    BOOL MoveItem(HTREEITEM hItem, HTREEITEM hNewParent, BOOL bRedraw = TRUE, HTREEITEM hInsertAfter = TVI_LAST);
    BOOL SetItem(TVITEMA* pItem);
    BOOL SetItem(HTREEITEM hItem, UINT nMask, LPCSTR pszText, int nImage, int nSelectedImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage);
    DWORD_PTR GetItemData(HTREEITEM hItem);
    CString GetItemText(HTREEITEM hItem, int nColumn = 0);
    BOOL GetItemText(HTREEITEM hItem, CString& rText, int nColumn = 0);
    // The previous height.
    int SetItemHeight(HTREEITEM hItem, int nHeight);
    int SetIndent(int nPixels);
    int GetIndent() const { return m_nIndent; }
    BOOL DeleteAllItemsOfTree();
    BOOL SetFlattenedLevel(WORD nLevel);
    void SetScrollOnExpand(BOOL bOn) { m_bScrollOnExpand = bOn; }

    // ---- Navigation -----------------------------------------------------------
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode);
    HTREEITEM GetChildItem(HTREEITEM hItem);
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem);
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem);
    HTREEITEM GetParentItem(HTREEITEM hItem);
    HTREEITEM GetFirstVisibleItem();
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem);
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem);
    HTREEITEM GetSelectedItem();
    HTREEITEM GetDropHilightItem();
    HTREEITEM GetRootItem(HTREEITEM hItem = nullptr);
    HTREEITEM GetFirstSelectedItem();
    HTREEITEM GetNextSelectedItem(HTREEITEM hItem);
    HTREEITEM GetPrevSelectedItem(HTREEITEM hItem);
    UINT GetCount();
    BOOL ItemHasChildren(HTREEITEM hItem);
    BOOL IsValidItem(HTREEITEM hItem);
    BOOL IsItemDisplayed(HTREEITEM hItem);
    BOOL IsItemMarked(HTREEITEM hItem);
    BOOL IsItemHidden(HTREEITEM hItem);
    const CArray<int, int>& GetSelectedRows() const { return m_selection; }

    // The node of a row, null for a missing row.
    _Node* ItemOfRow(int nRow);
    // The node's row, -1 when it has none.
    int RowOfItem(_Node* pNode, int nStart = 0);
    _Node* GetRoot() const { return m_pRoot; }
    // Resolves null and TVI_ROOT to the root; null for a handle that is not
    // a live item of this tree.
    _Node* NodeOf(HTREEITEM hItem) const;

    // ---- Expansion, selection, editing, hit testing -------------------------
    BOOL ExpandAll(HTREEITEM hItem, BOOL bRedraw = TRUE);
    BOOL CollapseAll(HTREEITEM hItem, BOOL bRedraw = TRUE);
    HTREEITEM ExpandCaret(UINT nCode);
    BOOL EnsureVisible(HTREEITEM hItem, BOOL bWithParent = FALSE);
    BOOL Select(HTREEITEM hItem, UINT nCode);
    BOOL SelectItem(HTREEITEM hItem);
    BOOL SelectDropTarget(HTREEITEM hItem);
    BOOL SelectDropTarget(HTREEITEM hItem, BOOL bEnsureVisible);
    BOOL SelectSetFirstVisible(HTREEITEM hItem);
    BOOL AddToSelection(HTREEITEM hItem);
    BOOL SelectRange(HTREEITEM hFirst, HTREEITEM hLast, BOOL bSelect);
    BOOL SelectSubtree(HTREEITEM hItem);
    BOOL SelectAndScrollTop(HTREEITEM hItem);
    CEdit* EditLabel(HTREEITEM hItem, int nColumn = 0);
    HTREEITEM HitTest(int x, int y, UINT* pFlags);
    HTREEITEM HitTest(TVHITTESTINFO* pInfo);

    // ---- Sorting and marks ------------------------------------------------------
    BOOL SortChildren(HTREEITEM hItem, BOOL bRecurse = FALSE, BOOL bAscending = TRUE);
    BOOL SortChildrenCB(LPTVSORTCB pSort, BOOL bRecurse = FALSE, int nFlag = 0);
    BOOL SetItemMark(HTREEITEM hItem, BOOL bMark);
    BOOL MarkAllItems(BOOL bMark);
    BOOL SetHideMarked(BOOL bHide);
    BOOL GetHideMarked() const { return m_bHideMarked; }
    BOOL ShowAllItems();
    HTREEITEM GetFirstMarkedItem(HTREEITEM hAfter = nullptr);
    HTREEITEM GetFirstHiddenItem(HTREEITEM hAfter = nullptr);

    // ---- Drag images ----------------------------------------------------------
    CImageList* CreateDragImage(HTREEITEM hItem, int nReserved);
    // With several selected rows one image of them all, placed as the rows
    // are; *pOrigin is its top-left corner in client coordinates.
    CImageList* CreateSelectionDragImage(HTREEITEM hItem, CPoint* pOrigin);
    // One record per selected row, moved so that their union starts at
    // (0, 0); the number of records.
    int GetSelectionDragRects(CArray<KRXTreeDragRect, const KRXTreeDragRect&>& rRects, DWORD dwReserved,
                              CPoint* pOrigin, RECT* pUnion);
    void DrawSelectionDragImages(CDC* pDC, int x, int y);

    // ---- Message handlers of the concrete view --------------------------------
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    using KRXListView::IsValidItem;
    // A new node with a handle of its own, known to the tree as live until
    // DestroyNode.
    _Node* NewNode();
    static HTREEITEM NewHandle();
    void DestroyNode(_Node* pNode);
    static HTREEITEM HandleOf(KRXTreeNode* pNode)
    {
        return pNode != nullptr ? static_cast<_Node*>(pNode)->GetHandle() : nullptr;
    }
    static _Node* AsNode(KRXTreeNode* pNode) { return static_cast<_Node*>(pNode); }
    // Points an existing row at another node. The row's list value is its
    // node, written only here and when the row is made: what callers write
    // through the list interface is the node's own value.
    void SetNodeOfRow(int nRow, _Node* pNode);
    // Rows taken in and out through the list body: the row index follows.
    int InsertRowRecord(int nRow, KRXListItem* pRecord);
    BOOL DeleteRowRecords(int nFirst, int nCount);
    BOOL InsertRow(_Node* pNode);
    BOOL InsertRowAt(_Node* pNode, int nRow);
    // Deletes rows through the list body; their nodes lose the selection.
    BOOL DeleteRows(int nFirst, int nCount);
    // Every row goes, through the list body, and the row index with them.
    BOOL DeleteAllRows();
    // The row the index holds for the node, checked against the rows; the
    // index is made again from the rows when it may not match them.
    int IndexedRow(_Node* pNode);
    // Rows the list body took out before it returned from a deletion are
    // dropped from the index too; any other difference makes it stale.
    void CatchUpRowIndex();
    void RebuildRowIndex();
    // The node whose label is being edited, null when no editor is open.
    _Node* EditedNode();
    // After rows moved: the edit goes on on the node's row, wherever it is.
    void FollowEditedNode(_Node* pEdited);
    // After rows were taken down and put up again while the edit was held
    // apart from them; an edit whose row did not come back ends unaccepted.
    void ResumeEdit(_Node* pEdited);
    // TVN_ENDLABELEDITA for the node; TRUE when the owner accepts the text.
    BOOL NotifyEndLabelEditOf(_Node* pNode, CString& rText, BOOL bCommitted);
    // Gives rows to the displayed nodes that lack them and takes them from
    // those no longer displayed.
    BOOL SyncRows();
    // SyncRows below one node whose children are shown or not.
    BOOL SyncRowsBelow(_Node* pParent, BOOL bShown, int& nRow, int& nGone);
    // Deletes the nGone rows from nRow on, and counts them no more.
    BOOL DeleteGoneRows(int nRow, int& nGone);
    // Rows follow a change of the node's own hidden flag.
    void FollowHiddenFlag(DWORD dwOldFlags, _Node* pNode);
    // Stores the record into the node; the callback fields it could not
    // store are reported with TVN_SETDISPINFOA and answered.
    UINT StoreItem(_Node* pNode, TVITEMA* pItem, BOOL bNotify);
    BOOL RemoveNode(_Node* pNode, BOOL bAll);
    BOOL DeleteTree(_Node* pNode, BOOL bAll);
    void CreateRoot();
    // Rows for the displayed descendants of an item that has a row.
    void InsertDescendantRows(_Node* pNode);
    void RemoveDescendantRows(_Node* pNode);
    // The rows right after nRow whose nodes are descendants of pNode.
    int CountDescendantRows(_Node* pNode, int nRow);
    // TRUE when rows are selected and all of them are the item's
    // descendants: collapsing the item takes the whole selection.
    BOOL SelectionOnlyBelow(_Node* pNode);
    // The children count, asked of the owner when it is a callback.
    BOOL HasOrClaimsChildren(_Node* pNode);
    BOOL HasShownChild(_Node* pNode);
    // The displayed node before or after pNode in pre-order.
    _Node* PrevDisplayed(_Node* pNode);
    _Node* NextDisplayed(_Node* pNode);
    _Node* LinkPosition(_Node* pParent, _Node* pNode, HTREEITEM hInsertAfter, BOOL* pFailed);
    LRESULT SendTreeNotify(int nCode, UINT nAction, _Node* pOld, _Node* pNew, POINT pt = POINT());
    // The selection hooks' by-mouse value: 0 keyboard, 1 mouse, else unknown.
    static UINT ActionOf(BOOL bByMouse)
    {
        return bByMouse == FALSE ? TVC_BYKEYBOARD : bByMouse == TRUE ? TVC_BYMOUSE : TVC_UNKNOWN;
    }
    int ScaledIndent() const { return ::MulDiv(m_nIndent, m_nDpi, 96); }
    int Scaled(int n) const { return ::MulDiv(n, m_nDpi, 96); }
    void UpdateLayout(BOOL bRepaint);
    void RestoreExpansion(CArray<_Node*, _Node*>& expanded);
    void ExpandEverything(CArray<_Node*, _Node*>& expanded);
    void ShiftColumnTexts(int nColumn, BOOL bRight);
    // The selected items and the caret around a sort, which re-points rows
    // to other nodes; remembering deselects every row.
    struct SelectionMemo {
        std::vector<HTREEITEM> selected;
        HTREEITEM hCaret = nullptr;
    };
    SelectionMemo RememberSelection();
    // Selects the remembered items again, with their notifications.
    void RestoreSelection(const SelectionMemo& memo);
    void SortNodes(_Node* pParent, BOOL bRecurse, int (*pfnCompare)(const void*, const void*), LPTVSORTCB pSort);
    void RepointRows(_Node* pParent);
    void ApplyMark(_Node* pNode, BOOL bMark);
    // The first item after hAfter (null: the root) in pre-order that passes
    // the test; null for a handle that is not this tree's.
    HTREEITEM FindItemAfter(HTREEITEM hAfter, BOOL (KRXTreeBaseV::*pfnTest)(HTREEITEM));
    void SetHiddenSubtree(_Node* pNode, BOOL bHidden);
    // The connector point of a row's item, from its laid-out row.
    void GetConnector(_Node* pNode, KRXListItem* pRecord, const RECT& rcRow, int* pX, int* pY);

    // Sorted inserts. The children of the parent a sorted insert went to
    // last, each with the child that sorts last (first, descending) among it
    // and those before it; valid while no link or label of the tree changed
    // since, in the same code page.
    struct SortedChildren {
        struct Place {
            _Node* pChild;
            _Node* pExtreme;
        };
        _Node* pParent = nullptr;
        BOOL bDescending = FALSE;
        unsigned nStamp = 0;
        int nCodePage = 0;
        std::vector<Place> places;
    };
    // Keeps the addresses of the body's own comparison and item reader.
    void NoteOwnComparison();
    // TRUE when the comparison and the item reader are the body's own.
    BOOL ComparesOwnLabels();
    BOOL SortsAfter(_Node* pFirst, _Node* pSecond, BOOL bDescending);
    // FALSE when the new node's place must be found by the walk.
    BOOL PrepareSortedChildren(_Node* pParent, _Node* pNode, BOOL bDescending);
    // The number of children the new node goes after.
    size_t SortedPlace(_Node* pNode);
    void LinkSorted(_Node* pParent, _Node* pNode, size_t nPlace);
    // A child list or a label changed.
    void NoteOrderChange() { ++m_nOrderStamp; }

    static int CompareAscending(const void* p1, const void* p2);
    static int CompareDescending(const void* p1, const void* p2);
    static int CompareCallback(const void* p1, const void* p2);

    // ---- State, in this order -------------------------------------------------
    KRXSubItemTextStorage* m_pColumnTexts;
    _Node* m_pRoot;
    int m_nIndent;
    BOOL m_bHideMarked;
    DWORD m_dwTreeStyle;
    DWORD m_dwTreeExStyle;
    UINT_PTR m_nAutoExpandTimer;
    UINT m_nAutoExpandDelay;
    int m_nAnimationSteps;
    int m_nAnimationCount;
    BOOL m_bScrollOnExpand;
    HTHEME m_hTheme;
    int m_nRowCache;

    // The column of the last label edit that was opened.
    int m_nEditColumn;
    // Every item of the tree by its handle (the root has none): a handle is
    // looked up here before it is used, so that a stale handle or one of
    // another tree is refused.
    std::unordered_map<HTREEITEM, _Node*> m_liveNodes;
    // Set while MoveItem rebuilds rows and selects afresh at its end: the
    // collapses it makes do not move the selection.
    BOOL m_bSelectionDeferred;
    // The bold copy of the item font for bold items.
    CFont m_boldFont;
    // The node of every row, in row order, for finding a node's row.
    KRXTreeRowIndex m_rowIndex;
    BOOL m_bRowIndexStale;
    // Counts every row taken in or out, and every rebuild of the index.
    unsigned m_nRowChanges;
    // While the list body deletes rows: the first row, and the count of
    // changes when it began; -1 otherwise.
    int m_nDeletingFrom;
    unsigned m_nDeletingChanges;
    // Counts changes of child lists and labels.
    unsigned m_nOrderStamp;
    SortedChildren m_sortedChildren;
};
