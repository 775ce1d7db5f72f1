/*
 * Keeps configurations, readers and writers in three maps keyed by language name, and builds a
 * configuration from its reader when the name is first asked for. Registering only stores the
 * reader and writer; Reload and Write later run them on a configuration already in the map. A
 * replaced entry gives up the manager's reference at once. The free functions forward to the
 * single manager, except the last, which derives the program's folder from its executable's path.
 */
#include "KRXEditLangConfigManager.h"

namespace {

const char kDefaultName[] = "Default";

// Keeps a store alive while it runs, even if it is re-registered meanwhile.
template <class STORE>
class StoreRef {
public:
    explicit StoreRef(STORE* store) : m_store(store) { m_store->AddRef(); }
    ~StoreRef() { m_store->Release(); }
    StoreRef(const StoreRef&) = delete;
    StoreRef& operator=(const StoreRef&) = delete;
    STORE* operator->() const { return m_store; }

private:
    STORE* m_store;
};

} // namespace

KRXEditLangConfig::Manager::Manager()
{
    // Being in the map from the start, this entry makes GetConfig return before it looks for a
    // reader. Reload still runs a reader registered under this name.
    m_configs.SetAt(kDefaultName, new KRXEditLangConfig);
}

KRXEditLangConfig::Manager::~Manager()
{
    CString name;
    POSITION pos = m_configs.GetStartPosition();
    while (pos) {
        KRXEditLangConfig* config = nullptr;
        m_configs.GetNextAssoc(pos, name, config);
        config->Release();
    }
    m_configs.RemoveAll();
    pos = m_readers.GetStartPosition();
    while (pos) {
        Reader* reader = nullptr;
        m_readers.GetNextAssoc(pos, name, reader);
        reader->Release();
    }
    m_readers.RemoveAll();
    pos = m_writers.GetStartPosition();
    while (pos) {
        Writer* writer = nullptr;
        m_writers.GetNextAssoc(pos, name, writer);
        writer->Release();
    }
    m_writers.RemoveAll();
}

KRXEditLangConfig::Manager& KRXEditLangConfig::Manager::Instance()
{
    static Manager manager;
    return manager;
}

KRXEditLangConfig* KRXEditLangConfig::Manager::GetConfig(const char* name)
{
    KRXEditLangConfig* config = nullptr;
    if (m_configs.Lookup(name, config))
        return config;
    Reader* reader = nullptr;
    if (!m_readers.Lookup(name, reader))
        return nullptr;
    const StoreRef<Reader> running(reader);
    config = new KRXEditLangConfig;
    try {
        config->SetName(name);
        running->Read(config);
    } catch (...) {
        // The configuration is not in the map yet, so a throwing reader leaves no entry and the
        // next request tries again.
        config->Release();
        throw;
    }
    m_configs.SetAt(name, config);
    return config;
}

BOOL KRXEditLangConfig::Manager::Register(const char* name, Reader* reader, Writer* writer)
{
    if (!reader)
        return FALSE;
    // The new reference is taken before the old one is released, so registering the same reader
    // again cannot destroy it in between.
    reader->AddRef();
    Reader* oldReader = nullptr;
    if (m_readers.Lookup(name, oldReader))
        oldReader->Release();
    m_readers.SetAt(name, reader);
    if (writer) {
        writer->AddRef();
        Writer* oldWriter = nullptr;
        if (m_writers.Lookup(name, oldWriter))
            oldWriter->Release();
        m_writers.SetAt(name, writer);
    }
    return TRUE;
}

BOOL KRXEditLangConfig::Manager::Reload(const char* name)
{
    KRXEditLangConfig* config = nullptr;
    Reader* reader = nullptr;
    if (!m_configs.Lookup(name, config) || !m_readers.Lookup(name, reader))
        return FALSE;
    const StoreRef<Reader> running(reader);
    return running->Read(config);
}

BOOL KRXEditLangConfig::Manager::Write(const char* name)
{
    KRXEditLangConfig* config = nullptr;
    Writer* writer = nullptr;
    if (name) {
        if (!m_configs.Lookup(name, config) || !m_writers.Lookup(name, writer))
            return FALSE;
        const StoreRef<Writer> running(writer);
        return running->Write(config);
    }
    // A writer that returns FALSE does not stop the loop; the remaining configurations still get
    // their turn.
    BOOL written = FALSE;
    POSITION pos = m_configs.GetStartPosition();
    while (pos) {
        CString configName;
        m_configs.GetNextAssoc(pos, configName, config);
        if (!m_writers.Lookup(configName, writer))
            continue;
        const StoreRef<Writer> running(writer);
        if (running->Write(config))
            written = TRUE;
    }
    return written;
}

void KRXEditLangConfig::Manager::GetLanguageNames(CStringList* list)
{
    list->RemoveAll();
    CString name;
    POSITION pos = m_readers.GetStartPosition();
    while (pos) {
        Reader* reader = nullptr;
        m_readers.GetNextAssoc(pos, name, reader);
        list->AddTail(name);
    }
    pos = m_configs.GetStartPosition();
    while (pos) {
        KRXEditLangConfig* config = nullptr;
        m_configs.GetNextAssoc(pos, name, config);
        // With readers for "Cpp" and "Sql" and configurations "Default" and "Cpp", only "Default"
        // is added here, so no name appears twice.
        if (!list->Find(name))
            list->AddTail(name);
    }
}

void KRXEditLangConfig::Manager::SetConfig(const char* name, KRXEditLangConfig* config)
{
    KRXEditLangConfig* old = nullptr;
    const BOOL replaced = m_configs.Lookup(name, old);
    // Removing an entry leaves its reader registered, so the next GetConfig for that name builds
    // and reads a fresh configuration.
    if (config)
        m_configs.SetAt(name, config);
    else
        m_configs.RemoveKey(name);
    // The reference held on the replaced entry goes; when the caller handed
    // over the same configuration again, the reference just handed over stays.
    if (replaced && old)
        old->Release();
}

// The pointer is borrowed from the map; a caller that keeps it takes its own reference, as
// KRXEdit::SetLangConfig does.
KRXEditLangConfig* KRXEditLangConfigGet(const char* name)
{
    return KRXEditLangConfig::Manager::Instance().GetConfig(name);
}

BOOL KRXEditLangConfigRegister(const char* name, KRXEditLangConfig::Reader* reader, KRXEditLangConfig::Writer* writer)
{
    return KRXEditLangConfig::Manager::Instance().Register(name, reader, writer);
}

BOOL KRXEditLangConfigReload(const char* name)
{
    return KRXEditLangConfig::Manager::Instance().Reload(name);
}

BOOL KRXEditLangConfigWrite(const char* name)
{
    return KRXEditLangConfig::Manager::Instance().Write(name);
}

void KRXEditLangConfigGetNames(CStringList* list)
{
    KRXEditLangConfig::Manager::Instance().GetLanguageNames(list);
}

void KRXEditLangConfigSet(const char* name, KRXEditLangConfig* config)
{
    KRXEditLangConfig::Manager::Instance().SetConfig(name, config);
}

CString KRXEditGetProgramDirectory()
{
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path too long for the buffer is cut and reported as MAX_PATH characters, so the terminator
    // goes into the extra last element. On failure the length is 0 and the result is an empty
    // string.
    path[length < MAX_PATH ? length : MAX_PATH] = '\0';
    const char* afterSeparator = path;
    // CharNextA steps over whole characters, because the second byte of a double-byte character
    // can have the value of a backslash. "C:\Tools\edit.exe" ends with afterSeparator at index 9,
    // which gives "C:\Tools\".
    for (const char* p = path; *p; p = CharNextA(p)) {
        if (*p == '\\' || *p == '/')
            afterSeparator = p + 1;
    }
    // Without a separator a drive prefix is still kept: "C:edit.exe" gives "C:".
    if (afterSeparator == path && path[0] && path[1] == ':')
        afterSeparator = path + 2;
    return CString(path, static_cast<int>(afterSeparator - path));
}
