// COleDropTarget: a window's drop target, with the scrolling of views
// while the mouse rests near their edges.
#include "afxwin.h"
#include "afx_ole.h"
#include "afx_splitter.h"
#include "wndstate.h"

// Receives the system's drag calls for one registered window and passes them to the view behind
// it. Each call of the nested XDropTarget runs inside CallFromDragLoop, turns the screen point
// into a client point, and except when leaving or dropping lets OnDragScroll go first; only
// without a scroll effect does the view get its normal enter or over call. The data object is held
// from DragEnter until DragLeave or Drop, and m_nTimerID remembers the current scroll direction
// between calls. Register must succeed before the system calls arrive, and Revoke undoes it.
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

int COleDropTarget::nScrollInset = (int)::GetProfileIntA("windows", "DragScrollInset", DD_DEFSCROLLINSET);
UINT COleDropTarget::nScrollDelay = ::GetProfileIntA("windows", "DragScrollDelay", DD_DEFSCROLLDELAY);
UINT COleDropTarget::nScrollInterval = ::GetProfileIntA("windows", "DragScrollInterval", DD_DEFSCROLLINTERVAL);

namespace {

const UINT kNoScroll = 0xFFFF;  // MAKEWORD(-1, -1)

// The effect the target chose, or an allowed one close to it; a link that
// is not allowed is refused.
DROPEFFECT FilterDropEffect(DROPEFFECT dropEffect, DWORD dwAllowed)
{
    // One shared bit is enough to keep the effect whole. Otherwise copy and move stand in for each
    // other first and link comes last: COPY (1) against an allowed MOVE | LINK (6) shares no bit
    // and becomes MOVE.
    if ((dropEffect & dwAllowed) != 0)
        return dropEffect;
    switch (dropEffect) {
    case DROPEFFECT_COPY:
        if (dwAllowed & DROPEFFECT_MOVE)
            return DROPEFFECT_MOVE;
        if (dwAllowed & DROPEFFECT_LINK)
            return DROPEFFECT_LINK;
        break;
    case DROPEFFECT_MOVE:
        if (dwAllowed & DROPEFFECT_COPY)
            return DROPEFFECT_COPY;
        if (dwAllowed & DROPEFFECT_LINK)
            return DROPEFFECT_LINK;
        break;
    default:
        break;
    }
    return DROPEFFECT_NONE;
}

CView* AsView(CWnd* pWnd)
{
    // A window that is null or not a view gives null, which the handlers below turn into a
    // refusal.
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(pWnd) : nullptr;
}

// Runs a call of the system's drag loop on the window: an exception it lets
// through (running out of memory while the text goes in) is reported as a
// message handler's is and never unwinds into the system's code; the data
// is then refused.
template <class CALL>
HRESULT CallFromDragLoop(HWND hWnd, DWORD* pdwEffect, CALL call)
{
    try {
        return call();
    } catch (...) {
        AfxReportCaughtException(MSG{hWnd, 0, 0, 0, 0, {0, 0}});
        // DragLeave has no effect to report and passes null here.
        if (pdwEffect != nullptr)
            *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
}

} // namespace

COleDropTarget::COleDropTarget() : m_xDropTarget(this)
{
}

COleDropTarget::~COleDropTarget()
{
    Revoke();
    ReleaseDragData();
}

void COleDropTarget::ReleaseDragData()
{
    // Clearing the pointer makes a repeated call harmless, and a null pointer is also how DragOver
    // knows that no drag is in progress.
    if (m_lpDataObject != nullptr) {
        m_lpDataObject->Release();
        m_lpDataObject = nullptr;
    }
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // A target serves one window at a time: a second Register fails until Revoke has cleared
    // m_hWnd.
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    // The lock keeps the target alive for the system's calls.
    if (::CoLockObjectExternal(&m_xDropTarget, TRUE, FALSE) != S_OK)
        return FALSE;
    if (::RegisterDragDrop(pWnd->m_hWnd, &m_xDropTarget) != S_OK) {
        ::CoLockObjectExternal(&m_xDropTarget, FALSE, FALSE);
        return FALSE;
    }
    // Set only after both the lock and the registration have succeeded, so Revoke never undoes a
    // step that was not taken.
    m_hWnd = pWnd->m_hWnd;
    pWnd->m_pDropTarget = this;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd == nullptr)
        return;
    if (CWnd* pWnd = CWnd::FromHandlePermanent(m_hWnd)) {
        // The window may have been given another target since; only a pointer to this one is
        // cleared.
        if (pWnd->m_pDropTarget == this)
            pWnd->m_pDropTarget = nullptr;
    }
    ::RevokeDragDrop(m_hWnd);
    ::CoLockObjectExternal(&m_xDropTarget, FALSE, TRUE);
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CView* pView = AsView(pWnd);
    return pView != nullptr ? pView->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CView* pView = AsView(pWnd);
    return pView != nullptr ? pView->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    CView* pView = AsView(pWnd);
    return pView != nullptr && pView->OnDrop(pDataObject, dropEffect, point);
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                    DROPEFFECT dropList, CPoint point)
{
    CView* pView = AsView(pWnd);
    // -1 means that the drop was not handled here, and sends Drop on to OnDrop.
    return pView != nullptr ? pView->OnDropEx(pDataObject, dropDefault, dropList, point) : (DROPEFFECT)-1;
}

void COleDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (CView* pView = AsView(pWnd))
        pView->OnDragLeave();
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    CView* pView = AsView(pWnd);
    if (pView == nullptr)
        return DROPEFFECT_NONE;
    // DROPEFFECT_SCROLL from the view asks for the scrolling below.
    DROPEFFECT dropEffect = pView->OnDragScroll(dwKeyState, point);
    // Any other answer is the view's own decision and skips the edge scrolling.
    if (dropEffect != DROPEFFECT_SCROLL)
        return dropEffect;

    CRect rectClient;
    pWnd->GetClientRect(&rectClient);
    CRect rectInner = rectClient;
    // Negative amounts shrink the rectangle. With an inset of 11, a 200 by 100 client area leaves
    // (11, 11)-(189, 89); x = 5 lies in the left band and x = 189 already in the right one,
    // because a rectangle excludes its right edge.
    rectInner.InflateRect(-nScrollInset, -nScrollInset);
    UINT nTimerID = kNoScroll;
    CSplitterWnd* pSplitter = nullptr;
    if (rectClient.PtInRect(point) && !rectInner.PtInRect(point)) {
        // Low byte across (SB_LINEUP left, SB_LINEDOWN right), high byte down the window.
        BYTE horizontal = 0xFF;
        BYTE vertical = 0xFF;
        if (point.x < rectInner.left)
            horizontal = SB_LINEUP;
        else if (point.x >= rectInner.right)
            horizontal = SB_LINEDOWN;
        if (point.y < rectInner.top)
            vertical = SB_LINEUP;
        else if (point.y >= rectInner.bottom)
            vertical = SB_LINEDOWN;
        // The left band alone gives MAKEWORD(0, 0xFF) = 0xFF00, the bottom right corner 0x0101. A
        // byte of 0xFF means no movement along that axis.
        nTimerID = MAKEWORD(horizontal, vertical);
        pSplitter = CView::GetParentSplitter(pView, FALSE);
        // The final FALSE only asks whether scrolling is possible; the same calls with TRUE
        // further down do it. A view inside a splitter is scrolled through the splitter.
        BOOL bCanScroll = pSplitter != nullptr ? pSplitter->DoScroll(pView, nTimerID, FALSE)
                                               : pView->OnScroll(nTimerID, 0, FALSE);
        if (!bCanScroll)
            nTimerID = kNoScroll;
    }

    if (nTimerID == kNoScroll) {
        if (m_nTimerID != kNoScroll) {
            // Back from scrolling: the view sees the drag come in again.
            COleDataObject dataObject;
            // FALSE leaves the reference with the target: the local wrapper must not release data
            // that the rest of the drag still needs.
            dataObject.Attach(m_lpDataObject, FALSE);
            OnDragEnter(pWnd, &dataObject, dwKeyState, point);
            m_nTimerID = kNoScroll;
        }
        return DROPEFFECT_NONE;
    }

    DWORD dwTick = ::GetTickCount();
    // Entering the band or changing direction restarts the wait. The elapsed time is then 0, so
    // the first call in a direction never scrolls.
    if (nTimerID != m_nTimerID) {
        m_dwLastTick = dwTick;
        m_nScrollDelay = nScrollDelay;
    }
    if (dwTick - m_dwLastTick > m_nScrollDelay) {
        if (pSplitter != nullptr)
            pSplitter->DoScroll(pView, nTimerID, TRUE);
        else
            pView->OnScroll(nTimerID, 0, TRUE);
        // After the first step the shorter or longer repeat interval replaces the initial delay.
        // No timer runs: steps happen only as drag calls come in.
        m_dwLastTick = dwTick;
        m_nScrollDelay = nScrollInterval;
    }
    // Into scrolling: the view sees the drag leave.
    if (m_nTimerID == kNoScroll)
        OnDragLeave(pWnd);
    m_nTimerID = nTimerID;

    // Both keys together must be tested first, or Ctrl+Shift would be taken for a copy. The scroll
    // bit tells DragEnter and DragOver to skip the view's normal handler.
    if ((dwKeyState & (MK_CONTROL | MK_SHIFT)) == (MK_CONTROL | MK_SHIFT))
        return DROPEFFECT_SCROLL | DROPEFFECT_LINK;
    if (dwKeyState & MK_CONTROL)
        return DROPEFFECT_SCROLL | DROPEFFECT_COPY;
    return DROPEFFECT_SCROLL | DROPEFFECT_MOVE;
}

// ---- IDropTarget ------------------------------------------------------------------

HRESULT COleDropTarget::XDropTarget::QueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IUnknown || riid == IID_IDropTarget) {
        *ppv = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// The owner of the C++ object decides its life; the count only answers.
ULONG COleDropTarget::XDropTarget::AddRef()
{
    return (ULONG)++m_dwRef;
}

ULONG COleDropTarget::XDropTarget::Release()
{
    return (ULONG)--m_dwRef;
}

HRESULT COleDropTarget::XDropTarget::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    return CallFromDragLoop(m_pOwner->m_hWnd, pdwEffect, [&]() -> HRESULT {
        if (pdwEffect == nullptr)
            return E_INVALIDARG;
        // The parameter carries the allowed effects in and the chosen one out, so it is read
        // before being overwritten. Every early return then leaves NONE behind.
        DWORD dwAllowed = *pdwEffect;
        *pdwEffect = DROPEFFECT_NONE;
        COleDropTarget* pTarget = m_pOwner;
        CWnd* pWnd = CWnd::FromHandle(pTarget->m_hWnd);
        if (pWnd == nullptr || pDataObj == nullptr)
            return E_INVALIDARG;
        // The new reference is taken before the old one is dropped: if both are the same object,
        // the reverse order could destroy it.
        pDataObj->AddRef();
        pTarget->ReleaseDragData();
        pTarget->m_lpDataObject = pDataObj;
        CPoint point(pt.x, pt.y);
        pWnd->ScreenToClient(&point);
        // A drag that comes in over the scroll band scrolls before anything else.
        DROPEFFECT dropEffect = pTarget->OnDragScroll(pWnd, grfKeyState, point);
        // When scrolling has begun, the view gets its OnDragEnter later, from OnDragScroll, once
        // the scrolling ends.
        if ((dropEffect & DROPEFFECT_SCROLL) == 0) {
            COleDataObject dataObject;
            dataObject.Attach(pDataObj, FALSE);
            dropEffect = pTarget->OnDragEnter(pWnd, &dataObject, grfKeyState, point);
        }
        *pdwEffect = FilterDropEffect(dropEffect, dwAllowed);
        return S_OK;
    });
}

HRESULT COleDropTarget::XDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    return CallFromDragLoop(m_pOwner->m_hWnd, pdwEffect, [&]() -> HRESULT {
        if (pdwEffect == nullptr)
            return E_INVALIDARG;
        DWORD dwAllowed = *pdwEffect;
        *pdwEffect = DROPEFFECT_NONE;
        COleDropTarget* pTarget = m_pOwner;
        // Without held data there was no successful DragEnter, or the drag is already over.
        if (pTarget->m_lpDataObject == nullptr)
            return E_UNEXPECTED;
        CWnd* pWnd = CWnd::FromHandle(pTarget->m_hWnd);
        if (pWnd == nullptr)
            return E_UNEXPECTED;
        CPoint point(pt.x, pt.y);
        pWnd->ScreenToClient(&point);
        DROPEFFECT dropEffect = pTarget->OnDragScroll(pWnd, grfKeyState, point);
        // On the call that ends scrolling the view gets OnDragEnter from OnDragScroll and then
        // OnDragOver from here.
        if ((dropEffect & DROPEFFECT_SCROLL) == 0) {
            COleDataObject dataObject;
            dataObject.Attach(pTarget->m_lpDataObject, FALSE);
            dropEffect = pTarget->OnDragOver(pWnd, &dataObject, grfKeyState, point);
        }
        *pdwEffect = FilterDropEffect(dropEffect, dwAllowed);
        return S_OK;
    });
}

HRESULT COleDropTarget::XDropTarget::DragLeave()
{
    const HRESULT hr = CallFromDragLoop(m_pOwner->m_hWnd, nullptr, [&]() -> HRESULT {
        COleDropTarget* pTarget = m_pOwner;
        CWnd* pWnd = CWnd::FromHandle(pTarget->m_hWnd);
        // The next drag must not start out as if it were scrolling. A view that was being scrolled
        // has already had one OnDragLeave and gets another below, so its handler must bear
        // repeated calls.
        pTarget->m_nTimerID = kNoScroll;
        if (pWnd != nullptr)
            pTarget->OnDragLeave(pWnd);
        return S_OK;
    });
    // Outside the guarded call, so the reference is released even when a handler threw.
    m_pOwner->ReleaseDragData();
    return hr;
}

HRESULT COleDropTarget::XDropTarget::Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    const HRESULT hr = CallFromDragLoop(m_pOwner->m_hWnd, pdwEffect, [&]() -> HRESULT {
        if (pdwEffect == nullptr)
            return E_INVALIDARG;
        DWORD dwAllowed = *pdwEffect;
        *pdwEffect = DROPEFFECT_NONE;
        COleDropTarget* pTarget = m_pOwner;
        pTarget->m_nTimerID = kNoScroll;
        CWnd* pWnd = CWnd::FromHandle(pTarget->m_hWnd);
        if (pWnd == nullptr || pDataObj == nullptr)
            return E_INVALIDARG;
        COleDataObject dataObject;
        dataObject.Attach(pDataObj, FALSE);
        CPoint point(pt.x, pt.y);
        pWnd->ScreenToClient(&point);
        // The drop is what the last drag-over would have allowed at this point.
        DROPEFFECT dropEffect = FilterDropEffect(pTarget->OnDragOver(pWnd, &dataObject, grfKeyState, point), dwAllowed);
        // OnDropEx is asked first, even when the effect is NONE. Any result but -1 is final and
        // goes back without being filtered again; after -1, OnDrop runs for a real effect and
        // OnDragLeave otherwise.
        DROPEFFECT dropResult = pTarget->OnDropEx(pWnd, &dataObject, dropEffect, dwAllowed, point);
        if (dropResult != (DROPEFFECT)-1) {
            dropEffect = dropResult;
        } else if (dropEffect != DROPEFFECT_NONE) {
            // A failed drop must report NONE, or a source told MOVE could delete data that never
            // arrived.
            if (!pTarget->OnDrop(pWnd, &dataObject, dropEffect, point))
                dropEffect = DROPEFFECT_NONE;
        } else {
            pTarget->OnDragLeave(pWnd);
        }
        *pdwEffect = dropEffect;
        return S_OK;
    });
    // The drag is over, however the drop went.
    m_pOwner->ReleaseDragData();
    return hr;
}
