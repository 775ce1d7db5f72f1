// Pastes of many lines and deletions of many lines at random places of a
// text in small blocks, undone and redone in random order, against a plain
// string that makes the same changes: after every step the text and its
// line table agree with it and every block is whole. The lines of such an
// edit move between the text and its command in whole blocks, which go
// back wherever the undo or redo puts them.
#include "block_invariants.h"
#include "line_index_check.h"
#include "textmodel_fixture.h"

#include <KRXEditBlockBuffer.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace textmodel_test;

namespace {

class BlocksModel : public KRXEdit
{
public:
    explicit BlocksModel(int nBlockLimit) : m_nBlockLimit(nBlockLimit) {}
    IKRXEditBuffer* CreateBuffer() override { return m_pMade = new KRXEditBlockBuffer(m_nBlockLimit); }
    KRXEditBlockBuffer& Blocks() { return *m_pMade; }

private:
    int m_nBlockLimit;
    KRXEditBlockBuffer* m_pMade = nullptr;
};

// One logged edit as the plain string makes it and takes it back.
struct Change
{
    int offset;
    std::string removed;
    std::string inserted;
};

} // namespace

class HeldTextRandom : public ::testing::TestWithParam<int>
{
protected:
    std::mt19937 rng{20250214};
    BlocksModel model{GetParam()};
    std::string text;
    std::vector<Change> undone, done;

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    KRXEditLineCol PositionOf(int nOffset) const
    {
        const int line = (int)std::count(text.begin(), text.begin() + nOffset, '\n');
        const size_t lineStart = text.rfind('\n', nOffset == 0 ? std::string::npos : (size_t)nOffset - 1);
        return KRXEditLineCol(line, nOffset - (lineStart == std::string::npos || nOffset == 0 ? 0 : (int)lineStart + 1));
    }

    // Lines short enough that no join makes one too long to keep.
    std::string Lines(int nLines)
    {
        std::string lines;
        for (int i = 0; i < nLines; ++i)
            lines += std::string((size_t)Uniform(0, 50), (char)Uniform('a', 'z')) + (Uniform(0, 2) ? "\n" : "\r\n");
        // Now and then the last line goes on into the line the text goes in.
        if (Uniform(0, 3) == 0)
            lines += std::string((size_t)Uniform(1, 10), 'q');
        return lines;
    }

    void Apply(const Change& change, bool bForward)
    {
        const std::string& out = bForward ? change.removed : change.inserted;
        const std::string& in = bForward ? change.inserted : change.removed;
        ASSERT_EQ(out, text.substr((size_t)change.offset, out.size()));
        text.replace((size_t)change.offset, out.size(), in);
    }

    void Paste()
    {
        const int offset = Uniform(0, (int)text.size());
        const std::string lines = Lines(Uniform(0, 2) ? Uniform(20, 200) : Uniform(1, 4));
        const KRXEditLineCol at = PositionOf(offset);
        ASSERT_TRUE(model.InsertTextAt(at.line, at.column, lines.data(), (int)lines.size()));
        Log(Change{offset, "", lines});
    }

    void Delete()
    {
        const int from = Uniform(0, (int)text.size());
        const int to = std::min((int)text.size(), from + (Uniform(0, 2) ? Uniform(200, 6000) : Uniform(0, 40)));
        const KRXEditLineCol a = PositionOf(from), b = PositionOf(to);
        ASSERT_TRUE(model.DeleteText(a.line, a.column, b.line, b.column));
        Log(Change{from, text.substr((size_t)from, (size_t)(to - from)), ""});
    }

    void Log(const Change& change)
    {
        Apply(change, true);
        done.push_back(change);
        undone.clear();
    }

    // Undoes the newest change done, or redoes the newest undone.
    void UndoOrRedo(bool bRedo)
    {
        std::vector<Change>& from = bRedo ? undone : done;
        std::vector<Change>& to = bRedo ? done : undone;
        if (from.empty())
            return;
        ASSERT_TRUE(bRedo ? model.Redo() : model.Undo());
        Apply(from.back(), bRedo);
        to.push_back(from.back());
        from.pop_back();
    }
};

TEST_P(HeldTextRandom, AgreesWithAPlainStringAfterEveryStep)
{
    TestLanguage();
    ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
    text = Lines(300);
    ASSERT_TRUE(model.InsertTextAt(0, 0, text.data(), (int)text.size()));
    model.ClearHistoryKeepModified();
    // Fewer steps than the history keeps.
    for (int step = 0; step < 200; ++step) {
        const int pick = Uniform(0, 9);
        if (pick < 3)
            Paste();
        else if (pick < 5 && text.size() > 2000)
            Delete();
        else
            UndoOrRedo(pick >= 8);
        ASSERT_EQ(text, TextOf(model)) << "step " << step;
        ExpectLinesAgreeWithBytes(model, text);
        ExpectBlocksWhole(model.Blocks(), GetParam());
        if (HasFailure()) {
            ADD_FAILURE() << "diverged at step " << step;
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BlockLimits, HeldTextRandom, ::testing::Values(16, 48, 256));
