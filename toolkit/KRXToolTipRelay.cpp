/*
 * Keeps at most one tool registered with a system tip window and swaps it when the tool under the
 * mouse changes, then passes the mouse message on.
 */
#include "KRXToolTipRelay.h"

#include <cstdlib>

KRXToolTipRelay::KRXToolTipRelay() : m_hWnd(nullptr), m_hOwner(nullptr), m_nLastHit(-1)
{
}

KRXToolTipRelay::~KRXToolTipRelay()
{
    Destroy();
}

BOOL KRXToolTipRelay::Create(CWnd* pOwner)
{
    // A repeated call replaces the earlier tip window.
    Destroy();
    INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&classes);
    m_hOwner = pOwner->GetSafeHwnd();
    m_hWnd = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hOwner, nullptr,
                               AfxGetInstanceHandle(), nullptr);
    m_nLastHit = -1;
    return m_hWnd != nullptr;
}

void KRXToolTipRelay::Destroy()
{
    // The system destroys an owned window together with its owner, so the handle may already be
    // dead here.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    m_nLastHit = -1;
}

void KRXToolTipRelay::Relay(const MSG& msg, INT_PTR nHit, TOOLINFOA& info)
{
    // Going from tool 3 to tool 5 removes 3 and adds 5; a further message over 5 is just relayed.
    // The removal matches by window and identifier, so info must name the owner and carry nHit as
    // uId.
    if (m_hWnd != nullptr && nHit != m_nLastHit) {
        if (m_nLastHit != -1) {
            TOOLINFOA old = {};
            old.cbSize = sizeof(old);
            old.hwnd = m_hOwner;
            old.uId = (UINT_PTR)m_nLastHit;
            ::SendMessageA(m_hWnd, TTM_DELTOOLA, 0, (LPARAM)&old);
        }
        if (nHit != -1) {
            info.cbSize = sizeof(info);
            ::SendMessageA(m_hWnd, TTM_ADDTOOLA, 0, (LPARAM)&info);
        }
        m_nLastHit = nHit;
    }
    // The tip keeps a copy of the text.
    if (info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACKA)
        std::free(info.lpszText);
    // The caller is left without a pointer to freed text.
    info.lpszText = nullptr;
    if (m_hWnd == nullptr)
        return;
    // A click ends the tip on show.
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN)
        ::SendMessageA(m_hWnd, TTM_POP, 0, 0);
    ::SendMessageA(m_hWnd, TTM_RELAYEVENT, 0, (LPARAM)&msg);
}
