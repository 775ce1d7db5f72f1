// The matches that one Execute of the system's regular-expression object
// returned, read one at a time: where each starts and how many 16-bit units
// it takes in the text the object was given, and the texts of its groups
// when they are wanted. Reads go through the object's typed interfaces
// (KRXEditRegExpInterfaces.h) where it answers them, which costs a fraction
// of a call through IDispatch, and through the dispatch drivers where it
// does not.
#pragma once

#include "KRXEditRegExpDispatch.h"
#include "KRXEditRegExpInterfaces.h"

#include <vector>

class KRXEditRegExpMatchReader
{
public:
    // Takes over the reference to the collection (none: no matches).
    // *pItemId is where the engine keeps the identifier at which the
    // collection's Item answers through IDispatch
    // (RegExpMatchCollectionDispatch::GetItem).
    KRXEditRegExpMatchReader(LPDISPATCH pCollection, DISPID* pItemId);
    ~KRXEditRegExpMatchReader();
    KRXEditRegExpMatchReader(const KRXEditRegExpMatchReader&) = delete;
    KRXEditRegExpMatchReader& operator=(const KRXEditRegExpMatchReader&) = delete;

    long GetCount() const { return m_nCount; }
    // Match nIndex (0 to the count); its groups as well when pGroups is not
    // NULL, an empty text for a group that took no part. FALSE, the outputs
    // untouched, when the collection gives no match there.
    BOOL Read(long nIndex, long* pFirst, long* pLength, std::vector<CString>* pGroups);

private:
    // NULL when the collection does not answer the typed interface.
    IMatchCollection2* m_pTyped;
    RegExpMatchCollectionDispatch m_dispatch;
    DISPID* m_pItemId;
    long m_nCount;
};
