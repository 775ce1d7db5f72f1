/*
 * Builds test data for language configurations, compares two of them piece by piece and records
 * observer messages. The comparing functions read both sides through the public getters and walk
 * the expected side, looking up its entries in the actual one. Differences are mostly reported
 * without stopping, so one run shows many of them. A fatal check ends only the helper it stands
 * in, and the calling test goes on.
 */
#include "langconfig_test_support.h"

#include <cstdio>

using skarven::foundation::IID_IObserver;
using skarven::foundation::IID_IQueryGuid;
using skarven::foundation::IMessage;
using skarven::foundation::IObserver;
using skarven::foundation::ISubject;

namespace langconfig_test {

// The result of FindGroupName is not checked; name starts out empty and is returned as the call
// leaves it.
CString GroupName(KRXEditLangConfig& config, WORD index)
{
    CString name;
    config.FindGroupName(index, name);
    return name;
}

// Null has two meanings here: the key is absent, since Lookup then leaves tag alone, or the key is
// present with a null tag.
KRXEditKeywordInfo* TagUnder(KRXEditLangConfig& config, const char* key)
{
    KRXEditKeywordInfo* tag = nullptr;
    config.GetTagTable().Lookup(key, tag);
    return tag;
}

// The caller owns the new tag until it passes it to RegisterTag. The flag multiLine decides
// whether GetTags and FindTagAt count it as a multi-line or a single-line tag; the group index is
// stored unchecked.
KRXEditKeywordInfo* NewTag(const char* begin, const char* end, const char* escape, WORD group, int multiLine)
{
    KRXEditKeywordInfo* tag = new KRXEditKeywordInfo;
    tag->m_beginTag = begin;
    tag->m_endTag = end;
    tag->m_escapeChar = escape;
    tag->m_colorGroup = group;
    tag->m_multiLine = multiLine;
    return tag;
}

// The name serves as both lookup key and display name. The index is read back through LookupGroup
// because SetColorGroup only reports success. The checks are non-fatal, as GoogleTest's fatal ones
// need a function returning void.
WORD AddGroup(KRXEditLangConfig& config, const char* name, COLORREF foreground, COLORREF background)
{
    KRXEditColorInfo* info = new KRXEditColorInfo;
    info->m_foreground = foreground;
    info->m_background = background;
    info->m_displayName = name;
    EXPECT_TRUE(config.SetColorGroup(name, info));
    WORD index = 0;
    EXPECT_TRUE(config.LookupGroup(name, index));
    return index;
}

void ExpectSameGroups(KRXEditLangConfig& expected, KRXEditLangConfig& actual)
{
    // Fatal, because GetColorGroup raises an exception for an index that the shorter side lacks.
    ASSERT_EQ(expected.GetColorGroupCount(), actual.GetColorGroupCount());
    for (int i = 0; i < expected.GetColorGroupCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "group " << i);
        const KRXEditColorInfo& e = *expected.GetColorGroup(i);
        const KRXEditColorInfo& a = *actual.GetColorGroup(i);
        EXPECT_EQ(e.m_foreground, a.m_foreground);
        EXPECT_EQ(e.m_background, a.m_background);
        EXPECT_EQ(e.m_foreAutomatic, a.m_foreAutomatic);
        EXPECT_EQ(e.m_backAutomatic, a.m_backAutomatic);
        EXPECT_STREQ(e.m_displayName, a.m_displayName);
        EXPECT_EQ(e.m_configurable, a.m_configurable);
        EXPECT_STREQ(GroupName(expected, static_cast<WORD>(i)), GroupName(actual, static_cast<WORD>(i)));
    }
    for (WORD which = 0; which < IKRXEditLangConfig::FixedGroupCount; ++which)
        EXPECT_EQ(expected.GetFixedGroupIndex(which), actual.GetFixedGroupIndex(which)) << "fixed group " << which;
}

void ExpectSameTags(KRXEditLangConfig& expected, KRXEditLangConfig& actual)
{
    const KRXEditTagTable& tags = expected.GetTagTable();
    // Equal counts together with every expected key being found below mean that both tables have
    // the same keys, so walking one side is enough.
    EXPECT_EQ(tags.GetCount(), actual.GetTagTable().GetCount());
    POSITION pos = tags.GetStartPosition();
    while (pos) {
        CString key;
        KRXEditKeywordInfo* e = nullptr;
        tags.GetNextAssoc(pos, key, e);
        SCOPED_TRACE(testing::Message() << "tag key " << static_cast<const char*>(key));
        KRXEditKeywordInfo* a = nullptr;
        ASSERT_TRUE(actual.GetTagTable().Lookup(key, a));
        // Null tags are legitimate, as the table keeps entries for the beginnings of longer begin
        // texts. Both sides must be null or neither; after that, testing e alone protects both
        // dereferences.
        ASSERT_EQ(e == nullptr, a == nullptr);
        if (!e)
            continue;
        EXPECT_STREQ(e->m_beginTag, a->m_beginTag);
        EXPECT_STREQ(e->m_endTag, a->m_endTag);
        EXPECT_STREQ(e->m_escapeChar, a->m_escapeChar);
        EXPECT_EQ(e->m_colorGroup, a->m_colorGroup);
        EXPECT_EQ(e->m_multiLine, a->m_multiLine);
    }
}

void ExpectSameKeywords(KRXEditLangConfig& expected, KRXEditLangConfig& actual)
{
    const KRXEditWordMap& keywords = expected.GetKeywordTable();
    EXPECT_EQ(keywords.GetCount(), actual.GetKeywordTable().GetCount());
    POSITION pos = keywords.GetStartPosition();
    while (pos) {
        CString keyword;
        WORD e = 0;
        keywords.GetNextAssoc(pos, keyword, e);
        WORD a = 0;
        // Non-fatal, so the loop goes on and names every missing or differing keyword. A missing
        // one leaves a at 0, which also shows as a group mismatch unless the expected group is 0.
        EXPECT_TRUE(actual.GetKeywordTable().Lookup(keyword, a)) << static_cast<const char*>(keyword);
        EXPECT_EQ(e, a) << static_cast<const char*>(keyword);
    }
}

// The getters return pointers; they are dereferenced to compare the contents of the sets and not
// their addresses.
void ExpectSameCharSets(KRXEditLangConfig& expected, KRXEditLangConfig& actual)
{
    for (int set = 0; set < IKRXEditLangConfig::CharSetCount; ++set)
        EXPECT_TRUE(*expected.GetCharSet(set) == *actual.GetCharSet(set)) << "set " << set;
}

// The configuration name and the keyword offset are not compared here, so a test that cares about
// them has to check them itself.
void ExpectSameOptionsAndFont(KRXEditLangConfig& expected, KRXEditLangConfig& actual)
{
    EXPECT_EQ(expected.GetTabSize(), actual.GetTabSize());
    EXPECT_EQ(expected.GetAutoIndent(), actual.GetAutoIndent());
    EXPECT_EQ(expected.GetShowWhitespace(), actual.GetShowWhitespace());
    EXPECT_EQ(expected.GetVirtualWhitespace(), actual.GetVirtualWhitespace());
    EXPECT_EQ(expected.GetReplaceTabs(), actual.GetReplaceTabs());
    EXPECT_EQ(expected.GetMatchCase(), actual.GetMatchCase());
    EXPECT_STREQ(expected.GetFontFace(), actual.GetFontFace());
    EXPECT_EQ(expected.GetFontSize(), actual.GetFontSize());
    EXPECT_EQ(expected.GetBold(), actual.GetBold());
    EXPECT_EQ(expected.GetItalic(), actual.GetItalic());
}

// The output is cleared first, so a refused identifier leaves null behind. Both accepted
// identifiers give the same IObserver pointer, and out itself must not be null.
bool RecordingObserver::QueryGuid(const GUID& iid, void** out)
{
    *out = nullptr;
    if (!IsEqualGUID(iid, IID_IObserver) && !IsEqualGUID(iid, IID_IQueryGuid))
        return false;
    *out = static_cast<IObserver*>(this);
    return true;
}

// A null message is recorded as 0, so the length of types equals the number of calls. Only the
// latest subject is remembered.
void RecordingObserver::OnUpdate(ISubject* subject, IMessage* message)
{
    lastSubject = subject;
    types.push_back(message ? message->GetTypeID() : 0);
}

} // namespace langconfig_test
