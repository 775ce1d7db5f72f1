// The find and replace dialogs on their own, driven as a user drives them:
// text typed into the combo boxes, boxes checked, buttons pressed. A fake
// editor answers the dialog's reports.
#include <IKRXEditFindReplaceNotify.h>
#include <KRXEditDialogIds.h>
#include <KRXEditFindReplaceDlg.h>
#include <classlib_testkit.h>

#include "modal_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dialog_test::ModalScript;

// What the dialog reported, with the values it showed at that moment.
struct Report
{
    // One of the dialog's Action values, or -1 if the dialog answered none of the fake editor's
    // questions with yes.
    int action;
    std::string find;
    std::string replace;
    BOOL down;
    BOOL inSelection;
    BOOL wholeWord;
    BOOL regExp;
};

// Keeps a copy of every report and returns whatever the test put in answer, so one test can play
// both a search that succeeds and one that fails. The dialog reaches it through m_pNotify.
class FakeEditor : public IKRXEditFindReplaceNotify
{
public:
    BOOL OnFindReplace(KRXEditFindReplaceDlg* pDialog) override
    {
        // The dialog tells its action only through separate yes-or-no questions, so the chain
        // folds them into one value that a test can compare. Closing is asked first, and -1
        // remains if none of them holds.
        int action = -1;
        if (pDialog->IsClosing())
            action = KRXEditFindReplaceDlg::ActionClose;
        else if (pDialog->IsFindNext())
            action = KRXEditFindReplaceDlg::ActionFindNext;
        else if (pDialog->IsMarkAll())
            action = KRXEditFindReplaceDlg::ActionMarkAll;
        else if (pDialog->IsReplace())
            action = KRXEditFindReplaceDlg::ActionReplace;
        else if (pDialog->IsReplaceAll())
            action = KRXEditFindReplaceDlg::ActionReplaceAll;
        // The texts are copied now, because the dialog may show other values, or be destroyed, by
        // the time the test looks at the report.
        reports.push_back({action, std::string(pDialog->GetFindText()), std::string(pDialog->GetReplaceText()),
                           pDialog->IsDown(), pDialog->IsInSelection(), pDialog->IsWholeWord(),
                           pDialog->IsRegExp()});
        return answer;
    }
    // With selectionShown FALSE the Replace dialog disables its first radio button once it is
    // activated; see ReplaceWithoutASelectionOffersTheWholeFileOnly.
    BOOL CanReplaceInSelection() override { return selectionShown; }

    // TRUE plays a success, after which Mark All and a modal Find Next close the dialog; FALSE
    // plays a failure, which leaves it open.
    BOOL answer = TRUE;
    BOOL selectionShown = FALSE;
    std::vector<Report> reports;
};

class FindDialogTest : public ::testing::Test
{
protected:
    // The pointer must be null or lead to a living object here, since the handle is read through
    // it. A test whose dialog has deleted itself, or whose modal dialog was a local variable,
    // therefore sets it to null before it ends.
    void TearDown() override
    {
        if (dialog != nullptr && ::IsWindow(dialog->GetSafeHwnd()))
            dialog->DestroyWindow();
        krx::test::PumpPending();
    }

    // A modeless dialog; it deletes itself when its window goes.
    KRXEditFindReplaceDlg* Open(BOOL bFindOnly, const char* pszFind, BOOL bRegExpAvailable = TRUE,
                                BOOL bSelectionAvailable = FALSE)
    {
        dialog = new KRXEditFindReplaceDlg;
        dialog->m_bFindOnly = bFindOnly;
        dialog->m_bRegExpAvailable = bRegExpAvailable;
        // The dialog gets the addresses of the fixture's own editor and lists, so what it reports
        // and records can be read directly from these members. All of it is set before Create,
        // when the controls come up.
        dialog->m_pNotify = &editor;
        dialog->m_pFindHistory = &findHistory;
        dialog->m_pReplaceHistory = &replaceHistory;
        dialog->SetFindText(pszFind);
        dialog->SetSelectionAvailable(bSelectionAvailable);
        dialog->SetDirection(TRUE);
        dialog->SetInSelection(FALSE);
        // The template has to agree with m_bFindOnly, so the same flag picks both. This is an
        // EXPECT because an ASSERT returns without a value, which a function returning a pointer
        // cannot do.
        EXPECT_TRUE(dialog->Create(bFindOnly ? IDD_KRXEDIT_FIND : IDD_KRXEDIT_REPLACE, nullptr));
        dialog->ShowWindow(SW_SHOW);
        krx::test::PumpPending();
        return dialog;
    }

    // A Find dialog to be run modally, as the editor runs it, searching down.
    void PrepareModalFind(KRXEditFindReplaceDlg& modal, const char* pszFind)
    {
        modal.m_bFindOnly = TRUE;
        modal.m_pNotify = &editor;
        modal.m_pFindHistory = &findHistory;
        modal.SetFindText(pszFind);
        modal.SetDirection(TRUE);
        // Lets Item, Click and TextOf work on the modal dialog from inside a script. The object
        // belongs to the test's stack, so the test must reset the pointer after DoModal.
        dialog = &modal;
    }

    HWND Item(int nID) { return ::GetDlgItem(dialog->GetSafeHwnd(), nID); }
    bool Enabled(int nID) { return ::IsWindowEnabled(Item(nID)) != FALSE; }
    bool Checked(int nID) { return ::SendMessageA(Item(nID), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    std::string TextOf(int nID)
    {
        // Longer texts are cut to 255 characters; if the call fails, the result is empty.
        char text[256] = "";
        ::GetWindowTextA(Item(nID), text, sizeof text);
        return text;
    }

    // What a control sends its dialog when the user works it.
    void Notify(int nID, int nCode)
    {
        // Sent, not posted: the dialog has finished handling the command when this returns, so a
        // test can check the outcome on its next line. The low word carries the control, the high
        // word the notification code.
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(nID, nCode), (LPARAM)Item(nID));
    }
    void Click(int nID) { Notify(nID, BN_CLICKED); }
    void Type(int nID, const char* pszText)
    {
        ::SetWindowTextA(Item(nID), pszText);
        // The new text alone is only half of typing; this notification is what makes the dialog
        // take the text over and update its buttons.
        Notify(nID, CBN_EDITCHANGE);
    }
    void SetCheck(int nID, bool bChecked)
    {
        ::SendMessageA(Item(nID), BM_SETCHECK, bChecked ? BST_CHECKED : BST_UNCHECKED, 0);
        // BM_SETCHECK changes the box without telling the dialog, so the click is sent separately,
        // after the box already shows its new state.
        Click(nID);
    }
    // The two radio buttons share their IDs between the dialogs but not their meaning: in Find the
    // first is Up and the second Down, in Replace the first is the selection and the second the
    // whole file.
    void ChooseRadio(int nID)
    {
        ::CheckRadioButton(dialog->GetSafeHwnd(), IDC_KRXFIND_RADIO_FIRST, IDC_KRXFIND_RADIO_SECOND, nID);
        Click(nID);
    }
    std::vector<std::string> Entries(const CStringList& list)
    {
        std::vector<std::string> entries;
        // GetNext returns the entry at pos and then moves pos on, leaving null after the tail. An
        // empty list starts at null and gives an empty vector.
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            entries.push_back(std::string(list.GetNext(pos)));
        return entries;
    }

    // The dialog holds pointers to the editor and both lists, so they must outlive it. TearDown
    // destroys a remaining window before these members go.
    FakeEditor editor;
    CStringList findHistory;
    CStringList replaceHistory;
    KRXEditFindReplaceDlg* dialog = nullptr;
};

TEST_F(FindDialogTest, ButtonsNeedAFindText)
{
    Open(TRUE, "");
    // Opening records the (empty) text; the buttons wait for a text.
    EXPECT_FALSE(Enabled(IDOK));
    EXPECT_FALSE(Enabled(IDC_KRXFIND_MARK_ALL));
    // These controls don't depend on the text; the ID is printed so that a failure names its
    // control.
    for (int nID : {IDCANCEL, IDC_KRXFIND_MATCH_CASE, IDC_KRXFIND_WHOLE_WORD, IDC_KRXFIND_REGEXP,
                    IDC_KRXFIND_RADIO_FIRST, IDC_KRXFIND_RADIO_SECOND})
        EXPECT_TRUE(Enabled(nID)) << nID;

    Type(IDC_KRXFIND_FIND_TEXT, "needle");
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_TRUE(Enabled(IDC_KRXFIND_MARK_ALL));
    // Emptying the text must disable the button again: the state follows each edit and isn't fixed
    // by the first text typed.
    Type(IDC_KRXFIND_FIND_TEXT, "");
    EXPECT_FALSE(Enabled(IDOK));
}

TEST_F(FindDialogTest, ReplaceButtonsNeedAFindTextAndTheirScope)
{
    editor.selectionShown = TRUE;
    Open(FALSE, "", TRUE, TRUE);
    // Sent by hand so that the test doesn't depend on the desktop really activating the window. On
    // activation the dialog brings its selection button in line with the editor's answer.
    dialog->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(Enabled(IDOK));
    EXPECT_FALSE(Enabled(IDC_KRXFIND_REPLACE));
    EXPECT_FALSE(Enabled(IDC_KRXFIND_REPLACE_ALL));

    Type(IDC_KRXFIND_FIND_TEXT, "x");
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_TRUE(Enabled(IDC_KRXFIND_REPLACE));
    EXPECT_TRUE(Enabled(IDC_KRXFIND_REPLACE_ALL));

    // Within the selection only Replace All makes sense.
    ASSERT_TRUE(Enabled(IDC_KRXFIND_RADIO_FIRST));
    // In this dialog the first button means "in the selection".
    ChooseRadio(IDC_KRXFIND_RADIO_FIRST);
    EXPECT_FALSE(Enabled(IDOK));
    EXPECT_FALSE(Enabled(IDC_KRXFIND_REPLACE));
    EXPECT_TRUE(Enabled(IDC_KRXFIND_REPLACE_ALL));
    Click(IDC_KRXFIND_REPLACE_ALL);
    ASSERT_EQ(1u, editor.reports.size());
    EXPECT_EQ(KRXEditFindReplaceDlg::ActionReplaceAll, editor.reports[0].action);
    EXPECT_TRUE(editor.reports[0].inSelection);
    // The same button means Up in the Find dialog. Here it must leave the direction alone, which
    // Open set to down.
    EXPECT_TRUE(editor.reports[0].down);

    ChooseRadio(IDC_KRXFIND_RADIO_SECOND);
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_TRUE(Enabled(IDC_KRXFIND_REPLACE));
}

TEST_F(FindDialogTest, ReplaceWithoutASelectionOffersTheWholeFileOnly)
{
    editor.selectionShown = FALSE;
    // The last argument says that a selection is available, but the editor denies it. The button
    // ends up disabled, so the editor's answer wins over the flag.
    Open(FALSE, "x", TRUE, TRUE);
    dialog->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(Enabled(IDC_KRXFIND_RADIO_FIRST));
    EXPECT_TRUE(Checked(IDC_KRXFIND_RADIO_SECOND));
    EXPECT_FALSE(Checked(IDC_KRXFIND_RADIO_FIRST));
    EXPECT_TRUE(Enabled(IDC_KRXFIND_REPLACE));
    EXPECT_FALSE(dialog->IsInSelection());
}

TEST_F(FindDialogTest, ChoosingAHistoryEntryMakesItTheFindText)
{
    // Filled before Open, so that the combo box has the entries from the start.
    findHistory.AddTail("alpha");
    findHistory.AddTail("beta");
    Open(TRUE, "");
    // The empty text of the opening went to the top.
    EXPECT_EQ((std::vector<std::string>{"", "alpha", "beta"}), Entries(findHistory));
    EXPECT_FALSE(Enabled(IDOK));

    ::SendMessageA(Item(IDC_KRXFIND_FIND_TEXT), CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL doesn't notify the parent, so the dialog learns of the choice only from this.
    // Index 2 is "beta", since the empty text at index 0 pushed "alpha" to 1.
    Notify(IDC_KRXFIND_FIND_TEXT, CBN_SELCHANGE);
    EXPECT_STREQ("beta", dialog->GetFindText());
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_TRUE(Enabled(IDC_KRXFIND_MARK_ALL));
}

TEST_F(FindDialogTest, HistoriesKeepSixteenDistinctTextsNewestFirst)
{
    // Opening already records "t0". With the sixteen texts of the loop that makes seventeen, one
    // more than the history keeps.
    Open(FALSE, "t0");
    for (int i = 1; i <= 16; ++i) {
        Type(IDC_KRXFIND_FIND_TEXT, ("t" + std::to_string(i)).c_str());
        Type(IDC_KRXFIND_REPLACE_TEXT, ("r" + std::to_string(i)).c_str());
        // Replace All records both texts and leaves the dialog open, so each round adds one entry
        // to each history.
        Click(IDC_KRXFIND_REPLACE_ALL);
    }
    std::vector<std::string> expected;
    for (int i = 16; i >= 1; --i)
        expected.push_back("t" + std::to_string(i));
    EXPECT_EQ(expected, Entries(findHistory)) << "t0 is the seventeenth and oldest";
    EXPECT_EQ(16u, Entries(replaceHistory).size());
    EXPECT_EQ("r16", Entries(replaceHistory).front());

    // Searching for an older text again moves it to the top.
    Type(IDC_KRXFIND_FIND_TEXT, "t5");
    // "t5" stood at index 11, behind "t16" to "t6". It moves to the front instead of being added
    // again, so the count stays at 16 and "t16" slides to index 1.
    Click(IDOK);
    std::vector<std::string> entries = Entries(findHistory);
    // Stops the test here if the size is wrong, because the next lines index into the vector.
    ASSERT_EQ(16u, entries.size());
    EXPECT_EQ("t5", entries[0]);
    EXPECT_EQ("t16", entries[1]);
    EXPECT_EQ(1, std::count(entries.begin(), entries.end(), "t5"));
    // The combo box lists the history in the same order.
    EXPECT_EQ(16, ::SendMessageA(Item(IDC_KRXFIND_FIND_TEXT), CB_GETCOUNT, 0, 0));
    EXPECT_EQ("t5", TextOf(IDC_KRXFIND_FIND_TEXT));
}

TEST_F(FindDialogTest, TheReplacementTextSurvivesAPress)
{
    Open(FALSE, "old");
    Type(IDC_KRXFIND_REPLACE_TEXT, "new");
    Click(IDC_KRXFIND_REPLACE);
    // Each press records the texts in the histories. The second report shows that this didn't lose
    // the replacement text.
    Click(IDC_KRXFIND_REPLACE);
    ASSERT_EQ(2u, editor.reports.size());
    for (const Report& report : editor.reports) {
        EXPECT_EQ(KRXEditFindReplaceDlg::ActionReplace, report.action);
        EXPECT_EQ("old", report.find);
        EXPECT_EQ("new", report.replace);
    }
    EXPECT_EQ("new", TextOf(IDC_KRXFIND_REPLACE_TEXT));
    EXPECT_TRUE(::IsWindow(dialog->GetSafeHwnd())) << "Replace leaves the dialog open";
}

TEST_F(FindDialogTest, RegularExpressionsGoDownAndNeverMatchWholeWords)
{
    Open(TRUE, "a+");
    // Up and whole word are set first because these are the two settings that regular expressions
    // must override.
    ChooseRadio(IDC_KRXFIND_RADIO_FIRST);
    SetCheck(IDC_KRXFIND_WHOLE_WORD, true);
    EXPECT_FALSE(dialog->IsDown());

    SetCheck(IDC_KRXFIND_REGEXP, true);
    EXPECT_TRUE(Checked(IDC_KRXFIND_RADIO_SECOND));
    EXPECT_FALSE(Enabled(IDC_KRXFIND_RADIO_FIRST));
    EXPECT_FALSE(Checked(IDC_KRXFIND_WHOLE_WORD));
    EXPECT_FALSE(Enabled(IDC_KRXFIND_WHOLE_WORD));
    // The controls alone don't prove it: the editor reads the dialog's values, so the report is
    // checked as well.
    Click(IDOK);
    ASSERT_EQ(1u, editor.reports.size());
    EXPECT_TRUE(editor.reports[0].down);
    EXPECT_FALSE(editor.reports[0].wholeWord);
    EXPECT_TRUE(editor.reports[0].regExp);

    // Switching back enables the controls again but doesn't bring back the earlier Up.
    SetCheck(IDC_KRXFIND_REGEXP, false);
    EXPECT_TRUE(Enabled(IDC_KRXFIND_RADIO_FIRST));
    EXPECT_TRUE(Enabled(IDC_KRXFIND_WHOLE_WORD));
    EXPECT_TRUE(Checked(IDC_KRXFIND_RADIO_SECOND)) << "the direction stays Down";
}

TEST_F(FindDialogTest, TheRegularExpressionBoxIsHiddenWithoutTheEngine)
{
    Open(TRUE, "x", FALSE);
    EXPECT_FALSE(::IsWindowVisible(Item(IDC_KRXFIND_REGEXP)));
    // Must come before the next Open, which overwrites the pointer; TearDown would then reach only
    // the second dialog.
    dialog->DestroyWindow();
    Open(TRUE, "x", TRUE);
    EXPECT_TRUE(::IsWindowVisible(Item(IDC_KRXFIND_REGEXP)));
}

TEST_F(FindDialogTest, MarkAllClosesTheDialogOnlyWhenItSucceeded)
{
    Open(TRUE, "x");
    // The dialog decides by what OnFindReplace returns. The refused press is still reported, so
    // the successful one is the second report, at index 1.
    editor.answer = FALSE;
    Click(IDC_KRXFIND_MARK_ALL);
    EXPECT_TRUE(::IsWindowVisible(dialog->GetSafeHwnd()));
    editor.answer = TRUE;
    Click(IDC_KRXFIND_MARK_ALL);
    EXPECT_FALSE(::IsWindowVisible(dialog->GetSafeHwnd()));
    ASSERT_EQ(2u, editor.reports.size());
    EXPECT_EQ(KRXEditFindReplaceDlg::ActionMarkAll, editor.reports[1].action);
}

TEST_F(FindDialogTest, CancellingAModelessDialogTellsTheEditorAndDestroysIt)
{
    // The handle is kept because the object deletes itself during the click and can't be asked for
    // it afterwards.
    HWND hWnd = Open(TRUE, "x")->GetSafeHwnd();
    Click(IDCANCEL);
    ASSERT_EQ(1u, editor.reports.size());
    EXPECT_EQ(KRXEditFindReplaceDlg::ActionClose, editor.reports[0].action);
    EXPECT_FALSE(::IsWindow(hWnd));
    // The object is gone; TearDown must not read a handle through the old pointer.
    dialog = nullptr;
}


TEST_F(FindDialogTest, AModalFindDialogClosesAfterASuccessfulFindNextOnly)
{
    KRXEditFindReplaceDlg modal;
    PrepareModalFind(modal, "x");
    bool stillOpenAfterFailure = false;
    // DoModal doesn't return until the dialog has ended, so the script is prepared beforehand and
    // works the dialog while the call is running.
    ModalScript script([&] {
        editor.answer = FALSE;
        Click(IDOK);
        // Asks whether the modal loop is to go on, not whether the window exists: a dialog that
        // has been told to end keeps its window until the loop is left.
        stillOpenAfterFailure = modal.ContinueModal() != FALSE;
        editor.answer = TRUE;
        Click(IDOK);
    });
    EXPECT_EQ(IDOK, modal.DoModal());
    dialog = nullptr;
    // Without this the test could pass over a script that was never run.
    EXPECT_TRUE(script.ran);
    EXPECT_TRUE(stillOpenAfterFailure);
    EXPECT_EQ(2u, editor.reports.size());
}

TEST_F(FindDialogTest, AfterAFailedSearchTheFindTextIsSelectedWhenTheDialogIsActiveAgain)
{
    KRXEditFindReplaceDlg modal;
    PrepareModalFind(modal, "old text");
    editor.answer = FALSE;
    DWORD selection = 0;
    std::string typed;
    ModalScript script([&] {
        // Find Next finds nothing; the editor's message box comes and goes,
        // and the dialog is active again.
        Click(IDOK);
        modal.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
        // The result packs the start of the selection in the low word and its end in the high
        // word. "old text" has eight characters, so a full selection reads 0 and 8.
        selection = (DWORD)::SendMessageA(Item(IDC_KRXFIND_FIND_TEXT), CB_GETEDITSEL, 0, 0);
        // What the user types next replaces the old text.
        HWND hEdit = ::GetWindow(Item(IDC_KRXFIND_FIND_TEXT), GW_CHILD);
        // The characters go to the edit control inside the combo box. The "n" replaces the
        // selection and the others follow it; without a selection, parts of "old text" would
        // remain.
        for (char ch : std::string("new"))
            ::SendMessageA(hEdit, WM_CHAR, (WPARAM)ch, 1);
        typed = TextOf(IDC_KRXFIND_FIND_TEXT);
        Click(IDCANCEL);
    });
    modal.DoModal();
    dialog = nullptr;
    ASSERT_TRUE(script.ran);
    // The only report is the failed Find Next. Cancelling a modal dialog sends no ActionClose,
    // unlike cancelling a modeless one.
    ASSERT_EQ(1u, editor.reports.size());
    EXPECT_EQ(0, LOWORD(selection));
    EXPECT_EQ(8, HIWORD(selection));
    EXPECT_EQ("new", typed);
}

} // namespace
