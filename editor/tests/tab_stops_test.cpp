// The tab stop rule alone: the stops are the multiples of the tab size, a
// tab reaches the first one after its column.
#include "KRXEditTabStops.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The stops found by walking the multiples of the size, as a reference.
struct Stops
{
    long long before;
    long long after;
};

Stops WalkedStops(long long column, int size)
{
    long long stop = column - column % size - 2LL * size;
    while (stop + size < column)
        stop += size;
    Stops s{stop, stop + size};
    while (s.after <= column)
        s.after += size;
    return s;
}

} // namespace

TEST(TabStops, ColumnsAtBeforeAndAfterEachStop)
{
    struct Case {
        int column;
        int size;
        int width;
        int after;
        int before;
    } cases[] = {
        {0, 4, 4, 4, -4},   {1, 4, 3, 4, 0},    {3, 4, 1, 4, 0},    {4, 4, 4, 8, 0},   {5, 4, 3, 8, 4},
        {7, 8, 1, 8, 0},    {8, 8, 8, 16, 0},   {9, 8, 7, 16, 8},   {5, 3, 1, 6, 3},   {6, 3, 3, 9, 3},
        // Tab size 1: every column is a stop.
        {0, 1, 1, 1, -1},   {17, 1, 1, 18, 16},
        // No stops: a tab takes no room.
        {5, 0, 0, 5, 5},    {5, -4, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << ", size " << c.size);
        EXPECT_EQ(c.width, KRXEditTabWidthAt(c.column, c.size));
        EXPECT_EQ(c.width, KRXEditTabWidthAtAnyColumn(c.column, c.size));
        EXPECT_EQ(c.after, KRXEditTabStopAfter(c.column, c.size));
        EXPECT_EQ(c.before, KRXEditTabStopBefore(c.column, c.size));
    }
}

TEST(TabStops, ColumnsBeforeTheOriginReachTheStopsAtNegativeMultiples)
{
    struct Case {
        int column;
        int size;
        int width;
    } cases[] = {
        {-1, 4, 1}, {-3, 4, 3}, {-4, 4, 4}, {-5, 4, 1}, {-6, 4, 2}, {-7, 3, 1}, {-9, 3, 3},
        {-3, 1, 1}, {-5, 0, 0}, {-5, -4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.width, KRXEditTabWidthAtAnyColumn(c.column, c.size))
            << "column " << c.column << ", size " << c.size;
    }
}

TEST(TabStops, EveryColumnReachesTheStopsFoundByWalking)
{
    for (int size = 1; size <= 9; ++size) {
        for (int column = -3 * size - 2; column <= 3 * size + 2; ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", size " << size);
            const Stops walked = WalkedStops(column, size);
            EXPECT_EQ(walked.after - column, KRXEditTabWidthAtAnyColumn(column, size));
            if (column < 0)
                continue;
            EXPECT_EQ(walked.after - column, KRXEditTabWidthAt(column, size));
            EXPECT_EQ(walked.after, KRXEditTabStopAfter(column, size));
            EXPECT_EQ(walked.after, KRXEditTabStopAfter((long long)column, size));
            EXPECT_EQ(walked.before, KRXEditTabStopBefore(column, size));
        }
    }
}

TEST(TabStops, TheWidestLineWithTheLargestTabSize)
{
    // 2048 display columns is the longest line and the largest tab size.
    const int widest = 2048;
    for (int size : {1, 4, 7, widest}) {
        for (int column = 0; column <= widest; ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", size " << size);
            const Stops walked = WalkedStops(column, size);
            ASSERT_EQ(walked.after, KRXEditTabStopAfter(column, size));
            ASSERT_EQ(walked.before, KRXEditTabStopBefore(column, size));
        }
    }
    EXPECT_EQ(widest, KRXEditTabWidthAt(0, widest));
    EXPECT_EQ(1, KRXEditTabWidthAt(widest - 1, widest));
    EXPECT_EQ(2 * widest, KRXEditTabStopAfter(widest, widest));
}

TEST(TabStops, ColumnsAtTheEndsOfTheirType)
{
    // The painter's pixels may lie anywhere in an int; a tab's width never
    // overflows, nor does a stop the type holds.
    for (int size : {1, 3, 8, 2048}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        for (long long column : {(long long)INT_MAX, (long long)INT_MAX - 1, (long long)INT_MIN,
                                 (long long)INT_MIN + 1}) {
            const long long width = WalkedStops(column, size).after - column;
            EXPECT_EQ(width, KRXEditTabWidthAtAnyColumn((int)column, size)) << column;
            if (column >= 0) {
                EXPECT_EQ(width, KRXEditTabWidthAt((int)column, size)) << column;
            }
        }
        EXPECT_EQ(WalkedStops(INT_MAX, size).before, KRXEditTabStopBefore(INT_MAX, size));
        // Widths of lines measured in long long run past an int.
        const long long beyondInt = 3LL * INT_MAX + 5;
        EXPECT_EQ(WalkedStops(beyondInt, size).after, KRXEditTabStopAfter(beyondInt, size));
        EXPECT_EQ(WalkedStops(-beyondInt, size).after + beyondInt, KRXEditTabWidthAtAnyColumn(-beyondInt, size));
    }
}
