// The text model's buffer: the text as bytes in blocks of bounded size, each
// holding whole lines and the starts of its own lines, and the search over
// them. An edit moves the bytes and line starts of one block only; the
// blocks after it learn of the move through a pending delta
// (KRXEditBlockPlaces), so its cost does not grow with the text.
#pragma once

#include <afxtempl.h>

#include "IKRXEditBuffer.h"
#include "KRXEditBlockPlaces.h"
#include "KRXEditBufferArray.h"
#include "KRXEditCaseFold.h"
#include "KRXEditSplice.h"
#include "KRXEditSpliceBytes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KRXEditHeldText;
class KRXEditMbcs;
struct KRXEditByteRun;
struct KRXEditRegExpPiece;

class KRXEditBlockBuffer : public CTypedPtrArray<CObArray, KRXEditBufferArray*>,
                           public IKRXEditBuffer
{
public:
    // Blocks are split at a line break when an edit makes them larger than
    // this; small values exercise the block edges in tests.
    static constexpr int DefaultBlockLimit = 65536;

    explicit KRXEditBlockBuffer(int nBlockLimit = DefaultBlockLimit);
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
    int FindEach(int nFrom, int nTo, const char* pszText, BOOL bMatchCase, BOOL bWholeWord, int nMost,
                 std::vector<int>* pFound) override;
    int FindRegExp(KRXEditRegExpSearch& search, int nStartLine, int nStartCol, int* pFoundLine, int* pFoundCol,
                   BOOL bDown, BOOL bWrap, int nStopLine = -1, int nStopCol = -1) override;
    void WriteToFile(CFile* pFile, BOOL bUnicode) override;

    // The block slot, after the block's start offset is brought up to date.
    virtual KRXEditBufferArray*& GetBlockRef(INT_PTR nIndex);
    virtual KRXEditBufferArray* operator[](INT_PTR nIndex) const { return GetBlock(nIndex); }
    virtual KRXEditBufferArray*& operator[](INT_PTR nIndex) { return GetBlockRef(nIndex); }
    // The block with its start offset up to date (the offsets of the other
    // blocks are kept in the block index, not in the blocks).
    virtual KRXEditBufferArray* GetBlock(INT_PTR nIndex) const;
    // The first block whose bytes (its NUL included) hold the offset; with
    // bPreferNext an offset on a block's NUL goes to the next block. -1 when
    // no block holds it.
    virtual int FindBlock(int nOffset, BOOL bPreferNext) const;
    // The places of the blocks from this index on are computed again from
    // the blocks before them when next needed.
    virtual void SetFirstStaleBlock(int nIndex);
    // TRUE when the match of nLength bytes at the offset has a delimiter or
    // the line's end on both sides.
    virtual BOOL IsWholeWordAt(int nOffset, int nLength);
    // Writes nLength bytes from the offset; they lie in one block.
    virtual void WritePiece(CFile* pFile, int nOffset, int nLength, BOOL bUnicode);
    virtual BOOL InsertBytes(KRXEditLineColPair* pRange, const char* pszText, int nLength);

    // The address of the byte at the offset inside its block.
    const char* GetPointer(int nOffset) const;
    // The piece of the text a regular-expression search hands the engine
    // when it goes on from offset nFrom; FALSE when nFrom lies at or after
    // the end of the text.
    BOOL GetRegExpPiece(int nFrom, KRXEditRegExpPiece* pPiece);
    // The bytes from offset nFrom to nTo as the blocks hold them, each
    // block's part a run, in place of *pRuns.
    void GetRuns(int nFrom, int nTo, std::vector<KRXEditByteRun>* pRuns);
    // The line of the offset and its column; -1 when the offset is outside
    // the text.
    int OffsetToLine(int nOffset, int* pColumn);
    // A line as its block holds it: its number, the offset where it
    // starts, and its bytes with its line break; nBlockTail bytes of the
    // block, the line's and those of the lines after it in the block, lie
    // from pBytes on.
    struct LineBytes
    {
        int line;
        int start;
        const char* pBytes;
        int nLength;
        int nBlockTail;
    };
    // The line that holds the offset (the end of the text is on the last
    // line); FALSE when the offset is outside the text.
    BOOL GetLineHolding(int nOffset, LineBytes* pLine) const;
    // The bytes from the start of the line to the end of its block, which
    // hold that line and the lines after it in the block: *ppText points at
    // them and *pNextLine receives the first line of the next block (the
    // line count after the last block). 0 for a line that does not exist.
    int GetBlockTail(int nLine, const char** ppText, int* pNextLine);
    // Appends, in order, the lines from nFirst to nLast that hold more than
    // nMax bytes before their terminator1, found from the line starts alone.
    void FindLongLines(int nFirst, int nLast, int nMax, std::vector<int>* pLines) const;
    // Terminator1 bytes among the n bytes at p; *pTail receives the number of
    // bytes after the last of them (all of them when there is none).
    int CountLineBreaks(const char* p, int n, int* pTail) const;
    // Puts the bytes of putIn in the place of the stretches (in text order,
    // apart), in one pass over the blocks from the first stretch to the
    // last; the bytes taken out go to *pRemoved when it is not NULL. With
    // bUndo the splices are undone instead: each stretch gets back its
    // removed bytes, which putIn then holds. FALSE, the text unchanged,
    // when a stretch lies outside the text or the text would grow too long.
    BOOL Splice(const KRXEditSpliceList& splices, BOOL bUndo, const KRXEditSpliceBytes& putIn,
                KRXEditSpliceBytes* pRemoved);
    // Deletes the range as DeleteText does and makes *pText, which is
    // empty, the text deleted: the blocks wholly inside the range are
    // handed over whole, not copied, between copies of the bytes around
    // them (the text's last block, which may end inside a line, is never
    // handed over). Taken back, the edit gets its blocks back and the text
    // is empty again: pText must outlive the pending edits it is taken in.
    // FALSE, the buffer, the range and the text unchanged, for a text that
    // is not empty.
    BOOL TakeText(KRXEditLineColPair* pRange, KRXEditHeldText* pText);
    // Inserts the text at pRange->start as InsertText does. The blocks it
    // holds go in as they are where a line starts, when they end as this
    // buffer's lines end: they are the buffer's once the pending edits are
    // kept, and the text is then empty (until then it owns them, and pText
    // must outlive those edits). Otherwise their bytes are copied and the
    // text keeps them.
    BOOL PutText(KRXEditLineColPair* pRange, KRXEditHeldText* pText);

    // Replaces the process-wide word delimiters of the whole-word test when
    // not empty.
    CString m_strDelimiters;

    // Every edit of the buffer is whole or not made: when memory runs out
    // half-way, the text is as it was. While one of these lives, the edits
    // made meanwhile can still be taken back, in a step that cannot fail:
    // when it ends without Keep, the text is as it was when it began. A
    // caller that makes several edits, or an edit and more work that may
    // run out of memory, makes all of it or none so. They nest; the bytes
    // of the text the edits replaced are freed when the outermost is kept.
    // Any other buffer keeps its edits as they are made. An edit within one
    // block (a keystroke) makes its room first and then cannot fail: while
    // none of these lives it records nothing, and its record costs no
    // allocation once the records have room.
    class PendingEdits
    {
    public:
        explicit PendingEdits(IKRXEditBuffer* pBuffer);
        explicit PendingEdits(KRXEditBlockBuffer* pBuffer);
        ~PendingEdits();
        PendingEdits(const PendingEdits&) = delete;
        PendingEdits& operator=(const PendingEdits&) = delete;
        // The edits stay (unless an outer one takes them back). Cannot fail.
        void Keep();

    private:
        KRXEditBlockBuffer* m_pBuffer;
        // Where the edits made while it lives begin, and the text before them.
        size_t m_nFirstStep;
        int m_nTextLength;
        int m_nLineCount;
    };

private:
    // Block index (KRXEditBlockBuffer.cpp).
    void UpdatePlaces() const
    {
        if (m_nFirstStaleBlock < GetSize())
            RecomputePlaces();
    }
    void RecomputePlaces() const;
    int BlockStart(int nBlock) const { return m_places.Get(nBlock).offset; }
    // The last block whose place (offset or first line) is at or before
    // nValue.
    int BlockHolding(int nValue, int KRXEditBlockPlaces::Place::*field) const;
    int BlockFirstLine(int nBlock) const { return m_places.Get(nBlock).line; }
    int GetTextLength() const { return m_nTextLength; }
    // The block holding the line and the line's start and end (after its
    // terminator) as offsets in that block; FALSE for a line that does not
    // exist.
    BOOL LocateLine(int nLine, int* pBlock, int* pStart, int* pEnd) const;
    // The block holding the line and the offsets in it of two of the line's
    // columns, in order; FALSE when either does not exist.
    BOOL LocateColumns(int nLine, int nCol1, int nCol2, int* pBlock, int* pFrom, int* pTo) const;
    // The offset of the position, -1 when it does not exist. The position
    // becomes the one an edit there reports: the position just after a
    // line's terminator is the next line's start.
    int OffsetOf(KRXEditLineCol* pPosition) const;
    // The offsets of a range's ends in text order; FALSE when either end does
    // not exist.
    BOOL RangeOffsets(int nLine1, int nCol1, int nLine2, int nCol2, int* pStart, int* pEnd);
    // Copies the n bytes from the offset, across blocks, to *pOut.
    void CopyText(int nOffset, int n, char* pOut) const;

    // Block structure (KRXEditBlockBuffer_Edit.cpp).
    using BlockList = std::vector<std::unique_ptr<KRXEditBufferArray>>;
    void IndexLines(KRXEditBufferArray* pBlock) const;
    void DeleteBlocks(int nFirst, int nCount);
    // Puts the text and the bytes [nFrom, block end) of the block after it
    // into blocks that take the block's place; they begin with its bytes
    // before nFrom.
    void Respread(int nBlock, int nFrom, const char* pText, int nLength);
    // Blocks nFirst to nLast give way to blocks laid out anew: the bytes of
    // block nFirst before nFrom, then those produce hands the sink, in
    // order. They are made aside and take the old ones' place in a step
    // that cannot fail; the number of blocks made.
    using ByteSink = std::function<void(const char*, int)>;
    using Producer = std::function<void(const ByteSink&)>;
    int LayOut(int nFirst, int nLast, int nFrom, const Producer& produce);
    // The blocks LayOut lays out, before they take any block's place.
    BlockList Lay(int nFirst, int nFrom, const Producer& produce);
    // Blocks nFirst to nFirst + nOld - 1 give way to made (taken over),
    // recorded as a step of the pending edits.
    void ReplaceBlocks(int nFirst, int nOld, BlockList& made);
    // The run of nOld block slots from nFirst becomes nNew slots (the new
    // ones empty), and the places from nFirstStale on are found again.
    void ResizeRun(int nFirst, int nOld, int nNew, int nFirstStale);
    // DeleteText, and with pTaken TakeText into *pTaken.
    BOOL RemoveText(KRXEditLineColPair* pRange, KRXEditHeldText* pTaken);
    // The nCount blocks from nFirst on leave the buffer for *pText, whose
    // own bytes become head and tail (KRXEditBlockBuffer_Held.cpp).
    void HandOverBlocks(int nFirst, int nCount, KRXEditHeldText* pText, CString& head, CString& tail);
    // The blocks of *pText go in at nAt, the text's until the pending edits
    // are kept.
    void LendBlocks(int nAt, KRXEditHeldText* pText);
    // The blocks of the text can go in as they are at offset nAt of block
    // nBlock.
    BOOL CanLend(const KRXEditHeldText& text, int nBlock, int nAt) const;
    // Inserts the text's pieces one after another, copied.
    BOOL InsertPieces(KRXEditLineColPair* pRange, const KRXEditHeldText& text);
    // Makes the block whole again after an edit: not empty, ending with a
    // line terminator unless it is the last, not larger than the limit
    // where a line break allows, not much smaller than it where a neighbour
    // can take it in.
    void Mend(int nBlock);
    // The next block's bytes move to the end of this one.
    void JoinNext(int nBlock);
    // Puts the n bytes (nBreaks line breaks among them) into the block at
    // nAt, which has room for them.
    void InsertInBlock(int nBlock, int nAt, const char* p, int n, int nBreaks);
    // Takes the bytes [nFrom, nTo) out of the block; the number of line
    // breaks among them.
    int CutBlock(int nBlock, int nFrom, int nTo);
    BOOL EndsLine(int nBlock) const;
    void SetText(const std::string& text);

    // The pending edits (KRXEditBlockBuffer_Pending.cpp): how to take back
    // each edit made since the outermost PendingEdits began, newest last.
    // A step is a few numbers; what it keeps of the text it changed (bytes
    // and line starts cut, blocks replaced) lies last in the kept stores
    // when the steps after it are taken back, which happens first.
    struct Step
    {
        enum Kind
        {
            // `length` bytes went into block `block` at `at`, with `starts`
            // line starts from index `firstStart` on.
            Inserted,
            // `length` bytes and `starts` line starts (from index
            // `firstStart` on) came out of block `block` at `at`.
            Cut,
            // Block `block` grew past its `at` bytes and `firstStart` line
            // starts.
            Appended,
            // `count` blocks from `block` on took the place of `length`
            // blocks.
            Replaced,
            // The `count` blocks from `block` on went to the held text
            // `held`, whole, with copies of the bytes cut around them (its
            // Take; taken back, its GiveBack).
            HandedOver,
            // The `count` blocks of the held text `held` went in from
            // `block` on (its Lend); it owns them until the steps are kept
            // (its KeepLent).
            Lent,
        };
        Kind kind;
        int block;
        int at;
        int length;
        int firstStart;
        int starts;
        int count;
        KRXEditHeldText* held = nullptr;
    };
    // Edits are recorded while a PendingEdits lives.
    bool Recording() const { return m_nPendingDepth > 0; }
    // Room for one more step whose kept stores grow by nBytes, nStarts and
    // nBlocks, so that recording it cannot fail; nothing while no step is
    // recorded.
    void ReserveStep(size_t nBytes, size_t nStarts, size_t nBlocks);
    void RecordStep(const Step& step)
    {
        if (Recording())
            m_steps.push_back(step);
    }
    // Room in the block array and the places for nMore more blocks.
    void ReserveBlocks(int nMore);
    // Takes back the steps from nFirst on; cannot fail.
    void TakeBack(size_t nFirst);
    void UndoStep(const Step& step);
    // Frees what the steps kept to take them back.
    void ForgetSteps();

    // Search helpers (KRXEditBlockBuffer_Find.cpp), on offsets.
    // Find's round from the start to the stop, each part of it searched by
    // search(from, to, &found), which answers the length of the first match
    // and its offset.
    template <class SEARCH>
    int FindRound(int nStartLine, int nStartCol, int* pFoundLine, int* pFoundCol, BOOL bDown, BOOL bWrap,
                  int nStopLine, int nStopCol, SEARCH search);
    int FindBetween(int nStart, int nStop, int* pFound, const char* pszText, BOOL bDown,
                    BOOL bMatchCase, BOOL bWholeWord);
    // A plain search text as the candidates are compared with it.
    struct Needle
    {
        const char* text;
        int length;
        BOOL bMatchCase;
        BOOL bWholeWord;
        // Without case: which characters are the same; NULL with case.
        KRXEditCaseFold* pFold;
        // Without case, when the text starts with a character of two
        // bytes: the characters of two bytes the same as that one.
        const KRXEditCaseFold::Forms* pFirstForms;
        // The text ends with a lead byte standing alone, which matches only
        // the same byte with no second byte after it.
        bool bEndsWithLoneLead;
    };
    // The search text of nLength bytes as the comparisons read it.
    Needle NeedleFor(const char* pszText, int nLength, BOOL bMatchCase, BOOL bWholeWord);
    // What the run time's case-blind comparison answers about the n bytes
    // at p, under the current code page and locale.
    KRXEditCaseFold& CaseFoldOf(const KRXEditMbcs& mb, const char* p, int n);
    // Walks the blocks from the one holding nStart, handing scan each
    // block's candidates (from the first character start at or after
    // nStart to nLastCandidate) until it finds one; its offset, or -1.
    template <class SCAN>
    int ScanBlocksDown(const KRXEditMbcs& mb, int nStart, int nLastCandidate, SCAN scan);
    // The same backwards: the blocks from the one holding nFirstCandidate
    // (a character start) down to the one holding nLastCandidate, each
    // block's candidates handed to scan from its highest down.
    template <class SCAN>
    int ScanBlocksUp(int nFirstCandidate, int nLastCandidate, SCAN scan);
    int FindComparingDown(int nStart, int nStop, int* pFound, const Needle& needle);
    int FindComparingUp(int nStart, int nStop, int* pFound, const Needle& needle);
    // The candidate at p (nAvailable bytes before its block's end), the
    // nOffset-th byte of the text, compared by whole characters; then the
    // whole-word test when the needle asks for it.
    BOOL MatchesAt(const KRXEditMbcs& mb, const char* p, int nAvailable, int nOffset,
                   const Needle& needle);
    // TRUE when the byte at the offset exists and can be the second byte of
    // a double-byte character.
    BOOL CanBeTrailAt(int nOffset) const;
    // The first character start at or after the offset, and the start of the
    // character before it.
    int CharStartAtOrAfter(const KRXEditMbcs& mb, int nOffset) const;
    int PrevCharStart(const KRXEditMbcs& mb, int nOffset) const;

    mutable KRXEditBlockPlaces m_places;
    mutable int m_nFirstStaleBlock;
    // The block the last lookup found, and the line within its block that
    // the last lookup of an offset found.
    mutable int m_nHintBlock;
    mutable size_t m_nHintLine;
    int m_nMaxBlockSize;
    int m_nBlockLimit;
    // Blocks are laid out this full, leaving room for edits.
    int m_nFill;
    int m_nLineCount;
    int m_nTextLength;
    char m_chTerminator1;
    char m_chTerminator2;
    std::vector<Step> m_steps;
    // What the steps keep of the text they changed, oldest first: the bytes
    // and line starts that Cut steps took out, the blocks that Replaced
    // steps took out (owned here).
    std::string m_keptBytes;
    std::vector<int> m_keptStarts;
    std::vector<KRXEditBufferArray*> m_keptBlocks;
    int m_nPendingDepth;
    // The answers of the run time's case-blind comparison that searches
    // asked for, made anew when the code page or the locale changes; NULL
    // before the first case-blind search.
    std::unique_ptr<KRXEditCaseFold> m_pCaseFold;
};
