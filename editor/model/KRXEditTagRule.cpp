#include "KRXEditTagRule.h"

#include "KRXEditBlockBuffer.h"
#include "KRXEditLangConfig.h"
#include "KRXEditLineEnd.h"
#include "KRXEditLineText.h"

#include <algorithm>
#include <climits>

namespace {

// Larger edits drop the spans after them as any other edit.
const int kMostBytesChecked = 4096;
// How many replacements ahead of the one checked have their bytes asked
// from memory.
const int kReadAhead = 16;

} // namespace

// The edits on one line, none of which takes out or puts in a line break,
// in column order: whether they keep its tags, read from its visible bytes
// as the edits find them.
class KRXEditTagRule::LineEditsCheck
{
public:
    // nKWOffset -1: the configuration cannot tell it.
    LineEditsCheck(const KRXEditTagRule& rule, int nKWOffset)
        : m_rule(rule), m_nKWOffset(nKWOffset), m_pLine(NULL), m_nLength(0), m_nFrom(-1), m_nTo(-1),
          m_nTakenOut(0), m_nPutIn(0)
    {
    }
    void StartLine(const char* pLine, int nLength);
    // The edit takes out the bytes from column nFrom to nTo and puts in
    // nPutIn bytes that CanKeepTags. FALSE when it may make or break a tag.
    BOOL Add(int nFrom, int nTo, int nPutIn);
    // After the line's last edit: FALSE when they may make or break a tag.
    BOOL FinishLine();

private:
    // The bytes on either side of the edits that follow on directly from
    // m_nFrom to m_nTo neither make nor break a tag.
    BOOL EdgesKeepTags() const;

    const KRXEditTagRule& m_rule;
    const int m_nKWOffset;
    const char* m_pLine;
    int m_nLength;
    int m_nFrom;
    int m_nTo;
    // The bytes the line's edits take out and put in.
    int m_nTakenOut;
    int m_nPutIn;
};

void KRXEditTagRule::LineEditsCheck::StartLine(const char* pLine, int nLength)
{
    m_pLine = pLine;
    m_nLength = nLength;
    m_nFrom = m_nTo = -1;
    m_nTakenOut = m_nPutIn = 0;
}

BOOL KRXEditTagRule::LineEditsCheck::Add(int nFrom, int nTo, int nPutIn)
{
    // Bytes put in among those that end the line change where it ends.
    if (m_nKWOffset < 0 || nFrom < std::max(0, m_nTo) || nTo < nFrom || nTo > m_nLength ||
        !m_rule.CanKeepTags(m_pLine + nFrom, nTo - nFrom))
        return FALSE;
    m_nTakenOut += nTo - nFrom;
    m_nPutIn += nPutIn;
    // Edits that follow on directly stand between the same two bytes.
    if (nFrom == m_nTo && m_nFrom >= 0) {
        m_nTo = nTo;
        return TRUE;
    }
    const BOOL bEdges = m_nFrom < 0 || EdgesKeepTags();
    m_nFrom = nFrom;
    m_nTo = nTo;
    return bEdges;
}

BOOL KRXEditTagRule::LineEditsCheck::FinishLine()
{
    if (m_nFrom < 0)
        return TRUE;
    if (!EdgesKeepTags())
        return FALSE;
    // No begin text may lie so near the end that the edits move it across
    // the keyword offset: a byte before them moves by at most the bytes
    // they take out or those they put in, whichever are more.
    if (m_nKWOffset > 0) {
        const int reach = m_nKWOffset + m_rule.m_table.GetLongestBegin() + std::max(m_nTakenOut, m_nPutIn);
        const int from = std::max(0, m_nLength - reach);
        if (m_rule.HoldsTagByte(m_pLine + from, m_nLength - from))
            return FALSE;
    }
    return TRUE;
}

BOOL KRXEditTagRule::LineEditsCheck::EdgesKeepTags() const
{
    const char* pBefore = m_nFrom > 0 ? m_pLine + m_nFrom - 1 : NULL;
    const char* pAfter = m_nTo < m_nLength ? m_pLine + m_nTo : NULL;
    // Two tag bytes brought together, or split, may make or break a tag.
    const KRXEditCharTable& table = m_rule.m_table;
    if (pBefore && pAfter && table.IsTagByte(*pBefore) && table.IsTagByte(*pAfter))
        return FALSE;
    return !m_rule.m_mbcs.HasLeadBytes() ||
           !((pBefore && (unsigned char)*pBefore >= 0x80) || (pAfter && (unsigned char)*pAfter >= 0x80));
}

int KRXEditTagRule::GetKWOffset() const
{
    // A begin text is a tag only with the keyword offset's bytes after it on
    // its line.
    if (KRXEditLangConfig* pConfig = dynamic_cast<KRXEditLangConfig*>(m_pConfig))
        return pConfig->GetKWOffset();
    return -1;
}

KRXEditTagRule::Basis KRXEditTagRule::GetBasis() const
{
    Basis basis;
    basis.nTableSerial = m_table.GetSerial();
    basis.nKWOffset = GetKWOffset();
    return basis;
}

BOOL KRXEditTagRule::HoldsTagByte(const char* p, int n) const
{
    for (int i = 0; i < n; ++i)
        if (m_table.IsTagByte(p[i]))
            return TRUE;
    return FALSE;
}

BOOL KRXEditTagRule::HoldsLineBreak(const char* p, int n)
{
    return std::any_of(p, p + n, [](char c) { return c == '\n' || c == '\r'; });
}

BOOL KRXEditTagRule::CanKeepTags(const char* p, int n) const
{
    if (!m_table.TagsStandOut() || n > kMostBytesChecked || HoldsTagByte(p, n))
        return FALSE;
    // A lead byte could take a byte after it as its second one.
    if (m_mbcs.HasLeadBytes() && std::any_of(p, p + n, [](char c) { return (unsigned char)c >= 0x80; }))
        return FALSE;
    return TRUE;
}

BOOL KRXEditTagRule::LinesHoldNoTagByte(int nFirst, int nLast) const
{
    for (int line = nFirst; line <= nLast; ++line) {
        const char* p = NULL;
        CString copy;
        const int length = KRXEditReadLine(m_buffer, line, &copy, &p);
        if (length < 0 || length > kMostBytesChecked || HoldsTagByte(p, length))
            return FALSE;
    }
    return TRUE;
}

BOOL KRXEditTagRule::BreakKeepsTags(int nFirstLine, int nLastLine, int nTakenOut) const
{
    return m_table.TagsStandOut() && nTakenOut <= kMostBytesChecked && LinesHoldNoTagByte(nFirstLine, nLastLine);
}

BOOL KRXEditTagRule::InsertKeepsTags(const KRXEditLineCol& at, const char* pszText, int nLength) const
{
    if (nLength == 0)
        return TRUE;
    if (!pszText || nLength < 0 || !CanKeepTags(pszText, nLength))
        return FALSE;
    const char* pLine = NULL;
    CString copy;
    const int length = KRXEditReadLine(m_buffer, at.line, &copy, &pLine);
    // Bytes put in among those that end the line change where it ends.
    if (length < 0 || at.column > length)
        return FALSE;
    if (HoldsLineBreak(pszText, nLength))
        return BreakKeepsTags(at.line, at.line, 0);
    LineEditsCheck check(*this, GetKWOffset());
    check.StartLine(pLine, length);
    return check.Add(at.column, at.column, nLength) && check.FinishLine();
}

BOOL KRXEditTagRule::DeleteKeepsTags(int nLine1, int nCol1, int nLine2, int nCol2) const
{
    if (nLine1 == nLine2 && nCol1 == nCol2)
        return TRUE;
    if (nLine1 != nLine2) {
        const int from = m_buffer.PositionToOffset(nLine1, nCol1);
        const int to = m_buffer.PositionToOffset(nLine2, nCol2);
        return from >= 0 && to >= from && BreakKeepsTags(nLine1, nLine2, to - from);
    }
    const char* pLine = NULL;
    CString copy;
    const int length = KRXEditReadLine(m_buffer, nLine1, &copy, &pLine);
    if (length < 0)
        return FALSE;
    LineEditsCheck check(*this, GetKWOffset());
    check.StartLine(pLine, length);
    return check.Add(nCol1, nCol2, 0) && check.FinishLine();
}

BOOL KRXEditTagRule::SplicesKeepTags(const KRXEditSpliceList& splices, BOOL bExecute, const KRXEditSpliceBytes& putIn,
                                     int nUpTo, KeptCheck* pKept) const
{
    // Whether the replacement at the index, or the end of them, lies past
    // the offset.
    auto liesPast = [&](int nIndex) {
        return nIndex >= splices.GetCount() ||
               splices.Get(nIndex).offset + (bExecute ? 0 : splices.GetShift(nIndex)) > nUpTo;
    };
    // A check found by another basis tells nothing.
    const Basis basis = GetBasis();
    SpliceCheck check = pKept->basis == basis ? pKept->check : SpliceCheck();
    if (!check.bChanges && !liesPast(check.nChecked)) {
        check = CheckSplices(splices, !bExecute, putIn, nUpTo);
        *pKept = KeptCheck{check, basis};
    }
    return liesPast(check.nChecked);
}

KRXEditTagRule::SpliceCheck KRXEditTagRule::CheckSplices(const KRXEditSpliceList& splices, BOOL bUndo,
                                                         const KRXEditSpliceBytes& putIn, int nUpTo) const
{
    // Until the check goes past a line, a failure is the first stretch's of
    // the line.
    SpliceCheck found;
    found.bChanges = true;
    // The lines of many replacements are read where their blocks hold them.
    if (!m_pBlocks || !m_table.TagsStandOut())
        return found;
    LineEditsCheck check(*this, GetKWOffset());
    // The line the stretches lie on, where it starts and where its visible
    // bytes and its line break end; a line that must hold no tag byte, and
    // does, needs no other check.
    const int lastLine = m_buffer.GetLineCount() - 1;
    int line = -1;
    int lineStart = 0;
    int visibleEnd = 0;
    int lineEnd = 0;
    BOOL bTagFree = FALSE;
    // The line's bytes, and where the bytes of its block end.
    const char* pLineBytes = NULL;
    int blockEnd = 0;
    auto goToLine = [&](int nOffset) {
        KRXEditBlockBuffer::LineBytes held;
        if (!m_pBlocks->GetLineHolding(nOffset, &held))
            return FALSE;
        const int visible = KRXEditVisibleLength(held.pBytes, held.nLength, m_pBlocks->GetTerminator1(),
                                                 m_pBlocks->GetTerminator2());
        line = held.line;
        lineStart = held.start;
        visibleEnd = lineStart + visible;
        // The position after the last line's bytes is on that line.
        lineEnd = line == lastLine ? INT_MAX : lineStart + held.nLength;
        pLineBytes = held.pBytes;
        blockEnd = lineStart + held.nBlockTail;
        check.StartLine(held.pBytes, visible);
        bTagFree = FALSE;
        return TRUE;
    };
    // The line left is checked with the stretches read on it.
    auto lineKeeps = [&] { return line < 0 || bTagFree || check.FinishLine(); };
    // Bytes put in are read once where every replacement puts in the same.
    KRXEditSpliceBytes::Reader reader(putIn);
    const char* pChecked = NULL;
    int nChecked = -1;
    BOOL bPutInKeeps = FALSE;
    BOOL bBreaks = FALSE;
    // Over a text larger than the caches, each line read would wait for
    // memory: the bytes a replacement further on takes out, and those just
    // after them, where its line mostly ends, are asked for in its block
    // while the lines before it are checked.
    int ahead = 0;
    int aheadShift = 0;
    auto readAhead = [&](int nUpToIndex) {
        for (; ahead < splices.GetCount() && ahead <= nUpToIndex; ++ahead) {
            const KRXEditSplice next = splices.Get(ahead);
            const int at = next.offset + (bUndo ? aheadShift : 0);
            const int after = at + (bUndo ? next.inserted : next.removed) + 2;
            aheadShift += next.inserted - next.removed;
            if (at >= lineStart && after < blockEnd) {
                __builtin_prefetch(pLineBytes + (at - lineStart));
                __builtin_prefetch(pLineBytes + (after - lineStart));
            }
        }
    };
    int shift = 0;
    for (int i = 0; i < splices.GetCount(); ++i) {
        const KRXEditSplice spliced = splices.Get(i);
        const KRXEditSplice s = bUndo ? splices.GetUndone(i, shift) : spliced;
        shift += spliced.inserted - spliced.removed;
        readAhead(i + kReadAhead);
        if (line < 0 || s.offset >= lineEnd || s.offset > nUpTo) {
            if (!lineKeeps())
                return found;
            found.nChecked = i;
            if (s.offset > nUpTo) {
                found.bChanges = false;
                return found;
            }
            if (!goToLine(s.offset))
                return found;
        }
        const char* pIn = reader.Next(s.inserted);
        if (pIn != pChecked || s.inserted != nChecked) {
            pChecked = pIn;
            nChecked = s.inserted;
            bPutInKeeps = CanKeepTags(pIn, s.inserted);
            bBreaks = HoldsLineBreak(pIn, s.inserted);
        }
        const int end = s.offset + s.removed;
        // Bytes put in among those that end the line change where it ends;
        // bytes taken out there that are not all of its line break as well.
        if (!bPutInKeeps || s.offset > visibleEnd || (end > visibleEnd && end < lineEnd))
            return found;
        if (!bBreaks && end <= visibleEnd) {
            if (!bTagFree && !check.Add(s.offset - lineStart, end - lineStart, s.inserted))
                return found;
            continue;
        }
        const int first = line;
        if ((end > visibleEnd && !goToLine(end)) || !BreakKeepsTags(first, line, s.removed))
            return found;
        bTagFree = TRUE;
    }
    if (lineKeeps()) {
        found.nChecked = splices.GetCount();
        found.bChanges = false;
    }
    return found;
}
