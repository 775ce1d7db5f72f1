// Words: runs of characters of one class around a position, the word
// starts that Ctrl+Left and Ctrl+Right stop at, and selecting the word at
// the caret.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditMbcs.h"

#include <vector>

namespace {

// Finds words by splitting a line into characters and collecting neighbours of one class.
// GetWordAt is the base: it returns the run on one side of a position and where that run ends,
// treating a line break as a run too. PrevWordStart and NextWordStart call it up to twice to step
// over blanks, and GetWordAround joins the runs from both sides into the word that
// SelectWordAtCaret selects. Columns are byte offsets, so a double-byte character takes two.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The characters of one line: where each starts, and its code as the
// language's character sets see it (lead byte x 256 + trail byte).
struct LineChars
{
    // Runs parallel to codes: entry i of both describes the same character. The offsets are in
    // bytes and ascending.
    std::vector<int> starts;
    std::vector<UINT> codes;

    LineChars(const char* pText, int nLength)
    {
        const KRXEditMbcs mbcs;
        const char* pEnd = pText + nLength;
        for (const char* p = pText; p < pEnd;) {
            const int size = mbcs.CharSize(p, pEnd);
            starts.push_back(static_cast<int>(p - pText));
            // The bytes 0x82 0xA0 give 0x82A0. The casts to BYTE matter where char is signed: a
            // byte from 0x80 up would otherwise turn negative.
            codes.push_back(size == 2 ? static_cast<UINT>(static_cast<BYTE>(p[0])) * 256u + static_cast<BYTE>(p[1])
                                      : static_cast<BYTE>(p[0]));
            p += size;
        }
    }
    // The index of the character that starts at nColumn, or of the first
    // one after it.
    int IndexAt(int nColumn) const
    {
        // Returns the number of characters when none starts at or after nColumn, so the result is
        // not always a valid index.
        int i = 0;
        while (i < static_cast<int>(starts.size()) && starts[i] < nColumn)
            ++i;
        return i;
    }
};

// The first and the last character of a word, as the language's classes
// see them.
UINT FirstChar(const CString& word)
{
    const LineChars chars(word, word.GetLength());
    return chars.codes.empty() ? 0 : chars.codes.front();
}

// Returns a byte offset, 0 for an empty word. The word is walked from its front because a trail
// byte cannot be told reliably from a lead byte when reading backwards.
int LastCharStart(const CString& word)
{
    const LineChars chars(word, word.GetLength());
    return chars.starts.empty() ? 0 : chars.starts.back();
}

} // namespace

// bAfter picks the run to the right of the position, otherwise the one to the left, and the output
// position is the far end of that run. Line and column both -1 stand for the caret. FALSE leaves
// the output position untouched; at either end of the text the result is TRUE with an empty word
// and no movement.
BOOL KRXEditController::GetWordAt(CString* pOut, int nLine, int nColumn, BOOL bAfter, int* pOutLine,
                                  int* pOutColumn)
{
    pOut->Empty();
    if (nLine == -1 && nColumn == -1) {
        nLine = m_caret.line;
        nColumn = m_caret.column;
    }
    KRXEdit* edit = GetEdit();
    CString copy;
    const char* text = NULL;
    int length = 0;
    if (!edit->IsValidPosition(nLine, nColumn, FALSE) || !GetLineTextOf(nLine, &copy, &text, &length))
        return FALSE;
    const int column = edit->AdjustColumn(nLine, nColumn, FALSE);
    KRXEditLineCol result(nLine, column);
    // At the end of a line the run is the line break itself, ending at column 0 of the next line.
    if (bAfter && column >= length) {
        if (nLine < edit->GetLastLine()) {
            edit->GetText(pOut, nLine, column, nLine + 1, 0);
            result = KRXEditLineCol(nLine + 1, 0);
        }
    } else if (bAfter) {
        const LineChars chars(text, length);
        int i = chars.IndexAt(column);
        const int kind = edit->GetCharClass(chars.codes[i], TRUE);
        while (i < static_cast<int>(chars.codes.size()) && edit->GetCharClass(chars.codes[i], TRUE) == kind)
            ++i;
        // A run that reaches the line's last character has no following start, so it ends at the
        // line's length.
        const int end = i < static_cast<int>(chars.starts.size()) ? chars.starts[i] : length;
        *pOut = CString(text + column, end - column);
        result.column = end;
    } else if (column > 0) {
        const LineChars chars(text, length);
        // Steps to the character just before the column. In "foo  bar" from column 5 that is the
        // second blank; the loop goes back to the first, giving two blanks that start at column 3.
        int i = chars.IndexAt(column) - 1;
        const int kind = edit->GetCharClass(chars.codes[i], TRUE);
        while (i > 0 && edit->GetCharClass(chars.codes[i - 1], TRUE) == kind)
            --i;
        *pOut = CString(text + chars.starts[i], column - chars.starts[i]);
        result.column = chars.starts[i];
    } else if (nLine > 0) {
        const int previousLength = edit->GetLineLength(nLine - 1);
        edit->GetText(pOut, nLine - 1, previousLength, nLine, 0);
        result = KRXEditLineCol(nLine - 1, previousLength);
    }
    if (pOutLine)
        *pOutLine = result.line;
    if (pOutColumn)
        *pOutColumn = result.column;
    return TRUE;
}

CString* KRXEditController::GetWordAtCaret(CString* pOut, int* pStart, int* pEnd)
{
    return GetWordAround(pOut, m_caret.line, m_caret.column, pStart, pEnd);
}

// Returns the word that contains or touches the position. When pOut comes back empty, *pStart and
// *pEnd have not been written, so callers must preset them or test the word first.
CString* KRXEditController::GetWordAround(CString* pOut, int nLine, int nColumn, int* pStart, int* pEnd)
{
    pOut->Empty();
    if (nLine == -1 && nColumn == -1) {
        nLine = m_caret.line;
        nColumn = m_caret.column;
    }
    KRXEdit* edit = GetEdit();
    const int length = edit->GetLineLength(nLine);
    if (length <= 0)
        return pOut;
    CString before, after;
    int line = 0, beforeStart = nColumn, afterEnd = nColumn;
    if (nColumn > 0 && !GetWordAt(&before, nLine, nColumn, FALSE, &line, &beforeStart))
        return pOut;
    if (nColumn < length && !GetWordAt(&after, nLine, nColumn, TRUE, &line, &afterEnd))
        return pOut;

    // Spaces and a missing side count as blank, but a tab does not: a run that touches the
    // position with a tab is cut to that single tab.
    bool leftBlank = before.IsEmpty() || before[before.GetLength() - 1] == ' ';
    if (!leftBlank && before[before.GetLength() - 1] == '\t') {
        before = "\t";
        beforeStart = nColumn - 1;
    }
    bool rightBlank = after.IsEmpty() || after[0] == ' ';
    if (!rightBlank && after[0] == '\t') {
        after = "\t";
        afterEnd = nColumn + 1;
    }
    if (leftBlank && rightBlank)
        return pOut;
    // With blank on one side the other side is the word: "foo bar" at column 3 gives "foo",
    // columns 0 to 3.
    if (leftBlank || rightBlank) {
        *pOut = leftBlank ? after : before;
        *pStart = leftBlank ? nColumn : beforeStart;
        *pEnd = leftBlank ? afterEnd : nColumn;
        return pOut;
    }
    // A delimiter (or a tab) on either side is a word of its own.
    const int lastStart = LastCharStart(before);
    const CString lastOfBefore = before.Mid(lastStart);
    // Class 1 marks a delimiter. Just the one next to the position is kept, so a row of delimiters
    // is not taken as one word.
    if (edit->GetCharClass(FirstChar(lastOfBefore), FALSE) == 1) {
        before = lastOfBefore;
        beforeStart = nColumn - before.GetLength();
    }
    const UINT firstOfAfter = FirstChar(after);
    if (edit->GetCharClass(firstOfAfter, FALSE) == 1) {
        // A code above 0xFF has a lead byte, so the character takes two bytes.
        after = after.Left(firstOfAfter > 0xFF ? 2 : 1);
        afterEnd = nColumn + after.GetLength();
    }
    // Next to a delimiter the two sides are not joined and the right one wins. If "(" is of class
    // 1, "foo(" at column 3 gives "(" and "(foo" at column 1 gives "foo".
    if (edit->GetCharClass(FirstChar(before), FALSE) == 1 || edit->GetCharClass(FirstChar(after), FALSE) == 1) {
        *pOut = after;
        *pStart = nColumn;
        *pEnd = afterEnd;
    } else {
        *pOut = before + after;
        *pStart = beforeStart;
        *pEnd = afterEnd;
    }
    return pOut;
}

BOOL KRXEditController::GetWordBeforeCaret(CString* pOut, int* pOutLine, int* pOutColumn)
{
    return GetWordAt(pOut, m_caret.line, m_caret.column, FALSE, pOutLine, pOutColumn);
}

BOOL KRXEditController::GetWordAfterCaret(CString* pOut, int* pOutLine, int* pOutColumn)
{
    return GetWordAt(pOut, m_caret.line, m_caret.column, TRUE, pOutLine, pOutColumn);
}

// In "foo  bar", column 8 leads to 5, and column 5 leads over the blanks to 0. The inner call
// passes FALSE, so at most one further run is crossed; a result at column 0 stays there.
KRXEditLineCol KRXEditController::PrevWordStart(const KRXEditLineCol& position, BOOL bSkip)
{
    CString word;
    KRXEditLineCol result;
    if (!GetWordAt(&word, position.line, position.column, FALSE, &result.line, &result.column))
        return position;
    // A run of blanks, or a line break, is stepped over to the word
    // before it.
    if (bSkip && result.column > 0
        && (result.line != position.line || (!word.IsEmpty() && IsBlank(word[0]))))
        result = PrevWordStart(result, FALSE);
    return result;
}

KRXEditLineCol KRXEditController::NextWordStart(const KRXEditLineCol& position, BOOL bSkip)
{
    CString word;
    KRXEditLineCol result;
    if (!GetWordAt(&word, position.line, position.column, TRUE, &result.line, &result.column))
        return position;
    // From column 0 of "foo  bar" the first run ends at 3 and the blanks carry the result on to 5.
    // At a line's end it stops instead of crossing the break in the same step.
    if (bSkip && result.column < GetEdit()->GetLineLength(result.line)) {
        KRXEditLineCol next;
        if (GetWordAt(&word, result.line, result.column, TRUE, &next.line, &next.column) && !word.IsEmpty()
            && IsBlank(word[0]))
            result = next;
    }
    return result;
}

void KRXEditController::SelectWordAtCaret()
{
    CString word;
    // The -1 values survive when no word is found, and the check below then leaves the existing
    // selection as it was.
    int start = -1, end = -1;
    GetWordAround(&word, m_caret.line, m_caret.column, &start, &end);
    if (word.IsEmpty() || start < 0 || end < 0 || start == end)
        return;
    ClearSelection(TRUE);
    m_selection.Set(KRXEditLineCol(m_caret.line, start), KRXEditLineCol(m_caret.line, end),
                    KRXEditSelection::Stream);
    // The caret goes to the end of the word, which is also the selection's second end, so Shift
    // moves extend it from there.
    SetCaretPosition(m_caret.line, end, FALSE);
    InvalidateSelection();
}

void KRXEditController::OnSelectWord()
{
    SelectWordAtCaret();
}
