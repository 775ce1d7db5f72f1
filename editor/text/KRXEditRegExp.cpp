#include "KRXEditRegExp.h"
#include "KRXEditByteScan.h"
#include "KRXEditRegExpDispatch.h"
#include "KRXEditRegExpInterfaces.h"
#include "KRXEditRegExpMatchReader.h"

#include "DropFailure.h"

#include <atomic>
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

BOOL IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// The object only searches from the start of the string it is given. A
// string that starts where a line does sees "^" and word boundaries there
// as the whole text does, and goes with the pattern as it is. Cut out of
// the middle of a line it would let "^" match at the cut and see no word
// boundary there; such a search hands over one character of context before
// the place it starts at, under the pattern "[\s\S](?:P)": the context is
// consumed by the first item, and P is matched from the place itself with
// its groups numbered as before. The object scans about three times slower
// under that form, and setting a pattern costs about what a search through
// a few hundred thousand characters does; the searches from inside a line
// go to a second object (m_context), made when first needed, that keeps
// the form of the pattern a search last gave it (m_contextOf), so that the
// searches of a round, which start inside lines and at line starts in
// turn, never set a pattern.
class KRXEditRegExp::PatternForms
{
public:
    PatternForms(KRXEditRegExp& engine, const CString& pattern) : m_engine(engine), m_pattern(pattern) {}
    PatternForms(const PatternForms&) = delete;
    PatternForms& operator=(const PatternForms&) = delete;

    // The object that searches with the character before as context
    // (bContext) or without it.
    const Object& Use(BOOL bContext)
    {
        if (!bContext) {
            if (m_engine.m_bGlobal)
                m_engine.SwitchGlobalOff();
            return m_engine.m_object;
        }
        Object& context = m_engine.m_context;
        if (context.pDispatch && m_engine.m_contextOf == m_pattern)
            return context;
        // The pattern is checked on its own first: an invalid one raises
        // the dispatch exception here, even where the other form would
        // happen to be valid.
        m_engine.CheckPattern();
        if (!context.pDispatch) {
            RegExpDispatch made;
            COleException failure;
            if (!made.CreateDispatch("VBScript.RegExp", &failure))
                KRXEditThrowRegExpFailure(failure.m_sc);
            Attach(context, made.DetachDispatch());
        }
        // Nothing is known to be held until the form is set, with the case
        // option of the object with the pattern as it is.
        m_engine.m_contextOf.Empty();
        context.pDispatch->SetIgnoreCase(m_engine.GetIgnoreCase());
        context.pDispatch->SetPattern("[\\s\\S](?:" + m_pattern + ")");
        m_engine.m_contextOf = m_pattern;
        return context;
    }

private:
    KRXEditRegExp& m_engine;
    CString m_pattern;
};

// The object finds every match at once while Global is on; it is switched
// off again however the search ends. Should that fail (memory runs out as
// an exception passes), the engine knows it is still on (m_bGlobal), and
// the next search for one match switches it off.
class KRXEditRegExp::GlobalSearch
{
public:
    explicit GlobalSearch(KRXEditRegExp& engine) : m_engine(engine)
    {
        m_engine.m_bGlobal = TRUE;
        m_engine.m_object.pDispatch->SetGlobal(TRUE);
    }
    ~GlobalSearch()
    {
        skarven::foundation::RunDroppingFailure([this] { m_engine.SwitchGlobalOff(); });
    }
    GlobalSearch(const GlobalSearch&) = delete;
    GlobalSearch& operator=(const GlobalSearch&) = delete;

private:
    KRXEditRegExp& m_engine;
};

// The string an engine converts its texts into. Every search makes an
// engine of its own, and a string as long as a piece, made anew, costs
// about as much as the engine's search through the piece (a fresh block of
// memory that size is slow to come by): the string of the last engine is
// kept for the next one, unless a longer text than a search hands over
// made it larger.
namespace {

// The string the last engine left, taken by one engine at a time; freed
// when the process ends.
struct LeftText
{
    ~LeftText() { delete p.exchange(nullptr); }
    std::atomic<KRXEditWideText*> p{nullptr};
} g_left;

KRXEditWideText& TakeLeftText()
{
    KRXEditWideText* pText = g_left.p.exchange(nullptr);
    return pText ? *pText : *new KRXEditWideText;
}

void LeaveText(KRXEditWideText& text)
{
    // Two pieces and the character before them: what a search that goes on
    // down the text holds (KRXEditRegExpSearch).
    const int kKeptUnits = 2 * KRXEditRegExp::MaxPieceBytes + 2;
    if (text.GetUnitCount() > kKeptUnits)
        delete &text;
    else
        delete g_left.p.exchange(&text);
}

} // namespace

KRXEditRegExp::KRXEditRegExp()
    : m_bGlobal(FALSE), m_itemId(RegExpMatchCollectionDispatch::ItemId), m_text(TakeLeftText()), m_first(0),
      m_units(0)
{
}

KRXEditRegExp::~KRXEditRegExp()
{
    Release(m_context);
    Release(m_object);
    LeaveText(m_text);
}

BOOL KRXEditRegExp::Create()
{
    RegExpDispatch made;
    if (!made.CreateDispatch("VBScript.RegExp"))
        return FALSE;
    Attach(m_object, made.DetachDispatch());
    return TRUE;
}

BOOL KRXEditRegExp::Create(LPDISPATCH pObject, LPDISPATCH pContextObject)
{
    RegExpDispatch context;
    context.AttachDispatch(pContextObject);
    Attach(m_object, pObject);
    Attach(m_context, context.DetachDispatch());
    return TRUE;
}

void KRXEditRegExp::Attach(Object& object, LPDISPATCH pObject)
{
    RegExpDispatch held;
    held.AttachDispatch(pObject);
    object.pDispatch = new RegExpDispatch;
    object.pDispatch->AttachDispatch(held.DetachDispatch());
    if (FAILED(object.pDispatch->m_lpDispatch->QueryInterface(KRXEditIID_IRegExp2,
                                                              reinterpret_cast<void**>(&object.pTyped))))
        object.pTyped = NULL;
    object.pDispatch->SetGlobal(FALSE);
    object.pDispatch->SetMultiline(TRUE);
    object.pDispatch->SetIgnoreCase(FALSE);
}

void KRXEditRegExp::Release(Object& object)
{
    if (object.pTyped)
        object.pTyped->Release();
    if (object.pDispatch) {
        object.pDispatch->ReleaseDispatch();
        delete object.pDispatch;
    }
    object = Object();
}

CString KRXEditRegExp::GetPattern()
{
    return m_object.pDispatch->GetPattern();
}

void KRXEditRegExp::SetPattern(const char* pszPattern)
{
    m_object.pDispatch->SetPattern(pszPattern);
}

void KRXEditRegExp::SwitchGlobalOff()
{
    m_object.pDispatch->SetGlobal(FALSE);
    m_bGlobal = FALSE;
}

void KRXEditRegExp::CheckPattern()
{
    if (m_bGlobal)
        SwitchGlobalOff();
    BstrHolder empty(SysAllocString(L""));
    LPDISPATCH pMatches = ExecuteOn(m_object, empty.Get());
    if (pMatches)
        pMatches->Release();
}

BOOL KRXEditRegExp::GetIgnoreCase()
{
    return m_object.pDispatch->GetIgnoreCase();
}

void KRXEditRegExp::SetIgnoreCase(BOOL bIgnoreCase)
{
    // The second object takes it with the next form it is given.
    m_contextOf.Empty();
    m_object.pDispatch->SetIgnoreCase(bIgnoreCase);
}

BOOL KRXEditRegExp::IsAvailable()
{
    return TRUE;
}

void KRXEditRegExp::AssignText(const KRXEditByteRun* pRuns, int nRuns)
{
    m_takenPattern.Empty();
    m_text.Assign(pRuns, nRuns);
    m_first = 0;
    m_units = m_text.GetUnitCount();
}

LPDISPATCH KRXEditRegExp::ExecuteFrom(const Object& object, int nFrom)
{
    const KRXEditLentUnits lent = m_text.Lend(m_first + nFrom, m_units - nFrom);
    return ExecuteOn(object, lent.Get());
}

LPDISPATCH KRXEditRegExp::ExecuteOn(const Object& object, BSTR text)
{
    // A search of its own for each line Mark All marks calls Execute as
    // often as the object finds matches: through the typed interface that
    // costs a fraction of a call through IDispatch. Where the typed call is
    // refused it is made again through IDispatch, which raises what it
    // raises for the failure (for a pattern the object refuses, its
    // dispatch exception); memory running out is the memory exception.
    if (object.pTyped) {
        LPDISPATCH pMatches = NULL;
        const HRESULT hr = object.pTyped->Execute(text, &pMatches);
        if (SUCCEEDED(hr))
            return pMatches;
        if (hr == E_OUTOFMEMORY)
            KRXEditThrowRegExpFailure(hr);
    }
    return object.pDispatch->Execute(text);
}

BOOL KRXEditRegExp::MatchFrom(PatternForms& forms, int nFrom, int* pFirst, int* pLength,
                              std::vector<CString>* pGroups)
{
    // From a line start the pattern as it is; from inside a line the
    // character before goes along as context (PatternForms).
    const int context = nFrom == 0 || Searched()[nFrom - 1] == L'\n' ? 0 : 1;
    const int from = nFrom - context;
    LPDISPATCH pMatches = ExecuteFrom(forms.Use(context > 0), from);
    if (!pMatches)
        return FALSE;
    KRXEditRegExpMatchReader matches(pMatches, &m_itemId);
    long first = 0, length = 0;
    if (matches.GetCount() == 0 || !matches.Read(0, &first, &length, pGroups))
        return FALSE;
    // A match from the context starts with its character.
    *pFirst = from + (int)first + context;
    *pLength = (int)length - context;
    return TRUE;
}

BOOL KRXEditRegExp::FindFrom(const char* pText, int nLength, int nFrom, BOOL bNonEmpty,
                             int* pStart, int* pLength)
{
    const KRXEditByteRun run = {pText, nLength};
    TakeText(&run, 1);
    return FindInText(0, nLength, nFrom, bNonEmpty, pStart, pLength);
}

void KRXEditRegExp::TakeText(const KRXEditByteRun* pRuns, int nRuns)
{
    AssignText(pRuns, nRuns);
    m_takenPattern = GetPattern();
}

BOOL KRXEditRegExp::FindInText(int nFirst, int nEnd, int nFrom, BOOL bNonEmpty, int* pStart, int* pLength)
{
    if (m_takenPattern.IsEmpty())
        return FALSE;
    m_first = m_text.ByteToUnit(nFirst);
    m_units = m_text.ByteToUnit(nEnd) - m_first;
    PatternForms forms(*this, m_takenPattern);
    UnitMatch match;
    if (!StepFrom(forms, m_text.ByteToUnit(nFrom) - m_first, bNonEmpty, &match, FALSE))
        return FALSE;
    *pStart = m_text.UnitToByte(m_first + match.first);
    *pLength = m_text.UnitToByte(m_first + match.first + match.units) - *pStart;
    return TRUE;
}

BOOL KRXEditRegExp::StepFrom(PatternForms& forms, int nFrom, BOOL bNonEmpty, UnitMatch* pMatch, BOOL bGroups)
{
    for (int unit = nFrom;;) {
        int first = 0, length = 0;
        if (!MatchFrom(forms, unit, &first, &length, bGroups ? &pMatch->groups : NULL))
            return FALSE;
        if (length > 0 || !bNonEmpty) {
            pMatch->first = first;
            pMatch->units = length;
            return TRUE;
        }
        if (first >= m_units)
            return FALSE;
        // Past an empty match the search goes on from the next unit over
        // the rest of the text, as the object would be handed it: the rest
        // goes in place, and a search costs what the object scans before
        // its match, however much text lies after.
        unit = first + 1;
    }
}

LPDISPATCH KRXEditRegExp::ExecuteGlobal(PatternForms& forms)
{
    const Object& object = forms.Use(FALSE);
    const GlobalSearch global(*this);
    return ExecuteFrom(object, 0);
}

void KRXEditRegExp::FindAll(const char* pText, int nLength, int nFrom, BOOL bGroups,
                            std::vector<KRXEditRegExpMatch>* pMatches)
{
    const CString pattern = GetPattern();
    if (pattern.IsEmpty())
        return;
    // Nothing but empty matches, which are passed over: none to list.
    if (!CanMatchNonEmpty(pattern)) {
        CheckPattern();
        return;
    }
    const KRXEditByteRun run = {pText, nLength};
    AssignText(&run, 1);
    PatternForms forms(*this, pattern);
    auto add = [&](int first, int units, std::vector<CString>& groups) {
        const int start = m_text.UnitToByte(first);
        pMatches->push_back(KRXEditRegExpMatch{start, m_text.UnitToByte(first + units) - start, std::move(groups)});
    };
    // The engine's own walk through the text, every match at once: from a
    // place where the walk resumes after one of its matches, its matches
    // are those that searching one by one finds.
    const BOOL bWalk = !CanMatchEmpty(pattern);
    KRXEditRegExpMatchReader walk(bWalk ? ExecuteGlobal(forms) : NULL, &m_itemId);
    const long count = walk.GetCount();
    long next = 0;
    // Where the walk's match before next ends.
    int passed = -1;
    int unit = m_text.ByteToUnit(nFrom);
    for (;;) {
        // The walk's matches that end by unit are passed over (none does
        // by the start of the text).
        for (; unit > 0 && next < count; ++next) {
            long first = 0, length = 0;
            if (!walk.Read(next, &first, &length, NULL) || first + length > unit)
                break;
            passed = (int)(first + length);
        }
        if (bWalk && (unit == 0 || passed == unit)) {
            for (; next < count; ++next) {
                long first = 0, length = 0;
                std::vector<CString> groups;
                if (!walk.Read(next, &first, &length, bGroups ? &groups : NULL))
                    break;
                add((int)first, (int)length, groups);
            }
            return;
        }
        // Out of step with the engine's walk (a search from inside one of
        // its matches), or no walk: this match is found on its own.
        UnitMatch match;
        if (!StepFrom(forms, unit, TRUE, &match, bGroups))
            return;
        add(match.first, match.units, match.groups);
        unit = match.first + match.units;
    }
}

BOOL KRXEditRegExp::ExpandMatchAt(const char* pText, int nLength, int nStart,
                                  const char* pszReplacement, CString* pOut)
{
    const CString pattern = GetPattern();
    if (pattern.IsEmpty())
        return FALSE;
    const KRXEditByteRun run = {pText, nLength};
    AssignText(&run, 1);
    PatternForms forms(*this, pattern);
    const int unit = m_text.ByteToUnit(nStart);
    int first = 0, units = 0;
    std::vector<CString> groups;
    if (!MatchFrom(forms, unit, &first, &units, UsesGroups(pszReplacement) ? &groups : NULL) ||
        first != unit)
        return FALSE;
    *pOut = ExpandMatch(pszReplacement, pText, nLength, m_text.UnitToByte(first),
                        m_text.UnitToByte(first + units), groups);
    return TRUE;
}

BOOL KRXEditRegExp::UsesGroups(const char* pszReplacement)
{
    // "$" is below 0x40, so it is never the second byte of a character.
    for (const char* p = std::strchr(pszReplacement, '$'); p; p = std::strchr(p + 1, '$')) {
        if (IsDigit(p[1]))
            return TRUE;
    }
    return FALSE;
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
    const KRXEditByteRun run = {pText, length};
    AssignText(&run, 1);
    PatternForms forms(*this, GetPattern());
    const BOOL bGroups = UsesGroups(pszReplacement);

    CString result;
    std::vector<CString> groups;
    int copied = 0;
    int unit = 0;
    for (;;) {
        int first = 0, units = 0;
        if (!MatchFrom(forms, unit, &first, &units, bGroups ? &groups : NULL))
            break;
        const int start = m_text.UnitToByte(first);
        const int end = m_text.UnitToByte(first + units);
        result += CString(pText + copied, start - copied);
        result += Expand(pszReplacement, pText, length, start, end, groups);
        copied = end;
        if (!bGlobal)
            break;
        // After an empty match the next search starts one character on.
        if (units == 0) {
            if (first >= m_units)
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
    // The object may hand back a group that holds a NUL byte (some systems
    // do, for one taken inside a look-ahead).
    const int length = out.GetLength();
    KRXEditNulsToSpaces(out.GetBuffer(length), length);
    out.ReleaseBuffer(length);
    return out;
}
