/*
 * Moves typed values between memory and a CFile through one buffer, in one direction per archive.
 * While storing, the bytes from m_lpBufStart to m_lpBufCur wait to be written; while loading,
 * those from m_lpBufCur to m_lpBufMax are fetched but not yet consumed. Scalars pass through Store
 * and Load to Write and Read, and counts and strings build on the scalars. Values are raw memory
 * bytes without type tags, so loading must repeat the types and order of storing. Call Close
 * before the archive is destroyed if write errors matter, since the destructor swallows them.
 */
#include "afx_archive.h"

#include "afx_file.h"

#include <climits>
#include <cstdlib>
#include <cstring>

// The file is borrowed and never closed or deleted here, so it must outlive the archive's use of
// it. A buffer passed in stays the caller's; otherwise one is allocated and freed by the
// destructor.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_nMode(nMode), m_nObjectSchema((UINT)-1), m_lpBufStart(NULL),
      m_lpBufMax(NULL), m_lpBufCur(NULL), m_nBufSize(0), m_bUserBuf(FALSE)
{
    if (pFile == NULL)
        AfxThrowInvalidArgException();
    // Smaller sizes are raised to 128, so a buffer passed in must hold at least that many bytes.
    if (nBufSize < 128)
        nBufSize = 128;
    m_nBufSize = (UINT)nBufSize;
    if (lpBuf != NULL) {
        m_lpBufStart = static_cast<BYTE*>(lpBuf);
        m_bUserBuf = TRUE;
    } else {
        m_lpBufStart = static_cast<BYTE*>(std::malloc(m_nBufSize));
        if (m_lpBufStart == NULL)
            AfxThrowMemoryException();
    }
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
    // Copied so that errors can still name the file after Close has dropped m_pFile.
    m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive()
{
    if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete)) {
        // An exception must not leave a destructor, so a failed flush is discarded here.
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    m_pFile = NULL;
    if (!m_bUserBuf)
        std::free(m_lpBufStart);
}

// Reading the schema also resets it to -1, so a second call gets "none" until it is set again.
UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;
    return nResult;
}

// A null file means the archive was closed or aborted. Tested first, because the mode bits still
// look valid then.
void CArchive::CheckMode(bool loading) const
{
    if (m_pFile == NULL)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (loading && !IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    if (!loading && !IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

void CArchive::ThrowEndOfFile() const
{
    AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

// Returns fewer than nMax bytes only when the file runs out. With a 128-byte buffer holding 10
// unread bytes, a request for 200 copies those 10 and reads the other 190 straight into the
// caller's memory.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckMode(true);
    if (nMax == 0)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT left = nMax;
    for (;;) {
        UINT avail = (UINT)(m_lpBufMax - m_lpBufCur);
        UINT take = avail < left ? avail : left;
        std::memcpy(out, m_lpBufCur, take);
        m_lpBufCur += take;
        out += take;
        left -= take;
        if (left == 0)
            return nMax;
        // More is wanted, so the buffer is drained and can be refilled from its start.
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
        if (left >= m_nBufSize) {
            // Large reads bypass the buffer.
            while (left > 0) {
                UINT n = m_pFile->Read(out, left);
                if (n == 0)
                    break;
                out += n;
                left -= n;
            }
            return nMax - left;
        }
        UINT n = m_pFile->Read(m_lpBufStart, m_nBufSize);
        if (n == 0)
            return nMax - left;
        m_lpBufMax = m_lpBufStart + n;
    }
}

// For values that are useless in part: a short read throws endOfFile.
void CArchive::Load(void* p, UINT n)
{
    if (Read(p, n) != n)
        ThrowEndOfFile();
}

// With 100 of 128 bytes used, writing 50 flushes the 100 and then buffers the 50; writing 200
// flushes and goes directly to the file.
void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckMode(false);
    if (nMax == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    UINT space = (UINT)(m_lpBufStart + m_nBufSize - m_lpBufCur);
    if (nMax <= space) {
        std::memcpy(m_lpBufCur, in, nMax);
        m_lpBufCur += nMax;
        return;
    }
    // Earlier bytes must reach the file first, or a direct write would overtake them.
    Flush();
    if (nMax >= m_nBufSize) {
        m_pFile->Write(in, nMax);
        return;
    }
    std::memcpy(m_lpBufCur, in, nMax);
    m_lpBufCur += nMax;
}

void CArchive::Store(const void* p, UINT n)
{
    Write(p, n);
}

// When loading, it gives back what was read ahead, so that the file position matches what the
// caller has consumed.
void CArchive::Flush()
{
    if (m_pFile == NULL)
        return;
    if (IsStoring()) {
        if (m_lpBufCur != m_lpBufStart) {
            UINT n = (UINT)(m_lpBufCur - m_lpBufStart);
            // Reset before writing: if Write throws, a later Flush does not send the same bytes
            // again.
            m_lpBufCur = m_lpBufStart;
            m_pFile->Write(m_lpBufStart, n);
        }
    } else if (m_lpBufCur != m_lpBufMax) {
        // With 4 bytes unread the file moves back by 4. The type is signed and 64 bits wide
        // because the offset is negated.
        LONGLONG unread = m_lpBufMax - m_lpBufCur;
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
        m_pFile->Seek(-unread, CFile::current);
    }
}

void CArchive::Close()
{
    if (m_pFile == NULL)
        return;
    try {
        Flush();
    } catch (CException*) {
        // Detached even on failure, so the destructor does not try the flush again.
        m_pFile = NULL;
        throw;
    }
    m_pFile = NULL;
}

// Drops the buffered bytes without writing them or moving the file, and cannot throw.
void CArchive::Abort()
{
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
    m_pFile = NULL;
}

ULONGLONG CArchive::GetLoadBytesLeft()
{
    CheckMode(true);
    ULONGLONG buffered = (ULONGLONG)(m_lpBufMax - m_lpBufCur);
    ULONGLONG length = m_pFile->GetLength();
    ULONGLONG position = m_pFile->GetPosition();
    // The test avoids unsigned wraparound when the position lies beyond the end.
    return buffered + (length > position ? length - position : 0);
}

// Uses 2, 6 or 14 bytes. All bits set in one width announces the next, so 0xFFFE fits in the WORD,
// while 0xFFFF is written as the marker followed by a DWORD.
void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << (WORD)dwCount;
        return;
    }
    *this << (WORD)0xFFFF;
    if (dwCount < 0xFFFFFFFF) {
        *this << (DWORD)dwCount;
        return;
    }
    *this << (DWORD)0xFFFFFFFF << (ULONGLONG)dwCount;
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    if (dwCount != 0xFFFFFFFF)
        return dwCount;
    ULONGLONG qwCount;
    *this >> qwCount;
    // Can be true only where DWORD_PTR has 32 bits; such a count could not be represented.
    if (qwCount > (DWORD_PTR)-1)
        ThrowEndOfFile();
    return (DWORD_PTR)qwCount;
}

// Defines the storing and loading operator for one type; sizeof v fixes the number of bytes in the
// file.
#define KRX_ARCHIVE_SCALAR(T)                                                                      \
    CArchive& CArchive::operator<<(T v)                                                            \
    {                                                                                              \
        Store(&v, sizeof v);                                                                       \
        return *this;                                                                              \
    }                                                                                              \
    CArchive& CArchive::operator>>(T& v)                                                           \
    {                                                                                              \
        Load(&v, sizeof v);                                                                        \
        return *this;                                                                              \
    }

KRX_ARCHIVE_SCALAR(BYTE)
KRX_ARCHIVE_SCALAR(char)
KRX_ARCHIVE_SCALAR(signed char)
KRX_ARCHIVE_SCALAR(WORD)
KRX_ARCHIVE_SCALAR(short)
KRX_ARCHIVE_SCALAR(int)
KRX_ARCHIVE_SCALAR(unsigned int)
KRX_ARCHIVE_SCALAR(LONG)
KRX_ARCHIVE_SCALAR(DWORD)
KRX_ARCHIVE_SCALAR(LONGLONG)
KRX_ARCHIVE_SCALAR(ULONGLONG)
KRX_ARCHIVE_SCALAR(float)
KRX_ARCHIVE_SCALAR(double)

#undef KRX_ARCHIVE_SCALAR

CArchive& CArchive::operator<<(bool b)
{
    return *this << (BYTE)(b ? 1 : 0);
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by;
    *this >> by;
    b = by != 0;
    return *this;
}

CArchive& CArchive::operator<<(const CString& str)
{
    // The prefix grows with the length: 5 is one byte, 300 is 0xFF and a WORD. The WORD form stops
    // at 0xFFFD because the reader takes 0xFFFE as the UTF-16 marker; longer strings add 0xFFFF
    // and a DWORD.
    DWORD len = (DWORD)str.GetLength();
    if (len < 0xFF) {
        *this << (BYTE)len;
    } else if (len < 0xFFFE) {
        *this << (BYTE)0xFF << (WORD)len;
    } else {
        *this << (BYTE)0xFF << (WORD)0xFFFF << len;
    }
    Write((LPCSTR)str, len);
    return *this;
}

CArchive& CArchive::operator>>(CString& str)
{
    // The length prefix, possibly after the marker of UTF-16 characters.
    UINT charSize = 1;
    ULONGLONG len = 0;
    BYTE bLen;
    *this >> bLen;
    if (bLen < 0xFF) {
        len = bLen;
    } else {
        WORD wLen;
        *this >> wLen;
        if (wLen == 0xFFFE) {
            // After the marker the length starts afresh with its own byte, so 0xFF, 0xFFFE, 5
            // announces five wide characters.
            charSize = 2;
            *this >> bLen;
            if (bLen < 0xFF) {
                len = bLen;
                wLen = 0;
            } else {
                *this >> wLen;
            }
        }
        // Skipped only for a wide string whose length fitted in that byte.
        if (charSize == 1 || bLen == 0xFF) {
            if (wLen < 0xFFFF) {
                len = wLen;
            } else {
                DWORD dwLen;
                *this >> dwLen;
                if (dwLen < 0xFFFFFFFF) {
                    len = dwLen;
                } else {
                    *this >> len;
                }
            }
        }
    }

    // Refuse a length that the data cannot hold before allocating for it.
    if (len > (ULONGLONG)INT_MAX / 2 || len * charSize > GetLoadBytesLeft())
        ThrowEndOfFile();

    // The check above caps len at INT_MAX / 2, so the casts to int and the doubled byte count in a
    // UINT cannot overflow.
    if (charSize == 1) {
        CString result;
        char* buf = result.GetBuffer((int)len);
        Load(buf, (UINT)len);
        result.ReleaseBuffer((int)len);
        // Assigned after loading succeeded, so str keeps its old value if Load throws.
        str = result;
    } else {
        WCHAR* wide = static_cast<WCHAR*>(std::malloc((size_t)len * sizeof(WCHAR) + sizeof(WCHAR)));
        if (wide == NULL)
            AfxThrowMemoryException();
        try {
            Load(wide, (UINT)(len * sizeof(WCHAR)));
            str = CString(wide, (int)len);
        } catch (...) {
            // The malloc block has no owner that would free it while an exception passes through.
            std::free(wide);
            throw;
        }
        std::free(wide);
    }
    return *this;
}
