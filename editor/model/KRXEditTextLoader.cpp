#include "KRXEditTextLoader.h"

#include "KRXEdit.h"
#include "KRXEditLineEnd.h"
#include "KRXEditMbcs.h"

#include <mbctype.h>

#include <algorithm>
#include <cstring>

KRXEditTextLoader::KRXEditTextLoader(IKRXEditBuffer* pBuffer, int nTabSize, int nMaxWidth,
                                     const KRXEditMbcs* pTrailMbcs, const CString& strLineBreak)
    : m_pBuffer(pBuffer), m_splitter(nTabSize, nMaxWidth, pTrailMbcs),
      m_pTrailMbcs(pTrailMbcs),
      m_strLineBreak(strLineBreak), m_nShortLine(nMaxWidth / (nTabSize < 1 ? 1 : nTabSize)),
      m_nLength(0), m_bInLine(FALSE), m_bFinishing(FALSE), m_bReplacedNul(FALSE)
{
}

BOOL KRXEditTextLoader::Append(char* pText, int nLength)
{
    if (KRXEdit::ReplaceNulBytes(pText, nLength))
        m_bReplacedNul = TRUE;
    const char* p = pText;
    int n = nLength;
    if (!m_held.empty()) {
        m_joined.assign(m_held);
        m_joined.append(pText, (size_t)nLength);
        m_held.clear();
        p = m_joined.data();
        n = (int)m_joined.size();
    }
    // A CR that ends the piece waits for the next one, which tells whether
    // it ends its line (an LF follows) or is a byte of it. The splitter must
    // see both bytes of a double-byte character together: a lead byte that
    // ends the piece waits as well.
    if (!m_bFinishing) {
        int held = n > 0 && p[n - 1] == '\r' ? 1 : 0;
        if (m_pTrailMbcs && n > held) {
            const char* pRunStart = NULL;
            const char* pLast = p + n - held - 1;
            if (_ismbblead((unsigned char)*pLast) &&
                m_pTrailMbcs->CharStartAtOrAfter(p, pLast, p + n, &pRunStart) == pLast)
                ++held;
        }
        m_held.assign(p + n - held, (size_t)held);
        n -= held;
    }

    std::vector<int> breaks;
    int pos = 0;
    if (m_bInLine)
        ScanLine(p, n, &pos, &breaks);
    while (pos < n) {
        // Lines whose line feed comes soon cannot be too wide: skip them in
        // one step, to the last line feed within the reach of a short line.
        const int reach = std::min(n - 1, pos + m_nShortLine);
        int lf = reach;
        while (lf >= pos && p[lf] != '\n')
            --lf;
        if (lf >= pos) {
            pos = lf + 1;
            continue;
        }
        m_splitter.StartLine();
        ScanLine(p, n, &pos, &breaks);
    }

    if (breaks.empty())
        return Insert(p, n);
    m_staging.clear();
    int from = 0;
    for (int at : breaks) {
        m_staging.append(p + from, (size_t)(at - from));
        m_breakOffsets.push_back(m_nLength + (int)m_staging.size());
        m_staging.append(m_strLineBreak, (size_t)m_strLineBreak.GetLength());
        from = at;
    }
    m_staging.append(p + from, (size_t)(n - from));
    return Insert(m_staging.data(), (int)m_staging.size());
}

void KRXEditTextLoader::ScanLine(const char* p, int nLength, int* pPos, std::vector<int>* pBreaks)
{
    int pos = *pPos;
    const char* pLf = (const char*)std::memchr(p + pos, '\n', (size_t)(nLength - pos));
    const int lineEnd = pLf ? (int)(pLf - p) : nLength;
    // A CR ending the piece was held back unless it ends the text; either
    // way a CR before lineEnd here ends the line.
    const int visibleEnd =
        pos + KRXEditVisibleLength(p + pos, (pLf ? lineEnd + 1 : lineEnd) - pos, '\n', '\r');
    for (;;) {
        const int found = m_splitter.Scan(p + pos, visibleEnd - pos);
        if (found < 0)
            break;
        pos += found;
        pBreaks->push_back(pos);
        m_splitter.StartLine();
    }
    m_bInLine = pLf == NULL;
    *pPos = pLf ? lineEnd + 1 : nLength;
}

BOOL KRXEditTextLoader::Finish()
{
    if (m_held.empty())
        return TRUE;
    std::string rest;
    rest.swap(m_held);
    m_bFinishing = TRUE;
    return Append(&rest[0], (int)rest.size());
}

BOOL KRXEditTextLoader::Insert(const char* p, int nLength)
{
    if (nLength == 0)
        return TRUE;
    m_end.start = m_end.end;
    if (!m_pBuffer->InsertText(&m_end, p, nLength))
        return FALSE;
    m_nLength += nLength;
    return TRUE;
}
