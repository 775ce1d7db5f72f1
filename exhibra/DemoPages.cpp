/*
 * Builds the pages of the tab window on one base dialog, which loads the picture, paints the
 * background white and deletes the object after its window. The two families differ in layout: one
 * centres the picture, the other puts a button above it. Each OnSize measures a control with
 * ControlSize, picks coordinates with PlaceAlong and moves it with MoveControl. The concrete
 * classes at the end merely supply the picture and the program or address, and clicks go on to the
 * shell functions.
 */
#include "DemoPages.h"

#include "ExhibraSettings.h"
#include "ExhibraShell.h"
#include "exhibra_resource.h"

#include <afx_filefind.h>

#include <algorithm>

namespace {

constexpr int kMargin = 20;
constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

// CDemoPage

IMPLEMENT_DYNAMIC(CDemoPage, CDialog)

BEGIN_MESSAGE_MAP(CDemoPage, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDemoPage::CDemoPage(UINT nIDTemplate, UINT nBitmapID, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nBitmapID(nBitmapID), m_nIDTemplate(nIDTemplate)
{
}

BOOL CDemoPage::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd* pParentWnd, UINT, CCreateContext*)
{
    // Goes by the stored template, so a page class needs no window class name or style from its
    // caller.
    return CDialog::Create(m_nIDTemplate, pParentWnd);
}

BOOL CDemoPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A picture that cannot be loaded leaves the control empty.
    if (m_bitmap.GetSafeHandle() == nullptr)
        m_bitmap.LoadBitmap(m_nBitmapID);
    // The control displays the bitmap without owning it, so m_bitmap has to stay alive as long as
    // the control.
    if (CWnd* pPicture = GetDlgItem(IDC_PICTURE))
        pPicture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)(HBITMAP)m_bitmap);
    return TRUE;
}

HBRUSH CDemoPage::OnCtlColor(CDC*, CWnd*, UINT)
{
    // Made at the first request and then kept, because Windows does not delete a brush returned
    // from this message; a new one each time would leak.
    if (m_whiteBrush.GetSafeHandle() == nullptr)
        m_whiteBrush.CreateSolidBrush(kWhite);
    return (HBRUSH)m_whiteBrush.GetSafeHandle();
}

// The base version would call EndDialog, which merely hides a modeless dialog and would leave an
// empty tab.
void CDemoPage::OnOK() {}

void CDemoPage::OnCancel() {}

void CDemoPage::PostNcDestroy()
{
    // Nobody else keeps the pages the tab window made from their classes.
    delete this;
}

void CDemoPage::MoveControl(CWnd* pControl, int x, int y)
{
    // SWP_NOSIZE makes the two zeros for width and height ignored.
    if (pControl != nullptr)
        pControl->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

int CDemoPage::PlaceAlong(int nPage, int nControl)
{
    // A control of 300 on a page of 400 needs 340 and is centred at 50; on a page of 320 it starts
    // at 20 and may run past the far edge.
    return nControl + 2 * kMargin < nPage ? (nPage - nControl) / 2 : kMargin;
}

CSize CDemoPage::ControlSize(CWnd* pControl)
{
    if (pControl == nullptr)
        return CSize(0, 0);
    CRect client;
    pControl->GetClientRect(&client);
    return client.Size();
}

// CDwizDlg

IMPLEMENT_DYNAMIC(CDwizDlg, CDemoPage)

BEGIN_MESSAGE_MAP(CDwizDlg, CDemoPage)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDwizDlg::CDwizDlg(UINT nBitmapID, CWnd* pParentWnd) : CDemoPage(IDD_PICTURE_PAGE, nBitmapID, pParentWnd) {}

void CDwizDlg::OnSize(UINT nType, int cx, int cy)
{
    CDemoPage::OnSize(nType, cx, cy);
    CWnd* pPicture = GetDlgItem(IDC_PICTURE);
    // WM_SIZE can come before the controls exist; the size is then (0, 0) and the move is skipped.
    CSize size = ControlSize(pPicture);
    MoveControl(pPicture, PlaceAlong(cx, size.cx), PlaceAlong(cy, size.cy));
}

// CEwizDlg

IMPLEMENT_DYNAMIC(CEwizDlg, CDemoPage)

BEGIN_MESSAGE_MAP(CEwizDlg, CDemoPage)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_RUN_DEMO, &CEwizDlg::OnRunDemo)
END_MESSAGE_MAP()

CEwizDlg::CEwizDlg(UINT nBitmapID, LPCTSTR lpszExecutable, CWnd* pParentWnd)
    : CDemoPage(IDD_SAMPLE_PAGE, nBitmapID, pParentWnd), m_strExecutable(lpszExecutable)
{
}

void CEwizDlg::OnRunDemo()
{
    CFileFind finder;
    // Checked before the shell is asked, so that a missing sample gets its own message; the path
    // is relative to the working folder.
    if (!finder.FindFile(m_strExecutable)) {
        AfxMessageBox("Couldn't find the executable program\n" + m_strExecutable, MB_OK);
        return;
    }
    // The sample inherits the working folder and so reads the same
    // language configuration as the demo browser.
    ExhibraShellOpen("open", m_strExecutable, SW_SHOWNORMAL, "Couldn't start the program\n");
}

void CEwizDlg::OnSize(UINT nType, int cx, int cy)
{
    CDemoPage::OnSize(nType, cx, cy);
    CWnd* pButton = GetDlgItem(IDC_RUN_DEMO);
    CSize button = ControlSize(pButton);
    MoveControl(pButton, PlaceAlong(cx, button.cx), kMargin);
    CWnd* pPicture = GetDlgItem(IDC_PICTURE);
    const CSize picture = ControlSize(pPicture);
    // On a page too short for the picture below the button, the picture
    // moves up, at most to the button's lower edge, so that its caption
    // line at the bottom stays above the tab strip.
    int y = button.cy + 2 * kMargin;
    // With a button 30 high and a picture 300 high, y starts at 70. A page of 360 is too short for
    // 370, so y becomes 60; on a page of 320 it stops at 50, the button's lower edge.
    if (y + picture.cy > cy)
        y = std::max<int>(cy - picture.cy, kMargin + button.cy);
    MoveControl(pPicture, PlaceAlong(cx, picture.cx), y);
}

// CDocumentationDlg

IMPLEMENT_DYNAMIC(CDocumentationDlg, CDwizDlg)

BEGIN_MESSAGE_MAP(CDocumentationDlg, CDwizDlg)
    ON_STN_CLICKED(IDC_PICTURE, &CDocumentationDlg::OnPictureClicked)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CDocumentationDlg::CDocumentationDlg(UINT nBitmapID, LPCTSTR lpszAddress)
    : CDwizDlg(nBitmapID, nullptr), m_lpszAddress(lpszAddress)
{
}

void CDocumentationDlg::OnPictureClicked()
{
    // The page holds a bare pointer to the address, so the text must outlive it, as the string
    // literals passed below do. The null verb asks for the shell's default action.
    ExhibraOpenAddress(nullptr, m_lpszAddress, SW_SHOW);
}

BOOL CDocumentationDlg::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    // TRUE ends the handling here; otherwise the default processing could replace the hand with
    // another cursor.
    return TRUE;
}

// The pages of the tree's demos.

IMPLEMENT_DYNCREATE(CLaunchDlg, CDwizDlg)
CLaunchDlg::CLaunchDlg() : CDwizDlg(IDB_LAUNCH, nullptr) {}

IMPLEMENT_DYNCREATE(CUgudDlg, CDocumentationDlg)
CUgudDlg::CUgudDlg() : CDocumentationDlg(IDB_USERS_GUIDE, EXHIBRA_USERS_GUIDE_PAGE) {}

IMPLEMENT_DYNCREATE(CCrefDlg, CDocumentationDlg)
CCrefDlg::CCrefDlg() : CDocumentationDlg(IDB_CLASS_REFERENCE, EXHIBRA_CLASS_REFERENCE_PAGE) {}

// The tab window creates pages from the class record, which needs a constructor without arguments,
// so picture and program path are fixed here.
IMPLEMENT_DYNCREATE(CSampleDLGDlg, CEwizDlg)
CSampleDLGDlg::CSampleDLGDlg() : CEwizDlg(IDB_SAMPLE_DIALOG, ".\\Samples\\Penbox.exe", nullptr) {}

IMPLEMENT_DYNCREATE(CSampleSDIDlg, CEwizDlg)
CSampleSDIDlg::CSampleSDIDlg() : CEwizDlg(IDB_SAMPLE_SDI, ".\\Samples\\Horvane.exe", nullptr) {}

IMPLEMENT_DYNCREATE(CSampleMDIDlg, CEwizDlg)
CSampleMDIDlg::CSampleMDIDlg() : CEwizDlg(IDB_SAMPLE_MDI, ".\\Samples\\Frandel.exe", nullptr) {}

IMPLEMENT_DYNCREATE(CGutterDlg, CEwizDlg)
CGutterDlg::CGutterDlg() : CEwizDlg(IDB_SAMPLE_GUTTER, ".\\Samples\\Quaspel.exe", nullptr) {}

IMPLEMENT_DYNCREATE(CSampleClysDlg, CEwizDlg)
CSampleClysDlg::CSampleClysDlg() : CEwizDlg(IDB_SAMPLE_CLYSTER, ".\\Samples\\Clyster.exe", nullptr) {}
