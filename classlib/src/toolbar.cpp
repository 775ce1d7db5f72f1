// Tool bars: buttons of the system's tool-bar control, loaded from the
// classic tool-bar resource and updated as commands.
#include "afxwin.h"
#include "afxext.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_NOTIFY_REFLECT_EX(TBN_HOTITEMCHANGE, &CToolBar::OnHotItemChange)
END_MESSAGE_MAP()

namespace {

// A button updated through command routing.
class CToolCmdUI : public CCmdUI {
public:
    CToolBar* Bar() { return static_cast<CToolBar*>(m_pOther); }
    void Enable(BOOL bOn) override
    {
        // Records that the enabled state has been decided for this button.
        m_bEnableChanged = TRUE;
        // Styles here are the combined words of GetButtonStyle, so clearing one TBBS bit leaves
        // the button's type and its other state bits as they were.
        UINT nStyle = Bar()->GetButtonStyle((int)m_nIndex) & ~TBBS_DISABLED;
        // A button disabled while pressed would stay pressed.
        if (!bOn)
            nStyle = (nStyle | TBBS_DISABLED) & ~TBBS_PRESSED;
        Bar()->SetButtonStyle((int)m_nIndex, nStyle);
    }
    // 0 off, 1 on, 2 indeterminate.
    void SetCheck(int nCheck) override
    {
        // Both bits are cleared first, so going from 2 to 1 cannot leave a button checked and
        // indeterminate at once.
        UINT nStyle = Bar()->GetButtonStyle((int)m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nStyle |= TBBS_CHECKED;
        else if (nCheck == 2)
            nStyle |= TBBS_INDETERMINATE;
        // TBBS_CHECKBOX is added even for 0, so a button becomes a check button the first time a
        // handler calls SetCheck.
        Bar()->SetButtonStyle((int)m_nIndex, nStyle | TBBS_CHECKBOX);
    }
    // A command's text, meant for menu items, leaves the button as it is.
    void SetText(LPCTSTR) override {}
};

// The resource's layout: version, image width and height, item count, items.
struct ToolBarResource {
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
};

} // namespace

CToolBar::CToolBar() : m_sizeButton(23, 22), m_sizeImage(16, 15)
{
    SetBorders(1, 1, 1, 1);
}

CToolBar::~CToolBar()
{
    // The bar owns the bitmap that SetBitmap last accepted.
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Passes on the borders the bar already has, because CreateEx sets the borders from its
    // argument and would otherwise replace them.
    return CreateEx(pParentWnd, 0, dwStyle,
                    CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    SetBorders(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    // dwStyle mixes two kinds of bits: the CBRS ones are kept in m_dwStyle, where OnHotItemChange
    // reads them, and the rest become window styles.
    m_dwStyle = dwStyle & CBRS_ALL;
    // The CCS styles stop the control from placing and sizing itself against its parent, which
    // would work against the layout of the control bars.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE |
                       dwCtrlStyle;
    if (dwStyle & CBRS_TOOLTIPS)
        dwWndStyle |= TBSTYLE_TOOLTIPS;
    if (!CWnd::Create(TOOLBARCLASSNAMEA, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // The control must know the size of TBBUTTON before it is given any button or bitmap, so this
    // comes first after creation.
    DefWindowProc(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Sends the sizes stored so far, including those set before the window existed.
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

// Without a window the sizes are only stored; CreateEx sends them to the control later.
void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd == nullptr)
        return;
    DefWindowProc(TB_SETBITMAPSIZE, 0, MAKELONG(sizeImage.cx, sizeImage.cy));
    DefWindowProc(TB_SETBUTTONSIZE, 0, MAKELONG(sizeButton.cx, sizeButton.cy));
}

// Needs a created window, since SetButtons fails without one. The steps are not undone: if the
// bitmap fails to load, FALSE is returned although the buttons and sizes have already been
// replaced.
BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
    HRSRC hResource = ::FindResourceA(hInst, lpszResourceName, RT_TOOLBAR);
    if (hResource == nullptr)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hResource);
    const auto* pData = hGlobal != nullptr ? static_cast<const ToolBarResource*>(::LockResource(hGlobal)) : nullptr;
    DWORD nSize = ::SizeofResource(hInst, hResource);
    // A resource of another layout, or one shorter than its item count, is refused.
    if (pData == nullptr || nSize < sizeof(ToolBarResource) || pData->wVersion != 1 ||
        nSize < sizeof(ToolBarResource) + pData->wItemCount * sizeof(WORD) || pData->wWidth == 0 || pData->wHeight == 0)
        return FALSE;
    const WORD* pItems = reinterpret_cast<const WORD*>(pData + 1);
    // Widens the resource's 16-bit IDs to the UINTs that SetButtons takes. An ID of 0 stands for a
    // separator.
    std::vector<UINT> items(pItems, pItems + pData->wItemCount);
    if (!SetButtons(items.data(), (int)items.size()))
        return FALSE;
    // Must come before LoadBitmap, because SetBitmap divides the bitmap's width by the image width
    // set here. The button gets 7 pixels more than its image each way: a 16 by 15 image gives a 23
    // by 22 button, the constructor's default.
    SetSizes(CSize(pData->wWidth + 7, pData->wHeight + 7), CSize(pData->wWidth, pData->wHeight));
    return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    // The greys of the images become the system's face, shadow and light colours.
    HBITMAP hbm = (HBITMAP)::LoadImageA(hInst, lpszResourceName, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    if (hbm == nullptr)
        return FALSE;
    return SetBitmap(hbm);
}

// Once the control accepts the bitmap the bar owns it and deletes it when it is replaced or the
// bar is destroyed; the caller must not delete it. A bitmap the control refuses is deleted here.
BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    BITMAP bm = {};
    if (hbmImageWell == nullptr || ::GetObjectA(hbmImageWell, sizeof bm, &bm) == 0 || m_sizeImage.cx <= 0)
        return FALSE;
    BOOL bResult;
    if (m_hbmImageWell != nullptr) {
        // The image count is the bitmap's width over the width of one image: 160 pixels at 16 each
        // make 10 images, and a partial image at the end is not counted.
        TBREPLACEBITMAP replace = {nullptr, (UINT_PTR)m_hbmImageWell, nullptr, (UINT_PTR)hbmImageWell,
                                   bm.bmWidth / m_sizeImage.cx};
        bResult = (BOOL)DefWindowProc(TB_REPLACEBITMAP, 0, (LPARAM)&replace);
    } else {
        TBADDBITMAP add = {nullptr, (UINT_PTR)hbmImageWell};
        // The message returns the index of the first new image, so 0 is a success and only -1 a
        // failure.
        bResult = DefWindowProc(TB_ADDBITMAP, (WPARAM)(bm.bmWidth / m_sizeImage.cx), (LPARAM)&add) != -1;
    }
    if (!bResult) {
        ::DeleteObject(hbmImageWell);
        return FALSE;
    }
    // The old bitmap goes only now that the control has switched to the new one; on failure it
    // stays in use.
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmImageWell;
    return TRUE;
}

// Replaces all buttons. A null array gives nIDCount separators, and a failure part of the way
// leaves the buttons added so far.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (m_hWnd == nullptr)
        return FALSE;
    // The count is read once and the first button deleted that many times, as the others move down
    // after each deletion.
    for (int n = (int)DefWindowProc(TB_BUTTONCOUNT, 0, 0); n > 0; --n)
        DefWindowProc(TB_DELETEBUTTON, 0, 0);
    // Separators use up no image: the IDs 100, 0, 101 give image 0, a separator and image 1.
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON button = {};
        button.iString = -1;
        button.fsState = TBSTATE_ENABLED;
        button.idCommand = lpIDArray != nullptr ? (int)lpIDArray[i] : 0;
        if (button.idCommand == 0) {
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = 6;  // the separator's width
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            button.iBitmap = iImage++;
        }
        if (!DefWindowProc(TB_ADDBUTTONSA, 1, (LPARAM)&button))
            return FALSE;
    }
    return TRUE;
}

int CToolBar::GetCount() const
{
    return m_hWnd != nullptr ? (int)::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0) : 0;
}

// The structure is zeroed before the request, so callers that ignore the result, such as
// CalcFixedLayout, read zeros and not stale data.
BOOL CToolBar::GetButton(int nIndex, TBBUTTON* pButton) const
{
    *pButton = TBBUTTON();
    return m_hWnd != nullptr && ::SendMessageA(m_hWnd, TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)pButton);
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return m_hWnd != nullptr ? (int)::SendMessageA(m_hWnd, TB_COMMANDTOINDEX, nIDFind, 0) : -1;
}

// Returns 0 both for a failed lookup and for a separator made by SetButtons.
UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button;
    return GetButton(nIndex, &button) ? (UINT)button.idCommand : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    ::SendMessageA(m_hWnd, TB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect);
}

// Packs the control's style into the low word and its state into the high word, with the enabled
// bit inverted. An enabled, checked button has state 5 (4 enabled, 1 checked), so its high word is
// 5 ^ 4 = 1, which is TBBS_CHECKED alone.
UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button;
    if (!GetButton(nIndex, &button))
        return 0;
    // The state's enabled bit reads as TBBS_DISABLED when clear.
    return MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTON button;
    if (!GetButton(nIndex, &button))
        return;
    BYTE fsStyle = (BYTE)LOWORD(nStyle);
    // Undoes the inversion made by GetButtonStyle: a high word of 1 gives 1 ^ 4 = 5, enabled and
    // checked.
    BYTE fsState = (BYTE)(HIWORD(nStyle) ^ TBSTATE_ENABLED);
    // Command updates often set what is already there; leaving early spares the control needless
    // redrawing.
    if (button.fsStyle == fsStyle && button.fsState == fsState)
        return;
    if (button.fsStyle != fsStyle) {
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof info;
        // Style is changed by index, but TB_SETSTATE below finds the button by its command ID.
        info.dwMask = TBIF_STYLE | TBIF_BYINDEX;
        info.fsStyle = fsStyle;
        DefWindowProc(TB_SETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info);
    }
    if (button.fsState != fsState)
        DefWindowProc(TB_SETSTATE, (WPARAM)button.idCommand, MAKELONG(fsState, 0));
}

// For an index the control does not know, the zeroed button yields ID 0, image 0 and a style of
// TBBS_DISABLED.
void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button;
    GetButton(nIndex, &button);
    nID = (UINT)button.idCommand;
    nStyle = MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    // The mask leaves the button's text and width alone.
    info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_STYLE | TBIF_STATE | TBIF_IMAGE;
    info.idCommand = (int)nID;
    info.fsStyle = (BYTE)LOWORD(nStyle);
    info.fsState = (BYTE)(HIWORD(nStyle) ^ TBSTATE_ENABLED);
    info.iImage = iImage;
    DefWindowProc(TB_SETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // One row (or column) of buttons inside the bar's borders.
    CRect inside(0, 0, 0, 0);
    // The empty rectangle less the borders has negative extents, so subtracting them below adds
    // the borders. With a width of -2, a row 52 pixels long needs 54.
    CalcInsideRect(inside, bHorz);
    int nLength = 0;
    for (int i = 0; i < GetCount(); ++i) {
        TBBUTTON button;
        GetButton(i, &button);
        // A separator keeps its width in iBitmap: two 23-pixel buttons around a 6-pixel separator
        // make 52.
        nLength += (button.fsStyle & TBSTYLE_SEP) ? button.iBitmap : m_sizeButton.cx;
    }
    CSize size = bHorz ? CSize(nLength - inside.Width(), m_sizeButton.cy - inside.Height())
                       : CSize(m_sizeButton.cx - inside.Width(), nLength - inside.Height());
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        TBBUTTON button;
        GetButton((int)state.m_nIndex, &button);
        if (button.fsStyle & TBSTYLE_SEP)
            continue;
        state.m_nID = (UINT)button.idCommand;
        // The bar's own message map is asked first; a handler there settles the button, and the
        // target frame is not asked.
        if (CWnd::OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

BOOL CToolBar::OnHotItemChange(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (m_dwStyle & CBRS_FLYBY) {
        auto* pInfo = reinterpret_cast<NMTBHOTITEM*>(pNMHDR);
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != nullptr) {
            // Leaving the bar brings back the idle text; otherwise the new button's command ID
            // serves as the ID of its message string.
            if (pInfo->dwFlags & HICF_LEAVING)
                pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
            else
                pFrame->SetMessageText((UINT)pInfo->idNew);
        }
    }
    // The frame may want the notification as well.
    return FALSE;
}
