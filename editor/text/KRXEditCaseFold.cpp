/*
 * Records which characters the run time takes for the same without case, asking _mbsnbicmp once
 * and keeping the answers in bit sets and lists. Learn has to come before StartsOf and FirstForms:
 * for a first character of two bytes both look it up with at(), which throws when it was never
 * learnt. SameTwoBytes adds answers as candidates come, so it changes the stored state that those
 * two only read.
 */
#include "KRXEditCaseFold.h"

#include "KRXEditMbcs.h"

#include <mbctype.h>
#include <mbstring.h>

#include <algorithm>
#include <clocale>

namespace {

int CharacterOfTwo(const char* p)
{
    // The casts keep bytes from 0x80 up from counting as negative where char is signed: 0x82 0xA0
    // gives 130 * 256 + 160 = 33440.
    return (unsigned char)p[0] * 256 + (unsigned char)p[1];
}

std::string CurrentLocale()
{
    // With NULL, setlocale only reports the locale in force. The name is copied into a string
    // because a later setlocale call may overwrite it.
    const char* locale = std::setlocale(LC_CTYPE, NULL);
    return locale ? locale : "";
}

} // namespace

KRXEditCaseFold::KRXEditCaseFold() : m_codePage(_getmbcp()), m_locale(CurrentLocale())
{
}

bool KRXEditCaseFold::IsCurrent() const
{
    return _getmbcp() == m_codePage && CurrentLocale() == m_locale;
}

void KRXEditCaseFold::Learn(const KRXEditMbcs& mb, const char* p, int n)
{
    // Both bytes of a two-byte character pass through here as well, each learnt as a byte standing
    // alone.
    for (int i = 0; i < n; ++i)
        if (!m_known[(unsigned char)p[i]])
            LearnByte(mb, (unsigned char)p[i]);
    if (n == 0 || mb.CharSize(p, p + n) != 2)
        return;
    // Every character of two bytes is asked about, once per first character
    // searched for: in code page 932 some eleven thousand comparisons, a few
    // milliseconds.
    Forms& forms = m_forms[CharacterOfTwo(p)];
    for (int lead = 0; lead < 256; ++lead)
        if (mb.IsLeadByte((unsigned char)lead) && !forms.m_asked[(size_t)lead])
            AskLead(forms, p, (unsigned char)lead);
}

const std::bitset<256>& KRXEditCaseFold::StartsOf(const KRXEditMbcs& mb, const char* p, int n) const
{
    return mb.CharSize(p, p + n) == 2 ? m_forms.at(CharacterOfTwo(p)).m_leads : m_same[(unsigned char)*p];
}

bool KRXEditCaseFold::Forms::Has(const char* p) const
{
    return std::find(m_characters.begin(), m_characters.end(), CharacterOfTwo(p)) != m_characters.end();
}

const KRXEditCaseFold::Forms* KRXEditCaseFold::FirstForms(const KRXEditMbcs& mb, const char* p, int n) const
{
    return mb.CharSize(p, p + n) == 2 ? &m_forms.at(CharacterOfTwo(p)) : NULL;
}

bool KRXEditCaseFold::SameTwoBytes(const char* p, const char* q)
{
    if (p[0] == q[0] && p[1] == q[1])
        return true;
    // Answers are filed under q's character, so comparing many different p with one q adds a
    // single entry to the map.
    Forms& forms = m_forms[CharacterOfTwo(q)];
    if (!forms.m_asked[(unsigned char)p[0]])
        AskLead(forms, q, (unsigned char)p[0]);
    return forms.Has(p);
}

void KRXEditCaseFold::LearnByte(const KRXEditMbcs& mb, unsigned char b)
{
    std::bitset<256>& same = m_same[b];
    same.reset();
    // Set before the lead byte test, so that a lead byte, which skips the loop, still equals
    // itself.
    same.set(b);
    // The run time reads a lead byte as the start of a character of two
    // bytes: only bytes that are characters of their own are asked about.
    if (!mb.IsLeadByte(b)) {
        const unsigned char other[2] = {b, '\0'};
        for (int a = 0; a < 256; ++a) {
            const unsigned char one[2] = {(unsigned char)a, '\0'};
            if (a != b && !mb.IsLeadByte((unsigned char)a) && _mbsnbicmp(one, other, 1) == 0)
                same.set((size_t)a);
        }
    }
    m_known.set(b);
}

void KRXEditCaseFold::AskLead(Forms& forms, const char* q, unsigned char lead)
{
    for (int second = 0; second < 256; ++second) {
        const unsigned char two[3] = {lead, (unsigned char)second, '\0'};
        if (KRXEditMbcs::CanBeTrail((unsigned char)second) &&
            _mbsnbicmp(two, (const unsigned char*)q, 2) == 0) {
            forms.m_characters.push_back(CharacterOfTwo((const char*)two));
            forms.m_leads.set(lead);
        }
    }
    // Set even when nothing matched, so that a lead byte without matches is not asked about again.
    forms.m_asked.set(lead);
}
