// The recent-file list: kept in the profile, shown in the File menu.
#include "afxwin.h"

namespace {

CString FullPath(LPCTSTR lpszPathName)
{
    char full[MAX_PATH] = {};
    char* filePart = nullptr;
    DWORD n = ::GetFullPathNameA(lpszPathName, MAX_PATH, full, &filePart);
    // Zero means failure, and a value of MAX_PATH or more means the buffer was too small. Either
    // way the path is kept as it was given.
    if (n == 0 || n >= MAX_PATH)
        return CString(lpszPathName);
    return CString(full);
}

// The drive or share a path starts with, including its backslash.
int RootLength(const CString& path)
{
    // For "C:\docs\a.txt" the root is "C:\", 3 characters.
    if (path.GetLength() >= 3 && path[1] == ':' && path[2] == '\\')
        return 3;
    if (path.GetLength() > 2 && path[0] == '\\' && path[1] == '\\') {
        // For "\\server\share\a.txt" the backslashes after server and share are at 8 and 14, so
        // the root is 15 characters long. Without a backslash after the share there is no complete
        // root, and the result is 0.
        int share = path.Find('\\', 2);
        int end = share < 0 ? -1 : path.Find('\\', share + 1);
        return end < 0 ? 0 : end + 1;
    }
    return 0;
}

// Shortens a path to nMaxLength characters by leaving out the folders after
// its root: "C:\...\folder\file.txt". Too long even so, it shows the file
// name alone (when bAtLeastName).
CString AbbreviatePath(const CString& path, int nMaxLength, BOOL bAtLeastName)
{
    if (path.GetLength() <= nMaxLength)
        return path;
    int nameStart = path.ReverseFind('\\') + 1;
    int rootLength = RootLength(path);
    CString root = path.Left(rootLength);
    // Each round drops one more folder, so the first fit keeps the most folders.
    // "C:\one\two\file.txt" with a limit of 18 first gives "C:\...\two\file.txt", which is 19
    // long, then "C:\...\file.txt" at 15, which is returned. The cut stops before nameStart, so
    // the file name is never shortened.
    for (int cut = path.Find('\\', rootLength); cut >= 0 && cut < nameStart; cut = path.Find('\\', cut + 1)) {
        CString shortened = root + "..." + path.Mid(cut);
        if (shortened.GetLength() <= nMaxLength)
            return shortened;
    }
    return bAtLeastName ? path.Mid(nameStart) : CString();
}

} // namespace

// A negative size counts as 0 for both the array and m_nSize, so m_nSize can serve as the bound
// for every index.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_arrNames((size_t)std::max(nSize, 0)), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_nStart(nStart), m_nSize(std::max(nSize, 0)), m_nMaxDisplayLength(nMaxDispLen)
{
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (m_nSize == 0)
        return;
    CString path = FullPath(lpszPathName);
    // A path not yet in the list takes the last slot, which pushes the oldest entry out. With A,
    // B, C, D, adding E gives E, A, B, C, while adding C again gives C, A, B, D.
    int nFound = m_nSize - 1;
    for (int i = 0; i < m_nSize; ++i) {
        // Case is ignored because Windows file names differing only in case normally name the same
        // file.
        if (m_arrNames[i].CompareNoCase(path) == 0) {
            nFound = i;
            break;
        }
    }
    // The shift runs from the back to the front, so that no entry is overwritten before it has
    // been copied.
    for (int i = nFound; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    // Closing the gap and emptying the last slot keeps the used entries together at the front;
    // UpdateMenu stops at the first empty one.
    m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        // Entry names count from 1 while the array counts from 0. A missing entry is read as an
        // empty string, which marks a free slot.
        entry.Format(m_strEntryFormat, i + 1);
        m_arrNames[i] = pApp->GetProfileString(m_strSectionName, entry, "");
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    // The section is written anew, so entries beyond the list disappear.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < m_nSize; ++i) {
        if (m_arrNames[i].IsEmpty())
            continue;
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[i]);
    }
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    const CString& path = m_arrNames[nIndex];
    // A file in the current folder is shown by its name alone.
    CString folder = path.Left(path.ReverseFind('\\') + 1);
    // The folder keeps its trailing backslash, so lpszCurDir must end in one too and nCurDir must
    // count it.
    if (lpszCurDir != nullptr && folder.GetLength() == nCurDir && folder.CompareNoCase(lpszCurDir) == 0)
        strName = path.Mid(nCurDir);
    else
        strName = AbbreviatePath(path, m_nMaxDisplayLength, bAtLeastName);
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    // The placeholder's text is saved before its item is first deleted below, so that it can be
    // shown again if the list is empty.
    if (m_strOriginal.IsEmpty() && pCmdUI->m_pMenu != nullptr)
        pCmdUI->m_pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_nSize == 0 || m_arrNames[0].IsEmpty()) {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pCmdUI->m_pMenu == nullptr)
        return;
    // Items of the previous update carry consecutive identifiers from m_nID on. Identifiers that
    // are not in the menu make DeleteMenu fail without effect.
    for (int i = 0; i < m_nSize; ++i)
        pCmdUI->m_pMenu->DeleteMenu(pCmdUI->m_nID + (UINT)i, MF_BYCOMMAND);

    char curDir[MAX_PATH + 1] = {};
    DWORD nCurDir = ::GetCurrentDirectoryA(MAX_PATH, curDir);
    if (nCurDir == 0 || nCurDir >= MAX_PATH)
        nCurDir = 0;
    // The backslash matches the folder form GetDisplayName compares. At most MAX_PATH - 1
    // characters arrive here, so the backslash and the terminator still fit in MAX_PATH + 1.
    if (nCurDir > 0 && curDir[nCurDir - 1] != '\\')
        curDir[nCurDir++] = '\\';
    curDir[nCurDir] = '\0';

    for (int i = 0; i < m_nSize; ++i) {
        CString name;
        if (!GetDisplayName(name, i, curDir, (int)nCurDir))
            break;
        // '&' in a file name must show, not underline.
        name.Replace("&", "&&");
        CString item;
        // Only the last digit becomes the access key: with m_nStart 0 the first entry shows 1 and
        // the tenth shows 0.
        item.Format("&%d %s", (int)((i + 1 + (int)m_nStart) % 10), (LPCTSTR)name);
        // Position and identifier advance together, so entry i gets the first identifier plus i,
        // and the items stay in list order.
        pCmdUI->m_pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, item);
    }
    // The menu's update loop goes on after the items just added.
    pCmdUI->m_nIndex--;
    // Items were deleted and inserted, so the count the update loop started with no longer holds.
    pCmdUI->m_nIndexMax = pCmdUI->m_pMenu->GetMenuItemCount();
    // This marks the enabled state as already decided, although Enable was not called for the new
    // items.
    pCmdUI->m_bEnableChanged = TRUE;
}
