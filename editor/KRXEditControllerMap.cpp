// The controller's message map, the one place where every area of the
// controller binds its messages and commands. Entries are looked up in the
// order written: the first match wins.
#include "KRXEditController.h"

#include "editor_resource.h"

BEGIN_MESSAGE_MAP(KRXEditController, MvcController)
    // Focus.
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()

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
