/*
 * Shows the list as a document view and prints it by borrowing the screen layout code. During a
 * job the fonts, the body rectangle and the device context are swapped for the printer's, so the
 * inherited measuring and painting work on a page instead of the window. Pages are expressed
 * through m_nTopIndex: LayoutNextPage moves it to the first row of the following page.
 * OnBeginPrinting saves the screen state and OnEndPrinting puts it back, so the two must stay
 * paired.
 */
#include "KRXListView.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(KRXListView, CView)

BEGIN_MESSAGE_MAP(KRXListView, CView)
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
    ON_EN_KILLFOCUS(KRXLIST_ID_EDIT, &KRXListView::OnEditKillFocus)
    ON_EN_UPDATE(KRXLIST_ID_EDIT, &KRXListView::OnEditUpdate)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

KRXListView::KRXListView()
    : m_pSavedItemFont(nullptr), m_pSavedHeaderFont(nullptr), m_rcPage(0, 0, 0, 0), m_bPrinting(FALSE),
      m_nSavedTopIndex(0), m_nPageCounter(0), m_pPrinterDC(nullptr)
{
}

KRXListView::~KRXListView()
{
    m_printItemFont.DeleteObject();
    m_printHeaderFont.DeleteObject();
}

void KRXListView::PreparePrinterDC(CDC* pDC)
{
    // The extents set below take effect only in a mapping mode that allows them. With a 96 dpi
    // screen and a 600 dpi printer, a page 4800 dots wide becomes 4800 * 96 / 600 = 768 logical
    // units.
    pDC->SetMapMode(MM_ANISOTROPIC);
    CClientDC screen(this);
    pDC->SetWindowExt(screen.GetDeviceCaps(LOGPIXELSX), screen.GetDeviceCaps(LOGPIXELSY));
    pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
    m_rcPage.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    pDC->DPtoLP(&m_rcPage);
}

BOOL KRXListView::CreatePrintFonts(CDC* pDC)
{
    // The source font's height is copied unchanged: the printer mapping scales it, so the text
    // keeps its screen proportions. A null source stands for the stock GUI font.
    const auto copy = [pDC](CFont* pSource, CFont& rTarget) {
        rTarget.DeleteObject();
        LOGFONTA font = {};
        CFont* pFont = pSource != nullptr ? pSource : CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
        if (::GetObjectA(pFont->GetSafeHandle(), sizeof font, &font) != 0 && rTarget.CreateFontIndirect(&font))
            return TRUE;
        return rTarget.CreatePointFont(110, "Times New Roman", pDC);
    };
    const BOOL bItem = copy(m_pItemFont, m_printItemFont);
    const BOOL bHeader = copy(m_pHeaderFont, m_printHeaderFont);
    return bItem && bHeader;
}

BOOL KRXListView::DeletePrintFonts()
{
    const BOOL bItem = m_printItemFont.DeleteObject();
    const BOOL bHeader = m_printHeaderFont.DeleteObject();
    return bItem && bHeader;
}

BOOL KRXListView::LayoutNextPage(CDC* pDC)
{
    KRXListPaintContext* pContext = NewPaintContext(pDC);
    // A row taller than the page has the page to itself, so that the pages
    // still advance past it.
    const int nLast = std::max(GetLastVisibleIndex(TRUE), m_nTopIndex);
    delete pContext;
    if (nLast >= GetItemCount() - 1)
        return FALSE;
    // If the top row is 10 and row 24 is the last that fits, the next page starts at row 25.
    m_nTopIndex = nLast + 1;
    return TRUE;
}

BOOL KRXListView::GotoPage(int nPage, CDC* pDC)
{
    // The top row already belongs to this page. The counter starts at 0, so the first request
    // always does the layout.
    if (m_nPageCounter == nPage)
        return TRUE;
    m_nTopIndex = 0;
    BOOL bResult = TRUE;
    // Pages have no stored start rows, so the walk begins again at row 0; page 3 takes two layout
    // steps. It stops early when the rows run out.
    for (int i = 1; i < nPage && bResult; ++i)
        bResult = LayoutNextPage(pDC);
    m_nPageCounter = nPage;
    return bResult;
}

void KRXListView::OnDraw(CDC* pDC)
{
    if (pDC->IsPrinting())
        Paint(pDC);
}

void KRXListView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // The base class is bypassed for the printer. CView's own version ends a job of unknown length
    // after its first page, whereas here OnPrint decides whether to go on.
    if (pDC->IsPrinting() && pInfo != nullptr) {
        PreparePrinterDC(pDC);
        return;
    }
    KRXListBaseV::OnPrepareDC(pDC, pInfo);
}

BOOL KRXListView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->m_pPD->m_pd.Flags |= PD_NOPAGENUMS | PD_NOSELECTION;
    return DoPreparePrinting(pInfo);
}

void KRXListView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // The state is saved before the fonts are made, so OnEndPrinting has valid values to restore
    // even if that fails.
    m_nSavedTopIndex = m_nTopIndex;
    m_pSavedItemFont = m_pItemFont;
    m_pSavedHeaderFont = m_pHeaderFont;
    m_nTopIndex = 0;
    m_nPageCounter = 0;
    if (!CreatePrintFonts(pDC)) {
        pInfo->m_bContinuePrinting = FALSE;
        return;
    }
    m_pPrinterDC = pDC;
    m_pItemFont = &m_printItemFont;
    m_pHeaderFont = &m_printHeaderFont;
    PreparePrinterDC(pDC);
    m_bPrinting = TRUE;
    // Row heights were measured with the screen fonts and must be taken again with the print
    // fonts.
    InvalidateItemSizes();
    if (pInfo->m_bPreview) {
        UINT nPages = 1;
        // Each successful step is one more page: 60 rows at 25 a page give two steps and a count
        // of 3. The walk moves the top row, which is why it is set back to 0 afterwards.
        while (nPages < 0xFFFF && LayoutNextPage(pDC))
            ++nPages;
        pInfo->SetMaxPage(nPages);
        m_nTopIndex = 0;
    }
}

void KRXListView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pInfo->m_bPreview) {
        GotoPage((int)pInfo->m_nCurPage, pDC);
        KRXListBaseV::OnPrint(pDC, pInfo);
        return;
    }
    KRXListBaseV::OnPrint(pDC, pInfo);
    // The top row moves on after the page is painted; doing it earlier would skip the first page.
    pInfo->m_bContinuePrinting = LayoutNextPage(pDC);
}

void KRXListView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_rcPage.SetRectEmpty();
    // The font pointers leave the print fonts before those are deleted.
    m_pItemFont = m_pSavedItemFont;
    m_pHeaderFont = m_pSavedHeaderFont;
    DeletePrintFonts();
    m_bPrinting = FALSE;
    m_pPrinterDC = nullptr;
    m_nTopIndex = m_nSavedTopIndex;
    // The layout runs after m_bPrinting is cleared, so that GetBodyClientRect gives the window's
    // size again instead of the page's.
    RecalcLayout();
    Invalidate(TRUE);
}

void KRXListView::GetBodyClientRect(RECT* pRect)
{
    if (m_bPrinting) {
        *pRect = m_rcPage;
        return;
    }
    GetClientRect(pRect);
}

CDC* KRXListView::CreateItemDC(BOOL* pDelete)
{
    // The flag tells the caller whether to delete the context; the printer's belongs to the
    // framework and must survive.
    if (m_bPrinting && m_pPrinterDC != nullptr) {
        *pDelete = FALSE;
        return m_pPrinterDC;
    }
    *pDelete = TRUE;
    return new CClientDC(this);
}

void KRXListView::OnPaint()
{
    if (m_bPrinting) {
        // Painting now would use the print layout. The window is validated so that WM_PAINT does
        // not repeat, and OnEndPrinting invalidates it again.
        ValidateRect(nullptr);
        return;
    }
    KRXListBaseV::OnPaint();
}
