#pragma once

#include "InterfaceIds.h"

namespace skarven::foundation {

// Root of every interface: an object hands out its other interfaces by
// identifier. A query never changes a reference count; the pointer it yields
// is valid as long as the object lives.
class IQueryGuid {
public:
    // Writes null to *out first; when the object implements iid, writes the
    // part that implements it there and returns true.
    virtual bool QueryGuid(const GUID& iid, void** out) = 0;

protected:
    ~IQueryGuid() = default;
};

class IRefCount {
public:
    // Both return the count after the change.
    virtual int AddRef() = 0;
    virtual int Release() = 0;

protected:
    ~IRefCount() = default;
};

// Maps an interface to its identifier; specialised beside each interface.
template <class I>
struct InterfaceId;

template <>
struct InterfaceId<IQueryGuid> {
    static const GUID& Get() { return IID_IQueryGuid; }
};

template <>
struct InterfaceId<IRefCount> {
    static const GUID& Get() { return IID_IRefCount; }
};

// Null-safe query for another interface of the object that p belongs to:
// null for a null object or an identifier the object does not answer.
template <class I, class P>
I* QueryGuidCast(P* p)
{
    if (p == nullptr)
        return nullptr;
    void* out = nullptr;
    p->QueryGuid(InterfaceId<I>::Get(), &out);
    return static_cast<I*>(out);
}

} // namespace skarven::foundation
