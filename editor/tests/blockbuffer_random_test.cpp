// Random inserts and deletes against a plain string: after every step the
// buffer must agree with it on lines, lengths, text and positions. The
// pieces include CR LF, lone CR, double-byte characters, stray lead bytes
// and bytes that are trail bytes in code page 932, and now and then a paste
// of many lines. The buffer runs with blocks of several sizes down to a few
// bytes, so that edits straddle block edges, empty blocks and exceed a
// block; its searches must find what the same text in one block finds.
#include "buffer_fixture.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

class Reference
{
public:
    std::string text;

    std::vector<int> LineStarts() const
    {
        std::vector<int> starts{0};
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                starts.push_back((int)i + 1);
        return starts;
    }
};

const char* const kPieces[] = {
    "a", "bc", " ", "\t", "\r\n", "\n", "\r", "x\r\ny\n", "\x82\xA0", "\x88\x9F\x88\x9F", "\x82",
    "\x5C", "\x81\x5C", "\n\n", "word ",
};
const int kPieceCount = (int)(sizeof(kPieces) / sizeof(kPieces[0]));
const char* const kPatterns[] = {"a", "bc", "word", "\r\n", "x\r\ny", "\x82\xA0", "\x5C", "C",
                                 "WORD ", "\n\n"};

struct Position
{
    int line;
    int column;
};

} // namespace

class BlockBufferRandom : public ::testing::TestWithParam<int>
{
protected:
    std::mt19937 rng{20240611};
    KRXEditBlockBuffer buffer{GetParam()};
    // The same text never outgrowing one block.
    KRXEditBlockBuffer single{1 << 20};
    Reference ref;

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // Any position the buffer accepts, the one just past a line's LF included.
    Position RandomPosition(const std::vector<int>& starts)
    {
        const int line = Uniform(0, (int)starts.size() - 1);
        const int end = line + 1 < (int)starts.size() ? starts[line + 1] : (int)ref.text.size();
        return {line, Uniform(0, end - starts[line])};
    }

    void Insert(const std::vector<int>& starts)
    {
        std::string piece;
        // Now and then a paste larger than the small blocks.
        for (int n = Uniform(0, 9) == 0 ? Uniform(20, 60) : Uniform(1, 4); n > 0; --n)
            piece += kPieces[Uniform(0, kPieceCount - 1)];
        const Position p = RandomPosition(starts);
        KRXEditLineColPair range(p.line, p.column, 0, 0);
        ASSERT_TRUE(buffer.InsertText(&range, piece.data(), (int)piece.size()));
        KRXEditLineColPair twin(p.line, p.column, 0, 0);
        ASSERT_TRUE(single.InsertText(&twin, piece.data(), (int)piece.size()));
        const int offset = starts[p.line] + p.column;
        ref.text.insert((size_t)offset, piece);
        EXPECT_EQ(buffer.PositionToOffset(range.end.line, range.end.column),
                  offset + (int)piece.size());
        EXPECT_EQ(buffer.PositionToOffset(range.start.line, range.start.column), offset);
    }

    void Delete(const std::vector<int>& starts)
    {
        // Now and then from the very start, which empties the first blocks.
        const Position a = Uniform(0, 9) == 0 ? Position{0, 0} : RandomPosition(starts);
        Position b = a;
        if (Uniform(0, 3) > 0) {
            const int line = std::min((int)starts.size() - 1, a.line + Uniform(0, 8));
            const int end = line + 1 < (int)starts.size() ? starts[line + 1] : (int)ref.text.size();
            b = {line, Uniform(0, end - starts[line])};
        }
        // Sometimes the ends come reversed.
        KRXEditLineColPair range = Uniform(0, 4) == 0
                                       ? KRXEditLineColPair(b.line, b.column, a.line, a.column)
                                       : KRXEditLineColPair(a.line, a.column, b.line, b.column);
        KRXEditLineColPair twin = range;
        const int oa = starts[a.line] + a.column, ob = starts[b.line] + b.column;
        ASSERT_TRUE(buffer.DeleteText(&range));
        ASSERT_TRUE(single.DeleteText(&twin));
        ref.text.erase((size_t)std::min(oa, ob), (size_t)std::abs(ob - oa));
    }

    // Stretches all over the text replaced in one pass, now and then one
    // right after another, or one holding the whole text.
    void Splice()
    {
        KRXEditSpliceList splices;
        KRXEditSpliceBytes inserted;
        std::string result;
        int at = 0;
        for (int offset = Uniform(0, 20); offset <= (int)ref.text.size(); offset += Uniform(0, 40)) {
            const int removed = Uniform(0, 9) == 0 ? (int)ref.text.size() - offset
                                                   : std::min(Uniform(0, 6), (int)ref.text.size() - offset);
            std::string piece;
            for (int n = Uniform(0, 9) == 0 ? Uniform(10, 40) : Uniform(0, 2); n > 0; --n)
                piece += kPieces[Uniform(0, kPieceCount - 1)];
            splices.Add(KRXEditSplice{offset, removed, (int)piece.size()});
            inserted.Append(piece.data(), (int)piece.size());
            result += ref.text.substr((size_t)at, (size_t)(offset - at)) + piece;
            at = offset + removed;
            offset = at;
        }
        result += ref.text.substr((size_t)std::min(at, (int)ref.text.size()));
        const std::string before = ref.text;
        KRXEditSpliceBytes removed;
        ASSERT_TRUE(buffer.Splice(splices, FALSE, inserted, &removed));
        ASSERT_TRUE(single.Splice(splices, FALSE, inserted, NULL));
        ref.text = result;
        // What went out, which undoing the splices puts back.
        KRXEditSpliceBytes::Reader out(removed);
        for (int i = 0; i < splices.GetCount(); ++i) {
            const KRXEditSplice s = splices.Get(i);
            ASSERT_EQ(before.substr((size_t)s.offset, (size_t)s.removed), std::string(out.Next(s.removed), (size_t)s.removed));
        }
        if (Uniform(0, 3) == 0) {
            Check();
            ASSERT_TRUE(buffer.Splice(splices, TRUE, removed, NULL));
            ASSERT_TRUE(single.Splice(splices, TRUE, removed, NULL));
            ref.text = before;
        }
    }

    void Check()
    {
        const std::vector<int> starts = ref.LineStarts();
        const int lines = (int)starts.size();
        ASSERT_EQ(buffer.GetLineCount(), lines);
        for (int i = 0; i < lines; ++i) {
            const int end = i + 1 < lines ? starts[i + 1] : (int)ref.text.size();
            const std::string line = ref.text.substr((size_t)starts[i], (size_t)(end - starts[i]));
            ASSERT_EQ(buffer.GetRawLineLength(i), (int)line.size()) << "line " << i;
            // Without the LF and a CR directly before it (or ending the
            // text); a CR elsewhere counts.
            size_t visible = line.size();
            if (visible > 0 && line[visible - 1] == '\n')
                --visible;
            if (visible > 0 && line[visible - 1] == '\r')
                --visible;
            ASSERT_EQ(buffer.GetLineLength(i), (int)visible) << "line " << i;
            // A line always lies in one block: it is handed out in place.
            const char* p = NULL;
            ASSERT_EQ(buffer.GetTextPointer(&p, i, 0, i, (int)line.size()), (int)line.size());
            ASSERT_EQ(std::string(p, line.size()), line) << "line " << i;
        }
        for (int k = 0; k < 6; ++k) {
            const Position a = RandomPosition(starts), b = RandomPosition(starts);
            const int oa = starts[a.line] + a.column, ob = starts[b.line] + b.column;
            CString got;
            ASSERT_TRUE(buffer.GetText(&got, a.line, a.column, b.line, b.column));
            const std::string expected =
                ref.text.substr((size_t)std::min(oa, ob), (size_t)std::abs(ob - oa));
            EXPECT_EQ(std::string(got.GetString(), (size_t)got.GetLength()), expected);
            // In place, or -1 when the range spans blocks.
            const char* p = NULL;
            const int n = buffer.GetTextPointer(&p, a.line, a.column, b.line, b.column);
            if (n >= 0)
                EXPECT_EQ(std::string(p, (size_t)n), expected);
            else
                EXPECT_EQ(p, nullptr);
            EXPECT_EQ(buffer.PositionToOffset(a.line, a.column), oa);
            const int offset = Uniform(0, (int)ref.text.size());
            int line = -1, column = -1;
            ASSERT_TRUE(buffer.OffsetToPosition(offset, &line, &column));
            const int expectedLine =
                (int)(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
            EXPECT_EQ(line, expectedLine);
            EXPECT_EQ(column, offset - starts[expectedLine]);
            if (k < 2)
                CheckFind(starts);
        }
        EXPECT_EQ(buffer.PositionToOffset(lines, 0), -1);
        CheckLinesHolding(starts);
    }

    // Offsets asked one after another going down the text, as the lines of
    // many replacements are, a few lines apart or across several blocks,
    // and now and then back up: each line, and the rest of its block, as
    // the plain string has them.
    void CheckLinesHolding(const std::vector<int>& starts)
    {
        const int length = (int)ref.text.size();
        int lastTailEnd = -1;
        for (int offset = Uniform(0, 8); offset <= length;) {
            KRXEditBlockBuffer::LineBytes held;
            ASSERT_TRUE(buffer.GetLineHolding(offset, &held)) << offset;
            const int line =
                (int)(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
            const int end = line + 1 < (int)starts.size() ? starts[(size_t)line + 1] : length;
            ASSERT_EQ(held.line, line) << offset;
            ASSERT_EQ(held.start, starts[(size_t)line]) << offset;
            ASSERT_EQ(std::string(held.pBytes, (size_t)held.nLength),
                      ref.text.substr((size_t)held.start, (size_t)(end - held.start)));
            // A block holds whole lines, the last one's perhaps without its
            // line break.
            const int tailEnd = held.start + held.nBlockTail;
            ASSERT_GE(tailEnd, end) << offset;
            ASSERT_TRUE(tailEnd == length || ref.text[(size_t)tailEnd - 1] == '\n') << offset;
            if (tailEnd != lastTailEnd) {
                ASSERT_EQ(std::string(held.pBytes, (size_t)held.nBlockTail),
                          ref.text.substr((size_t)held.start, (size_t)held.nBlockTail));
            }
            lastTailEnd = tailEnd;
            const int step = Uniform(0, 19);
            offset = step == 0 ? Uniform(0, offset) : offset + (step == 1 ? Uniform(0, 400) : Uniform(0, 30));
        }
        KRXEditBlockBuffer::LineBytes held;
        EXPECT_FALSE(buffer.GetLineHolding(length + 1, &held));
        EXPECT_FALSE(buffer.GetLineHolding(-1, &held));
    }

    // The same search in the one-block twin finds the same match.
    void CheckFind(const std::vector<int>& starts)
    {
        const Position from = RandomPosition(starts);
        const Position stop = Uniform(0, 2) == 0 ? Position{-1, -1} : RandomPosition(starts);
        const char* pattern = kPatterns[Uniform(0, (int)(sizeof kPatterns / sizeof *kPatterns) - 1)];
        const BOOL down = Uniform(0, 1), wrap = Uniform(0, 1), matchCase = Uniform(0, 1),
                   wholeWord = Uniform(0, 3) == 0;
        int line = -1, column = -1, twinLine = -1, twinColumn = -1;
        const int n = buffer.Find(from.line, from.column, &line, &column, pattern, down, wrap,
                                  matchCase, wholeWord, FALSE, stop.line, stop.column);
        const int twin = single.Find(from.line, from.column, &twinLine, &twinColumn, pattern, down,
                                     wrap, matchCase, wholeWord, FALSE, stop.line, stop.column);
        ASSERT_EQ(n, twin) << "\"" << pattern << "\" from " << from.line << "," << from.column;
        EXPECT_EQ(line, twinLine);
        EXPECT_EQ(column, twinColumn);
    }
};

TEST_P(BlockBufferRandom, AgreesWithAPlainStringAfterEveryEdit)
{
    buffer.Clear();
    single.Clear();
    for (int step = 0; step < 1000; ++step) {
        const std::vector<int> starts = ref.LineStarts();
        const bool grow = ref.text.size() < 200 || (ref.text.size() < 3000 && Uniform(0, 2) > 0);
        if (grow)
            Insert(starts);
        else
            Delete(starts);
        Check();
        if (HasFatalFailure() || HasNonfatalFailure()) {
            ADD_FAILURE() << "diverged at step " << step;
            return;
        }
    }
}

TEST_P(BlockBufferRandom, ReplacingStretchesInOnePassAgreesWithAPlainString)
{
    buffer.Clear();
    single.Clear();
    for (int step = 0; step < 300; ++step) {
        const std::vector<int> starts = ref.LineStarts();
        if (ref.text.size() < 300 || Uniform(0, 3) == 0)
            Insert(starts);
        else
            Splice();
        Check();
        if (HasFatalFailure() || HasNonfatalFailure()) {
            ADD_FAILURE() << "diverged at step " << step;
            return;
        }
    }
    // Stretches outside the text or out of order change nothing.
    const std::string before = ref.text;
    const int length = (int)before.size();
    const KRXEditSpliceBytes none;
    KRXEditSpliceList beyond, overlapping;
    beyond.Add(KRXEditSplice{length, 1, 0});
    overlapping.Add(KRXEditSplice{4, 2, 0});
    overlapping.Add(KRXEditSplice{5, 1, 0});
    EXPECT_FALSE(buffer.Splice(beyond, FALSE, none, NULL));
    EXPECT_FALSE(buffer.Splice(overlapping, FALSE, none, NULL));
    Check();
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, BlockBufferRandom,
                         ::testing::Values(KRXEditBlockBuffer::DefaultBlockLimit, 16, 2));
