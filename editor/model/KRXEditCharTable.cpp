/*
 * Flattens a language configuration into tables indexed by byte, plus a few facts summed up over
 * its tags. Read fills them in a fixed order: first the set bits of all 256 bytes, then the tags,
 * whose bytes are judged by those bits. The getters afterwards answer for single bytes from what
 * Read left behind.
 */
#include "KRXEditCharTable.h"

#include <algorithm>
#include <cctype>
#include <cstring>

KRXEditCharTable::KRXEditCharTable()
    : m_pConfig(NULL), m_bTagsStandOut(FALSE), m_bTagTextsStayOnALine(FALSE), m_nLongestBegin(0), m_nSerial(0)
{
    std::memset(m_sets, 0, sizeof m_sets);
    std::memset(m_tagStarts, 0, sizeof m_tagStarts);
    std::memset(m_tagBytes, 0, sizeof m_tagBytes);
}

void KRXEditCharTable::Read(IKRXEditLangConfig* pConfig)
{
    // Counted for a NULL configuration too, so that results found under the previous rules stop
    // matching.
    ++m_nSerial;
    m_pConfig = pConfig;
    std::memset(m_sets, 0, sizeof m_sets);
    std::memset(m_tagStarts, 0, sizeof m_tagStarts);
    std::memset(m_tagBytes, 0, sizeof m_tagBytes);
    m_bTagsStandOut = FALSE;
    m_bTagTextsStayOnALine = FALSE;
    m_nLongestBegin = 0;
    if (!pConfig)
        return;
    // A character in sets 0 and 2 gets 1 | 4 = 5. The cast keeps eight bits, so set numbers must
    // stay below 8.
    for (UINT ch = 0; ch < 256; ++ch)
        for (int set = 0; set < IKRXEditLangConfig::CharSetCount; ++set)
            if (pConfig->IsCharInSet(ch, set))
                m_sets[ch] |= (unsigned char)(1 << set);
    KRXEditKeywordInfoList tags;
    pConfig->GetTags(&tags, IKRXEditLangConfig::AllTags);
    // Both can only be cleared from here on: a configuration without tags ends with both TRUE, a
    // NULL one with both FALSE.
    BOOL standOut = TRUE;
    BOOL stayOnALine = TRUE;
    for (POSITION pos = tags.GetHeadPosition(); pos != NULL;) {
        const KRXEditKeywordInfo* pTag = tags.GetNext(pos);
        const CString& begin = pTag->m_beginTag;
        for (const CString* pText : {&begin, &pTag->m_endTag})
            stayOnALine &= pText->FindOneOf("\r\n") < 0;
        // An empty begin text could be found anywhere.
        if (begin.IsEmpty()) {
            // MayStartTag and IsTagByte now say yes to every byte, and the two flags keep their
            // FALSE from above.
            std::memset(m_tagStarts, 1, sizeof m_tagStarts);
            std::memset(m_tagBytes, 1, sizeof m_tagBytes);
            return;
        }
        m_tagStarts[(unsigned char)begin[0]] = true;
        m_nLongestBegin = std::max(m_nLongestBegin, begin.GetLength());
        // The escape text counts here, though not in the line break test above.
        for (const CString* pText : {&begin, &pTag->m_endTag, &pTag->m_escapeChar})
            for (int i = 0; i < pText->GetLength(); ++i) {
                const unsigned char b = (unsigned char)(*pText)[i];
                // Either case: tags may be matched without it.
                m_tagBytes[b] = m_tagBytes[std::tolower(b)] = m_tagBytes[std::toupper(b)] = true;
                const unsigned char sets = m_sets[b];
                const auto inSet = [sets](int set) { return ((sets >> set) & 1) != 0; };
                standOut &= b < 0x80 && b != ' ' && b != '\t' && b != '\r' && b != '\n' &&
                            !std::isalnum(b) && inSet(IKRXEditLangConfig::Delimiters) &&
                            !inSet(IKRXEditLangConfig::KWStartChars) &&
                            !inSet(IKRXEditLangConfig::KWMiddleChars) &&
                            !inSet(IKRXEditLangConfig::KWEndChars);
            }
    }
    m_bTagsStandOut = standOut;
    m_bTagTextsStayOnALine = stayOnALine;
}
