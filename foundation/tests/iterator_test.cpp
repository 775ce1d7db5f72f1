/*
 * Checks Iterator_T over small arrays of strings: moving, filtering through Accept, searching, and
 * writing at the current position. The walk helpers collect what a full pass yields in either
 * direction, and UpperOnly supplies a filter. A move past the last element is not an error, so the
 * tests look at Get or IsAtEnd to learn whether there is an element.
 */
#include "CCArray.h"
#include "Iterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace skarven::foundation;

namespace {

using Array = CCArray_T<const char*, const char*>;

void Fill(Array& array, std::initializer_list<const char*> items)
{
    for (const char* item : items)
        array.Add(item);
}

// Accepts only the elements that start with an upper-case letter.
class UpperOnly : public Iterator_T<const char*> {
public:
    using Iterator_T::Iterator_T;
    BOOL Accept() override
    {
        // The element is read without a null check, so this relies on being asked only about
        // positions inside the collection.
        const char* item = Get();
        return item[0] >= 'A' && item[0] <= 'Z';
    }
};

std::vector<std::string> WalkForward(Iterator_T<const char*>& it)
{
    std::vector<std::string> seen;
    // A null from Get ends the walk, so the arrays used here must not hold null elements.
    for (it.First(); const char* item = it.Get(); it.Next())
        seen.push_back(item);
    return seen;
}

std::vector<std::string> WalkBackward(Iterator_T<const char*>& it)
{
    std::vector<std::string> seen;
    for (it.Last(); const char* item = it.Get(); it.Prev())
        seen.push_back(item);
    return seen;
}

TEST(Iterator, OverAnEmptyCollectionFirstSucceedsAndYieldsNothing)
{
    Array array;
    Iterator_T<const char*> it(&array);
    EXPECT_TRUE(it.First());
    EXPECT_EQ(nullptr, it.Get());
    EXPECT_TRUE(it.IsAtEnd());
    EXPECT_TRUE(it.Last());
    EXPECT_EQ(nullptr, it.Get());
}

TEST(Iterator, WalksEveryElementBothWays)
{
    Array array;
    Fill(array, {"A", "B", "C"});
    Iterator_T<const char*> it(&array);
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), WalkForward(it));
    EXPECT_EQ((std::vector<std::string>{"C", "B", "A"}), WalkBackward(it));
}

TEST(Iterator, AcceptFiltersEveryMove)
{
    const std::initializer_list<const char*> cases[] = {
        {"a", "B", "c", "D", "e"},
        {"A", "b", "b", "C"},
        {"a", "b"},
    };
    for (const auto& items : cases) {
        Array array;
        Fill(array, items);
        UpperOnly it(&array);
        std::vector<std::string> upper;
        for (const char* item : items) {
            // The cases hold only letters, and lower-case ones sort after 'Z', so this one
            // comparison is enough. The last case expects an empty walk.
            if (item[0] <= 'Z')
                upper.push_back(item);
        }
        EXPECT_EQ(upper, WalkForward(it));
        EXPECT_EQ(std::vector<std::string>(upper.rbegin(), upper.rend()), WalkBackward(it));
    }
}

TEST(Iterator, RunningOffTheEndStillSucceeds)
{
    Array array;
    Fill(array, {"A", "b"});
    UpperOnly it(&array);
    it.First();
    // The filter rejects "b", so the move goes on past the end and still returns TRUE.
    EXPECT_TRUE(it.Next());
    EXPECT_TRUE(it.IsAtEnd());
    EXPECT_EQ(nullptr, it.Get());
}

TEST(Iterator, ElementAccessorsMoveThenRead)
{
    Array array;
    Fill(array, {"a", "B", "c", "D"});
    UpperOnly it(&array);
    EXPECT_STREQ("D", it.GetLast());
    EXPECT_STREQ("B", it.GetPrev());
    // Only "a" lies before "B", and the filter rejects it.
    EXPECT_EQ(nullptr, it.GetPrev());
    it.First();
    EXPECT_STREQ("D", *it.GetNextPtr());
    // Writes into the array itself. The new value is upper-case too, so the filter still accepts
    // it in the moves below.
    it.GetRef() = "E";
    EXPECT_STREQ("E", array[3]);
    EXPECT_STREQ("E", it.GetLastRef());
    EXPECT_STREQ("B", *it.GetPrevPtr());
    EXPECT_STREQ("E", it.GetNextRef());
    EXPECT_EQ(nullptr, it.GetNext());
    EXPECT_STREQ("E", *it.GetLastPtr());
    EXPECT_STREQ("E", *it.GetPtr());
}

TEST(Iterator, FindMovesToTheElementWrappingAround)
{
    // Named arrays give each element a known address, since EXPECT_EQ on these pointers compares
    // addresses, not text.
    static const char b[] = "B";
    static const char c[] = "C";
    static const char d[] = "D";
    Array array;
    Fill(array, {"A", b, c, b});
    Iterator_T<const char*> it(&array);
    it.Last();
    // Index 3 already holds b, but the search starts after it and wraps around to index 1. The
    // next steps depend on this: Next then reaches index 2.
    EXPECT_TRUE(it.FindNext(b));
    EXPECT_EQ(b, it.Get());
    EXPECT_FALSE(it.IsAtEnd());
    it.Next();
    EXPECT_TRUE(it.FindNext(b)); // from index 2 onwards: index 3
    it.Next();
    EXPECT_TRUE(it.IsAtEnd());
    EXPECT_TRUE(it.FindPrev(c));
    EXPECT_EQ(c, it.Get());
    // A search without a match leaves the position where it was.
    EXPECT_FALSE(it.FindPrev(d));
    EXPECT_EQ(c, it.Get());
}

TEST(Iterator, WritesGoThroughTheCurrentPosition)
{
    Array array;
    Fill(array, {"A", "B", "C"});
    Iterator_T<const char*> it(&array);
    it.First();
    it.Next();
    it.Set("X");
    // Insert puts the element before the current one and stands on it: A, X, C becomes A, Y, X, C.
    // The next move reaches X, which Remove takes out.
    EXPECT_STREQ("Y", it.Insert("Y"));
    EXPECT_STREQ("Y", it.Get());
    it.Next();
    it.Remove();
    ASSERT_EQ(3, array.GetSize());
    EXPECT_STREQ("A", array[0]);
    EXPECT_STREQ("Y", array[1]);
    EXPECT_STREQ("C", array[2]);
}

TEST(Iterator, ReadCollectionCanBeSwitchedApartFromTheWriteCollection)
{
    Array written;
    Fill(written, {"A", "B"});
    Array readSource;
    Fill(readSource, {"P", "Q", "R"});
    const Array& read = readSource;
    Iterator_T<const char*> it(&written);

    it.SetConstCollection(&read);
    // The walk yields three elements although the write collection has two: moves and reads follow
    // the read collection.
    EXPECT_EQ((std::vector<std::string>{"P", "Q", "R"}), WalkForward(it));
    it.First();
    // The position is shared, so index 0 is written in one array while the other keeps its "P".
    it.Set("Z");
    EXPECT_STREQ("Z", written[0]);
    EXPECT_STREQ("P", read[0]);
}

TEST(Iterator, SettingTheSameCollectionKeepsThePosition)
{
    Array array;
    Fill(array, {"A", "B", "C"});
    Iterator_T<const char*> it(&array);
    // The last element is chosen so that a jump back to the start would be noticed.
    it.Last();
    it.SetCollection(&array);
    it.SetConstCollection(&array);
    EXPECT_STREQ("C", it.Get());
}

} // namespace
