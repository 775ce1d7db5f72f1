// Whether a pattern can match the empty string, and whether it can match
// anything else, read from its syntax (the VBScript flavour: alternatives,
// groups, look-aheads, classes, escapes and quantifiers). Anything not
// understood counts as able to do both: the first answer decides whether
// the engine may be asked for every match at once, which never returns on
// some systems when a match is empty; the second whether a search that
// passes over empty matches can find anything.
#include "KRXEditRegExp.h"

#include "KRXEditMbcs.h"

namespace {

// What a part of a pattern can match: the empty string, and anything
// longer.
struct Reach
{
    bool empty;
    bool nonEmpty;
};

class EmptyMatchReader
{
public:
    EmptyMatchReader(const char* pszPattern) : m_p(pszPattern)
    {
        const Reach reach = Alternatives();
        const bool unsure = m_bUnsure || *m_p != '\0';
        m_reach = Reach{reach.empty || unsure, reach.nonEmpty || unsure};
    }

    // What the whole pattern can match; both for a pattern not understood.
    Reach Get() const { return m_reach; }

private:
    // Alternatives up to a ')' or the end: one of them is enough.
    Reach Alternatives()
    {
        Reach reach = Sequence();
        while (*m_p == '|') {
            ++m_p;
            const Reach other = Sequence();
            reach = Reach{reach.empty || other.empty, reach.nonEmpty || other.nonEmpty};
        }
        return reach;
    }

    // Terms up to a '|', a ')' or the end: empty when all of them match
    // empty, longer when any of them matches longer.
    Reach Sequence()
    {
        Reach reach{true, false};
        while (*m_p != '\0' && *m_p != '|' && *m_p != ')' && !m_bUnsure) {
            const Reach term = Term();
            reach = Reach{reach.empty && term.empty, reach.nonEmpty || term.nonEmpty};
        }
        return reach;
    }

    Reach Term()
    {
        Reach reach{false, true};
        const char c = *m_p;
        if (c == '^' || c == '$') {
            ++m_p;
            reach = Reach{true, false};
        } else if (c == '(') {
            reach = Group();
        } else if (c == '[') {
            Class();
        } else if (c == '\\') {
            reach = Escape();
        } else if (c == '*' || c == '+' || c == '?' || c == '{') {
            // A quantifier with nothing before it.
            m_bUnsure = true;
            return Reach{true, true};
        } else {
            m_p = m_mbcs.Next(m_p, m_p + 2);
        }
        return Quantified(reach);
    }

    // The quantifier after an atom, if any: one that allows no repetition
    // makes it match empty.
    Reach Quantified(Reach reach)
    {
        const char c = *m_p;
        if (c == '*' || c == '?') {
            ++m_p;
            reach.empty = true;
        } else if (c == '+') {
            ++m_p;
        } else if (c == '{') {
            int least = 0;
            if (!Braces(&least)) {
                m_bUnsure = true;
                return Reach{true, true};
            }
            reach.empty = reach.empty || least == 0;
        } else {
            return reach;
        }
        if (*m_p == '?')
            ++m_p;
        return reach;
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

    // A look-ahead matches the empty string only, whatever it looks for.
    Reach Group()
    {
        ++m_p;
        bool lookAhead = false;
        if (*m_p == '?') {
            if (m_p[1] == '=' || m_p[1] == '!')
                lookAhead = true;
            else if (m_p[1] != ':') {
                m_bUnsure = true;
                return Reach{true, true};
            }
            m_p += 2;
        }
        const Reach reach = Alternatives();
        if (*m_p != ')') {
            m_bUnsure = true;
            return Reach{true, true};
        }
        ++m_p;
        return lookAhead ? Reach{true, false} : reach;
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

    // Word boundaries match the empty string only, and back-references
    // the empty string or what their group took; every other escape is one
    // character.
    Reach Escape()
    {
        const char c = m_p[1];
        if (c == '\0') {
            m_bUnsure = true;
            return Reach{true, true};
        }
        m_p = m_mbcs.Next(m_p + 1, m_p + 3);
        if (c == 'b' || c == 'B')
            return Reach{true, false};
        if (c >= '1' && c <= '9')
            return Reach{true, true};
        return Reach{false, true};
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    const char* m_p;
    bool m_bUnsure = false;
    const KRXEditMbcs m_mbcs;
    Reach m_reach;
};

} // namespace

BOOL KRXEditRegExp::CanMatchEmpty(const char* pszPattern)
{
    return EmptyMatchReader(pszPattern).Get().empty;
}

BOOL KRXEditRegExp::CanMatchNonEmpty(const char* pszPattern)
{
    return EmptyMatchReader(pszPattern).Get().nonEmpty;
}
