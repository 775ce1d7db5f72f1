// Where lines wider than the longest line are broken. A line is too wide
// when its visible text (without its line break, KRXEditLineEnd.h) takes
// more display columns than the limit, a tab reaching to the next multiple
// of the tab size. It is broken before the first byte that ends beyond the limit (so a
// tab that crosses it goes to the next line whole), moved back off the
// second byte of a double-byte character when trail bytes are adjusted; the
// rest is the next line and is measured again from its own start.
//
// The splitter is fed the visible bytes of one line piece by piece, so that
// a text can be split while it streams in; pieces must begin on character
// boundaries.
#pragma once

#include <afx.h>

class KRXEditMbcs;

class KRXEditLineSplitter
{
public:
    // pMbcs NULL: columns are not moved off trail bytes.
    KRXEditLineSplitter(int nTabSize, int nMaxWidth, const KRXEditMbcs* pMbcs);

    // A new line, or the rest of a broken line, starts.
    void StartLine();
    // Scans visible bytes of the current line; the index in p before which
    // the line must be broken, or -1 when every byte fits. After a break the
    // caller calls StartLine and scans again from that index.
    int Scan(const char* p, int n);

    // The break columns of a whole visible line, in its own columns, into
    // pBreaks (appended). nPreferred, when above 0, is a column at which the
    // piece that holds it is broken instead, when the piece is too wide and
    // the column is not beyond the limit (the end of text just inserted).
    template <class ADD>
    void SplitLine(const char* p, int nLength, int nPreferred, ADD add)
    {
        int start = 0;
        while (start < nLength) {
            StartLine();
            const int found = Scan(p + start, nLength - start);
            if (found < 0)
                return;
            int at = start + found;
            if (nPreferred > start && nPreferred <= at)
                at = nPreferred - (IsTrailAt(p, nLength, start, nPreferred) ? 1 : 0);
            if (at <= start)
                at = start + found;
            add(at);
            start = at;
        }
    }

private:
    // Whether the byte at nAt is the second byte of a double-byte character,
    // judged from nStart, a character start; FALSE at or after nLength.
    BOOL IsTrailAt(const char* p, int nLength, int nStart, int nAt) const;

    int m_nTabSize;
    int m_nMaxWidth;
    const KRXEditMbcs* m_pMbcs;
    int m_nColumn;       // display column reached in the current line
    BOOL m_bExpectTrail; // the previous byte was a lead byte
    int m_nBytes;        // bytes of the current line scanned
};
