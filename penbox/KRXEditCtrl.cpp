/*
 * Runs the editor viewport as a plain child window and settles who owns the text model it shows.
 * The model can exist before the window: GetEdit makes one on demand, and OnCreate calls it so
 * that a new window has one to show. SetEdit and ReleaseModel both take the viewport off the old
 * model's observers before that model may be deleted, and m_bOwnsModel decides whether it is.
 * Focus changes reach the parent as WM_COMMAND notifications, Esc as a posted key message.
 */
#include "KRXEditCtrl.h"

#include "KRXEditCtrlOleDropTarget.h"

#include <KRXEdit.h>
#include <KRXEditMsg.h>

IMPLEMENT_DYNAMIC(KRXEditCtrl, CWnd)

BEGIN_MESSAGE_MAP(KRXEditCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_GETDLGCODE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
// The message the viewport passes to its controller to reset caret and selection.
const UINT kInitializeController = 22582;
}

KRXEditCtrl::KRXEditCtrl() : m_bOwnsModel(TRUE)
{
}

KRXEditCtrl::~KRXEditCtrl()
{
    // The window goes first, while viewport, controller and model can
    // still answer its last messages.
    if (m_hWnd != nullptr)
        DestroyWindow();
    ReleaseModel();
}

BOOL KRXEditCtrl::ReplaceDlgItem(UINT nID, CWnd* pParent, DWORD dwExStyle)
{
    CWnd* placeholder = pParent->GetDlgItem(nID);
    if (placeholder == nullptr)
        return FALSE;
    CRect rect;
    placeholder->GetWindowRect(&rect);
    // Create expects the rectangle of a child in the parent's client coordinates, while
    // GetWindowRect gives screen coordinates.
    pParent->ScreenToClient(&rect);
    const BOOL created = Create(nullptr, "KRXEdit", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, pParent, nID);
    if (created) {
        // The control is put right behind the placeholder in the z-order, which is also the tab
        // order, so it holds that slot once the placeholder is destroyed. The four zeros are
        // ignored because of SWP_NOMOVE and SWP_NOSIZE.
        SetWindowPos(placeholder, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE);
        placeholder->DestroyWindow();
        // Without SWP_FRAMECHANGED an added edge would not be worked into the frame of the
        // existing window.
        ModifyStyleEx(0, dwExStyle, SWP_FRAMECHANGED);
    }
    return created;
}

KRXEdit* KRXEditCtrl::GetEdit()
{
    // The qualified name matters: a plain GetEdit() would call this override again without end.
    KRXEdit* model = KRXEditViewport::GetEdit();
    return model != nullptr ? model : CreateEdit();
}

KRXEdit* KRXEditCtrl::CreateEdit()
{
    if (KRXEdit* model = KRXEditViewport::GetEdit())
        return model;
    KRXEdit* model = new KRXEdit;
    model->InitNew();
    SetModel(model);
    return model;
}

void KRXEditCtrl::SetEdit(KRXEdit* pModel, BOOL bOwnsModel)
{
    KRXEdit* old = KRXEditViewport::GetEdit();
    // Returning here keeps the code below from deleting the model that is still shown.
    if (pModel == old)
        return;
    SetModel(pModel);
    if (m_hWnd != nullptr) {
        // Caret and selection still refer to lines and columns of the old text, which the new one
        // may not have.
        KRXEditMsg message(kInitializeController);
        static_cast<skarven::foundation::IObserver*>(this)->OnUpdate(nullptr, &message);
    }
    if (old != nullptr) {
        // The old model goes only after the new one is in place. m_bOwnsModel still speaks of the
        // old model here, so it is overwritten last.
        old->RemoveObserver(static_cast<skarven::foundation::IObserver*>(this));
        if (m_bOwnsModel)
            delete old;
    }
    m_bOwnsModel = bOwnsModel;
}

void KRXEditCtrl::ReleaseModel()
{
    KRXEdit* model = KRXEditViewport::GetEdit();
    if (model == nullptr)
        return;
    // The observer is removed while the model is alive, and both pointers are cleared before the
    // delete, so that nothing reaches a deleted model through them.
    model->RemoveObserver(static_cast<skarven::foundation::IObserver*>(this));
    m_pModel = nullptr;
    if (m_pController != nullptr)
        m_pController->SetModel(nullptr);
    if (m_bOwnsModel)
        delete model;
}

COleDropTarget* KRXEditCtrl::CreateDropTarget(BOOL* pAutoDelete)
{
    *pAutoDelete = TRUE;
    return new KRXEditCtrlOleDropTarget;
}

BOOL KRXEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return CWnd::PreTranslateMessage(pMsg);
    return KRXEditCtrlWrapper_T<CWnd, KRXEditViewport>::PreTranslateMessage(pMsg);
}

int KRXEditCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    GetEdit();
    RegisterDropTarget();
    DWORD dwBars = 0;
    // A direction that has no separate scroll bar control gets the window's own bar.
    if (GetScrollBarCtrl(SB_HORZ) == nullptr)
        dwBars |= WS_HSCROLL;
    if (GetScrollBarCtrl(SB_VERT) == nullptr)
        dwBars |= WS_VSCROLL;
    ModifyStyle(0, dwBars);
    return 0;
}

UINT KRXEditCtrl::OnGetDlgCode()
{
    // Otherwise the dialog manager would take Tab, Enter and the arrow keys for itself. It no
    // longer acts on Esc either, which is why OnKeyDown passes that key on.
    return DLGC_WANTALLKEYS;
}

int KRXEditCtrl::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // With MA_ACTIVATEANDEAT the click itself is swallowed, so the focus is taken only if it is
    // elsewhere.
    if (result == MA_ACTIVATE || (result == MA_ACTIVATEANDEAT && ::GetFocus() != m_hWnd))
        SetFocus();
    return result;
}

void KRXEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    NotifyParent(EN_SETFOCUS);
}

void KRXEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    NotifyParent(EN_KILLFOCUS);
}

void KRXEditCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The dialog cancels on the copy it is posted: the same message, its
    // repeat count and flags put back together.
    if (nChar == VK_ESCAPE) {
        // Posted, not sent, so that this handler has returned before the parent acts on the key
        // and perhaps closes.
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void KRXEditCtrl::NotifyParent(WORD wCode)
{
    // The identifier is the low word and the code the high word: 1005 (0x03ED) with EN_SETFOCUS
    // (0x0100) gives 0x010003ED.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), wCode), (LPARAM)m_hWnd);
}
