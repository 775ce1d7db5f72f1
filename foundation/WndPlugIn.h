#pragma once

#include <afxwin.h>

namespace skarven::foundation {

// A window object without a window of its own: plugged into a host window,
// it borrows the host's handle so that its message map handles the host's
// messages that are handed to it. It never destroys or detaches the host.
class KRXWndPlugIn : public CWnd {
    DECLARE_DYNAMIC(KRXWndPlugIn)

public:
    KRXWndPlugIn();
    ~KRXWndPlugIn() override;

    // Dispatch through this object's map, only while plugged in.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Answers the result a handler set with SetResult, else the dispatch's.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The host's default processing, only for a handler that asked for it
    // by setting m_bDefaultProcessing; otherwise 0.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Decides what OnWndMsg answers for the message being handled.
    virtual void SetResult(LRESULT result);
    // Borrows the host's current handle; FALSE for null.
    virtual BOOL PlugInTo(CWnd* host);
    virtual void UnPlug();
    virtual BOOL IsPluggedIn();

protected:
    BOOL m_bDefaultProcessing;
    BOOL m_bResultSet;
    LRESULT m_result;
    BOOL m_bPlugged;

    DECLARE_MESSAGE_MAP()
};

} // namespace skarven::foundation
