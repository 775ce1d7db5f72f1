// Text files and archives: open and save in ANSI and UTF-16 LE, failures
// that keep the text or the file, and the archive form.
#include "textmodel_fixture.h"

#include <KRXEditItemData.h>
#include <KRXEditUtf16Decoder.h>
#include <classlib_testkit.h>
#include <unedited_files.h>
#include <utf16_bytes.h>
#include <editor_resource.h>

using namespace textmodel_test;
using krx::test::Utf16FileBytes;

namespace {

class FilesTest : public ModelTest
{
protected:
    void TearDown() override
    {
        SetFileAttributesA("readonly.txt", FILE_ATTRIBUTE_NORMAL);
        ModelTest::TearDown();
    }
};

// Opens files through a file of the test's choosing.
class LoadingModel : public KRXEdit
{
public:
    using KRXEdit::LoadFile;
};

// A file of 2 MB whose reads fail after the first nGood bytes, as a disk
// that fails in the middle of a file would.
class FailingFile : public CFile
{
public:
    explicit FailingFile(UINT nGood) : good(nGood) {}
    ULONGLONG GetLength() const override { return 2 * 1024 * 1024; }
    UINT Read(void* lpBuf, UINT nCount) override
    {
        if (done >= good)
            CFileException::ThrowOsError(ERROR_READ_FAULT, "failing.txt");
        memset(lpBuf, 'r', nCount);
        done += nCount;
        return nCount;
    }
    void Close() override {}
    void Abort() override { aborted = true; }

    UINT good;
    UINT done = 0;
    bool aborted = false;
};

} // namespace

TEST_F(FilesTest, AnsiFileRoundTripsByteForByte)
{
    // CR LF, a lone CR, a tab, bytes above 127 and a last line without a
    // line feed.
    const std::string bytes = "one\r\ntwo\rstill two\tx\n\xE9\xFC\xA0\nlast";
    WriteFile("in.txt", bytes);
    ASSERT_TRUE(model.Open("in.txt"));
    EXPECT_EQ(bytes, TextOf(model));
    ASSERT_EQ(4, model.GetLineCount());
    EXPECT_EQ(3, model.GetLineLength(0));
    EXPECT_EQ(15, model.GetLineLength(1)) << "a lone CR is a byte of its line";
    EXPECT_EQ(4, model.GetLineLength(3));
    EXPECT_FALSE(model.IsModified());
    ASSERT_TRUE(model.Save("out.txt"));
    EXPECT_EQ(bytes, ReadFile("out.txt"));
}

TEST_F(FilesTest, OpeningTellsObserversAndStartsClean)
{
    ASSERT_TRUE(model.InsertTextAt(0, 0, "old"));
    model.SetLineBit(0, KRXEDIT_BIT_BOOKMARK, TRUE);
    WriteFile("empty.txt", "");
    observer.notes.clear();
    ASSERT_TRUE(model.Open("empty.txt"));
    EXPECT_EQ(1, model.GetLineCount());
    EXPECT_EQ("", TextOf(model));
    EXPECT_FALSE(model.IsModified());
    EXPECT_FALSE(model.CanUndo());
    EXPECT_EQ(0, model.CountLinesWithBit(KRXEDIT_BIT_BOOKMARK));
    // Once, when the file's text is in place: the model never holds an
    // empty text on the way.
    EXPECT_EQ(1, observer.Count(EDITMSG_INIT_CONTROLLER));
}

TEST_F(FilesTest, NulBytesBecomeSpaces)
{
    WriteFile("zeros.txt", std::string("a\0b\0\0c", 6));
    ASSERT_TRUE(model.Open("zeros.txt"));
    EXPECT_EQ("a b  c", TextOf(model));
    ASSERT_TRUE(model.Save("zeros-out.txt"));
    EXPECT_EQ("a b  c", ReadFile("zeros-out.txt"));
}

TEST_F(FilesTest, WideLineIsBrokenWhileOpening)
{
    WriteFile("wide.txt", "x\n" + std::string(3000, 'w') + "\ny");
    observer.notes.clear();
    ASSERT_TRUE(model.Open("wide.txt"));
    ASSERT_EQ(4, model.GetLineCount());
    EXPECT_EQ(2048, model.GetLineLength(1));
    EXPECT_EQ(952, model.GetLineLength(2));
    EXPECT_EQ("x\n" + std::string(2048, 'w') + "\r\n" + std::string(952, 'w') + "\ny",
              TextOf(model));
    EXPECT_TRUE(model.IsModified());
    EXPECT_FALSE(model.CanUndo()) << "the break cannot be undone";
    EXPECT_TRUE(model.TestLineBit(1, KRXEDIT_BIT_CHANGED));
    EXPECT_TRUE(model.TestLineBit(2, KRXEDIT_BIT_CHANGED));
    EXPECT_FALSE(model.TestLineBit(0, KRXEDIT_BIT_CHANGED));
    // The marks, then the views learn of the whole text at once: the break
    // is part of what they are given, not an edit after it.
    EXPECT_EQ((std::vector<UINT>{EDITMSG_INIT_CONTROLLER, 0}), observer.Types());
}

TEST_F(FilesTest, LineOfMegabytesOpensInLinesOfTheLongestWidth)
{
    WriteFile("huge-line.txt", std::string(3 * 1024 * 1024, 'q'));
    observer.notes.clear();
    ASSERT_TRUE(model.Open("huge-line.txt"));
    const int lines = (3 * 1024 * 1024 + 2047) / 2048;
    ASSERT_EQ(lines, model.GetLineCount());
    for (int line = 0; line < lines - 1; ++line)
        ASSERT_EQ(2048, model.GetLineLength(line));
    EXPECT_EQ(3 * 1024 * 1024 - 2048 * (lines - 1), model.GetLineLength(lines - 1));
    // Told of each of the 1536 breaks, a view would repaint 1536 times.
    EXPECT_EQ((std::vector<UINT>{EDITMSG_INIT_CONTROLLER, 0}), observer.Types());
}

TEST_F(FilesTest, TabsCountTowardsTheWidthWhenOpening)
{
    // 600 tabs of width 4 fill 2400 columns: the break goes after the 512th.
    WriteFile("tabs.txt", std::string(600, '\t'));
    ASSERT_TRUE(model.Open("tabs.txt"));
    ASSERT_EQ(2, model.GetLineCount());
    EXPECT_EQ(512, model.GetLineLength(0));
    EXPECT_EQ(88, model.GetLineLength(1));
}

TEST_F(FilesTest, ACrOnlyFileOpensWithCrEndingItsLines)
{
    WriteFile("mac.txt", "one\rtwo\rthree\r");
    ASSERT_TRUE(model.Open("mac.txt"));
    EXPECT_EQ("\r", std::string(model.GetTerminatorString()));
    EXPECT_EQ("", std::string(model.GetTerminator2String()));
    ASSERT_EQ(4, model.GetLineCount());
    EXPECT_EQ(3, model.GetLineLength(0));
    EXPECT_EQ(3, model.GetLineLength(1));
    EXPECT_EQ(5, model.GetLineLength(2));
    EXPECT_EQ(6, model.GetRawLineLength(2));
    EXPECT_EQ(0, model.GetLineLength(3));
    CString line;
    ASSERT_TRUE(model.GetText(&line, 1, 0, 1, 3));
    EXPECT_STREQ("two", line);
    EXPECT_FALSE(model.IsModified());
    ASSERT_TRUE(model.Save("mac-out.txt"));
    EXPECT_EQ("one\rtwo\rthree\r", ReadFile("mac-out.txt"));
}

// With CR line ends, the model's own line break is a CR alone: a line grown
// too wide by an edit is broken with one, and the file keeps no LF.
TEST_F(FilesTest, ATextOfCrLineEndsBreaksAWideLineWithACr)
{
    WriteFile("mac.txt", "a\rb\r");
    ASSERT_TRUE(model.Open("mac.txt"));
    ASSERT_TRUE(model.InsertTextAt(1, 0, std::string(3000, 'w').c_str()));
    ASSERT_EQ(4, model.GetLineCount());
    EXPECT_EQ("a\r" + std::string(2048, 'w') + "\r" + std::string(952, 'w') + "b\r", TextOf(model));
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ("a\rb\r", TextOf(model));
    // Deleting the line break between two long lines keeps a break there.
    WriteFile("long.txt", std::string(1500, 'x') + "\r" + std::string(1500, 'y'));
    ASSERT_TRUE(model.Open("long.txt"));
    ASSERT_TRUE(model.DeleteText(0, 1500, 1, 0));
    EXPECT_EQ(std::string(1500, 'x') + "\r" + std::string(1500, 'y'), TextOf(model));
    EXPECT_EQ(2, model.GetLineCount());
}

// The line ends are the text's: a new text, or a file with LF line ends,
// goes back to LF with CR as the second terminator.
TEST_F(FilesTest, ANewTextOrAFileWithAnLfHasLfLineEndsAgain)
{
    WriteFile("mac.txt", "a\rb");
    WriteFile("unix.txt", "a\rb\nc");
    ASSERT_TRUE(model.Open("mac.txt"));
    ASSERT_EQ(2, model.GetLineCount());
    ASSERT_TRUE(model.InitNew());
    EXPECT_EQ("\n", std::string(model.GetTerminatorString()));
    EXPECT_EQ("\r", std::string(model.GetTerminator2String()));
    ASSERT_TRUE(model.InsertTextAt(0, 0, "a\rb"));
    EXPECT_EQ(1, model.GetLineCount());

    ASSERT_TRUE(model.Open("mac.txt"));
    ASSERT_EQ(2, model.GetLineCount());
    ASSERT_TRUE(model.Open("unix.txt"));
    EXPECT_EQ("\n", std::string(model.GetTerminatorString()));
    ASSERT_EQ(2, model.GetLineCount());
    EXPECT_EQ(3, model.GetLineLength(0)) << "a lone CR is a byte of its line";
}

// The first 512,000-byte read chooses the line ends; when the rest of the
// file shows the choice wrong, the file is read again with the right ones.
TEST_F(FilesTest, LineEndsChosenByTheFirstReadFollowTheWholeFile)
{
    std::string crLines;
    while (crLines.size() < 600000)
        crLines += std::string(29, 'c') + "\r";
    // CR-only for more than a read, then one LF: LF line ends, and the CRs
    // are bytes of the first line, which is broken at the longest width.
    WriteFile("late-lf.txt", crLines + "x\ny");
    ASSERT_TRUE(model.Open("late-lf.txt"));
    EXPECT_EQ("\n", std::string(model.GetTerminatorString()));
    const int firstLine = (int)crLines.size() + 1;
    EXPECT_EQ((firstLine + 2047) / 2048 + 1, model.GetLineCount());

    // A first read without a CR or LF, then CR-only lines: CR line ends,
    // and the wide first line broken with CRs alone.
    const std::string wide(600000, 'w');
    WriteFile("late-cr.txt", wide + "\r" + crLines);
    ASSERT_TRUE(model.Open("late-cr.txt"));
    EXPECT_EQ("\r", std::string(model.GetTerminatorString()));
    EXPECT_EQ((600000 + 2047) / 2048 + (int)crLines.size() / 30 + 1, model.GetLineCount());
    EXPECT_EQ(std::string::npos, TextOf(model).find('\n'));
}

TEST_F(FilesTest, ALoneCrCountsTowardsTheWidthWhenOpening)
{
    WriteFile("cr-wide.txt", "x\n" + std::string(1500, 'w') + "\r" + std::string(1500, 'v') + "\ny");
    ASSERT_TRUE(model.Open("cr-wide.txt"));
    ASSERT_EQ(4, model.GetLineCount());
    EXPECT_EQ(2048, model.GetLineLength(1));
    EXPECT_EQ(953, model.GetLineLength(2));
    EXPECT_EQ("x\n" + std::string(1500, 'w') + "\r" + std::string(547, 'v') + "\r\n" +
                  std::string(953, 'v') + "\ny",
              TextOf(model));
    EXPECT_TRUE(model.IsModified());
}

TEST_F(FilesTest, ACrCutFromItsLineByAReadCountsOnlyWhenNoLfFollows)
{
    // A CR as the last byte of the first 512000-byte read: the next read
    // tells whether it ends a line of the longest width or widens it by
    // one column, which breaks the line after it.
    // Short lines up to the line whose CR ends the read.
    auto filler = [](size_t lineLength) {
        const size_t size = 511999 - lineLength;
        std::string text;
        while (text.size() + 100 < size)
            text += std::string(99, 'f') + "\n";
        return text + std::string(size - text.size() - 1, 'f') + "\n";
    };
    const std::string full(2048, 'w'), almost(2047, 'w');
    struct Case {
        std::string bytes;
        std::string opened;
    } cases[] = {
        // The file's last byte is a CR too: it ends the text.
        {filler(2048) + full + "\r\n" + full + "\r", filler(2048) + full + "\r\n" + full + "\r"},
        {filler(2047) + almost + "\rw\nend", filler(2047) + almost + "\r\r\nw\nend"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ('\r', c.bytes[511999]);
        WriteFile("cut.txt", c.bytes);
        ASSERT_TRUE(model.Open("cut.txt"));
        EXPECT_TRUE(c.opened == TextOf(model)) << "line " << model.GetLineCount();
        EXPECT_EQ(c.bytes != c.opened, (bool)model.IsModified());
        for (int line = 5100; line < model.GetLineCount(); ++line)
            EXPECT_GE(2048, model.GetLineLength(line)) << line;
    }
}

TEST_F(FilesTest, MissingFileKeepsThePreviousText)
{
    ASSERT_TRUE(model.InsertTextAt(0, 0, "previous"));
    MessageBoxRecorder boxes;
    EXPECT_FALSE(model.Open("no-such-file.txt"));
    EXPECT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("previous", TextOf(model));
    EXPECT_TRUE(model.IsModified());
    EXPECT_TRUE(model.CanUndo());
}

TEST(TextModelFiles, ReadErrorKeepsThePreviousTextAndReports)
{
    TestLanguage();
    LoadingModel model;
    ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
    WriteFile("keep.txt", "the user's text");
    ASSERT_TRUE(model.Open("keep.txt"));
    FailingFile file(512000);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(model.LoadFile(file, FALSE));
    EXPECT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("the user's text", TextOf(model));
    EXPECT_FALSE(model.IsModified());
    EXPECT_TRUE(file.aborted);
}

TEST_F(FilesTest, AFileWithTheUtf16MarkOpensAsUtf16AndSavesBackByteForByte)
{
    const std::string bytes = Utf16FileBytes(L"caf\u00E9\r\nna\u00EFve\nend");
    for (BOOL flag : {FALSE, TRUE}) {
        SCOPED_TRACE(flag ? "flag set before" : "flag clear before");
        WriteFile("wide.txt", bytes);
        model.SetUnicode(flag);
        ASSERT_TRUE(model.Open("wide.txt"));
        EXPECT_EQ("caf\xE9\r\nna\xEFve\nend", TextOf(model));
        EXPECT_TRUE(model.GetUnicode());
        model.SetModified(TRUE);
        krx::test::MessageBoxScript noQuestion;
        ASSERT_TRUE(model.Save("wide.txt"));
        EXPECT_EQ(bytes, ReadFile("wide.txt"));
    }
}

TEST_F(FilesTest, TheUnicodeFlagFollowsTheTextAndStaysWhenAnOpenFails)
{
    WriteFile("wide.txt", Utf16FileBytes(L"wide"));
    WriteFile("plain.txt", "plain");
    ASSERT_TRUE(model.Open("wide.txt"));
    EXPECT_TRUE(model.GetUnicode());
    {
        MessageBoxRecorder boxes;
        EXPECT_FALSE(model.Open("no-such-file.txt"));
    }
    EXPECT_TRUE(model.GetUnicode()) << "the text kept is still saved as UTF-16";
    EXPECT_EQ("wide", TextOf(model));
    ASSERT_TRUE(model.Open("plain.txt"));
    EXPECT_FALSE(model.GetUnicode());
}

TEST_F(FilesTest, SavingOverAFileWhoseNulBytesBecameSpacesAsksFirst)
{
    struct Source {
        const char* name;
        std::string bytes;
        std::string savedOver;
    };
    const Source sources[] = {
        {"ANSI", std::string("a\0b", 3), "edited a b"},
        {"UTF-16", Utf16FileBytes(std::wstring(L"a\0b", 3)), Utf16FileBytes(L"edited a b")},
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        WriteFile("zeros.txt", source.bytes);
        ASSERT_TRUE(model.Open("zeros.txt"));
        EXPECT_EQ("a b", TextOf(model));
        ASSERT_TRUE(model.InsertTextAt(0, 0, "edited "));
        {
            krx::test::MessageBoxScript boxes({IDNO});
            EXPECT_FALSE(model.Save("zeros.txt"));
            ASSERT_EQ(1u, boxes.Shown().size());
            EXPECT_NE(std::string::npos, boxes.Shown()[0].text.find("'zeros.txt' was changed"))
                << boxes.Shown()[0].text;
            EXPECT_NE(std::string::npos, boxes.Shown()[0].text.find("holds NUL bytes")) << boxes.Shown()[0].text;
            EXPECT_EQ((UINT)(MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2), boxes.Shown()[0].type);
        }
        EXPECT_EQ(source.bytes, ReadFile("zeros.txt")) << "No leaves the file untouched";
        EXPECT_TRUE(model.IsModified());
        {
            // Another file takes the text without a question.
            krx::test::MessageBoxScript noQuestion;
            ASSERT_TRUE(model.Save("elsewhere.txt"));
        }
        model.SetModified(TRUE);
        {
            // The same file under another spelling of its name.
            krx::test::MessageBoxScript boxes({IDYES});
            char full[MAX_PATH];
            GetFullPathNameA("ZEROS.TXT", MAX_PATH, full, NULL);
            ASSERT_TRUE(model.Save(full));
            EXPECT_EQ(1u, boxes.Shown().size());
        }
        EXPECT_EQ(source.savedOver, ReadFile("zeros.txt"));
        krx::test::MessageBoxScript noQuestion;
        ASSERT_TRUE(model.Save("zeros.txt")) << "the file holds the spaces now";
    }
}

TEST_F(FilesTest, SavingOverAUnicodeFileWithCharactersTheCodePageLacksAsksFirst)
{
    // A Greek letter and a character beyond the basic plane have no
    // equivalent in the Western code page.
    const std::string bytes = Utf16FileBytes(L"caf\u00E9 \u03A9 \U0001F600");
    WriteFile("wide.txt", bytes);
    ASSERT_TRUE(model.Open("wide.txt"));
    ASSERT_TRUE(model.InsertTextAt(0, 0, "x"));
    {
        krx::test::MessageBoxScript boxes({IDNO});
        EXPECT_FALSE(model.Save("wide.txt"));
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_NE(std::string::npos, boxes.Shown()[0].text.find("'wide.txt' was changed")) << boxes.Shown()[0].text;
        EXPECT_NE(std::string::npos, boxes.Shown()[0].text.find("holds characters that this program's code page lacks"))
            << boxes.Shown()[0].text;
        EXPECT_EQ((UINT)(MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2), boxes.Shown()[0].type);
    }
    EXPECT_EQ(bytes, ReadFile("wide.txt")) << "No leaves the file untouched";

    // Characters the code page holds are no reason to ask.
    WriteFile("western.txt", Utf16FileBytes(L"caf\u00E9 na\u00EFve"));
    ASSERT_TRUE(model.Open("western.txt"));
    ASSERT_TRUE(model.InsertTextAt(0, 0, "x"));
    krx::test::MessageBoxScript noQuestion;
    ASSERT_TRUE(model.Save("western.txt"));
    EXPECT_EQ(Utf16FileBytes(L"xcaf\u00E9 na\u00EFve"), ReadFile("western.txt"));
}

TEST_F(FilesTest, AFileWithoutNulBytesIsSavedOverWithoutAQuestion)
{
    WriteFile("clean.txt", "clean");
    ASSERT_TRUE(model.Open("clean.txt"));
    ASSERT_TRUE(model.InsertTextAt(0, 0, "still "));
    krx::test::MessageBoxScript noQuestion;
    ASSERT_TRUE(model.Save("clean.txt"));
    EXPECT_EQ("still clean", ReadFile("clean.txt"));
}

TEST_F(FilesTest, EmptyUnicodeTextIsTheMarkAlone)
{
    model.SetUnicode(TRUE);
    ASSERT_TRUE(model.Save("wide-empty.txt"));
    EXPECT_EQ("\xFF\xFE", ReadFile("wide-empty.txt"));
}

TEST(Utf16Decoder, PairOrUnitCutByAPieceWaitsForTheNextPiece)
{
    KRXEditUtf16Decoder decoder;
    std::string out;
    // "a", the first unit of a surrogate pair and half of the second.
    const BYTE first[] = {'a', 0, 0x3D, 0xD8, 0x00};
    decoder.Decode(first, sizeof first, FALSE, &out);
    EXPECT_EQ("a", out);
    const BYTE second[] = {0xDE, 'c', 0};
    decoder.Decode(second, sizeof second, FALSE, &out);
    std::string whole;
    KRXEditUtf16Decoder reference;
    const BYTE pair[] = {0x3D, 0xD8, 0x00, 0xDE, 'c', 0};
    reference.Decode(pair, sizeof pair, TRUE, &whole);
    EXPECT_EQ(whole, out) << "the pair converts as one character";
    decoder.Decode(NULL, 0, TRUE, &out);
    EXPECT_EQ("", out);
}

// Half a UTF-16 unit is no character: the text leaves it out, and the file
// keeps it after the text, also when the text was edited; a new text has no
// such byte.
TEST_F(FilesTest, OddByteAtTheEndOfAUnicodeFileStaysAtTheEndOfTheFile)
{
    const std::string bytes = Utf16FileBytes(L"ab") + "c";
    WriteFile("odd.txt", bytes);
    ASSERT_TRUE(model.Open("odd.txt"));
    EXPECT_EQ("ab", TextOf(model));
    EXPECT_FALSE(model.IsModified());
    ASSERT_TRUE(model.Save("odd.txt"));
    EXPECT_EQ(bytes, ReadFile("odd.txt"));
    ASSERT_TRUE(model.InsertTextAt(0, 2, "x"));
    ASSERT_TRUE(model.Save("odd.txt"));
    EXPECT_EQ(Utf16FileBytes(L"abx") + "c", ReadFile("odd.txt"));
    ASSERT_TRUE(model.InitNew());
    model.SetUnicode(TRUE);
    ASSERT_TRUE(model.Save("new.txt"));
    EXPECT_EQ("\xFF\xFE", ReadFile("new.txt"));
}

TEST_F(FilesTest, FileWithoutTheMarkIsReadAsAnsiAndClearsTheFlag)
{
    WriteFile("plain.txt", "plain");
    model.SetUnicode(TRUE);
    ASSERT_TRUE(model.Open("plain.txt"));
    EXPECT_EQ("plain", TextOf(model));
    EXPECT_FALSE(model.GetUnicode());
}

TEST_F(FilesTest, DetectUnicodeLooksAtTheMark)
{
    WriteFile("marked.txt", Utf16FileBytes(L"x"));
    WriteFile("unmarked.txt", "x");
    model.DetectUnicode("marked.txt");
    EXPECT_TRUE(model.GetUnicode());
    model.DetectUnicode("unmarked.txt");
    EXPECT_FALSE(model.GetUnicode());
    model.SetUnicode(TRUE);
    MessageBoxRecorder boxes;
    model.DetectUnicode("missing.txt");
    EXPECT_FALSE(model.GetUnicode());
    EXPECT_EQ(1u, boxes.boxes.size());
}

TEST_F(FilesTest, SavingOverAReadOnlyFileIsRefused)
{
    WriteFile("readonly.txt", "old contents");
    ASSERT_TRUE(SetFileAttributesA("readonly.txt", FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(model.InsertTextAt(0, 0, "new"));
    MessageBoxRecorder boxes;
    EXPECT_FALSE(model.Save("readonly.txt"));
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("The file 'readonly.txt' exists and is read-only. Please save to a different filename.",
              boxes.boxes[0].first);
    EXPECT_EQ((UINT)MB_ICONWARNING, boxes.boxes[0].second & MB_ICONMASK);
    EXPECT_TRUE(model.IsModified());
    EXPECT_EQ("old contents", ReadFile("readonly.txt"));
}

TEST_F(FilesTest, SavingWhereNoFileCanBeWrittenFailsAndKeepsTheOldOne)
{
    ASSERT_TRUE(model.InsertTextAt(0, 0, "text"));
    CreateDirectoryA("a-folder", NULL);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(model.Save("a-folder")) << "a folder stands where the file would go";
    EXPECT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, GetFileAttributesA("a-folder") & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(model.Save("no-such-folder\\file.txt"));
    EXPECT_EQ(2u, boxes.boxes.size()) << "a file that cannot be made is reported";
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("no-such-folder\\file.txt"));
    EXPECT_TRUE(model.IsModified());
}

TEST_F(FilesTest, SavingAFileHeldOpenByAnotherFailsAndKeepsIt)
{
    WriteFile("held.txt", "held contents");
    HANDLE holder = CreateFileA("held.txt", GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    ASSERT_TRUE(model.InsertTextAt(0, 0, "new"));
    MessageBoxRecorder boxes;
    EXPECT_FALSE(model.Save("held.txt"));
    CloseHandle(holder);
    EXPECT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("held contents", ReadFile("held.txt"));
    EXPECT_TRUE(model.IsModified());
}

TEST_F(FilesTest, ArchiveHoldsTheTextAndTheLanguage)
{
    ASSERT_TRUE(model.InsertTextAt(0, 0, std::string("a\0b\r\nc", 6).c_str(), 6));
    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        model.Serialize(store);
    }
    EXPECT_FALSE(model.IsModified());
    file.SeekToBegin();
    KRXEdit other;
    ASSERT_TRUE(other.InitNew());
    {
        CArchive load(&file, CArchive::load);
        other.Serialize(load);
    }
    EXPECT_EQ(std::string("a\0b\r\nc", 6), TextOf(other));
    EXPECT_STREQ(kLanguage, other.GetLanguageName());
    EXPECT_FALSE(other.IsModified());
    EXPECT_FALSE(other.CanUndo());
    ASSERT_TRUE(other.InsertTextAt(0, 0, "x"));
    ASSERT_TRUE(other.Undo());
    EXPECT_FALSE(other.IsModified()) << "undone back to the loaded text";
}

// The text as an archive loaded or stored it is the saved state: an undo or
// redo with nothing to do leaves it unmodified, an edit and its undo come
// back to it, the redo leaves it again.
TEST_F(FilesTest, TheArchivedTextIsTheSavedState)
{
    for (bool loading : {true, false}) {
        SCOPED_TRACE(loading ? "loaded" : "stored");
        KRXEdit other;
        ASSERT_TRUE(other.InitNew());
        ASSERT_TRUE(other.InsertTextAt(0, 0, "earlier"));
        ASSERT_TRUE(other.Save("saved.txt"));
        ASSERT_TRUE(other.InsertTextAt(0, 0, "edited "));
        CMemFile file;
        {
            CArchive store(&file, CArchive::store);
            model.Serialize(store);
        }
        file.SeekToBegin();
        if (loading) {
            CArchive load(&file, CArchive::load);
            other.Serialize(load);
        } else {
            CArchive store(&file, CArchive::store);
            other.Serialize(store);
        }
        const std::string archived = TextOf(other);
        EXPECT_FALSE(other.IsModified());
        EXPECT_FALSE(other.Undo());
        EXPECT_FALSE(other.IsModified()) << "an undo with nothing to do";
        EXPECT_FALSE(other.Redo());
        EXPECT_FALSE(other.IsModified()) << "a redo with nothing to do";
        ASSERT_TRUE(other.InsertTextAt(0, 0, "x"));
        EXPECT_TRUE(other.IsModified());
        ASSERT_TRUE(other.Undo());
        EXPECT_EQ(archived, TextOf(other));
        EXPECT_FALSE(other.IsModified()) << "an edit and its undo";
        ASSERT_TRUE(other.Redo());
        EXPECT_TRUE(other.IsModified());
    }
}

// Each file of the table opened and saved over itself without an edit: back
// byte for byte without a question, or one question naming why, whose No
// leaves the file as it was.
TEST_F(FilesTest, AFileSavedUneditedComesBackByteForByteOrTheSaveAsksFirst)
{
    for (const krx::test::UneditedFile& file : krx::test::UneditedFiles()) {
        SCOPED_TRACE(file.kind);
        WriteFile("unedited.txt", file.bytes);
        ASSERT_TRUE(model.Open("unedited.txt"));
        if (!file.reason) {
            EXPECT_FALSE(model.IsModified());
            krx::test::MessageBoxScript noQuestion;
            ASSERT_TRUE(model.Save("unedited.txt"));
            EXPECT_TRUE(file.bytes == ReadFile("unedited.txt")) << "written back byte for byte";
            continue;
        }
        krx::test::MessageBoxScript boxes({IDNO});
        EXPECT_FALSE(model.Save("unedited.txt"));
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_NE(std::string::npos, boxes.Shown()[0].text.find(file.reason)) << boxes.Shown()[0].text;
        EXPECT_EQ((UINT)(MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2), boxes.Shown()[0].type);
        EXPECT_TRUE(file.bytes == ReadFile("unedited.txt")) << "No leaves the file untouched";
    }
}

// Whatever the ways reading changed a file, a save over it asks once,
// naming each; Save As to another name does not ask, Yes writes the text
// and a later save asks no more.
TEST_F(FilesTest, ASaveOverAFileThatReadingChangedAsksOnceNamingEveryWay)
{
    const std::string bytes = Utf16FileBytes(std::wstring(L"\u03A9\0", 2) + std::wstring(3000, L'w'));
    WriteFile("changed.txt", bytes);
    ASSERT_TRUE(model.Open("changed.txt"));
    {
        krx::test::MessageBoxScript boxes({IDNO});
        EXPECT_FALSE(model.Save("changed.txt"));
        ASSERT_EQ(1u, boxes.Shown().size());
        const std::string& question = boxes.Shown()[0].text;
        EXPECT_EQ("The file 'changed.txt' was changed when it was opened:\n"
                  "- It holds NUL bytes, which became spaces.\n"
                  "- It holds characters that this program's code page lacks, which became question marks or "
                  "look-alikes.\n"
                  "- It has lines wider than 2048 columns, which were broken into shorter lines.\n"
                  "\nSaving over it puts the text as it is now in its place.\n\n"
                  "Save over it all the same? Choose No to keep the file as it is; Save As saves the text under "
                  "another name.",
                  question);
    }
    EXPECT_EQ(bytes, ReadFile("changed.txt"));
    {
        krx::test::MessageBoxScript noQuestion;
        ASSERT_TRUE(model.Save("elsewhere.txt"));
    }
    {
        krx::test::MessageBoxScript boxes({IDYES});
        ASSERT_TRUE(model.Save("changed.txt"));
        EXPECT_EQ(1u, boxes.Shown().size());
    }
    EXPECT_EQ(ReadFile("elsewhere.txt"), ReadFile("changed.txt"));
    // The letter the code page lacks became another, the NUL a space.
    EXPECT_EQ(" " + std::string(2046, 'w') + "\r\n" + std::string(954, 'w'), TextOf(model).substr(1));
    krx::test::MessageBoxScript noQuestion;
    ASSERT_TRUE(model.Save("changed.txt"));
}
