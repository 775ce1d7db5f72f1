#include "KRXEditCaseFold.h"

#include "KRXEditMbcs.h"

#include <mbctype.h>
#include <mbstring.h>

#include <clocale>

const KRXEditCaseFold& KRXEditCaseFold::Of(const KRXEditMbcs& mb, const char* p, int n)
{
    static KRXEditCaseFold s_fold;
    const int codePage = _getmbcp();
    const char* locale = std::setlocale(LC_CTYPE, NULL);
    if (codePage != s_fold.m_codePage || s_fold.m_locale != (locale ? locale : "")) {
        s_fold.m_codePage = codePage;
        s_fold.m_locale = locale ? locale : "";
        s_fold.m_known.reset();
    }
    for (int i = 0; i < n; ++i)
        if (!s_fold.m_known[(unsigned char)p[i]])
            s_fold.Learn(mb, (unsigned char)p[i]);
    return s_fold;
}

void KRXEditCaseFold::Learn(const KRXEditMbcs& mb, unsigned char b)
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
