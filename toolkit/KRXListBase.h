#pragma once
// The toolkit's own list control body: items, sub-items, columns, selection,
// focus, image lists, styles, colours and fonts with the list-view
// programming model (LVITEMA, LVCOLUMNA, LVIS_*, LVIF_*, LVNI_*, LVN_*), its
// own painting, scrolling, input, label editing and tips.
//
// One source serves two window classes: KRXListBaseC over a plain window and
// KRXListBaseV over a document view. Neither has a message map of its own;
// the concrete classes (KRXListCtrl, KRXListView and what derives from them)
// list the handlers below in theirs. Each of the two keeps its own cached
// system colours, metrics and drawing objects.

#include "KRXListClient.h"
#include "KRXListEdit.h"
#include "KRXListTip.h"
#include "KRXListTypes.h"
#include "ToolkitResource.h"

#include <afxcmn.h>

#include <vector>

// Window timers of the body.
#define KRXLIST_TIMER_EDITLABEL 1  // a second click on the pending edit item
#define KRXLIST_TIMER_AUTOSCROLL 2 // while an item drag runs
#define KRXLIST_TIMER_TYPEAHEAD 3  // ends a type-ahead search run

// The list's own scroll-bar children.
#define KRXLIST_ID_HSCROLL 0xEA00
#define KRXLIST_ID_VSCROLL 0xEA10
// The label editor's child identifier.
#define KRXLIST_ID_EDIT 1

template <class TBase>
class KRXListBase_T : public TBase, public KRXListClient {
public:
    KRXListBase_T();
    ~KRXListBase_T() override;

    using TBase::ClientToScreen;
    using TBase::Create;
    using TBase::CreateEx;

    // ---- Window base --------------------------------------------------------
    // The window base's creation comes here (Create with the extended
    // window style 0).
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    // Splits the list's styles out of the window styles before the window
    // is made; reads the resolution afterwards.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr) override;
    // Theme changes reach OnThemeChanged here, before the message maps.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The list's own scroll bars.
    CScrollBar* GetScrollBarCtrl(int nBar) const override;

    // ---- Client interface ---------------------------------------------------
    HWND GetOwnerHwnd() override;
    BOOL LabelsWrap() override;
    BOOL EndLabelEdit(BOOL bCommit) override;
    int GetColumnSubItem(int nColumn) override;
    BOOL GetScrollOrigin(int* pX, int* pY) override;
    void GetViewRect(RECT* pRect) override;
    BOOL GetSubItemRect(int nItem, int nColumn, RECT* pRect, UINT nPart) override;
    void GetItemText(CString& rText, int nItem, int nSubItem) override;
    void ClientToScreen(RECT* pRect) override;
    CWnd* CaptureMouse(BOOL bCapture) override;
    BOOL IsItemSelected(int nItem) override;
    COLORREF GetSelTextColor() override;
    COLORREF GetSelBkColor() override;
    COLORREF GetTipTextColor() override;
    COLORREF GetTipBkColor() override;
    CFont* GetItemFont() override;
    UINT QueryItemState(int nItem, UINT nMask) override;

    // ---- Creation and appearance ------------------------------------------
    virtual BOOL Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        LPVOID lpParam = nullptr);
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // Takes the place of a dialog's control of that identifier.
    virtual BOOL CreateFromControl(UINT nID, CWnd* pDialog);
    // The cached 3-D light colour while the window is disabled.
    virtual COLORREF GetBkColor();
    virtual COLORREF GetTextColor();
    virtual COLORREF GetTextBkColor();
    virtual COLORREF GetGrayTextColor();
    virtual COLORREF GetRowBkColor();
    virtual COLORREF GetSelRowBkColor();
    virtual CFont* GetHeaderFont();
    virtual CWnd* GetNotifyTarget();
    // Also the text background.
    virtual BOOL SetBkColor(COLORREF crColor);
    virtual BOOL SetTextColor(COLORREF crColor);
    virtual BOOL SetTextBkColor(COLORREF crColor);
    virtual BOOL SetSelTextColor(COLORREF crColor);
    virtual BOOL SetSelBkColor(COLORREF crColor);
    virtual BOOL SetGrayTextColor(COLORREF crColor);
    virtual BOOL SetRowBkColor(COLORREF crColor);
    virtual BOOL SetSelRowBkColor(COLORREF crColor);
    virtual BOOL SetTipBkColor(COLORREF crColor);
    virtual BOOL SetTipTextColor(COLORREF crColor);
    // Not owned; null: the stock GUI font.
    virtual BOOL SetItemFont(CFont* pFont);
    virtual BOOL SetHeaderFont(CFont* pFont);
    // Null: notifications go to the parent.
    virtual BOOL SetNotifyTarget(CWnd* pWnd);
    // Only while set do system colour changes reload the colours.
    virtual void SetUseSysColors(BOOL bUse);
    virtual BOOL GetUseSysColors();
    virtual BOOL StartAutoScroll(UINT nPeriod);
    virtual void StopAutoScroll();
    virtual BOOL RedrawItem(int nItem, BOOL bLabelOnly, BOOL bErase, BOOL bThroughBottom, BOOL bNow);
    virtual BOOL RedrawItems(int nFirst, int nLast);

    // ---- Rows and pages -----------------------------------------------------
    virtual int GetTopIndex();
    virtual int GetCountPerPage();
    virtual int GetCountAbove();
    virtual int GetLastTopIndex();
    virtual int GetLastVisibleIndex(BOOL bMeasure);
    virtual int GetIndexBelowPage();
    virtual int GetIndexAbovePage();
    virtual int GetIndexAtOffset(CPoint point);
    virtual int GetIndexAtOffsetAlt(CPoint point);
    virtual int GetIndexFromPoint(CPoint point);
    virtual BOOL SetItemHeight(int nItem, int nHeight);
    virtual int GetRowsHeight(int nFrom, int nTo, BOOL bInclusive);
    virtual int CountRowsInHeight(int nHeight, int nStart, BOOL bForward);
    virtual void RecalcLayout();
    virtual void UpdateItem(int nItem);

    // ---- Columns ------------------------------------------------------------
    virtual BOOL DeleteColumn(LPCTSTR lpszHeading);
    virtual BOOL DeleteColumn(int nColumn);
    virtual BOOL DeleteAllColumns();
    virtual BOOL AddColumn(const LVCOLUMNA* pColumn);
    virtual BOOL AddColumn(LPCTSTR lpszHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1,
                           int nImage = -1);
    // The record becomes the list's.
    virtual BOOL AddColumn(KRXListColumn* pColumn);
    virtual BOOL InsertColumn(int nColumn, const LVCOLUMNA* pColumn, BOOL bRedraw = TRUE);
    virtual BOOL InsertColumn(int nColumn, LPCTSTR lpszHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                              int nSubItem = -1, int nImage = -1, BOOL bRedraw = TRUE);
    virtual BOOL InsertColumn(int nColumn, KRXListColumn* pColumn, BOOL bRedraw = TRUE);
    // Column 0 stays first.
    virtual BOOL MoveColumn(int nFrom, int nTo, BOOL bRedraw = TRUE);
    virtual BOOL GetColumn(int nColumn, LVCOLUMNA* pColumn);
    virtual BOOL SetColumn(int nColumn, const LVCOLUMNA* pColumn, BOOL bRedraw = TRUE);
    virtual int GetColumnLeft(int nColumn);
    virtual int GetColumnRight(int nColumn);
    virtual BOOL SetColumnWidth(int nColumn, int nWidth);
    // The view width when the list has no columns.
    virtual int GetColumnWidth(int nColumn);
    virtual BOOL SetColumnFormat(int nColumn, int nFormat);
    virtual int GetColumnFormat(int nColumn);
    virtual BOOL SetColumnHeading(int nColumn, LPCTSTR lpszHeading);
    virtual CString GetColumnHeading(int nColumn);
    virtual BOOL HasColumn(LPCTSTR lpszHeading);
    virtual int GetColumnCount();
    virtual BOOL FindColumn(LPCTSTR lpszHeading, int* pColumn, int* pSubItem);
    virtual KRXListColumn* GetColumnRecord(int nColumn);

    // ---- Items ----------------------------------------------------------------
    virtual LPARAM GetItemParam(KRXListItem* pItem);
    virtual int GetItemCount();
    virtual int GetSubItemColumnCount();
    virtual BOOL SetItem(LVITEMA* pItem, BOOL bRedraw);
    virtual BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                         UINT nStateMask, LPARAM lParam);
    virtual BOOL SetItemExtendedState(KRXListExState* pRequest, BOOL bRedraw = TRUE);
    virtual BOOL GetItem(LVITEMA* pItem, BOOL bCopyText, BOOL bAskParent);
    virtual BOOL GetItemExtendedState(KRXListExState* pRequest, DWORD* pState, BOOL bAsk);
    virtual BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    // The length of the text copied.
    virtual int GetItemText(int nItem, int nSubItem, LPTSTR lpszBuffer, int nSize);
    virtual BOOL DeleteItem(KRXListItem* pItem);
    virtual BOOL DeleteItem(int nFirst, int nCount = 1);
    virtual BOOL DeleteAllItems();
    virtual int GetSelectedCount();
    virtual BOOL GetItemRect(int nItem, RECT* pRect, UINT nPart);
    // The index the record got; the record becomes the list's.
    virtual int InsertItemRecord(int nItem, KRXListItem* pItem);
    virtual int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                           LPARAM lParam);
    virtual int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    virtual int InsertItem(int nItem, LPCTSTR lpszItem);
    // The index of the new item, -1 when none was inserted.
    virtual int InsertItem(LVITEMA* pItem);
    virtual int InsertItemAfter(KRXListItem* pAfter, LVITEMA* pItem);
    virtual int InsertItemBefore(KRXListItem* pBefore, LVITEMA* pItem);
    virtual BOOL SetFocusItem(int nItem, BOOL bSelect);
    virtual BOOL MoveFocus(int nItem);
    virtual void DeselectAllExcept(int nItem);
    virtual void SelectRange(int nFirst, int nLast, BOOL bSelect);
    virtual int GetFocusItem();
    virtual void GetViewSize(CSize* pSize, BOOL bMeasure);
    virtual BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    virtual UINT GetItemState(int nItem, UINT nMask);
    virtual BOOL SetItemData(int nItem, LPARAM lParam);
    virtual LPARAM GetItemData(int nItem);
    virtual BOOL SelectItem(int nItem, BOOL bSelect);
    virtual UINT GetCallbackMask();
    virtual BOOL SetCallbackMask(UINT nMask);
    virtual DWORD GetExtendedCallbackMask();
    virtual BOOL SetExtendedCallbackMask(DWORD dwMask);
    virtual int GetNextItem(int nStart, UINT nFlags);
    virtual BOOL SetDropHighlightItem(int nItem);
    virtual int GetDropHighlightItem();
    // nType: LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE, or 3 for the header.
    virtual CImageList* GetImageList(int nType);
    // The previous list of that type. Unless the lists are shared, the list
    // keeps a copy of its own.
    virtual CImageList* SetImageList(CImageList* pImageList, int nType);
    virtual BOOL CopyImageList(CImageList* pSource, CImageList** ppCopy);

    // ---- Hit testing, scrolling and editing --------------------------------
    // The row (or header column) at the point; -1 for none.
    virtual int HitTest(int x, int y, UINT* pFlags, int* pColumn);
    virtual BOOL SetTopIndex(int nItem);
    virtual void ScrollHorz(int nDelta);
    virtual void ScrollVert(int nDelta, BOOL bFromBottom);
    virtual BOOL EnsureVisible(int nItem);
    virtual BOOL EnsureRangeVisible(int nFirst, int nLast);
    // The editor, or null while one is open.
    virtual CEdit* EditLabel(int nItem, int nColumn);
    virtual KRXListEdit* GetEditControl();
    virtual void CancelPendingEdit();

    // ---- Styles ---------------------------------------------------------------
    virtual BOOL HasListStyle(DWORD dwStyle);
    virtual BOOL HasExtendedStyle(DWORD dwStyle);
    virtual void GetStyles(DWORD* pStyle, DWORD* pExStyle);
    virtual BOOL SetStyles(DWORD dwStyle, DWORD dwExStyle, BOOL bRedraw);
    virtual DWORD GetListStyle();
    virtual DWORD GetExtendedStyle();
    virtual BOOL SetListStyle(DWORD dwStyle, BOOL bRedraw);
    virtual BOOL SetExtendedStyle(DWORD dwStyle, BOOL bRedraw);
    virtual BOOL ModifyListStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw);
    virtual BOOL ModifyExtendedStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw);
    virtual BOOL ModifyStyles(DWORD dwRemove, DWORD dwAdd, DWORD dwRemoveEx, DWORD dwAddEx, BOOL bRedraw);
    virtual BOOL SetWrapLabels(BOOL bWrap);
    virtual BOOL SetLabelTips(BOOL bOn);
    virtual BOOL SetMultipleSelection(BOOL bOn);
    virtual BOOL HasLabelTips();
    virtual BOOL HasHeader();
    virtual BOOL SetHeaderStyle(BOOL bShow, BOOL bButtons);
    virtual BOOL IsMultipleSelection();
    virtual void SetAutoRedraw(BOOL bOn);
    virtual BOOL GetAutoRedraw();

    // ---- Layout and painting -----------------------------------------------
    virtual void UpdateScrollBars();
    virtual int GetTotalWidth(BOOL bMeasure);
    virtual int GetTotalRows();
    // The rectangle the body lays out and paints into.
    virtual void GetBodyClientRect(RECT* pRect);
    // The context rows are measured with; *pDelete: the caller deletes it.
    virtual CDC* CreateItemDC(BOOL* pDelete);
    virtual void InvalidateItemSizes();
    virtual BOOL FitSingleColumn();
    virtual CScrollBar* CreateScrollBarCtrl(DWORD dwStyle, UINT nID);
    virtual void AddSubItems(KRXListItem* pItem);
    virtual void RemoveSubItems(KRXListItem* pItem);
    // 0, or -1 when the record cannot be prepared.
    virtual int InitNewItem(KRXListItem* pItem);
    virtual KRXListItem* NewItem();
    // nBar: SB_HORZ, SB_VERT or SB_BOTH.
    virtual void ShowScrollBarCtrl(int nBar, BOOL bShow, SCROLLINFO* pInfo);
    virtual void PreparePaintBkColor(KRXListPaintContext* pContext);
    virtual void PreparePaintRowColor(KRXListPaintContext* pContext);
    virtual void PreparePaintColors(KRXListPaintContext* pContext);
    virtual void PreparePaintFont(KRXListPaintContext* pContext);
    virtual void GetGridPen(CPen** ppPen);
    virtual void GetColumnLinePen(CPen** ppPen);
    virtual BOOL MeasureRow(KRXListPaintContext* pContext);
    // Without a context a client DC and a context of its own are used.
    virtual BOOL MeasureItem(int nItem, KRXListPaintContext* pContext);
    virtual BOOL MeasureCell(KRXListPaintContext* pContext, int* pHeight);
    virtual BOOL GetIconRect(KRXListPaintContext* pContext, RECT* pRect);
    virtual BOOL CalcLabelRect(KRXListPaintContext* pContext, RECT* pRect);
    virtual void LayoutScrollBars();
    virtual void FitColumnsToWidth();
    // Pixels between rows.
    virtual int GetRowSpacing();
    // Runs the divider drag; the change of width.
    virtual int TrackColumnDivider(int x, int y, int nColumn);
    virtual void Paint(CDC* pDC);
    virtual BOOL PreparePaint(KRXListPaintContext* pContext);
    virtual KRXListPaintContext* NewPaintContext(CDC* pDC);
    virtual BOOL CreateBufferDC(CDC* pTarget, CDC** ppBuffer, const RECT& rect);
    virtual void DrawHeader(KRXListPaintContext* pContext);
    virtual void DrawHeaderItem(int nColumn, BOOL bPressed);
    virtual void DrawHeaderImage(CDC* pDC, int nColumn, RECT* pRect, UINT* pFormat);
    // A one-image list the caller owns.
    virtual CImageList* CreateHeaderDragImage(int nColumn);
    virtual void TrackHeaderDrop(int x, int y, int nColumn);
    virtual void OnColumnMoved(int nFrom, int nTo);
    virtual void DrawItems(KRXListPaintContext* pContext);
    virtual void DrawRow(KRXListPaintContext* pContext);
    virtual void DrawCell(KRXListPaintContext* pContext);
    virtual void DrawItemImage(KRXListPaintContext* pContext);
    virtual void DrawItemLabel(KRXListPaintContext* pContext);
    virtual void DrawRowLine(CDC* pDC, int nItem, const RECT& rect);
    virtual void DrawColumnLines(CDC* pDC, int nItem, const RECT& rect);
    virtual void UpdateVertScrollBar(int nRows);
    virtual void UpdateHorzScrollBar(int nWidth);

    // ---- Keys: (focused item, sub-item of the current column, Shift, Ctrl,
    // repeat count, key flags) --------------------------------------------------
    virtual void OnSpaceKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);
    virtual void OnUpKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);
    virtual void OnDownKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);
    virtual void OnF2Key(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);
    virtual void OnReturnKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);
    virtual void OnHomeKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);
    virtual void OnEndKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);
    virtual void OnLeftKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);
    virtual void OnBackKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);
    virtual void OnRightKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);
    virtual void OnMultiplyKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);
    virtual void OnPageUpKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);
    virtual void OnPageDownKey(int nFocus, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRepCnt, UINT nFlags);

    // ---- Notifications and hooks ----------------------------------------------
    // A bare NM_* header to the notify window; its answer is kept.
    virtual LRESULT Notify(int nCode);
    virtual void OnBeginDrag(int nFocus, int x, int y);
    // 1 cancels the edit.
    virtual LRESULT NotifyBeginLabelEdit(int nItem, int nSubItem);
    virtual void OnBeginRightDrag(int nFocus, int x, int y);
    virtual void NotifyDeleteItem(int nItem);
    // TRUE when the parent accepted the text, which it may have rewritten.
    virtual BOOL NotifyEndLabelEdit(int nItem, int nSubItem, CString& rText, BOOL bCommitted);
    virtual void OnLabelEdited(int nItem, int nSubItem);
    virtual void OnSelectionChanged(int nItem, int nPrevFocus, BOOL bByMouse);
    // Non-zero vetoes the change.
    virtual BOOL OnSelectionChanging(int nItem, int nPrevFocus, BOOL bByMouse);
    virtual BOOL NotifyGetDispInfo(LVITEMA* pItem);
    virtual void OnSetDispInfo(LVITEMA* pItem);
    virtual void OnGetExtendedState(KRXListExState* pRequest);
    virtual void OnReserved(DWORD dwValue);
    virtual void NotifyInsertItem(int nItem);
    virtual void NotifyKeyDown(UINT nKey);
    virtual void NotifyColumnClick(int nColumn);
    virtual BOOL SelectFromInput(int nItem, UINT nHitFlags, UINT nKeyFlags, BOOL bByMouse);
    virtual void OnInputSelect(int nItem, BOOL bByMouse);
    virtual CWnd* GetNotifyWnd();
    virtual void SplitCreateStyles(CREATESTRUCT* pcs);
    virtual void GetClickAction(CPoint point, int nItem, UINT nHitFlags, BOOL* pDragPending, BOOL* pSelect);
    virtual LRESULT OnThemeChanged();

    // ---- Columns, non-virtual -----------------------------------------------
    // -1 for a missing column.
    int GetColumnImage(int nColumn);
    // The column's record, null for a missing column.
    KRXListColumn* SetColumnImage(int nColumn, int nImage);

    // ---- Message handlers: entries of the concrete classes' maps --------------
    afx_msg void OnPaint();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSysColorChange();
    // EN_KILLFOCUS and EN_UPDATE of the label editor.
    afx_msg void OnEditKillFocus();
    afx_msg void OnEditUpdate();

    KRXListTip* GetTip() { return m_pTip; }

protected:
    // Colours of a list, in their table order.
    enum ColorIndex {
        ColorText,
        ColorTextBk,
        ColorSelText,
        ColorSelBk,
        ColorGrayText,
        ColorRowBk,
        ColorSelRowBk,
        ColorTipBk,
        ColorTipText,
        ColorBk,
        ColorCount
    };

    // Values read once per build of the body.
    static COLORREF s_clr3DLight;   // disabled background, inactive selection
    static COLORREF s_clrMenuText;  // inactive selection text
    static COLORREF s_clrBtnFace;   // header face, corner between the bars
    static int s_cxVScroll;
    static int s_cyHScroll;
    static CBrush* s_pHeaderBrush;
    static CPen* s_pGridPen;
    static CPen* s_pColumnLinePen;

    // ---- Helpers --------------------------------------------------------------
    KRXListItem* GetItemRecord(int nItem);
    BOOL IsValidItem(int nItem) const { return nItem >= 0 && nItem < m_items.GetSize(); }
    BOOL IsReportView() const { return (m_dwListStyle & LVS_TYPEMASK) == LVS_REPORT; }
    BOOL IsIconView() const { return (m_dwListStyle & LVS_TYPEMASK) == LVS_ICON; }
    BOOL ShowsHeader() const { return IsReportView() && (m_dwListStyle & LVS_NOCOLUMNHEADER) == 0; }
    // The header's height while it is shown, else 0.
    int GetShownHeaderHeight() const { return ShowsHeader() ? m_nHeaderHeight : 0; }
    BOOL HasOwnBar(int nBar) const;
    // What a row's height depends on besides its own content: the view
    // width, the styles, the item font, the image lists, the dpi and the
    // columns' widths and formats.
    std::vector<INT_PTR> MeasuringInputs();
    // UpdateScrollBars; with bKeepHeights the rows keep their measured
    // heights while nothing they depend on changed since they were last all
    // marked unmeasured.
    void SyncScrollBars(BOOL bKeepHeights);
    // The item needs measuring again from scratch.
    void MarkUnmeasured(KRXListItem* pItem);
    // The row's height plus the row spacing, measuring a row never measured
    // (or every dirty row when bMeasureDirty).
    int RowExtent(int nItem, BOOL bMeasureDirty);
    // The top and bottom of a row in client coordinates, walking from the
    // top row; FALSE above the top row or for a missing one, and with
    // bShownOnly for a row that starts below the view (the walk stops there).
    BOOL GetRowSpan(int nItem, int* pTop, int* pBottom, BOOL bShownOnly = FALSE);
    // The index of the first column with sub-item 0 (the item column), -1.
    int GetItemColumn();
    void ReloadSysColors();
    // The selection array.
    BOOL FindSelected(int nItem, INT_PTR* pPosition) const;
    void AddSelected(int nItem);
    void RemoveSelected(int nItem);
    // A sub-item record for each position up to nCount.
    void PadSubItems(KRXListItem* pItem, INT_PTR nCount);
    // Puts the item's cells where the columns now ask for them: the column
    // at position i had the sub-item oldSubItems[i] and now has i.
    void ReorderSubItems(KRXListItem* pItem, const std::vector<int>& oldSubItems);
    CFont* GetDrawingFont(CFont* pFont) const;
    void CloseEditAndTip();
    // Draws the header slot of a drop position while a header is dragged.
    void RedrawHeaderAt(int nIndex);
    void DrawHeaderLabel(CDC* pDC, int nColumn, CRect button, BOOL bPressed);
    void DrawDividerLine(CDC* pDC, int x, int nTop, int nBottom);
    void ResizeEditor();
    // The type-ahead search from the focused item.
    void TypeAhead(UINT nChar);
    void ResetTypeAhead();
    void AutoScrollStep();
    BOOL HasDraggableDivider(int nColumn);
    void ApplyDividerDrag(int nColumn, int nDelta);
    void ClickHeaderUp();
    void EndHeaderDrag();
    UINT KeyFlagsNow() const;

    // ---- State, in this order ---------------------------------------------------
    UINT m_nTypeAheadPeriod;
    int m_nWheelDelta;
    int m_nTopIndex;
    int m_nHeaderHeight;
    int m_nPendingEditItem;
    int m_nCurColumn;
    int m_nEditItem;
    int m_nSubItemColumns;
    int m_nFocusItem;
    int m_nDropHighlightItem;
    int m_nAnchorItem;
    LRESULT m_lLastNotifyResult;
    UINT m_nCallbackMask;
    DWORD m_dwExCallbackMask;
    UINT_PTR m_nEditTimer;
    UINT_PTR m_nAutoScrollTimer;
    UINT_PTR m_nTypeAheadTimer;
    // 1 typing, 2 a key arrived in the current period, 4 the search failed.
    DWORD m_dwTypeAheadState;
    DWORD m_dwListStyle;
    DWORD m_dwExStyle;
    // 0x100000 own horizontal bar shown, 0x200000 own vertical bar shown.
    DWORD m_dwScrollState;
    COLORREF m_colors[ColorCount];
    BOOL m_bDividerHover;
    BOOL m_bSelectionVetoed;
    BOOL m_bEndEditGuard;
    BOOL m_bAutoRedraw;
    BOOL m_bItemDrag;
    BOOL m_bHeaderDrag;
    BOOL m_bDragPending;
    BOOL m_bUseSysColors;
    // Set by a derived body that keeps the texts of further columns itself:
    // a plain text set on a cell whose text the parent supplies then stays
    // the parent's, and OnSetDispInfo hands it on. Otherwise it is stored.
    BOOL m_bCellsStayCallbacks;
    // The cell being edited had its text from the parent: a cancelled edit
    // gives it back to the parent.
    BOOL m_bEditedCellWasCallback;
    HCURSOR m_hDividerCursor;
    LPSTR m_pszTextBuffer;
    CFont* m_pItemFont;
    CFont* m_pHeaderFont;
    CImageList* m_pImageLists[4];
    CImageList* m_pHeaderDragImage;
    KRXListTip* m_pTip;
    CPoint m_ptScrollOrigin;
    CPoint m_ptButtonDown;
    CString m_strSavedLabel;
    CString m_strTypeAhead;
    CTypedPtrArray<CPtrArray, KRXListColumn*> m_columns;
    CTypedPtrArray<CPtrArray, KRXListItem*> m_items;
    CArray<int, int> m_selection;
    KRXListEdit* m_pEdit;
    CWnd* m_pNotifyTarget;
    int m_nPressedColumn;
    int m_nHeaderDropPos;
    int m_nDpi;
    // The two scroll-bar children, made on first need.
    CScrollBar* m_pHScrollBar;
    CScrollBar* m_pVScrollBar;
    // MeasuringInputs when the rows were last all marked unmeasured.
    std::vector<INT_PTR> m_measuredWith;
};

enum { KRXLIST_TEXT_BUFFER_SIZE = 2048 };

using KRXListBaseC = KRXListBase_T<CWnd>;
using KRXListBaseV = KRXListBase_T<CView>;

extern template class KRXListBase_T<CWnd>;
extern template class KRXListBase_T<CView>;
