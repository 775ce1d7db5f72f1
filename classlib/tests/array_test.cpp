/*
 * Checks the array templates: how elements are built, moved, copied and released as an array is
 * resized, and how indexes out of range are refused. Object lifetimes are followed through one
 * static counter that constructors raise and the destructor lowers, so a test using it has to
 * bring it back to zero before the next one runs. Refused calls throw exceptions by pointer, which
 * a shared helper catches and releases.
 */
#include "afxtempl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Passes only if f throws a CInvalidArgException pointer; the catcher owns it and frees it with
// Delete. Exceptions of other types pass through to the test framework.
template <class F>
void ExpectInvalidArg(F&& f)
{
    try {
        f();
        ADD_FAILURE() << "no CInvalidArgException";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

// Counts live instances so that construction and destruction can be checked.
struct Tracked
{
    static int live;
    std::string text = "fresh";
    Tracked() { ++live; }
    Tracked(const Tracked& o) : text(o.text) { ++live; }
    // A moved-from object is still destroyed later, so a move has to count as one more instance.
    Tracked(Tracked&& o) noexcept : text(std::move(o.text)) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) = default;
    ~Tracked() { --live; }
};
int Tracked::live = 0;

TEST(CArrayTest, NewElementsAreZeroOrDefaultConstructed)
{
    CArray<void*, void*> ptrs;
    ptrs.SetSize(5);
    for (INT_PTR i = 0; i < 5; ++i)
        EXPECT_EQ(ptrs[i], nullptr);
    {
        CArray<Tracked, const Tracked&> objects;
        // The second argument is the growth step. Spare capacity must hold no constructed
        // elements, hence a count of exactly 3.
        objects.SetSize(3, 2);
        EXPECT_EQ(Tracked::live, 3);
        EXPECT_EQ(objects[2].text, "fresh");
        objects.SetSize(1);
        EXPECT_EQ(Tracked::live, 1);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(CArrayTest, ElementsSurviveGrowthAndShifting)
{
    CArray<Tracked, const Tracked&> a;
    for (int i = 0; i < 100; ++i) {
        Tracked t;
        t.text = std::string(40, (char)('a' + i % 26));
        a.Add(t);
    }
    // The source is a reference into the array being shifted. Old element k moves to k + 2, and
    // removing 10 to 14 then puts old element 13, an 'n', at index 10; 100 + 2 - 5 leaves 97.
    a.InsertAt(0, a[99], 2);
    a.RemoveAt(10, 5);
    EXPECT_EQ(a.GetSize(), 97);
    EXPECT_EQ(a[0].text, std::string(40, 'v'));
    EXPECT_EQ(a[1].text, std::string(40, 'v'));
    EXPECT_EQ(a[2].text, std::string(40, 'a'));
    EXPECT_EQ(a[10].text, std::string(40, 'n'));
    a.RemoveAll();
    EXPECT_EQ(Tracked::live, 0);
}

// Large blocks of plain elements grow where they are, keep every byte, and
// come back zeroed after a shrink; the array still frees and copies them.
TEST(CArrayTest, LargeBlocksGrowInPlaceAndKeepTheirBytes)
{
    const INT_PTR big = 3 << 20;
    CArray<char, char> a;
    a.SetSize(big, big);
    // A step below 4096 touches each 4 KB page, and the pattern stays within 1 to 127, so a zeroed
    // byte can't pass for a kept one.
    for (INT_PTR i = 0; i < big; i += 4093)
        a[i] = (char)(i % 127 + 1);
    const char* before = a.GetData();
    a.SetSize(big * 3, -1);
#ifdef _WIN64
    EXPECT_EQ(before, a.GetData());
#else
    (void)before;
#endif
    for (INT_PTR i = 0; i < big; i += 4093)
        ASSERT_EQ((char)(i % 127 + 1), a[i]) << i;
    EXPECT_EQ(0, a[big * 3 - 1]);

    // Leaves a nonzero byte beyond the size about to be set, so stale contents would show after
    // regrowing.
    a[big * 2] = 'x';
    a.SetSize(big, -1);
    a.SetSize(big * 3, -1);
    EXPECT_EQ(0, a[big * 2]);

    CArray<char, char> copy;
    copy.Copy(a);
    EXPECT_EQ(a[4093], copy[4093]);
    a.FreeExtra();
    a.SetSize(0, -1);
    EXPECT_EQ(nullptr, a.GetData());

    // A small block that becomes large moves into a range of its own.
    CArray<int, int> ints;
    ints.SetSize(1000, 0);
    ints[999] = 7;
    ints.SetSize(1 << 20, -1);
    EXPECT_EQ(7, ints[999]);
    EXPECT_EQ(0, ints[(1 << 20) - 1]);
}

TEST(CArrayTest, AddingAnElementOfTheSameArrayWhileGrowing)
{
    CStringArray a;
    a.Add("first");
    // The argument lives in the array's own buffer and must stay readable when Add reallocates it.
    for (int i = 0; i < 50; ++i)
        a.Add(a[0]);
    EXPECT_EQ(a.GetSize(), 51);
    EXPECT_EQ(a[50], "first");
    a.SetAtGrow(80, a[1]);
    EXPECT_EQ(a[80], "first");
    EXPECT_TRUE(a[79].IsEmpty());
}

TEST(CArrayTest, RangeErrorsThrowInvalidArg)
{
    CArray<int, int> a;
    a.Add(1);
    a.Add(2);
    ExpectInvalidArg([&] { (void)a.GetAt(2); });
    ExpectInvalidArg([&] { (void)a.GetAt(-1); });
    ExpectInvalidArg([&] { a.SetAt(2, 0); });
    ExpectInvalidArg([&] { (void)a.ElementAt(5); });
    ExpectInvalidArg([&] { (void)a[2]; });
    ExpectInvalidArg([&] { const CArray<int, int>& c = a; (void)c[-1]; });
    ExpectInvalidArg([&] { a.InsertAt(-1, 0); });
    ExpectInvalidArg([&] { a.InsertAt(0, 0, 0); });
    // Only one element remains from index 1, so a count of 2 runs past the end.
    ExpectInvalidArg([&] { a.RemoveAt(1, 2); });
    ExpectInvalidArg([&] { a.RemoveAt(-1); });
    ExpectInvalidArg([&] { a.SetSize(-1); });
    ExpectInvalidArg([&] { a.SetAtGrow(-1, 0); });
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 2);
}

TEST(CArrayTest, InsertBeyondTheEndGrows)
{
    CArray<int, int> a;
    // Inserting at 3 into an empty array first fills 0 to 2 with zeros.
    a.InsertAt(3, 7, 2);
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[2], 0);
    EXPECT_EQ(a[3], 7);
    EXPECT_EQ(a[4], 7);
}

TEST(CArrayTest, CopyAndAppend)
{
    CArray<int, int> a, b;
    a.Add(1);
    a.Add(2);
    b.Add(9);
    EXPECT_EQ(b.Append(a), 1);
    EXPECT_EQ(b.GetSize(), 3);
    EXPECT_EQ(b[2], 2);
    a.Copy(b);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[0], 9);
    // Both arrays hold 9, 1, 2, so b becomes 9, 9, 1, 2, 1, 2.
    b.InsertAt(1, &a);
    EXPECT_EQ(b.GetSize(), 6);
    EXPECT_EQ(b[1], 9);
    EXPECT_EQ(b[4], 1);
}

class CItem : public CObject
{
    DECLARE_DYNAMIC(CItem)
public:
    explicit CItem(int v) : value(v) {}
    int value;
};
IMPLEMENT_DYNAMIC(CItem, CObject)

TEST(CArrayTest, TypedPointerArrays)
{
    CTypedPtrArray<CObArray, CItem*> items;
    CItem one(1), two(2);
    items.Add(&one);
    items.Add(&two);
    EXPECT_EQ(items.GetAt(1)->value, 2);
    EXPECT_EQ(items[0]->value, 1);
    // ElementAt yields a reference to the typed pointer, so assigning replaces the stored pointer
    // and leaves the object alone.
    items.ElementAt(0) = &two;
    EXPECT_EQ(items[0], &two);
    CTypedPtrArray<CPtrArray, int*> ints;
    int x = 5;
    ints.SetAtGrow(3, &x);
    EXPECT_EQ(ints[2], nullptr);
    EXPECT_EQ(*ints[3], 5);
}

} // namespace
