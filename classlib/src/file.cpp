/*
 * Wraps a Windows file handle in an object that reads, writes, seeks and reports file status. The
 * handle is either hFileNull or open, and m_bCloseOnDelete says whether the destructor must close
 * it; Open sets both, Close and Abort reset both. Open reports failure by its return value and an
 * optional CFileException, while the operations on an open file throw. The stored path is used for
 * error messages and name queries, not to reach the open file again.
 */
#include "afx_file.h"

#include <algorithm>
#include <climits>
#include <cstring>

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

DWORD DesiredAccess(UINT nOpenFlags)
{
    // The low two bits hold the access mode. The one value that is no mode yields 0, which Open
    // rejects.
    switch (nOpenFlags & 3) {
    case CFile::modeRead:
        return GENERIC_READ;
    case CFile::modeWrite:
        return GENERIC_WRITE;
    case CFile::modeReadWrite:
        return GENERIC_READ | GENERIC_WRITE;
    default:
        return 0;
    }
}

bool ShareMode(UINT nOpenFlags, DWORD& share)
{
    // These flags say what others are denied, Windows wants what they are allowed: denying write
    // means sharing read. A share value of 0 is valid and means exclusive, so bad flags are
    // reported through the return value instead.
    switch (nOpenFlags & 0x70) {
    case CFile::shareCompat:
    case CFile::shareExclusive:
        share = 0;
        return true;
    case CFile::shareDenyWrite:
        share = FILE_SHARE_READ;
        return true;
    case CFile::shareDenyRead:
        share = FILE_SHARE_WRITE;
        return true;
    case CFile::shareDenyNone:
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        return true;
    default:
        return false;
    }
}

void SetError(CFileException* pError, int cause, LONG osError, LPCSTR fileName)
{
    // pError is optional; callers that need only success or failure pass null.
    if (pError != NULL) {
        pError->m_cause = cause;
        pError->m_lOsError = osError;
        pError->m_strFileName = fileName;
    }
}

} // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// Attaches to a handle opened elsewhere. The destructor leaves it open, but an explicit Close or
// Abort still closes it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    CFileException e;
    // The local exception dies with this scope, so its contents are thrown again in a newly
    // allocated one.
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (pError != NULL)
        pError->Clear();
    // An object that already has a file is refused rather than reopened, so the open handle cannot
    // be lost.
    if (m_hFile != hFileNull || lpszFileName == NULL || *lpszFileName == '\0') {
        SetError(pError, CFileException::badPath, ERROR_INVALID_PARAMETER, lpszFileName);
        return FALSE;
    }
    m_strFileName = lpszFileName;

    DWORD access = DesiredAccess(nOpenFlags);
    DWORD share = 0;
    if (access == 0 || !ShareMode(nOpenFlags, share)) {
        SetError(pError, CFileException::genericException, ERROR_INVALID_PARAMETER, lpszFileName);
        return FALSE;
    }
    // The third member lets child processes inherit the handle unless modeNoInherit is given.
    SECURITY_ATTRIBUTES sa = {sizeof sa, NULL, (nOpenFlags & modeNoInherit) == 0};
    DWORD disposition = OPEN_EXISTING;
    // modeCreate alone empties an existing file; with modeNoTruncate its contents are kept.
    // Without modeCreate the file must exist, and modeNoTruncate has no effect. So modeCreate |
    // modeReadWrite | shareExclusive asks for read and write access, share 0 and CREATE_ALWAYS.
    if (nOpenFlags & modeCreate)
        disposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (nOpenFlags & osNoBuffer)
        attributes |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough)
        attributes |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess)
        attributes |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan)
        attributes |= FILE_FLAG_SEQUENTIAL_SCAN;

    HANDLE h = CreateFileA(lpszFileName, access, share, &sa, disposition, attributes, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        // Read at once, since later calls may change the last error.
        LONG err = (LONG)GetLastError();
        SetError(pError, CFileException::OsErrorToException(err), err, lpszFileName);
        return FALSE;
    }
    m_hFile = h;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero = {}, pos;
    // Moving by zero from the current place changes nothing and reports the position.
    if (!SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    return (ULONGLONG)pos.QuadPart;
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // nFrom goes to Windows unchanged, so begin, current and end must have the values of
    // FILE_BEGIN, FILE_CURRENT and FILE_END.
    if (nFrom > end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER dist, pos;
    dist.QuadPart = lOff;
    if (!SetFilePointerEx(m_hFile, dist, &pos, nFrom))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    return (ULONGLONG)pos.QuadPart;
}

void CFile::SeekToBegin()
{
    Seek(0, begin);
}

ULONGLONG CFile::SeekToEnd()
{
    return Seek(0, end);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends at the current position, so the pointer has to move first. It
    // stays at the new end afterwards; callers that need their old position must seek back.
    Seek((LONGLONG)dwNewLen, begin);
    if (!SetEndOfFile(m_hFile))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    return (ULONGLONG)size.QuadPart;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    DWORD read = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &read, NULL)) {
        DWORD err = GetLastError();
        // End of file and a pipe closed by its writer are ordinary ends of data, not errors. The
        // result may therefore be less than nCount, down to 0, and the caller has to check it.
        if (err != ERROR_HANDLE_EOF && err != ERROR_BROKEN_PIPE)
            CFileException::ThrowOsError((LONG)err, m_strFileName);
    }
    return (UINT)read;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    DWORD written = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &written, NULL))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    // A write that succeeds but comes up short is reported as a full disk, so a normal return
    // means every byte was accepted.
    if (written != nCount)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile != hFileNull && !FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

void CFile::Close()
{
    BOOL ok = TRUE;
    LONG err = 0;
    if (m_hFile != hFileNull) {
        ok = CloseHandle(m_hFile);
        if (!ok)
            err = (LONG)GetLastError();
    }
    // The members are reset before anything is thrown, so a later Abort or the destructor will not
    // close the same handle twice. The error is saved above for the same throw.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (!ok)
        CFileException::ThrowOsError(err, m_strFileName);
}

void CFile::Abort()
{
    // Never throws and does nothing on a closed file, so it can be used in error handlers, also
    // after a Close that failed.
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const
{
    CString path = GetFilePath();
    int slash = std::max(path.ReverseFind('\\'), std::max(path.ReverseFind('/'), path.ReverseFind(':')));
    return path.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar". A dot at position 0 does not count,
    // so ".profile" stays whole.
    return dot > 0 ? name.Left(dot) : name;
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::SetFilePath(LPCSTR lpszNewName)
{
    // Changes only the remembered name; the file on disk and the open handle are untouched.
    m_strFileName = lpszNewName;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    BY_HANDLE_FILE_INFORMATION info;
    if (m_hFile == hFileNull || !GetFileInformationByHandle(m_hFile, &info))
        return FALSE;
    rStatus.m_ctime = CTime(info.ftCreationTime);
    rStatus.m_atime = CTime(info.ftLastAccessTime);
    rStatus.m_mtime = CTime(info.ftLastWriteTime);
    // The cast must come before the shift, which would not fit in 32 bits. A high part of 1 and a
    // low part of 5 give 4294967301.
    rStatus.m_size = ((ULONGLONG)info.nFileSizeHigh << 32) | info.nFileSizeLow;
    // Only the low eight attribute bits are kept; flags above 0xFF do not reach the caller.
    rStatus.m_attribute = (BYTE)info.dwFileAttributes;
    if (!m_strFileName.IsEmpty() &&
        GetFullPathNameA(m_strFileName, MAX_PATH, rStatus.m_szFullName, NULL) >= MAX_PATH)
        rStatus.m_szFullName[0] = '\0';
    return TRUE;
}

BOOL PASCAL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus)
{
    // Reset first, so that a FALSE return leaves no values from an earlier query. This form works
    // by name and does not open the file.
    rStatus = CFileStatus();
    if (lpszFileName == NULL || *lpszFileName == '\0')
        return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(lpszFileName, GetFileExInfoStandard, &data))
        return FALSE;
    DWORD n = GetFullPathNameA(lpszFileName, MAX_PATH, rStatus.m_szFullName, NULL);
    // A path too long for the buffer leaves the name empty, but the call still succeeds with
    // times, size and attributes.
    if (n == 0 || n >= MAX_PATH)
        rStatus.m_szFullName[0] = '\0';
    rStatus.m_ctime = CTime(data.ftCreationTime);
    rStatus.m_atime = CTime(data.ftLastAccessTime);
    rStatus.m_mtime = CTime(data.ftLastWriteTime);
    rStatus.m_size = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    rStatus.m_attribute = (BYTE)data.dwFileAttributes;
    return TRUE;
}

void PASCAL CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    if (!MoveFileA(lpszOldName, lpszNewName))
        CFileException::ThrowOsError((LONG)GetLastError(), lpszOldName);
}

void PASCAL CFile::Remove(LPCSTR lpszFileName)
{
    if (!DeleteFileA(lpszFileName))
        CFileException::ThrowOsError((LONG)GetLastError(), lpszFileName);
}
