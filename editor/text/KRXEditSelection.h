// The selection of one editor window: an anchor (where it began), an active
// end (the end that moves) and a mode. The range is never kept normalised.
#pragma once

#include "KRXEditLineCol.h"

class KRXEditSelection : public KRXEditLineColPair
{
public:
    enum Mode
    {
        Stream = 1,
        Lines = 2,
        Block = 3,
        BlockDragging = 4,
    };

    KRXEditSelection() : m_nMode(Stream) {}

    void Clear();
    void Set(const KRXEditLineCol& position, int nMode);
    void Set(const KRXEditLineCol& anchor, const KRXEditLineCol& active, int nMode);
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    // Moves the active end; the smaller and larger of the old and new active
    // line (the lines to repaint) go to the outputs when both are given.
    // TRUE when the active end changed.
    BOOL ExtendTo(const KRXEditLineCol& position, int* pMinLine = NULL, int* pMaxLine = NULL);
    const KRXEditLineCol& GetAnchor() const { return start; }
    const KRXEditLineCol& GetActiveEnd() const { return end; }
    void GetAnchor(int* pLine, int* pColumn) const;
    void GetActiveEnd(int* pLine, int* pColumn) const;
    // The earlier and the later end.
    const KRXEditLineCol& GetStart() const { return start < end ? start : end; }
    const KRXEditLineCol& GetEnd() const { return start < end ? end : start; }
    // The ends differ, or whole lines are selected.
    BOOL HasSelection() const { return start != end || m_nMode == Lines; }

private:
    int m_nMode;
};
