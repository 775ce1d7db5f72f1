// Copy, cut and paste. Text travels as CF_TEXT; a column block also offers
// the registered "MSDEVColumnSelect" format, whose presence makes a paste
// insert the text as a block again.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditClipboardBreaks.h"
#include "KRXEditClipboardText.h"

#include <afxole.h>

#include <cstring>

CString* KRXEditController::GetSelectedText(CString* pOut)
{
    pOut->Empty();
    if (!CanReplaceInSelection())
        return pOut;
    KRXEdit* edit = GetEdit();
    if (m_selection.GetMode() == KRXEditSelection::Block) {
        // Every line of the block ends with a line break, the last too.
        const CString lineBreak = edit->GetTerminator2String() + edit->GetTerminatorString();
        for (int line = m_selection.GetStart().line; line <= m_selection.GetEnd().line; ++line) {
            int start = 0, end = 0;
            const int length = edit->GetLineLength(line);
            if (GetLineSelection(line, &start, &end) && length >= start) {
                end = std::min(end, length);
                CString piece;
                if (start < end && edit->GetText(&piece, line, start, line, end))
                    *pOut += piece;
            }
            *pOut += lineBreak;
        }
        return pOut;
    }
    int line1 = 0, col1 = 0, line2 = 0, col2 = 0;
    if (!GetSelection(&line1, &col1, &line2, &col2, FALSE) || !edit->GetText(pOut, line1, col1, line2, col2))
        pOut->Empty();
    return pOut;
}

COleDataSource* KRXEditController::CopyToDataSource(int)
{
    KRXEdit* edit = GetEdit();
    CString text;
    if (CanReplaceInSelection()) {
        GetSelectedText(&text);
    } else {
        // Without a selection the caret line is copied, with its break.
        const int line = m_caret.line;
        const BOOL read = line < edit->GetLastLine() ? edit->GetText(&text, line, 0, line + 1, 0)
                                                     : edit->GetText(&text, line, 0, line, edit->GetRawLineLength(line));
        if (!read)
            return NULL;
    }
    KRXEditLineColPair range;
    if (text.IsEmpty() && GetSelectionRange(&range, TRUE) && range.start.line == range.end.line)
        // A selection wholly in virtual space copies as spaces.
        text = CString(' ', std::abs(range.end.column - range.start.column));
    if (text.IsEmpty())
        return NULL;
    KRXEditBreaksToClipboard(edit, &text);

    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 4096);
    file.Write(static_cast<const char*>(text), text.GetLength());
    const char zero = 0;
    file.Write(&zero, 1);
    const SIZE_T size = static_cast<SIZE_T>(text.GetLength()) + 1;
    HGLOBAL textMemory = file.Detach();
    if (!textMemory)
        return NULL;
    COleDataSource* source = CreateDataSource();
    if (CanReplaceInSelection() && m_selection.GetMode() == KRXEditSelection::Block) {
        if (HGLOBAL marker = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size)) {
            void* to = ::GlobalLock(marker);
            const void* from = ::GlobalLock(textMemory);
            std::memcpy(to, from, size);
            ::GlobalUnlock(textMemory);
            ::GlobalUnlock(marker);
            source->CacheGlobalData(static_cast<CLIPFORMAT>(s_nColumnSelectFormat), marker);
        }
    }
    source->CacheGlobalData(CF_TEXT, textMemory);
    return source;
}

COleDataSource* KRXEditController::CreateDataSource()
{
    return new COleDataSource;
}

BOOL KRXEditController::GetDataObjectText(COleDataObject* pData, CString* pText, BOOL* pIsColumn)
{
    KRXEditClipboardText text(pData, s_nColumnSelectFormat);
    if (!text.IsRead()) {
        pText->Empty();
        return FALSE;
    }
    if (!KRXEditBreaksFromClipboard(GetEdit(), text.GetText(), text.GetLength(), pText))
        *pText = CString(text.GetText(), text.GetLength());
    *pIsColumn = text.IsColumn();
    return TRUE;
}

BOOL KRXEditController::CopySelection()
{
    BOOL copied = FALSE;
    if (COleDataSource* source = CopyToDataSource(0)) {
        // The clipboard takes the source over, or lets it go when another
        // program holds the clipboard open: the reference held here tells
        // which, and is dropped afterwards.
        source->InternalAddRef();
        source->SetClipboard();
        copied = COleDataSource::GetClipboardOwner() == source;
        source->InternalRelease();
    } else if (::OpenClipboard(m_hWnd)) {
        // Nothing to copy: the clipboard is left empty rather than holding
        // what was copied before.
        ::EmptyClipboard();
        ::CloseClipboard();
        copied = TRUE;
    }
    if (!copied)
        ::MessageBeep(MB_OK);
    return copied;
}

void KRXEditController::CutSelection()
{
    // Text the clipboard refused stays where it is: deleted, it would be
    // lost.
    if (CopySelection())
        ReplaceSelection(NULL, FALSE);
}

void KRXEditController::OnEditCopy()
{
    CopySelection();
}

void KRXEditController::OnEditCut()
{
    if (!IsEditingRefused())
        CutSelection();
}

void KRXEditController::OnEditPaste()
{
    if (IsEditingRefused())
        return;
    // The text goes in from where it lies, with no copy of this program's
    // own on the way.
    KRXEditClipboardText clipboard(m_hWnd, s_nColumnSelectFormat);
    if (!clipboard.IsRead())
        return;
    CString converted;
    if (KRXEditBreaksFromClipboard(GetEdit(), clipboard.GetText(), clipboard.GetLength(), &converted))
        ReplaceSelectionBytes(converted, converted.GetLength(), clipboard.IsColumn());
    else
        ReplaceSelectionBytes(clipboard.GetText(), clipboard.GetLength(), clipboard.IsColumn());
}
