/*
 * Builds composite readers that pair a language source, which is an INI file, an archive or a
 * resource, with a reader of the user's registry settings. The caller owns the one reference on
 * the result; since Register adds its own, the caller still has to release this one.
 */
#include "KRXEditLangConfigFactory.h"

#include "KRXEditLangConfigBin.h"
#include "KRXEditLangConfigIni.h"
#include "KRXEditLangConfigReg.h"

namespace {

// The composite holds the only reference on each member.
KRXEditLangConfig::Reader* WithRegistry(KRXEditLangConfig::Reader* first, const char* section)
{
    KRXEditLangConfigCompositeReader* composite = new KRXEditLangConfigCompositeReader;
    composite->Add(first);
    first->Release();
    KRXEditLangConfig::Reader* registry = new KRXEditLangConfigRegReader(section);
    // The registry reader is added second because it sets colours only on groups that the
    // configuration already has.
    composite->Add(registry);
    registry->Release();
    return composite;
}

} // namespace

KRXEditLangConfig::Reader* KRXEditCreateIniRegReader(const char* iniPath, const char* section)
{
    return WithRegistry(new KRXEditLangConfigIniReader(iniPath), section);
}

KRXEditLangConfig::Reader* KRXEditCreateBinRegReader(const char* archivePath, const char* section)
{
    return WithRegistry(new KRXEditLangConfigBinReader(archivePath), section);
}

KRXEditLangConfig::Reader* KRXEditCreateResRegReader(const char* resourceName, const char* section)
{
    return WithRegistry(new KRXEditLangConfigResReader(resourceName), section);
}
