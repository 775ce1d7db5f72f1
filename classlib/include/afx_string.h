// CString: a reference-counted, copy-on-write ANSI string.
//
// Multibyte behaviour follows the ANSI code page of the process: searching,
// trimming, reversing, replacing, case conversion and comparison treat a
// lead byte and its trail byte as one character, so a trail byte is never
// mistaken for the single-byte character of the same value. Case conversion
// changes ASCII letters and double-byte letters (LCMapString); other single
// bytes keep their value. Left, Mid, Right, Insert, Delete and lengths count
// bytes.
//
// Bad arguments: GetAt, SetAt and operator[] outside the string, negative
// lengths for construction, GetBuffer, GetBufferSetLength and Preallocate,
// a ReleaseBuffer length beyond the buffer and a negative Tokenize start
// raise CInvalidArgException. Left, Mid, Right, Insert and Delete clamp their
// arguments to the string. Exhausted memory raises CMemoryException.
//
// Format follows the platform's printf (the C run time's _vsnprintf). Pass a
// CString argument as (LPCSTR)s or s.GetString(): an object cannot travel
// through "..." (the compiler warns about it).
#pragma once

#include "afx_config.h"

#include <cstdarg>
#include <cstring>

struct CStringData;

class CString
{
public:
    CString() noexcept;
    CString(const CString& stringSrc) noexcept;
    CString(CString&& stringSrc) noexcept;
    CString(char ch, int nRepeat = 1);
    // A string, or with MAKEINTRESOURCE(id) the string resource id.
    CString(LPCSTR lpsz);
    CString(LPCSTR lpch, int nLength);
    CString(const unsigned char* psz);
    // Converted from UTF-16 through the ANSI code page.
    CString(LPCWSTR lpsz);
    CString(LPCWSTR lpch, int nLength);
    ~CString();

    int GetLength() const noexcept;
    BOOL IsEmpty() const noexcept;
    void Empty() noexcept;

    char GetAt(int nIndex) const;
    char operator[](int nIndex) const;
    void SetAt(int nIndex, char ch);
    operator LPCSTR() const noexcept { return m_pchData; }
    LPCSTR GetString() const noexcept { return m_pchData; }

    CString& operator=(const CString& stringSrc) noexcept;
    CString& operator=(CString&& stringSrc) noexcept;
    CString& operator=(char ch);
    CString& operator=(LPCSTR lpsz);
    CString& operator=(const unsigned char* psz);
    CString& operator=(LPCWSTR lpsz);

    CString& operator+=(const CString& string);
    CString& operator+=(char ch);
    CString& operator+=(LPCSTR lpsz);
    void Append(LPCSTR lpch, int nLength);
    void AppendChar(char ch);

    friend CString operator+(const CString& string1, const CString& string2);
    friend CString operator+(const CString& string, char ch);
    friend CString operator+(char ch, const CString& string);
    friend CString operator+(const CString& string, LPCSTR lpsz);
    friend CString operator+(LPCSTR lpsz, const CString& string);

    // <0, 0, >0 by character values (a double-byte character counts as
    // lead * 256 + trail); NoCase compares lower-cased characters.
    int Compare(LPCSTR lpsz) const;
    int CompareNoCase(LPCSTR lpsz) const;
    int Collate(LPCSTR lpsz) const;
    int CollateNoCase(LPCSTR lpsz) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR lpszCharSet) const;
    CString SpanExcluding(LPCSTR lpszCharSet) const;
    CString Tokenize(LPCSTR pszTokens, int& iStart) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCSTR lpszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCSTR lpszTargets);
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(LPCSTR lpszTargets);

    int Replace(char chOld, char chNew);
    int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
    int Remove(char chRemove);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR pstr);
    int Delete(int nIndex, int nCount = 1);
    void Truncate(int nNewLength);

    // Byte index of the first (last) match, or -1.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCSTR lpszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR lpszCharSet) const;

    void AFX_CDECL Format(LPCSTR lpszFormat, ...) __attribute__((format(ms_printf, 2, 3)));
    void AFX_CDECL Format(UINT nFormatID, ...);
    void AFX_CDECL AppendFormat(LPCSTR lpszFormat, ...) __attribute__((format(ms_printf, 2, 3)));
    void FormatV(LPCSTR lpszFormat, va_list argList);
    void AppendFormatV(LPCSTR lpszFormat, va_list argList);

    // Loads string resource nID from the resource module (AfxGetResourceHandle),
    // then from the program itself; FALSE and an empty string when absent.
    BOOL LoadString(UINT nID);

    BSTR AllocSysString() const;

    // A writable buffer of at least nMinBufLength bytes plus the terminator;
    // ReleaseBuffer(-1) takes the length up to the first NUL within it.
    LPSTR GetBuffer(int nMinBufLength);
    LPSTR GetBuffer();
    LPSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void Preallocate(int nLength);
    void FreeExtra();
    int GetAllocLength() const noexcept;

private:
    CStringData* GetData() const noexcept;
    void Release() noexcept;
    void AllocBuffer(int nLen);
    void AssignCopy(LPCSTR lpch, int nLen);
    void CopyBeforeWrite(int nMinAlloc = 0);
    void SetLengthInternal(int nLength);
    void AssignWide(LPCWSTR lpch, int nLength);

    char* m_pchData;
};

inline bool operator==(const CString& s1, const CString& s2)
{
    return s1.GetLength() == s2.GetLength() &&
           std::memcmp(s1.GetString(), s2.GetString(), (size_t)s1.GetLength()) == 0;
}
inline bool operator==(const CString& s1, LPCSTR s2) { return s1.Compare(s2) == 0; }
inline bool operator==(LPCSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
inline bool operator!=(const CString& s1, const CString& s2) { return !(s1 == s2); }
inline bool operator!=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) != 0; }
inline bool operator!=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
inline bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
inline bool operator<(const CString& s1, LPCSTR s2) { return s1.Compare(s2) < 0; }
inline bool operator<(LPCSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
inline bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
inline bool operator>(const CString& s1, LPCSTR s2) { return s1.Compare(s2) > 0; }
inline bool operator>(LPCSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
inline bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
inline bool operator<=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) <= 0; }
inline bool operator<=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
inline bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
inline bool operator>=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) >= 0; }
inline bool operator>=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }

// Replaces %1 (and %2) in string resource nIDS with the given texts.
void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);
// Replaces %1 to %9 in lpszFormat with rglpsz[0] to rglpsz[8]; a number
// beyond nString is replaced by "?".
void AFXAPI AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString);
