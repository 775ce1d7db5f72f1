// The regular-expression engine running out of memory in the middle of a
// search, at each allocation the search makes in turn: the search finds its
// match or raises the memory exception, and the engine goes on as if it had
// not been tried. A search from inside a line hands a second object another
// form of the pattern; a search for every match switches Global on and off
// again. The pattern as it was stays what the engine answers and searches
// with, and should switching Global off fail as the exception passes, the
// next search must still run with it off, also from inside a line: with
// Global on, a pattern that can match the empty string would never return.
#include "KRXEditRegExp.h"
#include "regexp_guard.h"

#include <allocation_failure.h>

#include <string>
#include <vector>

using regexp_test::WithTimeout;

namespace {

const std::string kText = "xx ab\nab ab";

// The first match from byte nFrom, as "start+length", or "none".
std::string FirstFrom(KRXEditRegExp& re, int nFrom)
{
    int start = 0, length = 0;
    if (!re.FindFrom(kText.data(), (int)kText.size(), nFrom, TRUE, &start, &length))
        return "none";
    return std::to_string(start) + "+" + std::to_string(length);
}

} // namespace

TEST(RegExpOutOfMemory, ASearchFromInsideALineLeavesThePatternAsItWas)
{
    WithTimeout([] {
        KRXEditRegExp re;
        ASSERT_TRUE(re.Create());
        std::string found;
        // The second object holds the form of another pattern, which the
        // search replaces.
        auto prepare = [&] {
            re.SetPattern("a\\b");
            FirstFrom(re, 4);
            re.SetPattern("\\bab");
            found.clear();
        };
        const int runs = alloc_test::ForEachFailingAllocation(
            500, prepare, [&] { found = FirstFrom(re, 4); },
            [&](int n, const alloc_test::Outcome& outcome) {
                SCOPED_TRACE(testing::Message() << "allocation " << n);
                if (!outcome.threw)
                    EXPECT_EQ(found, "6+2");
                EXPECT_STREQ(re.GetPattern(), "\\bab");
                // From a line start, with the pattern as it is.
                EXPECT_EQ(FirstFrom(re, 0), "3+2");
                EXPECT_EQ(FirstFrom(re, 6), "6+2");
                EXPECT_EQ(FirstFrom(re, 4), "6+2");
            });
        EXPECT_GT(runs, 2) << "the search allocates";
    });
}

TEST(RegExpOutOfMemory, ASearchForEveryMatchLeavesGlobalOff)
{
    WithTimeout([] {
        KRXEditRegExp re;
        ASSERT_TRUE(re.Create());
        std::vector<KRXEditRegExpMatch> matches;
        const int runs = alloc_test::ForEachFailingAllocation(
            500,
            [&] {
                re.SetPattern("ab");
                matches.clear();
            },
            [&] { re.FindAll(kText.data(), (int)kText.size(), 0, FALSE, &matches); },
            [&](int n, const alloc_test::Outcome& outcome) {
                SCOPED_TRACE(testing::Message() << "allocation " << n);
                if (!outcome.threw)
                    EXPECT_EQ(matches.size(), 3u);
                // One match at a time, also of a pattern that matches the
                // empty string, from inside a line and from a line start.
                re.SetPattern("b*");
                EXPECT_EQ(FirstFrom(re, 1), "4+1");
                EXPECT_EQ(FirstFrom(re, 0), "4+1");
            });
        EXPECT_GT(runs, 3) << "the search allocates";
    });
}
