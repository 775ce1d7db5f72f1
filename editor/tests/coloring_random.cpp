/*
 * Edits a model with draws from one generator and compares its colours with those of a model that
 * starts afresh. The two edit functions read the model's current size, make one edit and assert
 * that it took. CheckTwoViews fills the model, calls them in a loop and compares line by line
 * after each step. The generator is passed by reference through all of it, so one draw more or
 * less anywhere changes every later step of a seed.
 */
#include "coloring_random.h"

#include "textmodel_fixture.h"

#include <algorithm>
#include <string>

namespace textmodel_test {

// The first four close their tag at the very end and the next three leave it open; the last holds
// strings that open and close on one line. The size divides a draw, so another entry changes what
// each seed does.
const std::vector<const char*> kTextEnds = {"x /* a\n b */", "/* a\n*/", "s = [[ a\n b ]]", "[[\n]]",
                                            "/* a\n b",      "[[ a\n b", "/*",        "\"s\" 'q'"};

void EditAtTheEnd(KRXEdit& edited, std::mt19937& rng, const std::vector<const char*>& pieces)
{
    const int last = edited.GetLastLine();
    const unsigned what = rng() % 4;
    // In a text of one line there is no break to take out, and a 0 falls through to the random
    // pieces.
    if (what == 0 && last > 0) {
        ASSERT_TRUE(edited.DeleteText(last - 1, edited.GetLineLength(last - 1), last, 0));
        return;
    }
    // Text that can neither open nor close a tag, typed on.
    static const char* const typed[] = {"x", " ", "int", "42;"};
    std::string text;
    if (what == 1)
        text = kTextEnds[rng() % kTextEnds.size()];
    else if (what == 2)
        text = typed[rng() % 4];
    else
        for (int i = 1 + (int)(rng() % 2); i > 0; --i)
            text += pieces[rng() % pieces.size()];
    const KRXEditLineCol end = edited.GetEndPosition();
    ASSERT_TRUE(edited.InsertTextAt(end.line, end.column, text.c_str()));
}

// nLines must lie between 1 and the model's line count, and nDeleteOneIn and nMostPieces must not
// be 0, as they divide draws.
void EditAtRandom(KRXEdit& edited, std::mt19937& rng, const std::vector<const char*>& pieces, int nLines,
                  unsigned nDeleteOneIn, unsigned nReach, unsigned nMostPieces)
{
    const int line = (int)(rng() % (unsigned)nLines);
    const int column = edited.AdjustColumn(line, (int)(rng() % (unsigned)(edited.GetLineLength(line) + 1)), FALSE);
    // A text of one or two lines only grows, so deletions can't use it up.
    if (rng() % nDeleteOneIn == 0 && edited.GetLineCount() > 2) {
        const int line2 = std::min(edited.GetLastLine(), line + (int)(rng() % (nReach + 1)));
        // On one line the end is drawn from the start column on, so the range never runs
        // backwards: at column 7 of 10 it is 7 to 10, and 7 deletes nothing.
        const int column2 = line2 == line
                                ? column + (int)(rng() % (unsigned)(edited.GetLineLength(line) - column + 1))
                                : (int)(rng() % (unsigned)(edited.GetLineLength(line2) + 1));
        ASSERT_TRUE(edited.DeleteText(line, column, line2, edited.AdjustColumn(line2, column2, FALSE)));
    } else {
        std::string text;
        for (int i = 1 + (int)(rng() % nMostPieces); i > 0; --i)
            text += pieces[rng() % pieces.size()];
        ASSERT_TRUE(edited.InsertTextAt(line, column, text.c_str()));
    }
}

namespace {

// Plain typing, most of it, and the bytes of the test languages' tags typed
// one at a time, among the pieces that open, close and escape tags and
// break lines.
std::vector<const char*> WithTyping(const std::vector<const char*>& pieces)
{
    std::vector<const char*> all = pieces;
    // Three entries each outweigh the rest: with 21 pieces, 39 of 73 entries are plain typing.
    for (const char* typed : {"x", "y", " ", "int", "42", ";", "(", ")", "ab", "q", "z z", "\n", "x\ny"})
        for (int i = 0; i < 3; ++i)
            all.push_back(typed);
    for (const char* tagByte : {"/", "*", "\"", "'", "\\", "{", "R", "E", "M", "N", "D", "[", "]"})
        all.push_back(tagByte);
    return all;
}

} // namespace

void CheckTwoViews(KRXEdit& edited, const char* language, const std::vector<const char*>& pieces, unsigned seed)
{
    std::mt19937 rng(seed);
    const std::vector<const char*> all = WithTyping(pieces);
    std::string text;
    for (int i = 0; i < 1500; ++i)
        text += pieces[rng() % pieces.size()];
    text += kTextEnds[rng() % kTextEnds.size()];
    ASSERT_TRUE(edited.InsertTextAt(0, 0, text.c_str()));
    const int kViewLines = 20;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << step);
        const unsigned what = rng() % 16;
        // With nothing to undo or redo, the step becomes a random edit near the top.
        if (what == 0 && edited.CanUndo())
            edited.Undo();
        else if (what == 1 && edited.CanRedo())
            edited.Redo();
        else if (what == 2 || what == 3)
            ASSERT_NO_FATAL_FAILURE(EditAtTheEnd(edited, rng, all));
        else
            ASSERT_NO_FATAL_FAILURE(
                EditAtRandom(edited, rng, all, std::min(edited.GetLineCount(), kViewLines), 4, 1, 2));
        const std::vector<std::vector<std::pair<int, int>>> expected = ColouredFromScratch(TextOf(edited), language);
        ASSERT_EQ((int)expected.size(), edited.GetLineCount());
        const int count = (int)expected.size();
        std::vector<int> painted;
        for (int l = 0; l < std::min(count, kViewLines); ++l)
            painted.push_back(l);
        for (int l = std::max(kViewLines, count - kViewLines); l < count; ++l)
            painted.push_back(l);
        if (step % 10 == 9) {
            painted.resize((size_t)count);
            for (int l = 0; l < count; ++l)
                painted[(size_t)l] = l;
            // A shuffled order asks for lines before those above them.
            std::shuffle(painted.begin(), painted.end(), rng);
        }
        for (int l : painted)
            ASSERT_EQ(expected[(size_t)l], RunsOf(edited.GetLineColors(l))) << "line " << l << ": " << TextOf(edited);
    }
}

} // namespace textmodel_test
