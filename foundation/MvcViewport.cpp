/*
 * Ties a viewport to an MFC window. Create stores the window before OnCreate makes and initializes
 * the controller. Input then enters through OnWndMsg and OnCmdMsg, which offer it to the event
 * listeners if there is a factory, then to the controller. Coordinates are converted by borrowing
 * a device context of the window for one call, with origin and mapping set by OnPrepareDC.
 */
#include "MvcViewport.h"

#include "MessageTests.h"

namespace skarven::foundation {

template class CMvcViewport<CMvcLogicalPart<MvcVisualPart>, CMvcModel, MvcController>;

MvcViewport::DC::DC(MvcViewport* viewport, BOOL prepare)
{
    CWnd* window = viewport->GetWnd();
    m_hWndOwner = window != nullptr ? window->m_hWnd : nullptr;
    // Attach refuses a null handle, so a failed GetDC ends in an exception; the destructor does
    // not run for the half-built object.
    if (!Attach(::GetDC(m_hWndOwner)))
        AfxThrowResourceException();
    if (prepare)
        viewport->OnPrepareDC(this);
}

// Detach comes first because CDC's own destructor would delete a handle still attached, while one
// from GetDC must go back through ReleaseDC.
MvcViewport::DC::~DC()
{
    ::ReleaseDC(m_hWndOwner, Detach());
}

MvcViewport::MvcViewport(IVisual* parent) : CMvcViewport(parent), m_pWnd(nullptr) {}

MvcViewport::~MvcViewport() = default;

void MvcViewport::Draw(CDC*) {}

BOOL MvcViewport::Create(CWnd* window, IVisual* parent)
{
    m_pWnd = window;
    SetParent(parent);
    return OnCreate();
}

BOOL MvcViewport::OnCreate()
{
    BOOL result = CreateController();
    // Having no controller is no failure if CreateController returned TRUE; after a failure the &&
    // skips Initialize.
    if (m_pController != nullptr)
        result = result && m_pController->Initialize(m_pWnd, this);
    return result;
}

CWnd* MvcViewport::GetWnd()
{
    return m_pWnd;
}

BOOL MvcViewport::HitTest(POINT device)
{
    RECT visible = GetLogRect();
    LPtoDPRect(&visible);
    return PtInRect(&visible, device);
}

void MvcViewport::InvalidateRect(const RECT* logical, BOOL erase, BOOL update)
{
    if (m_pWnd == nullptr || m_pWnd->m_hWnd == nullptr)
        return;
    // Windows leaves out the right and bottom edges, so both grow by one logical unit before
    // conversion: at one pixel per unit, 0..10 becomes 0..11 and column 10 is repainted.
    RECT r = *logical;
    ++r.right;
    ++r.bottom;
    LPtoDPRect(&r);
    ::InvalidateRect(m_pWnd->m_hWnd, &r, erase);
    if (update)
        ::UpdateWindow(m_pWnd->m_hWnd);
}

BOOL MvcViewport::GetUpdateRect(RECT* rect, BOOL erase)
{
    if (m_pWnd == nullptr)
        return FALSE;
    return ::GetUpdateRect(m_pWnd->m_hWnd, rect, erase);
}

SIZE MvcViewport::GetLogSize()
{
    SIZE size = GetSize();
    DPtoLPSize(&size);
    size.cy *= GetYDirection();
    return size;
}

void MvcViewport::LPtoDPSize(SIZE* size)
{
    DC dc(this, TRUE);
    dc.LPtoDP(size);
}

void MvcViewport::LPtoDPRect(RECT* rect)
{
    LPtoDPPoints(reinterpret_cast<POINT*>(rect), 2);
}

void MvcViewport::LPtoDPPoints(POINT* points, int count)
{
    DC dc(this, TRUE);
    ::LPtoDP(dc.m_hDC, points, count);
}

void MvcViewport::DPtoLPSize(SIZE* size)
{
    DC dc(this, TRUE);
    dc.DPtoLP(size);
}

void MvcViewport::DPtoLPRect(RECT* rect)
{
    DPtoLPPoints(reinterpret_cast<POINT*>(rect), 2);
}

void MvcViewport::DPtoLPPoints(POINT* points, int count)
{
    DC dc(this, TRUE);
    ::DPtoLP(dc.m_hDC, points, count);
}

IEventFactory* MvcViewport::GetEventFactory()
{
    return nullptr;
}

// Accepts null, meaning that no event was made. The reference to a made event is given up here
// whether or not it was taken.
bool MvcViewport::RouteMadeEvent(IEvent* event)
{
    if (event == nullptr)
        return false;
    const bool taken = RouteEvent(event);
    event->Release();
    return taken;
}

BOOL MvcViewport::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (MvcController* capture = MvcController::GetCaptureController()) {
        if (capture->OnWndMsg(message, wParam, lParam, pResult))
            return TRUE;
    }
    if (m_pController == nullptr)
        return FALSE;
    if (IEventFactory* factory = GetEventFactory()) {
        if (RouteMadeEvent(factory->CreateMessageEvent(message, wParam, lParam)))
            return TRUE;
    }
    // Tested only now because RouteEvent makes its own visibility test on mouse events.
    if (!IsMessageInBounds(message, wParam, lParam))
        return FALSE;
    return m_pController->OnWndMsg(message, wParam, lParam, pResult);
}

BOOL MvcViewport::IsMessageInBounds(UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT point;
    if (!GetMouseMessagePoint(message, wParam, lParam, &point))
        return TRUE;
    // The casts to short keep the sign: a low word of 0xFFF6 is x = -10, on a monitor left of the
    // primary one.
    if (message == WM_MOUSEWHEEL && m_pWnd != nullptr) {
        // The wheel's point lies on the screen, the others' in the client
        // area that the bounds are measured in.
        point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ScreenToClient(m_pWnd->m_hWnd, &point);
    }
    const RECT bounds = GetBounds();
    return PtInRect(&bounds, point);
}

BOOL MvcViewport::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pController == nullptr)
        return FALSE;
    if (IEventFactory* factory = GetEventFactory()) {
        // A handler info pointer means MFC only asks whether a handler exists, so a query event is
        // made. For update-UI calls the event stays null and the controller gets the call.
        IEvent* event = nullptr;
        if (pHandlerInfo != nullptr)
            event = factory->CreateCommandQueryEvent(nID);
        else if (nCode != static_cast<int>(CN_UPDATE_COMMAND_UI))
            event = factory->CreateCommandEvent(nID, nCode);
        if (RouteMadeEvent(event))
            return TRUE;
    }
    return m_pController->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

} // namespace skarven::foundation
