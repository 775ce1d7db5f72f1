/*
 * Checks how a configuration manager creates, reads, writes, replaces and releases language
 * configurations, with fake readers and writers in place of real stores. The fakes count their
 * calls and destructions, which shows when the manager used them or let them go. A new reader,
 * writer or configuration starts with one reference owned by its creator: Register adds a
 * reference of the manager's own, while SetConfig takes over the caller's. Tests therefore release
 * readers and writers themselves and may look into a fake only while some reference still keeps it
 * alive. The last tests turn to the composite reader, the global functions and the program
 * directory.
 */
#include "langconfig_test_support.h"

#include <KRXEditLangConfigManager.h>

#include <memory>

using namespace langconfig_test;

namespace {

// A reader that sets the tab size it was given and counts what happens to it.
class FakeReader : public KRXEditLangConfigRefCounted<KRXEditLangConfig::Reader> {
public:
    FakeReader(BOOL result, int tabSize, int* deleted = nullptr) : m_result(result), m_tabSize(tabSize), m_deleted(deleted)
    {
    }
    ~FakeReader() override
    {
        if (m_deleted)
            ++*m_deleted;
    }

    // The call is counted and the configuration recorded before a possible throw, so both can be
    // checked after a read that failed that way. The tab size is set even when the result is
    // FALSE, which lets a test tell a failed read from one that never ran.
    BOOL Read(KRXEditLangConfig* config) override
    {
        ++reads;
        lastConfig = config;
        if (keepConfig)
            config->AddRef();
        if (throws)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        config->SetTabSize(m_tabSize);
        return m_result;
    }

    int reads = 0;
    bool throws = false;
    // Makes each read take an extra reference, which the test must release itself. It keeps the
    // configuration alive after the manager has dropped its own.
    bool keepConfig = false;
    // Not an owning pointer: it may be followed only while the manager, or the reference taken
    // through keepConfig, keeps the configuration alive.
    KRXEditLangConfig* lastConfig = nullptr;

private:
    BOOL m_result;
    int m_tabSize;
    int* m_deleted;
};

class FakeWriter : public KRXEditLangConfigRefCounted<KRXEditLangConfig::Writer> {
public:
    explicit FakeWriter(BOOL result, int* deleted = nullptr) : m_result(result), m_deleted(deleted) {}
    ~FakeWriter() override
    {
        if (m_deleted)
            ++*m_deleted;
    }

    // The name is recorded whatever the preset result is, so a failing writer still shows that it
    // was asked.
    BOOL Write(KRXEditLangConfig* config) override
    {
        written.push_back(config ? static_cast<const char*>(config->GetName()) : "(null)");
        return m_result;
    }

    std::vector<std::string> written;

private:
    BOOL m_result;
    int* m_deleted;
};

// GetNext returns the current entry and moves the position on, which becomes null after the last
// one. An empty list has a null head position and gives an empty vector.
std::vector<std::string> Names(CStringList& list)
{
    std::vector<std::string> names;
    POSITION pos = list.GetHeadPosition();
    while (pos)
        names.push_back(static_cast<const char*>(list.GetNext(pos)));
    return names;
}

TEST(LangConfigManager, StartsWithTheDefaultConfigurationOnly)
{
    KRXEditLangConfig::Manager manager;
    KRXEditLangConfig* config = manager.GetConfig("Default");
    ASSERT_NE(nullptr, config);
    EXPECT_STREQ("Default", config->GetName());
    EXPECT_EQ(4, config->GetColorGroupCount());
    EXPECT_EQ(nullptr, manager.GetConfig("C"));
    // Names are compared with their case, so this is not the built-in "Default".
    EXPECT_EQ(nullptr, manager.GetConfig("default"));
    // The default configuration exists but has neither writer nor reader, so both calls report
    // failure.
    EXPECT_FALSE(manager.Write("Default"));
    EXPECT_FALSE(manager.Reload("Default"));
}

// The first GetConfig creates the configuration and runs the reader; the second returns the same
// object, and the count stays at 1. Reload runs the reader again, giving 2, and passes on its
// FALSE.
TEST(LangConfigManager, CreatesNamesAndReadsAConfigurationOnce)
{
    KRXEditLangConfig::Manager manager;
    FakeReader* reader = new FakeReader(FALSE, 8);
    ASSERT_TRUE(manager.Register("C", reader, nullptr));
    KRXEditLangConfig* config = manager.GetConfig("C");
    ASSERT_NE(nullptr, config);
    EXPECT_EQ(1, reader->reads);
    EXPECT_EQ(config, reader->lastConfig);
    EXPECT_STREQ("C", config->GetName());
    EXPECT_EQ(8, config->GetTabSize()) << "a failed read is kept as it is";
    EXPECT_EQ(config, manager.GetConfig("C"));
    EXPECT_EQ(1, reader->reads);
    EXPECT_FALSE(manager.Reload("C"));
    EXPECT_EQ(2, reader->reads);
    reader->Release();
}

TEST(LangConfigManager, AConfigurationWhoseReaderThrowsIsReleasedAndNotEntered)
{
    KRXEditLangConfig::Manager manager;
    FakeReader* reader = new FakeReader(TRUE, 8);
    reader->throws = true;
    // Without this extra reference the manager's release would destroy the configuration, and
    // there would be nothing left to ask for its count.
    reader->keepConfig = true;
    manager.Register("C", reader, nullptr);
    bool raised = false;
    try {
        manager.GetConfig("C");
    } catch (CArchiveException* e) {
        // MFC exceptions are thrown as pointers, and the handler that ends them has to free them
        // with Delete.
        e->Delete();
        raised = true;
    }
    EXPECT_TRUE(raised);
    ASSERT_NE(nullptr, reader->lastConfig);
    EXPECT_EQ(0, reader->lastConfig->Release()) << "the manager dropped its reference";

    reader->throws = false;
    reader->keepConfig = false;
    KRXEditLangConfig* config = manager.GetConfig("C");
    ASSERT_NE(nullptr, config);
    // The second read proves that the first configuration was not entered: had it been, GetConfig
    // would have returned it with the count still at 1.
    EXPECT_EQ(2, reader->reads);
    reader->Release();
}

TEST(LangConfigManager, RegisteringAgainReplacesTheReaderAndKeepsAnEarlierWriter)
{
    KRXEditLangConfig::Manager manager;
    int readersDeleted = 0;
    int writersDeleted = 0;
    FakeReader* first = new FakeReader(TRUE, 2, &readersDeleted);
    FakeWriter* writer = new FakeWriter(TRUE, &writersDeleted);
    manager.Register("C", first, writer);
    // From here on the manager holds the only references, so the counters tell exactly when it
    // lets go.
    first->Release();
    writer->Release();
    EXPECT_EQ(0, readersDeleted);

    FakeReader* second = new FakeReader(TRUE, 6, &readersDeleted);
    // A null writer beside a valid reader means "leave the writer as it is". The old reader goes
    // at once, which raises its counter to 1.
    manager.Register("C", second, nullptr);
    second->Release();
    EXPECT_EQ(1, readersDeleted);
    EXPECT_EQ(6, manager.GetConfig("C")->GetTabSize());
    EXPECT_TRUE(manager.Write("C"));
    EXPECT_EQ(std::vector<std::string>{"C"}, writer->written);
    EXPECT_EQ(0, writersDeleted);

    // With neither a reader nor a writer there is nothing to register. The call fails and leaves
    // the existing configuration alone.
    EXPECT_FALSE(manager.Register("C", nullptr, nullptr));
    EXPECT_EQ(6, manager.GetConfig("C")->GetTabSize());
}

TEST(LangConfigManager, WritesOnlyConfigurationsThatExistAndHaveAWriter)
{
    KRXEditLangConfig::Manager manager;
    FakeReader* reader = new FakeReader(TRUE, 4);
    FakeWriter* cWriter = new FakeWriter(TRUE);
    FakeWriter* pascalWriter = new FakeWriter(TRUE);
    manager.Register("C", reader, cWriter);
    manager.Register("Pascal", reader, pascalWriter);

    // Registering creates no configuration, so there is nothing to write yet, either by name or
    // with null, which stands for all of them.
    EXPECT_FALSE(manager.Write("C"));
    EXPECT_FALSE(manager.Write(nullptr));
    EXPECT_TRUE(cWriter->written.empty());

    // Creates "C" but not "Pascal"; the Pascal writer therefore stays unused although it is
    // registered.
    manager.GetConfig("C");
    EXPECT_TRUE(manager.Write(nullptr));
    EXPECT_EQ(std::vector<std::string>{"C"}, cWriter->written);
    EXPECT_TRUE(pascalWriter->written.empty());

    reader->Release();
    cWriter->Release();
    pascalWriter->Release();
}

TEST(LangConfigManager, TheResultOfWritingAllIsTrueWhenAnyWriterSucceeded)
{
    KRXEditLangConfig::Manager manager;
    FakeReader* reader = new FakeReader(TRUE, 4);
    FakeWriter* failing = new FakeWriter(FALSE);
    FakeWriter* succeeding = new FakeWriter(TRUE);
    manager.Register("A", reader, failing);
    manager.Register("B", reader, succeeding);
    // Only "A" exists for the first write, and its writer fails, so the result is FALSE. Once "B"
    // exists the second write runs both writers, and the one success makes it TRUE. That adds up
    // to two calls for the failing writer and one for the other.
    manager.GetConfig("A");
    EXPECT_FALSE(manager.Write(nullptr));
    manager.GetConfig("B");
    EXPECT_TRUE(manager.Write(nullptr));
    EXPECT_EQ(2u, failing->written.size());
    EXPECT_EQ(1u, succeeding->written.size());
    reader->Release();
    failing->Release();
    succeeding->Release();
}

TEST(LangConfigManager, ListsReaderNamesThenTheOtherConfigurations)
{
    KRXEditLangConfig::Manager manager;
    FakeReader* reader = new FakeReader(TRUE, 4);
    manager.Register("C", reader, nullptr);
    reader->Release();
    CStringList names;
    // An entry already in the list has to be gone afterwards: the list is replaced, not added to.
    names.AddTail("stale");
    manager.GetLanguageNames(&names);
    EXPECT_EQ((std::vector<std::string>{"C", "Default"}), Names(names));
    // "C" now has both a reader and a configuration, yet must still be listed once.
    manager.GetConfig("C");
    manager.GetLanguageNames(&names);
    EXPECT_EQ((std::vector<std::string>{"C", "Default"}), Names(names));
}

// Counts its own destruction, so a test can see when the last reference to a configuration is
// released.
class CountedConfig : public KRXEditLangConfig {
public:
    explicit CountedConfig(int* deleted) : m_deleted(deleted) {}
    ~CountedConfig() override { ++*m_deleted; }

private:
    int* m_deleted;
};

TEST(LangConfigManager, SetConfigTakesOverTheReferenceAndReleasesTheOneReplaced)
{
    int deleted = 0;
    KRXEditLangConfig::Manager manager;
    KRXEditLangConfig* first = new CountedConfig(&deleted);
    manager.SetConfig("C", first);
    EXPECT_EQ(first, manager.GetConfig("C"));
    // Handing over another reference to the same configuration.
    first->AddRef();
    // The count is 2 before this call: the manager's reference and the one just added. The manager
    // takes the new one and releases the old, which leaves 1, so the AddRef below returns 2.
    manager.SetConfig("C", first);
    EXPECT_EQ(0, deleted);
    EXPECT_EQ(2, first->AddRef()) << "the manager holds exactly one reference";
    first->Release();
    KRXEditLangConfig* second = new CountedConfig(&deleted);
    manager.SetConfig("C", second);
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(second, manager.GetConfig("C"));
    // Null removes the configuration. As "C" has no reader here, GetConfig cannot create another
    // and returns null.
    manager.SetConfig("C", nullptr);
    EXPECT_EQ(2, deleted);
    EXPECT_EQ(nullptr, manager.GetConfig("C"));
}

TEST(LangConfigManager, DestroyingTheManagerReleasesEverything)
{
    int readersDeleted = 0, writersDeleted = 0, configsDeleted = 0;
    std::unique_ptr<KRXEditLangConfig::Manager> manager(new KRXEditLangConfig::Manager);
    FakeReader* reader = new FakeReader(TRUE, 4, &readersDeleted);
    FakeWriter* writer = new FakeWriter(TRUE, &writersDeleted);
    manager->Register("C", reader, writer);
    reader->Release();
    writer->Release();
    manager->SetConfig("Mine", new CountedConfig(&configsDeleted));
    KRXEditLangConfig* kept = manager->GetConfig("C");
    // GetConfig lends its result without a reference for the caller, so anyone who keeps it beyond
    // the manager's life must add one.
    kept->AddRef();
    manager.reset();
    EXPECT_EQ(1, readersDeleted);
    EXPECT_EQ(1, writersDeleted);
    EXPECT_EQ(1, configsDeleted);
    EXPECT_EQ(0, kept->Release()) << "a configuration someone still holds outlives the manager";
}

// The failing reader comes first and sets 3, the succeeding one then sets 9. Ending with 9 shows
// that a failure does not stop the run and that later members override earlier ones.
TEST(LangConfigComposite, RunsEveryMemberAndSucceedsOnlyWhenAllDid)
{
    int deleted = 0;
    KRXEditLangConfigCompositeReader* composite = new KRXEditLangConfigCompositeReader;
    FakeReader* failing = new FakeReader(FALSE, 3, &deleted);
    FakeReader* succeeding = new FakeReader(TRUE, 9, &deleted);
    EXPECT_TRUE(composite->Add(failing));
    EXPECT_TRUE(composite->Add(succeeding));
    EXPECT_FALSE(composite->Add(nullptr));
    failing->Release();
    succeeding->Release();
    KRXEditLangConfig config;
    EXPECT_FALSE(composite->Read(&config));
    EXPECT_EQ(1, failing->reads);
    EXPECT_EQ(1, succeeding->reads);
    EXPECT_EQ(9, config.GetTabSize());
    EXPECT_EQ(0, deleted);
    // The composite held the last references to its members, so both are destroyed with it.
    EXPECT_EQ(0, composite->Release());
    EXPECT_EQ(2, deleted);
}

TEST(LangConfigManager, TheGlobalFunctionsShareOneManager)
{
    EXPECT_EQ(KRXEditLangConfigGet("Default"), KRXEditLangConfig::Manager::Instance().GetConfig("Default"));
    FakeReader* reader = new FakeReader(TRUE, 5);
    FakeWriter* writer = new FakeWriter(TRUE);
    EXPECT_FALSE(KRXEditLangConfigWrite("Global test"));
    ASSERT_TRUE(KRXEditLangConfigRegister("Global test", reader, writer));
    KRXEditLangConfig* config = KRXEditLangConfigGet("Global test");
    ASSERT_NE(nullptr, config);
    EXPECT_EQ(5, config->GetTabSize());
    // Changed so that the reload has something to undo: the reader sets 5 again in the same
    // object, and the pointer stays valid.
    config->SetTabSize(2);
    EXPECT_TRUE(KRXEditLangConfigReload("Global test"));
    EXPECT_EQ(5, config->GetTabSize());
    EXPECT_TRUE(KRXEditLangConfigWrite("Global test"));
    CStringList names;
    KRXEditLangConfigGetNames(&names);
    EXPECT_NE(nullptr, names.Find("Global test"));
    EXPECT_NE(nullptr, names.Find("Default"));
    // The shared manager outlives this test, so the configuration is taken out again.
    KRXEditLangConfigSet("Global test", nullptr);
    reader->Release();
    writer->Release();
}

// The directory must be the module path up to and including its last backslash: "C:\Demo\app.exe"
// would give "C:\Demo\". The rest of the path may then hold no further backslash.
TEST(LangConfigManager, TheProgramDirectoryHoldsTheProgram)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const CString directory = KRXEditGetProgramDirectory();
    ASSERT_FALSE(directory.IsEmpty());
    EXPECT_EQ('\\', directory[directory.GetLength() - 1]);
    EXPECT_EQ(0, strncmp(path, directory, directory.GetLength()));
    EXPECT_EQ(nullptr, strchr(path + directory.GetLength(), '\\'));
}

} // namespace
