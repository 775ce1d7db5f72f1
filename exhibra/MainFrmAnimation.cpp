// The splitter animation: the top row (tree and demo pages) shrinks to half
// the window or grows to nearly all of it, 10 pixels per timer tick, while
// the tab window stops laying out its pages.
#include "MainFrm.h"

#include "JTabWnd.h"

namespace {

constexpr int kStep = 10;
// The expanding row stops this far above the bottom of the client area.
constexpr int kExpandReserve = 70;

int HalfOf(int nHeight)
{
    return (int)(nHeight * 0.5);
}

} // namespace

void CMainFrame::ShowTabStrip(int nCmdShow)
{
    if (m_pTabWnd != nullptr && m_pTabWnd->GetTabCtrl() != nullptr)
        m_pTabWnd->GetTabCtrl()->ShowWindow(nCmdShow);
}

void CMainFrame::ShowTabWindow(BOOL bExpand)
{
    ShowTabStrip(SW_SHOWNORMAL);
    if (bExpand)
        StartExpand();
    else
        StartShrink();
}

void CMainFrame::StartShrink()
{
    CRect client;
    GetClientRect(&client);
    int nHeight = 0;
    int nMin = 0;
    m_wndSplitter.GetRowInfo(0, nHeight, nMin);
    if (nHeight > HalfOf(client.Height())) {
        m_pTabWnd->EnableLayout(FALSE);
        SetTimer(ID_TIMER_SHRINK, 5, nullptr);
        m_bAnimating = TRUE;
    }
}

void CMainFrame::StartExpand()
{
    CRect client;
    GetClientRect(&client);
    int nHeight = 0;
    int nMin = 0;
    m_wndSplitter.GetRowInfo(0, nHeight, nMin);
    if (nHeight < client.Height()) {
        m_pTabWnd->EnableLayout(FALSE);
        ShowTabStrip(SW_HIDE);
        SetTimer(ID_TIMER_EXPAND, 1, nullptr);
        m_bAnimating = TRUE;
    }
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != ID_TIMER_SHRINK && nIDEvent != ID_TIMER_EXPAND)
        return;
    CRect client;
    GetClientRect(&client);
    int nHeight = 0;
    int nMin = 0;
    m_wndSplitter.GetRowInfo(0, nHeight, nMin);
    if (nIDEvent == ID_TIMER_SHRINK) {
        if (HalfOf(client.Height()) >= nHeight) {
            KillTimer(ID_TIMER_SHRINK);
            m_bAnimating = FALSE;
            m_pTabWnd->EnableLayout(TRUE);
        }
        SetTopRowHeight(nHeight - kStep);
    } else {
        if (nHeight > client.Height() - kExpandReserve) {
            KillTimer(ID_TIMER_EXPAND);
            m_bAnimating = FALSE;
            m_pTabWnd->EnableLayout(TRUE);
            ShowTabStrip(SW_SHOWNORMAL);
        }
        SetTopRowHeight(nHeight + kStep);
    }
}

void CMainFrame::SetTopRowHeight(int nHeight)
{
    m_wndSplitter.SetRowInfo(0, std::max(nHeight, 0), 0);
    m_wndSplitter.RecalcLayout();
}
