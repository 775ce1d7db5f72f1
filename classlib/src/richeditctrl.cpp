// The Rich Edit 2.0 control.
#include "afxwin.h"
#include "afx_cmnctrls.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL AfxInitRichEdit2()
{
    // The static loads the library once, on the first call, and keeps the handle; later calls only
    // test it. The library registers the window class and so must stay loaded while controls
    // exist.
    static const HMODULE s_hRichEdit = ::LoadLibraryA("RICHED20.DLL");
    return s_hRichEdit != nullptr;
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class is registered by the loaded library, so creating the window first would
    // fail.
    if (!AfxInitRichEdit2())
        return FALSE;
    return CWnd::Create(RICHEDIT_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The control calls the callback in es repeatedly while this message is being handled, so es and
// what its cookie refers to must live until the call returns. The result is the number of
// characters read, and es.dwError tells of a failure.
long CRichEditCtrl::StreamIn(int nFormat, EDITSTREAM& es)
{
    return (long)::SendMessageA(m_hWnd, EM_STREAMIN, (WPARAM)nFormat, (LPARAM)&es);
}

// Works like StreamIn with the callback receiving the data; the result is the number of characters
// written.
long CRichEditCtrl::StreamOut(int nFormat, EDITSTREAM& es)
{
    return (long)::SendMessageA(m_hWnd, EM_STREAMOUT, (WPARAM)nFormat, (LPARAM)&es);
}

long CRichEditCtrl::GetTextLength() const
{
    return (long)::SendMessageA(m_hWnd, WM_GETTEXTLENGTH, 0, 0);
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    // The EX message fills a CHARRANGE with full 32-bit positions, whereas the result of EM_GETSEL
    // packs both into 16 bits each.
    CHARRANGE range = {0, 0};
    ::SendMessageA(m_hWnd, EM_EXGETSEL, 0, (LPARAM)&range);
    nStartChar = range.cpMin;
    nEndChar = range.cpMax;
}

// The range 0 to -1 selects the whole text.
void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    CHARRANGE range = {nStartChar, nEndChar};
    ::SendMessageA(m_hWnd, EM_EXSETSEL, 0, (LPARAM)&range);
}

CString CRichEditCtrl::GetSelText() const
{
    long nStart = 0;
    long nEnd = 0;
    GetSel(nStart, nEnd);
    CString text;
    // Double-byte characters may take two bytes each.
    LPSTR lpsz = text.GetBuffer((int)(nEnd - nStart) * 2 + 1);
    // The control writes the text with a terminator and returns the length without it. A selection
    // from 3 to 8 has a buffer of 5 * 2 + 1 = 11 bytes, and ReleaseBuffer cuts the string to the n
    // bytes really written.
    LRESULT n = ::SendMessageA(m_hWnd, EM_GETSELTEXT, 0, (LPARAM)lpsz);
    text.ReleaseBuffer((int)n);
    return text;
}

// With an empty selection the text is inserted at the caret. bCanUndo decides whether the user can
// undo the change.
void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    ::SendMessageA(m_hWnd, EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText);
}

// Passing 0 sets the control's default limit of 64K characters, not an unlimited length.
void CRichEditCtrl::LimitText(long nChars)
{
    ::SendMessageA(m_hWnd, EM_EXLIMITTEXT, 0, nChars);
}

long CRichEditCtrl::GetLimitText() const
{
    return (long)::SendMessageA(m_hWnd, EM_GETLIMITTEXT, 0, 0);
}

BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly)
{
    return (BOOL)::SendMessageA(m_hWnd, EM_SETREADONLY, bReadOnly, 0);
}

DWORD CRichEditCtrl::GetEventMask() const
{
    return (DWORD)::SendMessageA(m_hWnd, EM_GETEVENTMASK, 0, 0);
}

// The new mask replaces the old one completely. To add a notification, combine its flag with
// GetEventMask; the returned previous mask can be used to restore the state.
DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask)
{
    return (DWORD)::SendMessageA(m_hWnd, EM_SETEVENTMASK, 0, dwEventMask);
}

// When bSysColor is nonzero the control uses the system window colour and ignores cr. The previous
// colour is returned.
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr)
{
    return (COLORREF)::SendMessageA(m_hWnd, EM_SETBKGNDCOLOR, bSysColor, cr);
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMATA& cf) const
{
    // The control tells the versions of the structure apart by its size, so this must be set
    // before the message is sent.
    cf.cbSize = sizeof cf;
    // The returned mask shows which attributes are the same throughout the selection; the others
    // have no single value.
    return (DWORD)::SendMessageA(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}

// Only attributes whose bits are set in cf.dwMask are applied, so the caller must fill the mask as
// well as the values.
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMATA& cf)
{
    cf.cbSize = sizeof cf;
    return (BOOL)::SendMessageA(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}

int CRichEditCtrl::GetLineCount() const
{
    return (int)::SendMessageA(m_hWnd, EM_GETLINECOUNT, 0, 0);
}

// An index of -1 asks for the line where the selection starts.
int CRichEditCtrl::LineFromChar(long nIndex) const
{
    return (int)::SendMessageA(m_hWnd, EM_EXLINEFROMCHAR, 0, nIndex);
}

// Line -1 means the line with the caret. A line past the end gives -1.
int CRichEditCtrl::LineIndex(int nLine) const
{
    return (int)::SendMessageA(m_hWnd, EM_LINEINDEX, (WPARAM)nLine, 0);
}

int CRichEditCtrl::GetFirstVisibleLine() const
{
    return (int)::SendMessageA(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0);
}

// The message takes the characters in the first parameter and the lines in the second, the reverse
// of this method's order.
void CRichEditCtrl::LineScroll(int nLines, int nChars)
{
    ::SendMessageA(m_hWnd, EM_LINESCROLL, (WPARAM)nChars, nLines);
}

BOOL CRichEditCtrl::GetModify() const
{
    return (BOOL)::SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0);
}

void CRichEditCtrl::SetModify(BOOL bModified)
{
    ::SendMessageA(m_hWnd, EM_SETMODIFY, bModified, 0);
}

void CRichEditCtrl::EmptyUndoBuffer()
{
    ::SendMessageA(m_hWnd, EM_EMPTYUNDOBUFFER, 0, 0);
}

void CRichEditCtrl::Cut()
{
    ::SendMessageA(m_hWnd, WM_CUT, 0, 0);
}

void CRichEditCtrl::Copy()
{
    ::SendMessageA(m_hWnd, WM_COPY, 0, 0);
}

void CRichEditCtrl::Paste()
{
    ::SendMessageA(m_hWnd, WM_PASTE, 0, 0);
}

void CRichEditCtrl::Clear()
{
    ::SendMessageA(m_hWnd, WM_CLEAR, 0, 0);
}

BOOL CRichEditCtrl::Undo()
{
    return (BOOL)::SendMessageA(m_hWnd, EM_UNDO, 0, 0);
}

BOOL CRichEditCtrl::CanUndo() const
{
    return (BOOL)::SendMessageA(m_hWnd, EM_CANUNDO, 0, 0);
}

// Format 0 asks whether any format now on the clipboard can be pasted.
BOOL CRichEditCtrl::CanPaste(UINT nFormat) const
{
    return (BOOL)::SendMessageA(m_hWnd, EM_CANPASTE, nFormat, 0);
}

// With a null hDC, a width of 0 wraps lines at the window's edge and a width of 1 turns wrapping
// off. CRichEditView::WrapChanged relies on this.
BOOL CRichEditCtrl::SetTargetDevice(HDC hDC, long nLineWidth)
{
    return (BOOL)::SendMessageA(m_hWnd, EM_SETTARGETDEVICE, (WPARAM)hDC, nLineWidth);
}
