// Keys, commands and model messages reach the controller through the
// window it is plugged into.
#include "edit_window.h"
#include "modal_script.h"

#include <KRXEditItemData.h>
#include <KRXEditLineColor.h>
#include <classlib_testkit.h>
#include <editor_resource.h>

using namespace edit_test;

namespace {

// Records what an update handler said about one item.
class RecordingCmdUI : public CCmdUI
{
public:
    // Update handlers mapped over a range of commands read m_nID to learn which item they are
    // asked about, so it must be set before the object is routed.
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    // Replaces the base method, which expects a menu or a control to act on; here there is
    // neither. The changed flag is still set, as the base would set it.
    void Enable(BOOL bOn) override
    {
        enabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { checked = nCheck; }
    void SetText(LPCTSTR lpszText) override { text = lpszText; }

    // -1 means that no handler spoke. It differs from both FALSE and TRUE, so a test that expects
    // FALSE also fails when the command has no update handler at all.
    int enabled = -1;
    int checked = -1;
    std::string text;
};

class ControllerRoutingTest : public EditWindowTest
{
protected:
    // Asks the window synchronously, by the same routing a menu or status bar uses, and returns
    // the record by value. Each call starts from a new record, so nothing carries over from an
    // earlier question.
    RecordingCmdUI Update(EditWnd& window, UINT id)
    {
        RecordingCmdUI ui(id);
        window.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
};

TEST_F(ControllerRoutingTest, MappedKeysAreCommandsAndNeverReachTheWindow)
{
    SetText("abc\ndef");
    EditWnd& window = Open();
    GiveFocus(window);

    PressKey(window, 'A', {VK_CONTROL});
    KRXEditSelection& selection = window.GetController()->GetSelectionObject();
    // Select All runs backwards: the anchor is at the end of the text, (1, 3), and the caret at
    // its start.
    EXPECT_EQ(KRXEditLineCol(1, 3), selection.GetAnchor());
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(window));
    EXPECT_EQ(KRXEditSelection::Stream, selection.GetMode());

    PressKey(window, VK_ESCAPE);
    EXPECT_FALSE(window.GetController()->HasNonEmptySelection());

    // Neither key reached the window's own map; an unmapped key does.
    EXPECT_TRUE(window.keysSeen.empty());
    PressKey(window, 'Q');
    // keysSeen accumulates over the whole test, so exactly one entry also shows that Ctrl+A and
    // Escape never got there.
    EXPECT_EQ(std::vector<UINT>{'Q'}, window.keysSeen);
}

// A controller whose keyboard map could not be loaded.
class ControllerWithoutKeys : public KRXEditController
{
public:
    // The base constructor has already run, so the table destroyed here is the one it left in the
    // member. The handle is cleared afterwards so that nobody uses or destroys a dead table.
    ControllerWithoutKeys()
    {
        ::DestroyAcceleratorTable(m_hAccelerators);
        m_hAccelerators = nullptr;
    }
};

class WindowWithoutKeys : public EditWnd
{
public:
    using EditWnd::EditWnd;
    BOOL CreateController() override
    {
        SetController(new ControllerWithoutKeys, true);
        return TRUE;
    }
};

TEST_F(ControllerRoutingTest, WithoutAKeyboardMapKeysReachTheWindowUnchanged)
{
    SetText("abc\ndef");
    // Added to the fixture's list by hand because the test needs the derived window type. The list
    // holds pointers, so the reference taken next stays valid if the list grows.
    windows.push_back(std::make_unique<WindowWithoutKeys>(&model));
    EditWnd& window = *windows.back();
    ASSERT_TRUE(window.CreateAt(30, 30, 300, 100));
    window.OnInitialUpdate();
    GiveFocus(window);

    // Each of these keys would leave a trace if it still acted as a command: a selection, the
    // caret at column 3, or the text without its "a".
    PressKey(window, 'A', {VK_CONTROL});
    PressKey(window, VK_END);
    PressKey(window, VK_DELETE);
    EXPECT_FALSE(window.GetController()->HasNonEmptySelection());
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(window));
    EXPECT_EQ("abc\r\ndef", Text());
    EXPECT_EQ((std::vector<UINT>{'A', VK_END, VK_DELETE}), window.keysSeen);
}

TEST_F(ControllerRoutingTest, UndoAndRedoByKeyPlaceTheCaret)
{
    SetText("one\ntwo");
    EditWnd& window = Open();
    GiveFocus(window);
    ASSERT_TRUE(model.InsertTextAt(1, 3, "xyz"));
    // The edit is made in the model, yet the focused view's caret goes to the end of the inserted
    // text: column 3 plus 3 characters is 6.
    EXPECT_EQ(KRXEditLineCol(1, 6), Caret(window));

    PressKey(window, 'Z', {VK_CONTROL});
    EXPECT_EQ("one\r\ntwo", Text());
    EXPECT_EQ(KRXEditLineCol(1, 3), Caret(window));
    EXPECT_EQ(1 * LineHeight(), CaretPos().y);

    // Alt+Shift+Backspace is a second key for Redo; it must bring back both the text and the caret
    // after it.
    PressKey(window, VK_BACK, {VK_MENU, VK_SHIFT});
    EXPECT_EQ("one\r\ntwoxyz", Text());
    EXPECT_EQ(KRXEditLineCol(1, 6), Caret(window));
}

TEST_F(ControllerRoutingTest, UndoIsDisabledWithNothingToUndoAndRefusedOnReadOnlyText)
{
    SetText("text");
    EditWnd& window = Open();
    EXPECT_EQ(FALSE, Update(window, ID_EDIT_UNDO).enabled);
    model.InsertTextAt(0, 0, "more ");
    EXPECT_EQ(TRUE, Update(window, ID_EDIT_UNDO).enabled);
    EXPECT_EQ(FALSE, Update(window, ID_EDIT_REDO).enabled);

    model.SetReadOnly(TRUE);
    // The insert is still in the history, so unchanged text here means that the read-only state
    // stopped the undo, not that there was nothing to undo.
    Command(window, ID_EDIT_UNDO);
    EXPECT_EQ("more text", Text());
}

TEST_F(ControllerRoutingTest, AnEditClearsTheFocusedViewsSelectionAndShiftsTheOthers)
{
    SetText("0123456789\nabcdefghij");
    EditWnd& focused = Open();
    EditWnd& other = Open();
    GiveFocus(focused);
    focused.GetController()->SelectRange(1, 2, 1, 5, KRXEditSelection::Stream);
    other.GetController()->SelectRange(1, 2, 1, 5, KRXEditSelection::Stream);

    // Two characters go in at column 0, before the selected columns 2 to 5. The view without the
    // focus must then show 4 to 7, while the focused caret lands after the insert at column 2, not
    // at 5 + 2 = 7.
    ASSERT_TRUE(model.InsertTextAt(1, 0, "++"));

    EXPECT_FALSE(focused.GetController()->HasNonEmptySelection());
    KRXEditLineColPair range;
    ASSERT_TRUE(other.GetController()->GetSelectionRange(&range, FALSE));
    EXPECT_EQ(KRXEditLineColPair(1, 4, 1, 7), range);
    // Each caret stays on its text: the focused one after the insert.
    EXPECT_EQ(KRXEditLineCol(1, 2), Caret(focused));
}

TEST_F(ControllerRoutingTest, MarkerKeysToggleVisitAndClearBookmarks)
{
    SetText("a\nb\nc\nd\ne");
    EditWnd& window = Open();
    GiveFocus(window);
    KRXEditController* controller = window.GetController();

    PressKey(window, VK_F9);
    EXPECT_TRUE(model.TestLineBit(0, KRXEDIT_BIT_BREAKPOINT));

    // F2 with no bookmark does nothing and keeps the selection.
    controller->SelectRange(0, 0, 0, 1, KRXEditSelection::Stream);
    PressKey(window, VK_F2);
    EXPECT_TRUE(controller->HasNonEmptySelection());

    controller->SetCaretPosition(3, 0, FALSE);
    PressKey(window, VK_F2, {VK_CONTROL});
    ASSERT_TRUE(model.TestLineBit(3, KRXEDIT_BIT_BOOKMARK));
    controller->SetCaretPosition(1, 0, FALSE);
    controller->SelectRange(1, 0, 1, 1, KRXEditSelection::Stream);
    PressKey(window, VK_F2);
    EXPECT_FALSE(controller->HasNonEmptySelection());
    EXPECT_EQ(KRXEditLineCol(3, 0), Caret(window));
    EXPECT_EQ(3 * LineHeight(), CaretPos().y);

    PressKey(window, VK_F2, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(0, model.CountLinesWithBit(KRXEDIT_BIT_BOOKMARK));
}

TEST_F(ControllerRoutingTest, TheHighlightCommandTakesItsNumberFromTheToggleRange)
{
    SetText("a\nb");
    EditWnd& window = Open();
    Command(window, ID_KRXEDIT_TOGGLE_HIGHLIGHT);
    EXPECT_TRUE(model.TestLineBit(0, KRXEDIT_BIT_HIGHLIGHT));
    // The command's distance from the start of the toggle range is not the highlight bit itself:
    // both checks can hold only if the two numbers differ.
    EXPECT_FALSE(model.TestLineBit(0, ID_KRXEDIT_TOGGLE_HIGHLIGHT - ID_KRXEDIT_TOGGLE_MARKER));
    Command(window, ID_KRXEDIT_TOGGLE_HIGHLIGHT);
    EXPECT_FALSE(model.TestLineBit(0, KRXEDIT_BIT_HIGHLIGHT));
}

TEST_F(ControllerRoutingTest, HighlightingALineTwiceLeavesItsColoursAsTheyWere)
{
    SetText("int x; // note\nb");
    EditWnd& window = Open();
    auto runs = [&]() {
        std::vector<DWORD> values;
        // The runs are fetched anew on each call, since toggling changes them. A null result gives
        // an empty list.
        KRXEditLineColor* colors = model.GetLineColors(0);
        for (INT_PTR i = 0; colors && i < colors->GetSize(); ++i)
            values.push_back(colors->GetAt(i).m_dwValue);
        return values;
    };
    const std::vector<DWORD> before = runs();
    // The line must start with several runs, or the collapse to a single one below would prove
    // nothing.
    ASSERT_GT(before.size(), 1u);

    ::ValidateRect(window.m_hWnd, nullptr);
    window.GetController()->ToggleHighlight(-1);
    // One run of the "Highlight" group, and the line is repainted.
    EXPECT_EQ(1u, runs().size());
    // GetUpdateRgn fills a region that already exists, so an empty one is made first.
    HRGN pending = ::CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(window.m_hWnd, pending, FALSE);
    const int textX = window.GetController()->GetGutterWidth() + 5;
    EXPECT_TRUE(::PtInRegion(pending, textX, LineHeight() / 2));
    EXPECT_FALSE(::PtInRegion(pending, textX, LineHeight() + LineHeight() / 2));
    ::DeleteObject(pending);

    window.GetController()->ToggleHighlight(0);
    EXPECT_EQ(before, runs());
}

TEST_F(ControllerRoutingTest, MarkerCommandsOfTheMissingBitChangeNothing)
{
    SetText("a\nb");
    EditWnd& window = Open();
    Command(window, ID_KRXEDIT_TOGGLE_MARKER_LAST);
    // Checks each of the 32 bits, so a toggle that wrapped round to some other marker would be
    // caught.
    for (UINT bit = 0; bit < 32; ++bit)
        EXPECT_FALSE(model.TestLineBit(0, bit)) << bit;
    // The toggle item stays enabled although it changes nothing; only the commands that need an
    // existing marker are disabled.
    EXPECT_EQ(TRUE, Update(window, ID_KRXEDIT_TOGGLE_MARKER_LAST).enabled);
    for (UINT id : {ID_KRXEDIT_NEXT_MARKER_LAST, ID_KRXEDIT_PREV_MARKER_LAST, ID_KRXEDIT_CLEAR_MARKER_LAST})
        EXPECT_EQ(FALSE, Update(window, id).enabled) << id;

    EXPECT_EQ(FALSE, Update(window, ID_KRXEDIT_NEXT_BOOKMARK).enabled);
    model.SetLineBit(1, KRXEDIT_BIT_BOOKMARK, TRUE);
    for (UINT id : {ID_KRXEDIT_NEXT_BOOKMARK, ID_KRXEDIT_PREV_BOOKMARK, ID_KRXEDIT_CLEAR_BOOKMARKS})
        EXPECT_EQ(TRUE, Update(window, id).enabled) << id;
}

TEST_F(ControllerRoutingTest, TheStatusPaneCountsFromOneWithTabsExpanded)
{
    SetText("\tx\nabc");
    EditWnd& window = Open();
    EXPECT_EQ("Ln 1, Col 1", Update(window, ID_KRXEDIT_INDICATOR_POSITION).text);
    window.GetController()->SetCaretPosition(0, 1, FALSE);
    // The caret is one character in, but the tab fills 4 columns, so the pane shows 4 + 1 = 5.
    EXPECT_EQ("Ln 1, Col 5", Update(window, ID_KRXEDIT_INDICATOR_POSITION).text);
    window.GetController()->SetCaretPosition(1, 2, FALSE);
    EXPECT_EQ("Ln 2, Col 3", Update(window, ID_KRXEDIT_INDICATOR_POSITION).text);
}

TEST_F(ControllerRoutingTest, SwitchesAndTheirItems)
{
    SetText("");
    EditWnd& second = Open();
    EditWnd& window = Open();
    GiveFocus(window);
    // An empty text has nothing to copy; one character has its line.
    EXPECT_EQ(FALSE, Update(window, ID_EDIT_COPY).enabled);
    model.InsertTextAt(0, 0, "x");
    EXPECT_EQ(TRUE, Update(window, ID_EDIT_COPY).enabled);
    // With no selection Copy can take the caret's line, but Cut is not offered.
    EXPECT_EQ(FALSE, Update(window, ID_EDIT_CUT).enabled);

    EXPECT_EQ(FALSE, Update(window, ID_INDICATOR_OVR).enabled);
    PressKey(window, VK_INSERT);
    EXPECT_TRUE(model.GetOverwrite());
    // The overwrite pane shows its state through Enable, not through a check mark.
    EXPECT_EQ(TRUE, Update(window, ID_INDICATOR_OVR).enabled);

    // The whitespace switch lives in the configuration: every view of it
    // shows the change.
    PressKey(window, '8', {VK_CONTROL, VK_SHIFT});
    EXPECT_TRUE(model.GetLangConfig()->GetShowWhitespace());
    EXPECT_EQ(1, Update(second, ID_KRXEDIT_SHOW_WHITESPACE).checked);
}

TEST_F(ControllerRoutingTest, CtrlDownScrollsOneLineWithoutMovingTheCaret)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "line " + std::to_string(i) + "\n";
    SetText(text);
    EditWnd& window = Open();
    GiveFocus(window);
    window.GetController()->SetCaretPosition(3, 0, FALSE);

    PressKey(window, VK_DOWN, {VK_CONTROL});
    EXPECT_EQ(LineHeight(), window.GetLogOrigin().y);
    EXPECT_EQ(KRXEditLineCol(3, 0), Caret(window));
    EXPECT_EQ(2 * LineHeight(), CaretPos().y);
    PressKey(window, VK_UP, {VK_CONTROL});
    EXPECT_EQ(0, window.GetLogOrigin().y);
}

TEST_F(ControllerRoutingTest, TheCaretFollowsTheFocus)
{
    SetText("abc");
    EditWnd& window = Open();
    window.GetController()->SetCaretPosition(0, 2, FALSE);
    GiveFocus(window);
    const int gutter = window.GetController()->GetGutterWidth();
    // The caret is drawn one pixel left of the edge between two characters.
    EXPECT_EQ(gutter + 2 * CharWidth() - 1, CaretPos().x);
    TakeFocus(window);
    // Without a caret, edits move the caret position like any position.
    model.InsertTextAt(0, 0, "12");
    // Column 2 moves by the 2 inserted characters to 4. With the focus, the caret would have gone
    // to the end of the insert, column 2.
    EXPECT_EQ(KRXEditLineCol(0, 4), Caret(window));
}

TEST_F(ControllerRoutingTest, TheLanguageDialogLeavesTheCaretWhereItWas)
{
    SetText("abc");
    EditWnd& window = Open();
    GiveFocus(window);
    window.GetController()->SetCaretPosition(0, 2, FALSE);
    // The script is set up before the command, which does not return while the modal dialog is
    // open. A failed ASSERT in the lambda leaves only the lambda. Cancel is posted, so the dialog
    // handles it after the script has finished.
    dialog_test::ModalScript script([] {
        HWND dialog = dialog_test::FindDialog("Font and Color Settings");
        ASSERT_NE(nullptr, dialog);
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(window, ID_KRXEDIT_LANGUAGE_DIALOG);
    // Without this check the test would also pass if the dialog never opened, as the caret would
    // not have moved.
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(window.GetController()->GetGutterWidth() + 2 * CharWidth() - 1, CaretPos().x);
}

TEST_F(ControllerRoutingTest, TextReplacedResetsCaretAndSelection)
{
    SetText("abc\ndef");
    EditWnd& window = Open();
    GiveFocus(window);
    // Caret and selection are first put away from the origin, over both lines, so that the reset
    // can be seen.
    window.GetController()->SelectRange(0, 1, 1, 2, KRXEditSelection::Stream);
    model.InitNew();
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(window));
    EXPECT_FALSE(window.GetController()->GetSelectionObject().HasSelection());
}

} // namespace

namespace {

TEST(EditorResources, TheGutterCursorIsAnArrowWithItsTipAtTheTopRight)
{
    // An ordinary cursor resource: a host program loads it by number.
    EXPECT_TRUE(krx::test::HoldsCursors({{IDC_KRXEDIT_GUTTER, {12, 0}}}));

    // The keyboard map's size: 67 entries.
    HACCEL table = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_KRXEDIT_ACCELERATORS));
    ASSERT_NE(nullptr, table);
    // With a null destination the call copies nothing and returns the number of entries. Adding or
    // removing a key in the resource means changing this number too.
    EXPECT_EQ(67, ::CopyAcceleratorTableA(table, nullptr, 0));
    ::DestroyAcceleratorTable(table);
}

} // namespace
