// Syntax colouring: the colour runs of a line, computed on demand from the
// language configuration and kept until the line or the comment it lies in
// changes.
#include "KRXEdit.h"

#include "KRXEditItemData.h"
#include "KRXEditLangConfig.h"
#include "KRXEditPaintMsg.h"

#include <algorithm>

KRXEditLineColor* KRXEdit::GetLineColors(int nLine)
{
    if (!m_bColoring || !m_pBuffer || !m_pLangConfig || nLine < 0 || nLine >= GetLineCount())
        return NULL;
    // A line not yet searched for comments is coloured, even with runs
    // kept: the comment it may open is recorded so.
    const BOOL bUnsearched = nLine >= m_nFirstStaleCommentLine;
    if (bUnsearched)
        ScanCommentSpans(KRXEditLineColPair(m_nFirstStaleCommentLine, 0, nLine, 0));
    // The runs kept for the line hold while it lies in the same comment as
    // when they were computed: a comment span found again where it was
    // keeps them, and the list handed out before, with them.
    if (!bUnsearched)
        if (KRXEditLineColor* pKept = m_colorCache.Get(nLine, ColorStateOf(nLine)))
            return pKept;
    return ComputeLineColors(nLine, 0);
}

BOOL KRXEdit::IsLineHighlighted(int nLine, WORD* pGroup)
{
    return TestLineBit(nLine, KRXEDIT_BIT_HIGHLIGHT) && FindHighlightGroup(pGroup);
}

KRXEditLineColor* KRXEdit::KeepLineColors(int nLine, const KRXEditLineColorCache::State& state)
{
    // A highlighted line is one run of the highlight group, however it was
    // coloured: the list kept for it then stays while it is highlighted.
    WORD group = 0;
    if (state.highlighted && FindHighlightGroup(&group)) {
        m_colorRuns.Empty();
        m_colorRuns.Add(KRXEditTextColor(group, (WORD)std::max(0, GetLineLength(nLine))));
    }
    return m_colorCache.Put(nLine, m_colorRuns, state);
}

BOOL KRXEdit::FindHighlightGroup(WORD* pGroup)
{
    // Group names are the configuration's keys, which only the
    // configuration class itself can list.
    KRXEditLangConfig* pConfig = dynamic_cast<KRXEditLangConfig*>(m_pLangConfig);
    if (!pConfig)
        return FALSE;
    const int count = pConfig->GetColorGroupCount();
    for (int group = 0; group < count; ++group) {
        CString name;
        if (pConfig->FindGroupName((WORD)group, name) && name.CompareNoCase("Highlight") == 0) {
            *pGroup = (WORD)group;
            return TRUE;
        }
    }
    return FALSE;
}

KRXEditLineColorCache::State KRXEdit::ColorStateOf(int nLine)
{
    KRXEditLineColorCache::State state;
    WORD highlight = 0;
    state.highlighted = IsLineHighlighted(nLine, &highlight) != FALSE;
    const int span = FindSpanReaching(nLine);
    if (span >= 0) {
        const KRXEditLineCol end = m_commentSpans.GetEnd(span);
        state.group = m_commentSpans.GetTag(span).group;
        state.endColumn = end.line == nLine ? end.column : -1;
    }
    return state;
}

KRXEditLineColor* KRXEdit::ComputeLineColors(int nLine, int nStartColumn)
{
    if (!m_pBuffer || !m_pLangConfig || nLine < 0 || nLine >= GetLineCount())
        return NULL;
    // A comment that begins on a line never searched may reach this one.
    if (nStartColumn == 0 && m_nFirstStaleCommentLine < nLine)
        ScanCommentSpans(KRXEditLineColPair(m_nFirstStaleCommentLine, 0, nLine, 0));
    KRXEditLineColor& runs = m_colorRuns;
    runs.Empty();
    KRXEditLineColorCache::State state;
    if (nStartColumn == 0) {
        // A line inside a known comment has the one run of its tag; the
        // line where it ends starts with that run, and is coloured on from
        // the end of the tag.
        state = ColorStateOf(nLine);
        if (state.group >= 0) {
            if (state.endColumn < 0) {
                runs.Add(KRXEditTextColor((WORD)state.group, 0));
                return KeepLineColors(nLine, state);
            }
            runs.Add(KRXEditTextColor((WORD)state.group, (WORD)state.endColumn));
            return ColorLines(nLine, state.endColumn, state);
        }
    } else if (const KRXEditLineColor* pKept = m_colorCache.Find(nLine, &state)) {
        // The line's runs so far go on from the column.
        runs.Copy(*pKept);
        WORD highlight = 0;
        state.highlighted = IsLineHighlighted(nLine, &highlight) != FALSE;
    }
    return ColorLines(nLine, nStartColumn, state);
}

KRXEditLineColor* KRXEdit::ColorLines(int nLine, int nStartColumn,
                                      const KRXEditLineColorCache::State& state)
{
    if (m_nFirstStaleCommentLine == nLine)
        m_nFirstStaleCommentLine = nLine + 1;
    KRXEditLineColor* pFirst = ColorOneLine(nLine, nStartColumn, state);
    // A multi-line tag carries the colouring on to the line where it ends;
    // following it in a loop keeps the stack flat however many comments
    // chain from line to line.
    int line = nLine;
    while (m_bHasContinuation) {
        m_bHasContinuation = FALSE;
        const KRXEditLineCol next = m_continuation;
        // Every line of the tag is now known, so the search for comment
        // begins can go on below it.
        if (m_nFirstStaleCommentLine > line && m_nFirstStaleCommentLine <= next.line)
            m_nFirstStaleCommentLine = next.line + 1;
        line = next.line;
        KRXEditLineColorCache::State endState;
        endState.group = m_wContinuationGroup;
        endState.endColumn = next.column;
        WORD highlight = 0;
        endState.highlighted = IsLineHighlighted(next.line, &highlight) != FALSE;
        m_colorRuns.Empty();
        m_colorRuns.Add(KRXEditTextColor(m_wContinuationGroup, (WORD)next.column));
        ColorOneLine(next.line, next.column, endState);
    }
    return pFirst;
}

KRXEditLineColor* KRXEdit::ColorOneLine(int nLine, int nStartColumn,
                                        const KRXEditLineColorCache::State& state)
{
    // The runs are gathered in m_colorRuns, which holds those before the
    // start column, and kept when the line is done.
    KRXEditLineColor& runs = m_colorRuns;
    m_bHasContinuation = FALSE;
    const char* pText = NULL;
    CString copy;
    const int length = GetLineText(nLine, &copy, &pText);
    if (length <= 0) {
        runs.Empty();
        runs.Add(KRXEditTextColor(0, 0));
        return KeepLineColors(nLine, state);
    }
    ColorTokens(nLine, pText, length, nStartColumn, &runs);
    return KeepLineColors(nLine, state);
}

void KRXEdit::ColorTokens(int nLine, const char* pText, int nLength, int nStartColumn, KRXEditLineColor* pRuns)
{
    if (nStartColumn >= nLength)
        return;
    const char* pCur = pText + nStartColumn;
    const char* pEnd = pText + nLength;
    WORD pending = 0;
    while (const char* pTokenEnd = FindTokenEnd(pCur, (int)(pEnd - pCur))) {
        const int remaining = (int)(pEnd - pCur);
        const int consumed = ColorToken(nLine, pText, pCur, (int)(pTokenEnd - pCur), remaining, &pending, pRuns);
        // Every step moves on and stays within the line.
        pCur += std::min(std::max(consumed, 1), remaining);
    }
    if (pending)
        pRuns->Add(KRXEditTextColor(m_pLangConfig->GetFixedGroupIndex(0), pending));
}

int KRXEdit::ColorToken(int nLine, const char* pLineText, const char* pCur, int nTokenLen,
                        int nRemaining, WORD* pPending, KRXEditLineColor* pRuns)
{
    int consumed = ColorWord(nLine, pLineText, pCur, nTokenLen, nRemaining, pPending, pRuns);
    if (!consumed)
        consumed =
            ColorTagOrKeyword(nLine, pLineText, pCur, nTokenLen, nRemaining, pPending, pRuns);
    if (!consumed)
        consumed = ColorOperator(nLine, pLineText, pCur, nTokenLen, nRemaining, pPending, pRuns);
    if (!consumed) {
        int size = 1;
        GetChar(pCur, pCur + nRemaining, &size);
        consumed = nTokenLen > 0 ? nTokenLen : size;
        *pPending = (WORD)(*pPending + consumed);
    }
    return consumed;
}

int KRXEdit::ColorWord(int, const char*, const char* pCur, int nTokenLen, int,
                       WORD* pPending, KRXEditLineColor* pRuns)
{
    WORD group = 0;
    if (nTokenLen <= 0 || !ClassifyWord(pCur, nTokenLen, &group))
        return 0;
    FlushTextRun(pRuns, pPending);
    pRuns->Add(KRXEditTextColor(group, (WORD)nTokenLen));
    return nTokenLen;
}

int KRXEdit::ColorTagOrKeyword(int nLine, const char* pLineText, const char* pCur,
                               int nTokenLen, int nRemaining, WORD* pPending,
                               KRXEditLineColor* pRuns)
{
    KRXEditKeywordInfo* pTag = FindTagAt(nLine, pLineText, pCur, nTokenLen, nRemaining,
                                         IKRXEditLangConfig::AllTags);
    if (!pTag)
        return 0;
    FlushTextRun(pRuns, pPending);
    if (pTag->m_multiLine)
        return ColorTagSpan(nLine, pLineText, pCur, nRemaining, pRuns, pTag);
    return ColorKeywordSpan(nLine, pLineText, pCur, nRemaining, pRuns, pTag);
}

int KRXEdit::ColorOperator(int, const char*, const char* pCur, int, int nRemaining,
                           WORD* pPending, KRXEditLineColor* pRuns)
{
    int size = 1;
    const UINT ch = GetChar(pCur, pCur + nRemaining, &size);
    if (!m_charTable.IsInSet(ch, IKRXEditLangConfig::Operators))
        return 0;
    FlushTextRun(pRuns, pPending);
    pRuns->Add(KRXEditTextColor(m_pLangConfig->GetFixedGroupIndex(IKRXEditLangConfig::FixedOperator),
                                (WORD)size));
    return size;
}

KRXEditKeywordInfo* KRXEdit::FindTagAt(int, const char*, const char* pCur, int nTokenLen,
                                       int nRemaining, int nKind)
{
    if (nRemaining <= 0 || !m_charTable.MayStartTag(*pCur))
        return NULL;
    return m_pLangConfig->FindTagAt(pCur, nRemaining, nTokenLen, nKind);
}

int KRXEdit::ColorKeywordSpan(int nLine, const char* pLineText, const char* pCur, int,
                              KRXEditLineColor* pRuns, KRXEditKeywordInfo* pTag)
{
    const int tagColumn = (int)(pCur - pLineText);
    KRXEditLineCol end;
    FindTagEnd(&end, KRXEditLineCol(nLine, tagColumn + pTag->m_beginTag.GetLength()), pTag);
    const int length = end.column - tagColumn;
    pRuns->Add(KRXEditTextColor(pTag->m_colorGroup, (WORD)length));
    return length;
}

int KRXEdit::ColorTagSpan(int nLine, const char* pLineText, const char* pCur, int nRemaining,
                          KRXEditLineColor* pRuns, KRXEditKeywordInfo* pTag)
{
    const int tagColumn = (int)(pCur - pLineText);
    KRXEditLineCol end;
    FindTagEnd(&end, KRXEditLineCol(nLine, tagColumn + pTag->m_beginTag.GetLength()), pTag);
    if (end.line == nLine) {
        const int length = end.column - tagColumn;
        pRuns->Add(KRXEditTextColor(pTag->m_colorGroup, (WORD)length));
        return length;
    }
    pRuns->Add(KRXEditTextColor(pTag->m_colorGroup, (WORD)nRemaining));
    if (m_pTagTrace) {
        m_pTagTrace->open = true;
        m_pTagTrace->tag = SpanTagOf(pTag);
        m_pTagTrace->begin = KRXEditLineCol(nLine, tagColumn);
        return nRemaining;
    }
    // The lines strictly inside are answered from the span from now on: runs
    // they kept from before no longer match their state. A tag that
    // reaches the end of the text ends there, or runs off it to wherever
    // text put in there ends.
    const bool closed = end != GetEndPosition() || EndTextEndsAt(end, pTag->m_endTag);
    RecordCommentSpan(KRXEditMLComment(nLine, tagColumn, end.line, end.column, -1), SpanTagOf(pTag), closed);
    KRXEditPaintMsg message(nLine, end.line);
    NotifyAll(NULL, &message);
    m_continuation = end;
    m_wContinuationGroup = pTag->m_colorGroup;
    m_bHasContinuation = TRUE;
    return nRemaining;
}

void KRXEdit::FlushTextRun(KRXEditLineColor* pRuns, WORD* pPending)
{
    if (!*pPending)
        return;
    pRuns->Add(KRXEditTextColor(m_pLangConfig->GetFixedGroupIndex(0), *pPending));
    *pPending = 0;
}

int KRXEdit::ClassifyWord(const char* pText, int nLength, WORD* pGroup)
{
    return m_pLangConfig->ClassifyWord(pText, nLength, pGroup);
}

int KRXEdit::GetCharClass(UINT ch, BOOL bSpaceIsOwnClass)
{
    if (ch == ' ' || ch == '\t')
        return bSpaceIsOwnClass ? 0 : 1;
    if (m_pLangConfig && m_pLangConfig->IsCharInSet(ch, IKRXEditLangConfig::Delimiters))
        return 1;
    return 2;
}

const char* KRXEdit::FindTokenEnd(const char* pText, int nLength)
{
    if (nLength <= 0)
        return NULL;
    const char* pEnd = pText + nLength;
    const char* p = pText;
    if (*p == ' ' || *p == '\t') {
        while (p < pEnd && (*p == ' ' || *p == '\t'))
            ++p;
        return p;
    }
    // Characters of the third class (neither space, tab nor delimiter).
    auto isWordChar = [this](UINT ch) {
        return ch != ' ' && ch != '\t' && !m_charTable.IsInSet(ch, IKRXEditLangConfig::Delimiters);
    };
    int size = 1;
    UINT ch = GetChar(p, pEnd, &size);
    if (isWordChar(ch) || m_charTable.IsInSet(ch, IKRXEditLangConfig::KWStartChars))
        p += size;
    while (p < pEnd) {
        ch = GetChar(p, pEnd, &size);
        if (!isWordChar(ch) && !m_charTable.IsInSet(ch, IKRXEditLangConfig::KWMiddleChars))
            break;
        p += size;
    }
    if (p < pEnd) {
        ch = GetChar(p, pEnd, &size);
        if (m_charTable.IsInSet(ch, IKRXEditLangConfig::KWEndChars))
            p += size;
    }
    return p;
}
