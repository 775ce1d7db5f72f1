// The input half of the editor: one controller per editor viewport. It has
// no window of its own; plugged into the viewport's window it handles that
// window's focus, keyboard, mouse, timer and cursor messages and the
// editor's commands. It owns the caret, the selection and the gutter
// settings, and changes the text only through the text model.
//
// The implementation is split by area, one file each:
//   KRXEditController.cpp               set-up, routing, model messages, statics
//   KRXEditController_Map.cpp           the message map (every area's entries)
//   KRXEditController_Caret.cpp         caret placement and scrolling
//   KRXEditController_Coordinates.cpp   positions <-> logical points
//   KRXEditController_Selection.cpp     the selection and its queries
//   KRXEditController_Gutter.cpp        gutter settings and marker commands
//   KRXEditController_Commands.cpp      undo/redo, options, status pane, updates
//   KRXEditController_Focus.cpp         focus: the caret follows the focus
//   KRXEditController_EditStyle.cpp     the edit-control style operations
//   KRXEditController_Typing.cpp        typed characters and the basic text changes
//   KRXEditController_Movement.cpp      caret movement commands
//   KRXEditController_Words.cpp         words around positions
//   KRXEditController_Editing.cpp       the editing commands
//   KRXEditController_Clipboard.cpp     copy, cut and paste
//   KRXEditController_DragDrop.cpp      drag and drop
//   KRXEditController_Mouse.cpp         mouse, selection timer and cursor
//   KRXEditController_ContextMenu.cpp   the context menu
//   KRXEditController_Find.cpp          find and replace, the search keys
#pragma once

#include <afxwin.h>

#include <MvcController.h>

#include "IKRXEditFindReplaceNotify.h"
#include "IKRXEditPresentationState.h"
#include "KRXEditLineCol.h"
#include "KRXEditSelection.h"

class COleDataObject;
class COleDataSource;
class KRXEdit;
class KRXEditCommand;
class KRXEditFontInfo;
class KRXEditRegExpSearch;
class KRXEditSpliceMap;
class KRXEditViewport;
class IKRXEditLangConfig;
namespace skarven::foundation {
class CMvcCommand;
}

class KRXEditController : public skarven::foundation::MvcController,
                          public IKRXEditPresentationState,
                          public IKRXEditFindReplaceNotify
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

    // 4. Find and replace (find file), all on the process-wide state.
    virtual BOOL SelectionNeedsFind(_KRX_FIND_REPLACE_STATE* pState);
    virtual BOOL FindNext(_KRX_FIND_REPLACE_STATE* pState);
    virtual BOOL MarkAll(_KRX_FIND_REPLACE_STATE* pState);
    virtual BOOL ReplaceAll(_KRX_FIND_REPLACE_STATE* pState);
    virtual BOOL Replace(_KRX_FIND_REPLACE_STATE* pState);
    virtual void ShowFindReplaceDialog(BOOL bFindOnly);

    // 5. Drag and drop (drag-and-drop and clipboard files). Points are in
    // client pixels.
    virtual DROPEFFECT StartDrag();
    virtual DROPEFFECT OnDragEnter(COleDataObject* pData, DWORD dwKeyState, int x, int y);
    virtual void OnDragLeave();
    virtual DROPEFFECT OnDragOver(COleDataObject* pData, DWORD dwKeyState, int x, int y);
    virtual BOOL OnDrop(COleDataObject* pData, DROPEFFECT dropEffect, int x, int y);
    // The CF_TEXT of the data, and whether it carries the column marker.
    virtual BOOL GetDataObjectText(COleDataObject* pData, CString* pText, BOOL* pIsColumn);
    virtual COleDataSource* CreateDataSource();
    virtual BOOL CanStartDrag();

    // 6. Accessors.
    virtual KRXEditFontInfo* GetFontInfo();
    virtual IKRXEditLangConfig* GetLangConfig();
    virtual KRXEdit* GetEdit();
    virtual KRXEditViewport* GetViewport();

    // 7. Words (words file). Line and column -1 mean the caret's. A word is
    // a run of characters of one class; after a line's end (or before its
    // start) it is the line break.
    virtual BOOL GetWordAt(CString* pOut, int nLine, int nColumn, BOOL bAfter, int* pOutLine, int* pOutColumn);
    virtual CString* GetWordAtCaret(CString* pOut, int* pStart, int* pEnd);
    // The word containing a position; its start and end columns go to
    // pStart and pEnd, which stay untouched when there is none.
    virtual CString* GetWordAround(CString* pOut, int nLine, int nColumn, int* pStart, int* pEnd);
    virtual BOOL GetWordBeforeCaret(CString* pOut, int* pOutLine, int* pOutColumn);
    virtual BOOL GetWordAfterCaret(CString* pOut, int* pOutLine, int* pOutColumn);

    // 8. Modes.
    virtual BOOL IsMouseSelecting();
    virtual BOOL IsReadOnly();

    // 9. Insertions that fill virtual space first (typing file). With
    // bMarkChanged the lines the insert touches are marked changed.
    virtual BOOL InsertTextAt(int nLine, int nColumn, const char* pszText, int nLength = -1, BOOL bMarkChanged = TRUE);
    virtual BOOL InsertText(KRXEditLineColPair* pRange, const char* pszText, int nLength = -1);

    // 10. Context menu (context-menu file).
    virtual BOOL LoadContextMenu(CMenu* pMenu, CMenu* pPopup);
    // Enables the popup's items by the controller's update handlers; items
    // without one stay enabled.
    virtual void UpdateMenu(CMenu* pPopup);

    // 11. Views and lines.
    // Every view of the text repaints; the arguments are not used.
    virtual BOOL RefreshViews(int nUnused1 = 0, int nUnused2 = 0);
    virtual void RepositionCaret();
    virtual void ToggleHighlight(int nLine);

    // 12. The selection, or without one the caret line, as clipboard data;
    // NULL when there is nothing to copy (clipboard file).
    virtual COleDataSource* CopyToDataSource(int nUnused);

    // 13. Text changes (typing file). DeleteSelection answers where the
    // selection started, or the caret without one.
    virtual KRXEditLineCol* DeleteSelection(KRXEditLineCol* pOut);
    // Runs the command on the model and logs it, placing the caret once.
    virtual BOOL ExecuteCommand(CMvcCommand* pCommand);
    // One typed character (one or two bytes) at the caret.
    virtual void TypeText(const CString& text);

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

    // IKRXEditFindReplaceNotify (find file). CanReplaceInSelection: a
    // selection is shown, the controller's test wherever a selection
    // matters.
    BOOL OnFindReplace(KRXEditFindReplaceDlg* pDialog) override;
    BOOL CanReplaceInSelection() override;

    // Find and replace (find file). The text to search for when none is
    // given: the selection within one line, or the word at the caret.
    void GetSearchSeed(CString* pOut);

    // Caret and scrolling (caret file).
    void GetCaretPosition(KRXEditLineCol* pOut) { *pOut = m_caret; }
    void UpdateCaretPoint();
    void CaretFromPoint();
    void RememberCaretX();
    void RestoreCaretX();
    // TRUE while caret updates are suspended: the view's scroll range is
    // then brought up to date once, when they resume.
    BOOL DeferVirtualSizeUpdate();
    // TRUE while caret updates are suspended: the lines (nLast -1: to the
    // bottom) and the gutter are then repainted once, when they resume.
    BOOL DeferLineInvalidation(int nFirst, int nLast);
    BOOL DeferGutterInvalidation();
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
    // The caret and the selection after many replacements made at once go
    // where the replacements made one by one would have put them.
    void OnSplicesApplied(const KRXEditSpliceMap& map);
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
    // The whole text replaced, as one undo step.
    void SetWindowText(const char* pszText);
    // Without bCanUndo the undo history is emptied afterwards.
    void ReplaceSel(const char* pszText, BOOL bCanUndo = FALSE);
    // Deletes the shown selection.
    void Clear();
    void Copy();
    void Cut();
    void Paste();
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

    // Text changes (typing file). Inside one undo step the selection is
    // deleted and the text (NULL for none) inserted, as a column block with
    // bColumn.
    void ReplaceSelection(const char* pszText, BOOL bColumn);
    // The same with the text's length given (-1: up to its zero byte); the
    // bytes need not end with a zero byte then.
    void ReplaceSelectionBytes(const char* pszText, int nLength, BOOL bColumn);
    // A stream or whole-line selection as it is deleted, and its deletion
    // where text goes in at once in its place (answering where).
    KRXEditLineColPair StreamSelectionToDelete();
    void DeleteSelectionBeforeText(KRXEditLineCol* pOut);
    // The lines of the text one under another at the x of position.
    BOOL InsertColumnBlock(const KRXEditLineCol& position, const char* pszText);
    // Makes the whitespace between the line end and a caret beyond it real.
    void FillVirtualSpace();

    // Movement (movement file): caret bodies, which leave the selection
    // alone, and neighbour positions.
    void CaretLeft();
    void CaretRight();
    void LineUp();
    void LineDown();
    void PageUp();
    void PageDown();
    void GoToLineEnd();
    // To the first non-blank column, or to column 0 from there.
    void SmartHome();
    void GoToDocumentStart();
    void GoToDocumentEnd();
    // Moves the caret and extends the selection from its anchor to it.
    void ExtendSelectionTo(int nLine, int nColumn, BOOL bRepaint);
    void ExtendSelectionTo(const KRXEditLineCol& position, BOOL bRepaint);
    KRXEditLineCol PrevPosition(const KRXEditLineCol& position);
    KRXEditLineCol NextPosition(const KRXEditLineCol& position);
    KRXEditLineCol PositionBelow(const KRXEditLineCol& position);
    KRXEditLineCol PositionAbove(const KRXEditLineCol& position);

    // Words (words file): where Ctrl+Left and Ctrl+Right stop; bSkip steps
    // over a run of blanks or a line break.
    KRXEditLineCol PrevWordStart(const KRXEditLineCol& position, BOOL bSkip);
    KRXEditLineCol NextWordStart(const KRXEditLineCol& position, BOOL bSkip);
    void SelectWordAtCaret();

    // Editing (editing file).
    BOOL DeleteNextChar();
    void Backspace();
    void NewLine();
    void Indent();
    void Outdent();

    // Clipboard (clipboard file): the text of the shown selection, each
    // line of a column block ending with a line break.
    CString* GetSelectedText(CString* pOut);

    // The selection timer's identifier while the left button is held.
    static const UINT_PTR SelectionTimerId = 45000;
    // Lines scrolled by one notch of the mouse wheel.
    static const int WheelLinesPerNotch = 3;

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

    // Typing (typing file).
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnImeStartComposition(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnImeEndComposition(WPARAM wParam, LPARAM lParam);

    // After the view's origin has moved: repaints, lets the scroll bars
    // follow and places the caret (caret file).
    void ShowMovedOrigin();
    void FlushDeferredViewWork();

    // Movement (movement file).
    void PlaceMovedCaret(const KRXEditLineCol& position);
    void PlaceCaretAt(int nLine, int nColumn);
    void MoveCaretLines(int nLines);
    void MoveCaretPage(int nDirection);
    KRXEditLineCol PositionAtSameX(const KRXEditLineCol& position, int nLines);
    void StartSelectionAtCaret();
    void MovePlain(void (KRXEditController::*pBody)());
    void MoveExtending(void (KRXEditController::*pBody)(), BOOL bRepaint);
    void LineUpExtending();
    afx_msg void OnLeft();
    afx_msg void OnRight();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnPageUp();
    afx_msg void OnPageDown();
    afx_msg void OnHome();
    afx_msg void OnLineEnd();
    afx_msg void OnTextStart();
    afx_msg void OnTextEnd();
    afx_msg void OnExtendLeft();
    afx_msg void OnExtendRight();
    afx_msg void OnExtendUp();
    afx_msg void OnExtendDown();
    afx_msg void OnExtendPageUp();
    afx_msg void OnExtendPageDown();
    afx_msg void OnExtendHome();
    afx_msg void OnExtendLineEnd();
    afx_msg void OnExtendTextStart();
    afx_msg void OnExtendTextEnd();
    afx_msg void OnWordLeft();
    afx_msg void OnWordRight();
    afx_msg void OnExtendWordLeft();
    afx_msg void OnExtendWordRight();
    afx_msg void OnSelectWord();

    // Editing (editing file).
    BOOL IsEditingRefused();
    int GetTabSize();
    CString GetLineBreak();
    void PlaceCaretAfterLineChange();
    void IndentBlock();
    void IndentLines();
    void OutdentLines();
    void DeleteWordBack();
    void DeleteWord();
    void ChangeCase(BOOL bUpper);
    afx_msg void OnDelete();
    afx_msg void OnBackspace();
    afx_msg void OnNewLine();
    afx_msg void OnTab();
    afx_msg void OnOutdent();
    afx_msg void OnDeleteWordBack();
    afx_msg void OnDeleteWord();
    afx_msg void OnCutLines();
    afx_msg void OnDeleteLines();
    afx_msg void OnLowerCase();
    afx_msg void OnUpperCase();

    // Clipboard and drag and drop (clipboard and drag-and-drop files).
    // FALSE, with a beep, when the clipboard would not take the text
    // (another program holds it open).
    BOOL CopySelection();
    // Deletes the selection only once the clipboard holds it.
    void CutSelection();
    // Whether the position lies inside the dragged selection but on
    // neither of its ends.
    BOOL IsStrictlyInsideDragSource(const KRXEditLineCol& position);
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();

    // Mouse and context menu (mouse and context-menu files).
    BOOL IsInGutter(int x);
    KRXEditLineCol PositionAtClientPoint(CPoint point);
    void BeginMouseSelecting();
    // Clears the mouse selecting flag, releases the capture and stops the
    // selection timer.
    void EndMouseSelecting();
    void PressInGutter(UINT nFlags, CPoint point);
    // Inverts the change of a column block's outline while it is dragged.
    void DragBlockOutline(CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);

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

    // The search keys and dialogs (find file).
    afx_msg void OnFindNextDown();
    afx_msg void OnFindNextUp();
    afx_msg void OnFindWordDown();
    afx_msg void OnFindWordUp();
    afx_msg void OnEditFind();
    afx_msg void OnEditReplace();
    // The match of the state's search from start; line -1 when none. A
    // regular expression goes to pRegExp when given (the search kept over
    // the searches of one operation).
    KRXEditLineColPair FindMatch(_KRX_FIND_REPLACE_STATE* pState, const KRXEditLineCol& start, BOOL bDown,
                                 const KRXEditLineCol* pStop, KRXEditRegExpSearch* pRegExp = NULL);
    BOOL ShownSelection(KRXEditLineColPair* pRange);
    // The same as it lies in the text, for Find Next and Replace to start
    // from or to compare with the match they selected.
    BOOL ShownSelectionInText(KRXEditLineColPair* pRange);
    // TRUE, and the match in *pMatch, when the selection shown is a match
    // of the state's search, as a search from its start finds it.
    BOOL SelectedMatch(_KRX_FIND_REPLACE_STATE* pState, KRXEditLineColPair* pMatch);
    // Selects a match found by a search, with the caret at its end.
    void SelectMatch(const KRXEditLineColPair& match);
    // FindNext, starting at from when no selection is shown.
    BOOL FindNextFrom(_KRX_FIND_REPLACE_STATE* pState, const KRXEditLineCol& from);
    // The text that replaces match; FALSE (after telling the user) when the
    // line would grow too wide.
    BOOL ComputeReplacement(_KRX_FIND_REPLACE_STATE* pState, const KRXEditLineColPair& match,
                            CString* pReplacement);
    // F3 and its variants.
    void SearchAgain(BOOL bDown);
    void SearchWordAtCaret(BOOL bDown);
    // TRUE when a dialog is open: it is brought to the front instead.
    BOOL BringFindReplaceDialogToFront(_KRX_FIND_REPLACE_STATE* pState);
    // The dialog opened for this controller goes with it.
    void CloseOwnedFindReplaceDialog();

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
    // Alt is held for a mouse press (a column block): its release must not
    // open the menu bar.
    BOOL m_bAltServedMouse;
    // Wheel movement not yet worth a line (a precision touchpad sends
    // fractions of a notch).
    int m_nWheelRemainder;
    BOOL m_bCaretUpdatesEnabled;
    int m_nSuspendCount;
    // Work held back while caret updates are suspended and done once when
    // they resume: placing the system caret, repainting every view, and
    // bringing the scroll range up to date.
    BOOL m_bCaretPlacementPending;
    BOOL m_bViewRefreshPending;
    BOOL m_bVirtualSizePending;
    // Lines to repaint when caret updates resume: none while the first is
    // -1; the last -1 reaches the bottom.
    int m_nPendingFirstLine;
    int m_nPendingLastLine;
    BOOL m_bGutterPending;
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
    // The end of the match a search last selected and where that left the
    // caret, while the text is as it was then (line -1 once it changes): a
    // search down from that caret goes on from that end, also once the
    // selection is gone, since the end may lie inside a line break, after
    // a CR, where the caret cannot stand.
    KRXEditLineCol m_lastMatchEnd;
    KRXEditLineCol m_lastMatchCaret;
    // Replace is replacing the match it selected: the selection goes where
    // it lies, not cut back out of virtual space, since a match may begin
    // or end inside a line break, past the end of its line's text.
    BOOL m_bReplacingMatch;
    int m_nStatusNumberBase;
    BOOL m_bPointBeyondEnd;
    int m_nGutterLayout;
    int m_nLineNumberWidth;
    int m_nLineNumberDigits;
    KRXEditFontInfo* m_pLineNumberFontInfo;
    COLORREF m_lineNumberColor;
};
