// What the controller tests count of an operation's repaints: the requests
// that every view repaint whole, and the line-change commands it leaves
// waiting in the queue.
#pragma once

#include <InterfaceIds.h>
#include <SubjectObserver.h>
#include <editor_resource.h>

#include <windows.h>

namespace edit_test {

// Attached to a model as one more observer, it counts the updates without a
// message, which every view answers by repainting whole.
struct RepaintCounter : skarven::foundation::IObserver
{
    bool QueryGuid(const GUID& iid, void** out) override
    {
        *out = IsEqualGUID(iid, skarven::foundation::IID_IObserver) ? this : nullptr;
        return *out != nullptr;
    }
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    void OnUpdate(skarven::foundation::ISubject*, skarven::foundation::IMessage* message) override
    {
        wholeRepaints += message == nullptr;
    }
    int wholeRepaints = 0;
};

// Takes the line-change commands out of the queue and counts them.
inline int TakeLineChangeCommands()
{
    int count = 0;
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        count += LOWORD(msg.wParam) == ID_KRXEDIT_LINE_CHANGED;
    return count;
}

} // namespace edit_test
