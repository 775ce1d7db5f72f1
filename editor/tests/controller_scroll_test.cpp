// Scrolling operations, the line-change notice, what the viewport
// invalidates for the model's messages, and the edit-control operations.
#include "edit_window.h"

#include <KRXEditItemData.h>
#include <KRXEditPaintMsg.h>
#include <classlib_testkit.h>
#include <editor_resource.h>

using namespace edit_test;

namespace {

class ScrollTest : public EditWindowTest
{
protected:
    void Lines(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "line " + std::to_string(i) + (i + 1 < count ? "\n" : "");
        SetText(text);
    }
    // The origin is in pixels and kept to whole lines, so this division loses nothing.
    int FirstLine(EditWnd& window) { return window.GetLogOrigin().y / LineHeight(); }
    // The part of the client area that waits to be painted.
    RECT Pending(EditWnd& window)
    {
        // GetUpdateRect gives one rectangle around the whole update region: two separate dirty
        // strips read as a single tall one. Tests therefore validate the window before the step
        // they measure. The FALSE leaves the background unerased, and reading does not validate,
        // so Pending can be called again.
        RECT r = {0, 0, 0, 0};
        ::GetUpdateRect(window.m_hWnd, &r, FALSE);
        return r;
    }
};

TEST_F(ScrollTest, LineScrollMovesTheOriginOrSendsScrollMessages)
{
    Lines(60);
    EditWnd& window = Open(300, 10 * LineHeight(), WS_VSCROLL);
    KRXEditController* controller = window.GetController();
    controller->LineScroll(3, 0);
    EXPECT_EQ(3, FirstLine(window));
    controller->SetScrollByMessages(TRUE);
    // Relative to the origin left by the direct scroll: 3 + 2 = 5.
    controller->LineScroll(2, 0);
    EXPECT_EQ(5, FirstLine(window));
    // The messages also moved the scroll bar.
    EXPECT_EQ(5, ::GetScrollPos(window.m_hWnd, SB_VERT));
    controller->LineScroll(-1, 0);
    EXPECT_EQ(4, FirstLine(window));
}

TEST_F(ScrollTest, CenterLineAndScrollToLine)
{
    Lines(60);
    EditWnd& window = Open(300, 10 * LineHeight());
    KRXEditController* controller = window.GetController();
    controller->CenterLine(30);
    // Ten rows fit, and half of them go above the centred line: 30 - 10 / 2 = 25.
    EXPECT_EQ(25, FirstLine(window));
    controller->ScrollToLine(12);
    EXPECT_EQ(12, FirstLine(window));
    EXPECT_EQ(12, controller->GetFirstVisibleLine());
    // The last visible line is the first plus the ten rows, 12 + 10 = 22, so the line starting
    // right at the bottom edge counts as visible too.
    EXPECT_EQ(22, controller->GetLastVisibleLine());
    EXPECT_TRUE(controller->IsLineVisible(22));
    EXPECT_FALSE(controller->IsLineVisible(11));
}

TEST_F(ScrollTest, TheChangedMarkLeavesALineWhenTheCaretLeavesIt)
{
    Lines(6);
    EditWnd& window = Open();
    GiveFocus(window);
    KRXEditController* controller = window.GetController();
    controller->SetCaretPosition(2, 0, FALSE);
    // Messages posted by placing the caret are handled before the mark is set, so that they cannot
    // affect it.
    krx::test::PumpPending();
    model.SetLineBit(2, KRXEDIT_BIT_CHANGED, TRUE);

    // With a selection shown the mark stays.
    controller->SelectRange(2, 0, 4, 1, KRXEditSelection::Stream);
    krx::test::PumpPending();
    EXPECT_TRUE(model.TestLineBit(2, KRXEDIT_BIT_CHANGED));

    controller->ClearSelection(TRUE);
    controller->SetCaretPosition(3, 0, FALSE);
    krx::test::PumpPending();
    EXPECT_FALSE(model.TestLineBit(2, KRXEDIT_BIT_CHANGED));
}

TEST_F(ScrollTest, AnEditRepaintsItsLineOrEverythingBelowIt)
{
    Lines(8);
    EditWnd& window = Open(300, 8 * LineHeight());
    const int h = LineHeight();
    // The first change of an unmodified text repaints everything, and a
    // changed-line mark the gutter.
    ASSERT_TRUE(model.InsertTextAt(0, 0, "x"));
    // Marking a changed line invalidates the gutter from the top down. Pending would merge that
    // strip with the edited line, and top would be 0 instead of 2 * h.
    model.SetMarkChangedLines(FALSE);
    ::ValidateRect(window.m_hWnd, nullptr);
    ASSERT_TRUE(model.InsertTextAt(2, 0, "x"));
    RECT r = Pending(window);
    EXPECT_EQ(2 * h, r.top);
    EXPECT_EQ(3 * h, r.bottom);
    EXPECT_EQ(0, r.left); // the gutter too

    ::ValidateRect(window.m_hWnd, nullptr);
    ASSERT_TRUE(model.InsertTextAt(4, 1, "a\r\nb"));
    r = Pending(window);
    EXPECT_EQ(4 * h, r.top);
    EXPECT_EQ(8 * h, r.bottom);

    // A marker repaints the gutter only.
    ::ValidateRect(window.m_hWnd, nullptr);
    model.ToggleLineBit(1, KRXEDIT_BIT_BOOKMARK);
    r = Pending(window);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(window.GetController()->GetGutterWidth(), r.right);
}

TEST_F(ScrollTest, EveryMarkingOfChangedLinesRepaintsTheGutter)
{
    Lines(8);
    EditWnd& window = Open(300, 8 * LineHeight());
    // A second window on the same model; the insertion below must reach both of them.
    EditWnd& other = Open(300, 8 * LineHeight());
    const int h = LineHeight();
    // The lines of one insertion are marked together: the whole gutter of
    // each window waits to be painted, above the insertion too.
    krx::test::PumpPending();
    ASSERT_TRUE(model.InsertTextAt(5, 0, "a\nb\nc\n"));
    for (EditWnd* w : {&window, &other}) {
        RECT r = Pending(*w);
        EXPECT_EQ(0, r.top);
        EXPECT_EQ(8 * h, r.bottom);
        EXPECT_EQ(0, r.left);
    }
    // Marked again after the window painted or dropped what was pending,
    // it is repainted again: once per marking at least.
    for (bool paint : {true, false}) {
        // Painting and validating both empty the update region, but by different routes. A window
        // that remembered having invalidated its gutter, and forgot it only when painting, would
        // fail the second round.
        if (paint)
            window.UpdateWindow();
        else
            ::ValidateRect(window.m_hWnd, nullptr);
        // Without an empty region here, the checks after the insertion could pass on leftovers.
        RECT pending = Pending(window);
        ASSERT_TRUE(::IsRectEmpty(&pending));
        ASSERT_TRUE(model.InsertTextAt(7, 0, "x\ny"));
        RECT r = Pending(window);
        EXPECT_EQ(0, r.top) << paint;
        EXPECT_EQ(0, r.left) << paint;
        // Markers set one by one repaint the gutter each time.
        model.ToggleLineBit(1, KRXEDIT_BIT_BOOKMARK);
        ::ValidateRect(window.m_hWnd, nullptr);
        model.ToggleLineBit(2, KRXEDIT_BIT_BOOKMARK);
        r = Pending(window);
        EXPECT_EQ(0, r.top) << paint;
        EXPECT_EQ(window.GetController()->GetGutterWidth(), r.right) << paint;
    }
}

TEST_F(ScrollTest, AMarkingPassRepaintsTheGutterAsWideAsItIsAtEachLine)
{
    Lines(8);
    EditWnd& window = Open(300, 8 * LineHeight());
    KRXEditController* controller = window.GetController();
    // Taken before the layout changes, as the reference for both passes.
    const int narrow = controller->GetGutterWidth();
    // One pass of four lines, with nothing else waiting to be painted.
    auto markAndClear = [&] {
        // Setting the four bookmarks dirties the gutter by itself, so the region is emptied
        // between this loop and the clearing pass. What the lambda returns then comes from
        // ClearBitAllLines alone.
        for (int line = 0; line < 4; ++line)
            model.SetLineBit(line, KRXEDIT_BIT_BOOKMARK, TRUE);
        ::ValidateRect(window.m_hWnd, nullptr);
        model.ClearBitAllLines(KRXEDIT_BIT_BOOKMARK);
        return CRect(Pending(window));
    };
    // The strip covers the eight rows although bookmarks go from four lines only.
    EXPECT_EQ(CRect(0, 0, narrow, 8 * LineHeight()), markAndClear()) << "the window alone watches the text";

    // Another observer widens the gutter at the first line of the pass: the
    // lines after it repaint the wider strip.
    class Widener : public skarven::foundation::IObserver
    {
    public:
        // Both pointers are borrowed; the model and the controller have to outlive the observer.
        Widener(KRXEdit* pModel, KRXEditController* pController) : m_pModel(pModel), m_pController(pController) {}
        bool QueryGuid(const GUID&, void** out) override
        {
            *out = nullptr;
            return false;
        }
        // A constant count: the object lives on the stack, so its scope ends its life and Release
        // must not delete it.
        int AddRef() override { return 1; }
        int Release() override { return 1; }
        void OnUpdate(skarven::foundation::ISubject*, skarven::foundation::IMessage* pMessage) override
        {
            // Gutter messages outside a marking pass are ignored. Widening while markAndClear is
            // still setting bookmarks would let the pass begin with the wide gutter, and nothing
            // would change midway.
            if (pMessage && pMessage->GetTypeID() == EDITMSG_INVALIDATE_GUTTER && m_pModel->GetMarkingPass() != 0)
                m_pController->SetGutterLayout(KRXEDIT_GUTTER_MARKERS_NUMBERS);
        }

    private:
        KRXEdit* m_pModel;
        KRXEditController* m_pController;
    } widener(&model, controller);
    model.AddObserver(&widener);
    const CRect pending = markAndClear();
    // The model must let go of the observer before its scope ends, or it would be left with a
    // dangling pointer.
    model.RemoveObserver(&widener);
    // Proves that the widening happened; with an unchanged width the last check would merely
    // repeat the first pass.
    ASSERT_GT(controller->GetGutterWidth(), narrow);
    EXPECT_EQ(CRect(0, 0, controller->GetGutterWidth(), 8 * LineHeight()), pending);
}

TEST_F(ScrollTest, APaintMessageRepaintsTheLinesItNamesThatTheWindowShows)
{
    Lines(60);
    EditWnd& window = Open(300, 10 * LineHeight());
    const int h = LineHeight();
    window.GetController()->ScrollToLine(20);
    const struct
    {
        int first, last;
        int top, bottom; // pending client rows, 0 and 0 for none
    } cases[] = {
        {2, 5, 0, 0},        {19, 19, 0, 0},          {30, 30, 0, 0},     {40, 50, 0, 0},
        {18, 22, 0, 3 * h},  {25, 25, 5 * h, 6 * h},  {28, 35, 8 * h, 10 * h},
        {3, -1, 0, 10 * h},
    };
    for (const auto& c : cases) {
        ::ValidateRect(window.m_hWnd, nullptr);
        KRXEditPaintMsg message(c.first, c.last);
        // Handed straight to the window, so the result depends on the message's line numbers and
        // not on a change in the model.
        window.OnUpdate(&model, &message);
        const RECT r = Pending(window);
        EXPECT_EQ(c.top, r.top) << c.first << " to " << c.last;
        EXPECT_EQ(c.bottom, r.bottom) << c.first << " to " << c.last;
    }
}

TEST_F(ScrollTest, ColouringFarDownFindsThousandsOfCommentsAndRepaintsTheShownLinesOfThem)
{
    // Three thousand comments of two lines, then one that begins above the
    // window and ends in it.
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "a /* comment\n   ends */ b\n";
    text += "/* begins above\nx\nx\nx\nends in view */\n";
    for (int i = 0; i < 20; ++i)
        text += "line\n";
    SetText(text);
    EditWnd& window = Open(300, 10 * LineHeight());
    const int h = LineHeight();
    window.GetController()->ScrollToLine(6002);
    struct PaintCounter : skarven::foundation::IObserver
    {
        bool QueryGuid(const GUID& iid, void** out) override
        {
            *out = IsEqualGUID(iid, skarven::foundation::IID_IObserver) ? this : nullptr;
            return *out != nullptr;
        }
        int AddRef() override { return 1; }
        int Release() override { return 1; }
        void OnUpdate(skarven::foundation::ISubject*, skarven::foundation::IMessage* message) override
        {
            // Adds 1 for a matching message and 0 otherwise, null included.
            paints += message && message->GetTypeID() == EDITMSG_INVALIDATE_LINES;
        }
        int paints = 0;
    } counter;
    // Cleared before the counter is attached, so that whatever clearing sends is not counted. The
    // empty cache makes the request below colour the text from its beginning.
    model.ClearColorCache();
    model.AddObserver(&counter);
    ::ValidateRect(window.m_hWnd, nullptr);
    // 6011 is the window's bottom row, 6002 + 9, so colouring has to pass the long comment's end.
    model.GetLineColors(6011);
    model.RemoveObserver(&counter);
    // Every comment is told of; the window repaints its lines of the last.
    EXPECT_EQ(3001, counter.paints);
    const RECT r = Pending(window);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(3 * h, r.bottom);
}

class EditStyleTest : public EditWindowTest
{
};

TEST_F(EditStyleTest, WindowTextAndLines)
{
    SetText("one\ntwo");
    KRXEditController* controller = Open().GetController();
    char buffer[32];
    // The filler shows how far each call writes.
    std::memset(buffer, 'z', sizeof buffer);
    // Room for one character holds just the terminator, which the returned length leaves out.
    EXPECT_EQ(0, controller->GetWindowText(buffer, 1));
    EXPECT_EQ('\0', buffer[0]);
    EXPECT_EQ('z', buffer[1]);
    EXPECT_EQ(0, controller->GetWindowText(buffer, 0));
    EXPECT_EQ(8, controller->GetWindowText(buffer, sizeof buffer));
    EXPECT_STREQ("one\r\ntwo", buffer);
    // The size includes the terminator, so four characters fit, and the cut may split a line
    // break.
    EXPECT_EQ(4, controller->GetWindowText(buffer, 5));
    EXPECT_STREQ("one\r", buffer);

    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(2, controller->GetLine(1, buffer, 2));
    // GetLine copies the two characters and adds no terminator: the 'z' after them survives.
    EXPECT_EQ(std::string("twz"), std::string(buffer, 3));
    EXPECT_EQ(0, controller->GetLine(5, buffer, 2));
}

TEST_F(EditStyleTest, OffsetsAndPositions)
{
    SetText("one\ntwo");
    EditWnd& window = Open();
    KRXEditController* controller = window.GetController();
    int column = -1;
    EXPECT_EQ(1, controller->LineFromChar(6, &column));
    EXPECT_EQ(1, column);
    EXPECT_EQ(6, controller->LineIndex(1, 1));
    // The argument is a character offset, not a line number: 6 lies in "two", whose length is 3.
    EXPECT_EQ(3, controller->LineLength(6));
    EXPECT_EQ(-1, controller->LineFromChar(99, &column));

    controller->SetSel(1, 6);
    int start = -1, end = -1;
    controller->GetSel(&start, &end);
    EXPECT_EQ(1, start);
    EXPECT_EQ(6, end);
    // Start in the low word, end in the high word.
    EXPECT_EQ(MAKELONG(1, 6), controller->GetSel());
    // -1 asks for the line where the selection starts, here offset 1.
    EXPECT_EQ(0, controller->LineFromChar(-1, &column));
    EXPECT_EQ(1, column);
    // The caret itself does not move.
    EXPECT_EQ(KRXEditLineCol(0, 0), Caret(window));

    controller->SetSel(0, -1);
    controller->GetSel(&start, &end);
    // Selecting everything runs backwards, from the text's end at 8 to 0, so start is greater than
    // end.
    EXPECT_EQ(8, start);
    EXPECT_EQ(0, end);
    // A start of -1 drops the selection.
    controller->SetSel(-1, 0);
    controller->GetSel(&start, &end);
    EXPECT_EQ(0, start + end);

    POINT p;
    controller->PosFromChar(&p, 6);
    EXPECT_EQ(controller->GetGutterWidth() + CharWidth(), p.x);
    EXPECT_EQ(LineHeight(), p.y);
    // One pixel into the cell is still nearest its left edge, so the offset survives the round
    // trip.
    EXPECT_EQ(6, controller->CharFromPos(CPoint(p.x + 1, p.y + 1)));
}

TEST_F(EditStyleTest, TextReplacedThroughTheSelection)
{
    SetText("one\ntwo");
    EditWnd& window = Open();
    KRXEditController* controller = window.GetController();
    controller->SetWindowText("new\r\ntext");
    EXPECT_EQ("new\r\ntext", Text());
    ASSERT_TRUE(controller->CanUndo());
    // One undo step brings back the whole former text.
    model.Undo();
    EXPECT_EQ("one\r\ntwo", Text());

    // Clear deletes only a shown selection.
    controller->Clear();
    EXPECT_EQ("one\r\ntwo", Text());
    controller->SetSel(1, 6);
    controller->Clear();
    // Offsets 1 to 6 cover "ne", the two-character break and "t", which leaves "o" and "wo".
    EXPECT_EQ("owo", Text());

    // Without bCanUndo the history goes, the modified flag stays.
    controller->SetSel(0, 1);
    controller->ReplaceSel("t", FALSE);
    EXPECT_EQ("two", Text());
    EXPECT_FALSE(controller->CanUndo());
    EXPECT_TRUE(controller->GetModify());
    controller->SetSel(2, 3);
    controller->ReplaceSel("o!", TRUE);
    EXPECT_EQ("two!", Text());
    // Undo is available again, since this replacement was recorded after the history had been
    // dropped.
    EXPECT_TRUE(controller->CanUndo());
}

} // namespace
