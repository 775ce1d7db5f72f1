/*
 * Binds the shared list body to a plain CWnd by routing window messages to the handlers it
 * inherits, and lets a dialog create the control from its data exchange.
 */
#include "KRXListCtrl.h"

IMPLEMENT_DYNAMIC(KRXListCtrl, CWnd)

BEGIN_MESSAGE_MAP(KRXListCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_ENABLE()
    ON_WM_GETDLGCODE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEWHEEL()
    ON_WM_SYSCOLORCHANGE()
    ON_EN_KILLFOCUS(KRXLIST_ID_EDIT, &KRXListCtrl::OnEditKillFocus)
    ON_EN_UPDATE(KRXLIST_ID_EDIT, &KRXListCtrl::OnEditUpdate)
    ON_WM_THEMECHANGED()
END_MESSAGE_MAP()

KRXListCtrl::KRXListCtrl() = default;

KRXListCtrl::~KRXListCtrl() = default;

LRESULT KRXListCtrl::OnThemeChanged()
{
    return 0;
}

void DDX_KRXList(CDataExchange* pDX, int nIDC, KRXListCtrl& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return;
    // Fail throws an exception, so the rest of the dialog's exchange does not run when the window
    // cannot be made.
    if (!rControl.CreateFromControl((UINT)nIDC, pDX->m_pDlgWnd))
        pDX->Fail();
}
