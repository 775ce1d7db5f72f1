#include "KRXEditCaseFold.h"

#include "KRXEditMbcs.h"

#include <mbctype.h>
#include <mbstring.h>

#include <clocale>

namespace {

int CharacterOfTwo(const char* p)
{
    return (unsigned char)p[0] * 256 + (unsigned char)p[1];
}

std::string CurrentLocale()
{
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
    for (int i = 0; i < n; ++i)
        if (!m_known[(unsigned char)p[i]])
            LearnByte(mb, (unsigned char)p[i]);
    if (n > 0 && mb.CharSize(p, p + n) == 2 && m_leads.count(CharacterOfTwo(p)) == 0)
        LearnLeads(mb, p);
}

const std::bitset<256>& KRXEditCaseFold::StartsOf(const KRXEditMbcs& mb, const char* p, int n) const
{
    return mb.CharSize(p, p + n) == 2 ? m_leads.at(CharacterOfTwo(p)) : m_same[(unsigned char)*p];
}

void KRXEditCaseFold::LearnByte(const KRXEditMbcs& mb, unsigned char b)
{
    std::bitset<256>& same = m_same[b];
    same.reset();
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

void KRXEditCaseFold::LearnLeads(const KRXEditMbcs& mb, const char* p)
{
    // Every character of two bytes is asked about, once per first character
    // searched for: in code page 932 some eleven thousand comparisons, a few
    // milliseconds.
    std::bitset<256> leads;
    for (int lead = 0; lead < 256; ++lead) {
        if (!mb.IsLeadByte((unsigned char)lead))
            continue;
        for (int second = 0; second < 256 && !leads[(size_t)lead]; ++second) {
            const unsigned char two[3] = {(unsigned char)lead, (unsigned char)second, '\0'};
            if (KRXEditMbcs::CanBeTrail((unsigned char)second) &&
                _mbsnbicmp(two, (const unsigned char*)p, 2) == 0)
                leads.set((size_t)lead);
        }
    }
    m_leads[CharacterOfTwo(p)] = leads;
}
