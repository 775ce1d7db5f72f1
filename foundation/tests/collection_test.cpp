/*
 * Checks the array both through its own index-based searches and through the collection interface,
 * where an opaque position object stands for the index. The first tests fill a local array and
 * search or remove by value. The fixture's tests move one position over A, B, C, including one
 * step outside at either end, and then read, write or search through it. What the interface
 * changes is verified on the array behind it.
 */
#include "CCArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace skarven::foundation;

namespace {

// Elements are pointers, as in the system's one use (observers).
using Array = CCArray_T<const char*, const char*>;

// EXPECT_EQ compares such pointers by address, not by text, so the tests use these constants
// throughout instead of repeating the literals.
const char* const A = "A";
const char* const B = "B";
const char* const C = "C";
const char* const D = "D";

void Fill(Array& array, std::initializer_list<const char*> items)
{
    for (const char* item : items)
        array.Add(item);
}

std::vector<const char*> Contents(const Array& array)
{
    std::vector<const char*> items;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        items.push_back(array.GetAt(i));
    return items;
}

TEST(CCArray, FindOnEmptyArrayIsMinusOne)
{
    Array array;
    EXPECT_EQ(-1, array.Find(A));
}

TEST(CCArray, FindYieldsTheLowestIndex)
{
    Array array;
    // A stands at 1 and 3, so a search from the back would answer 3.
    Fill(array, {B, A, C, A});
    EXPECT_EQ(1, array.Find(A));
    EXPECT_EQ(-1, array.Find(D));
}

// The index goes in as the start and comes out as the place found; a failed search must leave it
// alone.
struct FindCase {
    bool forward;
    int start;
    const char* value;
    BOOL found;
    int index;
};

TEST(CCArray, FindNextAndPrevWrapAroundOnce)
{
    // All rows search A, B, C, A. Forward from 3 nothing follows, so the second pass begins at the
    // front and finds A at 0. Backward from 0 the search goes on at 3, which is A, and reaches C
    // at 2. A start of 9 lies outside the array and still leads to a match.
    const FindCase cases[] = {
        {true, 0, A, TRUE, 3},   // after the start
        {true, 3, A, TRUE, 0},   // wraps to the front
        {true, 0, C, TRUE, 2},
        {true, 1, B, TRUE, 1},   // only itself: found on the second pass
        {true, -1, A, TRUE, 0},  // before the array: the first pass starts at 0
        {true, 9, C, TRUE, 2},   // beyond the array: the first pass finds nothing
        {true, 0, D, FALSE, 0},  // absent: index unchanged
        {false, 3, A, TRUE, 0},  // before the start
        {false, 0, C, TRUE, 2},  // wraps to the back
        {false, 0, A, TRUE, 3},
        {false, 9, B, TRUE, 1},
        {false, 2, D, FALSE, 2},
    };
    Array array;
    Fill(array, {A, B, C, A});
    for (const FindCase& c : cases) {
        int index = c.start;
        const BOOL found = c.forward ? array.FindNext(index, c.value) : array.FindPrev(index, c.value);
        EXPECT_EQ(c.found, found) << (c.forward ? "next " : "prev ") << c.start << c.value;
        EXPECT_EQ(c.index, index) << (c.forward ? "next " : "prev ") << c.start << c.value;
    }
}

TEST(CCArray, FindOnAnEmptyArrayFindsNothing)
{
    Array array;
    int index = 0;
    EXPECT_FALSE(array.FindNext(index, A));
    EXPECT_FALSE(array.FindPrev(index, A));
    EXPECT_EQ(0, index);
}

TEST(CCArray, RemoveTakesOutEveryEqualElement)
{
    Array array;
    // The neighbours at 2 and 3 matter: a loop that steps on after a removal would skip the second
    // one.
    Fill(array, {A, B, A, A, C});
    array.Remove(A);
    EXPECT_EQ((std::vector<const char*>{B, C}), Contents(array));
}

// The order of the members counts: the position is created through the interface, which refers to
// the array, and is destroyed before the array. The test owns the position.
class CollectionTest : public testing::Test {
protected:
    Array array;
    ICollection_T<const char*>& collection = array;
    std::unique_ptr<CCIterPos> pos{collection.CreatePosition()};

    void SetUp() override { Fill(array, {A, B, C}); }

    // Reaches an index by single steps from the front, since positions have no direct way in here.
    // -1 takes one step back from the first element, 3 one step past the last.
    void MoveTo(int index)
    {
        collection.MoveFirst(pos.get());
        for (int i = 0; i < index; ++i)
            collection.MoveNext(pos.get());
        for (int i = 0; i > index; --i)
            collection.MovePrev(pos.get());
    }
};

TEST_F(CollectionTest, PositionsMoveOverTheElements)
{
    // The moves return the position they were given, moved, so a read can be wrapped around them.
    EXPECT_EQ(A, collection.GetAt(collection.MoveFirst(pos.get())));
    EXPECT_EQ(B, collection.GetAt(collection.MoveNext(pos.get())));
    EXPECT_EQ(C, collection.GetAt(collection.MoveLast(pos.get())));
    EXPECT_EQ(B, collection.GetAt(collection.MovePrev(pos.get())));
    EXPECT_EQ(3, collection.GetCount());
}

TEST_F(CollectionTest, ReadsOutsideTheElementsYieldNull)
{
    // Both sides count as the end, and both plain reads answer null there, unlike GetRefAt, which
    // raises an exception.
    for (int index : {-1, 3}) {
        MoveTo(index);
        EXPECT_TRUE(collection.IsAtEnd(pos.get())) << index;
        EXPECT_EQ(nullptr, collection.GetAt(pos.get())) << index;
        EXPECT_EQ(nullptr, collection.GetPtrAt(pos.get())) << index;
    }
}

TEST_F(CollectionTest, AddressAndReferenceReachTheStoredElement)
{
    MoveTo(1);
    *collection.GetPtrAt(pos.get()) = D;
    EXPECT_EQ(D, array[1]);
    collection.GetRefAt(pos.get()) = A;
    EXPECT_EQ(A, array[1]);
}

TEST_F(CollectionTest, WritesAtAPosition)
{
    MoveTo(1);
    // A, B, C becomes A, D, C; inserting at index 1 pushes D back and returns the inserted
    // element.
    collection.SetAt(pos.get(), D);
    EXPECT_EQ(A, collection.InsertAt(pos.get(), A));
    EXPECT_EQ((std::vector<const char*>{A, A, D, C}), Contents(array));
    collection.RemoveAt(pos.get());
    EXPECT_EQ((std::vector<const char*>{A, D, C}), Contents(array));
    MoveTo(3);
    // Index 3 equals the size, which is valid for an insertion and appends.
    collection.InsertAt(pos.get(), B);
    EXPECT_EQ((std::vector<const char*>{A, D, C, B}), Contents(array));
    collection.RemoveAll();
    EXPECT_EQ(0, collection.GetCount());
}

TEST_F(CollectionTest, FindThroughAPositionMovesIt)
{
    MoveTo(2);
    // Nothing follows index 2, so the search wraps and stops at 1. Going back from there it passes
    // 0 and wraps to C at 2.
    EXPECT_TRUE(collection.FindNext(pos.get(), B));
    EXPECT_EQ(B, collection.GetAt(pos.get()));
    EXPECT_TRUE(collection.FindPrev(pos.get(), C));
    EXPECT_EQ(C, collection.GetAt(pos.get()));
}

TEST_F(CollectionTest, AccessOutsideTheArrayRaisesInvalidArgument)
{
    MoveTo(3);
    bool raised = false;
    try {
        collection.GetRefAt(pos.get());
    } catch (CInvalidArgException* e) {
        // MFC throws exceptions by pointer, so the catcher has to release them with Delete; a flag
        // carries the outcome out of the handler.
        raised = true;
        e->Delete();
    }
    EXPECT_TRUE(raised);

    MoveTo(-1);
    raised = false;
    try {
        collection.SetAt(pos.get(), D);
    } catch (CInvalidArgException* e) {
        raised = true;
        e->Delete();
    }
    EXPECT_TRUE(raised);
    // The refused write must not have grown or changed the array.
    EXPECT_EQ((std::vector<const char*>{A, B, C}), Contents(array));
}

} // namespace
