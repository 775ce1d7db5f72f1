/*
 * Redirects HKEY_CURRENT_USER to a key named after the process ID, and publishes the sandbox
 * through a global once its key exists.
 */
#include "registry_sandbox.h"

#include <cstdio>

namespace krx::test {

namespace {
const char kSandboxRoot[] = "Software\\Skarven Test Sandbox";
RegistrySandbox* g_sandbox = nullptr;
}

RegistrySandbox::RegistrySandbox()
{
    std::snprintf(m_path, sizeof m_path, "%s\\%lu", kSandboxRoot, GetCurrentProcessId());
    // Process IDs are reused, so an earlier run may have left settings here.
    RegDeleteTreeA(HKEY_CURRENT_USER, m_path);
    if (RegCreateKeyExA(HKEY_CURRENT_USER, m_path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &m_key, nullptr) == ERROR_SUCCESS) {
        RegOverridePredefKey(HKEY_CURRENT_USER, m_key);
        g_sandbox = this;
    }
}

RegistrySandbox::~RegistrySandbox()
{
    if (!m_key)
        return;
    // The redirection must end first, or m_path would be looked up inside the sandbox itself.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(m_key);
    RegDeleteTreeA(HKEY_CURRENT_USER, m_path);
    g_sandbox = nullptr;
}

HKEY SandboxKey()
{
    return g_sandbox ? g_sandbox->Key() : nullptr;
}

} // namespace krx::test
