// The regular-expression engine over "VBScript.RegExp", and the buffer's
// regular-expression search. Every body runs under a time limit.
#include "KRXEditRegExp.h"
#include "buffer_fixture.h"
#include "regexp_guard.h"

#include <afxdisp.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using buffer_test::Fill;
using regexp_test::WithTimeout;

namespace {

// A created engine with the pattern set.
void Make(KRXEditRegExp& re, const char* pattern)
{
    ASSERT_TRUE(re.Create());
    re.SetPattern(pattern);
}

CString Replaced(const char* pattern, const char* text, const char* replacement, BOOL global,
                 BOOL* pChanged = NULL)
{
    KRXEditRegExp re;
    EXPECT_TRUE(re.Create());
    re.SetPattern(pattern);
    CString s = text;
    const BOOL changed = re.Replace(s, replacement, global);
    if (pChanged)
        *pChanged = changed;
    return s;
}

} // namespace

TEST(RegExp, CreatesTheSystemObjectWithItsDefaults)
{
    WithTimeout([] {
        KRXEditRegExp re;
        EXPECT_TRUE(re.IsAvailable());
        ASSERT_TRUE(re.Create());
        EXPECT_FALSE(re.GetIgnoreCase());
        re.SetIgnoreCase(TRUE);
        EXPECT_TRUE(re.GetIgnoreCase());
        re.SetPattern("a+b");
        EXPECT_STREQ(re.GetPattern(), "a+b");
    });
}

// Searches from inside a line and from a line start follow the case option
// and the pattern as they are set, also when they change between searches.
TEST(RegExp, SearchesFromInsideALineFollowTheOptionsAsTheyChange)
{
    WithTimeout([] {
        KRXEditRegExp re;
        Make(re, "ab");
        const std::string text = "xAB ab\nAB";
        auto first = [&](int from) {
            int start = -1, length = -1;
            return re.FindFrom(text.data(), (int)text.size(), from, TRUE, &start, &length) ? start : -1;
        };
        EXPECT_EQ(first(1), 4);
        re.SetIgnoreCase(TRUE);
        EXPECT_EQ(first(1), 1);
        EXPECT_EQ(first(7), 7);
        re.SetPattern("b");
        EXPECT_EQ(first(1), 2);
        re.SetIgnoreCase(FALSE);
        EXPECT_EQ(first(1), 5);
        EXPECT_EQ(first(7), -1);
    });
}

TEST(RegExp, EmptyPatternFindsNothing)
{
    WithTimeout([] {
        KRXEditRegExp re;
        Make(re, "");
        int start = -5, length = -5;
        EXPECT_FALSE(re.Search("abc", &start, &length));
        EXPECT_EQ(start, -5);
    });
}

TEST(RegExp, ExecuteReportsTheFirstMatch)
{
    WithTimeout([] {
        KRXEditRegExp re;
        Make(re, "ab+");
        int start = 0, length = 0;
        CString matched;
        ASSERT_TRUE(re.Execute("xxabbby", &start, &length, &matched));
        EXPECT_EQ(start, 2);
        EXPECT_EQ(length, 4);
        EXPECT_STREQ(matched, "abbb");
        EXPECT_FALSE(re.Search("xxy", &start, &length));
        EXPECT_EQ(start, 2);
    });
}

TEST(RegExp, LineStartMatchesAfterEveryLineBreak)
{
    WithTimeout([] {
        KRXEditRegExp re;
        Make(re, "^b");
        int start = 0, length = 0;
        ASSERT_TRUE(re.Search("a\nb", &start, &length));
        EXPECT_EQ(start, 2);
        EXPECT_EQ(length, 1);
        EXPECT_STREQ(re.GetPattern(), "^b");
    });
}

TEST(RegExp, ReplaceFirstOrEveryMatch)
{
    WithTimeout([] {
        BOOL changed = FALSE;
        EXPECT_STREQ(Replaced("X", "aXbXc", "-", FALSE, &changed), "a-bXc");
        EXPECT_TRUE(changed);
        EXPECT_STREQ(Replaced("X", "aXbXc", "-", TRUE, &changed), "a-b-c");
        EXPECT_TRUE(changed);
        EXPECT_STREQ(Replaced("Q", "aXbXc", "-", TRUE, &changed), "aXbXc");
        EXPECT_FALSE(changed);
        EXPECT_STREQ(Replaced("(a)(b)", "ab", "$2$1", FALSE, &changed), "ba");
    });
}

TEST(RegExp, GlobalReplaceStepsOverEmptyMatches)
{
    WithTimeout([] {
        EXPECT_STREQ(Replaced("x*", "abc", "-", TRUE), "-a-b-c-");
        EXPECT_STREQ(Replaced("a*", "aaa", "-", TRUE), "--");
        EXPECT_STREQ(Replaced("^", "one\ntwo\n", "> ", TRUE), "> one\n> two\n> ");
        EXPECT_STREQ(Replaced("$", "a\r\nb", ";", TRUE), "a;\r;\nb;");
        EXPECT_STREQ(Replaced("\\b", "ab cd", "|", TRUE), "|ab| |cd|");
    });
}

TEST(RegExp, ReplacementReferences)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"b(c)?(d)", "abdx", "[$1|$2|$&|$`|$'|$$]", "a[|d|bd|a|x|$]x"},
        {"b(c)?(d)", "abdx", "[$0|$3|$12|$02|$]", "a[$0|$3|2|d|$]x"},
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", "abcdefghijkl", "[$10|$11|$12|$011]", "[j|k|a2|a1]l"},
        // References to groups a pattern does not have stay as they are.
        {"b", "abc", "[$1|$01|$00|$x]", "a[$1|$01|$00|$x]c"},
    };
    WithTimeout([&] {
        for (const Case& c : cases)
            EXPECT_STREQ(Replaced(c.pattern, c.text, c.replacement, FALSE), c.expected)
                << c.pattern << " / " << c.replacement;
    });
}

// The object may hand back a group that holds a NUL byte; the text never
// holds one: in a replacement it becomes a space, as a NUL of a file does
// when the file is opened.
TEST(RegExp, ANulOfAGroupGoesIntoTheReplacementAsASpace)
{
    const std::vector<CString> groups = {CString("a\0b", 3), CString("\0", 1)};
    const CString out = KRXEditRegExp::ExpandMatch("<$1|$2|$&>", "xyz", 3, 1, 2, groups);
    EXPECT_EQ(std::string(out.GetString(), (size_t)out.GetLength()), "<a b| |y>");
}

// The replacement of a match found in a longer text: the pattern sees what
// lies before and after the match, the groups are those of that match, and
// the prefix and suffix references stop at the match's own lines.
TEST(RegExp, ExpandingAMatchSeesTheTextAroundIt)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        int start;
        const char* replacement;
        const char* expected; // NULL: no match at start
    };
    const Case cases[] = {
        {"(\\w+)(?=\\()", "call foo(x);", 5, "fn_$1", "fn_foo"},
        {"(\\w+) = (\\w+)(?=;)", "a = b; c = d", 0, "$2 = $1", "b = a"},
        {"^(\\w+)|(\\w+)", "ab cd", 3, "[$1|$2]", "[|cd]"},
        {"^(\\w+)|(\\w+)", "ab\r\ncd", 4, "[$1|$2]", "[cd|]"},
        {"\\B(\\w)", "ab cd", 1, "<$1>", "<b>"},
        {"ab", "x ab cd\r\nz", 2, "[$`|$&|$']", "[x |ab| cd]"},
        {"b\\r\\nc", "ab\r\ncd\r\ne", 1, "[$`|$']", "[a|d]"},
        {"b", "ab", 0, "-", NULL},
        {"b", "ab", 1, "-", "-"},
    };
    WithTimeout([&] {
        for (const Case& c : cases) {
            KRXEditRegExp re;
            Make(re, c.pattern);
            CString out = "untouched";
            const BOOL found = re.ExpandMatchAt(c.text, (int)strlen(c.text), c.start, c.replacement, &out);
            EXPECT_EQ(found, c.expected != NULL) << c.pattern << " in " << c.text;
            if (found && c.expected) {
                EXPECT_STREQ(out, c.expected) << c.pattern << " in " << c.text;
            }
            EXPECT_STREQ(re.GetPattern(), c.pattern);
        }
    });
}

TEST(RegExp, InvalidPatternRaisesTheDispatchException)
{
    WithTimeout([] {
        KRXEditRegExp re;
        Make(re, "a(b");
        int start = 0, length = 0;
        bool raised = false;
        try {
            re.Search("ab", &start, &length);
        } catch (COleDispatchException* e) {
            raised = true;
            e->Delete();
        }
        EXPECT_TRUE(raised);
        EXPECT_STREQ(re.GetPattern(), "a(b");
        CString text = "ab";
        raised = false;
        try {
            re.Replace(text, "x", TRUE);
        } catch (COleDispatchException* e) {
            raised = true;
            e->Delete();
        }
        EXPECT_TRUE(raised);
        EXPECT_STREQ(text, "ab");
    });
}

// Searches in stretches of one taken text find what FindFrom finds in a
// copy of each stretch: the object is given the stretch and nothing around
// it, also where "^", "$", a word boundary or a look-ahead would see past
// its ends.
TEST(RegExp, AStretchOfATakenTextIsSearchedAsATextOfItsOwn)
{
    const std::string text = "ab ab\r\nxab\r\nab";
    const int size = (int)text.size();
    WithTimeout([&] {
        for (const char* pattern : {"^ab", "b$", "\\bab", "ab(?=\\s)", "b\\r?\\n"}) {
            SCOPED_TRACE(pattern);
            KRXEditRegExp taken, copied;
            Make(taken, pattern);
            Make(copied, pattern);
            const KRXEditByteRun run = {text.data(), size};
            taken.TakeText(&run, 1);
            for (int first = 0; first < size; ++first) {
                for (int end = first + 1; end <= size; ++end) {
                    const std::string copy = text.substr((size_t)first, (size_t)(end - first));
                    for (int from = first; from <= end; ++from) {
                        SCOPED_TRACE(testing::Message() << first << " to " << end << " from " << from);
                        int start = -1, length = -1, copyStart = -1, copyLength = -1;
                        const BOOL found = taken.FindInText(first, end, from, TRUE, &start, &length);
                        ASSERT_EQ(found, copied.FindFrom(copy.data(), (int)copy.size(), from - first, TRUE,
                                                         &copyStart, &copyLength));
                        if (found) {
                            EXPECT_EQ(start, first + copyStart);
                            EXPECT_EQ(length, copyLength);
                        }
                    }
                }
            }
        }
    });
}

namespace {

struct RegExpFindCase
{
    const char* name;
    const char* text;
    const char* pattern;
    int startLine, startCol;
    BOOL down, matchCase;
    int length;
    int line, column;
};

const RegExpFindCase kRegExpCases[] = {
    {"simple", "one two three", "t[a-z]+", 0, 0, TRUE, TRUE, 3, 0, 4},
    {"line start not at the caret", "ab\nb", "^b", 0, 1, TRUE, TRUE, 1, 1, 0},
    {"line start at a line start", "ab\nbc", "^b", 1, 0, TRUE, TRUE, 1, 1, 0},
    {"word boundary sees the byte before", "xfoo foo", "\\bfoo", 0, 1, TRUE, TRUE, 3, 0, 5},
    {"empty matches are passed over", "aaxx", "x*", 0, 0, TRUE, TRUE, 2, 0, 2},
    {"only empty matches", "ab\ncd", "^", 0, 0, TRUE, TRUE, 0, 0, 0},
    {"searches forward even upwards", "b a b", "b", 0, 2, FALSE, TRUE, 1, 0, 4},
    {"ignores case without match case", "xABC", "abc", 0, 0, TRUE, FALSE, 3, 0, 1},
    {"keeps case with match case", "xABC", "abc", 0, 0, TRUE, TRUE, 0, 0, 0},
    {"across a line break", "ab\r\ncd", "b\\r?\\nc", 0, 0, TRUE, TRUE, 4, 0, 1},
    {"line end before CR LF", "ab\r\ncd", "b$", 0, 0, TRUE, TRUE, 1, 0, 1},
    {"group references in the pattern", "abab xyxy", "(xy)\\1", 0, 0, TRUE, TRUE, 4, 0, 5},
};

} // namespace

TEST(BufferRegExpFind, Table)
{
    WithTimeout([] {
        for (const RegExpFindCase& c : kRegExpCases) {
            SCOPED_TRACE(c.name);
            KRXEditBlockBuffer b;
            Fill(b, c.text);
            int line = -7, column = -7;
            const int n = b.Find(c.startLine, c.startCol, &line, &column, c.pattern, c.down,
                                 FALSE, c.matchCase, FALSE, TRUE, -1, -1);
            EXPECT_EQ(n, c.length);
            if (c.length > 0) {
                EXPECT_EQ(line, c.line);
                EXPECT_EQ(column, c.column);
            }
        }
    });
}

TEST(BufferRegExpFind, WrapsToTheTopAfterTheEnd)
{
    WithTimeout([] {
        KRXEditBlockBuffer b;
        Fill(b, "key\nvalue\n");
        int line = 0, column = 0;
        EXPECT_EQ(b.Find(1, 2, &line, &column, "k.y", TRUE, TRUE, TRUE, FALSE, TRUE), 3);
        EXPECT_EQ(line, 0);
        EXPECT_EQ(column, 0);
        EXPECT_EQ(b.Find(1, 2, &line, &column, "k.y", TRUE, FALSE, TRUE, FALSE, TRUE), 0);
    });
}

TEST(BufferRegExpFind, FindsBeyondTheFirstPiece)
{
    WithTimeout([] {
        KRXEditBlockBuffer b;
        std::string text;
        for (int i = 0; i < 30000; ++i)
            text += "filler line\r\n";
        text += "the needle";
        Fill(b, text);
        int line = 0, column = 0;
        EXPECT_EQ(b.Find(3, 4, &line, &column, "ne+dle", TRUE, FALSE, TRUE, FALSE, TRUE), 6);
        EXPECT_EQ(line, 30000);
        EXPECT_EQ(column, 4);
    });
}

TEST(BufferRegExpFind, InvalidPatternReachesTheCallerAndChangesNothing)
{
    WithTimeout([] {
        KRXEditBlockBuffer b;
        Fill(b, "abc");
        int line = 0, column = 0;
        bool raised = false;
        try {
            b.Find(0, 0, &line, &column, "(", TRUE, TRUE, TRUE, FALSE, TRUE);
        } catch (COleDispatchException* e) {
            raised = true;
            e->Delete();
        }
        EXPECT_TRUE(raised);
        // A search kept over many raises the same, from a line start and
        // from inside a line, and again when asked again.
        KRXEditRegExpSearch search("(", TRUE);
        for (const int from : {0, 1, 0}) {
            raised = false;
            try {
                b.FindRegExp(search, 0, from, &line, &column, TRUE, TRUE);
            } catch (COleDispatchException* e) {
                raised = true;
                e->Delete();
            }
            EXPECT_TRUE(raised) << from;
        }
        EXPECT_EQ(buffer_test::AllText(b), "abc");
    });
}

// A pattern made of nothing but line starts and ends, word boundaries and
// look-aheads matches the empty string only: a search, which passes over
// empty matches, finds nothing, from a line start or inside a line, and
// Replace All lists no match. One the engine refuses still raises its
// dispatch exception.
TEST(BufferRegExpFind, APatternThatMatchesOnlyTheEmptyStringFindsNothing)
{
    WithTimeout([] {
        KRXEditBlockBuffer b;
        Fill(b, "ab cd\r\n\r\nef");
        for (const char* pattern : {"^", "$", "^$", "\\b|\\B", "(?=c)", "^(?!a)"}) {
            SCOPED_TRACE(pattern);
            for (const int column : {0, 1}) {
                int line = -1, found = -1;
                EXPECT_EQ(b.Find(0, column, &line, &found, pattern, TRUE, TRUE, TRUE, FALSE, TRUE), 0);
            }
            KRXEditRegExp re;
            Make(re, pattern);
            std::vector<KRXEditRegExpMatch> matches;
            re.FindAll("ab cd", 5, 0, FALSE, &matches);
            EXPECT_TRUE(matches.empty());
        }
        for (const char* pattern : {"^*", "\\b+"}) {
            SCOPED_TRACE(pattern);
            bool raised = false;
            int line = -1, column = -1;
            try {
                b.Find(0, 0, &line, &column, pattern, TRUE, TRUE, TRUE, FALSE, TRUE);
            } catch (COleDispatchException* e) {
                raised = true;
                e->Delete();
            }
            EXPECT_TRUE(raised);
        }
    });
}

TEST(BufferRegExpFind, WithoutTheEngineTheTextIsSearchedLiterally)
{
    // Outside a COM apartment the object cannot be created.
    KRXEditBlockBuffer b;
    Fill(b, "a.c abc");
    int line = 0, column = 0;
    std::thread([&] {
        EXPECT_EQ(b.Find(0, 1, &line, &column, "a.c", TRUE, TRUE, TRUE, FALSE, TRUE), 3);
        // Nor can a search kept over many (Mark All then searches as Find).
        EXPECT_FALSE(KRXEditRegExpSearch("a.c", TRUE).IsAvailable());
    }).join();
    EXPECT_EQ(column, 0);
}

TEST(BufferRegExpFind, PassesOverEmptyMatchesOnEveryLine)
{
    WithTimeout([] {
        KRXEditBlockBuffer b;
        std::string text;
        for (int i = 0; i < 3000; ++i)
            text += "abc\r\n";
        text += "  xx\r\n";
        Fill(b, text);
        int line = 0, column = 0;
        EXPECT_EQ(b.Find(0, 0, &line, &column, "^ *x*", TRUE, FALSE, TRUE, FALSE, TRUE), 4);
        EXPECT_EQ(line, 3000);
        EXPECT_EQ(column, 0);
    });
}

namespace {

// A search from the start of a text of fillers, cut into pieces: the first
// match's line, column and length, or the length 0.
struct PieceCase
{
    const char* pattern;
    int length;
    int line, column;
};

// Each search within its own time limit: the texts are long.
void ExpectFinds(KRXEditBlockBuffer& b, const PieceCase& c)
{
    SCOPED_TRACE(c.pattern);
    WithTimeout([&] {
        int line = -1, column = -1;
        EXPECT_EQ(b.Find(0, 0, &line, &column, c.pattern, TRUE, FALSE, TRUE, FALSE, TRUE), c.length);
        if (c.length > 0) {
            EXPECT_EQ(line, c.line);
            EXPECT_EQ(column, c.column);
        }
    });
}

} // namespace

// The second piece handed to the engine starts with the line after the
// last line break within the first: it sees "^" and word boundaries there as
// the text does.
TEST(BufferRegExpFind, APieceStartingALineSeesItsStartAsTheTextDoes)
{
    std::string text;
    const int fillers = KRXEditRegExp::MaxPieceBytes / 13;
    for (int i = 0; i < fillers; ++i)
        text += "filler line\r\n";
    text += "ab cd\r\nb";
    KRXEditBlockBuffer b;
    Fill(b, text);
    const PieceCase cases[] = {
        {"^ab", 2, fillers, 0},   {"\\bab", 2, fillers, 0}, {"\\Ba", 0, 0, 0},
        {"\\Bb", 1, fillers, 1}, {"^b", 1, fillers + 1, 0}, {"\\n^a", 0, 0, 0},
    };
    for (const PieceCase& c : cases)
        ExpectFinds(b, c);
}

// A line longer than a piece is cut inside: the piece after the cut has
// the character before it as context, so "^" does not match at the cut and
// a word goes on over it.
TEST(BufferRegExpFind, APieceStartingInsideALineSeesTheCharacterBefore)
{
    const int longLine = KRXEditRegExp::MaxPieceBytes + 4000;
    std::string text(longLine - 1, 'a');
    text += "b\r\nab";
    KRXEditBlockBuffer b;
    Fill(b, text);
    const PieceCase cases[] = {
        {"^a+b", 2, 1, 0},
        {"\\ba+b", 2, 1, 0},
        {"a\\Bb", 2, 0, longLine - 2},
    };
    for (const PieceCase& c : cases)
        ExpectFinds(b, c);
}

// One search kept over the searches Mark All makes finds what one Find each
// finds where the text is cut into pieces. Each Find hands the engine the
// text from its own start to a piece's length after it, so where a match
// that runs over several lines, or a look-ahead, is found depends on where
// the searches start: a match on the last lines of the piece a search
// began with, running into the next, is found by a later search from the
// line before it. Also "^" inside a piece, and lines longer than a piece
// with matches just before, just after and across the cut inside them.
TEST(BufferRegExpFind, AKeptSearchFindsWhatOneFindEachFindsAcrossPieces)
{
    // Lines of 13 bytes: a piece from a line start holds this many.
    const int perPiece = KRXEditRegExp::MaxPieceBytes / 13;
    std::vector<std::string> lines((size_t)(3 * perPiece), "filler line");
    std::vector<int> abLines = {5000};
    for (int boundary : {perPiece, 2 * perPiece})
        for (int line = boundary - 3; line <= boundary + 2; ++line)
            abLines.push_back(line);
    for (int line : abLines)
        lines[(size_t)line] = "ab filler b";
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    // The cut inside a line longer than a piece comes a piece after its
    // start: "ab" ends at the cut and begins there in the first, runs
    // across it in the second.
    const int cut = KRXEditRegExp::MaxPieceBytes;
    std::string longLine((size_t)cut + 4000, 'x');
    text += longLine.replace((size_t)cut - 2, 4, "abab") + "\r\n";
    longLine.assign((size_t)cut + 4000, 'x');
    text += longLine.replace((size_t)cut - 1, 2, "ab") + "\r\nab last";
    KRXEditBlockBuffer b;
    Fill(b, text);
    const int lastLine = b.GetLineCount() - 1;
    ASSERT_EQ(lastLine, 3 * perPiece + 2);

    WithTimeout([&] {
        std::vector<int> expected = abLines;
        expected.push_back(lastLine);
        EXPECT_EQ(buffer_test::SearchLineByLine(b, "^ab", TRUE, 0, 0), expected);
        expected.insert(expected.end() - 1, 3 * perPiece);
        EXPECT_EQ(buffer_test::SearchLineByLine(b, "ab", TRUE, 0, 0), expected);
        // From the last "b" of a line over the next to the "ab" of the one
        // after: from the top, the search from the line two before the end
        // of the first piece finds its match only with the line after that
        // piece, which a Find from there has.
        const std::vector<int> twoBreaks = buffer_test::SearchLineByLine(b, "b\\r\\n[^\\n]*\\nab", TRUE, 0, 0);
        EXPECT_NE(std::find(twoBreaks.begin(), twoBreaks.end(), perPiece - 2), twoBreaks.end());
    });
    const char* const patterns[] = {"\\bab",       "b$",          "b\\r\\nab",   "b\\s+a",
                                    "x\\r?$",      "^x",          "b(\\r\\n[^\\n]*){2,3}\\nab",
                                    "^ab(?=(?:[^\\n]*\\n){3}ab)"};
    const KRXEditLineCol starts[] = {{0, 0}, {perPiece - 1, 3}, {perPiece, 0}, {3 * perPiece, 100}};
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        WithTimeout([&] {
            for (const KRXEditLineCol& start : starts)
                buffer_test::SearchLineByLine(b, pattern, TRUE, start.line, start.column);
        });
    }
}

// Lines that end with a CR alone are one line of the buffer, as long as the
// text: a kept search cuts it where a Find cuts it, a piece after where
// each search starts, also from starts just before and after those cuts.
TEST(BufferRegExpFind, AKeptSearchCutsALineOfCarriageReturnsAsFindDoes)
{
    const int piece = KRXEditRegExp::MaxPieceBytes;
    std::string text;
    for (int i = 0; text.size() < (size_t)(5 * piece / 2); ++i)
        text += i % 997 == 0 ? "ab filler b\r" : "filler line\r";
    KRXEditBlockBuffer b;
    Fill(b, text);
    ASSERT_EQ(b.GetLineCount(), 1);
    for (const char* pattern : {"^ab", "b\\r", "b$", "\\rab", "b\\r[^b]*\\rab"}) {
        SCOPED_TRACE(pattern);
        WithTimeout([&] {
            for (const int column : {0, 5, piece - 7, piece + 1, 2 * piece - 13})
                buffer_test::SearchLineByLine(b, pattern, TRUE, 0, column);
        });
    }
}
