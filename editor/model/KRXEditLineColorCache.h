// The colour runs the text model has computed, for the lines coloured most
// recently. The painter asks for the same screenful again and again; the
// runs of any other line come out the same when computed again, so they
// need not be kept. The runs of a text of millions of lines therefore take
// the room of a few thousand lines however much of it was painted, and the
// lists that go are used again, so that colouring a whole text allocates
// nothing per line.
#pragma once

#include "KRXEditLineColor.h"

#include <vector>

class KRXEditLineColorCache
{
public:
    static constexpr int DefaultCapacity = 1024;

    explicit KRXEditLineColorCache(int nCapacity = DefaultCapacity);
    ~KRXEditLineColorCache();
    KRXEditLineColorCache(const KRXEditLineColorCache&) = delete;
    KRXEditLineColorCache& operator=(const KRXEditLineColorCache&) = delete;

    // The runs of the line, or NULL when none are cached.
    KRXEditLineColor* Get(int nLine);
    // An empty list cached for the line in place of its old runs.
    KRXEditLineColor* Renew(int nLine);
    // Drops the runs of the lines nFirst to nLast.
    void Drop(int nFirst, int nLast);
    // nCount lines without runs come in after nLine; later lines move down.
    void InsertLines(int nLine, int nCount);
    // Lines nFirst to nLast go away with their runs; later lines move up.
    void RemoveLines(int nFirst, int nLast);
    void Clear();
    // How many lines Trim keeps.
    void SetCapacity(int nCapacity);
    // Keeps the runs of the lines used most recently, as many as the
    // capacity allows, and those of nKeepLine whatever else goes. The
    // model calls it before each colouring request and while one request
    // colours many lines, so a list it hands out stays valid until the
    // next request.
    void Trim(int nKeepLine = -1);

private:
    struct Entry
    {
        int line;
        unsigned long long use;
        KRXEditLineColor* list;
    };

    // The first entry at or after the line.
    std::vector<Entry>::iterator Find(int nLine);
    void Recycle(KRXEditLineColor* pList);

    std::vector<Entry> m_entries; // by line
    // Lists that went, for lines coloured next.
    std::vector<KRXEditLineColor*> m_spare;
    unsigned long long m_nClock;
    int m_nCapacity;
};
