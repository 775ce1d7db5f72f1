// The strips' shared core: records, the active tab, the selection and the
// notifications the parent receives.
#include "KRXTabControlBase.h"
#include "tab_test_support.h"

#include <gtest/gtest.h>

using tabtest::Note;
using tabtest::NotifyRecorder;

namespace {

constexpr UINT kStripID = 77;

// The pages are plain CWnd objects that get no window here; the tests use their addresses to tell
// which tab is which after indexes have moved.
class TabControlBaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(strip.Create(WS_VISIBLE, CRect(0, 0, 300, 20), &parent, kStripID));
    }
    // The count may be at most six, the number of labels and pages. Tab i gets page i, so a page's
    // array index is its tab's index before any insertion or deletion.
    void AddTabs(int count)
    {
        static const char* const labels[] = {"zero", "one", "two", "three", "four", "five"};
        for (int i = 0; i < count; ++i)
            strip.AddTab(labels[i], &pages[i], nullptr, 0);
    }
    // Folds the answer and the index into one number. The flag has to be asked first, because the
    // index handed back can still be that of an earlier active tab when none is active.
    int Active()
    {
        int index = -1;
        return strip.GetActiveTab(index) ? index : -1;
    }

    NotifyRecorder parent;
    KRXTabControlBase strip;
    CWnd pages[6];
};

TEST_F(TabControlBaseTest, ActivatingSendsTheRecordOfTheChange)
{
    AddTabs(3);
    strip.ActivateTab(1);
    strip.ActivateTab(2);
    const std::vector<Note> notes = parent.Of(TABN_ACTIVATE);
    ASSERT_EQ(notes.size(), 2u);
    // For a plain activation wParam repeats the new index of the record. The first change starts
    // with no active tab, hence the previous index -1 and the null page.
    EXPECT_EQ(notes[0].wParam, 1u);
    EXPECT_EQ(notes[0].info.nCtrlID, (int)kStripID);
    EXPECT_EQ(notes[0].info.nNewTab, 1);
    EXPECT_EQ(notes[0].info.nPrevTab, -1);
    EXPECT_EQ(notes[0].info.pNewPage, &pages[1]);
    EXPECT_EQ(notes[0].info.pPrevPage, nullptr);
    EXPECT_EQ(notes[1].wParam, 2u);
    EXPECT_EQ(notes[1].info.nPrevTab, 1);
    EXPECT_EQ(notes[1].info.pNewPage, &pages[2]);
    EXPECT_EQ(notes[1].info.pPrevPage, &pages[1]);
    // Activation moves the mark as well: tab 1 loses it when tab 2 comes up.
    EXPECT_FALSE(strip.GetTab(1)->m_bSelected);
    EXPECT_TRUE(strip.GetTab(2)->m_bSelected);
    EXPECT_EQ(Active(), 2);
}

TEST_F(TabControlBaseTest, ActivatingTheActiveTabSendsNothing)
{
    AddTabs(2);
    strip.ActivateTab(1);
    // Drops the note of the first activation, so that whatever is left comes from the repeated
    // call.
    parent.notes.clear();
    strip.ActivateTab(1);
    EXPECT_TRUE(parent.notes.empty());
}

struct DeleteCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold no
    // spaces or punctuation.
    const char* name;
    int active;    // of four tabs
    int deleted;
    // When false, wParam and prevIndex below are not compared.
    bool sends;
    int wParam;
    // It is -1 when the active tab itself was deleted, and the old index when the active tab
    // merely moved.
    int prevIndex;
    int activeAfter;      // -1: none
    int activePageAfter;  // index of the page before the deletion
};

class TabControlDeleteTest : public TabControlBaseTest, public testing::WithParamInterface<DeleteCase> {};

// Compares page addresses besides indexes, because after a deletion the same index can belong to
// another tab.
TEST_P(TabControlDeleteTest, DeletingATabPassesTheActivationOn)
{
    const DeleteCase& c = GetParam();
    AddTabs(4);
    strip.ActivateTab(c.active);
    parent.notes.clear();
    strip.DeleteTab(c.deleted);
    EXPECT_EQ(strip.GetTabCount(), 3);
    const std::vector<Note> notes = parent.Of(TABN_ACTIVATE);
    ASSERT_EQ(notes.size(), c.sends ? 1u : 0u);
    if (c.sends) {
        EXPECT_EQ((int)notes[0].wParam, c.wParam);
        EXPECT_EQ(notes[0].info.nPrevTab, c.prevIndex);
    }
    ASSERT_EQ(Active(), c.activeAfter);
    EXPECT_EQ(strip.GetTab(c.activeAfter)->m_pPage, &pages[c.activePageAfter]);
    EXPECT_TRUE(strip.GetTab(c.activeAfter)->m_bSelected);
}

// In the second case tab 2 is active and tab 0 goes. Page 2 slides to index 1, so the parent hears
// wParam 1 with previous index 2 although the same page stays active. In the third case tab 1 goes
// while active, and page 2 moves into index 1 and takes over.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabControlDeleteTest,
    testing::Values(DeleteCase{"LastActiveGoes", 3, 3, true, 2, -1, 2, 2},
                    DeleteCase{"TabBeforeTheActiveGoes", 2, 0, true, 1, 2, 1, 2},
                    DeleteCase{"ActiveInTheMiddleGoes", 1, 1, true, 1, -1, 1, 2},
                    DeleteCase{"TabAfterTheActiveGoes", 1, 3, false, 0, 0, 1, 1}),
    [](const testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// With no neighbour to pass the activation to, the deletion stays silent, unlike the other
// deletions of an active tab.
TEST_F(TabControlBaseTest, DeletingTheOnlyTabLeavesNoActiveTabAndSendsNothing)
{
    AddTabs(1);
    strip.ActivateTab(0);
    parent.notes.clear();
    strip.DeleteTab(0);
    EXPECT_EQ(strip.GetTabCount(), 0);
    EXPECT_EQ(Active(), -1);
    EXPECT_TRUE(parent.notes.empty());
}

TEST_F(TabControlBaseTest, IndexesNamingNoTabAreIgnored)
{
    AddTabs(2);
    strip.ActivateTab(0);
    parent.notes.clear();
    // With two tabs the valid indexes are 0 and 1, so 2 tests the first value past the end.
    strip.ActivateTab(2);
    strip.ActivateTab(-1);
    strip.DeleteTab(5);
    strip.RenameTab(-3, "x");
    strip.SelectTab(9);
    EXPECT_TRUE(parent.notes.empty());
    EXPECT_EQ(strip.GetTabCount(), 2);
    // An index equal to the count of two would still be the end of the row; 3 lies beyond it and
    // yields no record.
    EXPECT_EQ(strip.InsertTab(3, "beyond", nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(strip.GetTab(2), nullptr);
}

TEST_F(TabControlBaseTest, SelectingAddsToTheSelectionAndKeepsTheActiveTab)
{
    AddTabs(4);
    strip.ActivateTab(1);
    parent.notes.clear();
    strip.SelectTab(3);
    const std::vector<Note> notes = parent.Of(TABN_ACTIVATE);
    ASSERT_EQ(notes.size(), 1u);
    // Selecting sends the same message as activating, but here wParam stays with the active tab 1
    // while nNewTab names the tab just marked, 3. A receiver can't take the two for the same
    // number.
    EXPECT_EQ(notes[0].wParam, 1u);
    EXPECT_EQ(notes[0].info.nNewTab, 3);
    EXPECT_EQ(notes[0].info.nPrevTab, 1);
    EXPECT_EQ(notes[0].info.pNewPage, &pages[3]);
    EXPECT_TRUE(strip.GetTab(1)->m_bSelected);
    EXPECT_TRUE(strip.GetTab(3)->m_bSelected);
    EXPECT_EQ(Active(), 1);
}

TEST_F(TabControlBaseTest, SelectingWithNoActiveTabNamesTheLastActiveIndex)
{
    AddTabs(3);
    strip.SelectTab(2);
    ASSERT_EQ(parent.Of(TABN_ACTIVATE).size(), 1u);
    // Before any activation the remembered index is 0, and wParam carries it even though nPrevTab
    // says that no tab is active.
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].wParam, 0u);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].info.nPrevTab, -1);

    strip.ActivateTab(1);
    // Clearing leaves no active tab but keeps the remembered index 1, which the next selection
    // then sends as wParam.
    strip.ClearSelection();
    parent.notes.clear();
    strip.SelectTab(2);
    EXPECT_EQ(parent.Of(TABN_ACTIVATE)[0].wParam, 1u);
}

TEST_F(TabControlBaseTest, ClearingTheSelectionAlwaysTellsTheParent)
{
    AddTabs(3);
    // Nothing is selected yet, and the parent is told all the same.
    strip.ClearSelection();
    EXPECT_EQ(parent.Of(TABN_SELCLEAR).size(), 1u);

    strip.ActivateTab(2);
    strip.SelectTab(0);
    strip.ClearSelection();
    // The notes were not cleared in between, so this counts both calls.
    EXPECT_EQ(parent.Of(TABN_SELCLEAR).size(), 2u);
    // Starts at -1 so that the 2 below proves the index is written even though the answer is
    // FALSE.
    int index = -1;
    EXPECT_FALSE(strip.GetActiveTab(index));
    EXPECT_EQ(index, 2) << "the active index keeps its value";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(strip.GetTab(i)->m_bSelected) << i;
}

TEST_F(TabControlBaseTest, AClickOnTheActiveTabIsReportedWithItsIndex)
{
    AddTabs(3);
    strip.ActivateTab(2);
    strip.NotifyActiveTabClick();
    ASSERT_EQ(parent.Of(TABN_ACTIVECLICK).size(), 1u);
    EXPECT_EQ(parent.Of(TABN_ACTIVECLICK)[0].wParam, 2u);
}

TEST_F(TabControlBaseTest, FindingAPageAnswersItsLastTab)
{
    strip.AddTab("a", &pages[0], nullptr, 0);
    strip.AddTab("b", &pages[1], nullptr, 0);
    strip.AddTab("c", &pages[0], nullptr, 0);
    // A value no search could produce: if it is still there after the failed search, the output
    // was left alone.
    int index = -7;
    EXPECT_FALSE(strip.FindTab(&pages[4], index));
    EXPECT_EQ(index, -7);
    // Page 0 sits on tabs 0 and 2, and the later one is the answer.
    EXPECT_TRUE(strip.FindTab(&pages[0], index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(strip.TabExists(&pages[1]));
    // A number picks the overload that takes an index; three tabs make 0 to 2 valid.
    EXPECT_FALSE(strip.TabExists(3));
}

TEST_F(TabControlBaseTest, TabInfoHandsBackWhatTheCallerStored)
{
    int cookie = 0;
    strip.AddTab("first", &pages[0], &cookie, 0x12345678);
    strip.RenameTab(0, "renamed");
    LPCTSTR label = nullptr;
    // Starts as the opposite of the expected value, so that the FALSE below must have been written
    // by the call.
    BOOL selected = TRUE;
    CWnd* page = nullptr;
    void* data1 = nullptr;
    DWORD data2 = 0;
    ASSERT_TRUE(strip.GetTabInfo(0, label, selected, page, data1, data2));
    EXPECT_STREQ(label, "renamed");
    EXPECT_FALSE(selected);
    EXPECT_EQ(page, &pages[0]);
    EXPECT_EQ(data1, &cookie);
    EXPECT_EQ(data2, 0x12345678u);

    // Index 1 names no tab here; a failed call must leave the caller's label pointer as it was.
    label = "untouched";
    EXPECT_FALSE(strip.GetTabInfo(1, label, selected, page, data1, data2));
    EXPECT_STREQ(label, "untouched");
}

// The records end with the window, not with the C++ object, which can still be asked afterwards.
TEST_F(TabControlBaseTest, DestroyingTheWindowDropsEveryRecord)
{
    AddTabs(3);
    strip.DestroyWindow();
    EXPECT_EQ(strip.GetTabCount(), 0);
    EXPECT_EQ(strip.GetTab(0), nullptr);
}

TEST(TabControlBase, AStripWithoutAWindowHasNoTabs)
{
    KRXTabControlBase strip;
    EXPECT_EQ(strip.GetTabCount(), 0);
    // Without a window the tab is refused with null instead of being kept for later.
    EXPECT_EQ(strip.AddTab("nowhere", nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(strip.GetTabCount(), 0);
}

} // namespace
