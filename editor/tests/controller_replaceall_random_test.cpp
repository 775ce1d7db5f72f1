// Replace All through the controller on random texts (LF, CR LF and lone CR
// line ends, tabs, lines of 2,000 bytes and lines of exactly the longest
// width; double-byte characters where the code page has them), plain and by
// regular expression, down and up, from the caret round the text or within a
// selection, against a plain string model of what it does: each match of the
// text as it stands, from the caret to one end and on from the other end back
// to the caret (or within the selection), replaced in turn until a
// replacement would leave a line wider than 2,048 columns by the line rules
// of the plain model of the text, which single Replace applies to its one
// replacement. The text, the count and the message, the caret and the
// selection of the view with the focus, and the caret of a second view
// without it (which follows each edit as the edits one by one would move it)
// must agree after Replace All, its one-step undo and its redo, in a model as
// it is and in one with blocks of a few dozen bytes.
#include "edit_window.h"
#include "line_rules_reference.h"

#include <KRXEditBlockBuffer.h>
#include <KRXEditFindReplaceState.h>
#include <KRXEditRegExp.h>
#include <classlib_testkit.h>
#include <editor_resource.h>

#include <mbctype.h>
#include <objbase.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// Positions print as line and column.
std::ostream& operator<<(std::ostream& os, const KRXEditLineCol& p)
{
    return os << "(" << p.line << ", " << p.column << ")";
}

namespace {

using edit_test::EditWnd;

const int kTabSize = 4;
const char kDelimiters[] = "\t \\\"'`~-=!@#$%^&*()_+[]{}|;:.,<>/?";

struct Options
{
    std::string find;
    std::string replace;
    bool matchCase;
    bool wholeWord;
    bool regExp;
    bool inSelection;
    bool down;
};

struct Match
{
    int start;
    int length;
    std::string replacement;
};

// What Replace All does to a text held in a string, in offsets.
class ReplaceAllModel
{
public:
    ReplaceAllModel(const std::string& text, const Options& options) : m_text(text), m_options(options)
    {
        for (int k = 0; k < (int)text.size(); k += CharSize(k))
            m_charStarts.push_back(k);
        if (options.regExp) {
            EXPECT_TRUE(m_engine.Create());
            m_engine.SetPattern(options.find.c_str());
            m_engine.SetIgnoreCase(!options.matchCase);
        }
    }

    // From start (the caret, or the selection's start) to stop (the
    // selection's end within a selection, else start). A regular expression
    // is only ever searched forward: its round goes down either way.
    void Run(int start, int stop)
    {
        current = m_text;
        const bool forward = m_options.down || m_options.regExp;
        // Upward within a selection, from its end up to its start.
        const bool upInSelection = m_options.inSelection && !forward;
        int cur = upInSelection ? stop : start;
        const int until = upInSelection ? start : stop;
        int first = -1, firstEnd = -1;
        bool wrapped = false;
        for (;;) {
            Match m;
            if (!(forward ? Find(cur, until, &m) : FindUp(cur, until, &m)))
                break;
            const int end = m.start + m.length;
            if (m_options.inSelection && (m.start < start || end > stop))
                break;
            if (first < 0) {
                first = m.start;
                firstEnd = end;
            } else {
                wrapped = wrapped || (forward ? m.start < cur : m.start >= cur);
                if (wrapped && (forward ? m.start >= first || end > first : m.start < firstEnd))
                    break;
            }
            const int at = Current(m.start);
            if (!Fits(m, at)) {
                tooLong = true;
                tooLongStart = at;
                tooLongEnd = at + m.length;
                break;
            }
            current.replace((size_t)at, (size_t)m.length, m.replacement);
            applied.push_back(Applied{m.start, m.length, (int)m.replacement.size()});
            cur = forward ? end : m.start;
            if (m_options.inSelection && cur > stop)
                break;
        }
    }

    // A position of the text before, moved by the replacements made one
    // after another as each edit moves a caret; with bUndo, a position of
    // the text after moved by undoing them.
    int Follow(int p, bool bUndo) const
    {
        auto edit = [&p](int at, int removed, int inserted) {
            if (p > at && p <= at + removed)
                p = at;
            else if (p > at + removed)
                p -= removed;
            if (p >= at && inserted > 0)
                p += inserted;
        };
        if (!bUndo) {
            for (size_t i = 0; i < applied.size(); ++i)
                edit(CurrentAt(i), applied[i].removed, applied[i].inserted);
        } else {
            for (size_t i = applied.size(); i-- > 0;)
                edit(CurrentAt(i), applied[i].inserted, applied[i].removed);
        }
        return p;
    }
    // Where the edits of replacement i are made: the ones before it in
    // turn are made by then.
    int CurrentAt(size_t i) const
    {
        int at = applied[i].start;
        for (size_t k = 0; k < i; ++k)
            if (applied[k].start < applied[i].start)
                at += applied[k].inserted - applied[k].removed;
        return at;
    }

    struct Applied
    {
        int start;
        int removed;
        int inserted;
    };
    std::string current;
    std::vector<Applied> applied;
    bool tooLong = false;
    int tooLongStart = -1;
    int tooLongEnd = -1;

private:
    // The offset in the current text of an offset of the text before.
    int Current(int offset) const
    {
        int at = offset;
        for (const Applied& a : applied)
            if (a.start < offset)
                at += a.inserted - a.removed;
        return at;
    }

    // As the model's Find goes downward with wrapping, from cur to stop.
    bool Find(int cur, int stop, Match* m)
    {
        const int length = (int)m_text.size();
        if (m_options.regExp) {
            if (cur >= stop)
                return (cur < length && FindRegExp(cur, m)) || (stop > 0 && FindRegExp(0, m));
            return FindRegExp(cur, m);
        }
        const int n = (int)m_options.find.size();
        if (cur >= stop)
            return Scan(cur, length - n, m) || (stop > 0 && Scan(0, std::min(stop, length - n), m));
        return Scan(cur, std::min(stop, length - n), m);
    }

    // As the model's Find goes upward with wrapping, from cur to stop: the
    // last match that ends by cur, then from the end of the text.
    bool FindUp(int cur, int stop, Match* m) const
    {
        const int length = (int)m_text.size();
        if (cur <= stop)
            return ScanUp(cur, 0, m) || (stop < length && ScanUp(length, stop, m));
        return ScanUp(cur, stop, m);
    }

    // The last candidate from a character start at least lowest that ends
    // by from.
    bool ScanUp(int from, int lowest, Match* m) const
    {
        const int n = (int)m_options.find.size();
        auto k = std::upper_bound(m_charStarts.begin(), m_charStarts.end(), from - n);
        while (k != m_charStarts.begin() && *--k >= lowest) {
            if (Matches(*k)) {
                *m = Match{*k, n, m_options.replace};
                return true;
            }
        }
        return false;
    }

    bool FindRegExp(int from, Match* m)
    {
        int start = 0, length = 0;
        if (!m_engine.FindFrom(m_text.data(), (int)m_text.size(), from, TRUE, &start, &length))
            return false;
        int lineStart = start;
        while (lineStart > 0 && m_text[(size_t)lineStart - 1] != '\n')
            --lineStart;
        CString replacement;
        EXPECT_TRUE(m_engine.ExpandMatchAt(m_text.data() + lineStart, (int)m_text.size() - lineStart,
                                           start - lineStart, m_options.replace.c_str(), &replacement));
        *m = Match{start, length, std::string(replacement)};
        return true;
    }

    // The first candidate from a character start in [from, last].
    bool Scan(int from, int last, Match* m) const
    {
        for (auto k = std::lower_bound(m_charStarts.begin(), m_charStarts.end(), from);
             k != m_charStarts.end() && *k <= last; ++k) {
            if (Matches(*k)) {
                *m = Match{*k, (int)m_options.find.size(), m_options.replace};
                return true;
            }
        }
        return false;
    }

    int CharSize(int k) const
    {
        const unsigned char b = (unsigned char)m_text[(size_t)k];
        return _ismbblead(b) && k + 1 < (int)m_text.size() && (unsigned char)m_text[(size_t)k + 1] >= 0x40 ? 2 : 1;
    }

    bool Matches(int k) const
    {
        const std::string& f = m_options.find;
        for (size_t i = 0; i < f.size(); ++i) {
            const char a = m_text[(size_t)k + i], b = f[i];
            if (m_options.matchCase ? a != b : std::tolower((unsigned char)a) != std::tolower((unsigned char)b))
                return false;
        }
        if (!m_options.wholeWord)
            return true;
        // Free on either side: a line's start or visible end, or a delimiter.
        const int end = k + (int)f.size();
        const bool left = k == 0 || m_text[(size_t)k - 1] == '\n' || IsDelimiter(m_text[(size_t)k - 1]);
        int lineEnd = end;
        while (lineEnd < (int)m_text.size() && m_text[(size_t)lineEnd] != '\n')
            ++lineEnd;
        const bool crEnds = lineEnd > 0 && m_text[(size_t)lineEnd - 1] == '\r';
        const int visibleEnd = lineEnd - (crEnds ? 1 : 0);
        const bool right = end == visibleEnd || (end < lineEnd && IsDelimiter(m_text[(size_t)end]));
        return left && right;
    }

    static bool IsDelimiter(char c) { return c != '\0' && std::strchr(kDelimiters, c) != nullptr; }

    // Whether every line the replacement of m at offset at of the current
    // text leaves stays within the longest line.
    bool Fits(const Match& m, int at) const
    {
        line_rules::Text text;
        text.tabSize = kTabSize;
        text.bytes = current;
        return text.ReplacementFits((size_t)at, (size_t)m.length, m.replacement);
    }

    std::string m_text;
    // Where each character of the text begins.
    std::vector<int> m_charStarts;
    Options m_options;
    KRXEditRegExp m_engine;
};

KRXEditLineCol PositionIn(const std::string& text, int offset)
{
    int line = 0, lineStart = 0;
    for (int i = 0; i < offset; ++i)
        if (text[(size_t)i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return KRXEditLineCol(line, offset - lineStart);
}

// Where a caret put at the offset stands: never after a CR that ends its
// line, before the LF or at the end of the text.
KRXEditLineCol CaretAt(const std::string& text, int offset)
{
    KRXEditLineCol p = PositionIn(text, offset);
    if (offset > 0 && text[(size_t)offset - 1] == '\r' && (offset == (int)text.size() || text[(size_t)offset] == '\n'))
        --p.column;
    return p;
}

int OffsetIn(const std::string& text, const KRXEditLineCol& p)
{
    int line = 0, offset = 0;
    while (line < p.line) {
        offset = (int)text.find('\n', (size_t)offset) + 1;
        ++line;
    }
    return offset + p.column;
}

// A model whose buffer has blocks of a few dozen bytes: matches and
// replacements lie across block edges.
class SmallBlockModel : public KRXEdit
{
public:
    IKRXEditBuffer* CreateBuffer() override { return new KRXEditBlockBuffer(48); }
};

class ReplaceAllRandomTest : public edit_test::FindReplaceWindowTest
{
protected:
    std::string RandomText()
    {
        static const char* const pieces[] = {"a", "b", "ab", "x", "A", "B", " ", "\t", "_", ".", "\n", "\r\n", "\r",
                                             "aab", "x\r", "ba "};
        static const char* const doubleByte[] = {"\x82\xA0", "\x88\x9F", "\x81\x5C", "\x82\xA0" "a"};
        const bool dbcs = _ismbblead(0x82) != 0;
        std::string text;
        for (int n = Uniform(20, 300); n > 0; --n) {
            if (dbcs && Uniform(0, 6) == 0)
                text += doubleByte[Uniform(0, 3)];
            else
                text += pieces[Uniform(0, (int)(sizeof pieces / sizeof *pieces) - 1)];
        }
        // Now and then a line near the longest, which a longer replacement
        // would make too wide.
        if (Uniform(0, 4) == 0) {
            const size_t at = (size_t)Uniform(0, (int)text.size());
            text.insert(at, "\n" + std::string((size_t)Uniform(2030, 2046), 'b') + "ab\n");
        }
        for (int n = Uniform(-1, 2); n > 0; --n) {
            const size_t at = (size_t)Uniform(0, (int)text.size());
            text.insert(at, "\n" + WideLine() + (Uniform(0, 1) ? "\r\n" : "\n"));
        }
        return text;
    }

    // A line of 1,024 or 2,000 bytes and columns, or of exactly or just
    // under the longest width with tabs, of letters, commas and lone CRs.
    std::string WideLine()
    {
        static const char kBytes[] = "aabx,\t\t\r";
        static const int kTargets[] = {1024, 2000, 2047, 2048};
        const int target = kTargets[Uniform(0, 3)];
        std::string line;
        for (int width = 0; width < target;) {
            char c = kBytes[Uniform(0, 7)];
            int w = c == '\t' ? kTabSize - width % kTabSize : 1;
            if ((c == '\t' && target < 2047) || width + w > target) {
                c = 'a';
                w = 1;
            }
            line += c;
            width += w;
        }
        // A CR before the line break would take no column.
        if (line.back() == '\r')
            line.back() = 'b';
        return line;
    }

    Options RandomOptions()
    {
        static const char* const finds[] = {"a", "ab", "b", "x", "ba ", "\n", "\r\n", "x\r", "\t_", "AB", ",", "a\t",
                                            "\t", "\r"};
        static const char* const replaces[] = {"", "Q", "ab", "aab", "longer text", "\n", "\r\n", "\t", "b\r", "xyz\n\n",
                                               ";", "\t\t", "\r", "\ta"};
        static const char* const patterns[] = {"a+", "(a)(b)", "b\\s", "\\bx", "a\\r?\\n", "(\\w)\\1", "x*b", "^b",
                                               "(a)\\t", ","};
        static const char* const templates[] = {"<$1>", "$&$&", "", "[$`]", "{$'}", "$2$1", "-\n-", "\t$1", ";"};
        Options o;
        o.regExp = Uniform(0, 2) == 0;
        o.find = o.regExp ? patterns[Uniform(0, 9)] : finds[Uniform(0, 13)];
        o.replace = o.regExp ? templates[Uniform(0, 8)] : replaces[Uniform(0, 13)];
        o.matchCase = Uniform(0, 1) != 0;
        // The whole-word test looks at the line a match starts on: a match
        // over a line break is left out of it.
        o.wholeWord = !o.regExp && o.find.find_first_of("\r\n") == std::string::npos && Uniform(0, 3) == 0;
        o.inSelection = Uniform(0, 3) == 0;
        o.down = Uniform(0, 3) != 0;
        return o;
    }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // One Replace All with its undo and redo in the two views of a model.
    void Round(KRXEdit& edit, EditWnd& focused, EditWnd& other)
    {
        const std::string text = RandomText();
        const Options options = RandomOptions();
        SCOPED_TRACE("find \"" + options.find + "\" replace \"" + options.replace + "\"" +
                     (options.regExp ? " regexp" : "") + (options.matchCase ? " case" : "") +
                     (options.wholeWord ? " word" : "") + (options.inSelection ? " selection" : "") +
                     (options.down ? "" : " up"));
        SCOPED_TRACE(::testing::PrintToString(text));
        edit.SetText(text.data(), (int)text.size());
        edit.ClearHistoryKeepModified();
        edit.SetModified(FALSE);
        // A caret, or a selection, at character starts.
        auto randomOffset = [&] {
            int k = Uniform(0, (int)text.size());
            while (k > 0 && !CharStartAt(text, k))
                --k;
            return k;
        };
        // Half the time the round starts on a long line, which it comes back
        // to after going round the text.
        auto startOffset = [&] {
            std::vector<std::pair<int, int>> longLines;
            for (size_t from = 0; from <= text.size();) {
                const size_t lf = std::min(text.find('\n', from), text.size());
                if (lf - from >= 1000)
                    longLines.push_back({(int)from, (int)lf});
                from = lf + 1;
            }
            if (longLines.empty() || Uniform(0, 1) == 0)
                return randomOffset();
            const std::pair<int, int>& line = longLines[(size_t)Uniform(0, (int)longLines.size() - 1)];
            int k = Uniform(line.first, line.second);
            while (k > 0 && !CharStartAt(text, k))
                --k;
            return k;
        };
        int start = startOffset(), stop = start;
        if (options.inSelection) {
            stop = randomOffset();
            if (stop < start)
                std::swap(start, stop);
            if (stop == start)
                stop = (int)text.size();
            focused.GetController()->SelectRange(KRXEditLineColPair(PositionIn(text, start), PositionIn(text, stop)), 1);
        } else {
            focused.GetController()->SetCaretPosition(PositionIn(text, start).line, PositionIn(text, start).column, FALSE);
        }
        if (!(Caret(focused) == (options.inSelection ? PositionIn(text, stop) : PositionIn(text, start))) ||
            (options.inSelection && !focused.GetController()->CanReplaceInSelection()))
            return; // a position the caret cannot take (between a CR and its LF)
        const int otherAt = randomOffset();
        other.GetController()->SetCaretPosition(PositionIn(text, otherAt).line, PositionIn(text, otherAt).column, FALSE);
        if (!(Caret(other) == PositionIn(text, otherAt)))
            return;

        ReplaceAllModel expected(text, options);
        expected.Run(start, stop);
        _KRX_FIND_REPLACE_STATE* state =
            edit_test::SetReplaceState(options.find.c_str(), options.replace.c_str(), options.matchCase, options.regExp);
        state->m_bWholeWord = options.wholeWord;
        state->m_bInSelection = options.inSelection;
        state->m_bDown = options.down;
        krx::test::MessageBoxScript boxes({IDOK});
        const BOOL done = focused.GetController()->ReplaceAll(state);
        const int count = (int)expected.applied.size();
        std::string applied;
        for (const ReplaceAllModel::Applied& a : expected.applied)
            applied += " " + std::to_string(a.start);
        ASSERT_EQ(expected.current, std::string(edit.GetAllText())) << "from " << start << " to " << stop << ":" << applied;
        ASSERT_EQ(1u, boxes.Shown().size());
        if (expected.tooLong) {
            EXPECT_FALSE(done);
            EXPECT_EQ("Cannot replace text. Line would exceed 2048 characters.", boxes.Shown()[0].text);
            KRXEditLineColPair selected;
            ASSERT_TRUE(focused.GetController()->GetSelectionRange(&selected, FALSE));
            EXPECT_EQ(expected.tooLongStart, OffsetIn(expected.current, selected.start));
            EXPECT_EQ(expected.tooLongEnd, OffsetIn(expected.current, selected.end));
        } else if (count == 0) {
            EXPECT_FALSE(done);
            EXPECT_EQ("Finished searching for '" + options.find + "'.", boxes.Shown()[0].text);
            return;
        } else {
            EXPECT_TRUE(done);
            EXPECT_EQ(std::string(options.inSelection ? "The selection" : "The document") + " has been searched and " +
                          std::to_string(count) + " replacements were made.",
                      boxes.Shown()[0].text);
            EXPECT_FALSE(focused.GetController()->CanReplaceInSelection());
        }
        if (count == 0)
            return;
        // Where the last edit put the caret: after the last replacement.
        const ReplaceAllModel::Applied& last = expected.applied.back();
        const KRXEditLineCol afterReplace =
            CaretAt(expected.current, expected.CurrentAt(expected.applied.size() - 1) + last.inserted);
        if (!expected.tooLong) {
            EXPECT_EQ(afterReplace, Caret(focused));
        }
        const KRXEditLineCol otherAfter = CaretAt(expected.current, expected.Follow(otherAt, false));
        EXPECT_EQ(otherAfter, Caret(other));

        // One step back, by the Edit command or by the model itself.
        const bool byCommand = Uniform(0, 1) != 0;
        if (byCommand)
            Command(focused, ID_EDIT_UNDO);
        else
            ASSERT_TRUE(edit.Undo());
        ASSERT_EQ(text, std::string(edit.GetAllText()));
        EXPECT_FALSE(edit.CanUndo());
        const ReplaceAllModel::Applied& firstDone = expected.applied.front();
        EXPECT_EQ(CaretAt(text, firstDone.start + firstDone.removed), Caret(focused));
        EXPECT_FALSE(focused.GetController()->CanReplaceInSelection());
        EXPECT_EQ(CaretAt(text, expected.Follow(OffsetIn(expected.current, otherAfter), true)), Caret(other));

        if (byCommand)
            ASSERT_TRUE(edit.Redo());
        else
            Command(focused, ID_EDIT_REDO);
        ASSERT_EQ(expected.current, std::string(edit.GetAllText()));
        EXPECT_EQ(afterReplace, Caret(focused));
        EXPECT_FALSE(focused.GetController()->CanReplaceInSelection());
    }

    static bool CharStartAt(const std::string& text, int k)
    {
        int i = k;
        while (i > 0 && text[(size_t)i - 1] != '\n' && _ismbblead((unsigned char)text[(size_t)i - 1]))
            --i;
        return (k - i) % 2 == 0;
    }

    std::mt19937 rng{20261217};
};

TEST_F(ReplaceAllRandomTest, AgreesWithAPlainStringModel)
{
    EditWnd& focused = Open(400, 200);
    EditWnd& other = Open(400, 200);
    GiveFocus(focused);
    TakeFocus(other);
    for (int round = 0; round < 120 && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Round(model, focused, other);
    }
}

TEST_F(ReplaceAllRandomTest, AgreesWithAPlainStringModelAcrossSmallBlocks)
{
    SmallBlockModel small;
    ASSERT_TRUE(small.InitNewWithLanguage("C"));
    std::unique_ptr<EditWnd> focused = std::make_unique<EditWnd>(&small);
    std::unique_ptr<EditWnd> other = std::make_unique<EditWnd>(&small);
    ASSERT_TRUE(focused->CreateAt(30, 10, 400, 200));
    ASSERT_TRUE(other->CreateAt(50, 10, 400, 200));
    focused->OnInitialUpdate();
    other->OnInitialUpdate();
    GiveFocus(*focused);
    TakeFocus(*other);
    for (int round = 0; round < 120 && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Round(small, *focused, *other);
    }
    focused->DestroyWindow();
    other->DestroyWindow();
    krx::test::PumpPending();
}

} // namespace
