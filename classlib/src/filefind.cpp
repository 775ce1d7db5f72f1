/*
 * Lists the files that match a pattern, reading one entry ahead of the caller. FindFile puts the
 * first match in m_next; each FindNextFile moves that to m_found, which the getters read, and
 * fetches the following one. The getters therefore have no data until FindNextFile has run once
 * after FindFile.
 */
#include "afx.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::~CFileFind()
{
    Close();
}

void CFileFind::Close()
{
    if (m_hFind != INVALID_HANDLE_VALUE)
        ::FindClose(m_hFind);
    m_hFind = INVALID_HANDLE_VALUE;
    m_bHasFound = FALSE;
    m_bHasNext = FALSE;
    m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCSTR pstrName, DWORD)
{
    // Ending the earlier search first frees its handle and lets one object serve several searches.
    Close();
    if (pstrName == NULL)
        pstrName = "*.*";
    m_hFind = ::FindFirstFileA(pstrName, &m_next);
    if (m_hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    m_bHasNext = TRUE;
    // The root is the folder part of the full path of the pattern.
    char full[MAX_PATH * 2] = {};
    char* filePart = NULL;
    DWORD n = ::GetFullPathNameA(pstrName, sizeof full, full, &filePart);
    // A result of sizeof full or more means the path did not fit. The root then stays empty and
    // GetFilePath returns the bare name.
    if (n > 0 && n < sizeof full && filePart != NULL && filePart > full) {
        filePart[0] = '\0';
        m_strRoot = full;
        int len = m_strRoot.GetLength();
        // "C:\dir\" loses its separator; a drive root keeps it.
        if (len > 3 && (m_strRoot[len - 1] == '\\' || m_strRoot[len - 1] == '/'))
            m_strRoot = m_strRoot.Left(len - 1);
    }
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_bHasNext)
        return FALSE;
    m_found = m_next;
    m_bHasFound = TRUE;
    // The result tells whether another entry follows, not whether this one is valid. With matches
    // a and b, the first call returns TRUE with a in m_found and the second FALSE with b, so a
    // loop must still handle the entry after FALSE.
    m_bHasNext = ::FindNextFileA(m_hFind, &m_next);
    return m_bHasNext;
}

CString CFileFind::GetFileName() const
{
    return m_bHasFound ? CString(m_found.cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    if (!m_bHasFound)
        return CString();
    CString path = m_strRoot;
    int len = path.GetLength();
    if (len > 0 && path[len - 1] != '\\' && path[len - 1] != '/')
        path += '\\';
    return path + m_found.cFileName;
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // A dot in first place is part of the name, so ".profile" stays whole.
    return dot <= 0 ? name : name.Left(dot);
}

ULONGLONG CFileFind::GetLength() const
{
    if (!m_bHasFound)
        return 0;
    // The cast must come before the shift, as a 32-bit value cannot be shifted by 32. High 1 and
    // low 0 give 4294967296.
    return ((ULONGLONG)m_found.nFileSizeHigh << 32) | m_found.nFileSizeLow;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const
{
    if (!m_bHasFound || pTimeStamp == NULL)
        return FALSE;
    *pTimeStamp = m_found.ftCreationTime;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const
{
    if (!m_bHasFound)
        return FALSE;
    refTime = CTime(m_found.ftCreationTime);
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const
{
    if (!m_bHasFound || pTimeStamp == NULL)
        return FALSE;
    *pTimeStamp = m_found.ftLastAccessTime;
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const
{
    if (!m_bHasFound)
        return FALSE;
    refTime = CTime(m_found.ftLastAccessTime);
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    if (!m_bHasFound || pTimeStamp == NULL)
        return FALSE;
    *pTimeStamp = m_found.ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    if (!m_bHasFound)
        return FALSE;
    refTime = CTime(m_found.ftLastWriteTime);
    return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    // One shared attribute bit is enough; the mask need not match in full.
    return m_bHasFound && (m_found.dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const
{
    if (!IsDirectory())
        return FALSE;
    const char* name = m_found.cFileName;
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}
