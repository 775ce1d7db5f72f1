/*
 * Stores a whole configuration through its own Serialize, using an MFC archive over a disk file or
 * over resource bytes in memory. Both readers reset the configuration to its defaults and then
 * share one loading helper, which turns archive and file exceptions into FALSE. The writer works
 * through a mirror file, so the target changes only when the final Close succeeds.
 */
#include "KRXEditLangConfigBin.h"

#include <afxwin.h>

namespace {

const UINT kArchiveBufferSize = 4096;
const char kResourceType[] = "KRXEditLangConfig";

// Reads an archive into config; a damaged archive leaves config as it was.
BOOL LoadConfig(CFile& file, KRXEditLangConfig* config)
{
    CArchive ar(&file, CArchive::load, kArchiveBufferSize);
    try {
        config->Serialize(ar);
    } catch (CArchiveException* e) {
        e->Delete();
        ar.Abort();
        return FALSE;
    } catch (CFileException* e) {
        e->Delete();
        ar.Abort();
        return FALSE;
    }
    ar.Close();
    return TRUE;
}

} // namespace

KRXEditLangConfigBinReader::KRXEditLangConfigBinReader(const char* path) : m_path(path) {}

BOOL KRXEditLangConfigBinReader::Read(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    config->SetDefaults();
    CFile file;
    if (!file.Open(m_path, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    return LoadConfig(file, config);
}

KRXEditLangConfigBinWriter::KRXEditLangConfigBinWriter(const char* path) : m_path(path) {}

BOOL KRXEditLangConfigBinWriter::Write(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    CMirrorFile file;
    if (!file.Open(m_path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return FALSE;
    CArchive ar(&file, CArchive::store, kArchiveBufferSize);
    try {
        config->Serialize(ar);
        // Closing the archive flushes its buffer into the file, so it must come before file.Close,
        // which puts the mirror in place of the target. Both can throw and therefore stay inside
        // the try.
        ar.Close();
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        ar.Abort();
        file.Abort();
        return FALSE;
    } catch (CArchiveException* e) {
        e->Delete();
        ar.Abort();
        file.Abort();
        return FALSE;
    } catch (...) {
        // Other exceptions go on to the caller, but the mirror is discarded first.
        ar.Abort();
        file.Abort();
        throw;
    }
    return TRUE;
}

KRXEditLangConfigResReader::KRXEditLangConfigResReader(const char* resourceName) : m_name(resourceName) {}

BOOL KRXEditLangConfigResReader::Read(KRXEditLangConfig* config)
{
    if (!config)
        return FALSE;
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC resource = FindResourceA(module, m_name, kResourceType);
    if (!resource)
        return FALSE;
    const DWORD size = SizeofResource(module, resource);
    HGLOBAL loaded = size ? LoadResource(module, resource) : nullptr;
    void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return FALSE;
    // Attached without a grow size, the memory file reads the resource bytes in place and does not
    // free them.
    CMemFile file(static_cast<BYTE*>(bytes), size);
    config->SetDefaults();
    return LoadConfig(file, config);
}
