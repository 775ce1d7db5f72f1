// Status bars: panes of the system's status control, filled from string
// resources and updated as commands.
#include "afxwin.h"
#include "afxext.h"

// Keeps a list of panes, each with an ID, style, text and text width, and mirrors it into the
// system's status control. SetIndicators builds the list, UpdateAllPanes turns widths into part
// edges, and ShowPaneText sends one pane's text and style. Text set without an immediate update is
// only marked pending and goes out with the next text pass, which OnUpdateCmdUI makes after the
// command handlers have run. Window text messages are redirected to the first separator pane.
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, &CStatusBar::OnSetText)
    ON_MESSAGE(WM_GETTEXT, &CStatusBar::OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, &CStatusBar::OnGetTextLength)
END_MESSAGE_MAP()

namespace {

const int kPaneMargin = 6;  // around a pane's text

// A status pane updated through command routing.
class CStatusCmdUI : public CCmdUI {
public:
    // Valid only while m_pOther is the status bar, which OnUpdateCmdUI sets before any handler
    // runs.
    CStatusBar* Bar() { return static_cast<CStatusBar*>(m_pOther); }
    void Enable(BOOL bOn) override
    {
        // Tells the command routing that a handler has decided the state. The style is read, one
        // bit is changed and it is written back, so the pane's other bits survive.
        m_bEnableChanged = TRUE;
        UINT nStyle = Bar()->GetPaneStyle((int)m_nIndex) & ~SBPS_DISABLED;
        Bar()->SetPaneStyle((int)m_nIndex, bOn ? nStyle : nStyle | SBPS_DISABLED);
    }
    // A checked pane pops out.
    void SetCheck(int nCheck) override
    {
        UINT nStyle = Bar()->GetPaneStyle((int)m_nIndex) & ~SBPS_POPOUT;
        Bar()->SetPaneStyle((int)m_nIndex, nCheck != 0 ? nStyle | SBPS_POPOUT : nStyle);
    }
    void SetText(LPCTSTR lpszText) override { Bar()->SetPaneText((int)m_nIndex, lpszText); }
};

void InitBarControls()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
}

} // namespace

CStatusBar::CStatusBar()
{
    SetBorders(0, 0, 0, 0);
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // The status window class must be registered before CWnd::Create can use it.
    InitBarControls();
    // The control draws its own edges.
    m_dwStyle = dwStyle & CBRS_ALL & ~CBRS_BORDER_ANY;
    // The CBRS_ bits stay in m_dwStyle and the rest go to the window. The CCS_ styles stop the
    // control from placing and sizing itself, which would work against the control bar layout.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE |
                       dwCtrlStyle;
    if (pParentWnd != nullptr && (pParentWnd->GetStyle() & WS_THICKFRAME))
        dwWndStyle |= SBARS_SIZEGRIP;
    return CWnd::Create(STATUSCLASSNAMEA, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

// Replaces all panes, so earlier texts and styles are lost. A null array makes every pane a
// separator, and a negative count gives none. An ID whose string can't be loaded leaves an empty
// pane and makes the result FALSE, but the remaining panes are still set up.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    m_panes.resize(std::max(nIDCount, 0));
    CClientDC dcScreen(nullptr);
    // Texts are measured in the control's own font; without a window the DC's default font has to
    // do.
    HFONT hFont = m_hWnd != nullptr ? (HFONT)SendMessage(WM_GETFONT) : nullptr;
    HGDIOBJ hOldFont = hFont != nullptr ? dcScreen.SelectObject(hFont) : nullptr;
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane& pane = m_panes[i];
        pane.nID = lpIDArray != nullptr ? lpIDArray[i] : ID_SEPARATOR;
        if (pane.nID != ID_SEPARATOR) {
            if (!pane.strText.LoadString(pane.nID)) {
                bResult = FALSE;
                continue;
            }
            pane.cxText = dcScreen.GetTextExtent(pane.strText).cx;
        } else {
            // A separator has no text to measure, so it gets a quarter of the screen, 480 of 1920
            // pixels. Only a separator in first place stretches.
            pane.cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
            if (i == 0)
                pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
        }
    }
    if (hOldFont != nullptr)
        dcScreen.SelectObject(hOldFont);
    if (m_hWnd != nullptr) {
        // The parts must exist before text can be sent to them.
        UpdateAllPanes(TRUE, FALSE);
        for (int i = 0; i < (int)m_panes.size(); ++i)
            ShowPaneText(i);
    }
    return bResult;
}

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    int nCount = (int)m_panes.size();
    if (bUpdateRects && nCount > 0) {
        CRect rect;
        GetClientRect(&rect);
        int borders[3] = {0, 0, 0};
        // Goes straight to the control's own procedure, past the message map. The third value is
        // the gap between parts.
        DefWindowProc(SB_GETBORDERS, 0, (LPARAM)borders);
        // What the fixed panes leave over goes to the stretching ones.
        int cxExtra = rect.Width() + borders[2];
        int nStretch = 0;
        for (const Pane& pane : m_panes) {
            if (pane.nStyle & SBPS_STRETCH)
                ++nStretch;
            cxExtra -= pane.cxText + kPaneMargin + borders[2];
        }
        std::vector<int> rights(nCount);
        int right = rect.left;
        for (int i = 0; i < nCount; ++i) {
            right += m_panes[i].cxText + kPaneMargin;
            if ((m_panes[i].nStyle & SBPS_STRETCH) && cxExtra > 0) {
                // Dividing by the stretching panes still to come loses no pixel: 5 over two panes
                // gives 2, then 3. If nothing is left over, panes keep their own width and may run
                // past the right edge.
                int cxAdd = cxExtra / nStretch--;
                right += cxAdd;
                cxExtra -= cxAdd;
            }
            rights[i] = right;
            right += borders[2];
        }
        DefWindowProc(SB_SETPARTS, (WPARAM)nCount, (LPARAM)rights.data());
    }
    if (bUpdateText) {
        for (int i = 0; i < nCount; ++i) {
            if (m_panes[i].bPendingText)
                ShowPaneText(i);
        }
    }
}

void CStatusBar::ShowPaneText(int nIndex)
{
    Pane& pane = m_panes[nIndex];
    pane.bPendingText = FALSE;
    if (m_hWnd == nullptr)
        return;
    // A disabled pane shows nothing; its text is kept for when it comes back.
    WPARAM wParam = (WPARAM)(nIndex | (pane.nStyle & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW)));
    DefWindowProc(SB_SETTEXTA, wParam, (pane.nStyle & SBPS_DISABLED) ? (LPARAM) "" : (LPARAM)(LPCTSTR)pane.strText);
}

// Returns the first match; separators share one ID, so ID_SEPARATOR finds the leftmost of them.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < (int)m_panes.size(); ++i) {
        if (m_panes[i].nID == nIDFind)
            return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_panes.size() ? m_panes[nIndex].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    ::SendMessageA(m_hWnd, SB_GETRECT, (WPARAM)nIndex, (LPARAM)lpRect);
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    rString = nIndex >= 0 && nIndex < (int)m_panes.size() ? m_panes[nIndex].strText : CString();
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    CString text;
    GetPaneText(nIndex, text);
    return text;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= (int)m_panes.size())
        return FALSE;
    Pane& pane = m_panes[nIndex];
    CString text = lpszNewText != nullptr ? lpszNewText : "";
    // Handlers may set the same text again and again, and this avoids a redraw each time. Pending
    // text goes on even when equal, because the control hasn't received it yet.
    if (text == pane.strText && !pane.bPendingText)
        return TRUE;
    pane.strText = text;
    if (!bUpdate) {
        pane.bPendingText = TRUE;
        return TRUE;
    }
    ShowPaneText(nIndex);
    return TRUE;
}

// The index must be valid. The width is that of the text alone, without the margin UpdateAllPanes
// adds.
void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    const Pane& pane = m_panes[nIndex];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    Pane& pane = m_panes[nIndex];
    // Compared before the fields are overwritten. The new width is stored ahead of SetPaneStyle,
    // which may lay out the panes itself; if the style is the same it returns early, and the call
    // below does the layout.
    bool bLayout = pane.cxText != cxWidth || ((pane.nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    pane.nID = nID;
    pane.cxText = cxWidth;
    SetPaneStyle(nIndex, nStyle);
    if (bLayout && m_hWnd != nullptr)
        UpdateAllPanes(TRUE, FALSE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_panes.size() ? m_panes[nIndex].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= (int)m_panes.size() || m_panes[nIndex].nStyle == nStyle)
        return;
    // XOR leaves the bits that differ, and of these only stretching moves the edges.
    bool bLayout = ((m_panes[nIndex].nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    m_panes[nIndex].nStyle = nStyle;
    if (bLayout && m_hWnd != nullptr)
        UpdateAllPanes(TRUE, FALSE);
    ShowPaneText(nIndex);
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    // As high as the control's font with its borders.
    CClientDC dc(nullptr);
    HFONT hFont = m_hWnd != nullptr ? (HFONT)SendMessage(WM_GETFONT) : nullptr;
    HGDIOBJ hOldFont = hFont != nullptr ? dc.SelectObject(hFont) : nullptr;
    TEXTMETRICA tm = {};
    dc.GetTextMetrics(&tm);
    if (hOldFont != nullptr)
        dc.SelectObject(hOldFont);
    int borders[3] = {0, 0, 0};
    if (m_hWnd != nullptr)
        DefWindowProc(SB_GETBORDERS, 0, (LPARAM)borders);
    // With a font height of 16, internal leading 3, vertical border 2 and a system border of 1,
    // this gives 16 - 3 - 1 + 4 + 2 + 4 = 22. Only the height is replaced; the width stays as the
    // base class set it.
    size.cy = tm.tmHeight - tm.tmInternalLeading - 1 + borders[1] * 2 + ::GetSystemMetrics(SM_CYBORDER) * 2 + 4;
    return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_panes.size();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = m_panes[state.m_nIndex].nID;
        // The bar's own handlers first, then the frame's routing.
        if (CWnd::OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, FALSE);
    }
    // Sends the texts that handlers left pending; the edges stay as they are.
    UpdateAllPanes(FALSE, TRUE);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // Part edges are fixed positions, so a new width means working them out again.
    UpdateAllPanes(TRUE, FALSE);
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0)
        return FALSE;
    return SetPaneText(nIndex, (LPCTSTR)lParam);
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0 || wParam == 0 || lParam == 0)
        return 0;
    // wParam counts the terminator: a buffer of 5 gets "Read" from "Ready", and 4 is returned.
    lstrcpynA((LPSTR)lParam, m_panes[nIndex].strText, (int)wParam);
    return lstrlenA((LPSTR)lParam);
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    return nIndex < 0 ? 0 : m_panes[nIndex].strText.GetLength();
}
