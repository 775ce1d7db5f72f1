// The tree body: the tree styles and how they map to the list styles, and
// creating the window.
#include "KRXTreeBaseV.h"

// ---- Styles ---------------------------------------------------------------------------

DWORD KRXTreeBaseV::GetTreeStyle()
{
    // Label editing and the always-shown selection are kept as list style bits, so a change made
    // to the list style shows up here too.
    DWORD dwStyle = m_dwTreeStyle;
    if ((m_dwListStyle & LVS_EDITLABELS) != 0)
        dwStyle |= TVS_EDITLABELS;
    if ((m_dwListStyle & LVS_SHOWSELALWAYS) != 0)
        dwStyle |= TVS_SHOWSELALWAYS;
    return dwStyle;
}

DWORD KRXTreeBaseV::GetTreeExStyle()
{
    return m_dwTreeExStyle;
}

BOOL KRXTreeBaseV::SetTreeStyle(DWORD dwStyle, BOOL bRedraw)
{
    // The mask 0x417 leaves out TVS_EDITLABELS (0x8) and TVS_SHOWSELALWAYS (0x20), which go to the
    // list style instead. For 0xB, 0x3 is stored, LVS_EDITLABELS is added and LVS_SHOWSELALWAYS
    // removed.
    m_dwTreeStyle = dwStyle & KRX_TREE_STYLEMASK;
    DWORD dwAdd = 0;
    DWORD dwRemove = 0;
    ((dwStyle & TVS_EDITLABELS) != 0 ? dwAdd : dwRemove) |= LVS_EDITLABELS;
    ((dwStyle & TVS_SHOWSELALWAYS) != 0 ? dwAdd : dwRemove) |= LVS_SHOWSELALWAYS;
    return ModifyListStyle(dwRemove, dwAdd, bRedraw);
}

BOOL KRXTreeBaseV::SetTreeExStyle(DWORD dwExStyle, BOOL bRedraw)
{
    m_dwTreeExStyle = dwExStyle;
    DWORD dwAdd = 0;
    DWORD dwRemove = 0;
    DWORD dwAddEx = 0;
    DWORD dwRemoveEx = 0;
    // These list bits mean the opposite of the tree bits: with KTX_MULTISELECT set, LVS_SINGLESEL
    // is removed; without it, it is added.
    const auto listBitClearedBy = [&](DWORD dwTreeBit, DWORD dwListBit) {
        ((dwExStyle & dwTreeBit) != 0 ? dwRemove : dwAdd) |= dwListBit;
    };
    listBitClearedBy(KTX_MULTISELECT, LVS_SINGLESEL);
    listBitClearedBy(KTX_WRAPLABELS, LVS_NOLABELWRAP);
    listBitClearedBy(KTX_HEADER, LVS_NOCOLUMNHEADER);
    // Header buttons count only while the header is shown, and dragging below only with buttons;
    // the stored style keeps the bits as they were asked for.
    const BOOL bButtons = (dwExStyle & KTX_HEADER) != 0 && (dwExStyle & KTX_HEADERBUTTONS) != 0;
    (bButtons ? dwRemove : dwAdd) |= LVS_NOSORTHEADER;
    ((dwExStyle & KTX_LABELTIPS) != 0 ? dwAddEx : dwRemoveEx) |= KRXLV_EX_LABELTIPS;
    ((bButtons && (dwExStyle & KTX_HEADERDRAG) != 0) ? dwAddEx : dwRemoveEx) |= KRXLV_EX_HEADERDRAG;
    // The call must name KRXListView: this class's own ModifyStyles leads through SetStyles back
    // to this method and would never end.
    return KRXListView::ModifyStyles(dwRemove, dwAdd, dwRemoveEx, dwAddEx, bRedraw);
}

BOOL KRXTreeBaseV::ModifyTreeStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw)
{
    // A bit in both masks ends up set. From 0x3, removing 0x1 and adding 0x4 gives 0x6.
    return SetTreeStyle(dwAdd | (GetTreeStyle() & ~dwRemove), bRedraw);
}

BOOL KRXTreeBaseV::ModifyTreeExStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw)
{
    return SetTreeExStyle(dwAdd | (GetTreeExStyle() & ~dwRemove), bRedraw);
}

void KRXTreeBaseV::GetStyles(DWORD* pStyle, DWORD* pExStyle)
{
    if (pStyle != nullptr)
        *pStyle = GetTreeStyle();
    if (pExStyle != nullptr)
        *pExStyle = GetTreeExStyle();
}

BOOL KRXTreeBaseV::SetStyles(DWORD dwStyle, DWORD dwExStyle, BOOL bRedraw)
{
    // Both results are taken before they are joined, so a failed first call does not keep the
    // second from running.
    const BOOL bStyle = SetTreeStyle(dwStyle, bRedraw);
    const BOOL bExStyle = SetTreeExStyle(dwExStyle, bRedraw);
    return bStyle && bExStyle;
}

BOOL KRXTreeBaseV::ModifyStyles(DWORD dwRemove, DWORD dwAdd, DWORD dwRemoveEx, DWORD dwAddEx, BOOL bRedraw)
{
    return SetStyles(dwAdd | (GetTreeStyle() & ~dwRemove), dwAddEx | (GetTreeExStyle() & ~dwRemoveEx), bRedraw);
}

BOOL KRXTreeBaseV::SetWrapLabels(BOOL bWrap)
{
    // The tree's copy of the bit changes along with the list's; if it lagged behind, the next
    // ModifyTreeExStyle would put the old wrapping back.
    m_dwTreeExStyle = bWrap ? (m_dwTreeExStyle | KTX_WRAPLABELS) : (m_dwTreeExStyle & ~KTX_WRAPLABELS);
    return KRXListView::SetWrapLabels(bWrap);
}

BOOL KRXTreeBaseV::SetLabelTips(BOOL bOn)
{
    m_dwTreeExStyle = bOn ? (m_dwTreeExStyle | KTX_LABELTIPS) : (m_dwTreeExStyle & ~KTX_LABELTIPS);
    return KRXListView::SetLabelTips(bOn);
}

BOOL KRXTreeBaseV::SetMultipleSelection(BOOL bOn)
{
    m_dwTreeExStyle = bOn ? (m_dwTreeExStyle | KTX_MULTISELECT) : (m_dwTreeExStyle & ~KTX_MULTISELECT);
    return KRXListView::SetMultipleSelection(bOn);
}

BOOL KRXTreeBaseV::SetHeaderStyle(BOOL bShow, BOOL bButtons)
{
    m_dwTreeExStyle = bShow ? (m_dwTreeExStyle | KTX_HEADER) : (m_dwTreeExStyle & ~KTX_HEADER);
    m_dwTreeExStyle = bButtons ? (m_dwTreeExStyle | KTX_HEADERBUTTONS) : (m_dwTreeExStyle & ~KTX_HEADERBUTTONS);
    return KRXListView::SetHeaderStyle(bShow, bButtons);
}

// ---- Creation ---------------------------------------------------------------------------

BOOL KRXTreeBaseV::Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          LPVOID lpParam)
{
    // The tree's labels are painted in column 0, so one column must exist; columns added before
    // creation are kept.
    if (GetColumnCount() == 0)
        KRXListView::InsertColumn(0, "", LVCFMT_LEFT, 0, 0, -1, FALSE);
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (::GetVersionExA(&version) && version.dwMajorVersion < 4)
        dwExStyle &= 0x0FFFFFFF;
#pragma GCC diagnostic pop
    return KRXListView::Create(dwStyle, dwExStyle, rect, pParentWnd, nID, lpParam);
}

BOOL KRXTreeBaseV::CreateFromControl(UINT nID, CWnd* pDialog)
{
    if (pDialog == nullptr || pDialog->m_hWnd == nullptr)
        return FALSE;
    HWND hControl = ::GetDlgItem(pDialog->m_hWnd, (int)nID);
    if (hControl == nullptr)
        return FALSE;
    const DWORD dwStyle = (DWORD)::GetWindowLongA(hControl, GWL_STYLE);
    DWORD dwExStyle = (DWORD)::GetWindowLongA(hControl, GWL_EXSTYLE);
    // A tree view shows tips unless TVS_NOTOOLTIPS is set, so a clear bit turns label tips on.
    if ((dwStyle & TVS_NOTOOLTIPS) == 0)
        dwExStyle |= KTX_LABELTIPS;
    CRect rect;
    ::GetWindowRect(hControl, &rect);
    pDialog->ScreenToClient(&rect);
    // Must be read while the control still exists: the new window goes right behind this one and
    // so keeps the control's place in the tab order.
    HWND hBefore = ::GetWindow(hControl, GW_HWNDPREV);
    ::DestroyWindow(hControl);
    if (!Create(dwStyle, dwExStyle, rect, pDialog, nID))
        return FALSE;
    ::SetWindowPos(m_hWnd, hBefore != nullptr ? hBefore : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

void KRXTreeBaseV::SplitCreateStyles(CREATESTRUCT* pcs)
{
    ModifyTreeStyle(0, (DWORD)pcs->style & KRX_TREE_CREATE_STYLEMASK, FALSE);
    ModifyTreeExStyle(0, pcs->dwExStyle & KRX_TREE_CREATE_EXSTYLEMASK, FALSE);
    // Tree and list bits share values: TVS_EDITLABELS is 0x8, and so is LVS_SHOWSELALWAYS. The
    // bits taken above are cleared before the list body splits the rest.
    pcs->style &= ~(LONG)KRX_TREE_CREATE_STYLEMASK;
    pcs->dwExStyle &= ~(DWORD)KRX_TREE_CREATE_EXSTYLEMASK;
    KRXListView::SplitCreateStyles(pcs);
}
