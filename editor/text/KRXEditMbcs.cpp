#include "KRXEditMbcs.h"

#include <mbctype.h>

#include <cstring>

KRXEditMbcs::KRXEditMbcs() : m_bHasLeadBytes(FALSE)
{
    // Searches take a snapshot for every call: the table is asked of the run
    // time once per multibyte code page and copied from then on.
    static int s_codePage = -1;
    static bool s_lead[256];
    static BOOL s_bHasLeadBytes = FALSE;
    const int codePage = _getmbcp();
    if (codePage != s_codePage) {
        s_bHasLeadBytes = FALSE;
        for (int b = 0; b < 256; ++b) {
            s_lead[b] = _ismbblead((unsigned int)b) != 0;
            if (s_lead[b])
                s_bHasLeadBytes = TRUE;
        }
        s_codePage = codePage;
    }
    std::memcpy(m_lead, s_lead, sizeof m_lead);
    m_bHasLeadBytes = s_bHasLeadBytes;
}

const char* KRXEditMbcs::CharStartAtOrAfter(const char* pBase, const char* p, const char* pEnd,
                                            const char** ppRunStart) const
{
    if (!m_bHasLeadBytes || p <= pBase)
        return p;
    // Bytes [run, p) are lead bytes and the byte before run is not: they pair
    // up from run on.
    const char* run = *ppRunStart;
    if (!run || run > p) {
        run = p;
        while (run > pBase && m_lead[(unsigned char)run[-1]])
            --run;
        *ppRunStart = run;
    }
    if ((p - run) % 2 == 0)
        return p;
    return p < pEnd && CanBeTrail((unsigned char)*p) ? p + 1 : p;
}

BOOL KRXEditMbcs::IsCharStart(const char** ppKnown, const char* p, const char* pEnd) const
{
    if (!m_bHasLeadBytes)
        return TRUE;
    const char* c = p;
    while (c > *ppKnown && m_lead[(unsigned char)c[-1]])
        --c;
    while (c < p)
        c = Next(c, pEnd);
    *ppKnown = c;
    return c == p;
}

BOOL KRXEditMbcs::EndsWithLoneLead(const char* p, int n) const
{
    const char* pEnd = p + n;
    const char* pLast = p;
    for (const char* c = p; c < pEnd; c = Next(c, pEnd))
        pLast = c;
    return n > 0 && pEnd - pLast == 1 && m_lead[(unsigned char)*pLast];
}
