// Column texts of tree items: storing, reading, and keeping them under their
// columns when columns are inserted and moved.
#include "KRXSubItemTextStorage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Makes distinct, non-null handles, such as 0x1010 for 1. They point to no real item, so they
// serve only as keys and must never be dereferenced.
HTREEITEM Item(int n) { return reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(0x1000 + 16 * n)); }

std::string Text(const KRXSubItemTextStorage& storage, HTREEITEM hItem, int nColumn, BOOL* pFound = nullptr)
{
    char buffer[64];
    // The filler contains no terminator, so the returned string is only well formed if
    // GetSubItemText ends the buffer itself, even when it finds nothing.
    memset(buffer, '#', sizeof(buffer));
    BOOL bFound = storage.GetSubItemText(hItem, nColumn, buffer, sizeof(buffer));
    if (pFound != nullptr)
        *pFound = bFound;
    return buffer;
}

// The texts of columns 1 to n, '-' for a missing one.
std::string Row(const KRXSubItemTextStorage& storage, HTREEITEM hItem, int n = 4)
{
    std::string s;
    for (int c = 1; c <= n; ++c) {
        BOOL bFound;
        std::string t = Text(storage, hItem, c, &bFound);
        // An empty text that exists adds nothing between the bars, while a missing one adds '-'.
        // The two cases differ only in the returned flag.
        s += (c > 1 ? "|" : "") + (bFound ? t : std::string("-"));
    }
    return s;
}

TEST(SubItemTextStorage, StoresAndReadsByColumn)
{
    KRXSubItemTextStorage storage;
    EXPECT_TRUE(storage.SetSubItemText(Item(1), 1, "one"));
    EXPECT_TRUE(storage.SetSubItemText(Item(1), 3, "three"));
    EXPECT_TRUE(storage.SetSubItemText(Item(2), 2, "two"));
    // Storing column 3 after column 1 fills the gap with an existing empty text in column 2.
    // Column 4 lies past the last stored text and is missing.
    EXPECT_EQ("one||three|-", Row(storage, Item(1)));
    EXPECT_EQ("|two|-|-", Row(storage, Item(2)));
    EXPECT_EQ("-|-|-|-", Row(storage, Item(3)));
    EXPECT_TRUE(storage.SetSubItemText(Item(1), 1, "uno"));
    EXPECT_EQ("uno", Text(storage, Item(1), 1));
}

TEST(SubItemTextStorage, MissingColumnGivesAnEmptyTextAndFalse)
{
    KRXSubItemTextStorage storage;
    storage.SetSubItemText(Item(1), 1, "one");
    BOOL bFound = TRUE;
    EXPECT_EQ("", Text(storage, Item(1), 3, &bFound));
    EXPECT_FALSE(bFound);
    // Column 0 is looked up like a missing column and also empties the buffer.
    EXPECT_EQ("", Text(storage, Item(1), 0, &bFound));
    EXPECT_FALSE(bFound);
}

TEST(SubItemTextStorage, CopyIsBoundedByTheBufferSize)
{
    KRXSubItemTextStorage storage;
    storage.SetSubItemText(Item(1), 1, "abcdef");
    char buffer[8] = "#######";
    // A size of 4 leaves room for three characters and the terminator, so index 4 must keep its
    // filler.
    EXPECT_TRUE(storage.GetSubItemText(Item(1), 1, buffer, 4));
    EXPECT_STREQ("abc", buffer);
    EXPECT_EQ('#', buffer[4]);
    buffer[0] = '#';
    // With size 0 not even a terminator may be written, but the result is still TRUE because the
    // text exists.
    EXPECT_TRUE(storage.GetSubItemText(Item(1), 1, buffer, 0));
    EXPECT_EQ('#', buffer[0]);
}

TEST(SubItemTextStorage, ColumnZeroIsTheLabelAndNeverStoredHere)
{
    KRXSubItemTextStorage storage;
    EXPECT_FALSE(storage.SetSubItemText(Item(1), 0, "label"));
    EXPECT_FALSE(storage.SetSubItemText(Item(1), -3, "label"));
    // The refused calls must leave nothing behind, not even empty texts.
    EXPECT_EQ("-|-|-|-", Row(storage, Item(1)));
}

TEST(SubItemTextStorage, RemoveItemForgetsItsTexts)
{
    KRXSubItemTextStorage storage;
    storage.SetSubItemText(Item(1), 2, "x");
    storage.SetSubItemText(Item(2), 1, "y");
    EXPECT_TRUE(storage.RemoveItem(Item(1)));
    // The second removal finds no entry and reports FALSE.
    EXPECT_FALSE(storage.RemoveItem(Item(1)));
    EXPECT_EQ("-|-|-|-", Row(storage, Item(1)));
    EXPECT_EQ("y|-|-|-", Row(storage, Item(2)));
}

TEST(SubItemTextStorage, InsertColumnShiftsTheLaterTexts)
{
    // The column to insert, then the expected rows of an item with three texts and of one with a
    // single text.
    struct Case {
        int column;
        const char* row1;
        const char* row2;
    };
    // Inserting at 2 keeps "a" and pushes "b" and "c" to columns 3 and 4. Inserting at 4 fills the
    // one-text item with empty texts in columns 2 to 4. For 6 the rows look the same, as Row shows
    // four columns only.
    const Case cases[] = {
        {1, "|a|b|c", "|x|-|-"},
        {2, "a||b|c", "x||-|-"},
        {4, "a|b|c|", "x|||"},
        {6, "a|b|c|", "x|||"}, // a short array grows up to the new column
    };
    for (const Case& c : cases) {
        KRXSubItemTextStorage storage;
        storage.SetSubItemText(Item(1), 1, "a");
        storage.SetSubItemText(Item(1), 2, "b");
        storage.SetSubItemText(Item(1), 3, "c");
        storage.SetSubItemText(Item(2), 1, "x");
        EXPECT_TRUE(storage.InsertColumn(c.column));
        EXPECT_EQ(c.row1, Row(storage, Item(1))) << c.column;
        EXPECT_EQ(c.row2, Row(storage, Item(2))) << c.column;
    }
}

TEST(SubItemTextStorage, MoveColumnOverEveryItem)
{
    struct Case {
        int from;
        int to;
        const char* row1;
        const char* row2;
    };
    // Moving 1 to 3 takes "a" out, closes the gap and puts it back third. The one-text item grows
    // to three columns so that "x" can stand in column 3. Moving a column onto itself succeeds and
    // adds no empty texts.
    const Case cases[] = {
        {1, 3, "b|c|a|-", "||x|-"},
        {3, 1, "c|a|b|-", "|x|-|-"},  // row 2 lacks column 3: an empty text goes in front
        {2, 2, "a|b|c|-", "x|-|-|-"},
    };
    for (const Case& c : cases) {
        KRXSubItemTextStorage storage;
        storage.SetSubItemText(Item(1), 1, "a");
        storage.SetSubItemText(Item(1), 2, "b");
        storage.SetSubItemText(Item(1), 3, "c");
        storage.SetSubItemText(Item(2), 1, "x");
        EXPECT_TRUE(storage.MoveColumn(c.from, c.to));
        EXPECT_EQ(c.row1, Row(storage, Item(1))) << c.from << "->" << c.to;
        EXPECT_EQ(c.row2, Row(storage, Item(2))) << c.from << "->" << c.to;
    }
}

TEST(SubItemTextStorage, MoveColumnOfOneItem)
{
    KRXSubItemTextStorage storage;
    storage.SetSubItemText(Item(1), 1, "a");
    storage.SetSubItemText(Item(1), 2, "b");
    storage.SetSubItemText(Item(2), 1, "x");
    // This overload changes the given item alone, so item 2 keeps its row.
    EXPECT_TRUE(storage.MoveColumn(Item(1), 1, 2));
    EXPECT_EQ("b|a|-|-", Row(storage, Item(1)));
    EXPECT_EQ("x|-|-|-", Row(storage, Item(2)));
    // An item without stored texts has nothing to move and gives FALSE.
    EXPECT_FALSE(storage.MoveColumn(Item(3), 1, 2));
    // Column 4 is absent and column 2 exists: an empty text goes to column 2.
    EXPECT_TRUE(storage.MoveColumn(Item(1), 4, 2));
    // The row was "b|a" before, so the empty text at column 2 pushes "a" to column 3.
    EXPECT_EQ("b||a|-", Row(storage, Item(1)));
}

} // namespace
