/*
 * Implements the file interface on a block of memory. Position, length and buffer size are tracked
 * separately: the buffer may exceed the length, and the position may lie beyond both until a write
 * fills the gap. GrowFile enlarges the buffer for Write and SetLength, but only one that the
 * object allocated itself.
 */
#include "afx_file.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL),
      m_bAutoDelete(TRUE)
{
}

// Delegating first gives the members defined values, which the FreeBuffer call inside Attach
// depends on.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    FreeBuffer();
}

BYTE* CMemFile::Alloc(SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
}

void CMemFile::Free(BYTE* lpMem)
{
    std::free(lpMem);
}

void CMemFile::FreeBuffer()
{
    if (m_bAutoDelete && m_lpBuffer != NULL)
        Free(m_lpBuffer);
    m_lpBuffer = NULL;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (lpBuffer == NULL && nBufferSize != 0)
        AfxThrowInvalidArgException();
    FreeBuffer();
    m_nGrowBytes = nGrowBytes;
    m_lpBuffer = lpBuffer;
    m_nBufferSize = nBufferSize;
    // A fixed buffer holds data to read; a growable one is filled by writing.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_nPosition = 0;
    // The caller keeps ownership: the buffer is neither freed nor reallocated here, and writing
    // past its size throws.
    m_bAutoDelete = FALSE;
}

// The caller must now free the buffer; the object is left empty and can allocate anew.
BYTE* CMemFile::Detach()
{
    BYTE* p = m_lpBuffer;
    m_lpBuffer = NULL;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return p;
}

BOOL CMemFile::Open(LPCSTR, UINT, CFileException* pError)
{
    if (pError != NULL) {
        pError->Clear();
        pError->m_cause = CFileException::genericException;
    }
    return FALSE;
}

ULONGLONG CMemFile::GetPosition() const
{
    return m_nPosition;
}

// Seeking past the end is allowed and changes no length; only a later Write extends the file.
ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base;
    switch (nFrom) {
    case begin:
        base = 0;
        break;
    case current:
        base = (LONGLONG)m_nPosition;
        break;
    case end:
        base = (LONGLONG)m_nFileSize;
        break;
    default:
        AfxThrowInvalidArgException();
    }
    LONGLONG pos = base + lOff;
    if (pos < 0 || (lOff > 0 && pos < base))
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_nPosition = (SIZE_T)pos;
    return m_nPosition;
}

// Grows in whole steps: from 1024 bytes with a step of 1024, a need for 2500 gives 3072.
void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0 || !m_bAutoDelete)
        AfxThrowMemoryException();
    SIZE_T newSize = m_nBufferSize;
    while (newSize < dwNewLen) {
        // Stops before the addition could wrap around to a small size.
        if (newSize > (SIZE_T)-1 - m_nGrowBytes)
            AfxThrowMemoryException();
        newSize += m_nGrowBytes;
    }
    BYTE* p = m_lpBuffer == NULL ? Alloc(newSize) : Realloc(m_lpBuffer, newSize);
    if (p == NULL)
        AfxThrowMemoryException();
    // Stored only after success, so a failed reallocation leaves the old buffer and its data in
    // use.
    m_lpBuffer = p;
    m_nBufferSize = newSize;
}

// New bytes read as zero. Shrinking keeps the buffer but pulls a position beyond the new end back
// to it.
void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > (ULONGLONG)(SIZE_T)-1)
        AfxThrowMemoryException();
    if (dwNewLen > m_nBufferSize)
        GrowFile((SIZE_T)dwNewLen);
    if (dwNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, (SIZE_T)dwNewLen - m_nFileSize);
    m_nFileSize = (SIZE_T)dwNewLen;
    if (m_nPosition > m_nFileSize)
        m_nPosition = m_nFileSize;
}

ULONGLONG CMemFile::GetLength() const
{
    return m_nFileSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    SIZE_T n = m_nFileSize - m_nPosition;
    if (n > nCount)
        n = nCount;
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return (UINT)n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    if (m_nPosition > (SIZE_T)-1 - nCount)
        AfxThrowMemoryException();
    SIZE_T endPos = m_nPosition + nCount;
    GrowFile(endPos);
    // With length 10 and position 15, bytes 10 to 14 are zeroed so that stale memory never shows
    // up as file content; writing 5 bytes then makes the length 20.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = endPos;
    if (endPos > m_nFileSize)
        m_nFileSize = endPos;
}

void CMemFile::Flush() {}

void CMemFile::Close()
{
    FreeBuffer();
}

void CMemFile::Abort()
{
    Close();
}
