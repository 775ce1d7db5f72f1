/*
 * Keeps a router's listeners in the order they were added and offers them each event in turn. The
 * list takes a reference on adding and gives it back on removal or destruction.
 */
#include "EventRouting.h"

#include <algorithm>

namespace skarven::foundation {

EventListenerList::~EventListenerList()
{
    while (!m_listeners.empty()) {
        IEventRouter* last = m_listeners.back();
        // Off the list before Release, so code run by Release no longer finds the entry.
        m_listeners.pop_back();
        last->Release();
    }
}

bool EventListenerList::Add(IEventRouter* listener)
{
    if (listener == nullptr)
        return false;
    listener->AddRef();
    // Duplicates are kept: a listener added twice gets each event twice and needs two removals.
    m_listeners.push_back(listener);
    return true;
}

bool EventListenerList::Remove(IEventRouter* listener)
{
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end())
        return false;
    m_listeners.erase(found);
    listener->Release();
    return true;
}

bool EventListenerList::Route(IEvent* event)
{
    if (event == nullptr)
        return false;
    bool taken = false;
    // By position: a listener may add or remove listeners while it runs.
    for (std::size_t i = 0; i < m_listeners.size(); ++i) {
        if (m_listeners[i]->RouteEvent(event))
            taken = true;
    }
    return taken;
}

bool IEventRouterImpl::QueryGuid(const GUID& iid, void** out)
{
    *out = iid == IID_IEventRouter ? static_cast<IEventRouter*>(this) : nullptr;
    return *out != nullptr;
}

} // namespace skarven::foundation
