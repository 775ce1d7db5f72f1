// Column arithmetic of the text model: byte columns against display columns
// with tabs expanded, double-byte characters and whitespace of a width.
#include "KRXEdit.h"

#include "KRXEditDoubleByte.h"
#include "KRXEditLineEnd.h"
#include "KRXEditTabStops.h"

#include <algorithm>
#include <cstring>

namespace {

// The conversion on the visible text of a line: nLength bytes at p.
int ConvertColumnOn(const char* p, int nLength, int nTabSize, int nColumn, int nMode,
                    int* pOutColumn)
{
    const char* pFirstTab =
        nLength > 0 ? (const char*)std::memchr(p, '\t', (size_t)nLength) : NULL;
    // With no tab in the text, or tabs one column wide, byte and display columns are the same
    // number, so neither direction needs the walk below.
    if (nTabSize == 1 || !pFirstTab) {
        if (nMode == 0)
            return nColumn;
        const int result = std::min(nColumn, nLength);
        if (pOutColumn)
            *pOutColumn = result;
        return result;
    }
    if (nMode == 0) {
        const int m = std::min(nColumn, nLength);
        int extra = 0;
        // A tab's width depends on the display column it starts at, so the extra columns of
        // earlier tabs count first. For "a\tb" with tab size 4 and byte column 2, the tab at 1 is
        // 3 wide, extra becomes 2 and the result is 4.
        for (int i = (int)(pFirstTab - p); i < m; ++i)
            if (p[i] == '\t')
                extra += KRXEditTabWidthAt(i + extra, nTabSize) - 1;
        return m + extra;
    }
    int extra = 0;
    int lastTab = -1, lastDisplay = 0, lastWidth = 0;
    for (int i = (int)(pFirstTab - p); i < nLength; ++i) {
        if (p[i] != '\t')
            continue;
        const int display = i + extra;
        if (display >= nColumn)
            break;
        lastTab = i;
        lastDisplay = display;
        lastWidth = KRXEditTabWidthAt(display, nTabSize) - 1;
        extra += lastWidth;
    }
    // A display column inside a tab snaps back to the tab's own byte, and *pOutColumn gets the
    // display column where the tab starts. For "a\tb" with tab size 4, display columns 2 and 3
    // both give byte 1, while 4 falls through to byte 2.
    if (lastTab >= 0 && lastDisplay < nColumn && nColumn <= lastDisplay + lastWidth) {
        if (pOutColumn)
            *pOutColumn = lastDisplay;
        return lastTab;
    }
    const int result = nColumn - extra;
    if (result > nLength) {
        // Past the end, the column reached is the full display width of the line; mode 0 returns
        // above, so the call nests only once.
        if (pOutColumn)
            *pOutColumn = ConvertColumnOn(p, nLength, nTabSize, nLength, 0, NULL);
        return nLength;
    }
    return result;
}

} // namespace

int KRXEdit::ConvertColumn(int nColumn, int nMode, int nLine, int* pOutColumn)
{
    const int line = std::min(nLine, GetLastLine());
    const char* p = NULL;
    CString copy;
    int length = GetLineText(line, &copy, &p);
    if (length < 0) {
        p = "";
        length = 0;
    }
    return ConvertColumnOn(p, length, GetTabSize(), nColumn, nMode, pOutColumn);
}

int KRXEdit::ConvertColumnInText(int nColumn, int nMode, const char* pszText, int* pOutColumn)
{
    int length = 0;
    if (pszText) {
        const char terminator1 = m_pBuffer ? m_pBuffer->GetTerminator1() : '\n';
        const char terminator2 = m_pBuffer ? m_pBuffer->GetTerminator2() : '\r';
        const char* pEnd = std::strchr(pszText, terminator1);
        // Only the text up to its first terminator counts, and that terminator is passed along for
        // KRXEditVisibleLength to leave off.
        const int toEnd = pEnd ? (int)(pEnd - pszText) + 1 : (int)std::strlen(pszText);
        length = KRXEditVisibleLength(pszText, toEnd, terminator1, terminator2);
    }
    return ConvertColumnOn(pszText ? pszText : "", length, GetTabSize(), nColumn, nMode,
                           pOutColumn);
}

int KRXEdit::AdjustColumn(int nLine, int nColumn, BOOL bAllowBeyond)
{
    if (!IsValidPosition(nLine, nColumn, bAllowBeyond))
        return -1;
    const int length = GetLineLength(nLine);
    if (!KRXEditIsDoubleByte() || nColumn > length || nColumn <= 0 || nColumn == length)
        return nColumn;
    const char* p = NULL;
    CString copy;
    GetLineText(nLine, &copy, &p);
    const char* pEnd = p + length;
    // A second byte can look like a lead byte, so characters are told apart by walking from the
    // line start. With a two-byte character at column 0, column 1 takes q to 2 and gives 0.
    const char* q = p;
    while (q < p + nColumn)
        q = m_mbcs.Next(q, pEnd);
    return q > p + nColumn ? nColumn - 1 : nColumn;
}

int KRXEdit::GetTabWidthAt(KRXEditLineCol position)
{
    return KRXEditTabWidthAt(ConvertColumn(position.column, 0, position.line), GetTabSize());
}

CString* KRXEdit::BuildWhitespace(CString* pOut, int nWidth, KRXEditLineCol position,
                                  BOOL bAllowSpaces)
{
    pOut->Empty();
    if (nWidth <= 0)
        return pOut;
    if (bAllowSpaces && m_pLangConfig && m_pLangConfig->GetReplaceTabs()) {
        *pOut = CString(' ', nWidth);
        return pOut;
    }
    const int tabSize = GetTabSize();
    const int toStop = KRXEditTabWidthAt(ConvertColumn(position.column, 0, position.line), tabSize);
    if (nWidth < toStop) {
        *pOut = CString(' ', nWidth);
        return pOut;
    }
    // At display column 2 with tab size 4 and a width of 7, the first tab takes 2 columns and
    // leaves 5: one more tab and one space.
    const int rest = nWidth - toStop;
    *pOut = CString('\t', 1 + rest / tabSize);
    if (rest % tabSize > 0)
        *pOut += CString(' ', rest % tabSize);
    return pOut;
}

const char* KRXEdit::FindCharInLine(const char* pText, int nLength, char ch)
{
    const char* pEnd = pText + nLength;
    // Stepping by whole characters keeps a second byte that equals ch from matching.
    for (const char* p = pText; p < pEnd; p = m_mbcs.Next(p, pEnd))
        if (*p == ch)
            return p;
    return NULL;
}
