/*
 * Checks how language configurations are kept in the registry, both alone and layered over an ini
 * file. The fixture supplies an MFC application whose profile functions lead to a key of the
 * tests' own, which is emptied before and after each test. Tests plant values through that
 * application or the registry writer, read them back through a registry reader or a combined one,
 * and compare the result with a configuration read from the file. A combined reader lets stored
 * options, font and colours win, while keywords, tags and character sets come from the file. The
 * last test plays two program runs through the manager.
 */
#include "langconfig_test_support.h"

#include <KRXEditLangConfigFactory.h>
#include <KRXEditLangConfigIni.h>
#include <KRXEditLangConfigManager.h>
#include <KRXEditLangConfigReg.h>

#include <afxwin.h>

#include <string>

using namespace langconfig_test;

namespace {

const char kDevStudio[] = ".\\Samples\\LangConfigs\\DevStudio.ini";
// Has to match the path MFC builds from the registry key and the application name set in the
// fixture. Otherwise the clean-up and the value counts would look at a different key from the one
// the store uses.
const char kProgramKey[] = "Software\\Lumivex Edit Demos\\LangConfig Tests";

// A program's profile below the samples' registry key, emptied for each test.
class RegistryStore : public testing::Test {
protected:
    RegistryStore() : app("LangConfig Tests")
    {
        // Switches the profile functions from an ini file to the registry. It must come before any
        // profile call.
        app.SetRegistryKey("Lumivex Edit Demos");
        // Also done at the start, because a run that was cut short leaves its values behind, and
        // they would override what a test expects.
        RegDeleteTreeA(HKEY_CURRENT_USER, kProgramKey);
    }
    ~RegistryStore() override { RegDeleteTreeA(HKEY_CURRENT_USER, kProgramKey); }

    // Uses up the caller's reference, so a reader can be created right in the call. The final
    // count of 0 also shows that reading left no reference behind.
    static BOOL ReadWith(KRXEditLangConfig::Reader* reader, KRXEditLangConfig& config)
    {
        const BOOL result = reader->Read(&config);
        EXPECT_EQ(0, reader->Release());
        return result;
    }

    // The counterpart for writers: it releases the writer and expects that reference to have been
    // the last.
    static BOOL WriteWith(KRXEditLangConfig::Writer* writer, KRXEditLangConfig& config)
    {
        const BOOL result = writer->Write(&config);
        EXPECT_EQ(0, writer->Release());
        return result;
    }

    // Number of values of a key below the program's key; -1 when it is missing.
    static int ValueCount(const char* key)
    {
        HKEY handle = nullptr;
        const std::string path = std::string(kProgramKey) + "\\" + key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return -1;
        DWORD values = 0;
        // Asks for the number of values only; subkeys are not included. A key that exists without
        // values gives 0, which differs from the -1 of a missing key.
        RegQueryInfoKeyA(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr);
        RegCloseKey(handle);
        return static_cast<int>(values);
    }

    CWinApp app;
};

// Key names are appended directly to the section, so "C" becomes "C\" and leads to "C\Editor". A
// backslash already there is not doubled, and an empty section stays empty, since a lone backslash
// would start the path with a separator.
TEST_F(RegistryStore, SectionsEndInABackslash)
{
    struct Case {
        const char* given;
        const char* section;
    };
    for (const Case& c : {Case{"C", "C\\"}, Case{"C\\", "C\\"}, Case{"", ""}, Case{"Lang\\C", "Lang\\C\\"}}) {
        KRXEditLangConfigRegReader* reader = new KRXEditLangConfigRegReader(c.given);
        KRXEditLangConfigRegWriter* writer = new KRXEditLangConfigRegWriter(c.given);
        EXPECT_STREQ(c.section, reader->GetSection());
        EXPECT_STREQ(c.section, writer->GetSection());
        reader->Release();
        writer->Release();
    }
}

// With no section the store's keys lie right below the program's key.
TEST_F(RegistryStore, AnEmptySectionMeansTheProgramsOwnKey)
{
    KRXEditLangConfig source;
    source.SetTabSize(6);
    ASSERT_TRUE(WriteWith(new KRXEditLangConfigRegWriter(""), source));
    EXPECT_EQ(6, ValueCount("Editor"));
    EXPECT_EQ(4, ValueCount("Font"));
    EXPECT_EQ(6, ValueCount("Color Groups\\Text"));
    EXPECT_EQ(6u, app.GetProfileInt("Editor", "TabSize", 0));

    // Changes the stored value behind the writer's back: reading 3 instead of 6 proves that the
    // reader looks at the same key.
    ASSERT_TRUE(app.WriteProfileInt("Editor", "TabSize", 3));
    KRXEditLangConfig config;
    ASSERT_TRUE(ReadWith(new KRXEditLangConfigRegReader(""), config));
    EXPECT_EQ(3, config.GetTabSize());
}

// Values a user or another program left in the registry: numbers outside
// what a flag or a font size can be, texts longer than a font face or a
// display name.
TEST_F(RegistryStore, ValuesBeyondTheirRangeAreClampedAndTextsCut)
{
    struct FlagValue {
        const char* key;
        const char* value;
    };
    // The flags are stored as 7, a number that is neither 0 nor 1. Each must read back as exactly
    // 1, not as the raw number.
    for (const FlagValue& flag : {FlagValue{"C\\Editor", "AutoIndent"}, FlagValue{"C\\Editor", "ShowWhitespace"},
                                  FlagValue{"C\\Editor", "VirtualWhitespace"}, FlagValue{"C\\Editor", "ReplaceTabs"},
                                  FlagValue{"C\\Editor", "MatchCase"}, FlagValue{"C\\Font", "Bold"},
                                  FlagValue{"C\\Font", "Italic"}, FlagValue{"C\\Color Groups\\Text", "Configurable"},
                                  FlagValue{"C\\Color Groups\\Text", "ForeColorAutomatic"},
                                  FlagValue{"C\\Color Groups\\Text", "BackColorAutomatic"}})
        ASSERT_TRUE(app.WriteProfileInt(flag.key, flag.value, 7));
    ASSERT_TRUE(app.WriteProfileInt("C\\Font", "Size", 100000));
    ASSERT_TRUE(app.WriteProfileString("C\\Font", "Facename", std::string(5000, 'F').c_str()));
    ASSERT_TRUE(app.WriteProfileString("C\\Color Groups\\Text", "DisplayName", std::string(70000, 'D').c_str()));

    KRXEditLangConfig config;
    ASSERT_TRUE(ReadWith(new KRXEditLangConfigRegReader("C"), config));
    EXPECT_EQ(1, config.GetAutoIndent());
    EXPECT_EQ(1, config.GetShowWhitespace());
    EXPECT_EQ(1, config.GetVirtualWhitespace());
    EXPECT_EQ(1, config.GetReplaceTabs());
    EXPECT_EQ(1, config.GetMatchCase());
    EXPECT_EQ(1, config.GetBold());
    EXPECT_EQ(1, config.GetItalic());
    EXPECT_EQ(KRXEditLangConfig::MaxFontSize, config.GetFontSize());
    // LF_FACESIZE counts the terminating null, so one character fewer is what fits in a font face.
    EXPECT_STREQ(std::string(LF_FACESIZE - 1, 'F').c_str(), config.GetFontFace());
    // Group 0 is "Text", the group whose key was filled above.
    const KRXEditColorInfo* text = config.GetColorGroup(0);
    EXPECT_EQ(1, text->m_configurable);
    EXPECT_EQ(1, text->m_foreAutomatic);
    EXPECT_EQ(1, text->m_backAutomatic);
    EXPECT_EQ(KRXEditLangConfig::MaxDisplayName, text->m_displayName.GetLength());

    // A size below one point is no size: the default.
    for (int size : {0, -12})
    {
        // The registry keeps -12 as an unsigned 32-bit number, 4294967284. It has to be read as
        // signed again; taken as it stands it would be clamped to the largest size instead of
        // giving the default.
        ASSERT_TRUE(app.WriteProfileInt("C\\Font", "Size", size));
        KRXEditLangConfig small;
        ASSERT_TRUE(ReadWith(new KRXEditLangConfigRegReader("C"), small));
        EXPECT_EQ(KRXEditLangConfig().GetFontSize(), small.GetFontSize()) << size;
    }
}

// The program's key is empty here, so the combined reader must match the plain file reader in
// every respect compared. Missing keys are no failure: the read still returns TRUE.
TEST_F(RegistryStore, WithNothingStoredTheFileAloneDecides)
{
    KRXEditLangConfig fromFile;
    ASSERT_TRUE(ReadWith(new KRXEditLangConfigIniReader(kDevStudio), fromFile));
    KRXEditLangConfig combined;
    ASSERT_TRUE(ReadWith(KRXEditCreateIniRegReader(kDevStudio, "C"), combined));
    ExpectSameGroups(fromFile, combined);
    ExpectSameTags(fromFile, combined);
    ExpectSameKeywords(fromFile, combined);
    ExpectSameCharSets(fromFile, combined);
    ExpectSameOptionsAndFont(fromFile, combined);
    EXPECT_EQ(fromFile.GetKWOffset(), combined.GetKWOffset());
}

// Only the tab size is stored, so 8 replaces the file's 4 while the other options and the font
// keep the file's values.
TEST_F(RegistryStore, AStoredValueOverridesOnlyItself)
{
    ASSERT_TRUE(app.WriteProfileInt("C\\Editor", "TabSize", 8));
    KRXEditLangConfig config;
    ASSERT_TRUE(ReadWith(KRXEditCreateIniRegReader(kDevStudio, "C"), config));
    EXPECT_EQ(8, config.GetTabSize());
    EXPECT_EQ(1, config.GetAutoIndent());
    EXPECT_EQ(1, config.GetMatchCase());
    EXPECT_STREQ("Courier New", config.GetFontFace());
}

TEST_F(RegistryStore, TheRegistryOverridesOptionsFontAndColoursButNotTheLanguage)
{
    KRXEditLangConfig fromFile;
    ASSERT_TRUE(ReadWith(new KRXEditLangConfigIniReader(kDevStudio), fromFile));

    // The user's choices: other options, font and colours, and a language
    // definition of its own that the registry must not carry.
    KRXEditLangConfig user;
    ASSERT_TRUE(ReadWith(new KRXEditLangConfigIniReader(kDevStudio), user));
    user.SetTabSize(2);
    user.SetShowWhitespace(1);
    user.SetMatchCase(0);
    user.SetFontFace("Lucida Console");
    user.SetFontSize(12);
    user.SetBold(1);
    WORD keyword = 0;
    // Fills in the index of the group, which the lines below use both to change its colours and to
    // attach the new keyword and tag to it.
    ASSERT_TRUE(user.LookupGroup("Keyword", keyword));
    user.GetColorGroup(keyword)->m_foreground = RGB(200, 0, 0);
    // A stored empty text counts as a value: it must come back empty and not be replaced by the
    // name from the file.
    user.GetColorGroup(keyword)->m_displayName = "";
    user.SetKeyword("main", keyword);
    user.RegisterTag(NewTag("@", "", "", keyword, 0));
    user.SetCharSet("$", IKRXEditLangConfig::Operators, 0);
    ASSERT_TRUE(WriteWith(new KRXEditLangConfigRegWriter("C"), user));

    KRXEditLangConfig config;
    ASSERT_TRUE(ReadWith(KRXEditCreateIniRegReader(kDevStudio, "C"), config));
    // Groups, options and font are compared with the user's configuration, the language definition
    // below with the file's. The added keyword, tag and character set must therefore have been
    // lost on the way through the registry.
    ExpectSameGroups(user, config);
    ExpectSameOptionsAndFont(user, config);
    EXPECT_STREQ("", config.GetColorGroup(keyword)->m_displayName);
    ExpectSameTags(fromFile, config);
    ExpectSameKeywords(fromFile, config);
    ExpectSameCharSets(fromFile, config);
}

// The four built-in groups and the added one each get a key named after the group. Six values
// belong to the options and four to the font: face, size, bold and italic.
TEST_F(RegistryStore, EveryGroupGetsAKeyOfSixValues)
{
    KRXEditLangConfig source;
    AddGroup(source, "Comment", RGB(0, 128, 0), RGB(255, 255, 255));
    ASSERT_TRUE(WriteWith(new KRXEditLangConfigRegWriter("C"), source));
    EXPECT_EQ(6, ValueCount("C\\Editor"));
    EXPECT_EQ(4, ValueCount("C\\Font"));
    for (const char* group : {"Text", "Text Selection", "Number", "Operator", "Comment"})
        EXPECT_EQ(6, ValueCount((std::string("C\\Color Groups\\") + group).c_str())) << group;
    EXPECT_STREQ("Courier", app.GetProfileString("C\\Font", "Facename"));
    // A colour is stored as a plain number, with red in the lowest byte: RGB(0, 128, 0) is 128 *
    // 256 = 32768.
    EXPECT_EQ(RGB(0, 128, 0), app.GetProfileInt("C\\Color Groups\\Comment", "Foreground", 0));

    // A configuration without the group ignores its key.
    KRXEditLangConfig other;
    ASSERT_TRUE(ReadWith(new KRXEditLangConfigRegReader("C"), other));
    EXPECT_EQ(4, other.GetColorGroupCount());
    WORD index = 0;
    EXPECT_FALSE(other.LookupGroup("Comment", index));
}

TEST_F(RegistryStore, WhatIsWrittenReadsBackIntoTheSameGroups)
{
    KRXEditLangConfig source;
    const WORD comment = AddGroup(source, "Comment", RGB(0, 128, 0), RGB(255, 255, 255));
    // The two automatic flags get different values, so a mix-up between foreground and background
    // would show.
    source.GetColorGroup(comment)->m_foreAutomatic = 0;
    source.GetColorGroup(comment)->m_backAutomatic = 1;
    source.GetColorGroup(comment)->m_configurable = 0;
    source.GetColorGroup(0)->m_displayName = "Plain text";
    source.GetColorGroup(1)->m_background = RGB(1, 2, 3);
    source.SetTabSize(3);
    source.SetAutoIndent(1);
    source.SetVirtualWhitespace(1);
    source.SetReplaceTabs(1);
    source.SetMatchCase(0);
    source.SetFontFace("Lucida Console");
    source.SetFontSize(14);
    source.SetItalic(1);
    ASSERT_TRUE(WriteWith(new KRXEditLangConfigRegWriter("C"), source));

    KRXEditLangConfig back;
    // The group must exist before reading, because stored groups that the configuration lacks are
    // ignored. Its colours start at 0, so the right ones can only come from the registry.
    AddGroup(back, "Comment", 0, 0);
    // Written with "C" and read with "C\": both name the same section.
    ASSERT_TRUE(ReadWith(new KRXEditLangConfigRegReader("C\\"), back));
    ExpectSameGroups(source, back);
    ExpectSameOptionsAndFont(source, back);
}

// Registry key names are limited to 255 characters, so the key for a group name of 300 cannot be
// created. The options are already written by then and stay, while the font, which comes after the
// colour groups, is missing.
TEST_F(RegistryStore, AWriteTheRegistryRefusesIsReported)
{
    KRXEditLangConfig source;
    // A key name beyond what the registry allows.
    const std::string longName(300, 'x');
    AddGroup(source, longName.c_str(), 0, 0);
    EXPECT_FALSE(WriteWith(new KRXEditLangConfigRegWriter("C"), source));
    EXPECT_EQ(6, ValueCount("C\\Editor"));
    EXPECT_EQ(-1, ValueCount("C\\Font")) << "the sections after the failure are not written";
}

// Uses no fixture, so no application object exists and there is no profile to reach. Both calls
// must return FALSE, and the configuration keeps its tab size of 5.
TEST(RegistryStoreWithoutApplication, ReadsAndWritesNothing)
{
    ASSERT_EQ(nullptr, AfxGetApp());
    KRXEditLangConfig config;
    config.SetTabSize(5);
    KRXEditLangConfigRegReader* reader = new KRXEditLangConfigRegReader("C");
    EXPECT_FALSE(reader->Read(&config));
    EXPECT_EQ(5, config.GetTabSize());
    reader->Release();
    KRXEditLangConfigRegWriter* writer = new KRXEditLangConfigRegWriter("C");
    EXPECT_FALSE(writer->Write(&config));
    writer->Release();
}

TEST_F(RegistryStore, TheFactoriesHandTheCallerTheOnlyReference)
{
    for (KRXEditLangConfig::Reader* reader :
         {KRXEditCreateIniRegReader(".\\none.ini", "C"), KRXEditCreateBinRegReader(".\\none.bin", "C"),
          KRXEditCreateResRegReader("NONE", "C")}) {
        // A count of 2 after adding one means there was exactly one before, the caller's. The two
        // releases then bring it to 0 and destroy the reader; Read is not called on any of them.
        EXPECT_EQ(2, reader->AddRef());
        EXPECT_EQ(1, reader->Release());
        EXPECT_EQ(0, reader->Release());
    }
}

// What each program does: register "C" at start-up, write it back at exit,
// and find the user's choice at the next start.
TEST_F(RegistryStore, AProgramsChoicesSurviveItsExit)
{
    {
        // The first run. Its manager ends with this block, so what the second run finds can only
        // have come through the registry.
        KRXEditLangConfig::Manager manager;
        KRXEditLangConfig::Reader* reader = KRXEditCreateIniRegReader(kDevStudio, "C");
        KRXEditLangConfig::Writer* writer = new KRXEditLangConfigRegWriter("C");
        manager.Register("C", reader, writer);
        reader->Release();
        writer->Release();
        KRXEditLangConfig* config = manager.GetConfig("C");
        ASSERT_NE(nullptr, config);
        EXPECT_EQ(10, config->GetColorGroupCount());
        EXPECT_EQ(4, config->GetTabSize());
        config->SetTabSize(2);
        // Index 5 means the same group in both runs because both take their groups from the same
        // file; the registry itself stores groups by name.
        config->GetColorGroup(5)->m_foreground = RGB(0, 96, 0);
        EXPECT_TRUE(manager.Write(nullptr));
    }
    KRXEditLangConfig::Manager manager;
    KRXEditLangConfig::Reader* reader = KRXEditCreateIniRegReader(kDevStudio, "C");
    // No writer is needed, as this run only reads.
    manager.Register("C", reader, nullptr);
    reader->Release();
    KRXEditLangConfig* config = manager.GetConfig("C");
    ASSERT_NE(nullptr, config);
    EXPECT_EQ(2, config->GetTabSize());
    EXPECT_EQ(RGB(0, 96, 0), config->GetColorGroup(5)->m_foreground);
    // The registry holds no keywords, so all 44 come from the file again, next to the stored tab
    // size and colour.
    EXPECT_EQ(44, config->GetKeywordTable().GetCount());
}

} // namespace
