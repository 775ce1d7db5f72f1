// Seeded random editing through an editor window: caret moves and
// selections by keys, typing and pasting over selections, Delete,
// Backspace and Enter, Replace and Replace All with plain text and regular
// expressions, undo and redo. After every step the model's text, its lines
// and their visible lengths must be those of a plain model of the line
// rules (line_rules_reference.h) given the same edits at the caret and
// selection the view had, and every undo must give back exactly the text
// before its step. The texts hold lone CRs, CR LF, LF-only and CR-only
// lines and lines of the longest width.
#include "controller_input.h"
#include "line_rules_reference.h"

#include <KRXEditFindReplaceState.h>
#include <classlib_testkit.h>
#include <editor_resource.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace edit_test {
namespace {

using line_rules::Edit;

// One undo step: the text before and after it and the edits it was made of.
struct Step
{
    std::string before;
    std::string after;
    std::vector<Edit> edits;
    int id;
};

const std::string kStartTexts[] = {
    std::string(2048, 'a') + "\r\nab b\n\tcab\rd\r\nxbx\r\n",
    "x\rby\rz\rab\r",
    "one\nab\r\nbab\rfour\r\n\r\n",
    std::string(511, '\t') + "abc\r\n" + std::string(2047, 'e') + "\r",
    "int a;\n" + std::string(2048, 'b') + "\r",
};

// What Replace and Replace All look for, and what they put in its place.
struct Search
{
    const char* find;
    const char* replace;
    bool regExp;
};

const Search kSearches[] = {
    {"b", "bb", false}, {"ab", "", false},  {"\n", "\r\n", false}, {"\r", "", false},
    {"x", "\r\nx", false}, {"b+", "<$&>", true}, {"(a)(b)", "$2$1", true}, {"[xy]", "", true},
};

// Steps a seed runs: enough to reach lines of the longest width and to
// undo and redo across them, few enough for a few seconds in all.
const int kSteps = 400;

class ControllerRandomTest : public InputTest, public testing::WithParamInterface<unsigned>
{
protected:
    static void SetUpTestSuite()
    {
        InputTest::SetUpTestSuite();
        // Pasting needs OLE; the regular-expression object needs COM.
        ASSERT_TRUE(AfxOleInit());
    }
    void SetUp() override
    {
        InputTest::SetUp();
        state = KRXEditGetFindReplaceState();
        ASSERT_TRUE(state->m_bRegExpAvailable);
        state->m_bMatchCase = TRUE;
        state->m_bDown = TRUE;
        state->m_bWholeWord = FALSE;
        state->m_bInSelection = FALSE;
        state->m_bFindOnly = FALSE;
        // The caret stays within the lines' text and Enter adds no indent:
        // the edits are the line rules' alone.
        autoIndent = Config()->GetAutoIndent();
        Config()->SetAutoIndent(0);
    }
    void TearDown() override
    {
        Config()->SetAutoIndent(autoIndent);
        InputTest::TearDown();
    }

    void Restart()
    {
        const std::string& start = kStartTexts[rng() % (sizeof kStartTexts / sizeof *kStartTexts)];
        SetBytes("");
        ASSERT_TRUE(model.InsertTextAt(0, 0, start.data(), (int)start.size()));
        model.ClearHistoryKeepModified();
        ref = line_rules::Text();
        std::vector<Edit> edits;
        ref.Insert(KRXEditLineCol(0, 0), start, &edits);
        undo.clear();
        redo.clear();
        typingId = -1;
        Controller(*window)->SetCaretPosition(0, 0, FALSE);
    }

    // What a step is: for the trace.
    void Say(const std::string& what)
    {
        action = what;
        recent.push_back(what + " on \"" + line_rules::Shown(ref.bytes) + "\"");
        if (recent.size() > 12)
            recent.erase(recent.begin());
    }

    // The step's edits, from the text it started from.
    void Log(const std::string& before, const std::vector<Edit>& edits)
    {
        undo.push_back(Step{before, ref.bytes, edits, nextId++});
        if (undo.size() > 256)
            undo.erase(undo.begin());
        redo.clear();
        typingId = -1;
    }
    // The selection as the view shows it, or an empty range at the caret.
    KRXEditLineColPair Shown()
    {
        if (!HasSelection(*window))
            return KRXEditLineColPair(Caret(*window), Caret(*window));
        return Selection(*window);
    }
    // A range (the selection, or nothing at the caret) replaced by bytes, as
    // the controller replaces it.
    static void ReplaceIn(line_rules::Text* text, const KRXEditLineColPair& range, const std::string& bytes,
                          std::vector<Edit>* pEdits)
    {
        if (range.start == range.end)
            text->Insert(range.start, bytes, pEdits);
        else if (bytes.empty())
            text->Delete(range.start, range.end, pEdits);
        else
            text->Replace(range.start, range.end, bytes, pEdits);
    }
    void ReplaceShown(const KRXEditLineColPair& shown, const std::string& bytes, std::vector<Edit>* pEdits)
    {
        ReplaceIn(&ref, shown, bytes, pEdits);
    }

    void Move()
    {
        if (rng() % 3 == 0) {
            const int line = (int)(rng() % (unsigned)ref.LineCount());
            const int visible = ref.VisibleLength(line);
            const int column = rng() % 2 ? visible : (int)(rng() % (unsigned)(visible + 1));
            Say("caret to " + std::to_string(line) + "," + std::to_string(column));
            Controller(*window)->ClearSelection(TRUE);
            Controller(*window)->SetCaretPosition(line, column, FALSE);
            Controller(*window)->UpdateCaret();
            return;
        }
        static const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END};
        const UINT key = keys[rng() % 6];
        std::initializer_list<int> shift = {VK_SHIFT};
        std::initializer_list<int> none = {};
        const bool extend = rng() % 2 == 0;
        Say(std::string(extend ? "shift+" : "") + "key " + std::to_string(key));
        PressKey(*window, key, extend ? shift : none);
    }
    // A stream selection as a drag would make it: anywhere, or often from
    // just after a lone CR to the end of its line (or of the next one),
    // where a replacement must keep the CR before the new text.
    void Select()
    {
        std::vector<size_t> afterLoneCr;
        for (size_t i = 0; i + 1 < ref.bytes.size(); ++i)
            if (ref.bytes[i] == '\r' && ref.bytes[i + 1] != '\n')
                afterLoneCr.push_back(i + 1);
        KRXEditLineCol from, to;
        if (!afterLoneCr.empty() && rng() % 2 == 0) {
            from = ref.PositionOf(afterLoneCr[rng() % afterLoneCr.size()]);
            const int line = std::min(ref.LineCount() - 1, from.line + (int)(rng() % 2));
            to = KRXEditLineCol(line, ref.VisibleLength(line));
        } else {
            for (KRXEditLineCol* end : {&from, &to}) {
                end->line = (int)(rng() % (unsigned)ref.LineCount());
                end->column = (int)(rng() % (unsigned)(ref.VisibleLength(end->line) + 1));
            }
        }
        Say("select " + std::to_string(from.line) + "," + std::to_string(from.column) + " to " +
            std::to_string(to.line) + "," + std::to_string(to.column));
        Controller(*window)->SelectRange(KRXEditLineColPair(from, to), 1);
    }
    void TypeChar()
    {
        static const char chars[] = "ab ;x";
        const char ch = chars[rng() % 5];
        Say(std::string("type '") + ch + "'");
        const KRXEditLineColPair shown = Shown();
        const std::string before = ref.bytes;
        std::vector<Edit> edits;
        if (shown.start != shown.end) {
            ReplaceShown(shown, std::string(1, ch), &edits);
            Type(*window, std::string(1, ch));
            Log(before, edits);
            return;
        }
        const KRXEditLineCol caret = shown.start;
        ref.Insert(caret, std::string(1, ch), &edits);
        // A character that needs a line break is a step of its own.
        const bool broken = edits.back().text.size() > 1;
        // Typing joins the step of the typing before it while that is the
        // newest step (undone and redone, too) and ends at the caret.
        const bool joins = !broken && typingId >= 0 && !undo.empty() && undo.back().id == typingId &&
                           redo.empty() && caret == typingEnd && model.IsModified() &&
                           line_rules::TypingClass(typingFirst) == line_rules::TypingClass(ch);
        Type(*window, std::string(1, ch));
        if (joins) {
            undo.back().after = ref.bytes;
            undo.back().edits.back().text += ch;
        } else {
            Log(before, edits);
            if (!broken) {
                typingId = undo.back().id;
                typingFirst = ch;
            }
        }
        typingEnd = KRXEditLineCol(caret.line, caret.column + 1);
    }
    void Paste()
    {
        static const char* const pieces[] = {"a", "b", "\r", "\n", "\r\n", "\t", "ab ", "x\r"};
        std::string text;
        if (rng() % 5 == 0)
            text = std::string(2040 + rng() % 16, 'p');
        for (int i = 1 + (int)(rng() % 6); i > 0; --i)
            text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
        Say("paste \"" + line_rules::Shown(text) + "\"");
        PutOnClipboard(text, false);
        const std::string before = ref.bytes;
        std::vector<Edit> edits;
        ReplaceShown(Shown(), text, &edits);
        PressKey(*window, 'V', {VK_CONTROL});
        Log(before, edits);
    }
    void DeleteKey(bool backspace)
    {
        Say(backspace ? "Backspace" : "Delete");
        const KRXEditLineColPair shown = Shown();
        const std::string before = ref.bytes;
        std::vector<Edit> edits;
        if (shown.start != shown.end) {
            ReplaceShown(shown, "", &edits);
        } else {
            KRXEditLineCol from = shown.start;
            if (backspace) {
                if (from.line == 0 && from.column == 0)
                    from.line = -1;
                else if (from.column > 0)
                    --from.column;
                else
                    from = KRXEditLineCol(from.line - 1, ref.VisibleLength(from.line - 1));
            }
            const int last = ref.LineCount() - 1;
            if (from.line >= 0 && !(from.line == last && from.column >= ref.VisibleLength(last))) {
                const KRXEditLineCol to = from.column < ref.VisibleLength(from.line)
                                              ? KRXEditLineCol(from.line, from.column + 1)
                                              : KRXEditLineCol(from.line + 1, 0);
                ref.Delete(from, to, &edits);
            }
        }
        PressKey(*window, backspace ? VK_BACK : VK_DELETE);
        if (!edits.empty())
            Log(before, edits);
    }
    void Enter()
    {
        Say("Enter");
        const std::string before = ref.bytes;
        std::vector<Edit> edits;
        ReplaceShown(Shown(), "\r\n", &edits);
        PressKey(*window, VK_RETURN);
        Log(before, edits);
    }
    void UndoOrRedo(bool isUndo)
    {
        Say(isUndo ? "undo" : "redo");
        std::vector<Step>& from = isUndo ? undo : redo;
        std::vector<Step>& to = isUndo ? redo : undo;
        Command(*window, isUndo ? ID_EDIT_UNDO : ID_EDIT_REDO);
        if (from.empty())
            return;
        const Step step = from.back();
        from.pop_back();
        if (isUndo) {
            for (size_t i = step.edits.size(); i-- > 0;)
                ref.Apply(step.edits[i], true);
            EXPECT_EQ(line_rules::Shown(step.before), line_rules::Shown(ref.bytes)) << "undo gives back the text before the step";
        } else {
            for (const Edit& edit : step.edits)
                ref.Apply(edit, false);
            EXPECT_EQ(line_rules::Shown(step.after), line_rules::Shown(ref.bytes)) << "redo makes the step's text again";
        }
        to.push_back(step);
    }

    // The first match at or after the position in the text, with its
    // replacement; false when there is none.
    static bool FindFrom(const line_rules::Text& text, const Search& search, const KRXEditLineCol& from,
                         KRXEditLineColPair* pMatch, std::string* pReplacement)
    {
        const size_t start = text.Offset(from);
        size_t at = std::string::npos, length = 0;
        if (!search.regExp) {
            at = text.bytes.find(search.find, start);
            length = std::string(search.find).size();
            *pReplacement = search.replace;
        } else {
            std::smatch found;
            const std::regex pattern(search.find);
            if (std::regex_search(text.bytes.cbegin() + (ptrdiff_t)start, text.bytes.cend(), found, pattern)) {
                at = start + (size_t)found.position(0);
                length = (size_t)found.length(0);
                *pReplacement = found.format(search.replace);
            }
        }
        if (at == std::string::npos)
            return false;
        *pMatch = KRXEditLineColPair(text.PositionOf(at), text.PositionOf(at + length));
        return true;
    }
    // Whether a line the replacement leaves would be wider than the longest
    // line.
    static bool TooWide(const line_rules::Text& text, const KRXEditLineColPair& match, const std::string& replacement)
    {
        const size_t at = text.Offset(match.start);
        return !text.ReplacementFits(at, text.Offset(match.end) - at, replacement);
    }
    void Replace(bool all)
    {
        const Search& search = kSearches[rng() % (sizeof kSearches / sizeof *kSearches)];
        Say(std::string(all ? "Replace All \"" : "Replace \"") + line_rules::Shown(search.find) + "\" by \"" +
            line_rules::Shown(search.replace) + (search.regExp ? "\" (regular expression)" : "\""));
        state->m_strFind = search.find;
        state->m_strReplace = search.replace;
        state->m_bRegExp = search.regExp;
        const std::string before = ref.bytes;
        std::vector<Edit> edits;
        if (!all) {
            KRXEditLineColPair match;
            std::string replacement;
            if (!FindFrom(ref, search, Shown().start, &match, &replacement))
                return;
            const bool tooWide = TooWide(ref, match, replacement);
            krx::test::MessageBoxScript boxes(tooWide ? std::vector<int>{IDOK} : std::vector<int>{});
            EXPECT_EQ(!tooWide, (bool)Controller(*window)->Replace(state));
            if (!tooWide) {
                ReplaceShown(match, replacement, &edits);
                Log(before, edits);
            }
            return;
        }
        // From the start of the text, each search going on after the
        // replacement before it, until none is found or a line would grow
        // too wide.
        line_rules::Text replaced = ref;
        KRXEditLineCol cur(0, 0);
        int count = 0;
        bool tooWide = false;
        KRXEditLineColPair match;
        std::string replacement;
        while (FindFrom(replaced, search, cur, &match, &replacement)) {
            if (TooWide(replaced, match, replacement)) {
                tooWide = true;
                break;
            }
            ReplaceIn(&replaced, match, replacement, &edits);
            cur = line_rules::Text::EndOf(match.start, replacement);
            ++count;
        }
        PressKey(*window, VK_HOME, {VK_CONTROL});
        krx::test::MessageBoxScript boxes({IDOK});
        EXPECT_EQ(count > 0 && !tooWide, (bool)Controller(*window)->ReplaceAll(state));
        if (count > 0 && !tooWide) {
            EXPECT_NE(std::string::npos, boxes.Shown().back().text.find(std::to_string(count) + " replacements"))
                << boxes.Shown().back().text;
        }
        ref = replaced;
        if (count > 0)
            Log(before, edits);
    }

    void Check()
    {
        ASSERT_EQ(line_rules::Shown(ref.bytes), line_rules::Shown(Text())) << "after " << action;
        const int lines = ref.LineCount();
        ASSERT_EQ(lines, model.GetLineCount());
        for (int line = 0; line < lines; ++line) {
            ASSERT_EQ(ref.VisibleLength(line), model.GetLineLength(line)) << "line " << line;
            ASSERT_FALSE(ref.IsTooWide(line)) << "line " << line;
        }
        const KRXEditLineCol caret = Caret(*window);
        ASSERT_LT(caret.line, lines);
        ASSERT_LE(caret.column, ref.VisibleLength(caret.line));
    }

    std::mt19937 rng{GetParam()};
    line_rules::Text ref;
    std::vector<Step> undo, redo;
    int nextId = 1;
    // The step typing may join, where it left the caret and its first byte.
    int typingId = -1;
    KRXEditLineCol typingEnd;
    char typingFirst = 0;
    std::string action;
    // The last steps, oldest first, for a failure's message.
    std::vector<std::string> recent;
    EditWnd* window = nullptr;
    _KRX_FIND_REPLACE_STATE* state = nullptr;
    int autoIndent = 0;
};

TEST_P(ControllerRandomTest, TextFollowsTheLineRulesAfterEveryStep)
{
    SetBytes("");
    window = &OpenFocused(300, 120);
    Restart();
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const std::string before = ref.bytes;
        const unsigned choice = rng() % 100;
        if (choice < 12)
            Move();
        else if (choice < 22)
            Select();
        else if (choice < 44)
            TypeChar();
        else if (choice < 52)
            Paste();
        else if (choice < 60)
            DeleteKey(false);
        else if (choice < 68)
            DeleteKey(true);
        else if (choice < 73)
            Enter();
        else if (choice < 83)
            UndoOrRedo(true);
        else if (choice < 89)
            UndoOrRedo(false);
        else
            Replace(choice >= 94);
        Check();
        if (HasFailure()) {
            std::string steps;
            for (const std::string& said : recent)
                steps += "\n  " + said;
            ADD_FAILURE() << "seed " << GetParam() << ", step " << step << ", " << action << "\nlast steps:" << steps
                          << "\ntext before: \"" << line_rules::Shown(before) << "\"\ntext after:  \""
                          << line_rules::Shown(Text()) << "\"";
            return;
        }
        if (ref.bytes.size() > 9000)
            Restart();
    }
}

// Each seed is a fixed sequence of steps: a failure names its seed and step
// and is replayed by running that seed alone.
INSTANTIATE_TEST_SUITE_P(Seeds, ControllerRandomTest, testing::Values(2u, 3u, 4u, 7u));

} // namespace
} // namespace edit_test
