#pragma once

#include "QueryGuid.h"

#include <vector>

namespace skarven::foundation {

// An event routed to listeners; asked for IMouseEvent through its
// IQueryGuid part.
class IEvent : public IRefCount, public IQueryGuid {
protected:
    ~IEvent() = default;
};

// Hands events on to listeners.
class IEventRouter : public IRefCount, public IQueryGuid {
public:
    // True when at least one listener took the event.
    virtual bool RouteEvent(IEvent* event) = 0;
    virtual bool AddListener(IEventRouter* listener) = 0;
    virtual bool RemoveListener(IEventRouter* listener) = 0;

protected:
    ~IEventRouter() = default;
};

// A visual that names its window.
class IVisualWindow : public IQueryGuid {
public:
    virtual HWND GetVisualWindow() = 0;

protected:
    ~IVisualWindow() = default;
};

// An event caused by the mouse.
class IMouseEvent : public IRefCount {
public:
    // Where the mouse was, in device units.
    virtual POINT GetPoint() = 0;

protected:
    ~IMouseEvent() = default;
};

// Makes events from window messages and commands; a viewport that has one
// routes them before it hands the message to its controller.
class IEventFactory {
public:
    virtual IEvent* CreateMessageEvent(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual IEvent* CreateCommandEvent(UINT id, int code) = 0;
    virtual IEvent* CreateCommandQueryEvent(UINT id) = 0;

protected:
    ~IEventFactory() = default;
};

template <>
struct InterfaceId<IEventRouter> {
    static const GUID& Get() { return IID_IEventRouter; }
};

template <>
struct InterfaceId<IVisualWindow> {
    static const GUID& Get() { return IID_IVisualWindow; }
};

template <>
struct InterfaceId<IMouseEvent> {
    static const GUID& Get() { return IID_IMouseEvent; }
};

// The ordered listeners of a router; each entry holds a reference.
class EventListenerList {
public:
    EventListenerList() = default;
    EventListenerList(const EventListenerList&) = delete;
    EventListenerList& operator=(const EventListenerList&) = delete;
    // Releases the listeners from the last to the first.
    ~EventListenerList();

    bool Add(IEventRouter* listener);
    // Takes out the first entry for the listener.
    bool Remove(IEventRouter* listener);
    // Offers the event to every listener; true when one took it.
    bool Route(IEvent* event);

private:
    std::vector<IEventRouter*> m_listeners;
};

// The listener list behind IEventRouter.
class IEventRouterImpl : public IEventRouter {
public:
    bool QueryGuid(const GUID& iid, void** out) override;
    int AddRef() override { return 1; }
    int Release() override { return 1; }

    bool RouteEvent(IEvent* event) override { return m_listeners.Route(event); }
    bool AddListener(IEventRouter* listener) override { return m_listeners.Add(listener); }
    bool RemoveListener(IEventRouter* listener) override { return m_listeners.Remove(listener); }

    virtual ~IEventRouterImpl() = default;

private:
    EventListenerList m_listeners;
};

} // namespace skarven::foundation
