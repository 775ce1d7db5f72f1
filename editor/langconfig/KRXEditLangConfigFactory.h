#pragma once

#include "KRXEditLangConfigIO.h"

// Composite readers of a file or resource followed by the registry section,
// whose values override the first store's editor options, font and colours.
// The caller owns the one reference of the result.
KRXEditLangConfig::Reader* KRXEditCreateIniRegReader(const char* iniPath, const char* section);
KRXEditLangConfig::Reader* KRXEditCreateBinRegReader(const char* archivePath, const char* section);
// The resource name is kept, not copied: see KRXEditLangConfigResReader.
KRXEditLangConfig::Reader* KRXEditCreateResRegReader(const char* resourceName, const char* section);
