// The application's profile: values below HKCU\Software\<key>\<application>
// once a registry key is set, an INI file otherwise.
#include "afxwin.h"

#include <vector>

namespace {

const REGSAM kReadWrite = KEY_READ | KEY_WRITE;

// Opens the key, or creates it when absent. The caller owns the handle and must close it; null
// means failure.
HKEY CreateSubKey(HKEY hParent, LPCTSTR lpszSubKey)
{
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    if (::RegCreateKeyExA(hParent, lpszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, kReadWrite, nullptr, &hKey,
                          &dwDisposition) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

// Closes the key when it goes out of scope.
class KeyHolder {
public:
    explicit KeyHolder(HKEY hKey) : m_hKey(hKey) {}
    ~KeyHolder()
    {
        if (m_hKey != nullptr)
            ::RegCloseKey(m_hKey);
    }
    // Not copyable, as two holders of one handle would close it twice.
    KeyHolder(const KeyHolder&) = delete;
    KeyHolder& operator=(const KeyHolder&) = delete;
    HKEY Get() const { return m_hKey; }

private:
    HKEY m_hKey;
};

} // namespace

// Creates the path one level at a time. The two parent handles close on return, while the last is
// handed to the caller, who must close it. Without a registry key it returns null.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    KeyHolder software(CreateSubKey(HKEY_CURRENT_USER, "Software"));
    if (software.Get() == nullptr)
        return nullptr;
    KeyHolder company(CreateSubKey(software.Get(), m_pszRegistryKey));
    if (company.Get() == nullptr)
        return nullptr;
    return CreateSubKey(company.Get(), m_pszProfileName);
}

// Creates the section if needed, so it serves the writing methods; the reading methods use
// OpenSectionForReading.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    KeyHolder app(GetAppRegistryKey());
    if (app.Get() == nullptr)
        return nullptr;
    return CreateSubKey(app.Get(), lpszSection);
}

namespace {

// The section's key for reading; reading creates no keys.
HKEY OpenSectionForReading(const CWinApp& app, LPCTSTR lpszSection)
{
    // Both names must be set; callers check m_pszRegistryKey first. With key "Acme", application
    // "Editor" and section "Settings" the path is Software\Acme\Editor\Settings.
    CString path("Software\\");
    path += app.m_pszRegistryKey;
    path += "\\";
    path += app.m_pszProfileName;
    path += "\\";
    path += lpszSection;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

} // namespace

// Returns the default when the section or entry is missing or the value is not a four-byte
// REG_DWORD. A negative number comes back as its unsigned bit pattern, so callers cast it to int.
UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    KeyHolder section(OpenSectionForReading(*this, lpszSection));
    if (section.Get() == nullptr)
        return (UINT)nDefault;
    DWORD dwType = 0;
    DWORD dwValue = 0;
    DWORD cbData = sizeof dwValue;
    if (::RegQueryValueExA(section.Get(), lpszEntry, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &cbData) !=
            ERROR_SUCCESS ||
        dwType != REG_DWORD || cbData != sizeof dwValue)
        return (UINT)nDefault;
    return dwValue;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (lpszDefault == nullptr)
        lpszDefault = "";
    if (m_pszRegistryKey == nullptr) {
        std::vector<char> buffer(256);
        for (;;) {
            DWORD nCopied = ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault, buffer.data(),
                                                       (DWORD)buffer.size(), m_pszProfileName);
            // A result of size - 1 may mean the text was cut, so the buffer doubles and the read
            // repeats. With 256 bytes, 254 characters are accepted while 255 cause another try
            // with 512.
            if (nCopied + 1 < buffer.size())
                return CString(buffer.data());
            buffer.resize(buffer.size() * 2);
        }
    }
    KeyHolder section(OpenSectionForReading(*this, lpszSection));
    if (section.Get() == nullptr)
        return CString(lpszDefault);
    DWORD dwType = 0;
    DWORD cbData = 0;
    // The first query passes no buffer and only fetches the type and size. Types other than the
    // two string types yield the default; REG_EXPAND_SZ is returned with its variables unexpanded.
    if (::RegQueryValueExA(section.Get(), lpszEntry, nullptr, &dwType, nullptr, &cbData) != ERROR_SUCCESS ||
        (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return CString(lpszDefault);
    // The stored string need not end with a zero byte.
    std::vector<char> buffer(cbData + 1, '\0');
    if (::RegQueryValueExA(section.Get(), lpszEntry, nullptr, &dwType, reinterpret_cast<BYTE*>(buffer.data()),
                           &cbData) != ERROR_SUCCESS)
        return CString(lpszDefault);
    // The second query updated cbData, so the end is marked there, kept inside the buffer. If the
    // stored bytes already end in zero, this adds a harmless second one.
    buffer[std::min<size_t>(cbData, buffer.size() - 1)] = '\0';
    return CString(buffer.data());
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr) {
        CString value;
        // An INI file holds text, so the number is written in decimal, which GetPrivateProfileIntA
        // parses back.
        value.Format("%d", nValue);
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, value, m_pszProfileName);
    }
    KeyHolder section(GetSectionKey(lpszSection));
    if (section.Get() == nullptr)
        return FALSE;
    // The bits are kept: -1 is stored as 0xFFFFFFFF.
    DWORD dwValue = (DWORD)nValue;
    return ::RegSetValueExA(section.Get(), lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                            sizeof dwValue) == ERROR_SUCCESS;
}

// A null entry deletes the whole section and a null value deletes one entry. The INI function
// follows the same convention, so both stores behave alike.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == nullptr)
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    // Must come before GetSectionKey, which would create the very section that is to be deleted.
    if (lpszEntry == nullptr) {
        KeyHolder app(GetAppRegistryKey());
        // RegDeleteKeyA refuses a key that has subkeys, and the result is then FALSE. Deleting a
        // missing section also gives FALSE.
        return app.Get() != nullptr && ::RegDeleteKeyA(app.Get(), lpszSection) == ERROR_SUCCESS;
    }
    KeyHolder section(GetSectionKey(lpszSection));
    if (section.Get() == nullptr)
        return FALSE;
    if (lpszValue == nullptr)
        return ::RegDeleteValueA(section.Get(), lpszEntry) == ERROR_SUCCESS;
    // The size includes the terminating zero: "abc" is stored as 4 bytes.
    return ::RegSetValueExA(section.Get(), lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                            (DWORD)lstrlenA(lpszValue) + 1) == ERROR_SUCCESS;
}

namespace {
const char kRecentFileSection[] = "Recent File List";
// The %d stands for the number of the entry in the list.
const char kRecentFileEntry[] = "File%d";
const char kSettingsSection[] = "Settings";
const char kPreviewPagesEntry[] = "PreviewPages";
} // namespace

// Call SetRegistryKey before this if the registry is to be used, because the settings are read
// here from whichever store is then in force.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // A maximum of 0 means no list. The null test keeps a second call from leaking the existing
    // one.
    if (nMaxMRU != 0 && m_pRecentFileList == nullptr) {
        m_pRecentFileList = new CRecentFileList(0, kRecentFileSection, kRecentFileEntry, (int)nMaxMRU);
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
}

void CWinApp::SaveStdProfileSettings()
{
    // Pairs with LoadStdProfileSettings; ExitInstance calls it, so the list reaches the profile at
    // a normal end.
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, (int)m_nNumPreviewPages);
}
