/*
 * Plays the two sides around a tab control: the parent that hears from it and the user who clicks
 * on it. The recorder takes tab notifications out of the message stream and stores copies for the
 * tests to filter by kind. Clicks are sent, not posted, so their effects are complete when a
 * helper returns.
 */
#include "tab_test_support.h"

#include "classlib_testkit.h"

namespace tabtest {

NotifyRecorder::NotifyRecorder(int width, int height, DWORD style)
{
    CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "tab test", style, 0, 0, width, height, nullptr, nullptr);
}

NotifyRecorder::~NotifyRecorder()
{
    // Done here while the notes still exist, as destruction can send messages to WindowProc.
    DestroyWindow();
}

std::vector<Note> NotifyRecorder::Of(UINT message) const
{
    std::vector<Note> result;
    for (const Note& note : notes) {
        if (note.message == message)
            result.push_back(note);
    }
    return result;
}

LRESULT NotifyRecorder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Relies on the tab messages being numbered in one run between these two.
    if (message < TABN_ACTIVATE || message > TABN_ACTIVECLICK)
        return CWnd::WindowProc(message, wParam, lParam);
    Note note = {message, wParam, lParam != 0, {}};
    // Copied because the sender's record need not outlive the message; other kinds keep a zeroed
    // record.
    if (message == TABN_ACTIVATE && lParam != 0)
        note.info = *reinterpret_cast<const TabActivateInfo*>(lParam);
    notes.push_back(note);
    return 0;
}

void Click(CWnd* pWnd, CPoint point, UINT nKeys)
{
    const LPARAM lParam = MAKELPARAM(point.x, point.y);
    pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | nKeys, lParam);
    pWnd->SendMessage(WM_LBUTTONUP, nKeys, lParam);
}

void DoubleClick(CWnd* pWnd, CPoint point)
{
    const LPARAM lParam = MAKELPARAM(point.x, point.y);
    Click(pWnd, point);
    // Windows sends down, up, double click, up.
    pWnd->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, lParam);
    pWnd->SendMessage(WM_LBUTTONUP, 0, lParam);
}

void QuickPress(CWnd* pWnd, CPoint point)
{
    const LPARAM lParam = MAKELPARAM(point.x, point.y);
    // Queued first, because the press can run its own message loop and not return until it sees a
    // release.
    pWnd->PostMessage(WM_LBUTTONUP, 0, lParam);
    pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    Pump();
}

CPoint Centre(const RECT& rect)
{
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

std::unique_ptr<DibCanvas> Capture(CWnd* pWnd)
{
    // Finishes pending painting before the pixels are read.
    pWnd->UpdateWindow();
    CRect client;
    pWnd->GetClientRect(&client);
    auto canvas = std::make_unique<DibCanvas>(client.Width(), client.Height());
    HDC hdc = ::GetDC(pWnd->m_hWnd);
    ::BitBlt(canvas->dc(), 0, 0, client.Width(), client.Height(), hdc, 0, 0, SRCCOPY);
    ::ReleaseDC(pWnd->m_hWnd, hdc);
    return canvas;
}

void Pump()
{
    krx::test::PumpPending();
}

} // namespace tabtest
