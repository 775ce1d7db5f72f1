// A regular expression searched for in the block buffer's text as its Find
// searches (KRXEditBlockBuffer::Find, FindRegExp): from where a search goes
// on, the text one piece after another (KRXEditBlockBuffer::GetRegExpPiece),
// the first piece with a match ending the search.
//
// One search object serves many searches of a text that does not change
// while it lives: it keeps its engine and the text it has converted, and
// hands each piece to the engine as a stretch of that text, nothing around
// it (KRXEditRegExp::FindInText), so every search finds what a Find of its
// own finds. Searches that go on down the text, as Mark All's do from the
// line after each one it marks, convert the text about twice over, not a
// piece each.
#pragma once

#include "KRXEditRegExp.h"

#include <vector>

class KRXEditBlockBuffer;
struct KRXEditRegExpPiece;

class KRXEditRegExpSearch
{
public:
    // Makes the engine for the pattern; case is ignored unless bMatchCase.
    KRXEditRegExpSearch(const char* pszPattern, BOOL bMatchCase);
    KRXEditRegExpSearch(const KRXEditRegExpSearch&) = delete;
    KRXEditRegExpSearch& operator=(const KRXEditRegExpSearch&) = delete;

    // Whether the system's engine could be made; without it nothing is
    // found here.
    BOOL IsAvailable() const { return m_bAvailable; }
    // The first non-empty match from offset nFrom to the end of the
    // buffer's text: its length, and its offset in *pFound; 0 when none.
    // A pattern the engine refuses raises its dispatch exception.
    int FindFrom(KRXEditBlockBuffer& buffer, int nFrom, int* pFound);

private:
    // The engine is made to hold the piece's bytes converted: they are
    // converted when it does not already hold them, with the piece after
    // when the piece starts inside what it held, as the next of searches
    // going down the text does.
    void Hold(KRXEditBlockBuffer& buffer, const KRXEditRegExpPiece& piece);

    KRXEditRegExp m_engine;
    BOOL m_bAvailable;
    // Whether the pattern can match anything but the empty string: one
    // that cannot has nothing to find, wherever a search starts, and the
    // text is not handed over for it.
    BOOL m_bCanFind;
    // The buffer whose bytes from m_nHeldFirst to m_nHeldEnd the engine
    // holds; NULL when none.
    const KRXEditBlockBuffer* m_pHeld;
    int m_nHeldFirst;
    int m_nHeldEnd;
    // Where those bytes lie in the blocks, kept for the next conversion.
    std::vector<KRXEditByteRun> m_runs;
};
