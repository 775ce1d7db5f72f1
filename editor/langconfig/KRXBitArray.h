#pragma once

#include <afx.h>

#include <climits>

// A fixed set of bits kept in whole words. The editor uses two sizes: 32 line
// marker bits in one word, and 65535 character codes (a language's character
// sets) in 2048 words, so that membership is one shift and one mask.
template <UINT BITS, class WORD_T>
class KRXBitArray {
public:
    enum : UINT {
        BitsPerWord = sizeof(WORD_T) * CHAR_BIT,
        WordCount = (BITS + BitsPerWord - 1) / BitsPerWord,
        BitCount = BITS,
    };

    KRXBitArray() { ClearWords(); }
    KRXBitArray(const KRXBitArray& other) { CopyWords(other); }
    KRXBitArray& operator=(const KRXBitArray& other)
    {
        CopyWords(other);
        return *this;
    }
    virtual ~KRXBitArray() {}

    // Non-zero when the bit is set; 0 for a bit beyond the set.
    virtual int GetBit(UINT bit) const
    {
        if (bit >= BITS)
            return 0;
        return static_cast<int>(m_words[bit / BitsPerWord] & Mask(bit));
    }

    // Bits beyond the set are ignored.
    virtual void SetBit(UINT bit, int value)
    {
        if (bit >= BITS)
            return;
        if (value)
            m_words[bit / BitsPerWord] |= Mask(bit);
        else
            m_words[bit / BitsPerWord] &= static_cast<WORD_T>(~Mask(bit));
    }

    void SetAll(int value)
    {
        for (UINT bit = 0; bit < BITS; ++bit)
            SetBit(bit, value);
    }

    // Clears every bit at once.
    void Clear() { ClearWords(); }

    BOOL IsEmpty() const
    {
        for (UINT i = 0; i < WordCount; ++i)
            if (m_words[i])
                return FALSE;
        return TRUE;
    }

    UINT GetWordCount() const { return WordCount; }
    UINT GetBitCount() const { return BITS; }

    // Sets the bit of every character of text. A lead byte of the ANSI code
    // page followed by a non-zero byte is one character, lead * 256 + trail.
    void SetChars(const char* text)
    {
        if (!text)
            return;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
        while (*p) {
            if (IsDBCSLeadByte(p[0]) && p[1]) {
                SetBit(p[0] * 256u + p[1], 1);
                p += 2;
            } else {
                SetBit(p[0], 1);
                ++p;
            }
        }
    }

    // Lists the set characters in increasing code order, the inverse of SetChars.
    void GetChars(CString& out) const
    {
        out.Empty();
        for (UINT word = 0; word < WordCount; ++word) {
            if (!m_words[word])
                continue;
            for (UINT bit = word * BitsPerWord; bit < (word + 1) * BitsPerWord && bit < BITS; ++bit) {
                if (!GetBit(bit))
                    continue;
                if (bit > 255)
                    out += static_cast<char>(bit / 256);
                out += static_cast<char>(bit % 256);
            }
        }
    }

    bool operator==(const KRXBitArray& other) const
    {
        for (UINT i = 0; i < WordCount; ++i)
            if (m_words[i] != other.m_words[i])
                return false;
        return true;
    }
    bool operator!=(const KRXBitArray& other) const { return !(*this == other); }

private:
    static WORD_T Mask(UINT bit) { return static_cast<WORD_T>(static_cast<WORD_T>(1) << (bit % BitsPerWord)); }
    void ClearWords()
    {
        for (UINT i = 0; i < WordCount; ++i)
            m_words[i] = 0;
    }
    void CopyWords(const KRXBitArray& other)
    {
        for (UINT i = 0; i < WordCount; ++i)
            m_words[i] = other.m_words[i];
    }

    WORD_T m_words[WordCount];
};
