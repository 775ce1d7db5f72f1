// The dialog sample run as its user runs it: the program's start-up shows
// the dialog, the test clicks its buttons, types into the editor and
// answers the questions and file dialogs; then the file on disk, the
// registry and the text model are checked.
#include "penbox_test_support.h"

#include <KRXEdit.h>
#include <KRXEditLangConfig.h>
#include <KRXEditLangConfigManager.h>
#include <classlib_testkit.h>
#include <editor_resource.h>
#include <unedited_files.h>
#include <utf16_bytes.h>

#include <gtest/gtest.h>

using namespace penbox_test;
using krx::test::CancelDialog;
using krx::test::ChooseFile;
using krx::test::CommonDialogScript;
using krx::test::MessageBoxScript;
using krx::test::Utf16FileBytes;

namespace {

// The key sits below the one SetUp deletes, so values that one test writes here do not reach the
// next.
const char kProgramKey[] = "Software\\Lumivex Edit Demos\\penbox_tests";

// GoogleTest builds a new fixture object for each test, so each one starts with its own CPenboxApp
// and, after SetUp, without the demo registry tree. The helpers reach through the dialog to the
// text model and are called only from bodies that RunPenbox runs while the dialog is up.
class PenboxTest : public ::testing::Test
{
protected:
    // When the key does not exist, the call only returns an error, which is not checked, so a
    // first run starts like a later one.
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Lumivex Edit Demos"); }

    static KRXEdit& Model(CPenboxDlg& dialog) { return *dialog.GetEditCtrl().GetEdit(); }
    static std::string Text(CPenboxDlg& dialog) { return std::string(Model(dialog).GetAllText()); }
    // Types the characters into the editor as the keyboard does.
    static void Type(CPenboxDlg& dialog, const std::string& text)
    {
        // SendMessage returns once the character has been handled, so the text can be checked
        // straight after. The cast to BYTE keeps a signed char from being sign-extended: 0xE9 goes
        // out as 233, not as a huge WPARAM.
        for (char c : text)
            dialog.GetEditCtrl().SendMessage(WM_CHAR, (BYTE)c, 1);
    }

    CPenboxApp app;
};

TEST_F(PenboxTest, StartsUntitledWithTheEditorInThePlaceholdersPlaceAndClosesAtOnceWhenUnmodified)
{
    // The body runs inside the dialog's modal loop. RunPenbox answers true only if the dialog had
    // already ended itself when the body returned.
    const bool closed = RunPenbox(app, [](CPenboxDlg& dialog) {
        EXPECT_EQ("Penbox - Untitled", WindowText(dialog.m_hWnd));
        // FromHandlePermanent finds only a CWnd object that is attached to the handle and never
        // makes a temporary wrapper, so the comparison below shows that the dialog's own editor
        // object owns the window with id 1005.
        CWnd* control = CWnd::FromHandlePermanent(::GetDlgItem(dialog.m_hWnd, 1005));
        EXPECT_EQ(&dialog.GetEditCtrl(), control);
        EXPECT_EQ("C", std::string(Model(dialog).GetLanguageName()));
        EXPECT_FALSE(Model(dialog).IsModified());
        CMenu* system = dialog.GetSystemMenu(FALSE);
        // It starts empty so that a missing menu item fails the comparison instead of leaving it
        // to read uninitialised bytes.
        char item[64] = "";
        ::GetMenuStringA(system->m_hMenu, 16, item, sizeof item, MF_BYCOMMAND);
        EXPECT_STREQ("&About Penbox...", item);

        // The script holds no answers, since closing an unmodified text is expected to ask
        // nothing.
        MessageBoxScript noQuestion;
        Click(dialog, IDCANCEL);
    });
    EXPECT_TRUE(closed);
}

TEST_F(PenboxTest, ClosingAModifiedUntitledTextAsksAndYesWithACancelledSaveAsKeepsTheDialog)
{
    const bool closed = RunPenbox(app, [](CPenboxDlg& dialog) {
        Type(dialog, "int x;");
        {
            // Yes asks for a save, but an untitled text has no file name, so the save goes through
            // the file dialog. Cancelling that must cancel the close as well, or the typed text
            // would be lost.
            MessageBoxScript boxes({IDYES});
            CommonDialogScript dialogs({CancelDialog()});
            Click(dialog, IDCANCEL);
            // A failing ASSERT returns from the lambda only. RunPenbox then still closes the
            // dialog and the test goes on after it.
            ASSERT_EQ(1u, boxes.Shown().size());
            EXPECT_EQ("Save changes to Untitled?", boxes.Shown()[0].text);
            EXPECT_EQ((UINT)(MB_ICONWARNING | MB_YESNOCANCEL), boxes.Shown()[0].type);
            EXPECT_EQ(std::vector<std::string>{"CFileDialog"}, dialogs.Shown());
        }
        // ContinueModal turns false once the modal loop has been told to end, so true here means
        // that the click left the dialog open.
        EXPECT_TRUE(dialog.ContinueModal());
        {
            MessageBoxScript boxes({IDCANCEL});
            Click(dialog, IDCANCEL);
        }
        EXPECT_TRUE(dialog.ContinueModal());
        EXPECT_EQ("int x;", Text(dialog));
        // No drops the text and lets the close go ahead, which is what makes RunPenbox answer
        // true.
        MessageBoxScript boxes({IDNO});
        Click(dialog, IDCANCEL);
    });
    EXPECT_TRUE(closed);
}

TEST_F(PenboxTest, EscTypedInTheEditorClosesTheDialogThroughTheSaveQuestion)
{
    const bool closed = RunPenbox(app, [](CPenboxDlg& dialog) {
        // The keys go to the editor's window and through the message queue, because a dialog
        // normally takes Enter, Tab and Esc for itself while messages are being fetched. A
        // directly sent message would bypass that step.
        HWND editor = dialog.GetEditCtrl().m_hWnd;
        // Enter and Tab stay with the editor.
        PressKey(editor, VK_RETURN);
        PressKey(editor, VK_TAB);
        // Enter gives a CR LF pair and Tab a real tab character; a tab turned into spaces would
        // fail here.
        EXPECT_EQ("\r\n\t", Text(dialog));
        {
            MessageBoxScript boxes({IDCANCEL});
            PressKey(editor, VK_ESCAPE);
            // Exactly one box: Esc must neither be swallowed by the editor nor be acted on twice.
            EXPECT_EQ(1u, boxes.Shown().size());
        }
        EXPECT_TRUE(dialog.ContinueModal());
        MessageBoxScript boxes({IDNO});
        PressKey(editor, VK_ESCAPE);
        EXPECT_EQ(1u, boxes.Shown().size());
    });
    EXPECT_TRUE(closed);
}

TEST_F(PenboxTest, OpenEditSaveAndSaveAsWriteTheFilesAndTitleTheDialog)
{
    WriteFile("opened.c", "int a;\r\n");
    ::DeleteFileA("copy.c");
    // The full path is what the file dialog returns and what the title is expected to show.
    const std::string opened = FullPath("opened.c");
    const std::string copy = FullPath("copy.c");
    RunPenbox(app, [&](CPenboxDlg& dialog) {
        {
            CommonDialogScript dialogs({ChooseFile(opened)});
            Click(dialog, 1001);
        }
        EXPECT_EQ("Penbox - " + opened, WindowText(dialog.m_hWnd));
        EXPECT_EQ("int a;\r\n", Text(dialog));

        // The caret stands at the start of a newly opened text, so typing x gives "xint a;".
        Type(dialog, "x");
        // The text has a file name by now, so this save is expected to need no file dialog, and
        // none is scripted.
        Click(dialog, 1002);
        EXPECT_EQ("xint a;\r\n", ReadFile(opened));
        EXPECT_FALSE(Model(dialog).IsModified());

        Type(dialog, "y");
        {
            CommonDialogScript dialogs({ChooseFile(copy)});
            Click(dialog, 1003);
        }
        EXPECT_EQ("Penbox - " + copy, WindowText(dialog.m_hWnd));
        EXPECT_EQ("xyint a;\r\n", ReadFile(copy));
        // The first file still holds the text of the earlier save: the y typed after it went only
        // to the copy, whose name the dialog has taken over.
        EXPECT_EQ("xint a;\r\n", ReadFile(opened));
    });
}

TEST_F(PenboxTest, NewOnAModifiedTextAnsweredNoDiscardsItAndKeepsTheLanguage)
{
    WriteFile("kept.c", "kept\r\n");
    const std::string kept = FullPath("kept.c");
    RunPenbox(app, [&](CPenboxDlg& dialog) {
        {
            CommonDialogScript dialogs({ChooseFile(kept)});
            Click(dialog, 1001);
        }
        Type(dialog, "changed ");
        {
            MessageBoxScript boxes({IDNO});
            Click(dialog, 1004);
            ASSERT_EQ(1u, boxes.Shown().size());
            EXPECT_EQ("Save changes to " + kept + "?", boxes.Shown()[0].text);
        }
        EXPECT_EQ("", Text(dialog));
        // New clears the file name too; otherwise the next save would write the empty text over
        // kept.c.
        EXPECT_EQ("", std::string(dialog.GetFileName()));
        EXPECT_EQ("Penbox - Untitled", WindowText(dialog.m_hWnd));
        EXPECT_EQ("C", std::string(Model(dialog).GetLanguageName()));
        EXPECT_FALSE(Model(dialog).IsModified());
    });
    // Read after the run, to show that neither New nor the closing of the dialog wrote the
    // discarded text.
    EXPECT_EQ("kept\r\n", ReadFile(kept));
}

TEST_F(PenboxTest, AFailedSaveKeepsTheDialogAndTheTextAndOpensNothing)
{
    WriteFile("locked.c", "old\r\n");
    const std::string locked = FullPath("locked.c");
    const bool closed = RunPenbox(app, [&](CPenboxDlg& dialog) {
        {
            // The file is opened while it is still writable and made read-only only afterwards, so
            // that the save fails and not the open.
            CommonDialogScript dialogs({ChooseFile(locked)});
            Click(dialog, 1001);
        }
        ::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
        Type(dialog, "new ");
        {
            // Yes, then the model's report that the file is read-only.
            MessageBoxScript boxes({IDYES, IDOK});
            Click(dialog, IDCANCEL);
            EXPECT_EQ(2u, boxes.Shown().size());
        }
        // A failed save counts like Cancel: closing now would lose the only copy of the edited
        // text.
        EXPECT_TRUE(dialog.ContinueModal());
        {
            // Open after a failed save shows no file dialog.
            MessageBoxScript boxes({IDYES, IDOK});
            // No file is scripted here, because Open has to stop at the failed save, before it
            // asks which file to load.
            CommonDialogScript noFileDialog;
            Click(dialog, 1001);
        }
        EXPECT_EQ("new old\r\n", Text(dialog));
        EXPECT_TRUE(Model(dialog).IsModified());
    });
    // False because the dialog was still open when the body returned and RunPenbox had to end it.
    EXPECT_FALSE(closed);
    // The attribute is cleared after this check, since a read-only file could not be overwritten
    // by the next run.
    EXPECT_EQ("old\r\n", ReadFile(locked));
    ::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(PenboxTest, AnOpenThatFailsKeepsTheNameAndTheTextAndSaveWritesToThePreviousFile)
{
    WriteFile("first.c", "first\r\n");
    WriteFile("held.c", "held by another program\r\n");
    const std::string first = FullPath("first.c");
    const std::string held = FullPath("held.c");
    RunPenbox(app, [&](CPenboxDlg& dialog) {
        {
            CommonDialogScript dialogs({ChooseFile(first)});
            Click(dialog, 1001);
        }
        Type(dialog, "x");
        // Another program holds the file open and lets nobody share it.
        HANDLE holder = ::CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        // The share mode of 0 makes other attempts to open the file fail until the handle is
        // closed, even from this same process.
        ASSERT_NE(INVALID_HANDLE_VALUE, holder);
        {
            // No to the save question, then the model's report of the failure.
            MessageBoxScript boxes({IDNO, IDOK});
            CommonDialogScript dialogs({ChooseFile(held)});
            Click(dialog, 1001);
            EXPECT_EQ(2u, boxes.Shown().size());
        }
        ::CloseHandle(holder);
        // The name may change only when the load has succeeded. Had it moved to held.c already,
        // the Save below would write the first file's text over it.
        EXPECT_EQ(first, std::string(dialog.GetFileName()));
        EXPECT_EQ("Penbox - " + first, WindowText(dialog.m_hWnd));
        // The No was given for the sake of opening another file; as that failed, the edited text
        // stays and still counts as modified.
        EXPECT_EQ("xfirst\r\n", Text(dialog));
        EXPECT_TRUE(Model(dialog).IsModified());

        Click(dialog, 1002);
        EXPECT_FALSE(Model(dialog).IsModified());
    });
    EXPECT_EQ("xfirst\r\n", ReadFile(first));
    EXPECT_EQ("held by another program\r\n", ReadFile(held));
}

TEST_F(PenboxTest, AUtf16FileIsOpenedAndSavedAsUtf16)
{
    const std::string bytes = Utf16FileBytes(L"caf\u00E9;\r\nna\u00EFve;\r\n");
    WriteFile("wide.c", bytes);
    const std::string wide = FullPath("wide.c");
    RunPenbox(app, [&](CPenboxDlg& dialog) {
        {
            CommonDialogScript dialogs({ChooseFile(wide)});
            Click(dialog, 1001);
        }
        // The model holds one byte per character: 0xE9 and 0xEF are the two accented letters, as
        // in Latin-1. The letter v is no hex digit, so it ends the escape before it.
        EXPECT_EQ("caf\xE9;\r\nna\xEFve;\r\n", Text(dialog));
        Click(dialog, 1002);
        EXPECT_EQ(bytes, ReadFile(wide)) << "saved back byte for byte";
        // A second save after an edit shows that the encoding is remembered and not only the
        // unchanged bytes written back.
        Type(dialog, "x");
        Click(dialog, 1002);
    });
    EXPECT_EQ(Utf16FileBytes(L"xcaf\u00E9;\r\nna\u00EFve;\r\n"), ReadFile(wide));
}

TEST_F(PenboxTest, SavingOverAFileWhoseNulBytesBecameSpacesAsksAndNoKeepsTheFile)
{
    // The length must be given, or the string would end at the first NUL: six characters, two NULs
    // and CR LF make 10.
    const std::string bytes("int a;\0\0\r\n", 10);
    WriteFile("zeros.c", bytes);
    const std::string zeros = FullPath("zeros.c");
    const std::string other = FullPath("spaces.c");
    RunPenbox(app, [&](CPenboxDlg& dialog) {
        {
            CommonDialogScript dialogs({ChooseFile(zeros)});
            Click(dialog, 1001);
        }
        // Each NUL has become one space, so the length stays the same but the original bytes can
        // no longer be told from the text.
        EXPECT_EQ("int a;  \r\n", Text(dialog));
        Type(dialog, "x");
        {
            MessageBoxScript boxes({IDNO});
            Click(dialog, 1002);
            ASSERT_EQ(1u, boxes.Shown().size());
            EXPECT_NE(std::string::npos, boxes.Shown()[0].text.find("holds NUL bytes")) << boxes.Shown()[0].text;
        }
        EXPECT_EQ(bytes, ReadFile(zeros));
        EXPECT_TRUE(Model(dialog).IsModified());
        {
            // Saving under another name overwrites none of the NUL bytes, so no question is
            // expected.
            MessageBoxScript noQuestion;
            CommonDialogScript dialogs({ChooseFile(other)});
            Click(dialog, 1003);
        }
        EXPECT_EQ(other, std::string(dialog.GetFileName()));
        EXPECT_FALSE(Model(dialog).IsModified());
    });
    EXPECT_EQ(bytes, ReadFile(zeros));
    EXPECT_EQ("xint a;  \r\n", ReadFile(other));
}

// Each file of the table opened and saved with the Save button, unedited:
// back byte for byte without a word, or the question first, whose No leaves
// the file as it was.
TEST_F(PenboxTest, AFileSavedUneditedComesBackByteForByteOrTheSaveAsksFirst)
{
    // One dialog goes through the whole table, so the state a file leaves behind is what the next
    // one is opened over.
    RunPenbox(app, [&](CPenboxDlg& dialog) {
        int number = 0;
        for (const krx::test::UneditedFile& file : krx::test::UneditedFiles()) {
            SCOPED_TRACE(file.kind);
            const std::string path = FullPath("unedited" + std::to_string(++number) + ".txt");
            WriteFile(path, file.bytes);
            {
                // A text whose save was refused is given up.
                MessageBoxScript boxes(Model(dialog).IsModified() ? std::vector<int>{IDNO} : std::vector<int>{});
                CommonDialogScript dialogs({ChooseFile(path)});
                Click(dialog, 1001);
            }
            // If the open had failed, the Save below would write to the previous file and the
            // checks would look at the wrong one.
            ASSERT_EQ(path, std::string(dialog.GetFileName()));
            MessageBoxScript boxes(file.reason ? std::vector<int>{IDNO} : std::vector<int>{});
            Click(dialog, 1002);
            // Comparing inside EXPECT_TRUE keeps a failure from printing the files' raw bytes.
            EXPECT_TRUE(file.bytes == ReadFile(path))
                << (file.reason ? "No leaves the file untouched" : "written back byte for byte");
            if (file.reason) {
                ASSERT_EQ(1u, boxes.Shown().size());
                EXPECT_NE(std::string::npos, boxes.Shown()[0].text.find(file.reason)) << boxes.Shown()[0].text;
                // MB_DEFBUTTON2 makes No the default button, so a hasty Enter leaves the file as
                // it was.
                EXPECT_EQ((UINT)(MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2), boxes.Shown()[0].type);
            }
        }
    });
}

TEST_F(PenboxTest, TheLanguageComesFromTheFileAndTheRegistryAndIsWrittenBackAtExit)
{
    // A configuration read by an earlier test would not be read again.
    KRXEditLangConfigSet("C", nullptr);
    // The four bytes written below are a little-endian DWORD, 07 00 00 00, which is 7.
    const std::string editorKey = std::string(kProgramKey) + "\\C\\Editor";
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueA(HKEY_CURRENT_USER, editorKey.c_str(), "TabSize", REG_DWORD,
                                               "\x07\0\0\0", 4));
    // The size passed for the string counts its terminating NUL: 12 characters and 1 make 13.
    const std::string recentKey = std::string(kProgramKey) + "\\Recent File List";
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueA(HKEY_CURRENT_USER, recentKey.c_str(), "File1", REG_SZ,
                                               "C:\\earlier.c", 13));
    WriteFile("used.c", "used\r\n");
    const std::string used = FullPath("used.c");

    RunPenbox(app, [&](CPenboxDlg& dialog) {
        EXPECT_EQ(7, Model(dialog).GetLangConfig()->GetTabSize());
        CommonDialogScript dialogs({ChooseFile(used)});
        Click(dialog, 1001);
        // A value other than the 7 read at the start, so a 5 in the registry can only have come
        // from writing back.
        Model(dialog).GetLangConfig()->SetTabSize(5);
    });
    // RunPenbox goes through InitInstance only, so the test makes the exit call itself.
    app.ExitInstance();

    DWORD tabSize = 0;
    DWORD size = sizeof tabSize;
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, editorKey.c_str(), "TabSize", RRF_RT_REG_DWORD,
                                            nullptr, &tabSize, &size));
    EXPECT_EQ(5u, tabSize);
    // The program never adds to the recent-file list.
    char file[MAX_PATH] = "";
    // RegGetValueA replaces the size with the number of bytes it stored, so it is set again before
    // each call.
    size = sizeof file;
    EXPECT_EQ(ERROR_SUCCESS,
              ::RegGetValueA(HKEY_CURRENT_USER, recentKey.c_str(), "File1", RRF_RT_REG_SZ, nullptr, file, &size));
    EXPECT_STREQ("C:\\earlier.c", file);
    size = sizeof file;
    EXPECT_NE(ERROR_SUCCESS,
              ::RegGetValueA(HKEY_CURRENT_USER, recentKey.c_str(), "File2", RRF_RT_REG_SZ, nullptr, file, &size));
}

TEST_F(PenboxTest, TheSystemMenuShowsTheAboutBox)
{
    RunPenbox(app, [](CPenboxDlg& dialog) {
        bool shown = false;
        // This must be set up before the command is sent: SendMessage does not return until the
        // about box has closed, and the timer fires in that box's own message loop. For the same
        // reason the reference to shown is still valid then.
        Later([&] {
            HWND about = FindThreadWindow("About Penbox");
            shown = about != nullptr;
            ::SendMessageA(about, WM_COMMAND, IDOK, 0);
        });
        dialog.SendMessage(WM_SYSCOMMAND, 16, 0);
        EXPECT_TRUE(shown);
        // A modal dialog disables its owner while it is up, so an enabled window tells that the
        // box is gone.
        EXPECT_TRUE(dialog.IsWindowEnabled()) << "the about box has closed";
    });
}

// A plain TEST, as no dialog is run and the fixture's application object is not needed.
TEST(PenboxResources, TheProgramHoldsTheCursorsOfItsComponents)
{
    // By number, as the splitter and the editor's gutter load them.
    EXPECT_TRUE(krx::test::HoldsCursors(
        {{AFX_IDC_HSPLITBAR, {15, 15}}, {AFX_IDC_VSPLITBAR, {15, 15}}, {IDC_KRXEDIT_GUTTER, {12, 0}}}));
}

} // namespace
