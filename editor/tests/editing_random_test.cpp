// Random edits, typing, groups, saves, undo and redo applied to the model
// and to a plain reference string with a reference history; after every
// step the text, the line count, each line's visible length and the
// modified flag must agree. The model runs as it is and with blocks of a
// few bytes, which pastes of many lines exceed.
#include "textmodel_fixture.h"

#include <KRXEditGroupScope.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace textmodel_test;

namespace {

// The reference: the text, and each undo step as the texts before and
// after it with a number that tells saved states apart.
struct Step
{
    std::string before;
    std::string after;
    int id;
};

class Reference
{
public:
    std::string text;
    std::vector<Step> undo, redo;
    int savedId = 0;
    int nextId = 1;
    // The step typing may join, and where the caret stood after it.
    int typingId = -1;
    KRXEditLineCol typingEnd;
    char typingFirst = 0;

    int CurrentId() const { return undo.empty() ? 0 : undo.back().id; }
    bool Modified() const { return CurrentId() != savedId; }
    int LineCount() const { return (int)std::count(text.begin(), text.end(), '\n') + 1; }

    void Log(const std::string& before)
    {
        undo.push_back(Step{before, text, nextId++});
        // The history holds at most 256 steps.
        if (undo.size() > 256)
            undo.erase(undo.begin());
        redo.clear();
    }
    bool Undo()
    {
        if (undo.empty())
            return false;
        text = undo.back().before;
        redo.push_back(undo.back());
        undo.pop_back();
        return true;
    }
    bool Redo()
    {
        if (redo.empty())
            return false;
        text = redo.back().after;
        undo.push_back(redo.back());
        redo.pop_back();
        return true;
    }
    // Each line's visible length: without its LF and a CR directly before
    // it (or ending the text); a CR elsewhere counts.
    std::vector<int> VisibleLengths() const
    {
        std::vector<int> lengths;
        size_t start = 0;
        for (;;) {
            const size_t lf = text.find('\n', start);
            size_t end = lf == std::string::npos ? text.size() : lf;
            if (end > start && text[end - 1] == '\r')
                --end;
            lengths.push_back((int)(end - start));
            if (lf == std::string::npos)
                return lengths;
            start = lf + 1;
        }
    }
    size_t Offset(const KRXEditLineCol& pos) const
    {
        size_t offset = 0;
        for (int line = 0; line < pos.line; ++line)
            offset = text.find('\n', offset) + 1;
        return offset + (size_t)pos.column;
    }
};

int CharClass(char ch)
{
    if (ch == ' ' || ch == '\t')
        return 1;
    return std::string("~!%^&*()-+=|\\/{}[]:;\"'<>,?#").find(ch) != std::string::npos ? 1 : 2;
}

class RandomEditing : public ModelTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ASSERT_TRUE(small.InitNewWithLanguage(kLanguage));
    }
    // The model of the run: the ordinary one, or one with blocks of a few
    // bytes and a colour cache of a few lines.
    KRXEdit& Model() { return GetParam() ? small : model; }

    // A position inside a line of the reference (before its terminator).
    KRXEditLineCol RandomPosition()
    {
        KRXEditLineCol pos;
        pos.line = (int)(rng() % (unsigned)ref.LineCount());
        pos.column = (int)(rng() % (unsigned)(Model().GetRawLineLength(pos.line) + 1));
        if (pos.column > 0 && pos.line < ref.LineCount() - 1 &&
            pos.column == Model().GetRawLineLength(pos.line))
            --pos.column; // not after the line feed
        return pos;
    }
    std::string RandomText()
    {
        static const char* const pieces[] = {"a", "bc", " ", "\t", "\n", "\r\n", "x;", "\r", "int "};
        std::string text;
        const int count = rng() % 10 == 0 ? 20 + (int)(rng() % 40) : 1 + (int)(rng() % 4);
        for (int i = 0; i < count; ++i)
            text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
        return text;
    }

    void Insert()
    {
        const KRXEditLineCol at = RandomPosition();
        const std::string text = RandomText();
        const std::string before = ref.text;
        ref.text.insert(ref.Offset(at), text);
        ASSERT_TRUE(Model().InsertTextAt(at.line, at.column, text.c_str()));
        ref.Log(before);
    }
    void Delete()
    {
        KRXEditLineCol a = RandomPosition(), b = RandomPosition();
        if (b < a)
            std::swap(a, b);
        const std::string before = ref.text;
        ref.text.erase(ref.Offset(a), ref.Offset(b) - ref.Offset(a));
        ASSERT_TRUE(Model().DeleteText(a.line, a.column, b.line, b.column));
        ref.Log(before);
    }
    void TypeChar()
    {
        static const char chars[] = "ab ;c\t";
        const char ch = chars[rng() % 6];
        // Mostly where the typing left the caret, so that joining happens.
        KRXEditLineCol caret =
            ref.typingId >= 0 && rng() % 4 != 0 ? ref.typingEnd : RandomPosition();
        if (caret.line >= ref.LineCount() || caret.column > Model().GetLineLength(caret.line))
            caret = RandomPosition();
        const bool joins = ref.typingId >= 0 && ref.CurrentId() == ref.typingId &&
                           ref.redo.empty() && caret == ref.typingEnd && ref.Modified() &&
                           CharClass(ref.typingFirst) == CharClass(ch);
        const std::string before = ref.text;
        ref.text.insert(ref.Offset(caret), 1, ch);
        const char one[2] = {ch, 0};
        ASSERT_TRUE(Model().InsertTyped(&typing, caret, one));
        if (joins) {
            ref.undo.back().after = ref.text;
        } else {
            ref.Log(before);
            ref.typingId = ref.CurrentId();
            ref.typingFirst = ch;
        }
        ref.typingEnd = KRXEditLineCol(caret.line, caret.column + 1);
    }
    void Group()
    {
        const std::string before = ref.text;
        {
            KRXEditGroupScope group(&Model());
            for (int i = 0; i < 2; ++i) {
                const KRXEditLineCol at = RandomPosition();
                const std::string text = RandomText();
                ref.text.insert(ref.Offset(at), text);
                ASSERT_TRUE(Model().InsertTextAt(at.line, at.column, text.c_str()));
            }
        }
        ref.Log(before);
    }
    void Save()
    {
        ASSERT_TRUE(Model().Save("random.txt"));
        ref.savedId = ref.CurrentId();
    }

    std::mt19937 rng{12345};
    Reference ref;
    KRXEditCommand* typing = nullptr;
    SmallPartsModel small;
};

} // namespace

TEST_P(RandomEditing, ModelAgreesWithTheReferenceAfterEveryStep)
{
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const unsigned choice = rng() % 100;
        if (choice < 25)
            Insert();
        else if (choice < 40)
            Delete();
        else if (choice < 70)
            TypeChar();
        else if (choice < 75)
            Group();
        else if (choice < 87)
            EXPECT_EQ(ref.Undo(), Model().Undo() != nullptr);
        else if (choice < 97)
            EXPECT_EQ(ref.Redo(), Model().Redo() != nullptr);
        else
            Save();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(ref.text, TextOf(Model()));
        ASSERT_EQ(ref.LineCount(), Model().GetLineCount());
        const std::vector<int> visible = ref.VisibleLengths();
        for (int line = 0; line < (int)visible.size(); ++line)
            ASSERT_EQ(visible[(size_t)line], Model().GetLineLength(line)) << "line " << line;
        ASSERT_EQ(ref.Modified(), (bool)Model().IsModified());
        // Keep the text small so no line comes near the longest line.
        if (ref.text.size() > 3000) {
            ASSERT_TRUE(Model().InitNew());
            ref = Reference();
            typing = nullptr;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Models, RandomEditing, ::testing::Bool());
