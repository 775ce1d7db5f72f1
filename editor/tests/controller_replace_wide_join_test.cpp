// Replacing a selection whose deletion alone would join two lines into one
// too wide: the new text decides where lines break. Replacing the LF before
// a line of the longest width by CR LF changes that line ending and nothing
// else (no blank line, and Replace All ends), and one undo gives the text
// back.
#include "controller_input.h"

#include <KRXEditFindReplaceState.h>
#include <afxole.h>
#include <classlib_testkit.h>

namespace edit_test {
namespace {

enum class Path { Replace, ReplaceAll, Typing, Pasting };

const char* NameOf(Path path)
{
    switch (path) {
    case Path::Replace: return "Replace";
    case Path::ReplaceAll: return "Replace All";
    case Path::Typing: return "typing";
    case Path::Pasting: return "pasting";
    }
    return "";
}

struct Case
{
    Path path;
    std::string text;
    // The selection (typing and pasting) or the find text's match.
    KRXEditLineColPair selection;
    const char* find;
    const char* replacement;
    std::string expected;
};

const std::string kWide(2048, 'p');

const Case kCases[] = {
    {Path::Replace, "ab\n" + kWide, {0, 2, 1, 0}, "\n", "\r\n", "ab\r\n" + kWide},
    {Path::ReplaceAll, "ab\ncd\n" + kWide, {0, 0, 0, 0}, "\n", "\r\n", "ab\r\ncd\r\n" + kWide},
    {Path::Pasting, "ab\n" + kWide, {0, 2, 1, 0}, nullptr, "\r\n", "ab\r\n" + kWide},
    {Path::Pasting, "ab\r\n" + kWide, {0, 1, 1, 0}, nullptr, "X\r\n", "aX\r\n" + kWide},
    // A replacement that does join the lines breaks the line once, after
    // the new text.
    {Path::Typing, "ab\n" + kWide, {0, 2, 1, 0}, nullptr, "x", "abx\r\n" + kWide},
    {Path::Pasting, "ab\n" + kWide, {0, 1, 1, 0}, nullptr, "yz", "ayz\r\n" + kWide},
};

class ReplaceWideJoinTest : public InputTest
{
protected:
    static void SetUpTestSuite()
    {
        InputTest::SetUpTestSuite();
        ASSERT_TRUE(AfxOleInit());
    }

    void Run(EditWnd& window, const Case& c)
    {
        KRXEditController* controller = Controller(window);
        _KRX_FIND_REPLACE_STATE* state = KRXEditGetFindReplaceState();
        state->m_bMatchCase = TRUE;
        state->m_bWholeWord = FALSE;
        state->m_bInSelection = FALSE;
        state->m_bDown = TRUE;
        state->m_bRegExp = FALSE;
        state->m_bFindOnly = FALSE;
        if (c.find) {
            state->m_strFind = c.find;
            state->m_strReplace = c.replacement;
        }
        controller->SelectRange(c.selection, 1);
        switch (c.path) {
        case Path::Replace:
            EXPECT_TRUE(controller->Replace(state));
            break;
        case Path::ReplaceAll: {
            krx::test::MessageBoxScript boxes({IDOK});
            EXPECT_TRUE(controller->ReplaceAll(state));
            break;
        }
        case Path::Typing:
            Type(window, c.replacement);
            break;
        case Path::Pasting:
            PutOnClipboard(c.replacement, false);
            PressKey(window, 'V', {VK_CONTROL});
            break;
        }
    }
};

TEST_F(ReplaceWideJoinTest, TheNewTextDecidesWhereLinesBreak)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << NameOf(c.path) << ", case " << &c - kCases);
        SetBytes(c.text);
        EditWnd& window = OpenFocused();
        Run(window, c);
        EXPECT_EQ(c.expected, Text());
        ASSERT_TRUE(Undo(window));
        EXPECT_EQ(c.text, Text()) << "one undo gives the text back";
        windows.clear();
    }
}

} // namespace
} // namespace edit_test
