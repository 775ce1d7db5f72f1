// The context menu: undo, redo, cut, copy, paste and select all, enabled by
// the controller's own update handlers and shown where the mouse was
// clicked, or near the window's corner when it was asked for by key.
#include "KRXEditController.h"

#include "KRXEditViewport.h"
#include "editor_resource.h"

BOOL KRXEditController::LoadContextMenu(CMenu* pMenu, CMenu* pPopup)
{
    if (!pMenu->LoadMenu(IDR_KRXEDIT_CONTEXT_MENU))
        return FALSE;
    HMENU popup = ::GetSubMenu(pMenu->GetSafeHmenu(), 0);
    return popup && pPopup->Attach(popup);
}

void KRXEditController::UpdateMenu(CMenu* pPopup)
{
    const UINT count = static_cast<UINT>(pPopup->GetMenuItemCount());
    CCmdUI state;
    state.m_pMenu = pPopup;
    state.m_nIndexMax = count;
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopup->GetMenuItemID(state.m_nIndex);
        // Separators and submenus carry no command.
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;
        state.DoUpdate(this, FALSE);
    }
}

void KRXEditController::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: near the window's top-left corner.
        point = CPoint(5, 5);
        ::ClientToScreen(m_hWnd, &point);
    } else {
        CPoint client = point;
        ::ScreenToClient(m_hWnd, &client);
        // A right click outside the selection moves the caret there; one
        // inside keeps the selection for the menu's commands.
        if (!CanReplaceInSelection() || !IsPositionInSelection(PositionAtClientPoint(client))) {
            ClearSelection(TRUE);
            MoveCaretToPoint(client.x, client.y, FALSE);
            UpdateCaret();
        }
    }
    CMenu menu;
    CMenu popup;
    if (LoadContextMenu(&menu, &popup) && popup.GetMenuItemCount() > 0) {
        UpdateMenu(&popup);
        ::HideCaret(m_hWnd);
        popup.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, pWnd);
        ::ShowCaret(m_hWnd);
    }
    // The popup belongs to the menu, which destroys it.
    popup.Detach();
}
