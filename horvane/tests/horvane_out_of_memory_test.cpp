// The single-document sample when memory runs out while a group of edits is
// undone, and again while what ran is taken back: the user saves the text
// the window shows, goes on, and closes the window. The document asks to
// save whenever the text differs from the file.
#include "horvane_fixture.h"

#include <KRXEditController.h>
#include <KRXEditSelection.h>
#include <allocation_failure.h>
#include <classlib_testkit.h>
#include <editor_resource.h>

using namespace horvane_test;
using krx::test::MessageBoxScript;

namespace {

const char kFirst[] = "alpha one\r\n\tif (beta) two;\r\ngamma three four\r\ndelta\r\nlast line";

class HorvaneOutOfMemory : public HorvaneTest
{
protected:
    // The file as loaded, then a selection from the middle of line 1 into
    // line 2 replaced by a line break and the indent of line 1: a group of
    // three edits.
    void OpenAndEnterOverASelection()
    {
        ASSERT_TRUE(Doc().OnOpenDocument(path.c_str()));
        View().GetController()->SelectRange(1, 5, 2, 3, KRXEditSelection::Stream);
        Command(ID_KRXEDIT_NEW_LINE);
    }

    const std::string path = FullPath("draft.c");
};

TEST_F(HorvaneOutOfMemory, ClosingAsksToSaveWhileTheTextDiffersFromTheFileSavedAfterAGroupStoppedPartWay)
{
    WriteFile(path, kFirst);
    Start({path});
    View().SetFocus();
    OpenAndEnterOverASelection();
    const std::string grouped = Text();
    ASSERT_NE(kFirst, grouped);

    // The first pair of failing allocations that leaves the group's Undo
    // part-way.
    bool bPartWay = false;
    for (int k = 1; k < 300 && !bPartWay; ++k) {
        for (int again = 1; !bPartWay; ++again) {
            OpenAndEnterOverASelection();
            alloc_test::MessageBoxes boxes;
            const alloc_test::Outcome outcome = alloc_test::RunFailingAt(k, [&] { Command(ID_EDIT_UNDO); }, again);
            ASSERT_FALSE(outcome.threw) << "the window reports it";
            if (!outcome.reachedAgain)
                break;
            EXPECT_GE(boxes.reports, 1) << "the user learns of it";
            bPartWay = Text() != kFirst && Text() != grouped;
        }
    }
    ASSERT_TRUE(bPartWay);
    EXPECT_TRUE(Doc().IsModified());

    Command(ID_FILE_SAVE);
    EXPECT_EQ(Text(), ReadFile(path)) << "the file holds the text the window shows";
    EXPECT_FALSE(Doc().IsModified());
    Command(ID_EDIT_REDO);
    ASSERT_EQ(grouped, Text());
    {
        MessageBoxScript boxes({IDNO});
        Frame().SendMessage(WM_CLOSE);
        krx::test::PumpPending();
        ASSERT_EQ(1u, boxes.Shown().size()) << "closing asks to save";
        EXPECT_EQ((UINT)MB_YESNOCANCEL, boxes.Shown()[0].type & 0x0F);
    }
    EXPECT_EQ(nullptr, app.m_pMainWnd);
}

} // namespace
