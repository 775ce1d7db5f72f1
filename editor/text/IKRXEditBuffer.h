// The text store behind the text model: bytes in the ANSI code page, lines
// split at a terminator byte, addressed by (line, byte column) positions.
#pragma once

#include <afx.h>

#include "KRXEditLineCol.h"

#include <vector>

class KRXEditRegExpSearch;

class IKRXEditBuffer
{
public:
    // Inserts at range->start; on success range->end receives the position
    // just after the inserted text. nLength -1 means up to the text's NUL.
    virtual BOOL InsertText(KRXEditLineColPair* pRange, const char* pszText, int nLength = -1) = 0;
    // Removes the bytes between the range's ends; the range is normalised
    // in place when its ends come in the wrong order.
    virtual BOOL DeleteText(KRXEditLineColPair* pRange) = 0;
    virtual int GetLineCount() const = 0;
    // Length with the line's terminator bytes; -1 for a line that does not exist.
    virtual int GetRawLineLength(int nLine) = 0;
    // Length without the line break: the terminator1 and a terminator2
    // directly before it (or ending the text); a terminator2 elsewhere in
    // the line counts. -1 for a line that does not exist.
    virtual int GetLineLength(int nLine) = 0;
    virtual void SetTerminator1(char ch) = 0;
    virtual char GetTerminator1() const = 0;
    virtual void SetTerminator2(char ch) = 0;
    virtual char GetTerminator2() const = 0;
    // Copies the bytes of the range; nLine2 or nCol2 -1 means the end of
    // nLine1 including its terminators.
    virtual BOOL GetText(CString* pText, int nLine1, int nCol1, int nLine2 = -1, int nCol2 = -1) = 0;
    // The same range without copying: the byte count, 0 when a position is
    // invalid, -1 (and *ppText NULL) when the range cannot be handed out in
    // one piece.
    virtual int GetTextPointer(const char** ppText, int nLine1, int nCol1, int nLine2 = -1,
                               int nCol2 = -1) = 0;
    virtual BOOL Clear() = 0;
    virtual int PositionToOffset(int nLine, int nColumn) = 0;
    virtual BOOL OffsetToPosition(int nOffset, int* pLine, int* pColumn) = 0;
    virtual ~IKRXEditBuffer() {}
    // The length in bytes of the match found, 0 when none. nStopLine -1
    // means the start position.
    virtual int Find(int nStartLine, int nStartCol, int* pFoundLine, int* pFoundCol,
                     const char* pszText, BOOL bDown, BOOL bWrap, BOOL bMatchCase,
                     BOOL bWholeWord, BOOL bRegExp, int nStopLine = -1, int nStopCol = -1) = 0;
    // Writes the whole text; with bUnicode as UTF-16 after the mark FF FE.
    // Failures of the file raise its exception.
    virtual void WriteToFile(CFile* pFile, BOOL bUnicode) = 0;
    // The matches of plain text downward that one Find after another finds
    // from offset nFrom to the stop nTo, each going on from the end of the
    // match before while that lies before the stop; at most nMost. Their
    // offsets are added to *pFound; the number added.
    virtual int FindEach(int nFrom, int nTo, const char* pszText, BOOL bMatchCase, BOOL bWholeWord, int nMost,
                         std::vector<int>* pFound) = 0;
    // Find by regular expression with a search kept over many searches of
    // a text that does not change meanwhile (KRXEditRegExpSearch, whose
    // engine must be available): the round, its stop and the result are
    // Find's with that search's pattern and case.
    virtual int FindRegExp(KRXEditRegExpSearch& search, int nStartLine, int nStartCol, int* pFoundLine,
                           int* pFoundCol, BOOL bDown, BOOL bWrap, int nStopLine = -1, int nStopCol = -1) = 0;
};
