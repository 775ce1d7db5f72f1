#pragma once

#include "KRXEditLangConfigIO.h"

// The process-wide map from a language name to its configuration, to the
// reader that fills a new configuration of that name and to the writer that
// keeps it. Names are compared exactly. The manager holds one reference on
// every configuration, reader and writer it keeps.
class KRXEditLangConfig::Manager {
public:
    // Starts with the configuration "Default", which no reader replaces.
    Manager();
    virtual ~Manager();

    // The one manager of the process, made on first use.
    static Manager& Instance();

    // The configuration of that name, created and read on first demand when
    // a reader is registered; null when neither exists. The result carries no
    // new reference.
    KRXEditLangConfig* GetConfig(const char* name);
    // Replaces the reader, and the writer unless writer is null. An existing
    // configuration is neither read again nor dropped. FALSE for a null reader.
    BOOL Register(const char* name, Reader* reader, Writer* writer);
    // Reads an existing configuration again; observers are not told.
    BOOL Reload(const char* name);
    // Writes the named configuration, or with a null name every existing one
    // that has a writer (TRUE when any was written).
    BOOL Write(const char* name);
    // The names of the registered readers, then of the other configurations.
    void GetLanguageNames(CStringList* list);
    // Enters config under name, taking over the caller's reference; the
    // configuration it replaces is released. A null config removes the entry.
    void SetConfig(const char* name, KRXEditLangConfig* config);

private:
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    CTypedPtrMap<CMapStringToPtr, CString, KRXEditLangConfig*> m_configs;
    CTypedPtrMap<CMapStringToPtr, CString, Reader*> m_readers;
    CTypedPtrMap<CMapStringToPtr, CString, Writer*> m_writers;
};

// The manager's operations on the one manager of the process.
KRXEditLangConfig* KRXEditLangConfigGet(const char* name);
BOOL KRXEditLangConfigRegister(const char* name, KRXEditLangConfig::Reader* reader, KRXEditLangConfig::Writer* writer);
BOOL KRXEditLangConfigReload(const char* name);
BOOL KRXEditLangConfigWrite(const char* name);
void KRXEditLangConfigGetNames(CStringList* list);
void KRXEditLangConfigSet(const char* name, KRXEditLangConfig* config);

// The drive and folder of the running program, ending in the separator.
CString KRXEditGetProgramDirectory();
