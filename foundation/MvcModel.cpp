#include "MvcModel.h"

#include <algorithm>

namespace skarven::foundation {

bool CMvcModel::QueryGuid(const GUID& iid, void** out)
{
    *out = nullptr;
    if (iid == IID_ISubject || iid == IID_IQueryGuid)
        *out = static_cast<ISubject*>(this);
    else if (iid == IID_IRefCount)
        *out = static_cast<IRefCount*>(this);
    return *out != nullptr;
}

void CMvcModel::AddObserver(IObserver* observer)
{
    if (observer == nullptr)
        return;
    observer->AddRef();
    m_observers.push_back(observer);
}

void CMvcModel::RemoveObserver(IObserver* observer)
{
    const auto removed = std::count(m_observers.begin(), m_observers.end(), observer);
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
    for (auto i = removed; i > 0; --i)
        observer->Release();
}

void CMvcModel::UpdateAllObservers(IObserver* sender, IMessage* message)
{
    // The size is read again on every step: an observer that detaches itself
    // or another observer while it is notified must not make the walk read
    // past the end of the list.
    for (std::size_t i = 0; i < m_observers.size(); ++i) {
        IObserver* observer = m_observers[i];
        if (observer != sender)
            observer->OnUpdate(this, message);
    }
}

CMvcModel::~CMvcModel()
{
    while (!m_observers.empty()) {
        IObserver* observer = m_observers.back();
        m_observers.pop_back();
        observer->Release();
    }
}

BOOL CMvcModel::IsModified()
{
    return FALSE;
}

void CMvcModel::Reset()
{
}

int CMvcModel::AddRef()
{
    return 1;
}

int CMvcModel::Release()
{
    return 1;
}

} // namespace skarven::foundation
