/*
 * Filters what a controller receives from its host window and tracks which controller holds the
 * mouse capture. AttachTo stores the host and visual before plugging in; from then on listed
 * messages go to the plug-in base, while others return FALSE as unhandled. The capture holder is
 * one static pointer shared by all controllers.
 */
#include "MvcController.h"

#include "MessageTests.h"

namespace skarven::foundation {

namespace {

MvcController* g_captureController = nullptr;

// The 16-bit colour query that control colour messages replaced; still passed on.
constexpr UINT kWmCtlColor = 0x0019;

bool IsControllerMessage(UINT message)
{
    switch (message) {
    case kWmCtlColor:
    case WM_SETCURSOR:
    case WM_CONTEXTMENU:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_COMMAND:
    case WM_TIMER:
        return true;
    default:
        return IsMouseMessage(message) != FALSE;
    }
}

} // namespace

MvcController::MvcController() : m_pHostWnd(nullptr) {}

MvcController::~MvcController()
{
    // Keeps the shared pointer from outliving the controller it names.
    if (g_captureController == this)
        g_captureController = nullptr;
}

BOOL MvcController::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (!IsControllerMessage(message))
        return FALSE;
    return KRXWndPlugIn::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL MvcController::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Commands are refused until the controller is plugged in, even if it has a handler for them.
    if (!m_bPlugged)
        return FALSE;
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL MvcController::Initialize(CWnd* host, CMvcVisualComponent* visual)
{
    return AttachTo(host, visual);
}

BOOL MvcController::AttachTo(CWnd* host, CMvcVisualComponent* visual)
{
    m_pHostWnd = host;
    SetVisual(visual);
    m_hWnd = nullptr;
    return PlugInTo(host);
}

void MvcController::SetVisual(CMvcVisualComponent* visual)
{
    CMvcController::SetVisual(visual);
}

MvcController* MvcController::GetCaptureController()
{
    return g_captureController;
}

void MvcController::SetCaptureController(MvcController* controller)
{
    // Setting the current holder again neither releases nor retakes the capture.
    if (controller == g_captureController)
        return;
    if (g_captureController != nullptr)
        ReleaseCapture();
    // A null controller only ends the capture; one without a host is recorded, but no window
    // captures the mouse.
    if (controller != nullptr && controller->m_pHostWnd != nullptr)
        ::SetCapture(controller->m_pHostWnd->m_hWnd);
    g_captureController = controller;
}

} // namespace skarven::foundation
