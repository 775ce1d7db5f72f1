// The single-document sample run inside the test process as the program
// runs it: start-up builds the frame, document and view from the command
// line; the test sends the commands a user's menu choices and keys make,
// answers the questions and file dialogs, and checks the model, the files
// on disk and the registry.
#include "horvane_fixture.h"

#include <KRXEditController.h>
#include <KRXEditLangConfig.h>
#include <KRXEditLangConfigManager.h>
#include <classlib_testkit.h>
#include <editor_resource.h>
#include <unedited_files.h>
#include <utf16_bytes.h>

using namespace horvane_test;
using krx::test::ChooseFile;
using krx::test::CommonDialogScript;
using krx::test::MessageBoxScript;
using krx::test::Utf16FileBytes;

namespace {

const char kProgramKey[] = "Software\\Lumivex Edit Demos\\SDI";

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

TEST_F(HorvaneTest, AUtf16FileIsOpenedAndSavedAsUtf16)
{
    const std::string bytes = Utf16FileBytes(L"caf\u00E9;\r\nna\u00EFve;\r\n");
    WriteFile("wide.c", bytes);
    Start();
    {
        CommonDialogScript dialogs({ChooseFile(FullPath("wide.c"))});
        Command(ID_FILE_OPEN);
    }
    EXPECT_EQ("caf\xE9;\r\nna\xEFve;\r\n", Text());
    Command(ID_FILE_SAVE);
    EXPECT_EQ(bytes, ReadFile("wide.c")) << "saved back byte for byte";
    Type("x");
    Command(ID_FILE_SAVE);
    EXPECT_EQ(Utf16FileBytes(L"xcaf\u00E9;\r\nna\u00EFve;\r\n"), ReadFile("wide.c"));
}

TEST_F(HorvaneTest, SavingOverAFileWhoseNulBytesBecameSpacesAsksAndNoKeepsTheFile)
{
    const std::string bytes("int a;\0\0\r\n", 10);
    WriteFile("zeros.c", bytes);
    Start({FullPath("zeros.c")});
    EXPECT_EQ("int a;  \r\n", Text());
    Type("x");
    {
        MessageBoxScript boxes({IDNO});
        Command(ID_FILE_SAVE);
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_NE(std::string::npos, boxes.Shown()[0].text.find("holds NUL bytes")) << boxes.Shown()[0].text;
    }
    EXPECT_EQ(bytes, ReadFile("zeros.c"));
    EXPECT_TRUE(Doc().IsModified());
    // Save As puts the text in another file without a question.
    const std::string other = FullPath("spaces.c");
    {
        MessageBoxScript noQuestion;
        CommonDialogScript dialogs({ChooseFile(other)});
        Command(ID_FILE_SAVE_AS);
    }
    EXPECT_EQ("xint a;  \r\n", ReadFile(other));
    EXPECT_EQ(other, std::string(Doc().GetPathName()));
    EXPECT_EQ(bytes, ReadFile("zeros.c"));
}

// Each file of the table opened and saved with Ctrl+S, unedited: back byte
// for byte without a word, or the question first, whose No leaves the file
// as it was.
TEST_F(HorvaneTest, AFileSavedUneditedComesBackByteForByteOrTheSaveAsksFirst)
{
    Start();
    int number = 0;
    for (const krx::test::UneditedFile& file : krx::test::UneditedFiles()) {
        SCOPED_TRACE(file.kind);
        const std::string path = FullPath("unedited" + std::to_string(++number) + ".txt");
        WriteFile(path, file.bytes);
        {
            // A text whose save was refused is given up.
            MessageBoxScript boxes(Doc().IsModified() ? std::vector<int>{IDNO} : std::vector<int>{});
            CommonDialogScript dialogs({ChooseFile(path)});
            Command(ID_FILE_OPEN);
        }
        ASSERT_EQ(path, std::string(Doc().GetPathName()));
        MessageBoxScript boxes(file.reason ? std::vector<int>{IDNO} : std::vector<int>{});
        PressKey('S', true);
        EXPECT_TRUE(file.bytes == ReadFile(path)) << (file.reason ? "No leaves the file untouched" : "written back byte for byte");
        if (file.reason) {
            ASSERT_EQ(1u, boxes.Shown().size());
            EXPECT_NE(std::string::npos, boxes.Shown()[0].text.find(file.reason)) << boxes.Shown()[0].text;
            EXPECT_EQ((UINT)(MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2), boxes.Shown()[0].type);
        }
    }
}

TEST_F(HorvaneTest, AFileWithALineOfMegabytesOpensAtItsStartInTheFocusedView)
{
    // The line is broken into 512 lines of the longest width while it is
    // read; the view, which has the focus, shows the text from its start.
    WriteFile("one-line.txt", std::string(512 * 2048, 'w'));
    Start();
    View().SetFocus();
    {
        CommonDialogScript dialogs({ChooseFile(FullPath("one-line.txt"))});
        Command(ID_FILE_OPEN);
    }
    ASSERT_EQ(512, Model().GetLineCount());
    EXPECT_TRUE(Doc().IsModified()) << "the breaks are not in the file";
    KRXEditController* controller = View().GetController();
    KRXEditLineCol caret;
    controller->GetCaretPosition(&caret);
    EXPECT_TRUE(caret == KRXEditLineCol(0, 0));
    EXPECT_EQ(0, controller->GetFirstVisibleLine());
}

TEST_F(HorvaneTest, AFileOfCrLineEndsShowsItsLinesAndKeepsItsLineEndsThroughAnEdit)
{
    // CR alone ends each line of a file without LF: Return puts in a CR,
    // and the save writes the edit and every other byte as it was.
    WriteFile("mac.c", "int a;\rint b;\r");
    Start({FullPath("mac.c")});
    View().SetFocus();
    ASSERT_EQ(3, Model().GetLineCount());
    PressKey(VK_DOWN);
    PressKey(VK_END);
    KRXEditLineCol caret;
    View().GetController()->GetCaretPosition(&caret);
    EXPECT_TRUE(caret == KRXEditLineCol(1, 6)) << caret.line << "," << caret.column;
    PressKey(VK_RETURN);
    Type("x");
    Command(ID_FILE_SAVE);
    EXPECT_EQ("int a;\rint b;\rx\r", ReadFile("mac.c"));
    EXPECT_FALSE(Doc().IsModified());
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

TEST(HorvaneResources, TheProgramHoldsTheCursorsOfItsComponents)
{
    // By number, as the splitter and the editor's gutter load them.
    EXPECT_TRUE(krx::test::HoldsCursors(
        {{AFX_IDC_HSPLITBAR, {15, 15}}, {AFX_IDC_VSPLITBAR, {15, 15}}, {IDC_KRXEDIT_GUTTER, {12, 0}}}));
}

} // namespace
