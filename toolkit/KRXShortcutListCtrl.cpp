/*
 * Turns the list into a column of shortcuts whose icons light up under the mouse, can be clicked
 * and can be dragged away. Mouse handlers ask HitTest what lies under the pointer, then change the
 * hot and pressed bits kept in each item's extended state. Two buttons drawn over the view take
 * the place of scroll bars, and a short timer, re-armed by each scroll, repeats the scrolling
 * while a button is held. The same timer clears the hot item once the mouse has left the window.
 * m_nHotItem must follow insertions and deletions, since it is an index.
 */
#include "KRXShortcutListCtrl.h"

#include "ColorTables.h"
#include "VisualStyle.h"

#include <algorithm>

using namespace skarven::foundation;

IMPLEMENT_DYNCREATE(KRXShortcutListCtrl, KRXListCtrl)

BEGIN_MESSAGE_MAP(KRXShortcutListCtrl, KRXListCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_MOUSEWHEEL()
    ON_WM_SYSCOLORCHANGE()
    ON_COMMAND(ID_KRXSHORTCUT_LARGEICON, &KRXShortcutListCtrl::OnLargeIcons)
    ON_COMMAND(ID_KRXSHORTCUT_SMALLICON, &KRXShortcutListCtrl::OnSmallIcons)
END_MESSAGE_MAP()

namespace {

// Windows gives the same number to every program that registers this name; 0 means the
// registration failed, and OnCreate then sets up no drop target.
const CLIPFORMAT g_cfShortcut = (CLIPFORMAT)::RegisterClipboardFormatA("KRX_CF_LISTCTRL");
// Registered for the combo boxes of the component library; this library
// sends and handles neither.
const UINT g_nComboExApply = ::RegisterWindowMessageA("krxComboExApply");
const UINT g_nComboExNewItem = ::RegisterWindowMessageA("krxComboExNewItem");

// One identifier is shared by the lists of the process. OnCreate makes it once, and a failed
// attempt leaves the flag clear so that the next list tries again.
GUID g_processId = {};
BOOL g_bProcessIdMade = FALSE;

const int kButtonInset = 5;

} // namespace

const GUID& KRXShortcutListCtrl::ProcessId()
{
    return g_processId;
}

CLIPFORMAT KRXShortcutListCtrl::ClipboardFormat()
{
    return g_cfShortcut;
}

KRXShortcutListCtrl::ScrollButton::ScrollButton(int nDirection)
    : m_rect{0, 0, 0, 0}, m_dwState(0), m_nDirection(nDirection)
{
}

// The point (-1, -1) in m_ptDown means that no press is pending; OnLButtonUp and OnMouseMove test
// for it.
KRXShortcutListCtrl::KRXShortcutListCtrl()
    : m_nHotItem(-1), m_nTimer(0), m_nLastWheelDelta(0), m_pDropTarget(nullptr), m_pUpButton(nullptr),
      m_pDownButton(nullptr), m_ptDown(-1, -1), m_bThemedColors(FALSE)
{
}

// The helpers stay null if OnCreate did not get as far as making them, and deleting null does
// nothing.
KRXShortcutListCtrl::~KRXShortcutListCtrl()
{
    delete m_pDropTarget;
    delete m_pUpButton;
    delete m_pDownButton;
}

// ---- Creation and colours ------------------------------------------------------------

int KRXShortcutListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (KRXListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pDropTarget = CreateDropTarget();
    m_pUpButton = CreateUpButton();
    m_pDownButton = CreateDownButton();
    ApplyColors();
    if (g_cfShortcut != 0) {
        // The owner is set before registration, because drops can arrive as soon as the target is
        // registered.
        m_pDropTarget->m_pOwner = this;
        m_pDropTarget->Register(this);
        if (!g_bProcessIdMade)
            g_bProcessIdMade = SUCCEEDED(::CoCreateGuid(&g_processId));
    }
    // The list's own scrolling bars are turned off in favour of the two buttons.
    ModifyListStyle(0, LVS_NOSCROLL | LVS_SHAREIMAGELISTS, FALSE);
    ModifyExtendedStyle(0, KRXLV_EX_FITCOLUMNS, FALSE);
    return 0;
}

void KRXShortcutListCtrl::OnDestroy()
{
    // The timer and the drop registration both depend on the window, so they end before the base
    // class handles its destruction. The objects themselves live on until the destructor.
    StopTimer();
    if (m_pDropTarget != nullptr) {
        m_pDropTarget->m_pOwner = nullptr;
        m_pDropTarget->Revoke();
    }
    KRXListCtrl::OnDestroy();
}

void KRXShortcutListCtrl::ApplyColors()
{
    if (m_bThemedColors) {
        const COLORREF crBk = KRXVisualStyle::IsStyle3() ? KRXGetSchemeColor(2) : KRXGetBlendedColor(0);
        KRXListCtrl::SetBkColor(crBk);
        KRXListCtrl::SetTextBkColor(crBk);
        // The base version is named on purpose: this class's SetTextColor would also change the
        // colour of selected text.
        KRXListCtrl::SetTextColor(KRXGetBlendedColor(2));
        SetSelTextColor(KRXGetBlendedColor(2));
        SetSelBkColor(RGB(255, 0, 0));
        return;
    }
    KRXListCtrl::SetBkColor(::GetSysColor(COLOR_BTNSHADOW));
    KRXListCtrl::SetTextColor(RGB(255, 255, 255));
    KRXListCtrl::SetTextBkColor(::GetSysColor(COLOR_INACTIVECAPTION));
    SetSelTextColor(RGB(255, 255, 255));
    SetSelBkColor(::GetSysColor(COLOR_INACTIVECAPTION));
}

void KRXShortcutListCtrl::OnSysColorChange()
{
    KRXListCtrl::OnSysColorChange();
    // System colours are stored in the list as plain values, so they have to be read again after a
    // change.
    ApplyColors();
}

void KRXShortcutListCtrl::SetThemedColors(BOOL bThemed)
{
    m_bThemedColors = bThemed;
    ApplyColors();
    // The colours can be chosen before the window exists; then there is nothing to repaint.
    if (m_hWnd != nullptr) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

BOOL KRXShortcutListCtrl::SetTextColor(COLORREF crColor)
{
    // Both calls run before their results are combined, so a failure of the first does not skip
    // the second.
    const BOOL bText = KRXListCtrl::SetTextColor(crColor);
    const BOOL bSelText = SetSelTextColor(crColor);
    return bText && bSelText;
}

KRXShortcutListCtrl::ListDropTarget* KRXShortcutListCtrl::CreateDropTarget()
{
    return new ListDropTarget;
}

KRXShortcutListCtrl::ScrollButton* KRXShortcutListCtrl::CreateUpButton()
{
    // The up button has direction 1 and the down button direction 0.
    return new ScrollButton(1);
}

KRXShortcutListCtrl::ScrollButton* KRXShortcutListCtrl::CreateDownButton()
{
    return new ScrollButton(0);
}

// ---- Items ---------------------------------------------------------------------------

int KRXShortcutListCtrl::InsertItemRecord(int nItem, KRXListItem* pItem)
{
    const int nIndex = KRXListCtrl::InsertItemRecord(nItem, pItem);
    // The hot index stays on the same item: with item 4 hot, inserting at 2 or at 4 makes it 5,
    // while inserting at 5 leaves it at 4.
    if (nIndex >= 0 && m_nHotItem >= nIndex)
        ++m_nHotItem;
    return nIndex;
}

void KRXShortcutListCtrl::ForgetHotItem()
{
    // An item that stays would keep its raised frame with nobody to clear it.
    if (IsValidItem(m_nHotItem))
        SetItemHotState(m_nHotItem, 0);
    m_nHotItem = -1;
}

BOOL KRXShortcutListCtrl::DeleteItem(KRXListItem* pItem)
{
    // This comes before the deletion, while the index still names the right item.
    ForgetHotItem();
    return KRXListCtrl::DeleteItem(pItem);
}

BOOL KRXShortcutListCtrl::DeleteItem(int nFirst, int nCount)
{
    ForgetHotItem();
    return KRXListCtrl::DeleteItem(nFirst, nCount);
}

BOOL KRXShortcutListCtrl::DeleteAllItems()
{
    // No item is left to hold a raised frame, so resetting the index is enough.
    m_nHotItem = -1;
    return KRXListCtrl::DeleteAllItems();
}

DWORD KRXShortcutListCtrl::GetItemHotState(int nItem)
{
    KRXListExState request = {KRXLV_EXSTATE_APPLY, nItem, 0, KRXSL_STATE_MASK};
    DWORD dwState = 0;
    // An item whose state cannot be read counts as neither hot nor pressed.
    if (!GetItemExtendedState(&request, &dwState, FALSE))
        return 0;
    return dwState & KRXSL_STATE_MASK;
}

void KRXShortcutListCtrl::SetItemHotState(int nItem, DWORD dwBits)
{
    if (!IsValidItem(nItem))
        return;
    const DWORD dwOld = GetItemHotState(nItem);
    // An unchanged state costs no write and no repaint, which matters because ClearAllHotStates
    // calls this for every item.
    if (dwOld == (dwBits & KRXSL_STATE_MASK))
        return;
    // The mask names just the hot and pressed bits, so other owner-defined bits are not part of
    // the request.
    KRXListExState request = {KRXLV_EXSTATE_APPLY, nItem, dwBits, KRXSL_STATE_MASK};
    SetItemExtendedState(&request, FALSE);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void KRXShortcutListCtrl::ClearAllHotStates()
{
    for (int i = 0; i < GetItemCount(); ++i)
        SetItemHotState(i, 0);
}

void KRXShortcutListCtrl::RefreshItem(int nItem, int, BOOL bErase, BOOL bThroughBottom)
{
    RedrawItem(nItem, FALSE, bErase, bThroughBottom, FALSE);
}

void KRXShortcutListCtrl::NotifyItem(UINT nCode, LVITEMA* pItem)
{
    CWnd* pTarget = GetNotifyWnd();
    if (pTarget == nullptr || pTarget->m_hWnd == nullptr)
        return;
    KRXShortcutNotify record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    record.hdr.code = nCode;
    // An index of -1 tells the parent that the notification concerns no particular item.
    record.iItem = pItem != nullptr ? pItem->iItem : -1;
    // SendMessage returns after the parent has handled the record, which lies on the stack; a
    // parent must not keep its address.
    m_lLastNotifyResult = ::SendMessageA(pTarget->m_hWnd, WM_NOTIFY, record.hdr.idFrom, (LPARAM)&record);
}

// ---- Layout and hit testing ------------------------------------------------------------

int KRXShortcutListCtrl::GetRowSpacing()
{
    return 12;
}

void KRXShortcutListCtrl::LayoutScrollBars()
{
    KRXListCtrl::LayoutScrollBars();
    // Until OnCreate has made both buttons there is nothing to place.
    if (m_hWnd == nullptr || m_pUpButton == nullptr || m_pDownButton == nullptr)
        return;
    CRect view;
    GetViewRect(&view);
    const int cx = s_cxVScroll;
    const int cy = ::GetSystemMetrics(SM_CYVSCROLL);
    // The buttons sit in the right corners of the view, 5 pixels in. For a view 200 wide and a
    // 17-pixel button, the left edge is 200 - 17 - 5 = 178 and the right edge 195.
    m_pUpButton->SetRect(CRect(view.right - cx - kButtonInset, view.top + kButtonInset, view.right - kButtonInset,
                               view.top + cy + kButtonInset));
    m_pDownButton->SetRect(CRect(view.right - cx - kButtonInset, view.bottom - cy - kButtonInset,
                                 view.right - kButtonInset, view.bottom - kButtonInset));
}

// Returns an item index, -1 for none, or one of the two button codes. A button hit leaves the
// flags and the column untouched, so callers should set their flags to 0 first.
int KRXShortcutListCtrl::HitTest(int x, int y, UINT* pFlags, int* pColumn)
{
    const CPoint point(x, y);
    // The buttons lie over the rows and are therefore tested before them.
    if (m_pUpButton != nullptr && ::PtInRect(&m_pUpButton->GetRect(), point))
        return KRXSL_HIT_UPBUTTON;
    if (m_pDownButton != nullptr && ::PtInRect(&m_pDownButton->GetRect(), point))
        return KRXSL_HIT_DOWNBUTTON;
    // Small icons use the ordinary row layout of the base class; the rest of this method handles
    // large icons centred in the view.
    if (IsSmallIconMode())
        return KRXListCtrl::HitTest(x, y, pFlags, pColumn);
    // The outside flags can combine: a point past the lower right corner gets both LVHT_TORIGHT
    // and LVHT_BELOW.
    UINT nFlags = 0;
    CRect client;
    GetClientRect(&client);
    if (x >= client.right)
        nFlags |= LVHT_TORIGHT;
    if (x < client.left)
        nFlags |= LVHT_TOLEFT;
    if (y >= client.bottom)
        nFlags |= LVHT_BELOW;
    if (y < client.top)
        nFlags |= LVHT_ABOVE;
    if (nFlags != 0) {
        if (pFlags != nullptr)
            *pFlags = nFlags;
        return -1;
    }
    if (pColumn != nullptr)
        *pColumn = 0;
    CRect view;
    GetViewRect(&view);
    int nResult = -1;
    int nTop = view.top;
    // Row positions are not stored but added up from the top row, so the sum must use the same
    // spacing and heights as the painting.
    for (int i = m_nTopIndex; i < GetItemCount() && nTop < view.bottom; ++i) {
        KRXListItem* pItem = m_items[i];
        // Measuring supplies both the height and the rectangles read below.
        if (pItem->m_nRowHeight == -1 || pItem->m_bDirty)
            MeasureItem(i, nullptr);
        // The gap lies above each row. With the view at 0 and rows 50 high, the first spans 12 to
        // 62 and the second 74 to 124; a point at 65 hits neither and ends as LVHT_NOWHERE.
        const int nRowTop = nTop + GetRowSpacing();
        // A height still at -1 is taken as 0, so it cannot pull the following rows upwards.
        const int nRowBottom = nRowTop + std::max(pItem->m_nRowHeight, 0);
        nTop = nRowBottom;
        if (!CRect(-m_ptScrollOrigin.x, nRowTop, view.right, nRowBottom).PtInRect(point))
            continue;
        nResult = i;
        const int nMiddle = view.right / 2;
        const CRect iconRect = pItem->m_rcIcon;
        const CRect labelRect = pItem->m_rcLabel;
        // The measured rectangle supplies the size and the middle of the view the place: an icon
        // 32 wide in a view ending at 100 starts at 50 - 16 = 34.
        const int nIconLeft = nMiddle - iconRect.Width() / 2;
        const CRect icon(nIconLeft, nRowTop + iconRect.top, nIconLeft + iconRect.right, nRowTop + iconRect.bottom);
        const int nLabelLeft = nMiddle - labelRect.Width() / 2;
        // The label starts directly where the icon's rectangle ends.
        const CRect label(nLabelLeft, nRowTop + iconRect.bottom, nLabelLeft + labelRect.right,
                          nRowTop + iconRect.bottom + labelRect.Height());
        // The label is tested before the icon, so it wins where the two overlap.
        if (label.PtInRect(point))
            nFlags |= LVHT_ONITEMLABEL;
        else if (icon.PtInRect(point))
            nFlags |= LVHT_ONITEMICON;
        else if (x < label.left)
            nFlags |= KRXLVHT_LEFTOFLABEL;
        else
            nFlags |= KRXLVHT_RIGHTOFLABEL;
        break;
    }
    if (nFlags == 0)
        nFlags = LVHT_NOWHERE;
    if (pFlags != nullptr)
        *pFlags = nFlags;
    return nResult;
}

// ---- Scrolling --------------------------------------------------------------------------

void KRXShortcutListCtrl::StartTimer()
{
    // A pending tick is dropped first, so repeated calls push the tick back to 250 milliseconds
    // after the latest one.
    StopTimer();
    m_nTimer = SetTimer(KRXSL_TIMER, 250, nullptr);
}

void KRXShortcutListCtrl::StopTimer()
{
    if (m_nTimer != 0 && m_hWnd != nullptr)
        KillTimer(KRXSL_TIMER);
    m_nTimer = 0;
}

void KRXShortcutListCtrl::ScrollDown()
{
    // Sending the message to the window itself reuses its normal scroll handling, including the
    // range limits kept there.
    SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)AfxGetHwnd(GetScrollBarCtrl(SB_VERT)));
    Invalidate(TRUE);
    // The tick started here is what lets OnTimer repeat the scroll while the button stays down.
    StartTimer();
}

void KRXShortcutListCtrl::ScrollUp()
{
    SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), (LPARAM)AfxGetHwnd(GetScrollBarCtrl(SB_VERT)));
    Invalidate(TRUE);
    StartTimer();
}

// ---- Mouse ---------------------------------------------------------------------------------

void KRXShortcutListCtrl::OnLButtonDown(UINT, CPoint point)
{
    m_ptDown = point;
    UINT nFlags = 0;
    const int nItem = HitTest(point.x, point.y, &nFlags, nullptr);
    if (nItem == KRXSL_HIT_UPBUTTON || nItem == KRXSL_HIT_DOWNBUTTON) {
        ScrollButton* pButton = nItem == KRXSL_HIT_UPBUTTON ? m_pUpButton : m_pDownButton;
        // The pressed bit outlives this call; OnTimer looks at it to decide whether to scroll
        // again.
        pButton->ModifyState(0, 1);
        InvalidateRect(&pButton->GetRect(), FALSE);
        if (nItem == KRXSL_HIT_UPBUTTON)
            ScrollUp();
        else
            ScrollDown();
        return;
    }
    if (nItem < 0)
        return;
    // The hot look gives way to the pressed one, which is set only for a press on the icon or the
    // label, not beside them.
    if ((GetItemHotState(nItem) & KRXSL_STATE_HOT) != 0)
        SetItemHotState(nItem, 0);
    if ((nFlags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) != 0)
        SetItemHotState(nItem, KRXSL_STATE_PRESSED);
}

// Windows reports the second of two quick presses as a double click. Treating it as a plain press
// lets fast clicking on a scroll button count every time.
void KRXShortcutListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if ((nFlags & MK_LBUTTON) != 0)
        OnLButtonDown(nFlags, point);
}

void KRXShortcutListCtrl::OnLButtonUp(UINT, CPoint point)
{
    // A release whose press did not happen in this list is ignored.
    if (m_ptDown == CPoint(-1, -1))
        return;
    m_ptDown = CPoint(-1, -1);
    UINT nFlags = 0;
    const int nItem = HitTest(point.x, point.y, &nFlags, nullptr);
    if (nItem == KRXSL_HIT_UPBUTTON || nItem == KRXSL_HIT_DOWNBUTTON) {
        ScrollButton* pButton = nItem == KRXSL_HIT_UPBUTTON ? m_pUpButton : m_pDownButton;
        pButton->ModifyState(1, 0);
        InvalidateRect(&pButton->GetRect(), FALSE);
        return;
    }
    if (nItem < 0)
        return;
    const BOOL bOnItem = (nFlags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) != 0;
    if ((GetItemHotState(nItem) & KRXSL_STATE_PRESSED) != 0)
        SetItemHotState(nItem, 0);
    // The mouse is still over the item, so it returns to the hot look and not to the plain one.
    if (bOnItem)
        SetItemHotState(nItem, KRXSL_STATE_HOT);
    // The general click goes out for any hit on a row, and the item notification follows only for
    // its icon or label.
    Notify(NM_CLICK);
    if (bOnItem) {
        LVITEMA item = {};
        item.iItem = nItem;
        NotifyItem(KRXSLN_ITEMCLICKED, &item);
    }
}

void KRXShortcutListCtrl::OnMouseMove(UINT nKeys, CPoint point)
{
    UINT nFlags = 0;
    const int nItem = HitTest(point.x, point.y, &nFlags, nullptr);
    const BOOL bOnItem = nItem >= 0 && (nFlags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) != 0;
    const BOOL bLeftDown = (nKeys & MK_LBUTTON) != 0;
    // Beside the icons and labels no item may look hot, so all are cleared and not just the one in
    // m_nHotItem.
    if (!bOnItem) {
        ClearAllHotStates();
        Invalidate(TRUE);
    }
    if (bLeftDown) {
        // Moving off a scroll button with the mouse button down releases it, which also ends its
        // repeated scrolling.
        if (nItem != KRXSL_HIT_UPBUTTON)
            m_pUpButton->ModifyState(1, 0);
        if (nItem != KRXSL_HIT_DOWNBUTTON)
            m_pDownButton->ModifyState(1, 0);
        InvalidateRect(&m_pUpButton->GetRect(), FALSE);
        InvalidateRect(&m_pDownButton->GetRect(), FALSE);
    }
    // Outside the items the hot index is dropped as well, so later code has no stale item to
    // clear.
    if (nItem < 0) {
        if (IsValidItem(m_nHotItem))
            SetItemHotState(m_nHotItem, 0);
        m_nHotItem = -1;
        return;
    }
    if (!bLeftDown || !bOnItem) {
        // The new item is marked before the old one is cleared; the comparison below keeps an item
        // that stays hot from being cleared at once.
        SetItemHotState(nItem, bOnItem ? KRXSL_STATE_HOT : 0);
        if (m_nHotItem != nItem && IsValidItem(m_nHotItem))
            SetItemHotState(m_nHotItem, 0);
        m_nHotItem = nItem;
        // No message tells this class that the mouse has left, so a tick after the last move
        // checks for it.
        StartTimer();
        return;
    }
    // Small movements do not start a drag. After a press at (100, 100) the quiet area runs from 95
    // to 104 in both directions, as PtInRect leaves out the right and bottom edges; x = 105 starts
    // one.
    if (m_ptDown == CPoint(-1, -1) || point == m_ptDown ||
        CRect(m_ptDown.x - 5, m_ptDown.y - 5, m_ptDown.x + 5, m_ptDown.y + 5).PtInRect(point))
        return;
    DragItem(nItem);
}

void KRXShortcutListCtrl::DragItem(int nItem)
{
    // The record is kept instead of the index, because a drop back into this list inserts an item
    // and may shift the indexes during the drag.
    KRXListItem* pRecord = GetItemRecord(nItem);
    COleDataSource source;
    LVITEMA item = {};
    item.iItem = nItem;
    if (pRecord == nullptr || !PrepareDragData(&source, &item))
        return;
    // DoDragDrop returns when the drag has ended. After a cancelled or refused drop the result is
    // not a move, and the item stays.
    if (source.DoDragDrop(DROPEFFECT_MOVE) != DROPEFFECT_MOVE)
        return;
    m_nHotItem = -1;
    // The target now holds its own item, so removing the source completes the move.
    DeleteItem(pRecord);
    RecalcLayout();
    Invalidate(TRUE);
}

void KRXShortcutListCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != KRXSL_TIMER) {
        KRXListCtrl::OnTimer(nIDEvent);
        return;
    }
    // Each tick counts once; only a further scroll or mouse move arms the timer again.
    StopTimer();
    const DWORD dwPos = ::GetMessagePos();
    // The position is in screen coordinates, and the casts keep the sign: on a monitor left of the
    // main one, 0xFFFB means -5.
    CPoint point((int)(short)LOWORD(dwPos), (int)(short)HIWORD(dwPos));
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(point)) {
        if (IsValidItem(m_nHotItem))
            SetItemHotState(m_nHotItem, 0);
        Invalidate(TRUE);
    }
    ScreenToClient(&point);
    // ScrollUp and ScrollDown restart the timer, so a held button scrolls about every 250
    // milliseconds until it is released or the pointer leaves it.
    if (m_pUpButton->IsPressed() && ::PtInRect(&m_pUpButton->GetRect(), point))
        ScrollUp();
    else if (m_pDownButton->IsPressed() && ::PtInRect(&m_pDownButton->GetRect(), point))
        ScrollDown();
}

BOOL KRXShortcutListCtrl::OnMouseWheel(UINT, short zDelta, CPoint pt)
{
    CRect window;
    GetWindowRect(&window);
    // Wheel messages can arrive while the pointer is elsewhere; those are swallowed without
    // scrolling.
    if (window.PtInRect(pt)) {
        // The direction alone counts: deltas of -120 and -240 both scroll down one line.
        if (zDelta < 0)
            ScrollDown();
        else
            ScrollUp();
        m_nLastWheelDelta = zDelta;
    }
    return TRUE;
}

void KRXShortcutListCtrl::OnKillFocus(CWnd* pNewWnd)
{
    KRXListCtrl::OnKillFocus(pNewWnd);
    // The frame goes out with the focus, but the index is kept, so a later mouse move can still
    // compare against it.
    if (IsValidItem(m_nHotItem))
        SetItemHotState(m_nHotItem, 0);
    Invalidate();
}

void KRXShortcutListCtrl::OnMButtonDown(UINT, CPoint)
{
    SetFocus();
}

// ---- Context menu --------------------------------------------------------------------

void KRXShortcutListCtrl::OnContextMenu(CWnd*, CPoint point)
{
    // The menu is destroyed when this object goes out of scope, after the popup has closed; the
    // chosen command reaches the handlers through the message map.
    CMenu menu;
    if (!menu.LoadMenu(IDR_KRXSHORTCUT_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == nullptr)
        return;
    // Large icons are the LVS_ICON view and small icons the LVS_REPORT view, the same pairing that
    // OnLargeIcons and OnSmallIcons set.
    const DWORD dwView = m_dwListStyle & LVS_TYPEMASK;
    if (dwView == LVS_ICON)
        pPopup->CheckMenuItem(ID_KRXSHORTCUT_LARGEICON, MF_BYCOMMAND | MF_CHECKED);
    else if (dwView == LVS_REPORT)
        pPopup->CheckMenuItem(ID_KRXSHORTCUT_SMALLICON, MF_BYCOMMAND | MF_CHECKED);
    OnPrepareContextMenu(pPopup);
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Derived classes can change the popup here; the check marks are already set and the menu is not
// yet on screen.
void KRXShortcutListCtrl::OnPrepareContextMenu(CMenu*)
{
}

void KRXShortcutListCtrl::OnLargeIcons()
{
    // The whole type mask is cleared first because the view is a value and not a single flag;
    // LVS_ICON itself is 0.
    ModifyListStyle(LVS_TYPEMASK, LVS_ICON, TRUE);
}

void KRXShortcutListCtrl::OnSmallIcons()
{
    ModifyListStyle(LVS_TYPEMASK, LVS_REPORT, TRUE);
}
