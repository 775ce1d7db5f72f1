// The document's demo records on their own: lookup by tree item and by tab,
// deletion of every record, and the record's label.
#include "DemoDoc.h"
#include "DemoPages.h"

#include <gtest/gtest.h>

namespace {

// Counts the records destroyed, so that a record deleted twice or never shows.
int g_destroyed = 0;

// The paths, page class and label are fixed; only the tree item and the tab index vary, since the
// lookups go by these two.
class CountedDemo : public DemoData {
public:
    CountedDemo(HTREEITEM hItem, int nTabIndex)
        : DemoData("Code\\x.cpp", "rtf\\x.rtf", RUNTIME_CLASS(CLaunchDlg), hItem, "x", nTabIndex)
    {
    }
    ~CountedDemo() override { ++g_destroyed; }
};

HTREEITEM FakeItem(int n)
{
    // The handle never reaches a tree control, so an invented number will do. The base of 0x1000
    // keeps even FakeItem(0) from being null, which would read as no item.
    return reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(0x1000 + n));
}

class DemoDocTest : public ::testing::Test {
protected:
    // The counter is global and would carry one test's count into the next.
    void SetUp() override { g_destroyed = 0; }
    CDemoDoc doc;
};

TEST(DemoDataTest, ANullLabelTakesThePageClassName)
{
    // The null label and the omitted tab index bring out both fallbacks at once: the page class
    // name and -1.
    DemoData unnamed("Code\\a.cpp", "rtf\\a.rtf", RUNTIME_CLASS(CSampleSDIDlg), FakeItem(1), nullptr);
    EXPECT_STREQ(unnamed.m_strLabel, "CSampleSDIDlg");
    EXPECT_EQ(unnamed.m_nTabIndex, -1);
    EXPECT_FALSE(unnamed.m_bPageCreated);

    DemoData named("Code\\a.cpp", "rtf\\a.rtf", RUNTIME_CLASS(CSampleSDIDlg), FakeItem(1), "Named");
    EXPECT_STREQ(named.m_strLabel, "Named");
}

TEST_F(DemoDocTest, LookupFindsTheRecordOfItsItemAndNothingForAFolder)
{
    auto* pFirst = new CountedDemo(FakeItem(1), -1);
    auto* pSecond = new CountedDemo(FakeItem(2), -1);
    doc.AddDemo(FakeItem(1), pFirst);
    doc.AddDemo(FakeItem(2), pSecond);

    EXPECT_EQ(doc.LookupDemo(FakeItem(1)), pFirst);
    EXPECT_EQ(doc.LookupDemo(FakeItem(2)), pSecond);
    EXPECT_EQ(doc.LookupDemo(FakeItem(3)), nullptr);
}

TEST_F(DemoDocTest, FindItemByTabYieldsTheItemHoldingTheIndexOrNull)
{
    EXPECT_EQ(doc.FindItemByTab(0), nullptr) << "empty map";
    // The indices 2, -1 and 0 differ from the order of entry, so a search that counted records
    // instead of comparing their stored index would fail.
    doc.AddDemo(FakeItem(1), new CountedDemo(FakeItem(1), 2));
    doc.AddDemo(FakeItem(2), new CountedDemo(FakeItem(2), -1));
    doc.AddDemo(FakeItem(3), new CountedDemo(FakeItem(3), 0));

    EXPECT_EQ(doc.FindItemByTab(2), FakeItem(1));
    EXPECT_EQ(doc.FindItemByTab(0), FakeItem(3));
    // 1 is a gap between the indices held, 7 lies beyond the highest.
    EXPECT_EQ(doc.FindItemByTab(1), nullptr);
    EXPECT_EQ(doc.FindItemByTab(7), nullptr);
}

TEST_F(DemoDocTest, DeletingTheContentsDeletesEveryRecordOnceAndTheDocumentNeverAsksToSave)
{
    for (int i = 0; i < 25; ++i)
        doc.AddDemo(FakeItem(i), new CountedDemo(FakeItem(i), -1));
    doc.DeleteContents();
    EXPECT_EQ(g_destroyed, 25);
    EXPECT_EQ(doc.GetDemoCount(), 0);
    EXPECT_EQ(doc.LookupDemo(FakeItem(3)), nullptr);

    // The document is empty by now; a total still at 25 shows that no record is deleted a second
    // time.
    doc.DeleteContents();
    EXPECT_EQ(g_destroyed, 25);
    // A modified CDocument normally asks before closing. TRUE from SaveModified lets the closing
    // go on.
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc.SaveModified());
}

TEST_F(DemoDocTest, ARecordEnteredAgainUnderItsItemReplacesTheOldOne)
{
    doc.AddDemo(FakeItem(1), new CountedDemo(FakeItem(1), -1));
    auto* pNew = new CountedDemo(FakeItem(1), -1);
    doc.AddDemo(FakeItem(1), pNew);
    // AddDemo itself destroys the replaced record, so a pointer to it must not be used after this
    // call.
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(doc.LookupDemo(FakeItem(1)), pNew);
    EXPECT_EQ(doc.GetDemoCount(), 1);
}

} // namespace
