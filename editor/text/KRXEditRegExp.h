// The regular-expression engine over the system's "VBScript.RegExp" object.
//
// The object is only ever run with Global off: with Global on it never
// returns when the pattern can match the empty string on some systems, and
// its own replacement expansion is not safe for every "$" reference. Global
// replacement therefore steps from match to match here, and the replacement
// text is expanded here with the object's syntax.
#pragma once

#include "IKRXEditRegExp.h"

#include <vector>

class RegExpDispatch;
class KRXEditWideText;

class KRXEditRegExp : public IKRXEditRegExp
{
public:
    KRXEditRegExp();
    ~KRXEditRegExp() override;
    KRXEditRegExp(const KRXEditRegExp&) = delete;
    KRXEditRegExp& operator=(const KRXEditRegExp&) = delete;

    BOOL Create() override;
    CString GetPattern() override;
    void SetPattern(const char* pszPattern) override;
    BOOL GetIgnoreCase() override;
    void SetIgnoreCase(BOOL bIgnoreCase) override;
    BOOL IsAvailable() override;
    BOOL Execute(const char* pszText, int* pStart, int* pLength, CString* pMatched) override;
    BOOL Search(const char* pszText, int* pStart, int* pLength) override;
    BOOL Replace(CString& text, const char* pszReplacement, BOOL bGlobal) override;

    // The first match of the pattern that starts at or after byte nFrom of
    // the nLength bytes at pText; the bytes before nFrom still count for
    // line starts and word boundaries. With bNonEmpty, empty matches are
    // passed over. Byte offset and length out; FALSE when there is none.
    BOOL FindFrom(const char* pText, int nLength, int nFrom, BOOL bNonEmpty, int* pStart,
                  int* pLength);

    // The replacement for the match that a search found at byte nStart of
    // the nLength bytes at pText, which begin at the start of the match's
    // line and go on past its end: the pattern runs again from the match
    // with the text around it, so that a pattern that looks ahead, or at
    // the character before the match, finds the same match with the same
    // groups. "$`" and "$'" are the rest of the match's first and last
    // lines. FALSE when the pattern does not match at nStart.
    BOOL ExpandMatchAt(const char* pText, int nLength, int nStart, const char* pszReplacement,
                       CString* pOut);

    // The most bytes a search hands the engine at once (cut after a line
    // break), and what a replacement is computed over.
    static const int MaxPieceBytes = 256000;

private:
    class WrappedPattern;

    // The first match at or after unit nFrom of the text, looking at the
    // units before nLimit only, while the pattern is wrapped; fills the
    // groups when pGroups is not NULL.
    BOOL MatchFrom(const KRXEditWideText& text, int nFrom, int nLimit, int* pFirst, int* pLength,
                   std::vector<CString>* pGroups);
    // The end of a window of at least nWindow units from nFrom.
    static int WindowEnd(const KRXEditWideText& text, int nFrom, int nWindow);
    // The replacement for one match, "$" references expanded.
    static CString Expand(const char* pszReplacement, const char* pText, int nLength,
                          int nStart, int nEnd, const std::vector<CString>& groups);

    RegExpDispatch* m_pDispatch;
};
