/*
 * Checks the hash maps with strings, numbers and pointers as keys, and the typed wrappers over the
 * pointer maps. Beyond lookup and removal, the tests fix a rule that callers can build on:
 * enumeration follows the order in which keys were inserted, whatever the size of the hash table.
 */
#include "afxtempl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Keys(const CMapStringToString& map)
{
    std::string s;
    CString key, value;
    // GetNextAssoc fills in key and value and moves pos on, leaving NULL after the last pair.
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        map.GetNextAssoc(pos, key, value);
        s += std::string(key) + "=" + std::string(value) + ",";
    }
    return s;
}

TEST(CMapTest, LookupSetAndIndex)
{
    CMapStringToString map;
    CString value;
    EXPECT_FALSE(map.Lookup("a", value));
    map.SetAt("a", "1");
    map["b"] = "2";
    EXPECT_TRUE(map.Lookup("a", value));
    EXPECT_EQ(value, "1");
    EXPECT_EQ(map["b"], "2");
    // Indexing with an absent key inserts it with an empty value, which is why the count below is
    // 3 and not 2.
    EXPECT_TRUE(map["new"].IsEmpty());
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_TRUE(map.RemoveKey("a"));
    EXPECT_FALSE(map.RemoveKey("a"));
    EXPECT_FALSE(map.Lookup("a", value));
    EXPECT_EQ(map.GetCount(), 2);
}

TEST(CMapTest, EnumerationFollowsInsertionOrder)
{
    CMapStringToString map;
    for (const char* k : {"zeta", "alpha", "mid", "beta"})
        map.SetAt(k, "v");
    // Setting an existing key changes its value but keeps its place. Removing a key and adding it
    // again, as below with "zeta", moves it to the end.
    map.SetAt("alpha", "changed");
    EXPECT_EQ(Keys(map), "zeta=v,alpha=changed,mid=v,beta=v,");
    map.RemoveKey("zeta");
    map.SetAt("zeta", "again");
    EXPECT_EQ(Keys(map), "alpha=changed,mid=v,beta=v,zeta=again,");
}

TEST(CMapTest, OrderSurvivesHashTableGrowthAndInit)
{
    CMap<int, int, int, int> map;
    // Starts with a tiny table so that a thousand keys force it to grow.
    map.InitHashTable(3);
    for (int i = 0; i < 1000; ++i)
        map[(i * 7919) % 1000] = i;
    EXPECT_GT(map.GetHashTableSize(), 3u);
    // Called on a filled map, this must rebuild the table and keep both the pairs and their order.
    map.InitHashTable(101);
    POSITION pos = map.GetStartPosition();
    int key, value;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_NE(pos, nullptr);
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(key, (i * 7919) % 1000);
        EXPECT_EQ(value, i);
    }
    EXPECT_EQ(pos, nullptr);
    for (int i = 0; i < 1000; i += 2)
        EXPECT_TRUE(map.RemoveKey(i));
    EXPECT_EQ(map.GetCount(), 500);
    EXPECT_TRUE(map.Lookup(999, value));
}

TEST(CMapTest, RemovingTheReturnedKeyWhileEnumerating)
{
    CMapPtrToPtr map;
    int cells[5];
    for (int& c : cells)
        map.SetAt(&c, nullptr);
    void* key;
    void* value;
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        map.GetNextAssoc(pos, key, value);
        // pos has already moved past the returned key, so removing that key does not disturb the
        // walk.
        map.RemoveKey(key);
    }
    EXPECT_TRUE(map.IsEmpty());
}

TEST(CMapTest, PairAccess)
{
    CMap<CString, const CString&, int, int> map;
    map[CString("one")] = 1;
    map[CString("two")] = 2;
    // Gives a pointer to the pair inside the map, or NULL for an absent key.
    const auto* pair = map.PLookup(CString("two"));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->value, 2);
    std::string order;
    for (const auto* p = map.PGetFirstAssoc(); p != NULL; p = map.PGetNextAssoc(p))
        order += std::string(p->key);
    EXPECT_EQ(order, "onetwo");
}

struct Record
{
    int n;
};

TEST(CMapTest, TypedPointerMaps)
{
    CTypedPtrMap<CMapStringToPtr, CString, Record*> byName;
    Record r{3};
    byName.SetAt("r", &r);
    Record* found = NULL;
    // found is a Record* and is passed by reference, so the wrapper spares the caller a cast from
    // void*.
    EXPECT_TRUE(byName.Lookup("r", found));
    EXPECT_EQ(found->n, 3);
    EXPECT_FALSE(byName.Lookup("s", found));
    CString key;
    POSITION pos = byName.GetStartPosition();
    byName.GetNextAssoc(pos, key, found);
    EXPECT_EQ(key, "r");
    EXPECT_EQ(found, &r);

    CTypedPtrMap<CMapPtrToPtr, HWND, Record*> byHandle;
    // The handle is only a number used as a key here. No window is touched.
    byHandle[(HWND)0x10] = &r;
    EXPECT_EQ(byHandle[(HWND)0x10], &r);
    // An absent key reads as a null pointer.
    EXPECT_EQ(byHandle[(HWND)0x20], nullptr);
}

} // namespace
