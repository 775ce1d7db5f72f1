// Every match of a regular expression at once, as Replace All asks for
// them, against the matches a search from the end of each one finds one by
// one: the same matches with the same groups, also for patterns that can
// match the empty string, which the system's engine is never asked for all
// at once. Every body runs under a time limit.
#include "KRXEditRegExp.h"
#include "regexp_guard.h"

#include <mbctype.h>

#include <random>
#include <string>
#include <vector>

using regexp_test::WithTimeout;

namespace {

struct Found
{
    int start;
    int length;
    std::vector<std::string> groups;
    bool operator==(const Found& o) const
    {
        return start == o.start && length == o.length && groups == o.groups;
    }
};

std::vector<std::string> Strings(const std::vector<CString>& groups)
{
    std::vector<std::string> out;
    for (const CString& g : groups)
        out.emplace_back(g.GetString(), (size_t)g.GetLength());
    return out;
}

std::vector<Found> AllAtOnce(KRXEditRegExp& re, const std::string& text, int from)
{
    std::vector<KRXEditRegExpMatch> matches;
    re.FindAll(text.data(), (int)text.size(), from, TRUE, &matches);
    std::vector<Found> out;
    for (const KRXEditRegExpMatch& m : matches)
        out.push_back(Found{m.start, m.length, Strings(m.groups)});
    return out;
}

// Search after search, each from the end of the match before; the groups
// are those the match's own replacement expands.
std::vector<Found> OneByOne(KRXEditRegExp& re, const std::string& text, int from)
{
    std::vector<Found> out;
    int start = 0, length = 0;
    while (from <= (int)text.size() && re.FindFrom(text.data(), (int)text.size(), from, TRUE, &start, &length)) {
        CString groups;
        // "$1|$2" names the groups of the match found at start.
        EXPECT_TRUE(re.ExpandMatchAt(text.data(), (int)text.size(), start, "$1|$2", &groups));
        Found found{start, length, {}};
        const int bar = groups.Find('|');
        found.groups = {std::string(groups.Left(bar)), std::string(groups.Mid(bar + 1))};
        out.push_back(found);
        from = start + length;
    }
    return out;
}

} // namespace

TEST(RegExpFindAll, FindsTheMatchesSearchesOneByOneFind)
{
    WithTimeout([] {
        // Patterns of two groups, so that both sides name the same ones;
        // some of them can match the empty string.
        const char* const patterns[] = {"(a+)(b?)",       "(\\w+)(\\s)",    "^(a)(.)",   "(b)(\\b)",
                                        "(x*)(y*)",       "(a|b)(c?)$",     "(\\r?)(\\n)", "(a)((?=b))",
                                        "([^a\\n]+)(a)", "(a{2,})(b{0,1})", "(\\B)(a)",  "(.)(\\1)"};
        const char* const pieces[] = {"a", "b", "aa", "x", "y", " ", "\n", "\r\n", "c", "ab", "ba"};
        std::mt19937 rng(1217);
        for (const char* pattern : patterns) {
            SCOPED_TRACE(pattern);
            KRXEditRegExp re;
            ASSERT_TRUE(re.Create());
            re.SetPattern(pattern);
            for (int round = 0; round < 12; ++round) {
                std::string text;
                for (int n = (int)(rng() % 60); n > 0; --n)
                    text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
                // From the start of the text, or from inside it, where the
                // first match is out of step with a walk from the start.
                const int from = round % 3 == 0 || text.empty() ? 0 : (int)(rng() % text.size());
                EXPECT_EQ(OneByOne(re, text, from), AllAtOnce(re, text, from)) << "text " << text << " from " << from;
            }
        }
    });
}

// Whether a pattern can match the empty string, and whether it can match
// anything longer; a pattern not understood can do both.
TEST(RegExpFindAll, PatternsThatCanMatchNothingAreToldApart)
{
    struct Case
    {
        const char* pattern;
        BOOL canMatchEmpty;
        BOOL canMatchNonEmpty;
    };
    const Case cases[] = {
        {"a", FALSE, TRUE},        {"a+", FALSE, TRUE},       {"a*", TRUE, TRUE},        {"a?", TRUE, TRUE},
        {"^", TRUE, FALSE},        {"$", TRUE, FALSE},        {"^a", FALSE, TRUE},       {"a|", TRUE, TRUE},
        {"a|b", FALSE, TRUE},      {"(a|b*)", TRUE, TRUE},    {"(?:ab)+", FALSE, TRUE},  {"(?=a)", TRUE, FALSE},
        {"(?!a)b", FALSE, TRUE},   {"\\b", TRUE, FALSE},      {"\\ba\\b", FALSE, TRUE},  {"a{0,3}", TRUE, TRUE},
        {"a{1,3}", FALSE, TRUE},   {"a{2}", FALSE, TRUE},     {"a{,3}", TRUE, TRUE},     {"[]", FALSE, TRUE},
        {"[^]", FALSE, TRUE},      {"[a-z]*x", FALSE, TRUE},  {"(a)\\1", FALSE, TRUE},   {"(a*)\\1", TRUE, TRUE},
        {"\\1", TRUE, TRUE},       {"\\d\\s", FALSE, TRUE},   {"", TRUE, FALSE},         {"(", TRUE, TRUE},
        {")", TRUE, TRUE},         {"*a", TRUE, TRUE},        {"[a", TRUE, TRUE},        {"a\\", TRUE, TRUE},
        {"(?:)", TRUE, FALSE},     {"(a)?b", FALSE, TRUE},    {"\\[\\]", FALSE, TRUE},   {"[\\]]+", FALSE, TRUE},
        {"^$", TRUE, FALSE},       {"^|$|\\B", TRUE, FALSE},  {"(^)*(?=a+)", TRUE, FALSE}, {"(?=(a))\\1", TRUE, TRUE},
        {"^\\s*$", TRUE, TRUE},    {"[\\b]", FALSE, TRUE},    {"\\b{0}", TRUE, FALSE},   {"(?:\\b|x)", TRUE, TRUE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.canMatchEmpty, KRXEditRegExp::CanMatchEmpty(c.pattern)) << c.pattern;
        EXPECT_EQ(c.canMatchNonEmpty, KRXEditRegExp::CanMatchNonEmpty(c.pattern)) << c.pattern;
    }
}

// In code page 932 the second byte of a character may be "\" or "|": it
// is part of the character. Elsewhere such a byte is syntax: it escapes
// what follows, or leaves a quantifier with nothing before it.
TEST(RegExpFindAll, ASecondByteIsNoPatternSyntax)
{
    const BOOL doubleByte = _ismbblead(0x95) && _ismbblead(0x83) ? TRUE : FALSE;
    EXPECT_EQ(doubleByte ? FALSE : TRUE, KRXEditRegExp::CanMatchEmpty("\x95\x5C"));
    EXPECT_EQ(doubleByte ? FALSE : TRUE, KRXEditRegExp::CanMatchEmpty("\x83\x7C+"));
    EXPECT_EQ(doubleByte, KRXEditRegExp::CanMatchEmpty("\x95\x5C*"));
}
