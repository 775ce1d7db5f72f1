/*
 * Reduces the bytes of a line to a few column counts that can be added up later, so that Fits can
 * judge a replacement without building the resulting lines. Of measures a stretch, ShapeOf applies
 * it to each line of a replacement, Join combines neighbouring stretches and Width gives the final
 * column count.
 */
#include "KRXEditLineMeasure.h"

#include "KRXEdit.h"

#include <cstring>

KRXEditLineMeasure::KRXEditLineMeasure(KRXEdit* pModel)
    : m_nTabSize(pModel->GetTabSize()), m_nMaxWidth(pModel->GetMaxLineLength()),
      m_chTerminator(pModel->GetTerminatorString()[0]), m_chTerminator2('\0')
{
    const CString terminator2 = pModel->GetTerminator2String();
    if (!terminator2.IsEmpty())
        m_chTerminator2 = terminator2[0];
}

KRXEditLineStretch KRXEditLineMeasure::Of(const char* p, int n) const
{
    KRXEditLineStretch s;
    s.cr = n > 0 && m_chTerminator2 != '\0' && p[n - 1] == m_chTerminator2;
    if (s.cr)
        --n;
    const char* const pEnd = p + n;
    const char* pTab = n > 0 ? (const char*)std::memchr(p, '\t', (size_t)n) : nullptr;
    if (!pTab) {
        s.lead = n;
        return s;
    }
    s.lead = pTab - p;
    s.tab = true;
    // Columns from the first tab's stop: each later tab reaches the stop
    // after the column it begins at.
    for (const char* q = pTab + 1;;) {
        const char* pNext = q < pEnd ? (const char*)std::memchr(q, '\t', (size_t)(pEnd - q)) : nullptr;
        if (!pNext) {
            s.rest += pEnd - q;
            return s;
        }
        // The first tab ends on a tab stop, so stops counted from there fall where the line's own
        // do. With a tab size of 4, "a", tab, "bc", tab, "d" gives lead 1 and rest 4 + 1 = 5, and
        // Width makes it 4 + 5 = 9.
        s.rest = Stop(s.rest + (pNext - q));
        q = pNext + 1;
    }
}

KRXEditReplacementShape KRXEditLineMeasure::ShapeOf(const char* p, int n) const
{
    KRXEditReplacementShape shape;
    const char* const pEnd = p + n;
    const char* pBreak = n > 0 ? (const char*)std::memchr(p, m_chTerminator, (size_t)n) : nullptr;
    if (!pBreak) {
        shape.first = shape.last = Of(p, n);
        return shape;
    }
    shape.lineBreak = true;
    shape.first = Of(p, (int)(pBreak - p));
    for (const char* q = pBreak + 1;;) {
        const char* pNext = q < pEnd ? (const char*)std::memchr(q, m_chTerminator, (size_t)(pEnd - q)) : nullptr;
        if (!pNext) {
            // A text that ends with a line break leaves an empty last stretch.
            shape.last = Of(q, (int)(pEnd - q));
            return shape;
        }
        const long long width = Width(Of(q, (int)(pNext - q)));
        if (width > shape.widestBetween)
            shape.widestBetween = width;
        q = pNext + 1;
    }
}

KRXEditLineStretch KRXEditLineMeasure::Join(const KRXEditLineStretch& a, const KRXEditLineStretch& b) const
{
    // Returning a whole keeps its CR uncounted, as nothing follows it yet.
    if (b.IsEmpty())
        return a;
    KRXEditLineStretch s = a;
    // More than a line break follows a's CR: it takes its column.
    if (s.cr) {
        if (s.tab)
            ++s.rest;
        else
            ++s.lead;
    }
    if (!b.tab) {
        if (s.tab)
            s.rest += b.lead;
        else
            s.lead += b.lead;
    } else if (!s.tab) {
        // b's rest counts from its first tab's stop, so it carries over unchanged; only the column
        // that tab begins at moves.
        s.lead += b.lead;
        s.rest = b.rest;
        s.tab = true;
    } else {
        // After a's first stop every column is a's own: b's first tab
        // reaches the stop after a's rest and b's lead.
        s.rest = Stop(s.rest + b.lead) + b.rest;
    }
    s.cr = b.cr;
    return s;
}

long long KRXEditLineMeasure::Width(const KRXEditLineStretch& s) const
{
    return s.tab ? Stop(s.lead) + s.rest : s.lead;
}

bool KRXEditLineMeasure::Fits(const KRXEditLineStretch& before, const KRXEditReplacementShape& replacement,
                              const KRXEditLineStretch& after) const
{
    // Without a line break all three pieces form one line; with one, the text before and the text
    // after end up on different lines.
    if (!replacement.lineBreak)
        return Width(Join(Join(before, replacement.first), after)) <= m_nMaxWidth;
    return Width(Join(before, replacement.first)) <= m_nMaxWidth && replacement.widestBetween <= m_nMaxWidth &&
           Width(Join(replacement.last, after)) <= m_nMaxWidth;
}
