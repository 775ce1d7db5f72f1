// Find Next, F3, Shift+F3, Escape and then F3, and the Replace button
// pressed again and again, on real editor windows, over regular-expression
// matches that reach or cross line breaks of LF and of CR LF, each step
// against the system's object driven directly by the rule a search follows
// (regexp_reference.h). Each match is selected from its start to its end
// and shown so, also where the engine's ^ and $ put that start or end
// between a CR and its LF; the next search goes on after the end, also once
// Escape has taken the selection away; Replace replaces the match it
// selected and makes the text Replace All makes.
#include "edit_window.h"
#include "modal_script.h"
#include "regexp_reference.h"

#include <IKRXEditLangConfig.h>
#include <KRXEditDialogIds.h>
#include <KRXEditFindReplaceDlg.h>
#include <KRXEditFindReplaceState.h>
#include <classlib_testkit.h>
#include <editor_resource.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using dialog_test::ModalScript;
using edit_test::Canvas;
using edit_test::EditWnd;
using krx::test::MessageBoxScript;
using regexp_test::Reference;
using regexp_test::ReferenceMatch;
using regexp_test::ReferenceText;

// A replacement of each match by its own text with a text before and after
// it.
struct Replacement
{
    const char* pattern;
    const char* before;
    const char* after;

    std::string Of(const std::string& matched) const { return before + matched + after; }
};

const Replacement kBracketed = {"<$&>", "<", ">"};

std::string WithCrLf(const std::string& lines)
{
    std::string out;
    for (char c : lines)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

struct Row
{
    const char* name;
    const char* pattern;
    std::string text;
};

std::vector<Row> Rows()
{
    const std::string blank = "a\n\n\nb\n\n\nc\n";
    const std::string code = "int a;\nint b;\nint c;\n";
    const std::string letters = "a\nb\nc\n";
    return {
        {"runs of blank lines, LF", "^\\s*$", blank},
        {"runs of blank lines, CR LF", "^\\s*$", WithCrLf(blank)},
        {"LF, LF lines", "\\n", code},
        {"LF, CR LF lines", "\\n", WithCrLf(code)},
        {"CR LF, LF lines", "\\r\\n", code},
        {"CR LF, CR LF lines", "\\r\\n", WithCrLf(code)},
        {"CR, CR LF lines", "\\r", WithCrLf(code)},
        {"a word and its line break, LF", "b\\n", letters},
        {"a word and its line break, CR LF", "b\\r?\\n", WithCrLf(letters)},
        {"the one match, at the end of the text", "c\\r?\\n", WithCrLf(letters)},
        {"a CR that ends the text", "\\r", "int a;\r\nint b;\r"},
    };
}

// How a search is asked for again and again.
enum class Step
{
    FindNext, // the controller's FindNext, keeping what the last search found
    F3,
    ShiftF3,
    EscapeF3, // Escape, which clears the selection, then F3
};

const char* NameOf(Step step)
{
    switch (step) {
    case Step::FindNext:
        return "Find Next";
    case Step::F3:
        return "F3";
    case Step::EscapeF3:
        return "Escape, F3";
    default:
        return "Shift+F3";
    }
}

// A selection as byte offsets of the text; -1, -1 for none.
struct Offsets
{
    int start = -1;
    int end = -1;
    bool operator==(const Offsets& other) const { return start == other.start && end == other.end; }
};

std::ostream& operator<<(std::ostream& out, const Offsets& o)
{
    return out << "[" << o.start << ", " << o.end << ")";
}

Offsets OffsetsOf(const ReferenceMatch& match)
{
    return match.start < 0 ? Offsets() : Offsets{match.start, match.start + match.length};
}

class FindLineBreaksTest : public edit_test::FindReplaceWindowTest
{
protected:
    void SetUp() override
    {
        FindReplaceWindowTest::SetUp();
        state = edit_test::SetReplaceState("", kBracketed.pattern, TRUE, TRUE);
        state->m_bFindOnly = TRUE;
    }

    EditWnd& OpenWith(const std::string& text)
    {
        SetBytes(text);
        EditWnd& window = Open(400, 300);
        GiveFocus(window);
        window.GetController()->SetShowSelectionWithoutFocus(TRUE);
        window.GetController()->SetCaretPosition(0, 0, FALSE);
        return window;
    }

    void CloseLastWindow()
    {
        TakeFocus(*windows.back());
        windows.back()->DestroyWindow();
        windows.pop_back();
    }

    // The selection as it lies in the text, virtual space or not.
    Offsets Selected(EditWnd& window)
    {
        KRXEditLineColPair range;
        if (!window.GetController()->GetSelectionRange(&range, TRUE))
            return Offsets();
        return Offsets{model.PositionToOffset(range.start.line, range.start.column),
                       model.PositionToOffset(range.end.line, range.end.column)};
    }

    int CaretOffset(EditWnd& window)
    {
        const KRXEditLineCol caret = Caret(window);
        return model.PositionToOffset(caret.line, caret.column);
    }

    // Where a caret can stand nearest to a place in the text: there, or at
    // the end of its line's text when it lies between a CR and its LF.
    KRXEditLineCol Standing(int offset)
    {
        int line = -1, column = -1;
        EXPECT_TRUE(model.OffsetToPosition(offset, &line, &column));
        return KRXEditLineCol(line, std::min(column, model.GetLineLength(line)));
    }
    int StandingOffset(int offset)
    {
        const KRXEditLineCol place = Standing(offset);
        return model.PositionToOffset(place.line, place.column);
    }

    // Whether the view paints the cell of the byte at the offset (the line
    // break's cell for a CR or LF) as selected.
    bool ShownSelected(EditWnd& window, int offset)
    {
        const KRXEditLineCol cell = Standing(offset);
        const POINT origin = window.GetLogOrigin();
        const int x = window.GetController()->GetGutterWidth() + cell.column * CharWidth() - origin.x;
        const int y = cell.line * LineHeight() - origin.y;
        const COLORREF selected =
            model.GetLangConfig()->GetFixedColorGroup(IKRXEditLangConfig::FixedTextSelection)->m_background;
        Canvas canvas(window);
        return canvas.At(x, y) == selected;
    }

    // The search run again and again from the top of the row's text: each
    // time the match the engine finds after the end of the one before,
    // going round the text, selected, shown and with the caret at its end.
    void Walk(const Row& row, Step step);
    // The Replace button of the Replace dialog pressed again and again.
    void ReplaceAgainAndAgain(const Row& row, const Replacement& replacement);
    // Each row with each way of searching again, then with the Replace
    // button, each in a window of its own.
    void WalkEveryRow(const std::vector<Row>& rows);

    _KRX_FIND_REPLACE_STATE* state = nullptr;
    // With the VirtualWhitespace option the caret may stand past the end of
    // a line's text, and so at the end of a match inside a line break; the
    // selection is then shown only up to the end of the line's text.
    bool virtualSpace = false;
};

// The text with each of the matches replaced.
std::string Replaced(const std::string& text, const std::vector<ReferenceMatch>& matches,
                     const Replacement& replacement)
{
    std::string out = text;
    for (auto m = matches.rbegin(); m != matches.rend(); ++m)
        out.replace((size_t)m->start, (size_t)m->length,
                    replacement.Of(text.substr((size_t)m->start, (size_t)m->length)));
    return out;
}

} // namespace

void FindLineBreaksTest::Walk(const Row& row, Step step)
{
    ReferenceText text(row.text);
    Reference reference(row.pattern, FALSE);
    const size_t count = reference.ReplaceAll(text).size();
    EditWnd& window = OpenWith(row.text);
    state->m_strFind = row.pattern;
    state->m_bFindOnly = TRUE;
    state->m_bDown = TRUE;
    int from = 0;
    int caretBefore = CaretOffset(window);
    // Once round the text and on to the first match again.
    for (size_t i = 0; i <= count; ++i) {
        SCOPED_TRACE(testing::Message() << "search " << i + 1);
        const ReferenceMatch expected = reference.FindRound(text, from, from);
        if (step == Step::EscapeF3) {
            PressKey(window, VK_ESCAPE);
            EXPECT_EQ(Selected(window), Offsets()) << "no selection after Escape";
        }
        const Offsets before = Selected(window);
        // The same match as the one selected, found by a search that keeps
        // what it found last, ends the search.
        const bool finished = step == Step::FindNext && i > 0 && OffsetsOf(expected) == before;
        MessageBoxScript boxes(expected.start < 0 || finished ? std::vector<int>{IDOK} : std::vector<int>{});
        BOOL found = FALSE;
        if (step == Step::FindNext)
            found = window.GetController()->FindNext(state);
        else
            PressKey(window, VK_F3, step == Step::ShiftF3 ? std::initializer_list<int>{VK_SHIFT}
                                                            : std::initializer_list<int>{});
        if (expected.start < 0 || finished) {
            EXPECT_FALSE(found);
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, (finished ? std::string("Finished searching for '")
                                                       : std::string("Cannot find the string '")) +
                                                 row.pattern + "'.");
            EXPECT_EQ(Selected(window), before);
            return;
        }
        EXPECT_TRUE(boxes.Shown().empty());
        if (step == Step::FindNext) {
            EXPECT_TRUE(found);
        }
        EXPECT_EQ(Selected(window), OffsetsOf(expected));
        const int end = expected.start + expected.length;
        EXPECT_EQ(CaretOffset(window), virtualSpace ? end : StandingOffset(end));
        if (count > 1) {
            EXPECT_NE(CaretOffset(window), caretBefore) << "the caret moves on";
        }
        if (!virtualSpace) {
            EXPECT_TRUE(ShownSelected(window, expected.start)) << "its first byte shown selected";
            EXPECT_TRUE(ShownSelected(window, end - 1)) << "its last byte shown selected";
        }
        caretBefore = CaretOffset(window);
        from = end;
    }
}

void FindLineBreaksTest::ReplaceAgainAndAgain(const Row& row, const Replacement& replacement)
{
    ReferenceText original(row.text);
    Reference reference(row.pattern, FALSE);
    const std::vector<ReferenceMatch> matches = reference.ReplaceAll(original);
    // The text and the selection after each press, as the engine takes
    // them on the text as it then is: the first press finds a match, each
    // one after replaces it and finds the next. After a press that finds
    // none the user is told so.
    std::vector<std::string> texts;
    std::vector<Offsets> selections;
    std::vector<int> nothingFound;
    {
        std::string text = row.text;
        ReferenceMatch selected;
        int from = 0;
        for (size_t press = 0; press <= matches.size(); ++press) {
            if (selected.start >= 0) {
                const std::string by = replacement.Of(text.substr((size_t)selected.start, (size_t)selected.length));
                text.replace((size_t)selected.start, (size_t)selected.length, by);
                from = selected.start + (int)by.size();
            }
            ReferenceText now(text);
            selected = reference.FindRound(now, from, from);
            texts.push_back(text);
            selections.push_back(OffsetsOf(selected));
            if (selected.start < 0)
                nothingFound.push_back(IDOK);
        }
    }

    EditWnd& window = OpenWith(row.text);
    state->m_strFind = row.pattern;
    MessageBoxScript boxes(nothingFound);
    std::vector<std::string> textsShown;
    std::vector<Offsets> selectionsShown;
    ModalScript script([&] {
        HWND hDialog = state->m_pDialog != nullptr ? state->m_pDialog->GetSafeHwnd() : nullptr;
        ASSERT_NE(nullptr, hDialog);
        for (int id : {IDC_KRXFIND_FIND_TEXT, IDC_KRXFIND_REPLACE_TEXT}) {
            ::SetDlgItemTextA(hDialog, id, id == IDC_KRXFIND_FIND_TEXT ? row.pattern : replacement.pattern);
            ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), (LPARAM)::GetDlgItem(hDialog, id));
        }
        ::CheckDlgButton(hDialog, IDC_KRXFIND_REGEXP, BST_CHECKED);
        dialog_test::ClickIn(hDialog, IDC_KRXFIND_REGEXP);
        for (size_t press = 0; press < texts.size(); ++press) {
            dialog_test::ClickIn(hDialog, IDC_KRXFIND_REPLACE);
            textsShown.push_back(Text());
            selectionsShown.push_back(Selected(window));
        }
        dialog_test::ClickIn(hDialog, IDCANCEL);
    });
    Command(window, ID_EDIT_REPLACE);
    ASSERT_TRUE(script.ran);
    ASSERT_EQ(textsShown.size(), texts.size());
    for (size_t press = 0; press < texts.size(); ++press) {
        SCOPED_TRACE(testing::Message() << "press " << press + 1);
        EXPECT_TRUE(textsShown[press] == texts[press]) << "the text after the press";
        EXPECT_EQ(selectionsShown[press], selections[press]);
    }
    ASSERT_EQ(boxes.Shown().size(), nothingFound.size());
    for (const auto& box : boxes.Shown())
        EXPECT_EQ(box.text, std::string("Finished searching for '") + row.pattern + "'.");
    const std::string replacedAll = Replaced(row.text, matches, replacement);
    EXPECT_TRUE(Text() == replacedAll) << "every match replaced once, as the engine takes them";

    // Replace All of the same text makes the same.
    SetBytes(row.text);
    window.GetController()->SetCaretPosition(0, 0, FALSE);
    state->m_strReplace = replacement.pattern;
    state->m_bFindOnly = FALSE;
    state->m_bDown = TRUE;
    {
        MessageBoxScript summary({IDOK});
        window.GetController()->ReplaceAll(state);
    }
    EXPECT_TRUE(Text() == replacedAll) << "the text after Replace All";
}

void FindLineBreaksTest::WalkEveryRow(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        for (Step step : {Step::FindNext, Step::F3, Step::ShiftF3, Step::EscapeF3}) {
            SCOPED_TRACE(testing::Message() << row.name << ", " << NameOf(step));
            Walk(row, step);
            CloseLastWindow();
        }
        SCOPED_TRACE(testing::Message() << row.name << ", Replace");
        ReplaceAgainAndAgain(row, kBracketed);
        CloseLastWindow();
    }
}

TEST_F(FindLineBreaksTest, EachMatchIsSelectedWholeAndTheSearchGoesOnAfterIt)
{
    WalkEveryRow(Rows());
}

TEST_F(FindLineBreaksTest, WithVirtualWhitespaceTheSearchStillGoesOnAfterEachMatch)
{
    model.GetLangConfig()->SetVirtualWhitespace(TRUE);
    virtualSpace = true;
    std::vector<Row> rows;
    for (const Row& row : Rows())
        if (row.text.find('\r') != std::string::npos)
            rows.push_back(row);
    WalkEveryRow(rows);
}

// A replacement that ends with a CR put back before its LF ends inside the
// line break, where the caret cannot stand: the next search still goes on
// after it, not from the caret before that CR, which would find that CR
// again and again.
TEST_F(FindLineBreaksTest, TheSearchAfterAReplacementGoesOnAfterItsEnd)
{
    const std::string text = WithCrLf("int a;\nint b;\n");
    const struct
    {
        Row row;
        Replacement replacement;
    } cases[] = {
        {{"a CR replaced by itself", "\\r", text}, {"$&", "", ""}},
        {{"a text put before a CR", "\\r", text}, {"-$&", "-", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.name);
        ReplaceAgainAndAgain(c.row, c.replacement);
        CloseLastWindow();
    }
}
