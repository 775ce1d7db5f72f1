// Maps from platform handles to the library objects that wrap them: a
// permanent map for objects that own their handle (Attach) and a temporary
// map for objects made by FromHandle, deleted by DeleteTemporaries.
#pragma once

#include "afxcoll.h"

namespace afx_detail {

class HandleMap
{
public:
    typedef CObject* (*Factory)(HANDLE h);
    typedef void (*Releaser)(CObject* object);

    explicit HandleMap(Releaser release) : m_release(release) {}

    void SetPermanent(HANDLE h, CObject* object) { m_permanent.SetAt(h, object); }
    void RemoveHandle(HANDLE h)
    {
        m_permanent.RemoveKey(h);
        m_temporary.RemoveKey(h);
    }
    CObject* LookupPermanent(HANDLE h) const;
    // The permanent object, an existing temporary one, or a new temporary
    // one made by factory; NULL for a NULL handle.
    CObject* FromHandle(HANDLE h, Factory factory);
    void DeleteTemporaries();

private:
    CMapPtrToPtr m_permanent;
    CMapPtrToPtr m_temporary;
    Releaser m_release;
};

} // namespace afx_detail
