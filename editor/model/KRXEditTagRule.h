// Whether edits keep the multi-line tags of a text as they are, so that the
// comment and string spans known after them only move with the text: the
// rule of one edit, and of many replacements made at once (Replace All, its
// undo and its redo). It reads the lines through the buffer, the tag bytes
// through the character table and the keyword offset from the language
// configuration; what becomes of the spans is the text model's.
//
// Where every tag byte is a delimiter colouring meets as a token of its own
// (KRXEditCharTable::TagsStandOut), where a tag is and how far it reaches
// depends on the tag bytes of its line alone, in their order: the bytes
// between them only move them. An edit keeps the tags as they are when it
// puts in or takes out no tag byte and does not join two of them, nor bring
// one nearer to or farther from the line's end than the keyword offset can
// tell; in a code page with double-byte characters its bytes and those on
// either side are ASCII, so that no byte after it pairs up anew. An edit
// that puts in or takes out a line break splits or joins lines, which cuts
// or joins the tags that end with their line: it keeps the tags only where
// its lines hold no tag byte at all. The rule reads the line as the edit
// finds it; many replacements are read together, all those on a line at
// once, those that follow on directly as one edit between the same two
// bytes.
#pragma once

#include "IKRXEditBuffer.h"
#include "IKRXEditLangConfig.h"
#include "KRXEditCharTable.h"
#include "KRXEditLineCol.h"
#include "KRXEditMbcs.h"
#include "KRXEditSplice.h"
#include "KRXEditSpliceBytes.h"

class KRXEditBlockBuffer;

class KRXEditTagRule
{
public:
    // pBlocks: the buffer when it is a block buffer, whose lines the rule of
    // many replacements reads where its blocks hold them; NULL for any
    // other, whose replacements it never lets keep the tags.
    KRXEditTagRule(IKRXEditBuffer& buffer, KRXEditBlockBuffer* pBlocks, const KRXEditCharTable& table,
                   const KRXEditMbcs& mbcs, IKRXEditLangConfig* pConfig)
        : m_buffer(buffer), m_pBlocks(pBlocks), m_table(table), m_mbcs(mbcs), m_pConfig(pConfig)
    {
    }

    // One edit, asked before it changes the text: TRUE when the insertion
    // or deletion can neither open, close nor escape a tag anywhere.
    BOOL InsertKeepsTags(const KRXEditLineCol& at, const char* pszText, int nLength) const;
    BOOL DeleteKeepsTags(int nLine1, int nCol1, int nLine2, int nCol2) const;

    // What the rule found of many replacements in text order, which holds
    // for the text before them and after them alike: none before the one at
    // nChecked may open, close or escape a tag, and, with bChanges, that one
    // may.
    struct SpliceCheck
    {
        int nChecked = 0;
        bool bChanges = false;
    };
    // Everything the rule reads but the text: the character table (its tag
    // bytes, whether tags stand out, the longest begin text), which changes
    // only when it is read again from the configuration and then gets a new
    // serial, and the keyword offset, which it reads from the configuration
    // as it is, so that an offset set in place counts. A check found by the
    // same holds for the same text.
    struct Basis
    {
        UINT nTableSerial = 0;
        int nKWOffset = -1;

        bool operator==(const Basis& other) const
        {
            return nTableSerial == other.nTableSerial && nKWOffset == other.nKWOffset;
        }
    };
    // A check kept with a command, for the undo and the redo of its
    // replacements, with what it was found by.
    struct KeptCheck
    {
        SpliceCheck check;
        Basis basis;
    };
    Basis GetBasis() const;

    // Whether the replacements about to be made (bExecute) or undone keep
    // the tags up to offset nUpTo of the text as it is: all that lie at or
    // before it do. putIn: the bytes they put in. Asked before the text
    // changes; *pKept is the check kept for them (by their command), read
    // again while the basis is the same and replaced by what is checked.
    BOOL SplicesKeepTags(const KRXEditSpliceList& splices, BOOL bExecute, const KRXEditSpliceBytes& putIn, int nUpTo,
                         KeptCheck* pKept) const;
    // Checks the replacements about to be made or undone (bUndo) that lie
    // at or before offset nUpTo of the text as it is, in text order, up to
    // the first that may open, close or escape a tag; the lines of
    // replacements are read whole. putIn: the bytes they put in.
    SpliceCheck CheckSplices(const KRXEditSpliceList& splices, BOOL bUndo, const KRXEditSpliceBytes& putIn,
                             int nUpTo) const;

private:
    class LineEditsCheck;

    // The keyword offset, -1 when the configuration cannot tell it.
    int GetKWOffset() const;
    // The n bytes hold no tag byte and could not pair with their neighbours.
    BOOL CanKeepTags(const char* p, int n) const;
    BOOL HoldsTagByte(const char* p, int n) const;
    // Whether the bytes hold a line break byte, LF or CR.
    static BOOL HoldsLineBreak(const char* p, int n);
    BOOL LinesHoldNoTagByte(int nFirst, int nLast) const;
    // An edit that takes out nTakenOut bytes from line nFirstLine to
    // nLastLine, or puts in bytes on nFirstLine, either holding a line
    // break, keeps the tags.
    BOOL BreakKeepsTags(int nFirstLine, int nLastLine, int nTakenOut) const;

    IKRXEditBuffer& m_buffer;
    KRXEditBlockBuffer* m_pBlocks;
    const KRXEditCharTable& m_table;
    const KRXEditMbcs& m_mbcs;
    IKRXEditLangConfig* m_pConfig;
};
