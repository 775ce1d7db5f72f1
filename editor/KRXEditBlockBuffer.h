// The text model's buffer: the text as bytes in blocks, a lazily rebuilt
// table of line starts, and the search over it.
#pragma once

#include <afxtempl.h>

#include "IKRXEditBuffer.h"
#include "KRXEditBufferArray.h"

class KRXEditRegExp;

class KRXEditBlockBuffer : public CTypedPtrArray<CObArray, KRXEditBufferArray*>,
                           public IKRXEditBuffer
{
public:
    struct _LineInfo
    {
        _LineInfo() : offset(0), length(-1) {}
        int offset; // of the line's first byte in the whole text
        int length; // cached visible length, -1 when not measured
    };

    KRXEditBlockBuffer();
    ~KRXEditBlockBuffer() override;

    BOOL InsertText(KRXEditLineColPair* pRange, const char* pszText, int nLength = -1) override;
    BOOL DeleteText(KRXEditLineColPair* pRange) override;
    int GetLineCount() const override { return m_nLineCount; }
    int GetRawLineLength(int nLine) override;
    int GetLineLength(int nLine) override;
    void SetTerminator1(char ch) override;
    char GetTerminator1() const override { return m_chTerminator1; }
    void SetTerminator2(char ch) override;
    char GetTerminator2() const override { return m_chTerminator2; }
    BOOL GetText(CString* pText, int nLine1, int nCol1, int nLine2 = -1, int nCol2 = -1) override;
    int GetTextPointer(const char** ppText, int nLine1, int nCol1, int nLine2 = -1,
                       int nCol2 = -1) override;
    BOOL Clear() override;
    int PositionToOffset(int nLine, int nColumn) override;
    BOOL OffsetToPosition(int nOffset, int* pLine, int* pColumn) override;
    int Find(int nStartLine, int nStartCol, int* pFoundLine, int* pFoundCol, const char* pszText,
             BOOL bDown, BOOL bWrap, BOOL bMatchCase, BOOL bWholeWord, BOOL bRegExp,
             int nStopLine = -1, int nStopCol = -1) override;
    void WriteToFile(CFile* pFile, BOOL bUnicode) override;

    // The block slot, after the blocks' start offsets are brought up to date.
    virtual KRXEditBufferArray*& GetBlockRef(INT_PTR nIndex);
    virtual KRXEditBufferArray* operator[](INT_PTR nIndex) const { return GetBlock(nIndex); }
    virtual KRXEditBufferArray*& operator[](INT_PTR nIndex) { return GetBlockRef(nIndex); }
    virtual KRXEditBufferArray* GetBlock(INT_PTR nIndex) const;
    // The first block whose bytes (its NUL included) hold the offset; with
    // bPreferNext an offset on a block's NUL goes to the next block. -1 when
    // no block holds it.
    virtual int FindBlock(int nOffset, BOOL bPreferNext) const;
    virtual void SetFirstStaleBlock(int nIndex);
    // TRUE when the match of nLength bytes at the offset has a delimiter or
    // the line's end on both sides.
    virtual BOOL IsWholeWordAt(int nOffset, int nLength);
    virtual void WritePiece(CFile* pFile, int nOffset, int nLength, BOOL bUnicode);
    virtual BOOL InsertBytes(KRXEditLineColPair* pRange, const char* pszText, int nLength);

    // Makes room for nBytes more bytes of text at the end and about nLines
    // more lines, so that appending them (a file being read) moves nothing
    // already there.
    void Reserve(int nBytes, int nLines);

    // The address of the byte at the offset inside its block.
    const char* GetPointer(int nOffset) const;
    // The line of the offset and its column; -1 when the offset is outside
    // the text.
    int OffsetToLine(int nOffset, int* pColumn);
    // Terminator1 bytes among the n bytes at p; *pTail receives the number of
    // bytes after the last of them (all of them when there is none).
    int CountLineBreaks(const char* p, int n, int* pTail) const;

    // Replaces the process-wide word delimiters of the whole-word test when
    // not empty.
    CString m_strDelimiters;

private:
    int GetTextLength() const;
    // Makes entries 0 to nLine of the line table valid; FALSE when the text
    // runs out first.
    BOOL IndexLinesThrough(int nLine);
    // Extends the line table until line nLine is known and, when nOffset is
    // not -1, until a known line starts after nOffset or every line is known.
    void ExtendLineIndex(int nLine, int nOffset);
    // After an edit that starts on nLine: later line starts are found again
    // on demand and the line's visible length is measured again.
    void InvalidateFrom(int nLine);
    void ResizeLineTable();
    // The position of the offset, choosing the start of the next line for
    // the offset just after a line's terminator.
    KRXEditLineCol CanonicalPosition(int nOffset);
    // The offsets of a range's ends in text order; FALSE when either end does
    // not exist.
    BOOL RangeOffsets(int nLine1, int nCol1, int nLine2, int nCol2, int* pStart, int* pEnd);

    // Search helpers (KRXEditBlockBufferFind.cpp), on offsets.
    int FindBetween(int nStart, int nStop, int* pFound, const char* pszText, BOOL bDown,
                    BOOL bMatchCase, BOOL bWholeWord);
    int FindExactDown(int nStart, int nStop, int* pFound, const char* pszText, int nLen);
    int FindComparingDown(int nStart, int nStop, int* pFound, const char* pszText, int nLen,
                          BOOL bMatchCase, BOOL bWholeWord);
    int FindComparingUp(int nStart, int nStop, int* pFound, const char* pszText, int nLen,
                        BOOL bMatchCase, BOOL bWholeWord);
    BOOL MatchesAt(const char* p, const char* pszText, int nLen, BOOL bMatchCase) const;
    int FindRegExp(KRXEditRegExp* pRegExp, int nStart, int* pFound, const char* pszText,
                   BOOL bMatchCase);

    CArray<_LineInfo, const _LineInfo&> m_lineTable;
    int m_nLinesIndexed;
    mutable int m_nFirstStaleBlock;
    int m_nMaxBlockSize;
    int m_nLineCount;
    // The line count Reserve expects: the line table grows to it at once.
    int m_nExpectedLines;
    char m_chTerminator1;
    char m_chTerminator2;
};
