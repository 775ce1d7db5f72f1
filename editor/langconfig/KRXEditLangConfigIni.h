#pragma once

#include "KRXEditLangConfigIO.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Names in an INI file, compared as the profile functions compare them:
// without regard to the case of ASCII letters.
class KRXEditProfileNames {
public:
    void Add(const char* name, size_t length);
    bool Contains(const char* name) const;

private:
    std::unordered_set<std::string> m_names;
};

// One section of an INI file, read with one call and answered as the
// profile functions answer a key of it: names without regard to the case of
// ASCII letters, the first of repeated keys, a line without "=" as a key
// without a value, a value without the one pair of quotes enclosing it.
class KRXEditProfileSection {
public:
    // One line of the section as the system lists it: name=value.
    void Add(const char* line, size_t length);
    // The value of key, cut to bufferSize - 1 bytes; defaultValue when the
    // key is missing or has no value.
    CString GetString(const char* key, const char* defaultValue, DWORD bufferSize) const;
    // The value of key read as a number the way the system reads one;
    // defaultValue when the key is missing or its value is empty.
    int GetInt(const char* key, int defaultValue) const;

private:
    struct Entry {
        bool hasValue;
        std::string value;
    };
    const Entry* Find(const char* key) const;

    std::unordered_map<std::string, Entry> m_entries;
};

// A language defined in an INI file: sections ColorGroups, one per colour
// group, Parser, one per tag (Tag1, Tag2, ...), Font, Keywords and Editor.
class KRXEditLangConfigIniReader : public KRXEditLangConfigRefCounted<KRXEditLangConfig::Reader> {
public:
    explicit KRXEditLangConfigIniReader(const char* path);

    // Resets the configuration to its defaults, then reads the sections; a
    // missing file or missing keys leave the defaults.
    BOOL Read(KRXEditLangConfig* config) override;

    virtual BOOL ReadParser(KRXEditLangConfig* config);
    virtual BOOL ReadEditor(KRXEditLangConfig* config);
    virtual BOOL ReadFont(KRXEditLangConfig* config);
    virtual BOOL ReadColorGroups(KRXEditLangConfig* config);
    virtual BOOL ReadKeywords(KRXEditLangConfig* config);

private:
    CString GetString(const char* section, const char* key, const char* defaultValue, DWORD bufferSize) const;
    int GetInt(const char* section, const char* key, int defaultValue) const;
    // The file's section names, lower-cased: counts in a file may run to
    // 65535, and asking the system for every numbered name that is not there
    // would take minutes.
    KRXEditProfileNames SectionNames() const;
    // A whole section in one call: a file of many tags or groups would
    // otherwise cost a call per key of each.
    KRXEditProfileSection Section(const char* section) const;
    std::vector<char> ReadList(bool sectionNames, const char* section, DWORD firstSize) const;

    CString m_path;
};

// Adds and overwrites the keys of a configuration in an INI file; it never
// deletes a key or a section.
class KRXEditLangConfigIniWriter : public KRXEditLangConfigRefCounted<KRXEditLangConfig::Writer> {
public:
    explicit KRXEditLangConfigIniWriter(const char* path);

    BOOL Write(KRXEditLangConfig* config) override;

    virtual BOOL WriteParser(KRXEditLangConfig* config);
    virtual BOOL WriteEditor(KRXEditLangConfig* config);
    virtual BOOL WriteFont(KRXEditLangConfig* config);
    virtual BOOL WriteColorGroups(KRXEditLangConfig* config);
    virtual BOOL WriteKeywords(KRXEditLangConfig* config);

private:
    BOOL Put(const char* section, const char* key, const char* value) const;
    BOOL PutInt(const char* section, const char* key, int value) const;
    BOOL PutFlag(const char* section, const char* key, int flag) const;

    CString m_path;
};
