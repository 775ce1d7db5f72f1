// The window procedure, the creation hook and the handle maps.
#include "afxwin.h"
#include "wndstate.h"

#include <exception>
#include <new>

// The handle maps live in this state, so a window attached on one thread is not found by a look-up
// on another.
AfxWindowThreadState& AfxGetWindowThreadState()
{
    // Never destroyed: window objects with static storage may consult it
    // after the thread's own objects are gone.
    static thread_local AfxWindowThreadState* pState = nullptr;
    if (pState == nullptr)
        pState = new AfxWindowThreadState;
    return *pState;
}

MSG* AfxGetCurrentMessage()
{
    return &AfxGetWindowThreadState().msgCur;
}

// ---- Handle maps ------------------------------------------------------------

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    AfxWindowThreadState& state = AfxGetWindowThreadState();
    auto it = state.permanentWnds.find(hWnd);
    return it == state.permanentWnds.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    // An object made here stays in the temporary map until DeleteTempMap deletes it, so callers
    // must not keep the pointer beyond that.
    return AfxTemporaryObject(AfxGetWindowThreadState().temporaryWnds, hWnd, &CWnd::m_hWnd);
}

void CWnd::DeleteTempMap()
{
    AfxWindowThreadState& state = AfxGetWindowThreadState();
    std::unordered_map<HWND, CWnd*> temporary;
    // The map is emptied before any object is deleted, so a destructor that reaches the thread's
    // maps cannot disturb the walk below.
    temporary.swap(state.temporaryWnds);
    for (auto& entry : temporary) {
        entry.second->m_hWnd = nullptr;  // the window is not this object's to destroy
        delete entry.second;
    }
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr)
        return FALSE;
    // One window, one permanent object.
    CWnd*& pEntry = AfxGetWindowThreadState().permanentWnds[hWndNew];
    // The look-up above leaves a null entry for a new handle, which is filled below. An entry of
    // another object is left as it was.
    if (pEntry != nullptr && pEntry != this)
        return FALSE;
    pEntry = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        auto& permanent = AfxGetWindowThreadState().permanentWnds;
        auto it = permanent.find(hWnd);
        // The entry is erased only if it is this object's own. A temporary object, or one that was
        // refused by Attach, must not unregister the permanent one.
        if (it != permanent.end() && it->second == this)
            permanent.erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

// ---- Creation hook ------------------------------------------------------------

namespace {

// The system may create its input-method window while ours is being made;
// it must not take our object.
bool IsSystemImeWindow(HWND hWnd)
{
    char className[16] = {};
    ::GetClassNameA(hWnd, className, sizeof className);
    return lstrcmpiA(className, "IME") == 0 || lstrcmpiA(className, "MSCTFIME UI") == 0;
}

// Runs inside the system's window creation, before the new window gets its first message, so the
// object already receives WM_NCCREATE and WM_CREATE.
LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    AfxWindowThreadState& state = AfxGetWindowThreadState();
    if (code == HCBT_CREATEWND && state.pWndInit != nullptr && !IsSystemImeWindow((HWND)wParam)) {
        HWND hWnd = (HWND)wParam;
        CWnd* pWnd = state.pWndInit;
        // Cleared before anything else runs, so a further window made during PreSubclassWindow
        // cannot take the same object. The null also tells AfxUnhookWindowCreate that the
        // attachment was reached.
        state.pWndInit = nullptr;
        pWnd->Attach(hWnd);
        pWnd->PreSubclassWindow();
        WNDPROC pfnOld = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
        // A window whose class already uses AfxWndProc keeps its m_pfnSuper; storing AfxWndProc
        // there would make the super call come back here.
        if (pfnOld != AfxWndProc)
            pWnd->m_pfnSuper = pfnOld;
    }
    return ::CallNextHookEx(state.hHookCbt, code, wParam, lParam);
}

} // namespace

// Call right before creating a window and pair with AfxUnhookWindowCreate. The count lets nested
// creations share one hook.
void AfxHookWindowCreate(CWnd* pWnd)
{
    AfxWindowThreadState& state = AfxGetWindowThreadState();
    if (state.hHookCbt == nullptr)
        state.hHookCbt = ::SetWindowsHookExA(WH_CBT, CbtFilterHook, nullptr, ::GetCurrentThreadId());
    ++state.nHookUsers;
    state.pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    AfxWindowThreadState& state = AfxGetWindowThreadState();
    // Read before pWndInit is cleared: null at this point means the hook took the object, non-null
    // that no window came to claim it.
    BOOL bAttached = state.pWndInit == nullptr && state.hHookCbt != nullptr;
    state.pWndInit = nullptr;
    if (state.nHookUsers > 0 && --state.nHookUsers == 0 && state.hHookCbt != nullptr) {
        ::UnhookWindowsHookEx(state.hHookCbt);
        state.hHookCbt = nullptr;
    }
    return bAttached;
}

// ---- Window procedure -----------------------------------------------------------

namespace {

LRESULT ReportException(CException* e, const MSG& msg)
{
    if (e != nullptr) {
        if (CWinThread* pThread = AfxGetThread())
            return pThread->ProcessWndProcException(e, &msg);
    }
    return AfxReportWndProcException(e, &msg);
}

} // namespace

// Call only inside a catch block: the bare throw raises the current exception again to sort it by
// type, and with none active it would end the program.
LRESULT AfxReportCaughtException(const MSG& msg)
{
    try {
        throw;
    } catch (CException* e) {
        const LRESULT lResult = ReportException(e, msg);
        e->Delete();
        return lResult;
    } catch (const std::bad_alloc&) {
        CMemoryException memory(FALSE);
        return ReportException(&memory, msg);
    } catch (...) {
        return ReportException(nullptr, msg);
    }
}

// Handlers can send messages and so re-enter this function; the saved copy gives the outer handler
// its own message back. After WM_NCDESTROY the map is asked by handle and pWnd is only compared,
// since the handler may already have deleted the object.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AfxWindowThreadState& state = AfxGetWindowThreadState();
    const MSG saved = state.lastSentMsg;
    state.lastSentMsg = MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}};
    LRESULT lResult = 0;
    // No exception may unwind through the system's code that called us.
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (...) {
        lResult = AfxReportCaughtException(state.lastSentMsg);
    }
    // A map that handled WM_NCDESTROY without the base class's handler
    // still has to let go of the window.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
        pWnd->FinishNcDestroy();
    state.lastSentMsg = saved;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr || pWnd->m_hWnd != hWnd)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}
