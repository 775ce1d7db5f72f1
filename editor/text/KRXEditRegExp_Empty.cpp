// Whether a pattern can match the empty string, read from its syntax (the
// VBScript flavour: alternatives, groups, look-aheads, classes, escapes and
// quantifiers). Anything not understood counts as able to: the answer
// decides whether the engine may be asked for every match at once, which
// never returns on some systems when a match is empty.
#include "KRXEditRegExp.h"

#include "KRXEditMbcs.h"

namespace {

class EmptyMatchReader
{
public:
    EmptyMatchReader(const char* pszPattern) : m_p(pszPattern) {}

    // Whether the whole pattern can match nothing at all, or is not
    // understood.
    bool CanMatchEmpty()
    {
        const bool empty = Alternatives();
        return empty || m_bUnsure || *m_p != '\0';
    }

private:
    // Alternatives up to a ')' or the end: one of them matching empty is
    // enough.
    bool Alternatives()
    {
        bool empty = Sequence();
        while (*m_p == '|') {
            ++m_p;
            empty = Sequence() || empty;
        }
        return empty;
    }

    // Terms up to a '|', a ')' or the end: all of them must match empty.
    bool Sequence()
    {
        bool empty = true;
        while (*m_p != '\0' && *m_p != '|' && *m_p != ')' && !m_bUnsure)
            empty = Term() && empty;
        return empty;
    }

    bool Term()
    {
        bool empty = false;
        const char c = *m_p;
        if (c == '^' || c == '$') {
            ++m_p;
            empty = true;
        } else if (c == '(') {
            empty = Group();
        } else if (c == '[') {
            Class();
        } else if (c == '\\') {
            empty = Escape();
        } else if (c == '*' || c == '+' || c == '?' || c == '{') {
            // A quantifier with nothing before it.
            m_bUnsure = true;
            return true;
        } else {
            m_p = m_mbcs.Next(m_p, m_p + 2);
        }
        return Quantified(empty);
    }

    // The quantifier after an atom, if any: one that allows no repetition
    // makes it match empty.
    bool Quantified(bool empty)
    {
        const char c = *m_p;
        if (c == '*' || c == '?') {
            ++m_p;
            empty = true;
        } else if (c == '+') {
            ++m_p;
        } else if (c == '{') {
            int least = 0;
            if (!Braces(&least)) {
                m_bUnsure = true;
                return true;
            }
            empty = empty || least == 0;
        } else {
            return empty;
        }
        if (*m_p == '?')
            ++m_p;
        return empty;
    }

    // {n}, {n,} or {n,m}; the least count out.
    bool Braces(int* pLeast)
    {
        const char* p = m_p + 1;
        if (!IsDigit(*p))
            return false;
        int least = 0;
        while (IsDigit(*p)) {
            least = least > 100000 ? least : least * 10 + (*p - '0');
            ++p;
        }
        if (*p == ',') {
            ++p;
            while (IsDigit(*p))
                ++p;
        }
        if (*p != '}')
            return false;
        m_p = p + 1;
        *pLeast = least;
        return true;
    }

    bool Group()
    {
        ++m_p;
        bool lookAhead = false;
        if (*m_p == '?') {
            if (m_p[1] == '=' || m_p[1] == '!')
                lookAhead = true;
            else if (m_p[1] != ':') {
                m_bUnsure = true;
                return true;
            }
            m_p += 2;
        }
        const bool empty = Alternatives();
        if (*m_p != ')') {
            m_bUnsure = true;
            return true;
        }
        ++m_p;
        return empty || lookAhead;
    }

    // A class matches one character (or, when empty, nothing at all).
    void Class()
    {
        ++m_p;
        if (*m_p == '^')
            ++m_p;
        while (*m_p != ']') {
            if (*m_p == '\0') {
                m_bUnsure = true;
                return;
            }
            if (*m_p == '\\' && m_p[1] != '\0')
                ++m_p;
            m_p = m_mbcs.Next(m_p, m_p + 2);
        }
        ++m_p;
    }

    // Word boundaries and back-references can match empty; every other
    // escape is one character.
    bool Escape()
    {
        const char c = m_p[1];
        if (c == '\0') {
            m_bUnsure = true;
            return true;
        }
        m_p = m_mbcs.Next(m_p + 1, m_p + 3);
        return c == 'b' || c == 'B' || (c >= '1' && c <= '9');
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    const char* m_p;
    bool m_bUnsure = false;
    const KRXEditMbcs m_mbcs;
};

} // namespace

BOOL KRXEditRegExp::CanMatchEmpty(const char* pszPattern)
{
    return EmptyMatchReader(pszPattern).CanMatchEmpty();
}
