#pragma once
#include <windows.h>

namespace krx::test {

// Every test process sees HKEY_CURRENT_USER redirected to a key of
// its own, so tests that store settings run in parallel; it is deleted at exit.
class RegistrySandbox {
public:
    RegistrySandbox();
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    HKEY Key() const { return m_key; }

private:
    HKEY m_key = nullptr;
    char m_path[128] = {};
};

// The sandbox of the running test process (null before main starts it).
HKEY SandboxKey();

} // namespace krx::test
