// The demo tree in the running program: its nodes and records, a selection
// fanned out to the description, the tab window and the frame, and the
// Next Node and Prev Node walk.
#include "DemoPages.h"
#include "OrderDialog.h"
#include "exhibra_resource.h"
#include "exhibra_test_support.h"

#include "classlib_testkit.h"

namespace exhibratest {
namespace {

using TreeTest = ExhibraTest;

TEST_F(TreeTest, StartUpSelectsTheStartPageAndRecordsEveryDemoButNoFolder)
{
    // Nothing has been clicked yet: the start page is selected by the program itself, and it alone
    // has a tab, since other demos get theirs when first selected.
    EXPECT_STREQ(SelectedLabel(), "Lumivex Edit");
    EXPECT_EQ(TabLabels(), std::vector<std::string>{"Lumivex Edit"});
    EXPECT_STREQ(DescriptionText(), "StartPage");
    EXPECT_TRUE(IsExpanded("Lumivex Edit"));
    EXPECT_TRUE(IsExpanded("Demo Gallery"));
    EXPECT_TRUE(IsExpanded("Visual Studio Integration"));

    struct Row {
        const char* label;
        CRuntimeClass* pageClass;
        const char* codePath;
        const char* pagePath;
    };
    // Three demos share blank.cpp as their source, so a code path does not identify a demo; the
    // tree item does.
    const Row rows[] = {
        {"Lumivex Edit", RUNTIME_CLASS(CLaunchDlg), "Code\\newfeatures.cpp", "rtf\\LumivexEdit.rtf"},
        {"Dialog", RUNTIME_CLASS(CSampleDLGDlg), "Code\\PenboxDlg.cpp", "rtf\\SampleDLG.rtf"},
        {"Single Document Interface", RUNTIME_CLASS(CSampleSDIDlg), "Code\\SDI.cpp", "rtf\\SampleSDI.rtf"},
        {"Multiple Document Interface", RUNTIME_CLASS(CSampleMDIDlg), "Code\\MDI.cpp", "rtf\\SampleMDI.rtf"},
        {"Gutter Usage", RUNTIME_CLASS(CGutterDlg), "Code\\GutterView.cpp", "rtf\\SampleGutter.rtf"},
        {"Clyster", RUNTIME_CLASS(CSampleClysDlg), "Code\\MainFrm.cpp", "rtf\\SampleCLYS.rtf"},
        {"User's Guide", RUNTIME_CLASS(CUgudDlg), "Code\\blank.cpp", "rtf\\ugud.rtf"},
        {"Class Reference", RUNTIME_CLASS(CCrefDlg), "Code\\blank.cpp", "rtf\\cref.rtf"},
        {"Order", RUNTIME_CLASS(COrderDialog), "Code\\blank.cpp", "rtf\\Order.rtf"},
    };
    for (const Row& row : rows) {
        DemoData* pDemo = Doc()->LookupDemo(Item(row.label));
        // Ends the test with the label's name before the record is used.
        ASSERT_NE(pDemo, nullptr) << row.label;
        EXPECT_EQ(pDemo->m_pPageClass, row.pageClass) << row.label;
        EXPECT_STREQ(pDemo->m_strCodePath, row.codePath) << row.label;
        EXPECT_STREQ(pDemo->m_strPagePath, row.pagePath) << row.label;
        // The link has to hold both ways: the item finds the record, and the record names the
        // item.
        EXPECT_EQ(pDemo->m_hItem, Item(row.label));
    }
    EXPECT_EQ(Doc()->LookupDemo(Item("Demo Gallery")), nullptr);
    EXPECT_EQ(Doc()->LookupDemo(Item("Visual Studio Integration")), nullptr);
    // Equal to the rows above, so no record exists beyond those checked.
    EXPECT_EQ(Doc()->GetDemoCount(), 9);
}

TEST_F(TreeTest, SelectingADemoLoadsItsPageAndAddsItsTabOnlyOnce)
{
    ClickItem("Dialog");
    EXPECT_STREQ(SelectedLabel(), "Dialog");
    EXPECT_STREQ(DescriptionText(), "DialogPage");
    EXPECT_STREQ(ActiveTabLabel(), "Dialog");
    ASSERT_NE(ActivePage(), nullptr);
    EXPECT_TRUE(ActivePage()->IsKindOf(RUNTIME_CLASS(CSampleDLGDlg)));
    DemoData* pDialog = Doc()->LookupDemo(Item("Dialog"));
    EXPECT_TRUE(pDialog->m_bPageCreated);
    // Tab indexes count from 0 in the order of first selection: the start page holds 0 and this
    // demo gets 1.
    EXPECT_EQ(pDialog->m_nTabIndex, 1);

    ClickItem("Lumivex Edit");
    EXPECT_STREQ(ActiveTabLabel(), "Lumivex Edit");
    EXPECT_STREQ(DescriptionText(), "StartPage");

    // The second visit has to find the tab made by the first; a new one would show as a third
    // label.
    ClickItem("Dialog");
    EXPECT_EQ(TabLabels(), (std::vector<std::string>{"Lumivex Edit", "Dialog"}));
    EXPECT_STREQ(ActiveTabLabel(), "Dialog");
}

TEST_F(TreeTest, AMissingDescriptionShowsTheBlankPageAndAFolderChangesNothing)
{
    // This demo's record names a description that is not there in the test's folder, so the blank
    // page takes its place.
    ClickItem("Single Document Interface");
    EXPECT_STREQ(DescriptionText(), "BlankPage");
    EXPECT_STREQ(ActiveTabLabel(), "Single Document Interface");

    // The tree selection does move to the folder, but with no record behind it the description and
    // the tab stay with the demo before. The count of 2 is the start page and that demo.
    ClickItem("Demo Gallery");
    EXPECT_STREQ(SelectedLabel(), "Demo Gallery");
    EXPECT_STREQ(DescriptionText(), "BlankPage");
    EXPECT_STREQ(ActiveTabLabel(), "Single Document Interface");
    EXPECT_EQ(Tabs()->GetTabCount(), 2);
}

TEST_F(TreeTest, WithoutTheBlankPageTheDescriptionKeepsWhatItShowed)
{
    ::DeleteFileA("rtf\\blank.rtf");
    // The description is read on selection, so the file has to be gone before this click. With
    // neither page to load, the old text remains.
    ClickItem("Single Document Interface");
    EXPECT_STREQ(DescriptionText(), "StartPage");
}

// The keyboard focus, which every test process shares: an entry of its own
// runs these alone.
using TreeFocusTest = ExhibraTest;

TEST_F(TreeFocusTest, TheArrowKeysWalkTheTreeFromOneDemoToTheNext)
{
    // Another program may take the keyboard while the tests run; the focus
    // is only looked at while this one holds it.
    const auto active = [this] { return ::GetActiveWindow() == Frame()->m_hWnd; };
    // The walk starts from the start page, which is selected when the program opens.
    Tree()->SetFocus();
    // The folder is a step of its own; its children follow because it is open at the start.
    const char* const steps[] = {"Demo Gallery", "Dialog", "Single Document Interface", "Multiple Document Interface"};
    for (const char* expected : steps) {
        if (!active())
            GTEST_SKIP() << "the test program is not the active one";
        // Through the program's loop, as a key the user presses arrives.
        CWnd* pFocus = CWnd::GetFocus();
        // The key goes to whichever window holds the focus, so a step that moved it out of the
        // tree would break the next one.
        ASSERT_NE(pFocus, nullptr) << expected;
        // Posted and not sent, because a sent message would go straight to the window procedure
        // and pass by the message loop.
        pFocus->PostMessage(WM_KEYDOWN, VK_DOWN, 1);
        // The two high bits say that the key was down before and is now released, as Windows
        // reports a real release; the low part is a repeat count of 1.
        pFocus->PostMessage(WM_KEYUP, VK_DOWN, 0xC0000001);
        Pump();
        EXPECT_STREQ(SelectedLabel(), expected);
        // Asked again because the program may have lost activation during Pump, and the focus
        // check below would then fail for no fault of the tree.
        if (!active())
            GTEST_SKIP() << "the test program is not the active one";
        EXPECT_EQ(CWnd::GetFocus(), Tree()) << expected;
    }
    EXPECT_STREQ(ActiveTabLabel(), "Multiple Document Interface");

    // The folder added no tab on the way down, so index 1 is "Dialog", the first demo after the
    // start page.
    ClickTab(1);
    EXPECT_STREQ(SelectedLabel(), "Dialog");
    if (!active())
        GTEST_SKIP() << "the test program is not the active one";
    const HWND hFocus = ::GetFocus();
    // The page may pass the focus on to one of its controls, so a child window counts too.
    EXPECT_TRUE(hFocus == ActivePage()->m_hWnd || ::IsChild(ActivePage()->m_hWnd, hFocus)) << "a tab's page takes the focus";
}

TEST_F(TreeTest, ClickingATabSelectsItsTreeNode)
{
    ClickItem("Dialog");
    ClickItem("Order");
    // Makes sure of the order used below: 0 for the start page, 1 for "Dialog", 2 for "Order".
    ASSERT_EQ(Tabs()->GetTabCount(), 3);

    ClickTab(1);
    EXPECT_STREQ(SelectedLabel(), "Dialog");
    EXPECT_STREQ(ActiveTabLabel(), "Dialog");
    EXPECT_STREQ(DescriptionText(), "DialogPage");

    // Goes back to the tab that was made at start-up and not by a click.
    ClickTab(0);
    EXPECT_STREQ(SelectedLabel(), "Lumivex Edit");
}

TEST_F(TreeTest, ATabIndexThatNoDemoHoldsSelectsNothing)
{
    ClickItem("Dialog");
    // Only tabs 0 and 1 exist here, so 5 matches no record. The message is sent directly, as a
    // click could not produce such an index.
    EXPECT_EQ(Frame()->SendMessage(TABN_ACTIVATE, 5, 0), 0);
    EXPECT_STREQ(SelectedLabel(), "Dialog");
}

// Selects the node, then walks with the command.
struct Walk {
    const char* from;
    UINT command;
    const char* to;
};

TEST_F(TreeTest, NextAndPrevNodeOpenAndCloseFoldersOnTheWay)
{
    // The rows run one after the other on the same tree, so folders that one row opens or closes
    // stay that way for the next. The first row leaves "Demo Gallery" from its last demo, and the
    // second goes from a folder to its first child.
    const Walk walks[] = {
        {"Clyster", ID_MOVE_NEXTNODE, "Visual Studio Integration"},
        {"Visual Studio Integration", ID_MOVE_NEXTNODE, "User's Guide"},
        {"Class Reference", ID_MOVE_NEXTNODE, "Order"},
        {"Order", ID_MOVE_PREVNODE, "Demo Gallery"},
        {"Dialog", ID_MOVE_PREVNODE, "Demo Gallery"},
        {"Lumivex Edit", ID_MOVE_NEXTNODE, "Demo Gallery"},
        {"Demo Gallery", ID_MOVE_NEXTNODE, "Dialog"},
    };
    for (const Walk& walk : walks) {
        // Sets the starting node afresh, so that a row does not depend on where the one before
        // ended.
        Tree()->GetTreeCtrl().SelectItem(Item(walk.from));
        Frame()->SendMessage(WM_COMMAND, walk.command);
        Pump();
        EXPECT_STREQ(SelectedLabel(), walk.to) << walk.from << " " << walk.command;
    }
}

TEST_F(TreeTest, TheWalkCollapsesTheFolderItLeaves)
{
    Tree()->GetTreeCtrl().SelectItem(Item("Clyster"));
    Frame()->SendMessage(WM_COMMAND, ID_MOVE_NEXTNODE);
    // Stepping past the last child closes the folder left behind and opens the one it arrives at.
    EXPECT_FALSE(IsExpanded("Demo Gallery"));
    EXPECT_TRUE(IsExpanded("Visual Studio Integration"));

    Tree()->GetTreeCtrl().SelectItem(Item("Class Reference"));
    Frame()->SendMessage(WM_COMMAND, ID_MOVE_NEXTNODE);
    // The same closing applies when the next node is a plain demo and not a folder.
    EXPECT_FALSE(IsExpanded("Visual Studio Integration"));

    // "Demo Gallery" was closed by the first step. Selecting a child makes the tree control open
    // its parent again, so the collapse checked next comes from this backward step.
    Tree()->GetTreeCtrl().SelectItem(Item("Dialog"));
    Frame()->SendMessage(WM_COMMAND, ID_MOVE_PREVNODE);
    EXPECT_FALSE(IsExpanded("Demo Gallery"));

    // The selection now rests on the closed folder, so the forward step has to open it before it
    // can enter the first child.
    Frame()->SendMessage(WM_COMMAND, ID_MOVE_NEXTNODE);
    EXPECT_TRUE(IsExpanded("Demo Gallery"));
    EXPECT_STREQ(SelectedLabel(), "Dialog");
}

TEST_F(TreeTest, NextNodeIsDisabledOnTheLastNodeAndPrevNodeOnTheFirst)
{
    Tree()->SetFocus();
    // Commands are routed through the active view, so the tree is made active before their state
    // is asked.
    Frame()->SetActiveView(Tree());
    EXPECT_FALSE(krx::test::IsCommandEnabled(Frame(), ID_MOVE_PREVNODE));
    EXPECT_TRUE(krx::test::IsCommandEnabled(Frame(), ID_MOVE_NEXTNODE));

    // The command is sent although it is disabled, to show that the selection does not move off
    // the first node.
    Frame()->SendMessage(WM_COMMAND, ID_MOVE_PREVNODE);
    EXPECT_STREQ(SelectedLabel(), "Lumivex Edit");

    // "Order" is the last node, so the two states are now the other way round.
    ClickItem("Order");
    EXPECT_FALSE(krx::test::IsCommandEnabled(Frame(), ID_MOVE_NEXTNODE));
    EXPECT_TRUE(krx::test::IsCommandEnabled(Frame(), ID_MOVE_PREVNODE));
}

TEST_F(TreeTest, TheMenuAndToolbarWalkTheTreeWhileAnotherPaneIsActive)
{
    ClickItem("Dialog");
    // The two panes of the lower splitter row take turns. The selection carries over: the first
    // turn goes from "Dialog" to the single document demo, the second from there to the multiple
    // document one.
    for (int col : {0, 1}) {
        auto* pPane = dynamic_cast<CView*>(Frame()->GetSplitter().GetPane(1, col));
        ASSERT_NE(pPane, nullptr);
        // Set in each turn, because the command has to reach the tree from a pane that is not the
        // tree.
        Frame()->SetActiveView(pPane);
        ASSERT_EQ(Frame()->GetActiveView(), pPane);
        EXPECT_TRUE(krx::test::IsCommandEnabled(Frame(), ID_MOVE_NEXTNODE)) << col;
        EXPECT_TRUE(krx::test::IsCommandEnabled(Frame(), ID_MOVE_PREVNODE)) << col;
        Frame()->SendMessage(WM_COMMAND, ID_MOVE_NEXTNODE);
        Pump();
        EXPECT_STREQ(SelectedLabel(), col == 0 ? "Single Document Interface" : "Multiple Document Interface");
    }
    // The second pane is still active, so the backward step is tried from there too.
    Frame()->SendMessage(WM_COMMAND, ID_MOVE_PREVNODE);
    Pump();
    EXPECT_STREQ(SelectedLabel(), "Single Document Interface");

    ClickItem("Order");
    // The disabled state at the end of the tree has to hold as well when it is asked through
    // another pane.
    Frame()->SetActiveView(dynamic_cast<CView*>(Frame()->GetSplitter().GetPane(1, 1)));
    EXPECT_FALSE(krx::test::IsCommandEnabled(Frame(), ID_MOVE_NEXTNODE)) << "the last node";
}

TEST_F(TreeTest, TheUnsentNextDemoMessageStepsTheActiveTree)
{
    Frame()->SetActiveView(Tree());
    ClickItem("Gutter Usage");
    // The test sends the message itself. It moves one node on, from "Gutter Usage" to "Clyster",
    // as the menu command would.
    EXPECT_EQ(Frame()->SendMessage(WM_NEXTDEMONODE), 0);
    EXPECT_STREQ(SelectedLabel(), "Clyster");
}

} // namespace
} // namespace exhibratest
