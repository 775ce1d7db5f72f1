// Regular expressions through the controller on real editor windows, each
// against the system's object driven directly by the rule a search follows
// (regexp_reference.h): Find, Find Next, Mark All and Replace All of
// patterns whose first match is empty, where the match after it runs,
// looks ahead or starts far past it, over lines of every length. The
// object running out of memory is told to the user as such. A group the
// object hands back with a NUL byte in it goes into the text as a space.
#include "edit_window.h"
#include "regexp_dispatch_only.h"
#include "regexp_reference.h"

#include <KRXEditFindReplaceState.h>
#include <KRXEditRegExpDispatch.h>
#include <classlib_testkit.h>
#include <editor_resource.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using edit_test::EditWnd;
using krx::test::MessageBoxScript;
using regexp_test::Reference;
using regexp_test::ReferenceMatch;
using regexp_test::ReferenceText;

const UINT kBookmarkBit = 17;

std::string Lines(int count, int length, char c)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += std::string((size_t)length, c) + "\n";
    return lines;
}

struct Row
{
    const char* name;
    const char* pattern;
    std::string text;
};

std::vector<Row> Rows()
{
    return {
        {"an empty match at the end of a short stretch after an empty line, before a match running to the end",
         "^$|ab[\\s\\S]+", "\n" + Lines(6, 49, 'q') + "ab" + std::string(20, 'c') + "\n" + std::string(400, 'd')},
        {"a look-ahead that sees the last line", "^$|a(?![\\s\\S]*z)",
         "\n" + Lines(20, 49, 'q') + "xa\n" + Lines(100, 49, 'q') + "z"},
        {"a run of empty lines after a long line", "^\\s*$", "x\n\n" + std::string(252, 'y') + std::string(10, '\n')},
        {"a match running from inside the first lines to the end", "aa[\\s\\S]+|a(a)|^(\\B)|1\\.[_\\-]",
         "- x\n" + std::string(50, 'q') + "aa" + Lines(3, 80, 'b') + std::string(300, 'c')},
        {"a look-ahead far past the match, after empty matches at line starts", "^|a(?=[\\s\\S]{400})",
         "\nqa\n" + Lines(10, 99, 'q')},
    };
}

class RegExpControllerTest : public edit_test::FindReplaceWindowTest
{
protected:
    void SetUp() override
    {
        FindReplaceWindowTest::SetUp();
        state = edit_test::SetReplaceState("", "<$&>", TRUE, TRUE);
    }

    EditWnd& OpenWith(const std::string& text)
    {
        SetBytes(text);
        EditWnd& window = Open(400, 200);
        GiveFocus(window);
        window.GetController()->SetCaretPosition(0, 0, FALSE);
        return window;
    }

    int Offset(const KRXEditLineCol& p) { return model.PositionToOffset(p.line, p.column); }

    // Find, Find Next, Mark All and Replace All from the top of the row's
    // text, in a window of their own, against the engine.
    void ExpectAsTheEngine(const Row& row);

    _KRX_FIND_REPLACE_STATE* state = nullptr;
};

// The text with every match put in angle brackets.
std::string Bracketed(const std::string& text, const std::vector<ReferenceMatch>& matches)
{
    std::string out = text;
    for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
        out.insert((size_t)(m->start + m->length), ">");
        out.insert((size_t)m->start, "<");
    }
    return out;
}

} // namespace

void RegExpControllerTest::ExpectAsTheEngine(const Row& row)
{
    ReferenceText text(row.text);
    Reference reference(row.pattern, FALSE);
    EditWnd& window = OpenWith(row.text);
    KRXEditController* controller = window.GetController();
    state->m_strFind = row.pattern;

    // Find from the top.
    const ReferenceMatch first = reference.FindRound(text, 0, 0);
    int line = -1, column = -1;
    const int length = model.Find(0, 0, &line, &column, row.pattern, TRUE, TRUE, TRUE, FALSE, TRUE, -1, -1);
    EXPECT_EQ(length, first.length);
    if (first.start >= 0) {
        EXPECT_EQ(model.PositionToOffset(line, column), first.start);
    }

    // Find Next in the window.
    state->m_bFindOnly = TRUE;
    if (first.start < 0) {
        MessageBoxScript boxes({IDOK});
        EXPECT_FALSE(controller->FindNext(state));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, std::string("Cannot find the string '") + row.pattern + "'.");
    } else {
        EXPECT_TRUE(controller->FindNext(state));
        KRXEditLineColPair selected(-1, -1, -1, -1);
        ASSERT_TRUE(controller->GetSelectionRange(&selected, FALSE));
        EXPECT_EQ(Offset(selected.start), first.start);
        EXPECT_EQ(Offset(selected.end), first.start + first.length);
    }

    // Mark All from the top.
    controller->ClearSelection(FALSE);
    controller->SetCaretPosition(0, 0, FALSE);
    model.ClearBitAllLines(kBookmarkBit);
    std::vector<int> marked = reference.MarkAll(text, 0);
    std::sort(marked.begin(), marked.end());
    {
        // Nothing found is told.
        std::unique_ptr<MessageBoxScript> boxes(marked.empty() ? new MessageBoxScript({IDOK}) : nullptr);
        EXPECT_EQ(controller->MarkAll(state), !marked.empty());
    }
    std::vector<int> lines;
    for (int l = 0; l <= model.GetLastLine(); ++l)
        if (model.TestLineBit(l, kBookmarkBit))
            lines.push_back(l);
    EXPECT_EQ(lines, marked);

    // Replace All from the top: every match in angle brackets.
    controller->SetCaretPosition(0, 0, FALSE);
    state->m_bFindOnly = FALSE;
    const std::vector<ReferenceMatch> matches = reference.ReplaceAll(text);
    {
        MessageBoxScript boxes({IDOK});
        EXPECT_EQ(controller->ReplaceAll(state), !matches.empty());
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text,
                  matches.empty() ? std::string("Finished searching for '") + row.pattern + "'."
                                  : "The document has been searched and " + std::to_string(matches.size()) +
                                        " replacements were made.");
    }
    EXPECT_TRUE(Text() == Bracketed(row.text, matches)) << "the text after Replace All";
    TakeFocus(window);
    windows.pop_back();
}

TEST_F(RegExpControllerTest, FindFindNextMarkAllAndReplaceAllFindWhatTheEngineFinds)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        ExpectAsTheEngine(row);
    }
}

// Memory running out in the object's search is told to the user as
// running out of memory, whichever way the search goes to the object.
TEST_F(RegExpControllerTest, TheObjectRunningOutOfMemoryIsToldAsSuch)
{
    regexp_test::DispatchLog log;
    log.typed = true;
    log.typedExecuteFails = E_OUTOFMEMORY;
    log.dispatchExecuteFails = E_OUTOFMEMORY;
    regexp_test::DispatchOnlyFactory factory(&log);
    ASSERT_TRUE(factory.IsRegistered());
    EditWnd& window = OpenWith("alpha\nbeta ab\n");
    state->m_strFind = "a[b]";
    state->m_bFindOnly = TRUE;
    MessageBoxScript boxes({IDOK});
    Command(window, ID_KRXEDIT_FIND_NEXT);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "There is not enough memory to complete the operation.");
    EXPECT_EQ(Text(), "alpha\nbeta ab\n");
}

// Some systems' objects hand back a NUL byte for a group taken inside a
// look-ahead: Replace All and Replace put a space in its place, as opening
// a file does with a NUL byte.
TEST_F(RegExpControllerTest, ANulInAGroupGoesIntoTheTextAsASpace)
{
    const char* const pattern = "ba(?=.*\\B(a))";
    // The group as the object takes it, the text at its NULs as the model
    // holds it.
    RegExpDispatch engine;
    ASSERT_TRUE(engine.CreateDispatch("VBScript.RegExp"));
    engine.SetPattern(pattern);
    BSTR baa = SysAllocString(L"baa");
    RegExpMatchCollectionDispatch matches;
    matches.AttachDispatch(engine.Execute(baa));
    SysFreeString(baa);
    DISPID itemId = RegExpMatchCollectionDispatch::ItemId;
    RegExpMatchDispatch match;
    match.AttachDispatch(matches.GetItem(0, &itemId));
    RegExpSubMatchesDispatch subMatches;
    subMatches.AttachDispatch(match.GetSubMatches());
    const CString group = subMatches.GetItem(0);
    std::string expected(group.GetString(), (size_t)group.GetLength());
    std::replace(expected.begin(), expected.end(), '\0', ' ');
    expected = "<" + expected + ">a\nbaa";

    state->m_strFind = pattern;
    state->m_strReplace = "<$1>";
    EditWnd& window = OpenWith("baa\nbaa");
    ASSERT_TRUE(window.GetController()->Replace(state));
    EXPECT_EQ(Text(), expected);
    EXPECT_EQ(Text().find('\0'), std::string::npos);
    EditWnd& second = OpenWith("baa\nbaa");
    {
        MessageBoxScript boxes({IDOK});
        ASSERT_TRUE(second.GetController()->ReplaceAll(state));
    }
    const size_t bar = expected.find('\n');
    EXPECT_EQ(Text(), expected.substr(0, bar + 1) + expected.substr(0, bar));
}
