/*
 * Runs a list of stores over one configuration, and turns its name-to-index map round into arrays
 * that answer a group's name by index.
 */
#include "KRXEditLangConfigIO.h"

BOOL KRXEditLangConfigCompositeReader::Read(KRXEditLangConfig* config)
{
    BOOL allRead = TRUE;
    POSITION pos = m_members.GetHeadPosition();
    while (pos) {
        if (!m_members.GetNext(pos)->Read(config))
            allRead = FALSE;
    }
    return allRead;
}

KRXEditGroupNames::KRXEditGroupNames(KRXEditLangConfig& config)
{
    const int count = config.GetColorGroupCount();
    m_names.SetSize(count);
    m_named.SetSize(count);
    const KRXEditWordMap& index = config.GetGroupNameIndex();
    POSITION pos = index.GetStartPosition();
    while (pos) {
        CString name;
        WORD group = 0;
        index.GetNextAssoc(pos, name, group);
        // Several names can share an index: the first one met in the walk is kept, and an index
        // past the group count is skipped.
        if (group < count && !m_named[group]) {
            m_names[group] = name;
            m_named[group] = 1;
        }
    }
}

BOOL KRXEditGroupNames::Find(int index, CString& name) const
{
    if (index < 0 || index >= m_named.GetSize() || !m_named[index])
        return FALSE;
    name = m_names[index];
    return TRUE;
}
