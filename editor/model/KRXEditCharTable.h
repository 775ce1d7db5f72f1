// The colouring's view of a language configuration's character sets, tag
// beginnings and tag bytes for single-byte characters, read once when the model binds
// the configuration or is told that its colouring changed, so that scanning
// a line asks a table instead of the configuration for every character.
// Double-byte characters are still asked of the configuration.
#pragma once

#include "IKRXEditLangConfig.h"

class KRXEditCharTable
{
public:
    KRXEditCharTable();

    // Reads the configuration (NULL: nothing is in any set).
    void Read(IKRXEditLangConfig* pConfig);
    // A number that changes whenever the table is read again: what was
    // found by its rules before holds while it is the same.
    UINT GetSerial() const { return m_nSerial; }

    // IKRXEditLangConfig::IsCharInSet for the character.
    BOOL IsInSet(UINT ch, int nSet) const
    {
        if (ch < 256)
            return (m_sets[ch] >> nSet) & 1;
        return m_pConfig && m_pConfig->IsCharInSet(ch, nSet);
    }
    // FALSE when no tag's begin text starts with the byte.
    BOOL MayStartTag(char ch) const { return m_tagStarts[(unsigned char)ch]; }
    // TRUE when the byte, in either case, is part of a tag's begin, end or
    // escape text.
    BOOL IsTagByte(char ch) const { return m_tagBytes[(unsigned char)ch]; }
    // TRUE when the tags of a line can be told from their own bytes: every
    // tag byte is an ASCII delimiter, neither a space nor a line break nor
    // in a keyword character set, so that colouring meets each one as a
    // token of its own, whatever bytes stand around it.
    BOOL TagsStandOut() const { return m_bTagsStandOut; }
    // The longest begin text.
    int GetLongestBegin() const { return m_nLongestBegin; }
    // TRUE when no tag's begin or end text holds a line break byte, so that
    // a tag begins and ends within the visible bytes of one line.
    BOOL TagTextsStayOnALine() const { return m_bTagTextsStayOnALine; }

private:
    IKRXEditLangConfig* m_pConfig;
    // Bit n set when the byte is in character set n.
    unsigned char m_sets[256];
    bool m_tagStarts[256];
    bool m_tagBytes[256];
    BOOL m_bTagsStandOut;
    BOOL m_bTagTextsStayOnALine;
    int m_nLongestBegin;
    UINT m_nSerial;
};
