/*
 * Forwards drag and drop calls to the edit control they are meant for, and turns a drag held in
 * the band along an edge into scrolling. m_nTimerID keeps the scroll direction from one
 * OnDragScroll call to the next, and a new direction starts the delay again. The editor is sent a
 * leave when scrolling begins and an enter when it ends. For a window that is not a KRXEditCtrl
 * nothing is forwarded and no effect is offered.
 */
#include "KRXEditCtrlOleDropTarget.h"

#include "KRXEditCtrl.h"

namespace {

// The value of MAKEWORD(0xFF, 0xFF): no direction across and none down.
const UINT kNoScroll = 0xFFFF;

KRXEditCtrl* AsEditCtrl(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(KRXEditCtrl)) ? static_cast<KRXEditCtrl*>(pWnd) : nullptr;
}

} // namespace

DROPEFFECT KRXEditCtrlOleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                                 CPoint point)
{
    KRXEditCtrl* ctrl = AsEditCtrl(pWnd);
    return ctrl ? ctrl->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT KRXEditCtrlOleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                                CPoint point)
{
    KRXEditCtrl* ctrl = AsEditCtrl(pWnd);
    return ctrl ? ctrl->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

BOOL KRXEditCtrlOleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    KRXEditCtrl* ctrl = AsEditCtrl(pWnd);
    return ctrl ? ctrl->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

void KRXEditCtrlOleDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (KRXEditCtrl* ctrl = AsEditCtrl(pWnd))
        ctrl->OnDragLeave();
}

DROPEFFECT KRXEditCtrlOleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    KRXEditCtrl* ctrl = AsEditCtrl(pWnd);
    if (ctrl == nullptr)
        return DROPEFFECT_NONE;

    CRect client;
    ctrl->GetClientRect(&client);
    CRect inner = client;
    // A negative inflation shrinks the rectangle. With a client area of 300 by 200 and an inset of
    // 11, inner runs from (11, 11) to (289, 189); the point (150, 195) is then in the bottom band,
    // giving 0xFF across, 1 down and the code 0x01FF.
    inner.InflateRect(-nScrollInset, -nScrollInset);
    if (client.PtInRect(point) && !inner.PtInRect(point)) {
        // Low byte across (0 left, 1 right), high byte down (0 up, 1 down).
        BYTE horizontal = 0xFF;
        BYTE vertical = 0xFF;
        if (point.x < inner.left)
            horizontal = 0;
        else if (point.x >= inner.right)
            horizontal = 1;
        if (point.y < inner.top)
            vertical = 0;
        else if (point.y >= inner.bottom)
            vertical = 1;
        const UINT code = MAKEWORD(horizontal, vertical);
        // With FALSE the call only asks whether a step that way is possible. If it is not, the
        // drag is treated like one outside the band.
        if (code != kNoScroll && ctrl->ScrollStep(code, 0, FALSE)) {
            const DWORD now = ::GetTickCount();
            if (code != m_nTimerID) {
                m_dwLastTick = now;
                m_nScrollDelay = nScrollDelay;
            }
            // Unsigned subtraction stays right when the tick count wraps to 0. The first step
            // waits for nScrollDelay, later ones for nScrollInterval; even a delay of 0 needs the
            // tick count to have moved on.
            if (now - m_dwLastTick > m_nScrollDelay) {
                ctrl->ScrollStep(code, 0, TRUE);
                m_dwLastTick = now;
                m_nScrollDelay = nScrollInterval;
            }
            // The drag now scrolls: the editor sees it leave.
            if (m_nTimerID == kNoScroll)
                OnDragLeave(pWnd);
            m_nTimerID = code;
            if ((dwKeyState & (MK_CONTROL | MK_SHIFT)) == (MK_CONTROL | MK_SHIFT))
                return DROPEFFECT_SCROLL | DROPEFFECT_LINK;
            if (dwKeyState & MK_CONTROL)
                return DROPEFFECT_SCROLL | DROPEFFECT_COPY;
            return DROPEFFECT_SCROLL | DROPEFFECT_MOVE;
        }
    }

    // Without the scroll flag in the result, the class library goes on to call OnDragOver for this
    // same movement.
    if (m_nTimerID == kNoScroll)
        return DROPEFFECT_NONE;
    // Back from scrolling: the editor sees the drag come in again.
    COleDataObject dataObject;
    // FALSE leaves the reference with the drop target, so the local object does not release it on
    // return.
    dataObject.Attach(m_lpDataObject, FALSE);
    OnDragEnter(pWnd, &dataObject, dwKeyState, point);
    m_nTimerID = kNoScroll;
    return DROPEFFECT_NONE;
}
