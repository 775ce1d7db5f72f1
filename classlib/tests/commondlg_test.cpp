// The common dialogs: their records as the system's dialogs get them, the
// results read back, and the hook that answers them in tests.
#include "afxwin.h"
#include "classlib_testkit.h"
#include "window_test_rc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using krx::test::CommonDialogScript;

// Turns a double-zero-terminated list into one comparable string: the fields "A" and "*.a" give
// "A|*.a|". A null filter must not be passed in, since the first step reads through the pointer.
std::string FilterFields(LPCSTR lpstrFilter)
{
    // Zero-separated fields, shown with '|', up to the double zero.
    std::string fields;
    // Steps over a field and its terminator; an empty field marks the end.
    for (LPCSTR p = lpstrFilter; *p != '\0'; p += strlen(p) + 1)
        fields += std::string(p) + "|";
    return fields;
}

TEST(FileDialogTest, TheRecordCarriesNameFilterAndFlags)
{
    // The dialog is never shown; the test reads the record the constructor prepared. The '|'
    // separators of the filter must have become zeros there.
    CFileDialog dialog(FALSE, "txt", "draft.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_STREQ(dialog.m_ofn.lpstrFile, "draft.txt");
    EXPECT_STREQ(dialog.m_ofn.lpstrDefExt, "txt");
    EXPECT_EQ(FilterFields(dialog.m_ofn.lpstrFilter), "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|");
    // OFN_EXPLORER is not passed above, so the constructor has to add it.
    EXPECT_EQ(dialog.m_ofn.Flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER),
              (DWORD)(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER));
    EXPECT_FALSE(dialog.m_bOpenFileDialog);

    CFileDialog plain(TRUE);
    // The file name must be an empty buffer and not null, because the system's dialog writes the
    // chosen path into it.
    EXPECT_STREQ(plain.m_ofn.lpstrFile, "");
    EXPECT_EQ(plain.m_ofn.lpstrFilter, nullptr);
    EXPECT_EQ(plain.m_ofn.lpstrDefExt, nullptr);
}

TEST(FileDialogTest, TheChosenPathIsSplitIntoNameExtensionAndTitle)
{
    struct Case {
        const char* path;
        const char* name;
        const char* ext;
        const char* title;
    };
    // The second case has a dot in the directory, which must not start an extension. The third
    // shows that only the last dot counts: "archive.tar.gz" gives "gz" and the title
    // "archive.tar".
    const Case cases[] = {
        {"C:\\texts\\notes.txt", "notes.txt", "txt", "notes"},
        {"C:\\texts.old\\README", "README", "", "README"},
        {"C:\\texts\\archive.tar.gz", "archive.tar.gz", "gz", "archive.tar"},
        {"relative.c", "relative.c", "c", "relative"},
    };
    for (const Case& c : cases) {
        // Must exist before DoModal, which it answers in place of the user. A new script for each
        // case keeps the list of shown dialogs to one entry.
        CommonDialogScript script({krx::test::ChooseFile(c.path)});
        CFileDialog dialog(TRUE);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_STREQ(dialog.GetPathName(), c.path);
        EXPECT_STREQ(dialog.GetFileName(), c.name) << c.path;
        EXPECT_STREQ(dialog.GetFileExt(), c.ext) << c.path;
        EXPECT_STREQ(dialog.GetFileTitle(), c.title) << c.path;
        EXPECT_EQ(script.Shown(), std::vector<std::string>{"CFileDialog"});
    }
}

TEST(FileDialogTest, AMultipleSelectionYieldsOnePathPerFile)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    // The layout the system returns for several files: the directory, then the bare names, each
    // ended by a zero. The literal's own terminator after the last \0 forms the closing double
    // zero.
    const char selection[] = "C:\\texts\0a.txt\0b.c\0";
    // A string copy would stop after the directory, so the bytes are copied by size, final
    // terminator included.
    memcpy(dialog.m_ofn.lpstrFile, selection, sizeof selection);
    std::vector<std::string> paths;
    // GetNextPathName advances pos and sets it to null after the last file, which ends the loop.
    for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;)
        paths.push_back((LPCSTR)dialog.GetNextPathName(pos));
    EXPECT_EQ(paths, (std::vector<std::string>{"C:\\texts\\a.txt", "C:\\texts\\b.c"}));

    // A lone selection arrives as one full path with no separate directory field, and must come
    // back unchanged.
    const char single[] = "C:\\texts\\only.txt\0";
    memcpy(dialog.m_ofn.lpstrFile, single, sizeof single);
    paths.clear();
    for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;)
        paths.push_back((LPCSTR)dialog.GetNextPathName(pos));
    EXPECT_EQ(paths, std::vector<std::string>{"C:\\texts\\only.txt"});
}

class PromptApp : public CWinApp {
public:
    PromptApp() : CWinApp("Prompt Tests") {}
};

TEST(FileDialogTest, TheApplicationsFilePromptIsAFileDialogWithTheTemplatesFilter)
{
    PromptApp app;
    // No document is opened. The template is there for the filter and the extension that its
    // resource string supplies.
    app.AddDocTemplate(new CSingleDocTemplate(IDR_DOCFRAME, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CFrameWnd),
                                              RUNTIME_CLASS(CView)));
    std::string filter;
    std::string title;
    std::string defExt;
    DWORD flags = 0;
    // Runs inside the first prompt. The values are copied into locals because the dialog and its
    // record are gone once DoPromptFileName returns. The second entry answers the later open
    // prompt with Cancel.
    CommonDialogScript script({[&](CCommonDialog* pDialog) -> INT_PTR {
                                   auto* pFile = static_cast<CFileDialog*>(pDialog);
                                   filter = FilterFields(pFile->m_ofn.lpstrFilter);
                                   title = pFile->m_ofn.lpstrTitle;
                                   defExt = pFile->m_ofn.lpstrDefExt;
                                   flags = pFile->m_ofn.Flags;
                                   // Writes the choice where the system's dialog would leave it.
                                   lstrcpyA(pFile->m_ofn.lpstrFile, "C:\\work\\chosen.tst");
                                   return IDOK;
                               },
                               krx::test::CancelDialog()});
    CString name = "start.tst";
    // FALSE asks for a save dialog. OFN_OVERWRITEPROMPT is not among the flags passed, so finding
    // it in the record shows that the application added it.
    EXPECT_TRUE(app.DoPromptFileName(name, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY, FALSE, nullptr));
    EXPECT_STREQ(name, "C:\\work\\chosen.tst");
    EXPECT_EQ(filter, "Test Files (*.tst)|*.tst|All Files (*.*)|*.*|");
    EXPECT_EQ(title, "Save As");
    EXPECT_EQ(defExt, "tst");
    EXPECT_TRUE(flags & OFN_OVERWRITEPROMPT) << "saving over a file asks first";

    EXPECT_FALSE(app.DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_FILEMUSTEXIST, TRUE, nullptr));
    EXPECT_STREQ(name, "C:\\work\\chosen.tst") << "Cancel keeps the name";
}

TEST(FontDialogTest, StartsOnTheGivenFontAndReturnsTheChosenOne)
{
    LOGFONTA initial = {};
    // A negative height asks for a character height of 13 rather than a cell height.
    initial.lfHeight = -13;
    lstrcpyA(initial.lfFaceName, "Courier New");
    CFontDialog dialog(&initial, CF_SCREENFONTS | CF_FIXEDPITCHONLY);
    // The record points at the dialog's own copy of the font, so a choice is written there and not
    // into the caller's structure.
    EXPECT_EQ(dialog.m_cf.lpLogFont, &dialog.m_lf);
    EXPECT_TRUE(dialog.m_cf.Flags & CF_INITTOLOGFONTSTRUCT);
    EXPECT_TRUE(dialog.m_cf.Flags & CF_FIXEDPITCHONLY);
    EXPECT_STREQ(dialog.m_lf.lfFaceName, "Courier New");
    // A custom template is the caller's business and reaches the system as set.
    dialog.m_cf.Flags |= CF_ENABLETEMPLATE;
    dialog.m_cf.lpTemplateName = MAKEINTRESOURCEA(IDD_EXCHANGE);

    DWORD flagsSeen = 0;
    CommonDialogScript script({[&](CCommonDialog* pDialog) -> INT_PTR {
        auto* pFont = static_cast<CFontDialog*>(pDialog);
        flagsSeen = pFont->m_cf.Flags;
        lstrcpyA(pFont->m_cf.lpLogFont->lfFaceName, "Liberation Mono");
        pFont->m_cf.lpLogFont->lfWeight = FW_BOLD;
        // Point sizes are in tenths, so 140 is 14 points, and GetSize returns it in the same unit.
        pFont->m_cf.iPointSize = 140;
        return IDOK;
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(flagsSeen & CF_ENABLETEMPLATE);
    EXPECT_STREQ(dialog.GetFaceName(), "Liberation Mono");
    EXPECT_EQ(dialog.GetSize(), 140);
    EXPECT_TRUE(dialog.IsBold());
    LOGFONTA chosen;
    dialog.GetCurrentFont(&chosen);
    // The script left the height alone, so the initial value must come back with the new face name
    // and weight.
    EXPECT_EQ(chosen.lfHeight, -13);
}

TEST(ColorDialogTest, AnInitialColourIsPreselectedAndCustomColoursAreShared)
{
    // A nonzero colour makes the constructor add CC_RGBINIT. Black is 0 and can't be told from the
    // default, so it gets no such flag.
    CColorDialog red(RGB(255, 0, 0), CC_FULLOPEN);
    EXPECT_EQ(red.m_cc.Flags, (DWORD)(CC_FULLOPEN | CC_RGBINIT));
    EXPECT_EQ(red.GetColor(), RGB(255, 0, 0));
    CColorDialog black;
    EXPECT_FALSE(black.m_cc.Flags & CC_RGBINIT) << "0 asks for no initial colour";
    EXPECT_EQ(black.m_cc.lpCustColors, red.m_cc.lpCustColors);
    EXPECT_EQ(black.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());

    CommonDialogScript script({[](CCommonDialog* pDialog) -> INT_PTR {
                                   auto* pColor = static_cast<CColorDialog*>(pDialog);
                                   // Writes through the record into the shared colour table, as
                                   // the system's dialog does when a custom colour is defined.
                                   pColor->m_cc.lpCustColors[3] = RGB(1, 2, 3);
                                   pColor->m_cc.rgbResult = RGB(0, 128, 0);
                                   return IDOK;
                               },
                               krx::test::CancelDialog()});
    ASSERT_EQ(red.DoModal(), IDOK);
    EXPECT_EQ(red.GetColor(), RGB(0, 128, 0));
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[3], RGB(1, 2, 3)) << "kept for the next dialog";
    EXPECT_EQ(black.DoModal(), IDCANCEL);
    // The table outlives both dialogs, so the changed slot is set to white for tests that run
    // later in the process.
    CColorDialog::GetSavedCustomColors()[3] = RGB(255, 255, 255);
}

} // namespace
