// The editor view: binding the model on creation, repainting only what a
// resize exposes, and the panes of a dynamic splitter keeping their scroll
// origins aligned.
#include "editview_fixture.h"

#include <classlib_testkit.h>

#include <string>

namespace edit_test {
namespace {

using EditViewWindowTest = EditViewTest;

TEST_F(EditViewWindowTest, CreationBindsTheViewsModelAndGivesItScrollBars)
{
    SetText("abc\ndef");
    ModelView* view = OpenFrame();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetModel(), &model);
    ASSERT_NE(view->GetController(), nullptr);
    EXPECT_EQ(view->GetController()->GetEdit(), &model);
    EXPECT_TRUE(view->GetStyle() & WS_VSCROLL);
    EXPECT_TRUE(view->GetStyle() & WS_HSCROLL);
    // The viewport has the client size.
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(view->GetSize().cx, client.Width());
    EXPECT_EQ(view->GetSize().cy, client.Height());
}

// The steps share paintedClips and clear it before each one, so a check sees only the clips of its
// own step: narrow by 100, widen back, then move and shrink.
TEST_F(EditViewWindowTest, WideningRepaintsOnlyTheNewStripAndMovingRepaintsAll)
{
    SetText("abc\ndef");
    ModelView* view = OpenFrame();
    ASSERT_NE(view, nullptr);
    CRect window;
    view->GetWindowRect(&window);
    // A child window's SetWindowPos takes parent client coordinates, so the move below needs left
    // and top converted. Width and height stay the same.
    frame->ScreenToClient(&window);

    view->paintedClips.clear();
    view->SetWindowPos(nullptr, 0, 0, window.Width() - 100, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    // Paints still pending from the narrowing are handled here; left over, their area could merge
    // with the strip.
    krx::test::PumpPending();
    CRect narrow;
    view->GetClientRect(&narrow);

    view->paintedClips.clear();
    // No messages are pumped after this call, so the strip has to be painted before SetWindowPos
    // returns.
    view->SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    CRect wide;
    view->GetClientRect(&wide);
    // The system may paint the strip once more; the old area never.
    const CRect strip(narrow.right, 0, wide.right, wide.bottom);
    // With no clips at all, the loop below would pass without checking anything.
    ASSERT_FALSE(view->paintedClips.empty());
    for (const CRect& clip : view->paintedClips)
        EXPECT_EQ(clip, strip);
    EXPECT_EQ(view->GetSize().cx, wide.Width());

    view->paintedClips.clear();
    view->SetWindowPos(nullptr, window.left + 10, window.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    view->SetWindowPos(nullptr, 0, 0, window.Width() - 20, window.Height() - 20, SWP_NOMOVE | SWP_NOZORDER);
    CRect whole;
    // Measured after the shrink, so a full repaint at the larger size before it does not count as
    // a match.
    view->GetClientRect(&whole);
    bool wholePainted = false;
    // Lists the clips as (left,top,right,bottom) for the failure message.
    std::string painted;
    for (const CRect& clip : view->paintedClips) {
        wholePainted = wholePainted || clip == whole;
        painted += " (" + std::to_string(clip.left) + "," + std::to_string(clip.top) + "," +
                   std::to_string(clip.right) + "," + std::to_string(clip.bottom) + ")";
    }
    EXPECT_TRUE(wholePainted) << painted;
}

TEST_F(EditViewWindowTest, ANewSplitterPaneStartsAtTheHorizontalOriginOfThePaneAbove)
{
    SetNumberedLines(200);
    ModelView* upper = OpenFrame("notes.c", true);
    ASSERT_NE(upper, nullptr);
    // Both offsets are nonzero, so the checks can tell the copied x of 5 characters from the y
    // that starts at 0.
    upper->SetLogOrigin(5 * CharWidth(), 7 * LineHeight());
    CRect client;
    frame->splitter.GetClientRect(&client);
    ASSERT_TRUE(frame->splitter.SplitRow(client.Height() / 2));
    // GetPane returns a plain CWnd pointer; the cast gives null if the new pane is of another
    // class.
    auto* lower = dynamic_cast<ModelView*>(frame->splitter.GetPane(1, 0));
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->GetLogOrigin().x, 5 * CharWidth());
    EXPECT_EQ(lower->GetLogOrigin().y, 0);
}

TEST_F(EditViewWindowTest, TheActivePaneMovesThePanesOfItsColumnAcrossButNotDown)
{
    SetNumberedLines(200);
    ModelView* upper = OpenFrame("notes.c", true);
    ASSERT_NE(upper, nullptr);
    CRect client;
    frame->splitter.GetClientRect(&client);
    ASSERT_TRUE(frame->splitter.SplitRow(client.Height() / 2));
    auto* lower = dynamic_cast<ModelView*>(frame->splitter.GetPane(1, 0));
    ASSERT_NE(lower, nullptr);
    // Only the active pane moves the others, so the test does not rely on which pane the split
    // left active.
    frame->SetActiveView(upper, FALSE);
    ASSERT_EQ(frame->splitter.GetActivePane(), upper);

    // As the caret scrolls the upper pane.
    upper->SetLogOrigin(9 * CharWidth(), 12 * LineHeight());
    EXPECT_EQ(lower->GetLogOrigin().x, 9 * CharWidth());
    EXPECT_EQ(lower->GetLogOrigin().y, 0);
    EXPECT_EQ(upper->GetLogOrigin().y, 12 * LineHeight());

    // An inactive pane that moves tells no one.
    lower->SetLogOrigin(2 * CharWidth(), 3 * LineHeight());
    // Still 9 characters, not the 2 that the lower pane moved to.
    EXPECT_EQ(upper->GetLogOrigin().x, 9 * CharWidth());
}

} // namespace
} // namespace edit_test
