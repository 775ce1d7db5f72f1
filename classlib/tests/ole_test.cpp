// OLE data transfer: data sources and objects, the clipboard, drop targets
// called as the system calls them, drag scrolling, and a drag that never
// starts.
#include "afxwin.h"
#include "afxole.h"
#include "classlib_testkit.h"
#include "clipboard_holder.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// Copies the text with its closing zero into a movable block and returns it unlocked. Whoever
// receives the handle becomes responsible for it: a data source, the clipboard or the reader.
HGLOBAL GlobalText(const char* text)
{
    SIZE_T n = strlen(text) + 1;
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, n);
    memcpy(GlobalLock(hMem), text, n);
    GlobalUnlock(hMem);
    return hMem;
}

// Reads the block as zero-terminated text and leaves the handle with the caller, who may still
// have to free it. A null handle gives a marker text, so a missing format shows up as a failed
// comparison.
std::string TextOf(HGLOBAL hMem)
{
    if (hMem == nullptr)
        return "<none>";
    std::string text(static_cast<const char*>(GlobalLock(hMem)));
    GlobalUnlock(hMem);
    return text;
}

CLIPFORMAT ColumnFormat()
{
    // Windows gives the same number for the same name throughout a session, so one registration
    // kept in a static is enough.
    static const CLIPFORMAT cf = (CLIPFORMAT)RegisterClipboardFormatA("MSDEVColumnSelect");
    return cf;
}

class OleTest : public ::testing::Test {
protected:
    // OLE has to be initialised on the thread before the clipboard and drop targets work. The
    // derived DropTest suite inherits this function and runs it again, so a repeated call must
    // succeed too.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }
};

// ---- Data sources and data objects ------------------------------------------------

TEST_F(OleTest, ASourceHandsEachReaderItsOwnCopyOfTheCachedData)
{
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, GlobalText("first"));
    source.CacheGlobalData(CF_TEXT, GlobalText("line\r\n"));  // replaces the first
    source.CacheGlobalData(ColumnFormat(), GlobalText("line\r\n"));

    COleDataObject data;
    // FALSE keeps the data object from releasing the interface, which still belongs to the source.
    // The source is declared first and so outlives its reader.
    data.Attach(source.GetDataObject(), FALSE);
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_TRUE(data.IsDataAvailable(ColumnFormat()));
    EXPECT_FALSE(data.IsDataAvailable(CF_BITMAP));

    HGLOBAL hCopy = data.GetGlobalData(CF_TEXT);
    EXPECT_EQ(TextOf(hCopy), "line\r\n");
    // Changing the reader's block leaves the source's data alone.
    static_cast<char*>(GlobalLock(hCopy))[0] = 'X';
    GlobalUnlock(hCopy);
    GlobalFree(hCopy);
    // The second read goes through GetData, which fills a medium that the reader must release. It
    // still finds the leading 'l' and not the 'X', because the block changed above was a copy.
    STGMEDIUM medium = {};
    FORMATETC format = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    ASSERT_TRUE(data.GetData(CF_TEXT, &medium, &format));
    EXPECT_EQ(TextOf(medium.hGlobal), "line\r\n");
    ReleaseStgMedium(&medium);

    std::vector<CLIPFORMAT> formats;
    data.BeginEnumFormats();
    FORMATETC next;
    while (data.GetNextFormat(&next))
        formats.push_back(next.cfFormat);
    // CF_TEXT was cached twice but is listed once, ahead of the column format: the second call
    // replaced the entry instead of adding one.
    EXPECT_EQ(formats, (std::vector<CLIPFORMAT>{CF_TEXT, ColumnFormat()}));
}

TEST_F(OleTest, GlobalDataIsOnlyGivenInGlobalMemory)
{
    COleDataSource source;
    IStream* pStream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &pStream), S_OK);
    STGMEDIUM medium = {};
    medium.tymed = TYMED_ISTREAM;
    medium.pstm = pStream;
    // The medium passes to the source together with its stream, so the test does not release the
    // stream itself.
    source.CacheData(CF_TEXT, &medium);
    COleDataObject data;
    data.Attach(source.GetDataObject(), FALSE);
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    // The format counts as available whatever medium holds it, but GetGlobalData asks for global
    // memory and gets null when there is only a stream. Callers must therefore check the handle
    // even after IsDataAvailable.
    EXPECT_EQ(data.GetGlobalData(CF_TEXT), nullptr);
}

// Reports its own destruction through a counter of the test, which shows when the last reference
// has gone. The counter must outlive the source.
class CCountedSource : public COleDataSource {
public:
    explicit CCountedSource(int* pDeleted) : m_pDeleted(pDeleted) {}
    ~CCountedSource() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

// The clipboard is shared by every test process of the prefix.
TEST_F(OleTest, TheClipboardOwnsItsSourceAndKeepsTheDataAfterAFlush)
{
    int deleted = 0;
    // Made with new because SetClipboard takes over the caller's reference; the test must not
    // delete the source afterwards.
    auto* pSource = new CCountedSource(&deleted);
    pSource->CacheGlobalData(ColumnFormat(), GlobalText("a\r\nb\r\n"));
    pSource->CacheGlobalData(CF_TEXT, GlobalText("a\r\nb\r\n"));
    pSource->SetClipboard();
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), pSource);
    EXPECT_EQ(deleted, 0);

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_TRUE(data.IsDataAvailable(ColumnFormat()));
    EXPECT_EQ(TextOf(data.GetGlobalData(CF_TEXT)), "a\r\nb\r\n");
    data.Release();

    COleDataSource::FlushClipboard();
    EXPECT_EQ(deleted, 1) << "the clipboard let go of the source";
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
    // Reads through the Windows clipboard itself, not through a data object: the flush has left
    // the contents there, so they outlast the source that was just destroyed.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // This handle belongs to the clipboard. It is read before CloseClipboard and must not be freed
    // here.
    EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "a\r\nb\r\n");
    EXPECT_TRUE(IsClipboardFormatAvailable(ColumnFormat()));
    CloseClipboard();
}

TEST_F(OleTest, AClipboardHeldByAnotherProgramRefusesTheSourceAndKeepsItsData)
{
    // Known text goes onto the clipboard first, so that the end of the test can tell whether the
    // refused source emptied it.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, GlobalText("earlier"));
    CloseClipboard();

    int deleted = 0;
    auto* pSource = new CCountedSource(&deleted);
    pSource->CacheGlobalData(CF_TEXT, GlobalText("refused"));
    // A caller that must know whether the clipboard took the source holds a
    // reference of its own across SetClipboard.
    pSource->InternalAddRef();
    {
        // The holder lives only in this block, so the clipboard can be opened again below.
        krx::test::ClipboardHolder holder;
        ASSERT_TRUE(holder.Holding());
        pSource->SetClipboard();
        EXPECT_NE(COleDataSource::GetClipboardOwner(), pSource);
    }
    // Of the two references, the creator's and the one added above, SetClipboard has used up the
    // first although it failed. One is left, and InternalRelease brings it to zero and destroys
    // the source.
    EXPECT_EQ(deleted, 0);
    pSource->InternalRelease();
    EXPECT_EQ(deleted, 1) << "the clipboard holds no reference to a source it refused";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "earlier");
    CloseClipboard();
}

// ---- Drop targets -----------------------------------------------------------------

class CDropView : public CView {
    DECLARE_DYNCREATE(CDropView)
public:
    // Enter, leave and drop are recorded in order. Plain moves over the view are left out, so
    // tests can compare the list however often DragOver is called.
    std::vector<std::string> calls;
    std::string dropped;
    // The effect offered for data that has text; other data gets DROPEFFECT_NONE whatever stands
    // here.
    DROPEFFECT answer = DROPEFFECT_COPY;
    // How the drop runs out of memory: not at all, by the class library's
    // exception or by the standard library's.
    enum { Succeeds, ClassLibraryFails, StandardLibraryFails } drop = Succeeds;
    BOOL canScroll = TRUE;
    std::vector<UINT> scrolled;

    void OnDraw(CDC*) override {}
    DROPEFFECT OnDragEnter(COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        calls.push_back("enter");
        // Entering is answered like moving, so both calls follow the same answer and the same
        // check for text.
        return OnDragOver(pData, dwKeyState, point);
    }
    DROPEFFECT OnDragOver(COleDataObject* pData, DWORD, CPoint) override
    {
        return pData->IsDataAvailable(CF_TEXT) ? answer : DROPEFFECT_NONE;
    }
    void OnDragLeave() override { calls.push_back("leave"); }
    BOOL OnDrop(COleDataObject* pData, DROPEFFECT, CPoint point) override
    {
        calls.push_back("drop at " + std::to_string(point.x) + "," + std::to_string(point.y));
        if (drop == ClassLibraryFails)
            AfxThrowMemoryException();
        if (drop == StandardLibraryFails)
            throw std::bad_alloc();
        HGLOBAL hText = pData->GetGlobalData(CF_TEXT);
        dropped = TextOf(hText);
        // GetGlobalData gave the view its own copy, so the view has to free it.
        GlobalFree(hText);
        return TRUE;
    }
    BOOL OnScroll(UINT nScrollCode, UINT, BOOL bDoScroll) override
    {
        // With bDoScroll false the caller only asks whether scrolling is possible. The reply is
        // the same, but nothing is recorded.
        if (bDoScroll && canScroll)
            scrolled.push_back(nScrollCode);
        return canScroll;
    }
};

IMPLEMENT_DYNCREATE(CDropView, CView)

class DropTest : public OleTest {
protected:
    // The frame builds the view from the run-time class in the context. Only then is there a
    // window for the drop target to register with, so the order of these steps matters.
    void SetUp() override
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CDropView);
        pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(nullptr, "Drops", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, nullptr, 0,
                                   &context));
        // Gives the view its place and size in the frame; the scrolling test measures from the
        // view's client rectangle.
        pFrame->RecalcLayout();
        // The view is found by the identifier of the first pane. The cast holds because the
        // context named CDropView.
        pView = static_cast<CDropView*>(pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(pView, nullptr);
        ASSERT_TRUE(target.Register(pView));
        text.CacheGlobalData(CF_TEXT, GlobalText("dropped text"));
    }
    void TearDown() override
    {
        // The window goes while target and text, which are members of the fixture, still exist.
        // The frame object deletes itself with its window, so there is no delete here.
        if (pFrame != nullptr && pFrame->m_hWnd != nullptr)
            pFrame->DestroyWindow();
        krx::test::PumpPending();
    }

    // A point of the view in screen coordinates, as the system gives it.
    POINTL ScreenPoint(int x, int y)
    {
        CPoint pt(x, y);
        pView->ClientToScreen(&pt);
        return POINTL{pt.x, pt.y};
    }

    CFrameWnd* pFrame = nullptr;
    CDropView* pView = nullptr;
    COleDropTarget target;
    COleDataSource text;
};

TEST_F(DropTest, AViewTakesDroppedTextThroughItsDropTarget)
{
    EXPECT_EQ(pView->m_pDropTarget, &target);
    IDropTarget* pTarget = target.GetDropTarget();
    // The effect is passed both ways: it goes in as the effects the source allows and comes back
    // as the one chosen. It has to be set afresh before each call, or the next call would see only
    // the last result.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(pTarget->DragEnter(text.GetDataObject(), MK_LBUTTON, ScreenPoint(40, 50), &effect), S_OK);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_COPY);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(pTarget->DragOver(MK_LBUTTON, ScreenPoint(60, 70), &effect), S_OK);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_COPY);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(pTarget->Drop(text.GetDataObject(), 0, ScreenPoint(60, 70), &effect), S_OK);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_COPY);
    EXPECT_EQ(pView->dropped, "dropped text");
    // The recorded point is 60,70 again, so the screen coordinates were turned back into the
    // view's own. A completed drop sends no leave.
    EXPECT_EQ(pView->calls, (std::vector<std::string>{"enter", "drop at 60,70"}));
}

// The system's drag loop calls the drop target: an exception that the view
// lets through while the text goes in is reported as a window's message
// handler's is, never unwinds into the system's code, and the drop is
// refused; the drag's data is let go.
TEST_F(DropTest, ADropThatRunsOutOfMemoryIsReportedAndRefused)
{
    CString report;
    report.LoadString(AFX_IDS_MEMORY_EXCEPTION);
    // Both rounds use the same target and source, so the second also shows that a failed drop
    // leaves them fit for a new drag.
    for (const auto failure : {CDropView::ClassLibraryFails, CDropView::StandardLibraryFails}) {
        pView->drop = failure;
        std::vector<std::string> boxes;
        // The hook takes the place of the message box, so no user is needed to close it. It holds
        // a reference to boxes, a local of this round, and must be taken off before the round
        // ends.
        AfxMessageBoxHook previous = AfxSetMessageBoxHook([&boxes](LPCTSTR lpszText, LPCTSTR, UINT) {
            boxes.push_back(lpszText);
            return IDOK;
        });
        IDropTarget* pTarget = target.GetDropTarget();
        DWORD effect = DROPEFFECT_COPY;
        pTarget->DragEnter(text.GetDataObject(), MK_LBUTTON, ScreenPoint(40, 50), &effect);
        effect = DROPEFFECT_COPY;
        EXPECT_EQ(S_OK, pTarget->Drop(text.GetDataObject(), 0, ScreenPoint(60, 70), &effect));
        AfxSetMessageBoxHook(std::move(previous));
        EXPECT_EQ((DWORD)DROPEFFECT_NONE, effect);
        // One box in each round, with the same text for std::bad_alloc as for the library's own
        // memory exception.
        EXPECT_EQ(std::vector<std::string>{(const char*)report}, boxes);
        effect = DROPEFFECT_COPY;
        EXPECT_EQ(E_UNEXPECTED, pTarget->DragOver(0, ScreenPoint(60, 70), &effect)) << "the drag's data is let go";
    }
}

TEST_F(DropTest, DataWithoutTextIsRefusedAndTheViewSeesTheDragLeave)
{
    COleDataSource other;
    other.CacheGlobalData(ColumnFormat(), GlobalText("x"));
    IDropTarget* pTarget = target.GetDropTarget();
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pTarget->DragEnter(other.GetDataObject(), MK_LBUTTON, ScreenPoint(40, 50), &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // A drop of data that the view has refused becomes a leave: OnDrop is not called and so never
    // looks for the missing text.
    pTarget->Drop(other.GetDataObject(), 0, ScreenPoint(40, 50), &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(pView->calls, (std::vector<std::string>{"enter", "leave"}));
    EXPECT_EQ(pView->dropped, "");
}

TEST_F(DropTest, TheViewsEffectIsMappedToOneTheSourceAllows)
{
    struct Case {
        DROPEFFECT answer;
        DWORD allowed;
        DWORD expected;
    };
    // Copy and move stand in for each other, and move may become link, when the source allows
    // nothing else. Link is not turned into copy or move, so the fourth case gives none. An effect
    // that is allowed already stays as it is.
    const Case cases[] = {
        {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_COPY},
        {DROPEFFECT_MOVE, DROPEFFECT_LINK, DROPEFFECT_LINK},
        {DROPEFFECT_LINK, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE},
        {DROPEFFECT_MOVE, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE},
    };
    for (const Case& c : cases) {
        pView->answer = c.answer;
        DWORD effect = c.allowed;
        target.GetDropTarget()->DragEnter(text.GetDataObject(), MK_LBUTTON, ScreenPoint(40, 50), &effect);
        EXPECT_EQ(effect, c.expected) << "view " << c.answer << ", allowed " << c.allowed;
        // Ends the drag, so that the next case enters the view afresh with its own answer.
        target.GetDropTarget()->DragLeave();
    }
}

TEST_F(DropTest, APlainWindowRefusesDropsAndItsTargetGoesWithTheWindow)
{
    class CRevokeCounter : public COleDropTarget {
    public:
        int revokes = 0;
        void Revoke() override
        {
            // Tested before the base call, so the count covers only calls that find the target
            // still tied to a window.
            if (m_hWnd != nullptr)
                ++revokes;
            COleDropTarget::Revoke();
        }
    };
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), "plain", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    CRevokeCounter plainTarget;
    ASSERT_TRUE(plainTarget.Register(&plain));
    COleDropTarget second;
    EXPECT_FALSE(second.Register(&plain)) << "one drop target per window";
    DWORD effect = DROPEFFECT_COPY;
    // Screen coordinates, used as they are: the popup covers 0,0 to 50,50, so 1,1 lies inside it.
    POINTL pt = {1, 1};
    plainTarget.GetDropTarget()->DragEnter(text.GetDataObject(), MK_LBUTTON, pt, &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE);
    plainTarget.GetDropTarget()->DragLeave();
    // No call to Revoke stands here: destroying the window has to unregister the target and clear
    // the window's pointer to it.
    plain.DestroyWindow();
    EXPECT_EQ(plainTarget.revokes, 1);
    EXPECT_EQ(plain.m_pDropTarget, nullptr);
}

TEST_F(DropTest, RestingNearAnEdgeScrollsTheViewAfterTheDelayAndLeavesTheDrop)
{
    // Delay and interval are static and shared by all drop targets, so the old values are kept and
    // put back at the end.
    UINT savedDelay = COleDropTarget::nScrollDelay;
    UINT savedInterval = COleDropTarget::nScrollInterval;
    COleDropTarget::nScrollDelay = 0;
    COleDropTarget::nScrollInterval = 0;
    CRect client;
    pView->GetClientRect(&client);
    IDropTarget* pTarget = target.GetDropTarget();

    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pTarget->DragEnter(text.GetDataObject(), MK_LBUTTON, ScreenPoint(100, 100), &effect);
    // Into the band at the bottom: the drag counts as scrolling, not as over the view.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pTarget->DragOver(MK_LBUTTON, ScreenPoint(100, client.bottom - 3), &effect);
    // The view's answer is copy, yet the result is move: inside the band the effect follows the
    // keys. Without a key it is move, and with Control, as in the next call, it is copy.
    EXPECT_EQ(effect, (DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_MOVE));
    EXPECT_TRUE(pView->scrolled.empty()) << "not before the delay";
    // Even a delay of zero needs the clock to move on between two calls; 20 milliseconds give it
    // time to do so.
    Sleep(20);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pTarget->DragOver(MK_LBUTTON | MK_CONTROL, ScreenPoint(100, client.bottom - 3), &effect);
    EXPECT_EQ(effect, (DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_COPY));
    // MAKEWORD puts the vertical code in the high byte, so this is a single line down. The first
    // DragOver in the band only started the wait.
    EXPECT_EQ(pView->scrolled, std::vector<UINT>{MAKEWORD(0xFF, SB_LINEDOWN)});
    // Back over the middle: the view sees the drag come in again.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pTarget->DragOver(MK_LBUTTON, ScreenPoint(100, 100), &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_COPY);
    EXPECT_EQ(pView->calls, (std::vector<std::string>{"enter", "leave", "enter"}));
    // At the left edge of a view that cannot scroll nothing changes.
    pView->canScroll = FALSE;
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pTarget->DragOver(MK_LBUTTON, ScreenPoint(2, 100), &effect);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_COPY);
    // The leave ends the drag before the shared timing values are restored.
    pTarget->DragLeave();
    COleDropTarget::nScrollDelay = savedDelay;
    COleDropTarget::nScrollInterval = savedInterval;
}

TEST_F(DropTest, ADragThatEndsBeforeTheMouseMovesDropsNothing)
{
    CWinApp app("Drag Tests");
    app.m_pMainWnd = pFrame;
    // The button comes up before the mouse leaves the start rectangle.
    pFrame->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // The button message was posted, not sent, so it waits in the queue until DoDragDrop reads it.
    EXPECT_EQ(text.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), (DROPEFFECT)DROPEFFECT_NONE);
    // A drag that never starts must not leave the mouse captured.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The application only borrows the frame, which TearDown destroys later.
    app.m_pMainWnd = nullptr;
}

} // namespace
