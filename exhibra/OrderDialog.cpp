/*
 * Runs the order page and its one action. A button press copies the box into m_strMessage, loads
 * the mail library, passes both to OrderMailSend and reports the result once the library is freed
 * and the working folder restored.
 */
#include "OrderDialog.h"

#include "OrderMail.h"
#include "exhibra_resource.h"

namespace {

// Puts the working folder back as it was, whatever the mail system did to it.
class WorkingFolderKeeper {
public:
    WorkingFolderKeeper()
    {
        DWORD nLength = ::GetCurrentDirectoryA(MAX_PATH, m_szFolder);
        // The call returns 0 on failure and the needed size when the buffer is too small, so with
        // a MAX_PATH of 260 a path of up to 259 characters counts as saved.
        m_bSaved = nLength > 0 && nLength < MAX_PATH;
    }
    ~WorkingFolderKeeper() { Restore(); }
    WorkingFolderKeeper(const WorkingFolderKeeper&) = delete;
    WorkingFolderKeeper& operator=(const WorkingFolderKeeper&) = delete;

    void Restore()
    {
        if (m_bSaved)
            ::SetCurrentDirectoryA(m_szFolder);
    }

private:
    char m_szFolder[MAX_PATH] = {};
    BOOL m_bSaved = FALSE;
};

} // namespace

IMPLEMENT_DYNCREATE(COrderDialog, CDialog)

BEGIN_MESSAGE_MAP(COrderDialog, CDialog)
    ON_BN_CLICKED(IDC_EMAIL, &COrderDialog::OnEMail)
END_MESSAGE_MAP()

COrderDialog::COrderDialog()
    : CDialog(IDD_ORDER_PAGE), m_strMessage("Please send me more information on Quorvant Skarven Studio.")
{
}

BOOL COrderDialog::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd* pParentWnd, UINT, CCreateContext*)
{
    return CDialog::Create(IDD_ORDER_PAGE, pParentWnd);
}

void COrderDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ORDER_TEXT, m_strMessage);
    DDX_Text(pDX, IDC_ORDER_SECOND, m_strSecond);
}

void COrderDialog::OnEMail()
{
    if (!UpdateData(TRUE))
        return;
    CWaitCursor wait;
    OrderMailResult result;
    {
        // The inner block ends the keeper's life before the result is reported, and its destructor
        // also covers the early return.
        WorkingFolderKeeper folder;
        HMODULE hMapi = ::LoadLibraryA("MAPI32.DLL");
        if (hMapi == nullptr) {
            AfxMessageBox("MAPI Load failed", MB_OK);
            return;
        }
        result = OrderMailSend(hMapi, AfxGetMainWnd(), m_strMessage, wait);
        ::FreeLibrary(hMapi);
    }
    OrderMailReport(result);
}

void COrderDialog::OnOK() {}

void COrderDialog::OnCancel() {}

void COrderDialog::PostNcDestroy()
{
    // The page must be created on the heap, and nothing may touch it after this.
    delete this;
}
