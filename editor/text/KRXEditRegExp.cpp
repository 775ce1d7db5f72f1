#include "KRXEditRegExp.h"
#include "KRXEditRegExpDispatch.h"
#include "KRXEditWideText.h"

#include <cstring>
#include <utility>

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

// The object finds every match at once while Global is on; it is switched
// off again however the search ends.
class KRXEditRegExp::GlobalSearch
{
public:
    explicit GlobalSearch(RegExpDispatch* pDispatch) : m_pDispatch(pDispatch)
    {
        m_pDispatch->SetGlobal(TRUE);
    }
    ~GlobalSearch()
    {
        try {
            m_pDispatch->SetGlobal(FALSE);
        } catch (CException* e) {
            e->Delete();
        }
    }
    GlobalSearch(const GlobalSearch&) = delete;
    GlobalSearch& operator=(const GlobalSearch&) = delete;

private:
    RegExpDispatch* m_pDispatch;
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
    if (pGroups)
        ReadGroups(match, pGroups);
    return TRUE;
}

void KRXEditRegExp::ReadGroups(RegExpMatchDispatch& match, std::vector<CString>* pGroups)
{
    pGroups->clear();
    LPDISPATCH pSubMatches = match.GetSubMatches();
    if (!pSubMatches)
        return;
    RegExpSubMatchesDispatch subMatches;
    subMatches.AttachDispatch(pSubMatches);
    const long count = subMatches.GetCount();
    for (long i = 0; i < count; ++i)
        pGroups->push_back(subMatches.GetItem(i));
}

BOOL KRXEditRegExp::FindFrom(const char* pText, int nLength, int nFrom, BOOL bNonEmpty,
                             int* pStart, int* pLength)
{
    const CString pattern = GetPattern();
    if (pattern.IsEmpty())
        return FALSE;
    const KRXEditWideText text(pText, nLength);
    const WrappedPattern wrapped(m_pDispatch, pattern);
    UnitMatch match;
    if (!StepFrom(text, text.ByteToUnit(nFrom), bNonEmpty, &match, FALSE))
        return FALSE;
    *pStart = text.UnitToByte(match.first);
    *pLength = text.UnitToByte(match.first + match.units) - *pStart;
    return TRUE;
}

BOOL KRXEditRegExp::StepFrom(const KRXEditWideText& text, int nFrom, BOOL bNonEmpty,
                             UnitMatch* pMatch, BOOL bGroups)
{
    const int units = text.GetUnitCount();
    int unit = nFrom;
    int limit = units;
    int window = 0;
    for (;;) {
        int first = 0, length = 0;
        if (!MatchFrom(text, unit, limit, &first, &length, bGroups ? &pMatch->groups : NULL)) {
            if (limit >= units)
                return FALSE;
            // Nothing in this window: the next one, twice as long.
            unit = limit;
            window *= 2;
            limit = WindowEnd(text, unit, window);
            continue;
        }
        if (length > 0 || !bNonEmpty) {
            pMatch->first = first;
            pMatch->units = length;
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

void KRXEditRegExp::ExecuteGlobal(const KRXEditWideText& text, std::vector<UnitMatch>* pMatches)
{
    const GlobalSearch global(m_pDispatch);
    LPDISPATCH pCollection = m_pDispatch->Execute(text.GetBSTR());
    if (!pCollection)
        return;
    RegExpMatchCollectionDispatch matches;
    matches.AttachDispatch(pCollection);
    const long count = matches.GetCount();
    pMatches->reserve((size_t)count);
    for (long i = 0; i < count; ++i) {
        LPDISPATCH pItem = matches.GetItem(i);
        if (!pItem)
            break;
        RegExpMatchDispatch match;
        match.AttachDispatch(pItem);
        UnitMatch found;
        found.first = (int)match.GetFirstIndex();
        found.units = (int)match.GetLength();
        ReadGroups(match, &found.groups);
        pMatches->push_back(std::move(found));
    }
}

void KRXEditRegExp::FindAll(const char* pText, int nLength, int nFrom,
                            std::vector<KRXEditRegExpMatch>* pMatches)
{
    const CString pattern = GetPattern();
    if (pattern.IsEmpty())
        return;
    const KRXEditWideText text(pText, nLength);
    // Where the engine's own walk through the text resumes after each
    // match it finds: from such a place on, its matches are those that
    // searching one by one finds.
    std::vector<UnitMatch> all;
    const BOOL bStepOnly = CanMatchEmpty(pattern);
    if (!bStepOnly)
        ExecuteGlobal(text, &all);
    auto add = [&](const UnitMatch& m) {
        const int start = text.UnitToByte(m.first);
        pMatches->push_back(
            KRXEditRegExpMatch{start, text.UnitToByte(m.first + m.units) - start, m.groups});
    };
    int unit = text.ByteToUnit(nFrom);
    size_t next = 0;
    const WrappedPattern wrapped(m_pDispatch, pattern);
    for (;;) {
        if (!bStepOnly) {
            while (next < all.size() && all[next].first + all[next].units <= unit)
                ++next;
            if (unit == 0 || (next > 0 && all[next - 1].first + all[next - 1].units == unit)) {
                for (; next < all.size(); ++next)
                    add(all[next]);
                return;
            }
        }
        // Out of step with the engine's walk (a search from inside one of
        // its matches): this match is found on its own.
        UnitMatch match;
        if (!StepFrom(text, unit, TRUE, &match, TRUE))
            return;
        add(match);
        unit = match.first + match.units;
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
    *pOut = ExpandMatch(pszReplacement, pText, nLength, text.UnitToByte(first),
                        text.UnitToByte(first + units), groups);
    return TRUE;
}

CString KRXEditRegExp::ExpandMatch(const char* pszReplacement, const char* pText, int nLength,
                                   int nStart, int nEnd, const std::vector<CString>& groups)
{
    // The last line of the match ends before its line break.
    int lineEnd = nEnd;
    while (lineEnd < nLength && pText[lineEnd] != '\n')
        ++lineEnd;
    if (lineEnd < nLength && lineEnd > nEnd && pText[lineEnd - 1] == '\r')
        --lineEnd;
    return Expand(pszReplacement, pText, lineEnd, nStart, nEnd, groups);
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
