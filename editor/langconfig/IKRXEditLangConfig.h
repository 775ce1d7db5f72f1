#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <SubjectObserver.h>

// One colour group: a named foreground/background pair. The name is the key
// of the configuration's group-name index, not part of the record.
struct KRXEditColorInfo {
    COLORREF m_foreground = 0;
    COLORREF m_background = 0xFFFFFF;
    // An automatic colour follows the "Text" group (group 0) when painted.
    int m_foreAutomatic = 0;
    int m_backAutomatic = 0;
    WORD m_reserved = 0;
    CString m_displayName;
    // Only configurable groups are offered in the font and colour dialog.
    int m_configurable = 1;
};

// One tag: a begin text, an end text and an escape that bound a coloured span.
class KRXEditKeywordInfo {
public:
    virtual ~KRXEditKeywordInfo() {}

    CString m_beginTag;
    CString m_endTag;
    CString m_escapeChar;
    WORD m_colorGroup = 0;
    int m_multiLine = 0;
};

typedef CArray<KRXEditColorInfo*, KRXEditColorInfo*> KRXEditColorGroupArray;
typedef CTypedPtrList<CPtrList, KRXEditKeywordInfo*> KRXEditKeywordInfoList;

// How the editor asks a language configuration about text. Slots 0 to 3 are
// those of the subject; the configuration counts its references.
class IKRXEditLangConfig : public skarven::foundation::ISubject {
public:
    // Character sets (IsCharInSet, SetCharSet).
    enum { KWStartChars = 0, KWMiddleChars = 1, KWEndChars = 2, Delimiters = 3, Operators = 4, CharSetCount = 5 };
    // Which tags FindTagAt and GetTags admit.
    enum { SingleLineTags = 0, MultiLineTags = 1, AllTags = 2 };
    // Fixed colour groups (GetFixedGroupIndex, GetFixedColorGroup).
    enum { FixedText = 0, FixedTextSelection = 1, FixedNumber = 2, FixedOperator = 3, FixedGroupCount = 4 };

    virtual int GetAutoIndent() = 0;
    virtual KRXEditColorInfo* GetColorGroup(int index) = 0;
    virtual int GetColorGroupCount() = 0;
    virtual KRXEditColorInfo* GetFixedColorGroup(WORD which) = 0;
    virtual WORD GetFixedGroupIndex(WORD which) = 0;
    virtual KRXEditColorGroupArray* GetColorGroups() = 0;
    virtual int GetBold() = 0;
    virtual CString GetFontFace() = 0;
    virtual int GetItalic() = 0;
    virtual int GetFontSize() = 0;
    virtual CString GetName() = 0;
    virtual int GetMatchCase() = 0;
    virtual int GetReplaceTabs() = 0;
    virtual int GetShowWhitespace() = 0;
    virtual KRXEditKeywordInfo* FindTagAt(const char* text, int length, int beginLength, int kind) = 0;
    virtual void EnumKeywords(CStringList* list) = 0;
    virtual void GetTags(KRXEditKeywordInfoList* list, int kind) = 0;
    virtual int GetTabSize() = 0;
    virtual int GetVirtualWhitespace() = 0;
    virtual int ClassifyWord(const char* text, int length, WORD* group) = 0;
    virtual int IsCharInSet(UINT ch, int set) = 0;
    virtual void SetAutoIndent(int autoIndent) = 0;
    virtual void SetBold(int bold) = 0;
    virtual void SetFontFace(const char* face) = 0;
    virtual void SetItalic(int italic) = 0;
    virtual void SetFontSize(int points) = 0;
    virtual void SetCharSet(const char* chars, int set, int bReplace) = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetMatchCase(int matchCase) = 0;
    virtual void SetReplaceTabs(int replaceTabs) = 0;
    virtual void SetShowWhitespace(int showWhitespace) = 0;
    virtual void SetTabSize(int tabSize) = 0;
    virtual void SetVirtualWhitespace(int virtualWhitespace) = 0;

protected:
    ~IKRXEditLangConfig() {}
};
