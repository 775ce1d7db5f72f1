// Which characters a case-blind search takes for the same. The run time's
// comparison is the judge: it folds the ASCII letters and, as the code page
// and the locale's character type have it, letters from 0x80 up and
// letters of two bytes. A search asks it once about each byte of its text
// and about the text's first character, and then compares in place and
// scans only for the bytes a match can start with. The answers hold under
// the code page and the locale they were given under; the buffer that
// searches keeps them and asks anew once either changes.
#pragma once

#include <bitset>
#include <map>
#include <string>

class KRXEditMbcs;

class KRXEditCaseFold
{
public:
    // Knows nothing yet, under the current code page and locale.
    KRXEditCaseFold();
    KRXEditCaseFold(const KRXEditCaseFold&) = delete;
    KRXEditCaseFold& operator=(const KRXEditCaseFold&) = delete;

    // The code page and the locale are still those it was made under.
    bool IsCurrent() const;
    // Asks the run time about the n bytes at p and their first character,
    // what it has not been asked about yet.
    void Learn(const KRXEditMbcs& mb, const char* p, int n);

    // The bytes that, as characters of one byte, compare the same as the
    // byte b without case: b and its other cases. A lead byte is the same
    // as itself alone, as it is compared where it stands alone. b is one of
    // the bytes learnt about.
    const std::bitset<256>& SameAs(unsigned char b) const { return m_same[b]; }
    // The bytes a character that compares the same as the first character
    // of the n bytes at p, learnt about, can start with.
    const std::bitset<256>& StartsOf(const KRXEditMbcs& mb, const char* p, int n) const;

private:
    void LearnByte(const KRXEditMbcs& mb, unsigned char b);
    void LearnLeads(const KRXEditMbcs& mb, const char* p);

    int m_codePage;
    std::string m_locale;
    std::bitset<256> m_same[256];
    std::bitset<256> m_known;
    // By character of two bytes (lead byte times 256 plus second byte),
    // the lead bytes of the characters of two bytes the same as it.
    std::map<int, std::bitset<256>> m_leads;
};
