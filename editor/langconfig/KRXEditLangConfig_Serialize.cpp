/*
 * Stores a configuration in a CArchive and loads it back. Storing writes the members directly,
 * while loading fills a scratch configuration, checks its group indices and only then moves the
 * contents over. StoreFields and LoadFields must keep the same order and widths, since nothing in
 * the archive tells one field from the next. Groups come first, then tags, options, font,
 * character sets, keywords and group names.
 */
#include "KRXEditLangConfig.h"

#include <algorithm>
#include <iterator>
#include <memory>

// The archive holds the fields alone, without a class tag or schema number.
// Integers are 32-bit, indices and the reserved field 16-bit.

namespace {

// Does not return: the MFC call throws, so callers need no return of their own after it.
void ThrowMalformed()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

LONG ReadLong(CArchive& ar)
{
    // An archive that ends too early makes the extraction throw, so the initial 0 is not passed
    // off as a value that was read.
    LONG value = 0;
    ar >> value;
    return value;
}

WORD ReadWord(CArchive& ar)
{
    WORD value = 0;
    ar >> value;
    return value;
}

} // namespace

void KRXEditLangConfig::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreFields(ar);
        return;
    }
    // Read into a scratch configuration and take its contents only when the
    // whole archive was read and its indices hold: a truncated or malformed
    // archive leaves this configuration as it was.
    KRXEditLangConfig loaded;
    loaded.LoadFields(ar);
    // The fixed group indices are not in the archive. Lending this configuration's own to the
    // scratch one lets IndicesValid test them against the loaded groups: a fixed index of 12
    // rejects an archive with 10 groups.
    std::copy(std::begin(m_fixedGroups), std::end(m_fixedGroups), std::begin(loaded.m_fixedGroups));
    if (!loaded.IndicesValid())
        ThrowMalformed();
    TakeContentFrom(loaded);
}

void KRXEditLangConfig::StoreFields(CArchive& ar)
{
    ar << static_cast<LONG>(m_groups.GetSize());
    for (INT_PTR i = 0; i < m_groups.GetSize(); ++i) {
        const KRXEditColorInfo& info = *m_groups[i];
        ar << info.m_reserved;
        ar << static_cast<DWORD>(info.m_foreground);
        ar << static_cast<DWORD>(info.m_background);
        ar << static_cast<LONG>(info.m_foreAutomatic);
        ar << static_cast<LONG>(info.m_backAutomatic);
        ar << info.m_displayName;
        ar << static_cast<LONG>(info.m_configurable);
    }

    ar << static_cast<LONG>(m_tags.GetCount());
    POSITION pos = m_tags.GetStartPosition();
    while (pos) {
        CString key;
        KRXEditKeywordInfo* tag = nullptr;
        m_tags.GetNextAssoc(pos, key, tag);
        ar << key;
        // The map also has keys without a tag. The flag tells the loader whether tag fields
        // follow, so a key with flag 0 is followed directly by the next key.
        ar << static_cast<LONG>(tag ? 1 : 0);
        if (!tag)
            continue;
        ar << tag->m_beginTag << tag->m_endTag << tag->m_escapeChar;
        ar << tag->m_colorGroup;
        ar << static_cast<LONG>(tag->m_multiLine);
    }

    ar << static_cast<LONG>(m_matchCase) << static_cast<LONG>(m_showWhitespace) << static_cast<LONG>(m_replaceTabs)
       << static_cast<LONG>(m_virtualWhitespace) << static_cast<LONG>(m_tabSize) << static_cast<LONG>(m_autoIndent);
    ar << m_faceName;
    ar << static_cast<LONG>(m_fontSize) << static_cast<LONG>(m_italic) << static_cast<LONG>(m_bold);
    // Each set is stored as a text listing its characters, in index order, and LoadFields hands
    // the listings to SetChars in that same order.
    for (int set = 0; set < CharSetCount; ++set) {
        CString listing;
        GetCharSet(set)->GetChars(listing);
        ar << listing;
    }
    ar << static_cast<LONG>(m_kwOffset);

    // Keyword and group name counts use the archive's own count format, not a LONG as above, so
    // they have to be read with ReadCount.
    ar.WriteCount(m_keywords.GetCount());
    pos = m_keywords.GetStartPosition();
    while (pos) {
        CString keyword;
        WORD group = 0;
        m_keywords.GetNextAssoc(pos, keyword, group);
        ar << keyword << group;
    }
    RebuildKeywordIndex();
    ar.WriteCount(m_groupNames.GetCount());
    pos = m_groupNames.GetStartPosition();
    while (pos) {
        CString name;
        WORD index = 0;
        m_groupNames.GetNextAssoc(pos, name, index);
        ar << name << index;
    }
}

void KRXEditLangConfig::LoadFields(CArchive& ar)
{
    // Starts from nothing and may throw halfway, leaving a partly filled object. That is why
    // Serialize calls it on a scratch configuration and not on itself.
    FreeAll();

    const LONG groupCount = ReadLong(ar);
    // Groups are addressed by 16-bit indices, so 0x10000 groups, numbered 0 to 65535, are the most
    // that can be reached.
    if (groupCount < 0 || groupCount > 0x10000)
        ThrowMalformed();
    for (LONG i = 0; i < groupCount; ++i) {
        std::unique_ptr<KRXEditColorInfo> info(new KRXEditColorInfo);
        info->m_reserved = ReadWord(ar);
        DWORD color = 0;
        ar >> color;
        info->m_foreground = color;
        ar >> color;
        info->m_background = color;
        info->m_foreAutomatic = ReadLong(ar) != 0;
        info->m_backAutomatic = ReadLong(ar) != 0;
        CString displayName;
        ar >> displayName;
        info->m_displayName = CapText(displayName, MaxDisplayName);
        info->m_configurable = ReadLong(ar) != 0;
        // The pointer owns the group until the array has taken it; if Add throws for lack of
        // memory, the group is still freed.
        m_groups.Add(info.get());
        info.release();
    }

    const LONG entryCount = ReadLong(ar);
    // There is no upper bound here: a count larger than the archive's contents ends in the
    // exception thrown when the data runs out.
    if (entryCount < 0)
        ThrowMalformed();
    for (LONG i = 0; i < entryCount; ++i) {
        CString key;
        ar >> key;
        // Texts are cut as a language file's are; a key is a begin text or
        // a prefix of one, so it is cut alike.
        key = CapText(key, MaxTagText);
        const LONG present = ReadLong(ar);
        if (present != 0 && present != 1)
            ThrowMalformed();
        std::unique_ptr<KRXEditKeywordInfo> tag;
        if (present) {
            tag.reset(new KRXEditKeywordInfo);
            ar >> tag->m_beginTag >> tag->m_endTag >> tag->m_escapeChar;
            tag->m_beginTag = CapText(tag->m_beginTag, MaxTagText);
            tag->m_endTag = CapText(tag->m_endTag, MaxTagText);
            tag->m_escapeChar = CapText(tag->m_escapeChar, MaxTagText);
            tag->m_colorGroup = ReadWord(ar);
            tag->m_multiLine = ReadLong(ar) != 0;
            // Colouring steps over a found tag by its begin text: a tag found
            // under any other key would step by the wrong length.
            if (tag->m_beginTag != key)
                ThrowMalformed();
        }
        // Two long keys can become equal once they are cut. The later entry then wins and the
        // earlier tag, if there was one, is deleted so that it does not leak.
        KRXEditKeywordInfo* old = nullptr;
        if (m_tags.Lookup(key, old))
            delete old;
        m_tags.SetAt(key, tag.get());
        tag.release();
    }

    // These calls follow the order of the stored values, not that of any other list of options:
    // swapping two of them would exchange the settings without an error.
    SetMatchCase(ReadLong(ar));
    SetShowWhitespace(ReadLong(ar));
    SetReplaceTabs(ReadLong(ar));
    SetVirtualWhitespace(ReadLong(ar));
    SetTabSize(ReadLong(ar));
    SetAutoIndent(ReadLong(ar));
    CString faceName;
    ar >> faceName;
    SetFontFace(faceName);
    SetFontSize(ReadLong(ar));
    SetItalic(ReadLong(ar));
    SetBold(ReadLong(ar));
    for (int set = 0; set < CharSetCount; ++set) {
        CString listing;
        ar >> listing;
        GetCharSet(set)->SetChars(listing);
    }
    SetKWOffset(ReadLong(ar));

    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        CString keyword;
        ar >> keyword;
        // A keyword that occurs twice keeps the group read last. The group is not checked here;
        // IndicesValid does that once everything is loaded.
        m_keywords.SetAt(keyword, ReadWord(ar));
    }
    RebuildKeywordIndex();
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        CString name;
        ar >> name;
        m_groupNames.SetAt(name, ReadWord(ar));
    }
}

// Every index must name an existing group, and the fixed groups must exist.
BOOL KRXEditLangConfig::IndicesValid() const
{
    const INT_PTR count = m_groups.GetSize();
    // This check comes first because an archive may hold any number of groups, even none.
    if (count < FixedGroupCount)
        return FALSE;
    for (WORD index : m_fixedGroups)
        if (index >= count)
            return FALSE;
    POSITION pos = m_tags.GetStartPosition();
    while (pos) {
        CString key;
        KRXEditKeywordInfo* tag = nullptr;
        m_tags.GetNextAssoc(pos, key, tag);
        // Keys without a tag have no group to check.
        if (tag && tag->m_colorGroup >= count)
            return FALSE;
    }
    for (const KRXEditWordMap* map : {&m_keywords, &m_groupNames}) {
        pos = map->GetStartPosition();
        while (pos) {
            CString key;
            WORD index = 0;
            map->GetNextAssoc(pos, key, index);
            if (index >= count)
                return FALSE;
        }
    }
    return TRUE;
}

// Moves the groups, tags, keywords, sets, options and font of other into this
// configuration; its name, references, observers and fixed groups stay.
void KRXEditLangConfig::TakeContentFrom(KRXEditLangConfig& other)
{
    FreeAll();
    m_groups.Copy(other.m_groups);
    // The array held plain pointers, so both configurations now name the same groups. Emptying the
    // source hands over ownership; otherwise its destructor would free groups in use here.
    other.m_groups.RemoveAll();

    POSITION pos = other.m_tags.GetStartPosition();
    while (pos) {
        CString key;
        KRXEditKeywordInfo* tag = nullptr;
        other.m_tags.GetNextAssoc(pos, key, tag);
        m_tags.SetAt(key, tag);
    }
    // The tags have changed owner as well: RemoveAll drops the entries without deleting what they
    // point to.
    other.m_tags.RemoveAll();

    pos = other.m_keywords.GetStartPosition();
    while (pos) {
        CString keyword;
        WORD group = 0;
        other.m_keywords.GetNextAssoc(pos, keyword, group);
        m_keywords.SetAt(keyword, group);
    }
    // The index is derived from the keywords and is not moved with them, so it is built again from
    // this configuration's own map.
    RebuildKeywordIndex();
    pos = other.m_groupNames.GetStartPosition();
    while (pos) {
        CString name;
        WORD index = 0;
        other.m_groupNames.GetNextAssoc(pos, name, index);
        m_groupNames.SetAt(name, index);
    }

    m_kwStartChars = other.m_kwStartChars;
    m_kwMiddleChars = other.m_kwMiddleChars;
    m_kwEndChars = other.m_kwEndChars;
    m_delimiters = other.m_delimiters;
    m_operators = other.m_operators;

    m_matchCase = other.m_matchCase;
    m_showWhitespace = other.m_showWhitespace;
    m_replaceTabs = other.m_replaceTabs;
    m_virtualWhitespace = other.m_virtualWhitespace;
    m_tabSize = other.m_tabSize;
    m_autoIndent = other.m_autoIndent;
    m_faceName = other.m_faceName;
    m_fontSize = other.m_fontSize;
    m_italic = other.m_italic;
    m_bold = other.m_bold;
    m_kwOffset = other.m_kwOffset;
}
