// Fills a text buffer with a text that arrives in pieces (a file being
// read): NUL bytes become spaces, and lines wider than the longest line are
// broken as the text streams in, so that loading moves no byte twice and
// costs the same however long the lines are.
//
// The lines of a text end at LF, with a CR before it belonging to the line
// break, except in a text that holds CRs and no LF at all (the line ends of
// older systems): there each CR ends a line and there is no second
// terminator. The loader chooses on the first piece and tells when the
// whole text needs the other line ends; it is then read again with them.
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
    enum LineEnds
    {
        ChooseLineEnds,  // by the first piece that holds a CR or an LF
        LineFeedEnds,    // LF ends a line, CR is the second terminator
        CarriageReturnEnds, // CR ends a line, no second terminator
    };

    // pTrailMbcs: the lead bytes by which breaks are moved off the second
    // byte of a double-byte character, or NULL when they are not.
    KRXEditTextLoader(IKRXEditBuffer* pBuffer, int nTabSize, int nMaxWidth,
                      const KRXEditMbcs* pTrailMbcs, LineEnds ends);

    // Appends nLength bytes of ANSI text, changing NULs to spaces in place.
    // FALSE when the buffer refuses them.
    BOOL Append(char* pText, int nLength);
    // Appends what was held back at the end of the last piece.
    BOOL Finish();
    // The text offset of each line break put in, in text order.
    const std::vector<int>& GetBreakOffsets() const { return m_breakOffsets; }
    // Whether any NUL byte was changed to a space.
    BOOL ReplacedNulBytes() const { return m_bReplacedNul; }
    // The line ends the text is put in with; after Finish never
    // ChooseLineEnds.
    LineEnds GetLineEnds() const { return m_ends; }
    // The line ends the text appended so far needs: CR ends for a text with
    // a CR and no LF, LF ends for any other. When the whole text needs other
    // line ends than it was put in with, it must be read again with them.
    LineEnds GetNeededLineEnds() const;
    // An LF turned up in a text put in with CR ends: the rest need not be
    // read before reading it again.
    BOOL LineEndsProvedWrong() const { return m_ends == CarriageReturnEnds && m_bSawLf; }

private:
    void UseLineEnds(LineEnds ends);
    // Notes whether the bytes hold a CR or an LF, as far as the choice of
    // line ends still depends on it.
    void NoteLineEndBytes(const char* p, int nLength);
    // Scans the line that begins (or goes on) at *pPos with the splitter, up
    // to its end or the end of the piece, noting where it is broken.
    void ScanLine(const char* p, int nLength, int* pPos, std::vector<int>* pBreaks);
    BOOL Insert(const char* p, int nLength);

    IKRXEditBuffer* m_pBuffer;
    KRXEditLineSplitter m_splitter;
    const KRXEditMbcs* m_pTrailMbcs;
    LineEnds m_ends;
    char m_chTerminator1;
    char m_chTerminator2;        // 0: none
    CString m_strLineBreak;      // what a break put in for a wide line is
    BOOL m_bSawCr;
    BOOL m_bSawLf;
    // A line is short enough to need no look when its terminator comes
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
