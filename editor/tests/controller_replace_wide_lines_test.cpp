// Replacing text next to lines of the longest width. Where the deletion
// alone would join two lines into one too wide, the new text decides where
// lines break: replacing the LF before such a line by CR LF changes that
// line ending and nothing else (no blank line, and Replace All ends), and
// one undo gives the text back. Replace refuses only a replacement that
// leaves a line too wide, measuring each line it leaves.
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

class ReplaceWideLinesTest : public InputTest
{
protected:
    static void SetUpTestSuite()
    {
        InputTest::SetUpTestSuite();
        ASSERT_TRUE(AfxOleInit());
    }

    // Plain text, matching case, downward through the whole text.
    static _KRX_FIND_REPLACE_STATE* FindReplace(const char* pszFind, const char* pszReplacement)
    {
        return edit_test::SetReplaceState(pszFind, pszReplacement, TRUE, FALSE);
    }

    void Run(EditWnd& window, const Case& c)
    {
        KRXEditController* controller = Controller(window);
        _KRX_FIND_REPLACE_STATE* state = FindReplace(c.find ? c.find : "", c.replacement);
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

TEST_F(ReplaceWideLinesTest, TheNewTextDecidesWhereLinesBreak)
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

struct Refusal
{
    std::string text;
    const char* find;
    const char* replacement;
    bool refused;
    std::string expected;
};

const Refusal kRefusals[] = {
    // The line break in the replacement splits the line.
    {"a;x" + std::string(2045, 'p'), "x", "\r\nx", false, "a;\r\nx" + std::string(2045, 'p')},
    // The CR goes before the line's own LF; the next line stays as it is.
    {std::string(2047, 'p') + "\n" + kWide, "\n", "\r\n", false, std::string(2047, 'p') + "\r\n" + kWide},
    // The new text would run past the longest width.
    {kWide, "pp", "ppp", true, kWide},
    {"ab\n" + kWide, "b\n", "b\r\nx", true, "ab\n" + kWide},
};

TEST_F(ReplaceWideLinesTest, ReplaceRefusesOnlyALineLeftTooWide)
{
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(testing::Message() << "case " << &r - kRefusals);
        SetBytes(r.text);
        EditWnd& window = OpenFocused();
        krx::test::MessageBoxScript boxes(r.refused ? std::vector<int>{IDOK} : std::vector<int>{});
        EXPECT_EQ(!r.refused, (bool)Controller(window)->Replace(FindReplace(r.find, r.replacement)));
        EXPECT_EQ(r.expected, Text());
        if (r.refused) {
            ASSERT_EQ(1u, boxes.Shown().size());
            EXPECT_NE(std::string::npos, boxes.Shown()[0].text.find("2048")) << boxes.Shown()[0].text;
        }
        windows.clear();
    }
}

} // namespace
} // namespace edit_test
