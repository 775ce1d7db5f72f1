// Text handed over as CF_TEXT, read where it lies: in a data object's
// global memory, or where the system clipboard keeps it. A paste inserts it
// from there, so that a text of many megabytes is copied only by the system
// and by the insertion itself.
#pragma once

#include <afxole.h>

class KRXEditClipboardText
{
public:
    // The data object's CF_TEXT in global memory, and whether it also
    // offers the column-block format.
    KRXEditClipboardText(COleDataObject* pData, UINT nColumnFormat);
    // The clipboard's text, the clipboard open on the window while this
    // object lives. A data source of this program that holds the clipboard
    // is read as the data object it is, which hands out its own text.
    // Nothing is read when another program holds the clipboard open or it
    // offers no text.
    KRXEditClipboardText(HWND hWnd, UINT nColumnFormat);
    ~KRXEditClipboardText();
    KRXEditClipboardText(const KRXEditClipboardText&) = delete;
    KRXEditClipboardText& operator=(const KRXEditClipboardText&) = delete;

    BOOL IsRead() const { return m_pText != NULL; }
    // GetLength bytes, followed by a zero byte unless their block ends
    // first.
    const char* GetText() const { return m_pText; }
    int GetLength() const { return m_nLength; }
    BOOL IsColumn() const { return m_bColumn; }

private:
    void ReadDataObject(COleDataObject* pData, UINT nColumnFormat);
    // The text runs to its first zero byte, and no further than its block:
    // data from another program need not end with a zero byte.
    void Lock(HGLOBAL hBlock);

    COleDataObject m_clipboardData;
    STGMEDIUM m_medium;
    BOOL m_bOpen;
    HGLOBAL m_hBlock;
    const char* m_pText;
    int m_nLength;
    BOOL m_bColumn;
};
