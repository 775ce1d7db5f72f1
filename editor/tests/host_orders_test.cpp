// The saved mark whatever a host calls, in whatever order: a table of
// orders of calls on a text of forty lines opened from its file and saved,
// checked after every call (the text reads modified whenever it differs
// from the file, and a command the history owns is not taken twice); and
// an Open that runs out of memory at each of its allocations in turn, which
// leaves either the text it found, with its histories and flag, or the
// file's text with empty histories, and frees what it read.
#include "textmodel_fixture.h"

#include <KRXEditBlockBuffer.h>
#include <KRXEditItemData.h>
#include <allocation_failure.h>

#include <functional>
#include <string>
#include <vector>

using namespace textmodel_test;

namespace {

const char kPath[] = "host_orders.txt";
const int kLines = 40;

std::string NumberedLines(int count)
{
    std::string text;
    for (int line = 0; line < count; ++line)
        text += "row " + std::to_string(line) + " of the text\r\n";
    return text + "the end";
}

using CMvcCommandPtr = skarven::foundation::CMvcCommand*;

// An insertion at the start of the line, which the caller runs.
KRXEditCommand* NewInsert(KRXEdit& model, int line, const char* text)
{
    KRXEditCommand* command = new KRXEditCommand(&model, TRUE);
    command->SetStart(line, 0);
    command->SetEnd(line, 0);
    command->m_strText = text;
    return command;
}

class HostOrders : public ::testing::Test
{
public:
    void SetUp() override
    {
        TestLanguage();
        ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
        WriteFile(kPath, NumberedLines(kLines));
        ASSERT_TRUE(model.Open(kPath));
        Save();
    }

    void Save()
    {
        ASSERT_TRUE(model.Save(kPath));
        file = ReadFile(kPath);
    }
    // Types the letters one at a time at the end of line 3, as the
    // controller does.
    void Type(const char* letters)
    {
        for (const char* p = letters; *p; ++p) {
            const char one[2] = {*p, 0};
            ASSERT_TRUE(model.InsertTyped(&typing, KRXEditLineCol(3, model.GetLineLength(3)), one));
            Expect("typing");
        }
    }
    void Insert(int line, const char* text)
    {
        ASSERT_TRUE(model.InsertTextAt(line, 0, text));
        Expect("an insertion");
    }
    void Undo()
    {
        ASSERT_TRUE(model.Undo());
        Expect("Undo");
    }
    void Redo()
    {
        ASSERT_TRUE(model.Redo());
        Expect("Redo");
    }
    // A group of an insertion and a command run into it, logged; *ppMember
    // is that command.
    void GroupWithMember(KRXEditCommand** ppMember)
    {
        ASSERT_NE(nullptr, model.BeginGroup(1));
        Insert(5, "one ");
        *ppMember = NewInsert(model, 6, "two ");
        ASSERT_TRUE(model.ExecuteCommand(*ppMember));
        ASSERT_NE(nullptr, model.BeginGroup(0));
    }
    // The rule, after every call.
    void Expect(const char* call)
    {
        if (TextOf(model) != file) {
            EXPECT_TRUE(model.IsModified()) << "after " << call << ", the text differs from the file";
        }
    }

    KRXEdit model;
    KRXEditCommand* typing = nullptr;
    // The text of the file last opened or saved.
    std::string file;
};

struct Order
{
    const char* name;
    std::function<void(HostOrders&)> calls;
};

const Order kOrders[] = {
    {"a letter typed after the host said the saved text was modified",
     [](HostOrders& t) {
         t.Type("x");
         t.Save();
         t.model.SetModified(TRUE);
         t.Expect("SetModified(TRUE)");
         t.Type("y");
         t.Undo();
         t.Redo();
     }},
    {"a typing run after the host said the saved text was modified",
     [](HostOrders& t) {
         t.Type("ab");
         t.Save();
         t.model.SetModified(TRUE);
         t.Type("cd");
         t.Undo();
         t.Redo();
         t.Undo();
     }},
    {"a Save while a group is open",
     [](HostOrders& t) {
         ASSERT_NE(nullptr, t.model.BeginGroup(1));
         t.Insert(5, "one ");
         t.Save();
         t.Insert(6, "two ");
         ASSERT_NE(nullptr, t.model.BeginGroup(0));
         t.Expect("BeginGroup(0)");
         t.Undo();
         t.Redo();
     }},
    {"an insertion into an open group after a Save",
     [](HostOrders& t) {
         t.Save();
         ASSERT_NE(nullptr, t.model.BeginGroup(1));
         t.Insert(5, "one ");
         ASSERT_NE(nullptr, t.model.BeginGroup(0));
         t.Expect("BeginGroup(0)");
     }},
    {"a member of the newest step joined to it, itself first",
     [](HostOrders& t) {
         const std::string before = TextOf(t.model);
         KRXEditCommand* member = nullptr;
         ASSERT_NO_FATAL_FAILURE(t.GroupWithMember(&member));
         const std::string after = TextOf(t.model);
         EXPECT_FALSE(t.model.LogCommandJoined(member, TRUE)) << "the history holds it already";
         t.Undo();
         EXPECT_EQ(before, TextOf(t.model)) << "the member is undone once";
         EXPECT_FALSE(t.model.CanUndo());
         t.Redo();
         EXPECT_EQ(after, TextOf(t.model));
     }},
    {"a member of the newest step run again",
     [](HostOrders& t) {
         const std::string before = TextOf(t.model);
         KRXEditCommand* member = nullptr;
         ASSERT_NO_FATAL_FAILURE(t.GroupWithMember(&member));
         const std::string after = TextOf(t.model);
         EXPECT_FALSE(t.model.ExecuteCommand(member)) << "the history holds it already";
         EXPECT_EQ(after, TextOf(t.model));
         t.Undo();
         EXPECT_EQ(before, TextOf(t.model));
         EXPECT_FALSE(t.model.CanUndo());
     }},
    {"a step to redo joined while there is none to undo",
     [](HostOrders& t) {
         t.Insert(5, "one ");
         CMvcCommandPtr step = t.model.GetLastCommand();
         t.Undo();
         EXPECT_FALSE(t.model.LogCommandJoined(step, FALSE)) << "the history holds it already";
         t.Redo();
         EXPECT_FALSE(t.model.CanRedo());
         t.Undo();
         EXPECT_EQ(t.file, TextOf(t.model));
     }},
    {"the open group run and logged into itself",
     [](HostOrders& t) {
         CMvcCommandPtr group = t.model.BeginGroup(1);
         ASSERT_NE(nullptr, group);
         t.Insert(5, "one ");
         const std::string grouped = TextOf(t.model);
         EXPECT_FALSE(t.model.ExecuteCommand(group)) << "the history holds it already";
         EXPECT_FALSE(t.model.LogCommand(group)) << "the history holds it already";
         EXPECT_EQ(grouped, TextOf(t.model));
         ASSERT_NE(nullptr, t.model.BeginGroup(0));
         t.Undo();
         EXPECT_EQ(t.file, TextOf(t.model));
         EXPECT_FALSE(t.model.CanUndo());
         t.Redo();
         EXPECT_EQ(grouped, TextOf(t.model));
     }},
    {"the newest step taken off the history",
     [](HostOrders& t) {
         t.Type("x");
         delete t.model.PopLastCommand();
         t.Expect("PopLastCommand");
         t.Insert(5, "one ");
         t.Undo();
     }},
};

class HostOrder : public HostOrders, public ::testing::WithParamInterface<int>
{
};

} // namespace

TEST_P(HostOrder, KeepsTheTextModifiedWheneverItDiffersFromTheFile)
{
    const Order& order = kOrders[GetParam()];
    SCOPED_TRACE(order.name);
    order.calls(*this);
}

INSTANTIATE_TEST_SUITE_P(Orders, HostOrder, ::testing::Range(0, (int)(sizeof kOrders / sizeof kOrders[0])));

namespace {

// The block buffers alive, of models that make theirs here.
int g_nLiveBuffers = 0;

class CountedBuffer : public KRXEditBlockBuffer
{
public:
    CountedBuffer() { ++g_nLiveBuffers; }
    ~CountedBuffer() override { --g_nLiveBuffers; }
};

// Its hook needs memory to note the items it gives up.
class CountedBuffersModel : public KRXEdit
{
public:
    IKRXEditBuffer* CreateBuffer() override { return new CountedBuffer; }
    void OnDeleteItemData(KRXEditItemData*, int nLine) override { givenUp.push_back(nLine); }

    std::vector<int> givenUp;
};

struct OpenCase
{
    const char* name;
    // The file's bytes.
    std::string bytes;
    BOOL unicode;
    // Reading breaks a line too wide: the text is not the file's.
    BOOL broken;
};

std::string Utf16Bytes(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    for (char ch : ascii) {
        bytes += ch;
        bytes += '\0';
    }
    return bytes;
}

std::vector<OpenCase> OpenCases()
{
    return {
        {"a text file", NumberedLines(12), FALSE, FALSE},
        {"a UTF-16 file", Utf16Bytes(NumberedLines(12)), TRUE, FALSE},
        {"a file with a line too wide", NumberedLines(3) + std::string(3000, 'w') + "\r\n" + NumberedLines(2), FALSE,
         TRUE},
    };
}

// The text a model holds after it has opened the file, in full.
std::string OpenedText(const char* path)
{
    KRXEdit model;
    EXPECT_TRUE(model.InitNewWithLanguage(kLanguage));
    EXPECT_TRUE(model.Open(path));
    return TextOf(model);
}

} // namespace

// A text with steps to undo and to redo, then an Open of another file with
// one allocation failing, at each in turn.
TEST(FailedOpen, LeavesTheTextItFoundOrTheFilesTextAndFreesWhatItRead)
{
    TestLanguage();
    const char kOpened[] = "host_orders_opened.txt";
    for (const OpenCase& c : OpenCases()) {
        SCOPED_TRACE(c.name);
        WriteFile(kOpened, c.bytes);
        const std::string opened = OpenedText(kOpened);
        CountedBuffersModel model;
        RecordingObserver observer;
        ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
        model.AddObserver(&observer);
        std::string undone, found, redone;
        const auto prepare = [&] {
            model.SetUnicode(FALSE);
            model.SetText(NumberedLines(kLines).c_str());
            ASSERT_TRUE(model.InsertTextAt(1, 0, "first "));
            undone = TextOf(model);
            ASSERT_TRUE(model.InsertTextAt(2, 0, "second "));
            redone = TextOf(model);
            ASSERT_TRUE(model.Undo());
            model.ToggleLineBit(5, KRXEDIT_BIT_BOOKMARK);
            model.SetLineData(6, 66);
            std::vector<int>().swap(model.givenUp);
            found = TextOf(model);
            // Told of the new text, the observer needs memory too.
            std::vector<Note>().swap(observer.notes);
        };
        alloc_test::MessageBoxes boxes;
        int kept = 0, replaced = 0;
        alloc_test::ForEachFailingAllocation(
            400, prepare, [&] { model.Open(kOpened); },
            [&](int n, const alloc_test::Outcome&) {
                SCOPED_TRACE(testing::Message() << "allocation " << n);
                EXPECT_EQ(1, g_nLiveBuffers) << "the buffer read is freed";
                if (TextOf(model) == found) {
                    ++kept;
                    EXPECT_TRUE(model.TestLineBit(5, KRXEDIT_BIT_BOOKMARK));
                    EXPECT_EQ(66u, model.GetLineData(6));
                    EXPECT_TRUE(model.IsModified());
                    EXPECT_FALSE(model.GetUnicode());
                    ASSERT_TRUE(model.CanRedo());
                    ASSERT_TRUE(model.Redo());
                    EXPECT_EQ(redone, TextOf(model));
                    ASSERT_TRUE(model.Undo());
                    ASSERT_TRUE(model.Undo());
                    EXPECT_EQ(NumberedLines(kLines), TextOf(model));
                    EXPECT_TRUE(model.IsModified());
                } else {
                    ++replaced;
                    EXPECT_EQ(opened, TextOf(model));
                    EXPECT_EQ(c.broken, model.IsModified());
                    EXPECT_EQ(c.unicode, model.GetUnicode());
                    EXPECT_FALSE(model.CanUndo());
                    EXPECT_FALSE(model.CanRedo());
                    EXPECT_EQ(0, model.CountLinesWithBit(KRXEDIT_BIT_BOOKMARK));
                    EXPECT_EQ(0u, model.GetLineData(6));
                }
            });
        EXPECT_GT(kept, 0);
        EXPECT_GT(replaced, 0);
        model.RemoveObserver(&observer);
    }
    EXPECT_EQ(0, g_nLiveBuffers);
}
