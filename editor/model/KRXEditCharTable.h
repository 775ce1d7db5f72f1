// The colouring's view of a language configuration's character sets and
// tag beginnings for single-byte characters, read once when the model binds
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

    // IKRXEditLangConfig::IsCharInSet for the character.
    BOOL IsInSet(UINT ch, int nSet) const
    {
        if (ch < 256)
            return (m_sets[ch] >> nSet) & 1;
        return m_pConfig && m_pConfig->IsCharInSet(ch, nSet);
    }
    // FALSE when no tag's begin text starts with the byte.
    BOOL MayStartTag(char ch) const { return m_tagStarts[(unsigned char)ch]; }

private:
    IKRXEditLangConfig* m_pConfig;
    // Bit n set when the byte is in character set n.
    unsigned char m_sets[256];
    bool m_tagStarts[256];
};
