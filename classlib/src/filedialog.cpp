// The file open and save dialogs.
#include "afxwin.h"

#include <cstring>

// Wraps the system open and save dialogs around one record, m_ofn, which the constructor fills,
// DoModal hands to Windows and the getters read back. The record points into the object's own
// buffers and strings, so these must stay in place while the dialog runs. File name, extension and
// title are all cut from the path in the record. A multiple selection is walked by
// GetStartPosition and then GetNextPathName until the position is null.
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL bVistaStyle)
    : CCommonDialog(pParentWnd), m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_szFileName(), m_szFileTitle()
{
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.Flags = dwFlags | (bVistaStyle ? OFN_EXPLORER | OFN_ENABLESIZING : 0);
    if (lpszDefExt != nullptr) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != nullptr)
        lstrcpynA(m_szFileName, lpszFileName, sizeof m_szFileName);
    if (lpszFilter != nullptr) {
        // The record wants the fields separated by zero bytes.
        m_strFilter = lpszFilter;
        // "Text|*.txt||" becomes "Text\0*.txt\0\0", the double zero ending the list.
        char* p = m_strFilter.GetBuffer(m_strFilter.GetLength());
        for (char* q = p; *q != '\0'; ++q) {
            if (*q == '|')
                *q = '\0';
        }
        // The explicit length keeps the text behind the first zero byte, where a measured length
        // would stop.
        m_strFilter.ReleaseBuffer(m_strFilter.GetLength());
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal()
{
    INT_PTR nResult = IDCANCEL;
    if (AnsweredByHook(nResult))
        return nResult;
    m_ofn.hwndOwner = PreModal();
    BOOL bOK = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return bOK ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return m_ofn.lpstrFile != nullptr ? CString(m_ofn.lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    // ReverseFind gives -1 for a missing separator, so a bare name starts at 0. "C:\a\b.txt" has
    // its last one at 4 and yields "b.txt".
    int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    // Only the last dot counts: "a.tar.gz" has the title "a.tar" and the extension "gz".
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

// A multiple selection is the folder, then each file name, each ending with
// a zero byte, and an empty name last; a single file is its full path.
POSITION CFileDialog::GetStartPosition() const
{
    return m_ofn.lpstrFile != nullptr && *m_ofn.lpstrFile != '\0' ? (POSITION)m_ofn.lpstrFile : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    LPCSTR lpsz = (LPCSTR)pos;
    if (lpsz == m_ofn.lpstrFile) {
        LPCSTR lpszFirstName = lpsz + std::strlen(lpsz) + 1;
        if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || *lpszFirstName == '\0') {
            pos = nullptr;
            return lpsz;
        }
        lpsz = lpszFirstName;
    }
    CString path(m_ofn.lpstrFile);
    // A drive root such as "C:\" already ends in a backslash.
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\')
        path += '\\';
    path += lpsz;
    LPCSTR lpszNext = lpsz + std::strlen(lpsz) + 1;
    pos = *lpszNext != '\0' ? (POSITION)lpszNext : nullptr;
    return path;
}
