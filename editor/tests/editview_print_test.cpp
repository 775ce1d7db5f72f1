// Printing of the editor view: pages of the printable height, long lines
// continued on the next printed line, tabs from the printable edge, the
// header and footer, a whole job on the test printer and print preview.
#include "editview_fixture.h"

#include <classlib_testkit.h>
#include <test_printer.h>
#include <IKRXEditLangConfig.h>

#include <string>

namespace edit_test {
namespace {

using krx::test::TestPrinter;

// Prints single pages without a print job, by calling the view's printing steps directly on a
// recording context.
class EditViewPrintTest : public EditViewTest
{
protected:
    // Runs the printing steps for one page into dc; the maximum page.
    UINT PrintPage(ModelView* view, RecordingDC& dc, UINT page)
    {
        // Begin, print and end share one info: OnBeginPrinting works out the page count and stores
        // it there, so the maximum can still be read after OnEndPrinting has dropped the print
        // state.
        CPrintInfo info;
        view->OnBeginPrinting(&dc, &info);
        info.m_nCurPage = page;
        view->OnPrint(&dc, &info);
        view->OnEndPrinting(&dc, &info);
        EXPECT_EQ(view->GetPrintState(), nullptr);
        return info.GetMaxPage();
    }
};

TEST_F(EditViewPrintTest, PagesHoldTheLinesOfThePrintableHeight)
{
    SetNumberedLines(250);
    ModelView* view = OpenFrame("notes.c");
    ASSERT_NE(view, nullptr);
    ModelView::s_bodyLines = 60;
    RecordingDC dc;
    EXPECT_EQ(PrintPage(view, dc, 5), 5u);
    ASSERT_EQ(dc.body.size(), 10u);
    EXPECT_EQ(dc.body.front().text, "line 240");
    EXPECT_EQ(dc.body.back().text, "line 249");
    EXPECT_EQ(dc.titles, std::vector<std::string>{"notes.c"});
    EXPECT_EQ(dc.texts, std::vector<std::string>{"Page: 5"});

    // A context of its own, because the recordings add up over all pages printed into one context.
    RecordingDC first;
    PrintPage(view, first, 1);
    ASSERT_EQ(first.body.size(), 60u);
    EXPECT_EQ(first.body[59].text, "line 059");
    // One line height apart, from the top of the body.
    EXPECT_EQ(first.body[1].y - first.body[0].y, first.body[2].y - first.body[1].y);
}

TEST_F(EditViewPrintTest, ALongLineContinuesWhereThePreviousPrintedLineStopped)
{
    // One tab and 400 cycling letters: a piece lost, repeated or swapped where the line is broken
    // would change the joined text.
    std::string line = "\t";
    for (int i = 0; i < 400; ++i)
        line += static_cast<char>('a' + i % 26);
    SetText("first\n" + line + "\nlast");
    ModelView* view = OpenFrame();
    ASSERT_NE(view, nullptr);
    RecordingDC dc;
    PrintPage(view, dc, 1);
    // The first and last lines plus at least three pieces, so the long line is broken at least
    // twice.
    ASSERT_GE(dc.body.size(), 5u);
    EXPECT_EQ(dc.body.front().text, "first");
    EXPECT_EQ(dc.body.back().text, "last");
    std::string joined;
    for (size_t i = 1; i + 1 < dc.body.size(); ++i)
        joined += dc.body[i].text;
    EXPECT_EQ(joined, line);

    // Tabs expand from the printable left edge, a tab size of spaces apart.
    const int left = dc.body.front().x;
    for (const auto& printed : dc.body) {
        EXPECT_EQ(printed.x, left);
        EXPECT_EQ(printed.tabOrigin, left);
    }
    // PrintPage has already dropped its print state, so printing is begun again to get the
    // metrics. The widths are copied and the font selected before OnEndPrinting takes that state
    // away.
    CPrintInfo info;
    view->OnBeginPrinting(&dc, &info);
    const int spaceWidth = view->GetPrintState()->fontInfo.m_nSpaceWidth;
    const int width = view->GetPrintState()->printable.Width();
    CFont* old = dc.SelectObject(view->GetPrintState()->fontInfo.m_fonts[0]);
    view->OnEndPrinting(&dc, &info);
    // With a tab size of 4 and spaces 7 units wide, for example, the stop would be at 28.
    EXPECT_EQ(dc.body[1].tabStop, model.GetLangConfig()->GetTabSize() * spaceWidth);
    // Every piece fits the printable width (within half a character).
    for (size_t i = 1; i + 1 < dc.body.size(); ++i) {
        // Measured with the stop the piece was printed with, since the width of the leading tab
        // depends on it.
        int stop = dc.body[i].tabStop;
        CSize extent = dc.GetTabbedTextExtent(dc.body[i].text.c_str(), (int)dc.body[i].text.size(), 1, &stop);
        EXPECT_LE(extent.cx, width + spaceWidth / 2) << i;
    }
    dc.SelectObject(old);
}

TEST_F(EditViewPrintTest, ACrInsideALineIsPrintedWithTheTextAfterIt)
{
    // The lone CR stays inside the first line while CR LF ends it, so two lines are printed and
    // neither shows its line ending.
    SetBytes("a\rb\r\nc");
    ModelView* view = OpenFrame();
    ASSERT_NE(view, nullptr);
    RecordingDC dc;
    PrintPage(view, dc, 1);
    ASSERT_EQ(dc.body.size(), 2u);
    EXPECT_EQ(dc.body[0].text, "a\rb");
    EXPECT_EQ(dc.body[1].text, "c");
}

// Heights are counted in halves so that a case can lie between whole lines: 3 means a line and a
// half. The two flags say what must then be printed.
struct MarginCase
{
    int headerLines2;   // header height in half line heights
    int footerLines2;   // footer height in half line heights
    bool title;
    bool pageNumber;
};

class EditViewMarginTest : public EditViewPrintTest, public ::testing::WithParamInterface<MarginCase>
{
};

TEST_P(EditViewMarginTest, TitleAndPageNumberNeedTheirRoom)
{
    const MarginCase c = GetParam();
    SetText("abc");
    ModelView* view = OpenFrame();
    ASSERT_NE(view, nullptr);
    // The print line height, measured as OnBeginPrinting does.
    RecordingDC probe;
    // The knobs still stand at -1 during this trial run. The line height is needed first, because
    // the forced heights are multiples of it.
    CPrintInfo info;
    view->OnBeginPrinting(&probe, &info);
    const int lineHeight = view->GetPrintState()->fontInfo.GetLineHeight();
    view->OnEndPrinting(&probe, &info);

    // Multiplying before halving keeps the half line: 3 halves of a height of 15 give 22, not 21.
    ModelView::s_headerHeight = c.headerLines2 * lineHeight / 2;
    ModelView::s_footerHeight = c.footerLines2 * lineHeight / 2;
    RecordingDC dc;
    PrintPage(view, dc, 1);
    EXPECT_EQ(dc.titles.size(), c.title ? 1u : 0u);
    EXPECT_EQ(dc.texts.size(), c.pageNumber ? 1u : 0u);
    ASSERT_EQ(dc.body.size(), 1u);
    EXPECT_EQ(dc.body[0].text, "abc");
}

INSTANTIATE_TEST_SUITE_P(Margins, EditViewMarginTest,
                         ::testing::Values(MarginCase{4, 4, true, true},     // the usual two lines each
                                           MarginCase{1, 4, false, true},    // header below one line
                                           MarginCase{2, 4, true, true},     // exactly one line
                                           MarginCase{4, 3, true, false}));  // a line and a half: the rule only

TEST_F(EditViewPrintTest, ADocumentWithoutATitlePrintsUntitled)
{
    SetText("abc");
    ModelView* view = OpenFrame("");
    ASSERT_NE(view, nullptr);
    RecordingDC dc;
    PrintPage(view, dc, 1);
    // The empty title is replaced, not printed as an empty string.
    EXPECT_EQ(dc.titles, std::vector<std::string>{"Untitled"});
}

TEST_F(EditViewPrintTest, AModelWithoutFontsCannotBePrinted)
{
    // This model is never initialised. OnBeginPrinting must refuse it with an exception and leave
    // no print state behind.
    KRXEdit bare;
    ModelView::s_pModel = &bare;
    ModelView* view = OpenFrame();
    ASSERT_NE(view, nullptr);
    RecordingDC dc;
    CPrintInfo info;
    bool thrown = false;
    try {
        view->OnBeginPrinting(&dc, &info);
    } catch (CException* e) {
        thrown = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(view->GetPrintState(), nullptr);
    // The view shows a model that is local to this test, so the frame must go before that model
    // does. Nulling the pointer keeps TearDown off the frame, which has deleted itself.
    frame->DestroyWindow();
    frame = nullptr;
}

TEST_F(EditViewPrintTest, DirectPrintingPrintsEveryPageOnThePrinter)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    SetNumberedLines(130);
    ModelView* view = OpenFrame();
    ASSERT_NE(view, nullptr);
    // The pages the printer's page holds.
    CDC printerDC;
    // The page count depends on the printer's own page size, so it is taken from a trial
    // OnBeginPrinting on the printer's context and later compared with the pages that came out.
    ASSERT_TRUE(printerDC.CreateDC(nullptr, TestPrinter::kName, nullptr, nullptr));
    printerDC.m_bPrinting = TRUE;
    CPrintInfo info;
    view->OnBeginPrinting(&printerDC, &info);
    const UINT pages = info.GetMaxPage();
    view->OnEndPrinting(&printerDC, &info);
    // With a single page the test would not show that printing goes on to the next one.
    ASSERT_GE(pages, 2u);

    krx::test::CommonDialogScript noDialogs;
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(printer.PagesPrinted(), (int)pages);
    EXPECT_EQ(view->GetPrintState(), nullptr);
    // Printing leaves the text alone.
    EXPECT_FALSE(model.IsModified());
}

TEST_F(EditViewPrintTest, PreviewShowsTheViewsPagesAndGivesTheFrameBack)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    SetNumberedLines(130);
    ModelView* view = OpenFrame();
    ASSERT_NE(view, nullptr);
    krx::test::CommonDialogScript noDialogs;
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    // During preview the preview view holds the first pane's ID in the frame, in place of the
    // editor view.
    auto* preview = dynamic_cast<CPreviewView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(preview, nullptr);
    // The print state lives as long as the preview is open, since pages are drawn on demand;
    // closing ends it.
    ASSERT_NE(view->GetPrintState(), nullptr);
    HENHMETAFILE page = preview->PageMetafile(2);
    ASSERT_NE(page, nullptr);
    ENHMETAHEADER header = {};
    ::GetEnhMetaFileHeader(page, sizeof header, &header);
    // Even an empty metafile has a header and an end record, so the count must be well above those
    // to show that the page was drawn.
    EXPECT_GT(header.nRecords, 10u);
    frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    // Closing must bring back the same view object, both as the frame's pane and as its active
    // view.
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), view);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(view->GetPrintState(), nullptr);
    EXPECT_EQ(printer.PagesPrinted(), 0);
}

} // namespace
} // namespace edit_test
