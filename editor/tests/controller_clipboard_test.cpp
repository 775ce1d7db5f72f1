// Copy, cut and paste through the system clipboard, with the registered
// format that marks a column block.
#include "controller_input.h"

#include <afxole.h>
#include <beep_counter.h>
#include <classlib_testkit.h>
#include <clipboard_holder.h>
#include <editor_resource.h>

namespace edit_test {
namespace {

class ClipboardTest : public InputTest
{
protected:
    static void SetUpTestSuite()
    {
        InputTest::SetUpTestSuite();
        ASSERT_TRUE(AfxOleInit());
    }

    // Whether the clipboard carries the column marker.
    bool ClipboardHasColumnMarker()
    {
        return ::IsClipboardFormatAvailable(KRXEditController::s_nColumnSelectFormat) != FALSE;
    }
    void PutOnClipboard(const std::string& text, bool column)
    {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        auto copy = [&](UINT format) {
            HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
            memcpy(::GlobalLock(memory), text.c_str(), text.size() + 1);
            ::GlobalUnlock(memory);
            ::SetClipboardData(format, memory);
        };
        copy(CF_TEXT);
        if (column)
            copy(KRXEditController::s_nColumnSelectFormat);
        ::CloseClipboard();
    }
};

TEST_F(ClipboardTest, CopyWithoutASelectionCopiesTheCaretLine)
{
    SetText("first\nlast");
    EditWnd& window = OpenFocused();
    PressKey(window, 'C', {VK_CONTROL});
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
    struct Probe : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL bOn) override { enabled = bOn; }
    } probe;
    probe.m_nID = ID_EDIT_COPY;
    probe.DoUpdate(Controller(window), FALSE);
    EXPECT_FALSE(probe.enabled);
    SetText("x");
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
    EXPECT_EQ(1, UndoSteps());

    SetText("0123\n0123\n0123");
    PutOnClipboard("ab\r\ncd\r\n", false);
    PlaceCaret(window, 0, 2);
    PressKey(window, VK_INSERT, {VK_SHIFT});
    EXPECT_EQ(Lf("01ab\r\ncd\r\n23\r\n0123\r\n0123"), Lf(Text()));
    EXPECT_EQ(KRXEditLineCol(2, 0), Caret(window));
}

TEST_F(ClipboardTest, ACopiedBlockPastesAsABlockAgain)
{
    SetText("abcd\nefgh\nijkl\nmnop");
    EditWnd& window = OpenFocused();
    Controller(window)->SelectRange(0, 1, 1, 3, KRXEditSelection::Block);
    PressKey(window, 'X', {VK_CONTROL});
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
        Type(window, "!");
        PutOnClipboard("earlier", false);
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
    const SIZE_T size = ::GlobalSize(memory);
    memset(::GlobalLock(memory), 'x', size);
    ::GlobalUnlock(memory);
    COleDataSource* source = new COleDataSource;
    source->CacheGlobalData(CF_TEXT, memory);
    COleDataObject data;
    data.Attach(source->GetDataObject(), FALSE);
    CString text;
    BOOL column = TRUE;
    ASSERT_TRUE(Controller(window)->GetDataObjectText(&data, &text, &column));
    EXPECT_EQ(CString('x', static_cast<int>(size)), text);
    EXPECT_FALSE(column);
    data.Release();
    source->InternalRelease();
}

} // namespace
} // namespace edit_test
