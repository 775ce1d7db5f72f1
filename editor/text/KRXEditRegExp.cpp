#include "KRXEditRegExp.h"
#include "KRXEditRegExpDispatch.h"
#include "KRXEditWideText.h"

#include <cstring>

namespace {

// Frees a BSTR when it goes out of scope.
class BstrHolder
{
public:
    explicit BstrHolder(BSTR bstr) : m_bstr(bstr)
    {
        if (!m_bstr)
            AfxThrowMemoryException();
    }
    ~BstrHolder() { SysFreeString(m_bstr); }
    BstrHolder(const BstrHolder&) = delete;
    BstrHolder& operator=(const BstrHolder&) = delete;
    BSTR Get() const { return m_bstr; }

private:
    BSTR m_bstr;
};

// Units handed over first after an empty match.
const int kFirstWindow = 256;

BOOL IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// The object only searches from the start of the string it is given, and
// a string cut out of the middle of a text would let "^" match at the cut
// and see no word boundary there. So each search hands over one character
// of context before the place it starts at (a line break at the start of
// the text, which is what the start looks like to a multi-line pattern),
// under the pattern "[\s\S](?:P)": the context is consumed by the first
// item, and P is matched from the place itself with its groups numbered as
// before.
class KRXEditRegExp::WrappedPattern
{
public:
    WrappedPattern(RegExpDispatch* pDispatch, const CString& pattern)
        : m_pDispatch(pDispatch), m_pattern(pattern)
    {
        // The pattern is checked on its own first: an invalid one raises
        // the dispatch exception here, even where the wrapped form would
        // happen to be valid.
        BstrHolder empty(SysAllocString(L""));
        LPDISPATCH pMatches = m_pDispatch->Execute(empty.Get());
        if (pMatches)
            pMatches->Release();
        m_pDispatch->SetPattern("[\\s\\S](?:" + pattern + ")");
    }
    ~WrappedPattern()
    {
        try {
            m_pDispatch->SetPattern(m_pattern);
        } catch (CException* e) {
            e->Delete();
        }
    }
    WrappedPattern(const WrappedPattern&) = delete;
    WrappedPattern& operator=(const WrappedPattern&) = delete;

private:
    RegExpDispatch* m_pDispatch;
    CString m_pattern;
};

KRXEditRegExp::KRXEditRegExp() : m_pDispatch(NULL) {}

KRXEditRegExp::~KRXEditRegExp()
{
    if (m_pDispatch) {
        m_pDispatch->ReleaseDispatch();
        delete m_pDispatch;
    }
}

BOOL KRXEditRegExp::Create()
{
    m_pDispatch = new RegExpDispatch;
    if (!m_pDispatch->CreateDispatch("VBScript.RegExp")) {
        m_pDispatch->ReleaseDispatch();
        delete m_pDispatch;
        m_pDispatch = NULL;
        return FALSE;
    }
    m_pDispatch->SetGlobal(FALSE);
    m_pDispatch->SetMultiline(TRUE);
    m_pDispatch->SetIgnoreCase(FALSE);
    return TRUE;
}

CString KRXEditRegExp::GetPattern()
{
    return m_pDispatch->GetPattern();
}

void KRXEditRegExp::SetPattern(const char* pszPattern)
{
    m_pDispatch->SetPattern(pszPattern);
}

BOOL KRXEditRegExp::GetIgnoreCase()
{
    return m_pDispatch->GetIgnoreCase();
}

void KRXEditRegExp::SetIgnoreCase(BOOL bIgnoreCase)
{
    m_pDispatch->SetIgnoreCase(bIgnoreCase);
}

BOOL KRXEditRegExp::IsAvailable()
{
    return TRUE;
}

BOOL KRXEditRegExp::MatchFrom(const KRXEditWideText& text, int nFrom, int nLimit, int* pFirst,
                              int* pLength, std::vector<CString>* pGroups)
{
    const BSTR whole = text.GetBSTR();
    const int count = nLimit - nFrom;
    BstrHolder piece(SysAllocStringLen(NULL, (UINT)count + 1));
    piece.Get()[0] = nFrom == 0 ? L'\n' : whole[nFrom - 1];
    std::memcpy(piece.Get() + 1, whole + nFrom, (size_t)count * sizeof(wchar_t));

    LPDISPATCH pMatches = m_pDispatch->Execute(piece.Get());
    if (!pMatches)
        return FALSE;
    RegExpMatchCollectionDispatch matches;
    matches.AttachDispatch(pMatches);
    if (matches.GetCount() == 0)
        return FALSE;
    LPDISPATCH pItem = matches.GetItem(0);
    if (!pItem)
        return FALSE;
    RegExpMatchDispatch match;
    match.AttachDispatch(pItem);
    // The wrapped match starts with the context character.
    *pFirst = nFrom + (int)match.GetFirstIndex();
    *pLength = (int)match.GetLength() - 1;
    if (pGroups) {
        pGroups->clear();
        LPDISPATCH pSubMatches = match.GetSubMatches();
        if (pSubMatches) {
            RegExpSubMatchesDispatch subMatches;
            subMatches.AttachDispatch(pSubMatches);
            const long count = subMatches.GetCount();
            for (long i = 0; i < count; ++i)
                pGroups->push_back(subMatches.GetItem(i));
        }
    }
    return TRUE;
}

BOOL KRXEditRegExp::FindFrom(const char* pText, int nLength, int nFrom, BOOL bNonEmpty,
                             int* pStart, int* pLength)
{
    const CString pattern = GetPattern();
    if (pattern.IsEmpty())
        return FALSE;
    const KRXEditWideText text(pText, nLength);
    const WrappedPattern wrapped(m_pDispatch, pattern);
    const int units = text.GetUnitCount();
    int unit = text.ByteToUnit(nFrom);
    int limit = units;
    int window = 0;
    for (;;) {
        int first = 0, length = 0;
        if (!MatchFrom(text, unit, limit, &first, &length, NULL)) {
            if (limit >= units)
                return FALSE;
            // Nothing in this window: the next one, twice as long.
            unit = limit;
            window *= 2;
            limit = WindowEnd(text, unit, window);
            continue;
        }
        if (length > 0 || !bNonEmpty) {
            *pStart = text.UnitToByte(first);
            *pLength = text.UnitToByte(first + length) - *pStart;
            return TRUE;
        }
        if (first >= units)
            return FALSE;
        // Past an empty match the search goes on in short windows, so that
        // a pattern that matches empty at every line does not hand over the
        // rest of the text once per line.
        unit = first + 1;
        window = kFirstWindow;
        limit = WindowEnd(text, unit, window);
    }
}

BOOL KRXEditRegExp::ExpandMatchAt(const char* pText, int nLength, int nStart,
                                  const char* pszReplacement, CString* pOut)
{
    const CString pattern = GetPattern();
    if (pattern.IsEmpty())
        return FALSE;
    const KRXEditWideText text(pText, nLength);
    const WrappedPattern wrapped(m_pDispatch, pattern);
    const int unit = text.ByteToUnit(nStart);
    int first = 0, units = 0;
    std::vector<CString> groups;
    if (!MatchFrom(text, unit, text.GetUnitCount(), &first, &units, &groups) || first != unit)
        return FALSE;
    const int end = text.UnitToByte(first + units);
    // The last line of the match ends before its line break.
    int lineEnd = end;
    while (lineEnd < nLength && pText[lineEnd] != '\n')
        ++lineEnd;
    if (lineEnd < nLength && lineEnd > end && pText[lineEnd - 1] == '\r')
        --lineEnd;
    *pOut = Expand(pszReplacement, pText, lineEnd, text.UnitToByte(first), end, groups);
    return TRUE;
}

int KRXEditRegExp::WindowEnd(const KRXEditWideText& text, int nFrom, int nWindow)
{
    // A window ends after a line break, where "$" matches as it would in
    // the whole text.
    const int units = text.GetUnitCount();
    if (nWindow >= units - nFrom)
        return units;
    const BSTR whole = text.GetBSTR();
    for (int u = nFrom + nWindow; u < units; ++u) {
        if (whole[u] == L'\n')
            return u + 1;
    }
    return units;
}

BOOL KRXEditRegExp::Execute(const char* pszText, int* pStart, int* pLength, CString* pMatched)
{
    const int length = (int)std::strlen(pszText);
    int start = 0, matchLength = 0;
    if (!FindFrom(pszText, length, 0, FALSE, &start, &matchLength))
        return FALSE;
    *pStart = start;
    *pLength = matchLength;
    if (pMatched)
        *pMatched = CString(pszText + start, matchLength);
    return TRUE;
}

BOOL KRXEditRegExp::Search(const char* pszText, int* pStart, int* pLength)
{
    return Execute(pszText, pStart, pLength, NULL);
}

BOOL KRXEditRegExp::Replace(CString& text, const char* pszReplacement, BOOL bGlobal)
{
    const CString original = text;
    const char* pText = original;
    const int length = original.GetLength();
    const KRXEditWideText wide(pText, length);
    const WrappedPattern wrapped(m_pDispatch, GetPattern());

    CString result;
    std::vector<CString> groups;
    int copied = 0;
    int unit = 0;
    for (;;) {
        int first = 0, units = 0;
        if (!MatchFrom(wide, unit, wide.GetUnitCount(), &first, &units, &groups))
            break;
        const int start = wide.UnitToByte(first);
        const int end = wide.UnitToByte(first + units);
        result += CString(pText + copied, start - copied);
        result += Expand(pszReplacement, pText, length, start, end, groups);
        copied = end;
        if (!bGlobal)
            break;
        // After an empty match the next search starts one character on.
        if (units == 0) {
            if (first >= wide.GetUnitCount())
                break;
            unit = first + 1;
        } else {
            unit = first + units;
        }
    }
    result += CString(pText + copied, length - copied);
    text = result;
    return text != original;
}

CString KRXEditRegExp::Expand(const char* pszReplacement, const char* pText, int nLength,
                              int nStart, int nEnd, const std::vector<CString>& groups)
{
    // "$" is below 0x40, so it is never the second byte of a character.
    const int groupCount = (int)groups.size();
    CString out;
    const char* r = pszReplacement;
    while (*r) {
        const char* pDollar = std::strchr(r, '$');
        if (!pDollar) {
            out += r;
            break;
        }
        out += CString(r, (int)(pDollar - r));
        r = pDollar;
        const char c = r[1];
        if (c == '$') {
            out += '$';
            r += 2;
        } else if (c == '&') {
            out += CString(pText + nStart, nEnd - nStart);
            r += 2;
        } else if (c == '`') {
            out += CString(pText, nStart);
            r += 2;
        } else if (c == '\'') {
            out += CString(pText + nEnd, nLength - nEnd);
            r += 2;
        } else if (IsDigit(c)) {
            // Two digits when they name a group, else one.
            const int one = c - '0';
            const int two = IsDigit(r[2]) ? one * 10 + (r[2] - '0') : 0;
            if (two >= 1 && two <= groupCount) {
                out += groups[(size_t)two - 1];
                r += 3;
            } else if (one >= 1 && one <= groupCount) {
                out += groups[(size_t)one - 1];
                r += 2;
            } else {
                out += '$';
                r += 1;
            }
        } else {
            out += '$';
            r += 1;
        }
    }
    return out;
}
