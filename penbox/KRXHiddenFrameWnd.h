// The invisible frame of one print job of an edit control: it holds the
// control's text model for the view it creates from its creation context.
#pragma once

#include <afxwin.h>

class KRXEdit;

class KRXHiddenFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(KRXHiddenFrameWnd)

public:
    KRXHiddenFrameWnd();

    // The model to print, set before the window is created; not owned.
    KRXEdit* m_pEdit;

protected:
    // The context's view as the first pane, and the active view; FALSE
    // when the view cannot be created.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
};
