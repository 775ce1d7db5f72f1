// Printing of the editor view: the model's lines broken at the printable
// width in the printer's font, a header with the document's title and a
// footer with the page number.
#include "KRXEditView.h"

#include "KRXEdit.h"
#include "editor_resource.h"

#include <algorithm>

// Prints the model's text in stages that share m_pPrintState. OnBeginPrinting sizes a font for the
// printer, divides the page into header, body and footer, and has Paginate list the model position
// at which each printed line starts; the length of that list gives the page count. OnPrint then
// draws one page at a time from its slice of the list and reads the text from the model again, so
// the model must not change in between. OnEndPrinting frees the state, after which OnPrint throws.
BOOL KRXEditView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void KRXEditView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CWaitCursor wait;
    KRXEditFontInfo* pScreenInfo = GetFontInfo();
    if (!pScreenInfo || pScreenInfo->m_fonts.GetSize() == 0)
        AfxThrowInvalidArgException();
    LOGFONTA logFont;
    pScreenInfo->m_fonts[0]->GetLogFont(&logFont);
    // Points become printer pixels: 10 points at 600 dpi give -(600 * 10 / 72) = -83. The minus
    // sign asks for a character height rather than a cell height.
    logFont.lfHeight = -(pDC->GetDeviceCaps(LOGPIXELSY) * pScreenInfo->m_nPointSize / 72);

    // Frees the state of an earlier job that did not reach OnEndPrinting.
    delete m_pPrintState;
    m_pPrintState = new PrintState;
    KRXEditFontInfo& info = m_pPrintState->fontInfo;
    CFont* pFont = new CFont;
    pFont->CreateFontIndirect(&logFont);
    info.m_fonts.Add(pFont);
    info.m_nPointSize = pScreenInfo->m_nPointSize;
    info.m_strFaceName = pScreenInfo->m_strFaceName;

    // The font stays selected until Paginate is done, because the metrics, the width of a space
    // and the line breaks are all measured on this DC.
    CFont* pOldFont = pDC->SelectObject(pFont);
    pDC->GetTextMetrics(&info.m_metrics);
    info.m_nLineHeight = std::max(1, (int)(info.m_metrics.tmHeight + info.m_metrics.tmExternalLeading));
    info.m_nCharWidth = info.m_metrics.tmAveCharWidth;
    // Tabs print as spaces: both whitespace widths are a space's.
    info.m_nSpaceWidth = info.m_nTabGlyphWidth = pDC->GetTextExtent(" ", 1).cx;

    CRect printable(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    GetPrintMargins(pDC, &printable);
    // Header and footer heights are computed from the line height in fontInfo, so the metrics have
    // to be filled in before this point. The body gets what is left between the two bands.
    m_pPrintState->header = printable;
    m_pPrintState->header.bottom = printable.top + GetHeaderHeight(pDC);
    m_pPrintState->footer = printable;
    m_pPrintState->footer.top = printable.bottom - GetFooterHeight(pDC);
    printable.top = m_pPrintState->header.bottom;
    printable.bottom = m_pPrintState->footer.top;
    m_pPrintState->printable = printable;
    // A page too small for a line still carries one, so that the count of
    // pages stays finite.
    m_pPrintState->linesPerPage = std::max(1, printable.Height() / info.m_nLineHeight);

    Paginate(pDC);
    const int nLines = (int)m_pPrintState->pageLines.GetSize();
    // Rounds up: 101 lines at 50 a page make (101 + 49) / 50 = 3 pages. An empty model gives 0,
    // which is raised to 1 below, so one page with header and footer still prints.
    const int nPages = (nLines + m_pPrintState->linesPerPage - 1) / m_pPrintState->linesPerPage;
    pInfo->SetMaxPage(std::max(1, nPages));
    pDC->SelectObject(pOldFont);
}

// Fills pageLines with one entry per printed line. A line of 200 characters of which 80 fit across
// yields columns 0, 80 and 160. Without a controller nothing can be measured and each model line
// stays whole.
void KRXEditView::Paginate(CDC* pDC)
{
    auto& lines = m_pPrintState->pageLines;
    lines.RemoveAll();
    KRXEdit* pEdit = GetEdit();
    const int nModelLines = pEdit ? pEdit->GetLineCount() : 0;
    if (nModelLines == 0)
        return;
    // Starts with room for one entry per model line; SetAtGrow extends the array when wrapped
    // lines need more.
    lines.SetSize(nModelLines, nModelLines / 4);
    KRXEditController* pController = GetController();
    const int nWidth = m_pPrintState->printable.Width();
    int nNext = 0;
    for (int nLine = 0; nLine < nModelLines; ++nLine) {
        CString copy;
        const char* pText = nullptr;
        int nLength = pEdit->GetLineText(nLine, &copy, &pText);
        if (nLength < 0 || !pText) {
            nLength = 0;
            pText = "";
        }
        int nColumn = 0;
        for (;;) {
            KRXEditLineCol start(nLine, nColumn);
            // The entry is stored before the fit is tested, so an empty line also takes up a line
            // on paper.
            lines.SetAtGrow(nNext++, start);
            const int nLeft = nLength - nColumn;
            int x = nWidth;
            const int nFit = pController ? pController->ColumnFromX(pText + nColumn, nLeft, &x, pDC,
                                                                    &m_pPrintState->fontInfo, FALSE, -1)
                                         : nLeft;
            if (nFit >= nLeft)
                break;
            // A character wider than the page gets a line of its own.
            const int nStep =
                nFit > 0 ? nFit : (nLeft > 1 && ::IsDBCSLeadByte((BYTE)pText[nColumn]) ? 2 : 1);
            // The step is at least 1, otherwise a width in which nothing fits would keep the loop
            // at the same column for ever. A double-byte character moves on by 2, so it is not cut
            // in half.
            nColumn += nStep;
        }
    }
    lines.SetSize(nNext);
}

void KRXEditView::GetPrintMargins(CDC* pDC, RECT* pRect)
{
    // Half an inch on each side, taken from the area the device can print on: 300 pixels at 600
    // dpi.
    const int cx = pDC->GetDeviceCaps(LOGPIXELSX) / 2;
    const int cy = pDC->GetDeviceCaps(LOGPIXELSY) / 2;
    ::InflateRect(pRect, -cx, -cy);
}

int KRXEditView::GetHeaderHeight(CDC*)
{
    return 2 * m_pPrintState->fontInfo.GetLineHeight();
}

int KRXEditView::GetFooterHeight(CDC*)
{
    return 2 * m_pPrintState->fontInfo.GetLineHeight();
}

void KRXEditView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pPrintState || m_pPrintState->fontInfo.m_fonts.GetSize() == 0)
        AfxThrowInvalidArgException();
    CFont* pOldFont = pDC->SelectObject(m_pPrintState->fontInfo.m_fonts[0]);
    const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    const COLORREF oldBack = pDC->SetBkColor(RGB(255, 255, 255));
    CRect header = m_pPrintState->header;
    CRect body = m_pPrintState->printable;
    CRect footer = m_pPrintState->footer;
    if (header.Height() > 0)
        PrintHeader(pDC, pInfo, &header);
    PrintBody(pDC, pInfo, &body);
    if (footer.Height() > 0)
        PrintFooter(pDC, pInfo, &footer);
    pDC->SetBkColor(oldBack);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(pOldFont);
}

void KRXEditView::PrintBody(CDC* pDC, CPrintInfo* pInfo, RECT* pRect)
{
    KRXEdit* pEdit = GetEdit();
    if (!pEdit || pInfo->m_nCurPage < 1)
        return;
    const auto& lines = m_pPrintState->pageLines;
    const int nCount = (int)lines.GetSize();
    const int k = m_pPrintState->linesPerPage;
    // Pages count from 1: with 50 lines a page, page 2 covers entries 50 to 99, cut off at the
    // last entry.
    const int nFirst = k * ((int)pInfo->m_nCurPage - 1);
    const int nLast = std::min(k * (int)pInfo->m_nCurPage - 1, nCount - 1);
    const int nLineHeight = m_pPrintState->fontInfo.GetLineHeight();
    // The tab size times a space (both whitespace widths are a space here).
    int nTabStop = pEdit->GetTabPixelWidth(&m_pPrintState->fontInfo);
    int y = pRect->top;
    for (int i = nFirst; i <= nLast; ++i, y += nLineHeight) {
        const KRXEditLineCol& entry = lines[i];
        const int nLineLength = pEdit->GetLineLength(entry.line);
        // A printed line ends where the next entry of the same model line begins, otherwise at the
        // end of the model line. Entries at 0, 80 and 160 of a 200-character line give lengths 80,
        // 80 and 40.
        int nLength = i + 1 < nCount && lines[i + 1].line == entry.line ? lines[i + 1].column - entry.column
                                                                         : nLineLength - entry.column;
        const char* pText = nullptr;
        CString copy;
        // Reads in place where the model can hand out a pointer and copies otherwise. The copy has
        // to outlive the drawing call, since pText may point into it.
        if (pEdit->GetTextPointer(&pText, entry.line, entry.column, entry.line, nLineLength) < 0 || !pText) {
            pText = nullptr;
            if (pEdit->GetText(&copy, entry.line, entry.column, entry.line, nLineLength))
                pText = copy;
        }
        if (!pText || nLength <= 0)
            continue;
        // Tab stops are counted from the left margin, on continuation lines too.
        pDC->TabbedTextOut(pRect->left, y, pText, nLength, 1, &nTabStop, pRect->left);
    }
}

void KRXEditView::PrintHeader(CDC* pDC, CPrintInfo*, RECT* pRect)
{
    CString title;
    title.LoadString(IDS_KRXEDIT_UNTITLED);
    CDocument* pDoc = GetDocument();
    if (pDoc && !pDoc->GetTitle().IsEmpty())
        title = pDoc->GetTitle();
    const int nLineHeight = m_pPrintState->fontInfo.GetLineHeight();
    if (pRect->bottom - pRect->top >= nLineHeight) {
        CRect titleRect(pRect->left, pRect->top, pRect->right, pRect->top + nLineHeight);
        pDC->DrawText(title, &titleRect, DT_SINGLELINE | DT_PATH_ELLIPSIS);
    }
    // The rule lies one and a half lines down, in the lower half of the two-line header.
    const int y = pRect->top + nLineHeight / 2 + nLineHeight;
    if (y <= pRect->bottom) {
        pDC->MoveTo(pRect->left, y);
        pDC->LineTo(pRect->right, y);
    }
}

void KRXEditView::PrintFooter(CDC* pDC, CPrintInfo* pInfo, RECT* pRect)
{
    const int nLineHeight = m_pPrintState->fontInfo.GetLineHeight();
    const int y = pRect->top + nLineHeight / 2;
    if (y <= pRect->bottom) {
        pDC->MoveTo(pRect->left, y);
        pDC->LineTo(pRect->right, y);
    }
    // The number needs a full line below the rule: with a line height of 20 the rule is at 10, the
    // text runs from 20 to 40, and a footer of 40 just holds it.
    if (pRect->bottom >= y + nLineHeight + nLineHeight / 2) {
        CString format;
        format.LoadString(IDS_KRXEDIT_PAGE);
        CString text;
        text.Format(format, pInfo->m_nCurPage);
        pDC->TextOut(pRect->left, y + nLineHeight / 2, text);
    }
}

void KRXEditView::OnEndPrinting(CDC*, CPrintInfo*)
{
    delete m_pPrintState;
    // The null pointer is what OnPrint tests for, and it keeps a later delete harmless.
    m_pPrintState = nullptr;
}
