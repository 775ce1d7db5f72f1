#pragma once

#include "QueryGuid.h"

#include <afx.h>

namespace skarven::foundation {

class IObserver;

// A notification handed to observers: a type number and a readable text.
class IMessage : public IQueryGuid, public IRefCount {
public:
    virtual UINT GetTypeID() = 0;
    virtual void Describe(CString& text) = 0;

protected:
    ~IMessage() = default;
};

// Keeps observers and tells them of changes.
class ISubject : public IQueryGuid, public IRefCount {
public:
    virtual void AddObserver(IObserver* observer) = 0;
    virtual void RemoveObserver(IObserver* observer) = 0;
    // Notifies every observer except sender (a null sender excludes nobody).
    virtual void UpdateAllObservers(IObserver* sender, IMessage* message) = 0;

protected:
    ~ISubject() = default;
};

class IObserver : public IQueryGuid, public IRefCount {
public:
    virtual void OnUpdate(ISubject* subject, IMessage* message) = 0;

protected:
    ~IObserver() = default;
};

template <>
struct InterfaceId<IMessage> {
    static const GUID& Get() { return IID_IMessage; }
};

template <>
struct InterfaceId<ISubject> {
    static const GUID& Get() { return IID_ISubject; }
};

template <>
struct InterfaceId<IObserver> {
    static const GUID& Get() { return IID_IObserver; }
};

} // namespace skarven::foundation
