// The thread's message loop and its parts.
#include "afxwin.h"
#include "afx_cmnctrls.h"
#include "wndstate.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // The exit code WM_QUIT carried.
    return (int)AfxGetCurrentMessage()->wParam;
}

// Alternates between idle work while the queue is empty and pumping while it is not. The peeks
// leave messages in the queue, so PumpMessage is what removes and handles them. Once OnIdle
// returns FALSE, the loop falls through to PumpMessage, which waits in GetMessage without using
// processor time.
int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG peeked;
    for (;;) {
        while (bIdle && !::PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            // A message that counts as activity restarts idle work from 0, so the command state is
            // refreshed after it.
            if (IsIdleMessage(AfxGetCurrentMessage())) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    MSG* pMsg = AfxGetCurrentMessage();
    // GetMessage returns 0 for WM_QUIT and -1 on an error; both end the loop.
    if (::GetMessageA(pMsg, nullptr, 0, 0) <= 0)
        return FALSE;
    // WM_KICKIDLE is taken from the queue but not dispatched. A message that pretranslation has
    // handled must not be dispatched a second time.
    if (pMsg->message != WM_KICKIDLE && !AfxPreTranslateMessage(pMsg)) {
        ::TranslateMessage(pMsg);
        ::DispatchMessageA(pMsg);
    }
    return TRUE;
}

namespace {

BOOL PreTranslateThroughMainWindow(CWnd* pMainWnd, MSG* pMsg)
{
    if (CWnd::WalkPreTranslateTree(AfxGetHwnd(pMainWnd), pMsg))
        return TRUE;
    // A modeless window outside the main window still gets the main
    // window's keyboard translation (its accelerators).
    if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMsg->hwnd != nullptr) {
        HWND hTop = pMsg->hwnd;
        // GetParent gives the owner for an owned popup, so a dialog owned by the main window
        // climbs to it and gets no second translation below.
        while (HWND hParent = ::GetParent(hTop))
            hTop = hParent;
        if (hTop != pMainWnd->m_hWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

} // namespace

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    return PreTranslateThroughMainWindow(GetMainWnd(), pMsg);
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    // Count 0 refreshes the command state and asks for another call; count 1 clears the temporary
    // maps and returns FALSE. Pointers to temporary wrapper objects must therefore not be kept
    // across messages.
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible()) {
            // The main window is called by itself, as the next call reaches only its descendants.
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0, TRUE, TRUE);
        }
    } else if (lCount == 1) {
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
        CImageList::DeleteTempMap();
    }
    return lCount < 1;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // Only a move to another place counts.
        if (pMsg->message == m_nMsgLast && pMsg->pt.x == m_ptCursorLast.x && pMsg->pt.y == m_ptCursorLast.y)
            return FALSE;
        // Remembered for the next move. A second WM_MOUSEMOVE at the same point then returns FALSE
        // and does not start idle work again.
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    // Paints and the caret's blink timer come all the time.
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    return AfxReportWndProcException(e, pMsg);
}

// Turns an exception from a window procedure into the result for that message, after telling the
// user where needed. e may be null, in which case just the general text is shown.
LRESULT AfxReportWndProcException(CException* e, const MSG* pMsg)
{
    LRESULT lResult = 0;
    UINT nIDP = AFX_IDP_INTERNAL_FAILURE;
    if (pMsg->message == WM_CREATE) {
        lResult = -1;  // the window is not created
    } else if (pMsg->message == WM_PAINT) {
        ::ValidateRect(pMsg->hwnd, nullptr);  // or it paints again at once
    } else if (pMsg->message == WM_COMMAND && pMsg->lParam == 0) {
        // A zero lParam means the command came from a menu or an accelerator, not from a control.
        nIDP = AFX_IDP_COMMAND_FAILURE;
        lResult = 1;
    }
    // A user exception was reported to the user where it was raised; other
    // exceptions without a message of their own are internal failures.
    if (e == nullptr)
        AfxMessageBox(nIDP, MB_ICONSTOP);
    else if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError(MB_ICONSTOP, nIDP);
    return lResult;
}

// Uses the thread object's pump if there is one; otherwise it does the same steps itself.
BOOL AfxPumpMessage()
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PumpMessage();
    MSG* pMsg = AfxGetCurrentMessage();
    if (::GetMessageA(pMsg, nullptr, 0, 0) <= 0)
        return FALSE;
    if (pMsg->message != WM_KICKIDLE && !AfxPreTranslateMessage(pMsg)) {
        ::TranslateMessage(pMsg);
        ::DispatchMessageA(pMsg);
    }
    return TRUE;
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PreTranslateMessage(pMsg);
    return PreTranslateThroughMainWindow(nullptr, pMsg);
}

BOOL AfxIsIdleMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->IsIdleMessage(pMsg);
    // Without a thread object no last cursor position is stored, so WM_MOUSEMOVE does not count as
    // activity at all.
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118 && pMsg->message != WM_MOUSEMOVE;
}
