/*
 * Looks handles up in the permanent map before the temporary one, creates missing wrappers on
 * demand and frees the temporary ones together.
 */
#include "handlemap.h"

namespace afx_detail {

CObject* HandleMap::LookupPermanent(HANDLE h) const
{
    void* object = NULL;
    return m_permanent.Lookup(h, object) ? static_cast<CObject*>(object) : NULL;
}

CObject* HandleMap::FromHandle(HANDLE h, Factory factory)
{
    if (h == NULL)
        return NULL;
    void* object = NULL;
    if (m_permanent.Lookup(h, object) || m_temporary.Lookup(h, object))
        return static_cast<CObject*>(object);
    CObject* created = factory(h);
    m_temporary.SetAt(h, created);
    return created;
}

void HandleMap::DeleteTemporaries()
{
    void* key;
    void* object;
    // GetNextAssoc moves pos on before the wrapper is released; the releaser must not alter
    // m_temporary during this walk.
    for (POSITION pos = m_temporary.GetStartPosition(); pos != NULL;) {
        m_temporary.GetNextAssoc(pos, key, object);
        m_release(static_cast<CObject*>(object));
    }
    m_temporary.RemoveAll();
}

} // namespace afx_detail
