// The single-document sample run inside the test process as the program
// runs it: start-up builds the frame, document and view from the command
// line; the test sends the commands a user's menu choices and keys make,
// answers the questions and file dialogs, and checks the model, the files
// on disk and the registry.
#include <MainFrm.h>
#include <SDI.h>
#include <SdiDoc.h>
#include <SdiView.h>

#include <KRXEdit.h>
#include <KRXEditLangConfig.h>
#include <KRXEditLangConfigManager.h>
#include <classlib_testkit.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using krx::test::ChooseFile;
using krx::test::CommonDialogScript;
using krx::test::MessageBoxScript;

namespace {

const char kProgramKey[] = "Software\\Lumivex Edit Demos\\SDI";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string FullPath(const std::string& name)
{
    char path[MAX_PATH];
    ::GetFullPathNameA(name.c_str(), MAX_PATH, path, nullptr);
    return path;
}

// The program's command line for the length of a test.
class CommandLine
{
public:
    explicit CommandLine(std::vector<std::string> arguments) : m_arguments(std::move(arguments))
    {
        m_savedArgc = __argc;
        m_savedArgv = __argv;
        m_pointers.push_back(const_cast<char*>("Horvane.exe"));
        for (std::string& argument : m_arguments)
            m_pointers.push_back(&argument[0]);
        m_pointers.push_back(nullptr);
        __argc = static_cast<int>(m_pointers.size()) - 1;
        __argv = m_pointers.data();
    }
    ~CommandLine()
    {
        __argc = m_savedArgc;
        __argv = m_savedArgv;
    }

private:
    std::vector<std::string> m_arguments;
    std::vector<char*> m_pointers;
    int m_savedArgc;
    char** m_savedArgv;
};

class HorvaneTest : public ::testing::Test
{
protected:
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Lumivex Edit Demos"); }
    void TearDown() override
    {
        // The user closes the window, the text thrown away.
        if (CWnd* frame = app.m_pMainWnd) {
            Model().SetModified(FALSE);
            frame->SendMessage(WM_CLOSE);
            krx::test::PumpPending();
        }
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // Starts the program with the command line.
    void Start(std::vector<std::string> arguments = {})
    {
        CommandLine commandLine(std::move(arguments));
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(nullptr, app.m_pMainWnd);
        krx::test::PumpPending();
    }
    CMainFrame& Frame() { return *static_cast<CMainFrame*>(app.m_pMainWnd); }
    CSdiView& View() { return *static_cast<CSdiView*>(Frame().GetActiveView()); }
    CSdiDoc& Doc() { return *View().GetDocument(); }
    KRXEdit& Model() { return *Doc().GetEdit(); }
    std::string Text() { return std::string(Model().GetAllText()); }
    void Command(UINT id)
    {
        Frame().SendMessage(WM_COMMAND, id, 0);
        krx::test::PumpPending();
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            View().SendMessage(WM_CHAR, (BYTE)c, 1);
    }
    // A key as the keyboard posts it, through the program's message loop.
    void PressKey(UINT vk)
    {
        View().PostMessage(WM_KEYDOWN, vk, 1);
        krx::test::PumpPending();
        View().PostMessage(WM_KEYUP, vk, 0xC0000001);
        krx::test::PumpPending();
    }

    CSdiApp app;
};

TEST_F(HorvaneTest, WithoutAFileItStartsOnAnEmptyUnmodifiedTextInC)
{
    Start();
    EXPECT_TRUE(Frame().IsWindowVisible());
    EXPECT_EQ(&Model(), View().GetEdit());
    EXPECT_EQ("", Text());
    EXPECT_EQ("C", std::string(Model().GetLanguageName()));
    EXPECT_FALSE(Doc().IsModified());

    CWnd* toolbar = Frame().GetDescendantWindow(AFX_IDW_TOOLBAR);
    ASSERT_NE(nullptr, toolbar);
    EXPECT_EQ(11, (int)toolbar->SendMessage(TB_BUTTONCOUNT));
    auto* statusBar = static_cast<CStatusBar*>(Frame().GetDescendantWindow(AFX_IDW_STATUS_BAR));
    ASSERT_NE(nullptr, statusBar);
    // The editor fills its pane with the caret's line and column.
    Type("ab");
    PressKey(VK_RETURN);
    PressKey(VK_TAB);
    Type("x");
    krx::test::PumpPending();
    EXPECT_EQ("ab\r\n\tx", Text());
    const int tabSize = Model().GetLangConfig()->GetTabSize();
    EXPECT_EQ("Ln 2, Col " + std::to_string(tabSize + 2), std::string(statusBar->GetPaneText(1)));
}

TEST_F(HorvaneTest, AFileOnTheCommandLineIsOpenedInC)
{
    WriteFile("start.c", "int start;\r\n");
    Start({FullPath("start.c")});
    EXPECT_EQ("int start;\r\n", Text());
    EXPECT_EQ("C", std::string(Model().GetLanguageName()));
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(HorvaneTest, ReplacingTheTextAsksToSaveExactlyWhenTheModelIsModified)
{
    Start();
    Type("draft");
    {
        MessageBoxScript boxes({IDNO});
        Command(ID_FILE_NEW);
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_EQ((UINT)MB_YESNOCANCEL, boxes.Shown()[0].type & 0x0F);
    }
    EXPECT_EQ("", Text());

    // The document base's own flag does not count.
    Doc().SetModifiedFlag(TRUE);
    {
        MessageBoxScript noQuestion;
        Command(ID_FILE_NEW);
    }

    Type("kept");
    const std::string saved = FullPath("saved.c");
    {
        CommonDialogScript dialogs({ChooseFile(saved)});
        Command(ID_FILE_SAVE);
    }
    EXPECT_EQ("kept", ReadFile(saved));
    EXPECT_FALSE(Model().IsModified());
    {
        MessageBoxScript noQuestion;
        Command(ID_FILE_NEW);
    }
    EXPECT_EQ("", Text());
}

TEST_F(HorvaneTest, OpeningAFileSetsTheLanguageCFirst)
{
    WriteFile("other.c", "/* other */\r\n");
    Start();
    ASSERT_TRUE(Model().SetLanguage("Default"));
    {
        CommonDialogScript dialogs({ChooseFile(FullPath("other.c"))});
        Command(ID_FILE_OPEN);
    }
    EXPECT_EQ("/* other */\r\n", Text());
    EXPECT_EQ("C", std::string(Model().GetLanguageName()));
}

TEST_F(HorvaneTest, TheRegistryOverridesTheFileAndTheConfigurationIsWrittenBackAtExit)
{
    // A configuration read by an earlier test would not be read again.
    KRXEditLangConfigSet("C", nullptr);
    const std::string editorKey = std::string(kProgramKey) + "\\C\\Editor";
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueA(HKEY_CURRENT_USER, editorKey.c_str(), "TabSize", REG_DWORD,
                                               "\x06\0\0\0", 4));
    Start();
    EXPECT_EQ(6, Model().GetLangConfig()->GetTabSize());
    Model().GetLangConfig()->SetTabSize(3);
    app.ExitInstance();

    DWORD tabSize = 0;
    DWORD size = sizeof tabSize;
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, editorKey.c_str(), "TabSize", RRF_RT_REG_DWORD,
                                            nullptr, &tabSize, &size));
    EXPECT_EQ(3u, tabSize);
}

TEST_F(HorvaneTest, WithoutTheLanguageFileTheProgramStillStarts)
{
    KRXEditLangConfigSet("C", nullptr);
    ASSERT_TRUE(::MoveFileA("Samples\\LangConfigs\\DevStudio.ini", "DevStudio.ini.away"));
    Start();
    ::MoveFileA("DevStudio.ini.away", "Samples\\LangConfigs\\DevStudio.ini");
    EXPECT_EQ("C", std::string(Model().GetLanguageName()));
    Type("x");
    EXPECT_EQ("x", Text());
    KRXEditLangConfigSet("C", nullptr);
}

} // namespace
