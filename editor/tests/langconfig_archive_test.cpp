/*
 * Checks the binary form of a language configuration: the exact bytes written, the round trip, and
 * the handling of damaged or oversized input. Bytes builds archives by hand, Fill makes a rich
 * source, and ArchiveOf writes a configuration to scratch.bin and returns the bytes. Loading goes
 * through LoadBytes, which calls Serialize and expects a refused load to change nothing, or
 * through ReadArchive and ReadResource, whose readers are expected to leave defaults after damaged
 * data. Several tests read scratch.bin again after ArchiveOf, so another ArchiveOf call in between
 * would change what they see.
 */
#include "langconfig_test_support.h"

#include <KRXEditLangConfigBin.h>

#include <string>

using namespace langconfig_test;

namespace {

// The archive form, built field by field.
class Bytes {
public:
    // The four bytes go out in memory order, low byte first on Windows, so Int32(4) appends 04 00
    // 00 00. Returning the object lets a record be written as one chain in field order.
    Bytes& Int32(LONG value) { return Raw(&value, 4); }
    Bytes& Word(WORD value) { return Raw(&value, 2); }
    // The short form below 255 bytes, the 16-bit form up to 65533.
    Bytes& Str(const CString& text)
    {
        // A text of 300 characters becomes FF 2C 01 followed by its 300 bytes, while an empty text
        // is a single zero byte. No terminator is stored, so the length is the only thing that
        // tells where the text ends.
        const int length = text.GetLength();
        if (length < 0xFF) {
            const BYTE shortLength = static_cast<BYTE>(length);
            Raw(&shortLength, 1);
        } else {
            const BYTE marker = 0xFF;
            const WORD longLength = static_cast<WORD>(length);
            Raw(&marker, 1).Raw(&longLength, 2);
        }
        return Raw(static_cast<const char*>(text), length);
    }
    const std::string& Get() const { return m_bytes; }

private:
    Bytes& Raw(const void* data, size_t size)
    {
        m_bytes.append(static_cast<const char*>(data), size);
        return *this;
    }
    std::string m_bytes;
};

// The result is kept before Release, because the writer must not be used once its last reference
// is gone. Release has to return 0, which shows that Write left no extra reference behind.
BOOL WriteArchive(KRXEditLangConfig& config, const char* path)
{
    KRXEditLangConfigBinWriter* writer = new KRXEditLangConfigBinWriter(path);
    const BOOL result = writer->Write(&config);
    EXPECT_EQ(0, writer->Release());
    return result;
}

BOOL ReadArchive(KRXEditLangConfig& config, const char* path)
{
    KRXEditLangConfigBinReader* reader = new KRXEditLangConfigBinReader(path);
    const BOOL result = reader->Read(&config);
    EXPECT_EQ(0, reader->Release());
    return result;
}

// The name may be a number packed by MAKEINTRESOURCEA instead of a text, so it is only passed on
// here and not printed or copied.
BOOL ReadResource(KRXEditLangConfig& config, const char* name)
{
    KRXEditLangConfigResReader* reader = new KRXEditLangConfigResReader(name);
    const BOOL result = reader->Read(&config);
    EXPECT_EQ(0, reader->Release());
    return result;
}

// Loads bytes through Serialize; TRUE when no archive exception was raised.
bool LoadBytes(KRXEditLangConfig& config, const std::string& bytes)
{
    // CMemFile works directly on the string's buffer, so the string must outlive the archive. The
    // const_cast only satisfies the constructor, since a loading archive reads and does not write.
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    // Only archive exceptions count as a refusal. An exception of another type leaves this
    // function and fails the test.
    try {
        config.Serialize(ar);
    } catch (CArchiveException* e) {
        // MFC exceptions are caught by pointer and have to be freed with Delete. Abort then
        // detaches the archive from the file without raising a further exception, so the
        // destructor has nothing left to close.
        e->Delete();
        ar.Abort();
        return false;
    }
    ar.Close();
    return true;
}

void ExpectSameConfig(KRXEditLangConfig& expected, KRXEditLangConfig& actual);

// The defaults leave MatchCase and KWOffset as they were.
void ExpectDefaults(KRXEditLangConfig& actual)
{
    // Both values are copied from the configuration under test, so this comparison says nothing
    // about them. A test that cares about MatchCase or the offset after a reset has to check them
    // itself.
    KRXEditLangConfig defaults;
    defaults.SetMatchCase(actual.GetMatchCase());
    defaults.SetKWOffset(actual.GetKWOffset());
    ExpectSameConfig(defaults, actual);
}

void ExpectSameConfig(KRXEditLangConfig& expected, KRXEditLangConfig& actual)
{
    ExpectSameGroups(expected, actual);
    ExpectSameTags(expected, actual);
    ExpectSameKeywords(expected, actual);
    ExpectSameCharSets(expected, actual);
    ExpectSameOptionsAndFont(expected, actual);
    EXPECT_EQ(expected.GetKWOffset(), actual.GetKWOffset());
}

// A configuration with every kind of field filled.
void Fill(KRXEditLangConfig& config)
{
    // The four built-in groups take indices 0 to 3, so Comment becomes 4 and Keyword 5. The index
    // returned by AddGroup is what tags and keywords refer to.
    const WORD comment = AddGroup(config, "Comment", RGB(0, 128, 0), RGB(255, 255, 255));
    const WORD keyword = AddGroup(config, "Keyword", RGB(0, 0, 255), RGB(255, 255, 255));
    config.GetColorGroup(comment)->m_reserved = 0x1234;
    config.GetColorGroup(keyword)->m_foreAutomatic = 0;
    config.GetColorGroup(keyword)->m_displayName = "";
    config.RegisterTag(NewTag("/*", "*/", "", comment, 1));
    config.RegisterTag(NewTag("//", "", "", comment, 0));
    config.RegisterTag(NewTag("\"", "\"", "\\", keyword, 0));
    // The two spellings differ only in case and belong to different groups, so the keyword table
    // must keep them apart. The index is rebuilt after the last keyword because case-blind
    // matching depends on it.
    config.SetKeyword("while", keyword);
    config.SetKeyword("While", comment);
    config.RebuildKeywordIndex();
    config.SetCharSet("+-*/", IKRXEditLangConfig::Operators, 1);
    // The byte 0xE9 is negative as a signed char, so it shows whether set members are handled as
    // unsigned values on the way out and back.
    config.SetCharSet(" ;\xE9", IKRXEditLangConfig::Delimiters, 1);
    config.SetCharSet("#", IKRXEditLangConfig::KWStartChars, 1);
    config.SetKWOffset(0);
    config.SetTabSize(8);
    config.SetMatchCase(0);
    config.SetFontFace("Lucida Console");
    config.SetFontSize(11);
    config.SetBold(1);
}

// Removing the old file first means that a failed write cannot hand back the bytes of an earlier
// call. EXPECT is used because ASSERT cannot return from a function with a result. The file stays
// on disk for tests that read it through a reader.
std::string ArchiveOf(KRXEditLangConfig& config)
{
    ::DeleteFileA(".\\scratch.bin");
    EXPECT_TRUE(WriteArchive(config, ".\\scratch.bin"));
    return ReadFile(".\\scratch.bin");
}

TEST(LangConfigArchive, TheDefaultConfigurationIsWrittenFieldByField)
{
    KRXEditLangConfig config;
    Bytes expected;
    expected.Int32(4);
    for (int i = 0; i < 4; ++i) {
        const KRXEditColorInfo& info = *config.GetColorGroup(i);
        // Colours are taken from the configuration because they can depend on the system's
        // settings. The separate check against COLOR_WINDOWTEXT ties the first group's foreground
        // to its source.
        expected.Word(0).Int32(static_cast<LONG>(info.m_foreground)).Int32(static_cast<LONG>(info.m_background));
        expected.Int32(1).Int32(1).Str(info.m_displayName).Int32(i < 2 ? 1 : 0);
    }
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), config.GetColorGroup(0)->m_foreground);
    expected.Int32(0);
    // These six numbers are MatchCase, three display flags, the tab size 4 and AutoIndent.
    // TabSizeOffset relies on four numbers standing before the tab size.
    expected.Int32(config.GetMatchCase()).Int32(0).Int32(0).Int32(0).Int32(4).Int32(0);
    expected.Str("Courier").Int32(10).Int32(0).Int32(0);
    for (int set = 0; set < 5; ++set)
        expected.Str("");
    // The tag offset 1 comes first, then a 16-bit count of 0 keywords and a 16-bit count of 4
    // group names, each name followed by its index.
    expected.Int32(1);
    expected.Word(0);
    expected.Word(4);
    // A hash map is stored in its own iteration order, which is neither alphabetical nor by index.
    // Walking the same map gives the expected bytes in the order the archive uses.
    const KRXEditWordMap& names = config.GetGroupNameIndex();
    POSITION pos = names.GetStartPosition();
    while (pos) {
        CString name;
        WORD index = 0;
        names.GetNextAssoc(pos, name, index);
        expected.Str(name).Word(index);
    }
    EXPECT_EQ(expected.Get(), ArchiveOf(config));
}

TEST(LangConfigArchive, TheTagTableIsWrittenWithItsPrefixEntries)
{
    KRXEditLangConfig config;
    config.RegisterTag(NewTag("/*", "*/", "", 2, 1));
    const std::string bytes = ArchiveOf(config);
    EXPECT_NE(std::string::npos, bytes.find(Bytes().Int32(2).Str("/").Int32(0).Get()));
    const std::string tag = Bytes().Str("/*").Int32(1).Str("/*").Str("*/").Str("").Word(2).Int32(1).Get();
    EXPECT_NE(std::string::npos, bytes.find(tag));

    KRXEditLangConfig back;
    ASSERT_TRUE(ReadArchive(back, ".\\scratch.bin"));
    EXPECT_EQ(TagUnder(back, "/*"), back.FindTagAt("/* x", 4, 0, IKRXEditLangConfig::MultiLineTags));
    // The comparison above would also hold if both sides were null, so this assertion proves that
    // the tag really came back.
    ASSERT_NE(nullptr, TagUnder(back, "/*"));
    EXPECT_EQ(nullptr, TagUnder(back, "/"));
    EXPECT_EQ(2, back.GetTagTable().GetCount());
}

TEST(LangConfigArchive, WhatIsWrittenReadsBackFieldByField)
{
    KRXEditLangConfig source;
    Fill(source);
    ArchiveOf(source);
    KRXEditLangConfig back;
    // The name is not part of the archive, so one set before the read must still be there
    // afterwards.
    back.SetName("C");
    RecordingObserver observer;
    back.AddObserver(&observer);
    ASSERT_TRUE(ReadArchive(back, ".\\scratch.bin"));
    ExpectSameConfig(source, back);
    EXPECT_EQ(0x1234, back.GetColorGroup(4)->m_reserved);
    EXPECT_STREQ("C", back.GetName());
    EXPECT_TRUE(observer.types.empty());
    WORD group = 0;
    // Nothing here rebuilds the index of the loaded configuration, so matching "WHILE" without
    // regard to case shows that reading did. The 5 is the length of the matched word.
    EXPECT_EQ(5, back.ClassifyWord("WHILE", 5, &group));
}

TEST(LangConfigArchive, ATruncatedArchiveLeavesTheConfigurationAsItWas)
{
    KRXEditLangConfig source;
    Fill(source);
    const std::string bytes = ArchiveOf(source);
    KRXEditLangConfig reference;
    reference.SetTabSize(3);
    AddGroup(reference, "Previous", 1, 2);
    // Every cut from the empty archive to one byte short of the whole is tried, so the end of the
    // data falls inside each field in turn. A new configuration per length keeps one bad load from
    // affecting the next, and the break stops a flood of repeated failures.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "length " << length);
        KRXEditLangConfig config;
        config.SetTabSize(3);
        AddGroup(config, "Previous", 1, 2);
        EXPECT_FALSE(LoadBytes(config, bytes.substr(0, length)));
        ExpectSameConfig(reference, config);
        if (testing::Test::HasFailure())
            break;
    }
}

TEST(LangConfigArchive, AReaderOnATruncatedOrMissingFileKeepsTheDefaults)
{
    KRXEditLangConfig source;
    Fill(source);
    const std::string bytes = ArchiveOf(source);
    WriteFile(".\\truncated.bin", bytes.substr(0, bytes.size() / 2));
    for (const char* path : {".\\truncated.bin", ".\\missing.bin"}) {
        SCOPED_TRACE(path);
        KRXEditLangConfig config;
        // Filling the target first makes leftovers visible. Unlike a direct Serialize, a reader
        // that fails must replace the old contents with the defaults.
        Fill(config);
        EXPECT_FALSE(ReadArchive(config, path));
        ExpectDefaults(config);
    }
    // The file named here is a complete archive from ArchiveOf above, so the refusal can only come
    // from the null configuration.
    KRXEditLangConfigBinReader* reader = new KRXEditLangConfigBinReader(".\\scratch.bin");
    EXPECT_FALSE(reader->Read(nullptr));
    reader->Release();
}

TEST(LangConfigArchive, IndicesOutsideTheGroupsAreRefused)
{
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so each case can
        // spoil a configuration after Fill has built it. Fill leaves six groups, 0 to 5, which
        // puts index 9 out of range.
        void (*spoil)(KRXEditLangConfig&);
    };
    const Case cases[] = {
        {"keyword group", [](KRXEditLangConfig& c) { c.SetKeyword("int", 9); }},
        {"tag group", [](KRXEditLangConfig& c) { c.RegisterTag(NewTag("#", "", "", 9, 0)); }},
        {"tag under another key", [](KRXEditLangConfig& c) { TagUnder(c, "/*")->m_beginTag = "/**"; }},
        {"too few groups",
         [](KRXEditLangConfig& c) {
             // Two groups are fewer than the four fixed ones that a configuration has to hold, so
             // the load must refuse the archive.
             c.FreeAll();
             AddGroup(c, "Text", 0, 0);
             AddGroup(c, "Other", 0, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KRXEditLangConfig spoilt;
        Fill(spoilt);
        c.spoil(spoilt);
        // ArchiveOf expects the write to succeed even though the contents are spoilt: the indices
        // are checked on loading, not on storing.
        const std::string bytes = ArchiveOf(spoilt);
        KRXEditLangConfig config;
        AddGroup(config, "Previous", 1, 2);
        KRXEditLangConfig reference;
        AddGroup(reference, "Previous", 1, 2);
        EXPECT_FALSE(LoadBytes(config, bytes));
        ExpectSameConfig(reference, config);
        // The same bytes are still in scratch.bin. Serialize has just left the previous group in
        // place, whereas the reader must end with the defaults.
        EXPECT_FALSE(ReadArchive(config, ".\\scratch.bin"));
        ExpectDefaults(config);
    }
}

// Offsets of fields in the archive of a configuration without tags, keywords
// or set members.
size_t TagCountOffset(KRXEditLangConfig& config)
{
    // Four bytes of group count come first. A group then takes 23 bytes plus its display name, so
    // one shown as "Text" takes 27. The single length byte holds only for names shorter than 255.
    size_t offset = 4;
    for (int i = 0; i < config.GetColorGroupCount(); ++i)
        offset += 2 + 4 + 4 + 4 + 4 + 1 + config.GetColorGroup(i)->m_displayName.GetLength() + 4;
    return offset;
}

size_t TabSizeOffset(KRXEditLangConfig& config)
{
    // Skips the tag count and the four numbers before the tab size. With any tag in the table, its
    // entries would lie in between and the result would be wrong.
    return TagCountOffset(config) + 4 + 4 * 4;
}

size_t KWOffsetOffset(KRXEditLangConfig& config, size_t archiveSize)
{
    size_t names = 0;
    POSITION pos = config.GetGroupNameIndex().GetStartPosition();
    while (pos) {
        CString name;
        WORD index = 0;
        config.GetGroupNameIndex().GetNextAssoc(pos, name, index);
        names += 1 + name.GetLength() + 2;
    }
    // Counted back from the end: the group names, the two 16-bit counts and the offset's own four
    // bytes. A four-letter name takes 1 + 4 + 2 = 7 bytes. Keywords would sit between the two
    // counts and break the sum.
    return archiveSize - names - 2 - 2 - 4;
}

TEST(LangConfigArchive, MalformedCountsAndFlagsAreRefused)
{
    KRXEditLangConfig source;
    const std::string bytes = ArchiveOf(source);
    const size_t tagCount = TagCountOffset(source);
    // Confirms that the computed place really holds a tag count of 0 followed by MatchCase.
    // Otherwise the patches below could spoil some other field and still be refused.
    ASSERT_EQ(Bytes().Int32(0).Int32(source.GetMatchCase()).Get(), bytes.substr(tagCount, 8));
    struct Case {
        const char* what;
        size_t offset;
        std::string patch;
    };
    const Case cases[] = {
        {"negative group count", 0, Bytes().Int32(-1).Get()},
        {"group count beyond 16-bit indices", 0, Bytes().Int32(0x10001).Get()},
        {"negative tag count", tagCount, Bytes().Int32(-5).Get()},
        {"tag entry flag 2", tagCount, Bytes().Int32(1).Str("x").Int32(2).Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string spoilt = bytes;
        // The patch overwrites as many bytes as it is long, so the archive keeps its size. The
        // last case covers 4 + 2 + 4 = 10 bytes and so runs over the fields behind the tag count.
        spoilt.replace(c.offset, c.patch.size(), c.patch);
        KRXEditLangConfig config;
        config.SetTabSize(7);
        EXPECT_FALSE(LoadBytes(config, spoilt));
        EXPECT_EQ(4, config.GetColorGroupCount());
        EXPECT_EQ(7, config.GetTabSize());
    }
}

TEST(LangConfigArchive, LoadedNumbersAreMadeSafe)
{
    KRXEditLangConfig source;
    std::string bytes = ArchiveOf(source);
    const size_t tabSize = TabSizeOffset(source);
    const size_t kwOffset = KWOffsetOffset(source, bytes.size());
    ASSERT_EQ(Bytes().Int32(4).Get(), bytes.substr(tabSize, 4));
    // The five zero bytes are the empty character sets, which stand right before the offset of 1.
    // Both places are checked before they are patched.
    ASSERT_EQ(std::string(5, '\0') + Bytes().Int32(1).Get(), bytes.substr(kwOffset - 5, 9));
    bytes.replace(tabSize, 4, Bytes().Int32(0).Get());
    bytes.replace(kwOffset, 4, Bytes().Int32(-3).Get());
    KRXEditLangConfig config;
    // Neither the default 1 nor this 2 equals the expected 0, so the final check can only be met
    // by the loaded -3 being raised to 0.
    config.SetKWOffset(2);
    ASSERT_TRUE(LoadBytes(config, bytes));
    EXPECT_EQ(4, config.GetTabSize());
    EXPECT_EQ(0, config.GetKWOffset());
}

// The font and tag offset of an archive whose face was longer than a face
// can be, and whose size, flags and offset lay beyond their ranges.
void ExpectClampedFontAndOffset(KRXEditLangConfig& config)
{
    EXPECT_STREQ(std::string(KRXEditLangConfig::MaxFaceName, 'F').c_str(), config.GetFontFace());
    EXPECT_EQ(KRXEditLangConfig::MaxFontSize, config.GetFontSize());
    EXPECT_EQ(1, config.GetItalic());
    EXPECT_EQ(1, config.GetBold());
    // The offset shares its upper limit with the tab size, so 0x7FFFFFFF comes down to MaxTabSize.
    EXPECT_EQ(KRXEditLangConfig::MaxTabSize, config.GetKWOffset());
}

// An archive made by hand: texts far longer than a tag, a face or a
// display name can be, and numbers outside what a flag, a size or an
// offset can be.
TEST(LangConfigArchive, OverlongTextsAreCutAndNumbersClamped)
{
    const char* const names[] = {"Text", "Text Selection", "Number", "Operator"};
    Bytes bytes;
    bytes.Int32(4);
    for (const char* name : names) {
        // Comparing pointers picks out the first entry of the array, so only the group "Text" gets
        // a display name of 3000 characters.
        const CString display = name == names[0] ? CString(std::string(3000, 'D').c_str()) : CString(name);
        bytes.Word(0).Int32(0).Int32(0xFFFFFF).Int32(7).Int32(-1).Str(display).Int32(9);
    }
    const CString begin(std::string(2000, 'b').c_str());
    const CString prefix(std::string(300, 'p').c_str());
    // Two entries follow: a prefix of 300 characters without a tag, and a tag whose key equals its
    // begin text. Key and begin text are cut alike, so they still agree after the cut.
    bytes.Int32(2);
    bytes.Str(prefix).Int32(0);
    bytes.Str(begin).Int32(1).Str(begin).Str(std::string(3000, 'e').c_str()).Str(std::string(500, 'q').c_str());
    bytes.Word(0).Int32(5);
    bytes.Int32(7).Int32(7).Int32(7).Int32(7).Int32(8).Int32(-7);
    bytes.Str(std::string(100, 'F').c_str()).Int32(100000).Int32(9).Int32(-1);
    for (int set = 0; set < IKRXEditLangConfig::CharSetCount; ++set)
        bytes.Str("");
    bytes.Int32(0x7FFFFFFF);
    bytes.Word(0);
    bytes.Word(4);
    for (WORD i = 0; i < 4; ++i)
        bytes.Str(names[i]).Word(i);

    KRXEditLangConfig config;
    ASSERT_TRUE(LoadBytes(config, bytes.Get()));
    const int cap = KRXEditLangConfig::MaxTagText;
    const KRXEditKeywordInfo* tag = TagUnder(config, std::string(cap, 'b').c_str());
    ASSERT_NE(nullptr, tag);
    EXPECT_STREQ(std::string(cap, 'e').c_str(), tag->m_endTag);
    EXPECT_STREQ(std::string(cap, 'q').c_str(), tag->m_escapeChar);
    EXPECT_EQ(1, tag->m_multiLine);
    // The variable starts with a valid tag so that the null found below must have been stored by
    // Lookup. The shortened prefix is present but carries no tag.
    KRXEditKeywordInfo* entry = TagUnder(config, std::string(cap, 'b').c_str());
    EXPECT_TRUE(config.GetTagTable().Lookup(std::string(cap, 'p').c_str(), entry));
    EXPECT_EQ(nullptr, entry);
    // Still only the two entries of the archive: loading takes the table as stored and does not
    // add the prefixes of a tag.
    EXPECT_EQ(2, config.GetTagTable().GetCount());

    EXPECT_EQ(1, config.GetMatchCase());
    EXPECT_EQ(1, config.GetShowWhitespace());
    EXPECT_EQ(1, config.GetReplaceTabs());
    EXPECT_EQ(1, config.GetVirtualWhitespace());
    EXPECT_EQ(1, config.GetAutoIndent());
    EXPECT_EQ(8, config.GetTabSize());
    ExpectClampedFontAndOffset(config);
    for (int i = 0; i < 4; ++i) {
        const KRXEditColorInfo* group = config.GetColorGroup(i);
        EXPECT_EQ(1, group->m_foreAutomatic) << i;
        EXPECT_EQ(1, group->m_backAutomatic) << i;
        EXPECT_EQ(1, group->m_configurable) << i;
    }
    EXPECT_EQ(KRXEditLangConfig::MaxDisplayName, config.GetColorGroup(0)->m_displayName.GetLength());
}

// Fails as a full disk would, after part of the archive went out.
class FailingConfig : public KRXEditLangConfig {
public:
    void Serialize(CArchive& ar) override
    {
        // The base class stores everything first, so the failure comes when data has already gone
        // to the archive. Loading is left to work normally.
        KRXEditLangConfig::Serialize(ar);
        if (ar.IsStoring())
            AfxThrowFileException(CFileException::diskFull);
    }
};

TEST(LangConfigArchive, AWriteThatFailsKeepsTheOldFile)
{
    WriteFile(".\\kept.bin", "old contents");
    FailingConfig failing;
    Fill(failing);
    EXPECT_FALSE(WriteArchive(failing, ".\\kept.bin"));
    EXPECT_EQ("old contents", ReadFile(".\\kept.bin"));

    KRXEditLangConfig config;
    // A folder that does not exist makes the write fail before there is any old file to keep. The
    // null configuration below must leave kept.bin alone too.
    EXPECT_FALSE(WriteArchive(config, ".\\no such folder\\x.bin"));
    KRXEditLangConfigBinWriter* writer = new KRXEditLangConfigBinWriter(".\\kept.bin");
    EXPECT_FALSE(writer->Write(nullptr));
    writer->Release();
    EXPECT_EQ("old contents", ReadFile(".\\kept.bin"));
}

TEST(LangConfigArchive, AReadOnlyFileIsNotReplaced)
{
    // An earlier run that stopped halfway may have left the file read-only, and WriteFile could
    // then not refill it. The result is ignored because the file need not exist yet.
    SetFileAttributesA(".\\readonly.bin", FILE_ATTRIBUTE_NORMAL);
    WriteFile(".\\readonly.bin", "old contents");
    ASSERT_TRUE(SetFileAttributesA(".\\readonly.bin", FILE_ATTRIBUTE_READONLY));
    KRXEditLangConfig config;
    Fill(config);
    EXPECT_FALSE(WriteArchive(config, ".\\readonly.bin"));
    SetFileAttributesA(".\\readonly.bin", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ("old contents", ReadFile(".\\readonly.bin"));
    WIN32_FIND_DATAA found;
    // A refused replacement must not leave its temporary file in the current folder. The found
    // name is streamed only when the expectation fails, which is when the structure has been
    // filled.
    HANDLE temporary = FindFirstFileA("KRX*.tmp", &found);
    EXPECT_EQ(INVALID_HANDLE_VALUE, temporary) << found.cFileName;
    if (temporary != INVALID_HANDLE_VALUE)
        FindClose(temporary);
}

class ResourceReading : public testing::Test {
protected:
    // Builds by hand what the resource is expected to hold. FreeAll first drops the built-in
    // groups, so the four added in the loop get 0 to 3 and Comment gets 4, the index used by the
    // tag and both keywords.
    void SetUp() override
    {
        expected.SetName("C");
        expected.FreeAll();
        const COLORREF black = 0, white = 0xFFFFFF;
        const struct {
            const char* name;
            COLORREF fg, bg;
            int configurable;
        } groups[] = {{"Text", black, white, 1},
                      {"Text Selection", white, black, 1},
                      {"Number", black, white, 0},
                      {"Operator", black, white, 0}};
        for (const auto& g : groups) {
            KRXEditColorInfo* info = new KRXEditColorInfo;
            info->m_foreground = g.fg;
            info->m_background = g.bg;
            info->m_foreAutomatic = info->m_backAutomatic = 1;
            info->m_displayName = g.name;
            info->m_configurable = g.configurable;
            expected.SetColorGroup(g.name, info);
        }
        KRXEditColorInfo* comment = new KRXEditColorInfo;
        comment->m_reserved = 7;
        comment->m_foreground = RGB(0, 128, 0);
        comment->m_backAutomatic = 1;
        comment->m_displayName = "Comments";
        expected.SetColorGroup("Comment", comment);
        expected.RegisterTag(NewTag("/*", "*/", "", 4, 1));
        expected.SetMatchCase(0);
        expected.SetShowWhitespace(1);
        expected.SetTabSize(8);
        expected.SetAutoIndent(1);
        expected.SetFontFace("Courier New");
        expected.SetFontSize(9);
        expected.SetBold(1);
        expected.SetCharSet("_", IKRXEditLangConfig::KWMiddleChars, 1);
        expected.SetCharSet(";,", IKRXEditLangConfig::Delimiters, 1);
        expected.SetCharSet("+-", IKRXEditLangConfig::Operators, 1);
        expected.SetKWOffset(0);
        expected.SetKeyword("while", 4);
        expected.SetKeyword("TODO", 4);
    }

    KRXEditLangConfig expected;
};

TEST_F(ResourceReading, ReadsTheArchiveKeptAsAResource)
{
    // The name is tried in capitals, in small letters and as the number 101. The casts give the
    // list one element type. Do not stream the name here: the number is not a readable address.
    for (const char* name : {static_cast<const char*>("LANGCFG"), static_cast<const char*>("langcfg"), static_cast<const char*>(MAKEINTRESOURCEA(101))}) {
        KRXEditLangConfig config;
        config.SetName("C");
        ASSERT_TRUE(ReadResource(config, name));
        ExpectSameConfig(expected, config);
        EXPECT_STREQ("C", config.GetName());
    }
}

TEST_F(ResourceReading, AMissingOrEmptyResourceLeavesTheConfigurationUntouched)
{
    // A missing or empty resource must change nothing, whereas a damaged one, tested further
    // below, resets the configuration to the defaults.
    for (const char* name : {"NOSUCHCFG", "EMPTY"}) {
        SCOPED_TRACE(name);
        KRXEditLangConfig config;
        Fill(config);
        KRXEditLangConfig reference;
        Fill(reference);
        EXPECT_FALSE(ReadResource(config, name));
        ExpectSameConfig(reference, config);
    }
}

// A resource holds what the archive does, and is cut and clamped alike.
TEST_F(ResourceReading, AnOverlongResourceIsCutAndClamped)
{
    KRXEditLangConfig config;
    ASSERT_TRUE(ReadResource(config, "OVERLONG"));
    const int cap = KRXEditLangConfig::MaxTagText;
    // Looking the tag up by its shortened begin text also shows that key and text were cut to the
    // same length.
    const KRXEditKeywordInfo* tag = TagUnder(config, std::string(cap, 'x').c_str());
    ASSERT_NE(nullptr, tag);
    EXPECT_STREQ(std::string(cap, 'e').c_str(), tag->m_endTag);
    EXPECT_EQ(1, tag->m_multiLine);
    EXPECT_EQ(1, config.GetMatchCase());
    EXPECT_EQ(1, config.GetAutoIndent());
    ExpectClampedFontAndOffset(config);
    EXPECT_EQ(1, config.GetColorGroup(0)->m_foreAutomatic);
    EXPECT_EQ(1, config.GetColorGroup(0)->m_configurable);
}

TEST_F(ResourceReading, ADamagedResourceGivesTheDefaults)
{
    for (const char* name : {"TRUNCATED", "BADINDEX"}) {
        SCOPED_TRACE(name);
        KRXEditLangConfig config;
        // Without this, a reader that simply left the target alone would pass, because a new
        // configuration already has the defaults.
        Fill(config);
        EXPECT_FALSE(ReadResource(config, name));
        ExpectDefaults(config);
    }
}

} // namespace
