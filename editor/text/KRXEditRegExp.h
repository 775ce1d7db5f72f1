// The regular-expression engine over the system's "VBScript.RegExp" object.
//
// The object runs with Global on only to list every match of a pattern
// that cannot match the empty string (KRXEditRegExp_Empty.cpp tells), since
// with Global on it never returns, on some systems, for a pattern that can;
// such patterns are searched from match to match here. Its own replacement
// expansion is not safe for every "$" reference, so the replacement text is
// always expanded here with the object's syntax.
#pragma once

#include "IKRXEditRegExp.h"
#include "KRXEditWideText.h"

#include <oaidl.h>

#include <vector>

class RegExpDispatch;
struct IRegExp2;

// One match of a search: where it starts and how many bytes it takes in
// the text searched, and the text of each of its groups.
struct KRXEditRegExpMatch
{
    int start;
    int length;
    std::vector<CString> groups;
};

class KRXEditRegExp : public IKRXEditRegExp
{
public:
    KRXEditRegExp();
    ~KRXEditRegExp() override;
    KRXEditRegExp(const KRXEditRegExp&) = delete;
    KRXEditRegExp& operator=(const KRXEditRegExp&) = delete;

    BOOL Create() override;
    // Drives objects made elsewhere (it takes over one reference to each):
    // ones that stand in for the system's, or pass their calls on; the
    // second serves the searches that start inside a line. Set up as Create
    // sets up the object it makes; TRUE.
    BOOL Create(LPDISPATCH pObject, LPDISPATCH pContextObject);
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
    // line starts and word boundaries, and pText's first byte starts a line.
    // With bNonEmpty, empty matches are passed over. Byte offset and length
    // out; FALSE when there is none.
    BOOL FindFrom(const char* pText, int nLength, int nFrom, BOOL bNonEmpty, int* pStart,
                  int* pLength);

    // Every non-empty match from byte nFrom of the nLength bytes at pText,
    // in order, each where a search from the end of the one before finds
    // it (as FindFrom with bNonEmpty finds them one by one), with the texts
    // of its groups when bGroups is set. pText begins at the start of a
    // line or of the text: the bytes before nFrom count for line starts and
    // word boundaries. The engine goes over the text once, unless the
    // pattern can match the empty string: the system's engine cannot be
    // asked for all of such a pattern's matches at once (on some systems it
    // never returns), so they are found one by one.
    void FindAll(const char* pText, int nLength, int nFrom, BOOL bGroups,
                 std::vector<KRXEditRegExpMatch>* pMatches);

    // Many searches of one text, each in a stretch of it as FindFrom
    // searches a text of its own. TakeText converts the text (the nRuns
    // runs at pRuns) and notes the pattern; both are kept until the next
    // call that hands the engine a text. FindInText searches the bytes from
    // nFirst to nEnd of it, which begin at a character start, as FindFrom
    // searches them: the object is given that stretch and nothing around
    // it, so the match is the one FindFrom finds in a copy of those bytes.
    // Offsets in bytes of the whole text taken.
    void TakeText(const KRXEditByteRun* pRuns, int nRuns);
    BOOL FindInText(int nFirst, int nEnd, int nFrom, BOOL bNonEmpty, int* pStart, int* pLength);

    // Whether the pattern can match the empty string somewhere; TRUE as
    // well for a pattern that is not understood.
    static BOOL CanMatchEmpty(const char* pszPattern);
    // Whether the pattern can match anything but the empty string; TRUE as
    // well for a pattern that is not understood. One that cannot (made of
    // nothing but line starts and ends, word boundaries and look-aheads)
    // has nothing for a search that passes over empty matches to find.
    static BOOL CanMatchNonEmpty(const char* pszPattern);

    // Runs the object once over an empty text: a pattern it refuses raises
    // its dispatch exception, as a search with it would.
    void CheckPattern();

    // The replacement for the match that a search found at byte nStart of
    // the nLength bytes at pText, which begin at the start of the match's
    // line and go on past its end: the pattern runs again from the match
    // with the text around it, so that a pattern that looks ahead, or at
    // the character before the match, finds the same match with the same
    // groups. "$`" and "$'" are the rest of the match's first and last
    // lines. FALSE when the pattern does not match at nStart.
    BOOL ExpandMatchAt(const char* pText, int nLength, int nStart, const char* pszReplacement,
                       CString* pOut);

    // Whether the replacement names a group of the match ("$" and a digit):
    // only then are a match's groups read.
    static BOOL UsesGroups(const char* pszReplacement);

    // The replacement for the match from byte nStart to nEnd of the nLength
    // bytes at pText, with the texts of its groups: pText begins at the
    // start of the match's first line, and "$'" is the rest of its last
    // line.
    static CString ExpandMatch(const char* pszReplacement, const char* pText, int nLength, int nStart,
                               int nEnd, const std::vector<CString>& groups);

    // The most bytes a search hands the engine at once (cut after a line
    // break), and what a replacement is computed over.
    static const int MaxPieceBytes = 256000;

private:
    class PatternForms;
    class GlobalSearch;
    // One instance of the system's object: its dispatch driver, and its
    // typed interface, through which Execute is called (NULL where it does
    // not answer it).
    struct Object
    {
        RegExpDispatch* pDispatch = NULL;
        IRegExp2* pTyped = NULL;
    };
    // A match in 16-bit units of the text the engine was given.
    struct UnitMatch
    {
        int first;
        int units;
        std::vector<CString> groups;
    };

    // Drives the object (taking over the reference) as Create sets it up.
    static void Attach(Object& object, LPDISPATCH pObject);
    static void Release(Object& object);
    // The searched text: units m_first to m_first + m_units of m_text.
    // Units below count from m_first.
    BSTR Searched() const { return m_text.GetBSTR() + m_first; }
    // m_text becomes the text of the nRuns runs at pRuns, searched whole;
    // a text taken before is let go.
    void AssignText(const KRXEditByteRun* pRuns, int nRuns);
    // The first match at or after unit nFrom of the searched text; fills
    // the groups when pGroups is not NULL.
    BOOL MatchFrom(PatternForms& forms, int nFrom, int* pFirst, int* pLength, std::vector<CString>* pGroups);
    // The first match at or after unit nFrom of the searched text, passing
    // over empty ones with bNonEmpty.
    BOOL StepFrom(PatternForms& forms, int nFrom, BOOL bNonEmpty, UnitMatch* pMatch, BOOL bGroups);
    // The collection of every match of the whole searched text, at once;
    // the pattern must not match the empty string.
    LPDISPATCH ExecuteGlobal(PatternForms& forms);
    // The object's Execute over the searched text from unit nFrom on.
    LPDISPATCH ExecuteFrom(const Object& object, int nFrom);
    // The object's Execute over the text.
    static LPDISPATCH ExecuteOn(const Object& object, BSTR text);
    // The replacement for one match, "$" references expanded.
    static CString Expand(const char* pszReplacement, const char* pText, int nLength,
                          int nStart, int nEnd, const std::vector<CString>& groups);

    // Global switched off; it is on only while a GlobalSearch lives, and
    // after one that could not switch it off again (m_bGlobal).
    void SwitchGlobalOff();

    // The object with the pattern as it is set.
    Object m_object;
    // The object for searches from inside a line, made when first needed;
    // it holds the form of the pattern m_contextOf that hands over a
    // character of context (PatternForms), with the case option of
    // m_object, or nothing known when that is empty.
    Object m_context;
    CString m_contextOf;
    // Global is on.
    BOOL m_bGlobal;
    // Where the object's match collections answer Item through IDispatch
    // (RegExpMatchCollectionDispatch::GetItem), learned on the first call.
    DISPID m_itemId;
    // The text being searched: its string kept from one search to the
    // next, and from one engine to the next.
    KRXEditWideText& m_text;
    // The stretch of it searched, in units.
    int m_first;
    int m_units;
    // The pattern of the text TakeText took; empty when none is taken.
    CString m_takenPattern;
};
