// The tree body: the layout and painting of the label column (indentation,
// connecting lines, expand buttons, images and the label) and drag images.
// Every other column is painted by the list body.
#include "KRXTreeBaseV.h"

#include <MemDC.h>
#include <ThemeApi.h>

#include <cstring>

namespace KRXThemeApi = skarven::foundation::KRXThemeApi;

namespace {

// The split marker of a wrapping label: the head stays on one line, the
// tail wraps beside it.
const char kMarker[] = "\\{HI}";

// The text up to its first line feed, at most 259 characters.
int SingleLineLength(LPCSTR pszText)
{
    int n = 0;
    // The length limit is tested before the character is read. The line feed itself is not
    // counted: "ab", a line feed and "cd" give 2.
    while (n < 259 && pszText[n] != '\0' && pszText[n] != '\n')
        ++n;
    return n;
}

const int kGlyphPart = 2;   // TVP_GLYPH
const int kGlyphClosed = 1; // GLPS_CLOSED
const int kGlyphOpened = 2; // GLPS_OPENED

// Pens made once for the life of the process.
CPen* TextPen()
{
    // Made on the first call and shared by later ones. Callers select it into a DC and put the old
    // pen back, but must not delete it.
    static CPen* s_pPen = [] {
        CPen* pPen = new CPen;
        pPen->CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
        return pPen;
    }();
    return s_pPen;
}

CPen* ShadowPen()
{
    static CPen* s_pPen = [] {
        CPen* pPen = new CPen;
        pPen->CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        return pPen;
    }();
    return s_pPen;
}

} // namespace

// PreparePaint, MeasureCell and DrawCell cast the context of the label column to
// KRXTreePaintContext. Their casts hold because contexts are created here.
KRXListPaintContext* KRXTreeBaseV::NewPaintContext(CDC* pDC)
{
    return new KRXTreePaintContext(pDC);
}

// Fills the context for the label column from the tree item; the other columns go to the list
// body. MeasureCell and DrawCell later read m_pNode and m_tvItem, so this has to succeed before
// they run.
BOOL KRXTreeBaseV::PreparePaint(KRXListPaintContext* pContext)
{
    if (pContext->m_item.iSubItem != 0)
        return KRXListView::PreparePaint(pContext);
    KRXTreePaintContext* pTree = static_cast<KRXTreePaintContext*>(pContext);
    const int nRow = pContext->m_item.iItem;
    _Node* pNode = ItemOfRow(nRow);
    if (pNode == nullptr)
        return FALSE;
    pTree->m_pNode = pNode;
    TVITEMA& item = pTree->m_tvItem;
    item = pNode->m_item;
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_STATE | TVIF_HANDLE | TVIF_SELECTEDIMAGE;
    item.hItem = pNode->GetHandle();
    item.stateMask = 0xFFFF;
    // The text lands in a buffer shared by the whole control, so it lasts until the next use of
    // that buffer. It is emptied first, so that a request nobody answers paints as an empty label.
    item.pszText = m_pszTextBuffer;
    item.cchTextMax = KRXLIST_TEXT_BUFFER_SIZE;
    m_pszTextBuffer[0] = '\0';
    if (!GetItem(&item, TRUE, TRUE))
        return FALSE;

    // Focus belongs to the row and is not taken from the tree item, so the list body is asked for
    // it.
    LVITEMA row = {};
    row.mask = LVIF_STATE;
    row.iItem = nRow;
    row.stateMask = LVIS_FOCUSED;
    KRXListView::GetItem(&row, FALSE, FALSE);
    UINT nState = row.state & LVIS_FOCUSED;
    // These tree-view state bits have the same values as their list-view counterparts, so they can
    // be merged without translation.
    nState |= item.state & (TVIS_SELECTED | TVIS_CUT | TVIS_DROPHILITED | TVIS_STATEIMAGEMASK);
    // Records just that there is an overlay; DrawCell takes the overlay index itself from
    // m_tvItem.
    if ((item.state & TVIS_OVERLAYMASK) != 0)
        nState |= TVIS_OVERLAYMASK;
    pContext->m_item.mask = LVIF_TEXT | LVIF_STATE | LVIF_IMAGE;
    pContext->m_item.state = nState;
    pContext->m_item.stateMask = 0xFFFF;
    pContext->m_item.pszText = item.pszText;
    pContext->m_item.iImage = item.iImage;
    pContext->m_nView = (int)(m_dwListStyle & LVS_TYPEMASK);

    KRXListExState request = {KRXLV_EXSTATE_APPLY, nRow, 0, KRX_TREE_FLAG_MARKED | KRX_TREE_FLAG_HIDDEN};
    pTree->m_dwExMask = request.mask;
    pTree->m_dwExStateMask = request.stateMask;
    pTree->m_dwExState = GetItemFlags(pNode->GetHandle(), &request, TRUE);
    // The marked and hidden flags enter the appearance before the colour and font steps below,
    // which work on this same context.
    pContext->m_dwAppearance |= pTree->m_dwExState & (KRX_TREE_FLAG_MARKED | KRX_TREE_FLAG_HIDDEN);

    PreparePaintBkColor(pContext);
    PreparePaintRowColor(pContext);
    PreparePaintColors(pContext);
    PreparePaintFont(pContext);
    return TRUE;
}

// Bold items use one shared m_boldFont that is rebuilt from the item font on each call for such an
// item. It must therefore not be selected in a DC when this runs. If the bold font cannot be made,
// the normal font stays in use.
void KRXTreeBaseV::PreparePaintFont(KRXListPaintContext* pContext)
{
    if (pContext->m_item.iSubItem != 0) {
        KRXListView::PreparePaintFont(pContext);
        return;
    }
    CFont* pFont = GetItemFont();
    _Node* pNode = ItemOfRow(pContext->m_item.iItem);
    if (pNode != nullptr && (pNode->m_item.state & TVIS_BOLD) != 0 && pFont != nullptr) {
        LOGFONTA font = {};
        if (::GetObjectA(pFont->GetSafeHandle(), sizeof font, &font) != 0) {
            font.lfWeight = FW_BOLD;
            m_boldFont.DeleteObject();
            if (m_boldFont.CreateFontIndirect(&font))
                pFont = &m_boldFont;
        }
    }
    pContext->m_pFont = pFont;
}

// A height of -1 on a dirty record means that none is set yet. The node's own height is put there
// first, and MeasureCell then treats it as a minimum: with 30 set and a label 18 high, the row
// becomes 30.
BOOL KRXTreeBaseV::MeasureRow(KRXListPaintContext* pContext)
{
    KRXListItem* pRecord = pContext->m_pItem;
    if (pRecord != nullptr && pRecord->m_bDirty && pRecord->m_nRowHeight == -1) {
        _Node* pNode = ItemOfRow(pContext->m_item.iItem);
        if (pNode != nullptr && pNode->m_nRowHeight > 0)
            pRecord->m_nRowHeight = pNode->m_nRowHeight;
    }
    return KRXListView::MeasureRow(pContext);
}

// Lays out state image, icon and label from left to right and stores the rectangles in the row
// record, relative to the cell's corner. DrawCell, GetButtonRect and DrawLines use them later, so
// a row has to be measured before it is drawn.
BOOL KRXTreeBaseV::MeasureCell(KRXListPaintContext* pContext, int* pHeight)
{
    if (pContext->m_item.iSubItem != 0)
        return KRXListView::MeasureCell(pContext, pHeight);
    KRXTreePaintContext* pTree = static_cast<KRXTreePaintContext*>(pContext);
    _Node* pNode = pTree->m_pNode;
    KRXListItem* pRecord = pContext->m_pItem;
    if (pNode == nullptr || pRecord == nullptr)
        return FALSE;
    const int nIndent = ScaledIndent();
    const BOOL bRootLines =
        (m_dwTreeStyle & TVS_LINESATROOT) != 0 && (m_dwTreeStyle & (TVS_HASBUTTONS | TVS_HASLINES)) != 0;
    // The contents start one indent further right per level. With an indent of 20, depth 3 gives
    // 40, or 60 with lines at the root; a top-level item, depth 1, gives 0 or 20.
    const int x0 = nIndent * (pNode->GetDepth() - 1) + (bRootLines ? nIndent : 0);
    CRect state(x0, 0, x0, 0);
    CRect image(x0, 0, x0, 0);
    int nLabelLeft = x0 + 6;

    CImageList* pStateList = m_pImageLists[LVSIL_STATE];
    CImageList* pNormalList = m_pImageLists[LVSIL_NORMAL];
    // The state image index sits in bits 12 to 15, so a state of 0x2000 means image 2. Index 0
    // stands for no state image.
    const int nStateImage = (int)((pTree->m_tvItem.state & TVIS_STATEIMAGEMASK) >> 12);
    BOOL bState = FALSE;
    int cx = 0;
    int cy = 0;
    if (pStateList != nullptr && pStateList->GetSafeHandle() != nullptr && nStateImage != 0 &&
        nStateImage < pStateList->GetImageCount() && ::ImageList_GetIconSize(pStateList->GetSafeHandle(), &cx, &cy)) {
        bState = TRUE;
        state.SetRect(x0, 0, x0 + cx, cy);
        // Without an icon list the icon rectangle gets zero width. Later code tests right against
        // left to see whether there is an icon.
        if (pNormalList == nullptr)
            image.SetRect(x0, 0, x0, cy);
        nLabelLeft = state.right + Scaled(6);
    }
    if (pNormalList != nullptr && pNormalList->GetSafeHandle() != nullptr &&
        pTree->m_tvItem.iImage != KRX_TREE_NO_IMAGE && pTree->m_tvItem.iImage >= 0 &&
        ::ImageList_GetIconSize(pNormalList->GetSafeHandle(), &cx, &cy)) {
        if (!bState)
            state.SetRect(x0, 0, x0, cy);
        // The icon starts where the state image ends. With x0 at 20 and both images 16 wide, the
        // state image covers 20 to 36 and the icon 36 to 52, and the label follows after the
        // scaled gap.
        image.SetRect(state.right, 0, state.right + cx, cy);
        nLabelLeft = image.right + Scaled(6);
    }

    int nRight;
    if (GetColumnCount() <= 1) {
        CRect view;
        GetViewRect(&view);
        // A lone column can grow with its text, so an unwrapped label gets a limit that is
        // practically endless. A wrapping label needs the real width of the view to break its
        // lines.
        nRight = LabelsWrap() ? view.Width() - 5 : 10000;
    } else {
        nRight = GetColumnWidth(0) - 5;
    }
    // A column narrower than the indentation would put the right edge before the left one; the
    // maximum turns that into an empty width.
    CRect label(nLabelLeft, 0, std::max(nRight, nLabelLeft), 0);
    CDC* pDC = pContext->m_pDC;
    CFont* pFont = pContext->m_pFont != nullptr ? pContext->m_pFont : GetItemFont();
    // MFC can use separate DCs for output and for measuring. The font goes into the measuring DC,
    // which MeasureLabel picks by the same rule.
    const HDC hAttrib = pDC->m_hAttribDC != nullptr ? pDC->m_hAttribDC : pDC->m_hDC;
    HGDIOBJ hOldFont = pFont != nullptr ? ::SelectObject(hAttrib, pFont->GetSafeHandle()) : nullptr;
    // LPSTR_TEXTCALLBACK is a marker value and not a readable address, so it is replaced by an
    // empty text.
    LPCSTR pszText = pTree->m_tvItem.pszText != nullptr && pTree->m_tvItem.pszText != LPSTR_TEXTCALLBACK
                         ? pTree->m_tvItem.pszText
                         : "";
    MeasureLabel(pDC, pNode, pszText, &label);
    if (hOldFont != nullptr)
        ::SelectObject(hAttrib, hOldFont);

    pRecord->m_rcLabel = label;
    pRecord->m_rcIcon = image;
    pRecord->m_rcStateIcon = state;
    int nHeight = std::max({pRecord->m_nRowHeight, label.Height(), image.Height(), state.Height()});
    // Rounds an odd height up to the next even one: 17 becomes 18, while 18 stays.
    nHeight += nHeight & 1;
    *pHeight = nHeight;
    return TRUE;
}

// Grows pRect from its top left corner to the size of the text. The caller must have selected the
// font already. For wrapping labels it also stores on the node how the text is split, and DrawCell
// relies on that.
void KRXTreeBaseV::MeasureLabel(CDC* pDC, _Node* pNode, LPCSTR pszText, RECT* pRect)
{
    const HDC hDC = pDC->m_hAttribDC != nullptr ? pDC->m_hAttribDC : pDC->m_hDC;
    if (!LabelsWrap()) {
        const int nLength = SingleLineLength(pszText);
        ::DrawTextA(hDC, pszText, nLength, pRect, DT_NOPREFIX | DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS | DT_SINGLELINE);
        // Adds one pixel above and one below, so text 16 high measures 18.
        pRect->top -= 1;
        pRect->bottom += 1;
        const DWORD dwExtent = ::GetTabbedTextExtentA(hDC, pszText, nLength, 0, nullptr);
        // Takes the larger of the two widths, since the two functions can differ on text with
        // tabs. The low word of the extent is the width.
        pRect->right = pRect->left + std::max<int>(pRect->right - pRect->left, LOWORD(dwExtent));
        return;
    }
    const char* pMarker = std::strstr(pszText, kMarker);
    if (pMarker == nullptr) {
        pNode->m_bMarker = FALSE;
        // DT_CALCRECT with DT_WORDBREAK keeps to the given width and moves the bottom edge down to
        // fit the lines.
        pRect->bottom = pRect->top;
        ::DrawTextA(hDC, pszText, -1, pRect, DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
        pRect->bottom += 2;
        return;
    }
    pNode->m_bMarker = TRUE;
    pNode->m_strHead = CString(pszText, (int)(pMarker - pszText));
    // sizeof counts the closing zero, hence the minus one. A label made of "Name", the marker and
    // "long text" gives the head "Name" and the tail "long text".
    pNode->m_strTail = pMarker + sizeof kMarker - 1;
    SIZE head = {};
    ::GetTextExtentPoint32A(hDC, pNode->m_strHead, pNode->m_strHead.GetLength(), &head);
    pNode->m_nHeadWidth = head.cx;
    // The tail has the room to the right of the head: with the label from 40 to 200 and a head 50
    // wide, it wraps between 90 and 200. A head wider than the label leaves a width of zero and
    // not a negative one.
    RECT tail = {pRect->left + head.cx, pRect->top, std::max<LONG>(pRect->right, pRect->left + head.cx), pRect->top};
    ::DrawTextA(hDC, pNode->m_strTail, -1, &tail, DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
    pRect->right = tail.right;
    pRect->bottom = tail.bottom + 2;
}

// ---- Drawing a row ------------------------------------------------------------------------

void KRXTreeBaseV::GetConnector(_Node* pNode, KRXListItem* pRecord, const RECT& rcRow, int* pX, int* pY)
{
    const int nIndent = ScaledIndent();
    // Half the icon width puts the connector under the middle of the parent's icon; 8 stands in
    // when the row has no icon.
    const int nHalf = pRecord->m_rcIcon.right > pRecord->m_rcIcon.left
                          ? (pRecord->m_rcIcon.right - pRecord->m_rcIcon.left) / 2
                          : 8;
    // Depth minus 2 is the indentation of the parent. With an indent of 20, depth 3 and an icon 16
    // wide, x is 20 + 8 = 28 from the row's left edge, and 48 once the indent for root lines is
    // added.
    int x = rcRow.left + nIndent * (pNode->GetDepth() - 2) + nHalf;
    int y = (rcRow.top + rcRow.bottom) / 2;
    // Moves the point onto an even position, counted with the scroll origin. DrawHorzLine and
    // DrawVertLine place their dots by the same rule, so the dots of neighbouring rows fit
    // together after scrolling.
    if (((x + m_ptScrollOrigin.x) & 1) != 0)
        ++x;
    if (((y - m_ptScrollOrigin.y) & 1) != 0)
        ++y;
    if ((m_dwTreeStyle & TVS_LINESATROOT) != 0)
        x += nIndent;
    *pX = x;
    *pY = y;
}

// Centres the button on the point that GetConnector gives, so that the lines run into its middle.
// FALSE means that the row has no node or record, or that there is no rectangle to fill.
BOOL KRXTreeBaseV::GetButtonRect(RECT* pRect, int nRow, const RECT& rcRow)
{
    _Node* pNode = ItemOfRow(nRow);
    KRXListItem* pRecord = GetItemRecord(nRow);
    if (pNode == nullptr || pRecord == nullptr || pRect == nullptr)
        return FALSE;
    int x = 0;
    int y = 0;
    GetConnector(pNode, pRecord, rcRow, &x, &y);
    int g = 8;
    const RECT& image = pRecord->m_rcIcon.right > pRecord->m_rcIcon.left ? pRecord->m_rcIcon
                                                                          : pRecord->m_rcStateIcon;
    // The button size follows the image height with a cap of 15: an image 16 high gives 16 / 1.65,
    // cut to 9.
    if (image.right > image.left)
        g = std::min((int)((image.bottom - image.top) / 1.65), 15);
    const int o = std::min(Scaled(g - 1) + 1, 16);
    pRect->left = x - o / 2;
    pRect->top = y - o / 2;
    // An even size gets one more pixel so that the button has a true middle pixel. Size 8 becomes
    // 9, from x - 4 up to but not including x + 5, with x in the centre.
    pRect->right = pRect->left + o + ((o & 1) == 0 ? 1 : 0);
    pRect->bottom = pRect->top + o + ((o & 1) == 0 ? 1 : 0);
    return TRUE;
}

void KRXTreeBaseV::DrawButton(KRXTreePaintContext* pContext)
{
    _Node* pNode = pContext->m_pNode;
    // An item without shown children can still get a button through cChildren, for example when
    // its children are to be added on expanding. For I_CHILDRENCALLBACK the owner is asked, and if
    // it gives no answer the count stays 0 and no button is drawn.
    if (!HasShownChild(pNode)) {
        int nChildren = pNode->m_item.cChildren;
        if (nChildren == I_CHILDRENCALLBACK) {
            TVITEMA item = {};
            item.mask = TVIF_CHILDREN;
            item.hItem = pNode->GetHandle();
            item.lParam = pNode->m_item.lParam;
            NotifyGetDispInfo(&item);
            nChildren = item.cChildren;
        }
        if (nChildren <= 0)
            return;
    }
    CRect button;
    if (!GetButtonRect(&button, pContext->m_item.iItem, pContext->m_rcCell))
        return;
    CDC* pDC = pContext->m_pDC;
    // The theme is opened at the first button that needs it and then kept in m_hTheme. While that
    // is null, the button is drawn by hand below.
    if (KRXThemeApi::IsAppThemed() && KRXThemeApi::IsThemeActive() && m_hTheme == nullptr) {
        CWnd* pMain = AfxGetMainWnd();
        const HWND hWnd = pMain != nullptr && pMain->m_hWnd != nullptr ? pMain->m_hWnd : ::GetDesktopWindow();
        m_hTheme = KRXThemeApi::OpenThemeData(hWnd, L"TREEVIEW");
    }
    if (m_hTheme != nullptr) {
        KRXThemeApi::DrawThemeBackground(m_hTheme, pDC->m_hDC, kGlyphPart,
                                         pNode->IsExpanded() ? kGlyphOpened : kGlyphClosed, &button, nullptr);
        return;
    }
    const COLORREF crFace = m_hWnd == nullptr || IsWindowEnabled() ? RGB(255, 255, 255) : GetBkColor();
    CBrush brush(crFace);
    CPen* pOldPen = pDC->SelectObject(ShadowPen());
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(&button);
    pDC->SelectObject(TextPen());
    int x = (button.left + button.right) / 2;
    if (((x + m_ptScrollOrigin.x) & 1) != 0)
        --x;
    const int y = (button.top + button.bottom) / 2;
    // LineTo leaves out its end point, which the + 1 at the start balances. For a button 9 wide t
    // is 3, and the stroke covers x - 2 to x + 2.
    const int t = button.Width() / 3;
    pDC->MoveTo(x - t + 1, y);
    pDC->LineTo(x + t, y);
    // The second stroke turns the minus of an open item into the plus of a closed one.
    if (!pNode->IsExpanded()) {
        pDC->MoveTo(x, y - t + 1);
        pDC->LineTo(x, y + t);
    }
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// On screen the line is set pixel by pixel, dots in the shadow colour and the gaps between them in
// the background colour. A printer gets a solid line, as single pixels would hardly show there.
void KRXTreeBaseV::DrawHorzLine(CDC* pDC, DWORD, int x1, int x2, int y)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (pDC->IsPrinting()) {
        pDC->MoveTo(x1, y);
        pDC->LineTo(x2, y);
        return;
    }
    const COLORREF crDot = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crGap = GetBkColor();
    // Steps back one pixel from an odd position, counted with the scroll origin. From x1 = 5 with
    // no scrolling, the dots fall on 4, 6, 8 and so on.
    int x = x1 - ((x1 + m_ptScrollOrigin.x) & 1);
    for (; x < x2; x += 2) {
        pDC->SetPixelV(x, y, crDot);
        if (x + 1 < x2)
            pDC->SetPixelV(x + 1, y, crGap);
    }
}

// Vertical twin of DrawHorzLine. The scroll origin is subtracted here and added there, as in
// GetConnector, and both signs have to stay in step with it.
void KRXTreeBaseV::DrawVertLine(CDC* pDC, DWORD, int x, int y1, int y2)
{
    if (y1 > y2)
        std::swap(y1, y2);
    if (pDC->IsPrinting()) {
        pDC->MoveTo(x, y1);
        pDC->LineTo(x, y2);
        return;
    }
    const COLORREF crDot = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crGap = GetBkColor();
    int y = y1 - ((y1 - m_ptScrollOrigin.y) & 1);
    for (; y < y2; y += 2) {
        pDC->SetPixelV(x, y, crDot);
        if (y + 1 < y2)
            pDC->SetPixelV(x, y + 1, crGap);
    }
}

// Draws this row's share of the connecting lines. A line through several rows is made of pieces,
// one per row, so each row has to decide from the tree alone which columns pass through it.
void KRXTreeBaseV::DrawLines(KRXTreePaintContext* pContext)
{
    _Node* pNode = pContext->m_pNode;
    KRXListItem* pRecord = pContext->m_pItem;
    const CRect row = pContext->m_rcCell;
    CDC* pDC = pContext->m_pDC;
    const int nIndent = ScaledIndent();
    const BOOL bRootLines = (m_dwTreeStyle & TVS_LINESATROOT) != 0;
    const int nDepth = pNode->GetDepth();
    int x = 0;
    int y = 0;
    GetConnector(pNode, pRecord, row, &x, &y);

    // The horizontal line ends at whatever stands first in the row: the state image, else the
    // icon, else the label.
    const RECT& first = pRecord->m_rcStateIcon.right > pRecord->m_rcStateIcon.left ? pRecord->m_rcStateIcon
                        : pRecord->m_rcIcon.right > pRecord->m_rcIcon.left        ? pRecord->m_rcIcon
                                                                                  : pRecord->m_rcLabel;
    // A top-level item has no line column to its left unless lines at the root are on, so it gets
    // no horizontal piece either.
    if (nDepth > 1 || bRootLines)
        DrawHorzLine(pDC, 0, x, row.left + first.left, y);
    // The upper half joins the row above; row 0 has none.
    if (pContext->m_item.iItem > 0)
        DrawVertLine(pDC, 0, x, row.top, y);
    if (pNode->IsExpanded() && HasShownChild(pNode)) {
        const int nFirstHeight = first.bottom - first.top;
        // Starts the line down to the children below the item's own image. It lies one indent to
        // the right, which is where GetConnector puts x for the children.
        DrawVertLine(pDC, 0, x + nIndent, y + nFirstHeight / 2, row.bottom);
    }
    // Counts the line columns from the item's own outwards. Depth 3 has 2 of them without root
    // lines, its own and its parent's; with root lines the top level adds a third.
    const int nLevels = bRootLines ? nDepth : nDepth - 1;
    KRXTreeNode* pLevel = pNode;
    int xLevel = x;
    for (int i = 0; i < nLevels && pLevel != nullptr && pLevel != m_pRoot; ++i) {
        BOOL bFollowing = FALSE;
        // A column goes on below this row only if a later sibling on that level is not hidden.
        // Without the flag test a line would lead down to an item that has no row.
        for (KRXTreeNode* p = pLevel->GetNextSibling(); p != nullptr && !bFollowing; p = p->GetNextSibling())
            bFollowing = (AsNode(p)->m_dwFlags & KRX_TREE_FLAG_HIDDEN) == 0;
        // In the item's own column the upper half is already drawn, so this piece starts at y. An
        // ancestor's column passes through the full height of the row.
        if (bFollowing)
            DrawVertLine(pDC, 0, xLevel, pLevel == pNode ? y : row.top, row.bottom);
        xLevel -= nIndent;
        pLevel = pLevel->GetParent();
    }
}

// Paints the label column in layers: background, images, lines and button, then the text and the
// focus frame. The rectangles come from MeasureCell and the texts and colours from PreparePaint.
void KRXTreeBaseV::DrawCell(KRXListPaintContext* pContext)
{
    if (pContext->m_item.iSubItem != 0) {
        KRXListView::DrawCell(pContext);
        return;
    }
    KRXTreePaintContext* pTree = static_cast<KRXTreePaintContext*>(pContext);
    _Node* pNode = pTree->m_pNode;
    KRXListItem* pRecord = pContext->m_pItem;
    if (pNode == nullptr || pRecord == nullptr)
        return;
    CDC* pDC = pContext->m_pDC;
    const CRect row = pContext->m_rcCell;
    const int nRow = pContext->m_item.iItem;
    const BOOL bEditing = nRow == m_nEditItem && m_nCurColumn == pContext->m_nColumn;
    const BOOL bFocused = m_hWnd != nullptr && ::GetFocus() == m_hWnd;
    const TVITEMA& item = pTree->m_tvItem;
    pDC->FillSolidRect(&row, pContext->m_crBk);

    CRect state = pRecord->m_rcStateIcon;
    // The stored rectangles are relative to the cell and are moved to the row's place here.
    state.OffsetRect(row.left, row.top);
    CRect image = pRecord->m_rcIcon;
    image.OffsetRect(row.left, row.top);
    CRect label = pRecord->m_rcLabel;
    label.OffsetRect(row.left, row.top);

    CImageList* pStateList = m_pImageLists[LVSIL_STATE];
    const int nStateImage = (int)((item.state & TVIS_STATEIMAGEMASK) >> 12);
    if (pStateList != nullptr && pStateList->GetSafeHandle() != nullptr && nStateImage >= 1 &&
        nStateImage < pStateList->GetImageCount()) {
        // The image list is shared by all rows, so its background is set to this row's colour for
        // one drawing and then put back.
        const COLORREF crOld = ::ImageList_SetBkColor(pStateList->GetSafeHandle(), pContext->m_crBk);
        ::ImageList_Draw(pStateList->GetSafeHandle(), nStateImage, pDC->m_hDC, state.left, state.top, ILD_NORMAL);
        ::ImageList_SetBkColor(pStateList->GetSafeHandle(), crOld);
    }
    CImageList* pNormalList = m_pImageLists[LVSIL_NORMAL];
    int nImage = (item.state & TVIS_SELECTED) != 0 ? item.iSelectedImage : item.iImage;
    // The room for the icon was measured with iImage, so an item without a normal image shows no
    // selected image either.
    if (pNormalList != nullptr && pNormalList->GetSafeHandle() != nullptr && nImage != KRX_TREE_NO_IMAGE &&
        image.right > image.left) {
        // An index outside the list falls back to the first image.
        if (nImage < 0 || nImage >= pNormalList->GetImageCount())
            nImage = 0;
        UINT nStyle = ILD_NORMAL;
        const BOOL bHighlight = ((item.state & TVIS_SELECTED) != 0 && bFocused) || nRow == m_nDropHighlightItem;
        if ((m_dwExStyle & 0x10000000) != 0 && bHighlight)
            nStyle |= ILD_SELECTED;
        // The overlay index has the same bit position in the item state and in the drawing style,
        // so it can be merged directly.
        nStyle |= item.state & TVIS_OVERLAYMASK;
        // Centres the icon in the row: an icon 16 high in a row 20 high starts 2 pixels down.
        const int y = row.top + (row.Height() - image.Height()) / 2;
        ::ImageList_Draw(pNormalList->GetSafeHandle(), nImage, pDC->m_hDC, image.left, y, nStyle);
    }

    // Rows outside the clipping area skip the lines and the button. While printing they are drawn
    // without that test.
    if (pDC->IsPrinting() || pDC->RectVisible(&row)) {
        if ((m_dwTreeStyle & TVS_HASLINES) != 0)
            DrawLines(pTree);
        if ((m_dwTreeStyle & TVS_HASBUTTONS) != 0)
            DrawButton(pTree);
    }

    const BOOL bFullRow = HasExtendedStyle(KRXLV_EX_FULLROW);
    // The label's background reaches 3 pixels past the text on both sides. With full-row selection
    // it extends to the cell's right edge; otherwise, with several columns, it stops 2 pixels
    // short of the column's end.
    CRect back(label.left - 3, row.top, label.right + 3, row.bottom);
    if (bFullRow && GetColumnCount() >= 1)
        back.right = row.right;
    else if (GetColumnCount() > 1)
        back.right = std::min<int>(label.right + 3, row.left + GetColumnWidth(0) - 2);
    // During an edit the edit control stands over the label, so the text is left out. With
    // full-row selection the background is still filled, as it reaches beyond that control.
    if (!bEditing || bFullRow) {
        CFont* pOldFont = pContext->m_pFont != nullptr ? pDC->SelectObject(pContext->m_pFont) : nullptr;
        const COLORREF crOldText = pDC->SetTextColor(pContext->m_crText);
        const COLORREF crOldBk = pDC->SetBkColor(pContext->m_crTextBk);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->FillSolidRect(&back, pContext->m_crTextBk);
        label.OffsetRect(0, 1);
        // Limits the text to the painted background, so that a long label ends in an ellipsis
        // inside its column.
        label.right = std::min(label.right, back.right);
        if (!bEditing) {
            LPCSTR pszText = item.pszText != nullptr && item.pszText != LPSTR_TEXTCALLBACK ? item.pszText : "";
            if (!LabelsWrap()) {
                UINT nFormat = DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
                const int nAlign = GetColumnFormat(0) & LVCFMT_JUSTIFYMASK;
                if (nAlign == LVCFMT_RIGHT)
                    nFormat |= DT_RIGHT;
                else if (nAlign == LVCFMT_CENTER)
                    nFormat |= DT_CENTER;
                // Shifts a label lower than its row by half the difference: 18 in a row of 24
                // moves down 3.
                if (label.Height() < row.Height())
                    label.OffsetRect(0, (row.Height() - label.Height()) / 2);
                pDC->DrawText(pszText, SingleLineLength(pszText), &label, nFormat);
            } else if (!pNode->m_bMarker) {
                pDC->DrawText(pszText, -1, &label, DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER);
            } else {
                // Uses the split stored by MeasureLabel: the head keeps to one line, and the tail
                // wraps in the rest of the width, beginning where the head ends.
                CRect head(label.left, label.top, label.left + pNode->m_nHeadWidth, label.bottom);
                pDC->DrawText(pNode->m_strHead, -1, &head, DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE);
                CRect tail(label.left + pNode->m_nHeadWidth, label.top, label.right, label.bottom);
                pDC->DrawText(pNode->m_strTail, -1, &tail, DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
            }
        }
        pDC->SetBkMode(nOldMode);
        pDC->SetBkColor(crOldBk);
        pDC->SetTextColor(crOldText);
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
    }
    // With full-row selection over several columns the frame does not belong to this cell alone,
    // so it is not drawn here.
    if ((!bFullRow || GetColumnCount() == 1) && nRow == m_nFocusItem && bFocused && !bEditing)
        pDC->DrawFocusRect(&back);
}

// ---- Drag images --------------------------------------------------------------------------

CBitmap* KRXTreeBaseV::CreateTextBitmap(CDC* pDC, LPCSTR pszText)
{
    CRect rect(0, 0, 0, 0);
    pDC->DrawText(pszText, -1, &rect, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    CBitmap* pBitmap = new CBitmap;
    // The bitmap is made from pDC because a new memory DC is monochrome. The minimum of 1 keeps an
    // empty text from asking for a bitmap without size. The caller owns the result.
    if (!pBitmap->CreateCompatibleBitmap(pDC, std::max(rect.Width(), 1), std::max(rect.Height(), 1))) {
        delete pBitmap;
        return nullptr;
    }
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(pBitmap);
    // A new memory DC starts with the system font, so the caller's font is taken over; otherwise
    // the text would not match the measured size.
    CFont* pFont = pDC->GetCurrentFont();
    CFont* pOldFont = pFont != nullptr ? memDC.SelectObject(pFont) : nullptr;
    memDC.FillSolidRect(&rect, pDC->GetBkColor());
    memDC.SetTextColor(pDC->GetTextColor());
    memDC.SetBkMode(TRANSPARENT);
    memDC.DrawText(pszText, -1, &rect, DT_NOPREFIX | DT_EXPANDTABS);
    if (pOldFont != nullptr)
        memDC.SelectObject(pOldFont);
    // The bitmap has to leave the DC before the caller can add it to an image list, and before
    // memDC goes away.
    memDC.SelectObject(pOld);
    return pBitmap;
}

CImageList* KRXTreeBaseV::CreateTextImageList(CDC* pDC, LPCSTR pszText)
{
    CBitmap* pBitmap = CreateTextBitmap(pDC, pszText);
    if (pBitmap == nullptr)
        return nullptr;
    BITMAP info = {};
    pBitmap->GetBitmap(&info);
    CImageList* pList = new CImageList;
    if (!pList->Create(info.bmWidth, info.bmHeight, ILC_MASK, 1, 1) || pList->Add(pBitmap, CLR_NONE) < 0) {
        delete pList;
        pList = nullptr;
    }
    // The image list keeps its own copy of the picture, so the bitmap is deleted on success and on
    // failure. The caller owns the returned list.
    delete pBitmap;
    return pList;
}

CImageList* KRXTreeBaseV::CreateIconImageList(CImageList* pImageList, int nImage)
{
    if (pImageList == nullptr || pImageList->GetSafeHandle() == nullptr)
        return nullptr;
    // ExtractIcon makes a new icon that must be destroyed on each way out from here.
    HICON hIcon = pImageList->ExtractIcon(nImage);
    if (hIcon == nullptr)
        return nullptr;
    ICONINFO info = {};
    BITMAP bitmap = {};
    if (!::GetIconInfo(hIcon, &info)) {
        ::DestroyIcon(hIcon);
        return nullptr;
    }
    ::GetObjectA(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    CImageList* pList = new CImageList;
    if (!pList->Create(bitmap.bmWidth, bitmap.bmHeight, ILC_MASK | ILC_COLOR32, 1, 1) || pList->Add(hIcon) < 0) {
        delete pList;
        pList = nullptr;
    }
    ::DestroyIcon(hIcon);
    return pList;
}

// Makes a new list and leaves both sources with the caller, who also owns the result. nullptr is
// returned if either list is missing or the merge fails.
CImageList* KRXTreeBaseV::MergeImageLists(CImageList* pFirst, CImageList* pSecond)
{
    if (pFirst == nullptr || pSecond == nullptr || pFirst->GetSafeHandle() == nullptr ||
        pSecond->GetSafeHandle() == nullptr)
        return nullptr;
    // The second image follows the first after a gap of 6 pixels.
    int cx = 0;
    int cy = 0;
    ::ImageList_GetIconSize(pFirst->GetSafeHandle(), &cx, &cy);
    // The offset counts from the left edge of the first image: with an icon 16 wide the second
    // image starts at 22.
    HIMAGELIST hMerged = ::ImageList_Merge(pFirst->GetSafeHandle(), 0, pSecond->GetSafeHandle(), 0, cx + 6, 0);
    if (hMerged == nullptr)
        return nullptr;
    CImageList* pList = new CImageList;
    // From here on the CImageList owns the merged handle and destroys it when it is deleted.
    pList->Attach(hMerged);
    return pList;
}

// Builds a picture of icon and label for one item, which the caller must delete. The internal
// root, an unknown handle, a tree without a window or one without an icon list gives nullptr.
CImageList* KRXTreeBaseV::CreateDragImage(HTREEITEM hItem)
{
    CImageList* pNormalList = m_pImageLists[LVSIL_NORMAL];
    _Node* pNode = NodeOf(hItem);
    if (pNormalList == nullptr || pNode == nullptr || pNode == m_pRoot || m_hWnd == nullptr)
        return nullptr;
    // A buffer of its own leaves the shared text buffer used for painting alone.
    char buffer[KRXLIST_TEXT_BUFFER_SIZE] = "";
    TVITEMA item = {};
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_HANDLE;
    item.hItem = hItem;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    GetItem(&item, TRUE, TRUE);
    LPCSTR pszText = item.pszText != nullptr && item.pszText != LPSTR_TEXTCALLBACK ? item.pszText : "";

    CClientDC dc(this);
    CFont* pFont = GetItemFont();
    // PreparePaintFont is borrowed to build the bold font, by way of a small context that carries
    // just the row.
    if ((pNode->m_item.state & TVIS_BOLD) != 0) {
        KRXListPaintContext context(&dc);
        context.m_item.iItem = RowOfItem(pNode);
        PreparePaintFont(&context);
        pFont = context.m_pFont;
    }
    CFont* pOldFont = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
    CImageList* pText = CreateTextImageList(&dc, pszText);
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
    CImageList* pIcon = nullptr;
    if (item.iImage >= 0 && item.iImage < pNormalList->GetImageCount())
        pIcon = CreateIconImageList(pNormalList, item.iImage);
    // The merged list holds copies of both pictures, so the two parts are deleted whether or not
    // the merge worked.
    if (pIcon != nullptr && pText != nullptr) {
        CImageList* pMerged = MergeImageLists(pIcon, pText);
        delete pIcon;
        delete pText;
        return pMerged;
    }
    // With one part missing, the other serves as the image; with both missing this is nullptr.
    return pIcon != nullptr ? pIcon : pText;
}

CImageList* KRXTreeBaseV::CreateDragImage(HTREEITEM hItem, int)
{
    return CreateDragImage(hItem);
}

// Appends a rectangle for each selected row that can be measured and returns how many were added.
// Entries already in rRects are neither counted nor moved. The new ones end up relative to the top
// left corner of their union.
int KRXTreeBaseV::GetSelectionDragRects(CArray<KRXTreeDragRect, const KRXTreeDragRect&>& rRects, DWORD,
                                        CPoint* pOrigin, RECT* pUnion)
{
    const int nIndent = ScaledIndent();
    const BOOL bRootLines = (m_dwTreeStyle & TVS_LINESATROOT) != 0;
    const INT_PTR nFirst = rRects.GetSize();
    CRect united(0, 0, 0, 0);
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        const int nRow = m_selection[i];
        _Node* pNode = ItemOfRow(nRow);
        KRXListItem* pRecord = GetItemRecord(nRow);
        CRect bounds;
        if (pNode == nullptr || pRecord == nullptr || !GetItemRect(nRow, &bounds, LVIR_BOUNDS))
            continue;
        KRXTreeDragRect record = {};
        record.nShift = nIndent * (pNode->GetDepth() - 1) + (bRootLines ? nIndent : 0);
        // The rectangle runs from the row's indentation to the end of the label. With a shift of
        // 40 and the label ending at 140, the width is 100 and the rectangle covers 40 to 140 from
        // the row's left edge.
        const int nWidth = std::max<int>(pRecord->m_rcLabel.right - record.nShift, 0);
        CRect rect(bounds.left, bounds.top, bounds.left + nWidth, bounds.bottom);
        rect.NormalizeRect();
        rect.OffsetRect(record.nShift, 0);
        record.rect = rect;
        rRects.Add(record);
        if (united.IsRectEmpty())
            united = rect;
        else
            united.UnionRect(&united, &rect);
    }
    // The shift has to wait until all rows are seen, because a later one may extend the union to
    // the left. With lefts of 40 and 20 the union starts at 20, and they become 20 and 0.
    for (INT_PTR i = nFirst; i < rRects.GetSize(); ++i)
        ::OffsetRect(&rRects[i].rect, -united.left, -united.top);
    // The place of the union before the shift, so that the caller can line the image up with the
    // rows.
    if (pOrigin != nullptr)
        *pOrigin = united.TopLeft();
    if (pUnion != nullptr)
        ::SetRect(pUnion, 0, 0, united.Width(), united.Height());
    return (int)(rRects.GetSize() - nFirst);
}

void KRXTreeBaseV::DrawSelectionDragImages(CDC* pDC, int x, int y)
{
    CArray<KRXTreeDragRect, const KRXTreeDragRect&> rects;
    CArray<int, int> rows;
    // Works on a copy of the selected rows, so the list stays the same while the images are being
    // made.
    rows.Copy(m_selection);
    GetSelectionDragRects(rects, 0, nullptr, nullptr);
    for (INT_PTR i = 0; i < rects.GetSize() && i < rows.GetSize(); ++i) {
        _Node* pNode = ItemOfRow(rows[i]);
        CImageList* pImage = pNode != nullptr ? CreateDragImage(pNode->GetHandle()) : nullptr;
        if (pImage == nullptr)
            continue;
        ::ImageList_Draw(pImage->GetSafeHandle(), 0, pDC->m_hDC, x + rects[i].rect.left, y + rects[i].rect.top,
                         ILD_NORMAL);
        // CreateDragImage hands over ownership, so each image is deleted once it is drawn.
        delete pImage;
    }
}

CImageList* KRXTreeBaseV::CreateSelectionDragImage(HTREEITEM hItem, CPoint* pOrigin)
{
    // With at most one selected row, the image is that of hItem alone and the origin is the corner
    // of its icon.
    if (m_selection.GetSize() <= 1) {
        CRect icon(0, 0, 0, 0);
        GetItemRect(RowOfItem(NodeOf(hItem)), &icon, LVIR_ICON);
        if (pOrigin != nullptr)
            *pOrigin = icon.TopLeft();
        return CreateDragImage(hItem);
    }
    CArray<KRXTreeDragRect, const KRXTreeDragRect&> rects;
    CRect united;
    CPoint origin;
    GetSelectionDragRects(rects, 0, &origin, &united);
    if (united.IsRectEmpty() || m_hWnd == nullptr)
        return nullptr;
    CClientDC screen(this);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&screen, united.Width(), united.Height()))
        return nullptr;
    CDC memDC;
    memDC.CreateCompatibleDC(&screen);
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    const COLORREF crBk = GetBkColor();
    memDC.FillSolidRect(&united, crBk);
    DrawSelectionDragImages(&memDC, 0, 0);
    // The bitmap must be out of the memory DC before it can be added to the list.
    memDC.SelectObject(pOld);
    CImageList* pList = new CImageList;
    if (!pList->Create(united.Width(), united.Height(), ILC_MASK | ILC_COLOR32, 1, 1) ||
        pList->Add(&bitmap, crBk) < 0) {
        delete pList;
        return nullptr;
    }
    // The origin is handed out only after the image exists; the earlier failures leave *pOrigin
    // untouched.
    if (pOrigin != nullptr)
        *pOrigin = origin;
    return pList;
}
