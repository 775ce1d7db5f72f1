// Find and replace through the controller's commands and the dialogs'
// controls, on real editor windows: the selection, the text, the marks,
// the messages the user sees and the process-wide find/replace state.
#include "edit_window.h"
#include "repaint_counter.h"
#include "modal_script.h"

#include <KRXEditDialogIds.h>
#include <KRXEditFindReplaceDlg.h>
#include <KRXEditFindReplaceState.h>
#include <KRXEditItemData.h>
#include <classlib_testkit.h>
#include <test_files.h>
#include <editor_resource.h>

#include <objbase.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using dialog_test::ModalScript;
using edit_test::EditWnd;
using edit_test::RepaintCounter;
using edit_test::TakeLineChangeCommands;
using krx::test::MessageBoxScript;

class FindTest : public edit_test::FindReplaceWindowTest
{
protected:
    void SetUp() override
    {
        EditWindowTest::SetUp();
        state = KRXEditGetFindReplaceState();
        ASSERT_TRUE(state->m_bRegExpAvailable);
        state->m_strFind.Empty();
        state->m_strReplace.Empty();
        state->m_findHistory.RemoveAll();
        state->m_replaceHistory.RemoveAll();
        state->m_bMatchCase = FALSE;
        state->m_bDown = TRUE;
        state->m_bWholeWord = FALSE;
        state->m_bInSelection = FALSE;
        state->m_bRegExp = FALSE;
        state->m_bFindOnly = TRUE;
    }

    EditWnd& OpenWith(const std::string& text)
    {
        SetText(text);
        EditWnd& window = Open(400, 200);
        GiveFocus(window);
        return window;
    }
    KRXEditController* Ctl(EditWnd& window) { return window.GetController(); }
    void PlaceCaret(EditWnd& window, int line, int column)
    {
        Ctl(window)->SetCaretPosition(line, column, FALSE);
    }
    KRXEditLineColPair Selection(EditWnd& window)
    {
        KRXEditLineColPair range(-1, -1, -1, -1);
        Ctl(window)->GetSelectionRange(&range, FALSE);
        return range;
    }
    // The open dialog's window, from inside its modal loop.
    HWND DialogWindow() { return state->m_pDialog != nullptr ? state->m_pDialog->GetSafeHwnd() : nullptr; }
    void TypeIn(HWND hDialog, int nID, const char* pszText)
    {
        HWND hControl = ::GetDlgItem(hDialog, nID);
        ::SetWindowTextA(hControl, pszText);
        ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, CBN_EDITCHANGE), (LPARAM)hControl);
    }
    void Check(HWND hDialog, int nID, bool bChecked)
    {
        ::SendMessageA(::GetDlgItem(hDialog, nID), BM_SETCHECK, bChecked ? BST_CHECKED : BST_UNCHECKED, 0);
        dialog_test::ClickIn(hDialog, nID);
    }
    // A replace-all over the whole text with the options set on the state.
    BOOL ReplaceAll(EditWnd& window, const char* pszFind, const char* pszReplace)
    {
        state->m_strFind = pszFind;
        state->m_strReplace = pszReplace;
        state->m_bFindOnly = FALSE;
        return Ctl(window)->ReplaceAll(state);
    }

    _KRX_FIND_REPLACE_STATE* state = nullptr;
};

bool Same(const KRXEditLineColPair& range, int l1, int c1, int l2, int c2)
{
    return range.start == KRXEditLineCol(l1, c1) && range.end == KRXEditLineCol(l2, c2);
}

TEST_F(FindTest, F3WithoutAFindTextSearchesTheWordAtTheCaretDownward)
{
    EditWnd& window = OpenWith("alpha beta\nbeta gamma");
    PlaceCaret(window, 0, 8);
    PressKey(window, VK_F3);
    EXPECT_STREQ("beta", state->m_strFind);
    EXPECT_TRUE(Same(Selection(window), 1, 0, 1, 4));
    EXPECT_EQ(KRXEditLineCol(1, 4), Caret(window));
}

TEST_F(FindTest, CtrlF3TakesTheSelectedTextAndShiftSearchesUp)
{
    EditWnd& window = OpenWith("ab ab ab ab");
    state->m_strFind = "zzz";
    Ctl(window)->SelectRange(0, 3, 0, 5, 1);
    // Down starts after the selection.
    PressKey(window, VK_F3, {VK_CONTROL});
    EXPECT_STREQ("ab", state->m_strFind);
    EXPECT_TRUE(Same(Selection(window), 0, 6, 0, 8));
    // Up starts before it.
    PressKey(window, VK_F3, {VK_SHIFT});
    EXPECT_FALSE(state->m_bDown);
    EXPECT_TRUE(Same(Selection(window), 0, 3, 0, 5));
}

TEST_F(FindTest, FindingTheSameMatchAgainReportsTheEndAndKeepsIt)
{
    EditWnd& window = OpenWith("one needle here");
    state->m_strFind = "needle";
    PressKey(window, VK_F3);
    ASSERT_TRUE(Same(Selection(window), 0, 4, 0, 10));
    MessageBoxScript boxes({IDOK});
    state->m_bFindOnly = TRUE;
    EXPECT_FALSE(Ctl(window)->FindNext(state));
    ASSERT_EQ(1u, boxes.Shown().size());
    EXPECT_EQ("Finished searching for 'needle'.", boxes.Shown()[0].text);
    EXPECT_TRUE(boxes.Shown()[0].type & MB_ICONEXCLAMATION);
    EXPECT_TRUE(Same(Selection(window), 0, 4, 0, 10));
}

TEST_F(FindTest, NothingFoundIsReportedByTheDialogThatAsked)
{
    EditWnd& window = OpenWith("some text\nmore text");
    MessageBoxScript boxes({IDOK, IDOK});
    ModalScript findScript([&] {
        HWND hDialog = DialogWindow();
        ASSERT_NE(nullptr, hDialog);
        TypeIn(hDialog, IDC_KRXFIND_FIND_TEXT, "xyz");
        dialog_test::ClickIn(hDialog, IDOK);
        // A failed search leaves the dialog open.
        EXPECT_TRUE(state->m_pDialog->ContinueModal());
        dialog_test::ClickIn(hDialog, IDCANCEL);
    });
    Command(window, ID_EDIT_FIND);
    EXPECT_TRUE(findScript.ran);
    EXPECT_EQ(nullptr, state->m_pDialog);
    EXPECT_EQ(nullptr, state->m_pDialogOwner);
    ModalScript replaceScript([&] {
        HWND hDialog = DialogWindow();
        ASSERT_NE(nullptr, hDialog);
        TypeIn(hDialog, IDC_KRXFIND_FIND_TEXT, "xyz");
        dialog_test::ClickIn(hDialog, IDOK);
        dialog_test::ClickIn(hDialog, IDCANCEL);
    });
    Command(window, ID_EDIT_REPLACE);
    EXPECT_TRUE(replaceScript.ran);
    ASSERT_EQ(2u, boxes.Shown().size());
    EXPECT_EQ("Cannot find the string 'xyz'.", boxes.Shown()[0].text);
    EXPECT_EQ("Finished searching for 'xyz'.", boxes.Shown()[1].text);
    EXPECT_EQ("xyz", std::string(state->m_findHistory.GetHead()));
}

TEST_F(FindTest, ASuccessfulFindNextClosesTheModalFindDialogWithTheMatchSelected)
{
    EditWnd& window = OpenWith("first\nsecond word\nthird");
    PlaceCaret(window, 0, 0);
    ModalScript script([&] {
        HWND hDialog = DialogWindow();
        ASSERT_NE(nullptr, hDialog);
        TypeIn(hDialog, IDC_KRXFIND_FIND_TEXT, "word");
        dialog_test::ClickIn(hDialog, IDOK);
    });
    Command(window, ID_EDIT_FIND);
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(nullptr, state->m_pDialog);
    EXPECT_TRUE(Same(Selection(window), 1, 7, 1, 11));
    EXPECT_EQ(window.GetSafeHwnd(), ::GetFocus());
}

// Searching again after the dialog's Find Next, with F3 or Shift+F3, goes
// on from the match it found to the next one that way. An Escape pressed
// after the dialog has closed clears the selection, and searching then
// starts at the caret, at the match's end: upward, the match that ends
// there is found again.
TEST_F(FindTest, SearchingAgainAfterTheDialogGoesOnFromItsMatch)
{
    struct Case
    {
        bool dialogDown;
        bool escape;
        bool againDown;
        int dialogLine;
        int againLine;
    };
    const Case cases[] = {
        {false, false, false, 4, 3}, {false, true, false, 4, 4}, {false, false, true, 4, 5},
        {false, true, true, 4, 5},   {true, false, true, 5, 6},  {true, true, true, 5, 6},
        {true, false, false, 5, 4},  {true, true, false, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dialog " << (c.dialogDown ? "down" : "up") << (c.escape ? ", Escape" : "")
                                        << ", again " << (c.againDown ? "F3" : "Shift+F3"));
        EditWnd& window = OpenWith("line 1 Needle here\nline 2 Needle here\nline 3 Needle here\nline 4 Needle here\n"
                                   "line 5 Needle here\nline 6 Needle here\nline 7 Needle here");
        PlaceCaret(window, 4, 18);
        ModalScript script([&] {
            HWND hDialog = DialogWindow();
            ASSERT_NE(nullptr, hDialog);
            TypeIn(hDialog, IDC_KRXFIND_FIND_TEXT, "Needle");
            Check(hDialog, IDC_KRXFIND_RADIO_FIRST, !c.dialogDown);
            Check(hDialog, IDC_KRXFIND_RADIO_SECOND, c.dialogDown);
            dialog_test::ClickIn(hDialog, IDOK);
        });
        PressKey(window, 'F', {VK_CONTROL});
        ASSERT_TRUE(script.ran);
        ASSERT_EQ(nullptr, state->m_pDialog);
        ASSERT_TRUE(Same(Selection(window), c.dialogLine, 7, c.dialogLine, 13));
        if (c.escape)
            PressKey(window, VK_ESCAPE);
        if (c.againDown)
            PressKey(window, VK_F3);
        else
            PressKey(window, VK_F3, {VK_SHIFT});
        EXPECT_TRUE(Same(Selection(window), c.againLine, 7, c.againLine, 13));
        EXPECT_EQ(KRXEditLineCol(c.againLine, 13), Caret(window));
        window.DestroyWindow();
        windows.clear();
    }
}

TEST_F(FindTest, F3AndShiftF3TakeTurnsOverTheMatchesAroundTheCaret)
{
    EditWnd& window = OpenWith("a Needle\nb Needle\nc Needle\nd Needle");
    state->m_strFind = "Needle";
    PlaceCaret(window, 1, 8);
    PressKey(window, VK_F3);
    EXPECT_TRUE(Same(Selection(window), 2, 2, 2, 8));
    PressKey(window, VK_F3, {VK_SHIFT});
    EXPECT_TRUE(Same(Selection(window), 1, 2, 1, 8));
    PressKey(window, VK_F3, {VK_SHIFT});
    EXPECT_TRUE(Same(Selection(window), 0, 2, 0, 8));
    PressKey(window, VK_F3);
    EXPECT_TRUE(Same(Selection(window), 1, 2, 1, 8));
}

TEST_F(FindTest, TheDialogOpensOnTheWordAtTheCaretOrTheNewestSearch)
{
    EditWnd& window = OpenWith("   \nword");
    std::string seeded;
    ModalScript script([&] {
        char text[64] = "";
        ::GetDlgItemTextA(DialogWindow(), IDC_KRXFIND_FIND_TEXT, text, sizeof text);
        seeded = text;
        dialog_test::ClickIn(DialogWindow(), IDCANCEL);
    });
    state->m_findHistory.AddHead("older");
    PlaceCaret(window, 0, 1);
    Command(window, ID_EDIT_FIND);
    EXPECT_TRUE(script.ran);
    EXPECT_EQ("older", seeded);

    // An empty text opens no dialog.
    SetText("");
    MessageBoxScript none;
    Command(window, ID_EDIT_FIND);
    EXPECT_EQ(nullptr, state->m_pDialog);
}

TEST_F(FindTest, MarkAllMarksEachLineOnceAndIncludesTheSelectedMatch)
{
    EditWnd& window = OpenWith("x x x\nnone\nx\nxx");
    Ctl(window)->SelectRange(2, 0, 2, 1, 1);
    state->m_strFind = "x";
    ::ValidateRect(window.m_hWnd, nullptr);
    EXPECT_TRUE(Ctl(window)->MarkAll(state));
    // The marks are shown: the gutter beside the last marked line waits to
    // be painted.
    const int gutterWidth = Ctl(window)->GetGutterWidth();
    ASSERT_GT(gutterWidth, 0);
    HRGN pending = ::CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(window.m_hWnd, pending, FALSE);
    const int lineHeight = model.GetFontInfo()->GetLineHeight();
    EXPECT_TRUE(::PtInRegion(pending, gutterWidth / 2, 3 * lineHeight + lineHeight / 2));
    ::DeleteObject(pending);
    EXPECT_EQ(3, model.CountLinesWithBit(17));
    EXPECT_TRUE(model.TestLineBit(0, 17));
    EXPECT_FALSE(model.TestLineBit(1, 17));
    EXPECT_TRUE(model.TestLineBit(2, 17));
    EXPECT_EQ(KRXEditLineCol(2, 0), Caret(window)) << "the first marked line is the selected one";

    state->m_strFind = "absent";
    MessageBoxScript boxes({IDOK});
    EXPECT_FALSE(Ctl(window)->MarkAll(state));
    ASSERT_EQ(1u, boxes.Shown().size());
    EXPECT_EQ("Cannot find the string 'absent'.", boxes.Shown()[0].text);
}

TEST_F(FindTest, ReplaceFindsFirstThenReplacesAndSelectsTheNext)
{
    EditWnd& window = OpenWith("cat dog cat\ncat");
    PlaceCaret(window, 0, 0);
    KRXEditLineColPair afterFirst, afterSecond;
    ModalScript script([&] {
        HWND hDialog = DialogWindow();
        ASSERT_NE(nullptr, hDialog);
        TypeIn(hDialog, IDC_KRXFIND_FIND_TEXT, "cat");
        TypeIn(hDialog, IDC_KRXFIND_REPLACE_TEXT, "lion");
        dialog_test::ClickIn(hDialog, IDC_KRXFIND_REPLACE);
        afterFirst = Selection(window);
        dialog_test::ClickIn(hDialog, IDC_KRXFIND_REPLACE);
        afterSecond = Selection(window);
        dialog_test::ClickIn(hDialog, IDCANCEL);
    });
    Command(window, ID_EDIT_REPLACE);
    EXPECT_TRUE(script.ran);
    EXPECT_TRUE(Same(afterFirst, 0, 0, 0, 3));
    EXPECT_EQ("lion dog cat\r\ncat", Text());
    EXPECT_TRUE(Same(afterSecond, 0, 9, 0, 12));
    EXPECT_EQ("lion", std::string(state->m_replaceHistory.GetHead()));
}

// A host's Replace with the search going up, beside an open dialog (so that
// each press searches on), after a Find Next has selected the first match:
// each press replaces exactly the match selected and selects the next one
// that way; a regular expression, always searched downward, replaces its
// match at the very start of the text too.
TEST_F(FindTest, ReplaceUpwardReplacesTheSelectedMatchAndSelectsTheOneBefore)
{
    // A press: the text after it, and the match it selects as offsets, or
    // -1 after the press that finds no more.
    struct Press
    {
        const char* text;
        int start;
        int end;
    };
    struct Case
    {
        const char* name;
        const char* text;
        const char* find;
        const char* replace;
        BOOL bMatchCase;
        BOOL bRegExp;
        // The match the first Find Next selects, from the caret at the end
        // of the text (at its start for a regular expression).
        int start;
        int end;
        std::vector<Press> presses;
    };
    const Case cases[] = {
        {"plain", "ab ab ab", "ab", "XY", TRUE, FALSE, 6, 8,
         {{"ab ab XY", 3, 5}, {"ab XY XY", 0, 2}, {"XY XY XY", -1, -1}}},
        {"case-blind", "Ab aB AB", "ab", "XY", FALSE, FALSE, 6, 8,
         {{"Ab aB XY", 3, 5}, {"Ab XY XY", 0, 2}, {"XY XY XY", -1, -1}}},
        // Searched from where the replacement begins, not from its end.
        {"a replacement that holds the match", "ab ab", "ab", "[ab]", TRUE, FALSE, 3, 5, {{"ab [ab]", 0, 2}}},
        {"over a line break", "ab\r\nab\r\nab", "b\r\na", "-", TRUE, FALSE, 5, 9,
         {{"ab\r\na-b", 1, 5}, {"a--b", -1, -1}}},
        {"a regular expression, a match at the start", "ab ab ab", "a.", "XY", TRUE, TRUE, 0, 2,
         {{"XY ab ab", 3, 5}, {"XY XY ab", 6, 8}, {"XY XY XY", -1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBytes(c.text);
        EditWnd& window = Open(400, 200);
        GiveFocus(window);
        KRXEditController* controller = Ctl(window);
        controller->SetShowSelectionWithoutFocus(TRUE);
        auto selected = [&] {
            KRXEditLineColPair range;
            if (!controller->GetSelectionRange(&range, TRUE))
                return std::make_pair(-1, -1);
            return std::make_pair(model.PositionToOffset(range.start.line, range.start.column),
                                  model.PositionToOffset(range.end.line, range.end.column));
        };
        state->m_strFind = c.find;
        state->m_strReplace = c.replace;
        state->m_bMatchCase = c.bMatchCase;
        state->m_bRegExp = c.bRegExp;
        state->m_bDown = FALSE;
        state->m_bFindOnly = FALSE;
        const KRXEditLineCol end = model.GetEndPosition();
        PlaceCaret(window, c.bRegExp ? 0 : end.line, c.bRegExp ? 0 : end.column);
        ASSERT_TRUE(controller->FindNext(state));
        ASSERT_EQ(std::make_pair(c.start, c.end), selected());
        KRXEditFindReplaceDlg* dialog = new KRXEditFindReplaceDlg;
        dialog->m_bFindOnly = TRUE;
        dialog->m_pNotify = controller;
        ASSERT_TRUE(dialog->Create(IDD_KRXEDIT_FIND, &window));
        state->m_pDialog = dialog;
        state->m_pDialogOwner = &window;
        for (size_t press = 0; press < c.presses.size(); ++press) {
            SCOPED_TRACE(testing::Message() << "press " << press + 1);
            const Press& p = c.presses[press];
            MessageBoxScript boxes(p.start < 0 ? std::vector<int>{IDOK} : std::vector<int>{});
            EXPECT_TRUE(controller->Replace(state));
            EXPECT_EQ(std::string(p.text), Text());
            EXPECT_EQ(std::make_pair(p.start, p.end), selected());
            if (p.start < 0) {
                ASSERT_EQ(1u, boxes.Shown().size());
                EXPECT_EQ(std::string("Finished searching for '") + c.find + "'.", boxes.Shown()[0].text);
            }
        }
        window.DestroyWindow();
        windows.clear();
        EXPECT_EQ(nullptr, state->m_pDialog);
    }
}

TEST_F(FindTest, ReplaceAllOfThreeLettersByTwoEachMakesThreeReplacements)
{
    EditWnd& window = OpenWith("aaa");
    PlaceCaret(window, 0, 0);
    MessageBoxScript boxes({IDOK});
    EXPECT_TRUE(ReplaceAll(window, "a", "aa"));
    EXPECT_EQ("aaaaaa", Text());
    ASSERT_EQ(1u, boxes.Shown().size());
    EXPECT_EQ("The document has been searched and 3 replacements were made.", boxes.Shown()[0].text);
    EXPECT_FALSE(Ctl(window)->CanReplaceInSelection());
    // One undo step takes all of it back.
    model.Undo();
    EXPECT_EQ("aaa", Text());
}

// A replacement that holds the find text is never searched again, whichever
// way the search goes: from the end of the text, down (going round) or up,
// every match of the text as it stood is replaced once.
TEST_F(FindTest, ReplaceAllEitherWayReplacesEachMatchOnceThoughTheReplacementHoldsIt)
{
    for (const BOOL bDown : {TRUE, FALSE}) {
        SCOPED_TRACE(bDown ? "down" : "up");
        EditWnd& window = OpenWith("a a a");
        PlaceCaret(window, 0, 5);
        state->m_bDown = bDown;
        MessageBoxScript boxes({IDOK});
        EXPECT_TRUE(ReplaceAll(window, "a", "ba"));
        EXPECT_EQ("ba ba ba", Text());
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_EQ("The document has been searched and 3 replacements were made.", boxes.Shown()[0].text);
        model.Undo();
        EXPECT_EQ("a a a", Text());
        window.DestroyWindow();
    }
}

// Upward, Replace All goes the same round from every caret: up to the top,
// then from the end of the text back up to the caret, whether or not
// anything lies above the caret; the caret ends after the replacement made
// last, the first below where it stood. A regular expression, only ever
// searched forward, goes the round downward; within a selection the round
// goes from its end up to its start.
TEST_F(FindTest, ReplaceAllUpwardGoesTheWholeRoundFromAnyCaret)
{
    struct Case
    {
        KRXEditLineCol caret;
        BOOL regExp;
        KRXEditLineCol caretAfter;
    };
    const Case cases[] = {
        {KRXEditLineCol(0, 0), FALSE, KRXEditLineCol(0, 2)},
        {KRXEditLineCol(0, 3), FALSE, KRXEditLineCol(0, 6)},
        {KRXEditLineCol(1, 0), FALSE, KRXEditLineCol(1, 2)},
        {KRXEditLineCol(1, 2), FALSE, KRXEditLineCol(1, 6)},
        {KRXEditLineCol(1, 5), FALSE, KRXEditLineCol(0, 2)},
        {KRXEditLineCol(1, 0), TRUE, KRXEditLineCol(0, 6)},
    };
    EditWnd& window = OpenWith("");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "caret " << c.caret.line << ", " << c.caret.column
                                        << (c.regExp ? ", regular expression" : ""));
        SetText("a1 a2\na3 a4");
        PlaceCaret(window, c.caret.line, c.caret.column);
        state->m_bDown = FALSE;
        state->m_bRegExp = c.regExp;
        MessageBoxScript boxes({IDOK});
        EXPECT_TRUE(ReplaceAll(window, "a", "bb"));
        EXPECT_EQ("bb1 bb2\r\nbb3 bb4", Text());
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_EQ("The document has been searched and 4 replacements were made.", boxes.Shown()[0].text);
        EXPECT_EQ(c.caretAfter, Caret(window));
        ASSERT_TRUE(model.Undo());
        EXPECT_EQ("a1 a2\r\na3 a4", Text());
    }
    SetText("a1 a2\na3 a4");
    Ctl(window)->SelectRange(0, 1, 1, 2, 1);
    state->m_bDown = FALSE;
    state->m_bRegExp = FALSE;
    state->m_bInSelection = TRUE;
    MessageBoxScript boxes({IDOK});
    EXPECT_TRUE(ReplaceAll(window, "a", "bb"));
    EXPECT_EQ("a1 bb2\r\nbb3 a4", Text());
    ASSERT_EQ(1u, boxes.Shown().size());
    EXPECT_EQ("The selection has been searched and 2 replacements were made.", boxes.Shown()[0].text);
}

// In a text of CR line ends (a file with CRs and no LF) a CR is its line
// break: Replace All of it joins or splits lines, each match once, and one
// undo takes it all back.
TEST_F(FindTest, ReplaceAllOfTheLineBreakOfATextOfCrLineEnds)
{
    const std::string original = "a\rb\rc\r";
    krx::test::WriteFile("cr-lines.txt", original);
    EditWnd& window = OpenWith("");
    state->m_bMatchCase = TRUE;
    struct Case
    {
        const char* replace;
        std::string text;
        int lines;
    } cases[] = {
        {"\r\r", "a\r\rb\r\rc\r\r", 7},
        {", ", "a, b, c, ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(model.Open("cr-lines.txt"));
        PlaceCaret(window, 0, 0);
        MessageBoxScript boxes({IDOK});
        EXPECT_TRUE(ReplaceAll(window, "\r", c.replace));
        EXPECT_EQ(c.text, Text());
        EXPECT_EQ(c.lines, model.GetLineCount());
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_EQ("The document has been searched and 3 replacements were made.", boxes.Shown()[0].text);
        ASSERT_TRUE(model.Undo());
        EXPECT_EQ(original, Text());
        EXPECT_EQ(4, model.GetLineCount());
    }
}

// Many matches, over a text larger than a block of the buffer so that
// matches lie on both sides of block edges: every one replaced once, the
// replacement not searched again even where it holds the find text, and one
// undo step back to the text as it was.
TEST_F(FindTest, ReplaceAllOfManyMatchesReplacesEachOnceAndUndoesInOneStep)
{
    struct Case
    {
        const char* find;
        const char* replace;
        BOOL matchCase;
    };
    const Case cases[] = {
        {"key", "a_key_b", TRUE},
        {"key", "", TRUE},
        {"KEY", "kEy", FALSE},
    };
    std::string text;
    // Lines of about 40 bytes: more than 49,152 bytes, the most a block
    // of the buffer is filled with when a text is laid out.
    // The matches lie on every tenth line: undoing each costs a repaint.
    for (int i = 0; i < 1300; ++i)
        text += (i % 10 == 0 ? "int Key" + std::to_string(i) + " = key + 1;" : "int value" + std::to_string(i) + " = 1;") +
                " // padding to forty bytes\n";
    EditWnd& window = OpenWith("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replace);
        SetText(text);
        const std::string original = Text();
        PlaceCaret(window, 0, 0);
        state->m_bMatchCase = c.matchCase;
        // The expected text: each match replaced, from the left, by a plain
        // scan of the original.
        const std::string find = c.find;
        auto same = [&](size_t at) {
            for (size_t k = 0; k < find.size(); ++k) {
                const char a = original[at + k];
                if (c.matchCase ? a != find[k] : ::tolower((unsigned char)a) != ::tolower((unsigned char)find[k]))
                    return false;
            }
            return true;
        };
        std::string expected;
        int count = 0;
        for (size_t at = 0; at < original.size();) {
            if (at + find.size() <= original.size() && same(at)) {
                expected += c.replace;
                at += find.size();
                ++count;
            } else {
                expected += original[at++];
            }
        }
        MessageBoxScript boxes({IDOK});
        EXPECT_TRUE(ReplaceAll(window, c.find, c.replace));
        // Compared whole, not printed: the texts are long.
        EXPECT_TRUE(expected == Text());
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_EQ("The document has been searched and " + std::to_string(count) + " replacements were made.",
                  boxes.Shown()[0].text);
        ASSERT_TRUE(model.Undo());
        EXPECT_TRUE(original == Text());
    }
}

// The view after a Replace All over more lines than the window shows, then
// after its undo and its redo: where the caret is, what is selected, the
// first line shown, and where the system caret stands.
// The system caret's point as a pair, which the checks can compare and print.
std::pair<int, int> XY(POINT p)
{
    return {p.x, p.y};
}

struct ViewState
{
    KRXEditLineCol caret;
    bool selection;
    int firstLine;
    POINT systemCaret;
};

class ReplaceAllHistoryTest : public FindTest
{
protected:
    ViewState StateOf(EditWnd& window)
    {
        return {Caret(window), Ctl(window)->HasNonEmptySelection() != FALSE, Ctl(window)->GetFirstVisibleLine(),
                CaretPos()};
    }
    // Where the system caret stands when the caret is placed afresh at
    // the same position of the same view.
    POINT PlacedAfresh(EditWnd& window)
    {
        const KRXEditLineCol caret = Caret(window);
        PlaceCaret(window, caret.line, caret.column);
        return CaretPos();
    }
    // Twenty lines, "needle" on the ones given.
    static std::string NeedlesOn(std::initializer_list<int> lines)
    {
        std::string text;
        for (int line = 0; line < 20; ++line)
            text += std::find(lines.begin(), lines.end(), line) != lines.end() ? "int v = needle;\n" : "int v = 0;\n";
        return text;
    }
    // A window twelve lines tall over the text, with or without the focus.
    EditWnd& OpenTwelveLines(const std::string& text, bool focused)
    {
        SetText(text);
        EditWnd& window = Open(400, 12 * LineHeight(), WS_VSCROLL);
        if (focused)
            GiveFocus(window);
        else
            TakeFocus(window);
        Settle(window);
        return window;
    }
    // Everything painted, and the caret at the top of the text.
    void Settle(EditWnd& window)
    {
        krx::test::PumpPending();
        PlaceCaret(window, 0, 0);
        ::ValidateRect(window.m_hWnd, nullptr);
    }
    // Lines "int vN = needle + N;" after three lines without a match.
    static std::string Numbered(int nMatches)
    {
        std::string text = "// top\n// of\n// text\n";
        for (int i = 0; i < nMatches; ++i)
            text += "int v" + std::to_string(i) + " = needle + " + std::to_string(i) + ";\n";
        return text;
    }
};

TEST_F(ReplaceAllHistoryTest, UndoAndRedoLeaveTheCaretAndTheViewWhereTheirLastEditPutsThem)
{
    SetText(Numbered(150));
    EditWnd& window = Open(400, 12 * LineHeight());
    GiveFocus(window);
    const std::string original = Text();
    PlaceCaret(window, 0, 0);
    {
        MessageBoxScript boxes({IDOK});
        ASSERT_TRUE(ReplaceAll(window, "needle", "haystack_item"));
    }
    krx::test::PumpPending();
    const std::string replaced = Text();
    const ViewState afterReplace = StateOf(window);
    // The caret ends after the last replacement, on the last line of text,
    // scrolled into view at the bottom of the window.
    EXPECT_EQ(KRXEditLineCol(152, 24), afterReplace.caret);
    EXPECT_FALSE(afterReplace.selection);
    EXPECT_EQ(142, afterReplace.firstLine);

    Command(window, ID_EDIT_UNDO);
    EXPECT_TRUE(original == Text());
    ViewState now = StateOf(window);
    // The last edit the undo makes puts the first match back: the caret
    // stands after it, and the view scrolls up to show its line at the top.
    EXPECT_EQ(KRXEditLineCol(3, 15), now.caret);
    EXPECT_FALSE(now.selection);
    EXPECT_EQ(3, now.firstLine);
    EXPECT_EQ(XY(PlacedAfresh(window)), XY(now.systemCaret));
    krx::test::PumpPending();
    EXPECT_EQ(3, Ctl(window)->GetFirstVisibleLine());

    Command(window, ID_EDIT_REDO);
    EXPECT_TRUE(replaced == Text());
    now = StateOf(window);
    EXPECT_EQ(afterReplace.caret, now.caret);
    EXPECT_FALSE(now.selection);
    EXPECT_EQ(afterReplace.firstLine, now.firstLine);
    EXPECT_EQ(XY(afterReplace.systemCaret), XY(now.systemCaret));
    EXPECT_EQ(XY(PlacedAfresh(window)), XY(now.systemCaret));
}

TEST_F(ReplaceAllHistoryTest, UndoAndRedoRepaintTheWindowAndItsScrollRange)
{
    SetText(Numbered(60));
    EditWnd& window = Open(400, 12 * LineHeight(), WS_VSCROLL);
    GiveFocus(window);
    PlaceCaret(window, 0, 0);
    {
        MessageBoxScript boxes({IDOK});
        ASSERT_TRUE(ReplaceAll(window, "needle + ", "\n"));
    }
    ASSERT_EQ(3 + 2 * 60, model.GetLastLine());
    krx::test::PumpPending();
    SCROLLINFO split = {};
    split.cbSize = sizeof split;
    split.fMask = SIF_RANGE;
    ::GetScrollInfo(window.m_hWnd, SB_VERT, &split);
    // Without the focus the caret at the top stays where it is: no edit
    // moves it, and only the edits tell the scroll range of the lines.
    TakeFocus(window);
    PlaceCaret(window, 0, 0);
    Command(window, ID_EDIT_UNDO);
    krx::test::PumpPending();
    ASSERT_EQ(3 + 60, model.GetLastLine());
    SCROLLINFO range = split;
    ::GetScrollInfo(window.m_hWnd, SB_VERT, &range);
    EXPECT_EQ(split.nMax - 60, range.nMax);
    Command(window, ID_EDIT_REDO);
    krx::test::PumpPending();
    ::GetScrollInfo(window.m_hWnd, SB_VERT, &range);
    EXPECT_EQ(split.nMax, range.nMax);

    // With the focus every edit moves the caret: the whole window is left
    // to repaint, and the caret's line, in view, needs no scrolling.
    GiveFocus(window);
    ::ValidateRect(window.m_hWnd, nullptr);
    Command(window, ID_EDIT_UNDO);
    EXPECT_EQ(0, Ctl(window)->GetFirstVisibleLine());
    RECT client;
    window.GetClientRect(&client);
    RECT pending = {0, 0, 0, 0};
    ::GetUpdateRect(window.m_hWnd, &pending, FALSE);
    EXPECT_EQ(client.right, pending.right);
    EXPECT_EQ(client.bottom, pending.bottom);
    EXPECT_EQ(0, pending.top);
}

// The lines of a window whose text (beside the gutter) or gutter strip (where
// the changed marks show) is not waiting to be repainted.
std::vector<int> LinesNotPending(HWND hWnd, const std::vector<int>& lines, int gutterWidth, int lineHeight)
{
    HRGN pending = ::CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(hWnd, pending, FALSE);
    std::vector<int> missing;
    for (int line : lines) {
        const int y = line * lineHeight + lineHeight / 2;
        if (!::PtInRegion(pending, gutterWidth + 3, y) || !::PtInRegion(pending, gutterWidth / 2, y))
            missing.push_back(line);
    }
    ::DeleteObject(pending);
    return missing;
}

// The replacement every Replace All is made of, here with nothing in place
// of a selection that ends below its caret: the caret stays, the view is not
// repainted whole, and every line from the caret's down shows other text.
TEST_F(FindTest, ReplacingASelectionThatLeavesTheCaretRepaintsEveryLineItMoved)
{
    std::string text;
    for (int line = 0; line < 20; ++line)
        text += "int v" + std::to_string(line) + " = 0;\n";
    SetText(text);
    EditWnd& window = Open(400, 12 * LineHeight(), WS_VSCROLL);
    GiveFocus(window);
    PlaceCaret(window, 3, 0);
    PressKey(window, VK_UP, {VK_SHIFT});
    PressKey(window, VK_UP, {VK_SHIFT});
    ASSERT_EQ(KRXEditLineCol(1, 0), Caret(window));
    krx::test::PumpPending();
    ::ValidateRect(window.m_hWnd, nullptr);
    Ctl(window)->ReplaceSelection(nullptr, FALSE);
    ASSERT_EQ(KRXEditLineCol(1, 0), Caret(window));
    std::vector<int> moved;
    for (int line = 1; line < 12; ++line)
        moved.push_back(line);
    EXPECT_EQ(std::vector<int>(), LinesNotPending(window.m_hWnd, moved, Ctl(window)->GetGutterWidth(), LineHeight()));
}

// Replace All, its undo and its redo, each with and without the focus (which
// decides whether the caret follows the edits, and so whether the whole
// window is repainted): every changed line in view is repainted, text and
// gutter, and carries its changed mark after Replace All. The caret stays
// in view: scrolling would paint the window at once.
TEST_F(ReplaceAllHistoryTest, EveryChangedLineInViewIsRepainted)
{
    const std::vector<int> changed = {4, 7, 10};
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "with the focus" : "without the focus");
        EditWnd& window = OpenTwelveLines(NeedlesOn({4, 7, 10}), focused);
        const int gutterWidth = Ctl(window)->GetGutterWidth();
        ASSERT_GT(gutterWidth, 0);
        {
            MessageBoxScript boxes({IDOK});
            ASSERT_TRUE(ReplaceAll(window, "needle", "haystack_item"));
        }
        EXPECT_EQ(std::vector<int>(), LinesNotPending(window.m_hWnd, changed, gutterWidth, LineHeight()))
            << "after Replace All";
        for (int line : changed)
            EXPECT_TRUE(model.TestLineBit(line, KRXEDIT_BIT_CHANGED)) << line;
        for (UINT id : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
            Settle(window);
            Command(window, id);
            EXPECT_EQ(std::vector<int>(), LinesNotPending(window.m_hWnd, changed, gutterWidth, LineHeight()))
                << (id == ID_EDIT_UNDO ? "after the undo" : "after the redo");
        }
        window.DestroyWindow();
    }
}

// A replacement that adds lines: the scroll range grows by them, and every
// line in view from the first match down is repainted, since each one below
// it now holds other text. The undo takes both back. The caret stays in
// view: scrolling would paint the window at once.
TEST_F(ReplaceAllHistoryTest, AReplacementThatAddsLinesRepaintsEveryLineBelowAndGrowsTheScrollRange)
{
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "with the focus" : "without the focus");
        EditWnd& window = OpenTwelveLines(NeedlesOn({3, 5}), focused);
        const std::string original = Text();
        SCROLLINFO before = {};
        before.cbSize = sizeof before;
        before.fMask = SIF_RANGE;
        ::GetScrollInfo(window.m_hWnd, SB_VERT, &before);
        const int gutterWidth = Ctl(window)->GetGutterWidth();
        std::vector<int> below;
        for (int line = 3; line < 12; ++line)
            below.push_back(line);
        {
            MessageBoxScript boxes({IDOK});
            ASSERT_TRUE(ReplaceAll(window, "needle", "first\nsecond\nthird"));
        }
        ASSERT_EQ(20 + 2 * 2, model.GetLastLine());
        EXPECT_EQ(std::vector<int>(), LinesNotPending(window.m_hWnd, below, gutterWidth, LineHeight()))
            << "after Replace All";
        SCROLLINFO range = before;
        ::GetScrollInfo(window.m_hWnd, SB_VERT, &range);
        EXPECT_EQ(before.nMax + 4, range.nMax);
        Settle(window);
        Command(window, ID_EDIT_UNDO);
        EXPECT_TRUE(original == Text());
        EXPECT_EQ(std::vector<int>(), LinesNotPending(window.m_hWnd, below, gutterWidth, LineHeight()))
            << "after the undo";
        ::GetScrollInfo(window.m_hWnd, SB_VERT, &range);
        EXPECT_EQ(before.nMax, range.nMax);
        window.DestroyWindow();
    }
}

TEST_F(ReplaceAllHistoryTest, RepaintsAndCaretPlacementsDoNotGrowWithTheMatches)
{
    EditWnd& window = OpenWith("");
    // For each operation: requests to repaint every view whole, and
    // line-change commands the caret's placement posted.
    std::vector<std::vector<int>> counts;
    // Both texts are longer than the window shows, so that each operation
    // scrolls as much in both.
    for (int matches : {30, 120}) {
        SetText(Numbered(matches));
        PlaceCaret(window, 0, 0);
        krx::test::PumpPending();
        RepaintCounter counter;
        model.AddObserver(&counter);
        std::vector<int> these;
        {
            MessageBoxScript boxes({IDOK});
            EXPECT_TRUE(ReplaceAll(window, "needle", "haystack_item"));
        }
        these.push_back(counter.wholeRepaints);
        these.push_back(TakeLineChangeCommands());
        for (UINT id : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
            counter.wholeRepaints = 0;
            Command(window, id);
            these.push_back(counter.wholeRepaints);
            these.push_back(TakeLineChangeCommands());
        }
        model.RemoveObserver(&counter);
        counts.push_back(these);
    }
    EXPECT_EQ(counts[0], counts[1]);
    // Undo and redo: one repaint; the caret placed where the view scrolled
    // and again after it.
    EXPECT_EQ(std::vector<int>({1, 2, 1, 2}), std::vector<int>(counts[1].begin() + 2, counts[1].end()));
}

// The caret ends after the last replacement made, also when the view does
// not have the focus (the Replace dialog has it), and the view scrolls to
// show it.
TEST_F(FindTest, ReplaceAllLeavesTheCaretAfterTheLastReplacement)
{
    std::string text;
    for (int line = 0; line < 40; ++line)
        text += "int v" + std::to_string(line) + " = needle;\n";
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "with the focus" : "without it");
        SetText(text);
        EditWnd& window = Open(400, 10 * LineHeight());
        if (focused)
            GiveFocus(window);
        else
            TakeFocus(window);
        PlaceCaret(window, 0, 0);
        MessageBoxScript boxes({IDOK});
        ASSERT_TRUE(ReplaceAll(window, "needle", "a_haystack"));
        EXPECT_EQ(KRXEditLineCol(39, (int)std::string("int v39 = a_haystack").size()), Caret(window));
        EXPECT_GT(Ctl(window)->GetFirstVisibleLine(), 29);
        window.DestroyWindow();
    }
}

TEST_F(FindTest, ReplaceAllFromTheMiddleWrapsOnceAround)
{
    EditWnd& window = OpenWith("a1\na2\na3");
    PlaceCaret(window, 1, 1);
    MessageBoxScript boxes({IDOK});
    EXPECT_TRUE(ReplaceAll(window, "a", "b"));
    EXPECT_EQ("b1\r\nb2\r\nb3", Text());
    EXPECT_EQ("The document has been searched and 3 replacements were made.", boxes.Shown()[0].text);
}

TEST_F(FindTest, ReplaceAllStopsBeforeALineThatWouldGrowTooWide)
{
    EditWnd& window = OpenWith("x\nx" + std::string(2040, 'b') + "\nx");
    PlaceCaret(window, 0, 0);
    MessageBoxScript boxes({IDOK});
    EXPECT_FALSE(ReplaceAll(window, "x", "0123456789"));
    ASSERT_EQ(1u, boxes.Shown().size());
    EXPECT_EQ("Cannot replace text. Line would exceed 2048 characters.", boxes.Shown()[0].text);
    EXPECT_EQ("0123456789\r\nx" + std::string(2040, 'b') + "\r\nx", Text());
}

// Replacements that together would pass the largest text the editor holds
// (2 GB) are refused before any is made: the user is told so, not that
// nothing was found, and the text and its history stay as they were.
TEST_F(FindTest, ReplaceAllThatWouldMakeTheTextTooLargeSaysSoAndChangesNothing)
{
    std::string text;
    for (int line = 0; line < 22000; ++line)
        text += "x\n";
    // 100,000 bytes in lines of 100: 21,475 of them pass 2^31 bytes.
    std::string replacement;
    for (int line = 0; line < 1000; ++line)
        replacement += std::string(99, 'y') + "\n";
    EditWnd& window = OpenWith(text);
    PlaceCaret(window, 0, 0);
    const CString before = model.GetAllText();
    MessageBoxScript boxes({IDOK});
    EXPECT_FALSE(ReplaceAll(window, "x", replacement.c_str()));
    ASSERT_EQ(1u, boxes.Shown().size());
    EXPECT_EQ("Cannot replace text. The text would become larger than the editor can hold.", boxes.Shown()[0].text);
    EXPECT_TRUE(model.GetAllText() == before);
    EXPECT_FALSE(model.CanUndo());
    EXPECT_FALSE(model.IsModified());
}

TEST_F(FindTest, ReplaceAllInTheSelectionTouchesOnlyMatchesWhollyInside)
{
    EditWnd& window = OpenWith("ab ab ab\nab ab");
    Ctl(window)->SelectRange(0, 1, 1, 4, 1);
    state->m_bInSelection = TRUE;
    MessageBoxScript boxes({IDOK});
    EXPECT_TRUE(ReplaceAll(window, "ab", "X"));
    EXPECT_EQ("ab X X\r\nX ab", Text());
    EXPECT_EQ("The selection has been searched and 3 replacements were made.", boxes.Shown()[0].text);
}

// Within a selection the search never goes round the end of the text, not
// even when the last replacement leaves nothing between it and the
// selection's end: the text outside stays as it is.
TEST_F(FindTest, ReplaceAllInTheSelectionNeverGoesRoundToTheTextBeforeIt)
{
    struct Case
    {
        const char* replace;
        const char* expected;
        int count;
    };
    const Case cases[] = {
        {"", "x\r\n ", 2},
        {"y", "x\r\ny y", 2},
    };
    EditWnd& window = OpenWith("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replace);
        SetText("x\nx x");
        Ctl(window)->SelectRange(1, 0, 1, 3, 1);
        state->m_bInSelection = TRUE;
        MessageBoxScript boxes({IDOK});
        EXPECT_TRUE(ReplaceAll(window, "x", c.replace));
        EXPECT_EQ(c.expected, Text());
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_EQ("The selection has been searched and " + std::to_string(c.count) + " replacements were made.",
                  boxes.Shown()[0].text);
    }
}

TEST_F(FindTest, ARegularExpressionReplacesOnlyInsideTheSelection)
{
    EditWnd& window = OpenWith("a1 a2\na3 a4");
    Ctl(window)->SelectRange(0, 0, 0, 5, 1);
    state->m_bInSelection = TRUE;
    state->m_bRegExp = TRUE;
    MessageBoxScript boxes({IDOK});
    EXPECT_TRUE(ReplaceAll(window, "a([0-9])", "<$1>"));
    EXPECT_EQ("<1> <2>\r\na3 a4", Text());
    EXPECT_EQ("The selection has been searched and 2 replacements were made.", boxes.Shown()[0].text);
}

TEST_F(FindTest, ARegularExpressionDoesNotRunOverItsOwnReplacements)
{
    EditWnd& window = OpenWith("\na");
    PlaceCaret(window, 0, 0);
    state->m_bRegExp = TRUE;
    MessageBoxScript boxes({IDOK});
    EXPECT_TRUE(ReplaceAll(window, "a", "aa"));
    EXPECT_EQ("\r\naa", Text());
    EXPECT_EQ("The document has been searched and 1 replacements were made.", boxes.Shown()[0].text);
}

TEST_F(FindTest, RegularExpressionReplacementsExpandGroupsWhateverTheCase)
{
    EditWnd& window = OpenWith("Key=Value\nkey=other");
    PlaceCaret(window, 0, 0);
    state->m_bRegExp = TRUE;
    state->m_bMatchCase = FALSE;
    MessageBoxScript boxes({IDOK});
    EXPECT_TRUE(ReplaceAll(window, "key=(\\w+)", "$1"));
    EXPECT_EQ("Value\r\nother", Text());

    // A replacement that expands to the matched text leaves it as it was.
    SetText("abc");
    PlaceCaret(window, 0, 0);
    MessageBoxScript again({IDOK});
    EXPECT_TRUE(ReplaceAll(window, "b", "$&"));
    EXPECT_EQ("abc", Text());
}

TEST_F(FindTest, ARegularExpressionMatchAcrossLinesIsReplacedWhole)
{
    EditWnd& window = OpenWith("end x\n   next\nlast");
    PlaceCaret(window, 0, 0);
    state->m_bRegExp = TRUE;
    MessageBoxScript boxes({IDOK});
    EXPECT_TRUE(ReplaceAll(window, "x\\s+next", "joined"));
    EXPECT_EQ("end joined\r\nlast", Text());
}

// Patterns that look at the text around their match, driven through the
// Replace dialog: the replacement comes from the groups of the match that
// the search found in the text, not from the matched text searched alone.
TEST_F(FindTest, RegularExpressionReplacementsSeeTheTextAroundTheirMatch)
{
    struct Case
    {
        const char* text;
        const char* find;
        const char* replace;
        const char* afterReplace;
        const char* afterReplaceAll;
    };
    const Case cases[] = {
        {"call foo(x);", "(\\w+)(?=\\()", "fn_$1", "call fn_foo(x);", "call fn_foo(x);"},
        // Groups before a lookahead that the match alone fails.
        {"a = b; c = d", "(\\w+) = (\\w+)(?=;)", "$2 = $1", "b = a; c = d", "b = a; c = d"},
        // A lookahead past the end of the match's line.
        {"int main\n{\n}\nvoid f\n{\n}", "(\\w+)(?=\\r?\\n\\{)", "$1()",
         "int main()\r\n{\r\n}\r\nvoid f\r\n{\r\n}", "int main()\r\n{\r\n}\r\nvoid f()\r\n{\r\n}"},
        // "^" holds at the start of a line only, not in the middle of one.
        {"ab cd\nef", "^(\\w+)|(\\w+)", "[$1|$2]", "[ab|] cd\r\nef", "[ab|] [|cd]\r\n[ef|]"},
        // No word boundary inside a word.
        {"ab cd", "\\B(\\w)", "<$1>", "a<b> cd", "a<b> c<d>"},
    };
    EditWnd& window = OpenWith("");
    // The Replace dialog opened on the case's text, filled in as a user
    // does, and the buttons pressed in turn; the text afterwards.
    auto replaceIn = [&](const Case& c, const std::vector<int>& buttons) {
        SetText(c.text);
        PlaceCaret(window, 0, 0);
        ModalScript script([&] {
            HWND hDialog = DialogWindow();
            ASSERT_NE(nullptr, hDialog);
            TypeIn(hDialog, IDC_KRXFIND_FIND_TEXT, c.find);
            TypeIn(hDialog, IDC_KRXFIND_REPLACE_TEXT, c.replace);
            Check(hDialog, IDC_KRXFIND_REGEXP, true);
            for (int button : buttons)
                dialog_test::ClickIn(hDialog, button);
        });
        Command(window, ID_EDIT_REPLACE);
        EXPECT_TRUE(script.ran);
        return Text();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.find);
        // The first press of Replace finds the match, the second replaces it.
        EXPECT_EQ(c.afterReplace, replaceIn(c, {IDC_KRXFIND_REPLACE, IDC_KRXFIND_REPLACE, IDCANCEL}));
        MessageBoxScript boxes({IDOK});
        EXPECT_EQ(c.afterReplaceAll, replaceIn(c, {IDC_KRXFIND_REPLACE_ALL}));
    }
}

TEST_F(FindTest, AnInvalidRegularExpressionIsReportedAndChangesNothing)
{
    EditWnd& window = OpenWith("a(b");
    state->m_bRegExp = TRUE;
    state->m_strFind = "a(b";
    MessageBoxScript boxes({IDOK, IDOK});
    PressKey(window, VK_F3);
    ModalScript script([&] {
        HWND hDialog = DialogWindow();
        ASSERT_NE(nullptr, hDialog);
        TypeIn(hDialog, IDC_KRXFIND_FIND_TEXT, "a(b");
        TypeIn(hDialog, IDC_KRXFIND_REPLACE_TEXT, "z");
        Check(hDialog, IDC_KRXFIND_REGEXP, true);
        dialog_test::ClickIn(hDialog, IDC_KRXFIND_REPLACE_ALL);
        dialog_test::ClickIn(hDialog, IDCANCEL);
    });
    Command(window, ID_EDIT_REPLACE);
    EXPECT_TRUE(script.ran);
    ASSERT_EQ(2u, boxes.Shown().size());
    EXPECT_EQ("The regular expression 'a(b' is not valid.", boxes.Shown()[0].text);
    EXPECT_EQ("The regular expression 'a(b' is not valid.", boxes.Shown()[1].text);
    EXPECT_EQ("a(b", Text());
}

TEST_F(FindTest, ReplacingInAReadOnlyTextIsRefused)
{
    EditWnd& window = OpenWith("read only");
    model.SetReadOnly(TRUE);
    state->m_strFind = "only";
    MessageBoxScript boxes({IDOK, IDOK});
    EXPECT_FALSE(Ctl(window)->Replace(state));
    EXPECT_FALSE(ReplaceAll(window, "only", "write"));
    ASSERT_EQ(2u, boxes.Shown().size());
    for (const auto& box : boxes.Shown())
        EXPECT_EQ("Text is read-only. Cannot perform replace.", box.text);
    EXPECT_EQ("read only", Text());
    model.SetReadOnly(FALSE);
}

TEST_F(FindTest, DestroyingTheOwnerClosesAnOpenDialogAndOthersLeaveIt)
{
    SetText("text");
    EditWnd& owner = Open();
    EditWnd& other = Open();
    KRXEditFindReplaceDlg* dialog = new KRXEditFindReplaceDlg;
    dialog->m_bFindOnly = TRUE;
    dialog->m_pNotify = owner.GetController();
    ASSERT_TRUE(dialog->Create(IDD_KRXEDIT_FIND, &owner));
    HWND hDialog = dialog->GetSafeHwnd();
    state->m_pDialog = dialog;
    state->m_pDialogOwner = &owner;

    other.DestroyWindow();
    windows.pop_back();
    EXPECT_TRUE(::IsWindow(hDialog));
    EXPECT_EQ(dialog, state->m_pDialog);

    owner.DestroyWindow();
    windows.clear();
    EXPECT_FALSE(::IsWindow(hDialog));
    EXPECT_EQ(nullptr, state->m_pDialog);
    EXPECT_EQ(nullptr, state->m_pDialogOwner);
}

} // namespace
