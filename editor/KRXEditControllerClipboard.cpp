// Copy, cut and paste. Text travels as CF_TEXT; a column block also offers
// the registered "MSDEVColumnSelect" format, whose presence makes a paste
// insert the text as a block again.
#include "KRXEditController.h"

#include "KRXEdit.h"
#include "KRXEditByteScan.h"

#include <afxole.h>

#include <algorithm>
#include <climits>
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
    FORMATETC format = {CF_TEXT, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (!pData->GetData(CF_TEXT, &medium, &format)) {
        pText->Empty();
        return FALSE;
    }
    pText->Empty();
    BOOL read = FALSE;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        if (const char* p = static_cast<const char*>(::GlobalLock(medium.hGlobal))) {
            // Data from another program need not end with a zero byte
            // within its block: read no further than the block.
            const int size = static_cast<int>(std::min<SIZE_T>(::GlobalSize(medium.hGlobal), INT_MAX));
            const int length = KRXEditFindFirstByte(p, size, '\0');
            *pText = CString(p, length >= 0 ? length : size);
            ::GlobalUnlock(medium.hGlobal);
            read = TRUE;
        }
    }
    ::ReleaseStgMedium(&medium);
    if (!read)
        return FALSE;
    *pIsColumn = pData->IsDataAvailable(static_cast<CLIPFORMAT>(s_nColumnSelectFormat));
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
    COleDataObject data;
    if (!data.AttachClipboard())
        return;
    CString text;
    BOOL column = FALSE;
    if (GetDataObjectText(&data, &text, &column))
        ReplaceSelection(text, column);
}
