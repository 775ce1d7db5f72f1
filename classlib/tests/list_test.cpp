/*
 * Checks the linked lists: strings, untyped pointers and the typed wrapper over them. A POSITION
 * names an element. The tests get one from an insertion, a search or one of the ends, and pass it
 * back to walk, insert or remove.
 */
#include "afxtempl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Join(const CStringList& list)
{
    std::string s;
    // GetNext returns the current element and moves pos on, leaving NULL after the last one, so
    // the loop has no step of its own.
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        s += std::string(list.GetNext(pos)) + ",";
    return s;
}

TEST(CListTest, AddInsertAndWalkInBothDirections)
{
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    // The position stays valid while neighbours are inserted, so it serves for both calls below.
    POSITION c = list.AddTail("c");
    list.InsertBefore(c, "b2");
    list.InsertAfter(c, "d");
    EXPECT_EQ(Join(list), "a,b,b2,c,d,");
    std::string back;
    for (POSITION pos = list.GetTailPosition(); pos != NULL;)
        back += std::string(list.GetPrev(pos));
    EXPECT_EQ(back, "dcb2ba");
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetHead(), "a");
    EXPECT_EQ(list.GetTail(), "d");
}

TEST(CListTest, FindRemoveAndIndex)
{
    CStringList list;
    for (const char* s : {"x", "y", "x", "z"})
        list.AddTail(s);
    POSITION first = list.Find("x");
    // The search starts after the given element, so it finds the second "x" and not the first
    // again.
    POSITION second = list.Find("x", first);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(list.Find("x", second), nullptr);
    // Indexes start at 0, so 3 is the last of four elements and 4 gives NULL.
    EXPECT_EQ(list.FindIndex(3), list.GetTailPosition());
    EXPECT_EQ(list.FindIndex(4), nullptr);
    // Takes out the second "x" by position, leaving x, y, z for the removals at both ends.
    list.RemoveAt(second);
    EXPECT_EQ(list.RemoveHead(), "x");
    EXPECT_EQ(list.RemoveTail(), "z");
    EXPECT_EQ(Join(list), "y,");
}

TEST(CListTest, EmptyListAccessThrows)
{
    CPtrList list;
    // Each round tries one bad access: the head of an empty list, removing its tail, and a NULL
    // position.
    for (int i = 0; i < 3; ++i) {
        try {
            if (i == 0)
                (void)list.GetHead();
            else if (i == 1)
                (void)list.RemoveTail();
            else
                (void)list.GetAt(NULL);
            ADD_FAILURE() << i;
        } catch (CInvalidArgException* e) {
            e->Delete();
        }
    }
}

struct Payload
{
    int id;
};

TEST(CListTest, TypedPointerList)
{
    CTypedPtrList<CPtrList, Payload*> list;
    Payload a{1}, b{2};
    list.AddTail(&a);
    list.AddTail(&b);
    POSITION pos = list.GetHeadPosition();
    // The typed list returns Payload*, so the members can be reached without a cast.
    EXPECT_EQ(list.GetNext(pos)->id, 1);
    EXPECT_EQ(list.GetNext(pos)->id, 2);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(list.RemoveHead()->id, 1);
    EXPECT_EQ(list.GetCount(), 1);
}

} // namespace
