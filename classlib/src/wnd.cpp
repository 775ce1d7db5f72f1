// Message dispatch of CWnd: window messages through the message maps,
// commands and notifications through OnCmdMsg, reflection to controls.
#include "afxwin.h"
#include "wndstate.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

const CWnd CWnd::wndTop(HWND_TOP);
// These objects wrap special insert-after values for SetWindowPos, not real windows.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() = default;

// Stores the handle without attaching it, so the permanent map gets no entry from here and the
// destructor leaves the handle alone.
CWnd::CWnd(HWND hWndInsertAfter) : m_hWnd(hWndInsertAfter)
{
}

CWnd::~CWnd()
{
    // An object that goes while its window lives takes the window with it;
    // a borrowed or temporary handle is left alone.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // Destroying the window normally detaches the object through OnNcDestroy. This covers an
    // object still in the map, for example because its window had already gone, so that the map
    // keeps no pointer to a dead object.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        Detach();
}

namespace {
HWND SafeHwnd(const CWnd* pWnd)
{
    return pWnd != nullptr ? pWnd->m_hWnd : nullptr;
}
} // namespace

HWND CWnd::GetSafeHwnd() const
{
    return SafeHwnd(this);
}

// The message maps come first; a message they leave unhandled goes to the default procedure, whose
// result then replaces lResult.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // m_pfnSuper is the procedure the window had before it was subclassed. Calling it keeps the
    // built-in behaviour of a control such as an edit box.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Uses the message as stored for the thread, so arguments that a handler has changed on its
    // way to the base class have no effect here.
    const MSG& msg = AfxGetWindowThreadState().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    return &AfxGetWindowThreadState().lastSentMsg;
}

BOOL CWnd::DispatchWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Goes from the most derived class to its bases, and the first entry found wins. A handler
    // that wants the base behaviour too has to call it itself. A map without pfnGetBaseMap ends
    // the walk.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* lpEntry = AfxFindMessageEntry(pMap->lpEntries, AfxSig_msg, message, 0, 0);
        if (lpEntry == nullptr)
            continue;
        AFX_MSGCALL call = {message, wParam, lParam, 0, nullptr};
        LRESULT lResult = lpEntry->pfn(this, call);
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands and notifications are routed through OnCmdMsg and do not get to the search for
    // ordinary message entries. FALSE sends them on to DefWindowProc.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult != nullptr)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        LRESULT lResult = 0;
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }
    // The separate colour messages become one WM_CTLCOLOR whose type is the distance from the
    // first: WM_CTLCOLOREDIT is 0x0133, less 0x0132 gives 1. The structure lives on the stack, so
    // a handler must not keep its address.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        AFX_CTLCOLOR ctl = {(HWND)lParam, (HDC)wParam, message - WM_CTLCOLORMSGBOX};
        return DispatchWindowMessage(WM_CTLCOLOR, 0, (LPARAM)&ctl, pResult);
    }
    return DispatchWindowMessage(message, wParam, lParam, pResult);
}

namespace {

// Stands for a menu item or accelerator while its command is checked for
// being enabled before it runs.
class CTestCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}

    // Starts as TRUE so that a command without an update handler still runs.
    BOOL m_bEnabled = TRUE;
};

} // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        // A menu item or an accelerator: a disabled command does not run.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
        // TRUE counts as handled, so a disabled command does not go on to DefWindowProc.
        if (!state.m_bEnabled)
            return TRUE;
        // An accelerator arrives with 1 in the high word, a menu item with 0; both are routed
        // under the same code.
        nCode = CN_COMMAND;
    } else {
        // While this window is locked out, control notifications are swallowed as if handled.
        if (AfxGetWindowThreadState().hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        // The control itself gets the first chance. The null result pointer is allowed because
        // ReflectChildNotify puts a local variable in its place.
        CWnd* pChild = FromHandlePermanent(hWndCtrl);
        if (pChild != nullptr && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    if (AfxGetWindowThreadState().hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // The identifier is read from the sending window; idFrom serves when that gives 0.
    UINT nID = (UINT)::GetDlgCtrlID(hWndCtrl);
    if (nID == 0)
        nID = (UINT)pNMHDR->idFrom;
    // The routing code carries both the notification and the message kind: NM_CLICK is -2, its low
    // word 0xFFFE, and WM_NOTIFY is 0x004E, which makes 0x004EFFFE.
    return OnCmdMsg(nID, (int)MAKELONG(LOWORD(pNMHDR->code), WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the control's object, not the parent's. TRUE means the control dealt with the message
// and the parent should not.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (pResult == nullptr)
        pResult = &lResult;
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // The added base keeps a reflected message apart from the same message meant for the
        // control itself, so the two need separate map entries.
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND:
        // The identifier is 0 because the control is asking its own maps; the notification code in
        // the low word tells the entries apart.
        if (OnCmdMsg(0, (int)MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify = {pResult, pNMHDR};
        return OnCmdMsg(0, (int)MAKELONG(LOWORD(pNMHDR->code), WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            AFX_CTLCOLOR ctl = {m_hWnd, (HDC)wParam, message - WM_CTLCOLORMSGBOX};
            // A control that answers no brush leaves the colours to its parent.
            return OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, (LPARAM)&ctl, pResult) && *pResult != 0;
        }
        return FALSE;
    }
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Reflection repeats the message the parent is handling now, so this must be called while that
    // message is being handled.
    const MSG& msg = AfxGetWindowThreadState().lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Only a window with a permanent object can answer; for others the parent goes on with its own
    // handling.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd != nullptr && pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Begins at the window the message is for and climbs through its parents, so the innermost
    // window decides first. hWndStop itself is still asked before the walk ends; if it is not met,
    // the walk goes on until there is no parent.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateInput(LPMSG lpMsg)
{
    bool keyboard = lpMsg->message >= WM_KEYFIRST && lpMsg->message <= WM_KEYLAST;
    bool mouse = lpMsg->message >= WM_MOUSEFIRST && lpMsg->message <= WM_MOUSELAST;
    // Other messages skip the dialog navigation and stay free for normal dispatch.
    if (!keyboard && !mouse)
        return FALSE;
    return IsDialogMessage(lpMsg);
}

namespace {
void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    // Each child gets the message before its own children do. With bOnlyPerm, a window without a
    // permanent object is passed over, but its children are still visited when bDeep is set.
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!bOnlyPerm)
            ::SendMessageA(hChild, message, wParam, lParam);
        else if (CWnd* pChild = CWnd::FromHandlePermanent(hChild))
            AfxCallWndProc(pChild, hChild, message, wParam, lParam);
        if (bDeep)
            SendToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}
} // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}
