// COleDropSource: the source side of a drag.
#include "afxwin.h"
#include "afx_ole.h"

// Decides when a mouse press becomes a drag, then answers the system's drag loop while it runs.
// OnBeginDrag records which button is down and waits for enough movement or time; the button masks
// and the started flag it leaves behind are what QueryContinueDrag reads, so it has to run first.
// The nested XDropSource hands its drag calls on to the owner.
IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

int COleDropSource::nDragMinDist = (int)::GetProfileIntA("windows", "DragMinDist", DD_DEFDRAGMINDIST);
UINT COleDropSource::nDragDelay = ::GetProfileIntA("windows", "DragDelay", DD_DEFDRAGDELAY);

COleDropSource::COleDropSource() : m_xDropSource(this)
{
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = FALSE;
    // The other button cancels the drag.
    m_dwButtonCancel = 0;
    m_dwButtonDrop = 0;
    if (::GetKeyState(VK_LBUTTON) < 0) {
        m_dwButtonDrop = MK_LBUTTON;
        m_dwButtonCancel = MK_RBUTTON;
    } else if (::GetKeyState(VK_RBUTTON) < 0) {
        m_dwButtonDrop = MK_RBUTTON;
        m_dwButtonCancel = MK_LBUTTON;
    }
    // Later differences from this start are unsigned, so a wrapped tick count still works: from
    // 0xFFFFFFF0 to 0x10 is 32 ms.
    DWORD dwStart = ::GetTickCount();
    pWnd->SetCapture();
    while (!m_bDragStarted) {
        // Someone else took the mouse: no drag.
        if (::GetCapture() != pWnd->m_hWnd)
            break;
        MSG msg;
        if (::PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_NOYIELD) ||
            ::PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_NOYIELD)) {
            // A press or release of either button before the drag has started ends the wait, and
            // m_bDragStarted stays FALSE.
            if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP || msg.message == WM_LBUTTONDOWN ||
                msg.message == WM_RBUTTONDOWN)
                break;
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
                break;
            // msg.pt is in screen coordinates, so m_rectStartDrag must be too.
            m_bDragStarted = !m_rectStartDrag.PtInRect(msg.pt);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_MOUSE | QS_KEY);
        }
        // Holding the button long enough starts the drag as well.
        if (::GetTickCount() - dwStart > nDragDelay)
            m_bDragStarted = TRUE;
    }
    ::ReleaseCapture();
    return m_bDragStarted;
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // Cancelling is tested before dropping, so the other button wins even if the first is released
    // in the same call.
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0) {
        m_bDragStarted = FALSE;
        return DRAGDROP_S_CANCEL;
    }
    // Releasing the button that started the drag drops.
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

HRESULT COleDropSource::XDropSource::QueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IUnknown || riid == IID_IDropSource) {
        *ppv = static_cast<IDropSource*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleDropSource::XDropSource::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState)
{
    return m_pOwner->QueryContinueDrag(fEscapePressed, grfKeyState);
}

HRESULT COleDropSource::XDropSource::GiveFeedback(DWORD dwEffect)
{
    return m_pOwner->GiveFeedback(dwEffect);
}
