#include "KRXEditCharTable.h"

#include <cstring>

KRXEditCharTable::KRXEditCharTable() : m_pConfig(NULL)
{
    std::memset(m_sets, 0, sizeof m_sets);
    std::memset(m_tagStarts, 0, sizeof m_tagStarts);
}

void KRXEditCharTable::Read(IKRXEditLangConfig* pConfig)
{
    m_pConfig = pConfig;
    std::memset(m_sets, 0, sizeof m_sets);
    std::memset(m_tagStarts, 0, sizeof m_tagStarts);
    if (!pConfig)
        return;
    for (UINT ch = 0; ch < 256; ++ch)
        for (int set = 0; set < IKRXEditLangConfig::CharSetCount; ++set)
            if (pConfig->IsCharInSet(ch, set))
                m_sets[ch] |= (unsigned char)(1 << set);
    KRXEditKeywordInfoList tags;
    pConfig->GetTags(&tags, IKRXEditLangConfig::AllTags);
    for (POSITION pos = tags.GetHeadPosition(); pos != NULL;) {
        const CString& begin = tags.GetNext(pos)->m_beginTag;
        // An empty begin text could be found anywhere.
        if (begin.IsEmpty()) {
            std::memset(m_tagStarts, 1, sizeof m_tagStarts);
            return;
        }
        m_tagStarts[(unsigned char)begin[0]] = true;
    }
}
