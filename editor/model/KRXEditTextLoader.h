// Fills a text buffer with a text that arrives in pieces (a file being
// read): NUL bytes become spaces, and lines wider than the longest line are
// broken as the text streams in, so that loading moves no byte twice and
// costs the same however long the lines are.
#pragma once

#include <afx.h>

#include "IKRXEditBuffer.h"
#include "KRXEditLineSplitter.h"

#include <string>
#include <vector>

class KRXEditMbcs;

class KRXEditTextLoader
{
public:
    // pTrailMbcs: the lead bytes by which breaks are moved off the second
    // byte of a double-byte character, or NULL when they are not.
    KRXEditTextLoader(IKRXEditBuffer* pBuffer, int nTabSize, int nMaxWidth,
                      const KRXEditMbcs* pTrailMbcs, const CString& strLineBreak);

    // Appends nLength bytes of ANSI text, changing NULs to spaces in place.
    // FALSE when the buffer refuses them.
    BOOL Append(char* pText, int nLength);
    // Appends what was held back at the end of the last piece.
    BOOL Finish();
    // The text offset of each line break put in, in text order.
    const std::vector<int>& GetBreakOffsets() const { return m_breakOffsets; }
    // Whether any NUL byte was changed to a space.
    BOOL ReplacedNulBytes() const { return m_bReplacedNul; }

private:
    // Scans the line that begins (or goes on) at *pPos with the splitter, up
    // to its end or the end of the piece, noting where it is broken.
    void ScanLine(const char* p, int nLength, int* pPos, std::vector<int>* pBreaks);
    BOOL Insert(const char* p, int nLength);

    IKRXEditBuffer* m_pBuffer;
    KRXEditLineSplitter m_splitter;
    const KRXEditMbcs* m_pTrailMbcs;
    CString m_strLineBreak;
    // A line is short enough to need no look when its line feed comes
    // within this many bytes of its start.
    int m_nShortLine;
    KRXEditLineColPair m_end;    // where the next bytes go
    int m_nLength;               // bytes put in so far
    BOOL m_bInLine;              // a line scanned with the splitter goes on
    BOOL m_bFinishing;           // no more pieces follow
    BOOL m_bReplacedNul;         // a NUL byte became a space
    std::string m_held;          // a CR or lead byte kept for the next piece
    std::string m_joined;        // the held byte with the next piece
    std::string m_staging;       // a piece with its line breaks
    std::vector<int> m_breakOffsets;
};
