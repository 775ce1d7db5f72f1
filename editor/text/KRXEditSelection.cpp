/*
 * Changes the two ends and the mode of a selection and keeps the ends as given, so a selection
 * made backwards has start after end; both Set forms replace all three values, while ExtendTo
 * moves the active end alone.
 */
#include "KRXEditSelection.h"

#include <algorithm>

void KRXEditSelection::Clear()
{
    start = KRXEditLineCol(0, 0);
    end = KRXEditLineCol(0, 0);
    m_nMode = Stream;
}

void KRXEditSelection::Set(const KRXEditLineCol& position, int nMode)
{
    Set(position, position, nMode);
}

void KRXEditSelection::Set(const KRXEditLineCol& anchor, const KRXEditLineCol& active, int nMode)
{
    Clear();
    start = anchor;
    end = active;
    m_nMode = nMode;
}

BOOL KRXEditSelection::ExtendTo(const KRXEditLineCol& position, int* pMinLine, int* pMaxLine)
{
    // Copied before end is overwritten; both outputs are written even when nothing moved.
    const KRXEditLineCol old = end;
    end = position;
    if (pMinLine && pMaxLine) {
        *pMinLine = std::min(old.line, position.line);
        *pMaxLine = std::max(old.line, position.line);
    }
    return old != position;
}

void KRXEditSelection::GetAnchor(int* pLine, int* pColumn) const
{
    *pLine = start.line;
    *pColumn = start.column;
}

void KRXEditSelection::GetActiveEnd(int* pLine, int* pColumn) const
{
    *pLine = end.line;
    *pColumn = end.column;
}
