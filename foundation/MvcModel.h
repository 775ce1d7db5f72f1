#pragma once

#include "SubjectObserver.h"

#include <vector>

namespace skarven::foundation {

// The subject that every model derives from. Its observers are notified in
// the order they were added; the model does not count references to itself:
// its creator owns it.
class CMvcModel : public ISubject {
public:
    CMvcModel() = default;
    CMvcModel(const CMvcModel&) = delete;
    CMvcModel& operator=(const CMvcModel&) = delete;

    bool QueryGuid(const GUID& iid, void** out) override;
    void AddObserver(IObserver* observer) override;
    void RemoveObserver(IObserver* observer) override;
    void UpdateAllObservers(IObserver* sender, IMessage* message) override;
    // Releases the observers still attached without telling them.
    virtual ~CMvcModel();
    virtual BOOL IsModified();
    virtual void Reset();

    int AddRef() override;
    int Release() override;

    std::size_t GetObserverCount() const { return m_observers.size(); }

private:
    std::vector<IObserver*> m_observers;
};

} // namespace skarven::foundation
