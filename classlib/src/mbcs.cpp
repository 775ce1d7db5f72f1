/*
 * Steps through text in the process's ANSI code page one character at a time, where a character is
 * one or two bytes. IsLeadByte answers from a table built once, and the character length and code
 * that comparison and search rely on rest on it. Case mapping handles ASCII letters directly and
 * sends double-byte characters through UTF-16.
 */
#include "mbcs.h"

namespace afx_detail {

namespace {

struct LeadByteTable
{
    bool lead[256] = {};

    LeadByteTable()
    {
        CPINFO info;
        if (!GetCPInfo(CP_ACP, &info) || info.MaxCharSize < 2)
            return;
        // LeadByte holds inclusive first and last pairs, closed by a pair of zeros: 0x81, 0x9F
        // marks bytes 0x81 to 0x9F.
        for (int i = 0; i + 1 < MAX_LEADBYTES && (info.LeadByte[i] || info.LeadByte[i + 1]); i += 2)
            for (int b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b)
                lead[b] = true;
    }
};

// Maps one double-byte character through UTF-16; keeps it when the result is
// not again a double-byte character of the code page.
void MapDoubleByte(char* p, bool toLower)
{
    WCHAR wide[2];
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, p, 2, wide, 2) != 1)
        return;
    if (toLower)
        CharLowerBuffW(wide, 1);
    else
        CharUpperBuffW(wide, 1);
    char mapped[4];
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, 1, mapped, sizeof mapped, NULL,
                                &usedDefault);
    if (n == 2 && !usedDefault && IsLeadByte((unsigned char)mapped[0])) {
        p[0] = mapped[0];
        p[1] = mapped[1];
    }
}

} // namespace

bool IsLeadByte(unsigned char b)
{
    static const LeadByteTable table;
    return table.lead[b];
}

void LowerChar(char* p, int len)
{
    if (len == 2)
        MapDoubleByte(p, true);
    else if (*p >= 'A' && *p <= 'Z')
        *p = (char)(*p + ('a' - 'A'));
}

void UpperChar(char* p, int len)
{
    if (len == 2)
        MapDoubleByte(p, false);
    else if (*p >= 'a' && *p <= 'z')
        *p = (char)(*p - ('a' - 'A'));
}

// Works on a copy, so the caller's text keeps its case.
unsigned int LowerCode(const char* p, int len)
{
    char c[2] = {p[0], len == 2 ? p[1] : '\0'};
    LowerChar(c, len);
    return CharCode(c, len);
}

int CompareMb(const char* s1, const char* s2, bool ignoreCase)
{
    if (s1 == NULL)
        s1 = "";
    if (s2 == NULL)
        s2 = "";
    for (;;) {
        if (!ignoreCase) {
            // Equal bytes are equal characters; only a difference needs decoding.
            while (*s1 != '\0' && *s1 == *s2) {
                int len = CharLength(s1, s1 + 2);
                if (len == 2 && s1[1] != s2[1])
                    break;
                s1 += len;
                s2 += len;
            }
        }
        if (*s1 == '\0' && *s2 == '\0')
            return 0;
        // An ended string gets code 0 and sorts first: "ab" against "abc" compares 0 with 99 and
        // returns -1.
        int len1 = *s1 ? CharLength(s1, s1 + 2) : 0;
        int len2 = *s2 ? CharLength(s2, s2 + 2) : 0;
        unsigned int c1 = len1 == 0 ? 0 : ignoreCase ? LowerCode(s1, len1) : CharCode(s1, len1);
        unsigned int c2 = len2 == 0 ? 0 : ignoreCase ? LowerCode(s2, len2) : CharCode(s2, len2);
        if (c1 != c2)
            return c1 < c2 ? -1 : 1;
        s1 += len1;
        s2 += len2;
    }
}

// Moving by whole characters keeps a trail byte that happens to equal ch from matching.
const char* FindCharMb(const char* s, const char* end, unsigned int ch)
{
    while (s < end && *s != '\0') {
        int len = CharLength(s, end);
        if (CharCode(s, len) == ch)
            return s;
        s += len;
    }
    return NULL;
}

} // namespace afx_detail
