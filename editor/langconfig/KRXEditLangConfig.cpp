/*
 * Holds the colours, tags, keywords, character sets, options and font of one language and answers
 * the editor's questions about text from them. Construction loads defaults with four fixed colour
 * groups; the stores then replace or add groups, tags and keywords, and the query methods read the
 * same maps. Groups are stored by index, with a separate map from name to index, so keywords and
 * fixed groups refer to them by a 16-bit number. Groups and tags are heap records owned here and
 * freed together. After keywords change, the lower-case index has to be rebuilt before words are
 * looked up without regard to case.
 */
#include "KRXEditLangConfig.h"

#include "KRXEditDoubleByte.h"
#include "KRXEditMsg.h"
#include "editor_resource.h"

#include <cstring>

using skarven::foundation::IID_IQueryGuid;
using skarven::foundation::IID_IRefCount;
using skarven::foundation::IID_ISubject;
using skarven::foundation::IMessage;
using skarven::foundation::IObserver;
using skarven::foundation::IRefCount;
using skarven::foundation::ISubject;
using skarven::foundation::Iterator_T;

// VERSIONABLE_SCHEMA lets loading code see the stored schema number and handle it; without the
// flag MFC rejects an archive whose number differs from 1.
IMPLEMENT_SERIAL(KRXEditLangConfig, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Bytes of the character at p, never more than the remaining bytes.
int CharLength(const char* p, int remaining)
{
    // A lead byte with nothing after it, either at the end of the range or before a zero byte,
    // counts as one byte, so stepping by this length stays inside the range.
    if (remaining >= 2 && IsDBCSLeadByte(static_cast<BYTE>(p[0])) && p[1])
        return 2;
    return 1;
}

// Looks a byte range up in a string-keyed map; short keys need no allocation.
template <class MAP, class VALUE>
BOOL LookupRange(const MAP& map, const char* p, int n, VALUE& value)
{
    // Keys of up to 127 bytes plus the terminator fit here. Tag begin texts are cut to 127 bytes,
    // so looking up a registered prefix takes this path; longer ranges build a temporary CString.
    char key[128];
    if (n < static_cast<int>(sizeof key)) {
        std::memcpy(key, p, n);
        key[n] = '\0';
        return map.Lookup(key, value);
    }
    return map.Lookup(CString(p, n), value);
}

} // namespace

KRXEditLangConfig::KRXEditLangConfig()
    : m_name("Default"), m_refCount(1), m_showWhitespace(0), m_replaceTabs(0), m_virtualWhitespace(0), m_tabSize(4),
      m_autoIndent(0), m_matchCase(1), m_fontSize(10), m_italic(0), m_bold(0), m_kwOffset(1)
{
    for (WORD& index : m_fixedGroups)
        index = 0;
    // The fixed groups are created here. The call is virtual, but during construction it runs this
    // class's own version.
    SetDefaults();
    m_kwOffset = 1;
}

KRXEditLangConfig::~KRXEditLangConfig()
{
    FreeAll();
}

bool KRXEditLangConfig::QueryGuid(const GUID& iid, void** out)
{
    *out = nullptr;
    // The casts come before the conversion to void*, because the interface parts lie at other
    // addresses than the object itself, whose first base is CObject. No reference is added for the
    // pointer handed out.
    if (IsEqualGUID(iid, IID_ISubject) || IsEqualGUID(iid, IID_IQueryGuid)) {
        *out = static_cast<ISubject*>(this);
        return true;
    }
    if (IsEqualGUID(iid, IID_IRefCount)) {
        *out = static_cast<IRefCount*>(this);
        return true;
    }
    return false;
}

int KRXEditLangConfig::AddRef()
{
    // The count starts at 1 for the creator, who gives that reference up with Release. It is a
    // plain increment, so references must be counted on one thread.
    return ++m_refCount;
}

int KRXEditLangConfig::Release()
{
    const int count = --m_refCount;
    if (count == 0)
        delete this;
    // The count is returned from a local copy because the object, and m_refCount with it, may
    // already be gone.
    return count;
}

void KRXEditLangConfig::AddObserver(IObserver* observer)
{
    // A null entry would end the walk in UpdateAllObservers early and hide the observers behind
    // it, so null is not added.
    if (observer)
        m_observers.Add(observer);
}

void KRXEditLangConfig::RemoveObserver(IObserver* observer)
{
    m_observers.Remove(observer);
}

void KRXEditLangConfig::UpdateAllObservers(IObserver* sender, IMessage* message)
{
    Iterator_T<IObserver*> it(&m_observers);
    // The sender is skipped so that it is not told of its own change; a null sender, as SetCharSet
    // passes, reaches every registered observer.
    for (it.First(); IObserver* observer = it.Get(); it.Next()) {
        if (observer != sender)
            observer->OnUpdate(this, message);
    }
}

int KRXEditLangConfig::GetAutoIndent()
{
    return m_autoIndent;
}

KRXEditColorInfo* KRXEditLangConfig::GetColorGroup(int index)
{
    // Returns the live record, still owned by the configuration. SetColorGroup deletes it when the
    // name is entered again, so callers should not keep the pointer across changes.
    return m_groups.GetAt(index);
}

int KRXEditLangConfig::GetColorGroupCount()
{
    return static_cast<int>(m_groups.GetSize());
}

KRXEditColorInfo* KRXEditLangConfig::GetFixedColorGroup(WORD which)
{
    return GetColorGroup(GetFixedGroupIndex(which));
}

WORD KRXEditLangConfig::GetFixedGroupIndex(WORD which)
{
    if (which >= FixedGroupCount)
        AfxThrowInvalidArgException();
    return m_fixedGroups[which];
}

KRXEditColorGroupArray* KRXEditLangConfig::GetColorGroups()
{
    // This is the live array, not a copy: a record removed or replaced through it must be deleted
    // by whoever does so, and the name index and fixed indices must still match.
    return &m_groups;
}

int KRXEditLangConfig::GetBold()
{
    return m_bold;
}

CString KRXEditLangConfig::GetFontFace()
{
    return m_faceName;
}

int KRXEditLangConfig::GetItalic()
{
    return m_italic;
}

int KRXEditLangConfig::GetFontSize()
{
    return m_fontSize;
}

CString KRXEditLangConfig::GetName()
{
    return m_name;
}

int KRXEditLangConfig::GetMatchCase()
{
    return m_matchCase;
}

int KRXEditLangConfig::GetReplaceTabs()
{
    return m_replaceTabs;
}

int KRXEditLangConfig::GetShowWhitespace()
{
    return m_showWhitespace;
}

// The shortest registered begin text that starts at text wins; the null
// entries of the prefixes let the walk stop at the first character that no
// begin text continues.
KRXEditKeywordInfo* KRXEditLangConfig::FindTagAt(const char* text, int length, int beginLength, int kind)
{
    if (!text || length <= 0)
        return nullptr;
    int prefix = CharLength(text, length);
    KRXEditKeywordInfo* candidate = nullptr;
    while (m_kwOffset + prefix <= length) {
        KRXEditKeywordInfo* entry = nullptr;
        if (!LookupRange(m_tags, text, prefix, entry))
            return nullptr;
        if (entry) {
            candidate = entry;
            break;
        }
        // Reached with offset 0, when the whole text is a mere prefix of some begin text and no
        // bytes are left to extend it.
        if (prefix >= length)
            return nullptr;
        prefix += CharLength(text + prefix, length - prefix);
    }
    if (!candidate)
        return nullptr;
    // A beginLength of 0 accepts any length; another value must equal the begin text's length in
    // bytes. A mismatch ends the search, and no longer begin text is tried.
    if (beginLength != 0 && candidate->m_beginTag.GetLength() != beginLength)
        return nullptr;
    switch (kind) {
    case AllTags:
        return candidate;
    case SingleLineTags:
        return candidate->m_multiLine ? nullptr : candidate;
    case MultiLineTags:
        return candidate->m_multiLine ? candidate : nullptr;
    default:
        return nullptr;
    }
}

void KRXEditLangConfig::EnumKeywords(CStringList* list)
{
    POSITION pos = m_keywords.GetStartPosition();
    while (pos) {
        CString keyword;
        WORD group = 0;
        m_keywords.GetNextAssoc(pos, keyword, group);
        // Keywords are appended in the map's order, which is not sorted, and what the list already
        // held stays.
        list->AddTail(keyword);
    }
}

void KRXEditLangConfig::GetTags(KRXEditKeywordInfoList* list, int kind)
{
    list->RemoveAll();
    POSITION pos = m_tags.GetStartPosition();
    while (pos) {
        CString key;
        KRXEditKeywordInfo* tag = nullptr;
        m_tags.GetNextAssoc(pos, key, tag);
        // Null entries mark prefixes of longer begin texts and are not tags. The pointers listed
        // remain owned by the table.
        if (!tag)
            continue;
        if (kind == AllTags || (kind == SingleLineTags && !tag->m_multiLine) ||
            (kind == MultiLineTags && tag->m_multiLine))
            list->AddTail(tag);
    }
}

int KRXEditLangConfig::GetTabSize()
{
    return m_tabSize;
}

int KRXEditLangConfig::GetVirtualWhitespace()
{
    return m_virtualWhitespace;
}

int KRXEditLangConfig::ClassifyWord(const char* text, int length, WORD* group)
{
    if (!text || length <= 0)
        return 0;
    WORD found = 0;
    // The exact spelling is tried first even when case is ignored, so keywords that differ only in
    // case keep their own groups.
    if (LookupRange(m_keywords, text, length, found)) {
        *group = found;
        return length;
    }
    if (!m_matchCase) {
        CString lower(text, length);
        lower.MakeLower();
        CString keyword;
        // Takes two steps: the lower-case form gives the keyword as registered, and that gives the
        // group. With "Begin" registered, "BEGIN" becomes "begin", then "Begin", then its group.
        if (m_lowerKeywords.Lookup(lower, keyword) && m_keywords.Lookup(keyword, found)) {
            *group = found;
            return length;
        }
    }
    // The first digit decides for the whole word, so "12ab" returns 4 and the number group. When
    // nothing matches, the result is 0 and group is left untouched.
    if (text[0] >= '0' && text[0] <= '9') {
        *group = m_fixedGroups[FixedNumber];
        return length;
    }
    return 0;
}

int KRXEditLangConfig::IsCharInSet(UINT ch, int set)
{
    // The sets are this object's own members, of exactly that class.
    const KRXEditCharSet* chars = GetCharSet(set);
    // Naming the class avoids a virtual call per character. The result is the masked bit, not 1:
    // code 65 gives 2, and code 31 gives a negative number, so compare it with 0.
    return chars ? chars->KRXEditCharSet::GetBit(ch) : 0;
}

// Flags come from files and the registry as any number: they are kept as
// 0 or 1.
void KRXEditLangConfig::SetAutoIndent(int autoIndent)
{
    m_autoIndent = autoIndent != 0;
}

void KRXEditLangConfig::SetBold(int bold)
{
    m_bold = bold != 0;
}

void KRXEditLangConfig::SetFontFace(const char* face)
{
    m_faceName = CapText(face ? face : "", MaxFaceName);
}

void KRXEditLangConfig::SetItalic(int italic)
{
    m_italic = italic != 0;
}

void KRXEditLangConfig::SetFontSize(int points)
{
    // A size below 1 selects the same default as SetDefaults, 12 or 10 points; a size such as 500
    // becomes 144.
    if (points < 1)
        points = KRXEditIsDoubleByte() ? 12 : 10;
    m_fontSize = std::min(points, MaxFontSize);
}

void KRXEditLangConfig::SetCharSet(const char* chars, int set, int bReplace)
{
    KRXEditCharSet* target = GetCharSet(set);
    if (!target)
        return;
    if (bReplace)
        target->SetAll(0);
    target->SetChars(chars);
    // Observers are told on each call, even when no bit changed, since word and delimiter
    // boundaries affect the colouring.
    KRXEditMsg message(EDITMSG_REFRESH_COLORING);
    UpdateAllObservers(nullptr, &message);
}

void KRXEditLangConfig::SetName(const char* name)
{
    m_name = name ? name : "";
}

void KRXEditLangConfig::SetMatchCase(int matchCase)
{
    m_matchCase = matchCase != 0;
}

void KRXEditLangConfig::SetReplaceTabs(int replaceTabs)
{
    m_replaceTabs = replaceTabs != 0;
}

void KRXEditLangConfig::SetShowWhitespace(int showWhitespace)
{
    m_showWhitespace = showWhitespace != 0;
}

// Tab sizes come from files and the registry: one below 1 would divide by
// zero or never reach the next stop, so it falls back to the default of 4;
// one beyond the longest line is cut to it.
void KRXEditLangConfig::SetTabSize(int tabSize)
{
    if (tabSize < 1)
        tabSize = 4;
    m_tabSize = std::min(tabSize, MaxTabSize);
}

void KRXEditLangConfig::SetVirtualWhitespace(int virtualWhitespace)
{
    m_virtualWhitespace = virtualWhitespace != 0;
}

void KRXEditLangConfig::DeleteTags()
{
    POSITION pos = m_tags.GetStartPosition();
    while (pos) {
        CString key;
        KRXEditKeywordInfo* tag = nullptr;
        m_tags.GetNextAssoc(pos, key, tag);
        // Deleting a null prefix entry does nothing. A tag must stand under one key only, or it
        // would be deleted twice here.
        delete tag;
    }
    m_tags.RemoveAll();
}

// Leaves m_fixedGroups as it was, so its indices name no group until groups are added again. The
// name, options and font are also kept.
void KRXEditLangConfig::FreeAll()
{
    DeleteTags();
    m_lowerKeywords.RemoveAll();
    m_keywords.RemoveAll();
    for (INT_PTR i = m_groups.GetSize() - 1; i >= 0; --i)
        delete m_groups[i];
    m_groups.RemoveAll();
    m_groupNames.RemoveAll();
    for (int set = 0; set < CharSetCount; ++set)
        GetCharSet(set)->Clear();
}

void KRXEditLangConfig::SetDefaults()
{
    FreeAll();
    if (KRXEditIsDoubleByte()) {
        m_faceName = "FixedSys";
        m_fontSize = 12;
    } else {
        m_faceName = "Courier";
        m_fontSize = 10;
    }
    m_italic = 0;
    m_bold = 0;

    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    struct Fixed {
        const char* name;
        COLORREF foreground;
        COLORREF background;
        int configurable;
    };
    // The order must follow the Fixed enumeration, because the loop uses the position as group
    // index, name index entry and fixed index alike. That works because FreeAll has just emptied
    // m_groups, so the first Add returns 0.
    const Fixed fixed[FixedGroupCount] = {
        {"Text", text, window, 1},
        {"Text Selection", window, text, 1},
        {"Number", text, window, 0},
        {"Operator", text, window, 0},
    };
    for (WORD i = 0; i < FixedGroupCount; ++i) {
        KRXEditColorInfo* info = new KRXEditColorInfo;
        info->m_foreground = fixed[i].foreground;
        info->m_background = fixed[i].background;
        info->m_foreAutomatic = 1;
        info->m_backAutomatic = 1;
        info->m_displayName = fixed[i].name;
        info->m_configurable = fixed[i].configurable;
        m_groups.Add(info);
        m_groupNames.SetAt(fixed[i].name, i);
        m_fixedGroups[i] = i;
    }

    // The name, case matching and keyword offset are not reset, and no observer is notified.
    m_tabSize = 4;
    m_autoIndent = 0;
    m_showWhitespace = 0;
    m_virtualWhitespace = 0;
    m_replaceTabs = 0;
}

void KRXEditLangConfig::RebuildKeywordIndex()
{
    m_lowerKeywords.RemoveAll();
    POSITION pos = m_keywords.GetStartPosition();
    while (pos) {
        CString keyword;
        WORD group = 0;
        m_keywords.GetNextAssoc(pos, keyword, group);
        CString lower = keyword;
        lower.MakeLower();
        // Keywords that differ only in case share one lower-case key, and the one visited last is
        // kept.
        m_lowerKeywords.SetAt(lower, keyword);
    }
}

BOOL KRXEditLangConfig::FindGroupName(WORD index, CString& name) const
{
    POSITION pos = m_groupNames.GetStartPosition();
    while (pos) {
        CString key;
        WORD value = 0;
        m_groupNames.GetNextAssoc(pos, key, value);
        // The map runs from name to index, so the reverse search visits entries one by one; name
        // is left unchanged when the index is not found.
        if (value == index) {
            name = key;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL KRXEditLangConfig::SetColorGroup(const char* name, KRXEditColorInfo* info)
{
    WORD index = 0;
    if (m_groupNames.Lookup(name, index) && index < m_groups.GetSize()) {
        // Keeping the index lets keywords and fixed groups that refer to it pick up the new
        // record. The old record is deleted first, so info must be a different object.
        delete m_groups[index];
        m_groups[index] = info;
        return TRUE;
    }
    // Group indices are 16-bit: a group beyond them could not be named.
    if (m_groups.GetSize() > 0xFFFF) {
        delete info;
        return FALSE;
    }
    index = static_cast<WORD>(m_groups.Add(info));
    m_groupNames.SetAt(name, index);
    return TRUE;
}

BOOL KRXEditLangConfig::LookupGroup(const char* name, WORD& index) const
{
    return m_groupNames.Lookup(name, index);
}

void KRXEditLangConfig::SetFixedGroupIndex(WORD which, WORD index)
{
    // An index without a group is ignored, so the groups have to be entered before the fixed
    // indices that refer to them.
    if (which < FixedGroupCount && index < m_groups.GetSize())
        m_fixedGroups[which] = index;
}

void KRXEditLangConfig::RegisterTag(KRXEditKeywordInfo* tag)
{
    tag->m_beginTag = CapText(tag->m_beginTag, MaxTagText);
    tag->m_endTag = CapText(tag->m_endTag, MaxTagText);
    tag->m_escapeChar = CapText(tag->m_escapeChar, MaxTagText);
    const CString begin = tag->m_beginTag;
    const int length = begin.GetLength();
    const char* text = begin;
    for (int prefix = 0; prefix < length;) {
        prefix += CharLength(text + prefix, length - prefix);
        // One lookup per prefix: the entry is made null when it is new.
        KRXEditKeywordInfo*& entry = m_tags[CString(text, prefix)];
        // A shorter tag on the way is dropped: registering "//!" after "//" deletes "//" and
        // leaves null under "/" and "//". The test against tag spares a tag that is being
        // registered again.
        if (entry != tag)
            delete entry;
        entry = nullptr;
    }
    // An empty begin text has no prefixes: replace a tag already under it.
    KRXEditKeywordInfo* old = nullptr;
    if (m_tags.Lookup(begin, old) && old && old != tag)
        delete old;
    // Longer tags stay in the table: registering "/" after "//" keeps "//", but FindTagAt then
    // stops at "/".
    m_tags.SetAt(begin, tag);
}

void KRXEditLangConfig::SetKeyword(const char* keyword, WORD group)
{
    // Adds the keyword or changes its group. The lower-case index is not touched;
    // RebuildKeywordIndex brings it up to date.
    m_keywords.SetAt(keyword, group);
}

KRXEditCharSet* KRXEditLangConfig::GetCharSet(int set)
{
    switch (set) {
    case KWStartChars:
        return &m_kwStartChars;
    case KWMiddleChars:
        return &m_kwMiddleChars;
    case KWEndChars:
        return &m_kwEndChars;
    case Delimiters:
        return &m_delimiters;
    case Operators:
        return &m_operators;
    default:
        return nullptr;
    }
}

// A negative offset would let the tag search read past the end of a line;
// one beyond the longest line finds no tag, as the longest line's does, and
// keeps the search's sums from overflowing.
void KRXEditLangConfig::SetKWOffset(int kwOffset)
{
    m_kwOffset = std::min(std::max(kwOffset, 0), MaxTabSize);
}

CString KRXEditLangConfig::CapText(const CString& text, int maxBytes)
{
    const int length = text.GetLength();
    if (length <= maxBytes)
        return text;
    const char* p = text;
    int cut = 0;
    while (cut < maxBytes) {
        const int next = cut + CharLength(p + cut, length - cut);
        // With a limit of 31, a double-byte character in bytes 30 and 31 would end at 32, so the
        // cut stays at 30 and the result is one byte short of the limit.
        if (next > maxBytes)
            break;
        cut = next;
    }
    return text.Left(cut);
}
