#pragma once

#include "QueryGuid.h"

namespace skarven::foundation {

// Counts references for an interface T (messages and commands). The count
// starts at 0; the Release that takes it from 1 to 0 deletes the object.
template <class T>
class CRefCountImpl : public T {
public:
    int AddRef() override { return ++m_refCount; }

    int Release() override
    {
        // The count is read before the object may be gone.
        const int remaining = --m_refCount;
        if (remaining == 0)
            delete this;
        return remaining;
    }

    virtual ~CRefCountImpl() = default;

private:
    int m_refCount = 0;
};

} // namespace skarven::foundation
