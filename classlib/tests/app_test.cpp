// The application object: names, profile, message boxes, wait cursor,
// command line, the recent-file list in the profile, and the entry point.
#include "afxwin.h"
#include "classlib_testkit.h"
#include "registry_sandbox.h"
#include "window_test_rc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string ReadRegistryString(LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    char buffer[512] = {};
    DWORD size = sizeof buffer;
    if (::RegGetValueA(HKEY_CURRENT_USER, lpszKey, lpszValue, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return "<none>";
    return buffer;
}

DWORD ReadRegistryDword(LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    // A missing value leaves this number in place, so a failed read cannot pass for the small
    // values the tests expect.
    DWORD value = 0xDEADBEEF;
    DWORD size = sizeof value;
    ::RegGetValueA(HKEY_CURRENT_USER, lpszKey, lpszValue, RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

// Opens the key for reading and never creates it, so the check itself leaves no trace.
bool RegistryKeyExists(LPCTSTR lpszKey)
{
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, lpszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(hKey);
    return true;
}

// Each test starts by deleting the whole company key, so values left by an earlier test or run
// cannot satisfy an expectation. Nothing is cleaned up afterwards.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Lumivex Edit Demos");
    }
};

TEST_F(AppTest, TheNameComesFromTheConstructorElseFromTheTitleString)
{
    {
        // The inner scope destroys this application before the unnamed one is made, so the two
        // never exist together.
        CWinApp named("Named Program");
        named.SetCurrentHandles();
        EXPECT_STREQ(named.m_pszAppName, "Named Program");
        EXPECT_EQ(AfxGetApp(), &named);
        EXPECT_STREQ(AfxGetAppName(), "Named Program");
    }
    CWinApp unnamed;
    // With no name given to the constructor, the start-up call supplies it from the resources. The
    // executable's name, without its extension, gives the INI name.
    AfxWinInit(::GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW);
    EXPECT_STREQ(unnamed.m_pszAppName, "Window Tests");
    EXPECT_STREQ(unnamed.m_pszExeName, "classlib_window_tests");
    EXPECT_STREQ(unnamed.m_pszProfileName, "classlib_window_tests.INI");
    // Switching to the registry also changes the profile name, from an INI file name to the subkey
    // used below the company key.
    unnamed.SetRegistryKey("Lumivex Edit Demos");
    EXPECT_STREQ(unnamed.m_pszProfileName, "Window Tests") << "the registry subkey is the application's name";
}

// The full path is Software, the registry key, the application's name and then the section. Values
// are read back both directly from the registry and through the profile calls, so a matching error
// in writing and reading would still show.
TEST_F(AppTest, ProfileValuesLiveBelowTheRegistryKeyAndTheApplication)
{
    CWinApp app("SDI");
    app.SetRegistryKey("Lumivex Edit Demos");
    // A section is a key path and may name nested keys.
    EXPECT_TRUE(app.WriteProfileInt("C\\Editor", "TabSize", 8));
    EXPECT_TRUE(app.WriteProfileString("C\\Color Groups\\Text", "DisplayName", "Plain text"));
    EXPECT_TRUE(app.WriteProfileInt("C\\Color Groups\\Text", "Background", 0x00FFEEDD));

    EXPECT_EQ(ReadRegistryDword("Software\\Lumivex Edit Demos\\SDI\\C\\Editor", "TabSize"), 8u);
    EXPECT_EQ(ReadRegistryString("Software\\Lumivex Edit Demos\\SDI\\C\\Color Groups\\Text", "DisplayName"),
              "Plain text");

    EXPECT_EQ(app.GetProfileInt("C\\Editor", "TabSize", 4), 8u);
    EXPECT_EQ(app.GetProfileInt("C\\Color Groups\\Text", "Background", 0), 0x00FFEEDDu);
    EXPECT_EQ(app.GetProfileString("C\\Color Groups\\Text", "DisplayName"), "Plain text");
    // An empty string that was stored counts as present, so the default must not replace it.
    EXPECT_TRUE(app.WriteProfileString("C\\Color Groups\\Text", "Empty", ""));
    EXPECT_EQ(app.GetProfileString("C\\Color Groups\\Text", "Empty", "default"), "");
}

TEST_F(AppTest, MissingValuesAndValuesOfAnotherTypeAnswerTheDefault)
{
    CWinApp app("SDI");
    app.SetRegistryKey("Lumivex Edit Demos");
    EXPECT_EQ(app.GetProfileInt("Nowhere", "Nothing", 17), 17u);
    EXPECT_EQ(app.GetProfileString("Nowhere", "Nothing", "fallback"), "fallback");
    EXPECT_EQ(app.GetProfileString("Nowhere", "Nothing"), "");
    EXPECT_FALSE(RegistryKeyExists("Software\\Lumivex Edit Demos\\SDI\\Nowhere")) << "reading creates no keys";

    // A string stored without its terminating zero reads whole and no further.
    HKEY hKey;
    // The value is written directly to the registry, because the unterminated form is needed here:
    // 3 of the 6 characters of "abcdef" are stored with no zero after them, and "abc" must come
    // back.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Lumivex Edit Demos\\SDI\\Raw", 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(hKey, "Unterminated", 0, REG_SZ, (const BYTE*)"abcdef", 3);
    ::RegCloseKey(hKey);
    EXPECT_EQ(app.GetProfileString("Raw", "Unterminated"), "abc");

    // The names are crossed on purpose: "Number" holds a string and "Text" holds a number. Each is
    // then read as the other type, and neither is converted; even "12" does not read as 12.
    app.WriteProfileString("Mixed", "Number", "12");
    app.WriteProfileInt("Mixed", "Text", 5);
    EXPECT_EQ(app.GetProfileInt("Mixed", "Number", -1), (UINT)-1);
    EXPECT_EQ(app.GetProfileString("Mixed", "Text", "fallback"), "fallback");
}

TEST_F(AppTest, WritingNullRemovesTheValueOrTheSection)
{
    CWinApp app("SDI");
    app.SetRegistryKey("Lumivex Edit Demos");
    app.WriteProfileString("Section", "A", "1");
    app.WriteProfileString("Section", "B", "2");
    // A null value removes one entry and leaves its neighbours, which is why B is read afterwards.
    // A null entry name, further down, removes the section's whole key.
    EXPECT_TRUE(app.WriteProfileString("Section", "A", nullptr));
    EXPECT_EQ(app.GetProfileString("Section", "A", "gone"), "gone");
    EXPECT_EQ(app.GetProfileString("Section", "B"), "2");
    EXPECT_TRUE(app.WriteProfileString("Section", nullptr, nullptr));
    EXPECT_FALSE(RegistryKeyExists("Software\\Lumivex Edit Demos\\SDI\\Section"));
}

// SetRegistryKey is not called here, and that alone sends the same profile calls to a file.
TEST_F(AppTest, WithoutARegistryKeyTheProfileIsAnIniFile)
{
    CWinApp app("Ini Program");
    app.SetCurrentHandles();
    // A full path is needed because the Windows profile functions look for a bare file name in the
    // Windows directory, not in the current one.
    char path[MAX_PATH];
    ::GetFullPathNameA("profile-test.ini", MAX_PATH, path, nullptr);
    ::DeleteFileA(path);
    // The application holds this name as C heap memory, so the old one is freed and the new one
    // comes from _strdup. A literal or the local buffer must not be put there.
    free(const_cast<LPTSTR>(app.m_pszProfileName));
    app.m_pszProfileName = _strdup(path);
    EXPECT_TRUE(app.WriteProfileInt("Options", "Size", 12));
    EXPECT_TRUE(app.WriteProfileString("Options", "Face", "Courier New"));
    EXPECT_EQ(app.GetProfileInt("Options", "Size", 0), 12u);
    EXPECT_EQ(app.GetProfileString("Options", "Face"), "Courier New");
    // Read past the class, to show that the number is stored as decimal text.
    char raw[64] = {};
    ::GetPrivateProfileStringA("Options", "Size", "", raw, sizeof raw, path);
    EXPECT_STREQ(raw, "12");
}

TEST_F(AppTest, MessageBoxesAreCaptionedWithTheApplicationsName)
{
    CWinApp app("Caption Program");
    app.SetCurrentHandles();
    // The scripted answers are used in order, one for each box below, and the script records what
    // each box would have shown.
    krx::test::MessageBoxScript boxes({IDOK, IDYES, IDOK});
    EXPECT_EQ(AfxMessageBox("plain"), IDOK);
    EXPECT_EQ(AfxMessageBox("question", MB_YESNO), IDYES);
    // The first argument is a string resource's identifier here, and the icon given must be kept
    // instead of the default one.
    EXPECT_EQ(AfxMessageBox(IDS_TEST_PROMPT, MB_OK | MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    for (const auto& box : boxes.Shown())
        EXPECT_EQ(box.caption, "Caption Program");
    // Boxes without an icon get the usual one for their buttons.
    EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes.Shown()[1].type & MB_ICONMASK, (UINT)MB_ICONQUESTION);
    EXPECT_EQ(boxes.Shown()[2].type & MB_ICONMASK, (UINT)MB_ICONINFORMATION);
    EXPECT_EQ(boxes.Shown()[2].text, "A prompt from the resources");
}

// The waits nest. Setting the arrow inside the inner wait plays the part of code that changes the
// cursor meanwhile, and Restore must bring the hourglass back. The end of the inner wait changes
// nothing; only the end of the outer one returns the arrow that was there before both.
TEST_F(AppTest, TheWaitCursorShowsWhileAnyWaitLastsAndThenTheOldCursorReturns)
{
    CWinApp app("Waiting");
    HCURSOR hArrow = ::LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR hWait = ::LoadCursorA(nullptr, IDC_WAIT);
    ::SetCursor(hArrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(::GetCursor(), hWait);
        {
            CWaitCursor inner;
            ::SetCursor(hArrow);
            inner.Restore();
            EXPECT_EQ(::GetCursor(), hWait);
        }
        EXPECT_EQ(::GetCursor(), hWait) << "the outer wait goes on";
    }
    EXPECT_EQ(::GetCursor(), hArrow);
}

// Feeds the arguments one by one as the command line would be: a leading slash or dash is cut off
// and reported as a flag, and the final argument is marked as last. "/p" thus arrives as "p" with
// bFlag TRUE. An empty list makes no call at all, so the object keeps its constructed state.
void Parse(CCommandLineInfo& info, std::vector<std::string> args)
{
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        BOOL bFlag = arg[0] == '/' || arg[0] == '-';
        info.ParseParam(arg.c_str() + (bFlag ? 1 : 0), bFlag, i + 1 == args.size());
    }
}

TEST(CommandLineTest, AFileOpensItAndTheSwitchesPrintIt)
{
    CCommandLineInfo none;
    Parse(none, {});
    EXPECT_EQ(none.m_nShellCommand, CCommandLineInfo::FileNew);

    CCommandLineInfo open;
    Parse(open, {"notes.txt"});
    EXPECT_EQ(open.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_EQ(open.m_strFileName, "notes.txt");

    CCommandLineInfo print;
    Parse(print, {"/p", "notes.txt"});
    EXPECT_EQ(print.m_nShellCommand, CCommandLineInfo::FilePrint);
    EXPECT_EQ(print.m_strFileName, "notes.txt");

    CCommandLineInfo printTo;
    // The switch is accepted in capitals and with a dash. The four names after it are taken by
    // position: file, printer, driver, port.
    Parse(printTo, {"-PT", "notes.txt", "Printer", "Driver", "Port"});
    EXPECT_EQ(printTo.m_nShellCommand, CCommandLineInfo::FilePrintTo);
    EXPECT_EQ(printTo.m_strPrinterName, "Printer");
    EXPECT_EQ(printTo.m_strDriverName, "Driver");
    EXPECT_EQ(printTo.m_strPortName, "Port");

    CCommandLineInfo unknown;
    // An unknown switch is passed over, and a second file name does not replace the first.
    Parse(unknown, {"/unknown", "a.txt", "b.txt"});
    EXPECT_EQ(unknown.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_EQ(unknown.m_strFileName, "a.txt");
}

// Two runs of the program are played. The first loads the two stored files and must write them
// back unchanged; the second adds files and must leave the new order in the registry.
TEST_F(AppTest, TheRecentFileListIsReadFromTheProfileAndWrittenBackAtExit)
{
    const char kKey[] = "Software\\Lumivex Edit Demos\\SDI\\Recent File List";
    HKEY hKey;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(hKey, "File1", 0, REG_SZ, (const BYTE*)"C:\\docs\\one.txt", 16);
    ::RegSetValueExA(hKey, "File2", 0, REG_SZ, (const BYTE*)"C:\\docs\\two.txt", 16);
    ::RegCloseKey(hKey);

    {
        CWinApp app("SDI");
        app.SetRegistryKey("Lumivex Edit Demos");
        app.LoadStdProfileSettings(4);
        ASSERT_NE(app.m_pRecentFileList, nullptr);
        CRecentFileList& list = *app.m_pRecentFileList;
        EXPECT_EQ(list.GetSize(), 4);
        EXPECT_EQ(list[0], "C:\\docs\\one.txt");
        EXPECT_EQ(list[1], "C:\\docs\\two.txt");
        app.ExitInstance();
    }
    EXPECT_EQ(ReadRegistryString(kKey, "File1"), "C:\\docs\\one.txt");
    EXPECT_EQ(ReadRegistryString(kKey, "File2"), "C:\\docs\\two.txt");
    // Only two of the four places are filled, and the empty ones must leave no values behind.
    EXPECT_EQ(ReadRegistryString(kKey, "File3"), "<none>");
    EXPECT_FALSE(RegistryKeyExists("Software\\Lumivex Edit Demos\\SDI\\Settings"));

    {
        // The second run starts with one, two. Adding three and four gives four, three, one, two,
        // which is full. The path to one.txt matches despite its different case, so it moves to
        // the top in its new spelling, and adding five then drops two.
        CWinApp app("SDI");
        app.SetRegistryKey("Lumivex Edit Demos");
        app.LoadStdProfileSettings(4);
        // A file already listed moves to the top; a full list drops its last file.
        for (const char* path : {"C:\\docs\\three.txt", "C:\\docs\\four.txt", "c:\\DOCS\\one.txt",
                                 "C:\\docs\\five.txt"})
            app.AddToRecentFileList(path);
        app.ExitInstance();
    }
    EXPECT_EQ(ReadRegistryString(kKey, "File1"), "C:\\docs\\five.txt");
    EXPECT_EQ(ReadRegistryString(kKey, "File2"), "c:\\DOCS\\one.txt");
    EXPECT_EQ(ReadRegistryString(kKey, "File3"), "C:\\docs\\four.txt");
    EXPECT_EQ(ReadRegistryString(kKey, "File4"), "C:\\docs\\three.txt");
}

TEST(RecentFileListTest, LongPathsAreShortenedAndFilesOfTheCurrentFolderShowTheirName)
{
    CWinApp app("Names");
    // Four places, and display names of at most 30 characters. Each Add puts its path at the top,
    // so the indexes below run opposite to the order of the calls: 0 is the path added last.
    CRecentFileList list(0, "Recent File List", "File%d", 4, 30);
    list.Add("C:\\a\\b\\c\\very long folder name\\file.txt");
    list.Add("C:\\work\\short.txt");
    list.Add("C:\\x\\y\\name-that-is-far-too-long-to-show-at-all.txt");
    CString name;
    ASSERT_TRUE(list.GetDisplayName(name, 0, "C:\\", 3));
    // The name alone has 44 characters, over the limit of 30, and is still shown whole; only the
    // folders are dropped.
    EXPECT_EQ(name, "name-that-is-far-too-long-to-show-at-all.txt");
    // The last argument is the length of the folder text, 8 for "C:\work\". The file lies directly
    // in that folder, so its name is enough; seen from "C:\" the same file shows its full path,
    // whose 17 characters fit.
    ASSERT_TRUE(list.GetDisplayName(name, 1, "C:\\work\\", 8));
    EXPECT_EQ(name, "short.txt");
    ASSERT_TRUE(list.GetDisplayName(name, 1, "C:\\", 3));
    EXPECT_EQ(name, "C:\\work\\short.txt");
    ASSERT_TRUE(list.GetDisplayName(name, 2, "C:\\", 3));
    // The full path has 39 characters. Keeping just the last folder would still take 37, so every
    // folder gives way to the dots.
    EXPECT_EQ(name, "C:\\...\\file.txt");
    // Three files were added, so index 3 is an empty place and gives no name.
    EXPECT_FALSE(list.GetDisplayName(name, 3, "C:\\", 3));
}

// An application run by the entry point as a program would be.
class CEntryApp : public CWinApp {
public:
    explicit CEntryApp(BOOL bInitResult) : CWinApp("Entry"), m_bInitResult(bInitResult) {}
    // The order in which the overrides ran, which the tests compare as a whole.
    std::vector<std::string> steps;

    BOOL InitInstance() override
    {
        steps.push_back("init");
        if (!m_bInitResult)
            return FALSE;
        CFrameWnd* pFrame = new CFrameWnd;
        if (!pFrame->Create(nullptr, "Entry frame"))
            return FALSE;
        m_pMainWnd = pFrame;
        // Shown without activation, so the test does not take the focus from the window in use.
        pFrame->ShowWindow(SW_SHOWNOACTIVATE);
        return TRUE;
    }
    int ExitInstance() override
    {
        steps.push_back("exit");
        // The added 100 proves that the entry point returns this override's answer: a quit code of
        // 0 comes out as 100.
        return CWinApp::ExitInstance() + 100;
    }
    // Once the loop is idle the user chooses File Exit.
    BOOL OnIdle(LONG lCount) override
    {
        // Idle time can start again at count 0 after further messages, so the last step is checked
        // too, and the exit command is posted only once.
        if (lCount == 0 && steps.back() != "idle") {
            steps.push_back("idle");
            // Posted and not sent, so that the command travels through the message loop instead of
            // running inside OnIdle.
            m_pMainWnd->PostMessage(WM_COMMAND, ID_APP_EXIT);
        }
        return CWinApp::OnIdle(lCount);
    }

private:
    BOOL m_bInitResult;
};

// When InitInstance refuses, the loop must be skipped, hence no "idle" step, but the clean-up in
// ExitInstance still runs.
TEST(EntryPointTest, AFailedInitInstanceStillRunsExitInstance)
{
    CEntryApp app(FALSE);
    AfxWinMain(::GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW);
    EXPECT_EQ(app.steps, (std::vector<std::string>{"init", "exit"}));
}

TEST(EntryPointTest, TheLoopRunsUntilTheMainWindowClosesThenExitInstanceAnswers)
{
    CEntryApp app(TRUE);
    int code = AfxWinMain(::GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW);
    EXPECT_EQ(app.steps, (std::vector<std::string>{"init", "idle", "exit"}));
    // The frame has been destroyed by now, and the application must not be left with a pointer to
    // it.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(code, 100) << "the main window's end quits with 0";
}

} // namespace
