// Painting the text: the visible lines with their colour runs, shown
// whitespace, the selection and the cells between each line's end and the
// window's right edge.
#include "KRXEditViewport.h"

#include "KRXEdit.h"
#include "KRXEditFindReplaceState.h"
#include "KRXEditFontInfo.h"
#include "KRXEditItemData.h"
#include "KRXEditLineColor.h"
#include "KRXEditTabStops.h"

#include <algorithm>

namespace {

// The fixed colour groups of every configuration.
constexpr WORD kTextGroup = 0;
constexpr WORD kSelectionGroup = 1;

// The extent of a piece of text whose first byte lies nStart pixels right of
// the tab origin: tabs advance to the next stop counted from the origin, so
// a piece that starts between two stops measures what it will occupy.
SIZE PieceExtent(CDC* pDC, const char* pText, int nLength, int nTabWidth, int nStart)
{
    // The height is that of a space, so a piece made of tabs alone still has one.
    const int height = pDC->GetTextExtent(" ", 1).cy;
    int x = 0;
    int i = 0;
    while (i < nLength) {
        if (pText[i] == '\t') {
            // With stops every 32 pixels and a piece starting at 10, a tab after 8 pixels of text
            // stands at 18 and adds 14 to reach 32.
            x += KRXEditTabWidthAtAnyColumn(nStart + x, nTabWidth);
            ++i;
            continue;
        }
        int j = i;
        while (j < nLength && pText[j] != '\t')
            ++j;
        x += pDC->GetTextExtent(pText + i, j - i).cx;
        i = j;
    }
    return SIZE{x, height};
}

} // namespace

// Repaints the lines that meet the clip box. Each line goes through three steps: its colour runs
// from left to right, then blank cells up to the window's edge, with the selection worked out for
// both. The area below the text, a dragged block and the gutter follow. The running x is relative
// to the gutter's edge and already scrolled; DrawTextRun adds the gutter width.
void KRXEditViewport::Draw(CDC* pDC)
{
    pDC->SetMapMode(GetMapMode());
    // The DC's own origins stay at 0, since scrolling is done by subtracting the logical origin in
    // this code.
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    KRXEdit* edit = GetEdit();
    KRXEditFontInfo* info = GetFontInfo();
    IKRXEditLangConfig* config = GetLangConfig();
    IKRXEditPresentationState* state = GetPresentationState();
    if (!edit || !info || !config || !state)
        return;
    const int h = info->GetLineHeight();
    if (h <= 0)
        return;
    const POINT origin = GetLogOrigin();
    const RECT v = GetLogRect();
    RECT d = v;
    LPtoDPRect(&d);
    const int g = state->GetGutterWidth();

    // Text scrolled to the left has a negative x and would otherwise be drawn across the gutter.
    pDC->ExcludeClipRect(0, 0, g, v.bottom - v.top);
    RECT clip;
    pDC->GetClipBox(&clip);
    DPtoLPRect(&clip);
    const int first = std::max(0, static_cast<int>(clip.top / h));
    const int last = std::min(static_cast<int>(clip.bottom / h), edit->GetLineCount() - 1);

    if (info->m_fonts.GetSize() == 0)
        AfxThrowInvalidArgException();
    CFont* oldFont = pDC->SelectObject(info->m_fonts[0]);
    const int tabWidth = edit->GetTabPixelWidth(info);

    const HWND focus = ::GetFocus();
    KRXEditController* controller = GetController();
    // A selection shows without the focus if the state asks for it, or while this viewport owns
    // the find dialog.
    const BOOL showSelection = state->HasNonEmptySelection()
                               && (state->ShowsSelectionWithoutFocus() || (focus && focus == controller->m_hWnd)
                                   || state->GetFindReplaceState()->m_pDialogOwner == this);
    const int mode = state->GetSelectionMode();
    int selLine1 = 0, selCol1 = 0, selLine2 = 0, selCol2 = 0;
    if (showSelection)
        state->GetSelection(&selLine1, &selCol1, &selLine2, &selCol2, FALSE);
    const WORD defaultGroup = config->GetFixedGroupIndex(kTextGroup);
    const BOOL showWhitespace = config->GetShowWhitespace();

    for (int line = first; line <= last; ++line) {
        int x = -origin.x;
        const int y = line * h - origin.y;
        CString copy;
        const char* text = nullptr;
        int n = edit->GetLineText(line, &copy, &text);
        if (n < 0 || !text) {
            n = 0;
            text = "";
        }

        bool lineSelected = false;
        int s = 0, e = 0;
        if (showSelection && line >= selLine1 && line <= selLine2) {
            if (mode == KRXEditSelection::Stream || mode == KRXEditSelection::Lines) {
                s = line == selLine1 ? selCol1 : 0;
                e = line == selLine2 ? selCol2 : n;
                lineSelected = !(line == selLine2 && selCol2 == 0);
            } else if (mode == KRXEditSelection::Block) {
                lineSelected = state->GetLineSelection(line, &s, &e) != FALSE;
            }
        }

        KRXEditLineColor* runs = edit->GetLineColors(line);
        KRXEditLineColor whole(defaultGroup, 0);
        if (!runs || runs->GetSize() == 0)
            runs = &whole;
        int c = 0;
        for (INT_PTR i = 0; i < runs->GetSize() && c < n; ++i) {
            // Runs beyond the right edge are skipped; the remaining width is then not positive, so
            // no blank cells are drawn either.
            if (d.right <= x)
                break;
            const KRXEditTextColor run = runs->GetAt(i);
            // Clamping keeps a run that is longer than the text from reading past its end.
            const int length = run.GetLength() == 0 ? n - c : std::min(static_cast<int>(run.GetLength()), n - c);
            KRXEditColorInfo* colors = config->GetColorGroup(run.GetGroup());
            if (!colors)
                colors = config->GetFixedColorGroup(kTextGroup);
            pDC->SetTextColor(colors->m_foreground);
            pDC->SetBkColor(colors->m_background);
            const BOOL inSelection = lineSelected && c < e && s < c + length;
            x += DrawLine(pDC, tabWidth, x, y, g, text + c, length, c, line, colors, showWhitespace, inSelection, s,
                          e)
                     .cx;
            c += length;
        }

        const int r = d.right - x;
        if (r > 0 && info->m_nSpaceWidth > 0) {
            // One extra cell covers a remainder: 100 pixels at 8 per space take 13 cells.
            const int cells = r / info->m_nSpaceWidth + 1;
            const int highlight = edit->TestLineBit(line, KRXEDIT_BIT_HIGHLIGHT) ? cells : 0;
            int p = 0, q = 0;
            if (lineSelected && showSelection) {
                if (mode == KRXEditSelection::Stream || mode == KRXEditSelection::Lines) {
                    if (line < selLine2) {
                        // The selected line break shows as a single cell, or as the whole rest of
                        // the row when virtual whitespace is on.
                        p = config->GetVirtualWhitespace() ? cells : 1;
                    } else if (c < selCol2) {
                        int b = c;
                        if (line == selLine1 && c < selCol1) {
                            b = selCol1;
                            // Here q counts the plain cells before the selection and p the
                            // selected ones. On a line of 10 characters, a selection from column
                            // 14 to 20 gives q = 4 and p = 6.
                            q = selCol1 - c;
                        }
                        p = selCol2 - b;
                    }
                } else if (mode == KRXEditSelection::Block && e > c) {
                    q = s > c ? s - c : 0;
                    p = e - std::max(s, c);
                }
            }
            const int trailing = q + p < cells ? std::max(0, cells - highlight - p - q) : 0;
            KRXEditColorInfo* textColors = config->GetFixedColorGroup(kTextGroup);
            x += DrawSpaces(pDC, tabWidth, x, y, g, q, c, line, textColors, FALSE);
            if (highlight > 0) {
                // A highlighted line carries the colours of its first run on to the window's edge.
                KRXEditColorInfo* first = config->GetColorGroup(runs->GetAt(0).GetGroup());
                x += DrawSpaces(pDC, tabWidth, x, y, g, highlight, c + q, line, first ? first : textColors, FALSE);
            }
            x += DrawSpaces(pDC, tabWidth, x, y, g, p, c + q, line, config->GetFixedColorGroup(kSelectionGroup),
                            TRUE);
            DrawSpaces(pDC, tabWidth, x, y, g, trailing, c + q + p, line, textColors, FALSE);
        }
    }

    // If more text follows, the next line begins below the clip box and the fill changes nothing.
    // If the clip box lies wholly under the text, last is less than first and the fill starts at
    // first.
    const int below = last >= first ? last + 1 : first;
    if (below * h < v.bottom) {
        RECT rest = {g, below * h - origin.y, d.right, d.bottom};
        FillSolid(pDC, &rest, config->GetFixedColorGroup(kTextGroup)->m_background);
    }
    // The line loop marks no selection in this mode; the block is inverted over the finished text
    // instead.
    if (showSelection && mode == KRXEditSelection::BlockDragging)
        InvertBlockSelection(pDC);
    if (g > 0)
        DrawGutter(0, 0, 0, 0);
    pDC->SelectObject(oldFont);
}

int KRXEditViewport::DrawSpaces(CDC* pDC, int nTabWidth, int x, int y, int nGutterWidth, int nCount, int nColumn,
                                int nLine, KRXEditColorInfo* pColors, BOOL bSelected)
{
    if (nCount <= 0)
        return 0;
    const CString spaces(' ', nCount);
    // The selection range passed on is exactly these cells, so bSelected alone decides their
    // colours. Whitespace display is off, so no glyphs appear in them.
    return DrawLine(pDC, nTabWidth, x, y, nGutterWidth, spaces, nCount, nColumn, nLine, pColors, FALSE, bSelected,
                    nColumn, nColumn + nCount)
        .cx;
}

void KRXEditViewport::SelectPieceColors(CDC* pDC, KRXEditColorInfo* pColors)
{
    KRXEditColorInfo* text = GetLangConfig()->GetColorGroup(0);
    // An automatic colour follows the text group, foreground and background separately; if that
    // group is missing, the piece's own colour is used.
    pDC->SetTextColor(pColors->m_foreAutomatic && text ? text->m_foreground : pColors->m_foreground);
    pDC->SetBkColor(pColors->m_backAutomatic && text ? text->m_background : pColors->m_background);
}

// Splits a piece until each part has a single pair of colours, then leaves it to DrawTextRun.
// Whitespace is split off first, the selection second. The recursion ends because each further
// call gets a shorter text or has the whitespace or selection flag switched off.
SIZE KRXEditViewport::DrawLine(CDC* pDC, int nTabWidth, int x, int y, int nGutterWidth, const char* pText,
                               int nLength, int nColumn, int nLine, KRXEditColorInfo* pColors, BOOL bShowWhitespace,
                               BOOL bInSelection, int nSelStart, int nSelEnd)
{
    SIZE total = {0, 0};
    if (nLength <= 0)
        return total;
    if (bShowWhitespace) {
        KRXEdit* edit = GetEdit();
        const char* space = edit->FindCharInLine(pText, nLength, ' ');
        const char* tab = edit->FindCharInLine(pText, nLength, '\t');
        // Picks whichever comes first, the space or the tab.
        const char* w = space && (!tab || space <= tab) ? space : tab;
        if (w) {
            const int before = static_cast<int>(w - pText);
            if (before > 0)
                total = DrawLine(pDC, nTabWidth, x, y, nGutterWidth, pText, before, nColumn, nLine, pColors, FALSE,
                                 bInSelection, nSelStart, nSelEnd);
            const int x2 = x + total.cx;
            const SIZE cell = DrawLine(pDC, nTabWidth, x2, y, nGutterWidth, w, 1, nColumn + before, nLine, pColors,
                                       FALSE, bInSelection, nSelStart, nSelEnd);
            const char glyph = edit->GetWhitespaceGlyph(*w == '\t');
            // The glyph goes over the blank just drawn and its width is ignored, so showing
            // whitespace does not move the text and a tab keeps its full width.
            DrawLine(pDC, nTabWidth, x2, y, nGutterWidth, &glyph, 1, nColumn + before, nLine, pColors, FALSE,
                     bInSelection, nSelStart, nSelEnd);
            if (before == 0)
                total.cy = cell.cy;
            total.cx += cell.cx;
            const int after = nLength - before - 1;
            // Only the rest is still searched for whitespace: "ab cd" is drawn as "ab", the blank
            // with its glyph, then "cd".
            if (after > 0)
                total.cx += DrawLine(pDC, nTabWidth, x2 + cell.cx, y, nGutterWidth, w + 1, after,
                                     nColumn + before + 1, nLine, pColors, TRUE, bInSelection, nSelStart, nSelEnd)
                                .cx;
            return total;
        }
    }
    const int pieceEnd = nColumn + nLength;
    if (!bInSelection || nSelStart >= pieceEnd || nColumn >= nSelEnd) {
        SelectPieceColors(pDC, pColors);
        return DrawTextRun(pDC, nTabWidth, x, y, nGutterWidth, pText, nLength, nColumn, nLine, pColors, FALSE);
    }
    if (nColumn < nSelStart) {
        // For columns 0 to 10 with 3 to 6 selected, 3 plain characters are drawn here, and the
        // second call draws 3 selected ones and passes on the last 4 as plain.
        const int outside = nSelStart - nColumn;
        total = DrawLine(pDC, nTabWidth, x, y, nGutterWidth, pText, outside, nColumn, nLine, pColors, FALSE, FALSE,
                         nSelStart, nSelEnd);
        total.cx += DrawLine(pDC, nTabWidth, x + total.cx, y, nGutterWidth, pText + outside, nLength - outside,
                             nSelStart, nLine, pColors, FALSE, TRUE, nSelStart, nSelEnd)
                        .cx;
        return total;
    }
    KRXEditColorInfo* selection = GetLangConfig()->GetFixedColorGroup(kSelectionGroup);
    const int inside = nSelEnd >= pieceEnd ? nLength : nSelEnd - nColumn;
    // Set directly before drawing, as the calls for neighbouring parts leave their own colours in
    // the DC.
    pDC->SetTextColor(selection->m_foreground);
    pDC->SetBkColor(selection->m_background);
    total = DrawTextRun(pDC, nTabWidth, x, y, nGutterWidth, pText, inside, nColumn, nLine, pColors, TRUE);
    if (inside < nLength)
        total.cx += DrawLine(pDC, nTabWidth, x + total.cx, y, nGutterWidth, pText + inside, nLength - inside,
                             nColumn + inside, nLine, pColors, FALSE, FALSE, nSelStart, nSelEnd)
                        .cx;
    return total;
}

SIZE KRXEditViewport::DrawTextRun(CDC* pDC, int nTabWidth, int x, int y, int nGutterWidth, const char* pText,
                                  int nLength, int, int, KRXEditColorInfo*, BOOL)
{
    const int ox = GetLogOrigin().x;
    // Adding the scroll offset turns x into the distance from the start of the line, from which
    // tab stops are counted.
    const SIZE extent = PieceExtent(pDC, pText, nLength, nTabWidth, x + ox);
    RECT r = {nGutterWidth + x, y, nGutterWidth + x + extent.cx, y + extent.cy};
    CBrush background(pDC->GetBkColor());
    pDC->FillRect(&r, &background);
    int tabStop = nTabWidth;
    // The tab origin is where the line's first column lies on the device, so stops match those of
    // PieceExtent. With a gutter of 40, a scroll of 80 and stops every 32, text at x = 0 is 80
    // pixels into its line and a tab goes to 96, which is device position 56.
    pDC->TabbedTextOut(nGutterWidth + x, y, pText, nLength, tabStop > 0 ? 1 : 0, tabStop > 0 ? &tabStop : nullptr,
                       nGutterWidth - ox);
    return extent;
}

void KRXEditViewport::FillSolid(CDC* pDC, RECT* pRect, COLORREF color)
{
    pDC->FillSolidRect(pRect, color);
}

BOOL KRXEditViewport::InvertBlockSelection(CDC* pDC)
{
    IKRXEditPresentationState* state = GetPresentationState();
    RECT r;
    if (!state || !state->GetBlockSelectionRect(&r))
        return FALSE;
    LPtoDPRect(&r);
    // Inversion is its own opposite: a second call on the same rectangle restores the pixels.
    pDC->InvertRect(&r);
    return TRUE;
}
