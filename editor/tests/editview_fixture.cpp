/*
 * Lets tests steer and observe an editor view through its overridable painting, printing and
 * frame-creation steps. The framework creates the view from its runtime class, so the model and
 * the printing knobs reach it through static members that SetUp resets for each test. OpenFrame
 * then builds document, frame and view, and TearDown removes the frame before the document its
 * view is attached to. The recording device context stores what is written and still passes each
 * call on, so the real drawing and its results stay in play.
 */
#include "editview_fixture.h"

#include <classlib_testkit.h>

#include <cstdio>

namespace edit_test {

IMPLEMENT_DYNCREATE(ModelView, KRXEditView)

KRXEdit* ModelView::s_pModel = nullptr;
int ModelView::s_bodyLines = 0;
int ModelView::s_headerHeight = -1;
int ModelView::s_footerHeight = -1;

void ModelView::Draw(CDC* pDC)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    paintedClips.push_back(clip);
    KRXEditView::Draw(pDC);
}

void ModelView::GetPrintMargins(CDC* pDC, RECT* pRect)
{
    KRXEditView::GetPrintMargins(pDC, pRect);
    // The bottom edge is worked out from the top so that exactly s_bodyLines fit between header
    // and footer. Forced header and footer heights count too, because the virtual getters are
    // asked. This needs a live print state.
    if (s_bodyLines > 0)
        pRect->bottom = pRect->top + GetHeaderHeight(pDC) + GetFooterHeight(pDC) +
                        s_bodyLines * GetPrintState()->fontInfo.GetLineHeight();
}

int ModelView::GetHeaderHeight(CDC* pDC)
{
    // Zero is a valid forced height, which is why a negative value stands for the view's own.
    return s_headerHeight >= 0 ? s_headerHeight : KRXEditView::GetHeaderHeight(pDC);
}

int ModelView::GetFooterHeight(CDC* pDC)
{
    return s_footerHeight >= 0 ? s_footerHeight : KRXEditView::GetFooterHeight(pDC);
}

BOOL SplitFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!m_bSplit)
        return CFrameWnd::OnCreateClient(lpcs, pContext);
    return splitter.Create(this, 2, 2, CSize(10, 10), pContext);
}

RecordingDC::RecordingDC()
{
    CreateCompatibleDC(nullptr);
    // Makes IsPrinting() true although no printer stands behind the context.
    m_bPrinting = TRUE;
}

RecordingDC::~RecordingDC() = default;

BOOL RecordingDC::TextOut(int x, int y, LPCSTR lpszString, int nCount)
{
    texts.emplace_back(lpszString, nCount);
    return CDC::TextOut(x, y, lpszString, nCount);
}

CSize RecordingDC::TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions,
                                 LPINT lpnTabStopPositions, int nTabOrigin)
{
    body.push_back({x, y, std::string(lpszString, nCount), nTabPositions > 0 ? lpnTabStopPositions[0] : 0,
                    nTabOrigin});
    return CDC::TabbedTextOut(x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
}

int RecordingDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // A negative count means a null-terminated string, so the length has to be measured.
    titles.emplace_back(lpszString, nCount < 0 ? strlen(lpszString) : (size_t)nCount);
    return CDC::DrawText(lpszString, nCount, lpRect, nFormat);
}

void EditViewTest::SetUp()
{
    EditWindowTest::SetUp();
    ModelView::s_pModel = &model;
    ModelView::s_bodyLines = 0;
    ModelView::s_headerHeight = -1;
    ModelView::s_footerHeight = -1;
}

void EditViewTest::TearDown()
{
    // A frame deletes itself when its window is destroyed, so a test that destroys it must also
    // null the pointer.
    if (frame && ::IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    frame = nullptr;
    delete doc;
    doc = nullptr;
    if (CWinApp* app = AfxGetApp())
        app->m_pMainWnd = nullptr;
    EditWindowTest::TearDown();
    // Destroying the application's main window can post WM_QUIT, which would end the next test's
    // message loop.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

ModelView* EditViewTest::OpenFrame(const char* title, bool split)
{
    doc = new TitledDoc(title);
    doc->m_bAutoDelete = FALSE;  // the test deletes it after the frame
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(ModelView);
    context.m_pCurrentDoc = doc;
    auto* newFrame = new SplitFrame(split);
    // A frame that cannot be made deletes itself.
    if (!newFrame->Create(nullptr, "Editor View", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400), nullptr, nullptr, 0,
                          &context))
        return nullptr;
    frame = newFrame;
    frame->InitialUpdateFrame(doc, FALSE);
    // InitialUpdateFrame sends this message only when it also makes the frame visible, so it is
    // sent by hand here.
    frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    if (CWinApp* app = AfxGetApp())
        app->m_pMainWnd = frame;
    krx::test::PumpPending();
    // With a splitter the first pane's ID belongs to the splitter window itself, so the view is
    // fetched from its top left pane.
    CWnd* pane = split ? frame->splitter.GetPane(0, 0) : frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    auto* view = dynamic_cast<ModelView*>(pane);
    if (view)
        frame->SetActiveView(view, FALSE);
    return view;
}

void EditViewTest::SetNumberedLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "line %03d", i);
        text += line;
        // No line feed follows the last line, so a count of 250 gives 250 lines and no empty one
        // after them.
        if (i + 1 < count)
            text += '\n';
    }
    SetText(text);
}

} // namespace edit_test
