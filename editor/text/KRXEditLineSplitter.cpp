/*
 * Finds where a line grows past the maximum width, counting a tab up to its next stop and any
 * other byte as one column. Scan carries its state from call to call, so a line may arrive in
 * pieces; after a break that state already counts the byte that did not fit, so StartLine must
 * come before the next line.
 */
#include "KRXEditLineSplitter.h"

#include "KRXEditMbcs.h"
#include "KRXEditTabStops.h"

KRXEditLineSplitter::KRXEditLineSplitter(int nTabSize, int nMaxWidth, const KRXEditMbcs* pMbcs)
    : m_nTabSize(nTabSize < 1 ? 1 : nTabSize), m_nMaxWidth(nMaxWidth),
      m_pMbcs(pMbcs), m_nColumn(0),
      m_bExpectTrail(FALSE), m_nBytes(0)
{
}

void KRXEditLineSplitter::StartLine()
{
    m_nColumn = 0;
    m_bExpectTrail = FALSE;
    m_nBytes = 0;
}

int KRXEditLineSplitter::Scan(const char* p, int n)
{
    for (int i = 0; i < n; ++i) {
        const unsigned char b = (unsigned char)p[i];
        const BOOL trail = m_bExpectTrail;
        // A byte expected as a trail is not tested as a lead, since the same value can be either.
        m_bExpectTrail = !trail && m_pMbcs && m_pMbcs->CharSize(p + i, p + n) == 2;
        const int width = b == '\t' ? KRXEditTabWidthAt(m_nColumn, m_nTabSize) : 1;
        // The first character of a line always stays on it, so that every
        // break makes progress whatever the tab size.
        const BOOL first = m_nBytes == 0 || (trail && m_nBytes == 1);
        ++m_nBytes;
        if (m_nColumn + width > m_nMaxWidth && !first) {
            if (trail && i > 0)
                return i - 1;
            return i;
        }
        m_nColumn += width;
    }
    return -1;
}

BOOL KRXEditLineSplitter::IsTrailAt(const char* p, int nLength, int nStart, int nAt) const
{
    if (!m_pMbcs || nAt >= nLength)
        return FALSE;
    int i = nStart;
    // Steps by whole characters, so nStart must be the start of one. A two-byte character at 4
    // takes i from 4 to 6, past an nAt of 5, which is therefore a trail byte.
    while (i < nAt)
        i += m_pMbcs->CharSize(p + i, p + nLength);
    return i > nAt;
}
