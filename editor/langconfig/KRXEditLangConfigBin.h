#pragma once

#include "KRXEditLangConfigIO.h"

// A whole configuration, tag table and keywords included, in one archive file.
class KRXEditLangConfigBinReader : public KRXEditLangConfigRefCounted<KRXEditLangConfig::Reader> {
public:
    explicit KRXEditLangConfigBinReader(const char* path);

    // Resets the configuration to its defaults, then reads the file. FALSE
    // when the file cannot be opened or is truncated or malformed; the
    // configuration then keeps the defaults.
    BOOL Read(KRXEditLangConfig* config) override;

private:
    CString m_path;
};

class KRXEditLangConfigBinWriter : public KRXEditLangConfigRefCounted<KRXEditLangConfig::Writer> {
public:
    explicit KRXEditLangConfigBinWriter(const char* path);

    // The file is replaced only when the whole archive was written.
    BOOL Write(KRXEditLangConfig* config) override;

private:
    CString m_path;
};

// The archive form of a configuration kept as a resource of the type
// "KRXEditLangConfig" in the program's current resource module.
class KRXEditLangConfigResReader : public KRXEditLangConfigRefCounted<KRXEditLangConfig::Reader> {
public:
    // The name is kept as given, not copied: a string that outlives the
    // reader, or an integer resource identifier (MAKEINTRESOURCE).
    explicit KRXEditLangConfigResReader(const char* resourceName);

    // FALSE, leaving the configuration untouched, when the resource is
    // missing or empty; FALSE with the defaults when it is malformed.
    BOOL Read(KRXEditLangConfig* config) override;

private:
    const char* m_name;
};
