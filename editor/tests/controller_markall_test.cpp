// Mark All by regular expression through the controller, against what one
// Find a line marks, each Find with an engine of its own and the text from
// its start handed over afresh. Texts larger than a piece, with matches on
// the lines around the places where the text is cut and matches that run
// from one such line over the next ones, "^" inside a piece, matches only
// before the caret, the caret inside a line and a selection, downward and
// upward (a regular expression is searched downward either way), empty
// matches and a pattern the engine refuses; double-byte characters where
// the code page has them. A round that would never find its first line
// again ends at a line it has found before.
#include "edit_window.h"
#include "modal_script.h"

#include <KRXEditFindReplaceState.h>
#include <KRXEditRegExp.h>
#include <classlib_testkit.h>

#include <afxdisp.h>
#include <mbctype.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using edit_test::EditWnd;
using krx::test::MessageBoxScript;

const UINT kBookmarkBit = 17;

class MarkAllTest : public edit_test::FindReplaceWindowTest
{
protected:
    void SetUp() override
    {
        FindReplaceWindowTest::SetUp();
        state = edit_test::SetReplaceState("", "", TRUE, TRUE);
        state->m_bFindOnly = TRUE;
    }

    // The lines one Find a line marks, from start round the text as Mark
    // All goes, in the order found: until none is found or one is found on
    // a line found before.
    std::vector<int> OneFindALine(const char* pattern, BOOL bMatchCase, const KRXEditLineCol& start)
    {
        const int lastLine = model.GetLastLine();
        std::vector<int> lines;
        KRXEditLineCol at = start;
        for (;;) {
            int line = -1, column = -1;
            if (model.Find(at.line, at.column, &line, &column, pattern, TRUE, TRUE, bMatchCase, FALSE, TRUE,
                           start.line, start.column) == 0 ||
                std::find(lines.begin(), lines.end(), line) != lines.end())
                break;
            lines.push_back(line);
            at = KRXEditLineCol(line < lastLine ? line + 1 : 0, 0);
        }
        return lines;
    }

    std::vector<int> MarkedLines()
    {
        std::vector<int> lines;
        for (int line = 0; line <= model.GetLastLine(); ++line) {
            if (model.TestLineBit(line, kBookmarkBit))
                lines.push_back(line);
        }
        return lines;
    }

    // Mark All of the pattern from the caret, or from the selection when
    // one is given, marks the lines one Find a line marks and puts the
    // caret at the start of the first; the lines one Find a line marks, in
    // the order found.
    std::vector<int> ExpectMarksAsOneFindALine(EditWnd& window, const char* pattern, BOOL bMatchCase,
                                               BOOL bDown, const KRXEditLineCol& caret,
                                               const KRXEditLineColPair* pSelection = nullptr)
    {
        SCOPED_TRACE(testing::Message() << pattern << (bDown ? " down" : " up") << " from (" << caret.line
                                        << ", " << caret.column << ")" << (pSelection ? " selected" : ""));
        model.ClearBitAllLines(kBookmarkBit);
        window.GetController()->ClearSelection(FALSE);
        window.GetController()->SetCaretPosition(caret.line, caret.column, FALSE);
        if (pSelection)
            window.GetController()->SelectRange(*pSelection, 1);
        const std::vector<int> expected =
            OneFindALine(pattern, bMatchCase, pSelection ? pSelection->Normalize().start : caret);
        state->m_strFind = pattern;
        state->m_bMatchCase = bMatchCase;
        state->m_bDown = bDown;
        // Nothing found is told.
        std::unique_ptr<MessageBoxScript> boxes(expected.empty() ? new MessageBoxScript({IDOK}) : nullptr);
        EXPECT_EQ(window.GetController()->MarkAll(state), !expected.empty());
        if (boxes)
            EXPECT_EQ(boxes->Shown().size(), 1u);
        else
            EXPECT_EQ(Caret(window), KRXEditLineCol(expected.front(), 0));
        std::vector<int> sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(MarkedLines(), sorted);
        return expected;
    }

    _KRX_FIND_REPLACE_STATE* state = nullptr;
};

// Lines of 11 bytes and a line break: a piece from a line start holds this
// many of them.
const int kPerPiece = KRXEditRegExp::MaxPieceBytes / 13;

// Three pieces of filler lines; the lines around each place where a piece
// from the top ends hold "ab" at their start and "b" at their end, and so
// does one in the middle of the first piece. In a double-byte code page
// the lines hold a double-byte character.
std::string PiecesText(std::vector<int>* pAbLines)
{
    const bool bDoubleByte = _ismbblead(0x82) != 0;
    const std::string filler = bDoubleByte ? "fill \x82\xA0 lin" : "filler line";
    const std::string ab = bDoubleByte ? "ab \x82\xA0 fil b" : "ab filler b";
    std::vector<std::string> lines((size_t)(3 * kPerPiece), filler);
    *pAbLines = {5000};
    for (int boundary : {kPerPiece, 2 * kPerPiece})
        for (int line = boundary - 3; line <= boundary + 2; ++line)
            pAbLines->push_back(line);
    for (int line : *pAbLines)
        lines[(size_t)line] = ab;
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text + "ab last";
}

} // namespace

TEST_F(MarkAllTest, MarksTheLinesOneFindALineMarksAroundTheCutsOfPieces)
{
    std::vector<int> abLines;
    SetText(PiecesText(&abLines));
    EditWnd& window = Open(400, 200);
    GiveFocus(window);
    const int lastLine = model.GetLastLine();
    abLines.push_back(lastLine);
    std::vector<int> marked = ExpectMarksAsOneFindALine(window, "^ab", TRUE, TRUE, KRXEditLineCol(0, 0));
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, abLines);

    const char* const patterns[] = {"\\bAB\\b", "b\\r\\nab", "^\\s*ab", "b$|^ab l", "b\\r\\n[^\\n]*\\n[^\\n]*\\nab"};
    const KRXEditLineCol carets[] = {{0, 0}, {kPerPiece - 1, 3}, {2 * kPerPiece + 40, 0}, {lastLine, 5}};
    for (const char* pattern : patterns) {
        for (const KRXEditLineCol& caret : carets)
            ExpectMarksAsOneFindALine(window, pattern, pattern[1] != 'b', TRUE, caret);
    }
    // A match that runs from the line two before the end of the first
    // piece over the next two is found from its line, whose Find goes a
    // piece past it.
    marked = ExpectMarksAsOneFindALine(window, "b\\r\\n[^\\n]*\\nab", TRUE, TRUE, KRXEditLineCol(0, 0));
    EXPECT_NE(std::find(marked.begin(), marked.end(), kPerPiece - 2), marked.end());
}

TEST_F(MarkAllTest, ARoundThatNeverFindsItsFirstLineAgainEndsAtALineFoundBefore)
{
    std::vector<int> abLines;
    SetText(PiecesText(&abLines));
    EditWnd& window = Open(400, 200);
    GiveFocus(window);
    // An "ab" with no line of them below it in what its search is given:
    // each search from a line start is given the text to a piece past it,
    // so each of the lines before the cut a piece below the search's start
    // matches. From inside the line before the end of the first piece the
    // first match is the line two before the end of the second; no search
    // from a line start finds that line again, and one of those found
    // after it is found again.
    const char* const pattern = "ab(?![\\s\\S]*\\nab [^l])";
    const std::vector<int> found =
        ExpectMarksAsOneFindALine(window, pattern, TRUE, TRUE, KRXEditLineCol(kPerPiece - 1, 3));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), 2 * kPerPiece - 2);
    // The round went on past its start and found a line of it again.
    int line = -1, column = -1;
    ASSERT_GT(model.Find(found.back() < model.GetLastLine() ? found.back() + 1 : 0, 0, &line, &column, pattern,
                         TRUE, TRUE, TRUE, FALSE, TRUE, kPerPiece - 1, 3),
              0);
    EXPECT_NE(line, found.front());
    EXPECT_NE(std::find(found.begin(), found.end(), line), found.end());
}

TEST_F(MarkAllTest, GoesRoundToMatchesBeforeTheCaretAndStartsAtTheSelection)
{
    std::string text;
    for (int line = 0; line < 600; ++line)
        text += line % 3 == 0 ? "\ttotal += x;\n" : line % 3 == 1 ? "int total;\n" : "}\n";
    text += "end";
    SetText(text);
    EditWnd& window = Open(400, 200);
    GiveFocus(window);
    const int lastLine = model.GetLastLine();
    // Only matches before the caret: found by going round from the top.
    EXPECT_EQ(ExpectMarksAsOneFindALine(window, "^\\t*tot[a]l", TRUE, TRUE, KRXEditLineCol(lastLine, 1)).size(),
              200u);
    // Inside a line, after the match on it: that line is marked at the end
    // of the round.
    EXPECT_EQ(ExpectMarksAsOneFindALine(window, "tot[a]l", TRUE, TRUE, KRXEditLineCol(300, 5)).size(), 400u);
    // Upward too, a regular expression is searched downward.
    EXPECT_EQ(ExpectMarksAsOneFindALine(window, "tot[a]l", TRUE, FALSE, KRXEditLineCol(300, 5)).size(), 400u);
    // From a selection, its start whichever way it was made.
    const KRXEditLineColPair selection(301, 4, 300, 5);
    ExpectMarksAsOneFindALine(window, "t[a-z]+", TRUE, TRUE, KRXEditLineCol(301, 4), &selection);
    // "^" also matches after the CR of a line break, where "\s*" goes on to
    // the next line: the lines that begin with the word are marked, and the
    // lines before them.
    EXPECT_EQ(ExpectMarksAsOneFindALine(window, "^\\s*total", TRUE, TRUE, KRXEditLineCol(0, 0)).size(), 399u);
    // Empty matches are passed over: "x" on every third line, "$" alone
    // nowhere.
    EXPECT_EQ(ExpectMarksAsOneFindALine(window, "x*", TRUE, TRUE, KRXEditLineCol(5, 0)).size(), 200u);
    EXPECT_TRUE(ExpectMarksAsOneFindALine(window, "$", TRUE, TRUE, KRXEditLineCol(5, 0)).empty());
}

TEST_F(MarkAllTest, NothingFoundIsReportedAndMarksNothing)
{
    SetText("alpha\nbeta\n");
    EditWnd& window = Open(400, 200);
    GiveFocus(window);
    state->m_strFind = "gam+a";
    MessageBoxScript boxes({IDOK});
    EXPECT_FALSE(window.GetController()->MarkAll(state));
    ASSERT_EQ(1u, boxes.Shown().size());
    EXPECT_EQ("Cannot find the string 'gam+a'.", boxes.Shown()[0].text);
    EXPECT_EQ(0, model.CountLinesWithBit(kBookmarkBit));
}

TEST_F(MarkAllTest, APatternTheEngineRefusesRaisesItsErrorAndMarksNothing)
{
    SetText("alpha\nbeta (\n");
    EditWnd& window = Open(400, 200);
    GiveFocus(window);
    state->m_strFind = "a(";
    // From a line start and from inside a line, as Find raises it.
    for (const KRXEditLineCol& caret : {KRXEditLineCol(0, 0), KRXEditLineCol(1, 2)}) {
        window.GetController()->SetCaretPosition(caret.line, caret.column, FALSE);
        bool raised = false;
        try {
            window.GetController()->MarkAll(state);
        } catch (COleDispatchException* e) {
            raised = true;
            e->Delete();
        }
        EXPECT_TRUE(raised);
        EXPECT_EQ(0, model.CountLinesWithBit(kBookmarkBit));
    }
}
