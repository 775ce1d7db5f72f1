#pragma once

#include "IKRXEditLangConfig.h"
#include "KRXBitArray.h"

#include <CCArray.h>
#include <Iterator.h>

// A set of character codes of the ANSI code page (0 to 65534).
typedef KRXBitArray<65535, DWORD> KRXEditCharSet;
typedef CMap<CString, LPCSTR, WORD, WORD> KRXEditWordMap;
typedef CTypedPtrMap<CMapStringToPtr, CString, KRXEditKeywordInfo*> KRXEditTagTable;

// The colours, tags, keywords, character sets, editor options and font of one
// language. Other parts of the editor use it through IKRXEditLangConfig; the
// stores fill it through the operations below the interface.
class KRXEditLangConfig : public CObject, public IKRXEditLangConfig {
    DECLARE_SERIAL(KRXEditLangConfig)

public:
    class Reader;
    class Writer;
    class Manager;

    KRXEditLangConfig();
    ~KRXEditLangConfig() override;

    // IQueryGuid and IRefCount
    bool QueryGuid(const GUID& iid, void** out) override;
    int AddRef() override;
    int Release() override;

    // ISubject: observers are kept as plain pointers; no references are counted.
    void AddObserver(skarven::foundation::IObserver* observer) override;
    void RemoveObserver(skarven::foundation::IObserver* observer) override;
    void UpdateAllObservers(skarven::foundation::IObserver* sender, skarven::foundation::IMessage* message) override;

    // IKRXEditLangConfig
    int GetAutoIndent() override;
    KRXEditColorInfo* GetColorGroup(int index) override;
    int GetColorGroupCount() override;
    KRXEditColorInfo* GetFixedColorGroup(WORD which) override;
    WORD GetFixedGroupIndex(WORD which) override;
    KRXEditColorGroupArray* GetColorGroups() override;
    int GetBold() override;
    CString GetFontFace() override;
    int GetItalic() override;
    int GetFontSize() override;
    CString GetName() override;
    int GetMatchCase() override;
    int GetReplaceTabs() override;
    int GetShowWhitespace() override;
    KRXEditKeywordInfo* FindTagAt(const char* text, int length, int beginLength, int kind) override;
    void EnumKeywords(CStringList* list) override;
    void GetTags(KRXEditKeywordInfoList* list, int kind) override;
    int GetTabSize() override;
    int GetVirtualWhitespace() override;
    int ClassifyWord(const char* text, int length, WORD* group) override;
    int IsCharInSet(UINT ch, int set) override;
    void SetAutoIndent(int autoIndent) override;
    void SetBold(int bold) override;
    void SetFontFace(const char* face) override;
    void SetItalic(int italic) override;
    void SetFontSize(int points) override;
    void SetCharSet(const char* chars, int set, int bReplace) override;
    void SetName(const char* name) override;
    void SetMatchCase(int matchCase) override;
    void SetReplaceTabs(int replaceTabs) override;
    void SetShowWhitespace(int showWhitespace) override;
    void SetTabSize(int tabSize) override;
    void SetVirtualWhitespace(int virtualWhitespace) override;

    // CObject side
    void Serialize(CArchive& ar) override;
    virtual void FreeAll();
    virtual void SetDefaults();

    void RebuildKeywordIndex();
    BOOL FindGroupName(WORD index, CString& name) const;

    // For the stores.
    // Enters a group under name: it replaces the record of a group of that
    // name, keeping its index, or is appended. The configuration owns info
    // from then on (it is deleted at once when no index is left for it).
    // Returns FALSE in that case.
    BOOL SetColorGroup(const char* name, KRXEditColorInfo* info);
    BOOL LookupGroup(const char* name, WORD& index) const;
    void SetFixedGroupIndex(WORD which, WORD index);
    // Enters tag under its begin text and a null entry under each shorter
    // prefix, deleting tags registered under any of them. Texts longer than
    // MaxTagText are cut first.
    void RegisterTag(KRXEditKeywordInfo* tag);
    void SetKeyword(const char* keyword, WORD group);
    KRXEditCharSet* GetCharSet(int set);
    int GetKWOffset() const { return m_kwOffset; }
    void SetKWOffset(int kwOffset);
    const KRXEditWordMap& GetKeywordTable() const { return m_keywords; }
    const KRXEditWordMap& GetGroupNameIndex() const { return m_groupNames; }
    const KRXEditTagTable& GetTagTable() const { return m_tags; }

    // The largest tab size a configuration accepts: the longest line.
    static constexpr int MaxTabSize = 2048;

    // Limits on what a store hands a configuration, whatever a file, the
    // registry or an archive holds; each is far beyond what a language needs.
    // A tag's begin, end and escape texts: real ones are a few bytes, and the
    // colouring looks a begin text's prefixes up in a key of 128 bytes
    // without allocating. A tag enters every prefix of its begin text in the
    // tag table, so this bounds what one tag costs.
    static constexpr int MaxTagText = 127;
    // Tags and colour groups read from a language file: the C of the samples
    // has 5 tags and 10 groups; each costs a read of its section.
    static constexpr int MaxTags = 256;
    static constexpr int MaxColorGroups = 256;
    // Font sizes in points: the system's font dialog lists up to 72; a
    // larger font makes a line hundreds of pixels high and the text's extent
    // in pixels overflow. A size below 1 means the default.
    static constexpr int MaxFontSize = 144;
    // A face name fits the system's font record (32 bytes with its end).
    static constexpr int MaxFaceName = LF_FACESIZE - 1;
    // What the INI store reads of a display name.
    static constexpr int MaxDisplayName = 1023;

    // Text cut to at most maxBytes bytes, never inside a double-byte
    // character.
    static CString CapText(const CString& text, int maxBytes);

private:
    void StoreFields(CArchive& ar);
    void LoadFields(CArchive& ar);
    BOOL IndicesValid() const;
    void TakeContentFrom(KRXEditLangConfig& other);
    void DeleteTags();

    CString m_name;
    int m_refCount;
    int m_showWhitespace;
    int m_replaceTabs;
    int m_virtualWhitespace;
    int m_tabSize;
    int m_autoIndent;
    int m_matchCase;
    CString m_faceName;
    int m_fontSize;
    int m_italic;
    int m_bold;
    KRXEditWordMap m_keywords;
    skarven::foundation::CCArray_T<skarven::foundation::IObserver*, skarven::foundation::IObserver*> m_observers;
    KRXEditCharSet m_kwStartChars;
    KRXEditCharSet m_kwEndChars;
    KRXEditCharSet m_kwMiddleChars;
    KRXEditCharSet m_delimiters;
    KRXEditCharSet m_operators;
    KRXEditTagTable m_tags;
    KRXEditWordMap m_groupNames;
    KRXEditColorGroupArray m_groups;
    WORD m_fixedGroups[FixedGroupCount];
    CMapStringToString m_lowerKeywords;
    int m_kwOffset;
};
