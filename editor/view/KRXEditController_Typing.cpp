// Typing and the controller's basic text changes: typed characters, the
// insertions that fill virtual space first, deleting and replacing the
// selection, column blocks, and input-method composition. Every editing
// command, the clipboard, drag and drop and replace are built on these.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditCaretGuards.h"
#include "KRXEditCommand.h"
#include "KRXEditFontInfo.h"
#include "KRXEditGroupScope.h"
#include "KRXEditViewport.h"

#include <ScopedValue.h>

#include <imm.h>
#include <mbctype.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

using skarven::foundation::CScopedValue_T;

void KRXEditController::OnChar(UINT nChar, UINT, UINT)
{
    // Tab, Enter and Backspace arrive as commands; other control
    // characters are not text.
    if (IsReadOnly() || IsMouseSelecting() || nChar < 32)
        return;
    const BYTE byte = static_cast<BYTE>(nChar);
    char text[3] = {0, 0, 0};
    if (m_nPendingLeadByte) {
        text[0] = static_cast<char>(m_nPendingLeadByte);
        text[1] = static_cast<char>(byte);
        m_nPendingLeadByte = 0;
    } else if (_ismbblead(byte)) {
        // A double-byte character comes as two messages: wait for its
        // second byte.
        m_nPendingLeadByte = byte;
        return;
    } else {
        text[0] = static_cast<char>(byte);
    }
    KRXEditCaretHidden hidden(m_hWnd);
    TypeText(text);
}

void KRXEditController::TypeText(const CString& text)
{
    KRXEdit* edit = GetEdit();
    edit->BeginGroup(FALSE);
    if (m_bCaretBeyondEnd) {
        m_pLastTypingCommand = NULL;
        FillVirtualSpace();
    }
    if (edit->GetOverwrite()) {
        m_pLastTypingCommand = NULL;
        if (m_caret.column >= edit->GetLineLength(m_caret.line)) {
            ReplaceSelection(text, FALSE);
            return;
        }
        KRXEditGroupScope group(edit);
        KRXEditCaretUpdatesSuspended suspended(this);
        const BOOL selectionShown = CanReplaceInSelection();
        ReplaceSelection(text, FALSE);
        if (!selectionShown)
            DeleteNextChar();
        return;
    }
    if (CanReplaceInSelection() || text.GetLength() == 2) {
        // A double-byte character is never merged into earlier typing.
        ReplaceSelection(text, FALSE);
        m_pLastTypingCommand = NULL;
        return;
    }
    // The model joins the byte to the previous typing when it may, and
    // breaks a line that would grow past the longest line.
    edit->InsertTyped(&m_pLastTypingCommand, m_caret, text);
}

BOOL KRXEditController::InsertTextAt(int nLine, int nColumn, const char* pszText, int nLength,
                                     BOOL bMarkChanged)
{
    const KRXEdit::ChangedLineMarking marking(*GetEdit(), bMarkChanged);
    KRXEditLineColPair range(nLine, nColumn, 0, 0);
    return InsertText(&range, pszText, nLength);
}

BOOL KRXEditController::InsertText(KRXEditLineColPair* pRange, const char* pszText, int nLength)
{
    KRXEdit* edit = GetEdit();
    const int lineLength = edit->GetLineLength(pRange->start.line);
    if (lineLength < 0 || pRange->start.column <= lineLength)
        return edit->InsertText(pRange, pszText, nLength);
    // The position lies in virtual space: make the gap real first.
    CString whitespace;
    edit->BuildWhitespace(&whitespace, pRange->start.column - lineLength,
                          KRXEditLineCol(pRange->start.line, lineLength), TRUE);
    edit->InsertTextAt(pRange->start.line, lineLength, whitespace, -1);
    pRange->start.column = lineLength + whitespace.GetLength();
    return edit->InsertText(pRange, pszText, nLength);
}

void KRXEditController::FillVirtualSpace()
{
    KRXEdit* edit = GetEdit();
    const int lineLength = edit->GetLineLength(m_caret.line);
    if (!m_bCaretBeyondEnd || lineLength < 0 || m_caret.column <= lineLength)
        return;
    const int gap = m_caret.column - lineLength;
    m_caret.column = lineLength;
    CString whitespace;
    edit->BuildWhitespace(&whitespace, gap, KRXEditLineCol(m_caret.line, lineLength), TRUE);
    // The insert's notification would clear the selection.
    const CScopedValue_T<KRXEditSelection> kept(m_selection);
    edit->InsertTextAt(m_caret.line, lineLength, whitespace, -1);
}

KRXEditLineCol* KRXEditController::DeleteSelection(KRXEditLineCol* pOut)
{
    *pOut = m_caret;
    if (!CanReplaceInSelection()) {
        m_selection.Clear();
        return pOut;
    }
    KRXEdit* edit = GetEdit();
    if (m_selection.GetMode() == KRXEditSelection::Block) {
        KRXEditGroupScope group(edit);
        const KRXEditSelection saved = m_selection;
        const int first = saved.GetStart().line;
        const int last = saved.GetEnd().line;
        // What replaces the block goes to its top-left corner, whichever
        // corner the block was dragged from.
        int left = 0, right = 0;
        *pOut = saved.GetStart();
        if (GetLineSelection(first, &left, &right))
            pOut->column = left;
        for (int line = first; line <= last; ++line) {
            int start = 0, end = 0;
            const int length = edit->GetLineLength(line);
            if (GetLineSelection(line, &start, &end) && length >= start) {
                end = std::min(end, length);
                // The delete's notification moves or clears the selection.
                const CScopedValue_T<KRXEditSelection> kept(m_selection);
                if (start < end)
                    edit->DeleteText(line, start, line, end);
            }
        }
    } else {
        const KRXEditLineColPair range = StreamSelectionToDelete();
        edit->DeleteText(range.start.line, range.start.column, range.end.line, range.end.column);
        *pOut = range.start;
    }
    m_selection.Clear();
    return pOut;
}

KRXEditLineColPair KRXEditController::StreamSelectionToDelete()
{
    int line1 = 0, col1 = 0, line2 = 0, col2 = 0;
    GetSelection(&line1, &col1, &line2, &col2, m_bReplacingMatch);
    CString before;
    if (GetEdit()->GetText(&before, line2, 0, line2, col2) && before.IsEmpty())
        col2 = 0;
    return KRXEditLineColPair(line1, col1, line2, col2);
}

void KRXEditController::DeleteSelectionBeforeText(KRXEditLineCol* pOut)
{
    KRXEdit* edit = GetEdit();
    const KRXEditLineColPair range = StreamSelectionToDelete();
    // Run as a command, the deletion keeps no line break where it joins
    // lines into one too wide: the text that goes in there next breaks that
    // line where it must, and a line it splits again needs no break at all.
    std::unique_ptr<KRXEditCommand> command(new KRXEditCommand(edit, FALSE));
    command->SetStart(range.start.line, range.start.column);
    command->SetEnd(range.end.line, range.end.column);
    edit->ExecuteNewCommand(std::move(command));
    m_selection.Clear();
    *pOut = range.start;
}

void KRXEditController::ReplaceSelection(const char* pszText, BOOL bColumn)
{
    ReplaceSelectionBytes(pszText, -1, bColumn);
}

void KRXEditController::ReplaceSelectionBytes(const char* pszText, int nLength, BOOL bColumn)
{
    KRXEditGroupScope group(GetEdit());
    // Inside an operation that already holds caret updates back, such as
    // Replace All, the caret neither moves nor is painted until that ends:
    // hiding it for each edit would change nothing on screen.
    KRXEditCaretHidden hidden(m_hWnd, m_nSuspendCount == 0);
    KRXEditCaretUpdatesSuspended suspended(this);
    // A stream or whole lines are deleted from a place in the text, and the
    // new text goes exactly there: a CR that the deletion leaves ending its
    // line puts that place past the visible length, yet it is no virtual
    // space to fill.
    const int mode = m_selection.GetMode();
    const BOOL bInPlace =
        CanReplaceInSelection() && (mode == KRXEditSelection::Stream || mode == KRXEditSelection::Lines);
    const BOOL bText = pszText && (nLength == -1 ? *pszText != '\0' : nLength > 0);
    KRXEditLineCol at;
    if (bInPlace && bText)
        DeleteSelectionBeforeText(&at);
    else
        DeleteSelection(&at);
    if (bText) {
        if (bColumn) {
            InsertColumnBlock(at, nLength == -1 ? CString(pszText) : CString(pszText, nLength));
        } else if (bInPlace && at.column <= GetEdit()->GetRawLineLength(at.line)) {
            KRXEditLineColPair range(at, at);
            GetEdit()->InsertText(&range, pszText, nLength);
        } else {
            InsertTextAt(at.line, at.column, pszText, nLength, TRUE);
        }
    }
}

BOOL KRXEditController::InsertColumnBlock(const KRXEditLineCol& position, const char* pszText)
{
    KRXEdit* edit = GetEdit();
    KRXEditGroupScope group(edit);
    POINT origin;
    PositionToPoint(&origin, &position);
    KRXEditFontInfo* info = GetFontInfo();
    const int lineHeight = info ? info->GetLineHeight() : 0;
    const CString terminator = edit->GetTerminatorString();
    const CString terminator2 = edit->GetTerminator2String();
    const CString lineBreak = terminator2 + terminator;
    if (terminator.IsEmpty())
        return TRUE;
    int y = origin.y;
    const char* piece = pszText;
    // Text after the last line break is not part of the block.
    for (const char* stop = std::strchr(piece, terminator[0]); stop;
         stop = std::strchr(piece, terminator[0])) {
        int length = static_cast<int>(stop - piece);
        if (length > 0 && !terminator2.IsEmpty() && piece[length - 1] == terminator2[0])
            --length;
        // Every piece goes to the same x, past the end of a short line too.
        POINT point = {origin.x, y};
        KRXEditLineCol at;
        {
            const CScopedValue_T<BOOL> beyond(m_bPointBeyondEnd, TRUE);
            PointToPosition(&at, &point, TRUE);
        }
        InsertTextAt(at.line, at.column, CString(piece, length), -1, TRUE);
        piece = stop + 1;
        // The next piece needs a line below this one; the last piece adds
        // none, so a block ending on the last line leaves the text's end
        // as it was.
        if (at.line == edit->GetLastLine() && std::strchr(piece, terminator[0]))
            InsertTextAt(at.line, edit->GetRawLineLength(at.line), lineBreak, -1, TRUE);
        y += lineHeight;
    }
    return TRUE;
}

BOOL KRXEditController::ExecuteCommand(CMvcCommand* pCommand)
{
    KRXEditCaretUpdatesSuspended suspended(this);
    return GetEdit()->ExecuteCommand(pCommand);
}

LRESULT KRXEditController::OnImeStartComposition(WPARAM, LPARAM)
{
    DestroyCaret();
    if (HIMC context = ::ImmGetContext(m_hWnd)) {
        UpdateCaret();
        KRXEditFontInfo* info = GetFontInfo();
        if (!info || info->m_fonts.GetSize() == 0) {
            ::ImmReleaseContext(m_hWnd, context);
            AfxThrowInvalidArgException();
        }
        COMPOSITIONFORM form = {};
        form.dwStyle = CFS_RECT;
        form.ptCurrentPos = m_caretPoint;
        GetViewport()->LPtoDPPoints(&form.ptCurrentPos, 1);
        ::GetClientRect(m_hWnd, &form.rcArea);
        ::ImmSetCompositionWindow(context, &form);
        LOGFONTA font = {};
        info->m_fonts[0]->GetLogFont(&font);
        ::ImmSetCompositionFontA(context, &font);
        ::ImmReleaseContext(m_hWnd, context);
    }
    m_bDefaultProcessing = TRUE;
    return Default();
}

LRESULT KRXEditController::OnImeEndComposition(WPARAM, LPARAM)
{
    CreateCaret(TRUE);
    m_bDefaultProcessing = TRUE;
    return Default();
}
