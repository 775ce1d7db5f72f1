#include "afx_file.h"

IMPLEMENT_DYNAMIC(CMirrorFile, CFile)

namespace {

// The folder part of a path, "." when it has none.
CString FolderOf(LPCSTR lpszFileName)
{
    CString path(lpszFileName);
    int slash = -1;
    for (int i = 0; i < path.GetLength(); ++i) {
        char c = path[i];
        if (c == '\\' || c == '/' || c == ':')
            slash = c == ':' ? i + 1 : i;
    }
    if (slash < 0)
        return ".";
    if (slash == 0 || path[slash - 1] == ':')
        return path.Left(slash + 1);
    return path.Left(slash);
}

// Whether an existing target may be replaced: a read-only one may not, and
// otherwise it must open as the caller asks, only without being emptied. A
// target that a plain open refuses (held by another program, a folder) is
// refused with the same report. The read-only attribute is looked at
// itself: a move replaces such a file where the system allows it, as it
// also lets an administrator open one for writing.
BOOL TargetAccepts(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    const DWORD attributes = GetFileAttributesA(lpszFileName);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return TRUE;
    if ((attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (pError != NULL) {
            pError->Clear();
            pError->m_cause = CFileException::accessDenied;
            pError->m_lOsError = ERROR_ACCESS_DENIED;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    CFile target;
    if (!target.Open(lpszFileName, nOpenFlags & ~(CFile::modeCreate | CFile::modeNoTruncate), pError))
        return FALSE;
    target.Close();
    return TRUE;
}

} // namespace

CMirrorFile::~CMirrorFile()
{
    if (m_hFile != hFileNull && !m_strMirrorName.IsEmpty())
        Abort();
}

BOOL CMirrorFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    m_strMirrorName.Empty();
    if ((nOpenFlags & modeCreate) && lpszFileName != NULL && *lpszFileName != '\0') {
        if (!TargetAccepts(lpszFileName, nOpenFlags, pError))
            return FALSE;
        char temp[MAX_PATH];
        if (GetTempFileNameA(FolderOf(lpszFileName), "KRX", 0, temp) != 0) {
            // The temporary file now exists; it is opened with the caller's flags.
            if (CFile::Open(temp, nOpenFlags, pError)) {
                m_strMirrorName = temp;
                m_strFileName = lpszFileName;
                return TRUE;
            }
            DeleteFileA(temp);
        }
    }
    return CFile::Open(lpszFileName, nOpenFlags, pError);
}

void CMirrorFile::Close()
{
    CString mirror = m_strMirrorName;
    m_strMirrorName.Empty();
    if (mirror.IsEmpty()) {
        CFile::Close();
        return;
    }
    try {
        CFile::Close();
    } catch (CException*) {
        DeleteFileA(mirror);
        throw;
    }
    if (!MoveFileExA(mirror, m_strFileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
        LONG err = (LONG)GetLastError();
        DeleteFileA(mirror);
        CFileException::ThrowOsError(err, m_strFileName);
    }
}

void CMirrorFile::Abort()
{
    CFile::Abort();
    if (!m_strMirrorName.IsEmpty()) {
        DeleteFileA(m_strMirrorName);
        m_strMirrorName.Empty();
    }
}
