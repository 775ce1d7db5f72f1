// Creating, subclassing and destroying windows; the framework's window classes.
#include "afxwin.h"
#include "afx_ole.h"
#include "wndstate.h"

#include <cstdio>

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is added whatever the caller passes, and the context travels as the creation
    // parameter that WM_CREATE handlers find in lpCreateParams.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, (LPVOID)pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns edges into position and size: 10, 20, 110, 70 becomes 10, 20 with width 100 and height
    // 50. For a child window the menu argument holds its identifier.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, AfxGetHwnd(pParentWnd),
                    (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // The arguments are gathered in a structure so that PreCreateWindow can change them before the
    // window is made.
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // No window will send WM_NCDESTROY, so the object gets its final call here. It may delete
        // itself in it, hence the immediate return.
        PostNcDestroy();
        return FALSE;
    }
    // Must come right before the creation: the hook ties this object to the new window, and
    // AfxUnhookWindowCreate below tells whether that happened.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx,
                                  cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A window that never got attached sends no WM_NCDESTROY to clean up
    // after; otherwise a failed creation has cleaned up already and the
    // object may be gone.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    return hWnd != nullptr;
}

// Supplies the plain window class when the caller named none, registering it on first use. FALSE
// stops the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        if (!AfxEndDeferRegisterClass(AFX_WND))
            return FALSE;
        cs.lpszClass = AFX_WND;
    }
    return TRUE;
}

// Grows a client rectangle in place to the window rectangle for the current styles, without room
// for a menu. With adjustBorder the client edge is not counted.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == adjustBorder)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // A permanent object is detached (and may delete itself) while the
    // window goes; any other object only forgets the handle.
    bool bPermanent = FromHandlePermanent(m_hWnd) == this;
    // Copied first because a permanent object may be gone when the call returns; after that, just
    // locals are used for it.
    HWND hWnd = m_hWnd;
    BOOL bResult = ::DestroyWindow(hWnd);
    if (!bPermanent)
        m_hWnd = nullptr;
    return bResult;
}

void CWnd::PostNcDestroy()
{
}

// Final cleanup, called by OnNcDestroy once default processing is over. The steps before Detach
// still need m_hWnd, and PostNcDestroy comes last because an override may delete the object.
void CWnd::FinishNcDestroy()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != nullptr && pThread->m_pMainWnd == this) {
        // The main window is gone: the thread's message loop ends.
        pThread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Without this a modal loop would go on waiting for a window that no longer exists.
    if (m_nFlags & WF_CONTINUEMODAL)
        EndModalLoop(IDABORT);
    // The system would keep calling a drop target whose window is gone.
    if (m_pDropTarget != nullptr)
        m_pDropTarget->Revoke();
    if (m_pfnSuper != nullptr) {
        // If another procedure has been put in front since, it stays: writing the old one back
        // would cut it out.
        if ((WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == AfxWndProc)
            ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        m_pfnSuper = nullptr;
    }
    Detach();
    PostNcDestroy();
}

void CWnd::PreSubclassWindow()
{
}

// The object is attached before the procedure is swapped, so AfxWndProc can find it from the first
// message on. FALSE leaves the window's procedure as it was.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC pfnOld = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    // If AfxWndProc was already in place it must not be stored, or DefWindowProc would call back
    // into it without end.
    if (pfnOld != AfxWndProc)
        m_pfnSuper = pfnOld;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(AfxGetHwnd(pParent), (int)nID);
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

// Puts the former procedure back and lets go of the handle; the window lives on and the caller
// gets its handle.
HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper != nullptr) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        m_pfnSuper = nullptr;
    }
    return Detach();
}

// ---- Window classes -----------------------------------------------------------

namespace {

// An existing class of this name counts as success and its settings are not compared, so a name
// must stand for one set of settings.
BOOL RegisterClassOnce(WNDCLASSA& wc)
{
    WNDCLASSA existing;
    if (::GetClassInfoA(wc.hInstance, wc.lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassA(&wc) != 0;
}

} // namespace

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The returned name points into this buffer and holds until the next call on the same thread.
    static thread_local char className[96];
    HINSTANCE hInst = AfxGetInstanceHandle();
    // The name is built from the settings, so equal requests share one class and different ones
    // get different names.
    std::snprintf(className, sizeof className, "Afx:%p:%x:%p:%p:%p", (void*)hInst, nClassStyle, (void*)hCursor,
                  (void*)hbrBackground, (void*)hIcon);
    WNDCLASSA wc = {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcA;  // the creation hook puts AfxWndProc in front
    wc.hInstance = hInst;
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = className;
    if (!RegisterClassOnce(wc))
        AfxThrowResourceException();
    return className;
}

// Knows just two class names and answers FALSE for others. Calling it again is harmless because a
// registered class is accepted.
BOOL AfxEndDeferRegisterClass(LPCTSTR lpszClassName)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = lpszClassName;
    if (lstrcmpA(lpszClassName, AFX_WND) == 0) {
        wc.style = CS_DBLCLKS;
    } else if (lstrcmpA(lpszClassName, AFX_WNDFRAMEORVIEW) == 0) {
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        // The system wants a colour index plus one here, so that index 0 does not look like a null
        // brush.
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    } else {
        return FALSE;
    }
    return RegisterClassOnce(wc);
}
