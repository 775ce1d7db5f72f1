/*
 * Exercises a stack of fixed capacity whose storage is a ring of slots. Pop returns the newest
 * element, while a push onto a full ring hands back the oldest one to the caller. The tests follow
 * this across the wrap, with no slots at all, and through changes of capacity.
 */
#include "RingStack.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skarven::foundation;

namespace {

using Ring = CCStack_T<int*, int*>;

class RingStackTest : public testing::Test {
protected:
    // Only the addresses matter; the values are never read.
    int items[8] = {};
    int* Item(int i) { return &items[i]; }

    // Pops everything, newest first.
    std::vector<int*> Drain(Ring& ring)
    {
        std::vector<int*> popped;
        // Null means empty, so this works only because no test pushes a null pointer.
        while (int* item = ring.Pop())
            popped.push_back(item);
        return popped;
    }
};

TEST_F(RingStackTest, PeekAndPopOnAnEmptyRingYieldNull)
{
    Ring ring;
    ring.SetCapacity(3);
    EXPECT_EQ(nullptr, ring.Peek());
    EXPECT_EQ(nullptr, ring.Pop());
}

TEST_F(RingStackTest, PeekShowsTheTopAfterAPop)
{
    Ring ring;
    ring.SetCapacity(3);
    ring.Push(Item(0));
    ring.Push(Item(1));
    EXPECT_EQ(Item(1), ring.Pop());
    EXPECT_EQ(Item(0), ring.Peek());
}

TEST_F(RingStackTest, PushOntoAFullRingDisplacesTheOldestAcrossTheWrap)
{
    Ring ring;
    ring.SetCapacity(3);
    EXPECT_EQ(nullptr, ring.Push(Item(0)));
    EXPECT_EQ(nullptr, ring.Push(Item(1)));
    EXPECT_EQ(nullptr, ring.Push(Item(2)));
    EXPECT_EQ(Item(0), ring.Push(Item(3)));
    EXPECT_EQ(Item(1), ring.Push(Item(4)));

    EXPECT_EQ((std::vector<int*>{Item(4), Item(3), Item(2)}), Drain(ring));
    // Storage holds nothing once drained: slots are nulled as they empty.
    for (INT_PTR slot = 0; slot < ring.GetSize(); ++slot)
        EXPECT_EQ(nullptr, ring.GetAt(slot));
}

TEST_F(RingStackTest, PopAtSlotZeroWrapsTheTopToTheLastSlot)
{
    Ring ring;
    ring.SetCapacity(2);
    ring.Push(Item(0));
    ring.Push(Item(1));
    ring.Push(Item(2)); // slot 0
    // Items 1 and 2 sit in slots 1 and 0. Popping slot 0 must move the top back to slot 1, not to
    // -1.
    EXPECT_EQ(Item(2), ring.Pop());
    EXPECT_EQ(Item(1), ring.Peek());
    EXPECT_EQ(nullptr, ring.Push(Item(3)));
    EXPECT_EQ((std::vector<int*>{Item(3), Item(1)}), Drain(ring));
}

TEST_F(RingStackTest, RingWithoutSlotsKeepsNothing)
{
    for (int capacity : {0, -4}) {
        Ring ring;
        ring.SetCapacity(capacity);
        // With nowhere to store it, the pushed item itself comes back as the displaced one.
        EXPECT_EQ(Item(0), ring.Push(Item(0))) << capacity;
        EXPECT_EQ(nullptr, ring.Peek()) << capacity;
        EXPECT_EQ(nullptr, ring.Pop()) << capacity;
    }
}

TEST_F(RingStackTest, ShrinkingKeepsTheNewestAndTheRingStaysUsable)
{
    Ring ring;
    ring.SetCapacity(5);
    for (int i = 0; i < 7; ++i) // wraps: holds 2..6, top in slot 1
        ring.Push(Item(i));

    ring.SetCapacity(3);

    EXPECT_EQ(3, ring.GetSize());
    EXPECT_EQ(Item(6), ring.Peek());
    // Shrinking kept 4, 5 and 6, so the next push displaces 4.
    EXPECT_EQ(Item(4), ring.Push(Item(7)));
    EXPECT_EQ((std::vector<int*>{Item(7), Item(6), Item(5)}), Drain(ring));
}

TEST_F(RingStackTest, GrowingKeepsEveryElementInOrder)
{
    Ring ring;
    ring.SetCapacity(3);
    for (int i = 0; i < 5; ++i)
        ring.Push(Item(i));

    ring.SetCapacity(6);

    // Items 2, 3 and 4 survived the five pushes; with six slots a fourth element displaces
    // nothing.
    EXPECT_EQ(nullptr, ring.Push(Item(5)));
    EXPECT_EQ((std::vector<int*>{Item(5), Item(4), Item(3), Item(2)}), Drain(ring));
}

} // namespace
