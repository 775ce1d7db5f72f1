// Random edits, typing, groups, saves, undo and redo, and line markers,
// applied to the model and to plain references: the text by the line rules
// (line_rules_reference.h) with its history of edits, and the markers line
// by line. After every step the text, the lines, the modified flag and
// every line's markers must agree. The texts hold lone CRs, CR LF, LF-only
// and CR-only lines and lines of the longest width, so that edits next to a
// line's CR and at the width limit break lines. The model runs as it is and
// with blocks of a few bytes and marker chunks of a few entries.
#include "line_rules_reference.h"
#include "textmodel_fixture.h"

#include <KRXEditGroupScope.h>
#include <KRXEditItemData.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace textmodel_test;
using line_rules::Edit;

namespace {

const int kBits[] = {5, 16, 17, 18, 19};

// The markers of one line.
struct LineMarks
{
    unsigned long bits = 0;
    DWORD value = 0;

    bool Has(UINT bit) const { return bit < 32 && (bits >> bit & 1) != 0; }
};

// The markers line by line, moved by each edit as the model moves them:
// lines put in go before or after the edited line's markers by where the
// edit stood in its line, and every changed line gets the changed mark.
class MarkReference : public line_rules::EditObserver
{
public:
    std::vector<LineMarks> lines = std::vector<LineMarks>(1);

    // An empty edit changes no marks.
    void BeforeInsert(const line_rules::Text& text, const KRXEditLineCol& at, const std::string& bytes) override
    {
        if (bytes.empty())
            return;
        const int length = text.VisibleLength(at.line);
        const int indent = text.Indent(at.line);
        const bool nearStart = length > 0 && indent < length ? indent >= at.column : at.column == 0;
        const int added = (int)std::count(bytes.begin(), bytes.end(), '\n');
        const int first = nearStart ? at.line : at.line + 1;
        lines.insert(lines.begin() + first, (size_t)added, LineMarks());
        for (int line = at.line; line <= at.line + added; ++line)
            lines[(size_t)line].bits |= 1ul << KRXEDIT_BIT_CHANGED;
    }
    void BeforeDelete(const line_rules::Text& text, const KRXEditLineCol& from, const KRXEditLineCol& to) override
    {
        if (from == to)
            return;
        const bool nearStart =
            text.Indent(from.line) >= from.column && (to.column < text.VisibleLength(to.line) || to.column == 0);
        const int removed = to.line - from.line;
        const int first = nearStart ? from.line : from.line + 1;
        lines.erase(lines.begin() + first, lines.begin() + first + removed);
        lines[(size_t)from.line].bits |= 1ul << KRXEDIT_BIT_CHANGED;
    }

    void SetBit(int line, UINT bit, bool on)
    {
        if (bit >= 32)
            return;
        if (on)
            lines[(size_t)line].bits |= 1ul << bit;
        else
            lines[(size_t)line].bits &= ~(1ul << bit);
    }
    int Count(UINT bit) const
    {
        return (int)std::count_if(lines.begin(), lines.end(), [bit](const LineMarks& m) { return m.Has(bit); });
    }
    // The next (or previous) line that has the bit, going round the text
    // and coming to the line itself last; -1 when none has it.
    int Find(int line, UINT bit, bool forward) const
    {
        const int count = (int)lines.size();
        for (int step = 1; step <= count; ++step) {
            const int candidate = ((forward ? line + step : line - step) % count + count) % count;
            if (lines[(size_t)candidate].Has(bit))
                return candidate;
        }
        return -1;
    }
};

// One undo step: the text before and after it, the edits it was made of,
// and a number that tells saved states apart.
struct Step
{
    std::string before;
    std::string after;
    std::vector<Edit> edits;
    int id;
};

class Reference
{
public:
    Reference() { text.observer = &marks; }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    line_rules::Text text;
    MarkReference marks;
    std::vector<Step> undo, redo;
    int savedId = 0;
    int nextId = 1;
    // The step typing may join, and where the caret stood after it.
    int typingId = -1;
    KRXEditLineCol typingEnd;
    char typingFirst = 0;

    int CurrentId() const { return undo.empty() ? 0 : undo.back().id; }
    bool Modified() const { return CurrentId() != savedId; }

    void Log(const std::string& before, const std::vector<Edit>& edits)
    {
        undo.push_back(Step{before, text.bytes, edits, nextId++});
        // The history holds at most 256 steps.
        if (undo.size() > 256)
            undo.erase(undo.begin());
        redo.clear();
    }
    // Undoes the newest step edit by edit, which must give back the text
    // it started from exactly.
    bool Undo()
    {
        if (undo.empty())
            return false;
        const Step& step = undo.back();
        for (size_t i = step.edits.size(); i-- > 0;)
            text.Apply(step.edits[i], true);
        EXPECT_EQ(line_rules::Shown(step.before), line_rules::Shown(text.bytes)) << "undo gives the text back";
        redo.push_back(step);
        undo.pop_back();
        return true;
    }
    bool Redo()
    {
        if (redo.empty())
            return false;
        const Step& step = redo.back();
        for (const Edit& edit : step.edits)
            text.Apply(edit, false);
        EXPECT_EQ(line_rules::Shown(step.after), line_rules::Shown(text.bytes)) << "redo makes the text again";
        undo.push_back(step);
        redo.pop_back();
        return true;
    }
};

// Texts a run starts from: a line of the longest width ending in CR LF,
// CR-only lines, a text ending in a CR, tabs up to the limit.
const std::string kStartTexts[] = {
    "",
    std::string(2048, 'a') + "\r\nint b;\n\tc\rd\r\n",
    "x\ry\rz\r",
    "one\ntwo\r\nthree\rfour\r\n\r\n",
    std::string(511, '\t') + "abc\r\n" + std::string(2047, 'e') + "\r",
    "int a;\n" + std::string(2048, 'b') + "\r",
};

class RandomEditing : public ModelTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ASSERT_TRUE(small.InitNewWithLanguage(kLanguage));
        Restart();
    }
    // The model of the run: the ordinary one, or one with blocks of a few
    // bytes, a colour cache of a few lines and marker chunks of a few
    // entries.
    KRXEdit& Model() { return GetParam() ? small : model; }

    // A new text, saved, with an empty history.
    void Restart()
    {
        const std::string& start = kStartTexts[rng() % (sizeof kStartTexts / sizeof *kStartTexts)];
        ASSERT_TRUE(Model().InitNew());
        ref.reset(new Reference);
        ASSERT_TRUE(Model().InsertTextAt(0, 0, start.data(), (int)start.size()));
        std::vector<Edit> edits;
        ref->text.Insert(KRXEditLineCol(0, 0), start, &edits);
        Model().ClearHistoryKeepModified();
        ASSERT_TRUE(Model().Save("random.txt"));
        typing = nullptr;
    }

    // A position inside a line (before its line feed): between a CR and its
    // LF, and after a CR ending the text, too. Often at the end of the
    // visible text or just after it, where a line's CR stands.
    KRXEditLineCol RandomPosition()
    {
        KRXEditLineCol pos;
        pos.line = (int)(rng() % (unsigned)ref->text.LineCount());
        const int raw = ref->text.RawLength(pos.line);
        const int visible = ref->text.VisibleLength(pos.line);
        if (rng() % 3 == 0)
            pos.column = std::min(raw, visible + (int)(rng() % 2));
        else
            pos.column = (int)(rng() % (unsigned)(raw + 1));
        if (pos.column > 0 && pos.line < ref->text.LineCount() - 1 && pos.column == raw)
            --pos.column;
        return pos;
    }
    std::string RandomText()
    {
        static const char* const pieces[] = {"a", "bc", " ", "\t", "\n", "\r\n", "x;", "\r", "int ", "\r\r"};
        std::string text;
        switch (rng() % 12) {
        case 0:
            // A line near the longest width, of letters or of tabs.
            return rng() % 2 ? std::string(2040 + rng() % 12, 'w') : std::string(508 + rng() % 8, '\t');
        case 1:
            for (int i = 20 + (int)(rng() % 40); i > 0; --i)
                text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
            return text;
        default:
            for (int i = 1 + (int)(rng() % 4); i > 0; --i)
                text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
            return text;
        }
    }

    void Insert()
    {
        const KRXEditLineCol at = RandomPosition();
        const std::string text = RandomText();
        const std::string before = ref->text.bytes;
        std::vector<Edit> edits;
        ref->text.Insert(at, text, &edits);
        ASSERT_TRUE(Model().InsertTextAt(at.line, at.column, text.data(), (int)text.size()));
        ref->Log(before, edits);
    }
    void Delete()
    {
        // Often a single byte: a line's LF alone, say.
        KRXEditLineCol a = RandomPosition(), b = RandomPosition();
        if (rng() % 2 == 0)
            b = ref->text.PositionOf(std::min(ref->text.Offset(a) + 1, ref->text.bytes.size()));
        if (b < a)
            std::swap(a, b);
        const std::string before = ref->text.bytes;
        std::vector<Edit> edits;
        ref->text.Delete(a, b, &edits);
        ASSERT_TRUE(Model().DeleteText(a.line, a.column, b.line, b.column));
        ref->Log(before, edits);
    }
    void TypeChar()
    {
        static const char chars[] = "ab ;c\t";
        const char ch = chars[rng() % 6];
        // Mostly where the typing left the caret, so that joining happens.
        KRXEditLineCol caret = ref->typingId >= 0 && rng() % 4 != 0 ? ref->typingEnd : RandomPosition();
        if (caret.line >= ref->text.LineCount())
            caret = RandomPosition();
        // The caret stands within the visible text, as the controller keeps it.
        caret.column = std::min(caret.column, ref->text.VisibleLength(caret.line));
        const std::string before = ref->text.bytes;
        std::vector<Edit> edits;
        ref->text.Insert(caret, std::string(1, ch), &edits);
        // A character that needs a line break is a step of its own.
        const bool broken = edits.back().text.size() > 1;
        const bool joins = !broken && ref->typingId >= 0 && ref->CurrentId() == ref->typingId &&
                           ref->redo.empty() && caret == ref->typingEnd && ref->Modified() &&
                           line_rules::TypingClass(ref->typingFirst) == line_rules::TypingClass(ch);
        const char one[2] = {ch, 0};
        ASSERT_TRUE(Model().InsertTyped(&typing, caret, one));
        if (joins) {
            ref->undo.back().after = ref->text.bytes;
            ref->undo.back().edits.back().text += ch;
        } else {
            ref->Log(before, edits);
            ref->typingId = broken ? -1 : ref->CurrentId();
            ref->typingFirst = ch;
        }
        ref->typingEnd = KRXEditLineCol(caret.line, caret.column + 1);
    }
    void Group()
    {
        const std::string before = ref->text.bytes;
        std::vector<Edit> edits;
        {
            KRXEditGroupScope group(&Model());
            for (int i = 0; i < 2; ++i) {
                const KRXEditLineCol at = RandomPosition();
                const std::string text = RandomText();
                ref->text.Insert(at, text, &edits);
                ASSERT_TRUE(Model().InsertTextAt(at.line, at.column, text.data(), (int)text.size()));
            }
        }
        ref->Log(before, edits);
    }
    void Save()
    {
        ASSERT_TRUE(Model().Save("random.txt"));
        ref->savedId = ref->CurrentId();
    }
    void Mark()
    {
        const int line = (int)(rng() % (unsigned)ref->text.LineCount());
        const UINT bit = rng() % 8 == 0 ? 32u : (UINT)kBits[rng() % 5];
        switch (rng() % 5) {
        case 0:
        case 1: {
            const bool on = rng() % 3 != 0;
            Model().SetLineBit(line, bit, on);
            ref->marks.SetBit(line, bit, on);
            break;
        }
        case 2:
            Model().ToggleLineBit(line, bit);
            ref->marks.SetBit(line, bit, !ref->marks.lines[(size_t)line].Has(bit));
            break;
        case 3: {
            const DWORD value = (DWORD)(rng() % 3 == 0 ? 0 : 1 + rng() % 9);
            EXPECT_EQ(ref->marks.lines[(size_t)line].value, Model().SetLineData(line, value));
            ref->marks.lines[(size_t)line].value = value;
            break;
        }
        default:
            if (rng() % 4 == 0) {
                Model().ClearBitAllLines(bit);
                for (int l = 0; l < ref->text.LineCount(); ++l)
                    ref->marks.SetBit(l, bit, false);
            }
        }
    }

    void Check()
    {
        const line_rules::Text& text = ref->text;
        ASSERT_EQ(line_rules::Shown(text.bytes), line_rules::Shown(TextOf(Model())));
        const int lines = text.LineCount();
        ASSERT_EQ(lines, Model().GetLineCount());
        ASSERT_EQ(lines, (int)ref->marks.lines.size());
        for (int line = 0; line < lines; ++line) {
            ASSERT_EQ(text.VisibleLength(line), Model().GetLineLength(line)) << "line " << line;
            ASSERT_FALSE(text.IsTooWide(line)) << "line " << line;
            const LineMarks& marks = ref->marks.lines[(size_t)line];
            for (int bit : kBits)
                ASSERT_EQ(marks.Has(bit), (bool)Model().TestLineBit(line, bit)) << "line " << line << " bit " << bit;
            ASSERT_EQ(marks.value, Model().GetLineData(line)) << "line " << line;
        }
        ASSERT_EQ(ref->Modified(), (bool)Model().IsModified());
        for (int bit : kBits) {
            ASSERT_EQ(ref->marks.Count(bit), Model().CountLinesWithBit(bit)) << "bit " << bit;
            for (int i = 0; i < 3; ++i) {
                const int line = (int)(rng() % (unsigned)lines);
                for (bool forward : {true, false})
                    ASSERT_EQ(ref->marks.Find(line, bit, forward), Model().FindLineWithBit(line, bit, forward))
                        << "from line " << line << " bit " << bit << (forward ? " forward" : " backward");
            }
        }
    }

    std::mt19937 rng{12345};
    std::unique_ptr<Reference> ref;
    KRXEditCommand* typing = nullptr;
    SmallPartsModel small;
};

} // namespace

TEST_P(RandomEditing, ModelAgreesWithTheReferenceAfterEveryStep)
{
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const unsigned choice = rng() % 100;
        if (choice < 20)
            Insert();
        else if (choice < 32)
            Delete();
        else if (choice < 58)
            TypeChar();
        else if (choice < 63)
            Group();
        else if (choice < 75)
            EXPECT_EQ(ref->Undo(), Model().Undo() != nullptr);
        else if (choice < 85)
            EXPECT_EQ(ref->Redo(), Model().Redo() != nullptr);
        else if (choice < 88)
            Save();
        else
            Mark();
        if (HasFailure())
            return;
        Check();
        if (HasFailure())
            return;
        // Keep the text small enough to check whole after every step.
        if (ref->text.bytes.size() > 12000) {
            Restart();
            if (HasFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Models, RandomEditing, ::testing::Bool());
