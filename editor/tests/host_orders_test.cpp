// The saved mark whatever a host calls, in whatever order: a table of
// orders of calls on a text of forty lines opened from its file and saved,
// checked after every call (the text reads modified whenever it differs
// from the file, and a command the history owns is not taken twice).
#include "textmodel_fixture.h"


#include <functional>
#include <string>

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
        if (TextOf(model) != file)
            EXPECT_TRUE(model.IsModified()) << "after " << call << ", the text differs from the file";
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
