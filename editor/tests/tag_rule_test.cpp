// The tag rule alone: whether one edit, or many replacements made at once,
// can open, close or escape a tag, asked of a text in a block buffer and the
// character table of its language, as the text model asks it; and the check
// of many kept with their command. Whether the spans the model keeps by it
// are those found from scratch is the model's tests' concern.
#include "buffer_fixture.h"
#include "textmodel_fixture.h"

#include <KRXEditBlockBuffer.h>
#include <KRXEditCharTable.h>
#include <KRXEditMbcs.h>
#include <KRXEditTagRule.h>

#include <climits>
#include <utility>
#include <string>
#include <vector>

using namespace textmodel_test;
using buffer_test::ReplaceEvery;
using buffer_test::Splices;

namespace {

// A text in a block buffer (of blocks of nBlockLimit bytes) and the
// character table a model bound to the language reads.
class RuledText
{
public:
    RuledText(const std::string& text, KRXEditLangConfig* config,
              int nBlockLimit = KRXEditBlockBuffer::DefaultBlockLimit)
        : m_buffer(nBlockLimit), m_config(config)
    {
        buffer_test::Fill(m_buffer, text);
        m_table.Read(config);
    }
    KRXEditTagRule Rule() { return KRXEditTagRule(m_buffer, &m_buffer, m_table, m_mbcs, m_config); }
    KRXEditBlockBuffer& Buffer() { return m_buffer; }
    // Reads the configuration again, as a model told that its colouring
    // changed does.
    void ReadTableAgain() { m_table.Read(m_config); }

private:
    KRXEditBlockBuffer m_buffer;
    KRXEditLangConfig* m_config;
    KRXEditCharTable m_table;
    KRXEditMbcs m_mbcs;
};

KRXEditLangConfig* LanguageNamed(const char* name)
{
    if (std::string(name) == kOffsetLanguage)
        return OffsetLanguage();
    if (std::string(name) == kTagsLanguage)
        return TagsLanguage();
    return TestLanguage();
}

// One edit: the bytes put in at the range's start when it is empty, the
// range taken out otherwise.
struct EditCase
{
    const char* name;
    const char* language;
    std::string text;
    KRXEditLineColPair range;
    std::string putIn;
    bool keeps;
};

KRXEditLineColPair At(int nLine, int nColumn)
{
    return KRXEditLineColPair(nLine, nColumn, nLine, nColumn);
}

} // namespace

TEST(TagRule, AnEditKeepsTheTagsOnlyWhereItCanNeitherMakeNorBreakOne)
{
    std::vector<EditCase> cases = {
        {"plain bytes put in among plain bytes", kLanguage, "int a = 1; /* c */\n", At(0, 4), "bb", true},
        {"a tag byte put in", kLanguage, "int a = 1;\n", At(0, 4), "/", false},
        {"an escape put in", kLanguage, "s = \"ab\";\n", At(0, 6), "\\", false},
        {"bytes put in beside one tag byte", kLanguage, "x = /* c */\n", At(0, 6), "q", true},
        {"bytes put in between the two bytes of a begin text", kLanguage, "x = /* c */\n", At(0, 5), "q", false},
        {"a line break put in on a line with no tag byte", kLanguage, "int a;\nint b;\n", At(0, 3), "\n", true},
        {"a line break put in on a line with a tag byte", kLanguage, "int a; // c\n", At(0, 3), "\r\n", false},
        {"a line break put in with a tag byte after it", kLanguage, "int a;\n", At(0, 3), "\n/", false},
        {"bytes put in at the end of a line after a begin text", kLanguage, "x /*\n", At(0, 4), "q", true},
        {"bytes put in after a begin text that needs a byte after it", kOffsetLanguage, "x /*\n", At(0, 4), "q",
         false},
        {"bytes put in far from the end of a line with a keyword offset", kOffsetLanguage, "q /* c          \n",
         At(0, 6), "z", true},
        {"bytes put in past the end of the line", kLanguage, "int a;\n", At(0, 7), "q", false},
        {"bytes put in on a line that does not exist", kLanguage, "int a;\n", At(3, 0), "q", false},
        {"nothing put in", kLanguage, "x /* a */\n", At(0, 3), "", true},
        {"more bytes put in than are read", kLanguage, "int a;\n", At(0, 3), std::string(5000, 'a'), false},
        {"bytes put in, in a language with letters for tag bytes", kTagsLanguage, "int a;\n", At(0, 3), "bb",
         false},
        {"plain bytes taken out", kLanguage, "int abc; /* c */\n", KRXEditLineColPair(0, 4, 0, 6), "", true},
        {"a tag byte taken out", kLanguage, "x = /* c */\n", KRXEditLineColPair(0, 4, 0, 5), "", false},
        {"bytes taken out between two tag bytes", kLanguage, "x = /q* c */\n", KRXEditLineColPair(0, 5, 0, 6), "",
         false},
        {"a line break taken out between lines with no tag byte", kLanguage, "int a\nint b\n",
         KRXEditLineColPair(0, 5, 1, 0), "", true},
        {"a line break taken out before a line with a tag byte", kLanguage, "int a\nint b; // c\n",
         KRXEditLineColPair(0, 5, 1, 0), "", false},
        {"bytes taken out near a begin text that needs a byte after it", kOffsetLanguage, "q /*ab\n d */\n",
         KRXEditLineColPair(0, 4, 0, 5), "", false},
        {"bytes taken out near a begin text that needs none", kLanguage, "q /*ab\n d */\n",
         KRXEditLineColPair(0, 4, 0, 5), "", true},
        {"bytes taken out on a line that does not exist", kLanguage, "int a;\n", KRXEditLineColPair(4, 0, 4, 1), "",
         false},
    };
    // A first byte of a double-byte character takes the byte after it as
    // its second.
    if (KRXEditMbcs().HasLeadBytes()) {
        cases.push_back({"a double-byte character put in", kLanguage, "int a;\n", At(0, 3), "\x82\xA0", false});
        cases.push_back(
            {"bytes put in after a double-byte character", kLanguage, "a\x82\xA0" "b;\n", At(0, 3), "q", false});
    }
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        RuledText text(c.text, LanguageNamed(c.language));
        const KRXEditLineColPair& r = c.range;
        const BOOL keeps = r.start == r.end
                               ? text.Rule().InsertKeepsTags(r.start, c.putIn.data(), (int)c.putIn.size())
                               : text.Rule().DeleteKeepsTags(r.start.line, r.start.column, r.end.line, r.end.column);
        EXPECT_EQ(c.keeps, keeps != FALSE);
    }
    RuledText text("int a;\n", TestLanguage());
    EXPECT_FALSE(text.Rule().InsertKeepsTags(KRXEditLineCol(0, 3), nullptr, 2)) << "no bytes";
}

namespace {

// The offset where the line starts, INT_MAX for no line.
int LineStart(RuledText& text, int nLine)
{
    return nLine < 0 ? INT_MAX : text.Buffer().PositionToOffset(nLine, 0);
}

struct SpliceCase
{
    const char* name;
    std::string text;
    std::string find;
    std::string putIn;
    // The replacements are checked up to the start of this line, -1 for all.
    int upToLine;
    // What the check finds making them, and undoing them.
    KRXEditTagRule::SpliceCheck made;
    KRXEditTagRule::SpliceCheck undone;
};

} // namespace

TEST(TagRule, ManyReplacementsAreCheckedLineByLineUpToTheFirstLineWhereATagMayChange)
{
    const std::string lines = "int ab; /* ab\n ab */ x ab;\ny = /ab*;\nab ab\n";
    const std::vector<SpliceCase> cases = {
        {"on lines where no tag can change", "int ab; /* ab\n ab */ x ab;\nab ab\n", "ab", "Q", -1, {6, false},
         {6, false}},
        {"a line where one may", lines, "ab", "Q", -1, {4, true}, {4, true}},
        {"up to that line", lines, "ab", "Q", 2, {4, false}, {4, false}},
        {"following on directly between the bytes of a begin text", "x /abab* c\n", "ab", "", -1, {0, true},
         {0, true}},
        {"each beside one tag byte", "x /ab ab* c\n", "ab", "", -1, {2, false}, {2, false}},
        {"putting in line breaks on lines with no tag byte", "int ab;\nint ab;\n", "ab", "a\nb", -1, {2, false},
         {2, false}},
        {"putting in a line break on a line with a tag byte", "int ab; // c\n", "ab", "a\r\nb", -1, {0, true},
         {0, true}},
        {"joining lines with no tag byte", "int ab\nint c;\n", "ab\n", "", -1, {1, false}, {1, false}},
        {"taking out the CR of a line break and a byte before it", "int ab\r\nx;\n", "b\r", "", -1, {0, true},
         {1, false}},
        {"putting in a tag byte", "int ab; /* c\n */\n", "ab", "*", -1, {0, true}, {0, true}},
    };
    for (int blockLimit : {KRXEditBlockBuffer::DefaultBlockLimit, 8}) {
        for (const SpliceCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", blocks of " << blockLimit << " bytes");
            const Splices r = ReplaceEvery(c.text, c.find, c.putIn);
            RuledText before(c.text, TestLanguage(), blockLimit);
            const KRXEditTagRule::SpliceCheck made =
                before.Rule().CheckSplices(r.list, FALSE, r.inserted, LineStart(before, c.upToLine));
            EXPECT_EQ(c.made.nChecked, made.nChecked);
            EXPECT_EQ(c.made.bChanges, made.bChanges);
            RuledText after(r.expected, TestLanguage(), blockLimit);
            const KRXEditTagRule::SpliceCheck undone =
                after.Rule().CheckSplices(r.list, TRUE, r.removed, LineStart(after, c.upToLine));
            EXPECT_EQ(c.undone.nChecked, undone.nChecked);
            EXPECT_EQ(c.undone.bChanges, undone.bChanges);
        }
    }
}

TEST(TagRule, ManyReplacementsInABufferOfAnotherKindNeverKeepTheTags)
{
    // Only a block buffer is read line by line as the replacements need.
    RuledText text("int ab;\nint ab;\n", TestLanguage());
    KRXEditCharTable table;
    table.Read(TestLanguage());
    const KRXEditMbcs mbcs;
    const KRXEditTagRule rule(text.Buffer(), nullptr, table, mbcs, TestLanguage());
    const Splices r = ReplaceEvery("int ab;\nint ab;\n", "ab", "Q");
    const KRXEditTagRule::SpliceCheck found = rule.CheckSplices(r.list, FALSE, r.inserted, INT_MAX);
    EXPECT_EQ(0, found.nChecked);
    EXPECT_TRUE(found.bChanges);
    EXPECT_TRUE(text.Rule().InsertKeepsTags(KRXEditLineCol(0, 4), "Q", 1)) << "one edit is read all the same";
}

// The check kept with a command of replacements, as the text model keeps
// it, asked of the rule for them.
struct KeptSplices
{
    Splices splices;
    KRXEditTagRule::KeptCheck kept;

    BOOL KeepTags(RuledText& ruled, int nUpTo)
    {
        return ruled.Rule().SplicesKeepTags(splices.list, TRUE, splices.inserted, nUpTo, &kept);
    }
};

TEST(TagRule, ACheckKeptWithItsCommandIsReadAgainUntilTheRuleReadsAnotherTable)
{
    // "ab" beside plain bytes: the replacements keep the tags. Then a tag
    // byte takes the place of the space before the first, beside the star
    // after it, where a fresh check finds a tag may change: the check kept
    // with the command still answers, until the table is read again.
    const std::string text = "x ab*1; /* c\n */ ab;\n";
    KeptSplices command{ReplaceEvery(text, "ab", "Q"), {}};
    RuledText ruled(text, TestLanguage());
    EXPECT_TRUE(command.KeepTags(ruled, INT_MAX));
    EXPECT_EQ(2, command.kept.check.nChecked);
    EXPECT_FALSE(command.kept.check.bChanges);

    KRXEditLineColPair space(0, 1, 0, 2);
    ASSERT_TRUE(ruled.Buffer().DeleteText(&space));
    KRXEditLineColPair slash(0, 1, 0, 1);
    ASSERT_TRUE(ruled.Buffer().InsertText(&slash, "/", 1));
    EXPECT_TRUE(ruled.Rule().CheckSplices(command.splices.list, FALSE, command.splices.inserted, INT_MAX).bChanges);
    EXPECT_TRUE(command.KeepTags(ruled, INT_MAX)) << "the check kept";

    ruled.ReadTableAgain();
    EXPECT_FALSE(command.KeepTags(ruled, INT_MAX)) << "checked again";
    EXPECT_EQ(0, command.kept.check.nChecked);
    EXPECT_TRUE(command.kept.check.bChanges);
}

TEST(TagRule, ACheckKeptWithItsCommandIsMadeAgainForAKeywordOffsetSetInPlace)
{
    // Without an offset, "Q" after a begin text at the end of its line gives
    // way to "Qc" and the tags stay; with an offset of three, set in place,
    // the begin text has three bytes after it only after the replacement.
    struct Held
    {
        KRXEditLangConfig* config;
        ~Held() { config->Release(); }
    } held{NewTestLanguage("TagRuleInPlace")};
    const std::string text = "/*aQ\n*/ x;\n";
    KeptSplices command{ReplaceEvery(text, "Q", "Qc"), {}};
    RuledText ruled(text, held.config);
    EXPECT_TRUE(command.KeepTags(ruled, INT_MAX));
    held.config->SetKWOffset(3);
    EXPECT_FALSE(command.KeepTags(ruled, INT_MAX));
    EXPECT_TRUE(command.kept.check.bChanges);
    held.config->SetKWOffset(0);
    EXPECT_TRUE(command.KeepTags(ruled, INT_MAX));
}

TEST(TagRule, ReplacementsPastWhatIsKnownAreCheckedWhenItReachesThem)
{
    // Known down to the second line, then to the third, then all of it:
    // while the check kept stops short of what is known, the replacements
    // are checked again that far.
    const std::string text = "int ab;\nint ab;\nx /ab* c\n";
    KeptSplices command{ReplaceEvery(text, "ab", ""), {}};
    RuledText ruled(text, TestLanguage());
    EXPECT_TRUE(command.KeepTags(ruled, LineStart(ruled, 1)));
    EXPECT_EQ(1, command.kept.check.nChecked);
    EXPECT_TRUE(command.KeepTags(ruled, LineStart(ruled, 2)));
    EXPECT_EQ(2, command.kept.check.nChecked);
    EXPECT_FALSE(command.KeepTags(ruled, INT_MAX));
    EXPECT_EQ(2, command.kept.check.nChecked);
    EXPECT_TRUE(command.kept.check.bChanges);
}
