// Character steps over double-byte text, by the lead-byte table of the C run
// time's multibyte code page (the process's ANSI code page).
//
// Every step is bounded: a lead byte is a character of its own when the data
// ends after it or when the next byte cannot be a trail byte (no code page
// has trail bytes below 0x40), so a stray lead byte never swallows a line
// break, a NUL or the end of the data. A byte that is not a lead byte always
// ends a character, which lets every scan find its footing nearby.
#pragma once

#include <afx.h>

class KRXEditMbcs
{
public:
    // Takes a snapshot of the current lead-byte table.
    KRXEditMbcs();

    static BOOL CanBeTrail(unsigned char b) { return b >= 0x40; }

    // Bytes of the character at p (1 or 2); p < pEnd.
    int CharSize(const char* p, const char* pEnd) const
    {
        return m_lead[(unsigned char)*p] && p + 1 < pEnd && CanBeTrail((unsigned char)p[1]) ? 2
                                                                                              : 1;
    }
    const char* Next(const char* p, const char* pEnd) const { return p + CharSize(p, pEnd); }

    // The first character start at or after p, in data that starts at
    // pBase. *ppRunStart (NULL at first) carries what an earlier call at a
    // later position learnt, so walking backwards stays linear.
    const char* CharStartAtOrAfter(const char* pBase, const char* p, const char* pEnd,
                                   const char** ppRunStart) const;
    // The start of the character before p, a character start after pBase.
    const char* Prev(const char* pBase, const char* p, const char* pEnd,
                     const char** ppRunStart) const
    {
        const char* q = p - 1;
        return CharStartAtOrAfter(pBase, q, pEnd, ppRunStart) == q ? q : q - 1;
    }
    // TRUE when p starts a character. *ppKnown is a character start at or
    // before p; it moves forward, so checking rising positions stays linear.
    BOOL IsCharStart(const char** ppKnown, const char* p, const char* pEnd) const;
    // FALSE for a single-byte code page.
    BOOL HasLeadBytes() const { return m_bHasLeadBytes; }
    BOOL IsLeadByte(unsigned char b) const { return m_lead[b]; }
    // TRUE when the last character of the n bytes at p is a lead byte
    // standing alone.
    BOOL EndsWithLoneLead(const char* p, int n) const;

private:
    bool m_lead[256];
    // FALSE for a single-byte code page: every byte is a character.
    BOOL m_bHasLeadBytes;
};
