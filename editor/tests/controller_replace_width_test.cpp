// Replace and Replace All measure the lines a replacement leaves by the text
// model's line rules, both with the same measure: a CR directly before a
// line's LF (or ending the text) belongs to the line break, a lone CR takes
// one column, a tab reaches the next tab stop (every 4 columns here). No
// replacement leaves a line wider than 2,048 columns, and none that fits is
// refused; Replace All stops at the first that does not fit, with that match
// selected as a selection made by hand would select it.
#include "edit_window.h"
#include "line_rules_reference.h"

#include <KRXEditFindReplaceState.h>
#include <classlib_testkit.h>

#include <objbase.h>

#include <string>

namespace {

using edit_test::EditWnd;
using krx::test::MessageBoxScript;

const char kTooLong[] = "Cannot replace text. Line would exceed 2048 characters.";

std::string Repeated(char c, int n)
{
    return std::string((size_t)n, c);
}

std::string Shown(const KRXEditLineColPair& range)
{
    return "(" + std::to_string(range.start.line) + ", " + std::to_string(range.start.column) + ")-(" +
           std::to_string(range.end.line) + ", " + std::to_string(range.end.column) + ")";
}

// A line of exactly 2,048 columns.
const std::string kWide = Repeated('p', 2048);
// The same width ending in a tab that reaches column 2,048.
const std::string kTabTo2048 = Repeated('p', 2044) + "\t";

struct WidthCase
{
    const char* name;
    std::string text;
    const char* find;
    const char* replace;
    BOOL regExp;
    // After Replace All from the top.
    std::string expected;
    // Replacements made; when Replace All stops at a line too wide, the
    // match it stopped at, as it lies then.
    int count;
    bool stopped;
    KRXEditLineColPair stoppedAt;
    // Whether Replace of the first match alone is made.
    bool firstFits;
};

const KRXEditLineColPair kNone(-1, -1, -1, -1);

const WidthCase kCases[] = {
    {"LF to CR LF beside a line of exactly 2,048 columns", "ab\n" + kWide + "\ncd", "\n", "\r\n", FALSE,
     "ab\r\n" + kWide + "\r\ncd", 2, false, kNone, true},
    {"LF to CR LF after a line of 2,048 columns ending in a tab", kTabTo2048 + "\nx\n", "\n", "\r\n", FALSE,
     kTabTo2048 + "\r\nx\r\n", 2, false, kNone, true},
    {"CR LF to CR LF ab after a line of 2,048 columns", kWide + "\r\nx\r\ny", "\r\n", "\r\nab", FALSE,
     kWide + "\r\nabx\r\naby", 2, false, kNone, true},
    {"a join that leaves a tab to column 2,048 before a lone CR stops", kTabTo2048 + "\n\r\r\nz", "\n", "", FALSE,
     kTabTo2048 + "\n\r\r\nz", 0, true, KRXEditLineColPair(0, 2045, 1, 0), false},
    {"a join before a CR that ends its line fits; the next join stops at the lone CR", kTabTo2048 + "\n\r\nz",
     "\n", "", FALSE, kTabTo2048 + "\r\nz", 1, true, KRXEditLineColPair(0, 2046, 1, 0), true},
    {"x TAB to TAB x at column 2,048 would make 2,049", "x\t" + Repeated('p', 2044), "x\t", "\tx", FALSE,
     "x\t" + Repeated('p', 2044), 0, true, KRXEditLineColPair(0, 0, 0, 2), false},
    {"the same by a regular expression", "x\t" + Repeated('p', 2044), "(x)\\t", "\t$1", TRUE, "x\t" + Repeated('p', 2044), 0,
     true, KRXEditLineColPair(0, 0, 0, 2), false},
    {"x TAB to TAB alone fits", "x\t" + Repeated('p', 2044), "x\t", "\t", FALSE, "\t" + Repeated('p', 2044), 1, false, kNone,
     true},
    {"a lone CR in place of a letter takes its column", Repeated('p', 2046) + "ab", "a", "\r", FALSE,
     Repeated('p', 2046) + "\rb", 1, false, kNone, true},
    {"two CRs in place of one letter before another are one too many", Repeated('p', 2046) + "ab", "a", "\r\r", FALSE,
     Repeated('p', 2046) + "ab", 0, true, KRXEditLineColPair(0, 2046, 0, 2047), false},
    {"a CR that ends the text takes no column", Repeated('p', 2046) + "ab", "b", "\r\r", FALSE,
     Repeated('p', 2046) + "a\r\r", 1, false, kNone, true},
    {"a CR before the line's LF takes no column", Repeated('p', 2047) + "x\ny", "x", "y\r", FALSE,
     Repeated('p', 2047) + "y\r\ny", 1, false, kNone, true},
    // A plain replacement without line breaks leaves a short line unmeasured
    // (at most 2048 / (tab size x 2) = 256 bytes for one byte to two): at
    // that length the tabs put in reach exactly 2,048 columns; one byte more
    // is measured and stops at the replacement that would reach 2,049.
    {"256 letters to two tabs each reach exactly 2,048 columns", Repeated('a', 256), "a", "\t\t", FALSE, Repeated('\t', 512),
     256, false, kNone, true},
    {"257 letters to two tabs each stop before column 2,049", Repeated('a', 257), "a", "\t\t", FALSE,
     Repeated('\t', 510) + "aa", 255, true, KRXEditLineColPair(0, 510, 0, 511), true},
    // One byte to one: at most 2048 / 4 = 512 bytes go unmeasured.
    {"512 letters to a tab each reach exactly 2,048 columns", Repeated('a', 512), "a", "\t", FALSE, Repeated('\t', 512), 512,
     false, kNone, true},
    {"513 letters to a tab each stop before column 2,049", Repeated('a', 513), "a", "\t", FALSE, Repeated('\t', 511) + "aa",
     511, true, KRXEditLineColPair(0, 511, 0, 512), true},
    {"letters doubled up to exactly 2,048 columns", Repeated('a', 1024) + "\n", "a", "bb", FALSE, Repeated('b', 2048) + "\n",
     1024, false, kNone, true},
    {"letters doubled stop before column 2,049", Repeated('a', 1025) + "\n", "a", "bb", FALSE,
     Repeated('b', 2046) + "aa\n", 1023, true, KRXEditLineColPair(0, 2046, 0, 2047), true},
};

class ReplaceWidthTest : public edit_test::FindReplaceWindowTest
{
protected:
    // A window with the focus over exactly these bytes, the caret at the
    // position.
    EditWnd& OpenWithCaret(const std::string& bytes, int line, int column)
    {
        SetBytes(bytes);
        EditWnd& window = Open();
        GiveFocus(window);
        window.GetController()->SetCaretPosition(line, column, FALSE);
        return window;
    }

    // The one message says a line would grow too wide, and the match that
    // stopped Replace All is selected.
    void ExpectStoppedAt(EditWnd& window, const MessageBoxScript& boxes, const KRXEditLineColPair& match)
    {
        ASSERT_EQ(1u, boxes.Shown().size());
        EXPECT_EQ(kTooLong, boxes.Shown()[0].text);
        KRXEditLineColPair selected(-1, -1, -1, -1);
        EXPECT_TRUE(window.GetController()->GetSelectionRange(&selected, FALSE));
        EXPECT_EQ(Shown(match), Shown(selected));
    }
};

TEST_F(ReplaceWidthTest, ReplaceAllMakesWhatFitsAndStopsAtWhatDoesNot)
{
    for (const WidthCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EditWnd& window = OpenWithCaret(c.text, 0, 0);
        _KRX_FIND_REPLACE_STATE* state = edit_test::SetReplaceState(c.find, c.replace, TRUE, c.regExp);
        MessageBoxScript boxes({IDOK});
        EXPECT_EQ(!c.stopped && c.count > 0, (bool)window.GetController()->ReplaceAll(state));
        EXPECT_EQ(line_rules::Shown(c.expected), line_rules::Shown(Text()));
        if (c.stopped) {
            ExpectStoppedAt(window, boxes, c.stoppedAt);
        } else {
            ASSERT_EQ(1u, boxes.Shown().size());
            EXPECT_EQ("The document has been searched and " + std::to_string(c.count) + " replacements were made.",
                      boxes.Shown()[0].text);
        }
        windows.clear();
    }
}

// A round that goes on from the other end of the text comes back to the line
// it began on: the replacements made there at first widen that line too.
TEST_F(ReplaceWidthTest, ARoundBackOnItsFirstLineCountsTheReplacementsMadeThereFirst)
{
    struct Case
    {
        BOOL down;
        std::string expected;
        KRXEditLineColPair stoppedAt;
    };
    const Case cases[] = {
        {TRUE, Repeated('b', 1020) + "aa" + Repeated('b', 1026) + "\r\nx", KRXEditLineColPair(0, 1020, 0, 1021)},
        {FALSE, Repeated('b', 1024) + "aa" + Repeated('b', 1022) + "\r\nx", KRXEditLineColPair(0, 1025, 0, 1026)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.down ? "down" : "up");
        EditWnd& window = OpenWithCaret(Repeated('a', 1025) + "\r\nx", 0, 512);
        _KRX_FIND_REPLACE_STATE* state = edit_test::SetReplaceState("a", "bb", TRUE, FALSE);
        state->m_bDown = c.down;
        MessageBoxScript boxes({IDOK});
        EXPECT_FALSE(window.GetController()->ReplaceAll(state));
        EXPECT_EQ(line_rules::Shown(c.expected), line_rules::Shown(Text()));
        ExpectStoppedAt(window, boxes, c.stoppedAt);
        windows.clear();
    }
}

// Replace measures the line its one replacement leaves as Replace All does.
TEST_F(ReplaceWidthTest, ReplaceOfTheFirstMatchMeasuresAsReplaceAllDoes)
{
    for (const WidthCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EditWnd& window = OpenWithCaret(c.text, 0, 0);
        _KRX_FIND_REPLACE_STATE* state = edit_test::SetReplaceState(c.find, c.replace, TRUE, c.regExp);
        MessageBoxScript boxes(c.firstFits ? std::vector<int>{} : std::vector<int>{IDOK});
        EXPECT_EQ(c.firstFits, (bool)window.GetController()->Replace(state));
        if (c.firstFits) {
            EXPECT_NE(c.text, Text());
        } else {
            EXPECT_EQ(line_rules::Shown(c.text), line_rules::Shown(Text()));
            ASSERT_EQ(1u, boxes.Shown().size());
            EXPECT_EQ(kTooLong, boxes.Shown()[0].text);
        }
        windows.clear();
    }
}

} // namespace
