/*
 * Finds the first non-empty match in a block buffer, piece by piece, keeping converted text from
 * one search to the next. FindFrom has Hold make sure the engine has the piece, then searches just
 * that stretch. What is held is known only by buffer address and offsets, so the buffer's text
 * must not change between calls.
 */
#include "KRXEditRegExpSearch.h"

#include "KRXEditBlockBuffer.h"
#include "KRXEditRegExpPiece.h"

// Members are built in declaration order, so m_engine must stay declared before m_bAvailable,
// whose initializer calls it.
KRXEditRegExpSearch::KRXEditRegExpSearch(const char* pszPattern, BOOL bMatchCase)
    : m_bAvailable(m_engine.Create()), m_bCanFind(KRXEditRegExp::CanMatchNonEmpty(pszPattern)), m_pHeld(NULL),
      m_nHeldFirst(0), m_nHeldEnd(0)
{
    if (m_bAvailable) {
        m_engine.SetPattern(pszPattern);
        m_engine.SetIgnoreCase(!bMatchCase);
    }
}

int KRXEditRegExpSearch::FindFrom(KRXEditBlockBuffer& buffer, int nFrom, int* pFound)
{
    if (!m_bAvailable)
        return 0;
    if (!m_bCanFind) {
        m_engine.CheckPattern();
        return 0;
    }
    KRXEditRegExpPiece piece;
    for (int p = nFrom; buffer.GetRegExpPiece(p, &piece); p = piece.end) {
        Hold(buffer, piece);
        int start = 0, length = 0;
        // With bytes 1000 to 5000 held, a piece with context 2999, start 3000 and end 4000 is
        // searched as 1999 to 3000 from 2000; a match at 2100 is reported as 3100.
        if (m_engine.FindInText(piece.context - m_nHeldFirst, piece.end - m_nHeldFirst,
                                piece.start - m_nHeldFirst, TRUE, &start, &length)) {
            *pFound = m_nHeldFirst + start;
            return length;
        }
    }
    return 0;
}

void KRXEditRegExpSearch::Hold(KRXEditBlockBuffer& buffer, const KRXEditRegExpPiece& piece)
{
    const BOOL bHeld = &buffer == m_pHeld;
    if (bHeld && piece.context >= m_nHeldFirst && piece.end <= m_nHeldEnd)
        return;
    int end = piece.end;
    KRXEditRegExpPiece next;
    if (bHeld && piece.context >= m_nHeldFirst && piece.context < m_nHeldEnd &&
        buffer.GetRegExpPiece(piece.end, &next))
        end = next.end;
    // Nothing counts as held until the conversion is made.
    m_pHeld = NULL;
    buffer.GetRuns(piece.context, end, &m_runs);
    m_engine.TakeText(m_runs.data(), (int)m_runs.size());
    m_pHeld = &buffer;
    m_nHeldFirst = piece.context;
    m_nHeldEnd = end;
}
