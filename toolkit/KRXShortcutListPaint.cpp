// Painting of the shortcut bar: icons framed as buttons, labels below or
// beside them, and the scroll buttons.
#include "KRXShortcutListCtrl.h"

#include "ColorArithmetic.h"
#include "ColorTables.h"
#include "ThemeApi.h"
#include "VisualStyle.h"

#include <algorithm>
#include <cstring>

using namespace skarven::foundation;

// Draws with the visual style when one is active and with the classic frame control otherwise; in
// both cases the direction and the pressed bit choose the picture.
void KRXShortcutListCtrl::ScrollButton::Draw(CDC* pDC)
{
    const BOOL bPressed = IsPressed();
    if (KRXThemeApi::IsAppThemed() && KRXThemeApi::IsThemeActive()) {
        HTHEME hTheme = KRXThemeApi::OpenThemeData(::GetDesktopWindow(), L"scrollbar");
        if (hTheme == nullptr)
            return;
        // An up button gives state 1, or 3 when pressed; a down button gives 5 or 7.
        const int nState = (m_nDirection == 1 ? 1 : 5) + (bPressed ? 2 : 0);
        KRXThemeApi::DrawThemeBackground(hTheme, pDC->m_hDC, 1, nState, &m_rect, nullptr);
        KRXThemeApi::CloseThemeData(hTheme);
        return;
    }
    RECT rect = m_rect;
    pDC->DrawFrameControl(&rect, DFC_SCROLL,
                          (m_nDirection == 1 ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) | (bPressed ? DFCS_PUSHED : 0));
}

// The base class draws the rows first and the scroll buttons come last, because they lie on top of
// the item area and the rows would otherwise cover them.
void KRXShortcutListCtrl::DrawItems(KRXListPaintContext* pContext)
{
    KRXListCtrl::DrawItems(pContext);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_PAGE | SIF_POS;
    info.nPos = m_nTopIndex;
    // The rows of large icons leave the hidden bar's position as it was:
    // without it the scroll buttons and the wheel could not scroll back up.
    if (!pContext->m_pDC->IsPrinting() && m_pVScrollBar != nullptr) {
        SCROLLINFO position = {};
        position.cbSize = sizeof position;
        position.fMask = SIF_POS;
        position.nPos = m_nTopIndex;
        // FALSE stores the position without redrawing the scroll bar.
        m_pVScrollBar->SetScrollInfo(&position, FALSE);
    }
    DrawScrollButtons(pContext, &info);
}

// Shows a button just when there is something to scroll to: up when the top index is not 0, down
// when the last visible item is not the last one. An empty bar has neither.
BOOL KRXShortcutListCtrl::DrawScrollButtons(KRXListPaintContext* pContext, SCROLLINFO* pInfo)
{
    if (GetItemCount() == 0 || m_pUpButton == nullptr || m_pDownButton == nullptr)
        return FALSE;
    CDC* pDC = pContext->m_pDC;
    // The item area is clipped while rows are drawn; the buttons sit on it.
    const int nSaved = pDC->SaveDC();
    // Removing the clip region also matters for the RectVisible tests below, which would otherwise
    // judge the buttons by the item area. RestoreDC brings the region back.
    pDC->SelectClipRgn(nullptr);
    if (pInfo->nPos != 0 && pDC->RectVisible(&m_pUpButton->GetRect()))
        m_pUpButton->Draw(pDC);
    if (GetLastVisibleIndex(TRUE) != GetItemCount() - 1 && pDC->RectVisible(&m_pDownButton->GetRect()))
        m_pDownButton->Draw(pDC);
    pDC->RestoreDC(nSaved);
    return TRUE;
}

// Works out where the icon goes, draws the frame for its hot or pressed state and then the image.
// The item's icon rectangle is relative to the cell, so the cell's corner is added to it.
void KRXShortcutListCtrl::DrawItemImage(KRXListPaintContext* pContext)
{
    const int nView = pContext->m_nView;
    CImageList* pList = m_pImageLists[nView == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL];
    if (pList == nullptr || pList->GetSafeHandle() == nullptr)
        return;
    const HIMAGELIST hList = pList->GetSafeHandle();
    KRXListItem* pItem = pContext->m_pItem;
    const CRect cell = pContext->m_rcCell;
    const CRect icon = pItem->m_rcIcon;
    int cx = 0;
    int cy = 0;
    ::ImageList_GetIconSize(hList, &cx, &cy);
    CPoint at(0, 0);
    // Large icons are centred in the column: a width of 80 and an icon of 32 give an offset of 24.
    if (nView == LVS_ICON)
        at = CPoint(cell.left + (GetColumnWidth(0) - cx) / 2, cell.top + icon.top);
    else if (nView == LVS_REPORT)
        at = CPoint(cell.left + icon.left, cell.top + icon.top);
    // Where both bits are set, the hot look wins in the themed and in the classic branch, since
    // hot is tested first.
    const DWORD dwState = GetItemHotState(pContext->m_item.iItem);
    const BOOL bHot = (dwState & KRXSL_STATE_HOT) != 0;
    const BOOL bPressed = (dwState & KRXSL_STATE_PRESSED) != 0;
    const int nGrow = m_bThemedColors ? 1 : 2;
    // The right and bottom edges of the rectangle are exclusive. For an icon 32 wide at x 24 the
    // themed frame runs from 23 to 57 and so touches the icon on both sides; the classic one ends
    // at 58, leaving a pixel free on the right.
    const CRect frame(at.x - 1, at.y - 1, at.x + icon.Width() + nGrow, at.y + icon.Height() + nGrow);
    CDC* pDC = pContext->m_pDC;
    const BOOL bThemedFrame = m_bThemedColors && (bHot || bPressed);
    COLORREF crOldImageBk = CLR_NONE;
    if (m_bThemedColors) {
        if (bThemedFrame) {
            const COLORREF crFrame = KRXGetBlendedColor(bHot ? 6 : 8);
            pDC->Draw3dRect(&frame, crFrame, crFrame);
            COLORREF crImageBk;
            if (bHot)
                crImageBk = KRXVisualStyle::IsStyle3() ? KRXGetSchemeColor(3) : KRXGetBlendedColor(5);
            else
                crImageBk = KRXVisualStyle::IsStyle3() ? KRXAdjustColorHLS(KRXGetSchemeColor(3), 0, 0.45f, -0.3f)
                                                       : KRXGetBlendedColor(7);
            // ILD_NORMAL fills the transparent parts of the image with the list's background
            // colour. The list serves all items, so the old colour is kept and put back after
            // drawing.
            crOldImageBk = ::ImageList_SetBkColor(hList, crImageBk);
        }
    } else if (bHot) {
        pDC->Draw3dRect(&frame, ::GetSysColor(COLOR_BTNHIGHLIGHT), RGB(0, 0, 0));
    } else if (bPressed) {
        pDC->Draw3dRect(&frame, RGB(0, 0, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    } else {
        // A plain item gets its frame in the background colour, which wipes a raised or sunken
        // frame drawn there before.
        pDC->Draw3dRect(&frame, GetBkColor(), GetBkColor());
    }
    int nImage = pItem->m_nImage;
    // The item stores no image of its own in this case, so GetItem is asked for the index at each
    // drawing.
    if (nImage == I_IMAGECALLBACK) {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = pContext->m_item.iItem;
        if (GetItem(&item, FALSE, TRUE))
            nImage = item.iImage;
    }
    ::ImageList_Draw(hList, nImage, pDC->m_hDC, at.x, at.y, ILD_NORMAL);
    if (bThemedFrame)
        ::ImageList_SetBkColor(hList, crOldImageBk);
}

// Builds the text rectangle and the DrawText format from the view, the column's alignment and the
// label styles, then draws with the font and colours of the paint context.
void KRXShortcutListCtrl::DrawItemLabel(KRXListPaintContext* pContext)
{
    CDC* pDC = pContext->m_pDC;
    const CRect cell = pContext->m_rcCell;
    KRXListItem* pItem = pContext->m_pItem;
    const CRect icon = pItem->m_rcIcon;
    const CRect label = pItem->m_rcLabel;
    const int nView = pContext->m_nView;
    CRect text(cell.left + 6, cell.top, cell.right - 5, cell.bottom);
    const BOOL bWithIcon = pContext->m_item.iSubItem == 0 && !icon.IsRectEmpty();
    UINT nFormat = DT_WORDBREAK | DT_NOPREFIX;
    const int nAlign = pContext->m_pColumn != nullptr ? (pContext->m_pColumn->format & LVCFMT_JUSTIFYMASK) : 0;
    if (nView == LVS_ICON) {
        nFormat |= DT_CENTER;
        if (bWithIcon) {
            text.top = cell.top + label.top;
            text.bottom = cell.bottom;
        }
        // A text that would reach past the column is cut to one line with an ellipsis. With a cell
        // right of 120 and a column of 100, text.right falls from 115 to 100, and the format is
        // set anew rather than added to.
        if (GetColumnWidth(0) < text.right) {
            text.right = GetColumnWidth(0);
            nFormat = DT_CENTER | DT_WORDBREAK | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
        }
    } else {
        if (nAlign == LVCFMT_RIGHT)
            nFormat |= DT_RIGHT;
        else if (nAlign == LVCFMT_CENTER)
            nFormat |= DT_CENTER;
        if (bWithIcon) {
            text.top = cell.top + 3;
            text.left = cell.left + icon.right + 4;
            // Without wrapping the label may run to the edge of the view; otherwise the label's
            // own width sets where lines break.
            if (HasListStyle(LVS_NOLABELWRAP)) {
                CRect view;
                GetViewRect(&view);
                text.right = view.right;
            } else {
                text.right = text.left + label.Width();
            }
            text.bottom = cell.bottom + 3;
        }
    }
    const LPCSTR pszText = pContext->m_item.pszText;
    // Such a pointer leads to no readable characters, so it must be caught before lstrlenA. No
    // drawing object has been selected yet, so there is nothing to restore.
    if (pszText == nullptr || KRXListIsCallbackText(pszText))
        return;
    int nLength = lstrlenA(pszText);
    if (HasListStyle(LVS_NOLABELWRAP)) {
        const LPCSTR pBreak = std::strchr(pszText, '\n');
        // Just the first line is drawn, its newline counted: "Mail\nInbox" gives a length of 5.
        if (pBreak != nullptr)
            nLength = (int)(pBreak - pszText) + 1;
        nFormat |= DT_SINGLELINE | DT_END_ELLIPSIS;
    }
    CFont* pOldFont = pDC->SelectObject(GetItemFont());
    // The context's font replaces the item font selected just before; pOldFont still holds the
    // original, so one restore at the end undoes both.
    if (pContext->m_pFont != nullptr)
        pDC->SelectObject(pContext->m_pFont);
    const COLORREF crOldText = pDC->SetTextColor(pContext->m_crText);
    const COLORREF crOldBk = pDC->SetBkColor(pContext->m_crTextBk);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(pszText, nLength, &text, nFormat);
    pDC->SetBkMode(nOldMode);
    pDC->SetBkColor(crOldBk);
    pDC->SetTextColor(crOldText);
    pDC->SelectObject(pOldFont);
}
