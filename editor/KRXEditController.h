// The input half of the editor: one controller per editor viewport. It has
// no window of its own; plugged into the viewport's window it handles that
// window's focus, keyboard, mouse, timer and cursor messages and the
// editor's commands. It owns the caret, the selection and the gutter
// settings, and changes the text only through the text model.
//
// The implementation is split by area, one file each:
//   KRXEditController.cpp           set-up, routing, model messages, statics
//   KRXEditControllerMap.cpp        the message map (every area's entries)
//   KRXEditControllerCaret.cpp      caret placement and scrolling
//   KRXEditControllerCoordinates.cpp positions <-> logical points
//   KRXEditControllerSelection.cpp  the selection and its queries
//   KRXEditControllerGutter.cpp     gutter settings and marker commands
//   KRXEditControllerCommands.cpp   undo/redo, options, status pane, updates
//   KRXEditControllerFocus.cpp      focus: the caret follows the focus
//   KRXEditControllerEditStyle.cpp  the edit-control style operations
#pragma once

#include <afxwin.h>

#include <MvcController.h>

#include "IKRXEditPresentationState.h"
#include "KRXEditLineCol.h"
#include "KRXEditSelection.h"

class KRXEdit;
class KRXEditCommand;
class KRXEditFontInfo;
class KRXEditViewport;
class IKRXEditLangConfig;
namespace skarven::foundation {
class CMvcCommand;
}

class KRXEditController : public skarven::foundation::MvcController,
                          public IKRXEditPresentationState
{
public:
    using ISubject = skarven::foundation::ISubject;
    using IMessage = skarven::foundation::IMessage;
    using CMvcCommand = skarven::foundation::CMvcCommand;

    KRXEditController();
    ~KRXEditController() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Applies the keyboard map: a key that maps to a command is consumed.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL Initialize(CWnd* host, skarven::foundation::CMvcVisualComponent* visual) override;

    // 1. State (caret file).
    virtual void ResetState();

    // 2. Gutter settings (gutter file).
    virtual void SetMarkerMarginWidth(int nPixels);
    virtual int GetLineNumberWidth();
    virtual void SetLineNumberWidth(int nPixels);
    virtual int GetGutterLayout();
    virtual void SetGutterLayout(int nLayout);
    virtual int GetMarkerMarginWidth();
    virtual int GetLineNumberDigits();
    virtual void SetLineNumberDigits(int nDigits);
    virtual COLORREF GetLineNumberColor();
    virtual void SetLineNumberColor(COLORREF color);
    virtual KRXEditFontInfo* GetLineNumberFontInfo();
    virtual void CreateLineNumberFont();
    virtual CString* FormatLineNumber(CString* pOut, int nNumber);

    // 3. Caret (caret file).
    virtual BOOL CreateCaret(BOOL bSolid);
    virtual BOOL DestroyCaret();
    virtual void MoveCaretToPoint(int x, int y, BOOL bAllowBeyondEnd);
    virtual void SetCaretPosition(int nLine, int nColumn, BOOL bAllowBeyondEnd);
    virtual BOOL SuspendCaretUpdates(BOOL bResume);
    virtual void UpdateCaret();
    virtual BOOL OnCommandExecuted(KRXEditCommand* pCommand);

    // 6. Accessors.
    virtual KRXEditFontInfo* GetFontInfo();
    virtual IKRXEditLangConfig* GetLangConfig();
    virtual KRXEdit* GetEdit();
    virtual KRXEditViewport* GetViewport();

    // 8. Modes.
    virtual BOOL IsMouseSelecting();
    virtual BOOL IsReadOnly();

    // 11. Views and lines.
    // Every view of the text repaints; the arguments are not used.
    virtual BOOL RefreshViews(int nUnused1 = 0, int nUnused2 = 0);
    virtual void RepositionCaret();
    virtual void ToggleHighlight(int nLine);

    // IKRXEditPresentationState.
    BOOL IsBlockSelection() override;
    BOOL GetSelection(int* pLine1, int* pCol1, int* pLine2, int* pCol2, BOOL bKeepVirtual) override;
    BOOL GetSelectionRange(KRXEditLineColPair* pRange, BOOL bKeepVirtual) override;
    int GetSelectionMode() override;
    BOOL HasNonEmptySelection() override;
    BOOL GetBlockSelectionRect(RECT* pRect) override;
    BOOL ShowsSelectionWithoutFocus() override;
    BOOL GetLineSelection(int nLine, int* pStartCol, int* pEndCol) override;
    _KRX_FIND_REPLACE_STATE* GetFindReplaceState() override;
    int GetGutterWidth() override;
    void PointToPosition(KRXEditLineCol* pOut, POINT* pPoint, BOOL bTabRounding) override;
    void PointToPositionDC(KRXEditLineCol* pOut, POINT* pPoint, CDC* pDC, BOOL bTabRounding) override;
    void PositionToPoint(POINT* pOut, const KRXEditLineCol* pPosition) override;
    void PositionToPointDC(POINT* pOut, const KRXEditLineCol* pPosition, CDC* pDC) override;
    void OnModelUpdate(ISubject* pSubject, IMessage* pMessage) override;

    // A selection is shown: the controller's test wherever a selection
    // matters.
    virtual BOOL CanReplaceInSelection();

    // Caret and scrolling (caret file).
    void GetCaretPosition(KRXEditLineCol* pOut) { *pOut = m_caret; }
    void UpdateCaretPoint();
    void CaretFromPoint();
    void RememberCaretX();
    void RestoreCaretX();
    void OnLineChanged();
    BOOL IsVirtualSpaceActive();
    // The byte column under x, measured from the start of the text; x moves
    // to the edge of the cell. nKnownWidth is the whole text's extent, or -1.
    int ColumnFromX(const char* pText, int nLength, int* pX, CDC* pDC, KRXEditFontInfo* pFontInfo,
                    BOOL bTabRounding, int nKnownWidth);
    void LineScroll(int nLines, int nColumns);
    void CenterLine(int nLine);
    void ScrollToLine(int nLine);

    // Selection (selection file).
    BOOL ClearSelection(BOOL bRepaint);
    void InvalidateSelection();
    void InvalidateLines(int nFirst, int nLast);
    void AdjustSelectionForCommand(KRXEditCommand* pCommand);
    void SelectRange(const KRXEditLineColPair& range, int nType);
    void SelectRange(int nLine1, int nCol1, int nLine2, int nCol2, int nType);
    void SelectLine(int nLine);
    void SelectLines(int nFirst, int nLast);
    void SelectCaretLines();
    void SelectAll();
    BOOL IsPositionInSelection(const KRXEditLineCol& position);
    KRXEditSelection& GetSelectionObject() { return m_selection; }

    // Gutter (gutter file).
    BOOL IsLineHighlighted(int nLine);

    // Edit-control style operations (edit-style file).
    int LineFromChar(int nOffset, int* pColumn);
    int LineIndex(int nLine, int nColumn);
    int LineLength(int nOffset);
    int GetLine(int nLine, char* pBuffer, int nSize);
    int GetWindowText(char* pBuffer, int nSize);
    void GetSel(int* pStart, int* pEnd);
    DWORD GetSel();
    void SetSel(int nStart, int nEnd, BOOL bNoScroll = FALSE);
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    int CharFromPos(CPoint point);
    void PosFromChar(POINT* pOut, int nOffset);
    int GetFirstVisibleLine();
    int GetLastVisibleLine();
    BOOL IsLineVisible(int nLine);
    BOOL CanUndo();
    void EmptyUndoBuffer();
    int GetLineCount();
    BOOL GetModify();
    void SetModify(BOOL bModified);
    BOOL SetReadOnly(BOOL bReadOnly);

    // Flags without a caller in the editor.
    void SetShowSelectionWithoutFocus(BOOL bShow) { m_bAlwaysShowSelection = bShow; }
    void SetScrollByMessages(BOOL bByMessages) { m_bScrollByMessages = bByMessages; }
    BOOL GetScrollByMessages() { return m_bScrollByMessages; }
    BOOL IsCaretBeyondLineEnd() { return m_bCaretBeyondEnd; }

    // The clipboard format that marks a column block.
    static UINT s_nColumnSelectFormat;

protected:
    // The line, length and text of a line; false when it does not exist.
    bool GetLineTextOf(int nLine, CString* pCopy, const char** ppText, int* pLength);

    // Focus (focus file).
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    // Commands (commands file).
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnEditSelectAll();
    afx_msg void OnLanguageDialog();
    afx_msg void OnToggleOverwrite();
    afx_msg void OnUpdateOverwriteIndicator(CCmdUI* pCmdUI);
    afx_msg void OnToggleWhitespace();
    afx_msg void OnUpdateToggleWhitespace(CCmdUI* pCmdUI);
    afx_msg void OnClearSelection();
    afx_msg void OnScrollDown();
    afx_msg void OnScrollUp();
    afx_msg void OnLineChangedCommand();
    afx_msg void OnUpdatePositionIndicator(CCmdUI* pCmdUI);

    // Marker commands (gutter file).
    afx_msg void OnToggleHighlight();
    afx_msg void OnToggleMarker(UINT nID);
    afx_msg void OnNextMarker(UINT nID);
    afx_msg void OnPrevMarker(UINT nID);
    afx_msg void OnClearMarker(UINT nID);
    afx_msg void OnUpdateToggleMarker(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMarkerInUse(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

    // Fields, in this order.
    BOOL m_bScrollByMessages;
    BOOL m_bModalFindDialog;
    BOOL m_bAllowBeyondEnd;
    BOOL m_bAlwaysShowSelection;
    BOOL m_bFocusInSplitter;
    KRXEditCommand* m_pLastTypingCommand;
    UINT m_nPendingLeadByte;
    UINT_PTR m_nSelectionTimer;
    BOOL m_bCaretOverGutter;
    BOOL m_bLineChangeBusy;
    int m_nLastCaretLine;
    HACCEL m_hAccelerators;
    HCURSOR m_hGutterCursor;
    int m_nMarkerMarginWidth;
    BOOL m_bDropAccepted;
    BOOL m_bDragCaretVisible;
    BOOL m_bMouseSelecting;
    BOOL m_bCaretUpdatesEnabled;
    int m_nSuspendCount;
    KRXEditLineCol m_caret;
    POINT m_caretPoint;
    POINT m_blockDragPoint;
    POINT m_blockAnchorPoint;
    int m_nRememberedX;
    BOOL m_bRestoreX;
    BOOL m_bCaretExists;
    BOOL m_bCaretBeyondEnd;
    KRXEditSelection m_selection;
    BOOL m_bLastSearchFound;
    CString m_strLastFound;
    int m_nStatusNumberBase;
    BOOL m_bPointBeyondEnd;
    int m_nGutterLayout;
    int m_nLineNumberWidth;
    int m_nLineNumberDigits;
    KRXEditFontInfo* m_pLineNumberFontInfo;
    COLORREF m_lineNumberColor;
};
