/*
 * Reads and writes a language configuration as an INI file through the Windows private-profile
 * calls. Reading resets the configuration and takes the colour groups first, since tags and
 * keywords refer to them by name. The group and tag sections are fetched whole and answered from
 * memory by KRXEditProfileSection, which does its own trimming, unquoting and number parsing;
 * parser, font and editor keys cost one system call each. Writing goes through the sections in the
 * same order, and each value passes through Put, which quotes what a later read would otherwise
 * strip.
 */
#include "KRXEditLangConfigIni.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const char kColorGroups[] = "ColorGroups";
const char kParser[] = "Parser";
const char kFont[] = "Font";
const char kKeywords[] = "Keywords";
const char kEditor[] = "Editor";

const DWORD kKeywordsBufferSize = 32760;
// Lists of section names start large; one section (a tag, a group) small.
const DWORD kFirstNamesSize = 0x10000;
const DWORD kFirstSectionSize = 0x1000;
// ReadList stops doubling its buffer at this size and then accepts the list as cut.
const DWORD kLastListSize = 0x4000000;
// The system reads a number from at most this many characters of a value.
const size_t kNumberChars = 29;

struct CharSetKey {
    const char* key;
    int set;
};
// ReadParser and WriteParser both loop over this table, so an entry added here is read and written
// alike.
const CharSetKey kCharSetKeys[] = {
    {"Operators", IKRXEditLangConfig::Operators},       {"Delimiters", IKRXEditLangConfig::Delimiters},
    {"KWStartChars", IKRXEditLangConfig::KWStartChars}, {"KWMiddleChars", IKRXEditLangConfig::KWMiddleChars},
    {"KWEndChars", IKRXEditLangConfig::KWEndChars},
};

// The position in this array is the fixed group's number: ReadColorGroups passes it to
// SetFixedGroupIndex, so the order matters.
const char* const kFixedGroupNames[IKRXEditLangConfig::FixedGroupCount] = {"Text", "Text Selection", "Number",
                                                                           "Operator"};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// "%d,%d,%d" read the way the C library's scanner reads it: blanks and a sign
// may precede each number, reading stops at the first part that does not
// fit, and the parts not read stay 0. Each number counts modulo 256.
COLORREF ParseColor(const char* text)
{
    // "255, -1,x" gives RGB(255, 255, 0): -1 wraps to 255 in its low byte, and the x ends the
    // reading with the third part still 0. A blank before a comma also ends it, so "10 ,20,30"
    // gives RGB(10, 0, 0).
    unsigned parts[3] = {0, 0, 0};
    const char* p = text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (*p != ',')
                break;
            ++p;
        }
        while (std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            break;
        unsigned value = 0;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            value = value * 10u + static_cast<unsigned>(*p++ - '0');
        parts[i] = negative ? 0u - value : value;
    }
    return RGB(parts[0] & 0xFF, parts[1] & 0xFF, parts[2] & 0xFF);
}

// The inverse of ParseColor, in the order red, green, blue: RGB(255, 128, 0) becomes "255,128,0".
CString FormatColor(COLORREF color)
{
    CString text;
    text.Format("%d,%d,%d", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// The profile reader strips blanks around a value and one pair of matching
// quotes enclosing it; quoting such a value makes it read back unchanged.
CString QuoteForProfile(const CString& value)
{
    const int length = value.GetLength();
    if (length == 0)
        return value;
    const char first = value[0];
    const char last = value[length - 1];
    // The length test keeps a lone quote character from counting as a pair. A value that is
    // already quoted gets a second pair, because reading drops only the outer one.
    const bool quoted = length >= 2 && (first == '"' || first == '\'') && last == first;
    if (IsBlank(first) || IsBlank(last) || quoted)
        return "\"" + value + "\"";
    return value;
}

// Numbered("Tag", 3) gives "Tag3". Reader and writer both build their numbered names here, which
// keeps them in step.
CString Numbered(const char* prefix, int n)
{
    CString text;
    text.Format("%s%d", prefix, n);
    return text;
}

// Walks a list of zero-terminated strings that ends with an empty one.
template <class VISIT>
void ForEachString(const std::vector<char>& list, VISIT visit)
{
    const char* p = list.data();
    const char* const end = p + list.size();
    while (p < end && *p) {
        // The search for the terminator is bounded by the end of the buffer, so a last string
        // without one is still visited with its proper length.
        const size_t length = strnlen(p, end - p);
        visit(p, length);
        // The step over the terminator lands on the next string, or on the empty one that ends the
        // list: "A=1", "B=2" and an empty string make two visits of length 3.
        p += length + 1;
    }
}

// A number as the system's profile reader takes one from a value: blanks,
// a sign, an optional base prefix (0x, 0o, 0b), then the digits up to the
// first that does not fit, wrapping at 32 bits; no digits read as 0.
int ParseProfileNumber(const CString& value)
{
    const char* p = value;
    const char* const end = p + value.GetLength();
    while (p < end && static_cast<unsigned char>(*p) <= ' ')
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    unsigned base = 10;
    // Only a letter after the zero changes the base: "0x1F" reads as 31, while "012" stays decimal
    // and reads as 12.
    if (end - p >= 2 && p[0] == '0') {
        const char prefix = static_cast<char>(std::tolower(static_cast<unsigned char>(p[1])));
        base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : prefix == 'b' ? 2 : 10;
        if (base != 10)
            p += 2;
    }
    unsigned result = 0;
    for (; p < end; ++p) {
        const int c = std::tolower(static_cast<unsigned char>(*p));
        // A character that is no digit in any base is given the value of base itself, so the test
        // below stops on it just as on a digit too large for the base: "12ab" reads as 12 in
        // decimal.
        const unsigned digit = std::isdigit(c) ? static_cast<unsigned>(c - '0')
                               : (c >= 'a' && c <= 'f') ? static_cast<unsigned>(c - 'a' + 10)
                                                        : base;
        if (digit >= base)
            break;
        result = result * base + digit;
    }
    // Negating while still unsigned keeps the wrap-around well defined; "-1" becomes 0xFFFFFFFF
    // and then -1.
    return static_cast<int>(negative ? 0u - result : result);
}

std::string Trimmed(const char* begin, const char* end)
{
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
    return std::string(begin, end);
}

// Changes only A to Z, whatever the C locale, and leaves other bytes alone. Names are passed
// through it both when stored and when looked up, otherwise the exact comparison of the hash
// containers would miss them.
std::string LowerAscii(const char* text, size_t length)
{
    std::string lower(text, length);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

} // namespace

// Blanks are cut here but not in Contains, whose argument must come without them.
void KRXEditProfileNames::Add(const char* name, size_t length)
{
    while (length > 0 && IsBlank(name[0])) {
        ++name;
        --length;
    }
    while (length > 0 && IsBlank(name[length - 1]))
        --length;
    m_names.insert(LowerAscii(name, length));
}

bool KRXEditProfileNames::Contains(const char* name) const
{
    return m_names.count(LowerAscii(name, strlen(name))) != 0;
}

void KRXEditProfileSection::Add(const char* line, size_t length)
{
    const char* const end = line + length;
    // Only the first "=" separates, so "Tag = a=b" gives the key "tag" with the value "a=b".
    // Without one the whole line is the key.
    const char* const equals = static_cast<const char*>(memchr(line, '=', length));
    Entry entry{equals != nullptr, std::string()};
    if (equals)
        entry.value = Trimmed(equals + 1, end);
    // The first of repeated keys is the one the system answers.
    const std::string name = Trimmed(line, equals ? equals : end);
    m_entries.emplace(LowerAscii(name.data(), name.size()), std::move(entry));
}

const KRXEditProfileSection::Entry* KRXEditProfileSection::Find(const char* key) const
{
    const auto found = m_entries.find(LowerAscii(key, strlen(key)));
    // A key without "=" counts as missing. As the first of repeated keys stays in the map, a bare
    // "Size" followed by "Size=3" still answers the default. The pointer returned belongs to the
    // map.
    return found != m_entries.end() && found->second.hasValue ? &found->second : nullptr;
}

// bufferSize counts the terminator and must be at least 1, since the subtraction below is
// unsigned. The default is cut to the same length as a stored value.
CString KRXEditProfileSection::GetString(const char* key, const char* defaultValue, DWORD bufferSize) const
{
    const Entry* entry = Find(key);
    if (!entry)
        return CString(defaultValue).Left(static_cast<int>(bufferSize - 1));
    // One pair of matching quotes around the whole value is dropped.
    const std::string& value = entry->value;
    size_t first = 0;
    size_t length = value.size();
    if (length >= 2 && (value[0] == '"' || value[0] == '\'') && value[length - 1] == value[0]) {
        first = 1;
        length -= 2;
    }
    // The cut comes after the quotes are dropped, so they do not use up room: "abcd" in quotes
    // with a bufferSize of 4 gives abc.
    length = std::min<size_t>(length, bufferSize - 1);
    return CString(value.data() + first, static_cast<int>(length));
}

int KRXEditProfileSection::GetInt(const char* key, int defaultValue) const
{
    const Entry* entry = Find(key);
    if (!entry)
        return defaultValue;
    const CString text = GetString(key, "", static_cast<DWORD>(kNumberChars + 1));
    // Empty text, also from a value of just two quotes, gives the default, whereas text without
    // digits such as "abc" gives 0.
    return text.IsEmpty() ? defaultValue : ParseProfileNumber(text);
}

KRXEditLangConfigIniReader::KRXEditLangConfigIniReader(const char* path) : m_path(path) {}

BOOL KRXEditLangConfigIniReader::Read(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    config->SetDefaults();
    // ReadColorGroups must run before ReadParser and ReadKeywords, which resolve names with
    // LookupGroup: without the file's groups, tags would fall back to group 0 and keywords would
    // be dropped.
    return ReadColorGroups(config) && ReadParser(config) && ReadFont(config) && ReadKeywords(config) &&
           ReadEditor(config);
}

CString KRXEditLangConfigIniReader::GetString(const char* section, const char* key, const char* defaultValue,
                                              DWORD bufferSize) const
{
    CString value;
    const DWORD length =
        GetPrivateProfileStringA(section, key, defaultValue, value.GetBuffer(bufferSize), bufferSize, m_path);
    // The length is capped so that the terminator stays inside the buffer obtained from GetBuffer.
    value.ReleaseBuffer(static_cast<int>(std::min(length, bufferSize - 1)));
    return value;
}

int KRXEditLangConfigIniReader::GetInt(const char* section, const char* key, int defaultValue) const
{
    // The system call returns an unsigned number; the cast brings a negative value back,
    // 0xFFFFFFFF as -1.
    return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, m_path));
}

// The system cuts a list that does not fit and then answers the buffer size
// less 2: the buffer grows until the list fits.
std::vector<char> KRXEditLangConfigIniReader::ReadList(bool sectionNames, const char* section,
                                                       DWORD firstSize) const
{
    for (DWORD size = firstSize;; size *= 2) {
        std::vector<char> list(size, '\0');
        const DWORD length = sectionNames ? GetPrivateProfileSectionNamesA(list.data(), size, m_path)
                                          : GetPrivateProfileSectionA(section, list.data(), size, m_path);
        // With a size of 4096 a cut list answers 4094, which fails this test and leads to a second
        // try with 8192. A list of 4093 characters passes.
        if (length + 2 < size || size >= kLastListSize) {
            // The list is trimmed to its text plus two zeros, the end that ForEachString looks
            // for. An empty or missing section becomes just the two zeros.
            list.resize(std::min(length, size - 2) + 2);
            list[list.size() - 2] = '\0';
            list[list.size() - 1] = '\0';
            return list;
        }
    }
}

KRXEditProfileNames KRXEditLangConfigIniReader::SectionNames() const
{
    KRXEditProfileNames names;
    ForEachString(ReadList(true, nullptr, kFirstNamesSize),
                  [&names](const char* name, size_t length) { names.Add(name, length); });
    return names;
}

KRXEditProfileSection KRXEditLangConfigIniReader::Section(const char* section) const
{
    KRXEditProfileSection lines;
    ForEachString(ReadList(false, section, kFirstSectionSize),
                  [&lines](const char* line, size_t length) { lines.Add(line, length); });
    return lines;
}

BOOL KRXEditLangConfigIniReader::ReadColorGroups(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    const KRXEditProfileSection groups = Section(kColorGroups);
    // The file's count is capped, and a zero or negative one skips the loop.
    const int count = std::min(groups.GetInt("NumGroups", 0), KRXEditLangConfig::MaxColorGroups);
    for (int n = 1; n <= count; ++n) {
        // A missing or empty GroupN is passed over without ending the loop, so gaps in the
        // numbering are allowed.
        const CString name = groups.GetString(Numbered("Group", n), "", 1024);
        if (name.IsEmpty())
            continue;
        const KRXEditProfileSection section = Section(name);
        // The unique_ptr frees the new group if a read below throws; release gives it up to
        // SetColorGroup at the end.
        std::unique_ptr<KRXEditColorInfo> info(new KRXEditColorInfo);
        info->m_displayName = section.GetString("DisplayName", name, 1024);
        // The default above covers only a missing key. A line "DisplayName=" answers an empty
        // string, and this replaces it with the group's name too.
        if (info->m_displayName.IsEmpty())
            info->m_displayName = name;
        info->m_configurable = section.GetInt("Configurable", 1) != 0;
        const CString foreground = section.GetString("Foreground", "", 1024);
        // Without a colour the group is automatic whatever ForeColorAutomatic says; that key
        // counts only when Foreground has a value. The background below works the same way, with
        // white in place of black.
        if (foreground.IsEmpty()) {
            info->m_foreground = 0;
            info->m_foreAutomatic = 1;
        } else {
            info->m_foreground = ParseColor(foreground);
            info->m_foreAutomatic = section.GetInt("ForeColorAutomatic", 0) != 0;
        }
        const CString background = section.GetString("Background", "", 1024);
        if (background.IsEmpty()) {
            info->m_background = 0xFFFFFF;
            info->m_backAutomatic = 1;
        } else {
            info->m_background = ParseColor(background);
            info->m_backAutomatic = section.GetInt("BackColorAutomatic", 0) != 0;
        }
        config->SetColorGroup(name, info.release());
    }
    // This has to follow the loop above, as the lookup needs the file's groups to be registered. A
    // fixed name that is not found leaves its index as it was.
    for (WORD which = 0; which < IKRXEditLangConfig::FixedGroupCount; ++which) {
        WORD index = 0;
        if (config->LookupGroup(kFixedGroupNames[which], index))
            config->SetFixedGroupIndex(which, index);
    }
    return TRUE;
}

BOOL KRXEditLangConfigIniReader::ReadParser(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    for (const CharSetKey& entry : kCharSetKeys) {
        const CString chars = GetString(kParser, entry.key, "", 4096);
        // A missing or empty key leaves the character set as it stands after SetDefaults.
        if (!chars.IsEmpty())
            config->GetCharSet(entry.set)->SetChars(chars);
    }
    const int count = std::min(GetInt(kParser, "NumTags", 0), KRXEditLangConfig::MaxTags);
    // The list of section names is fetched once, and only when there are tags to look up.
    const KRXEditProfileNames sections = count > 0 ? SectionNames() : KRXEditProfileNames();
    for (int n = 1; n <= count; ++n) {
        const CString name = Numbered("Tag", n);
        // A missing section reads as empty values: a tag with no begin text.
        const KRXEditProfileSection section = sections.Contains(name) ? Section(name) : KRXEditProfileSection();
        std::unique_ptr<KRXEditKeywordInfo> tag(new KRXEditKeywordInfo);
        WORD group = 0;
        const CString groupName = section.GetString("ColorGroup", "", 4096);
        // A tag with an empty or unknown group name is kept and put in group 0, unlike a keyword,
        // which ReadKeywords drops in that case.
        if (groupName.IsEmpty() || !config->LookupGroup(groupName, group))
            group = 0;
        tag->m_colorGroup = group;
        tag->m_beginTag = section.GetString("BeginTag", "", 4096);
        tag->m_endTag = section.GetString("EndTag", "", 4096);
        tag->m_escapeChar = section.GetString("EscapeChar", "", 4096);
        tag->m_multiLine = section.GetInt("MultiLine", 0) != 0;
        config->RegisterTag(tag.release());
    }
    config->SetKWOffset(GetInt(kParser, "KWOffset", 1));
    return TRUE;
}

BOOL KRXEditLangConfigIniReader::ReadFont(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    // The current values serve as defaults, so a missing key changes nothing. The buffer of 32
    // limits the face name to 31 bytes.
    config->SetFontFace(GetString(kFont, "FaceName", config->GetFontFace(), 32));
    config->SetFontSize(GetInt(kFont, "Size", config->GetFontSize()));
    config->SetItalic(GetInt(kFont, "Italic", config->GetItalic()));
    config->SetBold(GetInt(kFont, "Bold", config->GetBold()));
    return TRUE;
}

BOOL KRXEditLangConfigIniReader::ReadKeywords(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    std::vector<char> buffer(kKeywordsBufferSize, '\0');
    const DWORD length = GetPrivateProfileSectionA(kKeywords, buffer.data(), kKeywordsBufferSize, m_path);
    // The end is capped inside the buffer, and the loop below stops there or at the first empty
    // string.
    const char* const end = buffer.data() + std::min(length, kKeywordsBufferSize - 1);
    for (const char* line = buffer.data(); line < end && *line;) {
        const size_t lineLength = strnlen(line, end - line);
        const CString entry(line, static_cast<int>(lineLength));
        // The step to the next line is taken before the tests below, so that continue cannot meet
        // the same line again.
        line += lineLength + 1;
        const int equals = entry.Find('=');
        if (equals < 0)
            continue;
        CString keyword = entry.Left(equals);
        CString groupName = entry.Mid(equals + 1);
        keyword.TrimLeft();
        keyword.TrimRight();
        groupName.TrimLeft();
        groupName.TrimRight();
        WORD group = 0;
        // A keyword is set only when its group exists. "while = Statement" is trimmed on both
        // sides and gives the keyword "while", provided a group "Statement" is known.
        if (!keyword.IsEmpty() && !groupName.IsEmpty() && config->LookupGroup(groupName, group))
            config->SetKeyword(keyword, group);
    }
    // One rebuild after the loop serves all the keywords set in it.
    config->RebuildKeywordIndex();
    return TRUE;
}

BOOL KRXEditLangConfigIniReader::ReadEditor(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    // Unlike ReadFont, the defaults here are fixed numbers: a missing key sets a tab size of 4 or
    // turns MatchCase on, whatever the configuration held before the call.
    config->SetTabSize(GetInt(kEditor, "TabSize", 4));
    config->SetAutoIndent(GetInt(kEditor, "AutoIndent", 0));
    config->SetShowWhitespace(GetInt(kEditor, "ShowWhitespace", 0));
    config->SetVirtualWhitespace(GetInt(kEditor, "VirtualWhitespace", 0));
    config->SetReplaceTabs(GetInt(kEditor, "ReplaceTabs", 0));
    config->SetMatchCase(GetInt(kEditor, "MatchCase", 1));
    return TRUE;
}

KRXEditLangConfigIniWriter::KRXEditLangConfigIniWriter(const char* path) : m_path(path) {}

BOOL KRXEditLangConfigIniWriter::Write(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    // The first step that fails ends the chain, but keys written before it stay in the file.
    return WriteColorGroups(config) && WriteParser(config) && WriteFont(config) && WriteKeywords(config) &&
           WriteEditor(config);
}

BOOL KRXEditLangConfigIniWriter::Put(const char* section, const char* key, const char* value) const
{
    // The quoted value is a CString and so never a null pointer, which this system call would take
    // as a request to delete the key.
    return WritePrivateProfileStringA(section, key, QuoteForProfile(value), m_path);
}

BOOL KRXEditLangConfigIniWriter::PutInt(const char* section, const char* key, int value) const
{
    CString text;
    text.Format("%d", value);
    return Put(section, key, text);
}

BOOL KRXEditLangConfigIniWriter::PutFlag(const char* section, const char* key, int flag) const
{
    // Any non-zero flag is stored as 1.
    return Put(section, key, flag ? "1" : "0");
}

BOOL KRXEditLangConfigIniWriter::WriteColorGroups(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    const KRXEditGroupNames names(*config);
    int written = 0;
    for (int index = 0; index < config->GetColorGroupCount(); ++index) {
        const KRXEditColorInfo* info = config->GetColorGroup(index);
        CString name;
        if (!info || !names.Find(index, name))
            continue;
        // Numbers go only to the groups written, so they run without gaps: if the groups at index
        // 0 and 2 have names and the one at 1 has none, they become Group1 and Group2.
        ++written;
        // The name is stored under its number in ColorGroups and also serves as the title of the
        // group's own section, which is how ReadColorGroups gets from one to the other.
        if (!Put(kColorGroups, Numbered("Group", written), name) ||
            !Put(name, "Foreground", FormatColor(info->m_foreground)) ||
            !PutInt(name, "ForeColorAutomatic", info->m_foreAutomatic) ||
            !Put(name, "Background", FormatColor(info->m_background)) ||
            !PutInt(name, "BackColorAutomatic", info->m_backAutomatic) ||
            !Put(name, "DisplayName", info->m_displayName) || !PutInt(name, "Configurable", info->m_configurable))
            return FALSE;
    }
    // The count follows the groups, since it is known only after the loop. When no group was
    // written, the key is not touched.
    if (written > 0 && !PutInt(kColorGroups, "NumGroups", written))
        return FALSE;
    return TRUE;
}

BOOL KRXEditLangConfigIniWriter::WriteParser(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    for (const CharSetKey& entry : kCharSetKeys) {
        CString chars;
        config->GetCharSet(entry.set)->GetChars(chars);
        if (!Put(kParser, entry.key, chars))
            return FALSE;
    }
    KRXEditKeywordInfoList tags;
    config->GetTags(&tags, IKRXEditLangConfig::AllTags);
    const int count = static_cast<int>(tags.GetCount());
    if (!PutInt(kParser, "NumTags", count))
        return FALSE;
    // Numbered from the end of the list: the last listed tag is Tag1.
    const KRXEditGroupNames names(*config);
    // With three tags the list's head is written as Tag3, the next as Tag2 and the tail as Tag1.
    int number = count;
    POSITION pos = tags.GetHeadPosition();
    while (pos) {
        const KRXEditKeywordInfo* tag = tags.GetNext(pos);
        const CString section = Numbered("Tag", number--);
        CString groupName;
        // The number has already been used up here, so a tag whose group has no name is left out
        // without shifting the numbers of the others.
        if (!names.Find(tag->m_colorGroup, groupName))
            continue;
        if (!Put(section, "ColorGroup", groupName) || !Put(section, "BeginTag", tag->m_beginTag) ||
            !Put(section, "EndTag", tag->m_endTag) || !Put(section, "EscapeChar", tag->m_escapeChar) ||
            !PutFlag(section, "MultiLine", tag->m_multiLine))
            return FALSE;
    }
    return TRUE;
}

BOOL KRXEditLangConfigIniWriter::WriteFont(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    return Put(kFont, "FaceName", config->GetFontFace()) && PutInt(kFont, "Size", config->GetFontSize()) &&
           PutFlag(kFont, "Italic", config->GetItalic()) && PutFlag(kFont, "Bold", config->GetBold());
}

BOOL KRXEditLangConfigIniWriter::WriteKeywords(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    const KRXEditGroupNames names(*config);
    const KRXEditWordMap& keywords = config->GetKeywordTable();
    POSITION pos = keywords.GetStartPosition();
    while (pos) {
        CString keyword;
        WORD group = 0;
        keywords.GetNextAssoc(pos, keyword, group);
        CString groupName;
        // A keyword whose group has no name is skipped and is not a failure; only a failed write
        // ends the walk. The lines follow the order of the map, not an alphabetical one.
        if (names.Find(group, groupName) && !Put(kKeywords, keyword, groupName))
            return FALSE;
    }
    return TRUE;
}

BOOL KRXEditLangConfigIniWriter::WriteEditor(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    // Tab size is a number and the rest are flags. The key names must match those in ReadEditor,
    // where a key not found falls back to its default without any error.
    return PutInt(kEditor, "TabSize", config->GetTabSize()) && PutFlag(kEditor, "AutoIndent", config->GetAutoIndent()) &&
           PutFlag(kEditor, "ShowWhitespace", config->GetShowWhitespace()) &&
           PutFlag(kEditor, "VirtualWhitespace", config->GetVirtualWhitespace()) &&
           PutFlag(kEditor, "ReplaceTabs", config->GetReplaceTabs()) &&
           PutFlag(kEditor, "MatchCase", config->GetMatchCase());
}
