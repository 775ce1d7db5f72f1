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
