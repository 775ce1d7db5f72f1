// One stretch of a text that other bytes take the place of: where it begins
// in the text as it was, how many bytes it holds and how many take their
// place. A list of them in text order, none overlapping another, changes a
// text in one pass.
#pragma once

#include <vector>

struct KRXEditSplice
{
    int offset;
    int removed;
    int inserted;
};

// Splices in text order. When every one takes out as many bytes as the
// others and puts in as many, as a plain Replace All's do, only where each
// begins is kept.
class KRXEditSpliceList
{
public:
    void Add(const KRXEditSplice& s)
    {
        if (m_offsets.empty()) {
            m_nRemoved = s.removed;
            m_nInserted = s.inserted;
        } else if (m_lengths.empty() && (s.removed != m_nRemoved || s.inserted != m_nInserted)) {
            m_lengths.assign(m_offsets.size(), Lengths{m_nRemoved, m_nInserted});
        }
        m_offsets.push_back(s.offset);
        if (!m_lengths.empty())
            m_lengths.push_back(Lengths{s.removed, s.inserted});
    }

    int GetCount() const { return (int)m_offsets.size(); }
    bool IsEmpty() const { return m_offsets.empty(); }
    KRXEditSplice Get(int nIndex) const
    {
        const size_t i = (size_t)nIndex;
        if (m_lengths.empty())
            return KRXEditSplice{m_offsets[i], m_nRemoved, m_nInserted};
        return KRXEditSplice{m_offsets[i], m_lengths[i].removed, m_lengths[i].inserted};
    }
    // The splice as an undo of the list sees it: where it lies once those
    // before it are undone, holding what went in, to get back what went
    // out. nShift: what the splices before it added to the text.
    KRXEditSplice GetUndone(int nIndex, int nShift) const
    {
        const KRXEditSplice s = Get(nIndex);
        return KRXEditSplice{s.offset + nShift, s.inserted, s.removed};
    }
    // What the splices before the one at the index add to the text.
    int GetShift(int nIndex) const
    {
        if (m_lengths.empty())
            return nIndex * (m_nInserted - m_nRemoved);
        int shift = 0;
        for (int i = 0; i < nIndex; ++i)
            shift += m_lengths[(size_t)i].inserted - m_lengths[(size_t)i].removed;
        return shift;
    }

private:
    struct Lengths
    {
        int removed;
        int inserted;
    };
    std::vector<int> m_offsets;
    // Empty while every splice has the lengths below.
    std::vector<Lengths> m_lengths;
    int m_nRemoved = 0;
    int m_nInserted = 0;
};
