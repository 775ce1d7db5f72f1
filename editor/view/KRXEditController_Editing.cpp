// The keyboard commands that change the text: Delete, Backspace, Enter,
// Tab and Shift+Tab, the word deletions, cutting and deleting lines, and
// the case changes. None of them runs on a read-only text or while the
// mouse is selecting.
#include "KRXEditController.h"

#include "IKRXEditLangConfig.h"
#include "KRXEdit.h"
#include "KRXEditCaretGuards.h"
#include "KRXEditGroupScope.h"
#include "KRXEditTabStops.h"

#include <ScopedValue.h>

#include <algorithm>

using skarven::foundation::CScopedValue_T;

// Turns editing keys into changes at the caret or over the selection. Each On handler asks
// IsEditingRefused before it calls its worker, and the workers do not ask again, so a new caller
// must do so itself. Columns come in two kinds, positions in the line's text and display columns
// with tabs widened; ConvertColumn with 0 gives the display column and with 1 leads back. The undo
// groups and caret guards are scope objects, so their order and the braces around them decide what
// runs while they hold.
BOOL KRXEditController::IsEditingRefused()
{
    return IsReadOnly() || IsMouseSelecting();
}

int KRXEditController::GetTabSize()
{
    IKRXEditLangConfig* config = GetLangConfig();
    // Never below 1, because Backspace divides by it. Indent and Outdent take 1 to mean that every
    // column is a tab stop.
    return config ? std::max(1, config->GetTabSize()) : 1;
}

CString KRXEditController::GetLineBreak()
{
    KRXEdit* edit = GetEdit();
    return edit->GetTerminator2String() + edit->GetTerminatorString();
}

BOOL KRXEditController::DeleteNextChar()
{
    if (CanReplaceInSelection()) {
        ReplaceSelection(NULL, FALSE);
        return TRUE;
    }
    KRXEdit* edit = GetEdit();
    // At the end of the last line nothing follows to delete. The comparison also covers a caret in
    // virtual space beyond that end.
    if (m_caret.line >= edit->GetLastLine() && m_caret.column >= edit->GetLineLength(m_caret.line))
        return FALSE;
    // Comes before the caret is read, so that a line joined from below lands where the caret is
    // shown.
    FillVirtualSpace();
    const int line = m_caret.line;
    const int column = m_caret.column;
    // This first range covers the line break and joins the next line on. It stands when the caret
    // is at the line's end.
    KRXEditLineColPair range(line, column, line + 1, 0);
    if (column < edit->GetLineLength(line)) {
        // A double-byte character goes as a whole.
        int end = column + 1;
        // AdjustColumn moves a column that falls inside a character: with a two-byte character at
        // 4, end 5 does not hold and becomes 6.
        if (edit->AdjustColumn(line, end, FALSE) != end)
            ++end;
        range = KRXEditLineColPair(line, column, line, end);
    }
    UpdateCaret();
    return edit->DeleteText(range.start.line, range.start.column, range.end.line, range.end.column);
}

void KRXEditController::Backspace()
{
    if (CanReplaceInSelection()) {
        ReplaceSelection(NULL, FALSE);
        return;
    }
    // There is nothing to the left here, and going on would let DeleteNextChar take the character
    // after the caret.
    if (m_caret.line == 0 && m_caret.column == 0)
        return;
    KRXEdit* edit = GetEdit();
    if (m_bCaretBeyondEnd) {
        // In virtual space: the caret steps back to the line's end; after
        // an automatic indent the indent left of it becomes real first.
        IKRXEditLangConfig* config = GetLangConfig();
        if (config && config->GetAutoIndent() && m_caret.line > 0 && edit->GetIndent(m_caret.line - 1) > 0) {
            CString indent;
            // With tabs, one fewer is written than fits: column 12 with tab size 4 gives 12 / 4 -
            // 1 = 2 tabs, and a column below 8 gives none.
            if (config->GetReplaceTabs())
                edit->BuildWhitespace(&indent, m_caret.column, KRXEditLineCol(0, 0), TRUE);
            else
                indent = CString('\t', std::max(0, m_caret.column / GetTabSize() - 1));
            if (!indent.IsEmpty())
                InsertTextAt(m_caret.line, 0, indent, -1, TRUE);
        }
        GoToLineEnd();
        return;
    }
    KRXEditCaretHidden hidden(m_hWnd);
    // Deleting backwards is a step left and a forward delete, so line breaks and double-byte
    // characters follow the rules of DeleteNextChar.
    CaretLeft();
    DeleteNextChar();
    UpdateCaret();
}

void KRXEditController::NewLine()
{
    KRXEdit* edit = GetEdit();
    // Holds the line break and the indent after it together as one group.
    KRXEditGroupScope group(edit);
    KRXEditCaretHidden hidden(m_hWnd);
    int virtualIndent = -1;
    if (CanReplaceInSelection()) {
        ReplaceSelection(GetLineBreak(), FALSE);
    } else {
        const int length = edit->GetLineLength(m_caret.line);
        if (m_caret.column > length) {
            // A line with nothing but its indent hands the caret's virtual column on, so Enter
            // pressed repeatedly keeps the indent: on an empty line with the caret at column 8,
            // virtualIndent becomes 8.
            if (length == edit->GetIndent(m_caret.line))
                virtualIndent = m_caret.column;
            // Pulled back to the real end, so the break goes in without blanks before it.
            m_caret.column = length;
        }
        edit->InsertTextAt(m_caret.line, m_caret.column, GetLineBreak(), -1);
    }
    IKRXEditLangConfig* config = GetLangConfig();
    if (config && config->GetAutoIndent() && m_caret.line > 0) {
        // The caret is on the new line by now, so the line above is the one that was broken.
        const int above = m_caret.line - 1;
        const int indent = virtualIndent != -1 ? virtualIndent : edit->GetIndent(above);
        if (indent > 0) {
            // The indent is measured in display columns on the line it comes from: two tabs at tab
            // size 4 make a width of 8.
            const int width = edit->ConvertColumn(indent, 0, above);
            if (edit->GetLineLength(m_caret.line) == 0) {
                // The indent stays virtual until something is typed there.
                SetCaretPosition(m_caret.line, width, TRUE);
            } else {
                CString whitespace;
                edit->BuildWhitespace(&whitespace, width, KRXEditLineCol(0, 0), TRUE);
                InsertTextAt(m_caret.line, m_caret.column, whitespace, -1, TRUE);
            }
        }
    }
}

void KRXEditController::PlaceCaretAfterLineChange()
{
    KRXEditLineColPair range;
    // Puts the caret back at the active end of the selection, which is the later end when the
    // anchor comes first and the earlier one otherwise.
    if (GetSelectionRange(&range, FALSE))
        m_caret = m_selection.GetAnchor() <= m_selection.GetActiveEnd() ? range.end : range.start;
}

void KRXEditController::IndentBlock()
{
    KRXEdit* edit = GetEdit();
    KRXEditGroupScope group(edit);
    const KRXEditLineColPair former = m_selection.Normalize();
    const int col1 = std::min(m_selection.GetAnchor().column, m_selection.GetActiveEnd().column);
    const int col2 = std::max(m_selection.GetAnchor().column, m_selection.GetActiveEnd().column);
    const int line1 = former.start.line;
    const int line2 = former.end.line;
    int firstIndented = -1, lastIndented = -1, displayColumn = 0;
    {
        KRXEditCaretRemoved removed(this);
        for (int line = line1; line <= line2; ++line) {
            // Lines too short to reach the block's left column get no tab.
            if (!edit->IsValidPosition(line, col1, FALSE))
                continue;
            // Later lines take the tab at the display column of the first,
            // so the block stays straight over tabs.
            int column = col1;
            // For example, at tab size 4 a first line starting with a tab and col1 1 gives display
            // column 4, and a later line of plain spaces takes its tab at column 4.
            if (firstIndented < 0) {
                displayColumn = edit->ConvertColumn(col1, 0, line);
                firstIndented = line;
            } else {
                column = edit->ConvertColumn(displayColumn, 1, line);
            }
            // Called for its effect, the tab put in at this position; the result is not used.
            edit->GetTabString(line, column);
            lastIndented = line;
        }
    }
    // The block shrinks to the lines that took a tab, and its right edge moves one column to take
    // in the inserted character.
    if (firstIndented >= 0)
        m_selection.Set(KRXEditLineCol(firstIndented, col1), KRXEditLineCol(lastIndented, col2 + 1),
                        KRXEditSelection::Block);
    else
        m_selection.Set(KRXEditLineCol(line1, col1), KRXEditLineCol(line2, col2 + 1), KRXEditSelection::Block);
    // Repaints the former lines, since the new selection may span fewer of them.
    InvalidateLines(former.start.line, former.end.line);
    UpdateCaretPoint();
    RepositionCaret();
}

void KRXEditController::IndentLines()
{
    KRXEdit* edit = GetEdit();
    KRXEditGroupScope group(edit);
    {
        KRXEditCaretUpdatesSuspended suspended(this);
        KRXEditCaretRemoved removed(this);
        const int first = m_selection.GetStart().line;
        const int last = m_selection.GetEnd().line;
        // Blank lines are passed over and stay as they are.
        for (int line = first; line <= last; ++line)
            if (!edit->IsBlankLine(line))
                edit->GetTabString(line, 0);
        PlaceCaretAfterLineChange();
    }
    // Done after the inner block has ended, when caret updates are no longer suspended.
    InvalidateSelection();
}

void KRXEditController::Indent()
{
    KRXEdit* edit = GetEdit();
    const BOOL shown = CanReplaceInSelection();
    const int mode = m_selection.GetMode();
    if (shown && mode != KRXEditSelection::Lines && m_selection.GetStart().line != m_selection.GetEnd().line) {
        if (mode == KRXEditSelection::Block || mode == KRXEditSelection::BlockDragging) {
            IndentBlock();
            return;
        }
        // A stream that ends at the start of a line leaves that line alone.
        if (m_selection.GetEnd().column == 0) {
            const KRXEditLineCol anchor = m_selection.GetAnchor();
            const KRXEditLineCol active = m_selection.GetActiveEnd();
            const KRXEditLineCol end(m_selection.GetEnd().line - 1, 0);
            if (anchor < active)
                m_selection.Set(anchor, end, KRXEditSelection::Stream);
            else
                m_selection.Set(end, active, KRXEditSelection::Stream);
        }
        m_selection.SetMode(KRXEditSelection::Lines);
    }
    // The mode is read again because the step above may have just set it.
    if (shown && m_selection.GetMode() == KRXEditSelection::Lines) {
        IndentLines();
        return;
    }
    const int length = edit->GetLineLength(m_caret.line);
    if (edit->GetOverwrite() && m_caret.column < length) {
        // Overwrite mode moves over the text to the next tab stop.
        const int tab = GetTabSize();
        int column = m_caret.column + 1;
        // The next stop is found in display columns and then turned back into a position in this
        // line, as tabs make the two differ.
        if (tab > 1) {
            const int display = edit->ConvertColumn(m_caret.column, 0, m_caret.line);
            column = edit->ConvertColumn(KRXEditTabStopAfter(display, tab), 1, m_caret.line);
        }
        ClearSelection(TRUE);
        SetCaretPosition(m_caret.line, column, FALSE);
        UpdateCaret();
        return;
    }
    // Opened this late because the branches above either open a group of their own or change no
    // text.
    KRXEditGroupScope group(edit);
    KRXEditCaretHidden hidden(m_hWnd);
    FillVirtualSpace();
    edit->GetTabString(m_caret.line, m_caret.column);
}

void KRXEditController::OutdentLines()
{
    KRXEdit* edit = GetEdit();
    KRXEditGroupScope group(edit);
    KRXEditCaretUpdatesSuspended suspended(this);
    KRXEditCaretRemoved removed(this);
    const int tab = GetTabSize();
    const int first = m_selection.GetStart().line;
    const int last = m_selection.GetEnd().line;
    CString copy;
    const char* text = NULL;
    int length = 0;
    for (int line = first; line <= last; ++line) {
        if (!GetLineTextOf(line, &copy, &text, &length) || length == 0)
            continue;
        // One level is a single tab or else up to a tab size of spaces: at size 4, six leading
        // spaces become two.
        if (text[0] == '\t') {
            edit->DeleteText(line, 0, line, 1);
            continue;
        }
        for (int i = 0; i < tab; ++i) {
            // The text is fetched anew each round because the deletion has just changed the line.
            // A tab behind the spaces ends the loop.
            if (!GetLineTextOf(line, &copy, &text, &length) || length == 0 || text[0] != ' ')
                break;
            edit->DeleteText(line, 0, line, 1);
        }
    }
    PlaceCaretAfterLineChange();
}

void KRXEditController::Outdent()
{
    KRXEdit* edit = GetEdit();
    if (IsBlockSelection())
        return;
    if (CanReplaceInSelection()) {
        if (m_selection.GetMode() == KRXEditSelection::Stream
            && m_selection.GetStart().line != m_selection.GetEnd().line)
            m_selection.SetMode(KRXEditSelection::Lines);
        if (m_selection.GetMode() == KRXEditSelection::Lines) {
            OutdentLines();
            return;
        }
    }
    // From here on no text changes; the caret just moves back to a tab stop.
    ClearSelection(TRUE);
    if (m_caret.column == 0)
        return;
    const int tab = GetTabSize();
    if (tab == 1) {
        CaretLeft();
        return;
    }
    const int display = edit->ConvertColumn(m_caret.column, 0, m_caret.line);
    // Left of the first tab stop, display columns 1 to 3 at tab size 4, SmartHome decides where
    // the caret goes.
    if (display >= 1 && display <= tab - 1) {
        SmartHome();
        return;
    }
    const int stop = KRXEditTabStopBefore(display, tab);
    SetCaretPosition(m_caret.line, edit->ConvertColumn(stop, 1, m_caret.line), FALSE);
    UpdateCaret();
}

void KRXEditController::DeleteWordBack()
{
    const KRXEditLineCol target = PrevWordStart(m_caret, TRUE);
    // The word is selected and then replaced with nothing. If the target is the caret itself, the
    // selection is not extended.
    if (target != m_caret)
        ExtendSelectionTo(target, TRUE);
    ReplaceSelection(NULL, FALSE);
}

void KRXEditController::DeleteWord()
{
    const KRXEditLineCol target = NextWordStart(m_caret, TRUE);
    if (target != m_caret) {
        // The system caret stays where it is until the text is gone.
        const CScopedValue_T<BOOL> caretKept(m_bCaretExists, FALSE);
        ExtendSelectionTo(target, TRUE);
    }
    ReplaceSelection(NULL, FALSE);
}

void KRXEditController::ChangeCase(BOOL bUpper)
{
    if (!CanReplaceInSelection())
        return;
    CString text;
    GetSelectedText(&text);
    if (bUpper)
        text.MakeUpper();
    else
        text.MakeLower();
    {
        // Replacing the text disturbs the selection, so a copy is put back when this block ends.
        // It still fits, because changing case keeps the length.
        const CScopedValue_T<KRXEditSelection> kept(m_selection);
        ReplaceSelection(text, m_selection.GetMode() == KRXEditSelection::Block);
    }
    // Must follow the block above, so that the restored selection is the one repainted.
    InvalidateSelection();
}

void KRXEditController::OnDelete()
{
    if (!IsEditingRefused())
        DeleteNextChar();
}

void KRXEditController::OnBackspace()
{
    if (!IsEditingRefused())
        Backspace();
}

void KRXEditController::OnNewLine()
{
    if (!IsEditingRefused())
        NewLine();
}

void KRXEditController::OnTab()
{
    if (!IsEditingRefused())
        Indent();
}

void KRXEditController::OnOutdent()
{
    if (!IsEditingRefused())
        Outdent();
}

void KRXEditController::OnDeleteWordBack()
{
    if (!IsEditingRefused())
        DeleteWordBack();
}

void KRXEditController::OnDeleteWord()
{
    if (!IsEditingRefused())
        DeleteWord();
}

void KRXEditController::OnCutLines()
{
    if (IsEditingRefused())
        return;
    // Selecting whole lines first lets the ordinary cut do the rest.
    SelectCaretLines();
    CutSelection();
}

void KRXEditController::OnDeleteLines()
{
    if (IsEditingRefused())
        return;
    SelectCaretLines();
    // Differs from OnCutLines in this step alone: the lines are replaced with nothing and not
    // passed to CutSelection.
    ReplaceSelection(NULL, FALSE);
}

void KRXEditController::OnLowerCase()
{
    if (!IsEditingRefused())
        ChangeCase(FALSE);
}

void KRXEditController::OnUpperCase()
{
    if (!IsEditingRefused())
        ChangeCase(TRUE);
}
