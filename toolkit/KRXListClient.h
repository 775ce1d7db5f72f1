#pragma once

#include <afxwin.h>

// What the list's tip, its label editor and derived bodies ask of the list
// body. The defaults answer 0, -1, an empty text or nothing; the body
// answers for real.
class KRXListClient {
public:
    virtual ~KRXListClient() = default;

    virtual HWND GetOwnerHwnd() { return nullptr; }
    // TRUE when labels wrap and rows have heights of their own.
    virtual BOOL LabelsWrap() { return FALSE; }
    // Closes the label editor, storing its text when commit is TRUE and the
    // parent accepts it; TRUE when an edit was closed.
    virtual BOOL EndLabelEdit(BOOL /*bCommit*/) { return FALSE; }
    virtual int GetColumnSubItem(int /*nColumn*/) { return -1; }
    virtual BOOL GetScrollOrigin(int* /*pX*/, int* /*pY*/) { return FALSE; }
    // The area of the rows, in client coordinates.
    virtual void GetViewRect(RECT* /*pRect*/) {}
    // nPart: LVIR_BOUNDS, LVIR_ICON or LVIR_LABEL.
    virtual BOOL GetSubItemRect(int /*nItem*/, int /*nColumn*/, RECT* /*pRect*/, UINT /*nPart*/) { return FALSE; }
    // The cell's text, texts the parent supplies included.
    virtual void GetItemText(CString& rText, int /*nItem*/, int /*nSubItem*/) { rText.Empty(); }
    virtual void ClientToScreen(RECT* /*pRect*/) {}
    // Captures the mouse for the list when bCapture; the previous capture.
    virtual CWnd* CaptureMouse(BOOL /*bCapture*/) { return nullptr; }
    virtual BOOL IsItemSelected(int /*nItem*/) { return FALSE; }
    virtual COLORREF GetSelTextColor() { return 0; }
    virtual COLORREF GetSelBkColor() { return 0; }
    virtual COLORREF GetTipTextColor() { return 0; }
    virtual COLORREF GetTipBkColor() { return 0; }
    virtual CFont* GetItemFont() { return nullptr; }
    // Owner-kept state bits of an item under the mask (a tree's TVIS_*).
    virtual UINT QueryItemState(int /*nItem*/, UINT /*nMask*/) { return 0; }
};
