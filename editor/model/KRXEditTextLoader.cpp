#include "KRXEditTextLoader.h"

#include "KRXEdit.h"
#include "KRXEditLineEnd.h"
#include "KRXEditMbcs.h"

#include <mbctype.h>

#include <algorithm>
#include <cstring>

KRXEditTextLoader::KRXEditTextLoader(IKRXEditBuffer* pBuffer, int nTabSize, int nMaxWidth,
                                     const KRXEditMbcs* pTrailMbcs, LineEnds ends)
    : m_pBuffer(pBuffer), m_splitter(nTabSize, nMaxWidth, pTrailMbcs),
      m_pTrailMbcs(pTrailMbcs), m_ends(ChooseLineEnds), m_chTerminator1('\n'),
      m_chTerminator2('\r'), m_strLineBreak("\r\n"), m_bSawCr(FALSE), m_bSawLf(FALSE),
      m_nShortLine(nMaxWidth / (nTabSize < 1 ? 1 : nTabSize)),
      m_nLength(0), m_bInLine(FALSE), m_bFinishing(FALSE), m_bReplacedNul(FALSE)
{
    if (ends != ChooseLineEnds)
        UseLineEnds(ends);
}

void KRXEditTextLoader::UseLineEnds(LineEnds ends)
{
    m_ends = ends;
    const BOOL crOnly = ends == CarriageReturnEnds;
    m_chTerminator1 = crOnly ? '\r' : '\n';
    m_chTerminator2 = crOnly ? '\0' : '\r';
    m_pBuffer->SetTerminator1(m_chTerminator1);
    m_pBuffer->SetTerminator2(m_chTerminator2);
    m_strLineBreak = crOnly ? CString('\r') : CString("\r\n");
}

KRXEditTextLoader::LineEnds KRXEditTextLoader::GetNeededLineEnds() const
{
    return m_bSawCr && !m_bSawLf ? CarriageReturnEnds : LineFeedEnds;
}

void KRXEditTextLoader::NoteLineEndBytes(const char* p, int nLength)
{
    // One LF settles it; until then a CR may be the first of many.
    if (m_bSawLf || nLength <= 0)
        return;
    if (std::memchr(p, '\n', (size_t)nLength))
        m_bSawLf = TRUE;
    else if (!m_bSawCr && std::memchr(p, '\r', (size_t)nLength))
        m_bSawCr = TRUE;
}

BOOL KRXEditTextLoader::Append(char* pText, int nLength)
{
    if (KRXEdit::ReplaceNulBytes(pText, nLength))
        m_bReplacedNul = TRUE;
    NoteLineEndBytes(pText, nLength);
    // The first piece chooses; a wrong choice is found out by the text
    // after it.
    if (m_ends == ChooseLineEnds && nLength > 0)
        UseLineEnds(GetNeededLineEnds());
    const char* p = pText;
    int n = nLength;
    if (!m_held.empty()) {
        m_joined.assign(m_held);
        m_joined.append(pText, (size_t)nLength);
        m_held.clear();
        p = m_joined.data();
        n = (int)m_joined.size();
    }
    // A second terminator that ends the piece waits for the next one, which
    // tells whether it ends its line (the first terminator follows) or is a
    // byte of it. The splitter must see both bytes of a double-byte
    // character together: a lead byte that ends the piece waits as well.
    if (!m_bFinishing) {
        int held = m_chTerminator2 != '\0' && n > 0 && p[n - 1] == m_chTerminator2 ? 1 : 0;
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
        // Lines whose terminator comes soon cannot be too wide: skip them in
        // one step, to the last terminator within the reach of a short line.
        const int reach = std::min(n - 1, pos + m_nShortLine);
        int end = reach;
        while (end >= pos && p[end] != m_chTerminator1)
            --end;
        if (end >= pos) {
            pos = end + 1;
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
    const char* pEnd = (const char*)std::memchr(p + pos, m_chTerminator1, (size_t)(nLength - pos));
    const int lineEnd = pEnd ? (int)(pEnd - p) : nLength;
    // A second terminator ending the piece was held back unless it ends the
    // text; either way one before lineEnd here ends the line.
    const int visibleEnd = pos + KRXEditVisibleLength(p + pos, (pEnd ? lineEnd + 1 : lineEnd) - pos,
                                                      m_chTerminator1, m_chTerminator2);
    for (;;) {
        const int found = m_splitter.Scan(p + pos, visibleEnd - pos);
        if (found < 0)
            break;
        pos += found;
        pBreaks->push_back(pos);
        m_splitter.StartLine();
    }
    m_bInLine = pEnd == NULL;
    *pPos = pEnd ? lineEnd + 1 : nLength;
}

BOOL KRXEditTextLoader::Finish()
{
    if (m_ends == ChooseLineEnds)
        UseLineEnds(LineFeedEnds);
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
