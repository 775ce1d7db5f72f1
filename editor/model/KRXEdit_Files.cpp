// Text files and archives: open and save in ANSI or UTF-16 LE, and the
// model's archive form (the text, then the language name).
#include "KRXEdit.h"

#include <afxwin.h>

#include "KRXEditByteScan.h"
#include "KRXEditDoubleByte.h"
#include "KRXEditTextLoader.h"
#include "KRXEditUtf16Decoder.h"
#include "editor_resource.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

const UINT kPieceSize = 512000;
// Offsets are 32-bit: longer texts are refused before anything is read.
const ULONGLONG kMaxTextLength = INT_MAX - 2;

// Reads the file from where it stands to its end into the loader; FALSE
// when the loader's buffer refuses the text. Stops early when the loader
// finds its line ends wrong.
BOOL ReadPieces(CFile& file, BOOL bUnicode, ULONGLONG length, KRXEditTextLoader& loader,
                KRXEditUtf16Decoder& decoder)
{
    std::vector<BYTE> piece(kPieceSize + 1);
    std::string converted;
    ULONGLONG done = bUnicode ? 2 : 0;
    BOOL accepted = TRUE;
    while (accepted && done < length && !loader.LineEndsProvedWrong()) {
        const UINT read = file.Read(piece.data(), kPieceSize);
        if (read == 0)
            break;
        done += read;
        if (bUnicode) {
            decoder.Decode(piece.data(), (int)read, FALSE, &converted);
            accepted = loader.Append(&converted[0], (int)converted.size());
        } else {
            accepted = loader.Append((char*)piece.data(), (int)read);
        }
    }
    if (!accepted || loader.LineEndsProvedWrong())
        return accepted;
    if (bUnicode) {
        decoder.Decode(NULL, 0, TRUE, &converted);
        if (!loader.Append(&converted[0], (int)converted.size()))
            return FALSE;
    }
    return loader.Finish();
}

CString FullPathOf(const char* pszPath)
{
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(pszPath, MAX_PATH, full, NULL);
    return n > 0 && n < MAX_PATH ? CString(full) : CString(pszPath);
}

// Opens for reading, reporting a failure the class library's way.
BOOL OpenForReading(CFile& file, const char* pszPath)
{
    CFileException error;
    if (file.Open(pszPath, CFile::modeRead | CFile::shareDenyNone, &error))
        return TRUE;
    error.ReportError(MB_OK);
    file.Abort();
    return FALSE;
}

} // namespace

BOOL KRXEdit::Open(const char* pszPath)
{
    // A file with the UTF-16 mark is read as UTF-16 whatever the flag says:
    // read as ANSI, every NUL byte of it would become a space, and a save
    // would write that back over the file.
    return OpenUnicode(pszPath);
}

BOOL KRXEdit::OpenText(const char* pszPath)
{
    CWaitCursor wait;
    CFile file;
    if (!OpenForReading(file, pszPath))
        return FALSE;
    return LoadFile(file, FALSE);
}

BOOL KRXEdit::OpenUnicode(const char* pszPath)
{
    CWaitCursor wait;
    CFile file;
    if (!OpenForReading(file, pszPath))
        return FALSE;
    BYTE mark[2] = {0, 0};
    UINT read = 0;
    try {
        read = file.Read(mark, 2);
    } catch (CFileException* e) {
        e->ReportError();
        e->Delete();
        file.Abort();
        return FALSE;
    }
    // The flag follows the text: a save writes it as it was read. A failed
    // open keeps the previous text, and the flag with it; one that put the
    // file's text in place before an observer failed gives it its flag.
    if (read != 2 || mark[0] != 0xFF || mark[1] != 0xFE) {
        file.Abort();
        const IKRXEditBuffer* pFound = m_pBuffer;
        BOOL bOpened = FALSE;
        try {
            bOpened = OpenText(pszPath);
        } catch (...) {
            if (m_pBuffer != pFound)
                m_bUnicode = FALSE;
            throw;
        }
        if (bOpened)
            m_bUnicode = FALSE;
        return bOpened;
    }
    return LoadFile(file, TRUE);
}

BOOL KRXEdit::LoadFile(CFile& file, BOOL bUnicode)
{
    if (!m_pLangConfig)
        SetLanguage("Default");
    // The text goes into a buffer of its own: until it has been read whole,
    // the model keeps its previous text, so a failed open never leaves an
    // empty text that a later save would write over the user's file.
    std::unique_ptr<IKRXEditBuffer> pBuffer;
    std::unique_ptr<KRXEditTextLoader> pLoader;
    KRXEditUtf16Decoder decoder;
    BOOL accepted = TRUE;
    try {
        const ULONGLONG length = file.GetLength();
        accepted = length <= kMaxTextLength * (bUnicode ? 2 : 1);
        KRXEditTextLoader::LineEnds ends = KRXEditTextLoader::ChooseLineEnds;
        while (accepted) {
            pBuffer.reset(CreateBuffer());
            if (!pBuffer) {
                accepted = FALSE;
                break;
            }
            pBuffer->Clear();
            pLoader.reset(new KRXEditTextLoader(pBuffer.get(), GetTabSize(), GetMaxLineLength(),
                                                KRXEditIsDoubleByte() ? &m_mbcs : NULL, ends));
            decoder = KRXEditUtf16Decoder();
            accepted = ReadPieces(file, bUnicode, length, *pLoader, decoder);
            if (!accepted || pLoader->GetLineEnds() == pLoader->GetNeededLineEnds())
                break;
            // The line ends chosen by the first piece do not suit the whole
            // text (a rare file): it is read again with those it needs.
            ends = pLoader->GetNeededLineEnds();
            pLoader.reset();
            pBuffer.reset();
            file.Seek(bUnicode ? 2 : 0, CFile::begin);
        }
        file.Close();
    } catch (CFileException* e) {
        e->ReportError();
        e->Delete();
        file.Abort();
        return FALSE;
    } catch (CMemoryException* e) {
        // A text too large for the memory left is refused like one too
        // large for the buffer.
        e->Delete();
        file.Abort();
        accepted = FALSE;
    }
    if (!accepted) {
        ReportOpenError();
        return FALSE;
    }
    // Everything the text needs is made before it takes the old one's
    // place: a failed open keeps the previous text, its histories and its
    // flag, and frees what it read.
    NewText text(m_itemData.GetMaxChunkEntries());
    // Lines too wide were broken while the text was read: the views learn
    // of the text once it is whole, marks included (told of each break, a
    // focused view would move its caret and repaint once per break, minutes
    // for a line of megabytes), and the breaks cannot be undone.
    const std::vector<int>& breakOffsets = pLoader->GetBreakOffsets();
    if (m_bMarkChangedLines) {
        for (int offset : breakOffsets) {
            KRXEditLineCol at;
            pBuffer->OffsetToPosition(offset, &at.line, &at.column);
            text.marks.MarkChanged(at.line, at.line + 1);
        }
    }
    text.bBroken = !breakOffsets.empty();
    if (pLoader->ReplacedNulBytes())
        text.nAlteredReasons |= NulBytesReplaced;
    if (decoder.LostCharacters())
        text.nAlteredReasons |= CharactersLost;
    if (text.bBroken)
        text.nAlteredReasons |= LinesBroken;
    if (text.nAlteredReasons != 0)
        text.strAlteredFile = FullPathOf(file.GetFilePath());
    text.nOddUnicodeByte = decoder.GetOddByte();
    text.bUnicode = bUnicode;
    text.pBuffer = std::move(pBuffer);
    PutNewText(text);
    return TRUE;
}

void KRXEdit::ReportOpenError()
{
    AfxMessageBox("Unable to Open File", MB_OK);
}

BOOL KRXEdit::Save(const char* pszPath)
{
    CWaitCursor wait;
    if (!m_pBuffer)
        return FALSE;
    CFileStatus status;
    BOOL overAlteredFile = FALSE;
    if (CFile::GetStatus(pszPath, status)) {
        if (status.m_attribute & CFile::readOnly) {
            CString message;
            AfxFormatString1(message, IDS_KRXEDIT_FILE_READONLY, pszPath);
            AfxMessageBox(message, MB_ICONWARNING);
            return FALSE;
        }
        CFile test;
        CFileException error;
        if (!test.Open(pszPath, CFile::modeWrite | CFile::shareExclusive, &error)) {
            error.ReportError(MB_OK);
            return FALSE;
        }
        test.Close();
        // The text differs from the file where reading changed it: saving
        // over the file loses what was there, so the user decides (and may
        // save elsewhere).
        overAlteredFile = !m_strAlteredFile.IsEmpty() && m_strAlteredFile.CompareNoCase(status.m_szFullName) == 0;
        if (overAlteredFile && !AskToSaveOverAlteredFile(pszPath))
            return FALSE;
    }
    // A file that cannot be made (no such folder, no right to write there)
    // is reported too: the user must learn that nothing was saved.
    CMirrorFile file;
    CFileException error;
    if (!file.Open(pszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        error.ReportError(MB_OK);
        file.Abort();
        return FALSE;
    }
    try {
        m_pBuffer->WriteToFile(&file, m_bUnicode);
        if (m_bUnicode && m_nOddUnicodeByte >= 0) {
            const BYTE odd = (BYTE)m_nOddUnicodeByte;
            file.Write(&odd, 1);
        }
        file.Close();
    } catch (CFileException* e) {
        e->ReportError();
        e->Delete();
        file.Abort();
        return FALSE;
    }
    MarkSaved();
    if (overAlteredFile) {
        m_strAlteredFile.Empty();
        m_nAlteredReasons = 0;
    }
    return TRUE;
}

BOOL KRXEdit::AskToSaveOverAlteredFile(const char* pszPath)
{
    static const struct {
        UINT reason;
        UINT line;
    } kLines[] = {
        {NulBytesReplaced, IDS_KRXEDIT_ALTERED_NUL_BYTES},
        {CharactersLost, IDS_KRXEDIT_ALTERED_LOST_CHARACTERS},
        {LinesBroken, IDS_KRXEDIT_ALTERED_BROKEN_LINES},
    };
    CString reasons;
    for (const auto& entry : kLines) {
        if (!(m_nAlteredReasons & entry.reason))
            continue;
        CString format;
        format.LoadString(entry.line);
        CString line;
        // The line on broken lines names the width; the others ignore it.
        line.Format(format, GetMaxLineLength());
        reasons += line;
    }
    CString question;
    AfxFormatString2(question, IDS_KRXEDIT_FILE_ALTERED, pszPath, reasons);
    return AfxMessageBox(question, MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void KRXEdit::SerializeText(CArchive& ar)
{
    if (ar.IsLoading()) {
        CString text;
        ar >> text;
        // The archived length, not the first NUL, ends the text.
        SetText(text, text.GetLength());
    } else {
        ar << GetAllText();
    }
    // The text as loaded or stored is the saved state: undoing back to it
    // leaves the text unmodified.
    Reset();
    MarkSaved();
}

void KRXEdit::SerializeLanguage(CArchive& ar)
{
    if (ar.IsLoading()) {
        CString name;
        ar >> name;
        SetLanguage(name);
    } else {
        ar << GetLanguageName();
    }
}

void KRXEdit::SetText(const char* pszText, int nLength)
{
    InitNew();
    if (pszText)
        InsertTextAt(0, 0, pszText, nLength);
    ClearHistoryKeepModified();
    SetModified(TRUE);
}

void KRXEdit::DetectUnicode(const char* pszPath)
{
    try {
        CFile file(pszPath, CFile::modeRead | CFile::shareDenyNone);
        BYTE mark[2] = {0, 0};
        m_bUnicode = file.Read(mark, 2) == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
    } catch (CFileException* e) {
        e->ReportError();
        e->Delete();
        m_bUnicode = FALSE;
    }
}

BOOL KRXEdit::ReplaceNulBytes(char* pPiece, int nLength)
{
    return KRXEditNulsToSpaces(pPiece, nLength) ? TRUE : FALSE;
}
