/*
 * Exercises the editor's language configuration and one of its messages: defaults, colour groups,
 * keyword lookup, tags, character sets, observers, reference counting and limits. A test fills a
 * fresh configuration through its setters and then asks the lookup methods what they make of it.
 * Keywords go through SetKeyword and RebuildKeywordIndex before ClassifyWord is asked; tags go
 * through RegisterTag and are read back with FindTagAt, GetTags or the tag table. Heap objects
 * handed to RegisterTag and SetColorGroup are not deleted here afterwards. FindTag and the support
 * helpers keep the cases down to one line of input and expected result.
 */
#include "langconfig_test_support.h"

#include <KRXEditMsg.h>
#include <editor_resource.h>

#include <climits>
#include <cstring>

using namespace langconfig_test;
using skarven::foundation::IID_IMessage;
using skarven::foundation::IID_IObserver;
using skarven::foundation::IID_IQueryGuid;
using skarven::foundation::IID_IRefCount;
using skarven::foundation::IID_ISubject;
using skarven::foundation::IRefCount;
using skarven::foundation::ISubject;

namespace {

// A null expected text turns the check round: it passes only when no tag is found. Otherwise the
// tag must exist and its begin text must match; the null test comes first so that a failed search
// gives 0 instead of a dereference.
int FindTag(KRXEditLangConfig& config, const char* text, int length, int beginLength, int kind, const char* expected)
{
    KRXEditKeywordInfo* tag = config.FindTagAt(text, length, beginLength, kind);
    if (!expected)
        return tag == nullptr;
    return tag && tag->m_beginTag == expected;
}

TEST(LangConfig, NewConfigurationHoldsTheDefaults)
{
    KRXEditLangConfig config;
    EXPECT_STREQ("Default", config.GetName());
    ASSERT_EQ(4, config.GetColorGroupCount());
    // Read at run time, because the system colours depend on the user's desktop settings and fixed
    // values would fail on some machines.
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    struct Expected {
        const char* name;
        COLORREF foreground;
        COLORREF background;
        int configurable;
    };
    // The selection group swaps the two window colours. Only the first two groups are
    // configurable.
    const Expected expected[] = {
        {"Text", text, window, 1}, {"Text Selection", window, text, 1}, {"Number", text, window, 0},
        {"Operator", text, window, 0}};
    for (WORD i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        const KRXEditColorInfo* info = config.GetColorGroup(i);
        EXPECT_EQ(expected[i].foreground, info->m_foreground);
        EXPECT_EQ(expected[i].background, info->m_background);
        EXPECT_EQ(1, info->m_foreAutomatic);
        EXPECT_EQ(1, info->m_backAutomatic);
        EXPECT_EQ(0, info->m_reserved);
        EXPECT_STREQ(expected[i].name, info->m_displayName);
        EXPECT_EQ(expected[i].configurable, info->m_configurable);
        EXPECT_STREQ(expected[i].name, GroupName(config, i));
        // In a new configuration the four fixed slots map to the groups of the same index, and
        // both getters hand out the same object, not equal copies.
        EXPECT_EQ(i, config.GetFixedGroupIndex(i));
        EXPECT_EQ(info, config.GetFixedColorGroup(i));
    }
    EXPECT_EQ(4, config.GetTabSize());
    EXPECT_EQ(0, config.GetAutoIndent());
    EXPECT_EQ(0, config.GetShowWhitespace());
    EXPECT_EQ(0, config.GetVirtualWhitespace());
    EXPECT_EQ(0, config.GetReplaceTabs());
    EXPECT_EQ(1, config.GetMatchCase());
    EXPECT_STREQ("Courier", config.GetFontFace());
    EXPECT_EQ(10, config.GetFontSize());
    EXPECT_EQ(0, config.GetBold());
    EXPECT_EQ(0, config.GetItalic());
    // This default makes a tag search demand one more byte after the begin text; the TagSearch
    // tests depend on it.
    EXPECT_EQ(1, config.GetKWOffset());
    EXPECT_EQ(0, config.GetKeywordTable().GetCount());
    EXPECT_EQ(0, config.GetTagTable().GetCount());
    for (int set = 0; set < IKRXEditLangConfig::CharSetCount; ++set)
        EXPECT_TRUE(config.GetCharSet(set)->IsEmpty()) << set;
}

// Goes through MFC's run-time class record, which builds the object with its default constructor,
// so the result must equal a configuration made directly.
TEST(LangConfig, ClassRecordCreatesADefaultConfiguration)
{
    CObject* object = RUNTIME_CLASS(KRXEditLangConfig)->CreateObject();
    ASSERT_NE(nullptr, object);
    ASSERT_TRUE(object->IsKindOf(RUNTIME_CLASS(KRXEditLangConfig)));
    KRXEditLangConfig* config = static_cast<KRXEditLangConfig*>(object);
    EXPECT_STREQ("Default", config->GetName());
    EXPECT_EQ(4, config->GetColorGroupCount());
    // A result of 0 shows that the object was created with a count of one. This Release also
    // deletes it, so no delete follows.
    EXPECT_EQ(0, config->Release());
}

TEST(LangConfig, ClassifyWordFindsKeywordsAndNumbers)
{
    KRXEditLangConfig config;
    AddGroup(config, "Keyword", RGB(0, 0, 255), RGB(255, 255, 255));
    const WORD statement = AddGroup(config, "Statement", RGB(0, 0, 128), RGB(255, 255, 255));
    // The built-in groups take 0 to 3 and Keyword takes 4, so Statement gets 5. The table below
    // has that 5 written in, hence the fatal check.
    ASSERT_EQ(5, statement);
    config.SetKeyword("While", statement);
    // One rebuild after the last SetKeyword serves both settings of match case; the loop below
    // switches it without rebuilding.
    config.RebuildKeywordIndex();

    struct Case {
        int matchCase;
        const char* word;
        int length;
        int result;
        WORD group;
    };
    // No group has this index, so a failed lookup that still wrote to the output would show up.
    const WORD untouched = 999;
    // The result is the number of bytes matched, or 0. While(x) with length 5 matches because only
    // the first five bytes count, whereas whil is a mere prefix and fails. A leading digit makes
    // the whole word a number, group 2: 9lives gives 6, but x1F gives 0.
    const Case cases[] = {
        {0, "WHILE", 5, 5, 5},
        {1, "WHILE", 5, 0, untouched},
        {1, "While", 5, 5, 5},
        {1, "While(x)", 5, 5, 5},
        {0, "whil", 4, 0, untouched},
        {1, "0x1F", 4, 4, 2},
        {1, "9lives", 6, 6, 2},
        {1, "x1F", 3, 0, untouched},
        {1, "While", 0, 0, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.word << " matchCase " << c.matchCase);
        config.SetMatchCase(c.matchCase);
        WORD group = untouched;
        EXPECT_EQ(c.result, config.ClassifyWord(c.word, c.length, &group));
        EXPECT_EQ(c.group, group);
    }
}

// Begin and BEGIN are separate keywords while case matters but become the same word once it is
// ignored. The groups get indices 4 and 5, and begin must then yield 5, the group given with
// BEGIN.
TEST(LangConfig, OfKeywordsDifferingInCaseTheLastIndexedWins)
{
    KRXEditLangConfig config;
    const WORD first = AddGroup(config, "First", 0, 0);
    const WORD second = AddGroup(config, "Second", 0, 0);
    config.SetKeyword("Begin", first);
    config.SetKeyword("BEGIN", second);
    config.RebuildKeywordIndex();
    config.SetMatchCase(0);
    WORD group = 0;
    EXPECT_EQ(5, config.ClassifyWord("begin", 5, &group));
    EXPECT_EQ(second, group);
}

TEST(LangConfig, EnumKeywordsAppendsToTheList)
{
    KRXEditLangConfig config;
    config.SetKeyword("if", 0);
    config.SetKeyword("else", 0);
    CStringList list;
    list.AddTail("kept");
    config.EnumKeywords(&list);
    // One entry from before plus two keywords makes 3: the list is not emptied first, unlike with
    // GetTags. The keywords are looked up with Find because their order is not promised.
    ASSERT_EQ(3, list.GetCount());
    EXPECT_STREQ("kept", list.GetHead());
    EXPECT_NE(nullptr, list.Find("if"));
    EXPECT_NE(nullptr, list.Find("else"));
}

// GoogleTest builds a new fixture for every test, so an offset changed in one does not carry over
// to the next. The two tags share their first slash and differ in kind, which makes a search look
// beyond the first byte and at the kind.
class TagSearch : public testing::Test {
protected:
    void SetUp() override
    {
        comment = AddGroup(config, "Comment", RGB(0, 128, 0), RGB(255, 255, 255));
        config.RegisterTag(NewTag("/*", "*/", "", comment, 1));
        config.RegisterTag(NewTag("//", "", "", comment, 0));
    }

    KRXEditLangConfig config;
    WORD comment = 0;
};

TEST_F(TagSearch, FindsTheTagOfTheRightKindWithRoomAfterIt)
{
    const int single = IKRXEditLangConfig::SingleLineTags;
    const int multi = IKRXEditLangConfig::MultiLineTags;
    const int all = IKRXEditLangConfig::AllTags;
    EXPECT_TRUE(FindTag(config, "/* a", 4, 0, multi, "/*"));
    EXPECT_TRUE(FindTag(config, "/* a", 4, 0, all, "/*"));
    EXPECT_TRUE(FindTag(config, "/* a", 4, 0, single, nullptr));
    // The value 3 is none of the three kinds used above, and it finds nothing instead of falling
    // back to all tags.
    EXPECT_TRUE(FindTag(config, "/* a", 4, 0, 3, nullptr));
    EXPECT_TRUE(FindTag(config, "// a", 4, 0, single, "//"));
    // A begin length of 0 or 2 lets the two-byte tag be found; 3 rules it out.
    EXPECT_TRUE(FindTag(config, "/* a", 4, 2, all, "/*"));
    EXPECT_TRUE(FindTag(config, "/* a", 4, 3, all, nullptr));
    // KWOffset 1: a begin text needs one byte after it.
    EXPECT_TRUE(FindTag(config, "/*", 2, 0, all, nullptr));
    // The search is tied to the first byte, so a tag further along the text does not count. In the
    // next case the slash alone is only the start of a begin text.
    EXPECT_TRUE(FindTag(config, "x/* a", 5, 0, all, nullptr));
    EXPECT_TRUE(FindTag(config, "/ a", 3, 0, all, nullptr));
    EXPECT_TRUE(FindTag(config, "", 0, 0, all, nullptr));
    // With no room demanded, two bytes are enough for a two-byte begin text: 2 + 0 fits in 2,
    // where 2 + 1 did not.
    config.SetKWOffset(0);
    EXPECT_TRUE(FindTag(config, "/*", 2, 0, all, "/*"));
}

TEST_F(TagSearch, ANegativeOffsetNeverLetsTheSearchReadPastTheLength)
{
    // A negative offset is stored as 0. Kept as -5, it would make a two-byte begin text seem to
    // need 2 - 5 = -3 bytes, and a length of 1 would pass.
    config.SetKWOffset(-5);
    EXPECT_EQ(0, config.GetKWOffset());
    // Only the slash lies inside the length; the asterisk after it must not count.
    EXPECT_TRUE(FindTag(config, "/*", 1, 0, IKRXEditLangConfig::AllTags, nullptr));
}

TEST_F(TagSearch, GetTagsListsTheTagsOfAKind)
{
    KRXEditKeywordInfoList list;
    // The null entry must be gone after the call: a count of 2, not 3, shows that GetTags empties
    // the list before filling it. The cast picks the element overload, since AddTail also accepts
    // a pointer to a list.
    list.AddTail(static_cast<KRXEditKeywordInfo*>(nullptr));
    config.GetTags(&list, IKRXEditLangConfig::AllTags);
    EXPECT_EQ(2, list.GetCount());
    config.GetTags(&list, IKRXEditLangConfig::MultiLineTags);
    ASSERT_EQ(1, list.GetCount());
    EXPECT_STREQ("/*", list.GetHead()->m_beginTag);
    config.GetTags(&list, IKRXEditLangConfig::SingleLineTags);
    ASSERT_EQ(1, list.GetCount());
    EXPECT_STREQ("//", list.GetHead()->m_beginTag);
}

TEST(LangConfigTags, ALongerBeginTextRegisteredLaterRemovesTheShorterTag)
{
    KRXEditLangConfig config;
    config.RegisterTag(NewTag("//", "", "", 0, 0));
    config.RegisterTag(NewTag("///", "", "", 0, 0));
    KRXEditKeywordInfoList list;
    config.GetTags(&list, IKRXEditLangConfig::AllTags);
    ASSERT_EQ(1, list.GetCount());
    EXPECT_STREQ("///", list.GetHead()->m_beginTag);
    // One tag but three keys: the table also holds the shorter beginnings of the begin text, and
    // their entries carry a null tag. Code that walks the table must expect such nulls.
    EXPECT_EQ(3, config.GetTagTable().GetCount());
    EXPECT_EQ(nullptr, TagUnder(config, "//"));
    EXPECT_TRUE(FindTag(config, "/// x", 5, 0, IKRXEditLangConfig::AllTags, "///"));
}

// The reverse order keeps both tags, but the search tries shorter beginnings first and stops at
// the first tag. The text /// x therefore gives //, and the longer tag is hidden.
TEST(LangConfigTags, AShorterBeginTextRegisteredLaterIsFoundFirst)
{
    KRXEditLangConfig config;
    config.RegisterTag(NewTag("///", "", "", 0, 0));
    config.RegisterTag(NewTag("//", "", "", 0, 0));
    KRXEditKeywordInfoList list;
    config.GetTags(&list, IKRXEditLangConfig::AllTags);
    EXPECT_EQ(2, list.GetCount());
    EXPECT_TRUE(FindTag(config, "/// x", 5, 0, IKRXEditLangConfig::AllTags, "//"));
}

TEST(LangConfigTags, TheSameBeginTextReplacesTheEarlierTag)
{
    KRXEditLangConfig config;
    config.RegisterTag(NewTag("\"", "\"", "", 0, 0));
    // Same begin text, but another escape character and colour group, so the checks can tell which
    // of the two survived.
    config.RegisterTag(NewTag("\"", "\"", "\\", 1, 0));
    KRXEditKeywordInfoList list;
    config.GetTags(&list, IKRXEditLangConfig::AllTags);
    ASSERT_EQ(1, list.GetCount());
    EXPECT_STREQ("\\", list.GetHead()->m_escapeChar);
    EXPECT_EQ(1, list.GetHead()->m_colorGroup);
}

// Tags with an empty begin text share one key, so the second replaces the first. GetTags still
// lists it, while a search needs at least one matching byte.
TEST(LangConfigTags, AnEmptyBeginTextIsKeptButNeverFound)
{
    KRXEditLangConfig config;
    config.RegisterTag(NewTag("", "x", "", 0, 0));
    config.RegisterTag(NewTag("", "y", "", 0, 0));
    KRXEditKeywordInfoList list;
    config.GetTags(&list, IKRXEditLangConfig::AllTags);
    ASSERT_EQ(1, list.GetCount());
    EXPECT_STREQ("y", list.GetHead()->m_endTag);
    EXPECT_TRUE(FindTag(config, "abc", 3, 0, IKRXEditLangConfig::AllTags, nullptr));
}

TEST(LangConfig, SetCharSetNotifiesEveryObserverOnce)
{
    KRXEditLangConfig config;
    RecordingObserver first;
    RecordingObserver second;
    config.AddObserver(&first);
    config.AddObserver(&second);
    const int operators = IKRXEditLangConfig::Operators;
    config.SetCharSet("*/", operators, 0);
    config.SetCharSet("+-", operators, 1);
    EXPECT_NE(0, config.IsCharInSet('+', operators));
    EXPECT_NE(0, config.IsCharInSet('-', operators));
    EXPECT_EQ(0, config.IsCharInSet('*', operators));
    config.SetCharSet("*", operators, 0);
    EXPECT_NE(0, config.IsCharInSet('+', operators));
    EXPECT_NE(0, config.IsCharInSet('*', operators));
    // Three accepted changes give three messages per observer, whether the call added or replaced.
    const std::vector<UINT> expected(3, EDITMSG_REFRESH_COLORING);
    EXPECT_EQ(expected, first.types);
    EXPECT_EQ(expected, second.types);
    EXPECT_EQ(static_cast<ISubject*>(&config), first.lastSubject);

    // Set numbers outside the range are ignored without a message, so the count stays at 3. Asking
    // about such a set, or about a character code beyond 16 bits, answers 0.
    config.SetCharSet("+", 5, 1);
    config.SetCharSet("+", -1, 1);
    EXPECT_EQ(3u, first.types.size());
    EXPECT_EQ(0, config.IsCharInSet('+', 5));
    EXPECT_EQ(0, config.IsCharInSet(70000, operators));
}

TEST(LangConfig, ObserversAreToldInOrderExceptTheSender)
{
    KRXEditLangConfig config;
    RecordingObserver a, b, c;
    config.AddObserver(&a);
    config.AddObserver(&b);
    config.AddObserver(&c);
    // A second registration of the same observer is kept, so one update reaches it twice. The null
    // observer added next must not disturb the update.
    config.AddObserver(&a);
    config.AddObserver(nullptr);
    KRXEditMsg message(EDITMSG_FONT_UPDATE);
    // The sender b is left out, which gives the counts 2, 0 and 1.
    config.UpdateAllObservers(&b, &message);
    EXPECT_EQ(2u, a.types.size());
    EXPECT_EQ(0u, b.types.size());
    EXPECT_EQ(1u, c.types.size());
    // Removal drops both entries of a, so its count stays at 2 while b and c each gain one.
    config.RemoveObserver(&a);
    config.UpdateAllObservers(nullptr, &message);
    EXPECT_EQ(2u, a.types.size());
    EXPECT_EQ(1u, b.types.size());
    EXPECT_EQ(2u, c.types.size());
}

TEST(LangConfig, AnswersTheSubjectAndReferenceCountIdentifiers)
{
    KRXEditLangConfig config;
    // Starts as non-null so that the later null check proves that a refused request clears the
    // output.
    void* out = &config;
    ASSERT_TRUE(config.QueryGuid(IID_ISubject, &out));
    EXPECT_EQ(static_cast<ISubject*>(&config), out);
    ASSERT_TRUE(config.QueryGuid(IID_IQueryGuid, &out));
    // The base identifier is answered with the ISubject pointer. The casts matter because the
    // interfaces of one object can lie at different addresses, and out carries no type.
    EXPECT_EQ(static_cast<ISubject*>(&config), out);
    ASSERT_TRUE(config.QueryGuid(IID_IRefCount, &out));
    EXPECT_EQ(static_cast<IRefCount*>(&config), out);
    EXPECT_FALSE(config.QueryGuid(IID_IObserver, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_FALSE(config.QueryGuid(IID_IMessage, &out));
}

// Makes deletion visible from outside: the destructor raises a counter owned by the test, which
// must outlive the object.
class CountedConfig : public KRXEditLangConfig {
public:
    explicit CountedConfig(int* deleted) : m_deleted(deleted) {}
    ~CountedConfig() override { ++*m_deleted; }

private:
    int* m_deleted;
};

TEST(LangConfig, TheLastReleaseDeletesTheConfiguration)
{
    int deleted = 0;
    KRXEditLangConfig* config = new CountedConfig(&deleted);
    // A new object already holds one reference, so the first AddRef gives 2. Two further releases
    // leave it alive at 1, and only the one that reaches 0 deletes it; config must not be used
    // after that.
    EXPECT_EQ(2, config->AddRef());
    EXPECT_EQ(3, config->AddRef());
    EXPECT_EQ(2, config->Release());
    EXPECT_EQ(1, config->Release());
    EXPECT_EQ(0, deleted);
    EXPECT_EQ(0, config->Release());
    EXPECT_EQ(1, deleted);
}

TEST(LangConfig, AGroupIndexOutsideTheGroupsRaisesInvalidArgument)
{
    KRXEditLangConfig config;
    // Valid indices run from 0 to count - 1, so 4 and -1 are the nearest values outside on either
    // side.
    for (int index : {config.GetColorGroupCount(), -1}) {
        bool raised = false;
        try {
            config.GetColorGroup(index);
        } catch (CInvalidArgException* e) {
            // MFC exceptions are thrown as pointers, and the handler that ends them has to delete
            // them.
            e->Delete();
            raised = true;
        }
        EXPECT_TRUE(raised) << index;
    }
}

TEST(LangConfig, TabSizesThatCannotWorkAreMadeSafe)
{
    struct Case {
        int given;
        int stored;
    };
    // Anything below 1 becomes the default 4, anything above 2048 becomes 2048, and values between
    // are stored unchanged. The pairs 1 and 0, 2048 and 2049 sit on the two borders.
    const Case cases[] = {{0, 4}, {-3, 4}, {INT_MIN, 4}, {1, 1}, {8, 8}, {2048, 2048}, {2049, 2048}, {INT_MAX, 2048}};
    KRXEditLangConfig config;
    for (const Case& c : cases) {
        config.SetTabSize(c.given);
        EXPECT_EQ(c.stored, config.GetTabSize()) << c.given;
    }
}

TEST(LangConfig, FreeAllKeepsNameOptionsFontAndOffset)
{
    KRXEditLangConfig config;
    config.SetName("C");
    config.SetTabSize(8);
    config.SetFontFace("Courier New");
    config.SetKWOffset(0);
    config.SetKeyword("int", 0);
    config.RebuildKeywordIndex();
    config.RegisterTag(NewTag("//", "", "", 0, 0));
    config.SetCharSet("+", IKRXEditLangConfig::Operators, 0);
    config.FreeAll();
    EXPECT_STREQ("C", config.GetName());
    EXPECT_EQ(8, config.GetTabSize());
    EXPECT_STREQ("Courier New", config.GetFontFace());
    EXPECT_EQ(0, config.GetKWOffset());
    // Even the four built-in groups are gone, so after FreeAll index 0 is no longer valid for
    // GetColorGroup.
    EXPECT_EQ(0, config.GetColorGroupCount());
    EXPECT_EQ(0, config.GetKeywordTable().GetCount());
    EXPECT_EQ(0, config.GetGroupNameIndex().GetCount());
    EXPECT_EQ(0, config.GetTagTable().GetCount());
    EXPECT_TRUE(config.GetCharSet(IKRXEditLangConfig::Operators)->IsEmpty());
    // With case ignored, INT would still match int if the rebuilt keyword index had outlived the
    // keyword table.
    config.SetMatchCase(0);
    WORD group = 7;
    EXPECT_EQ(0, config.ClassifyWord("INT", 3, &group));
}

TEST(LangConfig, GroupIndicesStopAtSixteenBits)
{
    KRXEditLangConfig config;
    // Group indices are WORDs, so 0 to 65535 is the whole range. The loop starts after the
    // built-in groups and adds G4 to G65535.
    for (int i = config.GetColorGroupCount(); i < 0x10000; ++i) {
        CString name;
        name.Format("G%d", i);
        ASSERT_TRUE(config.SetColorGroup(name, new KRXEditColorInfo));
    }
    EXPECT_EQ(0x10000, config.GetColorGroupCount());
    EXPECT_FALSE(config.SetColorGroup("one too many", new KRXEditColorInfo));
    EXPECT_EQ(0x10000, config.GetColorGroupCount());
    WORD index = 0;
    // The refused name must not be left in the name index, where it would lead to a group that
    // does not exist.
    EXPECT_FALSE(config.LookupGroup("one too many", index));
    // Setting a name that already exists needs no new index, so it works even when the range is
    // full.
    EXPECT_TRUE(config.SetColorGroup("G65535", new KRXEditColorInfo));
}

TEST(EditMsg, DescribesItselfWithItsStringResource)
{
    KRXEditMsg message(EDITMSG_REFRESH_COLORING);
    EXPECT_EQ(static_cast<UINT>(EDITMSG_REFRESH_COLORING), message.GetTypeID());
    CString text;
    message.Describe(text);
    // The text comes from the string resources, so changing that string means changing this line
    // too.
    EXPECT_STREQ("Invalidate the coloring cache and refresh", text);
    void* out = nullptr;
    EXPECT_TRUE(message.QueryGuid(IID_IMessage, &out));
    EXPECT_EQ(static_cast<skarven::foundation::IMessage*>(&message), out);
    EXPECT_FALSE(message.QueryGuid(IID_ISubject, &out));
}

} // namespace
