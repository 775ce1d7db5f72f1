// Printing of views: the print information, the preparation through the
// print dialog or the default printer, and the print loop with its
// "Printing" dialog, whose Cancel stops the job after the current page.
#include "afxwin.h"

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_HIDEPRINTTOFILE))
{
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
    m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
}

CPrintInfo::~CPrintInfo()
{
    if (m_pPD->m_pd.hDC != nullptr)
        ::DeleteDC(m_pPD->m_pd.hDC);
    delete m_pPD;
}

namespace {

// The dialog shown while a job prints; Cancel asks the loop to stop.
class CPrintingDialog : public CDialog {
public:
    explicit CPrintingDialog(CWnd* pParent) { Create(AFX_IDD_PRINTDLG, pParent); }
    BOOL m_bUserAbort = FALSE;

protected:
    void OnCancel() override
    {
        m_bUserAbort = TRUE;
        if (CWnd* pButton = GetDlgItem(IDCANCEL))
            pButton->EnableWindow(FALSE);
    }
};

CPrintingDialog* g_pPrintingDialog = nullptr;

// Lets the user reach the Cancel button between the bands of a page; FALSE
// once the user asked to stop.
BOOL CALLBACK PrintingAbortProc(HDC, int)
{
    MSG msg;
    while (g_pPrintingDialog != nullptr && !g_pPrintingDialog->m_bUserAbort &&
           ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!AfxPumpMessage())
            return FALSE;
    }
    return g_pPrintingDialog == nullptr || !g_pPrintingDialog->m_bUserAbort;
}

CString DevNamesField(HGLOBAL hDevNames, WORD DEVNAMES::*offset)
{
    CString field;
    if (hDevNames == nullptr)
        return field;
    if (auto* lpDevNames = (LPDEVNAMES)::GlobalLock(hDevNames)) {
        field = (LPCSTR)lpDevNames + lpDevNames->*offset;
        ::GlobalUnlock(hDevNames);
    }
    return field;
}

} // namespace

BOOL CView::OnPreparePrinting(CPrintInfo*)
{
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*)
{
}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*)
{
}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // A document that does not know its length prints one page.
    if (pInfo != nullptr && pInfo->GetMaxPage() == 0xFFFF)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    CPrintDialog* pPD = pInfo->m_pPD;
    PRINTDLGA& pd = pPD->m_pd;
    // The command line may have named the printer already.
    if (pd.hDC == nullptr) {
        BOOL bDefaults = FALSE;
        if (pInfo->m_bPreview || pInfo->m_bDirect)
            bDefaults = pApp != nullptr ? pApp->GetPrinterDeviceDefaults(&pd) : pPD->GetDefaults();
        if (!bDefaults) {
            // The dialog: asked for, or there is no default printer.
            pd.nFromPage = (WORD)pInfo->GetMinPage();
            pd.nToPage = (WORD)pInfo->GetMaxPage();
            INT_PTR nResult = pApp != nullptr ? pApp->DoPrintDialog(pPD) : pPD->DoModal();
            if (nResult != IDOK)
                return FALSE;
        }
        if (pd.hDC == nullptr)
            pPD->CreatePrinterDC();
    }
    if (pd.hDC == nullptr)
        return FALSE;
    // Everything unless the user chose a range.
    if (!(pd.Flags & PD_PAGENUMS)) {
        pd.nFromPage = (WORD)pInfo->GetMinPage();
        pd.nToPage = (WORD)pInfo->GetMaxPage();
    }
    if (pInfo->m_nNumPreviewPages == 0 && pApp != nullptr)
        pInfo->m_nNumPreviewPages = pApp->m_nNumPreviewPages;
    return TRUE;
}

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;

    // Printing to a printer named on the command line (/pt).
    CWinApp* pApp = AfxGetApp();
    CCommandLineInfo* pCmdInfo = pApp != nullptr ? pApp->m_pCmdInfo : nullptr;
    if (pCmdInfo != nullptr && pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo) {
        printInfo.m_pPD->m_pd.hDC =
            ::CreateDCA(pCmdInfo->m_strDriverName.IsEmpty() ? nullptr : (LPCSTR)pCmdInfo->m_strDriverName,
                        pCmdInfo->m_strPrinterName,
                        pCmdInfo->m_strPortName.IsEmpty() ? nullptr : (LPCSTR)pCmdInfo->m_strPortName, nullptr);
        if (printInfo.m_pPD->m_pd.hDC == nullptr) {
            AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
            return;
        }
        printInfo.m_bDirect = TRUE;
    }

    if (!OnPreparePrinting(&printInfo) || printInfo.m_pPD->m_pd.hDC == nullptr)
        return;

    CDC dcPrint;
    dcPrint.m_hDC = dcPrint.m_hAttribDC = printInfo.m_pPD->m_pd.hDC; // printInfo deletes it
    dcPrint.m_bPrinting = TRUE;

    OnBeginPrinting(&dcPrint, &printInfo);
    if (!printInfo.m_bContinuePrinting) {
        OnEndPrinting(&dcPrint, &printInfo);
        dcPrint.m_hDC = dcPrint.m_hAttribDC = nullptr;
        return;
    }

    CString strTitle;
    if (CDocument* pDoc = GetDocument())
        strTitle = pDoc->GetTitle();
    if (strTitle.GetLength() > 31)
        strTitle = strTitle.Left(31);
    DOCINFOA docInfo = {};
    docInfo.cbSize = sizeof docInfo;
    docInfo.lpszDocName = strTitle;

    // The main window waits while the job runs; the dialog lets the user stop it.
    CWnd* pMainWnd = AfxGetMainWnd();
    CPrintingDialog dlgPrinting(pMainWnd != nullptr ? pMainWnd : this);
    dlgPrinting.SetDlgItemText(AFX_IDC_PRINT_DOCNAME, strTitle);
    dlgPrinting.SetDlgItemText(AFX_IDC_PRINT_PRINTERNAME, printInfo.m_pPD->GetDeviceName());
    dlgPrinting.SetDlgItemText(AFX_IDC_PRINT_PORTNAME,
                               DevNamesField(printInfo.m_pPD->m_pd.hDevNames, &DEVNAMES::wOutputOffset));
    dlgPrinting.ShowWindow(SW_SHOW);
    dlgPrinting.UpdateWindow();
    CPrintingDialog* pPreviousDialog = g_pPrintingDialog;
    g_pPrintingDialog = &dlgPrinting;
    BOOL bMainWasEnabled = pMainWnd != nullptr && pMainWnd->IsWindowEnabled();
    if (bMainWasEnabled)
        pMainWnd->EnableWindow(FALSE);

    // Whatever happens to the job, the main window, the dialog and the view
    // end up as before it.
    auto finish = [&]() {
        if (bMainWasEnabled)
            pMainWnd->EnableWindow(TRUE);
        g_pPrintingDialog = pPreviousDialog;
        dlgPrinting.DestroyWindow();
    };
    dcPrint.SetAbortProc(PrintingAbortProc);
    bool bStarted = false;
    try {
        bStarted = dcPrint.StartDoc(&docInfo) > 0;
        if (!bStarted) {
            finish();
            bMainWasEnabled = FALSE;
            AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        } else {
            PrintPages(&dcPrint, &printInfo, &dlgPrinting);
        }
    } catch (CException*) {
        if (bStarted)
            dcPrint.AbortDoc();
        finish();
        OnEndPrinting(&dcPrint, &printInfo);
        dcPrint.m_hDC = dcPrint.m_hAttribDC = nullptr;
        throw;
    }
    finish();
    OnEndPrinting(&dcPrint, &printInfo);
    dcPrint.m_hDC = dcPrint.m_hAttribDC = nullptr;
}

void CView::PrintPages(CDC* pDC, CPrintInfo* pInfo, CDialog* pPrintingDialog)
{
    BOOL bError = FALSE;
    UINT nStart = std::max(pInfo->GetFromPage(), pInfo->GetMinPage());
    UINT nEnd = std::min(pInfo->GetToPage(), pInfo->GetMaxPage());
    for (pInfo->m_nCurPage = nStart; pInfo->m_nCurPage <= nEnd && !bError; ++pInfo->m_nCurPage) {
        OnPrepareDC(pDC, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        CString strPage;
        if (strPage.LoadString(AFX_IDS_PRINTPAGENUM))
            strPage.Format(CString(strPage), pInfo->m_nCurPage);
        pPrintingDialog->SetDlgItemText(AFX_IDC_PRINT_PAGENUM, strPage);

        pInfo->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        pDC->DPtoLP(&pInfo->m_rectDraw);
        if (pDC->StartPage() <= 0) {
            bError = TRUE;
            break;
        }
        OnPrint(pDC, pInfo);
        if (pDC->EndPage() <= 0 || !PrintingAbortProc(pDC->m_hDC, 0))
            bError = TRUE;
    }
    if (bError)
        pDC->AbortDoc();
    else
        pDC->EndDoc();
}
