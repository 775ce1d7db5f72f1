// Dialog data exchange.
#include "afxwin.h"
#include "wndstate.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

// The base version exchanges nothing, so UpdateData simply succeeds for a window that does not
// override it.
void CWnd::DoDataExchange(CDataExchange*)
{
}

// TRUE copies the controls into the members, FALSE the members into the controls. FALSE is
// returned when an exception cut the exchange short; members exchanged before that point keep
// their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // Controls changed by the exchange must not run this window's handlers.
    AfxWindowThreadState& state = AfxGetWindowThreadState();
    // Puts the earlier lockout window back on every way out, exceptions included. A nested
    // UpdateData therefore restores the outer call's window instead of clearing it. The scope
    // encloses the catch blocks too, so the lockout still holds while an error is reported.
    struct LockoutScope {
        AfxWindowThreadState& state;
        HWND hOld;
        ~LockoutScope() { state.hLockoutNotifyWindow = hOld; }
    } lockout{state, state.hLockoutNotifyWindow};
    state.hLockoutNotifyWindow = m_hWnd;
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException* e) {
        // The user has been told what was wrong.
        e->Delete();
    } catch (CException* e) {
        e->ReportError(MB_ICONEXCLAMATION, AFX_IDP_INTERNAL_FAILURE);
        e->Delete();
    }
    return FALSE;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

// Every exchange routine gets its control here before touching it, which leaves a record of the
// control for Fail to return to.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == nullptr)
        AfxThrowInvalidArgException();
    m_idLastControl = (UINT)nIDC;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which resets the flag to FALSE.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Does not return: the exception unwinds to UpdateData, which reports nothing more for a
// CUserException. Callers therefore show their message first.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        HWND hWndLast = ::GetDlgItem(m_pDlgWnd->m_hWnd, (int)m_idLastControl);
        if (hWndLast != nullptr) {
            ::SetFocus(hWndLast);
            // The range 0 to -1 selects the whole text, so typing replaces the bad entry.
            if (m_bEditLastControl)
                ::SendMessageA(hWndLast, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

namespace {

CString WindowText(HWND hWnd)
{
    // The object only borrows the handle. It is cleared again before the destructor runs, so the
    // control is not treated as belonging to this temporary.
    CWnd wnd;
    wnd.m_hWnd = hWnd;
    CString text;
    wnd.GetWindowText(text);
    wnd.m_hWnd = nullptr;
    return text;
}

// Sets the text only when it differs, so the control does not flicker or
// send change notifications for nothing.
void SetWindowTextIfChanged(HWND hWnd, LPCTSTR lpszText)
{
    if (WindowText(hWnd) != lpszText)
        ::SetWindowTextA(hWnd, lpszText);
}

// A whole decimal number with optional blanks around it.
bool ParseLong(const CString& text, long long& value)
{
    const char* begin = text;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a stale ERANGE would reject a good
    // number.
    errno = 0;
    value = std::strtoll(begin, &end, 10);
    // No digits were consumed, as with empty or blank text.
    if (end == begin || errno == ERANGE)
        return false;
    // strtoll skips leading blanks itself; trailing ones are skipped here. " 12 " passes, while
    // "12x" and "1 2" stop before the end and fail.
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        SetWindowTextIfChanged(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        // Parsing into the wider type lets 3000000000 be seen as out of range instead of wrapping
        // into an int.
        if (!ParseLong(WindowText(hWndCtrl), parsed) || parsed < INT_MIN || parsed > INT_MAX) {
            AfxMessageBox(AFX_IDP_PARSE_INT);
            // Fail throws, so the assignment below is not reached and value keeps its old content.
            pDX->Fail();
        }
        value = (int)parsed;
    } else {
        CString text;
        text.Format("%d", value);
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        // Parsing as signed keeps "-1" negative, so it is refused here. 4294967295 is accepted and
        // 4294967296 is not.
        if (!ParseLong(WindowText(hWndCtrl), parsed) || parsed < 0 || parsed > UINT_MAX) {
            AfxMessageBox(AFX_IDP_PARSE_UINT);
            pDX->Fail();
        }
        value = (UINT)parsed;
    } else {
        CString text;
        text.Format("%u", value);
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

// The value is the button state itself, so a three-state box can also give or take
// BST_INDETERMINATE.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0);
    else
        ::SendMessageA(hWndCtrl, BM_SETCHECK, (WPARAM)value, 0);
}

// The value is the zero-based position among the group's radio buttons, or -1 for none. Loading -1
// matches no position and clears them all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control with WS_GROUP.
    int iButton = 0;
    // The first control usually carries WS_GROUP itself, so the style is tested only after
    // stepping to the next one.
    do {
        if (::SendMessageA(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
                    value = iButton;
            } else {
                ::SendMessageA(hWndCtrl, BM_SETCHECK, iButton == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            // Only radio buttons are counted: in a group of radio, label, radio, the second radio
            // has index 1.
            ++iButton;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongPtrA(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // The low two bits hold the combo box type as a number, not as separate flags, so they are
    // masked and compared whole.
    bool bDropList = (::GetWindowLongPtrA(hWndCtrl, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        // A drop-down list has no edit field, so its value is read from the selected item instead.
        if (!bDropList) {
            value = WindowText(hWndCtrl);
            return;
        }
        int nSel = (int)::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0);
        CComboBox combo;
        combo.m_hWnd = hWndCtrl;
        combo.GetLBText(nSel, value);
        combo.m_hWnd = nullptr;
        return;
    }
    ::SendMessageA(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
    // Selecting matched a prefix; the edit field keeps the value itself.
    if (!bDropList)
        SetWindowTextIfChanged(hWndCtrl, value);
}

// Loading selects the first item that begins with the value, ignoring case; saving returns the
// full text of the selected item.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int nSel = (int)::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0);
        CListBox list;
        list.m_hWnd = hWndCtrl;
        list.GetText(nSel, value);
        list.m_hWnd = nullptr;
        return;
    }
    ::SendMessageA(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The exchange runs on every UpdateData, but a control is subclassed only once; later passes
    // leave the attached object alone.
    if (rControl.m_hWnd != nullptr)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowInvalidArgException();
}
