// Dialog bars: the controls of a child dialog template as a control bar.
#include "afxwin.h"
#include "afxext.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {
INT_PTR CALLBACK DialogBarProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}
} // namespace

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    // Only the CBRS_ bits are kept as bar style; WS_VISIBLE is looked at separately at the end.
    m_dwStyle = nStyle & CBRS_ALL;
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceA(hInst, lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInst, hResource) : nullptr;
    LPCDLGTEMPLATE lpTemplate = hTemplate != nullptr ? (LPCDLGTEMPLATE)::LockResource(hTemplate) : nullptr;
    if (lpTemplate == nullptr)
        return FALSE;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpTemplate, AfxGetHwnd(pParentWnd), DialogBarProc, 0);
    // The hook was never used, so no window exists to trigger the cleanup and it is done here.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    if (hWnd == nullptr)
        return FALSE;
    SetDlgCtrlID((int)nID);
    CRect rect;
    GetWindowRect(&rect);
    // The size the template gave the window becomes the bar's fixed size, which CalcFixedLayout
    // reports.
    m_sizeDefault = rect.Size();
    // Moves and resizes nothing; SWP_FRAMECHANGED makes Windows work out the non-client area
    // again.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (nStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

// Stretching replaces only the length along the bar. A 300 by 40 template gives 32767 by 40 when
// horizontal and 300 by 32767 when vertical.
CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (!bStretch)
        return m_sizeDefault;
    return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
