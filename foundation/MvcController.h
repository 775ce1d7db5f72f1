#pragma once

#include "EventRouting.h"
#include "MvcModel.h"
#include "MvcVisualComponent.h"
#include "WndPlugIn.h"

namespace skarven::foundation {

// The model and visual a controller works on, and its event listeners. It
// owns neither the model nor the visual.
template <class Model, class Visual>
class CMvcController : public IEventRouter {
public:
    bool QueryGuid(const GUID& iid, void** out) override
    {
        *out = iid == IID_IEventRouter ? static_cast<IEventRouter*>(this) : nullptr;
        return *out != nullptr;
    }
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    bool RouteEvent(IEvent* event) override { return m_listeners.Route(event); }
    bool AddListener(IEventRouter* listener) override { return m_listeners.Add(listener); }
    bool RemoveListener(IEventRouter* listener) override { return m_listeners.Remove(listener); }

    virtual ~CMvcController() = default;

    virtual void SetModel(Model* model) { m_pModel = model; }
    virtual Model* GetModel() { return m_pModel; }
    virtual void SetVisual(Visual* visual) { m_pVisual = visual; }
    virtual Visual* GetVisual() { return m_pVisual; }

protected:
    Model* m_pModel = nullptr;
    Visual* m_pVisual = nullptr;

private:
    EventListenerList m_listeners;
};

// A controller plugged into its viewport's window. It sees only the input
// messages below (derived controllers widen the list) and the commands.
class MvcController : public KRXWndPlugIn, public CMvcController<CMvcModel, CMvcVisualComponent> {
public:
    MvcController();
    ~MvcController() override;

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Called by the viewport once its window exists.
    virtual BOOL Initialize(CWnd* host, CMvcVisualComponent* visual);
    // Plugs the controller into the host window.
    virtual BOOL AttachTo(CWnd* host, CMvcVisualComponent* visual);
    void SetVisual(CMvcVisualComponent* visual) override;

    // The one controller of the process that holds the mouse capture, or
    // null. Setting another releases the capture and captures the mouse for
    // the new controller's host window.
    static MvcController* GetCaptureController();
    static void SetCaptureController(MvcController* controller);

protected:
    CWnd* m_pHostWnd;
};

} // namespace skarven::foundation
