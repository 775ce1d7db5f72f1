// Colour lists a caller holds across random edits. A list GetLineColors
// handed out stays allocated and unchanged, and is handed out again for its
// line, while that line keeps its text and its runs as a fresh colouring
// gives them. Random inserts (some at the end of a text that ends in a tag
// closed there or left open), deletes, Replace Alls (many of whose
// replacements take or put whole lines at line starts, or reach from inside
// a line to the next line's first byte and put back most of what they
// take), undo, redo and highlighted lines on a model with blocks of a few
// bytes; lists are held over many steps and checked after every step
// against a fresh colouring of the text. Each seed is a fixed sequence of
// steps: a failure names its seed and step, and is replayed by running that
// seed alone.
#include "coloring_random.h"
#include "line_rules_reference.h"
#include "textmodel_fixture.h"

#include <KRXEditItemData.h>
#include <KRXEditSpliceMap.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace textmodel_test;

namespace {

using Runs = std::vector<std::pair<int, int>>;

const int kSteps = 400;
const size_t kMostHeld = 24;

// Tags that open, close and escape, a line comment with the runs of a
// comment's last line, line breaks that leave empty lines, and words.
const std::vector<const char*> kPieces = {"/*", "*/", "//", "//*/", "\"", "\\", "\n", "\n", "\n\n", "\n\n", " ",
                                          "int", "x", "42", ";", "+", "\t", "*", "/", "a b", "[[", "]]"};

// What takes the place of whole lines, and of a few bytes anywhere.
const std::vector<const char*> kLinesIn = {"", "\n", "\n\n", "x\n", "int 42;\n", "/*\n", "*/\n", "\"\n"};
const std::vector<const char*> kBytesIn = {"", "Q", "\n", "a\nb", "\n\n", "/*", "*/", "\""};
const size_t kMostReplacements = 8;

// A list handed out for a line, the runs it held then, and the line's text.
struct Held
{
    int line;
    const KRXEditLineColor* list;
    const KRXEditTextColor* data;
    Runs runs;
    std::string text;
};

// Where a line goes in an edit of the range, -1 when the edit takes it out.
// The line an edit changes stays where it is, except that lines put in
// before a line's first byte, or taken out before it, move it.
int Follow(int line, const KRXEditLineColPair& range, bool inserted)
{
    const KRXEditLineCol& s = range.start;
    const KRXEditLineCol& e = range.end;
    const int lines = e.line - s.line;
    if (line < s.line)
        return line;
    const bool wholeLines = lines > 0 && s.column == 0 && e.column == 0;
    if (inserted)
        return line > s.line || (wholeLines && line == s.line) ? line + lines : line;
    if (line > e.line)
        return line - lines;
    if (wholeLines)
        return line == e.line ? s.line : -1;
    return line == s.line ? line : -1;
}

// The stretch less the bytes at its start, and then at its end, that the
// replacement takes out and puts back the same: where it changes the text,
// which before holds as it was and after as it is.
KRXEditSpliceMap::Stretch Changed(const KRXEditSpliceMap::Stretch& s, const std::string& before,
                                  const std::string& after)
{
    const line_rules::Text was{before}, is{after};
    const size_t from = was.Offset(s.beforeStart);
    const std::string out = before.substr(from, was.Offset(s.beforeEnd) - from);
    const size_t to = is.Offset(s.afterStart);
    const std::string in = after.substr(to, is.Offset(s.afterEnd) - to);
    size_t head = 0;
    while (head < out.size() && head < in.size() && out[head] == in[head])
        ++head;
    size_t tail = 0;
    while (tail < out.size() - head && tail < in.size() - head &&
           out[out.size() - 1 - tail] == in[in.size() - 1 - tail])
        ++tail;
    KRXEditSpliceMap::Stretch changed = s;
    changed.beforeStart = line_rules::Text::EndOf(s.beforeStart, out.substr(0, head));
    changed.beforeEnd = line_rules::Text::EndOf(changed.beforeStart, out.substr(head, out.size() - head - tail));
    changed.afterStart = line_rules::Text::EndOf(s.afterStart, in.substr(0, head));
    changed.afterEnd = line_rules::Text::EndOf(changed.afterStart, in.substr(head, in.size() - head - tail));
    return changed;
}

// Where a line goes in a change of many replacements, each the deletion of
// what it changes and the insertion of what takes its place, made one by
// one in the order the change makes them: first to last, or last to first
// when it is undone. The text was before the change and is after it.
int FollowReplacements(int line, const KRXEditSpliceMap& map, bool undone, const std::string& before,
                       const std::string& after)
{
    std::vector<KRXEditSpliceMap::Stretch> stretches;
    KRXEditSpliceMap::Walk walk(map);
    for (KRXEditSpliceMap::Stretch s; walk.Next(&s);)
        stretches.push_back(Changed(s, before, after));
    if (undone)
        std::reverse(stretches.begin(), stretches.end());
    // A stretch from one place to another, moved to start at a third.
    auto moved = [](const KRXEditLineCol& at, const KRXEditLineCol& from, const KRXEditLineCol& to) {
        if (to.line == from.line)
            return KRXEditLineColPair(at, KRXEditLineCol(at.line, at.column + to.column - from.column));
        return KRXEditLineColPair(at, KRXEditLineCol(at.line + to.line - from.line, to.column));
    };
    for (const KRXEditSpliceMap::Stretch& s : stretches) {
        // The replacements made before this one are in the text, the others
        // not yet.
        const KRXEditLineCol at = undone ? s.beforeStart : s.afterStart;
        line = Follow(line, moved(at, s.beforeStart, s.beforeEnd), false);
        if (line < 0)
            return -1;
        line = Follow(line, moved(at, s.afterStart, s.afterEnd), true);
    }
    return line;
}

// Replacements as Replace All makes them, in text order and none
// overlapping, some following on directly: about two in five take one or
// two whole lines from a line's first byte (an empty line's line break
// among them) and put whole lines or nothing in their place, about one in
// five reach from where they are to the next line's first byte and put it
// back with a few bytes put in or one taken out before the line break, the
// others replace a few bytes anywhere.
std::vector<Replacement> RandomReplacements(std::mt19937& rng, const std::string& text)
{
    std::vector<Replacement> out;
    size_t at = rng() % 16;
    while (at < text.size() && out.size() < kMostReplacements) {
        const unsigned kind = rng() % 5;
        if (kind == 0) {
            const size_t lineBreak = text.find('\n', at);
            if (lineBreak == std::string::npos)
                break;
            const std::string taken = text.substr(at, lineBreak + 1 - at);
            const size_t cut = rng() % taken.size();
            const size_t dropped = cut + 1 < taken.size() && rng() % 3 == 0 ? 1 : 0;
            out.push_back(Replacement{(int)at, (int)taken.size(),
                                      taken.substr(0, cut) + kBytesIn[rng() % kBytesIn.size()] +
                                          taken.substr(cut + dropped)});
            at = lineBreak + 1;
        } else if (kind <= 2) {
            if (at > 0 && text[at - 1] != '\n') {
                const size_t lineBreak = text.find('\n', at);
                if (lineBreak == std::string::npos)
                    break;
                at = lineBreak + 1;
            }
            size_t end = at;
            for (int lines = 1 + (int)(rng() % 2); lines > 0 && end < text.size(); --lines) {
                const size_t lineBreak = text.find('\n', end);
                if (lineBreak == std::string::npos)
                    break;
                end = lineBreak + 1;
            }
            if (end == at)
                break;
            out.push_back(Replacement{(int)at, (int)(end - at), kLinesIn[rng() % kLinesIn.size()]});
            at = end;
        } else {
            const size_t removed = 1 + rng() % 4;
            if (at + removed > text.size())
                break;
            out.push_back(Replacement{(int)at, (int)removed, kBytesIn[rng() % kBytesIn.size()]});
            at += removed;
        }
        if (rng() % 3 != 0)
            at += rng() % 40;
    }
    return out;
}

// Follows the held lists' lines through every edit the model tells of,
// undo and redo included, and lets go of a list whose line the edit took
// out or whose text it changed: the promise ends there.
class HeldLists : public RecordingObserver
{
public:
    explicit HeldLists(KRXEdit& model) : m_model(model) {}

    void OnUpdate(skarven::foundation::ISubject*, skarven::foundation::IMessage* message) override
    {
        if (KRXEditCommand* command = dynamic_cast<KRXEditCommand*>(message)) {
            const KRXEditLineColPair range = command->Normalize();
            for (Held& held : lists)
                held.line = Follow(held.line, range, command->m_bLastWasInsert != FALSE);
        } else if (KRXEditSpliceCommand* splices = dynamic_cast<KRXEditSpliceCommand*>(message)) {
            ASSERT_NE(nullptr, splices->GetMap());
            const std::string after = TextOf(m_model);
            for (Held& held : lists)
                held.line = FollowReplacements(held.line, *splices->GetMap(), undoing, m_text, after);
        } else {
            return;
        }
        m_text = TextOf(m_model);
        lists.erase(std::remove_if(lists.begin(), lists.end(),
                                   [&](const Held& held) {
                                       return held.line < 0 || LineText(m_model, held.line) != held.text;
                                   }),
                    lists.end());
    }

    std::vector<Held> lists;
    // An undo is being told of.
    bool undoing = false;

private:
    KRXEdit& m_model;
    // The text as the last change left it.
    std::string m_text;
};

class ColorListsRandomTest : public testing::TestWithParam<unsigned>
{
protected:
    void SetUp() override
    {
        TestLanguage();
        ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
        model.AddObserver(&held);
    }
    void TearDown() override { model.RemoveObserver(&held); }

    // Every line's runs as a fresh model colours them, with the highlight
    // of the lines that carry it.
    std::vector<Runs> FreshRuns()
    {
        std::vector<Runs> runs = ColouredFromScratch(TextOf(model), kLanguage);
        for (int line = 0; line < (int)runs.size(); ++line)
            if (model.TestLineBit(line, KRXEDIT_BIT_HIGHLIGHT))
                runs[(size_t)line] = {{kHighlight, model.GetLineLength(line)}};
        return runs;
    }

    void Edit(std::mt19937& rng)
    {
        const int line = (int)(rng() % (unsigned)model.GetLineCount());
        const int column = (int)(rng() % (unsigned)(model.GetLineLength(line) + 1));
        switch (rng() % 10) {
        case 0:
        case 1: {
            const int line2 = std::min(model.GetLastLine(), line + (int)(rng() % 3));
            const int from = line2 == line ? column : 0;
            const int column2 = from + (int)(rng() % (unsigned)(model.GetLineLength(line2) - from + 1));
            ASSERT_TRUE(model.DeleteText(line, column, line2, column2));
            break;
        }
        case 2:
            if (model.CanUndo()) {
                held.undoing = true;
                model.Undo();
                held.undoing = false;
            }
            break;
        case 3:
            if (model.CanRedo())
                model.Redo();
            break;
        case 4:
            model.ToggleLineBit(line, KRXEDIT_BIT_HIGHLIGHT);
            break;
        case 5: {
            const std::vector<Replacement> replacements = RandomReplacements(rng, TextOf(model));
            if (!replacements.empty())
                ReplaceAtOnce(model, replacements);
            break;
        }
        case 6:
            ASSERT_NO_FATAL_FAILURE(EditAtTheEnd(model, rng, kPieces));
            break;
        default: {
            std::string text;
            for (int i = 1 + (int)(rng() % 3); i > 0; --i)
                text += kPieces[rng() % kPieces.size()];
            ASSERT_TRUE(model.InsertTextAt(line, column, text.c_str()));
        }
        }
    }

    // Colours some lines in any order, as views scrolled here and there
    // would, and holds the lists of a few.
    void ColourAndHold(std::mt19937& rng)
    {
        const int lines = model.GetLineCount();
        for (int ask = (int)(rng() % 8); ask > 0; --ask) {
            const int line = (int)(rng() % (unsigned)lines);
            const KRXEditLineColor* list = model.GetLineColors(line);
            if (list && held.lists.size() < kMostHeld && rng() % 2 == 0)
                held.lists.push_back({line, list, list->GetData(), RunsOf(list), LineText(model, line)});
        }
    }

    // Lets go of the lists whose line's runs changed; every other list must
    // hold what it held, where it held it, and be its line's list still.
    void CheckHeld(const std::vector<Runs>& fresh)
    {
        std::vector<Held>& lists = held.lists;
        lists.erase(std::remove_if(lists.begin(), lists.end(),
                                   [&](const Held& h) { return fresh[(size_t)h.line] != h.runs; }),
                    lists.end());
        for (const Held& h : lists) {
            SCOPED_TRACE(testing::Message() << "list held for the line now " << h.line << ": " << h.text);
            ASSERT_EQ(h.data, h.list->GetData()) << "the runs were moved or the list freed";
            ASSERT_EQ(h.runs, RunsOf(h.list));
            ASSERT_EQ(h.list, model.GetLineColors(h.line)) << "another list for the line";
            ASSERT_EQ(h.runs, RunsOf(h.list));
        }
    }

    SmallPartsModel model;
    HeldLists held{model};
};

} // namespace

TEST_P(ColorListsRandomTest, HeldListsStayWhileTheirLinesKeepTheirRuns)
{
    std::mt19937 rng(GetParam());
    std::string seed;
    for (int i = 0; i < 120; ++i)
        seed += kPieces[rng() % kPieces.size()];
    seed += kTextEnds[rng() % kTextEnds.size()];
    ASSERT_TRUE(model.InsertTextAt(0, 0, seed.c_str()));
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE(testing::Message() << "seed " << GetParam() << ", step " << step);
        ASSERT_NO_FATAL_FAILURE(ColourAndHold(rng));
        ASSERT_NO_FATAL_FAILURE(Edit(rng));
        const std::vector<Runs> fresh = FreshRuns();
        ASSERT_EQ((int)fresh.size(), model.GetLineCount());
        ASSERT_NO_FATAL_FAILURE(CheckHeld(fresh));
        if (step % 25 != 24)
            continue;
        for (int line = 0; line < model.GetLineCount(); ++line)
            ASSERT_EQ(fresh[(size_t)line], RunsOf(model.GetLineColors(line))) << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ColorListsRandomTest, testing::Values(1u, 2u, 3u, 5u, 8u, 13u));
