// The bytes of a list of splices (KRXEditSplice), one splice's after
// another's: those they take out, or those they put in. When every splice
// has the same bytes, as when a plain Replace All puts the same text in
// every place and, keeping case, takes the same text out, they are kept
// once: half a million replacements then take no megabytes of their own.
#pragma once

#include <cstring>
#include <string>

class KRXEditSpliceBytes
{
public:
    // Adds the next splice's bytes.
    void Append(const char* p, int n)
    {
        if (m_nCount++ == 0) {
            m_bytes.assign(p, (size_t)n);
            return;
        }
        if (m_bUniform && (size_t)n == m_bytes.size() && std::memcmp(p, m_bytes.data(), (size_t)n) == 0)
            return;
        if (m_bUniform) {
            // They differ after all: every splice's bytes are laid out.
            std::string all;
            all.reserve(m_bytes.size() * (size_t)m_nCount + (size_t)n);
            for (int i = 1; i < m_nCount; ++i)
                all += m_bytes;
            m_bytes.swap(all);
            m_bUniform = false;
        }
        m_bytes.append(p, (size_t)n);
    }

    // The bytes of the splice whose bytes begin nAt bytes into all of them.
    const char* At(size_t nAt) const { return m_bUniform ? m_bytes.data() : m_bytes.data() + nAt; }
    // Whether a splice's bytes hold the byte.
    bool Contains(char ch) const { return std::memchr(m_bytes.data(), ch, m_bytes.size()) != NULL; }

    // Reads the bytes splice after splice from the first.
    class Reader
    {
    public:
        explicit Reader(const KRXEditSpliceBytes& bytes) : m_bytes(bytes) {}
        // The next splice's n bytes.
        const char* Next(int n)
        {
            const char* p = m_bytes.At(m_nAt);
            m_nAt += (size_t)n;
            return p;
        }

    private:
        const KRXEditSpliceBytes& m_bytes;
        size_t m_nAt = 0;
    };

private:
    // Every splice's bytes, or (m_bUniform) the one set they all have.
    std::string m_bytes;
    int m_nCount = 0;
    bool m_bUniform = true;
};
