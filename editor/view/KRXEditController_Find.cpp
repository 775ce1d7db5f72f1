// Find and replace: the search keys, the operations that the find/replace
// dialog drives through the controller's notify interface, and the opening
// of that dialog. The search itself is the text model's; these operations
// move the caret and the selection, change the text and tell the user.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditCaretGuards.h"
#include "KRXEditDialogIds.h"
#include "KRXEditFindReplaceDlg.h"
#include "KRXEditFindReplaceState.h"
#include "KRXEditGroupScope.h"
#include "KRXEditMatchRange.h"
#include "KRXEditRegExp.h"
#include "KRXEditRegExpSearch.h"
#include "KRXEditReplaceAllPlan.h"
#include "KRXEditReplacementWidths.h"
#include "KRXEditSpliceCommand.h"
#include "KRXEditViewport.h"
#include "editor_resource.h"

#include <ScopedValue.h>
#include <afxdisp.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

using skarven::foundation::CScopedValue_T;

namespace {

const UINT BookmarkBit = 17;

void ShowFormatted(UINT nID, const CString& text, UINT nType)
{
    CString message;
    AfxFormatString1(message, nID, text);
    AfxMessageBox(message, nType);
}

void ShowCount(UINT nID, int nValue, UINT nType)
{
    CString format;
    format.LoadString(nID);
    CString message;
    message.Format(format, nValue);
    AfxMessageBox(message, nType);
}

// A regular expression is always searched downward, as Replace All searches
// it: the engine searches forward only, so from the start of the selected
// match it would find that match again, and stepping up past its matches
// would find the same one again and again.
BOOL SearchesDown(const _KRX_FIND_REPLACE_STATE* pState)
{
    return pState->m_bDown || pState->m_bRegExp;
}

int OffsetOf(KRXEdit* pEdit, const KRXEditLineCol& position)
{
    return pEdit->PositionToOffset(position.line, position.column);
}

CString TextOf(KRXEdit* pEdit, const KRXEditLineColPair& range)
{
    CString text;
    const KRXEditLineColPair r = range.Normalize();
    if (!pEdit->GetText(&text, r.start.line, r.start.column, r.end.line, r.end.column))
        text.Empty();
    return text;
}

// The text a regular-expression replacement is expanded over: from the
// start of the match's line on, through the line break after its last line
// and on as far as a search hands the engine at once, cut after a line
// break. *pStart is where the match begins in it.
CString ReplacementContext(KRXEdit* pEdit, const KRXEditLineColPair& match, int* pStart)
{
    const KRXEditLineColPair m = match.Normalize();
    const KRXEditLineCol textEnd = pEdit->GetEndPosition();
    KRXEditLineCol end = m.end.line < textEnd.line ? KRXEditLineCol(m.end.line + 1, 0) : textEnd;
    const int lineStart = pEdit->PositionToOffset(m.start.line, 0);
    int line = 0;
    int column = 0;
    if (lineStart > INT_MAX - KRXEditRegExp::MaxPieceBytes ||
        !pEdit->OffsetToPosition(lineStart + KRXEditRegExp::MaxPieceBytes, &line, &column))
        end = textEnd;
    else if (line > end.line)
        end = KRXEditLineCol(line, 0);
    *pStart = m.start.column;
    return TextOf(pEdit, KRXEditLineColPair(m.start.line, 0, end.line, end.column));
}

} // namespace

KRXEditLineColPair KRXEditController::FindMatch(_KRX_FIND_REPLACE_STATE* pState, const KRXEditLineCol& start,
                                               BOOL bDown, const KRXEditLineCol* pStop,
                                               KRXEditRegExpSearch* pRegExp)
{
    KRXEdit* edit = GetEdit();
    int line = -1;
    int column = -1;
    const int stopLine = pStop ? pStop->line : -1;
    const int stopColumn = pStop ? pStop->column : -1;
    const int length =
        pRegExp ? edit->FindRegExp(*pRegExp, start.line, start.column, &line, &column, bDown, TRUE, stopLine,
                                   stopColumn)
                : edit->Find(start.line, start.column, &line, &column, pState->m_strFind, bDown, TRUE,
                             pState->m_bMatchCase, pState->m_bWholeWord, pState->m_bRegExp, stopLine, stopColumn);
    if (length <= 0)
        return KRXEditLineColPair(-1, -1, -1, -1);
    return KRXEditMatchRange(edit, line, column, length);
}

BOOL KRXEditController::ShownSelection(KRXEditLineColPair* pRange)
{
    return CanReplaceInSelection() && GetSelectionRange(pRange, FALSE);
}

BOOL KRXEditController::ShownSelectionInText(KRXEditLineColPair* pRange)
{
    if (!CanReplaceInSelection() || !GetSelectionRange(pRange, TRUE))
        return FALSE;
    // A selected match may begin or end inside a line break, after its CR,
    // and is taken where it lies; only what lies in virtual space past a
    // line's bytes (up to its LF) is taken at the end of the line's text,
    // where it is shown.
    const int mode = m_selection.GetMode();
    if (IsVirtualSpaceActive() && (mode == KRXEditSelection::Stream || mode == KRXEditSelection::Lines)) {
        KRXEdit* edit = GetEdit();
        for (KRXEditLineCol* end : {&pRange->start, &pRange->end}) {
            const int beforeLf = edit->GetRawLineLength(end->line) - (end->line < edit->GetLastLine() ? 1 : 0);
            if (end->column > beforeLf)
                end->column = std::max(0, edit->GetLineLength(end->line));
        }
    }
    return TRUE;
}

void KRXEditController::SelectMatch(const KRXEditLineColPair& match)
{
    SelectRange(match, KRXEditSelection::Stream);
    // The caret cannot stand inside a line break, where a match may begin
    // or end (the engine's ^ and $ match between a CR and its LF too), and
    // the selection made above ends where the caret stands: the selection
    // is the match itself, so that the next search goes on after its end
    // and Replace replaces exactly it. The view shows an end inside a line
    // break on the line break's cell.
    m_selection.Set(match.start, match.end, KRXEditSelection::Stream);
    InvalidateSelection();
    m_lastMatchEnd = match.end;
    m_lastMatchCaret = m_caret;
}

void KRXEditController::GetSearchSeed(CString* pOut)
{
    KRXEditLineColPair selection;
    if (ShownSelection(&selection) && selection.start.line == selection.end.line) {
        *pOut = TextOf(GetEdit(), selection);
        return;
    }
    int start = 0;
    int end = 0;
    GetWordAtCaret(pOut, &start, &end);
}

BOOL KRXEditController::FindNext(_KRX_FIND_REPLACE_STATE* pState)
{
    // Once the selected match is no longer selected (Escape), a search down
    // from the caret it left still goes on after it.
    const BOOL bAfterMatch = SearchesDown(pState) && m_lastMatchEnd.line >= 0 && m_caret == m_lastMatchCaret;
    return FindNextFrom(pState, bAfterMatch ? m_lastMatchEnd : m_caret);
}

BOOL KRXEditController::FindNextFrom(_KRX_FIND_REPLACE_STATE* pState, const KRXEditLineCol& from)
{
    KRXEdit* edit = GetEdit();
    const BOOL bDown = SearchesDown(pState);
    KRXEditLineColPair selection;
    const BOOL bShown = ShownSelectionInText(&selection);
    KRXEditLineCol start = from;
    if (bShown)
        start = bDown ? selection.end : selection.start;
    if (pState->m_strFind != m_strLastFound) {
        m_strLastFound.Empty();
        m_bLastSearchFound = FALSE;
    }
    const int rawLength = edit->GetRawLineLength(start.line);
    if (rawLength >= 0 && start.column > rawLength)
        start.column = rawLength;

    const KRXEditLineColPair match = FindMatch(pState, start, bDown, NULL);
    const BOOL bFound = match.start.line >= 0;
    const BOOL bSameMatch = bFound && m_bLastSearchFound && bShown && match == selection;
    if (bFound && !bSameMatch) {
        SetCaretPosition(match.start.line, match.start.column, FALSE);
        UpdateCaret();
        SetCaretPosition(match.end.line, match.end.column, FALSE);
        UpdateCaret();
        SelectMatch(match);
        CenterLine(match.start.line);
        m_strLastFound = pState->m_strFind;
        m_bLastSearchFound = TRUE;
        return TRUE;
    }
    if (!pState->m_bFindOnly || bFound) {
        ShowFormatted(IDS_KRXEDIT_FINISHED_SEARCH, pState->m_strFind, MB_ICONEXCLAMATION);
        if (bFound)
            return FALSE;
    } else {
        ShowFormatted(IDS_KRXEDIT_NOT_FOUND, pState->m_strFind, MB_ICONEXCLAMATION);
    }
    m_strLastFound.Empty();
    m_bLastSearchFound = FALSE;
    if (bShown)
        ClearSelection(TRUE);
    return FALSE;
}

BOOL KRXEditController::SelectionNeedsFind(_KRX_FIND_REPLACE_STATE* pState)
{
    KRXEditLineColPair match;
    return !SelectedMatch(pState, &match);
}

BOOL KRXEditController::SelectedMatch(_KRX_FIND_REPLACE_STATE* pState, KRXEditLineColPair* pMatch)
{
    // A match of a regular expression may run over lines.
    KRXEditLineColPair selection;
    if (!ShownSelectionInText(&selection))
        return FALSE;
    const KRXEditLineColPair match = FindMatch(pState, selection.start, TRUE, &selection.end);
    if (!(match.start == selection.start && match.end == selection.end))
        return FALSE;
    *pMatch = match;
    return TRUE;
}

BOOL KRXEditController::MarkAll(_KRX_FIND_REPLACE_STATE* pState)
{
    KRXEdit* edit = GetEdit();
    const BOOL bDown = SearchesDown(pState);
    KRXEditLineColPair selection;
    KRXEditLineCol start = m_caret;
    if (ShownSelection(&selection))
        start = bDown ? selection.start : selection.end;
    const KRXEditLineCol stop = start;
    const int lastLine = edit->GetLastLine();
    int firstLine = -1;
    KRXEditLineCol position = start;
    // One search for the whole round, which keeps its engine and the text
    // it has converted from one line to the next; it finds what a Find of
    // its own from each line finds. Without the system's engine each Find
    // looks for the text as it is.
    std::unique_ptr<KRXEditRegExpSearch> regExp;
    if (pState->m_bRegExp && !pState->m_strFind.IsEmpty()) {
        regExp.reset(new KRXEditRegExpSearch(pState->m_strFind, pState->m_bMatchCase));
        if (!regExp->IsAvailable())
            regExp.reset();
    }
    // The round ends at a line it has found before, not only at the first:
    // each search goes on from the line after the last match, so a line
    // found again would be followed by the same lines for ever. That
    // happens only where the first is never found again, which a regular
    // expression can do: a search by one looks a piece of the text past
    // its start, past its stop too, and what it finds can depend on how
    // far that is.
    std::vector<bool> found((size_t)lastLine + 1);
    {
        // Marking every line of a large text invalidates the gutter once,
        // not once a line.
        KRXEdit::MarkingPass pass(*edit);
        for (;;) {
            const KRXEditLineColPair match = FindMatch(pState, position, bDown, &stop, regExp.get());
            if (match.start.line < 0)
                break;
            const int line = match.start.line;
            if (found[(size_t)line])
                break;
            found[(size_t)line] = true;
            if (firstLine < 0)
                firstLine = line;
            edit->SetLineBit(line, BookmarkBit, TRUE);
            if (bDown) {
                position = KRXEditLineCol(line < lastLine ? line + 1 : 0, 0);
            } else {
                const int previous = line > 0 ? line - 1 : lastLine;
                position = KRXEditLineCol(previous, edit->GetRawLineLength(previous));
            }
        }
    }
    if (firstLine < 0) {
        CString message;
        message.Format("Cannot find the string '%s'.", (const char*)pState->m_strFind);
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        return FALSE;
    }
    SetCaretPosition(firstLine, 0, FALSE);
    UpdateCaret();
    return TRUE;
}

BOOL KRXEditController::ComputeReplacement(_KRX_FIND_REPLACE_STATE* pState, const KRXEditLineColPair& match,
                                           CString* pReplacement)
{
    KRXEdit* edit = GetEdit();
    *pReplacement = pState->m_strReplace;
    if (pState->m_bRegExp) {
        KRXEditRegExp regExp;
        if (regExp.Create()) {
            regExp.SetPattern(pState->m_strFind);
            // The same case rule as the search that found the match, and
            // the same text around it: the match alone would lose what a
            // pattern looks at before and after it.
            regExp.SetIgnoreCase(!pState->m_bMatchCase);
            int start = 0;
            const CString context = ReplacementContext(edit, match, &start);
            CString expanded;
            if (regExp.ExpandMatchAt(context, context.GetLength(), start, pState->m_strReplace, &expanded))
                *pReplacement = expanded;
        }
    }
    // Every line the replacement leaves is measured as Replace All measures
    // each of its replacements.
    KRXEditReplacementWidths widths(edit, TRUE);
    if (!widths.Accept(match, widths.Measure().ShapeOf(*pReplacement, pReplacement->GetLength()))) {
        ShowCount(IDS_KRXEDIT_REPLACE_TOO_LONG, edit->GetMaxLineLength(), MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BOOL KRXEditController::Replace(_KRX_FIND_REPLACE_STATE* pState)
{
    if (IsReadOnly()) {
        AfxMessageBox(IDS_KRXEDIT_REPLACE_READONLY, MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The selected match is replaced, whichever way the search goes: a
    // search up from its start would find the match before it. Without one,
    // the match a search from the caret or the selection's start finds.
    KRXEditLineColPair match;
    if (!SelectedMatch(pState, &match)) {
        KRXEditLineColPair selection;
        const KRXEditLineCol start = ShownSelectionInText(&selection) ? selection.start : m_caret;
        match = FindMatch(pState, start, SearchesDown(pState), NULL);
    }
    if (match.start.line < 0) {
        ShowFormatted(IDS_KRXEDIT_FINISHED_SEARCH, pState->m_strFind, MB_ICONEXCLAMATION);
        return FALSE;
    }
    SelectMatch(match);
    CString replacement;
    if (!ComputeReplacement(pState, match, &replacement))
        return FALSE;
    KRXEdit* edit = GetEdit();
    const int bytesBefore = OffsetOf(edit, match.start);
    const int bytesAfter = OffsetOf(edit, edit->GetEndPosition()) - OffsetOf(edit, match.end);
    {
        const CScopedValue_T<BOOL> replacing(m_bReplacingMatch, TRUE);
        ReplaceSelection(replacement, FALSE);
    }
    // The next match is searched for past the replacement: down from where
    // the text after it now begins, also where the caret cannot stand
    // (after a CR that the replacement ends with, before an LF); up from
    // where it begins.
    if (pState->m_pDialog != NULL) {
        const int offset = SearchesDown(pState) ? OffsetOf(edit, edit->GetEndPosition()) - bytesAfter : bytesBefore;
        KRXEditLineCol from;
        if (!edit->OffsetToPosition(offset, &from.line, &from.column))
            from = m_caret;
        FindNextFrom(pState, from);
    }
    return TRUE;
}

BOOL KRXEditController::ReplaceAll(_KRX_FIND_REPLACE_STATE* pState)
{
    if (IsReadOnly()) {
        AfxMessageBox(IDS_KRXEDIT_REPLACE_READONLY, MB_ICONEXCLAMATION);
        return FALSE;
    }
    KRXEdit* edit = GetEdit();
    KRXEditLineColPair selection;
    const BOOL bShown = ShownSelection(&selection);
    const BOOL bInSelection = pState->m_bInSelection && bShown;
    const KRXEditLineCol start = bShown ? selection.start : m_caret;
    KRXEditLineCol stop = start;
    if (bInSelection) {
        stop = selection.end;
        IKRXEditLangConfig* config = GetLangConfig();
        const int rawLength = edit->GetRawLineLength(stop.line);
        if (config != NULL && config->GetVirtualWhitespace() && stop.column > rawLength) {
            stop.column = rawLength;
            if (m_selection.start < m_selection.end)
                m_selection.end.column = rawLength;
            else
                m_selection.start.column = rawLength;
        }
    }

    // Every match is found and its replacement computed before the text
    // changes; then all of them are made in one pass, as one undo step.
    const KRXEditReplaceAllPlan::Search search = {pState->m_strFind, pState->m_strReplace, pState->m_bMatchCase,
                                                  pState->m_bWholeWord, pState->m_bRegExp, pState->m_bDown};
    KRXEditReplaceAllPlan plan(edit, search);
    plan.Make(start, stop, bInSelection);
    if (plan.IsTooLarge()) {
        AfxMessageBox(IDS_KRXEDIT_REPLACE_TOO_LARGE, MB_ICONEXCLAMATION);
        return FALSE;
    }
    int count = plan.GetCount();
    BOOL bTooLong = FALSE;
    {
        KRXEditGroupScope group(edit);
        KRXEditCaretUpdatesSuspended suspended(this);
        if (std::unique_ptr<KRXEditSpliceCommand> command = plan.TakeCommand()) {
            if (!edit->ExecuteNewCommand(std::move(command)))
                count = 0;
        }
        // The caret ends after the last replacement, whether or not the view
        // has the focus.
        KRXEditLineCol end;
        if (count > 0 && plan.GetLastReplacementEnd(&end)) {
            m_caret = end;
            UpdateCaretPoint();
        }
        KRXEditLineColPair tooLong;
        if (plan.GetTooLongMatch(&tooLong)) {
            // The match that stopped it is left selected.
            bTooLong = TRUE;
            SelectRange(tooLong, 1);
            ShowCount(IDS_KRXEDIT_REPLACE_TOO_LONG, edit->GetMaxLineLength(), MB_ICONEXCLAMATION);
        } else if (count > 0) {
            ClearSelection(TRUE);
        }
    }
    if (bTooLong)
        return FALSE;
    if (count == 0) {
        ShowFormatted(IDS_KRXEDIT_FINISHED_SEARCH, pState->m_strFind, MB_ICONEXCLAMATION);
        return FALSE;
    }
    UpdateCaret();
    ShowCount(bInSelection ? IDS_KRXEDIT_REPLACED_IN_SELECTION : IDS_KRXEDIT_REPLACED_IN_DOCUMENT, count, MB_OK);
    return TRUE;
}

BOOL KRXEditController::OnFindReplace(KRXEditFindReplaceDlg* pDialog)
{
    _KRX_FIND_REPLACE_STATE* state = GetFindReplaceState();
    if (pDialog->IsClosing()) {
        state->m_pDialog = NULL;
        state->m_pDialogOwner = NULL;
        ::SetFocus(m_hWnd);
        return TRUE;
    }
    CWaitCursor wait;
    state->m_bDown = pDialog->IsDown();
    state->m_bMatchCase = pDialog->IsMatchCase();
    state->m_bWholeWord = pDialog->IsWholeWord();
    state->m_strFind = pDialog->GetFindText();
    state->m_strReplace = pDialog->GetReplaceText();
    state->m_bInSelection = pDialog->IsInSelection();
    state->m_bFindOnly = pDialog->IsFindOnly();
    state->m_bRegExp = pDialog->IsRegExp();
    try {
        if (pDialog->IsFindNext()) {
            if (m_bModalFindDialog)
                m_bLastSearchFound = FALSE;
            return FindNext(state);
        }
        if (pDialog->IsReplace())
            return SelectionNeedsFind(state) ? FindNext(state) : Replace(state);
        if (pDialog->IsMarkAll())
            return MarkAll(state);
        if (pDialog->IsReplaceAll())
            return ReplaceAll(state);
    } catch (COleDispatchException* e) {
        e->Delete();
        ShowFormatted(IDS_KRXEDIT_BAD_REGEXP, state->m_strFind, MB_ICONEXCLAMATION);
    }
    return FALSE;
}

void KRXEditController::ShowFindReplaceDialog(BOOL bFindOnly)
{
    _KRX_FIND_REPLACE_STATE* state = GetFindReplaceState();
    if (BringFindReplaceDialogToFront(state))
        return;
    KRXEditFindReplaceDlg* dialog = new KRXEditFindReplaceDlg(CWnd::FromHandle(m_hWnd));
    state->m_pDialog = dialog;
    dialog->m_pFindHistory = &state->m_findHistory;
    dialog->m_pReplaceHistory = &state->m_replaceHistory;
    dialog->SetMatchCase(state->m_bMatchCase);
    dialog->SetWholeWord(state->m_bWholeWord);
    dialog->m_bRegExp = state->m_bRegExp;
    dialog->m_bRegExpAvailable = state->m_bRegExpAvailable;
    dialog->m_bFindOnly = bFindOnly;
    dialog->m_pNotify = this;
    if (bFindOnly) {
        dialog->SetDirection(state->m_bDown);
    } else {
        dialog->SetSelectionAvailable(TRUE);
        dialog->SetInSelection(state->m_bInSelection);
        dialog->SetReplaceText(state->m_strReplace);
    }

    CString seed;
    GetSearchSeed(&seed);
    seed.Trim(' ');
    if (seed.IsEmpty()) {
        if (!state->m_findHistory.IsEmpty())
            seed = state->m_findHistory.GetHead();
        if (GetEdit()->GetAllText().IsEmpty()) {
            delete dialog;
            state->m_pDialog = NULL;
            return;
        }
    }
    dialog->SetFindText(seed);
    state->m_pDialogOwner = GetViewport();

    if (m_bModalFindDialog) {
        dialog->DoModal();
        ::SetFocus(m_hWnd);
        delete dialog;
        state->m_pDialog = NULL;
        state->m_pDialogOwner = NULL;
        return;
    }
    dialog->Create(bFindOnly ? IDD_KRXEDIT_FIND : IDD_KRXEDIT_REPLACE, CWnd::FromHandle(m_hWnd));
    dialog->SetActiveWindow();
    dialog->ShowWindow(SW_SHOW);
}

BOOL KRXEditController::BringFindReplaceDialogToFront(_KRX_FIND_REPLACE_STATE* pState)
{
    if (pState->m_pDialog == NULL)
        return FALSE;
    if (::IsWindow(pState->m_pDialog->GetSafeHwnd())) {
        pState->m_pDialog->SetActiveWindow();
        pState->m_pDialog->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

void KRXEditController::CloseOwnedFindReplaceDialog()
{
    _KRX_FIND_REPLACE_STATE* state = KRXEditGetFindReplaceState();
    if (state == NULL || state->m_pDialogOwner == NULL || state->m_pDialogOwner->GetController() != this)
        return;
    KRXEditFindReplaceDlg* dialog = state->m_pDialog;
    state->m_pDialog = NULL;
    state->m_pDialogOwner = NULL;
    if (dialog != NULL && ::IsWindow(dialog->GetSafeHwnd())) {
        // A modal dialog ends its loop first; its runner deletes it.
        if (dialog->IsModal())
            dialog->EndDialog(IDCANCEL);
        else
            dialog->DestroyWindow();
    }
}

void KRXEditController::SearchAgain(BOOL bDown)
{
    _KRX_FIND_REPLACE_STATE* state = GetFindReplaceState();
    if (BringFindReplaceDialogToFront(state))
        return;
    if (state->m_strFind.IsEmpty())
        GetSearchSeed(&state->m_strFind);
    if (state->m_strFind.IsEmpty())
        return;
    state->m_bDown = bDown;
    m_strLastFound.Empty();
    m_bLastSearchFound = FALSE;
    try {
        FindNext(state);
    } catch (COleDispatchException* e) {
        e->Delete();
        ShowFormatted(IDS_KRXEDIT_BAD_REGEXP, state->m_strFind, MB_ICONEXCLAMATION);
    }
}

void KRXEditController::SearchWordAtCaret(BOOL bDown)
{
    _KRX_FIND_REPLACE_STATE* state = GetFindReplaceState();
    if (BringFindReplaceDialogToFront(state))
        return;
    state->m_bDown = bDown;
    CString seed;
    GetSearchSeed(&seed);
    if (seed.IsEmpty()) {
        ShowFindReplaceDialog(TRUE);
        return;
    }
    state->m_strFind = seed;
    try {
        FindNext(state);
    } catch (COleDispatchException* e) {
        e->Delete();
        ShowFormatted(IDS_KRXEDIT_BAD_REGEXP, state->m_strFind, MB_ICONEXCLAMATION);
    }
}

void KRXEditController::OnFindNextDown()
{
    SearchAgain(TRUE);
}

void KRXEditController::OnFindNextUp()
{
    SearchAgain(FALSE);
}

void KRXEditController::OnFindWordDown()
{
    SearchWordAtCaret(TRUE);
}

void KRXEditController::OnFindWordUp()
{
    SearchWordAtCaret(FALSE);
}

void KRXEditController::OnEditFind()
{
    ShowFindReplaceDialog(TRUE);
}

void KRXEditController::OnEditReplace()
{
    ShowFindReplaceDialog(FALSE);
}
