#pragma once

#include "KRXEditLangConfig.h"

// A store that fills a configuration. Readers count their references: a new
// one starts at 1 and deletes itself when the count reaches 0.
class KRXEditLangConfig::Reader {
public:
    virtual BOOL Read(KRXEditLangConfig* config) = 0;
    virtual int AddRef() = 0;
    virtual int Release() = 0;

protected:
    virtual ~Reader() {}
};

// A store that keeps a configuration; counted like a reader.
class KRXEditLangConfig::Writer {
public:
    virtual BOOL Write(KRXEditLangConfig* config) = 0;
    virtual int AddRef() = 0;
    virtual int Release() = 0;

protected:
    virtual ~Writer() {}
};

// The reference count of a store object.
template <class INTERFACE>
class KRXEditLangConfigRefCounted : public INTERFACE {
public:
    int AddRef() override { return ++m_refCount; }
    int Release() override
    {
        const int count = --m_refCount;
        if (count == 0)
            delete this;
        return count;
    }

private:
    int m_refCount = 1;
};

// An ordered list of stores holding one reference on each.
template <class MEMBER>
class KRXEditLangConfigCompositeReaderWriterBase {
public:
    virtual ~KRXEditLangConfigCompositeReaderWriterBase()
    {
        while (!m_members.IsEmpty())
            m_members.RemoveTail()->Release();
    }

    virtual BOOL Add(MEMBER* member)
    {
        if (!member)
            return FALSE;
        m_members.AddTail(member);
        member->AddRef();
        return TRUE;
    }

protected:
    CTypedPtrList<CPtrList, MEMBER*> m_members;
};

// Runs every member reader in the order added, so that a later store (the
// registry) overrides what an earlier one (a language file) set.
class KRXEditLangConfigCompositeReader : public KRXEditLangConfigCompositeReaderWriterBase<KRXEditLangConfig::Reader>,
                                         public KRXEditLangConfigRefCounted<KRXEditLangConfig::Reader> {
public:
    // TRUE only when every member succeeded; a failing member does not stop
    // the later ones.
    BOOL Read(KRXEditLangConfig* config) override;
};

// The name of every colour group by index, as FindGroupName gives it, found
// with one walk over the group-name index.
class KRXEditGroupNames {
public:
    explicit KRXEditGroupNames(KRXEditLangConfig& config);
    BOOL Find(int index, CString& name) const;

private:
    CStringArray m_names;
    CArray<BYTE, BYTE> m_named;
};
