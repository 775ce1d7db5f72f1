/*
 * Checks reading and writing of a language configuration as an INI file. IniFixture writes a text
 * to a file and reads it into its config member, which the tests then inspect; IniWriting goes the
 * other way and inspects the file through the system's profile functions or by reading it back.
 * The cases cover defaults, malformed numbers, caps on huge files, agreement with the system's own
 * parsing and the DevStudio sample. Files are written to the current folder, and the sample is
 * found relative to it, so the working directory matters.
 */
#include "langconfig_test_support.h"

#include <KRXEditLangConfigIni.h>

#include <psapi.h>

#include <algorithm>
#include <iterator>
#include <string>

using namespace langconfig_test;

namespace {

const char kDevStudio[] = ".\\Samples\\LangConfigs\\DevStudio.ini";

// Reads the INI text given into a fresh configuration.
class IniFixture : public testing::Test {
protected:
    // Each text goes to a file of its own: the profile functions keep the
    // last file they read and must never be handed a stale copy.
    BOOL ReadText(const std::string& text, const char* path = nullptr)
    {
        // The counter is static, so it runs on through all tests of the process and gives
        // fixture1.ini, fixture2.ini and so on. The leading ".\\" matters: a bare name would be
        // looked for in the Windows folder.
        static int fixtures = 0;
        const std::string name = path ? path : ".\\fixture" + std::to_string(++fixtures) + ".ini";
        WriteFile(name.c_str(), text);
        return Read(name.c_str());
    }

    BOOL Read(const char* path)
    {
        // A test may call this several times on the same config member. Each read is expected to
        // start from the defaults, not to add to what the previous one left. Release must return
        // 0, so the reader holds no further reference.
        KRXEditLangConfigIniReader* reader = new KRXEditLangConfigIniReader(path);
        const BOOL result = reader->Read(&config);
        EXPECT_EQ(0, reader->Release());
        return result;
    }

    KRXEditLangConfig config;
};

WORD GroupIndex(KRXEditLangConfig& config, const char* name)
{
    // The start value lies far beyond the groups used here, so a lookup that reported success
    // without setting the index could not pass for group 0.
    WORD index = 0xFFFF;
    EXPECT_TRUE(config.LookupGroup(name, index)) << name;
    return index;
}

class IniReading : public IniFixture {};

TEST_F(IniReading, AnEmptyOrMissingFileGivesTheDefaults)
{
    // These values all differ from the defaults, so the checks below prove a reset. MatchCase and
    // the offset must return to 1 as well, which the archive tests leave out of their comparison
    // with the defaults.
    config.SetMatchCase(0);
    config.SetKWOffset(3);
    config.SetTabSize(8);
    config.SetKeyword("stale", 0);
    EXPECT_TRUE(ReadText(""));
    KRXEditLangConfig defaults;
    ExpectSameGroups(defaults, config);
    ExpectSameOptionsAndFont(defaults, config);
    EXPECT_EQ(1, config.GetMatchCase());
    EXPECT_EQ(1, config.GetKWOffset());
    EXPECT_EQ(0, config.GetKeywordTable().GetCount());

    config.SetTabSize(8);
    // A missing file counts as an empty one and the read succeeds. The archive reader, by
    // contrast, reports a failure for a missing file.
    EXPECT_TRUE(Read(".\\no such file.ini"));
    EXPECT_EQ(4, config.GetTabSize());
}

TEST_F(IniReading, AKnownGroupIsReplacedInPlaceAndANewOneAppended)
{
    ASSERT_TRUE(ReadText("[ColorGroups]\n"
                         "NumGroups=3\n"
                         "Group1=Comment\n"
                         "Group2=\n"
                         "Group3=Text\n"
                         "[Text]\n"
                         "Foreground=255,0,0\n"
                         "BackColorAutomatic=0\n"
                         "Configurable=0\n"
                         "[Comment]\n"
                         "DisplayName=\n"
                         "Foreground=0,128,0\n"
                         "ForeColorAutomatic=1\n"
                         "Background=1,2,3\n"
                         "BackColorAutomatic=1\n"));
    // The four built-in groups plus Comment make five. Text takes over its old place 0 although it
    // is listed last, and the empty Group2 is skipped without ending the list.
    ASSERT_EQ(5, config.GetColorGroupCount());
    EXPECT_EQ(0, GroupIndex(config, "Text"));
    EXPECT_EQ(4, GroupIndex(config, "Comment"));

    const KRXEditColorInfo& text = *config.GetColorGroup(0);
    EXPECT_EQ(RGB(255, 0, 0), text.m_foreground);
    EXPECT_EQ(0, text.m_foreAutomatic);
    // No Background: white, automatic, and BackColorAutomatic is not read.
    EXPECT_EQ(RGB(255, 255, 255), text.m_background);
    EXPECT_EQ(1, text.m_backAutomatic);
    EXPECT_STREQ("Text", text.m_displayName);
    EXPECT_EQ(0, text.m_configurable);

    const KRXEditColorInfo& comment = *config.GetColorGroup(4);
    // The empty DisplayName falls back to the group's name. Configurable is absent from this
    // section and reads as 1.
    EXPECT_STREQ("Comment", comment.m_displayName);
    EXPECT_EQ(RGB(0, 128, 0), comment.m_foreground);
    EXPECT_EQ(1, comment.m_foreAutomatic);
    EXPECT_EQ(RGB(1, 2, 3), comment.m_background);
    EXPECT_EQ(1, comment.m_configurable);
    for (WORD which = 0; which < 4; ++which)
        EXPECT_EQ(which, config.GetFixedGroupIndex(which));
}

TEST_F(IniReading, ColoursAreReadAsThreeNumbersEachModulo256)
{
    struct Case {
        const char* value;
        COLORREF color;
    };
    // Each number keeps its remainder modulo 256: 256 gives 0, -1 and 511 give 255, and
    // 4294967553, which is 2^32 + 257, gives 1. The number of twenty nines is 10^20 - 1, and since
    // 256 divides 10^20 it gives 255. A space after a comma is accepted, but one before a comma
    // ends the reading, so "10 , 20, 30" leaves the last two at 0.
    const Case cases[] = {
        {"255,0,0", RGB(255, 0, 0)},      {"1,2,3", RGB(1, 2, 3)},         {"10 , 20, 30", RGB(10, 0, 0)},
        {"10, 20,30", RGB(10, 20, 30)},   {"256,-1,511", RGB(0, 255, 255)}, {"4294967553,1,1", RGB(1, 1, 1)},
        {"12,x,5", RGB(12, 0, 0)},        {"abc", RGB(0, 0, 0)},           {"7", RGB(7, 0, 0)},
        {"+9,-0,99999999999999999999", RGB(9, 0, 255)},
    };
    // Group names are numbered from 1 and the colour cases from 0, so Group1 is C0. Putting every
    // case in one file lets a single read cover them all.
    std::string text = "[ColorGroups]\nNumGroups=" + std::to_string(std::size(cases)) + "\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        text += "Group" + std::to_string(i + 1) + "=C" + std::to_string(i) + "\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        text += "[C" + std::to_string(i) + "]\nForeground=" + cases[i].value + "\n";
    ASSERT_TRUE(ReadText(text));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const WORD index = GroupIndex(config, ("C" + std::to_string(i)).c_str());
        EXPECT_EQ(cases[i].color, config.GetColorGroup(index)->m_foreground) << cases[i].value;
        // A foreground given without ForeColorAutomatic counts as chosen by hand, so the automatic
        // flag must be 0 even where the text was not a number.
        EXPECT_EQ(0, config.GetColorGroup(index)->m_foreAutomatic) << cases[i].value;
    }
}

TEST_F(IniReading, KeywordLinesNeedAKeywordAndAKnownGroup)
{
    ASSERT_TRUE(ReadText("[ColorGroups]\nNumGroups=2\nGroup1=Keyword\nGroup2=Type\n"
                         "[Keywords]\n"
                         "while=Keyword\n"
                         "  for   =   Keyword  \n"
                         "int=Type\n"
                         "goto=Missing\n"
                         "noequals\n"
                         "=Keyword\n"
                         "empty=\n"
                         "twice=Keyword\n"
                         "twice=Type\n"));
    const WORD keyword = GroupIndex(config, "Keyword");
    const WORD type = GroupIndex(config, "Type");
    const KRXEditWordMap& keywords = config.GetKeywordTable();
    // The four are while, for, int and twice. Dropped are the unknown group Missing, the line
    // without an equals sign, the line without a keyword and the one without a group.
    EXPECT_EQ(4, keywords.GetCount());
    WORD group = 0;
    EXPECT_TRUE(keywords.Lookup("while", group) && group == keyword);
    // Spaces around the keyword and around the group name do not count, so "  for   =   Keyword  "
    // gives the plain word "for".
    EXPECT_TRUE(keywords.Lookup("for", group) && group == keyword);
    EXPECT_TRUE(keywords.Lookup("int", group) && group == type);
    // When a keyword is listed twice the later line wins, so "twice" belongs to Type and takes
    // only one entry.
    EXPECT_TRUE(keywords.Lookup("twice", group) && group == type);
    // The lower-case index was rebuilt for case-blind matching.
    config.SetMatchCase(0);
    EXPECT_EQ(3, config.ClassifyWord("INT", 3, &group));
    EXPECT_EQ(type, group);
}

TEST_F(IniReading, ParserSetsTagsAndOffset)
{
    ASSERT_TRUE(ReadText("[ColorGroups]\nNumGroups=1\nGroup1=Comment\n"
                         "[Parser]\n"
                         "Operators=+-\n"
                         "Delimiters=;,\n"
                         "KWStartChars=#\n"
                         "KWMiddleChars=_\n"
                         "KWEndChars=$\n"
                         "NumTags=4\n"
                         "KWOffset=0\n"
                         "[Tag1]\nColorGroup=Comment\nBeginTag=/*\nEndTag=*/\nMultiLine=1\n"
                         "[Tag2]\nColorGroup=Nowhere\nBeginTag=\"\nEndTag=\"\nEscapeChar=\\\n"
                         "[Tag3]\nBeginTag=\nEndTag=x\n"
                         "[Tag4]\nColorGroup=\nBeginTag=//\n"));
    // Pairs of a set and a character. The two negative cases show that the lines do not leak into
    // each other: ';' is a delimiter but no operator, and '#' starts a word but does not end one.
    struct Member {
        int set;
        char ch;
        bool in;
    };
    const Member members[] = {
        {IKRXEditLangConfig::Operators, '+', true},    {IKRXEditLangConfig::Operators, ';', false},
        {IKRXEditLangConfig::Delimiters, ',', true},   {IKRXEditLangConfig::KWStartChars, '#', true},
        {IKRXEditLangConfig::KWMiddleChars, '_', true}, {IKRXEditLangConfig::KWEndChars, '$', true},
        {IKRXEditLangConfig::KWEndChars, '#', false},
    };
    for (const Member& m : members)
        EXPECT_EQ(m.in, config.IsCharInSet(static_cast<BYTE>(m.ch), m.set) != 0) << m.set << " " << m.ch;

    const KRXEditKeywordInfo* comment = TagUnder(config, "/*");
    ASSERT_NE(nullptr, comment);
    EXPECT_EQ(GroupIndex(config, "Comment"), comment->m_colorGroup);
    EXPECT_STREQ("*/", comment->m_endTag);
    EXPECT_EQ(1, comment->m_multiLine);
    const KRXEditKeywordInfo* string = TagUnder(config, "\"");
    ASSERT_NE(nullptr, string);
    // An unknown group name does not discard the tag; it falls back to group 0. An empty
    // ColorGroup, as in Tag4, ends the same way.
    EXPECT_EQ(0, string->m_colorGroup);
    EXPECT_STREQ("\\", string->m_escapeChar);
    EXPECT_EQ(0, string->m_multiLine);
    // An empty BeginTag is still registered, under the empty key. The last check of the test makes
    // sure that such a tag does not match ordinary text.
    const KRXEditKeywordInfo* empty = TagUnder(config, "");
    ASSERT_NE(nullptr, empty);
    EXPECT_STREQ("x", empty->m_endTag);
    ASSERT_NE(nullptr, TagUnder(config, "//"));
    EXPECT_EQ(0, TagUnder(config, "//")->m_colorGroup);
    EXPECT_EQ(0, config.GetKWOffset());
    // The tag fills the whole line, which the offset 0 read from the file permits.
    EXPECT_EQ(comment, config.FindTagAt("/*", 2, 0, IKRXEditLangConfig::AllTags));
    EXPECT_EQ(nullptr, config.FindTagAt("xyz", 3, 0, IKRXEditLangConfig::AllTags));
}

TEST_F(IniReading, UnusableNumbersGiveSafeValues)
{
    ASSERT_TRUE(ReadText("[ColorGroups]\nNumGroups=lots\nGroup1=Ignored\n"
                         "[Parser]\nNumTags=-4\nKWOffset=-7\n"
                         "[Tag1]\nBeginTag=//\n"
                         "[Editor]\nTabSize=0\nAutoIndent=yes\n"));
    // "lots" reads as 0 groups and -4 as no tags, so Group1 and Tag1 are ignored. The negative
    // offset becomes 0, the tab size 0 becomes the default 4, and "yes" is not a number and reads
    // as 0.
    EXPECT_EQ(4, config.GetColorGroupCount());
    EXPECT_EQ(0, config.GetTagTable().GetCount());
    EXPECT_EQ(0, config.GetKWOffset());
    EXPECT_EQ(4, config.GetTabSize());
    EXPECT_EQ(0, config.GetAutoIndent());

    ASSERT_TRUE(ReadText("[Editor]\nTabSize=99999\n"));
    // A tab size that is too large is brought down to the upper limit, whereas 0 in the first text
    // gave the default.
    EXPECT_EQ(2048, config.GetTabSize());
}

TEST_F(IniReading, HugeCountsAreCappedAtSixteenBits)
{
    // The counts stop within 16 bits, so entry 70000 is out of reach. Tag2 stands without a Tag1,
    // and must be found all the same: a gap in the numbering does not end the reading.
    ASSERT_TRUE(ReadText("[ColorGroups]\nNumGroups=99999999\nGroup1=Comment\nGroup70000=Beyond\n"
                         "[Parser]\nNumTags=99999999\n[Tag2]\nBeginTag=#\n[Tag70000]\nBeginTag=@\n"));
    EXPECT_EQ(5, config.GetColorGroupCount());
    WORD index = 0;
    EXPECT_FALSE(config.LookupGroup("Beyond", index));
    EXPECT_NE(nullptr, TagUnder(config, "#"));
    EXPECT_EQ(nullptr, TagUnder(config, "@"));
}

// The memory the process has committed, in bytes: its commit charge, which
// Wine reports in PagefileUsage alone (PrivateUsage stays 0 there).
SIZE_T CommittedMemory()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    // The system call needs the structure's size in cb to know which layout it is filling. The
    // structure starts zeroed, so a failed call gives 0.
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// Dates a file an hour back, as a file a program finds at start-up: the
// system reads a file written in the last seconds anew at every call.
void MakeOld(const char* path)
{
    // Changing a file's times needs only the right to write attributes, not its contents.
    HANDLE file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // A FILETIME counts units of 100 nanoseconds in two 32-bit halves. Joining them lets the
    // borrow pass from the low to the high half; one hour is 3600 times 10,000,000 units.
    ULARGE_INTEGER time = {{now.dwLowDateTime, now.dwHighDateTime}};
    time.QuadPart -= 3600ULL * 10000000ULL;
    const FILETIME old = {time.LowPart, time.HighPart};
    // Only the last write time is set. The null arguments leave the creation and access times as
    // they are.
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &old));
    CloseHandle(file);
}

// A file made to exhaust whoever reads it: tags with begin texts of
// thousands of bytes, each of which once entered every prefix in the tag
// table, and thousands of tag and group sections.
TEST_F(IniReading, AHostileFileIsReadWithinCapsAndLittleMemory)
{
    // The long tags come first in the numbering, so they are read before the cap on the number of
    // tags is reached.
    const int longTags = 60;
    const int tags = 8000;
    const int groups = 2000;
    std::string text = "[ColorGroups]\nNumGroups=" + std::to_string(groups) + "\n";
    for (int n = 1; n <= groups; ++n)
        text += "Group" + std::to_string(n) + "=G" + std::to_string(n) + "\n";
    for (int n = 1; n <= groups; ++n)
        text += "[G" + std::to_string(n) + "]\nForeground=1,2,3\nForeColorAutomatic=1\n";
    text += "[Parser]\nNumTags=" + std::to_string(tags) + "\n";
    // The first characters of the long texts run from the double quote, '!' + 1, to ']', '!' + 60.
    // The short texts begin with '@' and carry their number, as in "@61", so no two tags of the
    // file have the same begin text.
    for (int n = 1; n <= tags; ++n) {
        text += "[Tag" + std::to_string(n) + "]\nColorGroup=G1\nMultiLine=1\n";
        // Long texts that share no prefix: each one its own chain of keys.
        if (n <= longTags)
            text += "BeginTag=" + std::string(1, static_cast<char>('!' + n)) + std::string(3999, 'x') +
                    "\nEndTag=" + std::string(4000, 'e') + "\nEscapeChar=" + std::string(4000, 'q') + "\n";
        else
            text += "BeginTag=@" + std::to_string(n) + "\nEndTag=;\n";
    }
    WriteFile(".\\hostile.ini", text);
    MakeOld(".\\hostile.ini");
    // The system keeps the file it read last: it reads it here, so that
    // what is measured below is what the configuration holds.
    GetPrivateProfileIntA("Parser", "NumTags", 0, ".\\hostile.ini");

    const SIZE_T before = CommittedMemory();
    ASSERT_TRUE(Read(".\\hostile.ini"));
    // Taking the smaller value keeps the unsigned subtraction from wrapping to a huge number when
    // the process has given memory back in the meantime.
    const SIZE_T grown = CommittedMemory() - std::min(before, CommittedMemory());
    // The limit is 16 MiB, since shifting by 20 multiplies by 1,048,576.
    EXPECT_LT(grown, SIZE_T(16) << 20) << "bytes committed while reading";

    KRXEditKeywordInfoList list;
    config.GetTags(&list, IKRXEditLangConfig::AllTags);
    // The file announces 8000 tags, and exactly MaxTags of them must be kept. The cap limits the
    // reading but does not make it fail.
    EXPECT_EQ(KRXEditLangConfig::MaxTags, list.GetCount());
    int longOnes = 0;
    int textBytes = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const KRXEditKeywordInfo* tag = list.GetNext(pos);
        EXPECT_LE(tag->m_beginTag.GetLength(), KRXEditLangConfig::MaxTagText);
        EXPECT_EQ(1, tag->m_multiLine);
        // The sum bounds the size of the table: "@61" can add at most "@", "@6" and "@61", and a
        // following "@62" adds only itself because the shorter prefixes are already there.
        textBytes += tag->m_beginTag.GetLength();
        // A short text such as "@8000" has only five characters, so a text of exactly MaxTagText
        // characters must be one of the long ones after cutting.
        if (tag->m_beginTag.GetLength() == KRXEditLangConfig::MaxTagText) {
            ++longOnes;
            EXPECT_EQ(KRXEditLangConfig::MaxTagText, tag->m_endTag.GetLength());
            EXPECT_EQ(KRXEditLangConfig::MaxTagText, tag->m_escapeChar.GetLength());
        }
    }
    EXPECT_EQ(longTags, longOnes);
    // One table entry per character of a begin text at most.
    EXPECT_LE(config.GetTagTable().GetCount(), textBytes);
    // A cut tag is found by its cut begin text.
    const std::string line = std::string(1, '"') + std::string(200, 'x');
    const KRXEditKeywordInfo* found = config.FindTagAt(line.c_str(), static_cast<int>(line.size()), 0,
                                                       IKRXEditLangConfig::AllTags);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(std::string(1, '"') + std::string(KRXEditLangConfig::MaxTagText - 1, 'x'),
              std::string(found->m_beginTag));
    // The cap counts the groups added from the file; the four built-in ones come on top of it.
    EXPECT_EQ(4 + KRXEditLangConfig::MaxColorGroups, config.GetColorGroupCount());
}

// A section is read in one call; each of its values reads as the system's
// own reading of that key gives it.
TEST_F(IniReading, SectionValuesReadAsTheSystemReadsEachKey)
{
    // Values chosen where a parser can go its own way: single and double quotes, unbalanced
    // quotes, outer spaces, an equals sign in the value, and numbers with signs, prefixes or
    // trailing letters. Each one is used both as a text and as a number.
    const char* const values[] = {
        "plain",       "\"quoted\"",  "'single'",   "\"",          "\"\"",     "'a'b'",  "\"a\"b\"",
        "  padded  ",  "\"  kept  \"", "x=y",       "",            "0",        "1",      "7",
        "-1",          "0x0",         "0x10",       "0b0",         " +0 ",     "\"1\"",  "abc",
        "12abc",       "99999999999", "-0",         "'0'",
    };
    std::string text = "[ColorGroups]\nNumGroups=1\nGroup1=Comment\n[Parser]\nNumTags=" +
                       std::to_string(std::size(values)) + "\n";
    // A letter for each value, from 'A' for the first to 'Y' for the twenty-fifth, serves as begin
    // text, so the tags cannot replace one another. Key names are written in other cases and with
    // spaces around them, and EscapeChar appears twice, to test how keys are matched.
    for (size_t n = 0; n < std::size(values); ++n) {
        text += "[Tag" + std::to_string(n + 1) + "]\nbegintag=" + std::string(1, static_cast<char>('A' + n)) +
                "\n ENDTAG = " + values[n] + "\nEscapeChar=" + values[n] + "\nEscapeChar=second\nMultiLine=" +
                values[n] + "\nColorGroup\nColorGroup=Comment\n";
    }
    WriteFile(".\\values.ini", text);
    ASSERT_TRUE(Read(".\\values.ini"));
    for (size_t n = 0; n < std::size(values); ++n) {
        SCOPED_TRACE(values[n]);
        const std::string section = "Tag" + std::to_string(n + 1);
        const KRXEditKeywordInfo* tag = TagUnder(config, std::string(1, static_cast<char>('A' + n)).c_str());
        ASSERT_NE(nullptr, tag);
        char expected[256] = {};
        // The expected text is not written out in the test but asked of the system for the same
        // file, so the two ways of reading are compared directly.
        GetPrivateProfileStringA(section.c_str(), "EndTag", "", expected, sizeof expected, ".\\values.ini");
        EXPECT_STREQ(expected, tag->m_endTag);
        GetPrivateProfileStringA(section.c_str(), "EscapeChar", "", expected, sizeof expected, ".\\values.ini");
        EXPECT_STREQ(expected, tag->m_escapeChar);
        // The system returns the number itself, while the tag holds a flag. A value of 7 or -1
        // must therefore give 1, as must any other number that is not 0.
        EXPECT_EQ(GetPrivateProfileIntA(section.c_str(), "MultiLine", 0, ".\\values.ini") != 0 ? 1 : 0,
                  tag->m_multiLine);
        // A key without "=" has no value, and the system looks no further.
        GetPrivateProfileStringA(section.c_str(), "ColorGroup", "", expected, sizeof expected, ".\\values.ini");
        EXPECT_STREQ("", expected);
        // The bare "ColorGroup" line hides the "ColorGroup=Comment" after it, so the tag falls
        // back to group 0.
        EXPECT_EQ(0, tag->m_colorGroup);
    }
}

TEST_F(IniReading, ABareFileNameIsLookedForInTheWindowsFolder)
{
    char path[MAX_PATH] = {};
    ASSERT_NE(0u, GetWindowsDirectoryA(path, MAX_PATH));
    const std::string inWindows = std::string(path) + "\\langcfg_bare_name_test.ini";
    WriteFile(inWindows.c_str(), "[ColorGroups]\nNumGroups=1\nGroup1=Comment\n[Parser]\nNumTags=1\n"
                                     "[Tag1]\nColorGroup=Comment\nBeginTag=//\n");
    const BOOL read = Read("langcfg_bare_name_test.ini");
    // The file is deleted before the first assertion on the result, because an assertion that
    // fails ends the test at once and would leave the file in the Windows folder.
    DeleteFileA(inWindows.c_str());
    ASSERT_TRUE(read);
    EXPECT_EQ(5, config.GetColorGroupCount());
    ASSERT_NE(nullptr, TagUnder(config, "//"));
    // Comment is the first group after the four built-in ones, hence index 4.
    EXPECT_EQ(4, TagUnder(config, "//")->m_colorGroup);
}

TEST_F(IniReading, FontAndEditorOptions)
{
    ASSERT_TRUE(ReadText("[Font]\nFaceName=An Extremely Long Font Face Name Beyond The Buffer\nSize=14\nBold=1\n"
                         "[Editor]\nTabSize=8\nAutoIndent=1\nShowWhitespace=1\nVirtualWhitespace=1\n"
                         "ReplaceTabs=1\nMatchCase=0\n"));
    // The face name is cut to 31 characters, which with the terminating zero fills the 32
    // characters Windows allows for a face name.
    EXPECT_STREQ("An Extremely Long Font Face Nam", config.GetFontFace());
    EXPECT_EQ(14, config.GetFontSize());
    EXPECT_EQ(1, config.GetBold());
    // Italic is missing from the section and reads as 0, independently of Bold beside it.
    EXPECT_EQ(0, config.GetItalic());
    EXPECT_EQ(8, config.GetTabSize());
    EXPECT_EQ(1, config.GetAutoIndent());
    EXPECT_EQ(1, config.GetShowWhitespace());
    EXPECT_EQ(1, config.GetVirtualWhitespace());
    EXPECT_EQ(1, config.GetReplaceTabs());
    EXPECT_EQ(0, config.GetMatchCase());
}

class DevStudioIni : public IniFixture {
protected:
    // The sample is read anew for each test. If this assertion fails, the test body does not run,
    // so one missing file shows up as a failed read and not as a long list of wrong values.
    void SetUp() override { ASSERT_TRUE(Read(kDevStudio)); }
};

TEST_F(DevStudioIni, HoldsTheColourGroupsOfC)
{
    // The order matters as well as the names: later checks address Keyword as 4, Comment as 5 and
    // Character as 7, and the first four must be the fixed groups.
    const char* const names[] = {"Text",    "Text Selection", "Number",    "Operator",     "Keyword",
                                 "Comment", "String",         "Character", "Preprocessor", "Highlight"};
    ASSERT_EQ(static_cast<int>(std::size(names)), config.GetColorGroupCount());
    for (WORD i = 0; i < std::size(names); ++i) {
        EXPECT_STREQ(names[i], GroupName(config, i));
        EXPECT_EQ(1, config.GetColorGroup(i)->m_configurable) << names[i];
    }
    for (WORD which = 0; which < 4; ++which)
        EXPECT_EQ(which, config.GetFixedGroupIndex(which));
    const KRXEditColorInfo& keyword = *config.GetColorGroup(4);
    EXPECT_EQ(RGB(0, 0, 255), keyword.m_foreground);
    EXPECT_EQ(0, keyword.m_foreAutomatic);
    EXPECT_EQ(1, keyword.m_backAutomatic);
    EXPECT_EQ(RGB(0, 128, 0), config.GetColorGroup(5)->m_foreground);
    EXPECT_EQ(1, config.GetColorGroup(0)->m_foreAutomatic);
    EXPECT_STREQ("Character Literal", config.GetColorGroup(7)->m_displayName);
}

TEST_F(DevStudioIni, ColoursCommentsStringsCharactersAndPreprocessorLines)
{
    const WORD comment = GroupIndex(config, "Comment");
    struct Case {
        const char* text;
        const char* begin;
        const char* end;
        const char* escape;
        const char* group;
        int multiLine;
    };
    const Case cases[] = {
        {"/* note */", "/*", "*/", "", "Comment", 1},
        {"// note", "//", "", "", "Comment", 0},
        {"\"text\"", "\"", "\"", "\\", "String", 0},
        {"'c'", "'", "'", "\\", "Character", 0},
        {"#include <stdio.h>", "#", "", "", "Preprocessor", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The search starts at column 0 with the whole line as its length, so the tag has to be
        // recognised from its begin text, whatever follows it.
        const KRXEditKeywordInfo* tag =
            config.FindTagAt(c.text, static_cast<int>(strlen(c.text)), 0, IKRXEditLangConfig::AllTags);
        ASSERT_NE(nullptr, tag);
        EXPECT_STREQ(c.begin, tag->m_beginTag);
        EXPECT_STREQ(c.end, tag->m_endTag);
        EXPECT_STREQ(c.escape, tag->m_escapeChar);
        EXPECT_EQ(GroupIndex(config, c.group), tag->m_colorGroup);
        EXPECT_EQ(c.multiLine, tag->m_multiLine);
    }
    KRXEditKeywordInfoList tags;
    config.GetTags(&tags, IKRXEditLangConfig::AllTags);
    // Five tags, as many as the cases above, so the file holds no tag that goes untested.
    EXPECT_EQ(5, tags.GetCount());
    // A comment that begins in the last column is still one.
    EXPECT_EQ(0, config.GetKWOffset());
    const KRXEditKeywordInfo* atEnd = config.FindTagAt("//", 2, 0, IKRXEditLangConfig::AllTags);
    ASSERT_NE(nullptr, atEnd);
    EXPECT_EQ(comment, atEnd->m_colorGroup);
    // A single slash is only a prefix of the two comment tags. It has an entry in the table but no
    // tag, so a division is not taken for a comment.
    EXPECT_EQ(nullptr, config.FindTagAt("/ 2", 3, 0, IKRXEditLangConfig::AllTags));
}

TEST_F(DevStudioIni, KnowsTheKeywordsNumbersAndOperatorsOfC)
{
    const WORD keyword = GroupIndex(config, "Keyword");
    const char* const keywords[] = {"auto",   "break",  "case",     "char",   "const",    "continue", "default",
                                    "do",     "double", "else",     "enum",   "extern",   "float",    "for",
                                    "goto",   "if",     "inline",   "int",    "long",     "register", "restrict",
                                    "return", "short",  "signed",   "sizeof", "static",   "struct",   "switch",
                                    "typedef", "union", "unsigned", "void",   "volatile", "while",    "_Bool"};
    for (const char* word : keywords) {
        WORD group = 0;
        // The return value is the number of characters recognised. Comparing it with the full
        // length rules out a match on only the start of a word.
        EXPECT_EQ(static_cast<int>(strlen(word)), config.ClassifyWord(word, static_cast<int>(strlen(word)), &group))
            << word;
        EXPECT_EQ(keyword, group) << word;
    }
    // The table holds 44 entries, nine more than the 35 words listed above, so a word added to or
    // taken from the sample changes this number.
    EXPECT_EQ(44, config.GetKeywordTable().GetCount());
    WORD group = 0;
    EXPECT_EQ(0, config.ClassifyWord("While", 5, &group)) << "C is case-sensitive";
    EXPECT_EQ(0, config.ClassifyWord("main", 4, &group));
    // The whole text "3.14" is one number of 4 characters: the dot does not end it, which fits the
    // check below that '.' is no delimiter.
    EXPECT_EQ(4, config.ClassifyWord("3.14", 4, &group));
    EXPECT_EQ(config.GetFixedGroupIndex(IKRXEditLangConfig::FixedNumber), group);

    // Operators and brackets are in both sets, so each of them also ends the word before it and no
    // space is needed, as in "a+b".
    for (char op : std::string("+-*/%=<>!&|^~?:;,()[]{}")) {
        EXPECT_NE(0, config.IsCharInSet(static_cast<BYTE>(op), IKRXEditLangConfig::Operators)) << op;
        EXPECT_NE(0, config.IsCharInSet(static_cast<BYTE>(op), IKRXEditLangConfig::Delimiters)) << op;
    }
    for (char delimiter : std::string("\"'#\\"))
        EXPECT_NE(0, config.IsCharInSet(static_cast<BYTE>(delimiter), IKRXEditLangConfig::Delimiters)) << delimiter;
    for (char wordChar : std::string("_.aZ09"))
        EXPECT_EQ(0, config.IsCharInSet(static_cast<BYTE>(wordChar), IKRXEditLangConfig::Delimiters)) << wordChar;
}

TEST_F(DevStudioIni, HasTheFontAndEditorOptions)
{
    EXPECT_STREQ("Courier New", config.GetFontFace());
    EXPECT_EQ(10, config.GetFontSize());
    EXPECT_EQ(0, config.GetBold());
    EXPECT_EQ(0, config.GetItalic());
    EXPECT_EQ(4, config.GetTabSize());
    EXPECT_EQ(1, config.GetAutoIndent());
    EXPECT_EQ(0, config.GetShowWhitespace());
    EXPECT_EQ(0, config.GetVirtualWhitespace());
    EXPECT_EQ(0, config.GetReplaceTabs());
    EXPECT_EQ(1, config.GetMatchCase());
}

class IniWriting : public IniFixture {
protected:
    BOOL Write(KRXEditLangConfig& source, const char* path)
    {
        // As in Read, the result is kept before Release, and the count of 0 shows that the writer
        // gave up every reference it took.
        KRXEditLangConfigIniWriter* writer = new KRXEditLangConfigIniWriter(path);
        const BOOL result = writer->Write(&source);
        EXPECT_EQ(0, writer->Release());
        return result;
    }

    // A configuration that uses every field a file can carry, with values
    // the profile functions would mangle if written as they are.
    static void Fill(KRXEditLangConfig& source)
    {
        // The order is the reverse of the archive tests: Keyword gets index 4 and Comment 5. An
        // INI file refers to groups by name, so the indices must be worked out again on reading.
        const WORD keyword = AddGroup(source, "Keyword", RGB(0, 0, 255), RGB(250, 250, 250));
        const WORD comment = AddGroup(source, "Comment", RGB(0, 128, 0), RGB(255, 255, 255));
        source.GetColorGroup(keyword)->m_foreAutomatic = 0;
        source.GetColorGroup(keyword)->m_backAutomatic = 1;
        // The profile functions strip outer spaces from a value, so the spaces here survive only
        // if the writer protects them.
        source.GetColorGroup(comment)->m_displayName = " Comments ";
        source.GetColorGroup(comment)->m_configurable = 0;
        source.GetColorGroup(0)->m_foreground = RGB(1, 2, 3);
        source.RegisterTag(NewTag("/*", "*/", "", comment, 1));
        // A value that is a single quotation mark is awkward for the profile functions, which
        // remove a matching pair around a value. The begin and end texts of this tag and the next
        // put both kinds to the test.
        source.RegisterTag(NewTag("\"", "\"", "\\", keyword, 0));
        source.RegisterTag(NewTag("'", "'", "\\", keyword, 0));
        source.SetKeyword("while", keyword);
        source.SetKeyword("for", keyword);
        source.SetKeyword("Note", comment);
        source.RebuildKeywordIndex();
        // The sets contain a space, a lone double quote and a tab, characters that could be lost
        // at the edge of a value.
        source.SetCharSet(" +-", IKRXEditLangConfig::Operators, 1);
        source.SetCharSet("\"", IKRXEditLangConfig::Delimiters, 1);
        source.SetCharSet("\t_", IKRXEditLangConfig::KWMiddleChars, 1);
        source.SetFontFace("Lucida Console");
        source.SetFontSize(9);
        source.SetBold(1);
        source.SetItalic(1);
        source.SetTabSize(3);
        source.SetAutoIndent(1);
        source.SetShowWhitespace(1);
        source.SetVirtualWhitespace(1);
        source.SetReplaceTabs(1);
        source.SetMatchCase(0);
    }
};

TEST_F(IniWriting, WhatIsWrittenReadsBackFieldByField)
{
    // The file from an earlier run is deleted before writing, because the writer leaves keys it
    // does not set in place and old ones could hide a missing value.
    KRXEditLangConfig source;
    Fill(source);
    ::DeleteFileA(".\\roundtrip.ini");
    ASSERT_TRUE(Write(source, ".\\roundtrip.ini"));
    ASSERT_TRUE(Read(".\\roundtrip.ini"));
    ExpectSameGroups(source, config);
    ExpectSameTags(source, config);
    ExpectSameKeywords(source, config);
    ExpectSameCharSets(source, config);
    ExpectSameOptionsAndFont(source, config);
    // The writer does not store the offset. The source has the default 1, and a file without
    // KWOffset also reads as 1, so both sides agree.
    EXPECT_EQ(1, config.GetKWOffset());
}

TEST_F(IniWriting, TagsAreNumberedFromTheEndOfTheList)
{
    KRXEditLangConfig source;
    source.RegisterTag(NewTag("<", ">", "", 0, 0));
    source.RegisterTag(NewTag("[", "]", "", 0, 0));
    // The order of the list is asked of the configuration and not assumed. Tag1 must be the tail
    // and Tag2 the head.
    KRXEditKeywordInfoList tags;
    source.GetTags(&tags, IKRXEditLangConfig::AllTags);
    ::DeleteFileA(".\\numbered.ini");
    ASSERT_TRUE(Write(source, ".\\numbered.ini"));
    char begin[16] = {};
    GetPrivateProfileStringA("Tag1", "BeginTag", "", begin, sizeof begin, ".\\numbered.ini");
    EXPECT_STREQ(tags.GetTail()->m_beginTag, begin);
    GetPrivateProfileStringA("Tag2", "BeginTag", "", begin, sizeof begin, ".\\numbered.ini");
    EXPECT_STREQ(tags.GetHead()->m_beginTag, begin);
    EXPECT_EQ(2u, GetPrivateProfileIntA("Parser", "NumTags", 0, ".\\numbered.ini"));
}

TEST_F(IniWriting, ATagOfAnUnnamedGroupUsesUpItsNumberAndWritesNothing)
{
    KRXEditLangConfig source;
    // Adding straight to the array bypasses the name index, so group 4 exists but has no name
    // under which a tag section could refer to it.
    source.GetColorGroups()->Add(new KRXEditColorInfo);
    source.RegisterTag(NewTag("@", "", "", 4, 0));
    ::DeleteFileA(".\\unnamed.ini");
    ASSERT_TRUE(Write(source, ".\\unnamed.ini"));
    // The tag is still counted in NumTags, although its section stays empty. The unnamed group is
    // not counted, which leaves NumGroups at 4.
    EXPECT_EQ(1u, GetPrivateProfileIntA("Parser", "NumTags", 0, ".\\unnamed.ini"));
    EXPECT_EQ(4u, GetPrivateProfileIntA("ColorGroups", "NumGroups", 0, ".\\unnamed.ini"));
    char begin[16] = {};
    EXPECT_EQ(0u, GetPrivateProfileStringA("Tag1", "BeginTag", "", begin, sizeof begin, ".\\unnamed.ini"));
}

TEST_F(IniWriting, SurplusGroupsAndTheOffsetStayInTheFile)
{
    ASSERT_TRUE(ReadText("[ColorGroups]\nNumGroups=6\nGroup5=Comment\nGroup6=Extra\n"
                         "[Extra]\nForeground=9,9,9\n[Comment]\nForeground=0,128,0\n"
                         "[Parser]\nKWOffset=0\n",
                         ".\\surplus.ini"));
    // Group1 to Group4 are missing from the list, so the four built-in groups remain and Comment
    // and Extra are added to them.
    ASSERT_EQ(6, config.GetColorGroupCount());
    KRXEditLangConfig source;
    AddGroup(source, "Comment", RGB(0, 128, 0), RGB(255, 255, 255));
    // Here the old file is deliberately kept. The new configuration has five groups, so NumGroups
    // drops to 5 while the line for Group6 stays.
    ASSERT_TRUE(Write(source, ".\\surplus.ini"));
    EXPECT_EQ(5u, GetPrivateProfileIntA("ColorGroups", "NumGroups", 0, ".\\surplus.ini"));
    char kept[16] = {};
    GetPrivateProfileStringA("ColorGroups", "Group6", "", kept, sizeof kept, ".\\surplus.ini");
    EXPECT_STREQ("Extra", kept);
    ASSERT_TRUE(Read(".\\surplus.ini"));
    EXPECT_EQ(5, config.GetColorGroupCount());
    WORD index = 0;
    // Extra is still in the file but beyond the new count, so the reader does not reach it.
    // KWOffset=0 also survived the write and takes effect again, although the source had 1.
    EXPECT_FALSE(config.LookupGroup("Extra", index));
    EXPECT_EQ(0, config.GetKWOffset());
}

TEST_F(IniWriting, AFileThatCannotBeWrittenIsReportedAsAFailure)
{
    KRXEditLangConfig source;
    // A folder with the name of the file makes the write impossible. One left from an earlier run
    // serves equally well, so that error is accepted.
    ASSERT_TRUE(CreateDirectoryA(".\\folder.ini", nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(Write(source, ".\\folder.ini"));
    EXPECT_FALSE(Write(source, ".\\no such folder\\x.ini"));
    // The failed write must not have created the missing folder or the file in it.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(".\\no such folder\\x.ini"));
    KRXEditLangConfigIniWriter* writer = new KRXEditLangConfigIniWriter(".\\null.ini");
    EXPECT_FALSE(writer->Write(nullptr));
    EXPECT_EQ(0, writer->Release());
}

} // namespace
