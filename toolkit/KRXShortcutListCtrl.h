#pragma once
// A list control turned into a shortcut bar: one column of icons with their
// labels, separated by gaps, on a coloured background. The item under the
// mouse is framed as a raised button and a pressed one as a sunken button;
// scroll buttons appear inside the bar when there is more to see; items are
// reordered, or moved to another bar of the same process, by dragging them.
// A context menu switches between large icons (view bits 0) and small icons
// (view bits 1).

#include "KRXListCtrl.h"
#include "ToolkitResource.h"

#include <afxole.h>

// Notifications of the bar besides NM_CLICK.
#define KRXSLN_ITEMDROPPED 1100  // a drop inserted an item (a bare NMHDR)
#define KRXSLN_ITEMCLICKED 1101  // released over an item's icon or label (KRXShortcutNotify)

// The extended item state bits of the bar.
#define KRXSL_STATE_HOT 0x0400
#define KRXSL_STATE_PRESSED 0x0800
#define KRXSL_STATE_MASK 0x0C00

// What HitTest answers for the scroll buttons.
#define KRXSL_HIT_UPBUTTON (-10)
#define KRXSL_HIT_DOWNBUTTON (-11)

// The scroll buttons' repeat and the hover timer.
#define KRXSL_TIMER 0xF0F0

// The record of KRXSLN_ITEMCLICKED.
struct KRXShortcutNotify {
    NMHDR hdr;
    int iItem;
};

class KRXShortcutListCtrl : public KRXListCtrl {
    DECLARE_DYNCREATE(KRXShortcutListCtrl)

public:
    // A scroll button drawn inside the bar.
    class ScrollButton {
    public:
        explicit ScrollButton(int nDirection);
        virtual ~ScrollButton() = default;

        virtual void Draw(CDC* pDC);
        const RECT& GetRect() const { return m_rect; }
        void SetRect(const RECT& rect) { m_rect = rect; }
        void ModifyState(DWORD dwRemove, DWORD dwAdd) { m_dwState = (m_dwState & ~dwRemove) | dwAdd; }
        BOOL IsPressed() const { return (m_dwState & 1) != 0; }

    protected:
        RECT m_rect;
        // Bit 0: pressed.
        DWORD m_dwState;
        // 1 up, 0 down.
        int m_nDirection;
    };

    // Takes items dragged from a bar of this process.
    class ListDropTarget : public COleDropTarget {
    public:
        DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
        DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
        BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
        void OnDragLeave(CWnd* pWnd) override;

        KRXShortcutListCtrl* m_pOwner = nullptr;
        CRect m_rcMark;
        // The process identifier found in the data being dragged.
        GUID m_source = {};
    };

    KRXShortcutListCtrl();
    ~KRXShortcutListCtrl() override;

    // ---- Overrides of the list body ------------------------------------------
    BOOL SetTextColor(COLORREF crColor) override;
    // The hot item keeps its mark when rows are inserted above it.
    int InsertItemRecord(int nItem, KRXListItem* pItem) override;
    BOOL DeleteItem(KRXListItem* pItem) override;
    BOOL DeleteItem(int nFirst, int nCount = 1) override;
    BOOL DeleteAllItems() override;
    // Also KRXSL_HIT_UPBUTTON and KRXSL_HIT_DOWNBUTTON.
    int HitTest(int x, int y, UINT* pFlags, int* pColumn) override;
    void LayoutScrollBars() override;
    int GetRowSpacing() override;
    void DrawItems(KRXListPaintContext* pContext) override;
    void DrawItemImage(KRXListPaintContext* pContext) override;
    void DrawItemLabel(KRXListPaintContext* pContext) override;

    // ---- Operations of the bar ---------------------------------------------------
    virtual void RefreshItem(int nItem, int nIgnored, BOOL bErase, BOOL bThroughBottom);
    virtual void DrawInsertMark(CDC* pDC, RECT* pRect, int nPosition);
    virtual BOOL DrawScrollButtons(KRXListPaintContext* pContext, SCROLLINFO* pInfo);
    // Offers the item in the bar's clipboard format.
    virtual BOOL PrepareDragData(COleDataSource* pSource, LVITEMA* pItem);
    virtual void OnPrepareContextMenu(CMenu* pMenu);
    virtual ListDropTarget* CreateDropTarget();
    virtual ScrollButton* CreateUpButton();
    virtual ScrollButton* CreateDownButton();
    virtual void ScrollDown();
    virtual void ScrollUp();
    // Three points the caller frees with delete[].
    virtual POINT* GetLeftMarkPoints(RECT* pRect, int nPosition);
    virtual POINT* GetRightMarkPoints(RECT* pRect, int nPosition);
    virtual DWORD GetItemHotState(int nItem);
    virtual void SetItemHotState(int nItem, DWORD dwBits);
    virtual void NotifyItem(UINT nCode, LVITEMA* pItem);

    void StartTimer();
    void StopTimer();
    // Colours from the blended and scheme colour tables instead of the
    // system colours.
    void SetThemedColors(BOOL bThemed);

    // The item after which, and before which, a drop at the point inserts.
    int GetInsertAfterIndex(CPoint point);
    int GetInsertBeforeIndex(CPoint point);

    ListDropTarget* GetDropTarget() { return m_pDropTarget; }
    ScrollButton* GetUpButton() { return m_pUpButton; }
    ScrollButton* GetDownButton() { return m_pDownButton; }
    int GetHotItem() const { return m_nHotItem; }

    // The process's identifier in drag data; made by the first bar created.
    static const GUID& ProcessId();
    static CLIPFORMAT ClipboardFormat();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSysColorChange();
    afx_msg void OnLargeIcons();
    afx_msg void OnSmallIcons();

protected:
    // The bar's colours as a system colour change sets them.
    void ApplyColors();
    BOOL IsSmallIconMode() const { return (m_dwListStyle & LVS_TYPEMASK) == LVS_REPORT; }
    // Clears the hot and pressed bits of every item.
    void ClearAllHotStates();
    // The hot item loses its bits and is forgotten.
    void ForgetHotItem();
    // The top of the gap after the item (top index - 1: the top gap).
    int GapTopAfter(int nItem);
    // Runs the system's drag and drop for the item; a move deletes it here.
    void DragItem(int nItem);

    int m_nHotItem;
    UINT_PTR m_nTimer;
    int m_nLastWheelDelta;
    ListDropTarget* m_pDropTarget;
    ScrollButton* m_pUpButton;
    ScrollButton* m_pDownButton;
    CPoint m_ptDown;
    BOOL m_bThemedColors;

    DECLARE_MESSAGE_MAP()
};
