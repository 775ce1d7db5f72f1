// An observer of the text model that can put off its repaints and the
// placing of its caret while the model makes many changes at once (an undo
// or a redo of a group), and make them once when the changes are done. The
// model asks its observers for it by identifier.
#pragma once

#include <QueryGuid.h>

class IKRXEditUpdateBatch
{
public:
    // Calls come in pairs, and pairs may nest.
    virtual void HoldUpdates() = 0;
    virtual void ResumeUpdates() = 0;

protected:
    ~IKRXEditUpdateBatch() = default;
};

inline constexpr GUID IID_IKRXEditUpdateBatch =
    {0x6A0C9E51, 0x2F3B, 0x4D8E, {0x9B, 0x47, 0x1E, 0x5D, 0xC3, 0x80, 0x7A, 0x26}};

namespace skarven::foundation {

template <>
struct InterfaceId<IKRXEditUpdateBatch> {
    static const GUID& Get() { return IID_IKRXEditUpdateBatch; }
};

} // namespace skarven::foundation
