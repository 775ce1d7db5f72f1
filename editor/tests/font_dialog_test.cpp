// The font and colour dialog over a language configuration: the groups it
// offers, automatic colours that follow "Text", the wells, the font chosen
// in the common font dialog, Reset All, OK and Cancel through the text
// model.
#include <KRXEdit.h>
#include <KRXEditDialogIds.h>
#include <KRXEditFontInfo.h>
#include <KRXEditFontSizeDlg.h>
#include <KRXEditLangConfig.h>
#include <KRXEditLangConfigManager.h>
#include <ColorWell.h>
#include <classlib_testkit.h>

#include "modal_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using dialog_test::ClickIn;
using dialog_test::FindDialog;
using dialog_test::ModalScript;

const COLORREF Red = RGB(255, 0, 0);
const COLORREF Blue = RGB(0, 0, 255);

// Each test gets a fresh configuration and at most one modeless dialog. Tests change colours
// through the dialog's messages and read the outcome from the configuration with Group.
class FontDialogTest : public ::testing::Test
{
protected:
    // The reference that comes with the new object is given back by Release in TearDown.
    void SetUp() override { config = new KRXEditLangConfig; }
    void TearDown() override
    {
        // The window goes first, then the object, which is deleted here because this dialog
        // doesn't delete itself. The configuration is released last, since the dialog was given a
        // pointer to it.
        if (dialog != nullptr) {
            if (::IsWindow(dialog->GetSafeHwnd()))
                dialog->DestroyWindow();
            delete dialog;
        }
        krx::test::PumpPending();
        config->Release();
    }

    // The dialog as a modeless window, so that a test can work it.
    void Open()
    {
        dialog = new KRXEditFontSizeDlg;
        LOGFONT font = {};
        // Face and height differ from the configuration on purpose: -20 is 15 points at 96 dots
        // per inch, so a dialog that used this font would not show "10 pt".
        font.lfHeight = -20;
        lstrcpyA(font.lfFaceName, "Nothing");
        dialog->SetConfig(config, &font);
        ASSERT_TRUE(dialog->Create(IDD_KRXEDIT_FONT_COLOR, nullptr));
        dialog->ShowWindow(SW_SHOW);
        krx::test::PumpPending();
    }

    HWND Item(int nID) { return ::GetDlgItem(dialog->GetSafeHwnd(), nID); }
    bool Enabled(int nID) { return ::IsWindowEnabled(Item(nID)) != FALSE; }
    bool Checked(int nID) { return ::SendMessageA(Item(nID), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    std::string TextOf(int nID)
    {
        char text[256] = "";
        ::GetWindowTextA(Item(nID), text, sizeof text);
        return text;
    }
    std::vector<std::string> Offered()
    {
        // Names come in the order of the list. If the count fails it is negative, and the result
        // is empty.
        std::vector<std::string> names;
        const int count = (int)::SendMessageA(Item(IDC_KRXFONT_GROUPS), LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT takes no buffer size, so a group name must fit into 127 characters.
            char name[128] = "";
            ::SendMessageA(Item(IDC_KRXFONT_GROUPS), LB_GETTEXT, i, (LPARAM)name);
            names.push_back(name);
        }
        return names;
    }
    void SelectGroup(const char* pszName)
    {
        // Starting at -1 searches the whole list. The exact search is needed because "Text" is
        // also the beginning of "Text Selection".
        const int item = (int)::SendMessageA(Item(IDC_KRXFONT_GROUPS), LB_FINDSTRINGEXACT, (WPARAM)-1,
                                             (LPARAM)pszName);
        // A missing name gives -1. The ASSERT leaves only this helper; the calling test is marked
        // as failed but carries on.
        ASSERT_GE(item, 0) << pszName;
        ::SendMessageA(Item(IDC_KRXFONT_GROUPS), LB_SETCURSEL, item, 0);
        // LB_SETCURSEL sends no notification, so without this the dialog would keep showing the
        // colours of the previous group.
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KRXFONT_GROUPS, LBN_SELCHANGE),
                            (LPARAM)Item(IDC_KRXFONT_GROUPS));
    }
    void SetAutomatic(int nID, bool bChecked)
    {
        ::SendMessageA(Item(nID), BM_SETCHECK, bChecked ? BST_CHECKED : BST_UNCHECKED, 0);
        // Sent after the box has changed, because setting the check doesn't tell the dialog
        // anything.
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)Item(nID));
    }
    // What a well button tells its dialog when a colour is chosen in it.
    void ChooseInWell(int nID, COLORREF color)
    {
        // No colour picker opens: the ID of the well travels in wParam and the colour in lParam.
        dialog->SendMessage(WM_KRX_COLORSELECTED, nID, (LPARAM)color);
    }
    void Click(int nID) { dialog->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)Item(nID)); }
    // Reads the configuration itself, not the dialog's working state, so a change made in the
    // dialog shows up here only after Apply. The index must name a group that the configuration
    // has.
    KRXEditColorInfo& Group(WORD which) { return *config->GetFixedColorGroup(which); }

    KRXEditLangConfig* config = nullptr;
    KRXEditFontSizeDlg* dialog = nullptr;
};

TEST_F(FontDialogTest, OffersTheConfigurableGroupsWithTextSelected)
{
    Open();
    // Numbers and operators are fixed groups too, but they aren't offered; they take their colours
    // from "Text", as the next test shows.
    EXPECT_EQ((std::vector<std::string>{"Text", "Text Selection"}), Offered());
    EXPECT_EQ(0, ::SendMessageA(Item(IDC_KRXFONT_GROUPS), LB_GETCURSEL, 0, 0));
    EXPECT_TRUE(Checked(IDC_KRXFONT_FORE_AUTOMATIC));
    EXPECT_TRUE(Checked(IDC_KRXFONT_BACK_AUTOMATIC));
    // A well can be used only while its automatic box is clear.
    EXPECT_FALSE(Enabled(IDC_KRXFONT_FORE_WELL));
    EXPECT_FALSE(Enabled(IDC_KRXFONT_BACK_WELL));
    // The configuration's font, not the one handed in, except what it lacks.
    EXPECT_EQ(config->GetFontFace(), CString(TextOf(IDC_KRXFONT_FACE).c_str()));
    EXPECT_EQ("10 pt", TextOf(IDC_KRXFONT_SIZE));
}

TEST_F(FontDialogTest, ARedTextForegroundReachesEveryAutomaticGroupOnOk)
{
    Open();
    // Clearing the box comes first, as for a user: it is what enables the well.
    SetAutomatic(IDC_KRXFONT_FORE_AUTOMATIC, false);
    EXPECT_TRUE(Enabled(IDC_KRXFONT_FORE_WELL));
    ChooseInWell(IDC_KRXFONT_FORE_WELL, Red);
    // Nothing reaches the configuration before Apply.
    EXPECT_NE(Red, Group(IKRXEditLangConfig::FixedText).m_foreground);

    dialog->Apply(config);
    EXPECT_EQ(Red, Group(IKRXEditLangConfig::FixedText).m_foreground);
    EXPECT_EQ(0, Group(IKRXEditLangConfig::FixedText).m_foreAutomatic);
    // These groups are automatic, so they take over the foreground of "Text" although nobody
    // touched them.
    EXPECT_EQ(Red, Group(IKRXEditLangConfig::FixedNumber).m_foreground);
    EXPECT_EQ(Red, Group(IKRXEditLangConfig::FixedOperator).m_foreground);
    // An automatic selection is "Text" inverted: its background is the red foreground, and its
    // foreground is the background of "Text", which is still the system's window colour.
    EXPECT_EQ(Red, Group(IKRXEditLangConfig::FixedTextSelection).m_background);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), Group(IKRXEditLangConfig::FixedTextSelection).m_foreground);
}

TEST_F(FontDialogTest, CheckingAutomaticAgainFollowsTextAtOnce)
{
    Open();
    SelectGroup("Text Selection");
    EXPECT_TRUE(Checked(IDC_KRXFONT_BACK_AUTOMATIC));
    // The selection first gets colours of its own, blue and red. They must be gone once it is
    // automatic again, so they differ from everything that "Text" gets below.
    SetAutomatic(IDC_KRXFONT_BACK_AUTOMATIC, false);
    ChooseInWell(IDC_KRXFONT_BACK_WELL, Blue);
    SetAutomatic(IDC_KRXFONT_FORE_AUTOMATIC, false);
    ChooseInWell(IDC_KRXFONT_FORE_WELL, Red);

    SelectGroup("Text");
    // "Text" becomes green on yellow while the selection isn't automatic and so doesn't follow it
    // yet.
    SetAutomatic(IDC_KRXFONT_FORE_AUTOMATIC, false);
    ChooseInWell(IDC_KRXFONT_FORE_WELL, RGB(0, 128, 0));
    SetAutomatic(IDC_KRXFONT_BACK_AUTOMATIC, false);
    ChooseInWell(IDC_KRXFONT_BACK_WELL, RGB(255, 255, 0));

    // The selection follows Text inverted once automatic again.
    SelectGroup("Text Selection");
    // The boxes and wells are set anew for each selected group, so the selection's own state has
    // to be back after the visit to "Text".
    EXPECT_TRUE(Enabled(IDC_KRXFONT_BACK_WELL));
    SetAutomatic(IDC_KRXFONT_BACK_AUTOMATIC, true);
    SetAutomatic(IDC_KRXFONT_FORE_AUTOMATIC, true);
    EXPECT_FALSE(Enabled(IDC_KRXFONT_BACK_WELL));
    dialog->Apply(config);
    // The inversion again: the green foreground of "Text" is now the background here, and its
    // yellow background the foreground.
    EXPECT_EQ(RGB(0, 128, 0), Group(IKRXEditLangConfig::FixedTextSelection).m_background);
    EXPECT_EQ(RGB(255, 255, 0), Group(IKRXEditLangConfig::FixedTextSelection).m_foreground);

    // Text itself goes back to the system's colours, and the selection
    // follows it.
    SelectGroup("Text");
    // Only the foreground becomes automatic. The yellow background stays, both in "Text" and in
    // the groups that follow it, such as numbers.
    SetAutomatic(IDC_KRXFONT_FORE_AUTOMATIC, true);
    // Apply can be called again on the same dialog; the second call carries the later changes over
    // the first.
    dialog->Apply(config);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), Group(IKRXEditLangConfig::FixedTextSelection).m_background);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), Group(IKRXEditLangConfig::FixedText).m_foreground);
    EXPECT_EQ(RGB(255, 255, 0), Group(IKRXEditLangConfig::FixedText).m_background);
    EXPECT_EQ(RGB(255, 255, 0), Group(IKRXEditLangConfig::FixedNumber).m_background);
}

TEST_F(FontDialogTest, TheSampleShowsTheSelectedGroupsColours)
{
    Open();
    SetAutomatic(IDC_KRXFONT_BACK_AUTOMATIC, false);
    ChooseInWell(IDC_KRXFONT_BACK_WELL, Blue);
    RECT client;
    ::GetClientRect(Item(IDC_KRXFONT_SAMPLE), &client);
    // Reads the pixels from the window itself, so the dialog must be visible. No messages are
    // pumped after the colour is chosen, so the sample has to be painted by the time the choice
    // has been handled.
    HDC hDC = ::GetDC(Item(IDC_KRXFONT_SAMPLE));
    // Inside the frame's rectangle, clear of the text in its middle.
    EXPECT_EQ(Blue, ::GetPixel(hDC, client.left + 8, client.top + 18));
    // The left edge of the rectangle runs at x = 5, in black; the point checked before, at x = 8,
    // lies three pixels to the right, in the fill.
    EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(hDC, client.left + 5, client.top + 20)) << "the rectangle's border";
    ::ReleaseDC(Item(IDC_KRXFONT_SAMPLE), hDC);
}

TEST_F(FontDialogTest, ResetAllShowsTheConfigurationAgain)
{
    Open();
    SetAutomatic(IDC_KRXFONT_FORE_AUTOMATIC, false);
    ChooseInWell(IDC_KRXFONT_FORE_WELL, Red);
    // The function stands in for the user in the common font dialog: it fills in the font and its
    // return value is the button pressed. The object must exist before the click that opens that
    // dialog.
    krx::test::CommonDialogScript fonts({[](CCommonDialog* pDialog) -> INT_PTR {
        CFontDialog* font = static_cast<CFontDialog*>(pDialog);
        lstrcpyA(font->m_lf.lfFaceName, "Courier New");
        // -40 is 30 points at 96 dots per inch, far from the "10 pt" that must come back after the
        // reset.
        font->m_lf.lfHeight = -40;
        return IDOK;
    }});
    Click(IDC_KRXFONT_CHOOSE_FONT);
    EXPECT_EQ("Courier New", TextOf(IDC_KRXFONT_FACE));

    Click(IDC_KRXFONT_RESET_ALL);
    EXPECT_EQ(config->GetFontFace(), CString(TextOf(IDC_KRXFONT_FACE).c_str()));
    EXPECT_EQ("10 pt", TextOf(IDC_KRXFONT_SIZE));
    EXPECT_TRUE(Checked(IDC_KRXFONT_FORE_AUTOMATIC));
    EXPECT_FALSE(Enabled(IDC_KRXFONT_FORE_WELL));
    // Taken before Apply, while the configuration is still untouched. If the reset had left the
    // red in place, numbers would follow it and the comparison would fail.
    const COLORREF before = Group(IKRXEditLangConfig::FixedNumber).m_foreground;
    dialog->Apply(config);
    EXPECT_EQ(before, Group(IKRXEditLangConfig::FixedNumber).m_foreground);
    EXPECT_EQ(1, Group(IKRXEditLangConfig::FixedText).m_foreAutomatic);
}

TEST_F(FontDialogTest, TheFontDialogOffersFixedFontsAndItsOwnTemplate)
{
    Open();
    DWORD flags = 0;
    LPCSTR templateName = nullptr;
    krx::test::CommonDialogScript fonts({[&](CCommonDialog* pDialog) -> INT_PTR {
        CFontDialog* font = static_cast<CFontDialog*>(pDialog);
        flags = font->m_cf.Flags;
        // The name is a resource number packed into a pointer, not a string, so it can be kept
        // after the dialog is gone and compared as a pointer.
        templateName = font->m_cf.lpTemplateName;
        return IDCANCEL;
    }});
    Click(IDC_KRXFONT_CHOOSE_FONT);
    // The mask consists of exactly these four flags, so all four must be set, while other flags
    // that the dialog may have are ignored.
    EXPECT_EQ(DWORD(CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST | CF_NOVERTFONTS), flags & 0x01014001);
    EXPECT_TRUE(flags & CF_ENABLETEMPLATE);
    EXPECT_EQ(MAKEINTRESOURCEA(IDD_KRXEDIT_FONT), templateName);
    EXPECT_EQ(config->GetFontFace(), CString(TextOf(IDC_KRXFONT_FACE).c_str())) << "Cancel changes nothing";
}


TEST(ModelFontSettings, OkWritesTheChosenFontAndEveryModelRebuildsItsFonts)
{
    KRXEditLangConfig* config = new KRXEditLangConfig;
    KRXEdit model;
    KRXEdit other;
    // Both models share one configuration. Only the first opens the dialog, so a change in the
    // second proves that the settings reach every model using it.
    model.SetLangConfig(config);
    other.SetLangConfig(config);
    ASSERT_TRUE(model.InitNew());
    ASSERT_TRUE(other.InitNew());
    const int heightBefore = other.GetFontInfo()->GetLineHeight();

    krx::test::CommonDialogScript fonts({[](CCommonDialog* pDialog) -> INT_PTR {
        CFontDialog* font = static_cast<CFontDialog*>(pDialog);
        lstrcpyA(font->m_lf.lfFaceName, "Courier New");
        HDC hDC = ::GetDC(nullptr);
        // A negative height means the character height without internal leading. At 96 dots per
        // inch, 14 points give 18.67, rounded to 19 pixels; converted back that is 14.25, shown as
        // "14 pt".
        font->m_lf.lfHeight = -::MulDiv(14, ::GetDeviceCaps(hDC, LOGPIXELSY), 72);
        ::ReleaseDC(nullptr, hDC);
        return IDOK;
    }});
    std::string face, size;
    ModalScript script([&] {
        HWND hDialog = FindDialog("Font and Color Settings");
        ASSERT_NE(nullptr, hDialog);
        // Opens the font dialog from within the settings dialog. The function above answers it, so
        // the face and size labels are already new when the click returns.
        ClickIn(hDialog, IDC_KRXFONT_CHOOSE_FONT);
        char text[64] = "";
        ::GetDlgItemTextA(hDialog, IDC_KRXFONT_FACE, text, sizeof text);
        face = text;
        ::GetDlgItemTextA(hDialog, IDC_KRXFONT_SIZE, text, sizeof text);
        size = text;
        // Comes last, because the labels can't be read once the dialog has closed.
        ClickIn(hDialog, IDOK);
    });
    EXPECT_TRUE(model.FontSettingsDialog());
    EXPECT_TRUE(script.ran);
    EXPECT_EQ("Courier New", face);
    EXPECT_EQ("14 pt", size);
    EXPECT_STREQ("Courier New", config->GetFontFace());
    EXPECT_EQ(14, config->GetFontSize());
    // The font information is fetched again instead of being kept from before, because the model
    // has rebuilt its fonts in between.
    EXPECT_GT(other.GetFontInfo()->GetLineHeight(), heightBefore) << "the other model took the new size";
    // The models are destroyed only at the end of the test, after the Release, so they let go of
    // the configuration first.
    model.SetLangConfig(nullptr);
    other.SetLangConfig(nullptr);
    config->Release();
}

TEST(ModelFontSettings, CancelChangesNothing)
{
    KRXEditLangConfig* config = new KRXEditLangConfig;
    KRXEdit model;
    model.SetLangConfig(config);
    ASSERT_TRUE(model.InitNew());
    const COLORREF before = config->GetFixedColorGroup(IKRXEditLangConfig::FixedText)->m_foreground;
    ModalScript script([&] {
        HWND hDialog = FindDialog("Font and Color Settings");
        ASSERT_NE(nullptr, hDialog);
        // The same steps as the fixture's SetAutomatic and ChooseInWell, but through window
        // handles, since the model creates this dialog itself and the test has no pointer to it.
        HWND hCheck = ::GetDlgItem(hDialog, IDC_KRXFONT_FORE_AUTOMATIC);
        ::SendMessageA(hCheck, BM_SETCHECK, BST_UNCHECKED, 0);
        ClickIn(hDialog, IDC_KRXFONT_FORE_AUTOMATIC);
        ::SendMessageA(hDialog, WM_KRX_COLORSELECTED, IDC_KRXFONT_FORE_WELL, Red);
        ClickIn(hDialog, IDCANCEL);
    });
    EXPECT_FALSE(model.FontSettingsDialog());
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(before, config->GetFixedColorGroup(IKRXEditLangConfig::FixedText)->m_foreground);
    // The flag is checked along with the colour, because clearing the box is a change of its own
    // that Cancel must drop.
    EXPECT_EQ(1, config->GetFixedColorGroup(IKRXEditLangConfig::FixedText)->m_foreAutomatic);
    model.SetLangConfig(nullptr);
    config->Release();
}

} // namespace
