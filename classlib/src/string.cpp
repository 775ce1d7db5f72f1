/*
 * Implements a byte string that is a single pointer to its text, with reference count, length and
 * capacity in a header just in front of it. Copies share one buffer and raise the count; a method
 * that edits in place calls CopyBeforeWrite first and SetLengthInternal when the length changes.
 * Methods that rebuild the text fill a separate string and move it in at the end, so arguments
 * pointing into the old text stay readable until then. Lengths and positions count bytes, while
 * scans step by whole characters through CharLength.
 */
#include "afx_string.h"

#include "afx_except.h"
#include "afx_module.h"
#include "mbcs.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <oleauto.h>
#include <utility>

using afx_detail::CharLength;

// Header placed directly before the text in the same block. data() goes from header to text, and
// GetData goes back by stepping one header down from m_pchData.
struct CStringData
{
    long nRefs; // -1 for the shared empty string
    int nDataLength;
    // Text bytes available without the terminator. The block holds one byte more, so a text of
    // exactly this length still has room for its zero.
    int nAllocLength;
    char* data() { return reinterpret_cast<char*>(this + 1); }
};

namespace {

// Same layout as a heap buffer, header then text, so GetData also works on an empty string and the
// length queries need no special case.
struct NilString
{
    CStringData data;
    char text[4];
};
// Default-constructed and released strings point here. The object is neither counted nor freed,
// which is why the code keeps comparing m_pchData with g_nil.text.
NilString g_nil = {{-1, 0, 0}, {0, 0, 0, 0}};

// Returns a block with one reference, length 0 and room for nAlloc bytes plus the terminator; the
// caller sets the real length. Failure throws, so callers do not test for null.
CStringData* NewData(int nAlloc)
{
    if (nAlloc < 0 || nAlloc > INT_MAX - (int)sizeof(CStringData) - 8)
        AfxThrowMemoryException();
    auto* p = static_cast<CStringData*>(std::malloc(sizeof(CStringData) + (size_t)nAlloc + 1));
    if (p == NULL)
        AfxThrowMemoryException();
    p->nRefs = 1;
    p->nDataLength = 0;
    p->nAllocLength = nAlloc;
    p->data()[0] = '\0';
    return p;
}

// Null counts as an empty string. With the cap at half of INT_MAX, two such lengths can be added
// without overflowing an int.
int SafeLength(LPCSTR lpsz)
{
    if (lpsz == NULL)
        return 0;
    size_t n = std::strlen(lpsz);
    if (n > (size_t)INT_MAX / 2)
        AfxThrowMemoryException();
    return (int)n;
}

// The range covers tab, line feed, vertical tab, form feed and carriage return, and does not
// depend on the locale.
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

CStringData* CString::GetData() const noexcept
{
    return reinterpret_cast<CStringData*>(m_pchData) - 1;
}

CString::CString() noexcept : m_pchData(g_nil.text) {}

CString::CString(const CString& stringSrc) noexcept : m_pchData(stringSrc.m_pchData)
{
    if (m_pchData != g_nil.text)
        ++GetData()->nRefs;
}

// Takes over the source's reference, so the count stays as it is. The source must be pointed at
// g_nil, or its destructor would drop the same reference again.
CString::CString(CString&& stringSrc) noexcept : m_pchData(stringSrc.m_pchData)
{
    stringSrc.m_pchData = g_nil.text;
}

CString::CString(char ch, int nRepeat) : m_pchData(g_nil.text)
{
    if (nRepeat > 0) {
        AllocBuffer(nRepeat);
        std::memset(m_pchData, ch, (size_t)nRepeat);
    }
}

// A non-null pointer whose value fits in 16 bits is taken as a string resource ID, as
// MAKEINTRESOURCE produces it. Construction alone does this; operator= reads its argument as text.
CString::CString(LPCSTR lpsz) : m_pchData(g_nil.text)
{
    if (lpsz != NULL && IS_INTRESOURCE(lpsz))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
    else
        AssignCopy(lpsz, SafeLength(lpsz));
}

// The length is explicit, so the source needs no terminator and may contain zero bytes. Null is
// accepted only with length 0.
CString::CString(LPCSTR lpch, int nLength) : m_pchData(g_nil.text)
{
    if (nLength < 0 || (lpch == NULL && nLength > 0))
        AfxThrowInvalidArgException();
    AssignCopy(lpch, nLength);
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}

CString::CString(LPCWSTR lpsz) : m_pchData(g_nil.text)
{
    AssignWide(lpsz, lpsz == NULL ? 0 : (int)wcslen(lpsz));
}

CString::CString(LPCWSTR lpch, int nLength) : m_pchData(g_nil.text)
{
    if (nLength < 0 || (lpch == NULL && nLength > 0))
        AfxThrowInvalidArgException();
    AssignWide(lpch, nLength);
}

CString::~CString()
{
    Release();
}

// Gives up this string's reference and frees the buffer if it was the last one. The string ends on
// g_nil, so a second call does nothing.
void CString::Release() noexcept
{
    if (m_pchData != g_nil.text) {
        CStringData* p = GetData();
        if (--p->nRefs <= 0)
            std::free(p);
        m_pchData = g_nil.text;
    }
}

// Sets the length at once and leaves the text for the caller to fill in. The old buffer is not
// released, so the string must still point at g_nil.
void CString::AllocBuffer(int nLen)
{
    if (nLen == 0) {
        m_pchData = g_nil.text;
        return;
    }
    CStringData* p = NewData(nLen);
    p->nDataLength = nLen;
    p->data()[nLen] = '\0';
    m_pchData = p->data();
}

// lpch may be null only when nLen is 0. NewData runs before Release, so if it throws, the string
// keeps its old text.
void CString::AssignCopy(LPCSTR lpch, int nLen)
{
    if (nLen == 0) {
        Release();
        return;
    }
    // The source may lie inside this string: copy before letting go of it.
    CStringData* p = NewData(nLen);
    std::memcpy(p->data(), lpch, (size_t)nLen);
    p->data()[nLen] = '\0';
    p->nDataLength = nLen;
    Release();
    m_pchData = p->data();
}

// Converts to the ANSI code page in two passes: the first call measures, the second writes. A wide
// character can take two bytes, so n may exceed nLength. A failed conversion leaves the string
// empty.
void CString::AssignWide(LPCWSTR lpch, int nLength)
{
    if (nLength == 0) {
        Release();
        return;
    }
    int n = WideCharToMultiByte(CP_ACP, 0, lpch, nLength, NULL, 0, NULL, NULL);
    CString result;
    if (n > 0) {
        char* buf = result.GetBuffer(n);
        n = WideCharToMultiByte(CP_ACP, 0, lpch, nLength, buf, n, NULL, NULL);
        result.ReleaseBuffer(n > 0 ? n : 0);
    }
    *this = std::move(result);
}

// Makes the buffer private to this string with room for nMinAlloc bytes,
// keeping the contents.
void CString::CopyBeforeWrite(int nMinAlloc)
{
    CStringData* old = GetData();
    int len = old->nDataLength;
    // A request below the current length is raised to it, so asking for 0 bytes just makes the
    // existing text private.
    int need = nMinAlloc > len ? nMinAlloc : len;
    if (m_pchData != g_nil.text && old->nRefs == 1 && old->nAllocLength >= need)
        return;
    if (need == 0)
        return;
    int alloc = need;
    if (m_pchData != g_nil.text && old->nRefs == 1 && need > old->nAllocLength) {
        // Growing a private buffer: leave room so that repeated appends stay linear.
        long long grown = (long long)old->nAllocLength + old->nAllocLength / 2;
        // With 100 bytes allocated, a need of 110 gets 150, while a need of 200 gets exactly 200.
        if (grown > need && grown < INT_MAX / 2)
            alloc = (int)grown;
    }
    CStringData* p = NewData(alloc);
    // The extra byte carries the terminator along. The copy has to precede Release, which may free
    // the source.
    std::memcpy(p->data(), m_pchData, (size_t)len + 1);
    p->nDataLength = len;
    Release();
    m_pchData = p->data();
}

// The buffer must already be private and have at least nLength bytes allocated. On g_nil the call
// does nothing, so the shared text is not touched.
void CString::SetLengthInternal(int nLength)
{
    if (m_pchData == g_nil.text)
        return;
    GetData()->nDataLength = nLength;
    m_pchData[nLength] = '\0';
}

int CString::GetLength() const noexcept
{
    return GetData()->nDataLength;
}

BOOL CString::IsEmpty() const noexcept
{
    return GetData()->nDataLength == 0;
}

void CString::Empty() noexcept
{
    Release();
}

int CString::GetAllocLength() const noexcept
{
    return GetData()->nAllocLength;
}

char CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    return m_pchData[nIndex];
}

char CString::operator[](int nIndex) const
{
    return GetAt(nIndex);
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    // Without this call the write would show in each string that shares the buffer. It may also
    // move m_pchData, so no pointer into the text may be kept across it.
    CopyBeforeWrite();
    m_pchData[nIndex] = ch;
}

CString& CString::operator=(const CString& stringSrc) noexcept
{
    // Strings already on the same buffer are left alone, which also covers self-assignment.
    // Otherwise the new reference is taken before the old one is dropped.
    if (m_pchData != stringSrc.m_pchData) {
        char* data = stringSrc.m_pchData;
        if (data != g_nil.text)
            ++stringSrc.GetData()->nRefs;
        Release();
        m_pchData = data;
    }
    return *this;
}

CString& CString::operator=(CString&& stringSrc) noexcept
{
    // If both strings share a buffer with count 2, Release lowers it to 1 and the source's
    // reference is then taken over, so the count matches the one remaining owner.
    if (this != &stringSrc) {
        Release();
        m_pchData = stringSrc.m_pchData;
        stringSrc.m_pchData = g_nil.text;
    }
    return *this;
}

CString& CString::operator=(char ch)
{
    AssignCopy(&ch, 1);
    return *this;
}

CString& CString::operator=(LPCSTR lpsz)
{
    AssignCopy(lpsz, SafeLength(lpsz));
    return *this;
}

CString& CString::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<LPCSTR>(psz);
}

CString& CString::operator=(LPCWSTR lpsz)
{
    AssignWide(lpsz, lpsz == NULL ? 0 : (int)wcslen(lpsz));
    return *this;
}

void CString::Append(LPCSTR lpch, int nLength)
{
    if (nLength < 0 || (lpch == NULL && nLength > 0))
        AfxThrowInvalidArgException();
    if (nLength == 0)
        return;
    int len = GetLength();
    // Written as a subtraction so that the test itself cannot overflow.
    if (nLength > INT_MAX / 2 - len)
        AfxThrowMemoryException();
    // The text may come from this very buffer, which the growth could free.
    const char* base = m_pchData;
    if (lpch >= base && lpch <= base + len) {
        // The copy has its own buffer, so the inner call does not come back here and the recursion
        // is one level deep.
        CString copy(lpch, nLength);
        Append(copy.m_pchData, nLength);
        return;
    }
    CopyBeforeWrite(len + nLength);
    std::memcpy(m_pchData + len, lpch, (size_t)nLength);
    SetLengthInternal(len + nLength);
}

void CString::AppendChar(char ch)
{
    Append(&ch, 1);
}

CString& CString::operator+=(const CString& string)
{
    // An empty left side shares the other string's buffer instead of copying its text.
    if (IsEmpty())
        return *this = string;
    Append(string.m_pchData, string.GetLength());
    return *this;
}

CString& CString::operator+=(char ch)
{
    Append(&ch, 1);
    return *this;
}

CString& CString::operator+=(LPCSTR lpsz)
{
    Append(lpsz, SafeLength(lpsz));
    return *this;
}

namespace {

// Joins both parts with a single allocation. If both lengths are 0, GetBuffer hands out the g_nil
// text and ReleaseBuffer leaves the string on it.
CString Concat(LPCSTR a, int na, LPCSTR b, int nb)
{
    CString s;
    char* p = s.GetBuffer(na + nb);
    std::memcpy(p, a, (size_t)na);
    std::memcpy(p + na, b, (size_t)nb);
    s.ReleaseBuffer(na + nb);
    return s;
}

} // namespace

CString operator+(const CString& string1, const CString& string2)
{
    return Concat(string1, string1.GetLength(), string2, string2.GetLength());
}

CString operator+(const CString& string, char ch)
{
    return Concat(string, string.GetLength(), &ch, 1);
}

CString operator+(char ch, const CString& string)
{
    return Concat(&ch, 1, string, string.GetLength());
}

CString operator+(const CString& string, LPCSTR lpsz)
{
    return Concat(string, string.GetLength(), lpsz, SafeLength(lpsz));
}

CString operator+(LPCSTR lpsz, const CString& string)
{
    return Concat(lpsz, SafeLength(lpsz), string, string.GetLength());
}

int CString::Compare(LPCSTR lpsz) const
{
    return afx_detail::CompareMb(m_pchData, lpsz, false);
}

int CString::CompareNoCase(LPCSTR lpsz) const
{
    return afx_detail::CompareMb(m_pchData, lpsz, true);
}

// No separate locale order is applied here: the collate methods return what the compare methods
// return.
int CString::Collate(LPCSTR lpsz) const
{
    return Compare(lpsz);
}

int CString::CollateNoCase(LPCSTR lpsz) const
{
    return CompareNoCase(lpsz);
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

// Out-of-range arguments are clamped, not refused. On "hello", Mid(3, 10) cuts the count to 2 and
// gives "lo", and Mid(7, 1) moves the start to 5 and gives an empty string. A negative start
// becomes 0 without shortening the count.
CString CString::Mid(int nFirst, int nCount) const
{
    int len = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst > len)
        nFirst = len;
    if (nCount > len - nFirst)
        nCount = len - nFirst;
    // The whole string comes back as a shared copy, without an allocation.
    if (nFirst == 0 && nCount == len)
        return *this;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    int len = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount > len)
        nCount = len;
    return Mid(len - nCount, nCount);
}

namespace {

// Bytes at the start of s (up to end) whose characters are (not) in set.
int SpanMb(const char* s, const char* end, LPCSTR set, bool including)
{
    // A null set counts as empty, so SpanIncluding gives an empty string and SpanExcluding the
    // text up to the first zero byte.
    if (set == NULL)
        set = "";
    const char* setEnd = set + std::strlen(set);
    const char* p = s;
    while (p < end && *p != '\0') {
        int len = CharLength(p, end);
        bool inSet = afx_detail::FindCharMb(set, setEnd, afx_detail::CharCode(p, len)) != NULL;
        if (inSet != including)
            break;
        p += len;
    }
    return (int)(p - s);
}

} // namespace

CString CString::SpanIncluding(LPCSTR lpszCharSet) const
{
    return Left(SpanMb(m_pchData, m_pchData + GetLength(), lpszCharSet, true));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const
{
    return Left(SpanMb(m_pchData, m_pchData + GetLength(), lpszCharSet, false));
}

// iStart carries the position from call to call and becomes -1 when no token is left. For "a,,b"
// and ",", the first call returns "a" and sets iStart to 2; the second skips the other comma,
// returns "b" and sets 5; the third finds 5 past the length 4 and ends. Runs of delimiters
// therefore yield no empty tokens.
CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const
{
    if (iStart < 0)
        AfxThrowInvalidArgException();
    int len = GetLength();
    // Without delimiters the rest of the string is returned and iStart stays where it was.
    if (pszTokens == NULL || *pszTokens == '\0') {
        if (iStart < len)
            return Mid(iStart);
    } else if (iStart < len) {
        const char* end = m_pchData + len;
        int skip = SpanMb(m_pchData + iStart, end, pszTokens, true);
        if (iStart + skip < len) {
            int from = iStart + skip;
            int count = SpanMb(m_pchData + from, end, pszTokens, false);
            iStart = from + count + 1;
            return Mid(from, count);
        }
    }
    iStart = -1;
    return CString();
}

CString& CString::MakeUpper()
{
    // Must come before end and p are set, since it may replace the buffer they point into.
    CopyBeforeWrite();
    char* end = m_pchData + GetLength();
    for (char* p = m_pchData; p < end;) {
        int len = CharLength(p, end);
        afx_detail::UpperChar(p, len);
        p += len;
    }
    return *this;
}

CString& CString::MakeLower()
{
    CopyBeforeWrite();
    char* end = m_pchData + GetLength();
    for (char* p = m_pchData; p < end;) {
        int len = CharLength(p, end);
        afx_detail::LowerChar(p, len);
        p += len;
    }
    return *this;
}

CString& CString::MakeReverse()
{
    int len = GetLength();
    if (len < 2)
        return *this;
    CString result;
    // Filled from the back, one whole character at a time, so the two bytes of a double-byte
    // character keep their order. No terminator is written until ReleaseBuffer.
    char* out = result.GetBuffer(len) + len;
    const char* end = m_pchData + len;
    for (const char* p = m_pchData; p < end;) {
        int n = CharLength(p, end);
        out -= n;
        std::memcpy(out, p, (size_t)n);
        p += n;
    }
    result.ReleaseBuffer(len);
    return *this = std::move(result);
}

namespace {

// Trims the characters for which isTrimmed holds from one or both ends.
template <class Pred>
void TrimMb(CString& s, bool left, bool right, Pred isTrimmed)
{
    // The scan runs forward even for the right end, because a byte met from behind cannot be told
    // apart as a trail byte or a character of its own. keptEnd moves past each kept character: in
    // " a b " it is 2 after the a and 4 after the b, so a right trim keeps 4 bytes.
    const char* begin = s.GetString();
    const char* end = begin + s.GetLength();
    const char* first = begin;
    const char* last = end; // one past the last kept character
    bool skipping = left;
    const char* keptEnd = begin;
    for (const char* p = begin; p < end;) {
        int len = CharLength(p, end);
        bool trim = isTrimmed(p, len);
        if (skipping) {
            if (trim) {
                p += len;
                first = p;
                keptEnd = p;
                continue;
            }
            skipping = false;
        }
        p += len;
        if (!trim)
            keptEnd = p;
    }
    if (right)
        last = keptEnd < first ? first : keptEnd;
    // An untouched string keeps its buffer. Otherwise the new string is complete before the
    // assignment lets go of the buffer that first points into.
    if (first != begin || last != end)
        s = CString(first, (int)(last - first));
}

} // namespace

CString& CString::TrimRight()
{
    TrimMb(*this, false, true, [](const char* p, int len) { return len == 1 && IsSpace(*p); });
    return *this;
}

// The length test lets only single-byte characters match, so a double-byte character stops the
// trimming whatever its bytes are.
CString& CString::TrimRight(char chTarget)
{
    TrimMb(*this, false, true, [=](const char* p, int len) { return len == 1 && *p == chTarget; });
    return *this;
}

CString& CString::TrimRight(LPCSTR lpszTargets)
{
    // For a null set the length is 0 and the lambda rejects each character, so nothing is trimmed.
    const char* setEnd = lpszTargets + SafeLength(lpszTargets);
    TrimMb(*this, false, true, [=](const char* p, int len) {
        return lpszTargets != NULL &&
               afx_detail::FindCharMb(lpszTargets, setEnd, afx_detail::CharCode(p, len)) != NULL;
    });
    return *this;
}

CString& CString::TrimLeft()
{
    TrimMb(*this, true, false, [](const char* p, int len) { return len == 1 && IsSpace(*p); });
    return *this;
}

CString& CString::TrimLeft(char chTarget)
{
    TrimMb(*this, true, false, [=](const char* p, int len) { return len == 1 && *p == chTarget; });
    return *this;
}

CString& CString::TrimLeft(LPCSTR lpszTargets)
{
    const char* setEnd = lpszTargets + SafeLength(lpszTargets);
    TrimMb(*this, true, false, [=](const char* p, int len) {
        return lpszTargets != NULL &&
               afx_detail::FindCharMb(lpszTargets, setEnd, afx_detail::CharCode(p, len)) != NULL;
    });
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCSTR lpszTargets)
{
    return TrimRight(lpszTargets).TrimLeft(lpszTargets);
}

int CString::Replace(char chOld, char chNew)
{
    if (chOld == chNew)
        return 0;
    int count = 0;
    int len = GetLength();
    for (int i = 0; i < len;) {
        int n = CharLength(m_pchData + i, m_pchData + len);
        if (n == 1 && m_pchData[i] == chOld) {
            // The private copy is made at the first match, so a string without chOld stays shared.
            // The loop works with indexes because this call may move m_pchData.
            if (count++ == 0)
                CopyBeforeWrite();
            m_pchData[i] = chNew;
        }
        i += n;
    }
    return count;
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew)
{
    int oldLen = SafeLength(lpszOld);
    if (oldLen == 0)
        return 0;
    int newLen = SafeLength(lpszNew);
    CString result;
    int count = 0;
    int len = GetLength();
    // Start of the text not yet carried over to result. Replacing "X" by "--" in "aXbX" appends
    // "a" and "--" at i = 1 and sets copied to 2, then "b" and "--" at i = 3, giving "a--b--" and
    // a count of 2. Inserted text is not searched again.
    int copied = 0;
    for (int i = 0; i < len;) {
        if (i + oldLen <= len && std::memcmp(m_pchData + i, lpszOld, (size_t)oldLen) == 0) {
            result.Append(m_pchData + copied, i - copied);
            result.Append(lpszNew, newLen);
            i += oldLen;
            copied = i;
            ++count;
        } else {
            // Stepping by whole characters keeps a match from starting on a trail byte.
            i += CharLength(m_pchData + i, m_pchData + len);
        }
    }
    if (count > 0) {
        result.Append(m_pchData + copied, len - copied);
        *this = std::move(result);
    }
    return count;
}

int CString::Remove(char chRemove)
{
    int len = GetLength();
    CopyBeforeWrite();
    // Write position for compacting in place. It trails the read position and the two can overlap,
    // hence memmove. Removing 'a' from "banana" leaves "bnn" and returns 3.
    char* out = m_pchData;
    for (int i = 0; i < len;) {
        int n = CharLength(m_pchData + i, m_pchData + len);
        if (!(n == 1 && m_pchData[i] == chRemove)) {
            std::memmove(out, m_pchData + i, (size_t)n);
            out += n;
        }
        i += n;
    }
    int removed = len - (int)(out - m_pchData);
    SetLengthInternal(len - removed);
    return removed;
}

int CString::Insert(int nIndex, char ch)
{
    return Insert(nIndex, CString(ch, 1));
}

int CString::Insert(int nIndex, LPCSTR pstr)
{
    int len = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > len)
        nIndex = len;
    int n = SafeLength(pstr);
    if (n > 0) {
        // Built aside because pstr may point into this string. The index was clamped, so a
        // position past the end appends.
        CString result(m_pchData, nIndex);
        result.Append(pstr, n);
        result.Append(m_pchData + nIndex, len - nIndex);
        *this = std::move(result);
    }
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    int len = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    // For an nIndex past the end this turns the count negative and nothing is deleted. Delete(3,
    // 10) on 5 bytes cuts the count to 2.
    if (nCount > len - nIndex)
        nCount = len - nIndex;
    if (nCount > 0) {
        CopyBeforeWrite();
        std::memmove(m_pchData + nIndex, m_pchData + nIndex + nCount, (size_t)(len - nIndex - nCount));
        SetLengthInternal(len - nCount);
    }
    return GetLength();
}

// Can only shorten: a length above the current one throws instead of padding.
void CString::Truncate(int nNewLength)
{
    if (nNewLength < 0 || nNewLength > GetLength())
        AfxThrowInvalidArgException();
    if (nNewLength < GetLength()) {
        CopyBeforeWrite();
        SetLengthInternal(nNewLength);
    }
}

// The result counts from the start of the string, not from nStart. nStart should lie on a
// character boundary, since the scan takes its first character there.
int CString::Find(char ch, int nStart) const
{
    int len = GetLength();
    if (nStart < 0 || nStart >= len)
        return -1;
    const char* p = afx_detail::FindCharMb(m_pchData + nStart, m_pchData + len, (unsigned char)ch);
    return p == NULL ? -1 : (int)(p - m_pchData);
}

// An empty or null lpszSub matches at nStart itself, which may equal the length here, unlike in
// the single-character search.
int CString::Find(LPCSTR lpszSub, int nStart) const
{
    int len = GetLength();
    int subLen = SafeLength(lpszSub);
    if (nStart < 0 || nStart > len)
        return -1;
    for (int i = nStart; i + subLen <= len;) {
        if (std::memcmp(m_pchData + i, lpszSub, (size_t)subLen) == 0)
            return i;
        if (i == len)
            break;
        i += CharLength(m_pchData + i, m_pchData + len);
    }
    return -1;
}

// Searches forward and remembers the last hit, because character boundaries cannot be found
// reliably from the end.
int CString::ReverseFind(char ch) const
{
    int len = GetLength();
    int found = -1;
    for (int i = 0; i < len;) {
        int n = CharLength(m_pchData + i, m_pchData + len);
        if (n == 1 && m_pchData[i] == ch)
            found = i;
        i += n;
    }
    return found;
}

int CString::FindOneOf(LPCSTR lpszCharSet) const
{
    int len = GetLength();
    int span = SpanMb(m_pchData, m_pchData + len, lpszCharSet, false);
    return span < len ? span : -1;
}

void CString::FormatV(LPCSTR lpszFormat, va_list argList)
{
    // Formatting aside lets an argument be this string's own text. If the format fails, the
    // exception leaves the string as it was.
    CString result;
    result.AppendFormatV(lpszFormat, argList);
    *this = std::move(result);
}

void CString::AppendFormatV(LPCSTR lpszFormat, va_list argList)
{
    if (lpszFormat == NULL)
        AfxThrowInvalidArgException();
    va_list args;
    // The arguments are walked twice, to measure and to write. A va_list that has been used cannot
    // be read again, so each pass gets its own copy.
    va_copy(args, argList);
    int n = _vscprintf(lpszFormat, args);
    va_end(args);
    if (n < 0)
        AfxThrowInvalidArgException();
    // Formatting into a fresh buffer keeps arguments that point into this
    // string valid.
    CString piece;
    char* buf = piece.GetBuffer(n);
    va_copy(args, argList);
    // The size counts the terminator, for which the buffer has a byte beyond the n requested.
    _vsnprintf(buf, (size_t)n + 1, lpszFormat, args);
    va_end(args);
    piece.ReleaseBuffer(n);
    *this += piece;
}

void AFX_CDECL CString::Format(LPCSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

// If the resource is not found, the format is empty and so is the resulting string.
void AFX_CDECL CString::Format(UINT nFormatID, ...)
{
    CString format;
    format.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatV(format, args);
    va_end(args);
}

void AFX_CDECL CString::AppendFormat(LPCSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    AppendFormatV(lpszFormat, args);
    va_end(args);
}

namespace {

// The string resource from one module, converted to the ANSI code page.
bool LoadFrom(HINSTANCE hInst, UINT nID, CString& out)
{
    if (hInst == NULL)
        return false;
    LPCWSTR text = NULL;
    // With a buffer size of 0, LoadStringW stores a pointer to the read-only resource itself and
    // returns its length. That text need not end in a zero, so the length is passed on with it.
    int n = LoadStringW(hInst, nID, reinterpret_cast<LPWSTR>(&text), 0);
    if (n <= 0 || text == NULL)
        return false;
    out = CString(text, n);
    return true;
}

} // namespace

// Looks in the resource module first and then in the instance module if that is a different one.
// The old text is dropped beforehand, so a failed load leaves the string empty.
BOOL CString::LoadString(UINT nID)
{
    Empty();
    HINSTANCE hRes = AfxGetResourceHandle();
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (LoadFrom(hRes, nID, *this) || (hInst != hRes && LoadFrom(hInst, nID, *this)))
        return !IsEmpty();
    return FALSE;
}

// The caller owns the result and frees it with SysFreeString. SysAllocStringLen reserves one wide
// character beyond n, which takes the final zero.
BSTR CString::AllocSysString() const
{
    int len = GetLength();
    int n = len == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, m_pchData, len, NULL, 0);
    BSTR bstr = SysAllocStringLen(NULL, (UINT)n);
    if (bstr == NULL)
        AfxThrowMemoryException();
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, m_pchData, len, bstr, n);
    bstr[n] = L'\0';
    return bstr;
}

// The pointer is private to this string and has room for the terminator besides nMinBufLength.
// Text written through it does not change the recorded length: call ReleaseBuffer before using
// other methods, and do not keep the pointer afterwards.
LPSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        AfxThrowInvalidArgException();
    CopyBeforeWrite(nMinBufLength);
    return m_pchData;
}

LPSTR CString::GetBuffer()
{
    return GetBuffer(0);
}

// When the string grows, the bytes beyond the old text are not initialized; the caller has to fill
// them.
LPSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    GetBuffer(nNewLength);
    SetLengthInternal(nNewLength);
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    int alloc = GetData()->nAllocLength;
    // -1 means the text ends at its first zero. The search is bounded by the capacity, so text
    // that fills the buffer without a zero gets the full capacity as its length.
    if (nNewLength == -1)
        nNewLength = (int)strnlen(m_pchData, (size_t)alloc);
    if (nNewLength < 0 || nNewLength > alloc)
        AfxThrowInvalidArgException();
    SetLengthInternal(nNewLength);
}

void CString::Preallocate(int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    CopyBeforeWrite(nLength);
}

void CString::FreeExtra()
{
    if (GetAllocLength() > GetLength()) {
        // This constructor allocates exactly the given length; for an empty string it stays on
        // g_nil and the whole buffer is given back.
        CString copy(m_pchData, GetLength());
        *this = std::move(copy);
    }
}

// Replaces %1 to %9 with the matching argument. "%1 of %2" with "3" and "9" gives "3 of 9". Only
// one digit is read, so "%12" is argument 1 followed by a 2. A null argument inserts nothing, and
// a number above nString inserts a question mark.
void AFXAPI AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString)
{
    CString result;
    if (lpszFormat != NULL) {
        for (const char* p = lpszFormat; *p != '\0';) {
            if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
                int i = p[1] - '1';
                LPCSTR arg = i < nString && rglpsz[i] != NULL ? rglpsz[i] : (i < nString ? "" : "?");
                result += arg;
                p += 2;
            } else {
                int n = CharLength(p, p + 2);
                result.Append(p, n);
                p += n;
            }
        }
    }
    // Assigned last, so the format and the arguments may point into rString's old text.
    rString = std::move(result);
}

void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1)
{
    CString format;
    format.LoadString(nIDS);
    AfxFormatStrings(rString, format, &lpsz1, 1);
}

void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2)
{
    CString format;
    format.LoadString(nIDS);
    LPCSTR args[2] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, format, args, 2);
}
