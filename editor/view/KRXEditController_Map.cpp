// The controller's message map, the one place where every area of the
// controller binds its messages and commands. Entries are looked up in the
// order written: the first match wins.
#include "KRXEditController.h"

#include "editor_resource.h"

// What finds no entry here goes on to the map of MvcController. Entries of one kind compete only
// with each other: a command and its update handler share a number without conflict, and MFC
// enables a menu item that has a command handler but no update entry. Range handlers receive the
// number as their argument, which is how one method serves 33 commands. The last update entry runs
// from the first next-marker number to the last clear-marker number, so it also covers the
// previous-marker range and would catch any other command numbered in between.
BEGIN_MESSAGE_MAP(KRXEditController, MvcController)
    // Focus.
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()

    // Mouse, cursor, context menu and the selection timer.
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_CONTEXTMENU()
    ON_WM_TIMER()
    ON_WM_SYSKEYUP()

    // Typing and input-method composition.
    ON_WM_CHAR()
    ON_MESSAGE(WM_IME_STARTCOMPOSITION, &KRXEditController::OnImeStartComposition)
    ON_MESSAGE(WM_IME_ENDCOMPOSITION, &KRXEditController::OnImeEndComposition)

    // Commands and their update handlers.
    ON_COMMAND(ID_EDIT_UNDO, &KRXEditController::OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &KRXEditController::OnEditRedo)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &KRXEditController::OnEditSelectAll)
    ON_COMMAND(ID_KRXEDIT_LANGUAGE_DIALOG, &KRXEditController::OnLanguageDialog)
    ON_COMMAND(ID_KRXEDIT_OVERWRITE, &KRXEditController::OnToggleOverwrite)
    ON_COMMAND(ID_KRXEDIT_SHOW_WHITESPACE, &KRXEditController::OnToggleWhitespace)
    ON_COMMAND(ID_KRXEDIT_LINE_CHANGED, &KRXEditController::OnLineChangedCommand)
    ON_COMMAND(ID_KRXEDIT_CLEAR_SELECTION, &KRXEditController::OnClearSelection)
    ON_COMMAND(ID_KRXEDIT_SCROLL_DOWN, &KRXEditController::OnScrollDown)
    ON_COMMAND(ID_KRXEDIT_SCROLL_UP, &KRXEditController::OnScrollUp)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &KRXEditController::OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &KRXEditController::OnUpdateEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &KRXEditController::OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &KRXEditController::OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &KRXEditController::OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_KRXEDIT_SHOW_WHITESPACE, &KRXEditController::OnUpdateToggleWhitespace)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_OVR, &KRXEditController::OnUpdateOverwriteIndicator)
    ON_UPDATE_COMMAND_UI(ID_KRXEDIT_INDICATOR_POSITION, &KRXEditController::OnUpdatePositionIndicator)

    // Movement.
    ON_COMMAND(ID_KRXEDIT_LEFT, &KRXEditController::OnLeft)
    ON_COMMAND(ID_KRXEDIT_RIGHT, &KRXEditController::OnRight)
    ON_COMMAND(ID_KRXEDIT_UP, &KRXEditController::OnUp)
    ON_COMMAND(ID_KRXEDIT_DOWN, &KRXEditController::OnDown)
    ON_COMMAND(ID_KRXEDIT_PAGE_UP, &KRXEditController::OnPageUp)
    ON_COMMAND(ID_KRXEDIT_PAGE_DOWN, &KRXEditController::OnPageDown)
    ON_COMMAND(ID_KRXEDIT_HOME, &KRXEditController::OnHome)
    ON_COMMAND(ID_KRXEDIT_LINE_END, &KRXEditController::OnLineEnd)
    ON_COMMAND(ID_KRXEDIT_TEXT_START, &KRXEditController::OnTextStart)
    ON_COMMAND(ID_KRXEDIT_TEXT_END, &KRXEditController::OnTextEnd)
    ON_COMMAND(ID_KRXEDIT_EXTEND_LEFT, &KRXEditController::OnExtendLeft)
    ON_COMMAND(ID_KRXEDIT_EXTEND_RIGHT, &KRXEditController::OnExtendRight)
    ON_COMMAND(ID_KRXEDIT_EXTEND_UP, &KRXEditController::OnExtendUp)
    ON_COMMAND(ID_KRXEDIT_EXTEND_DOWN, &KRXEditController::OnExtendDown)
    ON_COMMAND(ID_KRXEDIT_EXTEND_PAGE_UP, &KRXEditController::OnExtendPageUp)
    ON_COMMAND(ID_KRXEDIT_EXTEND_PAGE_DOWN, &KRXEditController::OnExtendPageDown)
    ON_COMMAND(ID_KRXEDIT_EXTEND_HOME, &KRXEditController::OnExtendHome)
    ON_COMMAND(ID_KRXEDIT_EXTEND_LINE_END, &KRXEditController::OnExtendLineEnd)
    ON_COMMAND(ID_KRXEDIT_EXTEND_TEXT_START, &KRXEditController::OnExtendTextStart)
    ON_COMMAND(ID_KRXEDIT_EXTEND_TEXT_END, &KRXEditController::OnExtendTextEnd)
    ON_COMMAND(ID_KRXEDIT_WORD_LEFT, &KRXEditController::OnWordLeft)
    ON_COMMAND(ID_KRXEDIT_WORD_RIGHT, &KRXEditController::OnWordRight)
    ON_COMMAND(ID_KRXEDIT_EXTEND_WORD_LEFT, &KRXEditController::OnExtendWordLeft)
    ON_COMMAND(ID_KRXEDIT_EXTEND_WORD_RIGHT, &KRXEditController::OnExtendWordRight)
    ON_COMMAND(ID_KRXEDIT_SELECT_WORD, &KRXEditController::OnSelectWord)

    // Editing.
    ON_COMMAND(ID_KRXEDIT_DELETE, &KRXEditController::OnDelete)
    ON_COMMAND(ID_KRXEDIT_BACKSPACE, &KRXEditController::OnBackspace)
    ON_COMMAND(ID_KRXEDIT_NEW_LINE, &KRXEditController::OnNewLine)
    ON_COMMAND(ID_KRXEDIT_TAB, &KRXEditController::OnTab)
    ON_COMMAND(ID_KRXEDIT_OUTDENT, &KRXEditController::OnOutdent)
    ON_COMMAND(ID_KRXEDIT_DELETE_WORD_BACK, &KRXEditController::OnDeleteWordBack)
    ON_COMMAND(ID_KRXEDIT_DELETE_WORD, &KRXEditController::OnDeleteWord)
    ON_COMMAND(ID_KRXEDIT_CUT_LINES, &KRXEditController::OnCutLines)
    ON_COMMAND(ID_KRXEDIT_DELETE_LINES, &KRXEditController::OnDeleteLines)
    ON_COMMAND(ID_KRXEDIT_LOWER_CASE, &KRXEditController::OnLowerCase)
    ON_COMMAND(ID_KRXEDIT_UPPER_CASE, &KRXEditController::OnUpperCase)

    // Clipboard.
    ON_COMMAND(ID_EDIT_COPY, &KRXEditController::OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &KRXEditController::OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &KRXEditController::OnEditPaste)

    // Find and replace.
    ON_COMMAND(ID_KRXEDIT_FIND_NEXT, &KRXEditController::OnFindNextDown)
    ON_COMMAND(ID_KRXEDIT_FIND_WORD_NEXT, &KRXEditController::OnFindWordDown)
    ON_COMMAND(ID_KRXEDIT_FIND_PREVIOUS, &KRXEditController::OnFindNextUp)
    ON_COMMAND(ID_KRXEDIT_FIND_WORD_PREVIOUS, &KRXEditController::OnFindWordUp)
    ON_COMMAND(ID_EDIT_FIND, &KRXEditController::OnEditFind)
    ON_COMMAND(ID_EDIT_REPLACE, &KRXEditController::OnEditReplace)

    // Markers. The highlight command lies inside the toggle range and must
    // come first to take its number.
    ON_COMMAND(ID_KRXEDIT_TOGGLE_HIGHLIGHT, &KRXEditController::OnToggleHighlight)
    ON_COMMAND_RANGE(ID_KRXEDIT_TOGGLE_MARKER, ID_KRXEDIT_TOGGLE_MARKER_LAST, &KRXEditController::OnToggleMarker)
    ON_COMMAND_RANGE(ID_KRXEDIT_NEXT_MARKER, ID_KRXEDIT_NEXT_MARKER_LAST, &KRXEditController::OnNextMarker)
    ON_COMMAND_RANGE(ID_KRXEDIT_PREV_MARKER, ID_KRXEDIT_PREV_MARKER_LAST, &KRXEditController::OnPrevMarker)
    ON_COMMAND_RANGE(ID_KRXEDIT_CLEAR_MARKER, ID_KRXEDIT_CLEAR_MARKER_LAST, &KRXEditController::OnClearMarker)
    ON_UPDATE_COMMAND_UI_RANGE(ID_KRXEDIT_TOGGLE_MARKER, ID_KRXEDIT_TOGGLE_MARKER_LAST,
                               &KRXEditController::OnUpdateToggleMarker)
    ON_UPDATE_COMMAND_UI_RANGE(ID_KRXEDIT_NEXT_MARKER, ID_KRXEDIT_CLEAR_MARKER_LAST,
                               &KRXEditController::OnUpdateMarkerInUse)
END_MESSAGE_MAP()
