#pragma once

#include "EventRouting.h"
#include "MvcController.h"
#include "MvcLogicalPart.h"
#include "SubjectObserver.h"

namespace skarven::foundation {

// A logical visual part that shows one model: it observes the model, routes
// events and owns (or borrows) the controller that handles its input.
template <class Base, class Model, class Controller>
class CMvcViewport : public Base, public IObserver, public IEventRouterImpl {
public:
    // A device context of the window the viewport names through
    // IVisualWindow, optionally prepared by the viewport.
    class DC : public CDC {
    public:
        DC(IVisual* visual, BOOL prepare)
        {
            IVisualWindow* window = QueryGuidCast<IVisualWindow>(visual);
            m_hWndOwner = window != nullptr ? window->GetVisualWindow() : nullptr;
            if (!Attach(::GetDC(m_hWndOwner)))
                AfxThrowResourceException();
            if (prepare)
                visual->OnPrepareDC(this);
        }
        ~DC() override { ::ReleaseDC(m_hWndOwner, Detach()); }

    private:
        HWND m_hWndOwner;
    };

    explicit CMvcViewport(IVisual* parent = nullptr) : Base(parent) {}

    // Leaves the model's observers, deletes an owned controller; the event
    // listeners are released last. The model must still exist.
    ~CMvcViewport() override
    {
        if (m_pModel != nullptr)
            m_pModel->RemoveObserver(static_cast<IObserver*>(this));
        if (m_pController != nullptr && m_bOwnsController)
            delete m_pController;
    }

    bool QueryGuid(const GUID& iid, void** out) override
    {
        if (iid == IID_IEventRouter) {
            *out = static_cast<IEventRouter*>(this);
            return true;
        }
        if (iid == IID_IObserver) {
            *out = static_cast<IObserver*>(this);
            return true;
        }
        return Base::QueryGuid(iid, out);
    }
    int AddRef() override { return 1; }
    int Release() override { return 1; }

    void OnUpdate(ISubject*, IMessage*) override {}

    // Mouse events outside the visible area are dropped; the controller is
    // asked first, then the viewport's own listeners.
    bool RouteEvent(IEvent* event) override
    {
        if (IMouseEvent* mouse = QueryGuidCast<IMouseEvent>(event)) {
            POINT p = mouse->GetPoint();
            this->DPtoLPPoints(&p, 1);
            const RECT visible = this->GetLogRect();
            if (!PtInRect(&visible, p))
                return false;
        }
        if (m_pController != nullptr && m_pController->RouteEvent(event))
            return true;
        return IEventRouterImpl::RouteEvent(event);
    }

    // The origin of the device context at the bounds, the part's mapping
    // and zoom applied.
    void OnPrepareDC(CDC* dc) override
    {
        const RECT bounds = this->GetBounds();
        dc->SetViewportOrg(bounds.left, bounds.top);
        if (ILogCoordinates* coordinates = QueryGuidCast<ILogCoordinates>(this)) {
            const POINT origin = coordinates->GetLogOrigin();
            const SIZE window = coordinates->GetWindowExtents();
            const SIZE viewport = coordinates->GetViewportExtents();
            dc->SetWindowOrg(origin.x, origin.y);
            dc->SetMapMode(coordinates->GetMapMode());
            dc->SetWindowExt(window.cx, window.cy);
            dc->SetViewportExt(viewport.cx, viewport.cy);
        } else {
            dc->SetMapMode(MM_TEXT);
        }
        if (IZoom* zoom = QueryGuidCast<IZoom>(this)) {
            dc->SetMapMode(MM_ANISOTROPIC);
            SIZE window = dc->GetWindowExt();
            SIZE viewport = dc->GetViewportExt();
            zoom->ApplyZoom(&window, &viewport);
            dc->SetWindowExt(window.cx, window.cy);
            dc->SetViewportExt(viewport.cx, viewport.cy);
        }
    }

    void ValidateRect(const RECT* rect) override
    {
        if (IVisualWindow* window = QueryGuidCast<IVisualWindow>(this))
            ::ValidateRect(window->GetVisualWindow(), rect);
    }

    void LPtoDPSize(SIZE* size) override
    {
        if (HasWindow()) {
            DC dc(this, TRUE);
            dc.LPtoDP(size);
        }
    }
    void LPtoDPRect(RECT* rect) override { LPtoDPPoints(reinterpret_cast<POINT*>(rect), 2); }
    void LPtoDPPoints(POINT* points, int count) override
    {
        if (HasWindow()) {
            DC dc(this, TRUE);
            ::LPtoDP(dc.m_hDC, points, count);
        }
    }
    void DPtoLPSize(SIZE* size) override
    {
        if (HasWindow()) {
            DC dc(this, TRUE);
            dc.DPtoLP(size);
        }
    }
    void DPtoLPRect(RECT* rect) override { DPtoLPPoints(reinterpret_cast<POINT*>(rect), 2); }
    void DPtoLPPoints(POINT* points, int count) override
    {
        if (HasWindow()) {
            DC dc(this, TRUE);
            ::DPtoLP(dc.m_hDC, points, count);
        }
    }

    // Moves and sizes the bounds; TRUE.
    virtual BOOL SetBounds(const RECT& r)
    {
        this->SetOrigin(r.left, r.top);
        this->SetSize(r.right - r.left, r.bottom - r.top);
        return TRUE;
    }
    virtual Model* GetModel() { return m_pModel; }
    // Observes the model and hands it to the controller. A viewport is given
    // its model once; it does not leave a model set before.
    virtual void SetModel(Model* model)
    {
        m_pModel = model;
        if (model != nullptr)
            model->AddObserver(static_cast<IObserver*>(this));
        if (m_pController != nullptr)
            m_pController->SetModel(model);
    }
    // A derived viewport creates its controller here.
    virtual BOOL CreateController() { return TRUE; }
    virtual void SetController(Controller* controller, bool owns)
    {
        m_pController = controller;
        m_bOwnsController = owns;
    }
    virtual Controller* GetController() { return m_pController; }
    virtual void InvalidateDeviceRect(const RECT* device, BOOL erase)
    {
        if (IVisualWindow* window = QueryGuidCast<IVisualWindow>(this))
            ::InvalidateRect(window->GetVisualWindow(), device, erase);
    }

protected:
    Model* m_pModel = nullptr;
    Controller* m_pController = nullptr;
    bool m_bOwnsController = false;

private:
    bool HasWindow() { return QueryGuidCast<IVisualWindow>(this) != nullptr; }
};

// A viewport in a class-library window: it hands the window's messages and
// commands to its controller, invalidates parts of the window and converts
// coordinates through a device context of the window.
class MvcViewport : public CMvcViewport<CMvcLogicalPart<MvcVisualPart>, CMvcModel, MvcController> {
public:
    // A device context of the viewport's window (the screen without one),
    // optionally prepared by the viewport.
    class DC : public CDC {
    public:
        DC(MvcViewport* viewport, BOOL prepare);
        ~DC() override;

    private:
        HWND m_hWndOwner;
    };

    explicit MvcViewport(IVisual* parent = nullptr);
    ~MvcViewport() override;

    void Draw(CDC* dc) override;
    // Logical rectangle, right and bottom edges included.
    void InvalidateRect(const RECT* logical, BOOL erase, BOOL update) override;
    // Creates the controller and plugs it into the window.
    BOOL OnCreate() override;
    SIZE GetLogSize() override;
    void LPtoDPSize(SIZE* size) override;
    void LPtoDPRect(RECT* rect) override;
    void LPtoDPPoints(POINT* points, int count) override;
    void DPtoLPSize(SIZE* size) override;
    void DPtoLPRect(RECT* rect) override;
    void DPtoLPPoints(POINT* points, int count) override;

    // Called by the window that contains the viewport once it exists.
    virtual BOOL Create(CWnd* window, IVisual* parent);
    virtual CWnd* GetWnd();
    // Whether the device point lies in the visible area.
    virtual BOOL HitTest(POINT device);
    // Offers a window message to the capture controller, then to this
    // viewport's controller; mouse messages outside the bounds are not
    // offered to it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offers a command to the controller.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual BOOL GetUpdateRect(RECT* rect, BOOL erase);
    // Makes events from messages and commands; none here.
    virtual IEventFactory* GetEventFactory();

protected:
    // FALSE for a mouse message whose point lies outside the bounds (the
    // wheel's screen point converted to the window's client area first);
    // TRUE for every other message.
    BOOL IsMessageInBounds(UINT message, WPARAM wParam, LPARAM lParam);

    CWnd* m_pWnd;

private:
    // Routes an event made by the factory; true when it was taken.
    bool RouteMadeEvent(IEvent* event);
};

extern template class CMvcViewport<CMvcLogicalPart<MvcVisualPart>, CMvcModel, MvcController>;

} // namespace skarven::foundation
