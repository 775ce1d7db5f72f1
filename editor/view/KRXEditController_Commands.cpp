// The commands of the keyboard map that belong to no other area: undo and
// redo, the language dialog, the overwrite and whitespace switches, Esc,
// scrolling by a line, the line-change notice, and the update handlers of
// the editor's items.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditCaretGuards.h"
#include "KRXEditFontInfo.h"
#include "editor_resource.h"

void KRXEditController::OnEditUndo()
{
    // No undo while the mouse is selecting: the text would change under a selection that is still
    // being made. OnEditRedo refuses for the same reason.
    if (IsReadOnly() || IsMouseSelecting())
        return;
    // A named local, so the suspension lasts until Undo has returned; an unnamed temporary would
    // end before the call.
    KRXEditCaretUpdatesSuspended suspended(this);
    GetEdit()->Undo();
}

void KRXEditController::OnEditRedo()
{
    if (IsReadOnly() || IsMouseSelecting())
        return;
    KRXEditCaretUpdatesSuspended suspended(this);
    GetEdit()->Redo();
}

void KRXEditController::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetEdit()->CanUndo());
}

void KRXEditController::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetEdit()->CanRedo());
}

void KRXEditController::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    KRXEdit* edit = GetEdit();
    // No selection is needed, since CopyToDataSource falls back on the caret line. The item greys
    // out just when the whole text is one line of length zero.
    pCmdUI->Enable(!(edit->GetLineCount() == 1 && edit->GetRawLineLength(0) == 0));
}

void KRXEditController::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsReadOnly() && CanReplaceInSelection());
}

void KRXEditController::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    // CF_TEXT alone decides: the column format only marks how that text is to be inserted.
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_TEXT) && !IsReadOnly());
}

void KRXEditController::OnEditSelectAll()
{
    SelectAll();
}

void KRXEditController::OnLanguageDialog()
{
    {
        // The inner block ends the guard's life before UpdateCaret runs below.
        KRXEditCaretRemoved removed(this);
        GetEdit()->FontSettingsDialog();
    }
    UpdateCaret();
}

void KRXEditController::OnToggleOverwrite()
{
    KRXEdit* edit = GetEdit();
    edit->SetOverwrite(!edit->GetOverwrite());
}

void KRXEditController::OnUpdateOverwriteIndicator(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetEdit()->GetOverwrite());
}

void KRXEditController::OnToggleWhitespace()
{
    IKRXEditLangConfig* config = GetLangConfig();
    if (!config)
        return;
    config->SetShowWhitespace(!config->GetShowWhitespace());
    // The switch lives in the language configuration, not in this controller, so the text's
    // observers are all told to update.
    GetEdit()->UpdateAllObservers(NULL, NULL);
}

void KRXEditController::OnUpdateToggleWhitespace(CCmdUI* pCmdUI)
{
    IKRXEditLangConfig* config = GetLangConfig();
    // Without a configuration the item shows unchecked, and OnToggleWhitespace does nothing.
    pCmdUI->SetCheck(config && config->GetShowWhitespace() ? 1 : 0);
}

void KRXEditController::OnClearSelection()
{
    ClearSelection(TRUE);
}

void KRXEditController::OnScrollDown()
{
    LineScroll(1, 0);
}

void KRXEditController::OnScrollUp()
{
    LineScroll(-1, 0);
}

void KRXEditController::OnLineChangedCommand()
{
    OnLineChanged();
}

void KRXEditController::OnUpdatePositionIndicator(CCmdUI* pCmdUI)
{
    const int column = GetEdit()->ConvertColumn(m_caret.column, 0, m_caret.line);
    CString text;
    text.Format("Ln %d, Col %d", m_caret.line + m_nStatusNumberBase, column + m_nStatusNumberBase);
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(text);
}
