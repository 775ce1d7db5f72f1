#pragma once

#include <afxwin.h>
#include <commctrl.h>

// The system's tool-tip control for the tools of one window, fed as the
// window's mouse handlers see each message: the window names the tool under
// the mouse, and the tip follows when that tool changes.
class KRXToolTipRelay {
public:
    KRXToolTipRelay();
    ~KRXToolTipRelay();
    KRXToolTipRelay(const KRXToolTipRelay&) = delete;
    KRXToolTipRelay& operator=(const KRXToolTipRelay&) = delete;

    // Makes the tip window for the owner's tools; TRUE when it exists.
    BOOL Create(CWnd* pOwner);
    void Destroy();
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Makes nHit (-1: none) the current tool, described by info, and hands
    // the mouse message to the tip window. The text of info was allocated
    // with malloc; the relay frees it.
    void Relay(const MSG& msg, INT_PTR nHit, TOOLINFOA& info);

private:
    HWND m_hWnd;
    HWND m_hOwner;
    INT_PTR m_nLastHit;
};
