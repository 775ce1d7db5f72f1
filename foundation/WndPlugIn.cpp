#include "WndPlugIn.h"

namespace skarven::foundation {

IMPLEMENT_DYNAMIC(KRXWndPlugIn, CWnd)

// No entries and no base map: a plug-in handles exactly the messages of its
// derived class's map, never the window defaults of CWnd's.
const AFX_MSGMAP* KRXWndPlugIn::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP* KRXWndPlugIn::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, entries};
    return &messageMap;
}

KRXWndPlugIn::KRXWndPlugIn() : m_bDefaultProcessing(FALSE), m_bResultSet(FALSE), m_result(0), m_bPlugged(FALSE) {}

KRXWndPlugIn::~KRXWndPlugIn()
{
    // The handle is the host's: the window destructor must not see it.
    m_hWnd = nullptr;
}

BOOL KRXWndPlugIn::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (!m_bPlugged)
        return FALSE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL KRXWndPlugIn::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (!m_bPlugged)
        return FALSE;
    m_bDefaultProcessing = FALSE;
    const BOOL handled = CWnd::OnWndMsg(message, wParam, lParam, pResult);
    if (m_bResultSet) {
        m_bResultSet = FALSE;
        return static_cast<BOOL>(m_result);
    }
    return handled;
}

LRESULT KRXWndPlugIn::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_bPlugged || !m_bDefaultProcessing)
        return 0;
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void KRXWndPlugIn::SetResult(LRESULT result)
{
    m_bResultSet = TRUE;
    m_result = result;
}

BOOL KRXWndPlugIn::PlugInTo(CWnd* host)
{
    if (host == nullptr)
        return FALSE;
    m_hWnd = host->m_hWnd;
    m_bPlugged = TRUE;
    return TRUE;
}

void KRXWndPlugIn::UnPlug()
{
    m_bPlugged = FALSE;
    m_hWnd = nullptr;
}

BOOL KRXWndPlugIn::IsPluggedIn()
{
    return m_bPlugged;
}

} // namespace skarven::foundation
