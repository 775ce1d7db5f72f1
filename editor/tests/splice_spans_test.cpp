// The comment spans after Replace All, its undo and its redo: where no
// replacement can open, close or escape a tag they move with the text,
// otherwise they are found again; either way the spans known, and the
// colours of every line, are those a model that finds its spans from
// scratch has. Spans are known only down to where lines were coloured: those
// stay right, and the others are found when their lines are coloured. The
// tests run in a code page with double-byte characters too.
#include "textmodel_fixture.h"

#include <KRXEditLangConfigManager.h>
#include <KRXEditMbcs.h>
#include <KRXEditSpliceCommand.h>
#include <KRXEditSpliceMap.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace textmodel_test;

namespace {

using Runs = std::vector<std::pair<int, int>>;

// A span as a test sees it: where it begins and ends, its colour group,
// its end text and whether that end text was found.
using Span = std::tuple<int, int, int, int, int, std::string, bool>;

// A model with blocks of a few bytes that tells its comment spans and how
// far down they are known.
class SpanListModel : public SmallPartsModel
{
public:
    std::vector<Span> Spans()
    {
        std::vector<Span> spans;
        for (INT_PTR i = 0; i < m_commentSpans.GetSize(); ++i) {
            const KRXEditMLComment span = m_commentSpans.Get(i);
            const KRXEditSpanTag& tag = m_commentSpans.GetTag(i);
            const CString& endText = m_spanEndTexts[tag.endText];
            spans.emplace_back(span.start.line, span.start.column, span.end.line, span.end.column, tag.group,
                               std::string((const char*)endText, (size_t)endText.GetLength()),
                               m_commentSpans.IsClosed(i));
        }
        return spans;
    }
    int FirstUnsearchedLine() const { return m_nFirstStaleCommentLine; }
};

std::string Describe(const std::vector<Span>& spans)
{
    std::string out;
    for (const Span& s : spans)
        out += "(" + std::to_string(std::get<0>(s)) + "," + std::to_string(std::get<1>(s)) + ")-(" +
               std::to_string(std::get<2>(s)) + "," + std::to_string(std::get<3>(s)) + ")" +
               (std::get<6>(s) ? "" : " open") + " ";
    return out;
}

// The model holds the text as opened: nothing to undo, no line coloured.
void Load(SpanListModel& model, const char* language, const std::string& text)
{
    ASSERT_TRUE(model.InitNewWithLanguage(language));
    ASSERT_TRUE(model.InsertTextAt(0, 0, text.data(), (int)text.size()));
    model.ClearHistoryKeepModified();
}

// Colours lines 0 to nLast, as a view that shows them does.
void ColourDownTo(SpanListModel& model, int nLast)
{
    for (int line = 0; line <= nLast; ++line)
        model.GetLineColors(line);
}

// Every span of the text, as a fresh model finds them colouring it from
// the top down.
std::vector<Span> SpansFromScratch(const std::string& text, const char* language)
{
    SpanListModel fresh;
    EXPECT_TRUE(fresh.InitNewWithLanguage(language));
    EXPECT_TRUE(fresh.InsertTextAt(0, 0, text.data(), (int)text.size()));
    for (int line = 0; line < fresh.GetLineCount(); ++line)
        fresh.GetLineColors(line);
    return fresh.Spans();
}

// The spans the model knows are the first of those found from scratch, and
// they are all of those that begin on the lines it has searched.
void ExpectSpansAsFound(SpanListModel& model, const char* language)
{
    const std::vector<Span> expected = SpansFromScratch(TextOf(model), language);
    const std::vector<Span> known = model.Spans();
    ASSERT_LE(known.size(), expected.size()) << "known: " << Describe(known) << "\nfound: " << Describe(expected);
    ASSERT_TRUE(std::equal(known.begin(), known.end(), expected.begin()))
        << "known: " << Describe(known) << "\nfound: " << Describe(expected) << "\ntext: " << TextOf(model);
    const size_t searched = (size_t)std::count_if(expected.begin(), expected.end(), [&](const Span& s) {
        return std::get<0>(s) < model.FirstUnsearchedLine();
    });
    ASSERT_GE(known.size(), searched) << "known: " << Describe(known) << "\nfound: " << Describe(expected)
                                      << "\nsearched down to line " << model.FirstUnsearchedLine();
}

// Every line's colours, asked for in the order given, are those of a fresh
// model; then the spans are all those found from scratch.
void ExpectColoursAsFound(SpanListModel& model, const char* language, std::vector<int> order)
{
    const std::string text = TextOf(model);
    const std::vector<Runs> expected = ColouredFromScratch(text, language);
    ASSERT_EQ((int)expected.size(), model.GetLineCount());
    for (int line : order) {
        ASSERT_EQ(expected[(size_t)line], RunsOf(model.GetLineColors(line))) << "line " << line << "\ntext: " << text;
    }
    if ((int)order.size() == model.GetLineCount()) {
        ASSERT_EQ(SpansFromScratch(text, language), model.Spans());
    }
}

// Pieces of text: comments over lines and on one line, strings with
// escapes, line comments, multi-line strings, plain words that Replace All
// finds, some between tag bytes, padding that keeps tags away from the ends
// of lines, and line ends of every kind.
const std::vector<const char*> kPieces = {
    "/* c */", "/* a\n b */", "/*", "*/", "\"s\"", "\"a\\\"b\"", "'q'", "\"\\\\\"", "// note", "[[ m\n n ]]",
    "ab",      "ab",          "ab", "xy", "xy",    " ",          " ",   "\t",      "int",     "ab;",
    "\n",      "\n",          "\n", "\r\n", " ab ", "(ab)",       "/",   "*",       "\\",      "\"",
    "          ab", "          ", "/ab*", "\"ab\"", "'\\ab'", "*xy/", "/ab/", "*/ab", "ab/*",
    "/*abab",  "/abab*", "\nint ab = 1;\n", "\n  xy ab\n", "\nab\n", "          \n", "          \n",
};

// In a code page with double-byte characters, such characters too: some
// whose second byte is a backslash, some before a quote, and first bytes
// alone, which take the byte after them as their second.
const std::vector<const char*> kDoubleBytePieces = {
    "\x82\xA0", "ab\x82\xA0", "\x83\x5C", "\x83\x5C\"", "\x82\xA0" "ab", "\x83", "\"s\x83" "ab\\\" x\"",
};

// What Replace All looks for and puts in: most hold no tag byte; some hold
// line breaks, and some tag bytes.
const std::vector<const char*> kFinds = {"ab", "ab", "xy", "b", " ", "ab ", "\n", "ab\n", "int", "/", "*", "\""};
const std::vector<const char*> kPutIns = {"", "Q", "zz", "ab", "a b", "xyxy", "\n", "x\ny", "\r\n",
                                          "k\r\n", "*", "/", "\"", "\\", "\t"};

// The tag bytes of the test languages, and line breaks.
const char kTagAndBreakBytes[] = "/*\"\\'[]\r\n";

std::vector<int> InOrder(int count)
{
    std::vector<int> order((size_t)count);
    for (int line = 0; line < count; ++line)
        order[(size_t)line] = line;
    return order;
}

// Colours some lines, as views show them: the first ones, some down to a
// line at random, or none.
void ColourSome(SpanListModel& model, std::mt19937& rng)
{
    const int count = model.GetLineCount();
    const unsigned how = rng() % 4;
    const int down = how == 0 ? count : how == 1 ? (int)(rng() % (unsigned)count) : how == 2 ? 3 : 0;
    ColourDownTo(model, down - 1);
}

void RunRandomReplaceAlls(const char* language, unsigned seed, int* pKept, int* pTagFree)
{
    std::mt19937 rng(seed);
    std::vector<const char*> pieces = kPieces;
    std::vector<const char*> putIns = kPutIns;
    const bool doubleBytes = KRXEditMbcs().HasLeadBytes() != FALSE;
    if (doubleBytes) {
        pieces.insert(pieces.end(), kDoubleBytePieces.begin(), kDoubleBytePieces.end());
        putIns.push_back("\x82\xA0");
        putIns.push_back("\x83");
    }
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(testing::Message() << language << ", seed " << seed << ", round " << round);
        std::string text;
        for (int i = 4 + (int)(rng() % 60); i > 0; --i)
            text += pieces[rng() % pieces.size()];
        SpanListModel model;
        ASSERT_NO_FATAL_FAILURE(Load(model, language, text));
        for (int step = 0; step < 8; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            ColourSome(model, rng);
            const unsigned what = rng() % 6;
            if (what == 0 && model.CanUndo()) {
                ASSERT_TRUE(model.Undo());
            } else if (what == 1 && model.CanRedo()) {
                ASSERT_TRUE(model.Redo());
            } else {
                const std::string find = kFinds[rng() % kFinds.size()];
                auto pickPutIn = [&] { return std::string(putIns[rng() % (rng() % 2 ? 6 : putIns.size())]); };
                const std::string text = TextOf(model);
                // Replace All itself, or a few of its matches, each replaced
                // by a text of its own.
                std::vector<Replacement> replacements;
                for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + find.size()))
                    replacements.push_back(Replacement{(int)at, (int)find.size(), std::string()});
                if (replacements.empty())
                    continue;
                const bool all = rng() % 2 == 0;
                if (!all) {
                    std::shuffle(replacements.begin(), replacements.end(), rng);
                    replacements.resize(1 + rng() % std::min<size_t>(3, replacements.size()));
                    std::sort(replacements.begin(), replacements.end(),
                              [](const Replacement& a, const Replacement& b) { return a.offset < b.offset; });
                }
                // Now and then a text put in where nothing is taken out, at
                // the end of the text among other places.
                if (!all && rng() % 3 == 0) {
                    const int at = rng() % 2 ? (int)text.size() : (int)(rng() % (text.size() + 1));
                    const bool inside = std::any_of(replacements.begin(), replacements.end(), [&](const Replacement& r) {
                        return r.offset <= at && at <= r.offset + r.removed;
                    });
                    if (!inside) {
                        replacements.push_back(Replacement{at, 0, std::string()});
                        std::sort(replacements.begin(), replacements.end(),
                                  [](const Replacement& a, const Replacement& b) { return a.offset < b.offset; });
                    }
                }
                const std::string same = pickPutIn();
                bool tagFree = find.find_first_of(kTagAndBreakBytes) == std::string::npos;
                for (Replacement& r : replacements) {
                    r.inserted = all ? same : pickPutIn();
                    tagFree = tagFree && r.inserted.find_first_of(kTagAndBreakBytes) == std::string::npos;
                }
                // All the spans are known, and some from the first
                // replacement on.
                KRXEditLineCol first;
                ASSERT_TRUE(model.OffsetToPosition(replacements.front().offset, &first.line, &first.column));
                const std::vector<Span> spans = model.Spans();
                const bool allKnown = model.FirstUnsearchedLine() >= model.GetLineCount() && !spans.empty() &&
                                      !(KRXEditLineCol(std::get<2>(spans.back()), std::get<3>(spans.back())) < first);
                // Replace All of double-byte text passes over the bytes
                // found within characters: they are all replaced here.
                if (all && !doubleBytes)
                    ASSERT_NO_FATAL_FAILURE(ReplaceAll(model, find.c_str(), same.c_str()));
                else
                    ASSERT_NO_FATAL_FAILURE(ReplaceAtOnce(model, replacements));
                if (tagFree && allKnown) {
                    ++*pTagFree;
                    *pKept += model.FirstUnsearchedLine() >= model.GetLineCount();
                }
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSpansAsFound(model, language));
            if (step % 3 == 2) {
                std::vector<int> order = InOrder(model.GetLineCount());
                std::shuffle(order.begin(), order.end(), rng);
                ASSERT_NO_FATAL_FAILURE(ExpectColoursAsFound(model, language, order));
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectColoursAsFound(model, language, InOrder(model.GetLineCount())));
    }
}

} // namespace

TEST(SpliceSpans, SpansAfterReplaceAllUndoAndRedoAreThoseFoundFromScratch)
{
    TestLanguage();
    OffsetLanguage();
    for (const char* language : {kLanguage, kOffsetLanguage}) {
        int kept = 0, tagFree = 0;
        for (unsigned seed : {1u, 2u, 3u, 4u})
            ASSERT_NO_FATAL_FAILURE(RunRandomReplaceAlls(language, seed, &kept, &tagFree));
        // Many replacements that hold no tag byte, over spans known, are
        // made beside bytes that are no tag bytes either, far enough from
        // the ends of their lines: the spans move.
        EXPECT_GT(tagFree, 60) << language;
        EXPECT_GE(kept, 10) << language << ": " << kept << " of " << tagFree;
    }
}

namespace {

struct EdgeCase
{
    const char* name;
    const char* language;
    // Lines at the top; plain lines and a comment far below follow, unless
    // atTheEnd.
    const char* top;
    const char* find;
    const char* putIn;
    bool keeps;
    bool atTheEnd = false;
};

std::string CaseText(const EdgeCase& c)
{
    if (c.atTheEnd) {
        std::string text;
        for (int line = 0; line < 60; ++line)
            text += line == 20 ? "/* far\n" : line == 30 ? "end */ w;\n" : "int k = 0;\n";
        return text + c.top;
    }
    std::string text = c.top;
    for (int line = 0; line < 60; ++line)
        text += line == 40 ? "/* far\n" : line == 50 ? "end */ w;\n" : "int k = 0;\n";
    return text;
}

} // namespace

TEST(SpliceSpans, ReplacementsBesideTagBytesKeepTheSpansOnlyWhereNoTagCanChange)
{
    // The text fully coloured, as after views have shown all of it; after
    // Replace All, its undo and its redo the spans known are those found
    // from scratch, and they are all still known (no line to search again)
    // exactly where the replacements keep the tags and spans are known from
    // the first replacement on.
    TestLanguage();
    OffsetLanguage();
    std::vector<EdgeCase> cases = {
        {"before a comment's first byte", kLanguage, "x = 1; ABC/* c\n d */ y;\n", "ABC", "zz", true},
        {"after a comment's last byte", kLanguage, "/* c\n d */ABC y;\n", "ABC", "", true},
        {"inside a comment, on its first line and its last", kLanguage, "/* ABC c\n ABC d */ y;\n", "ABC", "q", true},
        {"several on the line of a comment's begin", kLanguage, "ABC ABC /* ABC\n d */ ABC;\n", "ABC", "abcdef",
         true},
        {"following on directly, beside one tag byte", kLanguage, "x ABCABC/* c\n */\n", "ABC", "", true},
        {"between the bytes of a comment begin", kLanguage, "x /ABC* c\n */ y\n", "ABC", "", false},
        {"following on directly between the bytes of a comment begin", kLanguage, "x /ABCABC* c\n */\n", "ABC", "",
         false},
        {"between a slash and a star, put in again", kLanguage, "x /ABC* c\n */ y\n", "ABC", "q", false},
        {"between the quotes of a string", kLanguage, "s = \"ABC\"; /* c\n */\n", "ABC", "", false},
        {"after an escape in a string", kLanguage, "s = \"a\\ABC\"; /* c\n */\n", "ABC", "", false},
        {"before an escape in a string", kLanguage, "s = \"a ABC\\\"\"; /* c\n */\n", "ABC", "", true},
        {"putting in an escape", kLanguage, "s = \"a ABC\"; /* c\n */\n", "ABC", "\\", false},
        {"putting in a comment end", kLanguage, "/* c\n ABC\n d */\n", "ABC", "*/", false},
        {"a line break put in within a comment", kLanguage, "/* c\n ABC\n d */\n", "ABC", "x\ny", true},
        {"a line break put in on a line with a tag", kLanguage, "/* c ABC\n d */\n", "ABC", "\n", false},
        {"lines joined within a comment", kLanguage, "/* c\n ABC\n e\n d */\n", "ABC\n", "", true},
        {"a begin that would lose the byte after it", kOffsetLanguage, "q /*ABC\n d */\n", "ABC", "", false},
        {"following on directly after a begin that would lose the byte after it", kOffsetLanguage,
         "q /*ABCABC\n d */\n", "ABC", "", false},
        {"far from the end of a line with a keyword offset", kOffsetLanguage, "q /* c ABC        \n d */\n", "ABC",
         "", true},
        {"at the end of a text whose comment runs off it", kLanguage, "x /* open\n more ABC", "ABC", "zz", true, true},
        {"taken out at the end of a text whose comment runs off it", kLanguage, "x /* open\n ABC", "ABC", "", true,
         true},
        {"after a comment that closes at the end of the text", kLanguage, "x /* c\n */ABC", "ABC", "", true, true},
        {"after a string over lines at the end of the text", kLanguage, "x [[ s\n ]]ABC", "ABC", "q", true, true},
        {"with no span from the first on", kLanguage, "x \"s\" ABC", "ABC", "q", false, true},
    };
    // A first byte of a double-byte character takes the byte after it as
    // its second: a backslash after it escapes nothing.
    if (KRXEditMbcs().HasLeadBytes()) {
        cases.push_back({"after a first byte alone, before an escape", kLanguage,
                         "s = \"a\x83 ABC\\\" /* c\n d */ y\";\n", " ABC", "", false});
        cases.push_back({"putting in a first byte alone before an escape", kLanguage,
                         "s = \"a ABC\\\" /* c\n d */ y\";\n", "ABC", "\x83", false});
    }
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpanListModel model;
        const std::string text = CaseText(c);
        ASSERT_NO_FATAL_FAILURE(Load(model, c.language, text));
        ColourDownTo(model, model.GetLastLine());
        struct Step
        {
            const char* name;
            std::function<void()> make;
            bool replaced;
        };
        const std::vector<Step> steps = {
            {"Replace All", [&] { ReplaceAll(model, c.find, c.putIn); }, true},
            {"its undo", [&] { ASSERT_TRUE(model.Undo()); }, false},
            {"its redo", [&] { ASSERT_TRUE(model.Redo()); }, true},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            ASSERT_NO_FATAL_FAILURE(step.make());
            ASSERT_EQ(step.replaced, TextOf(model) != text);
            EXPECT_EQ(c.keeps, model.FirstUnsearchedLine() >= model.GetLineCount())
                << "searched down to line " << model.FirstUnsearchedLine() << " of " << model.GetLineCount();
            ASSERT_NO_FATAL_FAILURE(ExpectSpansAsFound(model, c.language));
            ASSERT_NO_FATAL_FAILURE(ExpectColoursAsFound(model, c.language, InOrder(model.GetLineCount())));
        }
    }
}

TEST(SpliceSpans, SpansKnownDownToALineMoveWithLinesJoinedAboveIt)
{
    // Lines coloured down to line 20, past a comment: Replace All joins
    // twelve lines above that comment, its undo splits them again. The
    // spans known move and stay known, as does the first line not searched,
    // whose lines are searched when first coloured.
    TestLanguage();
    std::string text = "/* top\n */\n";
    for (int line = 2; line < 14; ++line)
        text += "int ABC;\n";
    text += "int q;\nx; /* mid\n */ y;\n";
    for (int line = 17; line < 30; ++line)
        text += line == 25 ? "/* far\n" : line == 26 ? " */\n" : "int k;\n";
    SpanListModel model;
    ASSERT_NO_FATAL_FAILURE(Load(model, kLanguage, text));
    ColourDownTo(model, 20);
    ASSERT_EQ(21, model.FirstUnsearchedLine());
    struct Step
    {
        const char* name;
        std::function<void()> make;
        int firstUnsearched;
    };
    const std::vector<Step> steps = {
        {"Replace All", [&] { ReplaceAll(model, "ABC;\n", ""); }, 9},
        {"its undo", [&] { ASSERT_TRUE(model.Undo()); }, 21},
        {"its redo", [&] { ASSERT_TRUE(model.Redo()); }, 9},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_NO_FATAL_FAILURE(step.make());
        EXPECT_EQ(step.firstUnsearched, model.FirstUnsearchedLine());
        EXPECT_EQ(2u, model.Spans().size()) << Describe(model.Spans());
        ASSERT_NO_FATAL_FAILURE(ExpectSpansAsFound(model, kLanguage));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectColoursAsFound(model, kLanguage, InOrder(model.GetLineCount())));
}

TEST(SpliceSpans, ALanguageChosenBetweenReplaceAllAndItsUndoDecidesAgain)
{
    // "REM" holds no tag byte of the first language, and begins a comment
    // that runs to "END" in the second: undone under the second, Replace
    // All that put it in takes comment begins out.
    TestLanguage();
    TagsLanguage();
    const std::string text = "x = ab;\n/* c\n d */\nab y\nEND z\nint k;\n";
    SpanListModel model;
    ASSERT_NO_FATAL_FAILURE(Load(model, kLanguage, text));
    ASSERT_NO_FATAL_FAILURE(ExpectColoursAsFound(model, kLanguage, InOrder(model.GetLineCount())));
    ASSERT_NO_FATAL_FAILURE(ReplaceAll(model, "ab", "REM"));
    EXPECT_GE(model.FirstUnsearchedLine(), model.GetLineCount()) << "the spans were found again";
    ASSERT_NO_FATAL_FAILURE(ExpectSpansAsFound(model, kLanguage));
    ASSERT_TRUE(model.SetLanguage(kTagsLanguage));
    ASSERT_NO_FATAL_FAILURE(ExpectColoursAsFound(model, kTagsLanguage, InOrder(model.GetLineCount())));
    for (const char* step : {"its undo", "its redo"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(std::string(step) == "its undo" ? model.Undo() : model.Redo());
        ASSERT_NO_FATAL_FAILURE(ExpectSpansAsFound(model, kTagsLanguage));
        ASSERT_NO_FATAL_FAILURE(ExpectColoursAsFound(model, kTagsLanguage, InOrder(model.GetLineCount())));
    }
}

TEST(SpliceSpans, AKeywordOffsetSetInPlaceBetweenReplaceAllAndItsUndoOrRedoDecidesAgain)
{
    // A language of the test's own whose keyword offset is set in place,
    // telling no model. Without an offset, a begin text at the end of its
    // line begins a comment, and Replace All beside it keeps the tags; with
    // an offset of three it needs three bytes after it, which the undo, or
    // the redo, takes from it. At every step the spans known are those
    // found from scratch.
    static const char* const kInPlaceLanguage = "SpliceSpansInPlace";
    static KRXEditLangConfig* const s_config = [] {
        KRXEditLangConfig* config = NewTestLanguage(kInPlaceLanguage);
        KRXEditLangConfigSet(kInPlaceLanguage, config);
        return config;
    }();
    // "Q" after the begin text gives way to "Qc", undone with the offset;
    // or "Qc" to "Q", undone without it and redone with it.
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redone" : "undone");
        const std::string find = redo ? "Qc" : "Q";
        const std::string putIn = redo ? "Q" : "Qc";
        const std::string text = "/*a" + find + "\n*/ x;\nint k;\n";
        s_config->SetKWOffset(0);
        SpanListModel model;
        ASSERT_NO_FATAL_FAILURE(Load(model, kInPlaceLanguage, text));
        ColourDownTo(model, model.GetLastLine());
        ASSERT_NO_FATAL_FAILURE(ReplaceAll(model, find.c_str(), putIn.c_str()));
        EXPECT_GE(model.FirstUnsearchedLine(), model.GetLineCount()) << "the spans were found again";
        if (redo) {
            ASSERT_TRUE(model.Undo());
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSpansAsFound(model, kInPlaceLanguage));
        s_config->SetKWOffset(3);
        ASSERT_NO_FATAL_FAILURE(ExpectSpansAsFound(model, kInPlaceLanguage));
        ASSERT_TRUE(redo ? model.Redo() : model.Undo());
        ASSERT_NO_FATAL_FAILURE(ExpectSpansAsFound(model, kInPlaceLanguage));
        ASSERT_NO_FATAL_FAILURE(ExpectColoursAsFound(model, kInPlaceLanguage, InOrder(model.GetLineCount())));
    }
}

namespace {

// Follows positions, given as offsets of the text before a change of many
// replacements, through the change's map while the model tells of it, and
// where the bytes beside them land by offsets alone.
class FollowingObserver : public skarven::foundation::IObserver
{
public:
    struct Asked
    {
        int offset;
        bool byteAt; // the byte at the offset, or the position after the byte before it
        KRXEditLineCol before;
    };

    bool QueryGuid(const GUID& iid, void** out) override
    {
        *out = IsEqualGUID(iid, skarven::foundation::IID_IObserver) ? this : nullptr;
        return *out != nullptr;
    }
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    void OnUpdate(skarven::foundation::ISubject*, skarven::foundation::IMessage* message) override
    {
        KRXEditSpliceCommand* command = dynamic_cast<KRXEditSpliceCommand*>(message);
        if (!command || !command->GetMap())
            return;
        followed.clear();
        KRXEditSpliceMap::Follower follower(*command->GetMap());
        for (const Asked& a : asked)
            followed.push_back(a.byteAt ? follower.PlaceOfByteAt(a.before) : follower.PlaceAfterByteBefore(a.before));
    }

    std::vector<Asked> asked;
    std::vector<KRXEditLineCol> followed;
};

// Where the byte at the offset (byteAt) or the position after the byte
// before it lands: past the bytes put in where it stands when it is the
// byte's, before them when it is after the byte before; after the bytes put
// in for those it lies inside. The stretches as they lie before the change.
int LandsAt(const std::vector<Replacement>& stretches, int offset, bool byteAt)
{
    int shift = 0;
    for (const Replacement& r : stretches) {
        if (r.offset > offset || (r.offset == offset && !byteAt))
            break;
        if (offset < r.offset + r.removed)
            return r.offset + shift + (int)r.inserted.size();
        shift += (int)r.inserted.size() - r.removed;
    }
    return offset + shift;
}

} // namespace

TEST(SpliceSpans, TheFollowerPlacesPositionsByTheBytesBesideThem)
{
    // Random replacements, with line breaks and without, some following on
    // directly and some putting in where nothing is taken out; positions
    // everywhere, inside replaced bytes too, followed after Replace All and
    // its undo.
    TestLanguage();
    std::mt19937 rng(41);
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const bool lines = round % 2 == 0;
        static const char* const kBytes[] = {"a", "b", " ", "xy", "\n", "\r\n"};
        std::string text;
        while (text.size() < 200)
            text += kBytes[rng() % (lines ? 6 : 4)];
        if (!lines)
            for (size_t at = 37; at < text.size(); at += 41)
                text[at] = '\n';
        static const char* const kPutIns[] = {"", "Q", "zzz", "\n", "a\nb"};
        std::vector<Replacement> replacements;
        for (int at = (int)(rng() % 5); at < (int)text.size();) {
            const int removed = (int)(rng() % 4);
            if (at + removed > (int)text.size())
                break;
            const std::string putIn = kPutIns[rng() % (lines ? 5 : 3)];
            const bool breaks = text.substr((size_t)at, (size_t)removed).find('\n') != std::string::npos;
            if ((removed > 0 || !putIn.empty()) && (lines || !breaks))
                replacements.push_back(Replacement{at, removed, putIn});
            at += std::max(removed, 1) + (rng() % 3 == 0 ? 0 : (int)(rng() % 12));
        }
        if (replacements.empty())
            continue;
        SmallPartsModel model;
        ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
        ASSERT_TRUE(model.InsertTextAt(0, 0, text.data(), (int)text.size()));
        FollowingObserver observer;
        observer.asked.resize(40);
        // Positions of the text as it is, in text order, ends first.
        auto ask = [&] {
            const size_t size = TextOf(model).size();
            for (auto& a : observer.asked) {
                a.offset = (int)(rng() % (size + 1));
                a.byteAt = rng() % 2 == 0;
            }
            std::sort(observer.asked.begin(), observer.asked.end(), [](const auto& a, const auto& b) {
                return a.offset < b.offset || (a.offset == b.offset && !a.byteAt && b.byteAt);
            });
            for (auto& a : observer.asked)
                ASSERT_TRUE(model.OffsetToPosition(a.offset, &a.before.line, &a.before.column));
        };
        auto expectFollowed = [&](const std::vector<Replacement>& stretches) {
            for (size_t k = 0; k < observer.asked.size(); ++k) {
                const FollowingObserver::Asked& a = observer.asked[k];
                KRXEditLineCol expected;
                ASSERT_TRUE(model.OffsetToPosition(LandsAt(stretches, a.offset, a.byteAt), &expected.line,
                                                   &expected.column));
                ASSERT_EQ(expected, observer.followed[k]) << "offset " << a.offset << (a.byteAt ? " at" : " after");
            }
        };
        model.AddObserver(&observer);
        ASSERT_NO_FATAL_FAILURE(ask());
        ASSERT_NO_FATAL_FAILURE(ReplaceAtOnce(model, replacements));
        ASSERT_NO_FATAL_FAILURE(expectFollowed(replacements));
        // The undo: the stretches as they lie in the replaced text.
        std::vector<Replacement> undoing;
        int shift = 0;
        for (const Replacement& r : replacements) {
            undoing.push_back(
                Replacement{r.offset + shift, (int)r.inserted.size(), text.substr((size_t)r.offset, (size_t)r.removed)});
            shift += (int)r.inserted.size() - r.removed;
        }
        ASSERT_NO_FATAL_FAILURE(ask());
        ASSERT_TRUE(model.Undo());
        ASSERT_EQ(text, TextOf(model));
        ASSERT_NO_FATAL_FAILURE(expectFollowed(undoing));
        model.RemoveObserver(&observer);
    }
}

TEST(SpliceSpans, ReplacementsCheckedDownToWhatWasKnownAreCheckedFurtherForTheUndo)
{
    // Lines coloured down to line 5 only: Replace All moves the spans known
    // there, its replacement far below, which makes a comment begin, is not
    // read. The undo, after every line was coloured, reads it.
    TestLanguage();
    std::string text = "/* top ABC\n */ x;\n";
    for (int line = 2; line < 40; ++line)
        text += line == 30 ? "x = a /ABC* c;\n" : line == 34 ? "y */ z;\n" : "int k;\n";
    SpanListModel model;
    ASSERT_NO_FATAL_FAILURE(Load(model, kLanguage, text));
    ColourDownTo(model, 5);
    ASSERT_NO_FATAL_FAILURE(ReplaceAll(model, "ABC", ""));
    EXPECT_EQ(6, model.FirstUnsearchedLine()) << "the spans known were found again";
    ASSERT_NO_FATAL_FAILURE(ExpectSpansAsFound(model, kLanguage));
    ASSERT_NO_FATAL_FAILURE(ExpectColoursAsFound(model, kLanguage, InOrder(model.GetLineCount())));
    ASSERT_TRUE(model.Undo());
    EXPECT_LT(model.FirstUnsearchedLine(), model.GetLineCount()) << "the spans below were kept";
    ASSERT_NO_FATAL_FAILURE(ExpectSpansAsFound(model, kLanguage));
    ASSERT_NO_FATAL_FAILURE(ExpectColoursAsFound(model, kLanguage, InOrder(model.GetLineCount())));
    ASSERT_TRUE(model.Redo());
    ASSERT_NO_FATAL_FAILURE(ExpectSpansAsFound(model, kLanguage));
    ASSERT_NO_FATAL_FAILURE(ExpectColoursAsFound(model, kLanguage, InOrder(model.GetLineCount())));
}
