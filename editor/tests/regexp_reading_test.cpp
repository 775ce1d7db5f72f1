// How the engine reads the matches of the system's object: through the
// object's typed interfaces where it answers them, through IDispatch where
// it does not, with the same results either way; a collection's Item asked
// at its documented identifier and, where the object answers it only as its
// default member, at that one from the second call on; a match's groups
// read only when they are wanted. Every body runs under a time limit.
#include "KRXEditRegExp.h"
#include "regexp_dispatch_only.h"
#include "regexp_guard.h"

#include <afxdisp.h>

#include <string>
#include <vector>

using regexp_test::DispatchLog;
using regexp_test::MakeDispatchOnly;
using regexp_test::ObjectKind;
using regexp_test::WithTimeout;

namespace {

const DISPID kItem = 10001;
const DISPID kExecute = 10004;
const DISPID kSubMatches = 10003;

// An engine over the system's objects, or over them behind stand-ins that
// write to pLog.
void Make(KRXEditRegExp& re, const char* pattern, DispatchLog* pLog)
{
    if (pLog) {
        IDispatch* pObject = MakeDispatchOnly(pLog);
        IDispatch* pContextObject = MakeDispatchOnly(pLog);
        ASSERT_NE(pObject, nullptr);
        ASSERT_NE(pContextObject, nullptr);
        ASSERT_TRUE(re.Create(pObject, pContextObject));
    } else {
        ASSERT_TRUE(re.Create());
    }
    re.SetPattern(pattern);
}

// Every match from byte 0, as "start+length[group|group...]".
std::string AllMatches(KRXEditRegExp& re, const std::string& text, BOOL bGroups)
{
    std::vector<KRXEditRegExpMatch> matches;
    re.FindAll(text.data(), (int)text.size(), 0, bGroups, &matches);
    std::string out;
    for (const KRXEditRegExpMatch& m : matches) {
        out += std::to_string(m.start) + "+" + std::to_string(m.length) + "[";
        for (const CString& g : m.groups)
            out += std::string(g) + "|";
        out += "] ";
    }
    return out;
}

// What the engine makes of a text by every road: all matches with their
// groups, a search from each byte, a replacement expanded at each match and
// a replacement of every match.
std::string EverythingOf(KRXEditRegExp& re, const std::string& text, const char* replacement)
{
    std::string out = AllMatches(re, text, TRUE);
    for (int from = 0; from <= (int)text.size(); ++from) {
        int start = -1, length = -1;
        if (re.FindFrom(text.data(), (int)text.size(), from, TRUE, &start, &length)) {
            CString expanded;
            const BOOL bExpanded = re.ExpandMatchAt(text.data(), (int)text.size(), start, replacement, &expanded);
            out += "\n" + std::to_string(from) + ": " + std::to_string(start) + "+" + std::to_string(length) +
                   (bExpanded ? " -> " + std::string(expanded) : std::string(" (not expanded)"));
        }
    }
    CString replaced(text.c_str());
    re.Replace(replaced, replacement, TRUE);
    return out + "\nall: " + std::string(replaced);
}

} // namespace

TEST(RegExpReading, ThroughIDispatchAloneTheResultsAreTheSame)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        const char* replacement;
    };
    const Case cases[] = {
        {"(a+)(b)?", "xaab ab\r\naaa b", "<$2$1>"},
        {"^(\\w+) (\\w+)$", "one two\r\nthree four\r\n five", "$2 $1"},
        {"\\b(x)|(y)\\b", "xy yx\nx y", "[$1,$2,$&]"},
        {",", "a,b,,c\r\n,", ";"},
        {"x*", "axxb\r\nx", "-"},
    };
    WithTimeout([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.pattern);
            KRXEditRegExp typed;
            Make(typed, c.pattern, NULL);
            DispatchLog log;
            KRXEditRegExp dispatchOnly;
            Make(dispatchOnly, c.pattern, &log);
            EXPECT_EQ(EverythingOf(typed, c.text, c.replacement), EverythingOf(dispatchOnly, c.text, c.replacement));
            EXPECT_GT(log.CallsOn(ObjectKind::Match), 0);
        }
    });
}

// Two searches for every match, of five each: an object that answers Item
// only as its default member is asked at the documented identifier once.
TEST(RegExpReading, ItemIsAskedWhereTheObjectAnswersIt)
{
    struct Case
    {
        bool itemAt10001;
        int callsAt10001;
        int callsAt0;
    };
    const Case cases[] = {{false, 1, 10}, {true, 10, 0}};
    WithTimeout([&] {
        for (const Case& c : cases) {
            DispatchLog log;
            log.itemAt10001 = c.itemAt10001;
            KRXEditRegExp re;
            Make(re, "a", &log);
            for (int search = 0; search < 2; ++search)
                EXPECT_EQ(AllMatches(re, "a a a\r\naa", FALSE), "0+1[] 2+1[] 4+1[] 7+1[] 8+1[] ");
            EXPECT_EQ(log.Calls(ObjectKind::Collection, kItem), c.callsAt10001) << c.itemAt10001;
            EXPECT_EQ(log.Calls(ObjectKind::Collection, DISPID_VALUE), c.callsAt0) << c.itemAt10001;
        }
    });
}

TEST(RegExpReading, TheTypedInterfacesAreReadWhereTheObjectAnswersThem)
{
    WithTimeout([] {
        DispatchLog log;
        log.typed = true;
        KRXEditRegExp re;
        Make(re, "(a)(b)?", &log);
        EXPECT_EQ(AllMatches(re, "ab a\r\nab", TRUE), "0+2[a|b|] 3+1[a||] 6+2[a|b|] ");
        int start = 0, length = 0;
        ASSERT_TRUE(re.FindFrom("xab", 3, 0, TRUE, &start, &length));
        EXPECT_EQ(start, 1);
        EXPECT_EQ(length, 2);
        // Execute too goes through the object's typed interface; the
        // options are set through IDispatch.
        EXPECT_EQ(log.Calls(ObjectKind::Engine, kExecute), 0);
        EXPECT_GT(log.CallsOn(ObjectKind::Engine), 0);
        EXPECT_EQ(log.CallsOn(ObjectKind::Collection), 0);
        EXPECT_EQ(log.CallsOn(ObjectKind::Match), 0);
        EXPECT_EQ(log.CallsOn(ObjectKind::SubMatches), 0);
    });
}

TEST(RegExpReading, GroupsAreReadOnlyWhenWanted)
{
    WithTimeout([] {
        DispatchLog log;
        KRXEditRegExp re;
        Make(re, "(a)(b)?", &log);
        const std::string text = "ab a\r\nab";
        AllMatches(re, text, FALSE);
        CString out;
        ASSERT_TRUE(re.ExpandMatchAt(text.data(), (int)text.size(), 3, "x$&x", &out));
        EXPECT_STREQ(out, "xax");
        EXPECT_EQ(log.Calls(ObjectKind::Match, kSubMatches), 0);
        AllMatches(re, text, TRUE);
        EXPECT_EQ(log.Calls(ObjectKind::Match, kSubMatches), 3);
        ASSERT_TRUE(re.ExpandMatchAt(text.data(), (int)text.size(), 3, "x$1x", &out));
        EXPECT_STREQ(out, "xax");
        EXPECT_EQ(log.Calls(ObjectKind::Match, kSubMatches), 4);
    });
}

// Execute goes through the typed interface; where that refuses the call it
// is made through IDispatch, which raises what it raises. Memory running
// out there is the memory exception, which the user is told of as such,
// and nothing is asked again.
TEST(RegExpReading, ATypedExecuteThatFailsIsMadeThroughIDispatchUnlessMemoryRanOut)
{
    struct Case
    {
        HRESULT typedFails;
        HRESULT dispatchFails;
        const char* outcome;
        int dispatchExecutes;
    };
    const Case cases[] = {
        {E_NOTIMPL, S_OK, "1+2", 1},
        {E_FAIL, E_FAIL, "dispatch exception", 1},
        {E_OUTOFMEMORY, E_OUTOFMEMORY, "memory exception", 0},
    };
    WithTimeout([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << c.typedFails);
            DispatchLog log;
            log.typed = true;
            log.typedExecuteFails = c.typedFails;
            log.dispatchExecuteFails = c.dispatchFails;
            KRXEditRegExp re;
            Make(re, "ab", &log);
            std::string outcome;
            int start = 0, length = 0;
            try {
                if (re.FindFrom("xab", 3, 0, TRUE, &start, &length))
                    outcome = std::to_string(start) + "+" + std::to_string(length);
            } catch (CMemoryException* e) {
                outcome = "memory exception";
                e->Delete();
            } catch (COleDispatchException* e) {
                outcome = "dispatch exception";
                e->Delete();
            }
            EXPECT_EQ(outcome, c.outcome);
            EXPECT_EQ(log.Calls(ObjectKind::Engine, kExecute), c.dispatchExecutes);
        }
    });
}
