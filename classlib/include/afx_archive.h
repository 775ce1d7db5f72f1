// CArchive: buffered binary serialisation over a CFile, little-endian.
//
// Formats:
//  - integers: 1, 2, 4 or 8 bytes, little-endian; bool as one byte (0 or 1).
//  - CString: its length, then its bytes without a terminator. The length is
//    one byte when below 255; else 0xFF and a WORD when below 0xFFFE; else
//    0xFF, the WORD 0xFFFF and a DWORD. Loading also accepts the marker
//    0xFF 0xFFFE before a length, which announces UTF-16 characters; they are
//    converted to the ANSI code page.
//  - counts (WriteCount/ReadCount): a WORD when below 0xFFFF, else the WORD
//    0xFFFF and a DWORD.
//
// Loading past the end of the data raises CArchiveException::endOfFile; so
// does a string length or count larger than the data that is left, before
// anything is allocated for it. Read() alone returns the bytes available.
#pragma once

#include "afx_except.h"

class CFile;

class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
        bNoByteSwap = 4
    };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    // Closes the archive unless bNoFlushOnDelete; errors are not reported
    // from the destructor.
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Bytes copied; fewer than asked at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: moves the file back to
    // the archive's logical position.
    void Flush();
    // Flushes and detaches from the file (the file stays open).
    void Close();
    // Detaches from the file without writing what is buffered.
    void Abort();

    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    // Bytes still available to load: the buffered ones plus the rest of the file.
    ULONGLONG GetLoadBytesLeft();

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(char ch);
    CArchive& operator<<(signed char ch);
    CArchive& operator<<(bool b);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(short w);
    CArchive& operator<<(int i);
    CArchive& operator<<(unsigned int u);
    CArchive& operator<<(LONG l);
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(LONGLONG dwdw);
    CArchive& operator<<(ULONGLONG dwdw);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(const CString& str);

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(signed char& ch);
    CArchive& operator>>(bool& b);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(short& w);
    CArchive& operator>>(int& i);
    CArchive& operator>>(unsigned int& u);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(LONGLONG& dwdw);
    CArchive& operator>>(ULONGLONG& dwdw);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(CString& str);

    CString m_strFileName;

private:
    void Store(const void* p, UINT n);
    void Load(void* p, UINT n);
    void FillBuffer(UINT nBytesNeeded);
    void CheckMode(bool loading) const;
    void ThrowEndOfFile() const;

    CFile* m_pFile;
    UINT m_nMode;
    UINT m_nObjectSchema;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufMax;
    BYTE* m_lpBufCur;
    UINT m_nBufSize;
    BOOL m_bUserBuf;
};
