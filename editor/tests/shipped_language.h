// The language "C" the programs ship, read from the file they read below
// the working folder, for the tests that show it. Registered once in a test
// program, whichever of its fixtures asks first.
#pragma once

#include <KRXEditLangConfigIni.h>
#include <KRXEditLangConfigManager.h>

#include <gtest/gtest.h>

namespace edit_test {

inline void RegisterShippedLanguage()
{
    static bool registered = false;
    if (!registered) {
        KRXEditLangConfig::Reader* reader = new KRXEditLangConfigIniReader(".\\Samples\\LangConfigs\\DevStudio.ini");
        ASSERT_TRUE(KRXEditLangConfigRegister("C", reader, nullptr));
        reader->Release();
        registered = true;
    }
}

} // namespace edit_test
