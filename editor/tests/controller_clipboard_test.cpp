// Copy, cut and paste through the system clipboard, with the registered
// format that marks a column block.
#include "controller_input.h"

#include <afxole.h>
#include <beep_counter.h>
#include <classlib_testkit.h>
#include <clipboard_holder.h>
#include <editor_resource.h>

#include <cstdio>
#include <functional>

namespace edit_test {
namespace {

// Drives the copy, cut and paste keys in a focused editor window and compares the text, the
// clipboard and often the undo steps with what the key should leave. The clipboard is shared by
// the whole system and outlives a test, so a test that pastes first puts its own data there:
// through this process, another process or an OLE data source. A holder object stands in for
// another program keeping the clipboard open, and the keys must then leave both text and clipboard
// as they were.
class ClipboardTest : public InputTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the one of the base class, so the base set-up runs only because
        // it is called here.
        InputTest::SetUpTestSuite();
        // The OLE data sources that some tests place on the clipboard need OLE initialised on this
        // thread.
        ASSERT_TRUE(AfxOleInit());
    }

    // Whether the clipboard carries the column marker.
    bool ClipboardHasColumnMarker()
    {
        return ::IsClipboardFormatAvailable(KRXEditController::s_nColumnSelectFormat) != FALSE;
    }
    // The same from another program, which exits once the clipboard has
    // the text.
    void PutOnClipboardFromAnotherProgram(const std::string& bytes, bool column)
    {
        // The bytes travel as hex digits, so zero bytes, blanks and line breaks survive the
        // command line: "x\0y" becomes 780079.
        std::string commandLine = "editor_clipboard_writer.exe ";
        char hex[3];
        for (char c : bytes) {
            // Without the cast a negative char would be sign-extended, and 0x82 would print as
            // ffffff82 and be cut short by the buffer of two digits and a terminator.
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
            commandLine += hex;
        }
        // No digits would leave no argument at all, so a dash takes the place of the empty text.
        if (bytes.empty())
            commandLine += "-";
        commandLine += column ? " column" : "";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                     &startup, &process))
            << "the writer did not start: " << ::GetLastError();
        // Emptying the clipboard tells its owner, which may be a window of
        // this process: sent messages are answered while waiting.
        while (::MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 20000, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
            // Peeking is what delivers the waiting sent messages to their windows; msg itself is
            // not used and posted messages stay queued. The wait of 20 seconds starts anew after
            // each wake-up.
            MSG msg;
            ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        // Starts as a failure, so the check below also fails if the exit code cannot be read.
        DWORD exitCode = 1;
        // The loop also ends on a timeout or a failed wait. A wait of zero length tells these from
        // a finished process, and a writer ended here does not report 0.
        if (::WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0)
            ::TerminateProcess(process.hProcess, 1);
        ::GetExitCodeProcess(process.hProcess, &exitCode);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        // Checked after both handles are closed, because a failing ASSERT returns from the method
        // at once.
        ASSERT_EQ(0u, exitCode) << "the writer could not put the text on the clipboard";
    }
    // The same offered by a data source of this process that the clipboard
    // holds: nothing is on the clipboard itself until it is asked for.
    void PutOnClipboardFromThisProgramsSource(const std::string& bytes, bool column, bool terminated)
    {
        // Not deleted here: SetClipboard hands the object over, and the clipboard's reference then
        // keeps it alive.
        COleDataSource* source = new COleDataSource;
        // Each format gets a block of its own, since the data source takes ownership of every
        // handle it caches.
        if (column)
            source->CacheGlobalData(static_cast<CLIPFORMAT>(KRXEditController::s_nColumnSelectFormat),
                                    NewTextBlock(bytes, terminated));
        source->CacheGlobalData(CF_TEXT, NewTextBlock(bytes, terminated));
        source->SetClipboard();
        // SetClipboard returns nothing, so asking for the owner is how a failure shows.
        ASSERT_EQ(source, COleDataSource::GetClipboardOwner());
    }
};

TEST_F(ClipboardTest, CopyWithoutASelectionCopiesTheCaretLine)
{
    SetText("first\nlast");
    EditWnd& window = OpenFocused();
    PressKey(window, 'C', {VK_CONTROL});
    // The line break comes along with the caret line; the last line, copied below, has none to
    // give.
    EXPECT_EQ("first\r\n", krx::test::ClipboardText());
    EXPECT_FALSE(ClipboardHasColumnMarker());
    PlaceCaret(window, 1, 2);
    PressKey(window, VK_INSERT, {VK_CONTROL});
    EXPECT_EQ("last", krx::test::ClipboardText());
    EXPECT_EQ(Lf("first\r\nlast"), Lf(Text()));
}

TEST_F(ClipboardTest, CopyIsDisabledInAnEmptyText)
{
    SetText("");
    EditWnd& window = OpenFocused();
    // Records what the command handler decides instead of changing a menu item or button.
    struct Probe : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL bOn) override { enabled = bOn; }
    } probe;
    probe.m_nID = ID_EDIT_COPY;
    // FALSE keeps DoUpdate from disabling the command merely because no handler was found, so a
    // disabled state comes from a handler's own call.
    probe.DoUpdate(Controller(window), FALSE);
    EXPECT_FALSE(probe.enabled);
    SetText("x");
    // The probe still holds FALSE from the first update, so TRUE shows that the handler enabled
    // the command this time.
    probe.DoUpdate(Controller(window), FALSE);
    EXPECT_TRUE(probe.enabled);
}

TEST_F(ClipboardTest, AColumnBlockCopiesTheSameFromEitherEnd)
{
    SetText("abcdef\nab\nabcdef");
    EditWnd& window = OpenFocused();
    std::string copied[2];
    const KRXEditLineColPair ends[2] = {{0, 1, 2, 4}, {2, 4, 0, 1}};
    for (int i = 0; i < 2; ++i) {
        Controller(window)->GetSelectionObject().Set(ends[i].start, ends[i].end, KRXEditSelection::Block);
        PressKey(window, 'C', {VK_CONTROL});
        copied[i] = krx::test::ClipboardText();
        EXPECT_TRUE(ClipboardHasColumnMarker());
    }
    // The middle line "ab" ends inside the block and gives only its "b", without padding. Every
    // row ends with a line break, the last one too.
    EXPECT_EQ("bcd\r\nb\r\nbcd\r\n", copied[0]);
    EXPECT_EQ(copied[0], copied[1]);
}

TEST_F(ClipboardTest, AMarkedPasteInsertsABlockAndAPlainOneAStream)
{
    SetText("0123\n0123\n0123");
    EditWnd& window = OpenFocused();
    PutOnClipboard("ab\r\ncd\r\n", true);
    PlaceCaret(window, 0, 2);
    PressKey(window, 'V', {VK_CONTROL});
    EXPECT_EQ(Lf("01ab23\r\n01cd23\r\n0123"), Lf(Text()));
    // The rows go into two lines, yet a single undo step covers them.
    EXPECT_EQ(1, UndoSteps());

    SetText("0123\n0123\n0123");
    PutOnClipboard("ab\r\ncd\r\n", false);
    PlaceCaret(window, 0, 2);
    PressKey(window, VK_INSERT, {VK_SHIFT});
    EXPECT_EQ(Lf("01ab\r\ncd\r\n23\r\n0123\r\n0123"), Lf(Text()));
    EXPECT_EQ(KRXEditLineCol(2, 0), Caret(window));
}

TEST_F(ClipboardTest, APasteTakesTheSameTextWhoeverPutItOnTheClipboard)
{
    // The text ends at its first zero byte; the marker makes it a column
    // block; an empty text deletes the selection.
    struct Case {
        const char* name;
        std::string bytes;
        bool column;
        const char* textAfter;
    };
    // Each paste replaces the "1" of the first line. The column block puts "ab" there and "cd" at
    // column 1 of the next line, which keeps its own "1". The length 6 is given because the string
    // would otherwise end at its zero, and the double-byte literal is split so that "23" is not
    // read as part of the hex escape.
    const Case cases[] = {
        {"a stream", "ab\r\ncd", false, "0ab\ncd23\n0123"},
        {"a zero byte", std::string("x\0y\r\nz", 6), false, "0x23\n0123"},
        {"a column block", "ab\r\ncd\r\n", true, "0ab23\n0cd123"},
        {"double-byte codes", "\x82\xa0\x93\xfa", false, "0\x82\xa0\x93\xfa" "23\n0123"},
        {"an empty text", "", false, "023\n0123"},
    };
    struct Owner {
        const char* name;
        std::function<void(const std::string&, bool)> put;
    };
    const Owner owners[] = {
        {"this program", [](const std::string& b, bool c) { PutOnClipboard(b, c); }},
        {"another program", [this](const std::string& b, bool c) { PutOnClipboardFromAnotherProgram(b, c); }},
        {"a data source of this program",
         [this](const std::string& b, bool c) { PutOnClipboardFromThisProgramsSource(b, c, true); }},
    };
    EditWnd& window = OpenFocused();
    for (const Owner& owner : owners)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(owner.name) + ", " + c.name);
            SetText("0123\n0123");
            owner.put(c.bytes, c.column);
            // A failed ASSERT inside a helper leaves only that helper, so the test has to stop
            // itself here.
            if (HasFatalFailure())
                return;
            Controller(window)->SelectRange(0, 1, 0, 2, KRXEditSelection::Stream);
            PressKey(window, 'V', {VK_CONTROL});
            EXPECT_EQ(c.textAfter, Lf(Text()));
            // Deleting the selection and inserting the text count as one step, which the single
            // undo below takes back.
            EXPECT_EQ(1, UndoSteps());
            ASSERT_TRUE(Undo(window));
            EXPECT_EQ("0123\n0123", Lf(Text()));
        }
}

TEST_F(ClipboardTest, TextWithoutAZeroFromADataSourceIsPastedToTheEndOfItsBlock)
{
    // The system clipboard ends a text with a zero byte itself; a data
    // source of this program hands out its block as it is.
    SetText("0123");
    EditWnd& window = OpenFocused();
    PutOnClipboardFromThisProgramsSource("xyz", false, false);
    PlaceCaret(window, 0, 1);
    PressKey(window, 'V', {VK_CONTROL});
    EXPECT_EQ("0xyz123", Text());
    // Three characters inserted at column 1 leave the caret at column 4.
    EXPECT_EQ(KRXEditLineCol(0, 4), Caret(window));
}

TEST_F(ClipboardTest, APasteWithoutTextOnTheClipboardChangesNothing)
{
    SetText("0123");
    EditWnd& window = OpenFocused();
    PutOnClipboard("ab", false);
    // With a selection in place, a paste that deleted it before finding that there is no text
    // would show.
    Controller(window)->SelectRange(0, 1, 0, 2, KRXEditSelection::Stream);
    {
        // The clipboard stays held until the end of this block.
        krx::test::ClipboardHolder holder;
        ASSERT_TRUE(holder.Holding());
        PressKey(window, 'V', {VK_CONTROL});
        EXPECT_EQ("0123", Text()) << "another program holds the clipboard open";
        EXPECT_EQ(0, UndoSteps());
        EXPECT_EQ(KRXEditLineColPair(0, 1, 0, 2), Selection(window));
    }
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    PressKey(window, 'V', {VK_CONTROL});
    EXPECT_EQ("0123", Text()) << "the clipboard is empty";
    EXPECT_EQ(KRXEditLineColPair(0, 1, 0, 2), Selection(window));
    PutOnClipboard("ab", false);
    PressKey(window, 'V', {VK_CONTROL});
    // The selection made at the start is still there, so this paste replaces the "1".
    EXPECT_EQ("0ab23", Text());
}

TEST_F(ClipboardTest, ACopiedBlockPastesAsABlockAgain)
{
    SetText("abcd\nefgh\nijkl\nmnop");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 1, 1, 3, KRXEditSelection::Block);
    PressKey(window, 'X', {VK_CONTROL});
    // The block covers columns 1 to 3 of two lines, so "bc" and "fg" are cut and the lines move
    // together.
    EXPECT_EQ(Lf("ad\r\neh\r\nijkl\r\nmnop"), Lf(Text()));
    PlaceCaret(window, 2, 4);
    PressKey(window, 'V', {VK_CONTROL});
    EXPECT_EQ(Lf("ad\r\neh\r\nijklbc\r\nmnopfg"), Lf(Text()));
}

TEST_F(ClipboardTest, CutCopiesAndDeletesTheSelectionOnly)
{
    SetText("keep this\nline");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 4, 0, 9, KRXEditSelection::Stream);
    PressKey(window, VK_DELETE, {VK_SHIFT});
    EXPECT_EQ(" this", krx::test::ClipboardText());
    EXPECT_EQ(Lf("keep\r\nline"), Lf(Text()));
    // Without a selection cut is disabled: the key does nothing.
    PressKey(window, 'X', {VK_CONTROL});
    EXPECT_EQ(" this", krx::test::ClipboardText());
    EXPECT_EQ(Lf("keep\r\nline"), Lf(Text()));
    // Ctrl+L cuts whole lines.
    PressKey(window, 'L', {VK_CONTROL});
    EXPECT_EQ("keep\r\n", krx::test::ClipboardText());
    EXPECT_EQ("line", Text());
}

TEST_F(ClipboardTest, CutsKeepTheTextAndBeepWhileAnotherProgramHoldsTheClipboard)
{
    struct Cut {
        const char* name;
        UINT vk;
        std::initializer_list<int> modifiers;
        KRXEditLineColPair selection;
        const char* textAfter;
        const char* clipboardAfter;
    };
    const Cut cuts[] = {
        {"Ctrl+X", 'X', {VK_CONTROL}, {0, 1, 1, 2}, "fcond\nthird!", "irst\r\nse"},
        {"Shift+Delete", VK_DELETE, {VK_SHIFT}, {2, 0, 2, 3}, "first\nsecond\nrd!", "thi"},
        {"Ctrl+L", 'L', {VK_CONTROL}, {1, 2, 1, 2}, "first\nthird!", "second\r\n"},
    };
    EditWnd& window = OpenFocused();
    krx::test::BeepCounter beeps;
    ASSERT_TRUE(beeps.Counting());
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        SetText("first\nsecond\nthird");
        PlaceCaret(window, 2, 5);
        // Typing gives the undo history one step, so a refused cut must leave the count at 1 and a
        // successful one makes it 2.
        Type(window, "!");
        PutOnClipboard("earlier", false);
        // One counter serves all three cuts, so each round compares with the count at its own
        // start.
        const int beepsBefore = beeps.Count();
        {
            krx::test::ClipboardHolder holder;
            ASSERT_TRUE(holder.Holding());
            Controller(window)->SelectRange(cut.selection, KRXEditSelection::Stream);
            PressKey(window, cut.vk, cut.modifiers);
            EXPECT_EQ("first\nsecond\nthird!", Lf(Text())) << "the text the clipboard refused stays";
            EXPECT_EQ(1, UndoSteps());
            EXPECT_EQ(beepsBefore + 1, beeps.Count());
        }
        // Read after the holder is gone. The refused cut must not have emptied the clipboard
        // either.
        EXPECT_EQ("earlier", krx::test::ClipboardText());
        // Once the other program lets go, the same key cuts.
        Controller(window)->SelectRange(cut.selection, KRXEditSelection::Stream);
        PressKey(window, cut.vk, cut.modifiers);
        EXPECT_EQ(cut.clipboardAfter, krx::test::ClipboardText());
        EXPECT_EQ(cut.textAfter, Lf(Text()));
        EXPECT_EQ(2, UndoSteps());
        EXPECT_EQ(beepsBefore + 1, beeps.Count());
    }
}

TEST_F(ClipboardTest, ACopyTheClipboardRefusesBeepsAndLeavesItsData)
{
    SetText("copied");
    EditWnd& window = OpenFocused();
    PutOnClipboard("earlier", false);
    Controller(window)->SelectRange(0, 0, 0, 4, KRXEditSelection::Stream);
    krx::test::BeepCounter beeps;
    {
        krx::test::ClipboardHolder holder;
        ASSERT_TRUE(holder.Holding());
        PressKey(window, 'C', {VK_CONTROL});
    }
    // One beep for the refused copy; the successful one below must add none.
    EXPECT_EQ(1, beeps.Count());
    EXPECT_EQ("earlier", krx::test::ClipboardText());
    PressKey(window, 'C', {VK_CONTROL});
    EXPECT_EQ("copi", krx::test::ClipboardText());
    EXPECT_EQ(1, beeps.Count());
}

TEST_F(ClipboardTest, ASelectionInVirtualSpaceCopiesAsSpaces)
{
    Config()->SetVirtualWhitespace(TRUE);
    SetText("ab");
    EditWnd& window = OpenFocused();
    // The text ends at column 2, so columns 4 to 7 hold no characters and the copy yields three
    // spaces.
    Controller(window)->GetSelectionObject().Set(KRXEditLineCol(0, 4), KRXEditLineCol(0, 7), KRXEditSelection::Stream);
    PressKey(window, 'C', {VK_CONTROL});
    EXPECT_EQ("   ", krx::test::ClipboardText());
}

TEST_F(ClipboardTest, PasteAndCutAreRefusedOnReadOnlyText)
{
    SetText("text");
    EditWnd& window = OpenFocused();
    PutOnClipboard("pasted", false);
    model.SetReadOnly(TRUE);
    Controller(window)->SelectRange(0, 0, 0, 2, KRXEditSelection::Stream);
    PressKey(window, 'V', {VK_CONTROL});
    PressKey(window, 'X', {VK_CONTROL});
    EXPECT_EQ("text", Text());
    // The refused cut must not copy either, or "te" would have replaced the earlier text.
    EXPECT_EQ("pasted", krx::test::ClipboardText());
    // Copying reads only.
    PressKey(window, 'C', {VK_CONTROL});
    EXPECT_EQ("te", krx::test::ClipboardText());
}

TEST_F(ClipboardTest, DataWithoutAZeroIsReadNoFurtherThanItsBlock)
{
    SetText("");
    EditWnd& window = OpenFocused();
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, 5);
    // The system may allocate more than the 5 bytes asked for, so the test fills and expects the
    // actual size, leaving no zero anywhere in the block.
    const SIZE_T size = ::GlobalSize(memory);
    memset(::GlobalLock(memory), 'x', size);
    ::GlobalUnlock(memory);
    COleDataSource* source = new COleDataSource;
    source->CacheGlobalData(CF_TEXT, memory);
    COleDataObject data;
    // The data object is read directly, without the clipboard, which would add a zero. FALSE means
    // that data does not release the source's interface when it lets go.
    data.Attach(source->GetDataObject(), FALSE);
    CString text;
    // Starts as TRUE, so the FALSE expected below has to be written by the call.
    BOOL column = TRUE;
    ASSERT_TRUE(Controller(window)->GetDataObjectText(&data, &text, &column));
    EXPECT_EQ(CString('x', static_cast<int>(size)), text);
    EXPECT_FALSE(column);
    data.Release();
    // Drops the reference held since new, which destroys the source and the memory block it took
    // over; data has to let go first.
    source->InternalRelease();
}

} // namespace
} // namespace edit_test
