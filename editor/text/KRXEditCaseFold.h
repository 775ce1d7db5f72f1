// Which characters a case-blind search takes for the same. The run time's
// comparison is the judge: it folds the ASCII letters and, as the code page
// and the locale's character type have it, letters from 0x80 up and
// letters of two bytes. A search asks it once about each byte of its text
// and about every character of two bytes the text's first character may
// be, and then compares in place and scans only for the bytes a match can
// start with; the other characters of two bytes it is asked about as
// candidates come, a lead byte at a time. The answers hold under the code
// page and the locale they were given under; the buffer that searches
// keeps them and asks anew once either changes.
#pragma once

#include <bitset>
#include <map>
#include <string>
#include <vector>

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

    // The characters of two bytes that compare the same as one, as far as
    // the run time was asked: the lead bytes asked about and, of those, the
    // characters it took for the same (few: the character itself and its
    // other cases or duplicates).
    class Forms
    {
    public:
        // The character of two bytes at p is one of them; its lead byte was
        // asked about.
        bool Has(const char* p) const;

    private:
        friend class KRXEditCaseFold;
        // The lead bytes asked about; the characters taken for the same
        // (lead byte times 256 plus second byte) and their lead bytes.
        std::bitset<256> m_asked;
        std::vector<int> m_characters;
        std::bitset<256> m_leads;
    };
    // Those of the first character of the n bytes at p, learnt about, asked
    // about every lead byte; NULL when that character is not one of two
    // bytes.
    const Forms* FirstForms(const KRXEditMbcs& mb, const char* p, int n) const;
    // The characters of two bytes at p and at q are the same without case.
    // The run time is asked about the characters of p's lead byte the first
    // time one of them is compared with q's character.
    bool SameTwoBytes(const char* p, const char* q);

private:
    void LearnByte(const KRXEditMbcs& mb, unsigned char b);
    // Asks which characters of two bytes with the lead byte are the same as
    // the character of two bytes at q.
    void AskLead(Forms& forms, const char* q, unsigned char lead);

    int m_codePage;
    std::string m_locale;
    std::bitset<256> m_same[256];
    std::bitset<256> m_known;
    // By character of two bytes (lead byte times 256 plus second byte).
    std::map<int, Forms> m_forms;
};
