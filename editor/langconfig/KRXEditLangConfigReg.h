#pragma once

#include "KRXEditLangConfigIO.h"

// The user's choices for one language in the program's registry profile:
// below the section, "Editor", "Font" and one key per existing colour group
// below "Color Groups". Keywords, tags and character sets are not kept.
class KRXEditLangConfigRegReader : public KRXEditLangConfigRefCounted<KRXEditLangConfig::Reader> {
public:
    explicit KRXEditLangConfigRegReader(const char* section);

    // Overrides what the profile holds and leaves everything else; FALSE
    // without an application object, whose profile it reads.
    BOOL Read(KRXEditLangConfig* config) override;

    virtual BOOL ReadEditor(KRXEditLangConfig* config);
    virtual BOOL ReadColorGroups(KRXEditLangConfig* config);
    virtual BOOL ReadFont(KRXEditLangConfig* config);

    const CString& GetSection() const { return m_section; }

private:
    CString m_section;
};

class KRXEditLangConfigRegWriter : public KRXEditLangConfigRefCounted<KRXEditLangConfig::Writer> {
public:
    explicit KRXEditLangConfigRegWriter(const char* section);

    // FALSE when the program has no application object or the registry
    // refuses a value; the rest of that section and the later ones are then
    // not written.
    BOOL Write(KRXEditLangConfig* config) override;

    virtual BOOL WriteEditor(KRXEditLangConfig* config);
    virtual BOOL WriteColorGroups(KRXEditLangConfig* config);
    virtual BOOL WriteFont(KRXEditLangConfig* config);

    const CString& GetSection() const { return m_section; }

private:
    CString m_section;
};
