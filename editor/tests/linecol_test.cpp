// Positions, ranges and the sorted comment-span array.
#include "KRXEditLineCol.h"
#include "KRXEditMLComment.h"

#include <gtest/gtest.h>

namespace {

KRXEditLineCol P(int line, int column)
{
    return KRXEditLineCol(line, column);
}

KRXEditLineColPair R(int l1, int c1, int l2, int c2)
{
    return KRXEditLineColPair(l1, c1, l2, c2);
}

// Both checks are non-fatal, so a failure shows line and column together, reported at this helper
// rather than at the calling test.
void ExpectPos(const KRXEditLineCol& actual, int line, int column)
{
    EXPECT_EQ(actual.line, line);
    EXPECT_EQ(actual.column, column);
}

} // namespace

TEST(LineCol, PositionOrderIsByLineThenColumn)
{
    EXPECT_TRUE(P(1, 9) < P(2, 0));
    EXPECT_TRUE(P(2, 3) < P(2, 4));
    EXPECT_FALSE(P(2, 4) < P(2, 4));
    EXPECT_TRUE(P(2, 4) <= P(2, 4));
    EXPECT_TRUE(P(3, 0) > P(2, 99));
    EXPECT_TRUE(P(-1, -1) != P(0, 0));
}

TEST(LineColPair, NormalizeSwapsOnlyReversedEnds)
{
    // Each end moves as a whole: (5, 3)-(2, 7) becomes (2, 7)-(5, 3). Sorting lines and columns
    // separately would give (2, 3)-(5, 7), a different range.
    const KRXEditLineColPair n = R(5, 3, 2, 7).Normalize();
    ExpectPos(n.start, 2, 7);
    ExpectPos(n.end, 5, 3);
    const KRXEditLineColPair same = R(4, 4, 4, 4).Normalize();
    ExpectPos(same.start, 4, 4);
    ExpectPos(same.end, 4, 4);
    EXPECT_FALSE(R(5, 3, 2, 7).IsNormalized());
    EXPECT_TRUE(R(4, 4, 4, 4).IsNormalized());
}

TEST(LineColPair, ContainsIsInclusiveOnTheNormalisedRange)
{
    const KRXEditLineColPair r = R(1, 5, 1, 0);
    EXPECT_TRUE(r.Contains(P(1, 0)));
    EXPECT_TRUE(r.Contains(P(1, 5)));
    EXPECT_FALSE(r.Contains(P(1, 6)));
    EXPECT_FALSE(r.Contains(P(0, 99)));
}

// For the overlapping r and s, r < s is false while s > r is true, so swapping the operands and
// flipping the sign changes the answer.
TEST(LineColPair, RangeOrderingIsNotSymmetric)
{
    const KRXEditLineColPair r = R(0, 0, 0, 5), s = R(0, 3, 0, 9);
    EXPECT_FALSE(r < s);
    EXPECT_FALSE(r > s);
    EXPECT_TRUE(s > r);
    EXPECT_TRUE(R(0, 0, 0, 2) < s);
    // Equality ignores the direction in which a range is stored.
    EXPECT_TRUE(R(0, 9, 0, 3) == s);
    EXPECT_TRUE(r <= R(0, 5, 0, 0));
}

// A position equals a range when it lies inside it, ends included, which is why <= and >= hold at
// (4, 0) and (2, 0).
TEST(LineColPair, PositionAgainstRangeUsesStoredEnds)
{
    const KRXEditLineColPair r = R(2, 0, 4, 0);
    EXPECT_TRUE(P(3, 1) == r);
    EXPECT_TRUE(r != P(5, 0));
    EXPECT_TRUE(P(1, 0) < r);
    EXPECT_TRUE(P(5, 0) > r);
    EXPECT_TRUE(r < P(5, 0));
    EXPECT_TRUE(r > P(1, 0));
    EXPECT_TRUE(P(4, 0) <= r);
    EXPECT_TRUE(P(2, 0) >= r);
    // A reversed range: the order forms do not normalise.
    const KRXEditLineColPair rev = R(4, 0, 2, 0);
    EXPECT_TRUE(P(3, 0) == rev);
    // (3, 0) is compared with the stored start (4, 0), so the same position is both equal to and
    // less than this reversed range.
    EXPECT_TRUE(P(3, 0) < rev);
}

TEST(LineColPair, OverlapsWithAndWithoutAnEnd)
{
    // One shared position, (0, 5), is enough; ranges ending at column 4 and starting at column 5
    // share none.
    EXPECT_TRUE(R(0, 0, 0, 5).Overlaps(R(0, 5, 0, 9)));
    EXPECT_TRUE(R(0, 2, 0, 3).Overlaps(R(0, 0, 0, 9)));
    EXPECT_FALSE(R(0, 0, 0, 4).Overlaps(R(0, 5, 0, 9)));
    // An other range ending at (0, 0) only counts by its start.
    EXPECT_TRUE(R(0, 0, 1, 0).Overlaps(R(0, 0, 0, 0)));
    // Normalised, the other range would run from (0, 0) to (3, 0) and cover this one; counted by
    // its start (3, 0), it lies past the end.
    EXPECT_FALSE(R(1, 0, 2, 0).Overlaps(R(3, 0, 0, 0)));
}

struct AdjustCase
{
    // For a deletion, the range removed; for an insertion, the range the new text fills
    // afterwards.
    KRXEditLineColPair edit;
    bool inserted;
    KRXEditLineCol before;
    KRXEditLineCol after;
    bool moved;
};

TEST(LineCol, AdjustForEditFollowsTheText)
{
    const AdjustCase cases[] = {
        // Deleting (0, 5)-(2, 3).
        {R(0, 5, 2, 3), false, P(2, 7), P(0, 9), true},
        {R(0, 5, 2, 3), false, P(4, 1), P(2, 1), true},
        {R(0, 5, 2, 3), false, P(1, 0), P(0, 5), true},
        {R(0, 5, 2, 3), false, P(2, 3), P(0, 5), true},
        {R(0, 5, 2, 3), false, P(0, 5), P(0, 5), false},
        {R(0, 5, 2, 3), false, P(0, 4), P(0, 4), false},
        // Inserting at (3, 2) a text that ends at (5, 4).
        {R(3, 2, 5, 4), true, P(3, 2), P(5, 4), true},
        {R(3, 2, 5, 4), true, P(3, 6), P(5, 8), true},
        {R(3, 2, 5, 4), true, P(4, 7), P(6, 7), true},
        {R(3, 2, 5, 4), true, P(3, 1), P(3, 1), false},
        // A reversed edit range is normalised first.
        {R(5, 4, 3, 2), true, P(3, 6), P(5, 8), true},
    };
    for (const AdjustCase& c : cases) {
        KRXEditLineCol p = c.before;
        EXPECT_EQ(p.AdjustForEdit(c.edit, c.inserted), c.moved ? TRUE : FALSE)
            << c.before.line << "," << c.before.column;
        ExpectPos(p, c.after.line, c.after.column);
    }
}

TEST(LineCol, DeletingWhatWasInsertedRestoresLaterPositions)
{
    const KRXEditLineColPair edit = R(1, 4, 3, 2);
    // All four lie at or after the insertion point. (1, 9) goes to (3, 7) and returns to column 4
    // + (7 - 2) = 9.
    for (KRXEditLineCol p : {P(1, 4), P(1, 9), P(2, 0), P(7, 3)}) {
        KRXEditLineCol q = p;
        q.AdjustForEdit(edit, TRUE);
        q.AdjustForEdit(edit, FALSE);
        ExpectPos(q, p.line, p.column);
    }
}

TEST(LineColPair, AdjustForEditMovesBothEnds)
{
    KRXEditLineColPair sel = R(0, 9, 0, 2);
    EXPECT_TRUE(sel.AdjustForEdit(R(0, 3, 1, 1), TRUE));
    ExpectPos(sel.start, 1, 7);
    ExpectPos(sel.end, 0, 2);
}

TEST(MLCommentArray, EmptyArrayFindsNothing)
{
    KRXEditMLCommentArray a;
    EXPECT_EQ(a.FindByLine(0), -1);
    EXPECT_EQ(a.FindContaining(P(0, 0)), -1);
    // Starting from 7 shows that a search without a match writes -1 to both results.
    int first = 7, last = 7;
    a.FindOverlapping(R(0, 0, 9, 9), &first, &last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

TEST(MLCommentArray, AddSortedGoesBeforeEqualEnds)
{
    KRXEditMLCommentArray a;
    a.AddSorted(KRXEditMLComment(0, 0, 9, 0, 9));
    a.AddSorted(KRXEditMLComment(0, 0, 2, 0, 2));
    a.AddSorted(KRXEditMLComment(0, 0, 5, 0, 5));
    // This ends at (5, 0) like the span added just before and goes in front of it, although it
    // starts later.
    a.AddSorted(KRXEditMLComment(1, 0, 5, 0, 55));
    ASSERT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[0].value, 2);
    EXPECT_EQ(a[1].value, 55);
    EXPECT_EQ(a[2].value, 5);
    EXPECT_EQ(a[3].value, 9);
}

TEST(MLCommentArray, SearchesReturnFirstAndLastMatches)
{
    KRXEditMLCommentArray a;
    a.AddSorted(KRXEditMLComment(1, 2, 3, 4, -1));
    a.AddSorted(KRXEditMLComment(5, 0, 8, 2, -1));
    a.AddSorted(KRXEditMLComment(10, 0, 12, 0, -1));
    EXPECT_EQ(a.FindByLine(3), 0);
    EXPECT_EQ(a.FindByLine(8), 1);
    EXPECT_EQ(a.FindByLine(6), -1);
    EXPECT_EQ(a.FindContaining(P(6, 100)), 1);
    EXPECT_EQ(a.FindContaining(P(3, 5)), -1);
    int first = 0, last = 0;
    // The range touches the first span only at its end (3, 4) and the third only at its start (10,
    // 0), yet both count.
    a.FindOverlapping(R(3, 4, 10, 0), &first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
    a.FindOverlapping(R(8, 3, 9, 0), &first, &last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

TEST(MLComment, DefaultsAndCopies)
{
    const KRXEditMLComment d;
    EXPECT_EQ(d.value, -1);
    ExpectPos(d.start, 0, 0);
    const KRXEditMLComment c(R(1, 2, 3, 4), 7);
    KRXEditMLComment copy;
    copy = c;
    EXPECT_EQ(copy.value, 7);
    ExpectPos(copy.end, 3, 4);
}

TEST(MLCommentArray, SerializesItsSpans)
{
    KRXEditMLCommentArray stored;
    stored.AddSorted(KRXEditMLComment(1, 2, 3, 4, -1));
    // It starts before the other span but ends after it, so it is stored at index 1.
    stored.AddSorted(KRXEditMLComment(0, 9, 8, 7, 5));
    CMemFile file;
    {
        // The inner scope destroys the archive, which flushes its buffer into the file before the
        // file is read back.
        CArchive ar(&file, CArchive::store);
        stored.Serialize(ar);
    }
    file.SeekToBegin();
    KRXEditMLCommentArray loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_TRUE(loaded[0] == stored[0]);
    EXPECT_EQ(loaded[1].value, 5);
    ExpectPos(loaded[1].start, 0, 9);
    ExpectPos(loaded[1].end, 8, 7);
}
